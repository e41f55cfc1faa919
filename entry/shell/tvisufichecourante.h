#pragma once
#include <QDialog>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <limits>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class TLDVNode;
class TOptionDocVultar;
class TvultarParam;
class TVultarQuestion;

// "Visualisation de la fiche courante": every answer of the respondent
// being entered on one scrolling page, labels beside answers, tables under
// their headings, before the operator stores it or goes back to entry.
class TVisuFichecourante : public QDialog
{
    Q_OBJECT

public:
    explicit TVisuFichecourante(QWidget* parent = nullptr);

    // `j` is the number shown after "Individu "; `FichRapport` the findings
    // report offered by the link, when that file exists. True for
    // "Enregistrer".
    bool Execute(TvultarParam* Param, qint32 j, const QString& FichRapport);
    // Builds the page from the questionnaire's current answers; nothing is
    // built while the window is narrower than 500 pixels. The texts are read
    // once per showing and measured only where a width decides something; a
    // new width only moves the rows, and the controls of a row are made when
    // it first comes into view. Shown again (the next respondent), the view
    // keeps the controls of the rows that are still there and gives them
    // their new texts.
    void ConstruitPage();
    void BBNumRepClick();
    // How many times the page's texts were read and measured.
    qint32 NbLecturesPage() const { return FLectures; }

    // The questionnaire whose answers are shown, given to Execute.
    TvultarParam* P = nullptr;
    // The survey document, set before Execute; may be null.
    TLDVNode* LNodes = nullptr;
    TOptionDocVultar* OPE = nullptr;
    // Closed answers as codes (true) or as labels.
    bool affNumero = false;

    QLabel* Label1;
    QScrollArea* ScrollBox1;
    QWidget* PageScrollBox1;
    QPushButton* BBNumRep;
    QPushButton* cxButton1;
    QPushButton* cxButton2;
    QFrame* PanelRapport;
    QLabel* OvcURLRapport;
    QWidget* PbTemp;
    QWidget* pbGras;
    QLabel* Image1;
    // The controls made so far for the page, rows in view and rows seen,
    // but for the answer boxes not yet given this showing's answer.
    QList<QWidget*> L;
    QFrame* PanelFin = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One row of the page: a table heading or a question with its answer.
    // Kept from one showing to the next: only what changed is made again.
    struct LignePage
    {
        qint32 Question = 0;
        bool Entete = false;
        bool Puce = false;        // bullet in front
        bool DansTableau = false; // normal font, indented
        QString Libelle;
        // What the label was made of, to know it again at the next showing
        // without joining and measuring it: the document's label, else the
        // question's title lines.
        QString SourceLibelle;
        QStringList SourceTitre;
        bool DuDocument = false;
        // The question the row was made for, and whether it is a closed one
        // (its answer shown as codes on demand).
        const void* Objet = nullptr;
        bool Fermee = false;
        // The bold label's bound, for the label column.
        qint32 LargeurGras = 0;
        // On one line, in the form's font: at least the answer's width, its
        // measure once `ReponseMesuree`.
        qint32 LargeurReponse = 0;
        bool ReponseMesuree = false;
        qint32 HauteurReponse = 0; // for the current width, wrapped
        // On one line, in its font: at least the label's width, its measure
        // once `LibelleMesure`.
        qint32 LargeurLibelle = 0;
        bool LibelleMesure = false;
        qint32 HauteurLigne = 0;
        qint32 Y = 0; // for the current width
        qint32 Hauteur = 0;
        QList<QWidget*> Controles; // made once in view, kept between showings
        QString TexteBoite;        // what its answer box holds
        // Its answer box may hold an answer of an earlier showing, or the
        // other form of it: left out of `L` until it comes into view.
        bool Perimee = false;
    };
    // An answer's text as the sum of its characters' advances and of what
    // the font adds to each pair (64ths of a pixel), with its first and last
    // characters to join it to what comes before and after; not `Additive`
    // when a character is beyond Latin-1 or a control, or a pair is joined
    // into one glyph: such a text is shaped.
    struct Mesure
    {
        qint64 Avances = 0;
        char16_t Premier = 0;
        char16_t Dernier = 0;
        bool Vide = true;
        bool Additive = true;
    };
    class Mesureur;

