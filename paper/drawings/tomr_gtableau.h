#pragma once
#include "paper/drawings/tomr_gquestdebase.h"
#include "paper/layout/tpropappliomrdebtableau.h" // IMajRepondu

#include <QStringList>

class TOMR_GRectAUR;
class TOMR_GTableauGroupeQuestions;
class TOMR_GTableauGroupeReponses;
class TOMR_GTexte;

// A table question on paper: title (child 0), row headers (child 1),
// column headers (child 2), then one mark box per row and column, row after
// row, each row ending with its no-answer box when there is one, then the
// legends over the boxes. Without answer columns each row gets a writing
// rectangle instead. A ranking answer group lays its answers out as one.
class TOMR_GTableau : public TOMR_GQuestDeBase, public IMajRepondu, public ITableauDessine
{
public:
    DECLARE_CLASS_NAME(TOMR_GTableau, TOMR_GQuestDeBase)

    void SetHaut(qint32 Value) override;
    void SetDecalCol(qint32 Value) override;
    void SetDecalQuest(qint32 Value) override;
    void SetDecalRep(qint32 Value) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void ConstruitFils() override;
    // Only the leading part: width, title, counts, headers, fonts, column
    // pitch and row height.
    void DonneParametresInit(QStringList& Liste) const override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void RecupPropFromPereOuObjSaisie(TCustomOMR* Sender) override;
    void CalculRect() override;
    TCustomOMR* Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel) override;
    QString DonneAUR1() override;
    // The boxes read, as the reader files read them now.
    void DonneLesRectAUR(QList<TCustomOMR*>& tl) override;
    bool IsTypeDeBase() const override { return true; }
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    void Traduire(const QStringList& tsl) override;
    void GetListeRep(TListRepDecodeScan& ListeRep) override;
    void TexteFilsEdite(TOMR_GCustom* Texte) override;
    qint32 GetLargeurTitreDefaut() const override;
    // The height first, the width only when the height did not change.
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    // Below the first box come the row headers too.
    void CollecteFilsDessous(const TCustomOMR* Dessin, QList<TCustomOMR*>& Liste) const override;
    // The row headers move with their boxes and legends; the column
    // headers, boxes and row headers go up together under the title.
    bool DescendAvecListe(TCustomOMR* Dessin, const QList<TCustomOMR*>& Liste) override;
    bool MonteAvecListe(TCustomOMR* Dessin, const QList<TCustomOMR*>& Liste) override;

    // A header the user moved (dx, dy: former place less new place): the
    // boxes of its row or column follow it.
    void SuitDeplacementLibelle(const TCustomOMR* Texte, qint32 dx, qint32 dy);
    // The boxes of a column go to the middle reader column under its header.
    void CentreCasesSousLibelle(const TCustomOMR* Texte);

    // The box of answer NumRep of question NumQuest (both from 1) changes
    // state; a box filled empties the question's other boxes. The question
    // is a row, or a column when the table is drawn with its answers as
    // rows.
    void MajRepondu(qint32 NumQuest, qint32 NumRep) override;
    // A ranking table: one line per row of "x,y;" points.
    void DonneSCAQualiOrdonnee(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                               qint32 PlusY, bool Paysage);
    // A ranking table read column by column: one rank per column, the
    // answers coded by their row.
    void DonneAURVertical(QString& Resultat);
    // The boxes of row r (from 1), the no-answer box included.
    void CasesDeLaLigne(qint32 r, QList<TCustomOMR*>& Liste) const;
    // Row r's boxes and legends (or writing rectangle) move down by dy.
    void DeplaceLigne(qint32 r, qint32 dy);
    // Column c's boxes (from 1) and their legends move right by dx.
    void DeplaceColonne(qint32 c, qint32 dx);
    // The column headers and every box (with its legend) one column aside;
    // false when that passes the page's margin or the row headers.
    bool DecaleColonnes(qint32 Pas);
    // The first-row box under a column header; none for another text.
    TOMR_GRectAUR* CaseSousLibelle(const TCustomOMR* Texte) const;

    // What the table was drawn for: given by its init strings, kept in its
    // record; incomplete for a record stored before drawings kept it, and
    // for a table no table start drew.
    const TReponsesDessinees& ReponsesDessinees() const override { return FReponsesDessinees; }
    // Why the reader files cannot read the table as it is drawn (its
    // questions no longer stand in its grid or no longer hold what it was
    // drawn for), naming the table and the question or answer; empty when
    // they can.
    QString RefusLecture() const override;

    TOMR_GTexte* Titre() const;
    TOMR_GTableauGroupeQuestions* GroupeQuestions() const;
    TOMR_GTableauGroupeReponses* GroupeDesReponses() const;
    // Boxes of a row, the no-answer box included.
    qint32 CasesParLigne() const { return NbRep + (AjouterSansRep ? 1 : 0); }
    TOMR_GRectAUR* Case(qint32 r, qint32 c) const;
    bool DansGroupe() const;

    bool repABCD = false;
    TColor FCouleurTitre = 0xFFFFFF;
    TColor FCouleurPaire = 0xFFFFFF;
    TColor FCouleurImpaire = 0x00FFFF;
    bool FUseColorLigne = false;
    QStringList FListeImages;
    bool FUseImgToTitre = false;
    QList<qint32> FNbCaracteres;
    qint32 LargeurTab = 0;
    bool ForcerLargeur = false;
    qint32 NbQuest = 0;
    qint32 NbRep = 0;
    qint32 NbDeReponses = 0;
    qint32 LargCol = 20;
    qint32 HautLgn = 1;
    QString TitreTab;
    QString QPol1 = QStringLiteral("Arial"), QPol2 = QStringLiteral("10"), QPol3 = QStringLiteral("1"),
            QPol4 = QStringLiteral("0");
    QString RPol1 = QStringLiteral("Arial"), RPol2 = QStringLiteral("10"), RPol3 = QStringLiteral("0"),
            RPol4 = QStringLiteral("0");
    QString CPol1 = QStringLiteral("Arial"), CPol2 = QStringLiteral("7"), CPol3 = QStringLiteral("0"),
            CPol4 = QStringLiteral("0");
    bool Inverse = false;
    bool LegendeAllCoches = false;
    qint32 EspaceEntreLignes = 0;
    bool AjouterSansRep = false;
    QString LibelleSansRep = QStringLiteral("NC");
    QStringList LibellesRep;
    QStringList LibelleQuest;
    QStringList ListeRepondues;

