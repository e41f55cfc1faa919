// Answering in the table grid: ticks by mouse and digits, moves by arrows,
// Escape, and the in-place editors with their checks and messages.
#include "entry/screens/champreponse.h"
#include "entry/screens/tsaisietableauav.h"

#include "entry/screens/tfrm_saisie_date.h"
#include "entry/screens/tmaskedit.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "platform/tdatetime.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"

#include <cmath>
#include <limits>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSlider>

using namespace reglestableau;

namespace {

// Turns clicks, keys and editor changes into answers held by the questions, and decides when an
// editor may be left. Grid input goes through MouseDown, KeyDown and KeyPress, which find the
// question under the cell and give it the answer code. Editor input comes in through the change
// handlers or through eventFilter, which runs one exit handler on loss of focus. Exit handlers
// record the editor in Last, and those that can refuse a value leave it in FCanClose or give it
// back the focus. Message boxes and focus returns cause further focus events, so FDansSortie is
// raised around them to stop the handlers from calling themselves.
const QString kCaptionTableau = QStringLiteral("Saisie pour Vultar 4");

// The trimmed text as a number (either decimal separator); NaN when it is
// not one.
double LitNombreTableau(const QString& texte)
{
    // A comma counts as the decimal point, so 3,5 reads as 3.5. Since commas simply become points,
    // 1.234,5 turns into 1.234.5 and is rejected as NaN.
    QString t = texte.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && !t.isEmpty() ? v : std::numeric_limits<double>::quiet_NaN();
}

// TMaskEdit is tested before QLineEdit so that a masked field is read through Texte() and not
// text(). An editor of another kind, such as a slider or a list, gives an empty string.
QString TexteEditeurTableau(QWidget* w)
{
    if (auto* m = qobject_cast<TMaskEdit*>(w))
        return m->Texte();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return QString();
}

} // namespace

// ---- grid keys and mouse ------------------------------------------------------

void TSaisieTableauAv::Avance()
{
    // Moves to the first answer of the next row. On the last row the column still goes back to 1,
    // and the owner is told through OnAtteintDerniereLigne if it has set it.
    SetCol(1);
    if (Row() < RowCount() - 1)
        SetRow(Row() + 1);
    else if (OnAtteintDerniereLigne)
        OnAtteintDerniereLigne(this);
}

// A left press on a closed cell selects it and gives its code to the question. Other buttons and
// the title row and column keep the base behaviour.
void TSaisieTableauAv::MouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        TSaisieTableau::MouseDown(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const qint32 c = ColAt(pos.x());
    const qint32 r = RowAt(pos.y());
    if (c < 1 || r < 1) {
        TSaisieTableau::MouseDown(event);
        return;
    }
    const Cellule cel = CelluleEn(c, r);
    auto* q = dynamic_cast<TvultarQuali*>(QuestionDe(cel));
    // Cells holding an editor, and questions that are not closed, take no tick from the grid; the
    // press is dropped without moving the current cell.
    if (q == nullptr || ListeDesComposants.value(cel.IndexListe) != nullptr)
        return;
    ChoisitCellule(c, r);
    // The same call serves Delete in KeyDown to take back an answer already given, so a second
    // click on a ticked cell also goes through it.
    q->AjouterRep(cel.Code);
    if (OnSaisie)
        OnSaisie();
    viewport()->update();
}

// The answer is taken on the press, so the release has nothing left to do and the base handling is
// kept out.
void TSaisieTableauAv::MouseUp(QMouseEvent*) {}

