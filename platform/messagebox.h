#pragma once
#include <functional>
#include <QString>
#include <QtGlobal>

// The message box every subsystem uses to inform the user or ask a question.
// Flags and results keep the Windows values because callers (and stored
// settings) are written in terms of them: ask with MB_YESNO, go on when the
// answer is IDYES.

// Button sets (low nibble of the flags).
constexpr quint16 MB_OK = 0x0000;
constexpr quint16 MB_OKCANCEL = 0x0001;
constexpr quint16 MB_ABORTRETRYIGNORE = 0x0002;
constexpr quint16 MB_YESNOCANCEL = 0x0003;
constexpr quint16 MB_YESNO = 0x0004;
constexpr quint16 MB_RETRYCANCEL = 0x0005;
constexpr quint16 MB_TYPEMASK = 0x000F;

// Icons (second nibble).
constexpr quint16 MB_ICONHAND = 0x0010;
constexpr quint16 MB_ICONERROR = MB_ICONHAND;
constexpr quint16 MB_ICONSTOP = MB_ICONHAND;
constexpr quint16 MB_ICONQUESTION = 0x0020;
constexpr quint16 MB_ICONEXCLAMATION = 0x0030;
constexpr quint16 MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr quint16 MB_ICONASTERISK = 0x0040;
constexpr quint16 MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr quint16 MB_ICONMASK = 0x00F0;

// Default button (third nibble): first, second or third button of the set.
constexpr quint16 MB_DEFBUTTON1 = 0x0000;
constexpr quint16 MB_DEFBUTTON2 = 0x0100;
constexpr quint16 MB_DEFBUTTON3 = 0x0200;
constexpr quint16 MB_DEFMASK = 0x0F00;

// Pressed button identifiers.
constexpr qint32 IDOK = 1;
constexpr qint32 IDCANCEL = 2;
constexpr qint32 IDABORT = 3;
constexpr qint32 IDRETRY = 4;
constexpr qint32 IDIGNORE = 5;
constexpr qint32 IDYES = 6;
constexpr qint32 IDNO = 7;

// Caption of the program's own questions and warnings.
inline const QString SCaptionSaisie = QStringLiteral("Saisie pour Vultar 7");

// Shows a modal message box owned by the application's active window and
// returns the identifier of the button pressed. An empty caption gives an
// empty title bar.
qint32 ShowMessageBox(const QString& text, const QString& caption, quint16 flags);

// The same with the program's caption "Saisie pour Vultar 7".
qint32 ShowMessageBox(const QString& text, quint16 flags = MB_OK);

// Identifier of the button the box answers with when the user only presses
// Enter: the default button of the flags' button set (MB_DEFBUTTONn), the
// first button when the set has fewer.
qint32 DefaultMessageBoxButton(quint16 flags);

// --- Seam ---------------------------------------------------------------------
// Tests (and any host without a screen) replace the real box by a handler.

struct MessageBoxRequest
{
    QString Text;
    QString Caption;
    quint16 Flags = MB_OK;

    bool operator==(const MessageBoxRequest&) const = default;
};

using MessageBoxHandler = std::function<qint32(const MessageBoxRequest&)>;

// Installs a handler and returns the previous one; an empty handler restores
// the real message box.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The real box, whatever handler is installed (for the few tests that drive it).
qint32 ShowQtMessageBox(const MessageBoxRequest& request);
