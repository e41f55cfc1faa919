// End of a respondent: the route marks, the store and the next respondent.
#include "entry/shell/tfoprinc.h"

#include "entry/options/membresindividu.h"
#include "entry/options/rejoueroute.h"
#include "entry/options/tindividucorrige.h"
#include "entry/options/tvultardekrapport.h"
#include "entry/shell/rotationquestions.h"
#include "entry/shell/tecransend.h"
#include "platform/applicationcontrol.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tclesfichier.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

#include <QGuiApplication>

namespace {

const QString kCaptionFinIndividu = QStringLiteral("Saisie pour Vultar 7");

// The hourglass for the time of the store, put back however it ends.
class CurseurFinIndividu
{
public:
    CurseurFinIndividu() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CurseurFinIndividu() { QGuiApplication::restoreOverrideCursor(); }
    CurseurFinIndividu(const CurseurFinIndividu&) = delete;
    CurseurFinIndividu& operator=(const CurseurFinIndividu&) = delete;
};

} // namespace

bool TFoPrinc::EnvoyerQuestionnaireUnique()
{
    if (RetMail) {
        bool envoye = false;
        try {
            TEcranSend ecran(this);
            envoye = ecran.Execute(AdresseMail, FSaisie->NomComplet(), TxtReview, EDTitre, ETP3, ETP2, ETP12,
                                   ETP11, TitreBas, TxtRep);
        } catch (const Exception& e) {
            // Without its archive there is nothing to attach: the respondent
            // stays in the questionnaire rather than being told to send.
            ShowMessageBox(e.Message(), kCaptionFinIndividu, MB_OK);
        }
        if (!envoye) {
            --FQuestion;
            return false;
        }
    }
    if (!Questionnaireunique)
        return true;
    SupprimeFichiersSimulation(FParam->Nom());
    ApplicationControl::Current().Halt();
    // Halt ends the program; a control seam that returns leaves the
    // respondent ended.
    return true;
}

