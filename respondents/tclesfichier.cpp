/*
 * Reads from each record of a respondent data file the numbers typed for its key questions, and
 * indexes which records hold which number, so that a number can be checked, found or proposed
 * without rereading the file. Prepare must come first: it picks the key questions from the
 * sub-questionnaire settings and builds one private reader per key, all addressed by the same k.
 * The index is then filled by Commence, one Note per record in file order, and Termine; a later
 * Note adds or rewrites one record. One more column holds the cell that ties a record to its
 * parent, when the file has one. The index may be shared between objects, while the readers and
 * their decoded answers belong to one. The functions at the top turn a conflict over a number into
 * the operator's message.
 */
#include "respondents/tclesfichier.h"

#include "platform/ansicodec.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "questionnaire/fichiersannexes.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QtEndian>
#include <typeinfo>

qint32 QuestionCleSsQuest(const TvultarSsQuest& Q)
{
    const TStxSSQuest* s = Q.VoirSsQuest();
    // Without settings, or with an index of 0 or less, the key is displayed question 1.
    return s != nullptr && s->QuestionIndex > 0 ? s->QuestionIndex : 1;
}

bool NommeEnregistrement(const TVultarQuestion& Q)
{
    // Both tests are needed: the cast also accepts classes derived from TvultarTexte, and the type
    // then keeps plain text questions alone.
    return dynamic_cast<const TvultarTexte*>(&Q) != nullptr && Q.TypeQuestion == TypeQ::Texte;
}

QString DesigneDetenteur(const TDetenteurCle& D, const QString& Preposition)
{
    // The quoted text carries its own leading space, so a blank one leaves no double space in the
    // sentences below.
    const QString texte =
        D.Texte.trimmed().isEmpty() ? QString() : QStringLiteral(" « %1 »").arg(D.Texte.trimmed());
    // French contracts the preposition with the article before "membre": none gives "le membre",
    // "de" gives "du membre", anything else "au membre". "l'individu" does not contract, so those
    // branches put the preposition itself in front.
    const QString article = Preposition.isEmpty()  ? QStringLiteral("le")
                            : Preposition == u"de" ? QStringLiteral("du")
                                                   : QStringLiteral("au");
    if (D.EnCours) {
        const QString poste = D.Poste.trimmed().isEmpty()
                                  ? QStringLiteral("sur un autre poste")
                                  : QStringLiteral("sur le poste « %1 »").arg(D.Poste.trimmed());
        const QString depuis =
            D.Depuis.isValid() ? QStringLiteral(" depuis %1").arg(D.Depuis.toString(QStringLiteral("HH:mm")))
                               : QString();
        const QString devant = Preposition.isEmpty() ? QString() : Preposition + QLatin1Char(' ');
        return D.Membre ? QStringLiteral("%1 membre en cours de saisie %2%3 (fichier %4)")
                              .arg(article, poste, depuis, D.Fichier)
                        : QStringLiteral("%1l'individu en cours de saisie %2%3 du fichier %4")
                              .arg(devant, poste, depuis, D.Fichier);
    }
    // The texts go in through a single arg call, which replaces all the places in one pass. With
    // chained calls, a respondent's text containing "%4" would be taken for a place to fill.
    if (D.Membre)
        return QStringLiteral(
                   "%1 membre%2 rattaché à la clé %3 du fichier %4 (enregistrement %5 du fichier %6)")
            .arg(article, texte, QString::number(D.CleParent), D.FichierParent, QString::number(D.Place),
                 D.Fichier);
    const QString devant = Preposition.isEmpty() ? QString() : Preposition + QLatin1Char(' ');
    return QStringLiteral("%1l'individu %2%3 du fichier %4")
        .arg(devant, QString::number(D.Place), texte, D.Fichier);
}

