#include "respondents/tvultarinfofichieritem.h"

#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/tdatetime.h"
#include "platform/winpath.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <limits>
#include <typeinfo>
#include <QFileInfo>
#include <QMutexLocker>

namespace {
double Maintenant()
{
    return DateTimeToDouble(Clock::Current().Now());
}
} // namespace

TVultarInfoFichierItem::TVultarInfoFichierItem()
    : FParam(std::make_unique<TvultarParam>()), FSaisie(std::make_unique<TvultarSaisie>())
{
    FParam->SetUseOptimChargement(false);
    FSaisie->SetUseOptimChargement(false);
    FSaisie->SetParam(FParam.get());
}

TVultarInfoFichierItem::~TVultarInfoFichierItem()
{
    // The data file closes before the questionnaire it refers to goes.
    FSaisie.reset();
}

QString TVultarInfoFichierItem::FichierP() const
{
    return ChangeFileExt(FFichierDonnees, QStringLiteral(".p"));
}

bool TVultarInfoFichierItem::EstOuvert() const
{
    return FParam->EstOuvert() && FSaisie->Ouvert();
}

void TVultarInfoFichierItem::SetFichierDonnees(const QString& Fichier)
{
    QMutexLocker verrou(&FCriticalSection);
    FFichierDonnees = Fichier;
}

bool TVultarInfoFichierItem::OuvreFichier(const QString& Fichier)
{
    QMutexLocker verrou(&FCriticalSection);
    FFichierDonnees = Fichier;
    // Widths are asked again of the questionnaire as it opens now.
    std::fill(FLargeurs.begin(), FLargeurs.end(), -1);
    FSaisie->SetOuvert(false);
    FParam->SetEstOuvert(false);
    FParam->SetGereStx(true);
    FSaisie->SetNomComplet(Fichier);
    bool ok = false;
    try {
        FParam->SetEstOuvert(true);
        FSaisie->SetOuvert(true);
        ok = EstOuvert() && !FSaisie->Incoherence();
    } catch (const Exception&) {
        ok = false;
    }
    if (ok) {
        FDateOuverture = Maintenant();
        ++FNbOuvertures;
        // Whatever changed while the item held the file closed shows now.
        CheckFile();
    } else {
        FDateOuverture = 0.0;
        CloseFiles(true);
    }
    return ok;
}

bool TVultarInfoFichierItem::AssureOuvert()
{
    return EstOuvert() || OuvreFichier(FFichierDonnees);
}

void TVultarInfoFichierItem::CheckFile()
{
    QMutexLocker verrou(&FCriticalSection);
    const QFileInfo info(ResolveExistingPath(FFichierDonnees));
    if (!info.exists())
        return;
    const QDateTime ecriture = info.lastModified();
    if (ecriture.isValid())
        FDateFichier = DateTimeToDouble(ecriture);
    // The data file's own block of records may predate the write too.
    FSaisie->SetOuvert(FSaisie->Ouvert());
}

void TVultarInfoFichierItem::CloseFiles(bool Forcer)
{
    QMutexLocker verrou(&FCriticalSection);
    if (FNbOuvertures > 0)
        --FNbOuvertures;
    if (Forcer || FNbOuvertures <= 0) {
        FSaisie->SetOuvert(false);
        FParam->SetEstOuvert(false);
        FNbOuvertures = 0;
    }
}

void TVultarInfoFichierItem::ClearSansVerrou()
{
    CloseFiles(true);
    FColonnes.Clear();
    FBufferRecord.reset();
    FEtats.clear();
    FEtats.shrink_to_fit();
    FPositions.clear();
    ReindexeColonnes();
    FDatesGroupes.clear();
    FFlux = false;
    FVueBloc = TMemoryStream();
    FDernierIndividu = -1;
    FDernieresQuestions.clear();
    FTailleIndividu = 0;
    FTailleBuffer = 0;
    FPositionBuffer = 1;
    FDateOuverture = 0.0;
    FNbOuvertures = 0;
}

void TVultarInfoFichierItem::Clear()
{
    QMutexLocker verrou(&FCriticalSection);
    ClearSansVerrou();
}

