#pragma once
#include "platform/exception.h"

#include <memory>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

class TVultarQuestion;
class TvultarParam;
class TvultarSsQuest;

// The enclosing questionnaire's question (display position) whose integer
// value ties the sub-questionnaire's records to their respondent: the
// settings item's `QuestionIndex`, the first question without one.
qint32 QuestionCleSsQuest(const TvultarSsQuest& Q);

// The record that holds a number another record was to take, as the
// operator knows it.
struct TDetenteurCle
{
    qint32 Question = 0; // the key question (display position)
    qint32 Cle = 0;
    qint32 Place = 0; // the record that holds it (1-based); 0 for none
    QString Texte;    // its first text answer, empty when it has none
    QString Fichier;  // the data file's name ("FOYERS.S01")
    // A record of a level below (its first question a key cell: a member):
    // the number and the data file of the record it belongs to.
    bool Membre = false;
    qint32 CleParent = 0;
    QString FichierParent;
    // No record holds it, but an entry still running on a station (`Poste`,
    // since `Depuis`) has stored records under it before its own record:
    // the number is that entry's.
    bool EnCours = false;
    QString Poste;
    QDateTime Depuis;
    // The number to offer: the lowest above `Cle` that ties nothing, else
    // the lowest from the bottom, within the numbers the question takes
    // (`BorneMin` to `BorneMax`); 0 when none is free there.
    qint32 Libre = 0;
    qint32 BorneMin = 0;
    qint32 BorneMax = 0;

    // A record or a running entry holds it.
    bool Tenu() const { return Place > 0 || EnCours; }
};

// Whether `Q` is one of the text questions a record is named by for the
// operator (its first answered one): a plain text, not a wide or memo text.
bool NommeEnregistrement(const TVultarQuestion& Q);

// How the operator knows record `D`: a member by its first text answer
// and the record it belongs to ("le membre « Léa » rattaché à la clé 7 du
// fichier FOYERS.S01 (enregistrement 2 du fichier MEMBRES.S01)"), a
// respondent by its number and first text answer ("l'individu 3 « Jean »
// du fichier FOYERS.S01"); after `Preposition` "de" or "à" the article
// contracts as French has it ("du membre", "à l'individu").
QString DesigneDetenteur(const TDetenteurCle& D, const QString& Preposition = QString());

// The refusal of a number another record holds, naming that record, the
// rule and the number that is free.
QString TexteCleDejaPrise(const TDetenteurCle& Detenteur);
// The end of a refusal: " Tapez un autre numéro : le 13 est libre.", or,
// when no number the question takes is free, " Aucun numéro de 1 à 999
// n'est libre."; empty when nothing is known of it.
QString TexteNumeroLibre(const TDetenteurCle& Detenteur);

// A record refused because its number ties what is not its own (another
// record of its data file holds it): nothing was written. The road that
// stored it puts the operator back on that number, the free one offered.
class ECleDejaPrise : public Exception
{
public:
    explicit ECleDejaPrise(TDetenteurCle Detenteur);
    // The same refusal said otherwise (records of a level below that the
    // number would take, the operator's own choice not to take them).
    ECleDejaPrise(TDetenteurCle Detenteur, const QString& Texte);
    QString ClassName() const override { return QStringLiteral("ECleDejaPrise"); }
    const TDetenteurCle& Detenteur() const { return FDetenteur; }

private:
    TDetenteurCle FDetenteur;
};

// The numbers a data file's records hold at the questions that tie the
// records of a level below (a household's number; a member's number when
// members have children): no two records hold one of them, since the
// records below would be both's. A key cell (the first question of a
// level below) is no such question: the members of one household share it
// by design. The key cell is indexed too, by the short name and the number
// it holds: the records of this file that wait under a number of the level
// above are found by it, not by reading the file.
//
// The data file keeps one while it is open, read from the key cells of its
// records alone (the questions' own cell readers over the record bytes,
// nothing else decoded) and kept up to date by its own stores: under the
// writers' lock no other station writes, so that a store checks its number
// against what the file holds then at the cost of a look-up. The index
// itself (`Index`) is shared: the process keeps the last one beside the
// file for whichever opening of it comes next (see TvultarSaisie).
class TClesFichier
{
public:
    TClesFichier();
    ~TClesFichier();
    TClesFichier(const TClesFichier&) = delete;
    TClesFichier& operator=(const TClesFichier&) = delete;