QString TexteCleDejaPrise(const TDetenteurCle& D)
{
    const QString qui = DesigneDetenteur(D, QStringLiteral("de"));
    const QString regle =
        D.Membre
            ? QStringLiteral(
                  "un membre qui a des enfants porte un numéro qu'aucun autre membre de l'étude n'a")
            : QStringLiteral("un individu qui a des enregistrements de sous-questionnaire porte un numéro "
                             "qu'aucun autre individu du fichier n'a");
    // The two numbers are filled in first, as they cannot contain a percent sign; the free texts
    // then go in together, so that nothing inside them is replaced. The last one follows the full
    // stop directly, and so brings its own leading space or is empty.
    return QStringLiteral("Le numéro %1 de la question %2 est déjà celui %3 : %4.%5")
        .arg(D.Cle)
        .arg(D.Question)
        .arg(qui, regle, TexteNumeroLibre(D));
}

QString TexteNumeroLibre(const TDetenteurCle& D)
{
    if (D.Libre > 0)
        return QStringLiteral(" Tapez un autre numéro : le %1 est libre.").arg(D.Libre);
    // Says that the range is full only when there is a real range to name; with an empty or unset
    // one the message ends without advice.
    if (D.BorneMax >= D.BorneMin && D.BorneMax > 0)
        return QStringLiteral(" Aucun numéro de %1 à %2 n'est libre.").arg(D.BorneMin).arg(D.BorneMax);
    return {};
}

// The base class is built before the member, so the text is composed while Detenteur is still
// whole, and only then is it moved.
ECleDejaPrise::ECleDejaPrise(TDetenteurCle Detenteur)
    : Exception(TexteCleDejaPrise(Detenteur)), FDetenteur(std::move(Detenteur))
{
}

ECleDejaPrise::ECleDejaPrise(TDetenteurCle Detenteur, const QString& Texte)
    : Exception(Texte), FDetenteur(std::move(Detenteur))
{
}

// A question of the file read alone from record bytes: a copy of it, so
// that the answers the questionnaire holds (the record being stored) stay
// as they are.
struct TClesFichier::Lecteur
{
    std::unique_ptr<TVultarQuestion> question;
    // The same question when it is a plain number, else null.
    TvultarQuanti* nombre = nullptr;
    qint64 positionFlux = 0;   // offset of its cell after the user information
    qint64 positionAncien = 0; // 1-based position of its cell in an old-layout record
    qint64 largeur = 0;        // its old-layout cell's width
};

TClesFichier::TClesFichier() = default;
TClesFichier::~TClesFichier() = default;

// Gives null when the factory does not build exactly the class of `q`; Prepare then leaves that
// question out. The cell's place is taken here once, and holds until Prepare rebuilds the readers.
std::unique_ptr<TClesFichier::Lecteur> TClesFichier::NouveauLecteur(TVultarQuestion& q) const
{
    auto l = std::make_unique<Lecteur>();
    l->question = CreateQuestion(q.TypeQuestion);
    if (!l->question || typeid(*l->question) != typeid(q))
        return nullptr;
    l->question->SetOwner(q.Owner());
    l->question->Assign(&q);
    // The quick path is for exactly TvultarQuanti without metadata. A derived class, or a number
    // with metadata, goes through the general decoding in LitCelluleCle.
    if (typeid(*l->question) == typeid(TvultarQuanti) && !q.AMetaDonnees())
        l->nombre = static_cast<TvultarQuanti*>(l->question.get());
    l->positionFlux = q.PosQuestion();
    l->positionAncien = q.PosBuffer();
    l->largeur = q.GetTailleQuestion();
    return l;
}

