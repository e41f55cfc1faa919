// The question-by-question entry loop of the main window: where each move
// leads, which questions are passed over, the visited path and its themes.
#include "entry/shell/tfoprinc.h"

#include "base/textfunctions.h"
#include "entry/options/calculsignale.h"
#include "entry/options/recherchelookup.h"
#include "entry/options/rejoueroute.h"
#include "entry/options/tindividucorrige.h"
#include "entry/screens/tsaisietableauav.h"
#include "platform/applicationcontrol.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/regionalsettings.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"

#include <memory>
#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include <utility>

namespace {

// Marks of automatic answers in a title line.
QString SBoucleAutoDate()
{
    // The parenthesis stays open because titles are searched with contains(): "@AUTO(DATE)"
    // matches, and so does the mark with anything after DATE.
    return QCoreApplication::translate("Saisie", "@AUTO(DATE");
}
QString SBoucleAuto()
{
    return QCoreApplication::translate("Saisie", "@AUTO");
}
// This mark contains "@AUTO" too, so TesteQuestion has to rule it out explicitly before it treats
// a line as a plain automatic answer.
QString SBoucleAutoStop()
{
    return QCoreApplication::translate("Saisie", "@AUTO(STOP");
}

// The hourglass while a move runs, restored on every way out.
class SablierBoucle
{
public:
    // Qt stacks override cursors, so a click handler and the QuestSuiv it calls can each hold one;
    // the normal cursor returns when the last is popped.
    SablierBoucle() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~SablierBoucle() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and unbalance Qt's stack.
    SablierBoucle(const SablierBoucle&) = delete;
    SablierBoucle& operator=(const SablierBoucle&) = delete;
};

} // namespace

// Tells whether the move must stop at FQuestion (true) or may pass over it (false). It is more
// than a test: on the way it runs calculations, resolves look-ups and writes automatic dates into
// the answer. A missing question and an exception both give true, which ends the skipping loops
// that call it.
bool TFoPrinc::TesteQuestion()
{
    try {
        const qint32 q = FQuestion;
        TVultarQuestion* question = FParam->GetQuestion(q);
        if (question == nullptr)
            return true;
        if (dynamic_cast<TvultarVarClef*>(question) != nullptr)
            return false;
        if (dynamic_cast<TvultarCalcul*>(question) != nullptr) {
            CalculeEtSignale(*FParam, q);
            return false;
        }
        // Both look-up bounds must be set and the look-up must succeed. The question is then shown
        // only if ModifBase lets its value be changed; otherwise the title marks below are not
        // even read.
        if (question->lookUpFrom > 0 && question->LookUpTo > 0 && ResoutLookUp(*question, *FParam, q)) {
            const TStxQuestionP* qp = question->VoirQuestion();
            return qp != nullptr && qp->ModifBase;
        }
        const TStringList& titre = question->GetTitre();
        // The first title line that matches decides. The date mark is tested before the plain one
        // because "@AUTO" is contained in it, and it needs no earlier answer, whereas plain
        // "@AUTO" passes over the question only once it is answered.
        for (qint32 i = 0; i < titre.Count(); ++i) {
            const QString ligne = titre[i];
            if (ligne.contains(SBoucleAutoDate())) {
                question->SetString(RegionalSettings::Current().DateToStr(Clock::Current().Now().date()));
                return false;
            }
            if (ligne.contains(SBoucleAuto()) && question->Repondu && !ligne.contains(SBoucleAutoStop()))
                return false;
        }
        return true;
    } catch (...) {
        return true;
    }
}