// Key is passed by reference, and setting it to 0 marks it as used. Moves, Delete on a given
// answer and Escape are handled here; the characters that tick an answer are left to KeyPress.
void TSaisieTableauAv::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    try {
        // The question's position along the grid, which is the column when transposed. It starts
        // at 1, while Liste starts at 0.
        const qint32 ligne = ModeInverse ? FCol : Row();
        switch (Key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Key is left untouched on purpose: Enter and Space are acted on in KeyPress, and
            // clearing them here would lose them.
            return;
        case Qt::Key_Delete: {
            // Enter keeps a given single answer: Delete clears the cell's.
            const Cellule cel = CelluleEn(FCol, Row());
            auto* q = dynamic_cast<TvultarQuali*>(QuestionDe(cel));
            if (q != nullptr && q->ARepondu(cel.Code) >= 1) {
                q->AjouterRep(cel.Code);
                Key = 0;
                if (OnSaisie)
                    OnSaisie();
                viewport()->update();
                return;
            }
            TSaisieTableau::KeyDown(Key, Shift);
            return;
        }
        case Qt::Key_Escape:
            // value() gives null outside the list, so Escape on a title does nothing to the
            // questions but is still used up.
            if (TVultarQuestion* q = Liste.value(ligne - 1))
                q->Setnc(true);
            Key = 0;
            viewport()->update();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The bounds keep the current cell out of row 0, which holds titles, and inside the
            // last row. Key is cleared even at the edge, so the base class does not act on the
            // arrow.
            Key == Qt::Key_Up ? (Row() > 1 ? (void)ChoisitCellule(FCol, Row() - 1) : (void)0)
                              : (Row() < RowCount() - 1 ? (void)ChoisitCellule(FCol, Row() + 1) : (void)0);
            Key = 0;
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Same rule across: column 1 is the leftmost a move can reach, since column 0 holds
            // titles.
            Key == Qt::Key_Left ? (FCol > 1 ? (void)ChoisitCellule(FCol - 1, Row()) : (void)0)
                                : (FCol < ColCount() - 1 ? (void)ChoisitCellule(FCol + 1, Row()) : (void)0);
            Key = 0;
            return;
        // Page Down is used up without moving, so the base class does not see it.
        case Qt::Key_PageDown:
            Key = 0;
            return;
        default:
            TSaisieTableau::KeyDown(Key, Shift);
        }
    } catch (...) {
    }
}

// Digits 1 to 9 pick an answer by its position, and Space or Enter answers the current cell. Other
// characters go to the base class.
void TSaisieTableauAv::KeyPress(QChar& Key)
{
    if (Key >= QLatin1Char('1') && Key <= QLatin1Char('9')) {
        const qint32 d = Key.digitValue();
        Key = QChar();
        if (!ModeInverse) {
            // Position 0 is the title, so a grid of 5 columns has answers 1 to 4 and the digit 5
            // is refused. The key is already cleared by then and goes no further.
            if (d >= ColCount())
                return;
            SetCol(d);
        } else {
            if (d >= RowCount())
                return;
            SetRow(d);
        }
        if (d <= LesTableauxJuxtaposes.size()) {
            const Cellule cel = CelluleEn(FCol, Row());
            if (auto* q = dynamic_cast<TvultarQuali*>(QuestionDe(cel))) {
                q->ChoisitRep(cel.Code);
                if (OnSaisie)
                    OnSaisie();
                // Moves on only after a single-answer question in the last joined table. In an
                // earlier table the same row still has answers to take. With two tables, cel.Table
                // must be 1.
                if (q->NbrRep == 1 && cel.Table == NbQuestionsParTableau.size() - 1)
                    Avance();
            }
        }
        viewport()->update();
        return;
    }
    if (Key == QLatin1Char(' ') || Key == QLatin1Char('\r')) {
        Key = QChar();
        // The answer position in either orientation; 0 is a title, and anything past
        // LesTableauxJuxtaposes belongs to no table.
        const qint32 colonne = ModeInverse ? Row() : FCol;
        if (colonne >= 1 && colonne <= LesTableauxJuxtaposes.size()) {
            const Cellule cel = CelluleEn(FCol, Row());
            if (auto* q = dynamic_cast<TvultarQuali*>(QuestionDe(cel))) {
                q->ChoisitRep(cel.Code);
                // With several tables side by side, Space and Enter stay on the row, unlike a
                // digit typed in the last table.
                if (q->NbrRep == 1 && NbQuestionsParTableau.size() == 1)
                    Avance();
            }
        }
        viewport()->update();
        return;
    }
    TSaisieTableau::KeyPress(Key);
}

// ---- focus moves between editors ---------------------------------------------

void TSaisieTableauAv::Selectionne(QWidget* cible)
{
    if (cible == nullptr)
        return;
    // In an active window the editor being left gets its FocusOut during this call, so its exit
    // handler has run before the next line.
    cible->setFocus(Qt::TabFocusReason);
    // Every edit of the table shows its answer selected, as the window's
    // own fields do: typing replaces it instead of going before it.
    ChampReponse::SelectionneTout(cible);
}

