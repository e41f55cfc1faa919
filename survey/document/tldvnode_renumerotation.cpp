// An edit of the document renumbers its questions. A reference names a
// question, not a place: before the edit each question element's numbers are
// noted with the block they count in; once the edit's walk has numbered the
// elements anew, each number given before the edit is read as the question it
// named, and every holder of the document's own numbering is translated to
// that question's new number by the routine the conversion uses; what names
// a question that left names nothing, and the designer is told at the next
// save.
#include "platform/messagebox.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarquanti.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/tcombinaison.h"
#include "survey/document/tgroupequota.h"
#include "survey/document/tgrouperotation.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlescouples.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/traductionreferences.h"
#include "survey/document/trotation.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/deplacementfichiersannexes.h"
#include "survey/model/majreferences.h"
#include "survey/model/renumerotationquestions.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <QPair>
#include <QRegularExpression>
#include <QSet>

using enum TTMajQuestionnaire;

namespace {

bool EstDebutBloc(const TObjetDV* Element)
{
    // An element that passes this test holds numbers even when IsObjetQuestion is false for it,
    // which is why the two tests are paired wherever numbered elements are gathered below.
    return InheritsFrom(Element, QStringLiteral("TDVSousQuestionnaireV2"));
}

// The numbers a question element takes in its numbering: a
// sub-questionnaire's start takes two (the index of its records, then its
// call).
qint32 NombreNumeros(const TObjetDV* Element)
{
    if (EstDebutBloc(Element))
        return 2;
    // An element that reports no question still takes one number, so the count is at least 1.
    return qMax(1, Element->GetNbQuestions());
}

// Null stands for the main numbering, outside any sub-questionnaire. The pointer serves as part of
// the key of a number: question 3 of one block and question 3 of another are different questions.
const TObjetDV* BlocDe(TObjetDV* Element)
{
    return Element->GetObjInfoStructure()->SousQuestionnaire();
}

// Decides whether an edit can shift question numbers. For a kind that falls to the default,
// NumerotationAvantEdition returns null. A new kind of edit that adds, removes or moves questions
// has to be listed here, or references would keep their old numbers.
bool EditionDeStructure(TTMajQuestionnaire TypeMaj)
{
    switch (TypeMaj) {
    case ttmAjout:
    case ttmInsert:
    case ttmDelete:
    case ttmChangeType:
    case ttmAddPage:
    case ttmDeletePage:
    case ttmRegisterChilds:
    case ttmUnregisterChilds:
    case ttmMove:
        return true;
    default:
        return false;
    }
}

// Puts a title on one line for the messages: a carriage return is dropped and a line feed becomes
// a space, so "A\r\nB" gives "A B".
QString TitreElement(const TObjetDV& Element)
{
    QString titre = Element.Libelle();
    titre.remove(QLatin1Char('\r'));
    titre.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return titre.trimmed();
}

QString TitreQuestion(const TVultarQuestion* Q)
{
    if (!Q)
        return QString();
    QString titre = const_cast<TVultarQuestion*>(Q)->FTitre.Text();
    titre.remove(QLatin1Char('\r'));
    titre.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return titre.trimmed();
}

} // namespace

