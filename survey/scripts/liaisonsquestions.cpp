/*
 * Finds what a question is linked to and writes it as script text. One function looks the question
 * up among the answer links of its page; the others follow input-help links from question to
 * question and turn the numbers met into a script array.
 */
#include "survey/scripts/liaisonsquestions.h"

#include "base/format.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/iquestionaidesaisie.h"
#include "survey/model/tobjetdv.h"

#include <QStringList>

QString GetJvsAppelVerifLiaison(const TObjetDV& Question)
{
    auto* document = dynamic_cast<TLDVNode*>(Question.DocumentDV());
    if (!document)
        return {};
    TLLiaisonQuest* liens = document->OptionDoc().ListPageLiaison().GetItemPage(Question.NoPage());
    if (!liens)
        return {};
    // Only a question that is the source of a link gets a call. Source 3 at absolute index 12
    // gives verif_Q3_12(this.form,null).
    const int i = liens->IndexOfSrce(Question.NoVulQuestion(), 0);
    if (i < 0)
        return {};
    return Format(QStringLiteral("verif_Q%d_%d(this.form,null)"),
                  {liens->Items(i)->IndexSrce(), Question.AbsoluteIndex()});
}

int GetChaineQuestionsLiees(const TObjetDV& Question, QList<std::pair<qint32, qint32>>& Pairs)
{
    const TObjetDV* courante = &Question;
    // Holds the starting question too, so a link leading back to it ends the loop.
    QList<const TObjetDV*> vues{courante};
    int etat = 0;
    for (;;) {
        const auto* aide = dynamic_cast<const IQuestionAideSaisie*>(courante);
        auto* document = dynamic_cast<TLDVNode*>(courante->DocumentDV());
        if (!aide || !document || !aide->AideSaisieActive() || aide->NoQuestionLiee() <= 0)
            return etat;
        const TObjetDV* liee =
            document->GetObjetDV(document->IndexOfNoVulQuestionRef(aide->NoQuestionLiee(), courante));
        if (!liee)
            return -1;
        // Questions linked in a circle: the chain ends where it comes back.
        if (vues.contains(liee))
            return 1;
        const auto* aideLiee = dynamic_cast<const IQuestionAideSaisie*>(liee);
        // A linked question without input help is still listed, with -1 as its field; the next
        // turn then ends the chain.
        Pairs.append({liee->NoVulQuestion(), aideLiee ? aideLiee->NoChampAideSaisie() : -1});
        vues.append(liee);
        courante = liee;
        etat = 1;
    }
}

QString GetJvsListeQuestionsLiees(const TObjetDV& Question)
{
    QList<std::pair<qint32, qint32>> chaine;
    // The status is not looked at: when a link leads nowhere, the questions collected before it
    // are still listed.
    GetChaineQuestionsLiees(Question, chaine);
    QStringList noms;
    for (const auto& [numero, champ] : chaine)
        noms.append(Format(QStringLiteral("'Q%d'"), {numero}));
    return u'[' + noms.join(u',') + u']';
}