void TVultarInfoFichierItem::Assign(const TVultarInfoFichierItem& Source)
{
    if (&Source == this)
        return;
    QMutexLocker verrou(&FCriticalSection);
    ClearSansVerrou();
    FParam->SetNom(Source.FParam->Nom());
    FFichierDonnees = Source.FFichierDonnees;
    FSaisie->SetNomComplet(FFichierDonnees);
    FColonnes.Assign(Source.FColonnes);
    ReindexeColonnes();
}

qint32 TVultarInfoFichierItem::Largeur(qint32 question) const
{
    return qint32(FParam->QuestionFichier(question - 1)->GetTailleQuestion());
}

qint32 TVultarInfoFichierItem::LargeurColonne(int indice)
{
    qint32& largeur = FLargeurs[size_t(indice)];
    if (largeur < 0)
        largeur = Largeur(FColonnes.GetEntier(indice));
    return largeur;
}

void TVultarInfoFichierItem::AjouteColonne(qint32 q)
{
    FColonnes.Add(q);
    ReindexeColonnes();
}

void TVultarInfoFichierItem::ReindexeColonnes()
{
    const size_t nombre = size_t(FColonnes.Count());
    // Columns copied from another item have no cell for anyone yet.
    FPositions.resize(nombre);
    for (std::vector<qint32>& colonne : FPositions)
        colonne.resize(FEtats.size(), 0);
    FLargeurs.resize(nombre, -1);
    FIndices.clear();
    for (size_t i = 0; i < nombre; ++i) {
        const qint32 q = FColonnes.GetEntier(int(i));
        if (q < 1)
            continue;
        if (size_t(q) >= FIndices.size())
            FIndices.resize(size_t(q) + 1, 0);
        // A question listed twice is found at its first column.
        if (FIndices[size_t(q)] == 0)
            FIndices[size_t(q)] = qint32(i + 1);
    }
}

void TVultarInfoFichierItem::Agrandit(qint64 taille)
{
    // Cell positions are stored as int32: a block that could not be
    // addressed is refused before anything is allocated.
    if (taille > std::numeric_limits<qint32>::max())
        throw Exception(QStringLiteral("Cache de colonnes trop volumineux pour %1").arg(FFichierDonnees));
    if (taille <= FTailleBuffer && FBufferRecord)
        return;
    auto bloc = std::make_unique<TGrosArray>(taille);
    if (FBufferRecord)
        bloc->Write(1, FBufferRecord->Data(), std::min(FBufferRecord->Size(), taille));
    FBufferRecord = std::move(bloc);
    FTailleBuffer = taille;
    // The bytes are only read through it: a view, not a copy.
    FVueBloc = TMemoryStream(
        QByteArray::fromRawData(reinterpret_cast<const char*>(FBufferRecord->Data()), qsizetype(taille)));
}

qint64 TVultarInfoFichierItem::TailleSuivi() const
{
    qint64 taille = qint64(FEtats.capacity()) + qint64(FDatesGroupes.capacity() * sizeof(double));
    for (const std::vector<qint32>& colonne : FPositions)
        taille += qint64(colonne.capacity() * sizeof(qint32));
    return taille;
}

void TVultarInfoFichierItem::DimensionneIndividus(qint64 nombre)
{
    FEtats.resize(size_t(nombre), JamaisLu);
    for (std::vector<qint32>& colonne : FPositions)
        colonne.resize(size_t(nombre), 0);
    FDatesGroupes.resize(size_t((nombre + IndividusParDate - 1) / IndividusParDate), 0.0);
}

void TVultarInfoFichierItem::VerifieGroupe(qint32 Individu)
{
    const size_t groupe = size_t((Individu - 1) / IndividusParDate);
    const double date = FDatesGroupes[groupe];
    if (date == 0.0 || date >= FDateFichier)
        return;
    const size_t debut = groupe * size_t(IndividusParDate);
    const size_t fin = std::min(FEtats.size(), debut + size_t(IndividusParDate));
    for (size_t i = debut; i < fin; ++i)
        if (FEtats[i] == Lu)
            FEtats[i] = Perime;
    FDatesGroupes[groupe] = 0.0;
}

