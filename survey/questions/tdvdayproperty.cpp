/*
 * Stores, reloads and copies the days of a weekly planner. Each day writes its fields as one
 * length-prefixed block, and loading cuts that block out before reading the fields in the same
 * order. The list creates its days itself, so loading and copying both go through its own Add(),
 * which ties each new day to the list.
 */
#include "survey/questions/tdvdayproperty.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/tobjlangue.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/questions/formequestion.h"

TDVDayProperty::TDVDayProperty(TDVDays* AOwner) : FOwner(AOwner), FTradLibelle(std::make_unique<TObjLangue>())
{
}

// Defined here because the header only forward-declares TObjLangue, and the unique_ptr needs the
// complete type to delete it.
TDVDayProperty::~TDVDayProperty() = default;

void TDVDayProperty::Init()
{
    TObjectWithStream::Init();
    HeureOuvertureMidi = HeureFermetureMidi = HeureFermetureMatin = HeureOuvertureMatin = 0;
    FLibelle.clear();
    JourSemaine = 1;
}

void TDVDayProperty::SaveStream(TStream& block)
{
    // The body is built in memory first, since its length has to precede it. The field order is
    // the stored format and must match LoadStream; translations and question numbers are not
    // written here.
    TMemoryStream jour;
    StreamWriteDouble(jour, HeureOuvertureMidi);
    StreamWriteDouble(jour, HeureFermetureMidi);
    StreamWriteDouble(jour, HeureFermetureMatin);
    StreamWriteDouble(jour, HeureOuvertureMatin);
    StreamWriteUnicodeStr(jour, FLibelle.trimmed());
    StreamWriteInt32(jour, JourSemaine);
    for (const QString* v :
         {&ValFromOuvertureMatin, &ValFromFermetureMatin, &ValFromOuvertureMidi, &ValFromFermetureMidi})
        StreamWriteUnicodeStr(jour, v->trimmed());
    WriteSubBlock(block, jour);
}

void TDVDayProperty::LoadStream(TStream& block)
{
    // An absent or empty block leaves the current values as they are.
    if (block.AtEnd())
        return;
    const qint32 taille = StreamReadInt32(block);
    if (taille <= 0 || block.AtEnd())
        return;
    if (taille > block.Remaining())
        throw EReadError(SReadError);
    // Reading from a copy of exactly that length keeps a short body from running into the data
    // that follows.
    TMemoryStream jour;
    jour.CopyFrom(block, taille);
    jour.SetPosition(0);
    TLecteurChampsQuestion l(jour);
    // A time lacking its 8 bytes becomes 0: with a 20-byte body, two times are read and the other
    // two are zeroed.
    const auto heure = [&jour](double& v) { v = jour.Remaining() >= 8 ? StreamReadDouble(jour) : 0.0; };
    heure(HeureOuvertureMidi);
    heure(HeureFermetureMidi);
    heure(HeureFermetureMatin);
    heure(HeureOuvertureMatin);
    l.Unicode(FLibelle);
    qint32 numero = JourSemaine;
    l.Int32(numero);
    // The stream holds 32 bits, the field 16, so a stored 65537 would become 1.
    JourSemaine = static_cast<quint16>(numero);
    l.Unicode(ValFromOuvertureMatin);
    l.Unicode(ValFromFermetureMatin);
    l.Unicode(ValFromOuvertureMidi);
    l.Unicode(ValFromFermetureMidi);
}

void TDVDayProperty::Assign(const TDVDayProperty& Source)
{
    HeureOuvertureMidi = Source.HeureOuvertureMidi;
    HeureFermetureMidi = Source.HeureFermetureMidi;
    HeureFermetureMatin = Source.HeureFermetureMatin;
    HeureOuvertureMatin = Source.HeureOuvertureMatin;
    SetLibelle(Source.Libelle());
    JourSemaine = Source.JourSemaine;
    FTradLibelle->Assign(*Source.FTradLibelle);
    ValFromOuvertureMatin = Source.ValFromOuvertureMatin;
    ValFromFermetureMatin = Source.ValFromFermetureMatin;
    ValFromOuvertureMidi = Source.ValFromOuvertureMidi;
    ValFromFermetureMidi = Source.ValFromFermetureMidi;
}

void TDVDays::LoadItem(TStream& flx)
{
    Add()->LoadFromStream(flx);
}

void TDVDays::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

TDVDayProperty* TDVDays::Add()
{
    // The list takes ownership; the raw pointer is taken before the move empties `jour`.
    auto jour = std::make_unique<TDVDayProperty>(this);
    TDVDayProperty* ajout = jour.get();
    TTypedListWithStream::Add(std::move(jour));
    return ajout;
}

void TDVDays::Assign(const TDVDays& Source)
{
    // Source must be another list, as this one is emptied before Source is read.
    Clear();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(*Source.Items(i));
}

// With duplicate weekdays the first one wins.
int TDVDays::indexOfjour(quint16 NumJour) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->JourSemaine == NumJour)
            return i;
    return -1;
}
