/*
 * Sorts survey elements into groups by C++ type where the base class is known here, and by
 * registered class name and ancestry elsewhere. The two wider tests start from IsObjetQuestion and
 * add their own class list, so a change to that test reaches both of them and the question
 * numbering as well.
 */
#include "survey/model/classificationobjetsdv.h"

#include "base/tlist2int.h"
#include "platform/tclassregistry.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/ireferencequestion.h"
#include "survey/model/tobjetdvbase.h"

#include <QStringList>

namespace {

bool EstDeLUneDesClasses(const TObjetDV* element, const QStringList& classes)
{
    for (const QString& classe : classes)
        if (InheritsFrom(element, classe))
            return true;
    return false;
}

} // namespace

bool IsObjetQuestion(const TObjetDV* Element)
{
    // The validation element does not descend from TObjetDVBase here, so it is tested by name.
    return dynamic_cast<const TObjetDVBase*>(Element) ||
           InheritsFrom(Element, QStringLiteral("TDVValidPage"));
}

bool IsObjetUtilisePourHTML(const TObjetDV* Element)
{
    static const QStringList classes = {
        QStringLiteral("TDVSautDeLigne"),   QStringLiteral("TDVInsertTexte"),
        QStringLiteral("TDVLigneHR"),       QStringLiteral("TDVSearchButton"),
        QStringLiteral("TDVMasqueZone"),    QStringLiteral("TDVReferenceQuest"),
        QStringLiteral("TDVWeeklyPlanner"),
    };
    return IsObjetQuestion(Element) || EstDeLUneDesClasses(Element, classes);
}

bool IsObjetAvecLibelleTraduc(const TObjetDV* Element)
{
    static const QStringList classes = {
        QStringLiteral("TDVReponse"),    QStringLiteral("TDVInsertTexte"),
        QStringLiteral("TDVDebTableau"), QStringLiteral("TDVDebTabImage"),
        QStringLiteral("TDVTheme"),      QStringLiteral("TDVSousQuestionnaireV2"),
    };
    return IsObjetQuestion(Element) || EstDeLUneDesClasses(Element, classes);
}

TObjetDV* GetQualiOuReference(TObjetDV* Element)
{
    if (InheritsFrom(Element, QStringLiteral("TDVQuali")))
        return Element;
    // A reference answers with the question it points to, not with itself, and only when that
    // target is a choice question.
    if (const auto* reference = dynamic_cast<const IReferenceQuestion*>(Element)) {
        TObjetDV* cible = reference->ODVReference();
        return InheritsFrom(cible, QStringLiteral("TDVQuali")) ? cible : nullptr;
    }
    return nullptr;
}

void GetListeNumerosQuestions(const IDocumentDV& Document, TList2Int& Liste)
{
    Liste.Clear();
    int profondeur = 0;
    // The last element is left out; with an empty document the bound is -1 and the loop does not
    // run.
    for (int i = 0; i < Document.Count() - 1; ++i) {
        const TObjetDV* element = Document.GetObjetDV(i);
        // Depth counts open blocks: after two starts and one end it is 1, so a question there is
        // still skipped until the second end. An end with no open block leaves it at 0, so the
        // questions that follow are still listed.
        if (InheritsFrom(element, QStringLiteral("TDVSousQuestionnaireV2")))
            ++profondeur;
        else if (InheritsFrom(element, QStringLiteral("TDVFinSousQuestionnaireV2")))
            profondeur = profondeur > 0 ? profondeur - 1 : 0;
        else if (profondeur == 0 && IsObjetQuestion(element))
            Liste.Add(i, element->NoVulQuestion());
    }
}
