/*
 * Runs a side store as a questionnaire of its own, FParam, with a data file, FSaisie, that works
 * through it. Open loads the structure, has the concrete class check its columns, then opens the
 * data file when there is one. Lookups go through the key index FListIndiv, built on the first
 * search, and fall back to reading the records one by one; a hit in Recherche leaves its record
 * current for the caller to read or rewrite. New records are written with EcrireFiche and indexed
 * afterwards. The last functions remake the structure file and hand the concrete stores to the
 * questionnaire class.
 */
#include "respondents/tvultarobjinternecustom.h"

#include "base/tunentier.h"
#include "platform/fichiercompagnon.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarobjinterne.h"
#include "respondents/tvultarobjinternemetadatas.h"
#include "respondents/tvultarsaisie.h"

#include <QFile>
#include <QTemporaryDir>

TVultarObjInterneCustom::TVultarObjInterneCustom(TObject* aOwner)
{
    if (aOwner) {
        FOwner = dynamic_cast<TvultarParam*>(aOwner);
        if (!FOwner)
            throw EObjInterne(QStringLiteral("Erreur Owner doit être du type TVultarParam"));
    }
    FParam = std::make_unique<TvultarParam>();
    // The store's own questionnaire never has side stores of its own.
    FParam->SetAutoCreateFichierExterne(false);
    FSaisie = std::make_unique<TvultarSaisie>();
    // FSaisie uses FParam without owning it. FParam is declared first in the class, so it is
    // destroyed last and the pointer stays valid throughout.
    FSaisie->SetParam(FParam.get());
    // The index owns the TUnEntier numbers it is given, so each entry needs an object of its own.
    FListIndiv.SetOwnsObjects(true);
}

TVultarObjInterneCustom::~TVultarObjInterneCustom()
{
    // An exception leaving a destructor would end the program, so failures while closing stop
    // here.
    try {
        FSaisie->SetOuvert(false);
        FParam->SetEstOuvert(false);
    } catch (...) {
        // Nobody to report to; the files are closed by their destructors.
    }
}

// Must run from the concrete constructor: the extensions come from virtual calls, which during the
// base constructor would still give the base class's values.
void TVultarObjInterneCustom::Preparer()
{
    FParam->SetNom(Fichier());
    FParam->SetExtension(GetExtensionStructure());
    FSaisie->SetExtension(GetExtensionDonnees());
    FReadOnly = true;
    fAutoSave = true;
}

QString TVultarObjInterneCustom::GetNomFichierStructure(const QString& FichierP) const
{
    if (FichierP.isEmpty())
        return QString();
    return ChangeFileExt(FichierP, QLatin1Char('.') + GetExtensionStructure());
}

// The derived name is kept until Close clears it, so a renamed owner is only followed after a
// Close.
QString TVultarObjInterneCustom::Fichier()
{
    if (FFichier.isEmpty() && FOwner && !FOwner->Nom().isEmpty())
        FFichier = GetNomFichierStructure(FOwner->GetNomFichier());
    return FFichier;
}

QString TVultarObjInterneCustom::MessageEndommage() const
{
    return QStringLiteral("Fichier annexe endommagé : %1");
}

// ---- opening ------------------------------------------------------------------

