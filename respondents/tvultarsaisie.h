#pragma once
#include "platform/entreessorties.h"
#include "platform/tmemorystream.h"
#include "platform/tobject.h"
#include "respondents/tclesfichier.h"

#include <functional>
#include <memory>
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <vector>

class TFileStream;
class TGrosArray;
class TFluxSaisie;
class TJournalFiches;
class TAttentesNiveaux;
class TRD_Obj_TCP_ClientVultar;
class TVultarCustomOpen;
class TVultarOpen;
class TVultarValPlus;
class TvultarFictif;
class TvultarParam;
class TvultarSaisie;
struct TEtatBail;

// Errors of the data file: 1 bad signature, 3 record size and file size
// disagree (new layout), 4 a respondent named by an interrupted write of the
// side journal does not match it (the file is kept as it is).
using TOnNotifyErrorSaisie =
    std::function<void(TvultarSaisie* Sender, qint32 ErrNo, const QString& MessageTxt)>;
// A data file written by a newer program: the host decides whether it opens.
using TOnNotifyVersionSaisie =
    std::function<void(TvultarSaisie* Sender, qint32 VersionLu, qint32 VersionActuel, bool& CanLoad)>;

// The in-memory copy of a whole data file.
class TMemorySaisie : public TMemoryStream
{
public:
    void LaCapacite(qint64 i);
};

// The respondents' data file of one questionnaire: the file
// `Param.Nom` + "." + `Extension` holding one fixed-size record per
// respondent after a 255-byte header. Respondent n (1-based) starts at
// byte 255 + (n-1) x `TailleIndividu`.
//
// Questionnaires below version 23 use the old layout: a text header, records
// moved through the questionnaire's record buffer; the file is read directly,
// held whole in memory (read-only) or reached through the data server
// (read-only locally, writes go to the server). From version 23 the file
// starts with "VULDATA" and int32 1, and records are the questionnaire's
// record streams; such a file is always a file stream.
//
// A respondent counts as stored only once its bytes are written and flushed
// to the disk; a write that fails raises and leaves the file as it was
// before that record. Every record write goes through the side journal
// (tjournalfiches.h), so that a power cut leaves the old record or the new
// one, and never counts a torn last record.
//
// The class is split by concern:
//   tvultarsaisie.cpp          properties, opening, creating, counting, closing
//   tvultarsaisie_record.cpp   reading and writing respondents, partial reads,
//                              look-ups, weighting, extra values
//   tvultarsaisie_condition.cpp next question with condition lines
class TvultarSaisie : public TObject
{
public:
    // Bytes before the first record, in both layouts.
    static constexpr qint64 TailleEntete = 255;
    // `ErreurOpen` when the questionnaire could not be opened.
    static constexpr qint32 ErreurParam = 99;
    // `ErreurOpen` when a "VULDATA" header was refused (foreign file, or a
    // newer format nobody accepted).
    static constexpr qint32 ErreurEntete = 98;

    TvultarSaisie();
    TvultarSaisie(const TvultarSaisie&) = delete;
    TvultarSaisie& operator=(const TvultarSaisie&) = delete;
    ~TvultarSaisie() override;
    QString ClassName() const override { return QStringLiteral("TvultarSaisie"); }