// Keeps ListQ, the visited path, free of duplicates. A new number is appended; a known one cuts
// the path back to itself: with 1, 2, 5, 8, adding 2 leaves 1, 2. ListQTheme runs parallel to it,
// so every change to one must be matched in the other.
void TFoPrinc::AjouteQuestion(qint32 Num)
{
    if (!FParam || !FParam->EstOuvert())
        return;
    const qint32 i = qint32(ListQ.indexOf(Num));
    if (i < 0) {
        ListQ << Num;
        // The theme on display is remembered with the question, empty when no banner is visible,
        // so that going back can restore it.
        ListQTheme << (PanelTheme->isVisible() ? LabelTheme->text() : QString());
        return;
    }
    while (ListQ.size() > i + 1) {
        ListQ.removeLast();
        // The size check keeps a theme list that is already shorter from losing an entry belonging
        // to a question still on the path.
        if (ListQTheme.size() > ListQ.size())
            ListQTheme.removeLast();
    }
}

// Gives the document index for a question numbered from 1 to NBChamps, or -1 outside that range;
// callers take any negative value as "no element". Position NBChamps + 1, where FQuestion stands
// after the last question, therefore gives -1.
qint32 TFoPrinc::NoeudDeQuestion(qint32 Num)
{
    if (!FParam || Num < 1 || Num > FParam->NBChamps())
        return -1;
    return IndexObjetDocument(Num);
}

// With no document nothing counts as hidden. When the question has an element, that element's
// entry visibility decides alone; the type of the question matters only when there is none.
bool TFoPrinc::CacheeALaSaisie(qint32 q)
{
    if (!FLaListeDeNode || FLaListeDeNode->Count() == 0)
        return false;
    const qint32 index = NoeudDeQuestion(q);
    if (index >= 0)
        return !FLaListeDeNode->GetObjetDV(index)->VisibleSaisie();
    // An identifier or a key the document has no element for holds nothing
    // the operator could type.
    TVultarQuestion* question = FParam->GetQuestion(q);
    return (dynamic_cast<TvultarVarClef*>(question) != nullptr ||
            dynamic_cast<TVultarGUID*>(question) != nullptr) &&
           NoQuestionDocument(q) < 0;
}

// A calculation is normally passed over, but one whose document element is visible at entry has to
// be shown. PasseQuestionsCachees stops on it, and QuestPrec keeps it on the path.
bool TFoPrinc::DocumentCalculVisible(qint32 q)
{
    const qint32 index = NoeudDeQuestion(q);
    const TObjetDV* element = index >= 0 ? FLaListeDeNode->GetObjetDV(index) : nullptr;
    return element != nullptr && InheritsFrom(element, QStringLiteral("TDVCalcul")) &&
           element->VisibleSaisie();
}

void TFoPrinc::AjusteTheme()
{
    PanelTheme->setVisible(!LabelTheme->text().trimmed().isEmpty());
    // The huge rectangle height leaves the wrapped text unbounded, so the measured height is what
    // the text really needs. The lower limit of 1 keeps the width valid while the panel is still
    // very narrow.
    const QRect texte = QFontMetrics(LabelTheme->font())
                            .boundingRect(QRect(0, 0, qMax(1, PanelTheme->width() - 10), 1 << 20),
                                          Qt::TextWordWrap, LabelTheme->text());
    LabelTheme->setWordWrap(true);
    PanelTheme->setFixedHeight(texte.height() + 10);
    LabelTheme->setGeometry(8, 5, qMax(0, PanelTheme->width() - 16), texte.height());
}

void TFoPrinc::AlterneCouleurTheme()
{
    // Consecutive themes alternate between the two colour and font pairs.
    PanelTheme->setAutoFillBackground(true);
    // The panel's own palette holds the state: if its colour is CouleurFd1 the second pair comes
    // next, and any other colour leads back to the first.
    QPalette p = PanelTheme->palette();
    const bool premiere = p.color(QPalette::Window) == CouleurFd1;
    p.setColor(QPalette::Window, premiere ? CouleurFd2 : CouleurFd1);
    PanelTheme->setPalette(p);
    LabelTheme->setFont(premiere ? Font2 : Font1);
}

