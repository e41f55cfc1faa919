#pragma once
#include "paper/drawings/tomr_gnumeriquegroupe.h"
#include "paper/drawings/tomr_gquestion.h" // TOMR_PositionLibelle
#include "paper/drawings/tomr_gquestiongrille.h"
#include "paper/layout/ivaleurdefautdessin.h"

class TOMR_GTexte;

// A numeric question on paper: its title (child 0) and its digit grid
// (child 1). It keeps the question's settings, places the two, and draws
// a dotted leader from a title on the left to the comb it writes in.
class TOMR_GNumerique2 : public TOMR_GQuestionGrille, public IValeurDefautDessin
{
public:
    // Stored under TOMR_GQuestDeBase: the shared question base has no name
    // of its own.
    DECLARE_CLASS_NAME(TOMR_GNumerique2, TOMR_GQuestDeBase)

    void ConstruitFils() override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    void RecupPropFromPereOuObjSaisie(TCustomOMR* Sender) override;
    bool IsTypeDeBase() const override { return true; }
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void Traduire(const QStringList& tsl) override;
    void MajValeurDefaut(const QString& NewValue) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    QString ValeurDefautDessin() const override { return ValeurDefaut; }
    void SetDecalQuest(qint32 Value) override;
    void SetDecalRub(qint32 Value) override;
    void SetColorBackGround(TColor Value) override;
    bool TitreAGauche() const override { return PositionLibelle == TOMR_PositionLibelle::plGauche; }

    TOMR_GTexte* Titre() const;
    TOMR_GNumeriqueGroupe* Grille() const override;
    // A title on the left stands far enough from its comb to be led to it
    // by dots.
    bool AvecPointsDeConduite() const;

    qint32 NbDecimales() const { return FNbDecimales; }
    void SetNbDecimales(qint32 Value);
    qint32 HautCase() const { return FHautCase; }
    void SetHautCase(qint32 Value);
    qint32 LargCase() const { return FLargCase; }
    void SetLargCase(qint32 Value);

    qint32 Largeur = 0;
    bool ForcerLargeur = false;
    TOMR_StyleQuanti Style = TOMR_StyleQuanti::sHorizontale;
    double MinValue = 0;
    double MaxValue = 0;
    QString ValeurDefaut;
    QString TexteTitre;
    double PasTranche = 1.0;
    bool EnTete = false;
    bool DessinerTraits = false;
    QString QPol1 = QStringLiteral("Arial"), QPol2 = QStringLiteral("10"), QPol3 = QStringLiteral("1"),
            QPol4 = QStringLiteral("0");
    QString RPol1 = QStringLiteral("Arial"), RPol2 = QStringLiteral("8"), RPol3 = QStringLiteral("0"),
            RPol4 = QStringLiteral("0");
    bool LegendInRectAUR = false;
    TOMR_PositionLibelle PositionLibelle = TOMR_PositionLibelle::plHaut;

protected:
    // Strings: style, minimum, maximum, default, decimals, cell height and
    // width, title, width, range width, header, width forced, frame lines,
    // title font (four strings), grid font (four strings), legends inside
    // the boxes, title position, title column width.
    void LitParametres(const QStringList& C) override;

private:
    void PlaceGroupeSous();
    void PlaceTitreAGauche();

    qint32 FNbDecimales = 0;
    qint32 FHautCase = 0;
    qint32 FLargCase = 0;
};
