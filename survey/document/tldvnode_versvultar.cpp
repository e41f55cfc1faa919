// Writing the classic questionnaire of the document: every element adds its
// classic questions to the file builders, the document adds its rotations
// and quotas, and the builders write the files.
#include "base/fileoperations.h"
#include "base/pathfunctions.h"
#include "base/tlist2int.h"
#include "base/trd_dv_ltag.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/sauvegardeatomique.h"
#include "platform/tclassregistry.h"
#include "platform/tguid.h"
#include "platform/winpath.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarqualific.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tbailcle.h"
#include "respondents/tjournalfiches.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/structurevultar.h"
#include "survey/document/tcombinaison.h"
#include "survey/document/tgroupequota.h"
#include "survey/document/tgrouperotation.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlescouples.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/trotation.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/tdvquestionconservee.h"
#include "survey/model/tdvquestvultar.h"
#include "survey/model/tdvquestvultaritem.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/model/tobjetdv.h"

#include <cerrno>
#include <fcntl.h>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <unistd.h>

namespace {

// The classic file in place when its study already holds respondents
// (data files beside it); null otherwise, or when it cannot be read.
std::unique_ptr<TvultarParam> EtudeAvecDonnees(const QString& fichierP)
{
    if (fichierP.isEmpty() || !FileExists(fichierP) || ListeFichiersDonnees(fichierP).isEmpty())
        return nullptr;
    auto existant = std::make_unique<TvultarParam>();
    existant->SetNom(fichierP);
    const QString extension = ExtractFileExt(fichierP);
    if (extension.size() > 1)
        existant->SetExtension(extension);
    existant->SetGereStx(true);
    try {
        existant->SetEstOuvert(true);
    } catch (const Exception&) {
        return nullptr;
    }
    return existant->EstOuvert() ? std::move(existant) : nullptr;
}

// Every data file of the study holds its header at most, and no journal
// waits to be replayed into one: no record would be read with the new
// questions, whatever they are.
// The journal every opening for entry keeps beside its data file proves a
// respondent only by an entry still to be put in the file: one left by
// openings that stored nothing, or whose stores all went in, proves none.
// A journal that cannot be read may hold anything.
bool JournalSansFiche(const QString& chemin)
{
    const QFileInfo journal(TJournalFiches::NomJournal(chemin));
    if (!journal.exists() && !journal.isSymLink())
        return true;
    if (journal.isSymLink() || !journal.isFile() || !journal.isReadable())
        return false;
    // No whole entry at all: nothing to put in.
    const qint64 taille = TJournalFiches::TailleFiches(chemin);
    if (taille <= 0)
        return true;
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const TJournalFiches::Constat constat = TJournalFiches::Constate(chemin, fd, taille);
    ::close(fd);
    return !constat.rejoue && !constat.entrees && constat.douteux.isEmpty() && !constat.inconnu &&
           constat.refus.isEmpty();
}

bool DonneesSansIndividu(const QString& fichierP)
{
    for (const QString& donnees : ListeFichiersDonnees(fichierP)) {
        // A file that cannot be looked at may hold anything.
        const QString chemin = ResolveExistingPath(donnees);
        const QFileInfo info(chemin);
        if (chemin.isEmpty() || !info.isFile() || info.size() > TvultarSaisie::TailleEntete ||
            !JournalSansFiche(chemin))
            return false;
    }
    return true;
}

// A study with data keeps the layout its records were written in: the old
// layout (below 22) as version 21, the stream layout with the old cells as
// 22; only the current version takes the newer cells.
quint8 VersionEtudeAvecDonnees(const TvultarParam& existant)
{
    if (existant.Version() < 22)
        return 21;
    if (existant.Version() == 22)
        return 22;
    return TvultarParam::VersionCourante;
}

QString TitreQuestion(const TVultarQuestion& q)
{
    QString titre = q.FTitre.Text();
    titre.remove(QStringLiteral("\r\n"));
    return titre.trimmed();
}

// The identifiers a file gives its questions tell them apart only when each
// question has one (a null one identifies nothing: the reader makes a new
// one each time) and no other question has the same.
bool IdentifiantsDistincts(TvultarParam& existant)
{
    QList<TGUID> vus;
    for (qint32 n = 1; n <= existant.NBChamps(); ++n) {
        const TGUID& id = existant.GetQuestion(n)->IdQuestionLu();
        if (id.D1 == 0 || vus.contains(id))
            return false;
        vus.append(id);
    }
    return true;
}

// The numbers a file gives its questions tell them apart only when each
// question has its own.
bool NumerosDistincts(TvultarParam& existant)
{
    QList<qint32> vus;
    for (qint32 n = 1; n <= existant.NBChamps(); ++n) {
        const qint32 numero = existant.GetQuestion(n)->NumeroUnique;
        if (numero <= 0 || vus.contains(numero))
            return false;
        vus.append(numero);
    }
    return true;
}

// Whether the question written at a place is the one whose answers the
// records hold there: the same identifier when the file (version 22 on)
// gives every question its own; else the same number when the file numbers
// every question apart; and in any case not the title of another stored
// question (a move or a swap; a title no other question has is a new title,
// which is allowed).
QString EcartIdentite(TVultarQuestion& avant, TVultarQuestion& apres, bool identifiants, bool numeros,
                      const QStringList& titresAvant, const QStringList& titresApres, qsizetype index)
{
    const QString autre = SMotifAutreQuestion.arg(TitreQuestion(apres));
    if (identifiants)
        return avant.GetIdQuestion() == apres.GetIdQuestion() ? QString() : autre;
    if (numeros && apres.NumeroUnique != avant.NumeroUnique)
        return autre;
    const QString titreAvant = titresAvant.at(index);
    const QString titreApres = titresApres.at(index);
    if (titreAvant == titreApres)
        return QString();
    const auto ailleurs = [index](const QStringList& titres, const QString& titre) {
        for (qsizetype i = 0; i < titres.size(); ++i)
            if (i != index && titres.at(i) == titre)
                return true;
        return false;
    };
    return ailleurs(titresAvant, titreApres) || ailleurs(titresApres, titreAvant) ? autre : QString();
}

// The labels of a question element as the classic questionnaire numbers
// them: a closed question's answers without the empty one that ends them, a
// kept question's answers.
QList<TDVReponse*> LibellesElement(TObjetDV* Element)
{
    QList<TDVReponse*> libelles;
    if (!Element)
        return libelles;
    const auto* quali = dynamic_cast<const IQuestionQuali*>(Element);
    const int n = quali ? quali->NbReponsesReelles() : Element->Count();
    for (int i = 0; i < n && i < Element->Count(); ++i)
        if (auto* r = dynamic_cast<TDVReponse*>(Element->Fils(i)))
            libelles.append(r);
    return libelles;
}

// Stored codes keep their meaning only while every label keeps its code,
// judged label by label on the code each one had in the file: each label
// the file holds must still be at its code, whatever else the edit does (a
// label given a new text is the same label; labels added after the others
// are new). `Connus` is false when the element's labels carry no code (a
// document from before they were kept): nothing is judged then.
QString EcartCodesLibelles(const TVultarQuestion& avant, TObjetDV* Element, bool& Connus)
{
    Connus = false;
    if (!dynamic_cast<const TvultarQuali*>(&avant))
        return QString();
    const QList<TDVReponse*> libelles = LibellesElement(Element);
    const TGUID question = Element ? Element->ObjetID() : TGUID();
    for (const TDVReponse* r : libelles)
        Connus = Connus || r->CodeVultar(question) > 0;
    if (!Connus)
        return QString();
    const QStringList textes = avant.FReponses.ToQStringList();
    for (qsizetype k = 0; k < textes.size(); ++k) {
        const qint32 code = qint32(k) + 1;
        if (k < libelles.size() && libelles.at(k)->CodeVultar(question) == code)
            continue;
        bool ailleurs = false;
        for (const TDVReponse* r : libelles)
            ailleurs = ailleurs || r->CodeVultar(question) == code;
        return (ailleurs ? SMotifLibellesDeplaces : SMotifLibelleSupprime)
            .arg(code)
            .arg(textes.at(k).trimmed());
    }
    return QString();
}

// Stored codes keep their meaning only while every label keeps its code:
// without the labels' own codes, judged on their texts: labels may be added
// after the others or given a new text, never removed or moved to another
// code.
QString EcartCodes(const TVultarQuestion& avant, const TVultarQuestion& apres)
{
    if (!dynamic_cast<const TvultarQuali*>(&avant) || !dynamic_cast<const TvultarQuali*>(&apres))
        return QString();
    QStringList a = avant.FReponses.ToQStringList();
    QStringList b = apres.FReponses.ToQStringList();
    for (QString& t : a)
        t = t.trimmed();
    for (QString& t : b)
        t = t.trimmed();
    if (b.size() < a.size())
        return SMotifLibellesSupprimes.arg(a.size()).arg(b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) == b.at(i))
            continue;
        for (qsizetype j = 0; j < a.size(); ++j)
            if (j != i && (b.at(j) == a.at(i) || a.at(j) == b.at(i)))
                return SMotifLibellesDeplaces.arg(i + 1).arg(a.at(i));
    }
    return QString();
}