private:
    void LitParametresInit(const QStringList& Chaines);
    void DeplaceColonneCase(TOMR_GRectAUR* b, qint32 dx, qint32 r, qint32 c);
    bool ChangeHauteur(qint32 a);
    bool ChangeLargeur(qint32 a);
    // The column headers, boxes and legends one row up or down.
    bool DecaleEntetesColonnesVerticalement(qint32 Pas);
    void AppliqueRepondues();
    // The legends taken in child order go to the answer boxes row by row.
    void RelieLegendes();
    QList<TOMR_GRectAUR*> CasesReponses(qint32 r) const;
    // The table is a table of questions drawn with its answers as rows: as
    // it was drawn, when that is known.
    bool QuestionsEnColonnes() const;
    // The questions as the reader files read them, in the document's order:
    // each one's boxes to read, its answers in order, and the marks it
    // takes. A question is a row, or a column when the answers are rows.
    struct QuestionLue
    {
        QList<const TOMR_GRectAUR*> cases;
        qint32 marques = 1;
    };
    QList<QuestionLue> QuestionsLues() const;
    // The boxes printed and read follow the answers the table's questions
    // have now, not those they had when the table was drawn: a question
    // that lost answers from its end since (its drawing kept, or rebuilt
    // from the record it stored) leaves its cells past its last answer
    // without a box, one that gained answers within the grid has their
    // boxes back. Nothing changes for a drawing whose questions no longer
    // match the document's (refused by RefusLecture) nor for the rows of an
    // inserted text. An answer's header over no box read and a legend over
    // a box not read are left out of the painting.
    void SuitLesReponses();
    // Raises the reason RefusLecture gives, if any.
    void VerifieLecture() const;
    // What the table was drawn for as far as it is known: a record stored
    // before drawings kept it gives the texts its answer headers print.
    TReponsesDessinees ReponsesDessineesConnues() const;
    QPoint PointSCA(const TOMR_GRectAUR& Case, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                    qint32 PlusY, bool Paysage) const;
    qint32 LargeurEffectivePage() const;
    QString NomQuestion() const;
    // The box left under a column header starting at Gauche, Pas wide.
    qint32 ColonneSousEntete(qint32 Gauche, qint32 Pas) const;

    // Legend text of each answer box, in row order.
    QList<TOMR_GTexte*> FLegendes;
    TReponsesDessinees FReponsesDessinees;
};