bool TVultarInfoFichierItem::DepuisBloc(qint32 n, TvultarParam& P, const std::vector<qint32>& Questions)
{
    // The positions found by the check serve the decoding (a few columns
    // at a time is the rule; more are looked up again).
    constexpr size_t Retenues = 8;
    qint32 positions[Retenues];
    for (size_t k = 0; k < Questions.size(); ++k) {
        const qint32 q = Questions[k];
        const int indice = IndiceColonne(q);
        if (indice < 0 || q > P.NbQuestionsFichier())
            return false;
        const qint32 p = FPositions[size_t(indice)][size_t(n - 1)];
        if (p == 0)
            return false;
        if (k < Retenues)
            positions[k] = p;
    }
    for (size_t k = 0; k < Questions.size(); ++k) {
        const qint32 q = Questions[k];
        const qint64 pos = k < Retenues ? positions[k] : FPositions[size_t(IndiceColonne(q))][size_t(n - 1)];
        if (pos <= FPositionBuffer)
            DecodeCellule(*P.QuestionFichier(q - 1), pos);
    }
    return true;
}

void TVultarInfoFichierItem::DecodeCellule(TVultarQuestion& question, qint64 pos)
{
    // A number, the usual column, is decoded in place when the block holds
    // its whole cell, as its own reader would: a pass over the cache comes
    // here for every respondent.
    if (&typeid(question) == &typeid(TvultarQuanti) && pos >= 1) {
        const qint64 largeur = FFlux ? TvultarParam::LargeurNombreFlux : qint64(TvultarQuanti::TailleAncienne);
        if (pos - 1 + largeur <= FBufferRecord->Size()) {
            const quint8* cellule = FBufferRecord->Data() + (pos - 1);
            auto& nombre = static_cast<TvultarQuanti&>(question);
            if (FFlux)
                nombre.LitCelluleFlux(reinterpret_cast<const char*>(cellule));
            else
                nombre.LitCelluleAncienne(cellule);
            return;
        }
    }
    if (FFlux) {
        FVueBloc.SetPosition(pos - 1);
        question.LoadRecordStream(FVueBloc);
    } else {
        question.Recup(pos, *FBufferRecord, FParam->Version());
    }
}

void TVultarInfoFichierItem::DateGroupe(qint32 n)
{
    double& date = FDatesGroupes[size_t((n - 1) / IndividusParDate)];
    if (date == 0.0)
        date = Maintenant();
}

void TVultarInfoFichierItem::PrepareCopie(const std::vector<qint32>& Questions)
{
    FCopie.resize(Questions.size());
    for (size_t k = 0; k < Questions.size(); ++k) {
        const qint32 q = Questions[k];
        const int indice = IndiceColonne(q);
        const TVultarQuestion* question = FParam->QuestionFichierLue(q - 1);
        FCopie[k] = {FFlux ? qint64(question->PosQuestion()) : qint64(question->PosBuffer()) - 1,
                     LargeurColonne(indice), indice};
    }
}

qint32 TVultarInfoFichierItem::PlaceCellule(const char* fiche, qint64 base, const CelluleACopier& c, qint32 position)
{
    const qint64 debut = base + c.decalage;
    // A record stream whose user information is longer than the layout
    // says pushes its last cells out: those are read from the file each
    // time, as they would be without the cache. So is a cell the block has
    // no room left for.
    if (debut < 0 || debut + c.largeur > FParam->TailleIndividu)
        return 0;
    if (position <= 0) {
        if (FPositionBuffer - 1 + c.largeur > FBufferRecord->Size())
            return 0;
        position = qint32(FPositionBuffer);
        FPositionBuffer += c.largeur;
    }
    FBufferRecord->Write(position, fiche + debut, c.largeur);
    return position;
}

void TVultarInfoFichierItem::CopieCellules(const char* fiche, std::vector<qint32>& Positions)
{
    const qint64 base = FFlux ? TvultarParam::DebutCellulesFlux(fiche, FParam->TailleIndividu) : 0;
    for (size_t k = 0; k < FCopie.size(); ++k)
        Positions[k] = PlaceCellule(fiche, base, FCopie[k], Positions[k]);
}