// Why the questions about to be written would not read the stored records
// any more; empty when every place keeps its question, kind and cell, and
// every stored code its label.
QString RefusReecriture(TvultarParam& existant, const TDVQuestVultar& fichier, quint8 version,
                        const QString& nom, TLDVNode& document)
{
    QList<TVultarQuestion*> questions;
    QList<TObjetDV*> elements; // the element each question comes from
    for (int i = 0; i < fichier.Count(); ++i)
        if (TVultarQuestion* q = fichier.GetItem(i)->TVQ()) {
            questions.append(q);
            const int a = fichier.GetItem(i)->AbsoluteIndexDVS();
            TObjetDV* e = a >= 0 && a < document.Count() ? document.GetObjetDV(a) : nullptr;
            elements.append(e && e->AbsoluteIndex() == a ? e : nullptr);
        }
    const bool identifiants = existant.Version() >= 22 && IdentifiantsDistincts(existant);
    const bool numeros = !identifiants && NumerosDistincts(existant);
    QStringList titresAvant, titresApres;
    for (qint32 n = 1; n <= existant.NBChamps(); ++n)
        titresAvant.append(TitreQuestion(*existant.GetQuestion(n)));
    for (TVultarQuestion* q : questions)
        titresApres.append(TitreQuestion(*q));

    TvultarParam cible;
    cible.SetVersion(version);
    const qsizetype communes = qMin(questions.size(), qsizetype(existant.NBChamps()));
    for (qsizetype i = 0; i < communes; ++i) {
        TVultarQuestion* avant = existant.GetQuestion(qint32(i + 1));
        TVultarQuestion& apres = *questions.at(i);
        QString motif = StructureVultar::EcartEnregistrement(*avant, nullptr, apres, &cible);
        if (motif.isEmpty())
            motif = EcartIdentite(*avant, apres, identifiants, numeros, titresAvant, titresApres, i);
        if (motif.isEmpty() && questions.size() == existant.NBChamps()) {
            bool connus = false;
            motif = EcartCodesLibelles(*avant, elements.at(i), connus);
            if (!connus)
                motif = EcartCodes(*avant, apres);
        }
        if (motif.isEmpty())
            continue;
        // Another count of questions shifts every record after the first
        // question that moved: that one is named, with the counts.
        if (questions.size() != existant.NBChamps())
            motif = SMotifNombreQuestions.arg(questions.size()).arg(existant.NBChamps());
        return SQuestionnaireNonReecrit.arg(nom).arg(i + 1).arg(titresAvant.at(i), motif);
    }
    if (questions.size() != existant.NBChamps()) {
        // Added or removed after the last stored question.
        const QString titre =
            communes < titresAvant.size() ? titresAvant.at(communes) : titresApres.at(communes);
        return SQuestionnaireNonReecrit.arg(nom)
            .arg(communes + 1)
            .arg(titre, SMotifNombreQuestions.arg(questions.size()).arg(existant.NBChamps()));
    }
    return QString();
}

} // namespace

