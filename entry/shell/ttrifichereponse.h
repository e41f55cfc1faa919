#pragma once
#include <QDialog>
#include <QString>

class QPushButton;
class QRadioButton;
class QSpinBox;
class TFoPrinc;
class TvultarSaisie;

// "Fiche de réponse": prints the answer sheet of the respondent being
// entered or of a stored one, through the main window's sheet printing.
class TTriFicheReponse : public QDialog
{
    Q_OBJECT

public:
    explicit TTriFicheReponse(TFoPrinc* Fenetre, QWidget* parent = nullptr);
    // The sheet is printed when the dialog closes with OK; true then.
    bool Execute(bool aCorrect, bool aScore, qint32 inutilise, const QString& aLeFichier,
                 TvultarSaisie* Saisie, bool aSur20);
    void OKBtnClick();

    bool Correct = false;
    bool Score = false;
    bool Sur20 = false;
    QString LeFichier;
    TvultarSaisie* Sa = nullptr;

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QSpinBox* SpinEdit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    TFoPrinc* FFenetre;
};
