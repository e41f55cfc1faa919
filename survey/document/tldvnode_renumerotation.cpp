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
#include "survey/model/renumerotationquestions.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

#include <QPair>
#include <QSet>

using enum TTMajQuestionnaire;

namespace {

bool EstDebutBloc(const TObjetDV* Element)
{
    return InheritsFrom(Element, QStringLiteral("TDVSousQuestionnaireV2"));
}

// The numbers a question element takes in its numbering: a
// sub-questionnaire's start takes two (the index of its records, then its
// call).
qint32 NombreNumeros(const TObjetDV* Element)
{
    if (EstDebutBloc(Element))
        return 2;
    return qMax(1, Element->GetNbQuestions());
}

const TObjetDV* BlocDe(TObjetDV* Element)
{
    return Element->GetObjInfoStructure()->SousQuestionnaire();
}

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

bool TLDVNode::QuestionnaireTenu() const
{
    for (const QString& fichier : {FFichierVultarSource, GetFichierP()})
        if (!fichier.isEmpty() && !ExtractFileName(fichier).startsWith(u'.') && FileExists(fichier))
            return true;
    return false;
}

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
        avant->Blocs.insert(e, bloc);
        // The element just inserted has no number yet: what it holds was
        // never given.
        if ((insertion && e == Sender) || e->NoVulQuestion() <= 0 ||
            (!IsObjetQuestion(e) && !EstDebutBloc(e)))
            return;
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

void TLDVNode::RenumeroteApresEdition(const NumerotationAvant& Avant, TObjetDV* Sender,
                                      TTMajQuestionnaire TypeMaj)
{
    TRenumerotationQuestions renumerotation;
    // The title of each question that left, by its block and number.
    QHash<QPair<const TObjetDV*, qint32>, QString> quittees;
    for (const NumerotationAvant::Numerote& n : Avant.Numerotes) {
        TObjetDV* apres = n.Element;
        // A change of kind: the new element stands at the old one's place
        // and is the same question.
        if (TypeMaj == ttmChangeType && apres == Sender) {
            const int i = Sender->AbsoluteIndex();
            apres = i >= 0 && i < Count() ? GetObjetDV(i) : nullptr;
        }
        const bool reste = apres && IndexOfDVObjet(apres) >= 0 && !apres->Parent();
        const bool memeBloc = reste && BlocDe(apres) == n.Bloc;
        const qint32 premier = memeBloc ? apres->NoVulQuestion() : 0;
        const qint32 nombre =
            memeBloc && (IsObjetQuestion(apres) || EstDebutBloc(apres)) ? NombreNumeros(apres) : 0;
        for (qint32 k = 0; k < n.Nombre; ++k) {
            const qint32 nouveau = premier > 0 && k < nombre ? premier + k : 0;
            renumerotation.Ajoute(n.Bloc, n.Premier + k, nouveau);
            if (nouveau == 0)
                quittees.insert({n.Bloc, n.Premier + k}, TitreElement(*n.Element));
        }
    }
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
    // Where a jump goes instead.
    const auto destination = [&](const TObjetDV* Bloc, qint32 Suivant) {
        if (Suivant <= 0)
            return QStringLiteral("à la fin du questionnaire");
        const int i = IndexOfNoVulQuestionDans(Suivant, Bloc ? IndexOfDVObjet(Bloc) : -1);
        return i >= 0 ? QStringLiteral("à « %1 »").arg(TitreElement(*GetObjetDV(i)))
                      : QStringLiteral("à la question %1").arg(Suivant);
    };

    // Each element's own references, as the conversion translates them.
    const bool insertion = TypeMaj == ttmAjout || TypeMaj == ttmInsert || TypeMaj == ttmAddPage;
    for (int i = 0; i < Count(); ++i) {
        TDVNode* entree = Node(i);
        TObjetDV* e = entree->FLeObjetDV;
        if (!e || entree->FPere >= 0 || (insertion && e == Sender))
            continue;
        // Held as the classic questionnaire counts its questions, they stay
        // while the document goes with it.
        const bool referencesQuestionnaire = tenu && ReferencesCommeQuestionnaire(e);
        const bool titresQuestionnaire = tenu && (ReferencesCommeQuestionnaire(e) || !TitresDocument());
        if (referencesQuestionnaire && titresQuestionnaire)
            continue;
        const TObjetDV* bloc = Avant.Blocs.value(e, BlocDe(e));
        const TReferencesQuestion tenues = TReferencesQuestion::DElement(*e);
        QList<TReferenceLaissee> laissees;
        TReferencesQuestion traduites = tenues.Traduites(sens(bloc), &laissees);
        using G = TReferenceLaissee::Genre;
        if (referencesQuestionnaire) {
            const TReferencesQuestion titres = traduites;
            traduites = tenues;
            traduites.Titre = titres.Titre;
            traduites.Information = titres.Information;
            laissees.removeIf(
                [](const TReferenceLaissee& r) { return r.genre != G::Titre && r.genre != G::Information; });
        }
        if (titresQuestionnaire) {
            traduites.Titre = tenues.Titre;
            traduites.Information = tenues.Information;
            laissees.removeIf(
                [](const TReferenceLaissee& r) { return r.genre == G::Titre || r.genre == G::Information; });
        }
        if (!(traduites == tenues))
            traduites.DansElement(*e);
        const QString source = TitreElement(*e);
        for (const TReferenceLaissee& r : laissees) {
            const QString cible = TitreQuestion(r.Question);
            QString texte;
            switch (r.genre) {
            case G::Formule:
                texte = QStringLiteral("La formule de « %1 » lisait « %2 » : elle ne la lit plus.")
                            .arg(source, cible);
                break;
            case G::Condition:
                texte =
                    QStringLiteral("La condition d'affichage de « %1 » lisait « %2 » : elle ne la lit plus.")
                        .arg(source, cible);
                break;
            case G::Saut:
                texte = QStringLiteral("Le saut de « %1 » menait à « %2 » : il mène %3.")
                            .arg(source, cible, destination(bloc, r.Suivant));
                break;
            case G::SautReponse:
                texte = QStringLiteral("Le saut de la réponse %1 de « %2 » menait à « %3 » : il mène %4.")
                            .arg(r.Reponse)
                            .arg(source, cible, destination(bloc, r.Suivant));
                break;
            case G::SuiteCondition:
                texte =
                    QStringLiteral("La condition d'affichage de « %1 » reprenait à « %2 » : elle reprend %3.")
                        .arg(source, cible, destination(bloc, r.Suivant));
                break;
            case G::SuiteEcran:
                texte = QStringLiteral("L'écran « %1 » menait à « %2 » : il mène %3.")
                            .arg(source, cible,
                                 r.Suivant > 0 ? destination(bloc, r.Suivant)
                                               : QStringLiteral("à l'écran qui le suit"));
                break;
            case G::Titre:
                texte = QStringLiteral("Le titre de « %1 » citait « %2 » : il ne la cite plus.")
                            .arg(source, cible);
                break;
            case G::Information:
                texte = QStringLiteral("Le texte d'information de « %1 » citait « %2 » : il ne la cite plus.")
                            .arg(source, cible);
                break;
            }
            FReferencesLaissees << texte;
        }
    }

    // Without a classic questionnaire the rotations, the quotas and the side
    // files of the questions count as the document does.
    if (!tenu) {
        const TSensReferences principal = sens(nullptr);
        for (int g = 0; g < FListeRotation.Count(); ++g) {
            TGroupeRotation* groupe = FListeRotation.Items(g);
            for (int k = 0; k < groupe->Count(); ++k) {
                TRotation* bloc = groupe->Items(k);
                qint32 debut = bloc->Question_Debut, fin = bloc->Question_Fin;
                QStringList parties;
                for (qint32 n = debut; n > 0 && n <= fin && n < SautFinQuestionnaire; ++n)
                    if (renumerotation.Quittee(nullptr, n))
                        parties << quittees.value({nullptr, n});
                if (debut <= 0)
                    continue;
                if (!TraduitBlocReferences(debut, fin, principal))
                    debut = fin = 0;
                bloc->Question_Debut = debut;
                bloc->Question_Fin = fin;
                for (const QString& q : std::as_const(parties))
                    FReferencesLaissees
                        << QStringLiteral("Le bloc « %1 » de la rotation « %2 » tournait « %3 » : "
                                          "il ne la tourne plus.")
                               .arg(bloc->Titre, groupe->Titre, q);
            }
        }
        const auto question = [&](const TGroupeQuota& Groupe, qint32 n) {
            if (n <= 0)
                return n;
            if (renumerotation.Quittee(nullptr, n))
                FReferencesLaissees << QStringLiteral(
                                           "Le quota « %1 » comptait « %2 » : il ne la compte plus.")
                                           .arg(Groupe.Titre, quittees.value({nullptr, n}));
            return renumerotation.Numero(nullptr, n);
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
        if (!Fichier().isEmpty()) {
            std::vector<TDeplacementFichiersQuestion> deplacements;
            for (const NumerotationAvant::Numerote& n : Avant.Numerotes)
                if (!n.Bloc)
                    for (qint32 k = 0; k < n.Nombre; ++k)
                        if (const qint32 nouveau = renumerotation.Numero(nullptr, n.Premier + k);
                            nouveau > 0 && nouveau != n.Premier + k)
                            deplacements.push_back(
                                {ChangeFileExt(Fichier(), QString()), n.Premier + k, nouveau, QString()});
            DeplaceFichiersAnnexes(deplacements);
        }
    }

    // Everything else that names a question follows the same renumbering,
    // told by a second walk.
    renumerotation.OublieQuitteesNommees();
    TInfoObjetDV info(this);
    info.SetPageEnCours(1);
    info.SetFichier(Fichier());
    info.SetNoVulQuestion(0);
    info.SetModAbsoluteIndex(-1);
    info.SetNbQuest(GetCountQuestions());
    info.SetRenumerotation(&renumerotation);
    FOptionDoc->Actualise(info);
    FLstQuestReprise.DecaleNoQuestions(info);
    FLstQuestRepriseOpt.DecaleNoQuestions(info);
    ParcoursElements(info, 0, insertion ? Sender : nullptr);
    for (const auto& [bloc, n] : renumerotation.QuitteesNommees())
        FReferencesLaissees << QStringLiteral(
                                   "« %1 » est encore nommée ailleurs dans le document (pages, actions, "
                                   "contrôles) : ces références ne la nomment plus.")
                                   .arg(quittees.value({bloc, n}));
    FReferencesLaissees.removeDuplicates();
}

void TLDVNode::SignaleReferencesLaissees()
{
    if (FReferencesLaissees.isEmpty())
        return;
    const QString texte =
        SReferencesLaissees + QStringLiteral("\n") + FReferencesLaissees.join(QStringLiteral("\n"));
    FReferencesLaissees.clear();
    ShowMessageBox(texte, SCaptionInformation, MB_OK | MB_ICONINFORMATION);
}
