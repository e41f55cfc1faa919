// The commands of the touch entry: checking and storing a page, moving
// between pages, the home screen, the picture dialogs and the time-out.
#include "entry/touch/tfrm_saisietactile.h"

#include "entry/options/calculsignale.h"
#include "entry/options/membresindividu.h"
#include "entry/options/rejoueroute.h"
#include "entry/options/stockeindividu.h"
#include "entry/touch/tclaviervirtuel.h"
#include "entry/touch/tcoche.h"
#include "entry/touch/tctrlsquestion.h"
#include "entry/touch/tctrlsquestionedit.h"
#include "entry/touch/tctrlsquestionlabel.h"
#include "entry/touch/tctrlsquestionquali.h"
#include "entry/touch/tctrlsquestiontransition.h"
#include "entry/touch/tdlgchxpage.h"
#include "entry/touch/tfrm_tactile_accueil.h"
#include "entry/touch/tstdlgdebut.h"
#include "entry/touch/ttableauctrlsq.h"
#include "platform/exception.h"
#include "platform/imagefichier.h"
#include "platform/messagebox.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "respondents/tclesfichier.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdvbase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace {

// Next question of the route, or simply the following one when the route cannot be worked out: if
// question 5 throws, the answer is 6 and the entry goes on. With `retours`, the transition screens
// already used to go back are taken into account.
qint32 SuivanteSure(TvultarParam& param, qint32 q, std::set<qint32>* retours = nullptr)
{
    try {
        return retours ? param.QSuivante(q, *retours) : param.QSuivante(q);
    } catch (...) {
        return q + 1;
    }
}

// Makes a title of several lines fit in a message: "Votre" and "âge ?" give "Votre âge ?".
QString TitreUneLigne(TVultarQuestion& q)
{
    QStringList lignes;
    const TStringList& titre = q.GetTitre();
    for (int i = 0; i < titre.Count(); ++i)
        lignes << titre[i];
    return lignes.join(QLatin1Char(' ')).trimmed();
}

// Right and Bottom are exclusive here: 10, 20, 110, 70 gives a rectangle at 10, 20 of width 100
// and height 50.
QRect VersQRect(const TRect& r)
{
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

} // namespace

// Takes the page's answers into the questions, checks them, then works out where to go. False
// means stay on the page. On true, SauteAQuestLN holds -1 for the next page, -2 for the end of the
// questionnaire, or the index of the element to jump to. A refused typed answer does not stop the
// loop, so the other controls are still read.
bool TFrm_SaisieTactile::ValidePageTactile()
{
    bool ok = true;
    for (auto& c : LiQuest) {
        if (auto* quali = dynamic_cast<TCtrlsQuestionQuali*>(c.get())) {
            auto* q = dynamic_cast<TvultarQuali*>(quali->Tvq);
            if (!q)
                continue;
            // Comes before the ticked boxes are added, so that it does not act on the answers just
            // taken; typed answers follow the same order below.
            q->SetNSP(true);
            for (qsizetype k = 0; k < quali->LiCoche.size(); ++k) {
                TCoche* box = quali->LiCoche[k];
                if (!box->Checked())
                    continue;
                q->AjouterRep(box->numRep);
                if (box->numQuest == LePCG.TaQuestLangue) {
                    // The position of the ticked box is the index of the language: the third box
                    // gives 2, used in ListeLangue. It is set before AppliqueLangue, which reads
                    // it to choose the pictures.
                    langueActuelle = qint32(k);
                    AppliqueLangue();
                }
            }
        } else if (dynamic_cast<TCtrlsQuestionEdit*>(c.get()) && c->Tvq) {
            c->Tvq->SetNSP(true);
            QString valeur = c->Valeur();
            if (!c->Tvq->MetReponse(valeur)) {
                ShowMessageBox(valeur + QStringLiteral(" pour la question : %1").arg(TitreUneLigne(*c->Tvq)) +
                                   QStringLiteral("\r\n") + c->Tvq->Information2(),
                               MB_OK | MB_ICONINFORMATION);
                ok = false;
                // A time-out closed the box: the respondent goes, the check
                // stops here.
                if (FInactifDiffere) {
                    SauteAQuestLN = -1;
                    return false;
                }
            }
        }
    }
    // Reset before the returns below, so that a refused page leaves no earlier jump for
    // Act_SuivExecute to follow.
    SauteAQuestLN = -1;
    if (!ok)
        return false;
    // Runs after all the answers are in, since it reads the number of answers in each question.
    // Only questions with boxes are tested here.
    for (auto& c : LiQuest) {
        auto* quali = dynamic_cast<TCtrlsQuestionQuali*>(c.get());
        auto* element = dynamic_cast<TObjetDVBase*>(c->ODV);
        auto* q = quali ? dynamic_cast<TvultarQuali*>(quali->Tvq) : nullptr;
        if (q && element && element->IsObligatoire() && q->LeNbRep == 0)
            return false;
    }
    // The page's answers are taken: the route is theirs, and no answer of a
    // route left by going back steers it.
    SuitRoute(*Param);
    // The last control of the page decides the route. With 20 questions and a page ending on 4, a
    // next question of 5 returns with -1 and one of 9 jumps to its element. After question 20 the
    // next is 21, beyond the count, and the code falls through to -2, as it does for a jump that
    // finds no element and for an empty page.
    if (!LiQuest.empty()) {
        const qint32 q = LiQuest.back()->question;
        const qint32 suivante = SuivanteSure(*Param, q, &FRetoursEcrans);
        if (suivante != q + 1) {
            SauteAQuestLN = IndexElementDe(suivante);
            if (SauteAQuestLN != -1)
                return true;
        } else if (suivante <= Param->GetNBChamps()) {
            return true;
        }
    }
    SauteAQuestLN = -2;
    return true;
}