    // ---- properties ------------------------------------------------------------
    const QString& Extension() const { return Fextension; }
    void SetExtension(const QString& Value);
    TvultarParam* Param() const { return FParam; }
    void SetParam(TvultarParam* Value);
    bool Ouvert() const { return FOuvert; }
    void SetOuvert(bool Value);
    qint32 NbIndividus() const { return FNbIndividu; }
    // Current respondent (1-based), 0 for none; while a new respondent is
    // entered, the last respondent passed.
    qint32 Individu() const;
    // Reads respondent n into the questionnaire (nothing when n is the
    // current one or past the count).
    void SetIndividu(qint32 n);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    QString NomComplet() const;
    void SetNomComplet(const QString& Value);
    bool AvecRed() const { return FUtiliseRed; }
    void SetAvecRed(bool Value) { FUtiliseRed = Value; }
    bool ChargementMemoire() const { return FChargementMemoire; }
    void SetChargementMemoire(bool Value);
    bool RechargementEnMemoire() const { return FRechargementMemoire; }
    void SetRechargementEnMemoire(bool Value) { FRechargementMemoire = Value; }
    bool EnregistrementFichier() const { return FEnregistrementFichier; }
    void SetEnregistrementFichier(bool Value) { FEnregistrementFichier = Value; }
    bool Incoherence() const { return Fincoherence; }
    bool UseOptimChargement() const { return FUseOptimChargement; }
    void SetUseOptimChargement(bool Value) { FUseOptimChargement = Value; }
    // The column cache partial reads go through with `UseOptimChargement`
    // (not owned): the process-wide one unless another was set.
    TVultarCustomOpen* ObjOptimisation();
    void SetObjOptimisation(TVultarCustomOpen* Value) { FObjOptimisation = Value; }
    bool UseTCPClient() const { return FUseTCPClient; }
    void SetUseTCPClient(bool Value);
    // The data-server client, made on first use.
    TRD_Obj_TCP_ClientVultar& TCPClient();
    void SetOnError(TOnNotifyErrorSaisie f) { FOnError = std::move(f); }
    void SetOnVersionInformation(TOnNotifyVersionSaisie f) { FOnVersionInformation = std::move(f); }
    // The caller tells the operator itself why an opening is refused
    // (`MotifRefus`, which names the data file): a header this program
    // does not read is not shown first in a box of its own.
    void SetRefusDitParAppelant(bool Value) { FRefusDitParAppelant = Value; }
    TVultarValPlus& LesValPlus() { return *FLesValPlus; }
    void SetLesValPlus(const TVultarValPlus& Value);
    // Data-file format: 0 while an old-layout file is open, else the header's.
    qint32 Version() const { return FVersion; }
    // Result of the last condition line evaluated by QSuivante.
    bool Visible() const { return FVisible; }

    // Reason of the last failed opening: `ErreurParam`, `ErreurEntete`,
    // `ErreurJournal` or the system's error number (EWOULDBLOCK: another
    // opening holds the file or the records to mend).
    qint32 ErreurOpen = 0;
    // `ErreurOpen` when the file's journal was written by a newer version.
    static constexpr qint32 ErreurJournal = 97;
    // `ErreurOpen` when a file the opening keeps beside the data file (its
    // journal) is not a regular file of that one name: a link, a pipe...
    // The motive names it and says what it is.
    static constexpr qint32 ErreurCompagnon = 96;
    // `ErreurOpen` when the file would be made by questions that are no
    // longer the questionnaire file's (rewritten on another station since
    // this entry read them): the motive is the whole refusal, saying to
    // open the study again.
    static constexpr qint32 ErreurQuestionnaire = 95;
    // The number `OnError` receives when such a file is left alone and the
    // opening goes on without it.
    static constexpr qint32 AvisCompagnon = 6;
    // Why the last opening failed, in words for the operator ("le fichier
    // est en cours d'écriture sur un autre poste"...); empty when it did not.
    const QString& MotifRefus() const { return FMotifRefus; }
    // Respondents per block of the old-layout read cache, at least 1.
    qint64 TailleCache = 1;
    // Bytes of records a sequential pass reads at a time, in either layout:
    // about what a sequential reader of a file reads at once, so that a
    // pass costs few calls to the system.
    static constexpr qint64 OctetsParLecture = 1 << 20;

    // ---- file ------------------------------------------------------------------
    // Makes an empty data file: an old-layout file is emptied even when it
    // exists; a new-layout file is made only when missing (false otherwise).
    bool Fabrique();
    // Recounts the respondents from the file as it is on disk now (or from
    // the in-memory copy), stores and returns the count.
    qint32 NombreIndividu();
    void AssignFromStream(TStream& TS, bool Clear, bool Save);
    void AssignToStream(TStream& TS) const;
    // An in-memory data file without disk file; `i` > 0 reserves i bytes.
    void CreerBuffer(qint64 i);
    const TMemorySaisie& FileMemory() const { return FFileMemory; }