void TClesFichier::Prepare(TvultarParam& Param, bool Flux)
{
    // Called again for the same questionnaire and layout, this costs nothing and keeps the index.
    // Any difference rebuilds the readers and drops the index, whose columns are ordered as the
    // old readers were.
    if (FParam == &Param && FNom == Param.Nom() && FNbQuestions == Param.NbQuestionsFichier() &&
        FFlux == Flux)
        return;
    Oublie();
    FParam = &Param;
    FNom = Param.Nom();
    FNbQuestions = Param.NbQuestionsFichier();
    FFlux = Flux;
    FVersion = Param.Version();
    FPositions.clear();
    FAffichees.clear();
    FBornes.clear();
    FSignature.clear();
    FSousQuestionnaires.clear();
    FLecteurs.clear();
    FTextes.clear();
    FCleParent.reset();

    // The settings items name the keys: read from the settings file when the
    // questionnaire was opened without them.
    TvultarParam* source = &Param;
    // Declared outside the block because the loop below walks sub-questionnaires this object may
    // own.
    std::unique_ptr<TvultarParam> reglages;
    if (!Param.FichierStx() && !Param.Nom().isEmpty() &&
        !FichiersAnnexes::Trouver(Param.Nom(), QStringLiteral(".Stx")).isEmpty()) {
        reglages = std::make_unique<TvultarParam>();
        try {
            reglages->SetNom(Param.Nom());
            reglages->SetGereStx(true);
            reglages->SetFichierStx(true);
            reglages->SetEstOuvert(true);
            // The settings name keys by displayed number, so they are used only when both
            // questionnaires have as many questions. `source` is changed last: if the reading
            // raises an exception, Param's own list is used.
            if (reglages->EstOuvert() && reglages->NbQuestionsFichier() == Param.NbQuestionsFichier())
                source = reglages.get();
        } catch (const Exception&) {
        }
    }
    for (const TvultarSsQuest* ssq : source->SousQuestionnaires()) {
        const qint32 affichee = QuestionCleSsQuest(*ssq);
        TVultarQuestion* cle = Param.GetQuestion(affichee);
        // A cell that ties to a parent is not a typed number, so it cannot serve as a key here.
        if (cle == nullptr || dynamic_cast<TvultarVarClef*>(cle) != nullptr)
            continue;
        const qint32 position = Param.IndexOfQuestion(cle);
        if (position < 1)
            continue;
        const QString sous = ChangeFileExt(ssq->Nom(), QString());
        // Sub-questionnaires keyed on the same question share one entry: if A and B both use
        // question 3, there is one reader and one column, and the names at that k are A and B.
        if (const auto deja = std::find(FPositions.begin(), FPositions.end(), position);
            deja != FPositions.end()) {
            QStringList& noms = FSousQuestionnaires[size_t(deja - FPositions.begin())];
            if (!noms.contains(sous))
                noms << sous;
            continue;
        }
        auto lecteur = NouveauLecteur(*cle);
        if (!lecteur)
            continue;
        // The lists grow together, and only once the reader exists, so that k designates the same
        // key in each of them. FBornes is filled in the same order further down.
        FPositions.push_back(position);
        FAffichees.push_back(affichee);
        FSousQuestionnaires.push_back({sous});
        FLecteurs.push_back(std::move(lecteur));
    }
    // The key cell is read for the level above, which looks for records
    // waiting under a number, whatever keys this file has.
    if (Param.NbQuestionsFichier() > 0 && dynamic_cast<TvultarVarClef*>(Param.QuestionFichier(0)) != nullptr)
        FCleParent = NouveauLecteur(*Param.QuestionFichier(0));
    for (qint32 affichee : FAffichees) {
        // A number typed is the question's own: a number offered must be one
        // the question takes and its field shows whole.
        qint64 bas = 1;
        qint64 haut = std::numeric_limits<qint32>::max();
        if (const auto* n = dynamic_cast<const TvultarQuanti*>(Param.GetQuestion(affichee))) {
            // Rounded inwards, so that both ends are numbers the question accepts: a Min of 2.5
            // gives 3, a max of 9.5 gives 9. The cap keeps the result within 32 bits.
            if (n->Min > 1)
                bas = qint64(qMin(std::ceil(n->Min), double(haut)));
            if (n->max < double(haut))
                haut = qint64(std::floor(n->max));
            // The decimals and their separator take up part of the field: 5 characters with 2
            // decimals leave 5 - 3 = 2 digits, so the ceiling is 100 and the highest number 99.
            // From 10 digits on, the field no longer limits a 32-bit number.
            const qint32 chiffres = n->NbrCar - (n->Decimal > 0 ? n->Decimal + 1 : 0);
            if (chiffres > 0 && chiffres < 10) {
                qint64 plafond = 1;
                for (qint32 i = 0; i < chiffres; ++i)
                    plafond *= 10;
                haut = qMin(haut, plafond - 1);
            }
        }
        // `bas` is at least 1, so a maximum brought up to 0 leaves an empty range, with Min above
        // Max.
        FBornes.emplace_back(qint32(bas), qint32(qMax(haut, qint64(0))));
    }
    // What the index is read by: the layout and each reader's cell.
    {
        QDataStream d(&FSignature, QIODevice::WriteOnly);
        // The number of keys is written before them, and the presence of the parent cell before
        // its place, so that the end of one list cannot be read as the start of the next.
        d << FFlux << FVersion << qint64(Param.TailleIndividu) << quint32(FPositions.size());
        for (qint32 p : FPositions)
            d << p;
        for (const auto& e : FLecteurs)
            d << QByteArray(typeid(*e->question).name()) << e->positionFlux << e->positionAncien
              << e->largeur;
        d << bool(FCleParent);
        if (FCleParent)
            d << FCleParent->positionFlux << FCleParent->positionAncien << FCleParent->largeur;
    }
    // The texts serve to name the holder of a key; without keys they are not read, and
    // PremierTexte returns an empty string.
    if (FPositions.empty())
        return;
    for (qint32 i = FCleParent ? 1 : 0; i < Param.NbQuestionsFichier(); ++i) {
        TVultarQuestion* q = Param.QuestionFichier(i);
        if (NommeEnregistrement(*q))
            if (auto l = NouveauLecteur(*q))
                FTextes.push_back(std::move(l));
    }
}

