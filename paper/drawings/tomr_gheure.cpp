#include "paper/drawings/tomr_gheure.h"

#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/jeuxquestionsdessin.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gdate.h"
#include "paper/drawings/tomr_gnumerique2.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrheure.h"
#include "paper/layout/tcustompage.h"
#include "platform/exception.h"
#include "survey/questions/tdvheure.h"

namespace {

qint32 HeureEntierNonTeste(const QString& s)
{
    bool ok = false;
    const qint32 v = s.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière valide").arg(s));
    return v;
}

} // namespace

void TOMR_GHeure::Init(TCustomPage* Page, const QStringList& Chaines)
{
    FInitFinie = false;
    SauvPosFlottantsInit();
    TOMR_GQuestDeBase::Init(Page, Chaines);
    LitParametres(Chaines);
    ConstruitFils();
    RestorePosFlottantsInit();
    CalculRect();
    FInitFinie = true;
    if (Page != nullptr && Page->FAugDessinDeBase)
        SetHeight(Height() + IncYPage(Page));
}

void TOMR_GHeure::LitParametres(const QStringList& C)
{
    Titre = ChaineOuDefaut(C, 0, QString());
    HeureDebut = ChaineOuDefaut(C, 1, QStringLiteral("000000"));
    HeureFin = ChaineOuDefaut(C, 2, QStringLiteral("235959"));
    HeureDefaut = ChaineOuDefaut(C, 3, QString());
    SetDessinerTrait(DrapeauOuDefaut(C, 4, false));
    QPol1 = ChaineOuDefaut(C, 5, QStringLiteral("Arial"));
    QPol2 = ChaineOuDefaut(C, 6, QStringLiteral("10"));
    QPol3 = ChaineOuDefaut(C, 7, QStringLiteral("1"));
    QPol4 = ChaineOuDefaut(C, 8, QStringLiteral("0"));
    RPol1 = ChaineOuDefaut(C, 9, QStringLiteral("Arial"));
    RPol2 = ChaineOuDefaut(C, 10, QStringLiteral("8"));
    RPol3 = ChaineOuDefaut(C, 11, QStringLiteral("0"));
    RPol4 = ChaineOuDefaut(C, 12, QStringLiteral("0"));
    const qint32 style =
        C.size() > 13 ? HeureEntierNonTeste(C.at(13)) : qint32(TQuestHeureStyle::qhsVertical);
    FStyle = style >= 0 && style <= qint32(TQuestHeureStyle::qhsInconnu) ? TQuestHeureStyle(style)
                                                                         : TQuestHeureStyle::qhsInconnu;
    LegendInRectAUR = DrapeauOuDefaut(C, 14, false);
    LargeurHeure = C.size() > 15 ? HeureEntierNonTeste(C.at(15)) : 0;
    const qint32 p = EntierOuDefaut(C, 16, 0);
    PositionLibelle = p >= 0 && p <= 3 ? TOMR_PositionLibelle(p) : TOMR_PositionLibelle::plHaut;
    SetLargeurObjGauche(C.size() > 17 ? HeureEntierNonTeste(C.at(17)) : -1);
}

void TOMR_GHeure::ConstruitFils()
{
    TCustomPage* page = FParent;
    TOMR_GTexte* titre = CreeOMR<TOMR_GTexte>(page, {Titre, QStringLiteral("0"), QPol1, QPol2, QPol3, QPol4,
                                                     QStringLiteral("0")})
                             .release();
    AddFils(titre);
    auto grille = std::make_unique<TOMR_GGroupeHeure>();
    grille->InitObjets();
    grille->CallInit(page, {QString()});
    grille->FinCreation();
    TOMR_GGroupeHeure* g = grille.release();
    AddFils(g);
    g->CallInit(page, {});
    PlaceTitreEtGrille(*this, titre, g, PositionLibelle, LargeurHeure, 50);
    SetQuestionMere(this);
}

void TOMR_GHeure::DonneParametresInit(QStringList& Liste) const
{
    TOMR_GQuestDeBase::DonneParametresInit(Liste);
    Liste << Titre << HeureDebut << HeureFin << HeureDefaut << DrapeauJeu(FDessinerTrait) << QPol1 << QPol2
          << QPol3 << QPol4 << RPol1 << RPol2 << RPol3 << RPol4 << QString::number(qint32(FStyle));
}

