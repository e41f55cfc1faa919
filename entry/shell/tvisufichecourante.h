#pragma once
#include <QDialog>
#include <QList>
#include <QString>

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
    // built while the window is narrower than 500 pixels.
    void ConstruitPage();
    void BBNumRepClick();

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
    // The controls of the page built last.
    QList<QWidget*> L;
    QFrame* PanelFin = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LegendeBouton();
    QLabel* Puce(qint32 x, qint32 y);

    QString FFichRapport;
};
