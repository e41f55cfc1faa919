#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The data-file chooser: a new code "S" and three digits, or one of the
// study's data files.
class TChangeDonnee : public QDialog
{
    Q_OBJECT

public:
    explicit TChangeDonnee(QWidget* parent = nullptr);

    // `Nom` is the questionnaire's name; true on OK, the chosen data-file
    // code then in `Edit1`.
    bool Execute(const QString& Nom);

    QRadioButton* RadioButton1;
    QSpinBox* SpinEdit1;
    QRadioButton* RadioButton2;
    QComboBox* ComboBox1;
    // Hidden: carries the result.
    QLineEdit* Edit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
