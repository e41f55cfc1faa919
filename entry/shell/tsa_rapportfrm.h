#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TDekdiv;

// The operator's notes on one question: a finding, an observation or
// corrective action, and a priority level from 1 to 5.
class TSa_RapportFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TSa_RapportFrm(QWidget* parent = nullptr);

    // Shows the item's notes; on OK they go back into the item (lines
    // joined by CR LF, as the findings store keeps them). True on OK.
    bool Execute(TDekdiv& dd);

    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QSpinBox* SpinEdit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
