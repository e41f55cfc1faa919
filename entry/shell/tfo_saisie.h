#pragma once
#include "platform/filedialog.h"

#include <functional>
#include <QString>
#include <QWidget>

class QComboBox;
class TMarlcxComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class TFoPrinc;

// The start dialog: the recently used studies, a button to browse for
// another questionnaire and the data-file code; "Démarrer la saisie" opens
// the chosen data file in the main window, which then hides the dialog for
// the rest of the run. Closing the dialog closes the main window, which ends
// the program.
//
// Its key preview is an event filter on every control: Enter released in
// the study list starts the study current there (the first one listed when
// the dialog opens) or, with none listed, browses; a stroke acts once, and
// only when it was pressed in the list (the release of the Enter that
// closed the browse dialog does nothing). Enter in the code box starts;
// Escape released anywhere closes.
class TFo_Saisie : public QWidget
{
    Q_OBJECT

public:
    // Most studies the recent list keeps.
    static constexpr int MaxEtudes = 10;

    explicit TFo_Saisie(TFoPrinc* principal, QWidget* parent = nullptr);

    // Makes the empty index data file ".pid1" of a study marked as indexed
    // (a ".pidx" file beside `Fichier`), when it is missing. Errors of the
    // questionnaire or the data file propagate.
    void CreePid(const QString& Fichier);

    // The recent-study list: beside the program when that file exists, else
    // in the program's application-data folder.
    static QString FichierHisto();
    // Puts the study (its questionnaire file) at the top of the recent list,
    // once, the list kept to `MaxEtudes`, and saves the list.
    void AjouteEtudeRecente(const QString& Chemin);
    // The same for the study of data file `Donnees` opened without the
    // dialog (from the command line).
    void AjouteFichierRecent(const QString& Donnees);

    // True until the first showing.
    bool Premier = true;

    // The open-study dialog's settings.
    FileDialogRequest OD;

public slots:
    void EtudeXChange();
    void ParcourirClick();
    void OkClick();
    void CBExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ConstruitControles();
    void Retraduit();
    void ChargeHisto();
    void EnregistreHisto();
    // The study path of the selected line; empty when none is selected.
    QString EtudeSelectionnee() const;
    // The line holding `etude` (compared without case), -1 when none.
    int LigneEtude(const QString& etude) const;
    bool EstBoiteCode(QObject* watched) const;
    // Runs a command of the dialog; an error is reported, never thrown out
    // of a slot.
    void Garde(const std::function<void()>& commande);

    TFoPrinc* FPrincipal;
    // An Escape pressed while this dialog had the keyboard.
    bool FEchapDansLeDialogue = false;
    // An Enter pressed in the study list, not yet released.
    bool FEntreeDansLaListe = false;
    QFrame* PaVultar;
    QLabel* LabelEtude;
    QListWidget* Etude;
    QLabel* LabelCode;
    TMarlcxComboBox* CB;
    QPushButton* cxButton1;
    QPushButton* cxButton2;
    QPushButton* cxButton3;
};
