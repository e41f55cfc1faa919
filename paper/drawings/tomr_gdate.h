#pragma once
#include "paper/drawings/tomr_ggroupedate.h"
#include "paper/drawings/tomr_gquestion.h" // TOMR_PositionLibelle
#include "paper/drawings/tomr_gquestiongrille.h"
#include "paper/layout/ivaleurdefautdessin.h"

// A date question on paper: its title (child 0) and its date grid
// (child 1), which reads the range, default, style and font from here.
class TOMR_GDate : public TOMR_GQuestionGrille, public IValeurDefautDessin
{
public:
    // Stored under TOMR_GQuestDeBase: the shared question base has no name
    // of its own.
    DECLARE_CLASS_NAME(TOMR_GDate, TOMR_GQuestDeBase)

    void ConstruitFils() override;
    void DonneParametresInit(QStringList& Liste) const override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    void RecupPropFromPereOuObjSaisie(TCustomOMR* Sender) override;
    bool IsTypeDeBase() const override { return true; }
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    QString GetLibelle(TCustomOMR* Demandeur) const override;
    void Traduire(const QStringList& tsl) override;
    void MajValeurDefaut(const QString& NewValue) override;
    QString ValeurDefautDessin() const override { return DateDefaut; }
    bool TitreAGauche() const override { return PositionLibelle == TOMR_PositionLibelle::plGauche; }

    TOMR_GGroupeDate* Grille() const override;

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

protected:
    // Strings: title, first and last date, default ("yyyymmdd"), style,
    // title font and grid font (four strings each), separator lines,
    // legends inside the boxes, width, title position, title column width.
    void LitParametres(const QStringList& C) override;

private:
    TQuestDateStyle FDateStyle = TQuestDateStyle::qdsVertical;
    bool FDessinerTrait = false;
};

// Places a date or time question's title at the first column and row and
// its grid below it, or, with the title on the left, the grid ending
// Largeur after the title's left on the title's band.
void PlaceTitreEtGrille(TOMR_GAFils& Question, TCustomOMR* Titre, TCustomOMR* Grille,
                        TOMR_PositionLibelle Position, qint32 Largeur, qint32 BasEnPlus);