// Builds the sentence told to the designer for one lost reference. Destination is called only for
// the kinds that lead somewhere; it receives R.Suivant, a number in the new numbering, or 0 when
// no later question is left.
QString TLDVNode::TexteReferencePerdue(const TReferenceLaissee& R, const QString& Source,
                                       const std::function<QString(qint32)>& Destination)
{
    using G = TReferenceLaissee::Genre;
    const QString cible = TitreQuestion(R.Question);
    switch (R.genre) {
    case G::Formule:
        return QStringLiteral("La formule de « %1 » lisait « %2 » : elle ne la lit plus.").arg(Source, cible);
    case G::Condition:
        return QStringLiteral("La condition d'affichage de « %1 » lisait « %2 » : elle ne la lit plus.")
            .arg(Source, cible);
    case G::Saut:
        return QStringLiteral("Le saut de « %1 » menait à « %2 » : il mène %3.")
            .arg(Source, cible, Destination(R.Suivant));
    case G::SautReponse:
        // The first arg fills %1 with the answer's number; the second call then fills %2 to %4 in
        // one pass, so a title that itself contains a marker such as "%3" is not substituted
        // again.
        return QStringLiteral("Le saut de la réponse %1 de « %2 » menait à « %3 » : il mène %4.")
            .arg(R.Reponse)
            .arg(Source, cible, Destination(R.Suivant));
    case G::SuiteCondition:
        return QStringLiteral("La condition d'affichage de « %1 » reprenait à « %2 » : elle reprend %3.")
            .arg(Source, cible, Destination(R.Suivant));
    case G::SuiteEcran:
        // For a screen, 0 means the screen that follows, whereas Destination would read 0 as the
        // end of the questionnaire, so the case is settled before the call.
        return QStringLiteral("L'écran « %1 » menait à « %2 » : il mène %3.")
            .arg(Source, cible,
                 R.Suivant > 0 ? Destination(R.Suivant) : QStringLiteral("à l'écran qui le suit"));
    case G::Titre:
        return QStringLiteral("Le titre de « %1 » citait « %2 » : il ne la cite plus.").arg(Source, cible);
    case G::Information:
        return QStringLiteral("Le texte d'information de « %1 » citait « %2 » : il ne la cite plus.")
            .arg(Source, cible);
    }
    return QString();
}

QString TLDVNode::TexteFormuleRefusee(const QString& Source, const QString& Avant, const QString& Apres)
{
    // Only the passage from a formula that named something to one that names nothing is told. A
    // formula that already named nothing before the edit gives an empty text, and so does one that
    // still names a question.
    if (!FormuleNommeRien(Apres) || FormuleNommeRien(Avant))
        return QString();
    return QStringLiteral("La formule de « %1 » (« %2 ») ne nomme plus une question "
                          "qu'elle lisait : la saisie la refusera, corrigez-la.")
        .arg(Source, Apres);
}

// Tells whether a classic questionnaire goes with the document: one of the two files must exist on
// disk. An empty path, or a file name that begins with a dot, is passed over. The answer decides
// which references TraduitReferencesElement leaves alone and whether rotations and quotas are
// translated.
bool TLDVNode::QuestionnaireTenu() const
{
    for (const QString& fichier : {FFichierVultarSource, GetFichierP()})
        if (!fichier.isEmpty() && !ExtractFileName(fichier).startsWith(u'.') && FileExists(fichier))
            return true;
    return false;
}

// Must run before the walk gives new numbers, since it reads the ones the elements still hold.
// Null means there is nothing to translate. The result keeps plain pointers to the elements,
// including one that has left, so they must stay alive until RenumeroteApresEdition has read their
// titles.
std::unique_ptr<TLDVNode::NumerotationAvant> TLDVNode::NumerotationAvantEdition(TObjetDV* Sender,
                                                                                TTMajQuestionnaire TypeMaj)
{
    // A bulk builder renumbers nothing while it works; a load or a save
    // changes no question.
    if (!AutoActualise || !EditionDeStructure(TypeMaj))
        return nullptr;
    auto avant = std::make_unique<NumerotationAvant>();
    const bool insertion = TypeMaj == ttmAjout || TypeMaj == ttmInsert || TypeMaj == ttmAddPage;
    const auto note = [&](TObjetDV* e) {
        const TObjetDV* bloc = BlocDe(e);
        // The block is noted before the filter on numbers: an element without a number can hold
        // references too, and those must be read in the block where it stood before the edit.
        avant->Blocs.insert(e, bloc);
        // The element just inserted has no number yet: what it holds was
        // never given.
        if ((insertion && e == Sender) || e->NoVulQuestion() <= 0 ||
            (!IsObjetQuestion(e) && !EstDebutBloc(e)))
            return;
        // A sub-questionnaire's start numbered 5 is noted as first number 5, count 2, and so
        // covers 5 and 6.
        avant->Numerotes.push_back({e, bloc, e->NoVulQuestion(), NombreNumeros(e)});
    };
    for (const auto& entree : FLNode)
        if (entree->FPere == -1 && entree->FLeObjetDV)
            note(entree->FLeObjetDV);
    // The element that left (or the one a change of kind replaced) still
    // holds its numbers.
    if (Sender && !Sender->Parent() && (TypeMaj == ttmDelete || TypeMaj == ttmChangeType) &&
        !avant->Blocs.contains(Sender))
        note(Sender);
    return avant;
}