void TFoPrinc::AfficheBanniereTheme(const QString& texte)
{
    PanelTheme->show();
    // The comparison has to come before setText, which would make both texts equal. Showing the
    // same theme again thus keeps its colours, and AjusteTheme runs last because it measures the
    // new text in the new font.
    if (texte != LabelTheme->text())
        AlterneCouleurTheme();
    LabelTheme->setText(texte);
    AjusteTheme();
}

// Goes back to the start of the path. In correction mode CorrectionPrem takes over. Otherwise the
// current answer is stored first, and a refusal leaves the operator where he is; then the path is
// rebuilt from its first question, passing over those that answer themselves.
void TFoPrinc::PremQuest()
{
    OublieCleRefusee();
    RetoursEcrans.clear();
    if (FCorrection) {
        CorrectionPrem();
        return;
    }
    if (FLaListeDeNode && FLaListeDeNode->Count() > 0) {
        if (CacheeALaSaisie(1)) {
            FQuestion = 1;
            AfficheR();
            // AfficheR may itself have changed FQuestion; moving on again would then skip a
            // question.
            if (FQuestion == 1)
                QuestSuiv(true);
            return;
        }
    }
    // Below 1 no question has been reached yet, so there is no answer to check or store.
    if (FQuestion >= 1) {
        // The answer widgets under a screen are stale: the screen's store
        // is the check.
        bool ecranStocke = false;
        if (!QuitteEcranSMEP(ecranStocke))
            return;
        if (!ecranStocke && !ChangeDeQuestion(false))
            return;
        JoueSonOK();
    }
    Qprec = -1;
    Deplacement = true;

    // Counted from the file: entry runs with the data file closed.
    const qint32 n = FSaisie->NombreIndividu();
    // The number announced is the one after those already in the file: with 4 stored, n + 1 gives
    // 5. A resumed individual is announced by AfficheIndividuEnCours instead.
    if (FIndiReprise > 0)
        AfficheIndividuEnCours();
    else if (n == 0)
        PaBasGauche->setText(QStringLiteral("Saisie en cours de l'individu 1"));
    else if (n == 1)
        PaBasGauche->setText(QStringLiteral("Saisie en cours de l'individu 2 "));
    else
        PaBasGauche->setText(QStringLiteral("Saisie en cours de l'individu %1").arg(n + 1));

    // The path's first entry must be read before the lists are cleared; question 1 serves when
    // nothing has been visited.
    FQuestion = ListQ.isEmpty() ? 1 : ListQ.first();
    ListQ.clear();
    ListQTheme.clear();
    AjouteQuestion(FQuestion);
    Tableau = false;
    RepExclu.clear();
    RepOnly.clear();
    // Passed questions are added to the path as well. If all of them answer themselves, the loop
    // ends with FQuestion beyond NBChamps.
    while (FQuestion <= FParam->NBChamps() && !TesteQuestion()) {
        FQuestion = FParam->QSuivante(FQuestion, RetoursEcrans);
        AjouteQuestion(FQuestion);
    }
    if (TVultarQuestion* q = FParam->GetQuestion(FQuestion); q != nullptr && q->TypeTheme == 1)
        AfficheBanniereTheme(q->gettheme().Text().trimmed());
    try {
        AfficheQ();
    } catch (const std::exception& e) {
        ShowMessageBox(
            QStringLiteral("%1\r\n%2 : %3")
                .arg(QStringLiteral("Problème lors de l'initialisation du questionnaire. Veuillez-voir "
                                    "votre administrateur."),
                     QStringLiteral("Erreur"), QString::fromUtf8(e.what())),
            QStringLiteral("Saisie pour Vultar 7"), MB_OK);
        ApplicationControl::Current().Halt();
    }
}