qint32 TClesFichier::QuestionAffichee(size_t k) const
{
    return k < FAffichees.size() ? FAffichees[k] : 0;
}

void TClesFichier::Bornes(size_t k, qint32& Min, qint32& Max) const
{
    Min = 1;
    Max = std::numeric_limits<qint32>::max();
    if (k < FBornes.size()) {
        Min = FBornes[k].first;
        Max = FBornes[k].second;
    }
}

QStringList TClesFichier::SousQuestionnaires(size_t k) const
{
    return k < FSousQuestionnaires.size() ? FSousQuestionnaires[k] : QStringList();
}

namespace {

// Reads the cell of `l`'s question from record `fiche` into its copy; false,
// the copy reset, when the record does not hold it whole.
template <class L> bool LitCelluleCle(L& l, const char* fiche, qint64 taille, bool flux, qint32 version)
{
    // The copy is overwritten by each reading, so a caller must take its value before the next
    // record is read. On failure it is reset, so that the previous record's answer does not pass
    // for this one's.
    TVultarQuestion& q = *l.question;
    // A number, the usual key, is decoded in place, as a column read does:
    // an opening reads the key cell of every record.
    if (l.nombre != nullptr) {
        if (flux) {
            const qint64 position = TvultarParam::DebutCellulesFlux(fiche, taille) + l.positionFlux;
            if (taille < 8 || position < 0 || taille - position < TvultarParam::LargeurNombreFlux) {
                q.RazData();
                return false;
            }
            l.nombre->LitCelluleFlux(fiche + position);
            return true;
        }
        // Old-layout positions count from 1: a cell at position 1 starts at byte 0 of the record.
        const qint64 debut = l.positionAncien - 1;
        if (debut < 0 || debut + qint64(TvultarQuanti::TailleAncienne) > taille) {
            q.RazData();
            return false;
        }
        l.nombre->LitCelluleAncienne(reinterpret_cast<const quint8*>(fiche + debut));
        return true;
    }
    q.RazData();
    try {
        if (flux) {
            const qint64 position = TvultarParam::DebutCellulesFlux(fiche, taille) + l.positionFlux;
            if (position < 0 || position >= taille)
                return false;
            // The array wraps the caller's bytes without copying them, so `fiche` must stay valid
            // until the cell is decoded.
            TMemoryStream vue(QByteArray::fromRawData(fiche, qsizetype(taille)));
            vue.SetPosition(position);
            q.LoadRecordStream(vue);
            return true;
        }
        const qint64 debut = l.positionAncien - 1;
        if (debut < 0 || l.largeur <= 0 || debut + l.largeur > taille)
            return false;
        // Only the cell is copied into the work array, which is why Recup starts at position 1 and
        // not at the cell's place in the record.
        TGrosArray cellule(l.largeur);
        cellule.Write(1, fiche + debut, l.largeur);
        qint64 position = 1;
        q.Recup(position, cellule, version);
        return true;
    } catch (const Exception&) {
        // Decoding may have stopped halfway, with part of the answer already in the copy.
        q.RazData();
        return false;
    }
}

} // namespace

