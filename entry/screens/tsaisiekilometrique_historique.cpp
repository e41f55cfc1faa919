/*
 * Swaps the row being keyed with history rows for correction, changes how many history rows are
 * shown, and edits the choices of a closed question. The questionnaire holds one respondent's
 * answers at a time, so the new respondent's answers are put aside before a stored record is read
 * and given back later. Corrige parks the new row at the end of LaListeDesLignes and makes the
 * stored row current; StockeCorrection writes that row and brings the parked one back. LesPanels,
 * MaskEditQuestion, FQuestion and the questionnaire's answers must all describe the same row once
 * a swap is over.
 */
#include "entry/screens/tsaisiekilometrique.h"

#include "entry/options/tindividucorrige.h"
#include "entry/screens/champkilometrique.h"
#include "entry/screens/fichereponses.h"
#include "entry/screens/tdlgfindmod.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/toptions_sk.h"
#include "entry/screens/tsk_enrichissement.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "respondents/tclesfichier.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>

void TSaisieKilometrique::Historique1Click()
{
    const QList<int> tailles = Splitter_Saisie_Reponses->sizes();
    qint32 nouvelle = TailleHisto;
    {
        TOptions_sk dlg(this);
        nouvelle = dlg.Execute(TailleHisto);
    }
    Splitter_Saisie_Reponses->setSizes(tailles);
    if (nouvelle == TailleHisto)
        return;
    LePanelQuestionnaire->setUpdatesEnabled(false);
    const qint32 nombre = Saisie->NombreIndividu();
    // During a correction the last entry of LaListeDesLignes is the parked new row, which is not
    // history and must not count against the size asked for.
    const qint32 parquee = Correction ? 1 : 0;
    const qint32 a = qMin(nombre, nouvelle) + parquee;
    LePanelQuestionnaire->resize(LePanelQuestionnaire->width(), a * 23 + 92);

    // Rows go from the oldest end, so the parked row survives. Going from 5 to 3 during a
    // correction, the list has 6 entries and two are removed, leaving 3 history rows and the
    // parked one.
    if (qint32(LaListeDesLignes.size()) >= nouvelle + 1 + parquee) {
        while (qint32(LaListeDesLignes.size()) > nouvelle + parquee)
            SupprimeLigneAncienne();
    } else {
        const qint32 plusAncienne =
            LaListeDesLignes.empty() ? nombre + 1 : LaListeDesLignes.front().front()->Individu;
        // With 10 stored respondents and a new size of 5, de is 6; if the oldest row shown is 8,
        // records 6 and 7 are the candidates. An empty list takes candidates up to the last
        // record.
        const qint32 de = qMax(1, nombre - qMin(nombre, nouvelle) + 1);
        // One row per respondent: the one taken up again, keyed in its own
        // row or archived after its store, is not read back as history.
        std::vector<qint32> numeros;
        for (qint32 r = de; r < plusAncienne; ++r) {
            const bool present =
                std::any_of(LaListeDesLignes.begin(), LaListeDesLignes.end(),
                            [r](const auto& l) { return !l.empty() && l.front()->Individu == r; });
            if (!present && !(!LesPanels.empty() && LesPanels.front()->Individu == r))
                numeros.push_back(r);
        }
        const qint32 ajoutees = qint32(numeros.size());
        if (ajoutees > 0) {
            // The existing rows move down first, 23 pixels for each row added, to free the top of
            // the panel. The positions saved below are read after this shift, so restoring them
            // keeps it.
            DecaleLignes(23 * ajoutees);
            // Building a row takes over the structures of the row being keyed
            // and the questionnaire's answers: both are given back after.
            TReponsesGardees reponses = GardeReponses();
            const auto panels = LesPanels;
            const auto questions = MaskEditQuestion;
            const auto debuts = DebPanel;
            const qint32 hauteur = HauteurLigne;
            const qint32 curseurY = Curseur->y();
            const qint32 question = FQuestion;
            OuvreDonnees();
            for (qint32 k = 0; k < ajoutees; ++k) {
                const qint32 r = numeros[size_t(k)];
                // The added rows fill the freed space from the top: 30, 53, 76 and so on, in the
                // order of their record numbers.
                HauteurLigne = 30 + 23 * k;
                Saisie->SetIndividu(0);
                Saisie->SetIndividu(r);
                ConstruitLigne(r);
                for (TMonMask* m : LesPanels)
                    m->Desactive(true);
                LaListeDesLignes.insert(LaListeDesLignes.begin() + k, LesPanels);
                // The new row's label is taken from the end of LesLabels and put at the row's own
                // rank, because the last label has to remain that of the row being keyed: Stocke
                // and sbRAZClick rewrite it through back().
                QLabel* label = LesLabels.back();
                LesLabels.pop_back();
                LesLabels.insert(LesLabels.begin() + k, label);
            }
            Saisie->SetIndividu(0);
            LesPanels = panels;
            MaskEditQuestion = questions;
            DebPanel = debuts;
            HauteurLigne = hauteur;
            Curseur->move(Curseur->x(), curseurY);
            FQuestion = question;
            RendReponses(reponses);
        }
    }
    LePanelQuestionnaire->resize(LePanelQuestionnaire->width(), Curseur->y() + 50);
    TailleHisto = nouvelle;
    LePanelQuestionnaire->setUpdatesEnabled(true);
    if (LeMaskEditCourant)
        LeMaskEditCourant->setFocus();
}

