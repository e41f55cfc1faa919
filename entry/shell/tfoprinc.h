#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QString>

// The main data-entry window. Created first at start-up and hidden until a
// study is opened; being the application's main form, closing it ends the
// program.
class TFoPrinc : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFoPrinc(QWidget* parent = nullptr);

    // Opens the data file `S` (full name, its extension the data-file code)
    // and starts entry. `Qui` is the window to hide once the study is open
    // (the start dialog) or null; `Individu` from 1 to the number of stored
    // respondents opens that respondent for correction, `QA` then leaving the
    // program once it is stored; `Affichage` 0 shows the window normally, 1
    // modally. True when entry is running.
    bool Execute(QWidget* Qui, const QString& S, qint32 Individu, bool QA, qint32 Affichage);

    // The start dialog hidden by Execute; null when opened from the command
    // line.
    QWidget* Ancetre() const { return FAncetre; }
    // Full name of the open data file.
    const QString& LeFichier() const { return FLeFichier; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QWidget> FAncetre;
    QString FLeFichier;
};