    // ---- respondents (tvultarsaisie_record.cpp) ------------------------------
    void Nouveau();
    // Writes the questionnaire's current respondent as respondent Place
    // (1-based), or appends it when Place <= 0. Raises Exception
    // "Problème lors de l'écriture sur le disque" when the bytes cannot be
    // written or flushed, "Problème à l'enregistrement" when the record is
    // not `TailleIndividu` bytes; the file is then as it was before.
    void Enregistrer(qint32 Place);
    bool ModifierIndividu(qint32 Place);
    // ModifierIndividu on condition: record `Place` (1-based) is read under
    // the store's own lock and the questionnaire's record is written over
    // it, before the lock is let go, only when the file still holds
    // `Attendue` there. Either way `Actuelle` holds, on return, what the
    // file holds at that place: the record written, or the one another
    // station stored meanwhile (false, nothing written). Where no lock
    // serves (the data server) the record is written as ModifierIndividu
    // writes it. Raises as Enregistrer does.
    bool ModifierIndividuSi(qint32 Place, const QByteArray& Attendue, QByteArray& Actuelle);
    bool AjouterIndividuCourant();
    // Reads only the listed questions (1-based, file order) of respondent
    // `Individu` into `Param` (null: the data file's own questionnaire).
    // `Version` is the caller's format (23 and above: record streams).
    void litVariable(qint32 Individu, const std::vector<qint32>& Questions, TvultarParam* Param,
                     qint32 Version);
    // First respondent whose answer to the question of screen `champ`
    // (1-based) equals `valeur` ignoring case; -1 when none.
    qint32 FindIndiv(const QString& valeur, qint32 champ);
    // The same, the question found by its title; -99 when no title matches.
    qint32 FindIndiv(const QString& valeur, const QString& champ);
    qint32 EstIndivEnErreur();
    double CoefDeRedresse();
    void LoadValPlus();
    void SaveValPlus();
    void ClearValPlus();
    void AjouteValPlus(std::unique_ptr<TvultarFictif> tef);
    // Next question after Actu (1-based, display order), skipping questions
    // whose condition line does not hold.
    qint32 QSuivante(qint32 Actu);
    // Evaluates a condition line of the record-access language.
    bool EvalueCondition(const QString& Formule);

    // Record n (1-based) as stored, `TailleIndividu` bytes, followed in
    // memory by the next ones: `Nombre` records in all, n included, valid
    // until the next read. Through the read-ahead of partial reads, which it
    // leaves as a partial read does. Null when the record cannot be read
    // (data-server mode, record out of range).
    const char* FichesEnMemoire(qint32 n, qint32& Nombre);

    // ---- numbers that tie a level below (tvultarsaisie_cles.cpp) -----------
    // Every store of a new or changed record checks them (see TClesFichier):
    // a record that would take a number another record of the file holds
    // at one of these questions is refused with ECleDejaPrise, nothing
    // written; a record written again with the number it holds is not.
    // The questions, as file positions (1-based).
    std::vector<qint32> QuestionsCles();
    // The record other than `Sauf` (1-based) that holds `Cle` at key
    // question `Question` (file position), as the open file holds it now:
    // `Place` 0 when none; `Libre` in every case.
    // `AvecLibre` false: `Libre` is worked out only when a record or an
    // entry holds `Cle` (a number typed that nothing holds needs none).
    TDetenteurCle DetenteurCle(qint32 Question, qint32 Cle, qint32 Sauf, bool AvecLibre = true);
    // Record `Place` (1-based) as the operator knows it (its first text
    // answer; a member's record it belongs to), named for holding `Cle` at
    // key question `Question` (file position); `Place` 0 when it is no
    // record of the open file or that question ties no level below.
    TDetenteurCle DecritFiche(qint32 Question, qint32 Cle, qint32 Place);
    // Passes made over the file to read the numbers, since this object was
    // made: an opening for entry makes none while the index its last
    // closing kept still holds.
    qint64 LecturesCles() const { return FLecturesCles; }
    // The same by every data-file object of this process: the index kept
    // beside a file serves them all.
    static qint64 LecturesClesToutes();
    // Records read for the numbers by every data-file object of this
    // process, by whole passes and by the reads that follow other stations'
    // writes.
    static qint64 FichesLuesClesToutes();
    // Times this object brought a kept index up to date by reading only what
    // other stations wrote since.
    qint64 SuivisCles() const { return FSuivisCles; }
    // Every number (1 or more) key question `Question` holds in the open file.
    QList<qint32> ClesTenues(qint32 Question);
    // Every number (1 or more) that ties records at key question `Question`
    // (file position), the rule every number offered as free follows: those
    // the open file's records hold, and those under which records of the
    // levels below wait (an entry cut before its record was stored). A file
    // not open holds none, while records below may wait. `Attente`, when
    // given, gets the waiting ones alone.
    QSet<qint32> NumerosQuiLient(qint32 Question, QSet<qint32>* Attente = nullptr);
    // The records of the open file (1-based, in order) whose key cell ties
    // them to the enclosing data file of short name `NomCourt` by `Cle` (1
    // or more), found by the index of the key cells; raises when the
    // records cannot be read.
    QList<qint32> Rattaches(const QString& NomCourt, qint32 Cle);
    // Whether one does.
    bool Attend(const QString& NomCourt, qint32 Cle);
    // Every number (1 or more) the records are tied to `NomCourt` by.
    QSet<qint32> NumerosRattaches(const QString& NomCourt);

