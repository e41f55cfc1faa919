// Which element of the document shows which question of the questionnaire
// it goes with. The conversion gives an element to each question it can
// show, under the question's title, folds a "{LINK}" text continuation into
// the text before it, and, once the study holds data, keeps whole what it
// would not give back as it is; the classic file written from the document
// takes each element's label for its question's title, as each element
// writes it (cut, renamed, or several questions for one element). An
// element is therefore told by its kind and its title, not by its rank: the document
// and the questionnaire may each have been changed without the other (a
// question inserted, deleted or moved, a document saved alone), and a
// question is never shown under another question's element. A title held
// more than once proves nothing alone: such questions go with an element
// offering the same labels, bounds or formula, each side read as it holds
// them (a question's labels as an element made from it writes them, an
// element's as the questionnaire's layout gives them back; a formula by the
// questions it names). Where nothing tells (a title changed on one side
// only), the question has no element: the same kind in the same place may
// be another question deleted while this one was inserted. An element
// given another kind is still its question: told by the kind and title it
// had, or by the identifier it kept from it.
#include "platform/tclassregistry.h"
#include "questionnaire/entreesformule.h"
#include "questionnaire/fichierpformat.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "survey/document/tldvnode.h"
#include "survey/document/traductionreferences.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/libellesreponsesvultar.h"
#include "survey/model/majreferences.h"
#include "survey/model/tdvquestionconservee.h"
#include "survey/model/tdvquestvultar.h"
#include "survey/model/tdvquestvultaritem.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tobjinfostructuredv.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <QStringList>
#include <typeinfo>
#include <vector>

