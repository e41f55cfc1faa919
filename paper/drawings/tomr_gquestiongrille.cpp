/*
 * Routes the work of a question made of a title (child 0) and a marking grid (child 1). Init reads
 * the parameters before it builds the children. After that, text and offset changes go on to the
 * title, while the reader's field and box lines come from the grid. Where a part does not exist,
 * its step is skipped or gives an empty string.
 */
#include "paper/drawings/tomr_gquestiongrille.h"

#include "paper/drawings/importomr1.h"
#include "paper/drawings/tomr_gtexte.h"

void TOMR_GQuestionGrille::Init(TCustomPage* Page, const QStringList& Chaines)
{
    InitQuestion(Page, Chaines, [&] {
        LitParametres(Chaines);
        ConstruitFils();
    });
}

// With the question itself selected, or a drawing that EstSel rejects, the click takes the part
// under the point. From the grid it goes back to the question; from the title it passes to the
// grid if that also lies under the point, else to the question.
TCustomOMR* TOMR_GQuestionGrille::Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel)
{
    TCustomOMR* titre = FilsCount() > 0 ? GetFils(0) : nullptr;
    TCustomOMR* grille = FilsCount() > 1 ? GetFils(1) : nullptr;
    auto partie = [&]() -> TCustomOMR* {
        if (titre != nullptr && SousLePoint(titre, X, Y))
            return titre;
        if (grille != nullptr && SousLePoint(grille, X, Y))
            return grille;
        return this;
    };
    if (Sel == this || !EstSel(Sel))
        return partie();
    if (Sel == grille)
        return this;
    if (Sel == titre)
        return grille != nullptr && SousLePoint(grille, X, Y) ? grille : this;
    return this;
}

QString TOMR_GQuestionGrille::DonneAUR1()
{
    TOMR_GAFils* g = Grille();
    return g != nullptr ? g->DonneAUR1() : QString();
}

void TOMR_GQuestionGrille::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                                    qint32 PlusY, bool Paysage)
{
    TOMR_GQuestDeBase::DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
    if (TOMR_GAFils* g = Grille())
        g->DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
}

// Titre and the drawn title change together so that they stay in step; an empty list leaves both
// as they were.
void TOMR_GQuestionGrille::RetitreDepuis(const QStringList& tsl, QString& Titre)
{
    if (tsl.isEmpty())
        return;
    Titre = tsl.first();
    if (TOMR_GTexte* t = TitreTexte())
        t->SetTexte(tsl.first());
}

void TOMR_GQuestionGrille::SetDecalQuest(qint32 Value)
{
    TOMR_GQuestDeBase::SetDecalQuest(Value);
    if (TOMR_GTexte* t = TitreTexte())
        t->SetDecalage(Value);
}

QString TOMR_GQuestionGrille::TheText() const
{
    const TOMR_GTexte* t = TitreTexte();
    return t != nullptr ? t->Texte() : QString();
}

void TOMR_GQuestionGrille::SetTheText(const QString& Value)
{
    TOMR_GQuestDeBase::SetTheText(Value);
    if (TOMR_GTexte* t = TitreTexte())
        t->SetTexte(Value);
}

void TOMR_GQuestionGrille::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                        const QStringList& LesPolicesOMR1)
{
    TOMR_GQuestDeBase::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    ImporteQuestionOMR1(*this, num, FichOMR1, version, LesPolicesOMR1);
    CalculRect();
}