    // The entry this data file stores for, when it is one that holds the
    // numbers it uses before its record is stored (see TBailCle): its own
    // leases hold nothing against its stores and its look-ups. Empty for
    // every other road.
    void SetEntree(const QByteArray& Entree) { FEntree = Entree; }
    const QByteArray& Entree() const { return FEntree; }

    // First respondent of the block held by the old-layout read cache, -1
    // when none.
    qint32 DebutBlocCache() const { return AncIndividu; }

    // Test seam: wraps every data file this component opens from now on.
    // An empty function restores the plain stream.
    using TFabriqueFlux = std::function<std::unique_ptr<TFluxSaisie>(std::unique_ptr<TFileStream>)>;
    static void SetFabriqueFlux(TFabriqueFlux fabrique);

private:
    void Ouvrir();
    void Fermer();
    bool OuvrirNouveauFormat();
    // The text to show when the open file's `taille` bytes are not a whole
    // number of records and this finding is new; empty otherwise.
    QString IncoherenceNouvelle(qint64 taille);
    bool OuvrirAncienFormat();
    // Opens the data file in the present mode, creating it with `entete` when
    // read-write and missing. Null on failure, with `ErreurOpen` set.
    std::unique_ptr<TFluxSaisie> OuvrirFichier(const QByteArray& entete);
    // Checks the "VULDATA" header at the stream's start; false refuses the file.
    bool LoadEntete(TStream& flux);
    void NotifieErreur(qint32 ErrNo, const QString& Texte, bool Afficher);
    // A file beside the data file left alone for what its name is (a link,
    // a pipe...), the opening going on without it: `Texte` says so, once a
    // run for each such file and reason (every store opens the file again).
    void AvertitCompagnon(const QString& Chemin, const QString& Texte);
    qint32 Compte(qint64 taille) const;
    void EncoursValPlus(qint32 valeur);
    // The in-memory copy read again from the disk; false, the copy as it
    // was, when another opening kept writing past the wait.
    bool LireEnMemoire();

