#pragma once
#include <QDialog>

class QFrame;
class QPushButton;
class QScrollArea;
class QToolButton;
class TVultarGrid;

// "Visualisation des données": the whole data file in a transposed sheet,
// one line per question and one column per respondent, read through the
// sheet's own copy of the study.
class Tfrm_VisualisationDonnees : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrm_VisualisationDonnees(QWidget* parent = nullptr);

    // Shows the data file `F` modally; true when closed with its button.
    bool Execute(const QString& F);
    // Automatic column widths on or off.
    void sbLargClick();

    TVultarGrid* Eg;
    QFrame* Panel1;
    QToolButton* sbLarg;
    QPushButton* ImageQuit;
    QFrame *Pah, *Pab, *Panel3, *Panel4;
    QScrollArea* ScrollBox1;

protected:
    void done(int r) override;
};