// Looks for the next entry that has an editor, skipping null ones. Past the end it tells the owner
// if OnAtteintDerniereLigne is set, and otherwise goes round to the start.
void TSaisieTableauAv::PasseAuSuivant(QWidget* Sender)
{
    qint32 i = qint32(ListeDesComposants.indexOf(Sender));
    // A Sender that is not in the list counts as standing after the last entry, so the search from
    // the start can reach the first editor.
    if (i < 0)
        i = qint32(ListeDesComposants.size());
    QWidget* cible = nullptr;
    for (qint32 k = i + 1; k < ListeDesComposants.size() && cible == nullptr; ++k)
        cible = ListeDesComposants[k];
    if (cible == nullptr) {
        // The owner's callback takes the place of going round, but not for a null Sender, which
        // has no last line to leave.
        if (OnAtteintDerniereLigne && Sender != nullptr) {
            OnAtteintDerniereLigne(this);
            return;
        }
        for (qint32 k = 0; k < i && k < ListeDesComposants.size() && cible == nullptr; ++k)
            cible = ListeDesComposants[k];
    }
    Selectionne(cible);
}

// The mirror of PasseAuSuivant, except that it goes round without telling the owner and ignores an
// unknown Sender.
void TSaisieTableauAv::PasseAuPrecedant(QWidget* Sender)
{
    const qint32 i = qint32(ListeDesComposants.indexOf(Sender));
    if (i < 0)
        return;
    QWidget* cible = nullptr;
    for (qint32 k = i - 1; k >= 0 && cible == nullptr; --k)
        cible = ListeDesComposants[k];
    // Runs from the end down to i itself, so a lone editor finds itself again and just has its
    // content selected.
    for (qint32 k = qint32(ListeDesComposants.size()) - 1; k >= i && cible == nullptr; --k)
        cible = ListeDesComposants[k];
    Selectionne(cible);
}

bool TSaisieTableauAv::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* w = qobject_cast<QWidget*>(watched);
    // A list widget receives some events through an inner child widget. Such a child is replaced
    // by the list, which is the widget known to ListeDesComposants.
    if (auto* l = w != nullptr ? qobject_cast<QListWidget*>(w->parentWidget()) : nullptr)
        if (ListeDesComposants.contains(l))
            w = l;
    if (w == nullptr || !ListeDesComposants.contains(w))
        return TSaisieTableau::eventFilter(watched, event);
    // Leaving a cell stores its value: a refusal of the model is reported
    // and the grid stays with what was typed.
    bool avale = false;
    // The work runs in a lambda, so a return inside it leaves just the lambda. avale carries out
    // whether the event is to be swallowed.
    GardeCommande([&] {
        // This property, set on the editor, picks the exit handler below. Without it toInt() gives
        // 0 and leaving the editor runs no handler.
        const int sortie = w->property("SortieTableau").toInt();
        switch (event->type()) {
        case QEvent::FocusIn:
            ObjectEnter(w);
            if (qobject_cast<QSlider*>(w) != nullptr)
                w->setProperty("CurseurVisible", true);
            break;
        case QEvent::FocusOut: {
            const auto raison = static_cast<QFocusEvent*>(event)->reason();
            // Focus lost to a message box or a popup is no exit; nor is a
            // change this grid makes itself while it checks a value.
            if (FDansSortie || EnConstruction || raison == Qt::ActiveWindowFocusReason ||
                raison == Qt::PopupFocusReason)
                break;
            // While its drop-down list is open the combo box has lost the focus without being
            // left, so its value is not stored yet.
            if (auto* c = qobject_cast<QComboBox*>(w); c != nullptr && c->view()->isVisible())
                break;
            switch (sortie) {
            case 1:
                EditTextExit(w);
                break;
            case 2:
                ComboTextChange(w);
                break;
            case 3:
                ExitListBox(w);
                break;
            case 4:
                TrackBarChange(w);
                break;
            case 5:
                EditNumExit(w);
                break;
            case 6:
                EditDateExit(w);
                break;
            case 7:
                EditHeureExit(w);
                break;
            default:
                break;
            }
            break;
        }
        case QEvent::KeyPress: {
            // Combo boxes and lists need Enter and the arrows for their own choices, so these keys
            // do not move between editors there.
            if (qobject_cast<QComboBox*>(w) != nullptr || qobject_cast<QListWidget*>(w) != nullptr)
                break;
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
                avale = true;
                PasseAuSuivant(w);
                return;
            }
            if (k == Qt::Key_Up) {
                avale = true;
                PasseAuPrecedant(w);
                return;
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            // Only editors whose exit handler is EditDateExit open the date dialogue on a double
            // click.
            if (sortie == 6) {
                avale = true;
                EditDateDblClick(w);
                return;
            }
            break;
        default:
            break;
        }
    });
    // Returning true ends the event here. Focus events never set avale, so the editor still
    // receives them and keeps its own focus state right.
    if (avale)
        return true;
    return TSaisieTableau::eventFilter(watched, event);
}