bool TVultarObjInterneCustom::Open()
{
    std::lock_guard verrou(SectCrit);
    fAutoSave = true;
    const QString f = Fichier();
    // Already open on the same file: returning here keeps the key index, which the full path below
    // empties.
    if (!f.isEmpty() && FParam->Nom() == ChangeFileExt(f, QString()) && FParam->EstOuvert() &&
        FSaisie->Ouvert())
        return true;

    FSaisie->SetOuvert(false);
    FParam->SetEstOuvert(false);
    // Keys of another file, or of a file changed while closed, would point
    // at the wrong records: the index is rebuilt on demand.
    FListIndiv.Clear();
    FParam->SetNom(f);
    FParam->SetExtension(GetExtensionStructure());
    if (f.isEmpty())
        return false;
    QString erreur;
    // The handler refers to the local variable erreur, so it must be removed on both ways out
    // before this function ends.
    FParam->SetOnError([&erreur](TvultarParam*, qint32, const QString& texte) { erreur = texte; });
    try {
        FParam->SetEstOuvert(true);
    } catch (const Exception& e) {
        FParam->SetOnError(nullptr);
        // A second failure while closing is dropped so that the first one, the real cause, is what
        // the caller gets.
        try {
            FParam->SetEstOuvert(false);
        } catch (...) {
        }
        throw EObjInterne(MessageEndommage().arg(f) + QStringLiteral(" (") + e.Message() + u')');
    }
    FParam->SetOnError(nullptr);
    if (!FParam->EstOuvert()) {
        // A structure file that exists but does not read is damage; a
        // missing one only leaves the store closed.
        if (FileExists(FParam->GetNomFichier()))
            throw EObjInterne(MessageEndommage().arg(f) +
                              (erreur.isEmpty() ? QString() : QStringLiteral(" (") + erreur + u')'));
        return false;
    }
    // A structure with the wrong columns must not stay open, because the concrete stores cast its
    // questions without checking them again.
    try {
        VerifierStructure();
    } catch (...) {
        FParam->SetEstOuvert(false);
        throw;
    }
    FSaisie->SetReadOnly(FReadOnly);
    OuvrirSaisieSiExiste();
    return IsOpened();
}

// A data file already open is accepted in whatever mode it has. To change the mode, close it
// first, as OpenForRead and OpenForWrite do.
bool TVultarObjInterneCustom::OuvrirSaisieSiExiste()
{
    if (FSaisie->Ouvert())
        return true;
    if (!FParam->EstOuvert())
        return false;
    const QString d = ChangeFileExt(Fichier(), QLatin1Char('.') + GetExtensionDonnees());
    FSaisie->SetReadOnly(FReadOnly);
    if (!FileExists(d))
        return false;
    FSaisie->SetNomComplet(d);
    FSaisie->SetOuvert(true);
    return FSaisie->Ouvert();
}

// The questionnaire stays open, so a later NombreFiches or search can open the data file again on
// its own.
bool TVultarObjInterneCustom::Close()
{
    std::lock_guard verrou(SectCrit);
    FSaisie->SetOuvert(false);
    FListIndiv.Clear();
    FFichier.clear();
    return true;
}

void TVultarObjInterneCustom::OpenForRead()
{
    std::lock_guard verrou(SectCrit);
    FReadOnly = true;
    FSaisie->SetOuvert(false);
    OuvrirSaisieSiExiste();
}

void TVultarObjInterneCustom::OpenForWrite()
{
    std::lock_guard verrou(SectCrit);
    FReadOnly = false;
    FSaisie->SetOuvert(false);
    OuvrirSaisieSiExiste();
}

bool TVultarObjInterneCustom::IsOpened() const
{
    return FParam->EstOuvert() && FSaisie->Ouvert();
}

bool TVultarObjInterneCustom::IsSaisieOpened() const
{
    return FSaisie->Ouvert();
}

bool TVultarObjInterneCustom::ReadOnly()
{
    std::lock_guard verrou(SectCrit);
    // Close forgets the file name and only an owner lets Fichier derive it again, so a store
    // without an owner is not reopened here.
    if (FOwner && FSaisie->Ouvert() && FSaisie->ReadOnly() != FReadOnly) {
        Close();
        Open();
    }
    return FReadOnly;
}

void TVultarObjInterneCustom::SetReadOnly(bool Value)
{
    std::lock_guard verrou(SectCrit);
    FReadOnly = Value;
    if (FOwner && FSaisie->Ouvert() && FSaisie->ReadOnly() != FReadOnly) {
        Close();
        Open();
    }
}

// ---- records --------------------------------------------------------------------

qint32 TVultarObjInterneCustom::NombreFiches()
{
    if (!FParam->EstOuvert())
        return 0;
    if (!FSaisie->Ouvert() && !OuvrirSaisieSiExiste())
        return 0;
    return FSaisie->NombreIndividu();
}

// Callers see a failed read as an EObjInterne naming the data file. That type is caught first
// because it is itself an Exception and would otherwise be wrapped twice.
void TVultarObjInterneCustom::LireFiche(qint32 n)
{
    try {
        FSaisie->SetIndividu(0);
        FSaisie->SetIndividu(n);
    } catch (const EObjInterne&) {
        throw;
    } catch (const Exception& e) {
        throw EObjInterne(MessageEndommage().arg(FSaisie->NomComplet()) + QStringLiteral(" (") + e.Message() +
                          u')');
    }
}