// Gives 0 for an unknown k and for a cell that cannot be read. It decodes into the reader's copy,
// so two readings must not run at once on the same object.
qint32 TClesFichier::Valeur(size_t k, const char* Fiche, qint64 Taille)
{
    if (k >= FLecteurs.size() || !LitCelluleCle(*FLecteurs[k], Fiche, Taille, FFlux, FVersion))
        return 0;
    return FLecteurs[k]->question->GetAsInteger();
}

QString TClesFichier::PremierTexte(const char* Fiche, qint64 Taille)
{
    // The texts are tried in file order; a blank or unreadable one gives way to the next.
    for (const auto& l : FTextes)
        if (LitCelluleCle(*l, Fiche, Taille, FFlux, FVersion))
            if (const QString t = l->question->GetAsString().trimmed(); !t.isEmpty())
                return t;
    return {};
}

bool TClesFichier::CleParent(const char* Fiche, qint64 Taille, QString& Nom, qint32& Cle)
{
    if (!FCleParent || !LitCelluleCle(*FCleParent, Fiche, Taille, FFlux, FVersion))
        return false;
    // The cast holds because Prepare makes this reader from a TvultarVarClef only, and
    // NouveauLecteur guarantees a copy of the same class.
    const auto* clef = static_cast<const TvultarVarClef*>(FCleParent->question.get());
    Nom = clef->rep.Nom;
    Cle = clef->rep.Individu;
    return true;
}

// ---- the index ------------------------------------------------------------

namespace {

// One indexed column: the value each record holds (0: none, ties nothing)
// and, for each value held, its records in order, chained record to
// record, so that a look-up, an addition or a change costs a few steps
// whatever the file's size (the records sharing a value are one
// household's members, or a number held twice by an older file).
struct ColonneCles
{
    // The ends of one value's chain. If records 2, 5 and 9 hold 7, then premier is 2, dernier 9
    // and nombre 3, while `suivants` leads from 2 to 5, from 5 to 9, and from 9 to 0.
    struct Tenue
    {
        qint32 premier = 0; // 1-based
        qint32 dernier = 0;
        qint32 nombre = 0;
    };
    std::vector<qint64> valeurs;  // per record, 0-based
    std::vector<qint32> suivants; // per record: the next (1-based) holding its value, 0 none
    QHash<qint64, Tenue> tenues;

