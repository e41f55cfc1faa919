/*
 * Supplies the French messages for reading, checking and converting a survey document. Some are
 * whole sentences; others, the SMotif group above all, are fragments made to complete a marker of
 * a longer sentence. QString::arg fills the lowest marker number first, so the numbers fix the
 * order of the arguments: a reworded text may move its markers but must keep their numbers.
 */
#pragma once
// Texts of the survey document that belong to the interface language.
#include <QString>

inline const QString SIdentificateurDejaUtilise = QStringLiteral("Erreur : Identificateur déjà utilisé");
inline const QString SIdentificateurVide = QStringLiteral("L'identificateur ne peut pas être vide.");
inline const QString SIndexListeHorsBorne = QStringLiteral("Index liste hors borne");
inline const QString SNoNonValide = QStringLiteral("No non valide.");
inline const QString SObjetNonTrouve = QStringLiteral("Objet non trouvé");

// The document file and its checks.
inline const QString SCaptionInformation = QStringLiteral("Information");
inline const QString SFichierDravenholNonValide = QStringLiteral("Fichier Dravenhol non valide.");
inline const QString SNomFichierIncorrect = QStringLiteral("Nom de fichier incorrect.");
// Must stay above SVersionIncompatibleOuvrir, which is built at start-up by appending to this
// text. Inline variables are initialised in their order of definition, so below it this one would
// be read before it is constructed. It has no final full stop because the longer text goes on with
// " : ".
inline const QString SVersionIncompatible =
    QStringLiteral("La version de ce fichier est incompatible avec la version de ce produit");
// A document a newer version wrote is refused saying what to do.
inline const QString SVersionIncompatibleOuvrir =
    SVersionIncompatible +
    QStringLiteral(" : il a été enregistré par une version plus récente. Ouvrez-le avec cette version "
                   "(ou une plus récente) ; celle-ci ne le lit pas et le laisse tel quel.");
// The header marks how the document's references count with a number this
// version does not know.
inline const QString SMarqueReferencesInconnue = QStringLiteral(
    "L'en-tête de ce document marque ses références d'une façon que cette version ne connaît pas "
    "(marque %1) : il n'est pas lu");
inline const QString SEnquete = QStringLiteral("Enquête");
inline const QString SMotElement = QStringLiteral("élément");
inline const QString SLibelleQuestionVide = QStringLiteral("Un libellé de question ne doit pas être vide.");
// Reports an opening without its end; SManqueDebutTableau is for the reverse case, an end without
// its opening. The image tables and the maskings below have the same pair of texts.
inline const QString SManqueFinTableau =
    QStringLiteral("Erreur sur le questionnaire : Manque Fin de tableau (n° %1).");
inline const QString SManqueDebutTableau =
    QStringLiteral("Erreur sur le questionnaire : Manque le début de tableau correspondant (n° %1).");
// The rule is equality with the preceding table: a linked table of 3 elements after one of 4 calls
// for this text.
inline const QString STableauLieDifferent =
    QStringLiteral("Erreur sur le questionnaire : Le nombre d'éléments d'un tableau lié ne correspond pas au "
                   "tableau précédent (n° %1).");
inline const QString SManqueFinTabImage =
    QStringLiteral("Erreur sur le questionnaire : Fin de tableau d'images non trouvé (n° %1).");
inline const QString SManqueDebutTabImage = QStringLiteral(
    "Erreur sur le questionnaire : Manque le début de tableau d'images correspondant (n° %1).");
// Sections have a text for a missing end but none for a missing start, unlike tables, image tables
// and maskings.
inline const QString SManqueFinSection =
    QStringLiteral("Erreur sur le questionnaire : Manque une fin de Section (n° %1).");
inline const QString SManqueFinMasquage =
    QStringLiteral("Erreur sur le questionnaire : Manque une fin de masquage de zone (n° %1).");
inline const QString SManqueDebutMasquage = QStringLiteral(
    "Erreur sur le questionnaire : Manque le début de masquage de zone correspondant (n° %1).");
inline const QString SFinSurDebutTableau =
    QStringLiteral("Erreur sur le questionnaire : Une fin de tableau ne peut pas se trouver sur un début de "
                   "tableau (n° %1).");
// Has no marker, unlike its neighbours: calling arg on it would leave the text as it is and make
// Qt print a warning. The two page-break texts below have none either.
inline const QString SImageNonTrouvee = QStringLiteral("Erreur sur le questionnaire : Image non trouvée.");
inline const QString SSautDansTableauSection =
    QStringLiteral("Erreur: Un saut de page ne peut pas être contenu dans un tableau ou une section");
inline const QString SSautDansMasquage =
    QStringLiteral("Erreur: Un saut de page ne peut pas être contenu dans un masquage de zone");

// Conversions between the document and the classic questionnaire.
inline const QString SFichierNExistePas = QStringLiteral("Le fichier %1 n'existe pas.");
// The brackets take the type that was not recognised, so the reader can tell which one stopped the
// conversion.
inline const QString STypeQuestionVultarNonGere =
    QStringLiteral("Le type de question Vultar n'est pas géré ou inconnu. (%1)");
inline const QString SErreurStructureVultar = QStringLiteral("Erreur sur la structure Vultar (%1)");
inline const QString SFinDeTableau = QStringLiteral("Fin de tableau");
inline const QString SClasseElementNonEnregistree =
    QStringLiteral("Cet élément ne peut pas être créé : sa classe n'est pas enregistrée. (%1)");

