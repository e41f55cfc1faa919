/*
 * Keeps the CSS look of a slider's two bounds and the kind of slider, and turns one bound's
 * properties into an inline style. Each bound wraps one property list; the pair owns two bounds
 * and hands Init, Assign and the stream work down to them. Both levels store a flag first and the
 * properties only when there are some, so loading must read in exactly the order of saving.
 */
#include "survey/model/tdvoptionbarredefilement.h"

#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/strtoint.h"
#include "platform/tstream.h"
#include "platform/tstringlist.h"

namespace {

// The properties whose integer values are pixels: the same for every bar,
// so made once rather than with each of the two bars of every numeric
// question.
const TStringList& ProprietesEnPixelsBarreDefilement()
{
    struct Proprietes
    {
        TStringList Liste;
        Proprietes()
        {
            for (const char* nom : {"height", "width", "left", "top"})
                Liste.Add(QString::fromLatin1(nom));
        }
    };
    static const Proprietes proprietes;
    return proprietes.Liste;
}

} // namespace

TDVOptionBarreDefilement::TDVOptionBarreDefilement()
    : FHTMLProperties(std::make_unique<TDVHTMLProperties>(this))
{
}

void TDVOptionBarreDefilement::Init()
{
    TObjectWithStream::Init();
    FHTMLProperties->Init();
}

void TDVOptionBarreDefilement::Assign(const TDVOptionBarreDefilement* source)
{
    // Null or the object itself leaves the properties as they are.
    if (!source || source == this)
        return;
    FHTMLProperties->Assign(*source->FHTMLProperties);
}

bool TDVOptionBarreDefilement::UseParametres() const
{
    return !FHTMLProperties->IsEmpty();
}

QString TDVOptionBarreDefilement::StyleCSS() const
{
    const TStringList& params = FHTMLProperties->Params();
    QString res;
    for (int i = 0; i < params.Count(); ++i) {
        const QString nom = TrimCtl(params.Names(i));
        QString valeur = TrimCtl(params.ValueFromIndex(i));
        if (valeur.isEmpty())
            continue;
        qint32 n = 0;
        // Only a whole number gets the unit: a height of 20 gives "height:20px", while a width of
        // 50% fails the conversion and stays "width:50%". Together they come out as
        // "height:20px;width:50%".
        if (ProprietesEnPixelsBarreDefilement().IndexOf(nom) >= 0 && TryStrToInt(valeur, n))
            valeur = QString::number(n) + QStringLiteral("px");
        res = ConcateneAvecSeparateur(res, nom + QLatin1Char(':') + valeur, QStringLiteral(";"));
    }
    return res;
}

void TDVOptionBarreDefilement::LoadStream(TStream& block)
{
    // With the flag false, or nothing left to read, the properties already held are not cleared
    // here.
    if (!block.AtEnd() && StreamReadBool(block))
        FHTMLProperties->LoadFromStream(block);
}

void TDVOptionBarreDefilement::SaveStream(TStream& block)
{
    const bool use = UseParametres();
    StreamWriteBool(block, use);
    if (use)
        FHTMLProperties->SaveToStream(block);
}

TDVOptionsBarreDefilement::TDVOptionsBarreDefilement()
    : FParametresMax(New<TDVOptionBarreDefilement>()), FParametresMin(New<TDVOptionBarreDefilement>())
{
}

void TDVOptionsBarreDefilement::Init()
{
    TObjectWithStream::Init();
    FTypePresentation = TTypePresentationBarreDefilement::tpbdNormal;
    FParametresMin->Init();
    FParametresMax->Init();
}

void TDVOptionsBarreDefilement::Assign(const TDVOptionsBarreDefilement* source)
{
    if (!source || source == this)
        return;
    FParametresMin->Assign(source->FParametresMin.get());
    FParametresMax->Assign(source->FParametresMax.get());
    FTypePresentation = source->FTypePresentation;
}

// The kind of slider does not count: SaveStream writes it whether or not a bound has properties.
bool TDVOptionsBarreDefilement::UseParametres() const
{
    return FParametresMin->UseParametres() || FParametresMax->UseParametres();
}

void TDVOptionsBarreDefilement::LoadStream(TStream& block)
{
    if (block.AtEnd())
        return;
    // A false flag means that neither bound was written, so the next byte is already the kind of
    // slider.
    if (StreamReadBool(block)) {
        FParametresMin->LoadFromStream(block);
        FParametresMax->LoadFromStream(block);
    }
    if (!block.AtEnd())
        FTypePresentation = static_cast<TTypePresentationBarreDefilement>(StreamReadByte(block));
}

void TDVOptionsBarreDefilement::SaveStream(TStream& block)
{
    const bool use = UseParametres();
    StreamWriteBool(block, use);
    // One bound with properties is enough to write both, minimum first, which lets a single flag
    // cover the pair. The bound without any then stores just its own false flag.
    if (use) {
        FParametresMin->SaveToStream(block);
        FParametresMax->SaveToStream(block);
    }
    StreamWriteByte(block, static_cast<quint8>(FTypePresentation));
}