qint32 TFrm_SaisieTactile::CalculsEntre(qint32 debut, qint32 fin)
{
    // The last element of the document is left out, whatever `fin` asks for.
    fin = qMin(fin, ListeNode->Count() - 1);
    for (qint32 s = qMax(0, debut); s < fin; ++s) {
        const TObjetDV* calcul = ListeNode->GetObjetDV(s);
        if (!EstCalcul(calcul))
            continue;
        const qint32 q = QuestionDe(calcul);
        // The order is needed: the value is computed first, the route is then followed with it,
        // and only then is the next question asked for, as it may depend on that value.
        CalculeEtSignale(*Param, q);
        SuitRoute(*Param);
        const qint32 suivante = SuivanteSure(*Param, q);
        if (suivante > Param->GetNBChamps())
            return -2;
        if (suivante != q + 1) {
            const qint32 cible = IndexElementDe(suivante);
            // Stops at the first jump; computed questions after it belong to a route that may not
            // be taken.
            return cible < 0 ? -2 : cible;
        }
    }
    return -1;
}

// Returns true once the respondent is in the file. On a refusal it shows the reason and resets
// nothing, so the callers that stop on false keep the answers and can try again.
bool TFrm_SaisieTactile::Enregistre()
{
    // The questions keep the answers of every page checked, those of a route
    // left by going back included: what is stored is what the final route
    // says, as in the main window.
    TermineRoute(*Param);
    // The file is closed before its mode changes: changing the mode of an
    // open file reads its current respondent back over the answers.
    QString erreur;
    try {
        Saisie->SetOuvert(false);
        Saisie->SetReadOnly(false);
        const qint32 n = StockeIndividu(*Saisie, FIndividuRepris, FReprise);
        // Only the first nonzero number is kept: stores returning 41 then 42 leave 41.
        if (FPremierEnregistre == 0)
            FPremierEnregistre = n;
        // Stored: a time-out has nothing left to store.
        inactif->stop();
        return true;
    } catch (const ECleDejaPrise& e) {
        // Refused for its number: the page of that number, the free one in it.
        ShowMessageBox(e.Message(), SCaptionSaisie, MB_OK | MB_ICONERROR);
        // The result is not needed: whether or not the page could be shown again, the store has
        // failed.
        RetourneALaCle(e.Detenteur());
        return false;
    } catch (const Exception& e) {
        erreur = e.Message();
    }
    ShowMessageBox(erreur, SCaptionSaisie, MB_OK | MB_ICONERROR);
    return false;
}

