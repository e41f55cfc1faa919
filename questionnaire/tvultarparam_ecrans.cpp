// Screens of the questionnaire: with `UseLink`, a text question whose first
// title line is "{LINK}" continues the screen before it and takes no screen
// number of its own. Also the status list and the tag list.
#include "questionnaire/tvultarparam.h"

#include "base/trd_dv_ltag.h"
#include "platform/exception.h"
#include "questionnaire/entreesformule.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tvultarlisttvq.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"

#include <QHash>

namespace {

bool EstSuiteLien(const TVultarQuestion* q)
{
    // The count is tested before the first title line is read. FUseLink is not looked at here: the
    // callers test it before they rely on the answer.
    return q->TypeQuestion == TypeQ::Texte && q->FTitre.Count() > 0 &&
           q->FTitre[0] == QStringLiteral("{LINK}");
}

} // namespace

void TvultarParam::IndexeEcrans()
{
    // Only this flag tells that the index is stale, so a change to the displayed questions, their
    // types or their first title lines has to lower it.
    if (FEcransValides)
        return;
    FEcrans.clear();
    const auto affichees = qint32(FLesQuestions2.size());
    // The index holds positions counted from 1. Example: A, "{LINK}", B gives 1 and 3, so screen 2
    // is question 3.
    for (qint32 i = 0; i < affichees; ++i)
        if (!EstSuiteLien(FLesQuestions2[size_t(i)]))
            FEcrans.push_back(i + 1);
    FEcransValides = true;
}

qint32 TvultarParam::NoQuestionDocument(qint32 n)
{
    // A change in the size of either list is noticed here; a new order at the same size is not,
    // and needs the flag lowered.
    if (!FNosDocumentValides || FNosDocument.size() != FLesQuestions2.size() ||
        FNosDocumentFichier != FLesQuestions.Count()) {
        QHash<const TVultarQuestion*, qint32> numeros;
        numeros.reserve(FLesQuestions.Count());
        qint32 numero = 0;
        for (int k = 0; k < FLesQuestions.Count(); ++k) {
            TVultarQuestion* q = FLesQuestions.Items(k);
            // Numbers follow the file order, and a link keeps the number of the question before
            // it: A, link, B gives 1, 1, 2. A link at the very start gets 0.
            auto* texte = dynamic_cast<TvultarTexte*>(q);
            if (texte == nullptr || !texte->isLink())
                ++numero;
            // A question listed twice keeps the number of its first place.
            if (!numeros.contains(q))
                numeros.insert(q, numero);
        }
        FNosDocument.resize(FLesQuestions2.size());
        for (size_t i = 0; i < FLesQuestions2.size(); ++i)
            FNosDocument[i] = numeros.value(FLesQuestions2[i], -1);
        FNosDocumentFichier = FLesQuestions.Count();
        FNosDocumentValides = true;
        ++FCalculsNosDocument;
    }
    return n >= 1 && n <= qint32(FNosDocument.size()) ? FNosDocument[size_t(n - 1)] : -1;
}

qint32 TvultarParam::NumeroSansLien(qint32 n)
{
    const qint32 nb = FNbChamps;
    if (!FUseLink)
        return n >= 1 && n <= nb ? n : 0;
    const auto affichees = qint32(FLesQuestions2.size());
    // Zero stands for no such screen. With the index 1 and 3, n = 2 gives 3, and n = 3 passes
    // these bounds but gives 0 below.
    if (n < 1 || n > nb || n > affichees)
        return 0;
    IndexeEcrans();
    return n <= qint32(FEcrans.size()) ? FEcrans[size_t(n - 1)] : 0;
}

TVultarQuestion* TvultarParam::GetQuestionLien(qint32 n)
{
    if (!FUseLink)
        return GetQuestion(n);
    const qint32 position = NumeroSansLien(n);
    if (position < 1 || position > qint32(FLesQuestions2.size()))
        return nullptr;
    // NombreRelu trusts the last partial read only while this flag is up; reading another question
    // here ends that.
    FEtatPartielConnu = false;
    TVultarQuestion* q = FLesQuestions2[size_t(position - 1)];
    q->LecturePropriete();
    TReleveEntrees::NoteQuestion(q);
    return q;
}

qint32 TvultarParam::NbVraiChamps()
{
    if (!FUseLink)
        return FNbChamps;
    IndexeEcrans();
    return qint32(FEcrans.size());
}

TStringList* TvultarParam::GetTitreQuestion(qint32 n)
{
    if (n < 1 || n > FNbChamps || n > qint32(FLesQuestions2.size()))
        return nullptr;
    return &FLesQuestions2[size_t(n - 1)]->FTitre;
}

TStringList* TvultarParam::GetTitreQuestionLien(qint32 n)
{
    if (!FUseLink)
        return GetTitreQuestion(n);
    const qint32 position = NumeroSansLien(n);
    if (position < 1)
        return nullptr;
    return &FLesQuestions2[size_t(position - 1)]->FTitre;
}

QString TvultarParam::LaVraiReponses(qint32 i)
{
    TVultarQuestion* q = GetQuestionLien(i);
    if (!q)
        throw EListError(QStringLiteral("L'écran %1 n'existe pas").arg(i));
    QString texte = q->GetAsString();
    if (!FUseLink || q->TypeQuestion != TypeQ::Texte)
        return texte;
    const auto affichees = qint32(FLesQuestions2.size());
    // Starts just after the screen's own question and stops at the first one that is no
    // continuation. Example: a screen at position 3 with links at 4 and 5 joins the three texts,
    // with no separator.
    for (qint32 p = NumeroSansLien(i) + 1; p <= qMin(affichees, FNbChamps); ++p) {
        TVultarQuestion* suite = FLesQuestions2[size_t(p - 1)];
        if (!EstSuiteLien(suite))
            break;
        // GetQuestionLien has read only the first question of the screen, so each continuation is
        // read before its text is taken.
        suite->LecturePropriete();
        texte += suite->GetAsString();
    }
    return texte;
}

// ---- status list -------------------------------------------------------------

TVultarListTVQ& TvultarParam::GetListeQuestionsStatut()
{
    TVultarListTVQ& liste = ListeQuestionsStatut();
    liste.Clear();
    for (int i = 0; i < FLesQuestions.Count(); ++i)
        if (FLesQuestions.Items(i)->Statut() != 0)
            liste.Add(FLesQuestions.Items(i));
    return liste;
}

qint32 TvultarParam::IndexOfStatut(qint32 Statut) const
{
    // The result is a position in file order, counted from 1, of the first question with this
    // status.
    for (int i = 0; i < FLesQuestions.Count(); ++i)
        if (FLesQuestions.Items(i)->Statut() == Statut)
            return i + 1;
    return -1;
}

// ---- tags ----------------------------------------------------------------------

void TvultarParam::SetTags(const TRD_DV_LTag* Value)
{
    if (!Value) {
        FLTags.reset();
        return;
    }
    if (Value == FLTags.get())
        return;
    // FLTags may be null at this point, so the copy goes through Tags() and not through the
    // pointer.
    Tags()->Assign(Value);
}