// ---- editor handlers -------------------------------------------------------------

TVultarQuestion* TSaisieTableauAv::QuestionDeEditeur(QWidget* Sender) const
{
    const qint32 i = qint32(ListeDesComposants.indexOf(Sender));
    return i >= 0 ? Liste.value(i) : nullptr;
}

// The obligation comes from the question's definition; a null question, or one without a
// definition, counts as optional.
bool TSaisieTableauAv::Obligatoire(TVultarQuestion* q) const
{
    const TStxQuestionP* s = q != nullptr ? q->VoirQuestion() : nullptr;
    return s != nullptr && s->Obligatoire;
}

void TSaisieTableauAv::Message(const QString& texte)
{
    // The box takes the focus from the editor, and the flag keeps eventFilter from treating that
    // as an exit. The former value is put back rather than false, because a caller may already
    // have raised the flag.
    const bool avant = FDansSortie;
    FDansSortie = true;
    ShowMessageBox(texte, kCaptionTableau, MB_OK);
    FDansSortie = avant;
}

void TSaisieTableauAv::RendFocus(QWidget* editeur)
{
    if (editeur == nullptr)
        return;
    // Taking the focus back makes another editor lose it. With the flag up, that editor's exit
    // check is skipped, and two refused editors cannot send the focus back and forth.
    const bool avant = FDansSortie;
    FDansSortie = true;
    try {
        editeur->setFocus(Qt::OtherFocusReason);
        // The refused value selected: what is typed next replaces it.
        ChampReponse::SelectionneToutApres(editeur);
    } catch (...) {
    }
    FDansSortie = avant;
}

// Shows the help text of the question being entered. LePanelInformation is a QPointer, so it tests
// as null once the label is destroyed.
void TSaisieTableauAv::ObjectEnter(QWidget* Sender)
{
    try {
        TVultarQuestion* q = QuestionDeEditeur(Sender);
        if (q != nullptr && LePanelInformation)
            LePanelInformation->setText(q->Information2());
    } catch (...) {
    }
}

void TSaisieTableauAv::EditTextChange(QWidget* Sender)
{
    TVultarQuestion* q = QuestionDeEditeur(Sender);
    auto* e = qobject_cast<QLineEdit*>(Sender);
    if (q == nullptr || e == nullptr || EnConstruction)
        return;
    try {
        // An emptied field is stored as no answer instead of an empty string.
        if (e->text().isEmpty())
            q->SetNSP(true);
        else
            q->SetString(e->text());
    } catch (...) {
        // The question refused the text, so the field returns to the stored value. Signals are
        // blocked, or setText would bring the code straight back here.
        const QSignalBlocker bloque(e);
        e->setText(q->GetAsString());
    }
}

void TSaisieTableauAv::MaskEditTextChange(QWidget* Sender)
{
    TVultarQuestion* q = QuestionDeEditeur(Sender);
    auto* m = qobject_cast<TMaskEdit*>(Sender);
    if (q == nullptr || m == nullptr || EnConstruction)
        return;
    try {
        q->SetString(m->Texte());
        // Set after the text, and in both directions: a blank field marks no answer, while a
        // filled one clears that mark. A refusal is ignored here, leaving the half-typed text in
        // place.
        q->SetNSP(m->Texte().trimmed().isEmpty());
    } catch (...) {
    }
}

