#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks the text of an answer label to add, or the new text of one added.
class Tsk_Enrichissement : public QDialog
{
    Q_OBJECT

public:
    explicit Tsk_Enrichissement(QWidget* parent = nullptr);
    // True on OK, which is refused while the text holds only blanks.
    bool Execute(const QString& s);

    QLabel* label1;
    QLineEdit* Edit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void OKBtnClick();
};
