#pragma once
// The "Indication" window: a question's help text in a small white window
// that stays on top, one of its corners pinned to an anchor point of the main
// window. Closing it only hides it.
#include <QWidget>

class QPlainTextEdit;

class TInfoPopup : public QWidget
{
    Q_OBJECT

public:
    // `Proprietaire` is the window whose coordinates the anchor is given in.
    explicit TInfoPopup(QWidget* Proprietaire);

    // Shows `s`, sized to its lines, at the anchor.
    void Affiche(const QString& s);
    // Puts the corner named by Ancre on the anchor: 0 top left, 1 top right,
    // 2 bottom left, 3 bottom right; any other value leaves the window where
    // it is.
    void Repositionne();
    // Sets the anchor point for the corner Ancre names: Haut for the top
    // corners, Bas for the bottom ones, 12 pixels from the left or 15 from
    // Largeur; any other Ancre leaves the point as it was.
    void PlaceBase(qint32 Haut, qint32 Bas, qint32 Largeur);

    // Anchor point in the owner's coordinates: BaseH vertical, BaseV
    // horizontal.
    qint32 BaseH = 0;
    qint32 BaseV = 0;
    qint32 Ancre = 0;
    QPlainTextEdit* Memo1;

private:
    QWidget* FProprietaire;
};
