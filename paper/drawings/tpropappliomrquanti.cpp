/*
 * Stores a numeric question's paper settings, copies them between sets and turns them into the
 * init strings of its drawing. Loading and saving run the base class first, then handle one nested
 * level whose fields follow a fixed order without tags. The init strings join these settings to
 * the survey element's bounds, default and label, so without a numeric element the list is empty.
 */
#include "paper/drawings/tpropappliomrquanti.h"

#include "base/streamio.h"
#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/jeuxquestionsdessin.h"
#include "platform/tmemorystream.h"
#include "survey/questions/tdvquanti.h"

void TPropAppliOMRQuanti::LoadStream(TStream& block)
{
    TPropAppliOMRTitreGrille::LoadStream(block);
    TMemoryStream n;
    // Without a level of its own the set keeps its current values, as it does for each field past
    // the end of a shorter level.
    if (!LitNiveau(block, n))
        return;
    // A byte above sInconnu is lowered to it, so Style never goes past that value.
    if (n.Remaining() >= 1)
        Style = TOMR_StyleQuanti(qMin<quint8>(StreamReadByte(n), quint8(TOMR_StyleQuanti::sInconnu)));
    if (n.Remaining() >= 1)
        EnTete = StreamReadBool(n);
    if (n.Remaining() >= 1)
        DessinerTraits = StreamReadBool(n);
    if (n.Remaining() >= 1)
        FPositionLibelle = PositionLibelleLue(StreamReadByte(n));
    if (n.Remaining() >= 8)
        PasTranche = StreamReadDouble(n);
    GardeFluxTampon(n, QStringLiteral("TPropAppliOMRQuanti"));
}

void TPropAppliOMRQuanti::SaveStream(TStream& block)
{
    TPropAppliOMRTitreGrille::SaveStream(block);
    TMemoryStream n;
    // LoadStream finds the fields by order alone, so a new one can only go after PasTranche.
    StreamWriteByte(n, quint8(Style));
    StreamWriteBool(n, EnTete);
    StreamWriteBool(n, DessinerTraits);
    StreamWriteByte(n, quint8(FPositionLibelle));
    StreamWriteDouble(n, PasTranche);
    RestitueFluxTampon(n, QStringLiteral("TPropAppliOMRQuanti"));
    FermeNiveau(block, n);
}

void TPropAppliOMRQuanti::Assign(const TPropAppli& Source)
{
    TPropAppliOMRTitreGrille::Assign(Source);
    const auto* s = dynamic_cast<const TPropAppliOMRQuanti*>(&Source);
    if (s == nullptr || s == this)
        return;
    Style = s->Style;
    EnTete = s->EnTete;
    DessinerTraits = s->DessinerTraits;
    FPositionLibelle = s->FPositionLibelle;
}

double TPropAppliOMRQuanti::PasTrancheUtile() const
{
    const auto* e = dynamic_cast<const TDVQuanti*>(const_cast<TPropAppliOMRQuanti*>(this)->ObjetDV());
    // With 0 in the element and 2.5 in this set the result is 2.5; with 0 in both it is 1.
    if (e != nullptr && e->PasTranche() > 0)
        return e->PasTranche();
    return PasTranche > 0 ? PasTranche : 1.0;
}

QStringList TPropAppliOMRQuanti::ConstruitChaineInitDessin(qint32 LgMax)
{
    QStringList l;
    auto* e = dynamic_cast<TDVQuanti*>(ObjetDV());
    if (e == nullptr)
        return l;
    // A default of 0 goes out as an empty string, which still holds its place in the list.
    l << QString::number(qint32(Style)) << ReelCourt(e->Min()) << ReelCourt(e->Max())
      << (e->Defaut() == 0 ? QString() : ReelCourt(e->Defaut())) << QString::number(e->Decimal())
      << QStringLiteral("0") << QStringLiteral("0") << e->Libelle() << QString::number(LgMax)
      << ReelCourt(PasTrancheUtile()) << DrapeauJeu(EnTete) << DrapeauJeu(ForcerLargeur)
      << DrapeauJeu(DessinerTraits);
    AjoutePoliceJeu(l, e->PoliceQuestions());
    AjoutePoliceJeu(l, &PoliceRubriques());
    l << DrapeauJeu(LegendInRectAUR) << QString::number(qint32(FPositionLibelle))
      << QString::number(LargeurTitre);
    return l;
}