bool TVultarObjInterneCustom::EcrireFiche(qint32 Place)
{
    if (FReadOnly || !FParam->EstOuvert())
        return false;
    if (!FSaisie->Ouvert()) {
        const QString d = ChangeFileExt(Fichier(), QLatin1Char('.') + GetExtensionDonnees());
        FSaisie->SetNomComplet(d);
        FSaisie->SetReadOnly(false);
        // The data file is made only when the first record is written; until then the store may
        // have a structure alone.
        if (!FileExists(d))
            FSaisie->Fabrique();
        FSaisie->SetOuvert(true);
    }
    if (!FSaisie->Ouvert())
        return false;
    FSaisie->Enregistrer(Place);
    // No record is current after a write, so the next access has to read its record from the file.
    FSaisie->SetIndividu(0);
    return true;
}

// The number stored is the current record count, which is the new record's own number only right
// after an append: call it straight after EcrireFiche(-1). With two records in the file before,
// the new one is indexed as 3.
void TVultarObjInterneCustom::AjouterCle(qint32, const QString& Cle, const QString&)
{
    if (!FListIndiv.Exists(Cle))
        FListIndiv.Add(Cle, new TUnEntier(FSaisie->NombreIndividu()));
}

// A missing column still leaves its separator: columns 1, 2 and 3 without the second give "A||C",
// so the other parts keep their places.
QString TVultarObjInterneCustom::CleCourante(const std::vector<qint32>& Champs)
{
    QString cle;
    for (size_t i = 0; i < Champs.size(); ++i) {
        if (i > 0)
            cle += u'|';
        if (TVultarQuestion* q = FParam->GetQuestion(Champs[i]))
            cle += q->GetAsString();
    }
    return cle;
}

// Every record gets an entry, duplicates included. The searches rely on this when they compare the
// entry count with the record count: keys A, B, A give three entries for three records.
void TVultarObjInterneCustom::ConstruireIndexSur(const std::vector<qint32>& Champs)
{
    const qint32 n = NombreFiches();
    FListIndiv.ReInit(n, -1);
    for (qint32 i = 1; i <= n; ++i) {
        LireFiche(i);
        FListIndiv.Add(CleCourante(Champs), new TUnEntier(i));
    }
    if (FSaisie->Ouvert())
        FSaisie->SetIndividu(0);
}

qint32 TVultarObjInterneCustom::Recherche(const QString& Valeur, qint32 NumChamp)
{
    return Recherche(Valeur, std::vector<qint32>{NumChamp});
}

// Champs serves only the scan at the end; the index answers by the columns ConstruireIndex used,
// so both should name the same ones.
qint32 TVultarObjInterneCustom::Recherche(const QString& Valeur, const std::vector<qint32>& Champs)
{
    if (Valeur.isEmpty() || !FParam->EstOuvert())
        return -1;
    // With three records and an empty index, the first pass builds it and the second either finds
    // the key or sees 3 entries for 3 records and returns -1. An index of 2 entries for 3 records
    // proves nothing, so the scan decides.
    for (int essai = 0; essai < 2; ++essai) {
        TObject* objet = nullptr;
        if (FListIndiv.Exists(Valeur, objet) && objet && OuvrirSaisieSiExiste()) {
            const qint32 n = static_cast<TUnEntier*>(objet)->Entier();
            LireFiche(n);
            return n;
        }
        const qint32 total = NombreFiches();
        // A complete index that lacks the key: no record holds it.
        if (total == FListIndiv.Count())
            return -1;
        if (FListIndiv.Count() == 0 && essai == 0) {
            ConstruireIndex();
            continue;
        }
        break;
    }
    const qint32 total = NombreFiches();
    for (qint32 n = 1; n <= total; ++n) {
        LireFiche(n);
        if (CleCourante(Champs).compare(Valeur, Qt::CaseInsensitive) == 0)
            return n;
    }
    return -1;
}

