#pragma once
#include "paper/drawings/tomr_ggroupeheure.h"
#include "paper/drawings/tomr_gquestdebase.h"
#include "paper/drawings/tomr_gquestion.h" // TOMR_PositionLibelle
#include "paper/layout/ivaleurdefautdessin.h"

class TOMR_GTexte;

// A time question on paper: its title (child 0) and its time grid
// (child 1), which reads the range, default, style and font from here.
// Its settings come back from the element after a load: it stores none.
class TOMR_GHeure : public TOMR_GQuestDeBase, public IValeurDefautDessin
{
public:
    DECLARE_CLASS_NAME(TOMR_GHeure, TOMR_GQuestDeBase)

    // Strings: title, first and last time, default ("hhnnss"), separator
    // line, title font and grid font (four strings each), style, legends
    // inside the boxes, width, title position, title column width.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void ConstruitFils() override;
    void DonneParametresInit(QStringList& Liste) const override;
    void RecupPropFromPereOuObjSaisie(TCustomOMR* Sender) override;
    TCustomOMR* Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel) override;
    QString DonneAUR1() override;
    bool IsTypeDeBase() const override { return true; }
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    void Traduire(const QStringList& tsl) override;
    void MajValeurDefaut(const QString& NewValue) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    QString ValeurDefautDessin() const override { return HeureDefaut; }
    void SetDecalQuest(qint32 Value) override;
    QString TheText() const override;
    void SetTheText(const QString& Value) override;
    bool TitreAGauche() const override { return PositionLibelle == TOMR_PositionLibelle::plGauche; }

    TOMR_GTexte* TitreTexte() const;
    TOMR_GGroupeHeure* Grille() const;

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

private:
    void LitParametres(const QStringList& C);

    bool FDessinerTrait = false;
    TQuestHeureStyle FStyle = TQuestHeureStyle::qhsVertical;
};