namespace {

bool EstLienCorrespondance(const TVultarQuestion* q)
{
    auto* texte = dynamic_cast<TvultarTexte*>(const_cast<TVultarQuestion*>(q));
    return texte != nullptr && texte->isLink();
}

// A title as the document and its classic file both hold it: its lines
// joined, line breaks and the blanks around them left out.
QString TitreCompare(const QString& texte)
{
    QString t = texte;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    // The questions a title quotes are numbered as each side counts them.
    return TitreSansReferences(t.trimmed());
}

// The kind a classic question is shown as, the conversion's tests in its
// order (descendants included); another class is its own kind.
QString GenreQuestion(const TVultarQuestion* q)
{
    if (dynamic_cast<const TvultarQuali*>(q))
        return QStringLiteral("Quali");
    if (dynamic_cast<const TvultarHeure*>(q))
        return QStringLiteral("Heure");
    if (dynamic_cast<const TvultarCalcul*>(q))
        return QStringLiteral("Calcul");
    if (dynamic_cast<const TvultarQuanti*>(q))
        return QStringLiteral("Quanti");
    if (dynamic_cast<const TvultarDate*>(q))
        return QStringLiteral("Date");
    if (dynamic_cast<const TvultarTexte*>(q))
        return QStringLiteral("Texte");
    if (dynamic_cast<const TvultarVarClef*>(q))
        return QStringLiteral("VarClef");
    if (dynamic_cast<const TvultarSsQuest*>(q))
        return QStringLiteral("SsQuest");
    return q ? q->ClassName() : QString();
}

// The kind of classic question each element class the conversion makes
// writes (a transition screen is a closed question without answers); empty
// for another class.
QString GenreClasseConversion(const QString& classe)
{
    static const QHash<QString, QString> genres = {
        {QStringLiteral("TDVTransition"), QStringLiteral("Quali")},
        {QStringLiteral("TDVQuali"), QStringLiteral("Quali")},
        {QStringLiteral("TDVHeure"), QStringLiteral("Heure")},
        {QStringLiteral("TDVCalcul"), QStringLiteral("Calcul")},
        {QStringLiteral("TDVQuanti"), QStringLiteral("Quanti")},
        {QStringLiteral("TDVDate"), QStringLiteral("Date")},
        {QStringLiteral("TDVTexte"), QStringLiteral("Texte")},
        {QStringLiteral("TDVVarClef"), QStringLiteral("VarClef")},
        {QStringLiteral("TDVSsQuestionnaire"), QStringLiteral("SsQuest")},
        {QStringLiteral("TDVSousQuestionnaireV2"), QStringLiteral("SsQuest")},
    };
    return genres.value(classe);
}

// What tells apart two questions of one kind and one title: a memo from a
// text, the answer labels a closed question offers (`libelles`, read by the
// caller as the side it stands for holds them) and how many it takes, the
// files a transition screen shows, the bounds of a number. The information
// text is left out on purpose: it is free text a designer copies from one
// question to the next; a formula is compared apart, by what it names.
QString Signature(const TVultarQuestion* question, const QStringList& libelles)
{
    if (!question)
        return QString();
    // A memo and a text are one kind (a wide or a plain text is written as
    // the study's version allows: that tells nothing).
    QStringList parts{dynamic_cast<const TVultarMemoText*>(question) ? QStringLiteral("Memo") : QString()};
    auto* q = const_cast<TVultarQuestion*>(question);
    if (auto* quali = dynamic_cast<const TvultarQuali*>(q)) {
        for (const QString& libelle : libelles)
            if (const QString l = TitreCompare(libelle); !l.isEmpty())
                parts << l;
        parts << QString::number(quali->NbrRep);
        if (const TStxTransition* ecran = quali->EstEcranTransition() ? q->VoirTransition() : nullptr)
            parts << ecran->FichierText << ecran->FichierImage << ecran->FichierMultimedia;
    } else if (typeid(*q) == typeid(TvultarQuanti)) {
        auto* n = static_cast<const TvultarQuanti*>(q);
        parts << QString::number(n->Min, 'g', 17) << QString::number(n->max, 'g', 17)
              << QString::number(n->Decimal);
    }
    return parts.join(QChar(0x1f));
}

// A closed question's own labels (those added at entry left out), as it
// holds them, or with its constants replaced as the conversion reads them
// into the element it makes.
QStringList LibellesPropres(const TVultarQuestion* question, bool commeConvertis)
{
    auto* q = const_cast<TVultarQuestion*>(question);
    const TStringList& lus = commeConvertis ? q->Getreponses() : q->FReponses;
    const qint32 propres = qMin(qMax(0, q->GetNbRepSansEnrichi()), lus.Count());
    QStringList libelles;
    libelles.reserve(propres);
    for (qint32 i = 0; i < propres; ++i)
        libelles << lus.Strings(i);
    return libelles;
}

// A signature read two ways, compared way by way: labels differ between a
// question and the element made from it or writing it only by what the
// writing does to them.
struct Signatures
{
    // The labels as an element writes them: for a question of the
    // questionnaire, as the element the conversion makes of it would.
    QString ecrite;
    // The labels as the questionnaire holds them: for what an element
    // writes, as the questionnaire's layout would give them back.
    QString tenue;
    bool Montre(const Signatures& question) const
    {
        return ecrite == question.ecrite || tenue == question.tenue;
    }
};

// Read for a question of the questionnaire.
Signatures SignaturesQuestion(const TVultarQuestion* q)
{
    if (!dynamic_cast<const TvultarQuali*>(q)) {
        const QString s = Signature(q, {});
        return {s, s};
    }
    return {Signature(q, LibellesReponsesVultar(LibellesPropres(q, true))),
            Signature(q, LibellesPropres(q, false))};
}

// Read for the classic question an element writes, into a questionnaire of
// layout `version`.
Signatures SignaturesEcrite(const TVultarQuestion* ecrite, quint8 version)
{
    if (!dynamic_cast<const TvultarQuali*>(ecrite)) {
        const QString s = Signature(ecrite, {});
        return {s, s};
    }
    const QStringList libelles = LibellesPropres(ecrite, false);
    return {Signature(ecrite, libelles), Signature(ecrite, FichierP::LignesRelues(libelles, version))};
}

QString FormuleDe(const TVultarQuestion* q)
{
    const auto* calcul = dynamic_cast<const TvultarCalcul*>(q);
    return calcul ? calcul->Formule() : QString();
}

// The classic questions an element writes into the file saved from the
// document, each as its kind and title, taken from the routine that writes
// them: the title written may not be the label (cut to the file's length,
// a field name, fixed titles, a leading command left out), and some
// elements write several questions.
struct QuestionEcrite
{
    QString genre, titre;
    Signatures signatures;
    QString formule;
};

std::vector<QuestionEcrite> QuestionsEcrites(TObjetDV* e, quint8 version)
{
    TLDVQuestVultar liste;
    liste.Add(std::make_unique<TDVQuestVultar>());
    int index = 0;
    e->GenereVultar(&liste, index);
    std::vector<QuestionEcrite> ecrites;
    const TDVQuestVultar& fichier = *liste.GetItem(0);
    for (int k = 0; k < fichier.Count(); ++k)
        if (const TVultarQuestion* q = fichier.GetItem(k)->TVQ())
            ecrites.push_back({GenreQuestion(q), TitreCompare(q->FTitre.Text()), SignaturesEcrite(q, version),
                               FormuleDe(q)});
    return ecrites;
}

// The title an element of the conversion's classes writes for its question;
// also the one it wrote while its leading command was hidden, a choice the
// document does not keep.
QStringList TitresEcrits(TObjetDV* e)
{
    QStringList titres;
    const auto ajoute = [&] {
        const std::vector<QuestionEcrite> ecrites = QuestionsEcrites(e, FichierP::kVersionCourante);
        if (!ecrites.empty() && !titres.contains(ecrites.front().titre))
            titres << ecrites.front().titre;
    };
    ajoute();
    auto* base = dynamic_cast<TObjetDVBase*>(e);
    if (base && base->ViewCommand() && e->Texte().startsWith(u'{')) {
        base->SetViewCommand(false);
        ajoute();
        base->SetViewCommand(true);
    }
    return titres;
}

struct QuestionComparee
{
    const TVultarQuestion* q = nullptr;
    QString genre, titre;
    // The title as the conversion took it (its short form, its constants
    // replaced), worked out the first time the raw title does not match.
    mutable std::optional<QString> titreAffiche;
    bool lien = false;
    bool attendue = false; // the document shows it
    // Its kind and title are held by another question or element: they
    // prove nothing, its signature must match too.
    bool repetee = false;
    // A continuation after a text or another continuation: the conversion
    // folds it into the element before, unless the study kept it apart.
    bool pliable = false;
    // Its labels and bounds, worked out the first time its kind and title
    // prove nothing.
    mutable std::optional<Signatures> signatures;
    qsizetype element = -1;
};

struct ElementCompare
{
    TObjetDV* e = nullptr;
    QString genre, titre;
    // The titles the element writes into the classic file, worked out the
    // first time its label does not match.
    mutable std::optional<QStringList> titresEcrits;
    QString classeGardee; // the class of a question kept whole
    bool repete = false;
    // The signatures and the formula of the question it writes, worked out
    // the first time its title proves nothing.
    mutable std::optional<Signatures> signatures;
    mutable std::optional<QString> formule;
    qsizetype question = -1;
};

// What the numbers of the document's formulas name. The conversion copies
// a formula as the questionnaire counts its questions, while the document
// numbers only its elements (one taking a number for each question it
// writes), and every edit of the document renumbers its formulas by its own
// numbers: the questions the conversion left out (see `SansElementPropre`)
// still count, each where the conversion put it, before the first element
// after the one of the question shown before it that shows a question
// after it. A question whose element the document lost counts no more: it
// renumbered its formulas when it lost it.
struct Numerotation
{
    // Number n at n - 1: an element's index, or -2 - the index of a
    // question left out.
    std::vector<qsizetype> cases;
    // Where each element's numbers begin.
    std::vector<qsizetype> debut;
    // Each question left out: its index, the element of the question shown
    // before it (-1 for none), the element it counts before (the count of
    // elements for none), and where it counts. Between the first two, the
    // document may not say where it counts: an element not told yet
    // (`libres`) may show a question after it, which it then counts before,
    // and the element it counts before may not be the one of the next
    // question shown (`douteuse`), the questionnaire changed since. What a
    // number names from there (numbers `de` to `a`) is then not known.
    struct Laissee
    {
        qsizetype question, apres, avant;
        qsizetype place = 0;
        std::vector<qsizetype> libres;
        bool douteuse = false;
        qsizetype de = 0, a = -1;
    };
    std::vector<Laissee> laissees;
};

// Pairs the questions with the elements that show them.
class Appariement
{
public:
    // `Version`: the layout of the questionnaire's file; `QuestionAffichee`:
    // the question (its index) at a 1-based display position, -1 for none.
    // `QuestionEcran`: the question (its index) data entry shows at a
    // 1-based screen, -1 for none; with `ReferencesDocument` the document's
    // formulas name its elements by their numbers, as the conversion gave
    // them, instead of counting as the questionnaire counted.
    Appariement(std::vector<QuestionComparee>& q, std::vector<ElementCompare>& e, quint8 Version,
                std::function<qsizetype(qint32)> QuestionAffichee, bool ReferencesDocument = false,
                std::function<qsizetype(qint32)> QuestionEcran = {})
        : Q(q), E(e), FVersion(Version), FQuestionAffichee(std::move(QuestionAffichee)),
          FReferencesDocument(ReferencesDocument), FQuestionEcran(std::move(QuestionEcran))
    {
    }