// Advances FQuestion along the route until a question must be shown, a visible calculation is met
// or the questionnaire ends. Each number reached joins the path, so QuestPrec has to drop the
// calculations nobody saw.
void TFoPrinc::PasseQuestionsCachees(bool Calcule)
{
    while (FQuestion <= FParam->NBChamps() && !TesteQuestion()) {
        if (Calcule && dynamic_cast<TvultarCalcul*>(FParam->GetQuestion(FQuestion)) != nullptr)
            CalculeEtSignale(*FParam, FQuestion);
        if (DocumentCalculVisible(FQuestion))
            break;
        FQuestion = FParam->QSuivante(FQuestion, RetoursEcrans);
        AjouteQuestion(FQuestion);
    }
}

// Leaves the current question forwards: store the answer, settle a refused key, present the
// closing media, work out the next number, then let ArriveEnAvant show it. Auto asks for the
// answer to be checked through ChangeDeQuestion; without it the move goes ahead unchecked.
void TFoPrinc::QuestSuiv(bool Auto)
{
    // On the transition page the button owns the move, so the key or click is handed to it and
    // nothing is stored here.
    if (PC->currentIndex() == PageTransition) {
        TrBtn->click();
        return;
    }
    if (FCorrection) {
        CorrectionSuiv();
        return;
    }
    Affiche = false;
    EnAvant = true;
    AvanceQ = true;
    TVultarQuestion* quittee = FParam->GetQuestion(FQuestion);
    // Read before FQuestion changes, since it concerns the question being left; ArriveEnAvant uses
    // it to take the banner down.
    const bool fermaitTheme = quittee != nullptr && quittee->TypeTheme == 2;
    // The screen's own store checks its answers; the question after it is
    // not validated against the answer widgets built under the screen, and
    // it is not routed again.
    bool ecranStocke = false;
    if (!QuitteEcranSMEP(ecranStocke))
        return;
    if (ecranStocke) {
        // The screen's answers are taken: the route is theirs.
        SuitRoute(*FParam);
        FQuestion = QuestionApresSMEP();
    }
    if (Auto) {
        if (!ecranStocke && !ChangeDeQuestion(true))
            return;
        JoueSonOK();
    }
    // The number a refused store offered, taken: the record is stored again.
    if (FCleRefusee > 0) {
        // When the store is taken up again the move ends here. In the other cases the offered
        // number is dropped so that it cannot affect a later move.
        if (Auto && !ecranStocke && ReprendStockageApresCle())
            return;
        OublieCleRefusee();
    }
    // What the question kept for after its answer holds the move until it
    // has been presented.
    AfficheMultimediaEnFin();
    SablierBoucle sablier;
    RepExclu.clear();
    RepOnly.clear();
    if (quittee != nullptr) {
        // Side-by-side tables have already fixed their next question. If that one is conditional,
        // routing is asked from the number before it so that its condition counts: for 12 the call
        // is QSuivante(11), which may return a later number.
        if (Tableau) {
            const qint32 q = QuestionSuivanteSiTableauxJuxtaposes;
            TVultarQuestion* suivante = FParam->GetQuestion(q);
            FQuestion =
                suivante != nullptr && suivante->VoirConditionnel() != nullptr ? FParam->QSuivante(q - 1) : q;
            QuestionPrecedanteSiTableauxJuxtaposes = FQuestion;
            Tableau = false;
        } else if (PC->currentIndex() != PageNouvelleSaisie && !ecranStocke) {
            FQuestion = FParam->QSuivante(FQuestion, RetoursEcrans);
        }
    }
    ArriveEnAvant(Auto, fermaitTheme);
}

