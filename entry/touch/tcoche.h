#pragma once
#include "platform/tfont.h"

#include <functional>
#include <QLabel>

// One touch box: an answer box of a closed question (checked or not) or a
// key of a keypad (pressed or not, with its label drawn on it). Boxes draw
// from four pictures shared by every box of the entry form.
class TCoche : public QLabel
{
public:
    struct TImagesPartagees
    {
        QPixmap Coche, DeCoche, Texte, TexteDown;
    };
    static TImagesPartagees& Images();

    explicit TCoche(QWidget* parent = nullptr);

    bool Checked() const { return FChecked; }
    void SetChecked(bool v);
    bool Appuye() const { return FAppuye; }
    void SetAppuye(bool v);

    qint32 numQuest = 0;
    // Answer number (1 for the first) of a box; the character code of a key,
    // or -3 delete, -5 space.
    qint32 numRep = 0;
    QString StrImageChecked, StrImageUnChecked, StrTexte, StrTexteDown;
    TFont Police;
    QPoint EcartTexte;

    std::function<void(TCoche*)> OnClick;
    std::function<void(TCoche*)> OnMouseDown;
    std::function<void(TCoche*)> OnMouseUp;

    // Draws a key's label centred on `image`, moved by `ecart`: the
    // character, or "Esp" and "Supp" at half size for space and delete.
    static void DessineTexteCoche(qint32 code, QPixmap& image, const TFont& police, QPoint ecart);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool FChecked = false;
    bool FAppuye = false;
    bool FPresse = false;
};