std::unique_ptr<TStxGroupe> TLDVNode::RotationVersVultar(const TGroupeRotation& Groupe) const
{
    auto groupe = std::make_unique<TStxGroupe>(-1);
    groupe->Nom = Groupe.Titre;
    groupe->Melange = Groupe.Melange;
    if (Groupe.Count() > 0) {
        groupe->Liste = std::make_unique<TObjectList<TStxGroupe>>();
        for (int i = 0; i < Groupe.Count(); ++i) {
            const TRotation* rotation = Groupe.Items(i);
            auto sousGroupe = std::make_unique<TStxGroupe>(-1);
            sousGroupe->Qd = rotation->Question_Debut;
            sousGroupe->Qf = rotation->Question_Fin;
            sousGroupe->Nom = rotation->Titre;
            sousGroupe->Melange = rotation->Melange;
            groupe->Liste->Add(std::move(sousGroupe));
        }
    }
    return groupe;
}

std::unique_ptr<TStxQuota> TLDVNode::QuotaVersVultar(const TGroupeQuota& Groupe) const
{
    auto quota = std::make_unique<TStxQuota>(0);
    quota->Question.Assign(Groupe.LesQuestions());
    quota->NomQuota = Groupe.Titre;
    quota->TSL.Clear();
    const TListeCombinaison& combinaisons = Groupe.LesCombinaisons();
    for (int i = 0; i < combinaisons.Count(); ++i) {
        const TCombinaison* combinaison = combinaisons.Items(i);
        auto paires = std::make_unique<TList2Int>();
        quota->TSL.Add(combinaison->Texte);
        for (int k = 0; k < combinaison->Count(); ++k) {
            const TLesCouples* couple = combinaison->Items(k);
            paires->Add(couple->Question, couple->Reponse);
        }
        paires->Add(-1, combinaison->Quantite);
        quota->Combinaison.Add(std::move(paires));
    }
    return quota;
}

