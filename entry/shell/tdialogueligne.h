#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The small dialogs made of a label, a one-line edit, "OK" (default, modal
// result 1) and "Annuler" (modal result 2).
class TDialogueLigne : public QDialog
{
    Q_OBJECT

public:
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    TDialogueLigne(QWidget* parent, const QString& nom, const QString& titre, const QString& libelle,
                   bool motDePasse);
};
