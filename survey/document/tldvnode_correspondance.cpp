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
// offering the same labels, bounds or formula. Where nothing tells (a title
// changed on one side only), the question has no element: the same kind in
// the same place may be another question deleted while this one was
// inserted.
#include "platform/tclassregistry.h"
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
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/tdvquestionconservee.h"
#include "survey/model/tdvquestvultar.h"
#include "survey/model/tdvquestvultaritem.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tobjinfostructuredv.h"

#include <algorithm>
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
    return t.trimmed();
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
// text, the answer labels a closed question offers (those added at entry
// left out) and how many it takes, the files a transition screen shows, the
// bounds of a number, a formula. The information text is left out on
// purpose: it is free text a designer copies from one question to the next.
QString Signature(const TVultarQuestion* question)
{
    if (!question)
        return QString();
    // A memo and a text are one kind (a wide or a plain text is written as
    // the study's version allows: that tells nothing).
    QStringList parts{dynamic_cast<const TVultarMemoText*>(question) ? QStringLiteral("Memo") : QString()};
    auto* q = const_cast<TVultarQuestion*>(question);
    if (auto* quali = dynamic_cast<const TvultarQuali*>(q)) {
        const qint32 propres = qMax(0, q->GetNbRepSansEnrichi());
        for (qint32 i = 0; i < propres && i < q->FReponses.Count(); ++i)
            if (const QString l = TitreCompare(q->FReponses[i]); !l.isEmpty())
                parts << l;
        parts << QString::number(quali->NbrRep);
        if (const TStxTransition* ecran = quali->EstEcranTransition() ? q->VoirTransition() : nullptr)
            parts << ecran->FichierText << ecran->FichierImage << ecran->FichierMultimedia;
    } else if (auto* calcul = dynamic_cast<const TvultarCalcul*>(q)) {
        parts << calcul->Formule();
    } else if (typeid(*q) == typeid(TvultarQuanti)) {
        auto* n = static_cast<const TvultarQuanti*>(q);
        parts << QString::number(n->Min, 'g', 17) << QString::number(n->max, 'g', 17)
              << QString::number(n->Decimal);
    }
    return parts.join(QChar(0x1f));
}

// The classic questions an element writes into the file saved from the
// document, each as its kind and title, taken from the routine that writes
// them: the title written may not be the label (cut to the file's length,
// a field name, fixed titles, a leading command left out), and some
// elements write several questions.
struct QuestionEcrite
{
    QString genre, titre, signature;
};

std::vector<QuestionEcrite> QuestionsEcrites(TObjetDV* e)
{
    TLDVQuestVultar liste;
    liste.Add(std::make_unique<TDVQuestVultar>());
    int index = 0;
    e->GenereVultar(&liste, index);
    std::vector<QuestionEcrite> ecrites;
    const TDVQuestVultar& fichier = *liste.GetItem(0);
    for (int k = 0; k < fichier.Count(); ++k)
        if (const TVultarQuestion* q = fichier.GetItem(k)->TVQ())
            ecrites.push_back({GenreQuestion(q), TitreCompare(q->FTitre.Text()), Signature(q)});
    return ecrites;
}

