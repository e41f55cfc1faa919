/*
 * Compares two states of a question and returns the reason for the first difference found, or an
 * empty string. EcartEnregistrement looks at what shapes the recorded cell: class, number of
 * answers, code width and cell width. EcartContenu looks at labels, field length, digit count,
 * help lines and identifier, and does not compare classes itself. The questions are taken by
 * non-const reference because measuring a cell changes the owner for a moment.
 */
#include "survey/document/structurevultar.h"

#include "platform/tstringlist.h"
#include "questionnaire/iquestionowner.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"
#include "survey/document/ressourcesdocument.h"

namespace {

// The cell width the question has inside that questionnaire: the layout of
// the cells follows the owner's version.
quint32 LargeurCellule(TVultarQuestion& q, IQuestionOwner* contexte)
{
    // The owner is put back after measuring; otherwise the question would stay attached to the
    // questionnaire it was measured in. A null contexte measures under the present owner.
    IQuestionOwner* proprietaire = q.Owner();
    if (contexte)
        q.SetOwner(contexte);
    const quint32 largeur = q.GetTailleQuestion();
    q.SetOwner(proprietaire);
    return largeur;
}

int NbrRep(const TVultarQuestion& q)
{
    if (const auto* quali = dynamic_cast<const TvultarQuali*>(&q))
        return quali->NbrRep;
    if (const auto* texte = dynamic_cast<const TvultarTexte*>(&q))
        return texte->NbrRep;
    // Two questions without an answer count both give -1 and so compare as equal.
    return -1;
}

// Codes of a closed question take 4 bytes from 256 labels on.
bool CodesLarges(const TVultarQuestion& q)
{
    // 255 labels give false and 256 give true, so adding that one label changes the code width.
    return dynamic_cast<const TvultarQuali*>(&q) && q.FReponses.Count() >= 256;
}

// The document stores its texts trimmed: a label or help line with blanks
// at either end would come back without them.
bool BlancsEnBordure(const TStringList& lignes)
{
    for (int i = 0; i < lignes.Count(); ++i)
        if (lignes.Strings(i) != lignes.Strings(i).trimmed())
            return true;
    return false;
}

} // namespace

namespace StructureVultar {

QString EcartEnregistrement(TVultarQuestion& avant, IQuestionOwner* contexteAvant, TVultarQuestion& apres,
                            IQuestionOwner* contexteApres)
{
    // The class goes first, so that the later comparisons set like against like.
    if (apres.ClassName() != avant.ClassName())
        return SMotifTypeChange.arg(apres.ClassName());
    if (NbrRep(apres) != NbrRep(avant))
        return SMotifNbrRepChange.arg(NbrRep(avant)).arg(NbrRep(apres));
    if (CodesLarges(apres) != CodesLarges(avant))
        return SMotifCodesChangent;
    const quint32 largeurAvant = LargeurCellule(avant, contexteAvant);
    const quint32 largeurApres = LargeurCellule(apres, contexteApres);
    if (largeurApres != largeurAvant)
        return SMotifLargeurChange.arg(largeurAvant).arg(largeurApres);
    return QString();
}

QString EcartContenu(TVultarQuestion& avant, TVultarQuestion& apres)
{
    // Equal lists are not enough: if both hold "Oui " the blank would still be lost in the
    // document, so the earlier labels are also tested for it.
    if (apres.FReponses.ToQStringList() != avant.FReponses.ToQStringList() ||
        BlancsEnBordure(avant.FReponses))
        return SMotifLibellesChangent;
    const auto* texteAvant = dynamic_cast<const TvultarTexte*>(&avant);
    const auto* texteApres = dynamic_cast<const TvultarTexte*>(&apres);
    // When either question is not a text the check is skipped, not reported; the digit count below
    // works the same way.
    if (texteAvant && texteApres && texteApres->Champ != texteAvant->Champ)
        return SMotifChampChange.arg(texteAvant->Champ).arg(texteApres->Champ);
    const auto* quantiAvant = dynamic_cast<const TvultarQuanti*>(&avant);
    const auto* quantiApres = dynamic_cast<const TvultarQuanti*>(&apres);
    if (quantiAvant && quantiApres && quantiApres->NbrCar != quantiAvant->NbrCar)
        return SMotifNbrCarChange.arg(quantiAvant->NbrCar).arg(quantiApres->NbrCar);
    if (apres.FenAide.ToQStringList() != avant.FenAide.ToQStringList() || BlancsEnBordure(avant.FenAide))
        return SMotifAideChange;
    if (!(apres.GetIdQuestion() == avant.GetIdQuestion()))
        return SMotifGUIDChange;
    return QString();
}

} // namespace StructureVultar