    void Fait()
    {
        Repetitions();
        // The continuations the conversion folds stay out of the first
        // alignment: a "{LINK}" element found next to one of them belongs
        // to a continuation shown apart further on.
        FPliablesExclues = true;
        Aligne(0, qsizetype(Q.size()), 0, qsizetype(E.size()));
        FPliablesExclues = false;
        // Before what is left is counted: a chain's element taken by its
        // last continuation leaves its first one looking free.
        Chaines();
        Deplacees();
        Voisines();
        Chaines();
        // Computed questions titled alike are told by what their formulas
        // name, once the questions named have their elements: by position,
        // an insertion in the document makes one formula read like
        // another's.
        if (Calculs().empty())
            return;
        FFormulesNommees = true;
        do {
            for (qsizetype avant = -1; avant != Paires();) {
                avant = Paires();
                Uniques();
                Deplacees();
                Voisines();
            }
        } while (EnOrdre());
        Chaines();
    }

private:
    std::vector<QuestionComparee>& Q;
    std::vector<ElementCompare>& E;
    const quint8 FVersion;
    const std::function<qsizetype(qint32)> FQuestionAffichee;
    const bool FReferencesDocument;
    const std::function<qsizetype(qint32)> FQuestionEcran;
    bool FPliablesExclues = false;
    // The formulas of computed questions titled alike are compared, by the
    // questions they name; before, such questions are left aside.
    bool FFormulesNommees = false;
    // What each number of a formula of the document names (see
    // `Numerotation`), built the first time one is read after a pairing.
    mutable std::optional<Numerotation> FNumerotation;

    qsizetype Paires() const
    {
        return std::count_if(Q.begin(), Q.end(), [](const QuestionComparee& q) { return q.element >= 0; });
    }

    // The kinds and titles held more than once, on either side.
    void Repetitions()
    {
        QHash<QString, int> questions, elements;
        for (const QuestionComparee& q : Q)
            ++questions[Cle(q.genre, q.titre)];
        for (const ElementCompare& e : E)
            ++elements[Cle(e.genre, e.titre)];
        const auto repete = [&](const QString& cle) {
            return questions.value(cle) > 1 || elements.value(cle) > 1;
        };
        for (size_t i = 0; i < Q.size(); ++i) {
            Q[i].repetee = repete(Cle(Q[i].genre, Q[i].titre));
            Q[i].pliable = Q[i].lien && i > 0 && (Q[i - 1].lien || Q[i - 1].genre == QStringLiteral("Texte"));
        }
        for (ElementCompare& e : E)
            e.repete = repete(Cle(e.genre, e.titre));
    }

    // The element shows the question: same kind, same title, and where that
    // title is held more than once, the same labels, bounds or formula. A
    // question kept whole is the same class.
    bool Meme(qsizetype i, qsizetype j) const
    {
        const QuestionComparee& q = Q[size_t(i)];
        const ElementCompare& e = E[size_t(j)];
        if (!e.classeGardee.isEmpty() && e.classeGardee != q.q->ClassName())
            return false;
        // A continuation kept whole has an element of its own: it is not
        // folded.
        if (q.genre != e.genre || (FPliablesExclues && q.pliable && e.classeGardee.isEmpty()))
            return false;
        if ((q.repetee || e.repete) && (!MemeSignature(q, e) || !MemeFormule(q, e)))
            return false;
        if (q.titre == e.titre)
            return true;
        if (!q.titreAffiche)
            q.titreAffiche = TitreCompare(const_cast<TVultarQuestion*>(q.q)->GetTitre().Text());
        if (*q.titreAffiche == e.titre)
            return true;
        if (!e.titresEcrits)
            e.titresEcrits = TitresEcrits(e.e);
        return e.titresEcrits->contains(q.titre) || e.titresEcrits->contains(*q.titreAffiche);
    }
    bool MemeSignature(const QuestionComparee& q, const ElementCompare& e) const
    {
        if (!e.signatures)
            Ecrite(e);
        if (!q.signatures)
            q.signatures = SignaturesQuestion(q.q);
        return e.signatures->Montre(*q.signatures);
    }
    // What an element writes, read for its signature and its formula.
    void Ecrite(const ElementCompare& e) const
    {
        const std::unique_ptr<TVultarQuestion> ecrite(e.e->GetVultarQuestion());
        if (ecrite) {
            e.signatures = SignaturesEcrite(ecrite.get(), FVersion);
            e.formule = FormuleDe(ecrite.get());
        } else {
            const std::vector<QuestionEcrite> ecrites = QuestionsEcrites(e.e, FVersion);
            e.signatures = ecrites.empty() ? Signatures() : ecrites.front().signatures;
            e.formule = ecrites.empty() ? QString() : ecrites.front().formule;
        }
    }
    bool MemeFormule(const QuestionComparee& q, const ElementCompare& e) const
    {
        if (q.genre != QStringLiteral("Calcul"))
            return true;
        if (!FFormulesNommees)
            return false;
        if (!e.formule)
            Ecrite(e);
        if (FReferencesDocument)
            return MemeFormuleDocument(q, e);
        // Each question named by its index in the questionnaire: for the
        // question, the one at that display position; for the element, the
        // question the element of that number shows, or the question of that
        // number the conversion gave no element of its own. What names none
        // is told from everything.
        const QString nommeeQuestion = ReecritReferencesFormule(FormuleDe(q.q), [&](qint32 n) {
            const qsizetype i = FQuestionAffichee(n);
            return i >= 0 ? QStringLiteral("{%1}").arg(i) : QStringLiteral("{?%1}").arg(n);
        });
        const qsizetype qi = qsizetype(&q - Q.data());
        const qsizetype ej = qsizetype(&e - E.data());
        // The document renumbers its formulas by its own numbers, which past
        // a question the conversion left out are not the ones they count
        // by: there an edit may have renumbered a formula into another's.
        // One that names a question past it tells its question only when it
        // is also written the same.
        const Numerotation& num = Numeros();
        qsizetype depuis = qsizetype(num.cases.size());
        for (const Numerotation::Laissee& l : num.laissees)
            depuis = qMin(depuis,
                          l.question < qi && l.apres < ej && ej < l.avant ? num.debut[size_t(ej)] : l.place);
        bool passe = false;
        const QString nommeeElement = ReecritReferencesFormule(*e.formule, [&](qint32 n) {
            passe = passe || n - 1 >= depuis;
            const qsizetype x = Numero(n, qi, ej);
            // The element itself stands for the question it is compared with.
            const qsizetype i = x >= 0                             ? (x == ej ? qi : E[size_t(x)].question)
                                : x == NumeroLibre || x == Inconnu ? -1
                                                                   : -x - 2;
            return i >= 0 ? QStringLiteral("{%1}").arg(i) : QStringLiteral("{!%1}").arg(n);
        });
        return nommeeQuestion == nommeeElement && (!passe || FormuleDe(q.q) == *e.formule);
    }

