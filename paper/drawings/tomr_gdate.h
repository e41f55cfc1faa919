#pragma once
#include "paper/drawings/tomr_ggroupedate.h"
#include "paper/drawings/tomr_gquestdebase.h"
#include "paper/drawings/tomr_gquestion.h" // TOMR_PositionLibelle
#include "paper/layout/ivaleurdefautdessin.h"

class TOMR_GTexte;

// A date question on paper: its title (child 0) and its date grid
// (child 1), which reads the range, default, style and font from here.
class TOMR_GDate : public TOMR_GQuestDeBase, public IValeurDefautDessin
{
public:
    DECLARE_CLASS_NAME(TOMR_GDate, TOMR_GQuestDeBase)

    // Strings: title, first and last date, default ("yyyymmdd"), style,
    // title font and grid font (four strings each), separator lines,
    // legends inside the boxes, width, title position, title column width.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void ConstruitFils() override;
    void DonneParametresInit(QStringList& Liste) const override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    void RecupPropFromPereOuObjSaisie(TCustomOMR* Sender) override;
    TCustomOMR* Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel) override;
    QString DonneAUR1() override;
    bool IsTypeDeBase() const override { return true; }
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    QString GetLibelle(TCustomOMR* Demandeur) const override;
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    void Traduire(const QStringList& tsl) override;
    void MajValeurDefaut(const QString& NewValue) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    QString ValeurDefautDessin() const override { return DateDefaut; }
    void SetDecalQuest(qint32 Value) override;
    QString TheText() const override;
    void SetTheText(const QString& Value) override;
    bool TitreAGauche() const override { return PositionLibelle == TOMR_PositionLibelle::plGauche; }

    TOMR_GTexte* TitreTexte() const;
    TOMR_GGroupeDate* Grille() const;

    TQuestDateStyle DateStyle() const { return FDateStyle; }
    void SetDateStyle(TQuestDateStyle Value)
    {
        if (Value != FDateStyle)
            FDateStyle = Value;
    }
    bool DessinerTrait() const { return FDessinerTrait; }
    void SetDessinerTrait(bool Value) { FDessinerTrait = Value; }

    QString Titre;
    QString DateDebut = QStringLiteral("19950101");
    QString DateDeFin = QStringLiteral("20050101");
    QString DateDefaut;
    QString QPol1 = QStringLiteral("Arial"), QPol2 = QStringLiteral("10"), QPol3 = QStringLiteral("0"),
            QPol4 = QStringLiteral("0");
    QString RPol1 = QStringLiteral("Arial"), RPol2 = QStringLiteral("8"), RPol3 = QStringLiteral("0"),
            RPol4 = QStringLiteral("0");
    bool LegendInRectAUR = false;
    TOMR_PositionLibelle PositionLibelle = TOMR_PositionLibelle::plHaut;
    qint32 LargeurDate = 0;

private:
    void LitParametres(const QStringList& C);

    TQuestDateStyle FDateStyle = TQuestDateStyle::qdsVertical;
    bool FDessinerTrait = false;
};

// Places a date or time question's title at the first column and row and
// its grid below it, or, with the title on the left, the grid ending
// Largeur after the title's left on the title's band.
void PlaceTitreEtGrille(TOMR_GAFils& Question, TCustomOMR* Titre, TCustomOMR* Grille,
                        TOMR_PositionLibelle Position, qint32 Largeur, qint32 BasEnPlus);
