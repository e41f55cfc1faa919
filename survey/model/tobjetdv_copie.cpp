// Copying one element into another, by copy kind.
#include "survey/model/tobjetdv.h"

#include "survey/model/classesobjetsdv.h"

// Copies one element's state onto another, with the copy kind deciding how far it goes. CopySource
// lets the base class copy its level first, then deals with the children, then with this level's
// own fields. A full copy rebuilds the child tree by recursion, while the other kinds keep the
// existing children and only pass attributes down to them. Some kinds return before the long list
// of fields, so a new field added there is not copied by them. Child scores are matched by
// position.
void TObjetDV::CopieScoresEnfants(const TObjetDV& Source)
{
    // The shorter list sets the limit: with 3 children here and 5 in the source, the first three
    // scores are copied and the last two ignored.
    const int n = std::min(FFils.Count(), Source.FFils.Count());
    for (int i = 0; i < n; ++i)
        FFils.Items(i)->SetScore(Source.FFils.Items(i)->GetScore());
}

void TObjetDV::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    // A copy of everything onto itself would free the children it copies.
    if (&Source == this)
        return;
    TCstmObjetDV::CopySource(Source, TypeCopie);

    if (TypeCopie.testFlag(TTypeCopie::tcAll)) {
        // The old children go first, so that the copy ends up with the source's children and not
        // with both sets.
        Clear();
        for (const auto& modele : Source.FFils) {
            std::unique_ptr<TObjetDV> enfant =
                ClassesObjetsDV().Create(modele->ClassName(), FOwner, QString());
            // When the factory knows no class of that name the child is skipped, so the copy can
            // hold fewer children than the source.
            if (!enfant)
                continue;
            // The recursion copies the whole subtree under this child. The parent link is set
            // before the move, because enfant no longer holds the child afterwards.
            enfant->CopySource(*modele, TypeCopie);
            enfant->FParent = this;
            FFils.Add(std::move(enfant));
        }
        // Copied by the full copy alone; the field list further down does not include it.
        FProfilQuestion = Source.FProfilQuestion;
    } else if (Source.FFils.Count() > 0) {
        // The children stay and take the attributes of the source child at the same index, or of
        // the first one when the source has fewer. With 4 children here and 2 in the source,
        // children 0 and 1 follow their counterparts, while 2 and 3 both follow source child 0.
        // The count test above makes Items(0) valid.
        for (int i = 0; i < FFils.Count(); ++i) {
            const TObjetDV* modele = i < Source.FFils.Count() ? Source.FFils.Items(i) : Source.FFils.Items(0);
            FFils.Items(i)->CopySource(*modele, TypeCopie);
        }
    }
    if (TypeCopie.testFlag(TTypeCopie::tcAttrNotes))
        CopieScoresEnfants(Source);

    // For these kinds the work ends with the base class level, the children and the scores. The
    // first test looks for one flag among others, the second needs the set to equal tcAllTags.
    if (TypeCopie.testFlag(TTypeCopie::tcAttrNotVultar) || TypeCopie == TTypeCopie::tcAllTags)
        return;
    if (TypeCopie == TTypeCopie::tcAttrNotes) {
        CopieScoresEnfants(Source);
        return;
    }
    FUseFichierDonnee = Source.FUseFichierDonnee;
    FFichierDonnee = Source.FFichierDonnee;
    FNoQuestFichierDonnee = Source.FNoQuestFichierDonnee;
    FNoIndividu = Source.FNoIndividu;
    // The getter resolves the path through the source's document, so the copy stores the resolved
    // path. FFichierDonnee above is copied as entered instead.
    FPuceQuestion = Source.PuceQuestion();
    FPuceReponse = Source.PuceReponse();
    FUsePuceReponse = Source.FUsePuceReponse;
    FFichierSTyle = Source.FFichierSTyle;
    FUsePuceQuestion = Source.FUsePuceQuestion;
    FUsePuceTableau = Source.FUsePuceTableau;
    FPuceTableau = Source.PuceTableau();
    FAlignPuceQuest = Source.FAlignPuceQuest;
    FDisabled = Source.FDisabled;
    // The property sets belong to their class: another class keeps its own.
    if (Source.ClassName() == ClassName())
        FPropriete->AssignFrom(*Source.FPropriete);
    FBranchement = Source.FBranchement;
    FSuiteAffConditionnel = Source.FSuiteAffConditionnel;
    FFormuleAffConditionnel = Source.FFormuleAffConditionnel;
    FValeurAffConditionnel = Source.FValeurAffConditionnel;
    FInformationQuestion = Source.InformationQuestion();
    FConstatQR = Source.FConstatQR;
    FObservationQR = Source.FObservationQR;
    FNiveauQR = Source.FNiveauQR;
    FConstatNR = Source.FConstatNR;
    FObservationNR = Source.FObservationNR;
    FNiveauNR = Source.FNiveauNR;
    FFichierRemplissage = Source.FFichierRemplissage;
    FColonneRemplissage = Source.FColonneRemplissage;
    FIndexRemplissage = Source.FIndexRemplissage;
    FModificationRemplissage = Source.FModificationRemplissage;
    FQuestionIndex = Source.FQuestionIndex;
    FImageCorrection = Source.FImageCorrection;
    FNoPageSMEP = Source.FNoPageSMEP;
    FIdxChild = Source.FIdxChild;
    FVisibleImpression = Source.FVisibleImpression;
    FVisibleSaisie = Source.FVisibleSaisie;
    FCouleurEnteteHTML = Source.FCouleurEnteteHTML;
    FUseCouleurEnteteHTML = Source.FUseCouleurEnteteHTML;
    FTailleSepImgLib = Source.FTailleSepImgLib;
    FVAlignLibelle = Source.FVAlignLibelle;
    FVisibleLibelle = Source.FVisibleLibelle;
    FEcartYApresLibelle = Source.FEcartYApresLibelle;
    PropInformationQuestion().Assign(Source.PropInformationQuestion());
    FTradInformationQuestion.Assign(Source.FTradInformationQuestion);
    FVisibleRecapSaisie = Source.FVisibleRecapSaisie;
    // The contents are assigned into this element's own object; the two elements do not share the
    // pointer.
    FHTMLProperties->Assign(*Source.FHTMLProperties);
    FInactif = Source.FInactif;
    FEcartXLibelleReponse = Source.FEcartXLibelleReponse;
    FUniteEcartYApresLibelle = Source.FUniteEcartYApresLibelle;
    // A copy takes over the source's own reference, so it does not point to the element it was
    // copied from.
    FODVOriginal = Source.FODVOriginal;
    FBackgroundImage = Source.BackgroundImage();
    FPuceAudio = Source.PuceAudio();
    FStatutElement = Source.FStatutElement;
}