bool TVultarInfoFichierItem::LitCellules(qint32 n, TvultarParam& P, const std::vector<qint32>& Questions,
                                         std::vector<qint32>& Positions)
{
    qint32 nombre = 0;
    const char* fiche = FSaisie->FichesEnMemoire(n, nombre);
    if (!fiche)
        return false;
    PrepareCopie(Questions);
    CopieCellules(fiche, Positions);
    if (FFlux) {
        // Decoded from the record itself, as a partial read of the file
        // does: a cell left out of the block comes the same way.
        P.LoadRecordFromMemory(fiche, FParam->TailleIndividu, Questions);
        return true;
    }
    for (size_t k = 0; k < Questions.size(); ++k)
        if (Positions[k] > 0)
            DecodeCellule(*P.QuestionFichier(Questions[k] - 1), Positions[k]);
    return true;
}

bool TVultarInfoFichierItem::RemplitSuite(qint32 n, TvultarParam& P, const std::vector<qint32>& Colonnes,
                                          qint64 Place)
{
    qint32 nombre = 0;
    const char* fiche = FSaisie->FichesEnMemoire(n, nombre);
    if (!fiche)
        return false;
    const qint64 t = FParam->TailleIndividu;
    const qint64 libre = FTailleBuffer - (FPositionBuffer - 1);
    nombre = qint32(qMin(qMin<qint64>(nombre, NbIndividusSuivis() - n + 1), Place > 0 ? libre / Place : nombre));
    PrepareCopie(Colonnes);
    // What CopieCellules does for one respondent, for all of the block's at
    // once: a first pass over a file comes here for each of its records.
    size_t groupeDate = std::numeric_limits<size_t>::max();
    for (qint32 i = 0; i < qMax(nombre, 1); ++i) {
        const qint32 m = n + i;
        // Respondents already read keep their cells, stale ones included:
        // their own loads see to them.
        if (i > 0 && FEtats[size_t(m - 1)] != JamaisLu)
            continue;
        const char* f = fiche + qint64(i) * t;
        const qint64 base = FFlux ? TvultarParam::DebutCellulesFlux(f, t) : 0;
        for (const CelluleACopier& c : FCopie)
            FPositions[size_t(c.indice)][size_t(m - 1)] = PlaceCellule(f, base, c, 0);
        FEtats[size_t(m - 1)] = Lu;
        // One look at the clock per group of respondents, as DateGroupe
        // asks.
        const size_t groupe = size_t((m - 1) / IndividusParDate);
        if (groupe != groupeDate) {
            DateGroupe(m);
            groupeDate = groupe;
        }
    }
    if (FFlux) {
        P.LoadRecordFromMemory(fiche, t, Colonnes);
        return true;
    }
    for (const qint32 q : Colonnes) {
        const qint64 pos = FPositions[size_t(IndiceColonne(q))][size_t(n - 1)];
        if (pos > 0)
            DecodeCellule(*P.QuestionFichier(q - 1), pos);
    }
    return true;
}