// Second half of a forward move: FQuestion already holds the target. It joins the path, hidden
// questions are passed, the banner is set and the question is shown. Beyond NBChamps the method
// still runs, because the end of the questionnaire has to be displayed too; a gap inside the range
// does nothing.
void TFoPrinc::ArriveEnAvant(bool Auto, bool FermaitTheme)
{
    if (FQuestion > FParam->NBChamps() || FParam->GetQuestion(FQuestion) != nullptr) {
        AjouteQuestion(FQuestion);
        const qint32 i = qint32(ListQ.indexOf(FQuestion));
        // AjouteQuestion may have kept an entry from an earlier visit, so the theme is taken from
        // the path and not from the label.
        TitreTheme = i >= 0 && i < ListQTheme.size() ? ListQTheme[i] : QString();
        PasseQuestionsCachees(true);
        for (QPushButton* b : {sb_JoueSon, sb_JoueVideo, sb_AfficheTexte, sb_AfficheBitMap})
            b->hide();
        try {
            if (!TitreTheme.isEmpty())
                AfficheBanniereTheme(TitreTheme);
            else if (FermaitTheme)
                PanelTheme->hide();
            if (TVultarQuestion* q = FParam->GetQuestion(FQuestion); q != nullptr && q->TypeTheme == 1) {
                // The document's version of the question, when it has one, supplies the theme
                // text. The unique_ptr owns that object, and theme is a separate string that
                // outlives it.
                const std::unique_ptr<TVultarQuestion> qd(
                    FLaListeDeNode->GetVultarQuestionParNo(NoQuestionDocument(FQuestion)));
                const QString theme = (qd ? qd.get() : q)->gettheme().Text().trimmed();
                AfficheBanniereTheme(theme);
                // The entry was added with the previous banner's text; correcting it lets
                // QuestPrec bring back the right theme.
                const qint32 k = qint32(ListQ.indexOf(FQuestion));
                if (k >= 0 && k < ListQTheme.size())
                    ListQTheme[k] = theme;
            }
            // A hidden question is run through AfficheR and left at once. QuestSuiv comes back
            // here, so the two call each other until a question can be shown or a move is refused.
            if (CacheeALaSaisie(FQuestion)) {
                AfficheR();
                QuestSuiv(Auto);
            } else {
                AfficheQ();
            }
        } catch (...) {
        }
    }
}

// Moves q from the closing question of a table (TypeTableau 2) to the first question of its
// screen; other questions are left alone. With blocks 5-7 and 8-10 side by side, 10 becomes 8,
// then 5.
void TFoPrinc::RemonteBlocs(qint32& q)
{
    if (q < 1 || q > FParam->NBChamps())
        return;
    TVultarQuestion* question = FParam->GetQuestion(q);
    if (question == nullptr || question->TypeTableau != 2)
        return;
    q = FParam->DebTableau(q);
    // Blocks standing beside the previous one share its screen: the group
    // starts with the first block's first question.
    while (q > 1 && FLaListeDeNode) {
        const qint32 index = IndexObjetDocument(q);
        // The element just before the block's first question tells whether it stands beside the
        // previous block, so index must be at least 1 for index - 1 to exist.
        if (index <= 0 || index > FLaListeDeNode->Count() ||
            !DebutTableauJuxtapose(FLaListeDeNode->GetObjetDV(index - 1)))
            break;
        TVultarQuestion* fin = FParam->GetQuestion(q - 1);
        if (fin == nullptr || fin->TypeTableau != 2)
            break;
        q = FParam->DebTableau(q - 1);
    }
}

