/*
 * Carries the settings of a date question between the stream, other sets and the strings its
 * drawing is built from. Loading and saving handle the shared base first and then one level of
 * their own, whose fields must stay in the same order on both sides. Building the drawing itself
 * is left to the shared base; only the strings are made here.
 */
#include "paper/drawings/tpropappliomrdate.h"

#include "base/streamio.h"
#include "paper/drawings/jeuxquestionsdessin.h"
#include "platform/tmemorystream.h"
#include "survey/questions/tdvdate.h"

// The shared Init runs first so that the values set here win over its own.
void TPropAppliOMRDate::Init()
{
    TPropAppliOMRTitreGrille::Init();
    DateStyle = TQuestDateStyle::qdsVertical;
    DessinerTrait = true;
    LegendInRectAUR = false;
    DessinDateCourte = false;
    FPositionLibelle = TOMR_PositionLibelle::plHaut;
}

void TPropAppliOMRDate::LoadStream(TStream& block)
{
    TPropAppliOMRTitreGrille::LoadStream(block);
    TMemoryStream n;
    // Without a level every field keeps its value, the title position included; a level that is
    // present but ends early sets the position to plGauche instead.
    if (!LitNiveau(block, n))
        return;
    if (n.Remaining() >= 1)
        DateStyle = TQuestDateStyle(qMin<quint8>(StreamReadByte(n), quint8(TQuestDateStyle::qdsInconnu)));
    if (n.Remaining() >= 1)
        DessinerTrait = StreamReadBool(n);
    if (n.Remaining() >= 1)
        DessinDateCourte = StreamReadBool(n);
    // Older levels stop before the title position: their titles stood on
    // the left.
    FPositionLibelle =
        n.Remaining() >= 1 ? PositionLibelleLue(StreamReadByte(n)) : TOMR_PositionLibelle::plGauche;
    GardeFluxTampon(n, QStringLiteral("TPropAppliOMRDate"));
}

void TPropAppliOMRDate::SaveStream(TStream& block)
{
    TPropAppliOMRTitreGrille::SaveStream(block);
    TMemoryStream n;
    StreamWriteByte(n, quint8(DateStyle));
    StreamWriteBool(n, DessinerTrait);
    StreamWriteBool(n, DessinDateCourte);
    StreamWriteByte(n, quint8(FPositionLibelle));
    RestitueFluxTampon(n, QStringLiteral("TPropAppliOMRDate"));
    FermeNiveau(block, n);
}

void TPropAppliOMRDate::Assign(const TPropAppli& Source)
{
    TPropAppliOMRTitreGrille::Assign(Source);
    // A set of another type hands over only what the base copied.
    const auto* s = dynamic_cast<const TPropAppliOMRDate*>(&Source);
    if (s == nullptr || s == this)
        return;
    DessinerTrait = s->DessinerTrait;
    DateStyle = s->DateStyle;
    DessinDateCourte = s->DessinDateCourte;
    LegendInRectAUR = s->LegendInRectAUR;
    FPositionLibelle = s->FPositionLibelle;
}

QStringList TPropAppliOMRDate::ConstruitChaineInitDessin(qint32 LgMax)
{
    QStringList l;
    auto* e = dynamic_cast<TDVDate*>(ObjetDV());
    if (e == nullptr)
        return l;
    // A default of 0 means there is none and is sent as an empty string, which keeps the later
    // strings at their positions.
    l << e->Libelle() << DateAAAAMMJJ(e->DateDeb()) << DateAAAAMMJJ(e->DateFin())
      << (e->Defaut() == 0 ? QString() : DateAAAAMMJJ(e->Defaut())) << QString::number(qint32(DateStyle));
    AjoutePoliceJeu(l, e->PoliceQuestions());
    AjoutePoliceJeu(l, &PoliceRubriques());
    l << DrapeauJeu(DessinerTrait) << DrapeauJeu(LegendInRectAUR) << QString::number(LgMax)
      << QString::number(qint32(FPositionLibelle)) << QString::number(LargeurTitre);
    return l;
}