    // Record access (tvultarsaisie_record.cpp).
    // The record's bytes at 0-based offset `position`, written and flushed in
    // one go; on failure the file is put back and the error raised.
    void EcrireFiche(qint64 position, const QByteArray& octets);
    // Puts back the bytes a failed write may have changed and the size the
    // file had; true once the file, read again, shows it.
    bool RemetFiche(qint64 position, const QByteArray& ancien, qint64 tailleAvant);
    // Undoes the failed write this opening could not undo before, if any:
    // nothing else is written until it is. Raises when it still cannot.
    void RemetEchecEnAttente();
    void EnregistrerServeur(qint32 Place);
    // Raises, nothing written, when the questionnaire file no longer lays
    // records out as the one this entry holds in memory: another station
    // saved a changed questionnaire since this one was read.
    void VerifieQuestionnaire();
    // What `VerifieQuestionnaire` raises, or empty. `FormeSeule`: only
    // whether the data file's form (its header) would differ, all that an
    // empty file made now depends on.
    QString QuestionnaireChange(bool FormeSeule = false);
    // True when questions of that version are stored in the stream form.
    static bool FormeFlux(qint32 VersionParam);
    // The key questions of the file's questionnaire, with what the file
    // holds at them (tvultarsaisie_cles.cpp).
    TClesFichier& Cles();
    // Reads the index of the key questions from the file unless this
    // opening kept it; raises when the records cannot be read.
    void IndexeCles();
    // Records n to n + nombre - 1 (1-based) as stored, into `octets`.
    bool LitFichesCles(qint32 n, qint32 nombre, char* octets);
    TDetenteurCle Detenteur(size_t k, qint32 Cle, qint32 Place, bool AvecLibre = true);
    // The lowest number above `Apres` that ties nothing at key question k:
    // no record of the file holds it, no record of a level below waits
    // under it.
    qint32 LibreSansAttente(size_t k, qint32 Apres);
    // The numbers records of the levels below key question k wait under;
    // none when they cannot be read (the file's own numbers still hold).
    QSet<qint32> NumerosEnAttente(size_t k);
    // The lease of number `Cle` at key question k, when another entry than
    // this one's took it (`vivant`: it still runs).
    TEtatBail BailAutre(size_t k, qint32 Cle);
    // The refusal of `Cle` held by a running entry's lease.
    TDetenteurCle DetenteurEnCours(size_t k, qint32 Cle, const TEtatBail& Bail);
    // The records of the levels below key question k.
    TAttentesNiveaux Attentes(size_t k);
    // Raises ECleDejaPrise when record `Place` written as `Fiche` would
    // take a number another record holds, or a running entry's lease; notes
    // the leases the write makes void (`FBauxLaisses`).
    void VerifieCles(qint32 Place, const QByteArray& Fiche);
    // Once the record is written: the leases of the numbers it now holds
    // that their entry left, or this entry's own, are removed.
    void RetireBauxLaisses();
    // The index is read again before it is used next, and the one kept
    // beside the file, which this opening followed, no longer holds.
    void OublieIndexCles();
    // Record `Place` written as `Fiche`: the index follows.
    void NoteCles(qint32 Place, const QByteArray& Fiche);
    // At an opening for entry, under the writers' lock (`fd` the data file
    // `chemin` open): takes the index kept beside the file, brought up to
    // what other stations wrote since as their marks name it, and notes the
    // mark the file bears. `verrous`: the file system keeps locks.
    void RepriseIndexCles(const QString& chemin, int fd, bool verrous);
    // Before each write of an opening for entry (the record at byte
    // `position` of a file of `tailleAvant` bytes): its own mark beside the
    // file before the first, naming the size it starts from and, for an
    // opening made for that one store, the record when it is written again
    // in place, so that an index another station kept follows what it
    // wrote. An opening that may write again in place more than it named
    // says so before it does: every index kept is then read whole.
    void MarqueAvantEcriture(qint64 position, qint64 tailleAvant);
    // Writes this opening's mark, before the marks it found; false, the
    // mark to be no more written, when it cannot.
    bool EcritPassage();
    // At the closing of an opening for entry, before the lock goes: the
    // index is kept for the next opening when it holds what the file does
    // (`Ferme`: the journal was closed).
    void GardeIndexCles(bool Ferme);
    void LireServeur(qint32 n);
    void LireBloc(qint32 debut);
    // The old-layout read cache holds respondent n (1-based) once this returns.
    void AssureBloc(qint32 n);
    // AssureBloc when the block does not serve n.
    void ChangeBloc(qint32 n);
    // What every partial read of respondent n sets first.
    void DebutLecturePartielle(qint32 n);
    // litVariable's road for one question; false, having changed nothing,
    // where the general road must serve.
    bool LitColonne(qint32 n, const std::vector<qint32>& Questions, TvultarParam& recepteur, qint32 Version);
    // litVariable's general road, for any list of questions.
    void LitVariables(qint32 n, const std::vector<qint32>& Questions, TvultarParam& recepteur,
                      qint32 Version);
    qint64 DebutQuestionAncien(qint32 question) const;
    // Record n (1-based) of a record-stream file, `TailleIndividu` bytes
    // (`t`), from the read-ahead block (read when it does not hold n).
    const char* FicheFlux(qint32 n, qint64 t);
    // FicheFlux when the block does not serve n: reads the block that starts at n.
    const char* LitBlocFlux(qint32 n);
    void OublieBlocFlux();
    qint32 QSuivante(qint32 Actu, std::vector<qint32>& vues);
    bool EvalueTerme(const QString& Terme);