    void Reserve(qint32 n)
    {
        valeurs.reserve(size_t(qMax(n, 0)));
        suivants.reserve(size_t(qMax(n, 0)));
    }
    // Chains stay in ascending record order, which Autre and Places rely on. The record must
    // already have its slot in `suivants`.
    void Lie(qint32 place, qint64 v)
    {
        if (v == 0)
            return;
        Tenue& t = tenues[v];
        qint32& suivant = suivants[size_t(place - 1)];
        suivant = 0;
        if (t.nombre == 0) {
            t.premier = t.dernier = place;
        } else if (place > t.dernier) {
            // The usual case while a file is indexed in order: the record goes at the end without
            // walking the chain.
            suivants[size_t(t.dernier - 1)] = place;
            t.dernier = place;
        } else if (place < t.premier) {
            suivant = t.premier;
            t.premier = place;
        } else {
            // The record falls between the two ends: stop at the last one before it. Putting 5
            // into the chain 2, 9 stops at 2, so 5 leads to 9 and 2 to 5.
            qint32 p = t.premier;
            while (suivants[size_t(p - 1)] != 0 && suivants[size_t(p - 1)] < place)
                p = suivants[size_t(p - 1)];
            suivant = suivants[size_t(p - 1)];
            suivants[size_t(p - 1)] = place;
        }
        ++t.nombre;
    }
    void Delie(qint32 place, qint64 v)
    {
        const auto it = tenues.find(v);
        if (v == 0 || it == tenues.end())
            return;
        Tenue& t = *it;
        const qint32 suivant = suivants[size_t(place - 1)];
        if (t.premier == place) {
            t.premier = suivant;
        } else {
            // Links go forward only, so the record before this one is found by walking from the
            // head. If the record is not in the chain, nothing is changed.
            qint32 p = t.premier;
            while (p != 0 && suivants[size_t(p - 1)] != place)
                p = suivants[size_t(p - 1)];
            if (p == 0)
                return;
            suivants[size_t(p - 1)] = suivant;
            if (t.dernier == place)
                t.dernier = p;
        }
        suivants[size_t(place - 1)] = 0;
        // An entry must go with its last record: Tenu, Attend and Libre take its mere presence to
        // mean that the number is held.
        if (--t.nombre <= 0)
            tenues.erase(it);
    }
    // Record `place` holds `v` now: the next one, or one written again.
    void Note(qint32 place, qint64 v)
    {
        // Records are added without gaps; any other `place` must be one already noted, which
        // TClesFichier::Note checks.
        if (size_t(place) == valeurs.size() + 1) {
            valeurs.push_back(v);
            suivants.push_back(0);
            Lie(place, v);
            return;
        }
        qint64& avant = valeurs[size_t(place - 1)];
        if (avant == v)
            return;
        // Unlinking comes first because a record has a single `suivants` slot, and so can be in
        // one chain at a time.
        Delie(place, avant);
        avant = v;
        Lie(place, v);
    }
    qint32 Autre(qint64 v, qint32 sauf) const
    {
        // A value nobody holds gives an empty entry, hence 0. When the first holder is `sauf`, the
        // next one answers, or 0 if it was alone.
        const Tenue t = tenues.value(v);
        if (t.nombre <= 0)
            return 0;
        if (t.premier != sauf)
            return t.premier;
        return suivants[size_t(t.premier - 1)];
    }
    QList<qint32> Places(qint64 v) const
    {
        QList<qint32> l;
        for (qint32 p = tenues.value(v).premier; p != 0; p = suivants[size_t(p - 1)])
            l << p;
        return l;
    }
};

} // namespace

// The columns of the key questions, then the key cell's when there is one;
// the short names key cells hold are numbered in the order met.
struct TClesFichier::Index
{
    // Becomes true in Termine only, so an index still being filled is not reported as complete.
    bool indexe = false;
    // Records noted so far; every column holds exactly this many values between two calls of
    // TClesFichier::Note.
    qint32 nombre = 0;
    std::vector<ColonneCles> colonnes;
    QHash<QByteArray, qint32> noms;
};

bool TClesFichier::Indexe() const
{
    return FIndex && FIndex->indexe;
}

qint32 TClesFichier::NombreIndexe() const
{
    return FIndex ? FIndex->nombre : 0;
}

void TClesFichier::Commence(qint32 Nombre)
{
    // Whoever shares the index it held keeps it: this one starts another.
    FIndex = std::make_shared<Index>();
    // The parent column goes last, so that colonnes[k] matches FLecteurs[k] and back() is the
    // parent's.
    FIndex->colonnes.resize(FLecteurs.size() + (FCleParent ? 1 : 0));
    for (ColonneCles& c : FIndex->colonnes) {
        c.Reserve(Nombre);
        c.tenues.reserve(qMax(Nombre, 0));
    }
}

