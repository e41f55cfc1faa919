#pragma once
#include "entry/touch/touchesclavier.h"

#include <functional>
#include <QFrame>

class QLabel;
class QLineEdit;

// The on-screen QWERTY keyboard: one picture with a transparent zone over
// each key (the zones keep the design's names). It is also the one path by
// which a touch question control receives characters: the form hands it the
// physical keyboard's characters, and it sends them to the control bound to
// it.
class TClavierVirtuel : public QFrame
{
    Q_OBJECT

public:
    using TOnNewChar = std::function<void(QObject* Sender, QChar ch, TcharSpecial charSpecial)>;
    using TOnEnterChar = std::function<void(QObject* Sender)>;

    explicit TClavierVirtuel(QWidget* parent = nullptr);

    // Clears every mode flag, then makes `handler` (of `owner`) the
    // character event.
    void SetOnNewChar(TOnNewChar handler, QObject* owner);
    void SetOnEnterChar(TOnEnterChar handler) { FOnEnterChar = std::move(handler); }
    QObject* OwnerOnNewChar() const { return FOwner; }
    void DoOnNewChar(QObject* Sender, QChar ch, TcharSpecial charSpecial);
    void DoOnEnterChar(QObject* Sender);
    // The key's text in the shown case (unchanged in digits mode), sent as an
    // ordinary character.
    void ToucheVirtuelle(const QString& texte);
    // Sizes the frame to its panel; from then on a double touch on a key
    // counts as a second touch.
    void Init();
    void AjusteTaille();

    bool Majuscule() const;
    // What a touch on the zone named `zone` does.
    void ToucheClic(const QString& zone);

    QWidget* PanelQwerty = nullptr;
    QLabel* ImageQwerty = nullptr;
    QLabel* iMajQOff = nullptr;
    QLabel* iMajQOn = nullptr;

    QLineEdit* FEdit = nullptr; // never written here
    QWidget* LePanel = nullptr;
    bool bLettres = false;
    bool bChiffres = false;
    bool bAutres = false;
    bool bHeure = false;
    bool bDate = false;

private:
    TOnNewChar FOnNewChar;
    TOnEnterChar FOnEnterChar;
    QObject* FOwner = nullptr;
};
