/*
 * Holds how an open-text question appears on paper: it loads, saves and copies the settings and
 * builds the drawing from them. LoadStream replaces only what the block holds, so earlier values,
 * such as those of Init, stay when it is short. ConstruitDessin takes its strings from
 * ConstruitChaineInitDessin, which joins the settings to the element's label, length and default
 * text.
 */
#include "paper/drawings/tpropappliomrtexte.h"

#include "base/streamio.h"
#include "paper/drawings/jeuxquestionsdessin.h"
#include "paper/drawings/tomr_gqtexte.h"
#include "platform/tmemorystream.h"
#include "survey/questions/tdvtexte.h"

void TPropAppliOMRTexte::Init()
{
    TPropAppliOMRBase::Init();
    AlphaNum = false;
    Presentation = 3;
    PositionLibelle = TOMR_PositionLibelle::plGauche;
    Plage.clear();
    NbLigneAutomatique = true;
    NombreLigneAffiche = 1;
}

void TPropAppliOMRTexte::LoadStream(TStream& block)
{
    TPropAppliOMRBase::LoadStream(block);
    TMemoryStream n;
    if (!LitNiveau(block, n))
        return;
    if (n.Remaining() >= 1)
        AlphaNum = StreamReadBool(n);
    if (n.Remaining() >= 4)
        Presentation = StreamReadInt32(n);
    // The byte is consumed even when it is past plDroite, so that Plage and the fields after it
    // are still read from the right place; PositionLibelle then keeps its value.
    if (n.Remaining() >= 1) {
        const quint8 o = StreamReadByte(n);
        if (o <= quint8(TOMR_PositionLibelle::plDroite))
            PositionLibelle = TOMR_PositionLibelle(o);
    }
    if (n.Remaining() >= 4)
        StreamReadAnsiStr(n, Plage);
    if (n.Remaining() >= 1)
        NbLigneAutomatique = StreamReadBool(n);
    if (n.Remaining() >= 4)
        NombreLigneAffiche = StreamReadInt32(n);
    GardeFluxTampon(n, QStringLiteral("TPropAppliOMRTexte"));
}

void TPropAppliOMRTexte::SaveStream(TStream& block)
{
    TPropAppliOMRBase::SaveStream(block);
    TMemoryStream n;
    // Same order and widths as LoadStream, which has no other way to tell the fields apart.
    StreamWriteBool(n, AlphaNum);
    StreamWriteInt32(n, Presentation);
    StreamWriteByte(n, quint8(PositionLibelle));
    StreamWriteAnsiStr(n, Plage);
    StreamWriteBool(n, NbLigneAutomatique);
    StreamWriteInt32(n, NombreLigneAffiche);
    RestitueFluxTampon(n, QStringLiteral("TPropAppliOMRTexte"));
    FermeNiveau(block, n);
}

void TPropAppliOMRTexte::Assign(const TPropAppli& Source)
{
    TPropAppliOMRBase::Assign(Source);
    const auto* s = dynamic_cast<const TPropAppliOMRTexte*>(&Source);
    // A source of another kind gives only what the base class copies.
    if (s == nullptr || s == this)
        return;
    AlphaNum = s->AlphaNum;
    Presentation = s->Presentation;
    PositionLibelle = s->PositionLibelle;
    Plage = s->Plage;
    NbLigneAutomatique = s->NbLigneAutomatique;
    NombreLigneAffiche = s->NombreLigneAffiche;
}

QStringList TPropAppliOMRTexte::ConstruitChaineInitDessin(qint32 LgMax)
{
    QStringList l;
    const auto* e = dynamic_cast<const TDVTexte*>(ObjetDV());
    if (e == nullptr)
        return l;
    // The entries carry no names, so each keeps its place, even the constant 0 after the width.
    l << e->Libelle() << QString::number(e->NbCaracteres()) << DrapeauJeu(AlphaNum)
      << QString::number(Presentation) << e->ValeurParDefaut();
    AjoutePolice(l);
    l << QString::number(LgMax) << QStringLiteral("0");
    AjoutePoliceJeu(l, &PoliceRubriques());
    l << DrapeauJeu(LegendInRectAUR) << QString::number(qint32(PositionLibelle)) << Plage
      << QString::number(LargeurTitre);
    return l;
}

TOMR_GCustom* TPropAppliOMRTexte::ConstruitDessin(TCustomPage* Page, qint32 LgMax)
{
    // A drawing already held is returned as it is, whatever Page and LgMax are now, and the init
    // strings are not rebuilt.
    if (TOMR_GCustom* d = ObjetDessin())
        return d;
    return ConstruitDessinQuestion<TOMR_GQTexte>(*this, Page, ConstruitChaineInitDessin(LgMax));
}
