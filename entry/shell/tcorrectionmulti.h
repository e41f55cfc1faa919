#pragma once
#include <memory>
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TvultarParam;
class TvultarSaisie;

// The group chooser: respondents × questions. In questions mode the
// questions are chosen among one respondent's answers, in respondents mode
// the respondents among the answers to one question; each mode keeps what
// was chosen in it while the other is shown.
class TCorrectionmulti : public QDialog
{
    Q_OBJECT

public:
    explicit TCorrectionmulti(QWidget* parent = nullptr);
    ~TCorrectionmulti() override;

    // `Nom` is the data file's full name. True on OK: the chosen respondents
    // are then in `TSL2`, the chosen questions in `TSL4`, one entry a line,
    // each starting with its number and " - ". False on cancel or when the
    // file cannot be read.
    bool Execute(const QString& Nom);

    // True in questions mode.
    bool Question = true;
    // Saved state of each mode: its left list headed by the drop-down text,
    // and its right list (respondents mode: TSL1, TSL2; questions mode:
    // TSL3, TSL4).
    QStringList TSL1, TSL2, TSL3, TSL4;

    QComboBox* ComboBox1;
    QLabel *Label1, *Label2, *Label3;
    QListWidget* ListBox1;
    QListWidget* ListBox2;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    std::unique_ptr<TvultarParam> Param1;
    std::unique_ptr<TvultarSaisie> Saisie1;

private:
    void ChangeMode(bool question);
    void EntreMode();
    void QuitteMode();
    void ComboBox1Change();
    // The left list for the drop-down's current key.
    QStringList EntreesGauche();
    // Index of the drop-down entry the text stands for: a text that is not
    // an entry counts as the first.
    int CleChoisie() const;
    static void Deplace(QListWidget* depuis, QListWidget* vers, bool selectionSeule, bool depuisLeBas);
    bool FChargement = false;
};
