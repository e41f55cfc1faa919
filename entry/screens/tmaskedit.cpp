#include "entry/screens/tmaskedit.h"

#include <QKeyEvent>

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {}

void TMaskEdit::SetEditMask(const QString& Masque)
{
    const QString valeur = Texte();
    FMasqueTexte = Masque;
    FMasque = TMasqueSaisie(Masque);
    SetTexte(valeur);
}

QString TMaskEdit::Texte() const
{
    return FMasque.EstVide() ? text() : FMasque.Texte(text());
}

void TMaskEdit::SetTexte(const QString& Valeur)
{
    if (FMasque.EstVide()) {
        setMaxLength(32767);
        setText(Valeur);
        return;
    }
    setMaxLength(FMasque.Longueur());
    setText(FMasque.Affiche(Valeur));
    setCursorPosition(0);
}

void TMaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (FMasque.EstVide()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString t = text();
    qint32 pos = cursorPosition();
    const QString frappe = event->text();
    if (event->key() == Qt::Key_Backspace) {
        qint32 p = pos - 1;
        while (p >= 0 && !FMasque.EstChiffre(p))
            --p;
        if (p >= 0) {
            t[p] = FMasque.Blanc();
            setText(t);
            setCursorPosition(p);
        }
        return;
    }
    if (frappe.size() == 1 && frappe.at(0).isDigit()) {
        while (pos < FMasque.Longueur() && !FMasque.EstChiffre(pos))
            ++pos;
        if (pos < FMasque.Longueur()) {
            t[pos] = frappe.at(0);
            ++pos;
            while (pos < FMasque.Longueur() && !FMasque.EstChiffre(pos))
                ++pos;
            setText(t);
            setCursorPosition(pos);
        }
        return;
    }
    // Moves and shortcuts go on; other characters have no place to go.
    if (frappe.isEmpty() || !frappe.at(0).isPrint())
        QLineEdit::keyPressEvent(event);
}