// Pairs the numbers noted before the edit with those the elements hold now, so it must run after
// the walk. A number whose question has no place any more is paired with 0, and its title goes
// into Quittees under its block and old number.
TRenumerotationQuestions TLDVNode::RenumerotationDe(const NumerotationAvant& Avant, TObjetDV* Sender,
                                                    TTMajQuestionnaire TypeMaj,
                                                    TitresQuittees& Quittees) const
{
    TRenumerotationQuestions renumerotation;
    for (const NumerotationAvant::Numerote& n : Avant.Numerotes) {
        TObjetDV* apres = n.Element;
        // A change of kind: the new element stands at the old one's place
        // and is the same question.
        if (TypeMaj == ttmChangeType && apres == Sender) {
            const int i = Sender->AbsoluteIndex();
            apres = i >= 0 && i < Count() ? GetObjetDV(i) : nullptr;
        }
        // The element is looked for by pointer. One that is no longer in the document, or that now
        // has a parent, counts as having left.
        const bool reste = apres && IndexOfDVObjet(apres) >= 0 && !apres->Parent();
        // An element moved to another block also counts as having left: a reference is translated
        // within one block's numbering and cannot point into another.
        const bool memeBloc = reste && BlocDe(apres) == n.Bloc;
        const qint32 premier = memeBloc ? apres->NoVulQuestion() : 0;
        // A change to a kind that takes no number gives 0, so the old numbers are then all lost.
        const qint32 nombre =
            memeBloc && (IsObjetQuestion(apres) || EstDebutBloc(apres)) ? NombreNumeros(apres) : 0;
        for (qint32 k = 0; k < n.Nombre; ++k) {
            // The rank within the element is kept. With old numbers 4 to 6 and an element now
            // numbered from 6 with two questions, 4 becomes 6, 5 becomes 7 and 6 becomes 0.
            const qint32 nouveau = premier > 0 && k < nombre ? premier + k : 0;
            renumerotation.Ajoute(n.Bloc, n.Premier + k, nouveau);
            // The title is read from the old element and not from its replacement, since the
            // message speaks of the question as it was named before the edit.
            if (nouveau == 0)
                Quittees.insert({n.Bloc, n.Premier + k}, TitreElement(*n.Element));
        }
    }
    return renumerotation;
}

// Applies the new numbering after the walk: first the elements' own references, then the
// rotations, quotas and side files when no classic questionnaire is there, and last the remaining
// holders. When no number changed it stops before touching anything.
void TLDVNode::RenumeroteApresEdition(const NumerotationAvant& Avant, TObjetDV* Sender,
                                      TTMajQuestionnaire TypeMaj)
{
    TitresQuittees quittees;
    TRenumerotationQuestions renumerotation = RenumerotationDe(Avant, Sender, TypeMaj, quittees);
    if (renumerotation.Identite())
        return;
    renumerotation.QuestionnaireTenu = QuestionnaireTenu();
    const bool tenu = renumerotation.QuestionnaireTenu;

    // A question that left is named in what is told by a classic question of
    // its title.
    std::vector<std::unique_ptr<TVultarQuestion>> nommees;
    QHash<QPair<const TObjetDV*, qint32>, const TVultarQuestion*> parNumero;
    const auto nommee = [&](const TObjetDV* Bloc, qint32 n) -> const TVultarQuestion* {
        const QPair<const TObjetDV*, qint32> cle{Bloc, n};
        if (const TVultarQuestion* q = parNumero.value(cle, nullptr))
            return q;
        auto q = New<TvultarQuanti>();
        q->FTitre.SetText(quittees.value(cle));
        nommees.push_back(std::move(q));
        parNumero.insert(cle, nommees.back().get());
        return nommees.back().get();
    };
    // Makes the translation for one block. The inner function copies Bloc but refers to the locals
    // of this method, so it must not be kept beyond this call.
    const auto sens = [&](const TObjetDV* Bloc) -> TSensReferences {
        return [&, Bloc](qint32 n) {
            TCibleReference cible;
            cible.Numero = renumerotation.Numero(Bloc, n);
            if (renumerotation.Quittee(Bloc, n)) {
                cible.SansNumero = nommee(Bloc, n);
                cible.Suivant = renumerotation.Suivante(Bloc, n);
            }
            return cible;
        };
    };
    // Each element's own references, as the conversion translates them.
    const bool insertion = TypeMaj == ttmAjout || TypeMaj == ttmInsert || TypeMaj == ttmAddPage;
    for (int i = 0; i < Count(); ++i) {
        TDVNode* entree = Node(i);
        TObjetDV* e = entree->FLeObjetDV;
        if (!e || entree->FPere >= 0 || (insertion && e == Sender))
            continue;
        // The references count in the block the element had before the edit. An element that was
        // not noted falls back on its present block.
        const TObjetDV* bloc = Avant.Blocs.value(e, BlocDe(e));
        TraduitReferencesElement(
            *e, TReferencesQuestion::DElement(*e), sens(bloc),
            [&, bloc](qint32 n) { return renumerotation.Nouveau(bloc, n); }, tenu, bloc);
    }
    // Without a classic questionnaire the rotations, the quotas and the side
    // files of the questions count as the document does.
    if (!tenu)
        RenumeroteRotationsQuotas(Avant, renumerotation, sens(nullptr), quittees);
    RenumeroteAutresReferences(renumerotation, insertion ? Sender : nullptr, quittees);
}