// Unlike CleParent, this reads the bytes without touching the reader's copy, which keeps indexing
// cheap. `Nom` points into `Fiche` and is valid only as long as the record's bytes are.
bool TClesFichier::LitCleParent(const char* Fiche, qint64 Taille, QByteArray& Nom, qint32& Cle) const
{
    if (!FCleParent)
        return false;
    // The key cell in place, the same 33 bytes in both layouts: its status,
    // the length and ANSI bytes of the short name (15 at most), the number.
    const qint64 debut = FFlux ? TvultarParam::DebutCellulesFlux(Fiche, Taille) + FCleParent->positionFlux
                               : FCleParent->positionAncien - 1;
    if (debut < 0 || Taille - debut < qint64(TvultarVarClef::Taille))
        return false;
    const auto* c = reinterpret_cast<const uchar*>(Fiche + debut);
    // A length byte above 15 is cut to 15, so that the name cannot run into the number at byte 17.
    const int n = qMin<int>(c[1], 15);
    Nom = QByteArray::fromRawData(Fiche + debut + 2, n);
    Cle = qFromLittleEndian<qint32>(c + 17);
    return true;
}

// Packs name and number into one value: the name's rank plus one in the high 32 bits, the number
// in the low 32. For the first name met and number 12, that is 4294967296 + 12 = 4294967308. An
// unknown name or a number of 0 or less gives 0, which ties nothing. Note builds the same value
// and must stay in step with this.
qint64 TClesFichier::ValeurParent(const QByteArray& Nom, qint32 Cle) const
{
    if (!FIndex || Cle <= 0)
        return 0;
    const auto it = FIndex->noms.constFind(Nom);
    return it == FIndex->noms.cend() ? 0 : (qint64(*it + 1) << 32) | quint32(Cle);
}

void TClesFichier::Note(qint32 Place, const char* Fiche, qint64 Taille)
{
    // A record that would leave a gap, or an index whose columns do not match the present keys,
    // makes this object let go of the index instead of storing values in the wrong place.
    if (!FIndex || Place < 1 || Place > FIndex->nombre + 1 ||
        FIndex->colonnes.size() != FLecteurs.size() + (FCleParent ? 1 : 0)) {
        Oublie();
        return;
    }
    for (size_t k = 0; k < FLecteurs.size(); ++k) {
        const qint32 v = Valeur(k, Fiche, Taille);
        // Zero and negative numbers are stored as 0: the record keeps its slot but holds no
        // number.
        FIndex->colonnes[k].Note(Place, v > 0 ? v : 0);
    }
    if (FCleParent) {
        QByteArray nom;
        qint32 cle = 0;
        qint64 v = 0;
        if (LitCleParent(Fiche, Taille, nom, cle) && cle > 0) {
            auto it = FIndex->noms.find(nom);
            // The name is copied before it is kept, since `nom` still points into the record's
            // bytes. Its rank is the number of names known before it: 0, then 1, and so on.
            if (it == FIndex->noms.end())
                it =
                    FIndex->noms.insert(QByteArray(nom.constData(), nom.size()), qint32(FIndex->noms.size()));
            v = (qint64(*it + 1) << 32) | quint32(cle);
        }
        FIndex->colonnes.back().Note(Place, v);
    }
    // Counted last, once every column has its value for the record; rewriting an earlier record
    // leaves the count alone.
    if (Place == FIndex->nombre + 1)
        ++FIndex->nombre;
}

void TClesFichier::Termine()
{
    if (FIndex)
        FIndex->indexe = true;
}

void TClesFichier::Oublie()
{
    // Shared with the copy kept beside the file, it stays as it was there:
    // this one lets it go.
    FIndex.reset();
}