void TFoPrinc::QuestPrec(bool Afficher)
{
    OublieCleRefusee();
    Q_UNUSED(Afficher);
    if (FCorrection) {
        CorrectionPrec();
        return;
    }
    bool ecranStocke = false;
    if (!QuitteEcranSMEP(ecranStocke))
        return;
    Affiche = false;
    EnAvant = false;
    // A question that answers itself and moves on must go on backwards
    // from here, or going back could never pass it.
    AvanceQ = false;
    // After the last question FQuestion lies beyond NBChamps; it is brought back so that
    // GetQuestion finds a question to leave.
    if (FQuestion > FParam->NBChamps())
        FQuestion = FParam->NBChamps();
    // ChangeDeQuestion stands last on purpose: it runs only when there is somewhere to go back to
    // and no screen has already stored the answers.
    if (FParam->GetQuestion(FQuestion) == nullptr || FQuestion == 1 || ListQ.size() <= 1 ||
        (!ecranStocke && !ChangeDeQuestion(false))) {
        // The stored screen is gone: staying means showing it again.
        if (ecranStocke && FParam->GetQuestion(FQuestion) != nullptr)
            AfficheQ();
        return;
    }
    JoueSonOK();
    // Worked on copies: when nothing shown remains before, the question
    // stays where it is instead of landing on one never shown.
    QList<qint32> chemin = ListQ;
    QStringList themes = ListQTheme;
    auto retire = [&] {
        chemin.removeLast();
        if (themes.size() > chemin.size())
            themes.removeLast();
    };
    // A whole table group is left at once. With the path 1, 2, 5, 6, 7 and a block 5-7, the cut
    // starts at 5 and leaves 1, 2. If the group's start is not on the path, only the last entry
    // goes.
    qint32 a = chemin.last();
    RemonteBlocs(a);
    const qint32 i = qint32(chemin.indexOf(a));
    const qint32 depuis = i >= 0 ? i : qint32(chemin.size()) - 1;
    while (chemin.size() > depuis)
        retire();
    // Calculations without a visible element were passed over on the way forward, so stopping on
    // one would show a question the operator has not seen.
    while (!chemin.isEmpty() && dynamic_cast<TvultarCalcul*>(FParam->GetQuestion(chemin.last())) != nullptr &&
           !DocumentCalculVisible(chemin.last()))
        retire();
    if (chemin.isEmpty())
        return;
    ListQ = chemin;
    ListQTheme = themes;
    qint32 v = ListQ.last();
    qint32 debut = v;
    // The question reached may itself close a table. With 1, 5, 6, 7 left and a block 5-7, the
    // entries after 5 are removed and the table is shown from its first question.
    RemonteBlocs(debut);
    while (v > debut && !ListQ.isEmpty() && ListQ.last() > debut) {
        ListQ.removeLast();
        if (ListQTheme.size() > ListQ.size())
            ListQTheme.removeLast();
        v = ListQ.isEmpty() ? debut : ListQ.last();
    }
    v = debut;
    // Adds the start of the block if the path lacked it, with its theme, before the theme list is
    // read below.
    AjouteQuestion(v);
    if (ListQTheme.isEmpty()) {
        LabelTheme->clear();
    } else if (LabelTheme->text() != ListQTheme.last()) {
        LabelTheme->setText(ListQTheme.last());
        AlterneCouleurTheme();
    }
    AjusteTheme();
    FQuestion = v;
    AfficheQ();
}

// Jumps to the last question that is not a calculation, after storing the current answer. Routing
// is not consulted: the path is filled by question number.
void TFoPrinc::DernQuest()
{
    OublieCleRefusee();
    if (FCorrection) {
        CorrectionDern();
        return;
    }
    bool ecranStocke = false;
    if (!QuitteEcranSMEP(ecranStocke))
        return;
    if (FQuestion <= FParam->NBChamps() && FParam->GetQuestion(FQuestion) == nullptr)
        return;
    if (!ecranStocke && !ChangeDeQuestion(true))
        return;
    JoueSonOK();
    for (qint32 q = qMax(1, FQuestion); q <= FParam->NBChamps(); ++q) {
        TVultarQuestion* question = FParam->GetQuestion(q);
        // Questions without text and those already visited are left out; the rest get an empty
        // theme to keep both lists the same length.
        if (question != nullptr && !question->TexteVide() && !ListQ.contains(q)) {
            ListQ << q;
            ListQTheme << QString();
        }
    }
    qint32 q = FParam->NBChamps();
    // Closing calculations are run while stepping back over them. With 20 questions of which 19
    // and 20 are calculations, q ends at 18, and AjouteQuestion then cuts the path after it.
    while (q > 1 && dynamic_cast<TvultarCalcul*>(FParam->GetQuestion(q)) != nullptr) {
        CalculeEtSignale(*FParam, q);
        --q;
    }
    RemonteBlocs(q);
    // Reached when the questionnaire has no question at all: q becomes 1, the position after the
    // end.
    if (q <= 0)
        q = FParam->NBChamps() + 1;
    FQuestion = q;
    AjouteQuestion(q);
    RepExclu.clear();
    RepOnly.clear();
    AfficheQ();
}

