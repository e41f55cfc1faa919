// Which element of the document shows which question of the questionnaire
// it was made from. The conversion gives an element to each question it can
// show, folds a "{LINK}" text continuation into the text before it, and,
// once the study holds data, keeps whole what it would not give back as it
// is: the numbers of the elements follow from that, not from the
// questionnaire's own order, and are read back here by the same rules.
#include "platform/tclassregistry.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/tdvquestionconservee.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

namespace {

bool EstLien(const TVultarQuestion* q)
{
    auto* texte = dynamic_cast<TvultarTexte*>(const_cast<TVultarQuestion*>(q));
    return texte != nullptr && texte->isLink();
}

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
        (FCorrespondanceRepli || Demandee == nullptr || FCorrespondanceNumeros.contains(Demandee)))
        return;
    std::vector<const TVultarQuestion*> questions;
    questions.reserve(size_t(qMax(0, nombre)));
    for (qint32 k = 0; k < nombre; ++k)
        questions.push_back(Prm.QuestionFichierLue(k));
    FCorrespondanceParam = &Prm;
    FCorrespondanceNombre = nombre;
    FCorrespondanceCount = Count();
    FCorrespondanceChangements = changements;
    FCorrespondanceNumeros.clear();
    FCorrespondanceQuestionsParNo.clear();
    FCorrespondanceRepli = false;

    // The questions of the questionnaire's own level, in document order;
    // those of an expanded sub-questionnaire number apart.
    QList<TObjetDV*> elements;
    for (int i = 0; i < Count() - 1; ++i) {
        TObjetDV* e = Node(i)->FLeObjetDV;
        if (IsObjetQuestion(e) && e->GetObjInfoStructure()->SousQuestionnaire() == nullptr)
            elements.append(e);
    }

    qsizetype j = 0;
    const TObjetDV* precedent = nullptr; // the element of the question before
    for (const TVultarQuestion* q : questions) {
        TObjetDV* e = j < elements.size() ? elements.at(j) : nullptr;
        auto* gardee = dynamic_cast<TDVQuestionConservee*>(e);
        const TObjetDV* pris = nullptr;
        if (gardee) {
            // Kept whole, in the questionnaire's order: it must be this
            // question's, or nothing here is proven.
            if (gardee->ClasseConservee() != q->ClassName()) {
                FCorrespondanceRepli = true;
                break;
            }
            pris = e;
            ++j;
        } else if (EstLien(q) && precedent && !dynamic_cast<const TDVQuestionConservee*>(precedent) &&
                   InheritsFrom(precedent, QStringLiteral("TDVTexte"))) {
            // Folded into the text before it: that text shows both.
            pris = precedent;
        } else if (dynamic_cast<const TvultarVarClef*>(q)) {
            // A key has an element only in an old-style conversion.
            if (InheritsFrom(e, QStringLiteral("TDVVarClef"))) {
                pris = e;
                ++j;
            }
        } else if (dynamic_cast<const TvultarSsQuest*>(q)) {
            if (InheritsFrom(e, QStringLiteral("TDVSsQuestionnaire")) ||
                InheritsFrom(e, QStringLiteral("TDVSousQuestionnaireV2"))) {
                pris = e;
                ++j;
            }
        } else if (e && ElementVultarPossible(q)) {
            pris = e;
            ++j;
        }
        // What the conversion cannot show (an identifier) has no element.
        precedent = pris;
        const qint32 numero = pris ? pris->NoVulQuestion() : -1;
        FCorrespondanceNumeros.insert(q, numero);
        if (pris && !FCorrespondanceQuestionsParNo.contains(numero))
            FCorrespondanceQuestionsParNo.insert(numero, q);
    }
    // Every element must have found its question.
    if (j != elements.size())
        FCorrespondanceRepli = true;
}

qint32 TLDVNode::NoElementDeQuestion(TvultarParam& Prm, qint32 n) const
{
    if (n < 1 || n > Prm.NbQuestionsAffichage())
        return -1;
    const TVultarQuestion* q = Prm.QuestionAffichage(n - 1);
    CorrespondanceQuestions(Prm, q);
    if (FCorrespondanceRepli)
        return Prm.NoQuestionDocument(n);
    return FCorrespondanceNumeros.value(q, -1);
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
        if (FCorrespondanceRepli) {
            for (qint32 n = 1; n <= affichees; ++n)
                if (Prm.NoQuestionDocument(n) == NoVul)
                    return n;
            return 0;
        }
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
