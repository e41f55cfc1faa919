#pragma once
#include "paper/drawings/tomr_gafils.h"

#include <QList>

class TOMR_GRectAUR;

// How a numeric question offers its answer on paper.
enum class TOMR_StyleQuanti : quint8 {
    sHorizontale,
    sVerticale,
    sTranche,
    sPeigne,
    sRectangle,
    sRectangleSepare,
    sInconnu
};

// The answer zone of a numeric question: one row (or column) of digit boxes
// per digit place, one box per range of values, or a comb to write the
// number in. Only whole numbers get boxes: the places are those of the
// bounds taken to the nearest integer. Its children come in an order every
// reader function relies on.
class TOMR_GNumeriqueGroupe : public TOMR_GAFils
{
public:
    DECLARE_CLASS_NAME(TOMR_GNumeriqueGroupe, TOMR_GAFils)

    // Strings: style, minimum, maximum, default, range width, header and
    // frame flags, the label font (four strings), width for the ranges,
    // legends inside the boxes.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void ConstruitFils() override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    void RecupPropFromPereOuObjSaisie(TCustomOMR* Sender) override;
    void CalculRect() override;
    QString DonneAUR1() override;
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    QString GetLibelle(TCustomOMR* Demandeur) const override;
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    void Traduire(const QStringList& tsl) override;
    void GetListeRep(TListRepDecodeScan& ListeRep) override;
    void MajValeurDefaut(const QString& NewValue) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    void SetDecalRub(qint32 Value) override;
    void SetAlignH(TOMRAlignH Value) override;

    // ---- counting on the bounds taken to the nearest integer
    // Rows of the horizontal grid: the longer written bound (a minus sign
    // counts).
    qint32 NbChiffres() const;
    // Columns of the vertical grid: the written maximum.
    qint32 NbChiffresMax() const;
    // Boxes of digit place q (0 for units): ten, but for the places the
    // maximum's leading digit bounds.
    qint32 NbCasesRang(qint32 q) const;
    qint32 NbTranches() const;
    // The boxes a grid of these settings prints; -1 for a style that
    // prints none.
    qint32 NbCasesGrille() const;
    // Why the boxes printed no longer read the question's values: bounds
    // changed since the layout give other boxes than those printed (in the
    // session, where the drawing keeps the bounds it was drawn for, or once
    // rebuilt from its record, which takes the question's). Empty when the
    // boxes read as printed.
    QString RefusBornes();
    // Built while an old layout file is imported: the old builders' rules.
    bool Importe() const;
    // The default with "0" in front up to the maximum's length.
    QString ValeurDefautCadree() const;

    // The mark boxes in child order.
    QList<TOMR_GRectAUR*> Cases() const;
    // The comb of the comb style; none otherwise.
    TCustomOMR* Peigne() const;

    QString FPol1 = QStringLiteral("Arial"), FPol2 = QStringLiteral("8"), FPol3 = QStringLiteral("0"),
            FPol4 = QStringLiteral("0");
    qint32 FLargeur = 0;
    TOMR_StyleQuanti Style = TOMR_StyleQuanti::sHorizontale;
    double MinValue = 0;
    double MaxValue = 0;
    QString ValeurDefaut = QStringLiteral("0");
    double PasTranche = 1.0;
    bool EnTete = false;
    bool DessinerTraits = false;
    bool LegendInRectAUR = false;

private:
    void ConstruitHorizontal();
    // From one row of boxes to the next, their digits above them clear.
    qint32 PasRangeesHorizontal(const QString& Taille) const;
    void ConstruitVertical();
    void ConstruitTranches();
    void ConstruitPeigne();
    void MarqueDefautHorizontal();
    void MarqueDefautVertical();
    void MarqueDefautTranches();
    // Marks, place by place from the most significant, the box of each
    // digit of the default.
    void MarqueChiffres(qint32 PremiereCase, qint32 NbPlaces);
    void DessineTraits(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY);
    // The zone codes of digit boxes: one place per character, the code as
    // long as the written maximum.
    void ListeRepChiffres(TListRepDecodeScan& ListeRep, qint32 PremiereCase, qint32 NbPlaces) const;
    QString NomQuestion() const;
};
