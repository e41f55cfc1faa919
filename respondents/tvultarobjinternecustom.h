#pragma once
#include "base/trd_hashtable.h"
#include "platform/exception.h"

#include <memory>
#include <mutex>
#include <QString>
#include <vector>

class TObject;
class TvultarParam;
class TvultarSaisie;

// A side store whose structure or data file cannot be used as one: the text
// names the file.
SAISIE_DECLARE_EXCEPTION(EObjInterne, Exception)

// A side store of a questionnaire: values too long or too irregular for a
// record cell, kept in a small questionnaire of its own (the structure file
// beside the owner's, extension `GetExtensionStructure`) and its data file
// (extension `GetExtensionDonnees`), both read and written by the same engine
// as any study. The key index finds a record by the text of its key columns
// without reading the file; it is rebuilt from the file when empty.
//
// Column numbers are 1-based positions of the store's questions. Record
// numbers are 1-based respondents of the store's data file.
//
// The get and set operations of the concrete stores hold `SectCrit` for their
// whole run, record reads and writes included: the data file has one current
// record, which a second caller would move under the first one's feet.
class TVultarObjInterneCustom
{
public:
    // `aOwner` must be a questionnaire or null ("Erreur Owner doit être du
    // type TVultarParam" otherwise). The concrete store's constructor ends the
    // construction with `Preparer`.
    explicit TVultarObjInterneCustom(TObject* aOwner);
    TVultarObjInterneCustom(const TVultarObjInterneCustom&) = delete;
    TVultarObjInterneCustom& operator=(const TVultarObjInterneCustom&) = delete;
    virtual ~TVultarObjInterneCustom();

    virtual QString GetTexte(const QString& Cle) = 0;
    virtual void SetTexte(const QString& Cle, const QString& Texte) = 0;
    // Writes the store's current answers as record Place (-1 appends). True
    // when the record reached the file: a read-only store writes nothing.
    virtual bool EcrireFiche(qint32 Place);
    virtual void ConstruireIndex() = 0;
    // Indexes the record just appended under Cle, unless Cle is indexed.
    virtual void AjouterCle(qint32 Place, const QString& Cle, const QString& Texte);
    // (Re)makes the structure file from the owner's declarations; true when
    // it exists afterwards. Nothing without an owner, nor when no question
    // of the owner needs the store.
    virtual bool CreerFichier() = 0;
    // Record whose key (the columns joined by "|") equals Valeur, ignoring
    // case; it becomes the current record. -1 when none.
    virtual qint32 Recherche(const QString& Valeur, qint32 NumChamp);
    virtual qint32 Recherche(const QString& Valeur, const std::vector<qint32>& Champs);
    // Every record under Valeur (duplicates included).
    std::vector<qint32> RechercheIndividus(const QString& Valeur, const std::vector<qint32>& Champs);

    virtual QString GetExtensionDonnees() const { return QStringLiteral("pid1"); }
    virtual QString GetExtensionStructure() const { return QStringLiteral("pidx"); }
    // The questionnaire file name with the structure extension; empty for an
    // empty name.
    QString GetNomFichierStructure(const QString& FichierP) const;

    bool Open();
    bool Close();
    void OpenForRead();
    void OpenForWrite();
    bool IsOpened() const;
    bool IsSaisieOpened() const;

    // The mode asked for; reading it first brings an open data file of an
    // owned store into that mode.
    bool ReadOnly();
    void SetReadOnly(bool Value);
    bool AutoSave() const { return fAutoSave; }
    void SetAutoSave(bool Value) { fAutoSave = Value; }
    // Structure file name; derived from the owner's name while empty.
    QString Fichier();
    void SetFichier(const QString& Value) { FFichier = Value; }
    TvultarParam* Owner() const { return FOwner; }
    TvultarParam& Param() { return *FParam; }
    TvultarSaisie& Saisie() { return *FSaisie; }
    TRD_HashTable& ListIndiv() { return FListIndiv; }

protected:
    // Names the store's questionnaire and data file after the extensions of
    // the concrete class.
    void Preparer();
    // Key of the current record: the answers of the columns as text, joined
    // by "|".
    QString CleCourante(const std::vector<qint32>& Champs);
    void ConstruireIndexSur(const std::vector<qint32>& Champs);
    // Opens the data file in the asked mode when it exists and is closed.
    bool OuvrirSaisieSiExiste();
    // Makes record n the current one, reading it again even when it already
    // is.
    void LireFiche(qint32 n);
    // The number of records of the data file on disk, 0 without file.
    qint32 NombreFiches();
    // The store's questionnaire must have the columns the concrete store
    // reads; a structure file that does not gives `EObjInterne`.
    virtual void VerifierStructure() = 0;
    // Builds the structure file in a scratch folder, where the questionnaire's
    // side files may go, and moves only the structure file into place.
    bool SauverStructure(TvultarParam& structure, qint32 version);
    // The owner, open: itself when it is, else a copy read from its file.
    TvultarParam* OwnerOuvert(std::unique_ptr<TvultarParam>& temporaire);
    // The first steps of `CreerFichier`: closes the store's files, empties its
    // key index, removes the old structure file and gives the owner open;
    // null when there is no owner, no file name or the owner cannot be read.
    TvultarParam* RecommencerStructure(std::unique_ptr<TvultarParam>& temporaire);
    QString MessageEndommage() const;

    bool FReadOnly = true;
    bool fAutoSave = true;
    std::recursive_mutex SectCrit;
    TRD_HashTable FListIndiv;
    QString FFichier;
    std::unique_ptr<TvultarParam> FParam;
    std::unique_ptr<TvultarSaisie> FSaisie;
    TvultarParam* FOwner = nullptr;
};

// Gives every questionnaire the makers of its memo-text and metadata side
// stores. Called once at start-up.
void RegisterObjInterneClasses();
