// Respondents who go back and change an answer that routes, in every entry
// mode: the main window in the classic and the graphic presentation, without
// a study document and with one, its table grid, quick entry, keyed entry,
// touch entry, and the correction of a stored respondent started as
// "/C file n". Each respondent first takes another road (etudedetours.h lists
// what is drawn), goes back with the mode's own back key or button, answers
// otherwise and goes to the end; the mode must show the questions the final
// route asks, in order, and the titles must quote only answers of that route.
// Each record, decoded by the record layout (not by the engine's reader), is
// compared with what the final answers and their route call for (off the
// route not concerned), and with the same record of the other modes: no cell
// may differ.
//
// SAISIE_GRAINE sets the first seed, SAISIE_TOURS the number of studies.
#include "etudedetours.h"
#include "fenetresfixture.h"
#include "pilotemodal.h"
#include "support/tirage.h"

#include "entry/screens/reglessaisierapide.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/screens/tsaisietableauav.h"
#include "entry/shell/tfoprinc.h"
#include "entry/touch/scenariotactile.h"
#include "entry/touch/tctrlsquestionedit.h"
#include "entry/touch/tctrlsquestionquali.h"
#include "platform/clock.h"
#include "survey/document/tldvnode.h"

#include <functional>
#include <iostream>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

using namespace etudedetours;
using etudetactilealeatoire::Decode;
using etudetactilealeatoire::Ecart;