// Later calls of Note write into the shared index, and so are seen by whoever else holds it. The
// index must have been built for the same keys and layout, since its columns are reached by k.
void TClesFichier::Adopte(std::shared_ptr<Index> Index)
{
    FIndex = std::move(Index);
}

// Gives 0 both for a record without a number and for one outside the index.
qint32 TClesFichier::ValeurA(size_t k, qint32 Place) const
{
    if (!FIndex || k >= FLecteurs.size() || Place < 1 || Place > FIndex->nombre)
        return 0;
    return qint32(FIndex->colonnes[k].valeurs[size_t(Place - 1)]);
}

// Gives the first record holding the number other than `Sauf`, counted from 1. A record being
// rewritten passes its own place, so as not to conflict with itself; 0 excludes none.
qint32 TClesFichier::Detenteur(size_t k, qint32 Cle, qint32 Sauf) const
{
    if (!FIndex || k >= FLecteurs.size() || Cle <= 0)
        return 0;
    return FIndex->colonnes[k].Autre(Cle, Sauf);
}

bool TClesFichier::Tenu(size_t k, qint32 Cle) const
{
    return FIndex && k < FLecteurs.size() && Cle > 0 && FIndex->colonnes[k].tenues.contains(Cle);
}

qint32 TClesFichier::Libre(size_t k, qint32 Apres) const
{
    if (k >= FLecteurs.size())
        return 0;
    // Looks upwards from the number after `Apres`: with 4 and 5 held, 3 gives 6. Only indexed
    // records count here: neither the range given by Bornes nor the leases of running entries are
    // consulted.
    qint32 v = qMax(Apres, 0) + 1;
    // Without an index no record is known to hold any (no data file yet).
    while (v > 0 && FIndex && FIndex->colonnes[k].tenues.contains(v))
        ++v;
    return v > 0 ? v : 0;
}

// Each number comes once, however many records hold it, and in no set order, as it comes from a
// hash.
QList<qint32> TClesFichier::Tenues(size_t k) const
{
    QList<qint32> l;
    if (!FIndex || k >= FLecteurs.size())
        return l;
    l.reserve(FIndex->colonnes[k].tenues.size());
    for (auto it = FIndex->colonnes[k].tenues.cbegin(); it != FIndex->colonnes[k].tenues.cend(); ++it)
        l << qint32(it.key());
    return l;
}

QList<qint32> TClesFichier::Rattaches(const QString& NomCourt, qint32 Cle) const
{
    if (!FIndex || !FCleParent)
        return {};
    // The name is converted to ANSI because the index keeps names as the bytes found in the
    // records, and compares them byte for byte.
    const qint64 v = ValeurParent(ToAnsi(NomCourt), Cle);
    return v == 0 ? QList<qint32>() : FIndex->colonnes.back().Places(v);
}

bool TClesFichier::Attend(const QString& NomCourt, qint32 Cle) const
{
    if (!FIndex || !FCleParent)
        return false;
    // The same search as Rattaches, without building the list of records.
    const qint64 v = ValeurParent(ToAnsi(NomCourt), Cle);
    return v != 0 && FIndex->colonnes.back().tenues.contains(v);
}

QSet<qint32> TClesFichier::NumerosRattaches(const QString& NomCourt) const
{
    QSet<qint32> numeros;
    if (!FIndex || !FCleParent)
        return numeros;
    const auto nom = FIndex->noms.constFind(ToAnsi(NomCourt));
    if (nom == FIndex->noms.cend())
        return numeros;
    const ColonneCles& c = FIndex->colonnes.back();
    // The name is only the high half of each value, so the whole column is walked. 4294967308
    // gives 1 above, the first name's rank plus one, and 12 below, the number kept.
    for (auto it = c.tenues.cbegin(); it != c.tenues.cend(); ++it)
        if ((it.key() >> 32) == qint64(*nom + 1))
            numeros.insert(qint32(quint32(it.key() & 0xffffffff)));
    return numeros;
}
