#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// Asks for a name in one field, with an optional browse button filling it
// from a file dialog.
class TDlgChemin : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgChemin(QWidget* parent = nullptr);

    // `result` gets the field's text on OK, else an empty text.
    void Execute(const QString& LeCaption, const QString& LabCaption, QString& result, bool Parcour,
                 const QString& Filtre, const QString& EdtCaption);

    QString LeFiltre;
    QLineEdit* Edit1 = nullptr;
    QToolButton* SBtnPar = nullptr;

private:
    class QLabel* Label1 = nullptr;
};

// Chooses a folder: a drive list over the folders of the current one, and
// optionally a button making a new folder.
class TDlgParcour : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgParcour(QWidget* parent = nullptr);

    // Starts at `S` when it is a folder; the selected folder on OK, else an
    // empty text. `b` offers "&Créer répertoire".
    QString Execute2(const QString& S, bool b);

    // The folder the list shows.
    QString Dossier() const { return FDossier; }
    // Moves the list to `Chemin`; false (list unchanged) when it is no folder.
    bool ChangeDossier(const QString& Chemin);

    QComboBox* DCBLecteur = nullptr;
    QListWidget* DLBRepertoire = nullptr;
    QPushButton* Button1 = nullptr;

private:
    void CreeRepertoire();
    QString FDossier;
};