bool TFrm_SaisieTactile::RetourneALaCle(const TDetenteurCle& Detenteur)
{
    if (Saisie == nullptr || !RefusDuFichier(Detenteur, *Saisie))
        return false;
    const qint32 element = IndexElementDe(Detenteur.Question);
    if (element < 0)
        return false;
    const qint32 page = PageDeElement(element);
    // Back to that page as going back does: the pages shown since go.
    qint32 i = LiAnnule.Count() - 1;
    // Looks from the latest page shown back to the earliest. Nothing has been changed yet, so
    // giving up when the page was not shown leaves the screen as it is.
    while (i >= 0 && PageDeElement(LiAnnule.GetEntier(i)) != page)
        --i;
    if (i < 0)
        return false;
    const qint32 premier = LiAnnule.GetEntier(i);
    // The page found is removed too, as in Act_PrecExecute, because it is about to be shown again.
    // With starts 0, 7, 15, 22 and the number asked on the page of 7, only 0 remains.
    while (LiAnnule.Count() > i)
        LiAnnule.Delete(LiAnnule.Count() - 1);
    idxSautDePage = page;
    arrivee = AffichePageTactile(premier);
    TVultarQuestion* question = Param->GetQuestion(Detenteur.Question);
    for (const auto& c : LiQuest)
        if (c->Tvq == question && c->LeEdit != nullptr) {
            // Without a positive free number the refused value stays in the field.
            if (Detenteur.Libre > 0)
                c->SetValeur(QString::number(Detenteur.Libre));
            // The touch keyboard writes into the edit box given here, while the focus serves a
            // real keyboard. With everything selected, the first character typed replaces the
            // number.
            SetLeEdit(c->LeEdit);
            c->LeEdit->setFocus();
            c->LeEdit->selectAll();
            break;
        }
    return true;
}

// Ends a respondent whose last page is already checked. The reset comes only after a successful
// store, or a refusal would lose the answers.
void TFrm_SaisieTactile::TermineIndividu()
{
    if (!Enregistre())
        return;
    Param->RAZTotal();
    FRetoursEcrans.clear();
    RetourAccueil();
}

// Checks the page, stores the respondent and goes home. It does not use TermineIndividu because
// the simulation question must come between the reset and the home screen.
void TFrm_SaisieTactile::Act_ValiderExecute()
{
    if (!ValidePageTactile())
        return;
    if (!Enregistre())
        return;
    Param->RAZTotal();
    FRetoursEcrans.clear();
    if (Saisie->Extension().compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0 &&
        ShowMessageBox(
            QStringLiteral("Fin de la simulation de saisie d'un individu, voulez vous continuer ?"),
            SCaptionSaisie, MB_YESNO) == IDNO) {
        Ferme();
        return;
    }
    // When this is false the page stays in place after the store; RetourAccueil sets it to true
    // again.
    if (canPlacerAuDepart)
        RetourAccueil();
}

// Moves on in three steps: check the page, let the computed questions on the way change the route,
// then end, go to the next page or jump, according to SauteAQuestLN.
void TFrm_SaisieTactile::Act_SuivExecute()
{
    // The route ends on this page (the keyboard frame's Enter may still ask
    // for the next one): it is validated.
    if (FFinRoute) {
        Act_ValiderExecute();
        return;
    }
    if (idxSautDePage >= LiSautPage.Count() - 1)
        return;
    if (DoitSauverSaisie && !ValidePageTactile())
        return;
    if (SauteAQuestLN == -1 && LePCG.TaUseSDPageAuto) {
        // The computed questions between this page and the next one route
        // on the way there.
        const qint32 route = CalculsEntre(arrivee, LiSautPage.GetEntier(idxSautDePage + 1));
        if (route != -1)
            SauteAQuestLN = route;
    }
    if (SauteAQuestLN == -2) {
        TermineIndividu();
        return;
    } else if (SauteAQuestLN == -1) {
        ++idxSautDePage;
        AffichePageIndex(idxSautDePage);
    } else {
        const qint32 cible = SauteAQuestLN;
        idxSautDePage = PageDeElement(cible);
        // With automatic breaks the page starts at the target itself; otherwise the whole page
        // that holds the target is shown.
        if (LePCG.TaUseSDPageAuto)
            arrivee = AffichePageTactile(cible);
        else
            AffichePageIndex(idxSautDePage);
    }
    // The route ended on the way, before anything of the new page to answer:
    // the respondent is complete with the page just checked.
    if (FFinRoute && LiQuest.empty())
        TermineIndividu();
}

