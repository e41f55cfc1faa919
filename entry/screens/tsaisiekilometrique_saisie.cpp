#include "entry/screens/tsaisiekilometrique.h"

#include "entry/options/calculsignale.h"
#include "entry/options/membresindividu.h"
#include "entry/options/rejoueroute.h"
#include "entry/options/stockeindividu.h"
#include "entry/screens/champkilometrique.h"
#include "entry/screens/champreponse.h"
#include "entry/screens/fichereponses.h"
#include "entry/screens/finimpression.h"
#include "entry/screens/listereponses.h"
#include "entry/screens/membresfenetre.h"
#include "entry/screens/tmonmask.h"
#include "platform/beeper.h"
#include "platform/exception.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tclesfichier.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <utility>

void TSaisieKilometrique::AvantTouche(TMonMask* champ, QKeyEvent* e)
{
    LblErreur->clear();
    touche = 0;
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        FChampSaute = nullptr;
    const qint32 pos = champ->cursorPosition();
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (e->modifiers() & Qt::AltModifier))
        touche = 9;
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        touche = 13;
    else if (e->key() == Qt::Key_Left && pos == 0)
        touche = 37;
    else if (e->key() == Qt::Key_Right && (pos >= champ->Longueur || pos > champ->LongueurReel()))
        touche = 39;
}