    // The formulas of a document whose references count as it numbers its
    // elements: each question named by its index in the questionnaire, the
    // questionnaire's read by screen, the element's by the question its
    // element of that number shows; a question without element, or nothing,
    // as the conversion writes it (0); what is not told yet from everything.
    bool MemeFormuleDocument(const QuestionComparee& q, const ElementCompare& e) const
    {
        const qsizetype qi = qsizetype(&q - Q.data());
        const qsizetype ej = qsizetype(&e - E.data());
        const QString nommeeQuestion = ReecritReferencesFormule(FormuleDe(q.q), [&](qint32 n) {
            qsizetype i = n > 0 && FQuestionEcran ? FQuestionEcran(n) : -1;
            // A continuation counted apart is shown by the question it
            // continues, which the conversion names in its place.
            while (i > 0 && Q[size_t(i)].lien && Q[size_t(i)].element < 0)
                --i;
            if (i < 0 || (Q[size_t(i)].element < 0 && !Q[size_t(i)].attendue))
                return QStringLiteral("{-}");
            if (i == qi)
                return QStringLiteral("{%1}").arg(i);
            return Q[size_t(i)].element >= 0 ? QStringLiteral("{%1}").arg(i) : QStringLiteral("{?%1}").arg(i);
        });
        const QString nommeeElement = ReecritReferencesFormule(*e.formule, [&](qint32 n) {
            const qsizetype x = ElementDeNumero(n);
            if (x < 0)
                return QStringLiteral("{-}");
            // The element itself stands for the question it is compared with.
            const qsizetype i = x == ej ? qi : E[size_t(x)].question;
            return i >= 0 ? QStringLiteral("{%1}").arg(i) : QStringLiteral("{!%1}").arg(n);
        });
        return nommeeQuestion == nommeeElement;
    }
    // The element (its index) numbered n, an element taking a number for
    // each question it writes; -1 for none.
    qsizetype ElementDeNumero(qint32 n) const
    {
        if (n <= 0)
            return -1;
        qint32 numero = 0;
        for (size_t j = 0; j < E.size(); ++j) {
            numero = j > 0 && E[j].e == E[j - 1].e ? numero + 1 : E[j].e->NoVulQuestion();
            if (numero == n)
                return qsizetype(j);
        }
        return -1;
    }

    static constexpr qsizetype NumeroLibre = -1;
    const Numerotation& Numeros() const
    {
        if (FNumerotation)
            return *FNumerotation;
        Numerotation& n = FNumerotation.emplace();
        std::vector<std::vector<qsizetype>> avant(E.size() + 1); // those left out before each element
        std::vector<qsizetype> suivant(Q.size(),
                                       qsizetype(E.size())); // the element of the next question shown
        for (size_t k = Q.size(); k > 1; --k)
            suivant[k - 2] = Q[k - 1].element >= 0 ? Q[k - 1].element : suivant[k - 1];
        std::vector<qsizetype> suivants; // the element of the next question shown, for each one left out
        qsizetype precedent = -1;        // the element of the last question shown
        for (size_t k = 0; k < Q.size(); ++k) {
            if (Q[k].element >= 0) {
                precedent = Q[k].element;
                continue;
            }
            if (!SansElementPropre(qsizetype(k)))
                continue;
            size_t j = size_t(precedent + 1);
            while (j < E.size() && E[j].question <= qsizetype(k))
                ++j;
            Numerotation::Laissee l{qsizetype(k), precedent, qsizetype(j), 0, {}, false, 0, -1};
            for (qsizetype x = precedent + 1; x < l.avant; ++x)
                if (E[size_t(x)].question < 0)
                    l.libres.push_back(x);
            l.douteuse = l.avant != suivant[k];
            n.laissees.push_back(l);
            suivants.push_back(suivant[k]);
            avant[j].push_back(qsizetype(n.laissees.size()) - 1);
        }
        n.debut.resize(E.size());
        std::vector<qsizetype> apres(E.size()); // where the numbers after each element begin
        qint32 numero = 0;
        const auto place = [&](size_t j) {
            for (const qsizetype t : avant[j]) {
                n.laissees[size_t(t)].place = qsizetype(n.cases.size());
                n.cases.push_back(-n.laissees[size_t(t)].question - 2);
            }
        };
        for (size_t j = 0; j < E.size(); ++j) {
            place(j);
            n.debut[j] = qsizetype(n.cases.size());
            // An element takes as many numbers as the document gives it.
            numero = j > 0 && E[j].e == E[j - 1].e ? numero + 1 : E[j].e->NoVulQuestion();
            const bool suivantAutre = j + 1 < E.size() && E[j + 1].e != E[j].e;
            const qint32 prises = suivantAutre ? qMax(1, E[j + 1].e->NoVulQuestion() - numero) : 1;
            n.cases.insert(n.cases.end(), size_t(prises), qsizetype(j));
            apres[j] = qsizetype(n.cases.size());
        }
        place(E.size());
        for (size_t t = 0; t < n.laissees.size(); ++t) {
            Numerotation::Laissee& l = n.laissees[t];
            l.de = l.apres >= 0 ? apres[size_t(l.apres)] : 0;
            const qsizetype jusqua = qMax(l.avant, suivants[t]);
            l.a = (jusqua < qsizetype(E.size()) ? n.debut[size_t(jusqua)] : qsizetype(n.cases.size())) - 1;
        }
        return n;
    }
    // What number n of a formula names when element `ej`, not told yet,
    // shows question `qi`, not told yet either: the questions left out
    // before `qi` whose count passes over `ej` then count before it. What
    // hangs on another element not told yet is not known (`Inconnu`).
    static constexpr qsizetype Inconnu = -2 - (qsizetype(1) << 40);
    qsizetype Numero(qint32 n, qsizetype qi, qsizetype ej) const
    {
        const Numerotation& num = Numeros();
        const qsizetype total = qsizetype(num.cases.size());
        if (n < 1 || n > total)
            return NumeroLibre;
        const qsizetype s = n - 1;
        std::vector<qsizetype> deplacees; // in the order of the questions
        for (const Numerotation::Laissee& l : num.laissees)
            if (l.question < qi && l.apres < ej && ej < l.avant)
                deplacees.push_back(l.question);
        const qsizetype pe = num.debut[size_t(ej)];
        const qsizetype d = qsizetype(deplacees.size());
        qsizetype b = s; // where it stands without the hypothesis
        qsizetype nomme = NumeroLibre;
        if (d > 0 && s >= pe + d) {
            // The others after pe, those moved left out.
            b = s - d;
            for (qsizetype t = pe; t <= b && t < total; ++t) {
                const qsizetype x = num.cases[size_t(t)];
                if (x < NumeroLibre &&
                    std::find(deplacees.begin(), deplacees.end(), -x - 2) != deplacees.end())
                    ++b;
            }
        } else if (d > 0 && s >= pe) {
            // One moved: it stands just before `ej`.
            nomme = -deplacees[size_t(s - pe)] - 2;
            b = pe;
        }
        if (b >= total)
            return NumeroLibre;
        for (const Numerotation::Laissee& l : num.laissees) {
            if (b < l.de || b > l.a)
                continue;
            if (l.douteuse)
                return Inconnu;
            // Up to the first of them other than `ej`, which the hypothesis
            // places, the numbers are known.
            for (const qsizetype x : l.libres)
                if (x != ej) {
                    if (num.debut[size_t(x)] <= b)
                        return Inconnu;
                    break;
                }
        }
        return nomme != NumeroLibre ? nomme : num.cases[size_t(b)];
    }
    // A question the conversion gives no element of its own: one it cannot
    // show, or a continuation it folds into the text before.
    bool SansElementPropre(qsizetype i) const
    {
        const QuestionComparee& q = Q[size_t(i)];
        return q.element < 0 && (!q.attendue || q.lien);
    }
    bool Libres(qsizetype i, qsizetype j) const
    {
        return Q[size_t(i)].element < 0 && E[size_t(j)].question < 0;
    }
    void Lie(qsizetype i, qsizetype j)
    {
        Q[size_t(i)].element = j;
        E[size_t(j)].question = i;
        FNumerotation.reset();
    }
    static QString Cle(const QString& genre, const QString& titre) { return genre + QChar(0x1f) + titre; }

