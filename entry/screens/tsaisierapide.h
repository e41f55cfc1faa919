#pragma once
// The quick entry screen: whole respondents keyed into a grid, one row per
// answer slot, stored in the data file as each one ends.
#include <memory>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

class QAction;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TIndividuCorrige;
class TReglesSaisieRapide;
class TvultarParam;
class TvultarSaisie;

// Adds nothing to the standard in-place editor; it keeps the design's class.
class TMonInplaceEdit : public QLineEdit
{
public:
    explicit TMonInplaceEdit(QWidget* parent);
};

// A string grid whose in-place editor is a `TMonInplaceEdit` kept over the
// current cell of column 1.
class TMACustomGrid : public QTableWidget
{
public:
    explicit TMACustomGrid(QWidget* parent);
    TMonInplaceEdit* CreateEditor();
    TMonInplaceEdit* Editeur() const { return FEditeur; }
    // Moves the editor to row `ligne`, column 1.
    void PlaceEditeur(qint32 ligne);
    qint32 LigneEditeur() const { return FLigne; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TMonInplaceEdit* FEditeur = nullptr;
    qint32 FLigne = 0;
};

class Tra_Enrichissement : public QDialog
{
public:
    explicit Tra_Enrichissement(QWidget* parent = nullptr);
    bool Execute();
    QLineEdit* Edit1 = nullptr;

    void done(int r) override;
};

class TSaisieRapide : public QDialog
{
public:
    explicit TSaisieRapide(QWidget* parent = nullptr);
    ~TSaisieRapide() override;

    // Borrows the data file and its questionnaire for the modal run; neither
    // is freed when the form is.
    void Execute(TvultarSaisie& Sa);
    // Runs on a questionnaire and data file of its own, opened from the
    // data file `Nom` (full name, its extension the data-file code); hides
    // `Qui` first.
    void Execute(QWidget* Qui, const QString& Nom);
    // Everything `Execute` does before the modal loop (tests drive the form
    // from there).
    void Prepare(TvultarSaisie& Sa);
    // Releases the borrowed questionnaire and data file.
    void Libere();
    // Record number (1-based) of the first respondent the last run
    // appended, 0 when it stored none: the respondent it started from the
    // answers the questionnaire held.
    qint32 PremierEnregistre() const;
    // The stored respondent (1-based record number) the questionnaire's
    // answers belong to, taken up again by the window: the run's first
    // store goes over it. Set before `Execute`; 0 for none.
    void SetIndividuRepris(qint32 n, TIndividuCorrige* reprise = nullptr)
    {
        FIndividuRepris = n;
        FReprise = reprise;
    }
    // The stored respondent the next store goes over, 0 once it is stored
    // (or when there was none).
    qint32 IndividuRepris() const;

    TReglesSaisieRapide* Regles() const { return FRegles.get(); }

    TMACustomGrid* SG1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* LabelRefus = nullptr;
    QLineEdit* Edit1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QAction* Confirmation1 = nullptr;
    QAction* SautAutomatique1 = nullptr;
    QAction* QuestionADroite1 = nullptr;

    void Button1Click();

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    void done(int r) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AfficheQuestion();
    void VersGrille();
    void DepuisEditeur();
    void AfficheCompte();
    void QuestionADroite1Click();

    bool Dw = false;
    bool CSelect = false;
    TvultarParam* FParam = nullptr;
    TvultarSaisie* FSaisie = nullptr;
    std::unique_ptr<TReglesSaisieRapide> FRegles;
    qint32 FPremierEnregistre = 0;
    qint32 FIndividuRepris = 0;
    // That respondent as the window read it (not owned), or null.
    TIndividuCorrige* FReprise = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel3 = nullptr;
    QHBoxLayout* FCorps = nullptr;
};