void TSaisieKilometrique::ApresTouche(TMonMask* champ, QKeyEvent* e)
{
    if (Critique || champ->EstDesactive())
        return;
    const Qt::KeyboardModifiers mod = e->modifiers();
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (touche == 9 || (mod & Qt::AltModifier))
            break;
        if (e->key() == Qt::Key_Backtab || (mod & Qt::ShiftModifier))
            Precedent();
        else
            Suivant();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (touche == 13) {
            touche = 0;
            // Typed from habit after a full answer the row already left:
            // passing the next question too would put every answer
            // after it one question late.
            // A date or a time shows its separators when empty.
            const QString tape = champ->LeTexte();
            if (std::exchange(FChampSaute, nullptr) == champ &&
                std::none_of(tape.begin(), tape.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                break;
            Suivant();
        }
        break;
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        Precedent();
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        Suivant();
        break;
    case Qt::Key_Home:
        if ((mod & Qt::ControlModifier) && Valide()) {
            SuitRouteChamps();
            AllerA(1);
        }
        break;
    case Qt::Key_End:
        if ((mod & Qt::ControlModifier) && Valide()) {
            SuitRouteChamps();
            qint32 q = NbQuestions();
            while (q > 1 && !MaskEditQuestion[size_t(q - 1)]->isEnabled())
                --q;
            AllerA(q);
        }
        break;
    case Qt::Key_Left:
        if (touche == 37 && Valide()) {
            const auto it = std::find(LesPanels.begin(), LesPanels.end(), champ);
            if (champ->Reponse > 1 && it != LesPanels.begin() && it != LesPanels.end()) {
                LeMaskEditCourant = *(it - 1);
                DevientCourant(LeMaskEditCourant);
            } else {
                Precedent();
            }
        }
        break;
    case Qt::Key_Right: {
        const qint32 pos = champ->cursorPosition();
        if (pos >= champ->Longueur || pos > champ->LongueurReel() || (pos == 0 && champ->LongueurReel() == 0))
            Suivant();
        break;
    }
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        break;
    default:
        // A full field of fixed width (a code, a number, a date, a time) is
        // a whole answer: the row goes on by itself. A free text is not: the
        // keys past its end are the rest of the same text, refused with a
        // beep, never the next question's answer; Enter or Tab goes on.
        if (SautAutomatique1->isChecked() && champ == LeMaskEditCourant && !champ->TexteLibre() &&
            champ->cursorPosition() >= champ->Longueur && champ->Longueur > 0) {
            // Read first: the store at the row's end may free the row.
            const qint32 question = champ->Question;
            Suivant();
            // Within a question of several answers, Enter in the next empty
            // slot still ends the list of its answers.
            if (LeMaskEditCourant != nullptr && LeMaskEditCourant->Question != question)
                FChampSaute = LeMaskEditCourant;
        }
        break;
    }
    BougeCurseur();
}

void TSaisieKilometrique::BougeCurseur()
{
    if (!LeMaskEditCourant)
        return;
    const qint32 wM = LargeurCar(u'M');
    const qint32 decalage = (wM * (2 * LeMaskEditCourant->cursorPosition() + 2) - Img->width()) / 2;
    Curseur->move(LeMaskEditCourant->x() + qMin(LeMaskEditCourant->width(), decalage), Curseur->y());
}

bool TSaisieKilometrique::Valide()
{
    TMonMask* champ = LeMaskEditCourant;
    TVultarQuestion* q = champ ? Param->GetQuestion(champ->Question) : nullptr;
    if (!q)
        return true;
    champ->selectAll();
    std::vector<TMonMask*> champs;
    qint32 courante = 0;
    auto* ql = dynamic_cast<TvultarQuali*>(q);
    const auto it = std::find(LesPanels.begin(), LesPanels.end(), champ);
    if (ql && ql->NbrRep > 1 && it != LesPanels.end()) {
        auto debut = it;
        while (debut != LesPanels.begin() && (*(debut - 1))->Question == champ->Question)
            --debut;
        for (auto f = debut; f != LesPanels.end() && (*f)->Question == champ->Question; ++f)
            champs.push_back(*f);
        courante = qint32(it - debut);
    } else {
        champs.push_back(champ);
    }
    std::vector<TCaseKilo> cases;
    for (TMonMask* m : champs) {
        TCaseKilo c;
        c.Texte = m->LeTexte();
        c.Longueur = m->Longueur;
        c.Obligatoire = m->Obligatoire;
        cases.push_back(c);
    }
    TResultatKilo r;
    try {
        r = ValideChampKilo(q, cases, courante);
    } catch (...) {
        r = {false, QString()};
    }
    for (size_t i = 0; i < champs.size(); ++i) {
        if (cases[i].Reecrit)
            champs[i]->SetTexte(cases[i].NouveauTexte);
        if (cases[i].BulleModifiee)
            champs[i]->setToolTip(cases[i].Bulle);
    }
    if (!r.Valide) {
        LblErreur->setText(r.Message);
        if (EmettreSon1->isChecked())
            Beep();
        champ->setFocus();
        // Selected, the value refused is replaced by the next one typed.
        ChampReponse::SelectionneTout(champ);
    }
    return r.Valide;
}

void TSaisieKilometrique::SuitRouteChamps(bool Termine)
{
    if (Termine)
        TermineRoute(*Param);
    else
        SuitRoute(*Param);
    for (TMonMask* m : LesPanels) {
        TVultarQuestion* q = Param->GetQuestion(m->Question);
        if (q == nullptr)
            continue;
        if (Param->HorsRoute(m->Question)) {
            // Typed while off the route too: what shows is what is kept.
            if (!m->LeTexte().trimmed().isEmpty()) {
                FTextesEcartes.insert(m, m->Texte());
                m->SetTexte(QString());
            }
            if (!m->NonConcerne())
                m->SetNonConcerne(true);
            continue;
        }
        if (m->NonConcerne())
            m->SetNonConcerne(false);
        // The text comes back with the answer; an answer the questionnaire
        // no longer holds leaves the field empty.
        const QString garde = FTextesEcartes.take(m);
        if (!garde.isEmpty() && !q->Nc() && m->LeTexte().trimmed().isEmpty())
            m->SetTexte(garde);
        if (Termine && dynamic_cast<TvultarCalcul*>(q) != nullptr)
            m->MontreValeur(q->GetAsString());
    }
}

void TSaisieKilometrique::Suivant()
{
    if (!LeMaskEditCourant)
        return;
    // A filled slot of a closed question taking several answers leads to its
    // next slot, the last question's too: storing there would keep its
    // first answer only.
    const auto creneauSuivant = [this] {
        TMonMask* champ = LeMaskEditCourant;
        auto* ql = dynamic_cast<TvultarQuali*>(Param->GetQuestion(champ->Question));
        if (!champ->IsMultiple || champ->LeTexte().trimmed().isEmpty() || !ql || champ->Reponse == ql->NbrRep)
            return false;
        const auto it = std::find(LesPanels.begin(), LesPanels.end(), champ);
        if (it == LesPanels.end() || it + 1 == LesPanels.end())
            return false;
        LeMaskEditCourant = *(it + 1);
        DevientCourant(LeMaskEditCourant);
        BougeCurseur();
        return true;
    };
    if (FQuestion >= NbQuestions()) {
        if (Valide() && !creneauSuivant())
            Stocke();
        return;
    }
    if (!Valide()) {
        AfficheQuestion();
        return;
    }
    if (creneauSuivant())
        return;
    const auto suivante = [this](qint32 q) {
        try {
            return Param->QSuivante(q, FRetoursEcrans);
        } catch (...) {
            return q + 1;
        }
    };
    // The fields off the route go to the not-concerned state, those back on
    // it come back, before the route is asked where it goes.
    SuitRouteChamps();
    qint32 prochaine = suivante(FQuestion);
    while (prochaine >= 1 && prochaine <= NbQuestions() &&
           dynamic_cast<TvultarCalcul*>(Param->GetQuestion(prochaine))) {
        CalculeEtSignale(*Param, prochaine);
        TMonMask* calcul = MaskEditQuestion[size_t(prochaine - 1)];
        calcul->MontreValeur(Param->GetQuestion(prochaine)->GetAsString());
        LeMaskEditCourant = calcul;
        SuitRouteChamps();
        prochaine = suivante(prochaine);
    }
    AllerA(prochaine);
    AfficheQuestion();
}

void TSaisieKilometrique::Precedent()
{
    if (FQuestion <= 1)
        return;
    qint32 q = FQuestion - 1;
    while (q > 1 && !MaskEditQuestion[size_t(q - 1)]->isEnabled())
        --q;
    AllerA(q);
}

void TSaisieKilometrique::AllerA(qint32 q)
{
    if (q == FQuestion)
        return;
    // From nowhere: a respondent starts.
    if (FQuestion == 0)
        FRetoursEcrans.clear();
    FQuestion = q;
    if (q > NbQuestions()) {
        Stocke();
        return;
    }
    if (q < 1 || q > qint32(MaskEditQuestion.size()))
        return;
    TMonMask* champ = MaskEditQuestion[size_t(q - 1)];
    LeMaskEditCourant = champ;
    // A field no one types in (a key, an identifier, a computed value) is
    // never where the keyboard waits: the row goes on to the first field
    // the route reaches that takes an answer.
    if (!champ->isEnabled()) {
        const qint32 saisissable = PremiereSaisissable(q);
        if (saisissable != q) {
            AllerA(saisissable);
            // A sub-questionnaire passed over is said, not passed in silence.
            for (qint32 p = q; p < saisissable; ++p)
                if (MembresFenetre::EstSsQuestionnaire(Param->GetQuestion(p)) &&
                    !MaskEditQuestion[size_t(p - 1)]->NonConcerne())
                    LblErreur->setText(
                        QStringLiteral("   Question %1 : %2").arg(p).arg(MembresFenetre::TexteALaQuestion()));
            return;
        }
    }
    if (champ->isEnabled())
        DevientCourant(champ);
    AfficheQuestion();
}

qint32 TSaisieKilometrique::PremiereSaisissable(qint32 q)
{
    const auto suivante = [this](qint32 p) {
        try {
            return Param->QSuivante(p, FRetoursEcrans);
        } catch (...) {
            return p + 1;
        }
    };
    std::set<qint32> vues;
    qint32 p = q;
    while (p >= 1 && p <= qint32(MaskEditQuestion.size()) && vues.insert(p).second) {
        TMonMask* champ = MaskEditQuestion[size_t(p - 1)];
        if (champ->isEnabled())
            return p;
        if (dynamic_cast<TvultarCalcul*>(Param->GetQuestion(p)) != nullptr) {
            CalculeEtSignale(*Param, p);
            champ->MontreValeur(Param->GetQuestion(p)->GetAsString());
        }
        SuitRouteChamps();
        p = suivante(p);
    }
    // None before the end of the row: the row stays where it was asked to
    // be, never stored for want of a field.
    return q;
}

void TSaisieKilometrique::RendClavierAuRang()
{
    TMonMask* champ = LeMaskEditCourant;
    if (champ == nullptr || !champ->isEnabled() || champ->EstDesactive()) {
        const qint32 q = PremiereSaisissable(qMax(1, FQuestion));
        if (q < 1 || q > qint32(MaskEditQuestion.size()) || !MaskEditQuestion[size_t(q - 1)]->isEnabled())
            return;
        FQuestion = q;
        champ = LeMaskEditCourant = MaskEditQuestion[size_t(q - 1)];
    }
    DevientCourant(champ);
    AfficheQuestion();
    BougeCurseur();
}

void TSaisieKilometrique::DevientCourant(TMonMask* champ)
{
    if (EstVisible)
        champ->setFocus();
    ChampReponse::SelectionneTout(champ);
    MontreChamp(champ);
}

void TSaisieKilometrique::MontreChamp(TMonMask* champ)
{
    // The whole field, not only its caret, with a margin that keeps the row's
    // number or the next field's start in sight at the ends of the row; a
    // field wider than the view shows its start.
    const auto montre = [](QScrollBar* barre, int debut, int fin, int vue, int marge) {
        if (fin + marge - barre->value() > vue)
            barre->setValue(fin + marge - vue);
        if (debut - marge < barre->value())
            barre->setValue(debut - marge);
    };
    const QWidget* vue = ScrollParent->viewport();
    montre(ScrollParent->horizontalScrollBar(), champ->x(), champ->x() + champ->width(), vue->width(), 60);
    montre(ScrollParent->verticalScrollBar(), champ->y(), champ->y() + champ->height(), vue->height(), 30);
}

void TSaisieKilometrique::ChampEntre(TMonMask* champ)
{
    if (champ->EstDesactive()) {
        if (LeMaskEditCourant && LeMaskEditCourant != champ && !LeMaskEditCourant->EstDesactive())
            LeMaskEditCourant->setFocus();
        return;
    }
    LeMaskEditCourant = champ;
    FQuestion = champ->Question;
    MontreChamp(champ);
    if (champ->IsMultiple && champ->LeTexte().trimmed().isEmpty()) {
        std::vector<TMonMask*> fentes;
        for (TMonMask* m : LesPanels)
            if (m->Question == champ->Question)
                fentes.push_back(m);
        size_t cible = 0;
        for (size_t i = 0; i < fentes.size(); ++i)
            if (!fentes[i]->LeTexte().trimmed().isEmpty())
                cible = i + 1;
        if (cible < fentes.size() && fentes[cible] != champ) {
            LeMaskEditCourant = fentes[cible];
            DevientCourant(fentes[cible]);
            return;
        }
    }
    AfficheQuestion();
    BougeCurseur();
}

void TSaisieKilometrique::AfficheQuestion()
{
    TVultarQuestion* q = QuestionCourante();
    if (!q)
        return;
    Memo1->setPlainText(q->GetTitre().ToQStringList().join(u'\n'));
    lb_Reponses->clear();
    if (auto* ql = dynamic_cast<TvultarQuali*>(q)) {
        pa_rep->setVisible(true);
        lblReponses->setText(QStringLiteral("Réponses :"));
        LblInfo->setText(q->Information());
        LblInfo->setVisible(true);
        const QStringList libelles = q->Getreponses().ToQStringList();
        for (qint32 i = 0; i < libelles.size(); ++i)
            lb_Reponses->addItem(QStringLiteral("%1 - %2").arg(i + 1).arg(libelles[i]));
        EnrichBtn->setVisible(ql->Enrichie);
        Edit1->setVisible(false);
    } else {
        pa_rep->setVisible(false);
        EnrichBtn->setVisible(false);
        const TChampKilo c = DescriptionChampKilo(q, 1);
        if (c.Genre == TGenreChampKilo::Date || c.Genre == TGenreChampKilo::Heure) {
            const bool date = c.Genre == TGenreChampKilo::Date;
            Edit1->setVisible(true);
            Edit1->setText(date ? QStringLiteral("JJ/MM/AAAA") : QStringLiteral("HH:MM:SS"));
            lblReponses->setText(date ? QStringLiteral("Exemple de réponse d'une question date")
                                      : QStringLiteral("Exemple de réponse d'une question heure"));
        } else {
            Edit1->setVisible(false);
            lblReponses->setText(MembresFenetre::EstSsQuestionnaire(q) ? MembresFenetre::TexteALaQuestion()
                                                                       : q->Information());
            LblInfo->setVisible(false);
        }
        if (TStxQTexte* t = q->VoirQTexte(); t && dynamic_cast<TvultarTexte*>(q)) {
            const QString base = QFileInfo(Param->Nom()).path() + u'/' +
                                 QFileInfo(Param->Nom()).completeBaseName() +
                                 QStringLiteral("%1").arg(FQuestion, 4, 10, QLatin1Char('0'));
            QString fichier;
            if (t->SelonQuest) {
                QString chiffres;
                for (qint32 i = 0; i + 1 < t->VarP.size() && t->VarP[i].isDigit(); ++i)
                    chiffres += t->VarP[i];
                const qint32 autre = chiffres.toInt();
                const qint32 v =
                    autre >= 1 && autre <= NbQuestions() ? Param->GetQuestion(autre)->GetAsInteger() : 0;
                fichier = base + QStringLiteral(".P") + QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0'));
            } else if (t->AffListe) {
                fichier = base + QStringLiteral(".P000");
            }
            // Read as every list of answers kept beside the questionnaire:
            // what is no regular file of its own is said, never waited on.
            if (const QStringList lignes = LitListeReponses(fichier); !lignes.isEmpty()) {
                lb_Reponses->addItems(lignes);
                pa_rep->setVisible(true);
            }
        }
    }
    BougeCurseur();
}

void TSaisieKilometrique::lb_ReponsesDblClick()
{
    if (!LeMaskEditCourant || !lb_Reponses->currentItem())
        return;
    TVultarQuestion* q = Param->GetQuestion(LeMaskEditCourant->Question);
    const qint32 ligne = lb_Reponses->currentRow() + 1;
    if (dynamic_cast<TvultarTexte*>(q))
        LeMaskEditCourant->SetTexte(lb_Reponses->currentItem()->text());
    else
        LeMaskEditCourant->SetTexte(CompleteZerosKilo(QString::number(ligne), LeMaskEditCourant->Longueur));
    Suivant();
}

void TSaisieKilometrique::Stocke()
{
    Critique = true;
    setFocus();
    const qint32 nb = NbQuestions();
    try {
        // The main window's end of a respondent: the route the answers take
        // decides what is not concerned and what was left unanswered; it is
        // settled before the operator is asked, so that the row shows what
        // would be stored.
        SuitRouteChamps(true);
        if (Confirmation1->isChecked() &&
            ShowMessageBox(QStringLiteral("Voulez-vous sauvegarder l'individu courant ?"),
                           QStringLiteral("Saisie"), MB_YESNO) != IDYES) {
            if (FQuestion > nb) {
                qint32 q = nb;
                while (q > 1 && !MaskEditQuestion[size_t(q - 1)]->isEnabled())
                    --q;
                AllerA(q);
            }
            QApplication::processEvents();
            Critique = false;
            return;
        }
        FTextesEcartes.clear();
        if (Correction) {
            StockeCorrection();
        } else {
            OuvreDonnees();
            const qint32 stocke = StockeIndividu(*Saisie, FIndividuRepris, FReprise);
            if (FPremierEnregistre == 0)
                FPremierEnregistre = stocke;
            QString fin;
            if (ImprimerFiches1->isChecked()) {
                fin = ImprimeFicheStockee(QStringLiteral("Individu courant"), -1, stocke);
                OuvreDonnees();
            }
            LePanelQuestionnaire->setUpdatesEnabled(false);
            // Another station may have appended meanwhile: the row is the
            // record it went to.
            MontreFicheStockee(stocke);
            if (!LesLabels.empty())
                LesLabels.back()->setText(TexteNumeroLigne(stocke));
            LblNoInd->setText(QStringLiteral("   Saisie de l'individu %1").arg(Saisie->NombreIndividu() + 1));
            Param->RAZTotal();
            Archive();
            ConstruitLigne(Saisie->NombreIndividu() + 1);
            ConstruitEntete();
            LePanelQuestionnaire->setUpdatesEnabled(true);
            FQuestion = 0;
            AllerA(1);
            ScrollParent->horizontalScrollBar()->setValue(0);
            if (!fin.isEmpty())
                LblErreur->setText(QStringLiteral("   ") + fin);
        }
    } catch (const std::exception& e) {
        LePanelQuestionnaire->setUpdatesEnabled(true);
        ShowMessageBox(QString::fromUtf8(e.what()), QStringLiteral("Saisie"), MB_OK | MB_ICONERROR);
        if (FQuestion > nb)
            FQuestion = nb;
        // Refused for its number: the keyboard goes on in that field.
        if (const auto* refus = dynamic_cast<const ECleDejaPrise*>(&e);
            refus != nullptr && RetourneALaCle(refus->Detenteur())) {
            QApplication::processEvents();
            Critique = false;
            return;
        }
        // The store took the focus to the window, which reads no keys: the
        // row stays in hand and the keyboard goes on in its last field that
        // takes an answer, as after "No".
        const qint32 champs = qint32(MaskEditQuestion.size());
        qint32 q = qMin(FQuestion, qMin(nb, champs));
        while (q > 1 && !MaskEditQuestion[size_t(q - 1)]->isEnabled())
            --q;
        if (q >= 1 && q != FQuestion) {
            AllerA(q);
        } else if (q >= 1 && MaskEditQuestion[size_t(q - 1)]->isEnabled()) {
            LeMaskEditCourant = MaskEditQuestion[size_t(q - 1)];
            DevientCourant(LeMaskEditCourant);
        }
    }
    QApplication::processEvents();
    Critique = false;
}

void TSaisieKilometrique::sbRAZClick()
{
    if (ShowMessageBox(QStringLiteral("Voulez-vous mettre la fiche courante à zéro ?"),
                       QStringLiteral("Saisie"), MB_YESNO) != IDYES)
        return;
    Param->RAZ();
    FTextesEcartes.clear();
    for (TMonMask* m : LesPanels)
        m->SetTexte(QString());
    if (!Correction && FIndividuRepris > 0) {
        // The respondent taken up again stays as stored: the row is a new
        // respondent's, appended.
        FIndividuRepris = 0;
        const qint32 numero = Saisie->NombreIndividu() + 1;
        for (TMonMask* m : LesPanels)
            m->Individu = numero;
        if (!LesLabels.empty())
            LesLabels.back()->setText(TexteNumeroLigne(numero));
        LblNoInd->setText(QStringLiteral("   Saisie de l'individu %1").arg(numero));
    }
    FQuestion = 0;
    AllerA(1);
}

void TSaisieKilometrique::reject()
{
    close();
}

void TSaisieKilometrique::closeEvent(QCloseEvent* event)
{
    bool ferme = true;
    if (Correction) {
        // A correction that cannot be stored keeps the screen open on it.
        ferme = false;
        GardeCommande([&] {
            // The row shows what would be stored before the operator is asked.
            SuitRouteChamps(true);
            const qint32 r = ShowMessageBox(
                QStringLiteral("Voulez-vous enregistrer les corrections de l'individu courant ?"),
                QStringLiteral("Saisie"), MB_YESNOCANCEL);
            if (r == IDCANCEL)
                return;
            if (r == IDYES) {
                const bool confirme = Confirmation1->isChecked();
                Confirmation1->setChecked(false);
                FQuestion = NbQuestions();
                Stocke();
                Confirmation1->setChecked(confirme);
                if (Correction)
                    return;
                Saisie->SetIndividu(0);
            } else {
                // The correction dropped, the main window goes on with the
                // row being keyed, not with the respondent read to correct,
                // on the question it shows.
                Correction = false;
                FIndividuCorrige = 0;
                RendReponsesNouvel();
                FQuestion = 0;
            }
            ferme = true;
        });
    }
    if (!ferme) {
        event->ignore();
        return;
    }
    event->accept();
    QDialog::done(QDialog::Accepted);
}

bool TSaisieKilometrique::RetourneALaCle(const TDetenteurCle& Detenteur)
{
    if (Saisie == nullptr || !RefusDuFichier(Detenteur, *Saisie))
        return false;
    const qint32 q = Detenteur.Question;
    if (q < 1 || q > qint32(MaskEditQuestion.size()) || !MaskEditQuestion[size_t(q - 1)]->isEnabled())
        return false;
    TMonMask* champ = MaskEditQuestion[size_t(q - 1)];
    if (Detenteur.Libre > 0)
        champ->SetTexte(CompleteZerosKilo(QString::number(Detenteur.Libre), champ->Longueur));
    AllerA(q);
    // Already there (the store left the row on it): made current all the
    // same, its number selected so that Enter takes it.
    LeMaskEditCourant = champ;
    DevientCourant(champ);
    AfficheQuestion();
    return true;
}

QString TSaisieKilometrique::ImprimeFicheStockee(const QString& Titre, qint32 Individu, qint32 Stocke)
{
    // The respondent is stored by now: a sheet that cannot be printed says
    // so and the row goes on as stored, never to be stored a second time.
    try {
        ImprimeFicheReponses(*Saisie, Titre, QString(), nullptr, false, false, false, Individu);
    } catch (const std::exception& e) {
        ShowMessageBox(
            QStringLiteral("L'individu %1 est enregistré, mais sa fiche n'est pas imprimée :\r\n%2")
                .arg(Stocke)
                .arg(QString::fromUtf8(e.what())),
            QStringLiteral("Saisie"), MB_OK | MB_ICONWARNING);
        return QString();
    }
    return TexteFinImpression(FinImpression(Stocke, Stocke, 1));
}