    void LegendeBouton();
    // `L`: the controls of the rows whose texts are up to date, in page order.
    void ListeControles();
    QLabel* Puce(LignePage& ligne);
    void LitPage();
    // Makes `ligne` a question's row with `libelle` (a new label, measured);
    // controls of another kind are freed, a label control takes the text.
    void FaitLibelle(LignePage& ligne, const QString& libelle, qint32 hauteurLigne);
    void LibereControles(LignePage& ligne);
    // `a` then `b` as one text.
    Mesure Joint(const Mesure& a, const Mesure& b);
    // The width of "i - " then the text measured by `m`; -1 when not additive.
    qint32 LargeurColonne(qint32 i, const Mesure& m);
    // The width of the text measured by `m`; -1 when not additive.
    static qint32 Largeur64(const Mesure& m);
    // At least the width of "i - " and `texte` on one line; `exacte` tells
    // whether it is the width itself.
    qint32 BorneColonne(qint32 i, const QString& texte, bool& exacte);
    // What the font adds to the advances of `a` then `b` (or `kPaireJointe`).
    qint32 Crenage(char16_t a, char16_t b);
    // The advance of `b` after `a` with what the font adds to the pair, or
    // `kPaireJointe`; measured when first met.
    qint32 AvancePaire(char16_t a, char16_t b);
    // The measure of `texte`, in one piece.
    Mesure MesureTexte(QStringView texte);
    // The tables of advances for the form's font, made again (and every
    // measure kept dropped) when it changed: true then, but the first time.
    bool PrepareAvances();
    static constexpr qint64 kAvancesAFaire = -2;
    // The answer shown for question `i` (codes when they are asked for),
    // joined to the linked texts after it.
    QString TexteReponse(qint32 i) const;
    // The answer as the answer column measures it: "i - " left out.
    QString TexteColonne(qint32 i) const;
    void MetEnPage(qint32 W);
    void MontreLignesVisibles();
    void ConstruitLigne(LignePage& ligne);
    void PlaceLigne(LignePage& ligne);
    // The height the answer box of `ligne` needs to show its answer whole
    // at the current answer width: one line when it fits, else wrapped.
    qint32 HauteurReponse(LignePage& ligne, qint32 uneLigne);
    // The height of an answer box of one line.
    qint32 HauteurUneLigne() const;
    // A text's width on one line in the form's font (`gras`: the bold
    // one), measured once per text for the dialog's life.
    qint32 Largeur(const QString& texte, bool gras);
    // At least the width of `texte` in the form's font (`gras`: the bold
    // one), without shaping it when its characters are all in the table of
    // advances; its measure when it is already known.
    qint32 LargeurMajoree(const QString& texte, bool gras);
    // The sum of the advances of the characters of `texte`, each rounded
    // up; -1 when one of them is not in the table.
    qint32 SommeAvances(QStringView texte, bool gras);
    // Measures the answer `texte` shown in the box of `ligne`.
    void MesureReponse(LignePage& ligne, const QString& texte);

    QString FFichRapport;
    std::vector<LignePage> FLignes;
    bool FPageLue = false;
    // `L` is to be listed again: rows were read, freed or made stale.
    bool FListeAFaire = false;
    qint32 FLectures = 0;
    qint32 FLargeurPage = -1;
    qint32 FwQ = 121;
    qint32 FwA = 121;
    qint32 FwQNaturel = 121; // before fitting to the width
    qint32 FwANaturel = 121;
    QHash<QString, qint32> FLargeurs[2]; // normal, bold
    // Each Latin-1 character's advance in the form's font and in the bold
    // one, rounded up; 0 for a character whose width is not the sum of
    // advances (controls).
    std::array<qint32, 256> FAvances[2]{};
    bool FAvancesFaites[2] = {false, false};
    // The fonts the measures kept were taken in.
    QFont FPolices[2];
    // Each Latin-1 character's advance in the form's font, in 64ths of a
    // pixel (-1 for controls), and for each pair of them the second's
    // advance with what the font adds to the pair (kerning), measured when
    // first met.
    static constexpr qint32 kCrenageInconnu = std::numeric_limits<qint32>::min();
    static constexpr qint32 kPaireJointe = kCrenageInconnu + 1;
    qint32 CrenagePaire(QChar a, QChar b);
    std::array<qint32, 256> FAvancesFixes{};
    bool FAvancesFixesFaites = false;
    std::vector<qint32> FAvancesPaires;
    // The advances of "i - " by i, summed once.
    std::vector<qint64> FAvancesNumeros;
    // Kept between showings not to allocate them again: each question,
    // whether it is a linked text, and its answer's measure.
    std::vector<TVultarQuestion*> FQuestions;
    std::vector<char> FLiens;
    // The questionnaire and the screens' revision the links were found in.
    const TvultarParam* FLiensDe = nullptr;
    quint64 FRevisionLiens = 0;
    std::vector<Mesure> FMesures;
};