bool TFoPrinc::FinIndividu()
{
    const bool simulation = FSaisie->Extension().compare(QStringLiteral("SIM"), Qt::CaseInsensitive) == 0;
    // The route is replayed before anything is shown: the record view, the
    // report and the question asked show the respondent as it will be
    // stored (off the route not concerned, computed on the final answers).
    // Refused, the store leaves the answers set aside for the respondent to
    // come back to.
    {
        CurseurFinIndividu curseur;
        TermineRoute(*FParam);
    }
    // The report is titled with the number the respondent is stored under:
    // the one resumed, else the next free one.
    const QString rapport = CreeRapportFin(
        FSsquestionnaire
            ? (ModificationSsQuestionnaire >= 0 ? ModificationSsQuestionnaire : FSaisie->NombreIndividu() + 1)
            : (FIndiReprise != -1 ? FIndiReprise : FSaisie->NombreIndividu() + 1));
    // The record view decides the store when the study shows it.
    const bool vue = VisuFiche && !FSsquestionnaire && VisualiseFicheCourante(rapport);
    bool stocker = false;
    if (!simulation && (FSsquestionnaire || RetMail)) {
        stocker = true;
    } else if (!simulation && VisuFiche) {
        stocker = vue;
    } else if (!simulation) {
        stocker = ShowMessageBox(QStringLiteral("Souhaitez-vous sauvegarder ce questionnaire ?"),
                                 kCaptionFinIndividu, MB_YESNO) == IDYES;
        // The question took the pointer away from a highlighted arrow.
        SurligneNavigation(nullptr);
    } else if (ShowMessageBox(
                   QStringLiteral("Fin de la simulation de saisie d'un individu, voulez vous continuer ?"),
                   kCaptionFinIndividu, MB_YESNO) != IDYES) {
        const QString nom = FParam->Nom();
        FParam->SetEstOuvert(false);
        SupprimeFichiersSimulation(nom);
        ApplicationControl::Current().Terminate();
        return true;
    } else {
        stocker = true;
        SurligneNavigation(nullptr);
    }

    if (!stocker) {
        Fin = true;
        QuestPrec(true);
        Tableau =
            FParam->GetQuestion(FQuestion) != nullptr && FParam->GetQuestion(FQuestion)->TypeTableau == 1;
        return true;
    }

    CurseurFinIndividu curseur;
    // The sub-questionnaire records entered for this record are stored
    // under its key as it is now.
    SuitLignesSsQuest();
    // Whatever state a recalculation or a look left the file in, the store
    // writes: the mode is set before the file is opened or appended to. The
    // file is closed first, for changing the mode of an open file reloads
    // the respondent it last read over the answers being stored.
    FSaisie->SetOuvert(false);
    FSaisie->SetReadOnly(false);

    // A respondent taken up again is the main questionnaire's: a record of
    // one of its sub-questionnaires goes to its own file.
    const bool reprise = FIndiReprise != -1 && !FSsquestionnaire;
    if (reprise) {
        try {
            StockeReprise();
            CreeRapportFin(FIndiReprise);
        } catch (const ECleDejaPrise& e) {
            ShowMessageBox(e.Message(), kCaptionFinIndividu, MB_OK);
            if (!RetourneALaCle(e.Detenteur()))
                QuestPrec(true);
            return false;
        } catch (const Exception& e) {
            ShowMessageBox(e.Message(), kCaptionFinIndividu, MB_OK);
            QuestPrec(true);
            return false;
        }
        FinLignesSsQuest();
        // Stored, the record holds its number.
        RendBaux(NiveauSsQuest, true);
        if (!EnvoyerQuestionnaireUnique()) {
            FQuestion = FParam->NBChamps();
            return false;
        }
        SetIndiReprise(-1);
    } else {
        qint32 place = -1; // where the record went, 1-based
        const bool ajout = ModificationSsQuestionnaire < 0;
        // A record of a level below carries the number its stored
        // enclosing record holds at the store, whatever another station
        // made of it since it was read: the store checks it, and the
        // record follows a new one.
        QString renumerote;
        try {
            if (FSsquestionnaire)
                NommeEnveloppe();
            for (int essai = 1;; ++essai) {
                try {
                    if (ModificationSsQuestionnaire >= 0) {
                        // A modified sub-record goes back over itself only:
                        // appended as well, it would be listed twice for the
                        // respondent. Over what its file holds now: read
                        // with it when its row was opened.
                        FModifieSsQuest->Ecrit(*FParam, *FSaisie,
                                               [this](const QString& texte, quint16 boutons) {
                                                   return LeMessageParle(texte, SCaptionSaisie, boutons);
                                               });
                        CreeRapportFin(ModificationSsQuestionnaire);
                        place = ModificationSsQuestionnaire;
                        ModificationSsQuestionnaire = -1;
                        FModifieSsQuest.reset();
                    } else {
                        FSaisie->AjouterIndividuCourant();
                        // The append may open and close the file: count again.
                        place = FSaisie->NombreIndividu();
                    }
                    break;
                } catch (const ENumeroEnveloppeChange& e) {
                    const QString suivi = essai < 3 ? SuitNumeroEnveloppe(e) : QString();
                    if (suivi.isEmpty())
                        throw;
                    renumerote = suivi;
                }
            }
        } catch (const ECleDejaPrise& e) {
            // Refused for its number: back to it, the free one offered.
            ShowMessageBox(e.Message(), kCaptionFinIndividu, MB_OK);
            if (!RetourneALaCle(e.Detenteur()))
                QuestPrec(true);
            return false;
        } catch (const Exception& e) {
            ShowMessageBox(e.Message(), kCaptionFinIndividu, MB_OK);
            QuestPrec(true);
            return false;
        }
        if (!renumerote.isEmpty())
            LeMessageParle(renumerote, SCaptionSaisie, MB_OK | MB_ICONINFORMATION);
        // Noted first: the levels that follow its key cell stay followed
        // with it.
        const bool suivi = FSsquestionnaire && NoteLigneSsQuest(place, ajout);
        FinLignesSsQuest(suivi);
        RendBaux(NiveauSsQuest, true);
        EnregistreConstats();
        if (FSsquestionnaire) {
            ChangerNiveauSsQuest(false);
            return true;
        }
        if (!EnvoyerQuestionnaireUnique()) {
            // Stored but not sent, the respondent stays in hand to be sent
            // again: taken up as stored, as any respondent taken up again,
            // so that its next store (here, in another mode, at an
            // interruption) goes over what the file holds then, which
            // another station or the data sheet may have changed meanwhile.
            // The answers the route set aside stay for the operator to come
            // back to.
            FIndiReprise = place;
            TvultarParam::TReponsesEcartees ecartees = FParam->PrendReponsesEcartees();
            try {
                FSaisie->SetOuvert(true);
                FSaisie->SetIndividu(0);
                FSaisie->SetIndividu(place);
                CommenceReprise(place);
                FMembresRepris->Retient(*FParam);
            } catch (const Exception& e) {
                // Not read back, it is not written over: its next store
                // refuses, the record standing as it was stored.
                if (FReprise)
                    FReprise->Abandonne();
                ShowMessageBox(e.Message(), kCaptionFinIndividu, MB_OK);
            }
            FSaisie->SetOuvert(false);
            FParam->RendReponsesEcartees(std::move(ecartees));
            return true;
        }
    }

    IndividuSuivant([&] {
        if (!reprise) {
            // With the record view the report was offered through its link.
            if (!VisuFiche && !rapport.isEmpty())
                OuvreRapportFin();
            ImprimeFicheFin(FSaisie->NombreIndividu());
        }
        // The texts that must stay unique now include this respondent's,
        // each taken from its own question: the shuffle for the next
        // respondent has just moved the numbers.
        for (auto it = LesQuestionsUnique.begin(); it != LesQuestionsUnique.end(); ++it) {
            try {
                if (it.key() >= 1 && it.key() <= FParam->NbQuestionsFichier())
                    it.value() << FParam->QuestionFichier(it.key() - 1)->GetAsString();
            } catch (const std::exception&) {
            }
        }
    });
    return true;
}

void TFoPrinc::IndividuSuivant(const std::function<void()>& avantEffacement)
{
    FParam->MelangeQuestion();
    if (FLaListeDeNode)
        AppliquerRotations(*FParam, FLaListeDeNode->ListeRotation());
    NumeroterQuestions(true);
    if (avantEffacement)
        avantEffacement();
    try {
        FParam->RAZTotal();
        LesRapports->RAZ();
    } catch (const std::exception&) {
        ApplicationControl::Current().Halt();
    }
    ListQ.clear();
    // The route is worked out once for the new respondent, now that the
    // blocks are drawn, the questions numbered in their new order and the
    // answers cleared: the numbering threw the kept walk away, and the first
    // steps would otherwise each walk it again.
    FParam->AppliqueRoute();
    // Nothing shown belongs to the new respondent: the first question reads
    // no answer widget.
    FQuestion = 0;
    PremQuest();
}