void TSaisieTableauAv::EditTextExit(QWidget* Sender)
{
    if (EnConstruction)
        return;
    Last = Sender;
    try {
        TVultarQuestion* q = QuestionDeEditeur(Sender);
        if (q == nullptr)
            return;
        const QString texte = TexteEditeurTableau(Sender);
        q->SetString(texte);
        // Reached only if SetString did not throw, so a refused text leaves FCanClose as it was.
        FCanClose = nullptr;
        if (texte.trimmed().isEmpty()) {
            q->SetNSP(true);
            // The obligatory field is noted in FCanClose without a message and without taking the
            // focus back, unlike the number and date exits.
            if (Obligatoire(q))
                FCanClose = Sender;
        }
    } catch (...) {
    }
}

void TSaisieTableauAv::ComboTextChange(QWidget* Sender)
{
    TVultarQuestion* q = QuestionDeEditeur(Sender);
    auto* c = qobject_cast<QComboBox*>(Sender);
    if (q == nullptr || c == nullptr || EnConstruction)
        return;
    QString texte = c->currentText();
    // Trailing spaces would make a known label look new in the comparison below.
    while (texte.endsWith(QLatin1Char(' ')))
        texte.chop(1);
    try {
        const QStringList libelles = q->Getreponses().ToQStringList();
        // A label unknown to the question is added only when BlockEnrichi() agrees. It goes into
        // the question before SetString is called with it, and into the combo box with signals
        // blocked so that adding and selecting it does not call this handler again.
        if (!texte.isEmpty() && !libelles.contains(texte) && ParamP != nullptr && ParamP->BlockEnrichi()) {
            q->AjouteEnrichissement(texte);
            ParamP->DeBlockEnrichi();
            const QSignalBlocker bloque(c);
            c->addItem(texte);
            c->setCurrentIndex(c->count() - 1);
        }
        q->SetString(texte);
    } catch (...) {
        // After a refusal the combo box shows the stored answer again, silently, for the same
        // reason.
        const QSignalBlocker bloque(c);
        c->setCurrentText(q->GetAsString());
    }
}

// Copies the side list's current line into the editor left last, as recorded in Last by the exit
// handlers. Masked fields and editors without a text line are passed over.
void TSaisieTableauAv::LbChoixTab()
{
    auto* e = qobject_cast<QLineEdit*>(Last.data());
    if (e == nullptr || qobject_cast<TMaskEdit*>(e) != nullptr || LbTabText == nullptr ||
        LbTabText->currentItem() == nullptr)
        return;
    e->setText(LbTabText->currentItem()->text());
    e->setFocus();
}

// Checks a number while it is being typed, so it speaks up only for what more typing cannot
// repair.
void TSaisieTableauAv::EditNumChange(QWidget* Sender)
{
    auto* q = dynamic_cast<TvultarQuanti*>(QuestionDeEditeur(Sender));
    if (q == nullptr || EnConstruction)
        return;
    QString texte = TexteEditeurTableau(Sender);
    if (q->MetReponse(texte))
        return;
    // The field is read again because MetReponse receives texte as a changeable string and may
    // have put something else in it.
    const QString brut = TexteEditeurTableau(Sender).trimmed();
    const double x = LitNombreTableau(brut);
    if (std::isnan(x)) {
        // A lone sign or point is the start of a number, not an error.
        if (!brut.isEmpty() && brut != QStringLiteral("-") && brut != QStringLiteral(".") &&
            brut != QStringLiteral("-.")) {
            Message(QStringLiteral("Veuillez indiquer un nombre valide."));
            RendFocus(Sender);
        }
    } else if (x > q->max) {
        // Too large is reported at once, but a value that is too small stays silent: with a
        // minimum of 10, the 1 of 15 has to pass. EditNumExit checks both bounds.
        Message(q->TexteBorne(false));
        RendFocus(Sender);
    }
}