    // The key questions of `Param`, found again when it is another
    // questionnaire: its settings items name them, read from its settings
    // file when `Param` was opened without them. `Flux`: records are
    // record streams (else the old layout).
    void Prepare(TvultarParam& Param, bool Flux);
    // The key questions as file positions (1-based); none for most files.
    const std::vector<qint32>& Questions() const { return FPositions; }
    // The questionnaire starts with a key cell (a level below another).
    bool ACleParent() const { return FCleParent != nullptr; }
    // What the index is read by: an index read by other readers (another
    // questionnaire, another layout) says nothing of this one.
    const QByteArray& Signature() const { return FSignature; }
    // The display position of key question k (0-based in `Questions`).
    qint32 QuestionAffichee(size_t k) const;
    // The numbers key question k may take (its bounds): [1, INT32_MAX] but
    // for a whole number with bounds or a field of few digits.
    void Bornes(size_t k, qint32& Min, qint32& Max) const;
    // The sub-questionnaires whose records key question k ties, as their
    // questions name them (without extension).
    QStringList SousQuestionnaires(size_t k) const;

    // The value key question k holds in record `Fiche` of `Taille` bytes; 0
    // when the record does not hold its whole cell.
    qint32 Valeur(size_t k, const char* Fiche, qint64 Taille);
    // Its first text answer, empty when none.
    QString PremierTexte(const char* Fiche, qint64 Taille);
    // Its key cell, when the questionnaire starts with one (whether or not
    // it has key questions): the short name and the number of the record
    // it belongs to.
    bool CleParent(const char* Fiche, qint64 Taille, QString& Nom, qint32& Cle);

    // ---- the index -------------------------------------------------------------
    struct Index;
    // Records 1 to `Nombre` noted, in order, since `Commence`.
    bool Indexe() const;
    qint32 NombreIndexe() const;
    // `Nombre`: the records about to be noted.
    void Commence(qint32 Nombre);
    // Record `Place` (1-based) as the file now holds it: the next one, or
    // one written again.
    void Note(qint32 Place, const char* Fiche, qint64 Taille);
    void Termine();
    // Lets the index go: a new one is read when next needed.
    void Oublie();
    // The index, to be kept beside the file; one kept, taken as this
    // file's (its signature checked by the caller).
    std::shared_ptr<Index> Partage() const { return FIndex; }
    void Adopte(std::shared_ptr<Index> Index);
    // The value key question k holds at record `Place` (indexed).
    qint32 ValeurA(size_t k, qint32 Place) const;
    // A record other than `Sauf` whose key question k holds `Cle`, 0 when
    // none (nor for a value of 0 or less, which ties nothing).
    qint32 Detenteur(size_t k, qint32 Cle, qint32 Sauf) const;
    // The lowest number above `Apres` that no record holds at key question k.
    qint32 Libre(size_t k, qint32 Apres) const;
    // Whether a record holds `Cle` at key question k.
    bool Tenu(size_t k, qint32 Cle) const;
    // Every number (1 or more) key question k holds.
    QList<qint32> Tenues(size_t k) const;
    // The records (1-based, in order) whose key cell ties them to the data
    // file of short name `NomCourt` by `Cle` (1 or more).
    QList<qint32> Rattaches(const QString& NomCourt, qint32 Cle) const;
    bool Attend(const QString& NomCourt, qint32 Cle) const;
    // Every number (1 or more) the key cells tie to `NomCourt` by.
    QSet<qint32> NumerosRattaches(const QString& NomCourt) const;

private:
    struct Lecteur;
    std::unique_ptr<Lecteur> NouveauLecteur(TVultarQuestion& q) const;
    // The key cell's short name (as its bytes) and number, read in place.
    bool LitCleParent(const char* Fiche, qint64 Taille, QByteArray& Nom, qint32& Cle) const;
    // The value the key cell's column holds for a short name and a number.
    qint64 ValeurParent(const QByteArray& Nom, qint32 Cle) const;

    const TvultarParam* FParam = nullptr;
    QString FNom;
    qint32 FNbQuestions = -1;
    bool FFlux = true;
    qint32 FVersion = 0;
    std::vector<qint32> FPositions;
    std::vector<qint32> FAffichees;
    std::vector<std::pair<qint32, qint32>> FBornes;
    std::vector<QStringList> FSousQuestionnaires;
    std::vector<std::unique_ptr<Lecteur>> FLecteurs;
    // The questions whose answers are texts, in file order, read only for a
    // refusal; and the key cell, when the questionnaire starts with one.
    std::vector<std::unique_ptr<Lecteur>> FTextes;
    std::unique_ptr<Lecteur> FCleParent;
    QByteArray FSignature;

    std::shared_ptr<Index> FIndex;
};