void TLDVNode::RenumeroteRotationsQuotas(const NumerotationAvant& Avant,
                                         const TRenumerotationQuestions& Renumerotation,
                                         const TSensReferences& Principal, const TitresQuittees& Quittees)
{
    TraduitRotationsQuotas(Principal, [&](qint32 n) -> std::optional<QString> {
        // No value means the question is still there and nothing is told; a title, even an empty
        // one, means it left.
        if (!Renumerotation.Quittee(nullptr, n))
            return std::nullopt;
        return Quittees.value({nullptr, n});
    });
    // Rotations and quotas are translated by now; a document without a file name has no side files
    // to move.
    if (Fichier().isEmpty())
        return;
    std::vector<TDeplacementFichiersQuestion> deplacements;
    // Only questions of the main numbering that survive under another number are listed: one that
    // goes from 7 to 6 gives the move 7 to 6, while one that left gives none. Moves can overlap,
    // such as 5 to 6 with 6 to 7, so the whole list is handed over in a single call.
    for (const NumerotationAvant::Numerote& n : Avant.Numerotes)
        if (!n.Bloc)
            for (qint32 k = 0; k < n.Nombre; ++k)
                if (const qint32 nouveau = Renumerotation.Numero(nullptr, n.Premier + k);
                    nouveau > 0 && nouveau != n.Premier + k)
                    deplacements.push_back(
                        {ChangeFileExt(Fichier(), QString()), n.Premier + k, nouveau, QString()});
    DeplaceFichiersAnnexesEtDit(deplacements);
}

