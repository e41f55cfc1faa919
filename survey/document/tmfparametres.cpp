/*
 * Holds the option documents and finds them by identifier or by class. Each stream record is a
 * class name followed by the item's own data; LoadItem picks the reader from that name and then
 * passes through Add, the one place that refuses blank or duplicate identifiers.
 * GetParClasseIdentificateur and Assign also insert through Add, but turn its exception into a
 * null result or a skipped item.
 */
#include "survey/document/tmfparametres.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "survey/document/classesoptiondoc.h"
#include "survey/document/litoptiondocvultarancien.h"
#include "survey/document/ressourcesdocument.h"

namespace {

// Rereads a stretch already parsed: from 40 to 52 it returns 12 bytes and leaves the stream at 52
// again, where the next item starts. fin must not be below debut.
QByteArray OctetsEntre(TStream& Flx, qint64 debut, qint64 fin)
{
    QByteArray octets(static_cast<qsizetype>(fin - debut), Qt::Uninitialized);
    Flx.SetPosition(debut);
    Flx.ReadBuffer(octets.data(), octets.size());
    return octets;
}

} // namespace

TMFParametres::TMFParametres(TLNodeGen* AParent) : FParent(AParent) {}

void TMFParametres::LoadItem(TStream& Flx)
{
    QString nomClasse;
    StreamReadShortStr(Flx, nomClasse);
    std::unique_ptr<TOptionDocGen> item = ClassesOptionDoc().Create(nomClasse, this);
    if (item) {
        item->LoadFromStream(Flx);
    } else {
        item = New<TOptionDocGen>(this);
        const qint64 debut = Flx.Position();
        // Whichever reader runs, it must stop at the end of the record, since the bytes kept are
        // those between debut and the position it reaches.
        if (nomClasse.compare(QLatin1String("TOptionDocVultar"), Qt::CaseInsensitive) == 0)
            LitOptionDocVultarAncien(*item, Flx);
        else
            item->LoadFromStream(Flx);
        const qint64 fin = Flx.Position();
        item->MarqueInconnu(nomClasse, OctetsEntre(Flx, debut, fin));
    }
    // Fetched before the call because Add moves the item out of the pointer.
    const QString identificateur = item->Identificateur();
    Add(item, identificateur);
}

void TMFParametres::SaveItem(int Index, TStream& Flx)
{
    TOptionDocGen* item = Items(Index);
    // An unknown item goes out under the name it was loaded with, so a later load can recognise
    // its class again.
    StreamWriteShortStr(Flx, item->IsInconnu() ? item->ClassNameInconnu() : item->ClassName().left(255));
    item->SaveToStream(Flx);
}

int TMFParametres::Add(std::unique_ptr<TOptionDocGen>& Item, const QString& Identificateur)
{
    // Both tests come before the item is touched. Blanks are trimmed only for the emptiness test:
    // "abc" and "ABC" collide, "abc" and "abc " do not.
    if (TrimCtl(Identificateur).isEmpty() || IndexOfIdentificateur(Identificateur) != -1)
        throw Exception(SIdentificateurDejaUtilise);
    Item->SetIdentificateur(Identificateur);
    return TTypedListWithStream::Add(std::move(Item));
}

int TMFParametres::IndexOfIdentificateur(const QString& Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Identificateur().compare(Value, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TMFParametres::IndexOfClassName(const QString& Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ClassName().compare(Value, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TMFParametres::IndexOfClassNameIs(const QString& AClassName) const
{
    if (!TClassRegistry::IsRegistered(AClassName))
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (InheritsFrom(Items(i), AClassName))
            return i;
    return -1;
}

TOptionDocGen* TMFParametres::GetParIdentificateur(const QString& Identificateur) const
{
    const int i = IndexOfIdentificateur(Identificateur);
    return i < 0 ? nullptr : Items(i);
}

TOptionDocGen* TMFParametres::GetParClasseIdentificateur(const QString& NomClasse,
                                                         const QString& Identificateur)
{
    // A taken identifier is settled here, by class, and never leads to a creation; only a free one
    // goes on to the registry.
    const int i = IndexOfIdentificateur(Identificateur);
    const bool blanc = TrimCtl(Identificateur).isEmpty();
    if (!blanc && i != -1)
        return Items(i)->ClassName().compare(NomClasse, Qt::CaseInsensitive) == 0 ? Items(i) : nullptr;
    if (blanc)
        return nullptr;
    std::unique_ptr<TOptionDocGen> item = ClassesOptionDoc().Create(NomClasse, this);
    if (!item)
        return nullptr;
    try {
        return Items(Add(item, Identificateur));
    } catch (const Exception&) {
        return nullptr;
    }
}

// Merges rather than replaces, since nothing is cleared. If this list holds A and the source holds
// a and B, the copy of a is refused and destroyed, and only B is added.
void TMFParametres::Assign(const TMFParametres& Source)
{
    if (&Source == this)
        return;
    for (int i = 0; i < Source.Count(); ++i) {
        const TOptionDocGen* source = Source.Items(i);
        std::unique_ptr<TOptionDocGen> copie = ClassesOptionDoc().Create(source->ClassName(), this);
        if (!copie)
            continue;
        try {
            copie->Assign(*source);
            Add(copie, source->Identificateur());
        } catch (const Exception&) {
            // The identifier is held here already: that item stays.
        }
    }
}