// Makes a row the current one and rebuilds the index of first fields. Slots of one question are
// adjacent and share an entry: fields for questions 1, 2, 2, 3 give three entries, the second
// being the first slot of question 2. Other methods look up question q at q - 1, so the row must
// hold its questions in order without a gap.
void TSaisieKilometrique::ReactiveLigne(std::vector<TMonMask*>& ligne)
{
    LesPanels = ligne;
    MaskEditQuestion.clear();
    qint32 precedente = 0;
    for (TMonMask* m : LesPanels) {
        m->Reactive();
        if (m->Question != precedente)
            MaskEditQuestion.push_back(m);
        precedente = m->Question;
    }
}

// A failed write leaves by exception, and both callers rely on it to keep the correction in hand.
// A failed print does not: it is reported by ImprimeFicheStockee, which returns an empty text.
void TSaisieKilometrique::EcritCorrection()
{
    // Stored by its route, as every correction is; the cells the
    // correction did not change keep the record's bytes.
    TIndividuCorrige::ExigeLecture(FCorrige.get(), FIndividuCorrige);
    OuvreDonnees();
    FCorrige->Stocke(*Param, *Saisie);
    if (ImprimerFiches1->isChecked()) {
        const QString fin = ImprimeFicheStockee(QString(), FIndividuCorrige, FIndividuCorrige);
        OuvreDonnees();
        if (!fin.isEmpty())
            LblErreur->setText(QStringLiteral("   ") + fin);
    }
}