    // The common parts of the two runs, in order: the same ends first, then
    // the titles each run holds once (their longest run in order), then the
    // same again between them; a short stretch without such a title is
    // matched whole by its longest common run.
    void Aligne(qsizetype q0, qsizetype q1, qsizetype e0, qsizetype e1)
    {
        while (q0 < q1 && e0 < e1 && Meme(q0, e0))
            Lie(q0++, e0++);
        while (q0 < q1 && e0 < e1 && Meme(q1 - 1, e1 - 1))
            Lie(--q1, --e1);
        if (q0 >= q1 || e0 >= e1)
            return;

        QHash<QString, qsizetype> uniquesQ, uniquesE; // key -> index, or -1 when seen twice
        for (qsizetype i = q0; i < q1; ++i) {
            const QString cle = Cle(Q[size_t(i)].genre, Q[size_t(i)].titre);
            uniquesQ.insert(cle, uniquesQ.contains(cle) ? -1 : i);
        }
        for (qsizetype j = e0; j < e1; ++j) {
            const QString cle = Cle(E[size_t(j)].genre, E[size_t(j)].titre);
            uniquesE.insert(cle, uniquesE.contains(cle) ? -1 : j);
        }
        std::vector<std::pair<qsizetype, qsizetype>> paires;
        for (auto it = uniquesQ.cbegin(); it != uniquesQ.cend(); ++it) {
            const qsizetype j = uniquesE.value(it.key(), -1);
            if (it.value() >= 0 && j >= 0 && Meme(it.value(), j))
                paires.emplace_back(it.value(), j);
        }
        std::sort(paires.begin(), paires.end());
        const std::vector<std::pair<qsizetype, qsizetype>> ancres = PlusLongueSuite(paires);
        if (ancres.empty()) {
            CommunSansAncre(q0, q1, e0, e1);
            return;
        }
        qsizetype qa = q0, ea = e0;
        for (const auto& [i, j] : ancres) {
            Aligne(qa, i, ea, j);
            Lie(i, j);
            qa = i + 1;
            ea = j + 1;
        }
        Aligne(qa, q1, ea, e1);
    }

    // The longest run of pairs increasing in both indexes (by question).
    static std::vector<std::pair<qsizetype, qsizetype>>
    PlusLongueSuite(const std::vector<std::pair<qsizetype, qsizetype>>& paires)
    {
        std::vector<size_t> queues; // index of the last pair of each length
        std::vector<qsizetype> precedent(paires.size(), -1);
        for (size_t k = 0; k < paires.size(); ++k) {
            const auto pos = std::lower_bound(queues.begin(), queues.end(), paires[k].second,
                                              [&](size_t t, qsizetype j) { return paires[t].second < j; });
            if (pos != queues.begin())
                precedent[k] = qsizetype(*(pos - 1));
            if (pos == queues.end())
                queues.push_back(k);
            else
                *pos = k;
        }
        std::vector<std::pair<qsizetype, qsizetype>> suite;
        for (qsizetype k = queues.empty() ? -1 : qsizetype(queues.back()); k >= 0; k = precedent[size_t(k)])
            suite.push_back(paires[size_t(k)]);
        std::reverse(suite.begin(), suite.end());
        return suite;
    }

    // A stretch whose titles all repeat: its longest common run, when the
    // stretch is small enough to be compared whole.
    void CommunSansAncre(qsizetype q0, qsizetype q1, qsizetype e0, qsizetype e1)
    {
        const qsizetype n = q1 - q0, m = e1 - e0;
        if (n * m > 1000000)
            return;
        std::vector<std::vector<quint32>> l(size_t(n + 1), std::vector<quint32>(size_t(m + 1), 0));
        for (qsizetype i = n - 1; i >= 0; --i)
            for (qsizetype j = m - 1; j >= 0; --j)
                l[size_t(i)][size_t(j)] =
                    Meme(q0 + i, e0 + j) ? l[size_t(i + 1)][size_t(j + 1)] + 1
                                         : std::max(l[size_t(i + 1)][size_t(j)], l[size_t(i)][size_t(j + 1)]);
        qsizetype i = 0, j = 0;
        while (i < n && j < m) {
            if (Meme(q0 + i, e0 + j)) {
                Lie(q0 + i++, e0 + j++);
            } else if (l[size_t(i + 1)][size_t(j)] >= l[size_t(i)][size_t(j + 1)]) {
                ++i;
            } else {
                ++j;
            }
        }
    }

