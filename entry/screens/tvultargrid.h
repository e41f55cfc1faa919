#pragma once
#include "entry/screens/tdrawgrid.h"
#include "platform/tcolor.h"

#include <functional>
#include <map>
#include <memory>
#include <QList>
#include <QString>

class QLineEdit;
class TIndividuCorrige;
class TLDVNode;
class TVultarQuestion;
class TvultarParam;
class TvultarSaisie;

// A data file shown as a sheet: one line per respondent and one column per
// screen (or the transpose), each cell the answer of that respondent to that
// screen. The grid binds itself to a data file by name and reads it through
// a questionnaire and a data file of its own; with editing on, a
// `QLineEdit` over the current cell writes the answers back.
//
// Positions: line 0 and column 0 are the headers; respondents and screens
// are 1-based from there. A screen is a question and the linked texts that
// follow it.
class TVultarGrid : public TDrawGrid
{
    Q_OBJECT

public:
    explicit TVultarGrid(QWidget* parent = nullptr);
    ~TVultarGrid() override;

    // What a cell shows, as the drawing and the tests read it.
    struct TContenu
    {
        QString Texte;
        TColor Couleur = clBlack;
        TColor Fond = clWhite;
        bool Gras = false;
        bool Centre = false;
        bool Fixe = false;
    };

    // ---- properties ---------------------------------------------------------------
    // The fill of header cells.
    TColor FixedColor = RGBColor(240, 240, 240);
    const QString& FichierVultar() const { return FFichier; }
    // Binds the grid to the data file `Value` (full name); empty unbinds.
    void SetFichierVultar(const QString& Value);
    // The study's document, when the opener has one: the grid's own
    // questionnaire then routes its screens as the document does, like
    // every mode. Set before the file is bound; not owned.
    TLDVNode* Document = nullptr;
    // The opener's questionnaire of the same study, when it has one: the
    // computed cells read its questions' scores by the score rules the
    // study's document gave them. Set before the file is bound; not owned.
    const TvultarParam* Modele = nullptr;
    bool Edit() const { return FEdit; }
    void SetEdit(bool Value);
    bool Inverse() const { return FInverse; }
    void SetInverse(bool Value);
    QString Redressement() const;
    // The weighting file; the sheet gains or loses its weighting column.
    void SetRedressement(const QString& Value);
    bool TailleCol() const { return FTailleCol; }
    void SetTailleCol(bool Value);
    bool LibCourt() const { return FLibCourt; }
    void SetLibCourt(bool Value);
    bool ColVide() const { return FColVide; }
    void SetColVide(bool Value);
    bool ReponseText() const { return FReponseTexte; }
    void SetReponseText(bool Value);
    // Pixels, -1 automatic.
    qint32 TailleCol0() const { return FTailleCol0; }
    void SetTailleCol0(qint32 Value);
    qint32 TaillePardefault() const { return FTaillePardefault; }
    void SetTaillePardefault(qint32 Value);
    bool ChampsFictif = false;
    bool NumDesQuestions = false;
    // Each edited cell's respondent is written back to the data file at once.
    bool EnrMod = false;

    std::function<void()> OnNomChange;
    // The owner's entry of one respondent on the grid's data file.
    std::function<void(TVultarGrid*, TvultarSaisie*)> OnSaisie;
    std::function<void()> FinSaisie;
    std::function<void()> OnChangeIndiv;
    std::function<void(qint32 Col, qint32 Ligne, bool& Accepte)> OnSelectCell;
    // The keys, presses and exit the grid and its editor receive, before
    // the grid acts on them.
    std::function<void(int Key)> OnKeyDown;
    std::function<void()> OnMouseDown;
    std::function<void()> OnExit;

    TvultarParam* Param() const { return FParam.get(); }
    TvultarSaisie* Saisie() const { return FSaisie.get(); }
    QLineEdit* Editeur() const { return FEditeur; }

    // ---- operations ---------------------------------------------------------------
    void Saisir();
    void Vat_A_Question(qint32 X);
    // Question positions of the current respondent in error; -1 for none.
    qint32 Erreur_Suivante();
    qint32 Erreur_Precedente();
    qint32 Premiere_erreur();
    qint32 NbQuestion();
    qint32 NbIndividu();
    void MAJ();
    void EnregistrerCourant();
    static QString TitreQuestion(TVultarQuestion* q);
    void SetAffiche3D(bool b);
    void AutoTailleCol0();
    QString TextAtPos(qint32 i, qint32 j);
    void MAJAffichageCol(qint32 c);
    void MAJAffichageRow(qint32 r);
    void MAJAffichageCell(qint32 c, qint32 r);
    void MAJAffichageIndividu(qint32 num);
    void MAJAffichageIndividuQuest(qint32 numInd, qint32 numQuest);
    void ForceFocusCell();
    // Moves to a cell (a selection the owner may veto), the editor's text
    // given to the cell left first; a value refused there keeps the cursor
    // in that cell.
    void SelectCell(qint32 col, qint32 ligne);

