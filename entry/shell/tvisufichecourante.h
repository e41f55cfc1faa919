#pragma once
#include <QDialog>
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
        // The bold label's bound, for the label column.
        qint32 LargeurGras = 0;
        QString Reponse; // answer shown (not for a heading)
        // The answer as a label with its links, as the answer column is
        // measured, and the bound of "i - " and it.
        QString ReponseColonne;
        qint32 BorneColonne = 0;
        // The advances of "i - ", -1 when one is not in the table.
        qint32 AvancesNumero = -1;
        // `BorneColonne` is the width of "i - " and the answer itself.
        bool BorneExacte = false;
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
        QList<QWidget*> Controles; // made once in view, kept for the showing
        // Its answer box still holds an answer of an earlier showing, or the
        // other form of it: left out of `L` until it comes into view.
        bool Perimee = false;
    };

    void LegendeBouton();
    // `L`: the controls of the rows whose texts are up to date, in page order.
    void ListeControles();
    QLabel* Puce(LignePage& ligne);
    void LitPage();
    // The rows of the last showing that the new page has at the same place
    // and of the same kind give it their controls; the others are freed.
    void ReprendControles(QList<LignePage>& anciennes);
    // Gives `ligne` the answer of its question as this showing has it; its
    // measures and its box's text change only when the answer did.
    void LitReponse(LignePage& ligne, const QString& colonne, const QString& montree, bool reprise);
    // At least the width of "i - " and `texte` on one line, "i - " bounded
    // by `avancesNumero` (-1: not in the table of advances); `exacte` tells
    // whether it is the width itself.
    // `avancesTexte`: `Avances64(texte)` when the caller has it.
    qint32 BorneColonne(qint32 i, qint32 avancesNumero, const QString& texte, bool& exacte,
                        qint64 avancesTexte = kAvancesAFaire);
    // The width of `debut` then `suite` on one line in the form's font
    // without shaping them: the sum of their characters' advances and of
    // what the font adds to each pair of neighbours (a pair is shaped once
    // for the dialog's life); -1 when a character is beyond Latin-1 or a
    // control, or a pair is joined into one glyph.
    qint32 LargeurAdditive(QStringView debut, QStringView suite);
    // The same with `Avances64(suite)`, and `Avances64(debut)`, already summed.
    qint32 LargeurAdditive(QStringView debut, QStringView suite, qint64 avancesSuite);
    qint32 LargeurAdditive(QStringView debut, qint64 avancesDebut, QStringView suite, qint64 avancesSuite);
    // `Avances64` of "i - " (`numero`), summed once for the dialog's life.
    qint64 AvancesNumero64(qint32 i, QStringView numero);
    // What the characters of `texte` and each pair of them add up to, in
    // 64ths of a pixel; -1 as `LargeurAdditive`.
    qint64 Avances64(QStringView texte);
    // What the font adds to the advances of `a` then `b` (or `kPaireJointe`).
    qint32 Crenage(char16_t a, char16_t b);
    static constexpr qint64 kAvancesAFaire = -2;
    QString TexteReponse(qint32 i) const;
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
    // `avances`: `Avances64` of its answer when the caller has it.
    void MesureReponse(LignePage& ligne, qint64 avances = kAvancesAFaire);

    QString FFichRapport;
    QList<LignePage> FLignes;
    bool FPageLue = false;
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
    // Each Latin-1 character's advance in the form's font, in 64ths of a
    // pixel (-1 for controls), and for each pair of them what the font adds
    // to their two advances (kerning), measured when first met.
    static constexpr qint32 kCrenageInconnu = std::numeric_limits<qint32>::min();
    static constexpr qint32 kPaireJointe = kCrenageInconnu + 1;
    qint32 CrenagePaire(QChar a, QChar b);
    std::array<qint32, 256> FAvancesFixes{};
    bool FAvancesFixesFaites = false;
    std::vector<qint32> FCrenages;
    std::vector<qint64> FAvancesNumeros;
};
