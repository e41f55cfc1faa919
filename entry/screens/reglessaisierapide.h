#pragma once
// The rules of the quick entry grid, without widgets: one row per answer
// slot, the path of rows made current by forward moves, validation of a
// typed row, the automatic skip, routing and the end of a respondent. The
// form only copies its editor's text into column 1 and shows the cells.
#include <functional>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>
#include <set>

class TIndividuCorrige;
struct TDetenteurCle;
class TvultarParam;
class TvultarSaisie;
class TVultarQuestion;

class TReglesSaisieRapide
{
public:
    TReglesSaisieRapide(TvultarParam& param, TvultarSaisie& saisie);

    // Allocates the rows question by question, writes the question numbers in
    // column 0, makes question 1 current with the path [0].
    void Construit();

    qint32 NbLignes() const { return qint32(LQ2.size()); }
    // col 0..2, ligne 0-based.
    QString& Cellule(qint32 col, qint32 ligne) { return FCellules[ligne][col]; }
    QString Cellule(qint32 col, qint32 ligne) const { return FCellules[ligne][col]; }
    // Question (1-based) of a row, and first row of a question.
    qint32 QuestionDeLigne(qint32 ligne) const { return LQ2.at(ligne).first; }
    qint32 PremiereLigne(qint32 question) const;
    TVultarQuestion* QuestionCourante() const;

    // Length of column-1 text that completes an answer of `q` (0: never
    // skips).
    static qint32 LongueurComplete(TVultarQuestion* q, const QString& texte);
    // True when the automatic skip applies to the current row now.
    bool SautAutomatique() const;

    bool Valide(qint32 r);
    void Avance();
    void Recule();
    void PageHaut();
    void PageBas();
    // Close query: true when the form may close.
    bool PeutFermer();

    bool Confirmation = true;
    // The answers left unstored when the grid closes go on in the main
    // window (the grid borrowed its questionnaire); false when the grid runs
    // alone and they are dropped.
    bool ReponsesReprises = true;
    // Record number (1-based) of the first respondent this grid appended, 0
    // before any: the one the grid started from the answers it was given.
    qint32 PremierEnregistre = 0;
    // Record number (1-based) of the stored respondent the answers it was
    // given belong to, when the window had taken it up again: the first
    // store goes over it. 0: every respondent is appended.
    qint32 IndividuRepris = 0;
    // That respondent as the window read it (not owned), or null.
    TIndividuCorrige* Reprise = nullptr;
    // Why the last row checked was refused, in the question's words (a
    // value out of bounds names its bound); empty when none was, or when
    // a code alone was wrong.
    QString Refus;
    qint32 Ligne = 0;                   // current grid row, 0-based
    qint32 Question = 1;                // 1-based
    QList<qint32> LQuestion;            // 0-based rows
    QVector<QPair<qint32, qint32>> LQ2; // (question 1-based, row 0-based)
    // The transition screens that sent this respondent's walk back to an
    // earlier question (`TvultarParam::QSuivante`).
    std::set<qint32> FRetoursEcrans;

    // Called when the current question must be shown again.
    std::function<void()> OnAffiche;
    // Called after a respondent is stored.
    std::function<void()> OnEnregistre;
    // Called when the cells must reach the screen before a question is
    // asked (the end of a respondent).
    std::function<void()> OnGrille;

private:
    // The answers the questionnaire holds, in the cells of their rows.
    void MontreReponses();
    // Question 1 of a respondent, or the first question the route reaches
    // from it that the operator types in: the grid waits there.
    void DebutIndividu();
    // From question `q` (1-based) along the route, the first question the
    // operator types in, those passed on the way shown as the program fills
    // them (computed questions computed); past the last question when the
    // route ends first.
    qint32 PasseNonTapees(qint32 q);
    // The question (1-based) a respondent starts on.
    qint32 FQuestionDebut = 1;
    // Column 2 of a question the operator does not type in: what the
    // program put there.
    void MontreRemplie(qint32 q);
    void FinIndividu();
    bool Ajoute();
    // A store refused for its number (`Detenteur`): the number's row
    // becomes current with the free number in it. False when the refusal
    // is another file's, or the question has no row.
    bool RetourneALaCle(const TDetenteurCle& Detenteur);
    // The last store's refusal put the grid back on the number's row.
    bool FRetourCle = false;
    // The route of the answers brought to bear (`SuitRoute`), then the
    // cells of each question put in line with it: a question off the route
    // shows nothing, its cells kept for when the route passes it again.
    void SuitRouteCellules(bool Termine = false);
    // Before a respondent is stored as it stands (the form closing): each
    // computed question computed as the record's writer will compute it,
    // and shown.
    void MontreCalculsStockes();
    // Rebuilds the path from question 1 up to the current question by
    // replaying the route the stored answers take.
    void RejoueChemin();
    // The question after question q (1-based) on the questionnaire's route;
    // `Retours` the screens this walk already went back from.
    qint32 Suivante(qint32 q, std::set<qint32>& Retours);
    void Affiche();
    qint32 NbQuestions() const;

    TvultarParam& FParam;
    TvultarSaisie& FSaisie;
    QVector<QVector<QString>> FCellules;
    // By question off the route: the typed and decoded cells of its rows.
    QMap<qint32, QVector<QPair<QString, QString>>> FCellulesEcartees;
};