    // A computed question left and an element left, of one kind and title,
    // that each can show only the other: a formula tells them where their
    // title does not.
    void Uniques()
    {
        for (const Groupe& g : Calculs()) {
            std::vector<std::vector<qsizetype>> parElement(g.elements.size());
            std::vector<std::pair<qsizetype, size_t>> seules; // a question, the position of its only element
            for (const qsizetype i : g.questions) {
                std::vector<size_t> siens;
                for (size_t k = 0; k < g.elements.size(); ++k)
                    if (Meme(i, g.elements[k])) {
                        siens.push_back(k);
                        parElement[k].push_back(i);
                    }
                if (siens.size() == 1)
                    seules.emplace_back(i, siens.front());
            }
            for (const auto& [i, k] : seules)
                if (parElement[k].size() == 1 && Libres(i, g.elements[k]))
                    Lie(i, g.elements[k]);
        }
    }

    // The computed questions and elements left whose kind and title are held
    // more than once, by kind and title, in the order first met.
    struct Groupe
    {
        std::vector<qsizetype> questions, elements;
    };
    std::vector<Groupe> Calculs() const
    {
        QHash<QString, size_t> places;
        std::vector<Groupe> groupes;
        const auto groupe = [&](const QString& genre, const QString& titre) -> Groupe& {
            const QString cle = Cle(genre, titre);
            if (!places.contains(cle)) {
                places.insert(cle, groupes.size());
                groupes.emplace_back();
            }
            return groupes[places.value(cle)];
        };
        for (size_t i = 0; i < Q.size(); ++i)
            if (Q[i].element < 0 && Q[i].repetee && Q[i].genre == QStringLiteral("Calcul"))
                groupe(Q[i].genre, Q[i].titre).questions.push_back(qsizetype(i));
        for (size_t j = 0; j < E.size(); ++j)
            if (E[j].question < 0 && E[j].repete && E[j].genre == QStringLiteral("Calcul"))
                groupe(E[j].genre, E[j].titre).elements.push_back(qsizetype(j));
        return groupes;
    }

    // Computed questions titled alike whose formulas name one another (or
    // questions the document counts between their elements) can each be
    // told only once the others are: taken as many as their elements, in
    // order, title by title and all titles at once, they go together when
    // every formula then names what its question's does; a title whose
    // formulas do not is let go, and the others looked at again. True when
    // some went.
    bool EnOrdre()
    {
        std::vector<Groupe> groupes;
        for (Groupe& g : Calculs())
            if (!g.questions.empty() && g.questions.size() == g.elements.size())
                groupes.push_back(std::move(g));
        for (const Groupe& g : groupes)
            for (size_t k = 0; k < g.questions.size(); ++k)
                Lie(g.questions[k], g.elements[k]);
        std::vector<bool> gardes(groupes.size(), true);
        for (bool lache = true; lache;) {
            lache = false;
            for (size_t t = 0; t < groupes.size(); ++t) {
                const Groupe& g = groupes[t];
                bool tous = gardes[t];
                for (size_t k = 0; k < g.questions.size() && tous; ++k)
                    tous = Meme(g.questions[k], g.elements[k]);
                if (tous || !gardes[t])
                    continue;
                for (size_t k = 0; k < g.questions.size(); ++k) {
                    Q[size_t(g.questions[k])].element = -1;
                    E[size_t(g.elements[k])].question = -1;
                }
                FNumerotation.reset();
                gardes[t] = false;
                lache = true;
            }
        }
        return std::find(gardes.begin(), gardes.end(), true) != gardes.end();
    }

    // A question moved: its kind and title found among the questions left
    // as many times as among the elements left, taken in order (a title
    // held several times pairs only what looks the same, see `Meme`). Of a
    // run of continuations the first alone has an element where the others
    // fold into it; kept apart (a study with data), each has its own.
    void Deplacees()
    {
        struct Restes
        {
            std::vector<qsizetype> questions, premieres, elements;
        };
        QHash<QString, Restes> restes;
        QStringList cles; // in the order first met, for a result that does not hang on hashing
        const auto reste = [&](const QString& cle) -> Restes& {
            if (!restes.contains(cle))
                cles << cle;
            return restes[cle];
        };
        for (size_t i = 0; i < Q.size(); ++i)
            if (Q[i].element < 0) {
                Restes& r = reste(Cle(Q[i].genre, Q[i].titre));
                r.questions.push_back(qsizetype(i));
                if (!(Q[i].lien && i > 0 && Q[i - 1].lien))
                    r.premieres.push_back(qsizetype(i));
            }
        for (size_t j = 0; j < E.size(); ++j)
            if (E[j].question < 0)
                reste(Cle(E[j].genre, E[j].titre)).elements.push_back(qsizetype(j));
        for (const QString& cle : cles) {
            const Restes& r = restes[cle];
            const std::vector<qsizetype>& questions =
                r.premieres.size() == r.elements.size() ? r.premieres : r.questions;
            if (questions.size() != r.elements.size())
                continue;
            for (size_t k = 0; k < questions.size(); ++k)
                if (Libres(questions[k], r.elements[k]) && Meme(questions[k], r.elements[k]))
                    Lie(questions[k], r.elements[k]);
        }
    }

    // What the title cannot tell (held several times) the place may: an
    // element left whose neighbour before shows the neighbour before of a
    // question left that it could show.
    void Voisines()
    {
        for (size_t j = 1; j < E.size(); ++j) {
            const qsizetype i = E[j - 1].question + 1;
            if (E[j].question >= 0 || i <= 0 || size_t(i) >= Q.size() || Q[size_t(i)].element >= 0)
                continue;
            // A continuation after another has an element of its own only
            // where the study kept each apart.
            if (Q[size_t(i)].lien && Q[size_t(i - 1)].lien && E[j].classeGardee.isEmpty())
                continue;
            if (Meme(i, qsizetype(j)))
                Lie(i, qsizetype(j));
        }
    }

    // A run of "{LINK}" continuations: the conversion gives an element to
    // its first one and folds the others into it, so the elements the run
    // was given go to its first questions, in order (pairing from the end
    // would give the chain's element to its last continuation).
    void Chaines()
    {
        for (size_t debut = 0; debut < Q.size();) {
            size_t fin = debut;
            while (fin < Q.size() && Q[fin].lien)
                ++fin;
            if (fin == debut) {
                ++debut;
                continue;
            }
            std::vector<qsizetype> pris;
            for (size_t i = debut; i < fin; ++i)
                if (Q[i].element >= 0) {
                    pris.push_back(Q[i].element);
                    E[size_t(Q[i].element)].question = -1;
                    Q[i].element = -1;
                }
            std::sort(pris.begin(), pris.end());
            for (size_t k = 0; k < pris.size(); ++k)
                Lie(qsizetype(debut + k), pris[k]);
            debut = fin;
        }
    }
};

} // namespace