std::vector<qint32> TVultarObjInterneCustom::RechercheIndividus(const QString& Valeur,
                                                                const std::vector<qint32>& Champs)
{
    std::vector<qint32> resultat;
    if (Valeur.isEmpty() || !FParam->EstOuvert())
        return resultat;
    // Takes the same steps as Recherche, but an index hit gives only the numbers and reads no
    // record; the caller reads each one itself.
    for (int essai = 0; essai < 2; ++essai) {
        std::vector<TObject*> objets;
        FListIndiv.ObjectsOf(Valeur, objets);
        if (!objets.empty()) {
            // An entry without an object gives -1, which callers must skip.
            for (TObject* o : objets)
                resultat.push_back(o ? static_cast<TUnEntier*>(o)->Entier() : -1);
            return resultat;
        }
        const qint32 total = NombreFiches();
        if (total == FListIndiv.Count())
            return resultat;
        if (FListIndiv.Count() == 0 && essai == 0) {
            ConstruireIndex();
            continue;
        }
        break;
    }
    const qint32 total = NombreFiches();
    for (qint32 n = 1; n <= total; ++n) {
        LireFiche(n);
        if (CleCourante(Champs).compare(Valeur, Qt::CaseInsensitive) == 0)
            resultat.push_back(n);
    }
    return resultat;
}

// ---- structure file -----------------------------------------------------------

TvultarParam* TVultarObjInterneCustom::OwnerOuvert(std::unique_ptr<TvultarParam>& temporaire)
{
    if (!FOwner)
        return nullptr;
    // A closed owner is left closed. The copy read instead belongs to temporaire, so the returned
    // pointer is good only as long as the caller keeps that variable.
    if (FOwner->EstOuvert())
        return FOwner;
    temporaire = std::make_unique<TvultarParam>();
    temporaire->SetAutoCreateFichierExterne(false);
    temporaire->SetNom(FOwner->Nom());
    temporaire->SetExtension(FOwner->Extension());
    temporaire->SetEstOuvert(true);
    return temporaire->EstOuvert() ? temporaire.get() : nullptr;
}

TvultarParam* TVultarObjInterneCustom::RecommencerStructure(std::unique_ptr<TvultarParam>& temporaire)
{
    const QString f = Fichier();
    if (!FOwner || f.isEmpty())
        return nullptr;
    // Both files are closed before the structure is removed, and the index goes too, since its
    // numbers belong to the closed data file.
    FSaisie->SetOuvert(false);
    FParam->SetEstOuvert(false);
    FListIndiv.Clear();
    if (FileExists(f))
        QFile::remove(ResolveExistingPath(f));
    return OwnerOuvert(temporaire);
}

bool TVultarObjInterneCustom::SauverStructure(TvultarParam& structure, qint32 version)
{
    // The structure questionnaire shares the owner's base name: saved in
    // place, its side files (short labels, syntax) would replace the owner's.
    QTemporaryDir brouillon;
    if (!brouillon.isValid())
        throw EObjInterne(QStringLiteral("Impossible de créer le fichier %1").arg(Fichier()));
    // This renames the questionnaire passed in, so callers should give one built for the purpose,
    // never the owner.
    structure.SetNom(brouillon.filePath(QStringLiteral("structure")));
    structure.SetExtension(GetExtensionStructure());
    structure.sauvegarde(version);
    QByteArray octets;
    TEtatCompagnon etat;
    if (!LitFichierOrdinaire(structure.GetNomFichier(), octets, TLien::NonSuivi, &etat))
        throw EObjInterne(QStringLiteral("Impossible de créer le fichier %1 (%2)")
                              .arg(Fichier(), TexteRefusLecture(structure.GetNomFichier(), etat)));
    // Only the structure's bytes are copied beside the owner; the side files vanish with the
    // temporary folder when the function returns.
    EcritCompagnon(ResolvePathForWrite(Fichier()), octets);
    return FileExists(Fichier());
}

// ---- makers -----------------------------------------------------------------------

void RegisterObjInterneClasses()
{
    // Each store keeps a plain pointer to the questionnaire it is made for, which must therefore
    // outlive it.
    TvultarParam::SetFabriquesObjInterne(
        [](TvultarParam& owner) -> std::unique_ptr<IObjInterneMemoText> {
            return std::make_unique<TVultarObjInterne>(&owner);
        },
        [](TvultarParam& owner) -> std::unique_ptr<IObjInterneMetaDatas> {
            return std::make_unique<TVultarObjInterneMetaDatas>(&owner);
        });
}