namespace {

// Extension shared by the steps that write, open and decode a study: the data file is the study's
// path, a dot and this code. The modes that enter through it and the decoder must agree on it, or
// the decoder would look at another file.
const QString Code = QStringLiteral("S001");

// The numeric value names the folder a mode's study is written to, so two modes of one round never
// share files. The order the modes are played in comes from the list in the test, not from here.
enum class Mode { Classique, Graphique, Document, Tableau, Rapide, Kilometrique, Tactile, Correction };

// Gives the label put before a mode's errors, so that a failure tells which way of entering went
// wrong. The switch has no default branch; the empty string after it serves a value outside the
// enumeration.
QString NomMode(Mode m)
{
    switch (m) {
    case Mode::Classique:
        return QStringLiteral("fenêtre classique");
    case Mode::Graphique:
        return QStringLiteral("fenêtre graphique");
    case Mode::Document:
        return QStringLiteral("fenêtre avec document");
    case Mode::Tableau:
        return QStringLiteral("grille de tableau");
    case Mode::Rapide:
        return QStringLiteral("saisie rapide");
    case Mode::Kilometrique:
        return QStringLiteral("saisie kilométrique");
    case Mode::Tactile:
        return QStringLiteral("saisie tactile");
    case Mode::Correction:
        return QStringLiteral("correction /C");
    }
    return {};
}

// Types `texte` key by key; letters outside ASCII come as text without a
// key code, as an accented key of a French keyboard gives them.
void Tape(QWidget* w, const QString& texte)
{
    for (QChar c : texte) {
        // The char form of keyClick derives a key code from an ASCII character, so it is kept for
        // codes below 128; "é", code 233, goes the other way.
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The text quick and keyed entry take: dates and times as digits; keyed
// entry fills a decimal number's mask, integer part on two digits.
QString TexteRapide(Genre g, const QString& t)
{
    // A date "14/03/2026" becomes "14032026" and a time "09:30" becomes "0930". Other kinds of
    // text, and an empty answer, come back unchanged.
    QString s = t;
    if (g == Genre::Date)
        s.remove(QLatin1Char('/'));
    else if (g == Genre::Heure)
        s.remove(QLatin1Char(':'));
    return s;
}

QString TexteKilo(Genre g, const QString& t)
{
    // For "7,5" the parts are "7" and "5", the first is padded to "07" and the result is "075". A
    // number without a comma has no second part, and value(1) then adds an empty string. An empty
    // answer skips the padding, which would turn it into "00".
    if (g == Genre::Decimal && !t.isEmpty()) {
        const QStringList parties = t.split(QLatin1Char(','));
        return parties.at(0).rightJustified(2, QLatin1Char('0')) + parties.value(1);
    }
    // A whole number is padded the same way: "7" gives "07", while "12" stays as it is, since
    // rightJustified does not cut longer text by default.
    if (g == Genre::Entier && !t.isEmpty())
        return t.rightJustified(2, QLatin1Char('0'));
    return TexteRapide(g, t);
}

// One respondent's steps as a mode plays them: a table is one screen only
// in the main window's table grid; elsewhere its rows are screens of their
// own.
struct Etape
{
    Pas pas;
    bool final = false; // after the way back: the final route
};

// Turns a respondent's script into the list of screens a mode must show, in order. The modes walk
// this list and compare its question numbers with the screen before they answer, so a wrong
// expansion here would show up as a straying screen.
QList<Etape> Etapes(const Plan& p, const Repondant& r, bool tableaux)
{
    QList<Etape> l;
    bool final = false;
    for (const Pas& s : r.pas) {
        if (s.type == Pas::Retour) {
            // The way back is itself marked as not final, and the steps after it are final. That
            // mark decides which set of answers a title is checked against and which stored
            // answers a correction may keep.
            l << Etape{s, false};
            final = true;
            continue;
        }
        // With a table on questions 4 to 6, the single table step becomes three steps for
        // questions 4, 5 and 6, taking lignes 0, 1 and 2. The step must therefore hold one answer
        // for each row of the table.
        if (!tableaux && !s.lignes.isEmpty()) {
            for (qint32 k = p.tableDebut; k <= p.tableFin; ++k)
                l << Etape{Pas{Pas::Repond, k, s.lignes.at(k - p.tableDebut), {}}, final};
            continue;
        }
        l << Etape{s, final};
    }
    return l;
}

// What a title quoting an answer must show at question q.
QString CitationAttendue(const Plan& p, const Repondant& r, const Etape& e, qint32 q)
{
    // Before the way back the respondent's answers are those of the detour, afterwards the final
    // ones. The route is worked out again from the chosen set, so that a source question off that
    // route is not expected to be quoted as answered.
    const Reponses& a = e.final ? r.finales : r.detour;
    return Cite(p.e, a, RoutePassee(p.e, a), q, p.marqueurs.value(q));
}

// ---- the main window ----------------------------------------------------------------

class DansFenetre
{
public:
    // Keeps references to the window, the plan, the message boxes and the error list, so all four
    // must outlive this object. The two flags must agree with the presentation the window was put
    // in and with the way the study was written.
    DansFenetre(TFoPrinc& f, const Plan& p, bool graphique, bool tableaux, ScriptedMessageBoxes& boites,
                QStringList& erreurs)
        : F(f), P(p), Graphique(graphique), Tableaux(tableaux), Boites(boites), Erreurs(erreurs)
    {
    }

    // False when the window strayed from the script: the study stops there.
    bool Saisit(const Repondant& r, qsizetype i)
    {
        // Plays one respondent from question 1 to the store. Each step first compares the question
        // shown with the script, then goes back or answers; a mismatch ends the respondent,
        // because further keys would land on the wrong questions.
        const QList<Etape> etapes = Etapes(P, r, Tableaux);
        for (qsizetype k = 0; k < etapes.size(); ++k) {
            const Etape& e = etapes.at(k);
            if (F.Question() != e.pas.question) {
                Erreurs << QStringLiteral("répondant %1, étape %2 : Q%3 affichée, Q%4 attendue")
                               .arg(i + 1)
                               .arg(k + 1)
                               .arg(F.Question())
                               .arg(e.pas.question);
                return false;
            }
            if (e.pas.type == Pas::Retour) {
                // The limit of 30 presses keeps a window that no longer goes back from looping
                // forever. If the departure is not reached, the comparison at the start of the
                // next step reports it.
                for (int essai = 0; essai < 30 && F.Question() != r.depart; ++essai)
                    Retour();
                continue;
            }
            if (P.marqueurs.contains(e.pas.question)) {
                // The title is read before the answer is typed, since answering replaces it with
                // the next question's. A wrong quotation is recorded but does not stop the
                // respondent: the window is still on the right question.
                const QString titre = (Graphique ? F.RichEditTitre : F.Mo_Titre)->toPlainText();
                const QString attendue =
                    QStringLiteral("[%1]").arg(CitationAttendue(P, r, e, e.pas.question));
                if (!titre.contains(attendue))
                    Erreurs << QStringLiteral("répondant %1, Q%2 : titre « %3 », il devait citer %4")
                                   .arg(i + 1)
                                   .arg(e.pas.question)
                                   .arg(titre.simplified(), attendue);
            }
            // The yes is queued just before the last answer, because the key that gives this
            // answer also raises the box asking whether to store. Queued earlier, it could be
            // taken by another box along the way.
            if (k + 1 == etapes.size())
                Boites.Answer(IDYES);
            Repond(e.pas);
        }
        // Storing a respondent brings the window back to question 1 for the next one. Another
        // number means that the record was not stored, and the next script could not start from
        // there.
        if (F.Question() != 1) {
            Erreurs << QStringLiteral("répondant %1 : pas stocké, Q%2 affichée").arg(i + 1).arg(F.Question());
            return false;
        }
        return true;
    }

private:
    QWidget* Quali() const
    {
        // The casts give both branches of the conditional the common type QWidget*, which it needs
        // because the two presentations have their own widgets.
        return Graphique ? static_cast<QWidget*>(F.SaisieQuali2) : static_cast<QWidget*>(F.SaisieQuali);
    }
    QLineEdit* Edit() const { return Graphique ? F.Edit2 : F.Edit1; }

    void Touche(QWidget* w, int touche)
    {
        F.TimeSafe = 0;
        QTest::keyClick(w, Qt::Key(touche));
    }
    void Retour()
    {
        // Qt reports no focus widget when none has the keyboard; the key then goes to the window
        // itself, so that the way back does not depend on where the focus was left.
        QWidget* w = QApplication::focusWidget();
        Touche(w != nullptr ? w : &F, Qt::Key_PageUp);
    }

    void Repond(const Pas& s)
    {
        // Chooses the keys by kind of question. A closed question with one code gets its digits
        // and no further key, since the choice itself moves on. Several codes, or no code at all,
        // are followed by Page Down; a text is followed by Return. The table grid comes first
        // because its step holds rows instead of one answer.
        const Genre g = P.e.Q(s.question).genre;
        if (!s.lignes.isEmpty() && Tableaux) {
            TSaisieTableauAv* grille = Graphique ? F.SaisieTableau2 : F.SaisieTableau1;
            QLineEdit* dernier = nullptr;
            for (qsizetype k = 0; k < s.lignes.size(); ++k) {
                // Row k of the step is typed in component k of the grid. A row without a line edit
                // at that place is passed over, and the cast gives null for a component of another
                // type.
                auto* e = qobject_cast<QLineEdit*>(grille->ListeDesComposants.value(int(k)));
                if (e == nullptr)
                    continue;
                e->setFocus();
                e->selectAll();
                // The selected text is replaced by the first key typed. An empty answer types
                // nothing, so what the first road left in the cell has to be cleared explicitly.
                if (s.lignes.at(k).texte.isEmpty())
                    e->clear();
                else
                    Tape(e, s.lignes.at(k).texte);
                dernier = e;
            }
            // One Page Down validates the whole table. It is sent to the last cell filled, or to
            // the grid itself when no cell could be typed in.
            Touche(dernier != nullptr ? static_cast<QWidget*>(dernier) : grille, Qt::Key_PageDown);
            return;
        }
        if (g == Genre::Ferme && !s.reponse.codes.isEmpty()) {
            QTest::keyClicks(Quali(), QString::number(s.reponse.codes.first()));
            return;
        }
        if (g == Genre::Ferme || g == Genre::Plusieurs) {
            for (qint32 c : s.reponse.codes)
                QTest::keyClicks(Quali(), QString::number(c));
            Touche(Quali(), Qt::Key_PageDown);
            return;
        }
        QLineEdit* edit = Edit();
        edit->setFocus();
        // On the final route the field may still hold the detour's answer; without clearing it the
        // new text would be added to the old one.
        edit->clear();
        Tape(edit, s.reponse.texte);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    TFoPrinc& F;
    const Plan& P;
    bool Graphique, Tableaux;
    ScriptedMessageBoxes& Boites;
    QStringList& Erreurs;
};

// ---- quick entry --------------------------------------------------------------------

bool Rapide(TSaisieRapide& ecran, const Plan& p, const Repondant& r, qsizetype i,
            ScriptedMessageBoxes& boites, QStringList& erreurs)
{
    // Quick entry has no table grid, so table rows are asked as separate questions. As in the main
    // window, the question shown is checked before each step, and false tells the caller to stop
    // the study in this mode.
    const QList<Etape> etapes = Etapes(p, r, false);
    auto* editeur = ecran.SG1->Editeur();
    for (qsizetype k = 0; k < etapes.size(); ++k) {
        const Pas& s = etapes.at(k).pas;
        if (ecran.Regles()->Question != s.question) {
            erreurs << QStringLiteral("répondant %1, étape %2 : Q%3 affichée, Q%4 attendue")
                           .arg(i + 1)
                           .arg(k + 1)
                           .arg(ecran.Regles()->Question)
                           .arg(s.question);
            return false;
        }
        if (s.type == Pas::Retour) {
            for (int essai = 0; essai < 30 && ecran.Regles()->Question != r.depart; ++essai)
                QTest::keyClick(editeur, Qt::Key_Up);
            continue;
        }
        if (k + 1 == etapes.size())
            boites.Answer(IDYES);
        const Genre g = p.e.Q(s.question).genre;
        // A closed question taking several answers has a row for each: an
        // empty row ends them.
        QStringList lignes;
        // Codes 1 and 3 give the rows "1" and "3". A question of this kind left unanswered gives
        // no row at all here, and the empty row sent further down is then its whole answer.
        if (g == Genre::Plusieurs) {
            for (qint32 c : s.reponse.codes)
                lignes << QString::number(c);
        } else {
            lignes << (s.reponse.codes.isEmpty() ? TexteRapide(g, s.reponse.texte)
                                                 : QString::number(s.reponse.codes.first()));
        }
        for (const QString& l : lignes) {
            editeur->selectAll();
            editeur->del();
            Tape(editeur, l);
            QTest::keyClick(editeur, Qt::Key_Return);
        }
        // The ending row is sent only while the screen is still on the question. If the last code
        // has already moved it on, an extra Return would leave the following question empty.
        if (g == Genre::Plusieurs && ecran.Regles()->Question == s.question) {
            editeur->selectAll();
            editeur->del();
            QTest::keyClick(editeur, Qt::Key_Return);
        }
    }
    if (ecran.Regles()->Question != 1) {
        erreurs << QStringLiteral("répondant %1 : pas stocké, Q%2 affichée")
                       .arg(i + 1)
                       .arg(ecran.Regles()->Question);
        return false;
    }
    return true;
}

// ---- keyed entry --------------------------------------------------------------------

bool Kilometrique(TSaisieKilometrique& ecran, const Plan& p, const Repondant& r, qsizetype i,
                  ScriptedMessageBoxes& boites, QStringList& erreurs)
{
    // Keyed entry follows the same script as quick entry, but the current field changes while
    // typing. It is therefore read again from the screen for each text instead of being kept from
    // one step to the next.
    const QList<Etape> etapes = Etapes(p, r, false);
    for (qsizetype k = 0; k < etapes.size(); ++k) {
        const Pas& s = etapes.at(k).pas;
        if (ecran.FQuestion != s.question) {
            erreurs << QStringLiteral("répondant %1, étape %2 : Q%3 affichée, Q%4 attendue")
                           .arg(i + 1)
                           .arg(k + 1)
                           .arg(ecran.FQuestion)
                           .arg(s.question);
            return false;
        }
        if (s.type == Pas::Retour) {
            for (int essai = 0; essai < 30 && ecran.FQuestion != r.depart; ++essai)
                QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Up);
            continue;
        }
        if (k + 1 == etapes.size())
            boites.Answer(IDYES);
        const Genre g = p.e.Q(s.question).genre;
        // A closed question taking several answers has a field for each: a
        // full field moves to the next one.
        QStringList champs;
        if (g == Genre::Plusieurs) {
            for (qint32 c : s.reponse.codes)
                champs << QString::number(c);
            // An unanswered question still needs one empty text, so that the loop below runs once,
            // erases what the field held and leaves it with Tab.
            if (champs.isEmpty())
                champs << QString();
        } else {
            champs << (s.reponse.codes.isEmpty() ? TexteKilo(g, s.reponse.texte)
                                                 : QString::number(s.reponse.codes.first()));
        }
        for (const QString& c : champs) {
            // The current field must exist and belong to the question being answered. Without this
            // check the text could replace the answer of a neighbouring question.
            TMonMask* champ = ecran.LeMaskEditCourant;
            if (champ == nullptr || champ->Question != s.question) {
                erreurs << QStringLiteral("répondant %1 : champ de Q%2 absent").arg(i + 1).arg(s.question);
                return false;
            }
            // What the field held (the road first taken) is replaced.
            champ->selectAll();
            champ->del();
            // A masked line edit types at the cursor's place in the mask, so the cursor is put
            // back at the start once the old content is erased.
            champ->setCursorPosition(0);
            Tape(champ, c);
            // A text that fills its field moves on by itself. Tab is sent only if this field is
            // still the current one on the same question; otherwise it would jump over the next
            // field.
            if (ecran.LeMaskEditCourant == champ && ecran.FQuestion == s.question)
                QTest::keyClick(champ, Qt::Key_Tab);
        }
        // After fewer codes than there are fields, the question is still shown with an empty field
        // current: Tab leaves it and ends the list of answers.
        if (g == Genre::Plusieurs && ecran.FQuestion == s.question)
            QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Tab);
    }
    if (ecran.FQuestion != 1) {
        erreurs << QStringLiteral("répondant %1 : pas stocké, Q%2 affichée").arg(i + 1).arg(ecran.FQuestion);
        return false;
    }
    return true;
}

// ---- touch entry --------------------------------------------------------------------

// Drives the touch form page by page from inside its modal loops.
class DansTactile
{
public:
    DansTactile(const Plan& p, const QList<Repondant>& r, QStringList& erreurs) : P(p), R(r), Erreurs(erreurs)
    {
    }

    // Opens the study for the touch form and runs it to the end. Execute holds control until the
    // form closes, so the first step is scheduled beforehand; each call of Agit then schedules the
    // next. Form and FScenario point at locals of this method and are valid only while it runs.
    void Lance(const QString& nom, const QString& modele, ScriptedMessageBoxes& boites)
    {
        TLDVNode doc;
        if (!doc.LoadVultar(nom + QStringLiteral(".p"))) {
            Erreurs << QStringLiteral("le document de l'étude ne se charge pas");
            return;
        }
        TvultarParam param;
        TvultarSaisie saisie;
        etudetactilealeatoire::Ouvre(param, nom);
        saisie.SetParam(&param);
        saisie.SetExtension(Code);
        saisie.SetReadOnly(false);
        TFrm_SaisieTactile f;
        Form = &f;
        scenariotactile::Scenario sc(Form);
        FScenario = &sc;
        sc.Puis([this] { Agit(); });
        // One yes serves the whole run, not one per respondent as in the other modes. If no box
        // takes it, the test reports a question that was not asked.
        boites.Answer(IDYES);
        f.Execute(&saisie, &doc, modele);
        // Catches a form that closed before the last respondent was entered. It is reported only
        // when no earlier error already explains the stop.
        if (FIndex < R.size() && Erreurs.isEmpty())
            Erreurs << QStringLiteral("la saisie s'est arrêtée au répondant %1").arg(FIndex + 1);
    }

private:
    void Agit()
    {
        // At most 300 steps are allowed per respondent: with three respondents the 901st call
        // closes the form. This also bounds the way back, which has no count of presses of its own
        // here.
        if (++FPas > 300 * qMax<qsizetype>(1, R.size())) {
            Erreurs << QStringLiteral("trop d'étapes");
            Ferme();
            return;
        }
        TFrm_SaisieTactile& f = *Form;
        if (f.accueil->isVisible()) {
            // The welcome page appears both at the start and after a store. FEnCours tells them
            // apart: when it is set, the respondent has just been stored, and steps left in the
            // script mean that this came too early.
            if (FEnCours) {
                FEnCours = false;
                if (FEtape < FEtapes.size())
                    Erreurs
                        << QStringLiteral("répondant %1 stocké à l'étape %2").arg(FIndex + 1).arg(FEtape + 1);
                ++FIndex;
            }
            if (FIndex >= R.size() || !Erreurs.isEmpty()) {
                Ferme();
                return;
            }
            FEnCours = true;
            FEtapes = Etapes(P, R.at(FIndex), false);
            FEtape = 0;
            // Scheduled before the click, because the click hands control to the page it opens,
            // and the scheduled step is how the script gets it back.
            FScenario->Puis([this] { Agit(); });
            QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
            return;
        }
        if (!FEnCours || FEtape >= FEtapes.size()) {
            Erreurs << QStringLiteral("une page s'affiche après la fin du répondant %1").arg(FIndex + 1);
            Ferme();
            return;
        }
        // A page is known by the question of its first control. A page without controls gives 0,
        // which matches no question of the script and is reported as a mismatch.
        const qint32 page = f.LiQuest.empty() ? 0 : f.LiQuest.front()->question;
        const Pas& s = FEtapes.at(FEtape).pas;
        // The page where the way back starts is still checked. From 9 back to a departure at 4,
        // page 9 must match the step, then FRetour lets the pages in between pass until page 4 is
        // reached.
        if (page != s.question && !(s.type == Pas::Retour && FRetour)) {
            Erreurs << QStringLiteral("répondant %1, étape %2 : Q%3 affichée, Q%4 attendue")
                           .arg(FIndex + 1)
                           .arg(FEtape + 1)
                           .arg(page)
                           .arg(s.question);
            Ferme();
            return;
        }
        FScenario->Puis([this] { Agit(); });
        if (s.type == Pas::Retour) {
            // One page is turned back per call: the method returns after the tap, and the next
            // call looks at the new page.
            if (page != R.at(FIndex).depart) {
                FRetour = true;
                Touche(f.BPrior);
                return;
            }
            // Back at the departure: its step is this page's.
            FRetour = false;
            ++FEtape;
        }
        if (FEtape >= FEtapes.size())
            return;
        Repond(FEtapes.at(FEtape).pas);
        // Counted before the tap, because the next call may find the welcome page and then reads
        // FEtape to tell whether the whole script was played.
        ++FEtape;
        // After the last answer the validating button is used if the page shows it; otherwise the
        // ordinary next button has to end the respondent.
        if (FEtape == FEtapes.size() && f.BValider->isVisible())
            Touche(f.BValider);
        else
            Touche(f.Bnext);
    }

    void Touche(QWidget* w)
    {
        // A missing or hidden button becomes an error that names it, instead of a tap without
        // effect that would be noticed later as a wrong page.
        if (w == nullptr || !w->isVisible()) {
            Erreurs << QStringLiteral("répondant %1 : %2 absent de la page")
                           .arg(FIndex + 1)
                           .arg(w != nullptr ? w->objectName() : QStringLiteral("?"));
            return;
        }
        QTest::mouseClick(w, Qt::LeftButton);
    }

    void Repond(const Pas& s)
    {
        TFrm_SaisieTactile& f = *Form;
        // The page may still show the answer of the first road. Clearing it first means that the
        // taps and keys below start from an empty answer.
        if (f.BEffacer->isVisible())
            Touche(f.BEffacer);
        for (auto& c : f.LiQuest) {
            if (c->question != s.question)
                continue;
            if (dynamic_cast<TCtrlsQuestionQuali*>(c.get())) {
                // Codes count from 1 and the boxes from 0, so code 3 taps box 2. A code beyond the
                // list gives a null pointer, which Touche reports.
                for (qint32 code : s.reponse.codes)
                    Touche(c->LiCoche.value(code - 1));
            } else if (dynamic_cast<TCtrlsQuestionEdit*>(c.get()) && !s.reponse.texte.isEmpty()) {
                // The tap gives the field the focus before the characters are sent to it one by
                // one as text without a key code. An empty answer leaves the field as it was
                // cleared.
                Touche(c->LeEdit);
                for (QChar ch : s.reponse.texte)
                    QTest::sendKeyEvent(QTest::Click, c->LeEdit, Qt::Key_unknown, QString(ch),
                                        Qt::NoModifier);
            }
        }
    }

    // Leaves the form from whichever page is shown. On the welcome page, a tap opens a page on
    // which the scheduled Escape then acts; elsewhere Escape is sent at once and the scheduled one
    // follows. It is scheduled first, since both actions hand control to the form.
    void Ferme()
    {
        FScenario->Puis([this] { QTest::keyClick(Form, Qt::Key_Escape); });
        if (Form->accueil->isVisible())
            QTest::mouseClick(Form->accueil->PBox, Qt::LeftButton);
        else
            QTest::keyClick(Form, Qt::Key_Escape);
    }

    const Plan& P;
    const QList<Repondant>& R;
    QStringList& Erreurs;
    TFrm_SaisieTactile* Form = nullptr;
    scenariotactile::Scenario* FScenario = nullptr;
    QList<Etape> FEtapes;
    // FIndex is the respondent being entered and FEtape the next step to play in FEtapes. Both
    // count from 0 and are shown from 1 in the messages.
    qsizetype FIndex = 0, FEtape = 0;
    // FEnCours is set when the welcome page is left and cleared when it comes back; FRetour is set
    // from the first tap backwards until the departure is shown.
    bool FEnCours = false, FRetour = false;
    int FPas = 0;
};

// ---- correction ---------------------------------------------------------------------

// Corrects stored respondent i + 1, which took the road first taken: the
// stored answers are kept up to the last question left, the way back leads
// to the departure, which is answered otherwise, and the final route asks
// what the stored road did not.
bool Corrige(TFoPrinc& f, const Plan& p, const Repondant& r, qsizetype i, ScriptedMessageBoxes& boites,
             QStringList& erreurs)
{
    const QList<Etape> etapes = Etapes(p, r, false);
    const auto touche = [&f](QWidget* w, int t) {
        f.TimeSafe = 0;
        QTest::keyClick(w, Qt::Key(t));
    };
    for (qsizetype k = 0; k < etapes.size(); ++k) {
        const Etape& e = etapes.at(k);
        const Pas& s = e.pas;
        // The window must still be correcting as well as show the right question: the correction
        // ends when the record is saved, so a save before the last step is caught here.
        if (!f.Correction() || f.Question() != s.question) {
            erreurs << QStringLiteral("répondant %1, étape %2 : Q%3 affichée, Q%4 attendue")
                           .arg(i + 1)
                           .arg(k + 1)
                           .arg(f.Question())
                           .arg(s.question);
            return false;
        }
        if (s.type == Pas::Retour) {
            for (int essai = 0; essai < 30 && f.Question() != r.depart; ++essai) {
                QWidget* w = QApplication::focusWidget();
                touche(w != nullptr ? w : &f, Qt::Key_PageUp);
            }
            continue;
        }
        if (k + 1 == etapes.size())
            boites.Answer(IDYES);
        const Genre g = p.e.Q(s.question).genre;
        TVultarQuestion* question = f.Param()->GetQuestion(s.question);
        // The stored answer is kept where it is the one wanted; the
        // departure and the questions the stored road did not ask are
        // answered.
        const bool garde = !(e.final && s.question == r.depart) &&
                           (!e.final || !question->GetAsString().isEmpty() ||
                            (s.reponse.codes.isEmpty() && s.reponse.texte.isEmpty()));
        // Before the way back the answer is kept at each step, since the record holds the first
        // road. Afterwards the departure is answered again; another question is passed over if it
        // already holds an answer or if the wanted answer is empty, and answered otherwise.
        if (garde) {
            QWidget* w = QApplication::focusWidget();
            touche(w != nullptr ? w : &f, Qt::Key_PageDown);
            continue;
        }
        if (g == Genre::Ferme && !s.reponse.codes.isEmpty()) {
            QTest::keyClicks(f.SaisieQuali, QString::number(s.reponse.codes.first()));
        } else if (g == Genre::Ferme || g == Genre::Plusieurs) {
            for (qint32 c : s.reponse.codes)
                QTest::keyClicks(f.SaisieQuali, QString::number(c));
            touche(f.SaisieQuali, Qt::Key_PageDown);
        } else {
            f.Edit1->setFocus();
            f.Edit1->clear();
            Tape(f.Edit1, s.reponse.texte);
            QTest::keyClick(f.Edit1, Qt::Key_Return);
        }
    }
    // Saving ends the correction, so a window still correcting after the last step has not written
    // the changed record.
    if (f.Correction()) {
        erreurs << QStringLiteral("répondant %1 : correction pas enregistrée, Q%2 affichée")
                       .arg(i + 1)
                       .arg(f.Question());
        return false;
    }
    return true;
}

// ---- the test ----------------------------------------------------------------------------

struct Bilan
{
    // Totals over all rounds, printed at the end. saisies counts each respondent once per mode
    // played, ecarts the cells that differ from the final route, and ecartsEntreModes those that
    // differ from the first mode decoded in the round.
    qint32 etudes = 0, repondants = 0, saisies = 0, retours = 0, laissees = 0, relues = 0, cellules = 0,
           ecarts = 0, ecartsEntreModes = 0;
};

class Detours : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        // The touch screen writes its load log in the current folder.
        FDossierCourant = QDir::currentPath();
        QDir::setCurrent(Chemin(QString()));
        modele = scenariotactile::EcritModele(Chemin(QStringLiteral("modeles")),
                                              "BtnRazPage=1\r\nRetourArriere=1\r\nRetourDebut=1\r\n");
    }
    void TearDown() override
    {
        // The current folder is restored before the base class finishes, because Windows refuses
        // to remove a folder that is the current one of a process.
        QDir::setCurrent(FDossierCourant);
        FenetresTest::TearDown();
    }