void TLDVNode::RetientQuestionRemplacee(TObjetDV* Ancien, TObjetDV* Nouveau)
{
    const TGUID identite = Ancien->ObjetID();
    Nouveau->SetObjetID(identite);
    const QString cle = identite.ToString();
    // Changed again: still the question it was first.
    if (FQuestionsRemplacees.contains(cle) || dynamic_cast<TDVQuestionConservee*>(Ancien))
        return;
    if (const QString genre = GenreClasseConversion(Ancien->ClassName()); !genre.isEmpty())
        FQuestionsRemplacees.insert(cle, {genre, TitreCompare(Ancien->Texte())});
}

void TLDVNode::CorrespondanceQuestions(const TvultarParam& Prm, const TVultarQuestion* Demandee) const
{
    // Asked once per question by every walk over the questionnaire (its
    // numbering at opening, the record view at each respondent's end): the
    // check that the work still holds must not walk the questionnaire.
    const qint32 nombre = Prm.NbQuestionsFichier();
    const MarqueElements marque = Marque();
    if (FCorrespondanceParam == &Prm && FCorrespondanceIdentite == Prm.Identite() &&
        FCorrespondanceNombre == nombre && FCorrespondanceMarque == marque &&
        (Demandee == nullptr || FCorrespondanceNumeros.contains(Demandee)))
        return;
    FCorrespondanceParam = &Prm;
    FCorrespondanceIdentite = Prm.Identite();
    FCorrespondanceNombre = nombre;
    FCorrespondanceMarque = marque;
    ++FCorrespondancesFaites;
    FCorrespondanceNumeros.clear();
    FCorrespondanceQuestionsParNo.clear();
    FCorrespondanceSansElement.clear();

    // What the document writes is read as this questionnaire's layout gives
    // it back (one made in memory, read from no file, as the current one).
    const quint8 version = Prm.Version() > 0 ? Prm.Version() : FichierP::kVersionCourante;
    std::vector<QuestionComparee> questions(size_t(qMax(0, nombre)));
    for (qint32 k = 0; k < nombre; ++k) {
        QuestionComparee& c = questions[size_t(k)];
        c.q = Prm.QuestionFichierLue(k);
        c.genre = GenreQuestion(c.q);
        c.titre = TitreCompare(c.q->FTitre.Text());
        c.lien = EstLienCorrespondance(c.q);
        c.attendue = ElementVultarPossible(c.q);
    }
    // The question each identifier the file gives names, when it gives it
    // to one question only: an element made from a question carries its
    // identifier, whatever kind it was given since.
    QHash<QString, qsizetype> parIdentifiant;
    QSet<QString> identifiantsRepetes;
    for (size_t k = 0; k < questions.size(); ++k)
        if (const TGUID& id = questions[k].q->IdQuestionLu(); id.D1 != 0) {
            const QString cle = id.ToString();
            if (parIdentifiant.contains(cle))
                identifiantsRepetes.insert(cle);
            parIdentifiant.insert(cle, qsizetype(k));
        }
    for (const QString& cle : std::as_const(identifiantsRepetes))
        parIdentifiant.remove(cle);
    // The questions of the questionnaire's own level, in document order;
    // those of an expanded sub-questionnaire number apart.
    std::vector<ElementCompare> elements;
    for (int i = 0; i < Count() - 1; ++i) {
        TObjetDV* e = Node(i)->FLeObjetDV;
        // A sub-questionnaire expanded inline is its call's element.
        const bool question = IsObjetQuestion(e) || InheritsFrom(e, QStringLiteral("TDVSousQuestionnaireV2"));
        const TObjetDV* bloc = e->GetObjInfoStructure()->SousQuestionnaire();
        if (!question || (bloc != nullptr && bloc != e))
            continue;
        ElementCompare c;
        c.e = e;
        c.titre = TitreCompare(e->Texte());
        if (auto* gardee = dynamic_cast<TDVQuestionConservee*>(e)) {
            c.classeGardee = gardee->ClasseConservee();
            const std::unique_ptr<TVultarQuestion> q(gardee->GetVultarQuestion());
            c.genre = q ? GenreQuestion(q.get()) : c.classeGardee;
            c.titresEcrits = QStringList{q ? TitreCompare(q->FTitre.Text()) : c.titre};
            c.signatures = SignaturesEcrite(q.get(), version);
            c.formule = FormuleDe(q.get());
        } else if (const QString genre = GenreClasseConversion(e->ClassName()); !genre.isEmpty()) {
            c.genre = genre;
            // Given another kind since the file was written: the question
            // it was.
            if (!FQuestionsRemplacees.isEmpty())
                if (const auto remplacee = FQuestionsRemplacees.constFind(e->ObjetID().ToString());
                    remplacee != FQuestionsRemplacees.cend()) {
                    c.genre = remplacee->Genre;
                    c.titre = remplacee->Titre;
                }
            // Given another kind in an earlier session: its identifier tells.
            if (const qsizetype k = parIdentifiant.value(e->ObjetID().ToString(), -1);
                k >= 0 && questions[size_t(k)].genre != c.genre) {
                c.genre = questions[size_t(k)].genre;
                c.titre = questions[size_t(k)].titre;
            }
            // A call writes its index before its own question, and its
            // block after it: its label is its title.
            if (InheritsFrom(e, QStringLiteral("TDVSousQuestionnaireV2")))
                c.titresEcrits = QStringList{c.titre};
        } else {
            // A class the conversion does not make: each question it writes
            // is shown by it, under the title written.
            for (const QuestionEcrite& q : QuestionsEcrites(e, version)) {
                ElementCompare ecrite;
                ecrite.e = e;
                ecrite.genre = q.genre;
                ecrite.titre = q.titre;
                ecrite.titresEcrits = QStringList{q.titre};
                ecrite.signatures = q.signatures;
                ecrite.formule = q.formule;
                elements.push_back(ecrite);
            }
            continue;
        }
        elements.push_back(c);
    }

    // A computed question names others by display position.
    std::optional<QHash<const TVultarQuestion*, qsizetype>> indexes;
    const auto questionAffichee = [&](qint32 n) -> qsizetype {
        if (n < 1 || n > Prm.NbQuestionsAffichage())
            return -1;
        if (!indexes) {
            indexes.emplace();
            for (size_t k = 0; k < questions.size(); ++k)
                indexes->insert(questions[k].q, qsizetype(k));
        }
        return indexes->value(Prm.QuestionAffichage(n - 1), -1);
    };
    // With the document's own numbering, by screen.
    std::optional<TNumerotationEcrans> ecrans;
    const auto questionEcran = [&](qint32 n) -> qsizetype {
        if (!ecrans)
            ecrans.emplace(TNumerotationEcrans::De(Prm));
        const TVultarQuestion* q = ecrans->Question(n);
        if (!q)
            return -1;
        if (!indexes) {
            indexes.emplace();
            for (size_t k = 0; k < questions.size(); ++k)
                indexes->insert(questions[k].q, qsizetype(k));
        }
        return indexes->value(q, -1);
    };
    Appariement(questions, elements, version, questionAffichee, FReferencesDocument, questionEcran).Fait();

    const TObjetDV* precedent = nullptr; // the element of the question before
    for (size_t k = 0; k < questions.size(); ++k) {
        const QuestionComparee& c = questions[k];
        const TObjetDV* pris = c.element >= 0 ? elements[size_t(c.element)].e : nullptr;
        // A continuation without an element of its own is shown by the text
        // it continues, as the conversion folds it.
        if (!pris && c.lien && precedent && !dynamic_cast<const TDVQuestionConservee*>(precedent) &&
            InheritsFrom(precedent, QStringLiteral("TDVTexte")))
            pris = precedent;
        if (!pris && c.attendue && !elements.empty())
            FCorrespondanceSansElement << qint32(k) + 1;
        precedent = pris;
        const qint32 numero = pris ? pris->NoVulQuestion() : -1;
        FCorrespondanceNumeros.insert(c.q, numero);
        if (pris && !FCorrespondanceQuestionsParNo.contains(numero))
            FCorrespondanceQuestionsParNo.insert(numero, c.q);
    }
}

