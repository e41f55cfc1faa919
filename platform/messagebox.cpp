#include "platform/messagebox.h"
#include "platform/titrefenetre.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>

namespace {

MessageBoxHandler& BoxHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

struct ButtonDef
{
    qint32 Id;
    QMessageBox::StandardButton Standard;
    const char* Text;
};

// Button sets in the order Windows places them; texts are those of a French
// system and go through the translation catalogue like every other text.
QList<ButtonDef> ButtonsOf(quint16 flags)
{
    const ButtonDef ok{IDOK, QMessageBox::Ok, QT_TRANSLATE_NOOP("MessageBox", "OK")};
    const ButtonDef cancel{IDCANCEL, QMessageBox::Cancel, QT_TRANSLATE_NOOP("MessageBox", "Annuler")};
    const ButtonDef abort{IDABORT, QMessageBox::Abort, QT_TRANSLATE_NOOP("MessageBox", "&Abandonner")};
    const ButtonDef retry{IDRETRY, QMessageBox::Retry, QT_TRANSLATE_NOOP("MessageBox", "&Recommencer")};
    const ButtonDef ignore{IDIGNORE, QMessageBox::Ignore, QT_TRANSLATE_NOOP("MessageBox", "&Ignorer")};
    const ButtonDef yes{IDYES, QMessageBox::Yes, QT_TRANSLATE_NOOP("MessageBox", "&Oui")};
    const ButtonDef no{IDNO, QMessageBox::No, QT_TRANSLATE_NOOP("MessageBox", "&Non")};
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {ok, cancel};
    case MB_ABORTRETRYIGNORE:
        return {abort, retry, ignore};
    case MB_YESNOCANCEL:
        return {yes, no, cancel};
    case MB_YESNO:
        return {yes, no};
    case MB_RETRYCANCEL:
        return {retry, cancel};
    default:
        return {ok};
    }
}

int DefaultIndex(quint16 flags, qsizetype count)
{
    const int index = (flags & MB_DEFMASK) >> 8;
    return index < count ? index : 0;
}

QMessageBox::Icon IconOf(quint16 flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The window a box belongs to: the dialog or window in use, else the
// program's windows still shown, else its main window even when hidden (quick
// and keyed entry hide it).
QWidget* ParentOfBox()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* principale = nullptr;
    QWidget* visible = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        const bool estPrincipale = qobject_cast<QMainWindow*>(w) != nullptr;
        if (estPrincipale && w->isVisible())
            return w;
        if (estPrincipale && principale == nullptr)
            principale = w;
        if (!estPrincipale && w->isVisible() && visible == nullptr)
            visible = w;
    }
    return visible != nullptr ? visible : principale;
}

} // namespace

qint32 DefaultMessageBoxButton(quint16 flags)
{
    const QList<ButtonDef> buttons = ButtonsOf(flags);
    return buttons.at(DefaultIndex(flags, buttons.size())).Id;
}

qint32 ShowQtMessageBox(const MessageBoxRequest& request)
{
    // Without a widget application (command-line tools, model tests) there is
    // nobody to ask: answer as Enter would.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        qWarning("Message box without a user interface: %s", qUtf8Printable(request.Text));
        return DefaultMessageBoxButton(request.Flags);
    }

    QMessageBox box(ParentOfBox());
    // Closing a box is never a reason to end the program, parent or not.
    box.setAttribute(Qt::WA_QuitOnClose, false);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(request.Caption);
    box.setText(request.Text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(IconOf(request.Flags));
    // The box sizes itself on its text; a short question under a longer
    // caption would have its title cut.
    if (auto* grille = qobject_cast<QGridLayout*>(box.layout()))
        grille->addItem(new QSpacerItem(LargeurPourTitre(request.Caption), 0, QSizePolicy::Minimum,
                                        QSizePolicy::Minimum),
                        grille->rowCount(), 0, 1, grille->columnCount());

    const QList<ButtonDef> buttons = ButtonsOf(request.Flags);
    QList<QPushButton*> pushButtons;
    for (const ButtonDef& def : buttons) {
        QPushButton* button = box.addButton(def.Standard);
        button->setText(QCoreApplication::translate("MessageBox", def.Text));
        pushButtons.append(button);
    }
    box.setDefaultButton(pushButtons.at(DefaultIndex(request.Flags, buttons.size())));

    // Escape and the close button mean Cancel when the set has one, OK for a
    // lone OK button; a Yes/No box (or Abort/Retry/Ignore) cannot be escaped.
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i).Id == IDCANCEL || buttons.size() == 1)
            box.setEscapeButton(pushButtons.at(i));
    }

    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        if (pushButtons.at(i) == clicked)
            return buttons.at(i).Id;
    }
    return buttons.size() == 1 ? IDOK : IDCANCEL;
}

qint32 ShowMessageBox(const QString& text, const QString& caption, quint16 flags)
{
    const MessageBoxRequest request{text, caption, flags};
    if (BoxHandler())
        return BoxHandler()(request);
    return ShowQtMessageBox(request);
}

qint32 ShowMessageBox(const QString& text, quint16 flags)
{
    return ShowMessageBox(text, SCaptionSaisie, flags);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = std::move(BoxHandler());
    BoxHandler() = std::move(handler);
    return previous;
}