// Enters or leaves a sub-questionnaire. Entering sets aside the correction mode and the pending
// modification; leaving pops them, together with the enclosing questionnaire, in last-in first-out
// order, so nested levels unwind one by one.
void TFoPrinc::ChangerNiveauSsQuest(bool Entrer)
{
    OublieCleRefusee();
    if (Entrer) {
        ++NiveauSsQuest;
        SsQCorrection.append(FCorrection);
        FCorrection = false;
        SsQModifications.push_back({ModificationSsQuestionnaire, std::move(FModifieSsQuest)});
        ModificationSsQuestionnaire = -1;
    } else if (NiveauSsQuest > 0) {
        --NiveauSsQuest;
        if (!SsQCorrection.isEmpty())
            FCorrection = SsQCorrection.takeLast();
        if (!SsQModifications.empty()) {
            ModificationSsQuestionnaire = SsQModifications.back().Numero;
            FModifieSsQuest = std::move(SsQModifications.back().Lue);
            SsQModifications.pop_back();
        }
        // The enclosing questionnaire comes back as it was left; the
        // sub-questionnaire's objects go with the level.
        if (!ListeParamTmp.empty() && !ListeSaisieTmp.empty() && !ListeNodesTmp.empty() &&
            !SsQListQ.isEmpty() && !SsQListQTheme.isEmpty() && !SsQTitreTheme.isEmpty()) {
            // The document and the data file of the level read its
            // questionnaire: they go first.
            FLaListeDeNode = std::move(ListeNodesTmp.back());
            ListeNodesTmp.pop_back();
            FSaisie = std::move(ListeSaisieTmp.back());
            ListeSaisieTmp.pop_back();
            FParam = std::move(ListeParamTmp.back());
            ListeParamTmp.pop_back();
            ListQ = SsQListQ.takeLast();
            ListQTheme = SsQListQTheme.takeLast();
            TitreTheme = SsQTitreTheme.takeLast();
            // AjouteQuestion ignores every number while the questionnaire is not marked open, so
            // the path could not grow without this.
            FParam->SetEstOuvert(true);
        }
        if (!AncQ.isEmpty())
            FQuestion = AncQ.takeLast();
        AfficheQ();
    }
    // Leaving an inner level still leaves the operator in a sub-questionnaire: from level 2 to 1
    // the flag stays true, and from 1 to 0 it becomes false.
    FSsquestionnaire = NiveauSsQuest > 0 ? true : Entrer;
}

void TFoPrinc::SB_PremiereQuestionClick()
{
    SablierBoucle sablier;
    if (FCorrection)
        CorrectionPrem();
    else
        PremQuest();
}

void TFoPrinc::SB_QuestionPrecClick()
{
    SablierBoucle sablier;
    if (FCorrection)
        CorrectionPrec();
    else
        QuestPrec(true);
}

void TFoPrinc::Sb_QuestionSuivClick()
{
    // A table is left through its grid, which checks its obligatory rows.
    if (PC->currentIndex() == PageSaisie && (NouvelAffichage ? Nb2 : Nb)->currentIndex() == PageTableau) {
        ArriveAlaDerniereLigne(GrilleTableau());
        return;
    }
    SablierBoucle sablier;
    if (FCorrection)
        CorrectionSuiv();
    else
        QuestSuiv(true);
}

