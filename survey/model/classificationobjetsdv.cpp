#include "survey/model/classificationobjetsdv.h"

#include "base/tlist2int.h"
#include "platform/tclassregistry.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tobjetdvbase.h"

#include <QStringList>

bool IsObjetQuestion(const TObjetDV* Element)
{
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
    if (IsObjetQuestion(Element))
        return true;
    for (const QString& classe : classes)
        if (InheritsFrom(Element, classe))
            return true;
    return false;
}

bool IsObjetAvecLibelleTraduc(const TObjetDV* Element)
{
    static const QStringList classes = {
        QStringLiteral("TDVReponse"),    QStringLiteral("TDVInsertTexte"),
        QStringLiteral("TDVDebTableau"), QStringLiteral("TDVDebTabImage"),
        QStringLiteral("TDVTheme"),      QStringLiteral("TDVSousQuestionnaireV2"),
    };
    if (IsObjetQuestion(Element))
        return true;
    for (const QString& classe : classes)
        if (InheritsFrom(Element, classe))
            return true;
    return false;
}

TObjetDV* GetQualiOuReference(TObjetDV* Element)
{
    return InheritsFrom(Element, QStringLiteral("TDVQuali")) ? Element : nullptr;
}

void GetListeNumerosQuestions(const IDocumentDV& Document, TList2Int& Liste)
{
    Liste.Clear();
    int profondeur = 0;
    for (int i = 0; i < Document.Count() - 1; ++i) {
        const TObjetDV* element = Document.GetObjetDV(i);
        if (InheritsFrom(element, QStringLiteral("TDVSousQuestionnaireV2")))
            ++profondeur;
        else if (InheritsFrom(element, QStringLiteral("TDVFinSousQuestionnaireV2")))
            profondeur = profondeur > 0 ? profondeur - 1 : 0;
        else if (profondeur == 0 && IsObjetQuestion(element))
            Liste.Add(i, element->NoVulQuestion());
    }
}
