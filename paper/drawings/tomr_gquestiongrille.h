#pragma once
#include "paper/drawings/tomr_gquestdebase.h"

class TOMR_GTexte;

// What the date, time and numeric questions share: a title (child 0) and
// the grid the respondent marks (child 1), both built from the question's
// strings. It is no drawing of its own: each question keeps its own class
// name and stored parent, so that the files and the class list know
// nothing of it.
class TOMR_GQuestionGrille : public TOMR_GQuestDeBase
{
public:
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    // The title and the grid offered in turn by repeated clicks: the part
    // under the point, the question itself once that part is selected.
    TCustomOMR* Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel) override;
    QString DonneAUR1() override;
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    void SetDecalQuest(qint32 Value) override;
    QString TheText() const override;
    void SetTheText(const QString& Value) override;

    TOMR_GTexte* TitreTexte() const { return TitreEnTete(); }
    virtual TOMR_GAFils* Grille() const = 0;

protected:
    // The strings of Init, before the children are built.
    virtual void LitParametres(const QStringList& C) = 0;
    // The first translated string, when there is one, becomes the title.
    void RetitreDepuis(const QStringList& tsl, QString& Titre);
};