// Goes back by the pages really shown, not by page number, so that pages skipped by the route are
// skipped again. The current page is left without being checked.
void TFrm_SaisieTactile::Act_PrecExecute()
{
    if (idxSautDePage <= 0)
        return;
    // A page shown twice in a row counts once: 0, 7, 7 becomes 0, 7, and the way back leads to 0.
    // Otherwise the button would show the same page again.
    while (LiAnnule.Count() >= 2 &&
           LiAnnule.GetEntier(LiAnnule.Count() - 1) == LiAnnule.GetEntier(LiAnnule.Count() - 2))
        LiAnnule.Delete(LiAnnule.Count() - 1);
    if (LiAnnule.Count() < 2)
        return;
    const qint32 prec = LiAnnule.GetEntier(LiAnnule.Count() - 2);
    // Both the current start and the previous one go, since the previous page is shown anew just
    // after.
    LiAnnule.Delete(LiAnnule.Count() - 1);
    LiAnnule.Delete(LiAnnule.Count() - 1);
    idxSautDePage = PageDeElement(prec);
    arrivee = AffichePageTactile(prec);
}

void TFrm_SaisieTactile::ActGoToExecute()
{
    qint32 a = -1;
    {
        TDlgChxPage dlg(this);
        a = dlg.execute(*ListeNode, LiSautPage);
    }
    if (a < 0)
        return;
    idxSautDePage = PageDeElement(a);
    arrivee = AffichePageTactile(a);
}

// Empties the controls of the current page only; the other pages keep their answers. Questions
// with boxes have each box unticked before their value is emptied.
void TFrm_SaisieTactile::Act_EffacerExecute()
{
    for (auto& c : LiQuest) {
        if (dynamic_cast<TCtrlsQuestionQuali*>(c.get()))
            for (TCoche* box : c->LiCoche)
                box->SetChecked(false);
        c->SetValeur(QString());
    }
}

// Shows the home screen, then starts a new respondent on the first page. A call made while the
// home screen's loop is already running skips exec() and goes straight to the reset, so the loops
// do not pile up with each respondent.
void TFrm_SaisieTactile::RetourAccueil()
{
    canPlacerAuDepart = true;
    inactif->stop();
    // A time-out put off for the respondent who has just finished must not strike the next one.
    FInactifDiffere = false;
    NumQuestAffiche = 0;
    liNumQuestAffiche.Clear();
    if (!FAccueilEnCours) {
        FAccueilEnCours = true;
        accueil->setCursor(cursor());
        // The next respondent's pages run from inside the home screen's loop,
        // under the command that ended the previous one: none is under way
        // for them.
        const int profondeur = std::exchange(FProfondeurCommande, 0);
        accueil->exec();
        FProfondeurCommande = profondeur;
        FAccueilEnCours = false;
    }
    // The window was closed from the home screen: no page must be built.
    if (Closing)
        return;
    idxSautDePage = 0;
    LastNumAffiche = 0;
    langueActuelle = 0;
    questLangueAtteinte = false;
    ImgBtnLegende.clear();
    // Keeps the next respondent from going back into the previous one's pages.
    LiAnnule.Clear();
    arrivee = AffichePageTactile(0);
}

// Without SaveOnTimer the answers are dropped. With it they are stored first, and a refused store
// keeps the respondent and the page instead of going home.
void TFrm_SaisieTactile::inactifTimer()
{
    inactif->stop();
    if (SaveOnTimer && !Enregistre())
        return;
    AbandonneIndividu();
    RetourAccueil();
}

// Resets the data only; both callers then call RetourAccueil for the screen.
void TFrm_SaisieTactile::AbandonneIndividu()
{
    Param->RAZTotal();
    FRetoursEcrans.clear();
    // The respondent taken up again is left as stored: the next person's
    // answers are a respondent of their own, appended.
    FIndividuRepris = 0;
}