// Serves both the renumbering after an edit and RotationsQuotasParIdentite. Sens gives the new
// number; Quittee only supplies titles for the messages, and when it is empty the translation is
// done without telling anything.
void TLDVNode::TraduitRotationsQuotas(const TSensReferences& Sens,
                                      const std::function<std::optional<QString>(qint32)>& Quittee)
{
    const auto quittee = [&](qint32 n) { return Quittee ? Quittee(n) : std::nullopt; };
    for (int g = 0; g < FListeRotation.Count(); ++g) {
        TGroupeRotation* groupe = FListeRotation.Items(g);
        for (int k = 0; k < groupe->Count(); ++k) {
            TRotation* bloc = groupe->Items(k);
            qint32 debut = bloc->Question_Debut, fin = bloc->Question_Fin;
            QStringList parties;
            // The lost questions are gathered before the bounds are translated, because the titles
            // are found by old numbers. The limit at SautFinQuestionnaire stops the scan when the
            // end of the block is at or beyond that value.
            for (qint32 n = debut; n > 0 && n <= fin && n < SautFinQuestionnaire; ++n)
                if (const std::optional<QString> titre = quittee(n))
                    parties << *titre;
            // A block whose start is 0 or less names no question and keeps its bounds; the scan
            // above found nothing for it either.
            if (debut <= 0)
                continue;
            // When the range cannot be translated, both bounds become 0, a state that later passes
            // leave as it is.
            if (!TraduitBlocReferences(debut, fin, Sens))
                debut = fin = 0;
            bloc->Question_Debut = debut;
            bloc->Question_Fin = fin;
            for (const QString& q : std::as_const(parties))
                FReferencesLaissees << QStringLiteral(
                                           "Le bloc « %1 » de la rotation « %2 » tournait « %3 » : "
                                           "il ne la tourne plus.")
                                           .arg(bloc->Titre, groupe->Titre, q);
        }
    }
    // Translates one number held by a quota. Zero or a negative value is returned unchanged. A
    // question that occurs both in the list and in a combination is told once for each place;
    // after an edit, RenumeroteAutresReferences removes the repeats.
    const auto question = [&](const TGroupeQuota& Groupe, qint32 n) {
        if (n <= 0)
            return n;
        if (const std::optional<QString> titre = quittee(n))
            FReferencesLaissees << QStringLiteral("Le quota « %1 » comptait « %2 » : il ne la compte plus.")
                                       .arg(Groupe.Titre, *titre);
        return Sens(n).Numero;
    };
    for (int g = 0; g < FListeQuota.Count(); ++g) {
        TGroupeQuota* groupe = FListeQuota.Items(g);
        for (int k = 0; k < groupe->LesQuestions().Count(); ++k)
            groupe->LesQuestions().SetEntier(k, question(*groupe, groupe->LesQuestions().GetEntier(k)));
        for (int c = 0; c < groupe->LesCombinaisons().Count(); ++c)
            for (int k = 0; k < groupe->LesCombinaisons().Items(c)->Count(); ++k) {
                TLesCouples* couple = groupe->LesCombinaisons().Items(c)->Items(k);
                couple->Question = question(*groupe, couple->Question);
            }
    }
}

void TLDVNode::RenumeroteAutresReferences(TRenumerotationQuestions& Renumerotation, TObjetDV* Neutre,
                                          const TitresQuittees& Quittees)
{
    // Everything else that names a question follows the same renumbering,
    // told by a second walk.
    Renumerotation.OublieQuitteesNommees();
    TInfoObjetDV info(this);
    // The counters start as they stand before the first element: page 1, no question met, index
    // -1.
    info.SetPageEnCours(1);
    info.SetFichier(Fichier());
    info.SetNoVulQuestion(0);
    info.SetModAbsoluteIndex(-1);
    info.SetNbQuest(GetCountQuestions());
    info.SetRenumerotation(&Renumerotation);
    FOptionDoc->Actualise(info);
    FLstQuestReprise.DecaleNoQuestions(info);
    FLstQuestRepriseOpt.DecaleNoQuestions(info);
    ParcoursElements(info, 0, Neutre);
    for (const auto& [bloc, n] : Renumerotation.QuitteesNommees())
        FReferencesLaissees << QStringLiteral(
                                   "« %1 » est encore nommée ailleurs dans le document (pages, actions, "
                                   "contrôles) : ces références ne la nomment plus.")
                                   .arg(Quittees.value({bloc, n}));
    // The texts of this step and of the earlier ones are in the list by now; the first of several
    // equal texts stays, in its place.
    FReferencesLaissees.removeDuplicates();
}

