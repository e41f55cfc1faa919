#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;

// Asks how many random respondents to make and which word file their text
// answers draw from.
class TGenerationaleatoire : public QDialog
{
    Q_OBJECT

public:
    explicit TGenerationaleatoire(QWidget* parent = nullptr);

    // Offers the word files of folder `rep` (ending with a separator). True on
    // OK; `FichierTxt` is settled whatever the answer.
    bool Execute(const QString& rep);

    QString FichierTxt;
    QSpinBox* SpinEdit1 = nullptr;
    QComboBox* CBtxt = nullptr;
    QPushButton* OvcAttachedButton2 = nullptr;

private:
    QString Repertoire;
};
