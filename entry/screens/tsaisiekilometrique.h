#pragma once
#include <QDialog>
#include <QHash>
#include <QList>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QToolButton;
class TIndividuCorrige;
struct TDetenteurCle;
class TMonMask;
class TVultarQuestion;
class TvultarParam;
class TvultarSaisie;

// Continuous keyed entry: every respondent is one row of masked fields, one
// per question (one per answer slot of a closed question taking several),
// keyed left to right; the last stored respondents stay above the row being
// keyed as read-only history rows, which a double-click opens for correction.
// The screen works on the questionnaire and data file it is given.
class TSaisieKilometrique : public QDialog
{
    Q_OBJECT

public:
    explicit TSaisieKilometrique(QWidget* parent = nullptr);
    ~TSaisieKilometrique() override;

    // Keys the respondents of `Sa` with `H` history rows; `B` ticks the beep
    // on error. Returns the question reached in the row being keyed.
    qint32 Execute(TvultarSaisie* Sa, qint32 Q, qint32 H, bool B);
    // Stand-alone: keys the data file `Nom` ("<questionnaire>.<extension>")
    // through a questionnaire and data file of its own, `Qui` hidden.
    void Execute(QWidget* Qui, const QString& Nom);
    // Record number (1-based) of the first respondent the last run
    // appended, 0 when it stored none: the respondent its new row started
    // from the answers the questionnaire held.
    qint32 PremierEnregistre() const { return FPremierEnregistre; }
    // The stored respondent (1-based record number) the questionnaire's
    // answers belong to, taken up again by the window: the row being keyed
    // is that respondent, and its store goes over it. Set before `Execute`;
    // 0 for none.
    void SetIndividuRepris(qint32 n, TIndividuCorrige* reprise = nullptr)
    {
        FIndividuRepris = n;
        FReprise = reprise;
    }
    // The stored respondent the next store goes over: 0 once it is stored,
    // or once the row was put back to zero.
    qint32 IndividuRepris() const { return FIndividuRepris; }

    // ---- commands ----------------------------------------------------------
    void Suivant();
    void Precedent();
    void AllerA(qint32 q); // q 1-based; past the last question stores
    bool Valide();
    void Stocke();
    void sbRAZClick();
    void Historique1Click();
    void EnrichBtnClick();
    void ModifierEnrichissement1Click();
    void Rechercher1Click();
    void Corrige(TMonMask* Champ);

    // ---- components --------------------------------------------------------
    QWidget* PanelBarreOutils;
    QToolButton* sbRAZ;
    QWidget* PanelQuit;
    QLabel* ImageQuit;
    QLabel* Label1;
    QSplitter* Splitter_Question_Reponses;
    QWidget* PanelQuestion;
    QPlainTextEdit* Memo1;
    QSplitter* Splitter_Saisie_Reponses;
    QScrollArea* ScrollParent;
    QWidget* LePanelQuestionnaire;
    QWidget* Curseur;
    QLabel* Img; // the caret marker's arrow
    QWidget* PanelScrolDroite;
    QWidget* CV; // hidden; its font measures the fields
    QWidget* PanelReponse;
    QLabel* lblReponses;
    QLabel* LblInfo;
    QPushButton* EnrichBtn;
    QLineEdit* Edit1;
    QWidget* pa_rep;
    QListWidget* lb_Reponses;
    QLabel* LblNoInd;
    QLabel* LblErreur;
    QMenuBar* MainMenu1;
    QMenu* PopupEnrichi;
    QAction* Confirmation1;
    QAction* SautAutomatique1;
    QAction* EmettreSon1;
    QAction* ImprimerFiches1;
    QAction* Historique1;
    QAction* ModifierEnrichissement1;
    QAction* Rechercher1;
    QAction* Quitter1;
    QAction* APropos1;
    // "&A propos...": the about box is the program's, opened by whoever runs
    // the screen, with the help file and the caption to show.
    std::function<void(const QString& FichierAide, const QString& Titre)> OnAPropos;

