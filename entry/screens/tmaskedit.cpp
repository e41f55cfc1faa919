#include "entry/screens/tmaskedit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent)
{
    // The context menu's cut, paste and delete remove characters: the
    // places are set back at once.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (FMasque.EstVide() || text().size() == FMasque.Longueur())
            return;
        const qint32 pos = qint32(cursorPosition());
        setText(TexteAuMasque());
        setCursorPosition(qMin(pos, FMasque.Longueur()));
    });
}

void TMaskEdit::SetEditMask(const QString& Masque)
{
    const QString valeur = Texte();
    FMasqueTexte = Masque;
    FMasque = TMasqueSaisie(Masque);
    // A drop would insert characters, shifting the places.
    setAcceptDrops(FMasque.EstVide());
    SetTexte(valeur);
}

QString TMaskEdit::Texte() const
{
    return FMasque.EstVide() ? text() : FMasque.Texte(text());
}

void TMaskEdit::SetTexte(const QString& Valeur)
{
    if (FMasque.EstVide()) {
        setMaxLength(FLongueurSansMasque);
        setText(Valeur);
        return;
    }
    setMaxLength(FMasque.Longueur());
    setText(FMasque.Affiche(Valeur));
    setCursorPosition(0);
}

void TMaskEdit::SetLongueurSansMasque(qint32 Longueur)
{
    FLongueurSansMasque = Longueur;
    if (FMasque.EstVide())
        setMaxLength(Longueur);
}

QString TMaskEdit::TexteAuMasque() const
{
    // Whatever reached the field some other way is brought back to the
    // mask's places: every later write indexes them.
    const QString t = text();
    return t.size() == FMasque.Longueur() ? t : FMasque.Affiche(FMasque.Texte(t));
}

void TMaskEdit::BlanchitSelection()
{
    QString t = TexteAuMasque();
    const qint32 debut = qint32(selectionStart());
    const qint32 fin = debut + qint32(selectedText().size());
    for (qint32 i = qMax(debut, 0); i < fin && i < t.size(); ++i)
        if (FMasque.EstChiffre(i))
            t[i] = FMasque.Blanc();
    setText(t);
    setCursorPosition(qBound(0, debut, qint32(t.size())));
}

bool TMaskEdit::TapeChiffres(const QString& Frappe)
{
    QString t = TexteAuMasque();
    qint32 pos = qint32(cursorPosition());
    const qint32 longueur = qint32(t.size());
    bool place = false;
    for (const QChar c : Frappe) {
        if (!c.isDigit())
            continue;
        while (pos < longueur && !FMasque.EstChiffre(pos))
            ++pos;
        if (pos >= longueur)
            break;
        t[pos] = c;
        ++pos;
        place = true;
    }
    while (pos < longueur && !FMasque.EstChiffre(pos))
        ++pos;
    setText(t);
    setCursorPosition(qMin(pos, longueur));
    return place;
}

void TMaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (FMasque.EstVide()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Places are blanked, never removed: the text keeps the mask's length
    // whatever the key, so that a digit always finds its place.
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A key held with Ctrl or Alt is a command (select all), not typing,
    // whatever text it carries.
    const bool commande = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    const QString frappe = commande ? QString() : event->text();
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Delete) ||
        event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord) ||
        event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine) ||
        event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (hasSelectedText()) {
            if (event->matches(QKeySequence::Cut))
                QGuiApplication::clipboard()->setText(selectedText());
            BlanchitSelection();
            return;
        }
        const QString t = TexteAuMasque();
        qint32 p = qint32(cursorPosition());
        if (event->key() == Qt::Key_Backspace) {
            --p;
            while (p >= 0 && !FMasque.EstChiffre(p))
                --p;
        } else if (event->key() == Qt::Key_Delete &&
                   (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            while (p < t.size() && !FMasque.EstChiffre(p))
                ++p;
        } else {
            // Word and line deletions have nothing more to blank than the
            // selection; without one they do nothing.
            return;
        }
        if (p >= 0 && p < t.size()) {
            QString blanchi = t;
            blanchi[p] = FMasque.Blanc();
            const qint32 curseur = qint32(cursorPosition());
            setText(blanchi);
            // Backspace steps back onto the place it emptied; Delete stays.
            setCursorPosition(event->key() == Qt::Key_Backspace ? p : curseur);
        }
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        const QString colle = QGuiApplication::clipboard()->text();
        if (hasSelectedText())
            BlanchitSelection();
        if (!TapeChiffres(colle))
            emit inputRejected();
        return;
    }
    // The line edit's own history would bring back texts of other lengths.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return;
    if (frappe.size() == 1 && frappe.at(0).isPrint()) {
        // A selection is replaced by what is typed, as in any edit.
        if (hasSelectedText())
            BlanchitSelection();
        // Refused as the line edit refuses: a full field or a letter in a
        // field of digits.
        if (!frappe.at(0).isDigit() || !TapeChiffres(frappe))
            emit inputRejected();
        return;
    }
    // Moves and shortcuts go on; other characters have no place to go.
    if (frappe.isEmpty() || !frappe.at(0).isPrint()) {
        QLineEdit::keyPressEvent(event);
        // Any key the line edit handled otherwise still leaves the mask's
        // length.
        if (text().size() != FMasque.Longueur()) {
            const qint32 pos = qint32(cursorPosition());
            setText(TexteAuMasque());
            setCursorPosition(qMin(pos, FMasque.Longueur()));
        }
    }
}