void TLDVNode::RetientCorrespondanceConversion(
    const TvultarParam& Prm, const std::vector<std::pair<const TVultarQuestion*, const TObjetDV*>>& Faits)
{
    // Each question of the file converted once, or nothing is kept: the
    // work is then done by titles when asked.
    const qint32 nombre = Prm.NbQuestionsFichier();
    QHash<const TVultarQuestion*, const TObjetDV*> elements;
    elements.reserve(qsizetype(Faits.size()));
    bool aucun = true;
    for (const auto& [question, element] : Faits) {
        // What the work by titles would not take for a question's element.
        if (elements.contains(question) ||
            (element &&
             (!IsObjetQuestion(element) ||
              const_cast<TObjetDV*>(element)->GetObjInfoStructure()->SousQuestionnaire() != nullptr)))
            return;
        elements.insert(question, element);
        aucun = aucun && element == nullptr;
    }
    if (elements.size() != nombre)
        return;
    for (qint32 k = 0; k < nombre; ++k)
        if (!elements.contains(Prm.QuestionFichierLue(k)))
            return;
    FCorrespondanceParam = &Prm;
    FCorrespondanceIdentite = Prm.Identite();
    FCorrespondanceNombre = nombre;
    FCorrespondanceMarque = Marque();
    ++FCorrespondancesFaites;
    FCorrespondanceNumeros.clear();
    FCorrespondanceQuestionsParNo.clear();
    FCorrespondanceSansElement.clear();
    FCorrespondanceNumeros.reserve(nombre);
    for (qint32 k = 0; k < nombre; ++k) {
        const TVultarQuestion* q = Prm.QuestionFichierLue(k);
        const TObjetDV* pris = elements.value(q);
        if (!pris && !aucun && ElementVultarPossible(q))
            FCorrespondanceSansElement << k + 1;
        const qint32 numero = pris ? pris->NoVulQuestion() : -1;
        FCorrespondanceNumeros.insert(q, numero);
        if (pris && !FCorrespondanceQuestionsParNo.contains(numero))
            FCorrespondanceQuestionsParNo.insert(numero, q);
    }
}

qint32 TLDVNode::NoElementDeQuestion(TvultarParam& Prm, qint32 n) const
{
    if (n < 1 || n > Prm.NbQuestionsAffichage())
        return -1;
    return NoElementDeQuestion(Prm, Prm.QuestionAffichage(n - 1));
}

qint32 TLDVNode::NoElementDeQuestion(TvultarParam& Prm, const TVultarQuestion* Q) const
{
    if (!Q)
        return -1;
    CorrespondanceQuestions(Prm, Q);
    return FCorrespondanceNumeros.value(Q, -1);
}

qint32 TLDVNode::QuestionDeNoElement(TvultarParam& Prm, qint32 NoVul) const
{
    if (NoVul <= 0)
        return 0;
    const qint32 affichees = Prm.NbQuestionsAffichage();
    for (int essai = 0; essai < 2; ++essai) {
        // The second time, the question found was not in the questionnaire
        // any more (replaced since): the work is done again for it as it is.
        if (essai == 1)
            FCorrespondanceParam = nullptr;
        CorrespondanceQuestions(Prm, nullptr);
        const TVultarQuestion* q = FCorrespondanceQuestionsParNo.value(NoVul, nullptr);
        if (!q)
            return 0;
        // The display position: its own record when the display order still
        // holds it there, else found by a walk.
        if (q->NumeroL2 >= 0 && q->NumeroL2 < affichees && Prm.QuestionAffichage(q->NumeroL2) == q)
            return q->NumeroL2 + 1;
        for (qint32 n = 1; n <= affichees; ++n)
            if (Prm.QuestionAffichage(n - 1) == q)
                return n;
    }
    return 0;
}

QList<qint32> TLDVNode::QuestionsSansMiseEnForme(TvultarParam& Prm) const
{
    CorrespondanceQuestions(Prm, nullptr);
    return FCorrespondanceSansElement;
}

QString TLDVNode::ListeDeQuestions(const QList<qint32>& Questions)
{
    // Runs of consecutive numbers as "4 à 9".
    QStringList plages;
    for (qsizetype i = 0; i < Questions.size();) {
        qsizetype fin = i;
        while (fin + 1 < Questions.size() && Questions[fin + 1] == Questions[fin] + 1)
            ++fin;
        plages << (fin > i ? QStringLiteral("%1 à %2").arg(Questions[i]).arg(Questions[fin])
                           : QString::number(Questions[i]));
        i = fin + 1;
    }
    QString liste = plages.value(0);
    for (qsizetype k = 1; k < plages.size(); ++k)
        liste += (k + 1 == plages.size() ? QStringLiteral(" et ") : QStringLiteral(", ")) + plages[k];
    return liste;
}

QString TLDVNode::TexteQuestionsSansMiseEnForme(const QList<qint32>& Questions)
{
    if (Questions.isEmpty())
        return QString();
    const QString debut = QStringLiteral("Le document de l'étude ne correspond plus à son questionnaire : ");
    if (Questions.size() == 1)
        return debut +
               QStringLiteral("la question %1 est présentée sans sa mise en forme.").arg(Questions.first());
    return debut + QStringLiteral("les questions %1 sont présentées sans leur mise en forme.")
                       .arg(ListeDeQuestions(Questions));
}
