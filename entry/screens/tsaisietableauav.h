#pragma once
#include "entry/screens/reglestableau.h"
#include "entry/screens/tsaisietableau.h"

#include <QImage>
#include <QPointer>

class QLabel;
class QListWidget;
class QTextEdit;
class TLDVNode;
class TDVDebTableau;
class TvultarQuali;

// The grid in which a whole table of questions is answered at once: one row
// per question, either one column per answer (closed questions, ticked) or a
// column of in-place editors, with the tables the document sets beside it
// appended as more columns over the same rows. Answers go straight to the
// questions; the grid keeps none.
//
// Split by concern: building (tsaisietableauav.cpp), layout and drawing
// (tsaisietableauav_dessin.cpp), keys, mouse and editors
// (tsaisietableauav_saisie.cpp).
class TSaisieTableauAv : public TSaisieTableau
{
    Q_OBJECT

public:
    using TGetIndexTvq = std::function<void(qint32 i, const TLDVNode& N, qint32& R)>;

    explicit TSaisieTableauAv(QWidget* parent = nullptr);
    ~TSaisieTableauAv() override;

    // Builds the table whose first question is `Ou` (1-based); returns the
    // first question after it and the tables beside it, or -33 when no
    // table starts before `Ou` (nothing is built then).
    qint32 Init2(TvultarParam* Param, qint32 Ou, TLDVNode* LesNodes);

    // The editor that must keep the focus (refused value, missing
    // obligatory answer); null when none.
    QWidget* CanClose() const { return FCanClose; }
    void SetCanClose(QWidget* Value) { FCanClose = Value; }

    // The cell's question and answer code (grid column and row as shown).
    reglestableau::Cellule CelluleEn(qint32 col, qint32 row) const;
    TVultarQuestion* QuestionDe(const reglestableau::Cellule& c) const;
    reglestableau::Juxtaposition Tables() const;

    // Focus moves between editors (Enter and Down, Up).
    void PasseAuSuivant(QWidget* Sender);
    void PasseAuPrecedant(QWidget* Sender);

    bool QualiCombo = false;
    bool UtiliseImagesCoches = false;
    QList<qint32> LargeurColonnes;
    QList<qint32> LesTableauxJuxtaposes;
    QList<qint32> NbQuestionsParTableau;
    QList<qint32> NbrReponsesParTableau;
    QList<QLabel*> LesImages;
    TLDVNode* listeNode = nullptr;
    QListWidget* LbTabText = nullptr;
    bool AffCases = true;
    bool AffImages = false;
    bool EnConstruction = false;
    bool ModeInverse = false;
    QStringList LesCases;
    QList<QWidget*> ListeDesComposants;
    QList<QWidget*> ListeDesComposantsAEffacer;
    TColor Couleur1 = clWhite;
    TColor Couleur2 = clWhite;
    TColor CouleurQuestion = -1;
    TColor CouleurReponse = -1;
    bool UseCustomColor = false;
    bool UtiliseImagesCochesSimple = false;
    bool UtiliseImagesCochesJux = false;
    QImage ImagesCoches;
    QPointer<QLabel> LePanelInformation;
    QPointer<QWidget> Last;
    QTextEdit* RichText2PlainText = nullptr;
    std::function<void(TSaisieTableauAv*)> OnAtteintDerniereLigne;
    TGetIndexTvq GetIndexTvq;

    // ---- editor handlers, public so the owner's tests and wiring reach them ----
    void ObjectEnter(QWidget* Sender);
    void EditTextChange(QWidget* Sender);
    void MaskEditTextChange(QWidget* Sender);
    void EditTextExit(QWidget* Sender);
    void ComboTextChange(QWidget* Sender);
    void ExitListBox(QWidget* Sender);
    void EditNumChange(QWidget* Sender);
    void EditNumExit(QWidget* Sender);
    void TrackBarChange(QWidget* Sender);
    void EditDateExit(QWidget* Sender);
    void EditDateDblClick(QWidget* Sender);
    void EditHeureExit(QWidget* Sender);
    void EditHeureChange(QWidget* Sender);
    void LbChoixTab();

protected:
    void DrawCell(TCanvas& Canvas, qint32 col, qint32 row, const TRect& rect, bool courante) override;
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void KeyPress(QChar& Key) override;
    void MouseDown(QMouseEvent* event) override;
    void MouseUp(QMouseEvent* event) override;
    void Resize() override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void IndexQuestionDefaut(qint32 i, const TLDVNode& N, qint32& R);
    qint32 IndexTvq(qint32 i) const;
    // Building.
    void InitTableauQuali(TDVDebTableau& LeTab);
    void InitAutreTableau(qint32 Ou, bool juxtapose, qint32 premiereEntree);
    QWidget* CreeEditeur(TVultarQuestion* q, bool juxtapose);
    void ChargeChoix(qint32 Ou);
    QString TitrePlat(TVultarQuestion* q) const;
    void CalculeHauteurs();
    // Layout.
    void AjusteLargeursColonnes();
    void PlaceEditeurs();
    QColor CouleurLigne(qint32 ligne) const;
    void DessineCellule(TCanvas& Canvas, qint32 value, qint32 index, bool choisie, const TRect& rect);
    void DessineCelluleGraphique(TCanvas& Canvas, qint32 value, qint32 index, bool choisie,
                                 const TRect& rect);
    void DessineSeparateur(TCanvas& Canvas, qint32 col, qint32 row, const TRect& rect);
    void DessineBordure(TCanvas& Canvas, const TRect& rect, bool droite);
    // Input.
    void Avance();
    TVultarQuestion* QuestionDeEditeur(QWidget* Sender) const;
    void RendFocus(QWidget* editeur);
    bool Obligatoire(TVultarQuestion* q) const;
    void Message(const QString& texte);
    void Selectionne(QWidget* cible);

    // The 1-based question number of each entry of `Liste` (0 for a filler).
    QList<qint32> NumerosListe;
    bool FTableEditeurs = false;
    // The document given to Init2, where questions are looked up even when
    // `listeNode` is cleared for an untranslated closed table.
    TLDVNode* FDocument = nullptr;
    QPointer<QWidget> FCanClose;
    qint32 FOrdreTab = 99;
    // Set while a handler shows a message or gives the focus back, so the
    // exits this causes are not handled a second time.
    bool FDansSortie = false;
};