bool TVultarInfoFichierItem::LectureSimple(qint32 n, TvultarParam& P, const std::vector<qint32>& Questions)
{
    if (!EstOuvert())
        return false;
    const qint32 nbQuestions = FParam->NbQuestionsFichier();
    std::vector<qint32>& aLire = FALire;
    std::vector<qint32>& positions = FPositionsLues;
    aLire.clear();
    positions.clear();
    qint64 place = 0;
    for (const qint32 q : Questions) {
        const int indice = IndiceColonne(q);
        if (indice < 0 || q > nbQuestions || q > P.NbQuestionsFichier())
            return false;
        if (FPositions[size_t(indice)][size_t(n - 1)] != 0 ||
            std::find(aLire.begin(), aLire.end(), q) != aLire.end())
            continue;
        aLire.push_back(q);
        positions.push_back(0);
        place += LargeurColonne(indice);
    }
    if (aLire.empty() || FPositionBuffer - 1 + place > FTailleBuffer)
        return false;
    // A pass over the file in order: the respondents the data file holds in
    // memory after this one get the same cells now, so that the pass costs
    // one look at the file per block of records rather than per respondent.
    if (FEtats[size_t(n - 1)] == JamaisLu && Sequentiel(n, Questions))
        return RemplitSuite(n, P, aLire, place);

    if (!LitCellules(n, P, aLire, positions))
        return false;
    for (size_t k = 0; k < aLire.size(); ++k)
        FPositions[size_t(IndiceColonne(aLire[k]))][size_t(n - 1)] = positions[k];
    const bool lu = FEtats[size_t(n - 1)] == Lu;
    FEtats[size_t(n - 1)] = Lu;
    DateGroupe(n);
    // A respondent read before keeps its other cells in the block.
    if (lu)
        for (const qint32 q : Questions) {
            if (std::find(aLire.begin(), aLire.end(), q) != aLire.end())
                continue;
            const qint64 pos = FPositions[size_t(IndiceColonne(q))][size_t(n - 1)];
            if (pos > 0 && pos <= FPositionBuffer)
                DecodeCellule(*P.QuestionFichier(q - 1), pos);
        }
    return true;
}

bool TVultarInfoFichierItem::ChargeColonnes(qint32 Individu, TvultarParam& P,
                                            const std::vector<qint32>& Questions)
{
    QMutexLocker verrou(&FCriticalSection);
    const qint32 n = Individu;
    if (n < 1)
        return false;
    if (Questions.empty())
        return true;
    // Everything cached and fresh: nothing else to look at. Columns known,
    // a respondent not stale and room in the block: only its missing cells
    // are read, without the bookkeeping of new columns or respondents.
    if (n <= NbIndividusSuivis() && FBufferRecord) {
        VerifieGroupe(n);
        const quint8 etat = FEtats[size_t(n - 1)];
        if ((etat == Lu && DepuisBloc(n, P, Questions)) || (etat != Perime && LectureSimple(n, P, Questions))) {
            Retient(n, Questions);
            return true;
        }
    }
    const bool ok = Charge(n, P, Questions);
    if (ok)
        Retient(n, Questions);
    return ok;
}