// The title an element of the conversion's classes writes for its question;
// also the one it wrote while its leading command was hidden, a choice the
// document does not keep.
QStringList TitresEcrits(TObjetDV* e)
{
    QStringList titres;
    const auto ajoute = [&] {
        const std::vector<QuestionEcrite> ecrites = QuestionsEcrites(e);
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
    // Its labels, bounds or formula, worked out the first time its kind and
    // title prove nothing.
    mutable std::optional<QString> signature;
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
    // The signature of the question it writes, worked out the first time
    // its title proves nothing.
    mutable std::optional<QString> signature;
    qsizetype question = -1;
};

// Pairs the questions with the elements that show them.
class Appariement
{
public:
    Appariement(std::vector<QuestionComparee>& q, std::vector<ElementCompare>& e) : Q(q), E(e) {}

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
    }

private:
    std::vector<QuestionComparee>& Q;
    std::vector<ElementCompare>& E;
    bool FPliablesExclues = false;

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
        if (q.genre != e.genre || (FPliablesExclues && q.pliable))
            return false;
        if ((q.repetee || e.repete) && !MemeSignature(q, e))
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
    static bool MemeSignature(const QuestionComparee& q, const ElementCompare& e)
    {
        if (!e.signature) {
            const std::unique_ptr<TVultarQuestion> ecrite(e.e->GetVultarQuestion());
            if (ecrite) {
                e.signature = Signature(ecrite.get());
            } else {
                const std::vector<QuestionEcrite> ecrites = QuestionsEcrites(e.e);
                e.signature = ecrites.empty() ? QString() : ecrites.front().signature;
            }
        }
        if (!q.signature)
            q.signature = Signature(q.q);
        return *e.signature == *q.signature;
    }
    bool Libres(qsizetype i, qsizetype j) const
    {
        return Q[size_t(i)].element < 0 && E[size_t(j)].question < 0;
    }
    void Lie(qsizetype i, qsizetype j)
    {
        Q[size_t(i)].element = j;
        E[size_t(j)].question = i;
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

void TLDVNode::CorrespondanceQuestions(const TvultarParam& Prm, const TVultarQuestion* Demandee) const
{
    // Asked once per question by every walk over the questionnaire (its
    // numbering at opening, the record view at each respondent's end): the
    // check that the work still holds must not walk the questionnaire.
    const qint32 nombre = Prm.NbQuestionsFichier();
    const quint64 changements = TNoVulQuestionSuivi::Changements();
    if (FCorrespondanceParam == &Prm && FCorrespondanceNombre == nombre && FCorrespondanceCount == Count() &&
        FCorrespondanceChangements == changements &&
        (Demandee == nullptr || FCorrespondanceNumeros.contains(Demandee)))
        return;
    FCorrespondanceParam = &Prm;
    FCorrespondanceNombre = nombre;
    FCorrespondanceCount = Count();
    FCorrespondanceChangements = changements;
    FCorrespondanceNumeros.clear();
    FCorrespondanceQuestionsParNo.clear();
    FCorrespondanceSansElement.clear();

    std::vector<QuestionComparee> questions(size_t(qMax(0, nombre)));
    for (qint32 k = 0; k < nombre; ++k) {
        QuestionComparee& c = questions[size_t(k)];
        c.q = Prm.QuestionFichierLue(k);
        c.genre = GenreQuestion(c.q);
        c.titre = TitreCompare(c.q->FTitre.Text());
        c.lien = EstLienCorrespondance(c.q);
        c.attendue = ElementVultarPossible(c.q);
    }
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
            c.signature = Signature(q.get());
        } else if (const QString genre = GenreClasseConversion(e->ClassName()); !genre.isEmpty()) {
            c.genre = genre;
            // A call writes its index before its own question, and its
            // block after it: its label is its title.
            if (InheritsFrom(e, QStringLiteral("TDVSousQuestionnaireV2")))
                c.titresEcrits = QStringList{c.titre};
        } else {
            // A class the conversion does not make: each question it writes
            // is shown by it, under the title written.
            for (const QuestionEcrite& q : QuestionsEcrites(e)) {
                ElementCompare ecrite;
                ecrite.e = e;
                ecrite.genre = q.genre;
                ecrite.titre = q.titre;
                ecrite.titresEcrits = QStringList{q.titre};
                ecrite.signature = q.signature;
                elements.push_back(ecrite);
            }
            continue;
        }
        elements.push_back(c);
    }

    Appariement(questions, elements).Fait();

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
            (element && (!IsObjetQuestion(element) ||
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
    FCorrespondanceNombre = nombre;
    FCorrespondanceCount = Count();
    FCorrespondanceChangements = TNoVulQuestionSuivi::Changements();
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