    // Enters the respondents in mode `m` in a study of its own; the study's
    // path, the errors in `erreurs`.
    QString Saisit(Mode m, const Plan& p, const QList<Repondant>& R, const QString& dossier,
                   QStringList& erreurs)
    {
        // The same flag tells how the study is written and how its steps are expanded: the table
        // stays a single screen in this mode and is split into questions in the others.
        const bool tableaux = m == Mode::Tableau;
        const QString nom = etudedetours::Ecrit(p, dossier, tableaux, Code);
        const QString donnees = nom + QLatin1Char('.') + Code;
        if (m == Mode::Document) {
            // The study's own document, kept beside it as a document file.
            TLDVNode document;
            if (!document.LoadVultar(nom + QStringLiteral(".P")) ||
                !document.SaveToFile(nom + QStringLiteral(".fge"), false, false,
                                     dossier + QLatin1Char('/'))) {
                erreurs << QStringLiteral("le document de l'étude ne s'écrit pas");
                return nom;
            }
        }
        // Opens the study in a main window, at individu 0 for new respondents or at a stored
        // number, from 1, for a correction. On failure it records the error and returns false, and
        // the caller gives up the mode.
        const auto fenetre = [&](TFoPrinc& f, qint32 individu) {
            if (!f.Execute(nullptr, donnees, individu, false, 0)) {
                erreurs << QStringLiteral("l'étude ne s'ouvre pas");
                return false;
            }
            f.VisuFiche = false;
            // The table mode has no presentation of its own: an odd seed takes the graphic one and
            // an even seed the classic one, so that both grids can be met over the rounds.
            const bool graphique = m == Mode::Graphique || (m == Mode::Tableau && p.e.graine % 2 == 1);
            if (graphique)
                f.Graphique1Execute();
            else
                f.Classique1Execute();
            QApplication::setActiveWindow(&f);
            return true;
        };
        switch (m) {
        case Mode::Classique:
        case Mode::Graphique:
        case Mode::Document:
        case Mode::Tableau: {
            TFoPrinc f;
            if (!fenetre(f, 0))
                break;
            // Must be the same choice as in the opening step above; otherwise the keys would go to
            // the widgets of the presentation that is not shown.
            const bool graphique = m == Mode::Graphique || (m == Mode::Tableau && p.e.graine % 2 == 1);
            DansFenetre d(f, p, graphique, tableaux, boites, erreurs);
            for (qsizetype i = 0; i < R.size(); ++i)
                if (!d.Saisit(R.at(i), i))
                    break;
            f.SortieDirecte = true;
            break;
        }
        case Mode::Rapide: {
            TFoPrinc f;
            if (!fenetre(f, 0))
                break;
            PiloteModal pilote;
            // The dialog blocks inside the triggered action, so its script is handed over first
            // and runs while it is open. The captured references stay valid because the action
            // returns before this block ends. The cast to a reference throws if a dialog of
            // another type appears.
            pilote.Puis([&](QDialog& d) {
                auto& ecran = dynamic_cast<TSaisieRapide&>(d);
                QApplication::setActiveWindow(&ecran);
                for (qsizetype i = 0; i < R.size(); ++i)
                    if (!Rapide(ecran, p, R.at(i), i, boites, erreurs))
                        break;
                // Left open on a respondent, the screen would store it.
                ecran.Regles()->Question = 1;
                ecran.reject();
            });
            f.Action(QStringLiteral("Rapide1"))->trigger();
            f.SortieDirecte = true;
            break;
        }
        case Mode::Kilometrique: {
            TFoPrinc f;
            if (!fenetre(f, 0))
                break;
            PiloteModal pilote;
            pilote.Puis([&](QDialog& d) {
                auto& ecran = dynamic_cast<TSaisieKilometrique&>(d);
                QApplication::setActiveWindow(&ecran);
                for (qsizetype i = 0; i < R.size(); ++i)
                    if (!Kilometrique(ecran, p, R.at(i), i, boites, erreurs))
                        break;
                ecran.close();
            });
            f.Action(QStringLiteral("Kilometrique1"))->trigger();
            f.SortieDirecte = true;
            break;
        }
        case Mode::Tactile:
            // Touch entry goes without the main window: it opens the study itself with its own
            // parameters and the page model written in SetUp.
            DansTactile(p, R, erreurs).Lance(nom, modele, boites);
            break;
        case Mode::Correction:
            for (const Repondant& r : R) {
                // Rebuilds the record of the first road: it starts from the final answers, then
                // the departure and the questions the way back leaves take their detour answers.
                // All records are stored before the first correction, so respondent i of the list
                // is number i + 1 in the file.
                Reponses premiere = r.finales;
                premiere[r.depart] = r.detour.value(r.depart);
                for (qint32 q : r.laissees)
                    premiere[q] = r.detour.value(q);
                etudedetours::Stocke(nom, Code, p.e, premiere);
            }
            for (qsizetype i = 0; i < R.size(); ++i) {
                // Each correction has a window of its own, opened on one stored record, as a
                // separate start with "/C file n" would give.
                TFoPrinc f;
                if (!fenetre(f, qint32(i + 1)) || !Corrige(f, p, R.at(i), i, boites, erreurs))
                    break;
                f.SortieDirecte = true;
            }
            break;
        }
        return nom;
    }

