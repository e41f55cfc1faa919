#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The folder of the layout models, edited or browsed for.
class Tfrm_Personnaliser : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrm_Personnaliser(QWidget* parent = nullptr);

    // True on OK, also after browsing ("Parcourir" confirms as well).
    bool Execute();
    void Button1Click();

    QLineEdit* RepEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* Button1 = nullptr;
};