// Computes what the element's references become without changing the element, so
// RendNommantCoupees can also use it for a comparison. False means nothing here is to be
// translated, and the output parameters are then not filled.
bool TLDVNode::ReferencesTraduites(const TObjetDV& Element, const TReferencesQuestion& Tenues,
                                   const TSensReferences& Sens, const std::function<bool(qint32)>& Nouvelle,
                                   bool Tenu, TReferencesQuestion& Traduites,
                                   QList<TReferenceLaissee>& Laissees) const
{
    // Held as the classic questionnaire counts its questions, they stay
    // while the document goes with it.
    const bool referencesQuestionnaire = Tenu && ReferencesCommeQuestionnaire(&Element);
    // The titles stay with the questionnaire when the element's other references do, and also when
    // the document does not hold the titles itself. When both groups stay, there is nothing to do.
    const bool titresQuestionnaire = Tenu && (referencesQuestionnaire || !TitresDocument());
    if (referencesQuestionnaire && titresQuestionnaire)
        return false;
    Traduites = Tenues.Traduites(Sens, &Laissees);
    using G = TReferenceLaissee::Genre;
    if (Tenues.AvecFormule) {
        QList<const TVultarQuestion*> lues;
        // The formula has its own translation, which needs Nouvelle and reports the lost questions
        // it read. The formula losses noted by the general translation are replaced by these, so
        // that a loss is not told twice.
        Traduites.Formule = TraduitFormuleReferences(Tenues.Formule, Sens, &lues, Nouvelle);
        Laissees.removeIf([](const TReferenceLaissee& r) { return r.genre == G::Formule; });
        for (const TVultarQuestion* q : std::as_const(lues))
            Laissees << TReferenceLaissee{G::Formule, q, 0, 0};
    }
    if (referencesQuestionnaire) {
        const TReferencesQuestion titres = Traduites;
        Traduites = Tenues;
        Traduites.Titre = titres.Titre;
        Traduites.Information = titres.Information;
        Laissees.removeIf(
            [](const TReferenceLaissee& r) { return r.genre != G::Titre && r.genre != G::Information; });
    }
    // Here the title and information texts go back to what was held, and their losses are dropped,
    // since nothing was taken out of them.
    if (titresQuestionnaire) {
        Traduites.Titre = Tenues.Titre;
        Traduites.Information = Tenues.Information;
        Laissees.removeIf(
            [](const TReferenceLaissee& r) { return r.genre == G::Titre || r.genre == G::Information; });
    }
    return true;
}

// Translates Tenues, which need not be what the element holds now: after a paste or the return of
// a cut it is what was held earlier, with Sens reading the numbers of that time. The losses are
// added to the list that SignaleReferencesLaissees shows.
void TLDVNode::TraduitReferencesElement(TObjetDV& Element, const TReferencesQuestion& Tenues,
                                        const TSensReferences& Sens,
                                        const std::function<bool(qint32)>& Nouvelle, bool Tenu,
                                        const TObjetDV* Bloc)
{
    TReferencesQuestion traduites;
    QList<TReferenceLaissee> laissees;
    if (!ReferencesTraduites(Element, Tenues, Sens, Nouvelle, Tenu, traduites, laissees))
        return;
    // Compared with the element's present state and not with Tenues, so the element is written
    // only when something really differs.
    if (!(traduites == TReferencesQuestion::DElement(Element)))
        traduites.DansElement(Element);
    // Words the new destination of a jump. Suivant is already a new number and is looked up inside
    // Bloc, -1 standing for the main numbering; if no element is found there, the bare number is
    // given.
    const auto destination = [&](qint32 Suivant) {
        if (Suivant <= 0)
            return QStringLiteral("à la fin du questionnaire");
        const int i = IndexOfNoVulQuestionDans(Suivant, Bloc ? IndexOfDVObjet(Bloc) : -1);
        return i >= 0 ? QStringLiteral("à « %1 »").arg(TitreElement(*GetObjetDV(i)))
                      : QStringLiteral("à la question %1").arg(Suivant);
    };
    const QString source = TitreElement(Element);
    QStringList textes;
    for (const TReferenceLaissee& r : laissees)
        textes << TexteReferencePerdue(r, source, destination);
    // A formula naming no question where it named one is refused whole by
    // data entry: the designer must mend it before the study is run.
    if (!(Tenu && ReferencesCommeQuestionnaire(&Element)) && traduites.AvecFormule)
        if (const QString refus = TexteFormuleRefusee(source, Tenues.Formule, traduites.Formule);
            !refus.isEmpty())
            textes << refus;
    FReferencesLaissees << textes;
    // While this map is set, the same texts are also filed under the element, which tells whose
    // references each loss belongs to.
    if (FTextesCoupe)
        (*FTextesCoupe)[&Element] << textes;
}

// Without an element the result is empty, and SensParIdentite then leaves every number as it is.
TLDVNode::NumerosParIdentite TLDVNode::NumerosDuBlocDe(TObjetDV* Element) const
{
    return Element ? NumerosDuBloc(BlocDe(Element)) : NumerosParIdentite();
}