    QString modele, FDossierCourant;
};

// For each round, draws a study and its respondents, enters them in each mode that applies, and
// decodes the stored records. The errors of a round are gathered into one failure that does not
// stop the following rounds.
TEST_F(Detours, EveryModeStoresTheRouteOfTheFinalAnswers)
{
    const quint64 premiere = tirage::Graine(20261215);
    const int tours = tirage::Tours(12);
    tirage::Annonce(premiere, tours);
    FixedClock horloge(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
    ScopedClock fixe(horloge);
    // The classic window comes first, so its cells normally serve as the reference for comparing
    // the modes. The table mode is skipped for a study without a table.
    const QList<Mode> modes = {Mode::Classique, Mode::Graphique, Mode::Document,     Mode::Tableau,
                               Mode::Rapide,    Mode::Tactile,   Mode::Kilometrique, Mode::Correction};
    Bilan b;
    int etudesEnEcart = 0;
    for (int tour = 0; tour < tours; ++tour) {
        // The seed depends only on the first seed and the round's number, so round 5 can be
        // replayed alone by giving its own seed as the first one.
        const quint32 graine = tirage::Germe32(premiere + quint64(tour));
        const Plan plan = Tire(graine);
        Tirage t(graine * 7919u + 3);
        QList<Repondant> R;
        // Up to 40 draws are made to find three respondents. A draw whose depart is 0 has no
        // question to go back to and is dropped; if none is found the study is skipped and not
        // counted.
        for (int essai = 0; essai < 40 && R.size() < 3; ++essai) {
            Repondant r = TireRepondant(plan, t);
            if (r.depart)
                R << r;
        }
        if (R.isEmpty())
            continue;
        ++b.etudes;
        b.repondants += qint32(R.size());
        QStringList erreurs;
        QList<QList<QList<Cellule>>> lus;
        for (Mode m : modes) {
            if (m == Mode::Tableau && !plan.tableDebut)
                continue;
            QStringList e;
            // Remembers where the log stood, so that only the boxes raised by this mode are
            // examined below.
            const qsizetype avant = boites.Log().size();
            // Each mode writes its own copy of the study: in the first round the table mode, whose
            // value is 3, works in "tour0/3".
            const QString nom =
                Saisit(m, plan, R, Chemin(QStringLiteral("tour%1/%2").arg(tour).arg(int(m))), e);
            // Only the store, correction and quit questions are asked.
            for (qsizetype k = avant; k < boites.Log().size(); ++k) {
                const QString texte = boites.Log().at(k).Text;
                if (texte != QStringLiteral("Souhaitez-vous sauvegarder ce questionnaire ?") &&
                    texte != QStringLiteral("Voulez-vous sauvegarder l'individu courant ?") &&
                    texte != QStringLiteral("Enregistrer les modifications ?") &&
                    texte != QStringLiteral("Voulez-vous quitter la saisie ?"))
                    e << QStringLiteral("message inattendu : ") + texte;
            }
            while (boites.Pending() > 0) {
                e << QStringLiteral("une question attendue n'a pas été posée");
                // Consumed by a box of nobody's: the next mode starts clean.
                ShowMessageBox(QString(), QString(), MB_OK);
            }
            for (const QString& x : e)
                erreurs << NomMode(m) + QStringLiteral(" : ") + x;
            // A copy of the drawn study that points at the file just written; the plan itself
            // stays unchanged for the next mode.
            Etude lue = plan.e;
            lue.nom = nom;
            const QList<QList<Cellule>> cellules = Decode(lue, Code);
            b.saisies += qint32(R.size());
            // With a record missing or in excess, cells could no longer be matched by position.
            // The mode is reported and left out of the comparison, and it does not become the
            // reference either.
            if (cellules.size() != R.size()) {
                erreurs << NomMode(m) + QStringLiteral(" : %1 individus stockés au lieu de %2")
                                            .arg(cellules.size())
                                            .arg(R.size());
                continue;
            }
            for (qsizetype i = 0; i < R.size(); ++i) {
                const Repondant& r = R.at(i);
                const QList<qint32> route = RoutePassee(plan.e, r.finales);
                QStringList ecarts;
                // Questions count from 1 and decoded cells from 0, hence k - 1. Questions off the
                // route are examined too, since a leftover of the detour would show there.
                for (qint32 k = 1; k <= plan.e.n(); ++k) {
                    ++b.cellules;
                    const Question& x = plan.e.Q(k);
                    const QString ecart =
                        Ecart(x, cellules[i][k - 1], CelluleAttendue(plan.e, r.finales, route, k));
                    if (!ecart.isEmpty()) {
                        ++b.ecarts;
                        ecarts << QStringLiteral("Q%1 : %2").arg(k).arg(ecart);
                    }
                    // The reference is the first mode of the round with the right number of
                    // records. That mode is compared with none, because its cells join the list
                    // only after this loop.
                    if (!lus.isEmpty() && !Ecart(x, cellules[i][k - 1], lus.first()[i][k - 1]).isEmpty())
                        ++b.ecartsEntreModes;
                }
                if (!ecarts.isEmpty())
                    erreurs
                        << NomMode(m) +
                               QStringLiteral(", individu %1 (%2) :\n    ").arg(i + 1).arg(r.Decrit(plan.e)) +
                               ecarts.join(QStringLiteral("\n    "));
            }
            lus << cellules;
        }
        for (const Repondant& r : R) {
            b.retours += 1;
            b.laissees += qint32(r.laissees.size());
            // Respondents whose final route reads a question the detour left:
            // a line's, a formula's or a title's source.
            bool relue = false;
            for (qint32 q : RoutePassee(plan.e, r.finales)) {
                const Question& x = plan.e.Q(q);
                // A question without a marker gives 0 from value(q), and since question numbers
                // start at 1, no question left by the way back can match it.
                relue = relue || r.laissees.contains(x.condSource) || r.laissees.contains(x.operande) ||
                        r.laissees.contains(plan.marqueurs.value(q));
            }
            b.relues += relue ? 1 : 0;
        }
        if (!erreurs.isEmpty()) {
            ++etudesEnEcart;
            ADD_FAILURE() << plan.Decrit().toStdString() << "\n"
                          << erreurs.join(u'\n').toStdString()
                          << "\nrejouer : " << tirage::Rejoue(premiere + quint64(tour));
        }
    }
    std::cout << b.etudes << " études, " << b.repondants << " répondants, " << b.saisies
              << " saisies dans les modes, " << b.retours << " retours, " << b.laissees
              << " questions laissées par un retour, " << b.relues
              << " répondants dont la route finale lit une question laissée, " << b.cellules
              << " cellules lues par leur format, " << b.ecarts << " en écart avec la route finale, "
              << b.ecartsEntreModes << " en écart entre modes" << std::endl;
    // The three checks complete each other: a straying screen, a wrong title or an unexpected box
    // counts in the first one even when the stored cells agree.
    EXPECT_EQ(etudesEnEcart, 0);
    EXPECT_EQ(b.ecarts, 0);
    EXPECT_EQ(b.ecartsEntreModes, 0);
}

} // namespace
