#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

// How many stored respondents the keyed entry screen keeps in view.
class TOptions_sk : public QDialog
{
    Q_OBJECT

public:
    explicit TOptions_sk(QWidget* parent = nullptr);
    // The new count on OK, else `i`.
    qint32 Execute(qint32 i);

    QLabel* Label1;
    QSpinBox* SpinEdit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
