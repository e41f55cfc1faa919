#pragma once
// The screen closing a single questionnaire returned by mail: the answers are
// packed into one archive the respondent attaches to a message.
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;

// The files sent for data file `Fichier`, in archive order: the data file,
// the questionnaire (".P"), the ".fge" and ".e2" files when present, then
// every "<name>*.htm" beside it.
QStringList FichiersEnvoi(const QString& Fichier);

// Writes `Fichiers` into the archive `Archive` (an older one is replaced
// whole); already compressed formats are stored as they are. Only regular
// files of one name are packed: the others (a link, a second name of a
// file, a pipe, a folder) are left out, and returned, each with its name
// and why. Throws `Exception` when the archive cannot be made (a file
// missing, unreadable, a name the archive may not take); the archive under
// its name is then as it was.
QStringList EcritArchiveEnvoi(const QString& Archive, const QStringList& Fichiers);

class TEcranSend : public QDialog
{
    Q_OBJECT

public:
    explicit TEcranSend(QWidget* parent = nullptr);

    // Makes the archive of `Fichier`'s answers and shows the steps; true when
    // the respondent says the message went. Archive errors reach the caller.
    bool Execute(const QString& Adresse, const QString& Fichier, const QString& TxtReview,
                 const QString& EDTitre, const QString& ETP3, const QString& ETP2, const QString& ETP12,
                 const QString& ETP11, const QString& TitreBas, const QString& TxtRep);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* OvcURL1 = nullptr;
    QLineEdit* EPieceJointe = nullptr;
};
