#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TSaisieQuali;

// Searches an answer among the labels of an answer-list grid or the lines of
// a list box; each search starts after the previous match.
class TDlgFindMod : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgFindMod(QWidget* parent = nullptr);

    bool Execute(TSaisieQuali* Sg);
    bool Execute(QListWidget* Lb);

    // Index of the first entry from `Debut` (0-based) matching `Texte`; -1
    // when none. Without `Casse` both sides are compared upper-cased; with
    // `MotEntier` an entry must equal the text, else contain it.
    static qint32 Cherche(const QStringList& Entrees, const QString& Texte, bool Casse, bool MotEntier,
                          qint32 Debut);

    void Button1Click();

    QLineEdit* Edit1;
    QCheckBox* CbCase;
    QCheckBox* CbAll;
    QPushButton* Button1;
    QPushButton* Button2;

    TSaisieQuali* LaSg = nullptr;
    QListWidget* LaLb = nullptr;
    qint32 Nb = -1; // index where the next search starts, minus one

private:
    bool Lance();
};
