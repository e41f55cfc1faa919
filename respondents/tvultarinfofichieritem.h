#pragma once
#include "base/tlistint.h"
#include "platform/tobject.h"

#include <memory>
#include <QRecursiveMutex>
#include <QString>
#include <vector>

class TGrosArray;
class TvultarParam;
class TvultarSaisie;

// What the column cache holds of one respondent.
struct TVultarRecord
{
    qint32 Individu = 0;      // respondent number once read (1-based), 0 before
    double DateLecture = 0.0; // when its cells were read
    // Per column, in the order of the item's `Colonnes`: the 1-based byte
    // position of the respondent's cell in the cache block; 0 = not cached.
    std::vector<qint32> Positions;
};

// One data file of the column cache: its own questionnaire and data file
// objects, the questions cached so far ("columns") and one growing byte
// block holding the cells of every respondent read. A respondent's cells are
// trusted only while they were read after the file's last-write time
// (`CheckFile`).
//
// Every public operation takes the item's lock, so that two callers never
// fill the same block at once.
class TVultarInfoFichierItem : public TObject
{
public:
    TVultarInfoFichierItem();
    ~TVultarInfoFichierItem() override;
    TVultarInfoFichierItem(const TVultarInfoFichierItem&) = delete;
    TVultarInfoFichierItem& operator=(const TVultarInfoFichierItem&) = delete;
    QString ClassName() const override { return QStringLiteral("TVultarInfoFichierItem"); }

    void Lock() { FCriticalSection.lock(); }
    void Unlock() { FCriticalSection.unlock(); }

    // Opens the data file `Fichier` and its questionnaire (same name, ".p").
    // True when both opened and the file's size fits its record size.
    bool OuvreFichier(const QString& Fichier);
    // The file's last-write time becomes the date cached cells are checked
    // against. A file that cannot be read keeps the previous date.
    void CheckFile();
    // One open less; with Forcer, or when none remains, the data file and
    // the questionnaire close. What is cached stays.
    void CloseFiles(bool Forcer);
    // Forgets everything cached and closes the files.
    void Clear();
    // Clear, then the questionnaire name, the data file name and the
    // columns of the source (nothing cached is copied).
    void Assign(const TVultarInfoFichierItem& Source);

    // Loads the listed questions (1-based, file order) of respondent
    // `Individu` (1-based) into `P`: from the block when every cell is cached
    // and fresh, else from the file, whose cells then join the block. False
    // when the file cannot be opened or the respondent or a question does not
    // exist.
    bool ChargeColonnes(qint32 Individu, TvultarParam& P, const std::vector<qint32>& Questions);

    const QString& FichierDonnees() const { return FFichierDonnees; }
    // Names the item's data file without opening it.
    void SetFichierDonnees(const QString& Fichier);
    QString FichierP() const;
    double DateFichier() const { return FDateFichier; }
    double DateOuverture() const { return FDateOuverture; }
    qint32 NbOuvertures() const { return FNbOuvertures; }
    qint64 TailleBuffer() const { return FTailleBuffer; }
    qint32 TailleIndividu() const { return FTailleIndividu; }
    qint64 PositionBuffer() const { return FPositionBuffer; }
    const TListInt& Colonnes() const { return FColonnes; }
    TvultarParam& Param() { return *FParam; }
    TvultarSaisie& Saisie() { return *FSaisie; }
    const std::vector<TVultarRecord>& IndividusRecord() const { return FIndividusRecord; }

private:
    bool EstOuvert() const;
    bool AssureOuvert();
    qint32 Largeur(qint32 question) const;
    void Agrandit(qint64 taille);
    void ClearSansVerrou();

    double FDateFichier = 0.0;
    double FDateOuverture = 0.0;
    qint32 FNbOuvertures = 0;
    qint64 FTailleBuffer = 0;
    qint32 FTailleIndividu = 0;
    qint64 FPositionBuffer = 1; // 1-based
    std::unique_ptr<TGrosArray> FBufferRecord;
    std::vector<TVultarRecord> FIndividusRecord; // index = respondent - 1
    QRecursiveMutex FCriticalSection;
    QString FFichierDonnees;
    // The data file refers to the questionnaire: declared first, freed last.
    std::unique_ptr<TvultarParam> FParam;
    std::unique_ptr<TvultarSaisie> FSaisie;
    TListInt FColonnes;
};
