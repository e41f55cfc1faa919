// Taking up a respondent whose entry was interrupted, and interrupting one.
#include "entry/shell/tfoprinc.h"

#include "entry/options/membresindividu.h"
#include "entry/options/tindividucorrige.h"
#include "entry/shell/tpoursuite.h"
#include "entry/shell/trepriseunique.h"
#include "platform/applicationcontrol.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <QFile>

void TFoPrinc::SetIndiReprise(qint32 Value)
{
    if (Questionnaireunique)
        return;
    FReprise.reset();
    FMembresRepris->Oublie();
    if (Value <= 0) {
        FIndiReprise = -1;
        // Where it was read from, and only there.
        EffacePointReprise();
        return;
    }
    FIndiReprise = Value;
    FSaisie->SetOuvert(true);
    if (!FSaisie->Ouvert() || FSaisie->NbIndividus() < Value) {
        FIndiReprise = -1;
        FSaisie->SetOuvert(false);
        return;
    }
    const QString fichier = ExtractFileName(FSaisie->NomComplet());
    // An older program's point does not say which of the study's data files
    // it was left for: taken up in another one, its store would go over
    // that file's respondent. Not taken up, it stays for the right file.
    if (FPointReprise.Individu() == Value && FPointReprise.SansFichier() &&
        ShowMessageBox(
            QStringLiteral("Un point de reprise laissé par une version antérieure ne nomme pas son "
                           "fichier de données : il désigne l'individu %1, peut-être d'un autre "
                           "fichier.\r\nReprendre l'individu %1 du fichier %2 ?")
                .arg(Value)
                .arg(fichier),
            SCaptionSaisie, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        // No longer this file's: its store or interruption here neither
        // clears nor replaces it.
        FPointReprise.ChangeFichierDonnees(FLeFichier);
        FIndiReprise = -1;
        FSaisie->SetOuvert(false);
        return;
    }
    qint32 choix = 0;
    {
        TPoursuite poursuite(this);
        choix = poursuite.Execute(Value, fichier);
    }
    if (choix == 0) {
        FSaisie->SetOuvert(false);
        ApplicationControl::Current().Halt();
    }
    if (choix == 2) {
        // Refused: not offered again.
        FIndiReprise = -1;
        FSaisie->SetOuvert(false);
        EffacePointReprise();
        return;
    }
    FSaisie->SetIndividu(Value);
    CommenceReprise(Value);
    // Cleared where another mode stores the respondent finished, as this
    // window's end clears it: a cut before that mode is left must not
    // offer it again. The window keeps the respondent in hand until the
    // mode gives it back.
    FReprise->SetApresStockage([this] { EffacePointReprise(); });
    FMembresRepris->Retient(*FParam);
    FSaisie->SetOuvert(false);

    // The first question is shown before walking on, so that each step
    // validates what its widgets show of the loaded answers; the walk stops
    // at the question the entry was interrupted on.
    NumeroterQuestions();
    FQuestion = -1;
    ListQ.clear();
    PremQuest();
    while (FQuestion >= 1 && FQuestion < QuestionReprise) {
        const qint32 avant = FQuestion;
        try {
            Sb_QuestionSuivClick();
        } catch (const std::exception&) {
        }
        if (FQuestion == avant)
            break;
    }
}

void TFoPrinc::EffacePointReprise()
{
    const qint32 individu = FPointReprise.Individu();
    const TPointReprise::TEffacement fait = FPointReprise.Efface();
    // The file that kept it: the document whenever the document could not
    // be cleared (a point read from the ".pre" file too, when an older
    // document point still stands before it), else the ".pre" file.
    const QString pre = ExtractFileName(ChangeFileExt(FLeFichier, QStringLiteral(".pre")));
    const QString document = ExtractFileName(FPointReprise.FichierDocument());
    const QString fichier = FPointReprise.DocumentGarde() ? document : pre;
    // A document point already told about, tried again.
    if (individu <= 0)
        return;
    switch (fait) {
    case TPointReprise::TEffacement::Efface:
        return;
    case TPointReprise::TEffacement::Note:
        ShowMessageBox(
            QStringLiteral("Le point de reprise de l'individu %1 n'a pas pu être effacé du document "
                           "%2 : il est noté comme traité dans %3 et ne sera plus proposé.")
                .arg(individu)
                .arg(document, pre),
            SCaptionSaisie, MB_OK | MB_ICONWARNING);
        return;
    case TPointReprise::TEffacement::Garde:
        // Taken up again, the respondent would be written over a second
        // time: the operator is told before the next opening offers it.
        ShowMessageBox(
            QStringLiteral("Le point de reprise de l'individu %1 n'a pas pu être effacé de %2 : il "
                           "sera proposé de nouveau à la prochaine ouverture.")
                .arg(individu)
                .arg(fichier),
            SCaptionSaisie, MB_OK | MB_ICONWARNING);
        return;
    }
}

void TFoPrinc::SignaleRefusPre()
{
    if (!FPointReprise.Refus().isEmpty())
        ShowMessageBox(FPointReprise.Refus() + QStringLiteral(" Aucun point de reprise n'y est lu ni écrit."),
                       SCaptionSaisie, MB_OK | MB_ICONWARNING);
}

void TFoPrinc::CommenceReprise(qint32 n)
{
    if (!FReprise)
        FReprise = std::make_unique<TIndividuCorrige>();
    // Its answers as stored: what its end settles is what it stores.
    FReprise->Commence(*FParam, n, false);
}

TIndividuCorrige* TFoPrinc::ReprisePourAutreMode() const
{
    return FReprise && FIndiReprise > 0 && FReprise->Individu() == FIndiReprise ? FReprise.get() : nullptr;
}

void TFoPrinc::StockeReprise()
{
    TIndividuCorrige* reprise = ReprisePourAutreMode();
    TIndividuCorrige::ExigeLecture(reprise, FIndiReprise);
    reprise->Ecrit(
        *FParam, *FSaisie,
        [this](const QString& texte, quint16 boutons) {
            return LeMessageParle(texte, SCaptionSaisie, boutons);
        },
        true);
}

void TFoPrinc::ReprendreQuestionnaireUnique()
{
    if (!Questionnaireunique)
        return;
    FIndiReprise = -1;
    if (!FileExists(FSaisie->NomComplet()))
        return;
    FSaisie->SetOuvert(true);
    const qint32 stockes = FSaisie->Ouvert() ? FSaisie->NbIndividus() : 0;
    FSaisie->SetOuvert(false);
    if (stockes < 1)
        return;

    qint32 choix = 0;
    {
        TRepriseUnique reprise(this);
        choix = reprise.Execute(TextAideMail);
    }
    switch (choix) {
    case 1:
        FIndiReprise = 1;
        FSaisie->SetOuvert(true);
        FSaisie->SetIndividu(1);
        CommenceReprise(1);
        FMembresRepris->Retient(*FParam);
        FSaisie->SetOuvert(false);
        FQuestion = -1;
        ListQ.clear();
        PremQuest();
        break;
    case 2:
        FSaisie->SetOuvert(false);
        QFile::remove(ResolveExistingPath(FSaisie->NomComplet()));
        FSaisie->Fabrique();
        FParam->RAZTotal();
        FSaisie->SetOuvert(false);
        break;
    default:
        ApplicationControl::Current().Halt();
    }
}

void TFoPrinc::sb_SaisieArretClick()
{
    // The resume point names a respondent of the main questionnaire: kept
    // from within one of its sub-questionnaires, the record under way would
    // go to the wrong file and the respondent's answers be lost.
    if (FSsquestionnaire) {
        ShowMessageBox(
            QStringLiteral("La saisie ne peut être interrompue que dans le questionnaire principal : "
                           "terminez d'abord cet enregistrement du sous-questionnaire."),
            SCaptionSaisie, MB_OK);
        return;
    }
    if (ShowMessageBox(QStringLiteral("Interrompre la saisie à cet endroit pour continuer plus tard ?"),
                       SCaptionSaisie, MB_YESNO) != IDYES)
        return;
    try {
        // Closed first: changing the mode of an open file reloads a
        // respondent over the answers.
        FSaisie->SetOuvert(false);
        FSaisie->SetReadOnly(false);
        bool ajoute = false;
        if (FIndiReprise == -1) {
            try {
                ajoute = FSaisie->AjouterIndividuCourant();
            } catch (const Exception&) {
            }
        }
        qint32 individu = FIndiReprise;
        if (ajoute) {
            // The append may open and close the file: count again.
            FSaisie->NombreIndividu();
            individu = FSaisie->NbIndividus();
        } else
            StockeReprise();
        const bool documentEfface = FPointReprise.Ecrit(FQuestion, individu);
        // The point could not be kept: the next opening will not offer the
        // respondent again, and the operator leaves knowing it.
        if (!FPointReprise.ErreurPre().isEmpty())
            ShowMessageBox(QStringLiteral("Les réponses sont enregistrées, mais le point de reprise de "
                                          "l'individu %1 n'a pas pu être noté : %2\r\nLa prochaine ouverture "
                                          "ne le proposera pas.")
                               .arg(individu)
                               .arg(FPointReprise.ErreurPre()),
                           SCaptionSaisie, MB_OK | MB_ICONWARNING);
        if (!documentEfface) {
            // The document's own point stands before the new one at the
            // next opening: the operator leaves knowing it.
            QString texte =
                QStringLiteral("Les réponses sont enregistrées, mais le point de reprise du document %1 "
                               "n'a pas pu être effacé : à la prochaine ouverture, c'est lui qui sera "
                               "proposé")
                    .arg(ExtractFileName(FPointReprise.FichierDocument()));
            if (individu > 0)
                texte +=
                    QStringLiteral(", et non l'individu %1 à la question %2").arg(individu).arg(FQuestion);
            ShowMessageBox(texte + u'.', SCaptionSaisie, MB_OK | MB_ICONWARNING);
        }
    } catch (const Exception& e) {
        // The answers could not be kept: the program stays, so that they
        // are not lost with it.
        FSaisie->SetOuvert(false);
        ShowMessageBox(e.Message(), SCaptionSaisie, MB_OK);
        return;
    }
    ApplicationControl::Current().Terminate();
}