void TFoPrinc::SB_DerniereQuestionClick()
{
    if (NouvelAffichage && PC->currentIndex() == PageSaisie && Nb2->currentIndex() == PageTableau) {
        // A non-null result from CanClose means the table cannot be left yet, and the move is
        // dropped before any answer is stored.
        SaisieTableau2->setFocus();
        if (SaisieTableau2->CanClose() != nullptr)
            return;
    }
    SablierBoucle sablier;
    if (FCorrection)
        CorrectionDern();
    else
        DernQuest();
}

// Returns true when the key has been used up, false when it should go on to normal handling. The
// order of the tests matters: the transition page takes its keys before the general Page Up and
// Page Down rule.
bool TFoPrinc::FormKeyDown(QKeyEvent* Key)
{
    const int k = Key->key();
    // Qt flags keypad keys with a modifier of their own; removing it lets keypad Enter, Home and
    // End meet the exact modifier tests below.
    const Qt::KeyboardModifiers m = Key->modifiers() & ~Qt::KeypadModifier;
    // The question's media, each while its button is shown.
    const std::pair<int, QPushButton*> medias[] = {{Qt::Key_F3, sb_JoueVideo},
                                                   {Qt::Key_F4, sb_AfficheBitMap},
                                                   {Qt::Key_F5, sb_JoueSon},
                                                   {Qt::Key_F6, sb_AfficheTexte}};
    for (const auto& [touche, bouton] : medias)
        if (k == touche && bouton->isVisibleTo(this)) {
            bouton->click();
            return true;
        }
    const bool transition = PC->currentIndex() == PageTransition;
    if (transition && (k == Qt::Key_PageDown || k == Qt::Key_Return || k == Qt::Key_Enter)) {
        Sb_QuestionSuivClick();
        return true;
    }
    if (transition && k == Qt::Key_PageUp) {
        SB_QuestionPrecClick();
        return true;
    }
    if (m == Qt::ControlModifier && k == Qt::Key_End) {
        SB_DerniereQuestionClick();
        return true;
    }
    if (m == Qt::ControlModifier && k == Qt::Key_Home) {
        SB_PremiereQuestionClick();
        return true;
    }
    if (k == Qt::Key_Delete && Nb->currentIndex() == PageTexte) {
        QListWidget* liste = NouvelAffichage ? lb_Choix2 : lb_Choix;
        QListWidgetItem* choisi = liste->isVisibleTo(this) ? liste->currentItem() : nullptr;
        if (choisi != nullptr && choisi->isSelected()) {
            // takeItem hands ownership of the item to the caller, hence the delete. The key counts
            // as used even when the operator answers no.
            if (LeMessageParle(
                    QStringLiteral("Attention vous allez effacer un choix possible. Voulez-vous continuer ?"),
                    QStringLiteral("Saisie pour Vultar 7"), MB_YESNO) == IDYES)
                delete liste->takeItem(liste->row(choisi));
            return true;
        }
    }
    if (k == Qt::Key_PageDown || k == Qt::Key_PageUp) {
        // A held key or a double press moves one question only.
        const qint64 maintenant = Clock::Current().Now().toMSecsSinceEpoch();
        // After a press at 1000 ms, TimeSafe is 1100: one at 1050 is swallowed, one at 1101 moves
        // again. Ignored presses still return true so that no widget scrolls on them.
        if (maintenant > TimeSafe) {
            TimeSafe = maintenant + 100;
            if (k == Qt::Key_PageDown)
                Sb_QuestionSuivClick();
            else
                SB_QuestionPrecClick();
        }
        return true;
    }
    // Enter moves on only from the two edit fields and without modifiers; elsewhere it is left to
    // the widget that has the focus.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m == Qt::NoModifier &&
        (focusWidget() == Edit1 || focusWidget() == Edit2)) {
        SablierBoucle sablier;
        if (FCorrection)
            CorrectionSuiv();
        else
            QuestSuiv(true);
        return true;
    }
    return false;
}