    // The editor's texts of a cell. Setting one is false when the value is
    // refused (the operator was told why): the cell keeps what it held.
    QString GetEditText(qint32 col, qint32 ligne);
    bool SetEditText(qint32 col, qint32 ligne, const QString& Value);
    // Gives the editor's text to its cell when it was changed there (or,
    // for `Entree`, when it holds the number a refusal offered). False when
    // it was refused: the editor then shows what the cell holds or, for a
    // number refused, the number that is free, selected, for Enter to take;
    // the cell is not left.
    bool ValideEditeur(bool Entree = false);
    // A value typed in the editor and not yet given to its cell.
    bool EditeurModifie() const;
    // Drops that value, or the number a refusal offered: the editor shows
    // what the cell holds again. False when there was none.
    bool AnnuleEditeur();
    TContenu ContenuCellule(qint32 col, qint32 ligne);
    // The whole text of a cell its column is too narrow for (its tooltip);
    // empty when the cell shows all of it.
    QString InfoBulle(qint32 col, qint32 ligne);

protected:
    void DrawCell(TCanvas& Canvas, qint32 col, qint32 row, const TRect& rect, bool courante) override;
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void MouseDown(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab on the sheet itself acts as from its editor (Qt would give the
    // focus to the editor inside it, a Tab that seems to do nothing).
    bool event(QEvent* event) override;
    // While editing, the keyboard goes on to the editor.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The respondent dimension: lines, columns when transposed.
    virtual void AjusteNbIndividus();
    // After the current cell changed.
    virtual void Click();

    qint32 LAcol = 0;
    qint32 LaRow = 0;

private:
    // Gives the focus to the window's next (or previous) control that takes
    // it from Tab, outside the sheet.
    void QuitteGrille(bool Suivant);
    // Tab while editing: the next cell in reading order (the previous one
    // with Shift), as a spreadsheet does; past the last cell (before the
    // first), and with Ctrl, the sheet is left.
    void TabulationCellule(bool Suivant, bool Sortie);
    qint32 ConstruitQuestAffiche();
    qint32 NbEcrans() const { return qint32(LesQuestAffiche.size()); }
    bool AvecRedressement() const;
    // The questions of screen s (1-based): first and last display positions.
    void BornesEcran(qint32 s, qint32& premiere, qint32& derniere);
    // (screen position, respondent) of a cell.
    void Position(qint32 col, qint32 ligne, qint32& q, qint32& r) const;
    void DimensionEcrans();
    void FixeEntetes();
    void CalculeLargeurs();
    qint32 LargeurTexte(const QString& texte) const;
    // The width the cells are seen in, also before the grid is first shown
    // (its viewport takes its size only then).
    qint32 LargeurVue() const;
    void PlaceEditeur();
    // Characters the editor takes for screen q (32767: no limit of its own).
    qint32 LongueurSaisieEcran(qint32 q);
    void ChargeIndividu(qint32 r);
    // Reads respondent r from the file even when it is the current one, and
    // takes up its correction: the answers its route set aside come back.
    TIndividuCorrige& ReprendIndividu(qint32 r);
    // Writes respondent r back (the answers loaded), then lets it go.
    void StockeIndividu(TIndividuCorrige& corrige);
    // Loads respondent r and answers its first screen in error from screen
    // de, towards the last one (Avant) or the first; -1 when r is no
    // respondent or no screen is in error.
    qint32 EcranEnErreur(qint32 r, qint32 de, bool Avant);
    bool EstOuvert() const;
    // The question of the cell's screen; null outside the screens.
    TVultarQuestion* QuestionCellule(qint32 col, qint32 ligne);
    // Why the cell takes no typing, in the operator's words; empty when it
    // takes it. A computed value, a record's key cell (the sheet shows it
    // and never writes it: the record would belong to no respondent, or to
    // another one), a sub-questionnaire's question, an identifier or
    // anything else the program fills: the sheet shows it read-only, Tab
    // passes it, and a key typed there is answered with this text.
    QString MotifSansSaisie(qint32 col, qint32 ligne);

    std::unique_ptr<TvultarParam> FParam;
    std::unique_ptr<TvultarSaisie> FSaisie;
    QString FFichier;
    bool FReponseTexte = true;
    bool FEdit = false;
    bool FLibCourt = false;
    bool FColVide = false;
    bool FTailleCol = false;
    bool FInverse = false;
    qint32 FTailleCol0 = -1;
    qint32 FTaillePardefault = -1;
    bool FAffiche3D = true;
    QList<qint32> LesQuestAffiche;
    QLineEdit* FEditeur;
    // The editor's text was typed since it was loaded.
    bool FEditeurModifie = false;
    // The last cell written was refused for its number (it ties what is not
    // its respondent's), and the number offered instead (0: none).
    bool FCleRefusee = false;
    qint32 FLibreRefuse = 0;
    // The editor holds that number, untyped: Enter takes it.
    bool FLibrePropose = false;
    // Why the cell takes no typing was said since the editor came to it:
    // the next keys there only beep.
    bool FMotifDit = false;
    // The respondents corrected since the file was bound, by number.
    std::map<qint32, std::unique_ptr<TIndividuCorrige>> FCorriges;
    // While a cell is being stored: drawing reads no respondent and leaving
    // the sheet switches nothing, so that a message box shown meanwhile
    // changes neither the answers nor the opening the store writes through.
    qint32 FOccupe = 0;
    bool FARepeindre = false;
    class TOccupation;
};

// The sheet of the spreadsheet correction: it also reports the respondent
// left and the one reached.
class TVultarGrid2 : public TVultarGrid
{
    Q_OBJECT

public:
    explicit TVultarGrid2(QWidget* parent = nullptr);

    // From and to: respondent numbers, -1 for a position that is no
    // respondent.
    std::function<void(TVultarGrid2*, qint32 De, qint32 A)> OnChangeIndiv2;
    // The same with the raw positions.
    std::function<void(TVultarGrid2*, qint32 De, qint32 A)> OnChangeIndiv3;

protected:
    void Click() override;
};
