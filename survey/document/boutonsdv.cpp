/*
 * Maps a button action to three independent texts through three switches that share no state.
 * Actions are grouped differently in each: two that share a caption or a name can still have
 * different template tokens, so one text cannot be derived from another. Each switch has a default
 * branch, so a compiler's usual warning about unhandled enumerators stays silent; a new action has
 * to be added by hand to each switch that should know it.
 */
#include "survey/document/boutonsdv.h"

QString GetCaptionBoutonDV(TTActBarreNavig Action)
{
    switch (Action) {
    // One blank, not an empty text: isEmpty() is false for this action's caption, whereas its name
    // and its token are both empty.
    case TTActBarreNavig::tbnNone:
        return QStringLiteral(" ");
    case TTActBarreNavig::tbnAbandonner:
        return QStringLiteral("Abandonner");
    case TTActBarreNavig::tbnEffacer:
        return QStringLiteral("Effacer");
    // The tbn and tab forms of an action are separate codes (4 and 12 here) that read the same on
    // the page.
    case TTActBarreNavig::tbnRecalculer:
    case TTActBarreNavig::tabRecalculer:
        return QStringLiteral("Recalculer");
    case TTActBarreNavig::tbnSommaire:
        return QStringLiteral("Sommaire");
    case TTActBarreNavig::tbnSuivant:
    case TTActBarreNavig::tabSuivant:
        return QStringLiteral("Suivant");
    case TTActBarreNavig::tbnSuspendre:
        return QStringLiteral("Suspendre");
    case TTActBarreNavig::tbnValider:
        return QStringLiteral("Valider");
    // Both forms share this caption, but their names (GOBTN, GOBTN_A) and tokens stay distinct.
    case TTActBarreNavig::tbnAllerA:
    case TTActBarreNavig::tbnAllerA_A:
        return QStringLiteral("Aller à la page");
    case TTActBarreNavig::tabAnnuler:
        return QStringLiteral("Annuler");
    case TTActBarreNavig::tabEnvoyer:
        return QStringLiteral("Envoyer");
    case TTActBarreNavig::tbnSaveNumPageDans:
        return QStringLiteral("Sauvegarder le numéro de page");
    case TTActBarreNavig::tbnPersonnaliser:
        return QStringLiteral("Personnaliser");
    case TTActBarreNavig::tbnImprime:
        return QStringLiteral("Imprimer");
    case TTActBarreNavig::tbnImprimePDF:
        return QStringLiteral("Imprimer en PDF");
    case TTActBarreNavig::tbnCloseWindow:
        return QStringLiteral("Fermer la fenêtre");
    case TTActBarreNavig::tbnPrecedent:
    case TTActBarreNavig::tabPrecedent:
        return QStringLiteral("Précédent");
    default:
        // A code beyond the known actions (a newer document's) has no
        // caption rather than a borrowed one.
        return {};
    }
}

// Gives the button's name, which does not always identify the action: several codes can share one,
// so it cannot be turned back into a single action. Each known code except tbnNone gets a
// non-empty name.
QString GetNomBoutonDV(TTActBarreNavig Action)
{
    switch (Action) {
    case TTActBarreNavig::tbnNone:
        return {};
    case TTActBarreNavig::tbnAbandonner:
        return QStringLiteral("ABORTBTN");
    case TTActBarreNavig::tbnEffacer:
        return QStringLiteral("DELBTN");
    case TTActBarreNavig::tbnPrecedent:
    case TTActBarreNavig::tabPrecedent:
        return QStringLiteral("PRIORBTN");
    case TTActBarreNavig::tbnRecalculer:
    case TTActBarreNavig::tabRecalculer:
        return QStringLiteral("CALCULBTN");
    case TTActBarreNavig::tbnSommaire:
        return QStringLiteral("SUMMBTN");
    case TTActBarreNavig::tbnSuspendre:
        return QStringLiteral("SUSPBTN");
    case TTActBarreNavig::tbnAllerA:
        return QStringLiteral("GOBTN");
    case TTActBarreNavig::tabAnnuler:
        return QStringLiteral("CANCELBTN");
    case TTActBarreNavig::tbnSaveNumPageDans:
        return QStringLiteral("SAVNUMBTN");
    case TTActBarreNavig::tbnPersonnaliser:
        return QStringLiteral("PERSOBTN");
    case TTActBarreNavig::tbnImprime:
        return QStringLiteral("IMPBTN");
    case TTActBarreNavig::tbnImprimePDF:
        return QStringLiteral("IMPBTNPDF");
    case TTActBarreNavig::tbnAllerA_A:
        return QStringLiteral("GOBTN_A");
    case TTActBarreNavig::tbnCloseWindow:
        return QStringLiteral("CLOSEBTN");
    // Four forward actions share one name: codes 6, 8, 10 and 14 all give SENDBTN, though their
    // captions are Suivant, Valider, Suivant and Envoyer. Code that looks a button up by this name
    // cannot tell which of them it found.
    case TTActBarreNavig::tbnSuivant:
    case TTActBarreNavig::tbnValider:
    case TTActBarreNavig::tabSuivant:
    case TTActBarreNavig::tabEnvoyer:
        return QStringLiteral("SENDBTN");
    default:
        return {};
    }
}

// Gives the template token, and here the tbn and tab forms are not interchangeable. Code 10
// (tabSuivant) gives [NEXT] while code 6 (tbnSuivant) gives an empty text, although both have the
// same caption and name.
QString GetBaliseBoutonDV(TTActBarreNavig Action)
{
    switch (Action) {
    // The two back actions part here: code 3 gives [PRIORSAVE] and code 11 gives [PRIOR], so
    // merging these cases as the other two functions do would change which token is matched.
    case TTActBarreNavig::tbnPrecedent:
        return QStringLiteral("[PRIORSAVE]");
    case TTActBarreNavig::tbnAllerA:
        return QStringLiteral("[GOTOPAGE]");
    case TTActBarreNavig::tabSuivant:
        return QStringLiteral("[NEXT]");
    case TTActBarreNavig::tabPrecedent:
        return QStringLiteral("[PRIOR]");
    case TTActBarreNavig::tabRecalculer:
        return QStringLiteral("[RECALC]");
    case TTActBarreNavig::tabAnnuler:
        return QStringLiteral("[CANCEL]");
    case TTActBarreNavig::tabEnvoyer:
        return QStringLiteral("[SEND]");
    case TTActBarreNavig::tbnSaveNumPageDans:
        return QStringLiteral("[SAVENUMPAGE]");
    case TTActBarreNavig::tbnPersonnaliser:
        return QStringLiteral("[PERSO]");
    case TTActBarreNavig::tbnImprime:
        return QStringLiteral("[PRINT]");
    case TTActBarreNavig::tbnImprimePDF:
        return QStringLiteral("[PRINTPDF]");
    case TTActBarreNavig::tbnAllerA_A:
        return QStringLiteral("[GOTOPAGE_A]");
    case TTActBarreNavig::tbnCloseWindow:
        return QStringLiteral("[CLOSE]");
    // Known actions land here too, not just codes above 20: 0, 1, 2 and 4 to 8 have no token.
    // Callers should test for an empty text before searching a template for it.
    default:
        return {};
    }
}