// Notes the numbers of one block by the identity of the element and the rank inside it, not by
// pointer, so the record still makes sense once an element has been removed and created again. An
// element numbered 3 with two questions gives 3 as rank 0 and 4 as rank 1.
TLDVNode::NumerosParIdentite TLDVNode::NumerosDuBloc(const TObjetDV* Bloc) const
{
    NumerosParIdentite numeros;
    for (const auto& entree : FLNode) {
        TObjetDV* e = entree->FLeObjetDV;
        if (!e || entree->FPere != -1 || e->NoVulQuestion() <= 0 ||
            (!IsObjetQuestion(e) && !EstDebutBloc(e)) || BlocDe(e) != Bloc)
            continue;
        const QString identite = e->ObjetID().ToString();
        for (qint32 k = 0; k < NombreNumeros(e); ++k) {
            numeros.Numeros[e->NoVulQuestion() + k] = {identite, k};
            numeros.Titres.insert(e->NoVulQuestion() + k, TitreElement(*e));
        }
    }
    return numeros;
}

// Builds the translation from numbers noted earlier to those the same identities hold now in Bloc,
// so the elements must already be numbered. Identities in Absentes are treated as having left even
// if they are present. Both returned functions share one state and keep it alive, so they can be
// used after this call.
std::pair<TSensReferences, std::function<bool(qint32)>>
TLDVNode::SensParIdentite(const NumerosParIdentite& Numeros, const TObjetDV* Bloc,
                          const QSet<QString>& Absentes) const
{
    struct Etat
    {
        NumerosParIdentite numeros;
        QHash<QString, std::pair<qint32, qint32>> maintenant; // identity -> first number, how many
        QSet<qint32> tenus;                                   // the numbers now of the questions it held
        // A question that left is named in what is told by a classic
        // question of its title, one per question.
        std::vector<std::unique_ptr<TVultarQuestion>> nommees;
        QHash<qint32, const TVultarQuestion*> parNumero;

        qint32 Numero(const std::pair<QString, qint32>& Identite) const
        {
            const auto trouve = maintenant.constFind(Identite.first);
            // A question now at 8 with three numbers gives 10 for rank 2; rank 3 is past its end
            // and gives 0, as does an identity no longer found.
            if (trouve == maintenant.cend() || Identite.second >= trouve->second)
                return 0;
            return trouve->first + Identite.second;
        }
    };
    auto etat = std::make_shared<Etat>();
    etat->numeros = Numeros;
    for (const auto& entree : FLNode) {
        TObjetDV* e = entree->FLeObjetDV;
        if (e && entree->FPere == -1 && e->NoVulQuestion() > 0 && (IsObjetQuestion(e) || EstDebutBloc(e)) &&
            BlocDe(e) == Bloc && !Absentes.contains(e->ObjetID().ToString()))
            etat->maintenant.insert(e->ObjetID().ToString(), {e->NoVulQuestion(), NombreNumeros(e)});
    }
    // Gathers the present numbers of the questions already known when the numbers were noted; the
    // second function returned calls any other number new.
    for (const auto& [n, identite] : Numeros.Numeros)
        if (const qint32 m = etat->Numero(identite); m > 0)
            etat->tenus.insert(m);
    const TSensReferences sens = [etat](qint32 n) {
        TCibleReference cible;
        // A number that was not noted is returned unchanged.
        cible.Numero = n;
        const auto tenu = etat->numeros.Numeros.find(n);
        if (tenu == etat->numeros.Numeros.end())
            return cible;
        cible.Numero = etat->Numero(tenu->second);
        if (cible.Numero > 0)
            return cible;
        if (!etat->parNumero.contains(n)) {
            auto q = New<TvultarQuanti>();
            q->FTitre.SetText(etat->numeros.Titres.value(n));
            etat->nommees.push_back(std::move(q));
            etat->parNumero.insert(n, etat->nommees.back().get());
        }
        cible.SansNumero = etat->parNumero.value(n);
        // Walks on through the noted numbers, in their old order, to the first question still
        // there. With 4, 5 and 6 noted, 4 and 5 gone and 6 now numbered 4, the question after 4 is
        // 4. If none remains, Suivant stays 0, which a jump's message reads as the end of the
        // questionnaire.
        for (auto suivant = std::next(tenu); suivant != etat->numeros.Numeros.end() && cible.Suivant == 0;
             ++suivant)
            cible.Suivant = etat->Numero(suivant->second);
        return cible;
    };
    return {sens, [etat](qint32 n) { return !etat->tenus.contains(n); }};
}