// The final check of a number. FCanClose ends as null when the value is accepted or as Sender when
// it is not, and that alone decides whether the focus comes back.
void TSaisieTableauAv::EditNumExit(QWidget* Sender)
{
    auto* q = dynamic_cast<TvultarQuanti*>(QuestionDeEditeur(Sender));
    if (q == nullptr || EnConstruction)
        return;
    Last = Sender;
    const QString brut = TexteEditeurTableau(Sender).trimmed();
    // An empty field is accepted by the question as "no answer": an
    // obligatory one must still keep the focus.
    if (brut.isEmpty()) {
        q->SetNSP(true);
        FCanClose = Obligatoire(q) ? Sender : nullptr;
    } else {
        QString texte = TexteEditeurTableau(Sender);
        if (q->MetReponse(texte)) {
            FCanClose = nullptr;
        } else {
            const double x = LitNombreTableau(brut);
            FCanClose = Sender;
            // The message follows the cause. With bounds 10 and 50, 5 asks TexteBorne for the
            // lower one and 60 for the upper; a number within bounds but still refused shows the
            // text left in texte by MetReponse.
            if (std::isnan(x))
                Message(QStringLiteral("Veuillez indiquer un nombre valide."));
            else if (x > q->max || x < q->Min)
                Message(q->TexteBorne(x < q->Min));
            else
                Message(texte);
        }
    }
    if (FCanClose)
        RendFocus(FCanClose);
}

void TSaisieTableauAv::TrackBarChange(QWidget* Sender)
{
    auto* q = dynamic_cast<TvultarQuanti*>(QuestionDeEditeur(Sender));
    auto* s = qobject_cast<QSlider*>(Sender);
    if (q == nullptr || s == nullptr || EnConstruction)
        return;
    try {
        s->setProperty("CurseurVisible", true);
        // The slider moves in whole steps, so the value is scaled by the question's decimals:
        // position 125 with Decimal at 1 gives 12.5.
        const double valeur = s->value() / std::pow(10.0, q->Decimal);
        q->SetString(QString::number(valeur));
        s->setToolTip(q->GetAsString());
    } catch (...) {
    }
}

void TSaisieTableauAv::EditDateExit(QWidget* Sender)
{
    auto* q = dynamic_cast<TvultarDate*>(QuestionDeEditeur(Sender));
    if (q == nullptr || EnConstruction)
        return;
    q->regroupe = 5;
    // Starts out as refused, and each accepting path clears it. An exception on the way therefore
    // keeps the operator on the field.
    FCanClose = Sender;
    Last = Sender;
    const QString texte = TexteEditeurTableau(Sender);
    try {
        if (!texte.trimmed().isEmpty()) {
            q->SetString(texte);
            if (q->TexteVide()) {
                // Read as typed at the keyboard (the digits alone of its
                // form too); else the question's own refusal says what is
                // wrong and how to type it.
                QString refus = texte;
                if (q->MetReponse(refus))
                    FCanClose = nullptr;
                else
                    Message(refus);
            } else {
                const QDate d = DoubleToDateTime(q->GetAsreal()).date();
                // Builds the number form in which GetMin and GetMax are compared: year times
                // 10000, plus 305 for day 5 of month 3. Ordering these numbers orders the dates. A
                // maximum of 0 means no upper bound.
                const qint32 v = d.year() * 10000 + d.month() * 100 + d.day();
                if (v < q->GetMin())
                    Message(q->TexteBorne(true));
                else if (q->GetMax() > 0 && v > q->GetMax())
                    Message(q->TexteBorne(false));
                else
                    FCanClose = nullptr;
            }
        } else {
            q->SetNSP(true);
            if (Obligatoire(q))
                Message(QStringLiteral("Réponse obligatoire"));
            else
                FCanClose = nullptr;
        }
    } catch (...) {
    }
    if (FCanClose)
        RendFocus(FCanClose);
}

