#pragma once
#include "entry/options/masquesaisie.h"

#include <QLineEdit>

// A single-line edit typing through an edit mask of the studies' syntax:
// digits fill the digit places in order, literals are stepped over,
// Backspace empties the place before the cursor, Delete the one after it;
// a selection cut, deleted or typed over has its digit places emptied, a
// paste types its digits from the cursor. The text always keeps the mask's
// length. Without a mask it is a plain edit.
class TMaskEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    QString EditMask() const { return FMasqueTexte; }
    // Keeps the stored text across the change of mask.
    void SetEditMask(const QString& Masque);
    // The stored text: literals as the mask says, empty places as blanks.
    QString Texte() const;
    void SetTexte(const QString& Valeur);
    // Without a mask: the characters the edit takes, kept across SetTexte
    // (32767 unless set). With a mask the mask's length rules.
    void SetLongueurSansMasque(qint32 Longueur);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString TexteAuMasque() const;
    void BlanchitSelection();
    // Writes the digits of `Frappe` into the places from the cursor on,
    // those beyond the last place being dropped; false when none found a
    // place.
    bool TapeChiffres(const QString& Frappe);

    QString FMasqueTexte;
    TMasqueSaisie FMasque;
    qint32 FLongueurSansMasque = 32767;
};