// Translates a pasted element. Numeros holds the numbering in which Tenues was written, and the
// result counts in the block where the element now stands, so it must be numbered there first.
void TLDVNode::TraduitReferencesCollees(TObjetDV& Collee, const TReferencesQuestion& Tenues,
                                        const NumerosParIdentite& Numeros)
{
    const TObjetDV* bloc = BlocDe(&Collee);
    const auto [sens, nouvelle] = SensParIdentite(Numeros, bloc, {});
    TraduitReferencesElement(Collee, Tenues, sens, nouvelle, QuestionnaireTenu(), bloc);
}

void TLDVNode::RendNommantCoupees()
{
    std::vector<NommantCoupee> nommants;
    // The list is emptied by the swap, so a cut is given back at most once, even for the elements
    // skipped below.
    nommants.swap(FNommantCoupees);
    if (nommants.empty())
        return;
    // The cut questions: pasted back, each stands where its copy was put.
    QSet<QString> coupees;
    for (const auto& [entree, numeros] : FNumerosCoupes.asKeyValueRange())
        if (entree->FLeObjetDV)
            coupees.insert(entree->FLeObjetDV->ObjetID().ToString());
    // The elements are found again by identity; one no longer in the document is skipped.
    QHash<QString, TObjetDV*> parIdentite;
    for (const auto& entree : FLNode)
        if (TObjetDV* e = entree->FLeObjetDV; e && entree->FPere == -1)
            parIdentite.insert(e->ObjetID().ToString(), e);
    const bool tenu = QuestionnaireTenu();
    for (const NommantCoupee& n : nommants) {
        TObjetDV* e = parIdentite.value(n.Identite, nullptr);
        if (!e)
            continue;
        const TObjetDV* bloc = BlocDe(e);
        // Only what the cut and the edits since left it: a reference the
        // designer changed meanwhile stays as it was made.
        const auto [sansCoupees, nouvelleSans] = SensParIdentite(n.Numeros, bloc, coupees);
        TReferencesQuestion laissees;
        QList<TReferenceLaissee> perdues;
        // Replays the cut from the references held before it, with the cut questions counted as
        // absent. If the result differs from what the element holds now, the designer has changed
        // it, so both the element and its messages are left alone.
        if (!ReferencesTraduites(*e, n.Tenues, sansCoupees, nouvelleSans, tenu, laissees, perdues) ||
            !(laissees == TReferencesQuestion::DElement(*e)))
            continue;
        // The losses told at the cut are withdrawn first; the translation that follows tells again
        // those that still hold.
        for (const QString& texte : n.Textes)
            FReferencesLaissees.removeOne(texte);
        const auto [sens, nouvelle] = SensParIdentite(n.Numeros, bloc, {});
        // Starts from the references held before the cut, because the present ones have already
        // lost the numbers to be restored.
        TraduitReferencesElement(*e, n.Tenues, sens, nouvelle, tenu, bloc);
    }
}

// Shows the losses gathered since the last call in a single box, and nothing when there are none.
void TLDVNode::SignaleReferencesLaissees()
{
    if (FReferencesLaissees.isEmpty())
        return;
    const QString texte =
        SReferencesLaissees + QStringLiteral("\n") + FReferencesLaissees.join(QStringLiteral("\n"));
    // The text is built and the list emptied before the box opens, so a call made while it is open
    // does not show the same losses again.
    FReferencesLaissees.clear();
    ShowMessageBox(texte, SCaptionInformation, MB_OK | MB_ICONINFORMATION);
}

// Covers the main numbering only. The empty second argument means no loss is told, though a
// quota's question no longer found still becomes 0.
void TLDVNode::RotationsQuotasParIdentite(const NumerosParIdentite& Numeros)
{
    TraduitRotationsQuotas(SensParIdentite(Numeros, nullptr, {}).first, {});
}