// Passes a touch to the control it concerns. A null box stands for a touch on the bare centre.
// Once the control has handled it, a single complete question moves on by itself; otherwise the
// display of the page is brought up to date.
void TFrm_SaisieTactile::ClicCoche(TCoche* box)
{
    TCtrlsQuestion* cible = nullptr;
    if (box)
        for (auto& c : LiQuest)
            if (!dynamic_cast<TCtrlsQuestionLabel*>(c.get()) && c->question == box->numQuest) {
                cible = c.get();
                break;
            }
    if (!cible && !LiQuest.empty() && dynamic_cast<TCtrlsQuestionTransition*>(LiQuest.front().get()))
        cible = LiQuest.front().get();
    if (!cible)
        return;
    cible->OnClickCoche(box);
    if (cible->QuestOk && LiQuest.size() == 1)
        AvanceAuto();
    else
        AffichageConditionnel();
}

void TFrm_SaisieTactile::AvanceAuto()
{
    // The click runs once the current touch has been handled.
    QPushButton* b = CSuiv ? Bnext : CValider ? BValider : nullptr;
    if (b)
        QTimer::singleShot(0, b, &QPushButton::click);
}

// Adds the language before the extension: with "EN" as the current language, legende.png becomes
// legende_EN.png if that file exists, else legende.png is kept. A picture that was not found still
// returns a name, so callers test for the file themselves.
QString TFrm_SaisieTactile::GetFichierLangue(const QString& fichier)
{
    QString nom = fichier;
    if (nom.isEmpty() || !ChercheImage(nom, RepModele))
        return nom;
    // A language index beyond the list, an empty list included, means no variant.
    if (langueActuelle < ListeLangue.size()) {
        const QString variante = ChangeFileExt(
            nom, QStringLiteral("_%1%2").arg(ListeLangue[langueActuelle].trimmed(), ExtractFileExt(nom)));
        if (FileExists(variante))
            return ResolveExistingPath(variante);
    }
    return nom;
}

void TFrm_SaisieTactile::AppliqueLangue()
{
    questLangueAtteinte = true;
    ImgBtnLegende = GetFichierLangue(LePCG.TaImgBtnLegende);
    QPixmap p;
    if (!ImgBtnLegende.isEmpty() &&
        !(p = QPixmap::fromImage(LitImage(ResolveExistingPath(ImgBtnLegende)))).isNull()) {
        Img_B_Legende->setPixmap(p);
        // The label is in no layout, so it must be given the size of its picture.
        Img_B_Legende->resize(p.size());
    } else {
        ImgBtnLegende.clear();
    }
}

void TFrm_SaisieTactile::Act_DebutExecute()
{
    const QString fichier = GetFichierLangue(LePCG.TaImgConfirmRetourDebut);
    const bool actif = inactif->isActive();
    // Read before stop(), since a stopped timer returns -1. While the question is open the timer
    // is inactive, so eventFilter does not start it again.
    const int reste = inactif->remainingTime();
    inactif->stop();
    bool confirme = false;
    if (!fichier.isEmpty() && FileExists(fichier)) {
        // Taken while the page is still uncovered, to serve the picture dialog that opens next.
        CaptureEcran();
        confirme = ConfirmeParImage(cursor(), fichier, VersQRect(LePCG.TaRectRetourDebutOui),
                                    imgScreenShot->pixmap(), VersQRect(LePCG.TaRectRetourDebutNon), this);
    } else {
        confirme = ShowMessageBox(QStringLiteral("Voulez-vous vraiment revenir au début du questionnaire?"),
                                  QString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    if (confirme) {
        AbandonneIndividu();
        RetourAccueil();
    } else if (actif) {
        // After a refusal the respondent gets the time that was left, not the full delay; the next
        // touch restores that. A confirmed return needs nothing here, as RetourAccueil starts from
        // a stopped timer.
        ReprendInactif(qMax(0, reste));
    }
}

// Does nothing when the model gives no legend picture or its file is missing. The time-out is
// paused while the legend is shown, and goes on afterwards only if it was running before.
void TFrm_SaisieTactile::Act_LegendeExecute()
{
    const QString fichier = GetFichierLangue(LePCG.TaImgLegende);
    if (fichier.isEmpty() || !FileExists(fichier))
        return;
    const bool actif = inactif->isActive();
    const int reste = inactif->remainingTime();
    inactif->stop();
    CaptureEcran();
    MontreImage(cursor(), fichier, VersQRect(LePCG.TaRectFermerLegende), imgScreenShot->pixmap(), this);
    if (actif)
        ReprendInactif(qMax(0, reste));
}