// Opens the row of Champ for keying. If another correction is in hand it is stored first, after
// confirmation; answering no leaves everything as it was. Champ may also belong to the parked new
// row, which ends the correction.
void TSaisieKilometrique::Corrige(TMonMask* Champ)
{
    if (Critique || !Valide())
        return;
    try {
        if (Correction) {
            // The row shows what would be stored before the operator is asked.
            SuitRouteChamps(true);
            if (ShowMessageBox(
                    QStringLiteral("Voulez-vous enregistrer les corrections de l'individu courant ?"),
                    QStringLiteral("Saisie"), MB_YESNO) != IDYES)
                return;
            EcritCorrection();
        }
    } catch (const std::exception& e) {
        ShowMessageBox(QString::fromUtf8(e.what()), QStringLiteral("Saisie"), MB_OK | MB_ICONERROR);
        // Refused for its number, nothing written: the row stays in hand and
        // the keyboard goes back to that number, the free one selected.
        if (const auto* refus = dynamic_cast<const ECleDejaPrise*>(&e))
            RetourneALaCle(refus->Detenteur());
        return;
    }
    // Going straight from one correction to another must not save again: the questionnaire then
    // holds the corrected respondent, and the new respondent's answers would be overwritten.
    if (!Correction)
        FReponsesNouvel = GardeReponses();
    const qint32 individu = Champ->Individu;
    OuvreDonnees();
    Saisie->SetIndividu(0);
    Saisie->SetIndividu(individu);
    auto ligne = std::find_if(LaListeDesLignes.begin(), LaListeDesLignes.end(), [individu](const auto& l) {
        return !l.empty() && l.front()->Individu == individu;
    });
    if (ligne == LaListeDesLignes.end())
        return;
    for (TMonMask* m : LesPanels)
        m->Desactive(false);
    if (!Correction)
        LaListeDesLignes.push_back(LesPanels);
    // The push may have moved the rows.
    ligne = std::find_if(LaListeDesLignes.begin(), LaListeDesLignes.end(),
                         [individu](const auto& l) { return !l.empty() && l.front()->Individu == individu; });
    ReactiveLigne(*ligne);
    LeMaskEditCourant = Champ;
    // Old is false for a field of the new row, so returning to that row clears the correction
    // state here.
    Correction = Champ->Old;
    FIndividuCorrige = Correction ? individu : 0;
    if (Correction) {
        if (!FCorrige)
            FCorrige = std::make_unique<TIndividuCorrige>();
        // Must follow the reading of the record above, since the correction starts from the
        // answers the questionnaire holds now.
        FCorrige->Commence(*Param, individu);
    }
    if (!Champ->Old) {
        // The new row is current again and leaves the list; ReactiveLigne has already copied its
        // fields into LesPanels.
        LaListeDesLignes.pop_back();
        // Its store appends them.
        RendReponsesNouvel();
    }
    FQuestion = Champ->Question;
    DevientCourant(Champ);
    AfficheQuestion();
}

