#pragma once
#include "entry/screens/tmaskedit.h"

class QMenu;

// One answer field of the keyed entry screen: a masked edit that knows the
// row, question and answer slot it belongs to.
class TMonMask : public TMaskEdit
{
    Q_OBJECT

public:
    explicit TMonMask(QWidget* parent = nullptr);

    // Text masks ("c" places) take any character: the field is then a plain
    // edit limited to `Longueur` characters.
    void SetMasqueKilo(const QString& Masque, qint32 Longueur);
    // The text with every "_" as a blank.
    QString LeTexte() const;
    qint32 LongueurReel() const { return qint32(LeTexte().trimmed().size()); }
    bool PositionFin() const { return cursorPosition() >= Longueur; }
    // A free text ("c" places): any character, at most `Longueur` of them.
    bool TexteLibre() const { return FTexteLibre; }

    // A value shown, never typed (a computed question's): whole when it fits
    // the field, else cut on the right with an ellipsis, so that it never
    // reads as another number; the whole value is the tooltip.
    void MontreValeur(const QString& Valeur);

    bool NonConcerne() const;
    void SetNonConcerne(bool Value);
    // History look; `Ancien` also marks the field as a stored respondent's.
    void Desactive(bool Ancien);
    void Reactive();
    bool EstDesactive() const { return FDesactive; }

    bool QualiEnrichissable = false;
    bool IsMultiple = false;
    bool Obligatoire = false;
    bool Old = false;
    qint32 Individu = 0;
    qint32 Reponse = 1;  // 1-based slot
    qint32 Question = 0; // 1-based
    qint32 Longueur = 0;
    QMenu* PopupEnrichi = nullptr;

signals:
    void Entree(TMonMask* Champ);
    void Clic(TMonMask* Champ);
    void DoubleClic(TMonMask* Champ);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Couleur(const QColor& c);
    bool FDesactive = false;
    bool FTexteLibre = false;
};
