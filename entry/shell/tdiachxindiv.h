#pragma once
#include <QDialog>

class QPushButton;
class QSpinBox;

// "Choix des individus à imprimer": the range of respondent numbers to
// print, read from `Se1` and `Se2` once Execute returns true.
class TDiaChxIndiv : public QDialog
{
    Q_OBJECT

public:
    explicit TDiaChxIndiv(QWidget* parent = nullptr);
    // Both fields go up to `max`, the end field then showing it.
    bool Execute(qint32 max);
    // An end below the start is refused and the dialog stays open.
    void OKBtnClick();

    QSpinBox* Se1;
    QSpinBox* Se2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