// Pads to six digits: 42 gives 000042. A longer number is shown whole.
QString TSaisieKilometrique::TexteNumeroLigne(qint32 n)
{
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// The fields also take n as their record number, which later lookups of the row by Individu depend
// on.
void TSaisieKilometrique::MontreFicheStockee(qint32 n)
{
    OuvreDonnees();
    Saisie->SetIndividu(0);
    Saisie->SetIndividu(n);
    for (TMonMask* m : LesPanels) {
        m->Individu = n;
        const TChampKilo c = DescriptionChampKilo(Param->GetQuestion(m->Question), m->Reponse);
        if (c.Genre == TGenreChampKilo::Autre)
            m->MontreValeur(c.Texte);
        else
            m->SetTexte(c.Texte);
    }
}

// Requires a correction in progress, with the parked row last in the list. The write comes first:
// if it throws, the rows and the correction state are untouched.
void TSaisieKilometrique::StockeCorrection()
{
    EcritCorrection();
    MontreFicheStockee(FIndividuCorrige);
    LePanelQuestionnaire->setUpdatesEnabled(false);
    for (TMonMask* m : LesPanels)
        m->Desactive(true);
    MaskEditQuestion.clear();
    std::vector<TMonMask*> parquee = LaListeDesLignes.back();
    LaListeDesLignes.pop_back();
    ReactiveLigne(parquee);
    LePanelQuestionnaire->setUpdatesEnabled(true);
    Correction = false;
    FIndividuCorrige = 0;
    // The answers come back before AllerA, which may follow the route and compute questions from
    // them.
    RendReponsesNouvel();
    // Zero makes AllerA treat this as a respondent's start; it would return at once if the
    // question were already 1.
    FQuestion = 0;
    AllerA(1);
}

// Clears the corrected or displayed respondent's answers before putting back those saved by
// Corrige, so that none of them mix with the new respondent's.
void TSaisieKilometrique::RendReponsesNouvel()
{
    Saisie->SetIndividu(0);
    Param->RAZTotal();
    RendReponses(FReponsesNouvel);
}

// Adds a choice to the current closed question and answers with it. A text already listed,
// whatever its case, is not added twice: typing "non" when the second line is "2 - Non" simply
// answers 2.
void TSaisieKilometrique::EnrichBtnClick()
{
    if (!LeMaskEditCourant)
        return;
    auto* q = dynamic_cast<TvultarQuali*>(Param->GetQuestion(LeMaskEditCourant->Question));
    if (!q)
        return;
    QString texte;
    {
        Tsk_Enrichissement dlg(this);
        if (!dlg.Execute(QString()))
            return;
        texte = dlg.Edit1->text();
    }
    while (!texte.isEmpty() && texte.back().isSpace())
        texte.chop(1);
    for (qint32 i = 0; i < lb_Reponses->count(); ++i) {
        const QString attendu = QStringLiteral("%1 - %2").arg(i + 1).arg(texte);
        if (lb_Reponses->item(i)->text().compare(attendu, Qt::CaseInsensitive) == 0) {
            LeMaskEditCourant->SetTexte(
                CompleteZerosKilo(QString::number(i + 1), LeMaskEditCourant->Longueur));
            Suivant();
            return;
        }
    }
    // The list stops at 250 choices: with 249 one more is accepted, with 250 nothing happens.
    if (lb_Reponses->count() > 249)
        return;
    q->AjouteEnrichissement(texte);
    Param->SauverEnrichissement();
    // The answer is the choice's rank, so the new line goes at the end of the list.
    const qint32 n = lb_Reponses->count() + 1;
    lb_Reponses->addItem(QStringLiteral("%1 - %2").arg(n).arg(texte));
    LeMaskEditCourant->SetTexte(CompleteZerosKilo(QString::number(n), LeMaskEditCourant->Longueur));
    Suivant();
}

void TSaisieKilometrique::ModifierEnrichissement1Click()
{
    auto* q = dynamic_cast<TvultarQuali*>(Param ? Param->GetQuestionLien(FQuestion) : nullptr);
    const qint32 ligne = lb_Reponses->currentRow();
    // Rows before DebutEnr are refused, so just the choices from that rank on can be reworded.
    if (!q || !q->Enrichie || ligne < 0 || ligne < q->DebutEnr)
        return;
    QString texte = lb_Reponses->item(ligne)->text();
    // Cuts at the first separator, which belongs to the number: "12 - Oui - non" gives "Oui -
    // non".
    const qint32 tiret = qint32(texte.indexOf(QStringLiteral(" - ")));
    if (tiret >= 0)
        texte = texte.mid(tiret + 3);
    Tsk_Enrichissement dlg(this);
    dlg.setWindowTitle(QStringLiteral("Correction de la modalité enrichie"));
    dlg.label1->setText(QStringLiteral("Correction de l'enrichissement"));
    if (!dlg.Execute(texte.trimmed()))
        return;
    const QString nouveau = dlg.Edit1->text();
    Param->BlockEnrichi();
    // The displayed line changes only if the questionnaire accepted the new text, and it keeps its
    // rank, so answers already keyed by number still point to it.
    if (q->ModifierEnrichissement(q->Getreponses()[ligne], nouveau))
        lb_Reponses->item(ligne)->setText(QStringLiteral("%1 - %2").arg(ligne + 1).arg(nouveau));
    else
        ShowMessageBox(
            QStringLiteral("Impossible de modifier la réponse car elle est déjà présente dans la liste "
                           "des réponses."),
            SCaptionSaisie, MB_OK);
    Param->DeBlockEnrichi();
    Param->SauverEnrichissement();
}

// Works on the displayed list itself, and does nothing unless the question is a closed one.
void TSaisieKilometrique::Rechercher1Click()
{
    if (!Param || !dynamic_cast<TvultarQuali*>(Param->GetQuestionLien(FQuestion)))
        return;
    TDlgFindMod dlg(this);
    dlg.Execute(lb_Reponses);
}