    bool FUseOptimChargement = false;
    TVultarCustomOpen* FObjOptimisation = nullptr;
    // The column cache when partial reads go through it, else null.
    TVultarOpen* CacheColonnes();
    bool FUseTCPClient = false;
    std::unique_ptr<TRD_Obj_TCP_ClientVultar> FTCPClient;
    std::unique_ptr<TVultarValPlus> FLesValPlus;
    std::unique_ptr<TClesFichier> FCles;
    // The opening for entry: its data file's name and the mark it wrote
    // (tvultarsaisie_cles.cpp).
    struct TEtatCles
    {
        QString chemin;
        bool verrous = false;  // the file system keeps locks
        bool aMarquer = false; // the file has numbers to index
        bool marquee = false;  // this opening marked the file before its first write
        QByteArray marque;     // the name its mark gave it; empty: none
        QByteArray marqueLue;  // the name of the last opening the mark found named
        QByteArray histoire;   // the marks found, to be named after its own
        qint32 debut = 0;      // the records the file held before its first write
        qint32 place = 0;      // the record it wrote again (1-based), 0 for none
        bool toutes = false;   // it may write any again
        bool unique = false;   // opened for one store, closed after it
    };
    TEtatCles FEtatCles;
    QByteArray FEntree;
    // The questionnaire file as it was when last found to lay records out as
    // `Param` does; empty before the first store.
    QByteArray FQuestionnaireVerifie;
    // Key question (file position) and number of each lease a store being
    // made makes void.
    std::vector<std::pair<qint32, qint32>> FBauxLaisses;
    qint64 FLecturesCles = 0;
    qint64 FSuivisCles = 0;
    TOnNotifyErrorSaisie FOnError;
    TOnNotifyVersionSaisie FOnVersionInformation;
    qint32 FVersion = 1;
    // The open file in direct mode and for every new-layout file; holds the
    // advisory lock of a read-write opening.
    std::unique_ptr<TFluxSaisie> FFichier;
    // The side journal of a read-write opening (every record write goes
    // through it), else null.
    std::unique_ptr<TJournalFiches> FJournal;
    // A failed write of this opening the disk would not let be undone: what
    // to put back before anything else is written.
    struct Remise
    {
        bool due = false;
        qint64 position = 0;
        QByteArray ancien;
        qint64 tailleAvant = 0;
    } FRemise;
    bool FReadOnly = true;
    bool FRefusDitParAppelant = false;
    bool FOuvert = false;
    QString Fextension = QStringLiteral("S01");
    TvultarParam* FParam = nullptr;
    qint32 FNbIndividu = 0;
    qint32 IndivDePass = 0;
    qint32 AncIndividu = -1;
    qint32 FIndividu = 0;
    qint64 FTailleFichier = 0;
    // The record of the last whole read (old layout, direct mode).
    QByteArray FFicheLue;
    // Records read ahead for partial reads of a record-stream file.
    QByteArray FBlocFlux;
    // The old layout's block of TailleCache records starting with
    // respondent AncIndividu, positions counted from 1; made at the first
    // block read.
    std::unique_ptr<TGrosArray> FBlocAncien;
    qint32 FBlocFluxDebut = -1;
    qint32 FBlocFluxNombre = 0;
    // Its bytes and the record size it was read for, while FBlocFluxNombre
    // is not 0.
    const char* FBlocFluxOctets = nullptr;
    qint64 FBlocFluxTaille = 0;
    // When the block was read, by the monotonic coarse clock (ns).
    qint64 FBlocFluxLu = 0;
    bool FVisible = true;
    bool FUtiliseRed = true;
    bool FChargementMemoire = false;
    TMemorySaisie FFileMemory;
    bool FRechargementMemoire = false;
    bool FEnregistrementFichier = true;
    bool Fincoherence = false;
    // Respondents (1-based) the journal's entries name without explaining
    // their bytes, found by the last opening.
    QList<qint32> FDouteux;
    QString FMotifRefus;
    // A failed opening: its reason as a number and in words.
    void Refus(qint32 erreur, const QString& motif);
    // The words for a lock another opening holds over records of this file.
    QString TexteConflit(const EntreesSorties::TConflitVerrou& conflit) const;
    // Opens the file for a store when it is closed; raises the reason when
    // it does not open.
    void OuvrePourEnregistrer();
};