namespace {

// The handler is told which file was not written and why, so that the user
// is never left with an empty message.
QString MessageEchecVultar(const QString& fichier, quint32 erreur)
{
    return QStringLiteral("Impossible d'enregistrer le questionnaire %1 (%2)")
        .arg(fichier, TexteErreurSysteme(erreur != 0 ? int(erreur) : EIO));
}

} // namespace

bool TLDVNode::GenereVultar(bool OldP)
{
    // Nothing of an element is dropped on the way to the classic file.
    for (int i = 0; i < Count() - 1; ++i) {
        const TObjetDV* element = GetObjetDV(i);
        const QString perte = element->MotifPerteVultar();
        if (!perte.isEmpty()) {
            ShowMessageBox(SQuestionnaireNonReecritPerte.arg(GetFichierP())
                                   .arg(element->NoVulQuestion())
                                   .arg(element->Libelle().trimmed(), perte) +
                               QStringLiteral("\n") + SDocumentNonEnregistre,
                           SCaptionInformation, MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    TLDVQuestVultar liste;
    liste.Add(std::make_unique<TDVQuestVultar>());
    int index = 0;
    try {
        errno = 0;
        liste.SetFichier(GetFichierP());
        for (int i = 0; i < FListeRotation.Count(); ++i)
            liste.LesRotations().Add(RotationVersVultar(*FListeRotation.Items(i)));
        for (int i = 0; i < FListeQuota.Count(); ++i)
            liste.LesQuotasDynVul().Add(QuotaVersVultar(*FListeQuota.Items(i)));
        liste.Constantes().Assign(OptionDoc().Constantes());
        liste.SetStockeCSTInP(OptionDoc().StockeCSTInDVS);
        if (OptionDoc().IsTagsExists())
            liste.SetTags(OptionDoc().Tags());
        // The rebuilt file keeps the study's password: the conversion from
        // the classic questionnaire takes it from there, so a file written
        // without it would lose it at the next opening.
        liste.SetMotDePasse(FMotDePasseVultar);
        liste.SetParametrage(FPWDParam);
        liste.SetSaisie(FPWDSaisie);
        liste.SetTraitement(FPWDTraite);
        liste.SetUtilitaire(FPWDUtil);

        GenereElementsVultar(liste, index);
        bool sansQuestionnaire = false;
        std::vector<std::function<void()>> apresEcriture;
        QuestionsEtReferencesVersVultar(liste, nullptr, &sansQuestionnaire, &apresEcriture);
        // What the document has no element for is known from the classic
        // file it goes with only: without it, that would be dropped. A study
        // whose questions all have their element loses nothing.
        if (sansQuestionnaire && (!FSansElementConnu || !FQuestionsSansElement.isEmpty())) {
            const QString source = FFichierVultarSource.isEmpty() ? FichierPApparie() : FFichierVultarSource;
            const QString questions =
                FSansElementConnu
                    ? QStringLiteral("« %1 »").arg(FQuestionsSansElement.join(QStringLiteral(" », « ")))
                    : SQuestionsSansElementInconnues;
            ShowMessageBox(SQuestionnaireNonReecritSansApparie.arg(GetFichierP(), source, questions) +
                               QStringLiteral("\n") + SDocumentNonEnregistre,
                           SCaptionInformation, MB_OK | MB_ICONWARNING);
            return false;
        }
        // The numbers the file gives the questions its rotations and quotas
        // name, in the document's order of them.
        std::vector<std::pair<qint32, qint32>> blocs;
        for (int g = 0; g < liste.LesRotations().Count(); ++g)
            if (const TStxGroupe* groupe = liste.LesRotations().Items(g); groupe->Liste)
                for (int k = 0; k < groupe->Liste->Count(); ++k)
                    blocs.emplace_back(groupe->Liste->Items(k)->Qd, groupe->Liste->Items(k)->Qf);
        std::vector<qint32> quotas;
        for (int g = 0; g < liste.LesQuotasDynVul().Count(); ++g) {
            const TStxQuota* quota = liste.LesQuotasDynVul().Items(g);
            for (int k = 0; k < quota->Question.Count(); ++k)
                quotas.push_back(quota->Question.GetEntier(k));
            for (int c = 0; c < quota->Combinaison.Count(); ++c)
                for (int k = 0; k < quota->Combinaison.Items(c)->Count(); ++k)
                    if (quota->Combinaison.Items(c)->GetEntier1(k) >= 0)
                        quotas.push_back(quota->Combinaison.Items(c)->GetEntier1(k));
        }
        // From the look at the data files to the file written, every data
        // file is held as a station's store holds it: a store that comes
        // first is seen here, one that comes after finds the new questions.
        // The questionnaire's own lock keeps out the data files made or
        // opened meanwhile, which the look could not hold.
        const TVerrouQuestionnaire questionnaire(liste.Fichier(), true);
        if (!questionnaire.Refus().isEmpty()) {
            ShowMessageBox(SQuestionnaireNonReecritVerrou.arg(liste.Fichier(), questionnaire.Refus()) +
                               QStringLiteral("\n") + SDocumentNonEnregistre,
                           SCaptionInformation, MB_OK | MB_ICONWARNING);
            return false;
        }
        std::vector<std::unique_ptr<TVerrouEcrivains>> verrous;
        for (const QString& donnees : ListeFichiersDonnees(liste.Fichier())) {
            verrous.push_back(std::make_unique<TVerrouEcrivains>(donnees));
            if (!verrous.back()->Refus().isEmpty()) {
                ShowMessageBox(SQuestionnaireNonReecritVerrou.arg(liste.Fichier(), verrous.back()->Refus()) +
                                   QStringLiteral("\n") + SDocumentNonEnregistre,
                               SCaptionInformation, MB_OK | MB_ICONWARNING);
                return false;
            }
        }
        // Respondents are stored beside the file: the questions must keep
        // the record the data file was written with, or nothing is written.
        if (std::unique_ptr<TvultarParam> existant = EtudeAvecDonnees(liste.Fichier())) {
            const quint8 version = OldP ? quint8(21) : VersionEtudeAvecDonnees(*existant);
            // Data files that hold no respondent yet (a study before its
            // fieldwork) take any questions: their header, which says the
            // layout, stays right since the layout is kept.
            const QString refus =
                DonneesSansIndividu(liste.Fichier())
                    ? QString()
                    : RefusReecriture(*existant, *liste.GetItem(0), version, liste.Fichier(), *this);
            if (!refus.isEmpty()) {
                ShowMessageBox(refus + QStringLiteral("\n") + SDocumentNonEnregistre, SCaptionInformation,
                               MB_OK | MB_ICONWARNING);
                return false;
            }
            liste.SetVersionVultar(version);
        }
        if (!liste.SauveFichiersVultar(OldP)) {
            DoOnErrorSave(MessageEchecVultar(GetFichierP(), liste.DerniereErreur()), liste.DerniereErreur());
            return false;
        }
        // The document holds them as the file written numbers them, as its
        // next opening reads them from it.
        size_t b = 0;
        for (int g = 0; g < FListeRotation.Count(); ++g)
            for (int k = 0; k < FListeRotation.Items(g)->Count() && b < blocs.size(); ++k, ++b) {
                FListeRotation.Items(g)->Items(k)->Question_Debut = blocs[b].first;
                FListeRotation.Items(g)->Items(k)->Question_Fin = blocs[b].second;
            }
        size_t q = 0;
        for (int g = 0; g < FListeQuota.Count(); ++g) {
            TGroupeQuota* groupe = FListeQuota.Items(g);
            for (int k = 0; k < groupe->LesQuestions().Count() && q < quotas.size(); ++k)
                groupe->LesQuestions().SetEntier(k, quotas[q++]);
            for (int c = 0; c < groupe->LesCombinaisons().Count(); ++c)
                for (int k = 0; k < groupe->LesCombinaisons().Items(c)->Count() && q < quotas.size(); ++k)
                    groupe->LesCombinaisons().Items(c)->Items(k)->Question = quotas[q++];
        }
        for (const std::function<void()>& tenir : apresEcriture)
            tenir();
        // The file holds each question with the kind its element has now.
        FQuestionsRemplacees.clear();
        // The file now numbers the labels as the document orders them.
        for (int k = 0; k < Count() - 1; ++k) {
            TObjetDV* element = GetObjetDV(k);
            if (element->Parent())
                continue;
            const QList<TDVReponse*> libelles = LibellesElement(element);
            for (qsizetype j = 0; j < libelles.size(); ++j)
                libelles.at(j)->SetCodeVultar(qint32(j) + 1, element->ObjetID());
            for (int j = 0; j < element->Count(); ++j)
                if (auto* r = dynamic_cast<TDVReponse*>(element->Fils(j)); r && !libelles.contains(r))
                    r->SetCodeVultar(0, TGUID());
        }
    } catch (...) {
        const quint32 erreur = quint32(errno);
        DoOnErrorSave(MessageEchecVultar(GetFichierP(), erreur), erreur);
        return false;
    }
    return true;
}

void TLDVNode::GenereElementsVultar(TLDVQuestVultar& Liste, int& Index)
{
    // An element may write the ones after it too (a table writes its rows):
    // it says the last one it wrote.
    int i = 0;
    while (i < Count() - 1) {
        int r = GetObjetDV(i)->GenereVultar(&Liste, Index);
        if (r < 0)
            r = i;
        i = r + 1;
    }
}

QHash<qint32, qint32> TLDVNode::EcransVultarEcrits()
{
    QHash<qint32, qint32> ecrans;
    TLDVQuestVultar liste;
    liste.Add(std::make_unique<TDVQuestVultar>());
    int index = 0;
    try {
        liste.SetFichier(GetFichierP());
        GenereElementsVultar(liste, index);
        QuestionsEtReferencesVersVultar(liste, &ecrans);
    } catch (...) {
        ecrans.clear();
    }
    return ecrans;
}

QStringList TLDVNode::QuestionsConserveesNonMontrees() const
{
    QStringList noms;
    // A table of questions writes its rows from its own elements, on the
    // pages and on paper: a kept question inside one is not shown.
    int tableaux = 0;
    for (int i = 0; i < Count() - 1; ++i) {
        const TObjetDV* element = GetObjetDV(i);
        if (InheritsFrom(element, QStringLiteral("TDVDebTableau")) ||
            InheritsFrom(element, QStringLiteral("TDVDebTabImage")))
            ++tableaux;
        else if (tableaux > 0 && (InheritsFrom(element, QStringLiteral("TDVFinTableau")) ||
                                  InheritsFrom(element, QStringLiteral("TDVFinTabImage"))))
            --tableaux;
        const auto* gardee = dynamic_cast<const TDVQuestionConservee*>(element);
        if (!gardee)
            continue;
        std::unique_ptr<TVultarQuestion> question(gardee->GetVultarQuestion());
        if (!question || (tableaux == 0 && QuestionConserveeMontrable(*question)))
            continue;
        // A transition screen has a cell in the record but never an answer
        // in it, wherever it stands: there is nothing to lose.
        if (const auto* quali = dynamic_cast<const TvultarQuali*>(question.get());
            quali && quali->EstEcranTransition())
            continue;
        // A sub-questionnaire call has no cell of its own, but its
        // respondents' answers are stored in its questionnaire's files.
        if (question->GetTailleQuestion() > 0 || dynamic_cast<const TvultarSsQuest*>(question.get()))
            noms.append(
                QStringLiteral("%1 (%2)").arg(gardee->NoVulQuestion()).arg(gardee->Libelle().trimmed()));
    }
    return noms;
}

bool TLDVNode::QuestionConserveeMontrable(const TVultarQuestion& TVQ)
{
    const auto* quali = dynamic_cast<const TvultarQuali*>(&TVQ);
    if (quali && quali->EstEcranTransition())
        return true;
    if (dynamic_cast<const TvultarQualiFic*>(&TVQ))
        return false;
    if (quali)
        return quali->NbrRep > 0 && quali->FReponses.Count() > 0;
    if (dynamic_cast<const TvultarCalcul*>(&TVQ))
        return false;
    return dynamic_cast<const TvultarTexte*>(&TVQ) || dynamic_cast<const TvultarQuanti*>(&TVQ) ||
           dynamic_cast<const TvultarDate*>(&TVQ) || dynamic_cast<const TvultarHeure*>(&TVQ);
}

TObjetDV* TLDVNode::ElementMontre(TObjetDV* Element)
{
    auto* gardee = dynamic_cast<TDVQuestionConservee*>(Element);
    if (!gardee)
        return Element;
    // Built once per kept definition: the drawings of the paper form hold
    // the element they were laid out for.
    const QByteArray empreinte = gardee->Empreinte();
    if (!gardee->ElementMontre() || gardee->EmpreinteMontre() != empreinte) {
        std::unique_ptr<TVultarQuestion> question(gardee->GetVultarQuestion());
        std::unique_ptr<TObjetDV> montre;
        if (question && QuestionConserveeMontrable(*question)) {
            montre = ChargeVultarQuestion(question.get());
            // A linked cell goes on from the text before it: no title of
            // its own.
            if (auto* texte = dynamic_cast<TvultarTexte*>(question.get()); montre && texte && texte->isLink())
                montre->SetLibelle(QString());
        }
        gardee->SetElementMontre(std::move(montre), empreinte);
    }
    TObjetDV* montre = gardee->ElementMontre();
    if (!montre)
        return nullptr;
    // Where the kept element stands now: its page, its place, its number.
    montre->SetNoVulQuestion(gardee->NoVulQuestion());
    montre->SetNoPage(gardee->NoPage());
    montre->SetAbsoluteIndex(gardee->AbsoluteIndex());
    montre->SetNumeroUniqueDeQuestion(gardee->NumeroUniqueDeQuestion());
    return montre;
}

bool TLDVNode::SignaleQuestionsConserveesNonMontrees() const
{
    const QStringList noms = QuestionsConserveesNonMontrees();
    if (noms.isEmpty())
        return true;
    ShowMessageBox(SQuestionsConserveesNonMontrees.arg(noms.join(QStringLiteral(", "))), SCaptionInformation,
                   MB_OK | MB_ICONWARNING);
    return false;
}

TVultarQuestion* TLDVNode::GetVultarQuestionParNo(qint32 NoQuest)
{
    const int a = IndexOfNoVulQuestion(NoQuest, nullptr);
    if (a == -1)
        return nullptr;
    TObjetDV* element = GetObjetDV(a);
    TVultarQuestion* q = element->GetVultarQuestion();
    if (!q)
        return nullptr;
    int themeDebut = -1, tableauDebut = -1, themeFin = -1, tableauFin = -1;
    GetPrevThemeTableau(element, themeDebut, tableauDebut);
    GetNextThemeTableau(element, themeFin, tableauFin);
    if (themeDebut != -1) {
        q->TypeTheme = 1;
        q->FTheme.SetText(GetObjetDV(themeDebut)->Libelle());
    } else if (themeFin != -1) {
        q->TypeTheme = 2;
    }
    if (tableauDebut != -1) {
        q->TypeTableau = 1;
        q->FTableau.SetText(GetObjetDV(tableauDebut)->Libelle());
    } else if (tableauFin != -1) {
        q->TypeTableau = 2;
    }
    return q;
}
