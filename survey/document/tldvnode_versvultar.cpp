// Writing the classic questionnaire of the document: every element adds its
// classic questions to the file builders, the document adds its rotations
// and quotas, and the builders write the files.
#include "base/fileoperations.h"
#include "base/pathfunctions.h"
#include "base/trd_dv_ltag.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/sauvegardeatomique.h"
#include "platform/tclassregistry.h"
#include "platform/winpath.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/structurevultar.h"
#include "survey/document/tcombinaison.h"
#include "survey/document/tgroupequota.h"
#include "survey/document/tgrouperotation.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlescouples.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/trotation.h"
#include "survey/model/tdvquestvultar.h"
#include "survey/model/tdvquestvultaritem.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/model/tobjetdv.h"

#include <cerrno>
#include <QList>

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

// Why the questions about to be written would not read the stored records
// any more; empty when every question keeps its place, kind and cell.
QString RefusReecriture(TvultarParam& existant, const TDVQuestVultar& fichier, quint8 version,
                        const QString& nom)
{
    QList<TVultarQuestion*> questions;
    for (int i = 0; i < fichier.Count(); ++i)
        if (TVultarQuestion* q = fichier.GetItem(i)->TVQ())
            questions.append(q);
    if (questions.size() != existant.NBChamps())
        return SQuestionnaireNonReecritNombre.arg(
            nom, SMotifNombreQuestions.arg(questions.size()).arg(existant.NBChamps()));
    TvultarParam cible;
    cible.SetVersion(version);
    for (qint32 n = 1; n <= existant.NBChamps(); ++n) {
        TVultarQuestion* avant = existant.GetQuestion(n);
        const QString motif =
            StructureVultar::EcartEnregistrement(*avant, nullptr, *questions.at(n - 1), &cible);
        if (!motif.isEmpty()) {
            QString titre = avant->FTitre.Text();
            titre.remove(QStringLiteral("\r\n"));
            return SQuestionnaireNonReecrit.arg(nom).arg(n).arg(titre.trimmed(), motif);
        }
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

void TLDVNode::GenereVultar(bool OldP)
{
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

        int i = 0;
        while (i < Count() - 1) {
            int r = GetObjetDV(i)->GenereVultar(&liste, index);
            if (r < 0)
                r = i;
            i = r + 1;
        }
        // Respondents are stored beside the file: the questions must keep
        // the record the data file was written with, or nothing is written.
        if (std::unique_ptr<TvultarParam> existant = EtudeAvecDonnees(liste.Fichier())) {
            const quint8 version = OldP ? quint8(21) : VersionEtudeAvecDonnees(*existant);
            const QString refus = RefusReecriture(*existant, *liste.GetItem(0), version, liste.Fichier());
            if (!refus.isEmpty()) {
                ShowMessageBox(refus, SCaptionInformation, MB_OK | MB_ICONWARNING);
                return;
            }
            liste.SetVersionVultar(version);
        }
        if (!liste.SauveFichiersVultar(OldP))
            DoOnErrorSave(MessageEchecVultar(GetFichierP(), liste.DerniereErreur()), liste.DerniereErreur());
    } catch (...) {
        const quint32 erreur = quint32(errno);
        DoOnErrorSave(MessageEchecVultar(GetFichierP(), erreur), erreur);
    }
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