void TSaisieTableauAv::EditDateDblClick(QWidget* Sender)
{
    auto* q = dynamic_cast<TvultarDate*>(QuestionDeEditeur(Sender));
    auto* e = qobject_cast<QLineEdit*>(Sender);
    if (q == nullptr || e == nullptr)
        return;
    auto* dialogue = new Tfrm_Saisie_Date(window());
    try {
        // The dialogue takes the focus from the editor, so the flag keeps EditDateExit from
        // running on the unfinished value.
        const bool avant = FDansSortie;
        FDansSortie = true;
        const bool ok = dialogue->Execute(e->text());
        FDansSortie = avant;
        if (ok) {
            // An out-of-range choice is reported but still written to the field, where
            // EditDateExit tests it against the bounds when the field is left.
            if (dialogue->DateVul < q->GetMin())
                Message(q->TexteBorne(true));
            else if (q->GetMax() > 0 && dialogue->DateVul > q->GetMax())
                Message(q->TexteBorne(false));
            e->setText(dialogue->LaDate);
        }
    } catch (...) {
    }
    delete dialogue;
}

void TSaisieTableauAv::EditHeureExit(QWidget* Sender)
{
    auto* q = dynamic_cast<TvultarHeure*>(QuestionDeEditeur(Sender));
    if (q == nullptr || EnConstruction)
        return;
    q->regroupe = 9;
    Last = Sender;
    const QString texte = TexteEditeurTableau(Sender).trimmed();
    try {
        if (!texte.isEmpty()) {
            // Seconds are optional: the longer form is tried first, then hours and minutes. 8:30
            // fails the first, passes the second and gives 30600 seconds, the unit Min and Max are
            // compared in.
            const QTime t = QTime::fromString(texte, QStringLiteral("H:m:s")).isValid()
                                ? QTime::fromString(texte, QStringLiteral("H:m:s"))
                                : QTime::fromString(texte, QStringLiteral("H:m"));
            const qint32 secondes = t.isValid() ? t.msecsSinceStartOfDay() / 1000 : -1;
            if (!t.isValid()) {
                Message(QStringLiteral("Valeur incorrecte"));
                FCanClose = Sender;
            } else if (secondes < q->Min) {
                Message(q->TexteBorne(true));
                FCanClose = Sender;
            } else if (q->Max > 0 && secondes > q->Max) {
                Message(q->TexteBorne(false));
                FCanClose = Sender;
            } else {
                // The question receives the time only after the format and both bounds have
                // passed.
                FCanClose = nullptr;
                q->SetString(texte);
            }
        } else {
            FCanClose = nullptr;
            q->SetNSP(true);
        }
    } catch (...) {
    }
    if (FCanClose)
        RendFocus(FCanClose);
}

void TSaisieTableauAv::EditHeureChange(QWidget* Sender)
{
    auto* q = dynamic_cast<TvultarHeure*>(QuestionDeEditeur(Sender));
    if (q == nullptr || EnConstruction)
        return;
    q->regroupe = 9;
    const QString texte = TexteEditeurTableau(Sender).trimmed();
    try {
        if (!texte.isEmpty()) {
            // Blocks before the attempt, so a text that SetString refuses by throwing stays
            // blocked. Unlike EditHeureExit this shows no message, since the time may be half
            // typed.
            FCanClose = Sender;
            q->SetString(texte);
            const qint32 v = q->GetAsInteger();
            if (v >= q->Min && v <= q->Max)
                FCanClose = nullptr;
        } else {
            q->SetNSP(true);
            FCanClose = Obligatoire(q) ? Sender : nullptr;
        }
    } catch (...) {
    }
}

void TSaisieTableauAv::ExitListBox(QWidget* Sender)
{
    auto* q = dynamic_cast<TvultarQuali*>(QuestionDeEditeur(Sender));
    auto* l = qobject_cast<QListWidget*>(Sender);
    if (q == nullptr || l == nullptr)
        return;
    Last = Sender;
    qint32 prises = 0;
    // In the order the operator sees them, top first.
    for (int i = 0; i < l->count() && prises < q->NbrRep; ++i)
        if (l->item(i)->isSelected())
            q->rep[size_t(prises++)] = quint8(i + 1);
    q->LeNbRep = quint8(prises);
    q->SetTypeRep(quint8(prises));
    const TStxQuali* s = q->VoirQuali();
    // The choices are stored before this test, so too few of them are kept while the focus goes
    // back to the list. A minimum of 0 or 1 is not enforced here.
    if (s != nullptr && s->Min > 1 && prises < s->Min) {
        Message(QStringLiteral("Vous devez saisir au moins %1 réponses").arg(s->Min));
        RendFocus(Sender);
    }
}