// A study that already holds respondents: why a classic question is kept
// whole instead of becoming an ordinary element, and why its classic file is
// not rewritten.
inline const QString SMotifQuestionLiee = QStringLiteral("cellule de texte liée");
// Like the other reasons, it starts in lower case and has no full stop, since the sentence that
// receives it supplies both the beginning and the final stop.
inline const QString SMotifSansElement = QStringLiteral("aucun élément du document ne la représente");
// Takes the new class name alone; EcartEnregistrement fills it with the class of the later
// question.
inline const QString SMotifTypeChange = QStringLiteral("son type deviendrait %1");
// The old value comes first, then the new one, as in the other "de %1 à %2" reasons: widths 4 and
// 8 read "sa cellule passerait de 4 à 8 octets".
inline const QString SMotifLargeurChange = QStringLiteral("sa cellule passerait de %1 à %2 octets");
inline const QString SMotifNbrRepChange = QStringLiteral("son nombre de réponses passerait de %1 à %2");
inline const QString SMotifLibellesChangent = QStringLiteral("ses libellés de réponses changeraient");
inline const QString SMotifChampChange = QStringLiteral("sa longueur passerait de %1 à %2 caractères");
inline const QString SMotifNbrCarChange = QStringLiteral("son nombre de chiffres passerait de %1 à %2");
inline const QString SMotifAideChange = QStringLiteral("ses lignes d'aide changeraient");
inline const QString SMotifGUIDChange = QStringLiteral("son identifiant changerait");
// Carries no numbers, because EcartEnregistrement uses it when one question is below 256 labels
// and the other is not, whatever the exact counts.
inline const QString SMotifCodesChangent = QStringLiteral("ses codes changeraient de largeur");
inline const QString SMotifSousQuestionnaire = QStringLiteral("sous-questionnaire");
inline const QString SMotifAutreQuestion =
    QStringLiteral("une autre question prendrait sa place dans les enregistrements (%1)");
// Recorded answers hold codes, not label texts, so changing the list of labels changes what
// existing records say. This text gives the two counts, for instance from 5 to 4; the next two
// name one label that moves or disappears.
inline const QString SMotifLibellesSupprimes = QStringLiteral(
    "ses réponses passeraient de %1 à %2 libellés, les codes enregistrés changeraient de sens");
inline const QString SMotifLibellesDeplaces = QStringLiteral(
    "le libellé de réponse %1 (%2) changerait de code, les codes enregistrés changeraient de sens");
inline const QString SMotifLibelleSupprime = QStringLiteral(
    "le libellé de réponse %1 (%2) serait supprimé, les codes enregistrés changeraient de sens");
// The subject "il" is the questionnaire, not a question, so this reason suits
// SQuestionnaireNonReecritNombre, whose sentence names no question.
inline const QString SMotifNombreQuestions = QStringLiteral("il aurait %1 questions au lieu de %2");
// %1 is the questionnaire, %2 and %3 designate the question and %4 is a reason. With
// SMotifAideChange as %4 the sentence ends "dans les enregistrements : ses lignes d'aide
// changeraient."
inline const QString SQuestionnaireNonReecrit =
    QStringLiteral("Le questionnaire %1 n'est pas réécrit : l'étude a déjà des données, et la question %2 "
                   "(%3) ne garderait pas sa place dans les enregistrements : %4.");
// %2 takes a whole clause, placed after "et" and before the final stop, so it needs its own
// subject and verb.
inline const QString SQuestionnaireNonReecritNombre =
    QStringLiteral("Le questionnaire %1 n'est pas réécrit : l'étude a déjà des données, et %2.");
// This refusal is temporary, unlike the others: it asks the user to save again once the other
// workstation has finished.
inline const QString SQuestionnaireNonReecritVerrou =
    QStringLiteral("Le questionnaire %1 n'est pas réécrit : un autre poste enregistre des individus dans "
                   "ses données (%2). Enregistrez le document de nouveau quand ce poste aura fini.");
// Has the same four markers in the same order as SQuestionnaireNonReecrit, but blames what the
// questionnaire can hold rather than existing data.
inline const QString SQuestionnaireNonReecritPerte =
    QStringLiteral("Le questionnaire %1 n'est pas réécrit : la question %2 (%3) ne peut pas y être écrite "
                   "entière : %4.");
inline const QString SQuestionsConserveesNonMontrees = QStringLiteral(
    "Ces questions de l'étude ont des réponses enregistrées mais ne sont pas montrées dans les "
    "pages ni sur le formulaire papier : %1.");
inline const QString SDocumentNonEnregistre = QStringLiteral("Le document n'est pas enregistré.");
// %1 is the questionnaire to be written and %2 the one the document was made from; exchanging them
// would tell the user to put back the wrong file. %3 stands in brackets and takes the questions
// that would be lost.
inline const QString SQuestionnaireNonReecritSansApparie = QStringLiteral(
    "Le questionnaire %1 n'est pas écrit : le questionnaire %2 dont le document est fait ne se lit "
    "pas, et lui seul tient les questions que le document ne montre pas (%3) : elles seraient "
    "perdues. Remettez ce questionnaire à côté du document, ou enregistrez le document sans son "
    "questionnaire.");
// Worded as a bare list without a full stop, so that it can stand inside brackets such as those
// around %3 above, when the questions themselves cannot be named.
inline const QString SQuestionsSansElementInconnues =
    QStringLiteral("identifiants, questions programme, variables clef, suites « {LINK} »");
// Tells the user that references to deleted questions remain in place but now point to nothing.
inline const QString SReferencesLaissees = QStringLiteral(
    "Des questions supprimées du document étaient nommées ailleurs : ces références ne nomment "
    "plus rien.");
