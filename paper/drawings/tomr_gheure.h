#pragma once
#include "paper/drawings/tomr_ggroupeheure.h"
#include "paper/drawings/tomr_gquestion.h" // TOMR_PositionLibelle
#include "paper/drawings/tomr_gquestiongrille.h"
#include "paper/layout/ivaleurdefautdessin.h"

// A time question on paper: its title (child 0) and its time grid
// (child 1), which reads the range, default, style and font from here.
// Its settings come back from the element after a load: it stores none.
class TOMR_GHeure : public TOMR_GQuestionGrille, public IValeurDefautDessin
{
public:
    // Stored under TOMR_GQuestDeBase: the shared question base has no name
    // of its own.
    DECLARE_CLASS_NAME(TOMR_GHeure, TOMR_GQuestDeBase)

    void ConstruitFils() override;
    void DonneParametresInit(QStringList& Liste) const override;
    void RecupPropFromPereOuObjSaisie(TCustomOMR* Sender) override;
    bool IsTypeDeBase() const override { return true; }
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void Traduire(const QStringList& tsl) override;
    void MajValeurDefaut(const QString& NewValue) override;
    QString ValeurDefautDessin() const override { return HeureDefaut; }
    bool TitreAGauche() const override { return PositionLibelle == TOMR_PositionLibelle::plGauche; }

    TOMR_GGroupeHeure* Grille() const override;

    bool DessinerTrait() const { return FDessinerTrait; }
    void SetDessinerTrait(bool Value) { FDessinerTrait = Value; }
    TQuestHeureStyle Style() const { return FStyle; }
    void SetStyle(TQuestHeureStyle Value) { FStyle = Value; }

    QString Titre;
    QString HeureDebut = QStringLiteral("000000");
    QString HeureFin = QStringLiteral("235959");
    QString HeureDefaut;
    QString QPol1 = QStringLiteral("Arial"), QPol2 = QStringLiteral("10"), QPol3 = QStringLiteral("1"),
            QPol4 = QStringLiteral("0");
    QString RPol1 = QStringLiteral("Arial"), RPol2 = QStringLiteral("8"), RPol3 = QStringLiteral("0"),
            RPol4 = QStringLiteral("0");
    bool LegendInRectAUR = false;
    qint32 LargeurHeure = 0;
    TOMR_PositionLibelle PositionLibelle = TOMR_PositionLibelle::plHaut;

protected:
    // Strings: title, first and last time, default ("hhnnss"), separator
    // line, title font and grid font (four strings each), style, legends
    // inside the boxes, width, title position, title column width.
    void LitParametres(const QStringList& C) override;

private:
    bool FDessinerTrait = false;
    TQuestHeureStyle FStyle = TQuestHeureStyle::qhsVertical;
};