TOMR_GTexte* TOMR_GHeure::TitreTexte() const
{
    return FFils.isEmpty() ? nullptr : dynamic_cast<TOMR_GTexte*>(FFils.at(0));
}

TOMR_GGroupeHeure* TOMR_GHeure::Grille() const
{
    return FFils.size() < 2 ? nullptr : dynamic_cast<TOMR_GGroupeHeure*>(FFils.at(1));
}

void TOMR_GHeure::RecupPropFromPereOuObjSaisie(TCustomOMR* Sender)
{
    TOMR_GQuestDeBase::RecupPropFromPereOuObjSaisie(Sender);
    auto* e = dynamic_cast<TDVHeure*>(ObjSaisie());
    if (e == nullptr)
        return;
    Titre = e->Libelle();
    HeureDebut = HeureHHNNSS(e->HeureDeb());
    HeureFin = HeureHHNNSS(e->HeureFin());
    HeureDefaut = e->Defaut() == 0 ? QString() : HeureHHNNSS(e->Defaut());
    QStringList l;
    AjoutePoliceJeu(l, e->PoliceQuestions());
    if (auto* p = dynamic_cast<TPropAppliOMRHeure*>(e->PropAppliOMR())) {
        AjoutePoliceJeu(l, &p->PoliceRubriques());
        RPol1 = l.at(4);
        RPol2 = l.at(5);
        RPol3 = l.at(6);
        RPol4 = l.at(7);
        FDessinerTrait = p->DessinerTrait;
        FStyle = p->Style;
        LegendInRectAUR = p->LegendInRectAUR;
    }
    if (e->PoliceQuestions() != nullptr) {
        QPol1 = l.at(0);
        QPol2 = l.at(1);
        QPol3 = l.at(2);
        QPol4 = l.at(3);
    }
}

TCustomOMR* TOMR_GHeure::Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel)
{
    return SelectionneTitreOuGrille(*this, X, Y, Sel);
}

QString TOMR_GHeure::DonneAUR1()
{
    TOMR_GGroupeHeure* g = Grille();
    return g != nullptr ? g->DonneAUR1() : QString();
}

void TOMR_GHeure::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                           qint32 PlusY, bool Paysage)
{
    TOMR_GQuestDeBase::DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
    if (TOMR_GGroupeHeure* g = Grille())
        g->DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
}

void TOMR_GHeure::Traduire(const QStringList& tsl)
{
    TOMR_GQuestDeBase::Traduire(tsl);
    if (!tsl.isEmpty()) {
        Titre = tsl.first();
        if (TOMR_GTexte* t = TitreTexte())
            t->SetTexte(tsl.first());
    }
    if (TOMR_GGroupeHeure* g = Grille())
        g->Traduire(tsl);
}

void TOMR_GHeure::MajValeurDefaut(const QString& NewValue)
{
    TOMR_GQuestDeBase::MajValeurDefaut(NewValue);
    HeureDefaut = NewValue;
    if (TOMR_GGroupeHeure* g = Grille())
        g->MajValeurDefaut(NewValue);
}

void TOMR_GHeure::SetDecalQuest(qint32 Value)
{
    TOMR_GQuestDeBase::SetDecalQuest(Value);
    if (TOMR_GTexte* t = TitreTexte())
        t->SetDecalage(Value);
}

QString TOMR_GHeure::TheText() const
{
    const TOMR_GTexte* t = TitreTexte();
    return t != nullptr ? t->Texte() : QString();
}

void TOMR_GHeure::SetTheText(const QString& Value)
{
    TOMR_GQuestDeBase::SetTheText(Value);
    if (TOMR_GTexte* t = TitreTexte())
        t->SetTexte(Value);
}

bool TOMR_GHeure::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    const bool peigne = FStyle == TQuestHeureStyle::qhsPeigne;
    return RedimHauteurQuestionGrille(*this, NewHeight, peigne) ||
           RedimLargeurQuestionGrille(*this, NewWidth, peigne);
}

void TOMR_GHeure::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                               const QStringList& LesPolicesOMR1)
{
    TOMR_GQuestDeBase::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    ImporteQuestionOMR1(*this, num, FichOMR1, version, LesPolicesOMR1);
    CalculRect();
}
