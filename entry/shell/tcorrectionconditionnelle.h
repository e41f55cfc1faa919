#pragma once
#include <memory>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TvultarParam;

// The conditional chooser: a question (a screen) and the answer value the
// respondents to correct hold; the value control follows the question's
// kind.
class TCorrectionConditionnelle : public QDialog
{
    Q_OBJECT

public:
    explicit TCorrectionConditionnelle(QWidget* parent = nullptr);
    ~TCorrectionConditionnelle() override;

    // `Nom` is the data file's full name (its questionnaire is read); true
    // on OK.
    bool Execute(const QString& Nom);
    // The value chosen: the answer list's text when shown, else the spin
    // box's integer when shown, else the text field.
    QString Valeur() const;

    QComboBox* ComboBox1;
    QLabel* Label2;
    QComboBox* ComboBox2;
    QLineEdit* Edit1;
    QSpinBox* SpinEdit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    std::unique_ptr<TvultarParam> Param1;

private:
    // Entry index a stands for screen a + 1.
    void ChoisitQuestion(int a);
};
