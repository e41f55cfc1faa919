#pragma once
#include "base/tlistint.h"
#include "platform/tmemorystream.h"
#include "platform/sectioncritique.h"
#include "platform/tobject.h"

#include <memory>
#include <QString>
#include <vector>

class TGrosArray;
class TvultarParam;
class TvultarSaisie;
class TVultarQuestion;

// What the column cache holds of one respondent, as its item shows it.
struct TVultarRecord
{
    qint32 Individu = 0;      // respondent number once read (1-based), 0 before
    double DateLecture = 0.0; // read no earlier than this
    // Per column, in the order of the item's `Colonnes`: the 1-based byte
    // position of the respondent's cell in the cache block; 0 = not cached.
    std::vector<qint32> Positions;
};

class TVultarInfoFichierItem;

// The respondents of an item, one entry per respondent (index = respondent
// - 1), each put together when asked for: the item keeps its cell positions
// column by column and its read dates per group of respondents, which is all
// that a column of a million respondents can afford.
class TVultarRecords
{
public:
    explicit TVultarRecords(const TVultarInfoFichierItem& item) : FItem(item) {}
    size_t size() const;
    bool empty() const { return size() == 0; }
    TVultarRecord operator[](size_t i) const;

private:
    const TVultarInfoFichierItem& FItem;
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
    TVultarRecords IndividusRecord() const { return TVultarRecords(*this); }
    // Bytes the item holds for its respondents beside the block.
    qint64 TailleSuivi() const;

    // Respondents whose read dates share one entry.
    static constexpr qint32 IndividusParDate = 1024;

private:
    friend class TVultarRecords;
    // What the item knows of a respondent's cells.
    enum Etat : quint8 {
        JamaisLu = 0, // nothing cached: the asked columns are read
        Lu = 1,       // cells cached, trusted while its group's date is not before the file's
        Perime = 2,   // cells cached but older than the file: every column is read again, in place
    };
    bool EstOuvert() const;
    bool AssureOuvert();
    qint32 Largeur(qint32 question) const;
    // The column of question q (index in `FColonnes`), -1 when it is none.
    int IndiceColonne(qint32 q) const
    {
        return q >= 1 && size_t(q) < FIndices.size() ? FIndices[size_t(q)] - 1 : -1;
    }
    // The cell width of column `indice`, asked of the questionnaire once per
    // opening of the files.
    qint32 LargeurColonne(int indice);
    // Question q becomes the last column, with no cell for anyone.
    void AjouteColonne(qint32 q);
    // FIndices, FPositions and FLargeurs made to follow FColonnes again.
    void ReindexeColonnes();
    void Agrandit(qint64 taille);
    void ClearSansVerrou();
    qint64 NbIndividusSuivis() const { return qint64(FEtats.size()); }
    void DimensionneIndividus(qint64 nombre);
    // A group read before the file's last write: every respondent of it
    // read so far is stale.
    void VerifieGroupe(qint32 Individu);
    // The cells of the listed questions of respondent n (in range, its group
    // checked, read and fresh), all cached, decoded into P; false when one
    // must come from the file.
    bool DepuisBloc(qint32 n, TvultarParam& P, const std::vector<qint32>& Questions);
    // ChargeColonnes past its quick paths, under the lock.
    bool Charge(qint32 n, TvultarParam& P, const std::vector<qint32>& Questions);
    // The missing cells of respondent n (in range, its group checked, not
    // stale), in columns that exist and with room left in the block; false
    // (nothing done) otherwise.
    bool LectureSimple(qint32 n, TvultarParam& P, const std::vector<qint32>& Questions);
    // The missing columns of LectureSimple, `Place` bytes of them per
    // respondent, for n never read and for every respondent never read
    // that the data file holds in memory after it; false (nothing done)
    // when the record cannot be read.
    bool RemplitSuite(qint32 n, TvultarParam& P, const std::vector<qint32>& Colonnes, qint64 Place);
    // Respondent n's listed cells from the file into the block (at their
    // positions, or at the end for a position of 0, which then receives
    // it) and into P. False when the record cannot be read.
    bool LitCellules(qint32 n, TvultarParam& P, const std::vector<qint32>& Questions,
                     std::vector<qint32>& Positions);
    // Where each listed question's cell lies in a record and which column
    // receives it, for CopieCellules: found once for a run of records.
    struct CelluleACopier
    {
        qint64 decalage; // from the start of the record, or of a stream's cells
        qint32 largeur;
        int indice;
    };
    std::vector<CelluleACopier> FCopie;
    void PrepareCopie(const std::vector<qint32>& Questions);
    // The cells of one record as the file holds it into the block, for the
    // questions PrepareCopie was given; a cell the record does not wholly
    // hold is left out (its position 0).
    void CopieCellules(const char* fiche, std::vector<qint32>& Positions);
    // One cell of a record (its cells starting at `base`) into the block, at
    // `position` when it has one, else at the block's end; returns where it
    // went, or 0 when the record does not hold it whole or the block is full.
    qint32 PlaceCellule(const char* fiche, qint64 base, const CelluleACopier& c, qint32 position);
    // A cached cell decoded into `question`, as a read of the file would.
    void DecodeCellule(TVultarQuestion& question, qint64 pos);
    // Respondent n's group gets its read date when it has none.
    void DateGroupe(qint32 n);
    // The load of respondent n follows that of n - 1 for the same questions.
    bool Sequentiel(qint32 n, const std::vector<qint32>& Questions) const
    {
        return n == FDernierIndividu + 1 && Questions == FDernieresQuestions;
    }
    void Retient(qint32 n, const std::vector<qint32>& Questions)
    {
        FDernierIndividu = n;
        // A pass asks the same questions of every respondent: the list is
        // copied only when it changes.
        if (FDernieresQuestions != Questions)
            FDernieresQuestions = Questions;
    }

    double FDateFichier = 0.0;
    double FDateOuverture = 0.0;
    qint32 FNbOuvertures = 0;
    qint64 FTailleBuffer = 0;
    qint32 FTailleIndividu = 0;
    qint64 FPositionBuffer = 1; // 1-based
    std::unique_ptr<TGrosArray> FBufferRecord;
    std::vector<quint8> FEtats;                  // per respondent (index = respondent - 1), an Etat
    std::vector<std::vector<qint32>> FPositions; // per column, per respondent: 1-based cell position, 0 none
    std::vector<qint32> FIndices;                // per question number: its column's index + 1, 0 none
    std::vector<qint32> FLargeurs;               // per column: the cell width, -1 not asked yet
    // Per group of IndividusParDate respondents: no later than the reads of
    // its respondents in the `Lu` state; 0 when none is.
    std::vector<double> FDatesGroupes;
    // Cells are kept as the file holds them, decoded when read: record
    // streams (`LoadRecordStream`) or old-layout cells (`Recup`).
    bool FFlux = false;
    TMemoryStream FVueBloc; // the block, read as a record stream
    // The last load, to tell a pass over the file in order.
    qint32 FDernierIndividu = -1;
    std::vector<qint32> FDernieresQuestions;
    std::vector<qint32> FDemandees, FNouvellesColonnes, FALire, FPositionsLues; // lists of one load
    TSectionCritique FCriticalSection;
    QString FFichierDonnees;
    // The data file refers to the questionnaire: declared first, freed last.
    std::unique_ptr<TvultarParam> FParam;
    std::unique_ptr<TvultarSaisie> FSaisie;
    TListInt FColonnes;
};
