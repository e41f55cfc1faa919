/*
 * Does for a time question what the date set does for a date: stores its settings in a level of
 * their own, copies them, and lists them as strings for the drawing. The strings are not in the
 * same order as the date's, the separator line flag coming before the fonts and the style after
 * them, so the two lists cannot be exchanged.
 */
#include "paper/drawings/tpropappliomrheure.h"

#include "base/streamio.h"
#include "paper/drawings/jeuxquestionsdessin.h"
#include "platform/tmemorystream.h"
#include "survey/questions/tdvheure.h"

void TPropAppliOMRHeure::Init()
{
    TPropAppliOMRTitreGrille::Init();
    FPositionLibelle = TOMR_PositionLibelle::plGauche;
}

void TPropAppliOMRHeure::LoadStream(TStream& block)
{
    TPropAppliOMRTitreGrille::LoadStream(block);
    TMemoryStream n;
    if (!LitNiveau(block, n))
        return;
    if (n.Remaining() >= 1)
        Style = TQuestHeureStyle(qMin<quint8>(StreamReadByte(n), quint8(TQuestHeureStyle::qhsInconnu)));
    if (n.Remaining() >= 1)
        DessinerTrait = StreamReadBool(n);
    // Assigned even when the byte is absent: a level holding only the style and the line flag
    // gives plGauche, whatever the object held before.
    FPositionLibelle =
        n.Remaining() >= 1 ? PositionLibelleLue(StreamReadByte(n)) : TOMR_PositionLibelle::plGauche;
    GardeFluxTampon(n, QStringLiteral("TPropAppliOMRHeure"));
}

void TPropAppliOMRHeure::SaveStream(TStream& block)
{
    TPropAppliOMRTitreGrille::SaveStream(block);
    // The fields are gathered in n and FermeNiveau puts them in the block as one level, after the
    // base's.
    TMemoryStream n;
    StreamWriteByte(n, quint8(Style));
    StreamWriteBool(n, DessinerTrait);
    StreamWriteByte(n, quint8(FPositionLibelle));
    RestitueFluxTampon(n, QStringLiteral("TPropAppliOMRHeure"));
    FermeNiveau(block, n);
}

void TPropAppliOMRHeure::Assign(const TPropAppli& Source)
{
    TPropAppliOMRTitreGrille::Assign(Source);
    const auto* s = dynamic_cast<const TPropAppliOMRHeure*>(&Source);
    if (s == nullptr || s == this)
        return;
    DessinerTrait = s->DessinerTrait;
    Style = s->Style;
    FPositionLibelle = s->FPositionLibelle;
}

QStringList TPropAppliOMRHeure::ConstruitChaineInitDessin(qint32 LgMax)
{
    QStringList l;
    auto* e = dynamic_cast<TDVHeure*>(ObjetDV());
    // An object that is not a time question gives an empty list.
    if (e == nullptr)
        return l;
    l << e->Libelle() << HeureHHNNSS(e->HeureDeb()) << HeureHHNNSS(e->HeureFin())
      << (e->Defaut() == 0 ? QString() : HeureHHNNSS(e->Defaut())) << DrapeauJeu(DessinerTrait);
    AjoutePoliceJeu(l, e->PoliceQuestions());
    AjoutePoliceJeu(l, &PoliceRubriques());
    l << QString::number(qint32(Style)) << DrapeauJeu(LegendInRectAUR) << QString::number(LgMax)
      << QString::number(qint32(FPositionLibelle)) << QString::number(LargeurTitre);
    return l;
}
