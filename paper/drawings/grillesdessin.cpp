#include "paper/drawings/grillesdessin.h"

#include "base/numberfunctions.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/exception.h"

TCustomOMR* CreePeigneGrille(TCustomPage* Page, qint32 NbCara)
{
    return CreeOMRParNom(QStringLiteral("TOMR_GPeigne"), Page, {QString::number(NbCara)}).release();
}

void MetLegendePeigne(TCustomOMR* Peigne, const QString& Legende)
{
    if (auto* p = dynamic_cast<IPeigneGrille*>(Peigne))
        p->SetLegende(Legende);
}

QString LegendePeigne(const TCustomOMR* Peigne)
{
    const auto* p = dynamic_cast<const IPeigneGrille*>(Peigne);
    return p != nullptr ? p->Legende() : QString();
}

QString ReelCourt(double v)
{
    return ReelVersTexteVariant(v);
}

double LitReelInit(const QString& Texte)
{
    double v = 0;
    if (!LitReelGeneral(Texte, v))
        throw EConvertError(
            QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(Texte));
    return v;
}

TOMR_GTexte* CreeTexteGrille(TCustomPage* Page, const QString& Texte, const QString& Pol1,
                             const QString& Pol2, const QString& Pol3, const QString& Pol4)
{
    return CreeOMR<TOMR_GTexte>(Page,
                                {Texte, QStringLiteral("0"), Pol1, Pol2, Pol3, Pol4, QStringLiteral("0")})
        .release();
}

TOMR_GTexte* CreeLegendeCase(TCustomPage* Page, const TOMR_GRectAUR* Boite, const QString& Texte,
                             const QString& Pol1, const QString& Taille, const QString& Pol3,
                             const QString& Pol4, bool DansLaCase)
{
    TOMR_GTexte* t = CreeTexteGrille(Page, Texte, Pol1, Taille, Pol3, Pol4);
    const qint32 detourage = Page != nullptr ? Page->FDetourageAUR : 100;
    t->SetWidth(IncXPage(Page));
    t->FWantToBeInCalculRect = false;
    t->SetAlignH(TOMRAlignH::taCenter);
    t->DecalageX = detourage;
    t->SetGauche(Boite->Gauche());
    if (DansLaCase) {
        t->SetHaut(Boite->Haut());
        t->SetAlignV(TAlignV::taMiddle);
        t->Police.SetColor(kRougeLecteur);
    } else {
        t->SetHaut(Boite->Haut() + detourage - t->Height());
        t->SetAlignV(TAlignV::taBottom);
    }
    return t;
}

TOMR_GRectAUR* CreeCaseGrille(TCustomPage* Page, qint32 x, qint32 y)
{
    TOMR_GRectAUR* b = CreeOMR<TOMR_GRectAUR>(Page, {}).release();
    b->SetGauche(x);
    b->SetHaut(y);
    return b;
}

QString PointSCACase(const TOMR_GCustom& Grille, const TCustomOMR& Boite, qint32 GaucheRepere,
                     qint32 HautRepere, qint32 PlusX, qint32 PlusY, bool Paysage)
{
    qint32 x = ArrondiPair(Boite.Gauche() / 10.0) + PlusX - GaucheRepere;
    qint32 y = ArrondiPair(Boite.Haut() / 10.0) + PlusY - HautRepere;
    if (Paysage)
        Grille.PivotePaysageSCA(x, y, PlusY, PlusX, GaucheRepere, HautRepere);
    return QString::number(x) + QLatin1Char(',') + QString::number(y);
}

QList<QPoint> PositionsAUR(const QList<TOMR_GRectAUR*>& Boites)
{
    QList<QPoint> l;
    for (const TOMR_GRectAUR* b : Boites)
        l.append(QPoint(b->DonneAURX(), b->DonneAURY(true)));
    return l;
}

void LigneGrille(TMarlCanvas& Cv, const TCustomPage* Page, bool Retourne, qint32 x1, qint32 y1, qint32 x2,
                 qint32 y2, qint32 PPP, qint32 PlusX, qint32 PlusY)
{
    if (Retourne && Page != nullptr) {
        x1 = Page->TailleHorizontalReel() - x1;
        x2 = Page->TailleHorizontalReel() - x2;
        y1 = Page->TailleVerticalReel() - y1;
        y2 = Page->TailleVerticalReel() - y2;
    }
    Cv.MoveTo(CentiemeVersPixel(x1, PPP) + PlusX, CentiemeVersPixel(y1, PPP) + PlusY);
    Cv.LineTo(CentiemeVersPixel(x2, PPP) + PlusX, CentiemeVersPixel(y2, PPP) + PlusY);
}

void StyloTraitsGrille(TMarlCanvas& Cv, const TCustomPage* Page)
{
    TPen* p = Cv.GetPen();
    if (p == nullptr)
        return;
    p->Color = clBlack;
    p->Width = 1;
    p->Style = TPenStyle::psSolid;
    const TModeImpression mode = ModeImpressionPage(Page);
    const bool rouge = p->Color == kRougeLecteur;
    if ((mode == TModeImpression::tmiSansRouge && rouge) ||
        (mode == TModeImpression::tmiRougeSeulement && !rouge))
        p->Style = TPenStyle::psClear;
}
