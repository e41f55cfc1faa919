#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The about box: program name, version and build date, and a way to the
// technical help.
class TAPropos7 : public QDialog
{
    Q_OBJECT

public:
    explicit TAPropos7(QWidget* parent = nullptr);

    // The version line: "Version :  a.b.c.d - <date of the program file>".
    static QString TexteVersion();

    // Runs the box; the support button shows only with a help file, and a
    // non-empty caption names the window.
    void ExecuteModalKey(const QString& FichierAideTech, const QString& strCaption);

    QLabel* Label1 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* ImgOk = nullptr;
    QPushButton* ImgSup = nullptr;
    QString Fichier;
};