    // ---- state -------------------------------------------------------------
    bool EstVisible = false;
    quint16 touche = 0;
    // The empty field of the next question the row just went on to by
    // itself after a full answer: an Enter typed there next confirms that
    // move.
    TMonMask* FChampSaute = nullptr;
    bool Correction = false;
    bool Critique = false;
    // Fields of each history row, oldest first; during a correction the
    // parked new row is the last entry.
    std::vector<std::vector<TMonMask*>> LaListeDesLignes;
    TMonMask* LeMaskEditCourant = nullptr;
    qint32 HauteurLigne = 30;                // top of the next row, in pixels
    std::vector<TMonMask*> MaskEditQuestion; // first field of question i+1
    std::vector<QLabel*> LesLabels;
    std::vector<TMonMask*> LesPanels; // fields of the row being keyed
    QList<qint32> DebPanel;
    qint32 FQuestion = 0; // 1-based
    // The transition screens that sent this respondent's walk back to an
    // earlier question (`TvultarParam::QSuivante`); emptied at its start.
    std::set<qint32> FRetoursEcrans;
    qint32 TailleHisto = 5;
    TvultarParam* Param = nullptr;
    TvultarSaisie* Saisie = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    // Tab, Page Down and the arrows pressed outside the row lead back to it.
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    TMonMask* NouveauChamp(qint32 x, qint32 individu, qint32 question, qint32 reponse);
    void ConstruitLigne(qint32 n);
    void ConstruitEntete();
    void Archive();
    void SupprimeLigneAncienne();
    void DecaleLignes(qint32 dy);
    void LitHistorique(qint32 de, qint32 a);
    void ChampEntre(TMonMask* champ);
    // From question `q` (1-based) along the route, the first question whose
    // field takes typing (computed questions on the way computed); `q`
    // when none does before the end of the row.
    qint32 PremiereSaisissable(qint32 q);
    // The keyboard back to the row's current field (or its first that
    // takes typing) from wherever it went in the window.
    void RendClavierAuRang();
    // The row's move to `champ`: it takes the focus (when the form shows),
    // its answer selected so that typing replaces it, and comes into view.
    void DevientCourant(TMonMask* champ);
    // A store refused for its number (`Detenteur`): the field of that
    // question becomes current, the free number in it, selected. False
    // when the refusal is another file's or the field takes no typing.
    bool RetourneALaCle(const TDetenteurCle& Detenteur);
    // Scrolls the rows so that `champ` and a little of what surrounds it
    // are seen: the row is wider than the screen.
    void MontreChamp(TMonMask* champ);
    void AfficheQuestion();
    void BougeCurseur();
    // The route of the answers brought to bear (`SuitRoute`, or at the end
    // `TermineRoute`), then the fields of the row put in line with it: a
    // question off the route is not concerned and shows nothing, its text
    // kept for when the route passes it again; at the end a computed
    // question shows the value the route gives it.
    void SuitRouteChamps(bool Termine = false);
    void AvantTouche(TMonMask* champ, QKeyEvent* e);
    void ApresTouche(TMonMask* champ, QKeyEvent* e);
    void lb_ReponsesDblClick();
    void ReactiveLigne(std::vector<TMonMask*>& ligne);
    void StockeCorrection();
    void RetourNouvelleLigne();
    void EcritCorrection();
    // The row being keyed, once stored as respondent `n` (1-based), shows
    // what the file holds: record `n` read back, whatever the store kept
    // or changed of what the fields showed (answers kept off the route,
    // another station's). The questionnaire then holds that record.
    void MontreFicheStockee(qint32 n);
    // A row's number as its label shows it: respondent n (1-based).
    static QString TexteNumeroLigne(qint32 n);
    bool OuvreDonnees();
    // Prints the sheet of respondent `Stocke` just stored (`Individu` as
    // the sheet printing takes it); the word the print ends with, empty
    // when it failed (then said in a message).
    QString ImprimeFicheStockee(const QString& Titre, qint32 Individu, qint32 Stocke);
    qint32 LargeurCar(QChar c) const;
    qint32 NbQuestions() const;
    TVultarQuestion* QuestionCourante() const;

    // The new respondent's answers while a stored one is corrected: the
    // questionnaire then holds the corrected respondent.
    struct TReponseGardee
    {
        QString Texte;
        bool NSP = false;
        bool Nc = false;
    };
    // With the answers the route set aside, which come back with the rest.
    struct TReponsesGardees
    {
        std::vector<TReponseGardee> Reponses;
        std::map<TVultarQuestion*, std::unique_ptr<TVultarQuestion>> Ecartees;
    };
    TReponsesGardees GardeReponses();
    void RendReponses(TReponsesGardees& r);
    // The questionnaire holds the respondent read last (a history row's):
    // the answers of the row being keyed come back over it.
    void RendReponsesNouvel();
    TReponsesGardees FReponsesNouvel;
    // The stored respondent whose row is corrected, as read.
    std::unique_ptr<TIndividuCorrige> FCorrige;
    // Texts of the row's fields while their question is off the route.
    QHash<TMonMask*, QString> FTextesEcartes;
    qint32 FIndividuCorrige = 0;
    QList<QWidget*> FEntetes;
    bool FDonneesOuvertes = false;
    bool FDonneesLecture = false;
    bool FFermetureAcceptee = false;
    qint32 FPremierEnregistre = 0;
    qint32 FIndividuRepris = 0;
    // That respondent as the window read it (not owned), or null.
    TIndividuCorrige* FReprise = nullptr;
};
