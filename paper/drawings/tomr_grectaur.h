#pragma once
#include "paper/layout/tomr_gcustom.h"
#include "platform/tfont.h"

// The box a respondent marks and the mark reader reads. It lives on the
// page's reader grid (columns one IncX apart from the right edge, rows one
// IncY apart from the top margin) and knows its reader column and row.
class TOMR_GRectAUR : public TOMR_GCustom
{
public:
    DECLARE_CLASS_NAME(TOMR_GRectAUR, TOMR_GCustom)

    void InitObjets() override;
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void CalculRect() override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    void DonneLesRectAUR(QList<TCustomOMR*>& tl) override;
    // Snapped to the reader grid.
    void SetGauche(qint32 Value) override;
    void SetHaut(qint32 Value) override;
    void SetColorRectAUR(TColor Value) override;

    // Reader column: 1 is the rightmost box column of a recto page; a verso
    // page counts NbMarque - column + 51.
    qint32 DonneAURX() const override;
    qint32 DonneAURY(bool Convertir) const override;
    // Height of the box's shape (round and square boxes are twice as high,
    // flat ones half).
    qint32 HauteurForme() const;
    qint32 CoteMaxTexteCoche() const;
    TFont PoliceAUtiliser() const;
    QString Mot() const;
    QString FichierImage() const;

    TColor Color = 0;
    bool Plein = false;
    bool ATraiter = false;
    QString FFichierImage;
    TFont FPolice;

private:
    void PeintTexteCoche(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY, qint32 Gauche, qint32 Haut);
    void PointilleRect(TMarlCanvas& Cv, qint32 L, qint32 T, qint32 R, qint32 B, qint32 Epaisseur);
};