bool TVultarInfoFichierItem::Charge(qint32 n, TvultarParam& P, const std::vector<qint32>& Questions)
{
    // A question asked twice is one column. The lists of a load live in the
    // item: a pass over a million respondents allocates them once.
    std::vector<qint32>& demandees = FDemandees;
    demandees.clear();
    for (const qint32 q : Questions)
        if (std::find(demandees.begin(), demandees.end(), q) == demandees.end())
            demandees.push_back(q);

    // 1. Validity of the respondent's cached cells. A respondent never read
    // has nothing cached and reads what is asked; one read before the file's
    // last write reads every column again.
    bool agrandi = false;
    bool perime = false;
    qint64 nouveaux = 0;
    const bool premier = FEtats.empty();
    if (!premier) {
        if (NbIndividusSuivis() < n) {
            // The file has grown since the entries were sized.
            if (!AssureOuvert())
                return false;
            const qint64 total = FSaisie->NombreIndividu();
            if (total < n)
                return false;
            nouveaux = total - NbIndividusSuivis();
            DimensionneIndividus(total);
            agrandi = true;
        } else {
            VerifieGroupe(n);
            perime = FEtats[size_t(n - 1)] == Perime;
        }
    }
    const bool lu = !premier && !agrandi && FEtats[size_t(n - 1)] == Lu;

    // 2. Columns to add and cells to read.
    std::vector<qint32>& nouvellesColonnes = FNouvellesColonnes;
    std::vector<qint32>& aLire = FALire;
    nouvellesColonnes.clear();
    aLire.clear();
    for (const qint32 q : demandees) {
        const int indice = IndiceColonne(q);
        if (indice < 0)
            nouvellesColonnes.push_back(q);
        if (indice < 0 || !lu || FPositions[size_t(indice)][size_t(n - 1)] == 0)
            aLire.push_back(q);
    }

    if (!aLire.empty() || perime || agrandi) {
        if (!AssureOuvert())
            return false;
        const qint32 nbQuestions = FParam->NbQuestionsFichier();
        for (const qint32 q : demandees)
            if (q < 1 || q > nbQuestions)
                return false;
        const qint64 total = premier ? FSaisie->NbIndividus() : NbIndividusSuivis();
        if (n > total)
            return false;
        for (const qint32 q : nouvellesColonnes)
            AjouteColonne(q);

        // 3. A stale or new respondent reads every column again, in place;
        // a grown file may have left the data file's block of records short.
        if (agrandi)
            FSaisie->SetOuvert(true);
        if (perime || agrandi) {
            aLire.clear();
            for (int i = 0; i < FColonnes.Count(); ++i)
                aLire.push_back(FColonnes.GetEntier(i));
        }

        // 4. The block grows by what the new columns and respondents need.
        qint64 taille = FTailleBuffer;
        if (premier) {
            FFlux = FSaisie->Version() >= 1;
            DimensionneIndividus(total);
            qint64 largeur = 0;
            for (const qint32 q : demandees)
                largeur += LargeurColonne(IndiceColonne(q));
            FTailleIndividu = qint32(largeur);
            FPositionBuffer = 1;
            taille = largeur * total;
        } else {
            qint64 ajout = 0;
            for (const qint32 q : nouvellesColonnes)
                ajout += LargeurColonne(IndiceColonne(q));
            if (ajout > 0) {
                FTailleIndividu = qint32(ajout);
                taille += ajout * (total - nouveaux);
            }
            if (agrandi) {
                qint64 largeur = 0;
                for (int i = 0; i < FColonnes.Count(); ++i)
                    largeur += LargeurColonne(i);
                taille += nouveaux * largeur;
            }
        }

        // Positions of the cells to read: kept when the respondent has one.
        std::vector<qint32>& positions = FPositionsLues;
        positions.clear();
        qint64 place = 0; // bytes the cells without a position need
        for (const qint32 q : aLire) {
            const int indice = IndiceColonne(q);
            const qint32 p = FPositions[size_t(indice)][size_t(n - 1)];
            positions.push_back(p);
            if (p <= 0)
                place += LargeurColonne(indice);
        }
        Agrandit(std::max(taille, FPositionBuffer - 1 + place));

        // 5. From the file into P, then from P into the block.
        if (!LitCellules(n, P, aLire, positions))
            return false;
        for (size_t k = 0; k < aLire.size(); ++k)
            FPositions[size_t(IndiceColonne(aLire[k]))][size_t(n - 1)] = positions[k];
        FEtats[size_t(n - 1)] = Lu;
        // The clock is read once per group, when the group's first cells
        // since its last check come in: its date is then no later than any
        // of its reads.
        DateGroupe(n);
    }

    if (n > NbIndividusSuivis())
        return false;
    // 6. Every requested cell not just read comes from the block.
    for (const qint32 q : demandees) {
        if (std::find(aLire.begin(), aLire.end(), q) != aLire.end())
            continue;
        const int indice = IndiceColonne(q);
        if (indice < 0 || q > P.NbQuestionsFichier())
            continue;
        const qint64 pos = FPositions[size_t(indice)][size_t(n - 1)];
        if (pos <= 0 || pos > FPositionBuffer)
            continue;
        DecodeCellule(*P.QuestionFichier(q - 1), pos);
    }
    return true;
}

size_t TVultarRecords::size() const
{
    return FItem.FEtats.size();
}

TVultarRecord TVultarRecords::operator[](size_t i) const
{
    TVultarRecord fiche;
    if (i >= FItem.FEtats.size() || FItem.FEtats[i] == TVultarInfoFichierItem::JamaisLu)
        return fiche;
    fiche.Individu = qint32(i + 1);
    // A stale respondent reads as read before the file's last write.
    fiche.DateLecture = FItem.FEtats[i] == TVultarInfoFichierItem::Lu
                            ? FItem.FDatesGroupes[i / size_t(TVultarInfoFichierItem::IndividusParDate)]
                            : 0.0;
    for (const std::vector<qint32>& colonne : FItem.FPositions)
        fiche.Positions.push_back(i < colonne.size() ? colonne[i] : 0);
    return fiche;
}
