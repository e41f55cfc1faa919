#include "entry/screens/champreponse.h"

#include "platform/beeper.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

namespace {

const char* const kLongueurMemo = "champReponseLongueur";
const char* const kBipInstalle = "champReponseBip";

// A key that would type a character, not a command or a move.
bool EstFrappe(const QKeyEvent& k)
{
    if (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = k.text();
    return !t.isEmpty() && t.at(0).isPrint();
}

// Read-only fields take nothing and say so; they keep the key, which does
// nothing there anyway.
class BipLectureSeule : public QObject
{
public:
    explicit BipLectureSeule(QObject* Parent) : QObject(Parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && EstFrappe(*static_cast<QKeyEvent*>(event))) {
            const auto* ligne = qobject_cast<QLineEdit*>(watched);
            const auto* memo = qobject_cast<QPlainTextEdit*>(watched);
            if ((ligne != nullptr && ligne->isReadOnly()) || (memo != nullptr && memo->isReadOnly()))
                Beep();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Once per field, whoever asks: the field carries the mark.
bool PremiereFois(QWidget* Champ)
{
    if (Champ->property(kBipInstalle).toBool())
        return false;
    Champ->setProperty(kBipInstalle, true);
    Champ->installEventFilter(new BipLectureSeule(Champ));
    return true;
}

} // namespace

namespace ChampReponse {

void SelectionneTout(QWidget* Champ)
{
    if (auto* ligne = qobject_cast<QLineEdit*>(Champ)) {
        const int n = int(ligne->text().size());
        // Anchored at the end, the caret at the start.
        ligne->setSelection(n, -n);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(Champ)) {
        QTextCursor c = memo->textCursor();
        c.movePosition(QTextCursor::End);
        c.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
        memo->setTextCursor(c);
    }
}

void SelectionneToutApres(QWidget* Champ)
{
    SelectionneTout(Champ);
    QTimer::singleShot(0, Champ, [Champ] { SelectionneTout(Champ); });
}

void BipSurRefus(QLineEdit* Champ)
{
    if (PremiereFois(Champ))
        QObject::connect(Champ, &QLineEdit::inputRejected, Champ, [] { Beep(); });
}

void BipSurRefus(QPlainTextEdit* Memo)
{
    if (!PremiereFois(Memo))
        return;
    Memo->setProperty(kLongueurMemo, 0);
    QObject::connect(Memo, &QPlainTextEdit::textChanged, Memo, [Memo] {
        const int limite = Memo->property(kLongueurMemo).toInt();
        const int trop = int(Memo->toPlainText().size()) - limite;
        if (limite <= 0 || trop <= 0)
            return;
        // What was typed or pasted last sits before the caret: that is what
        // goes, the answer already there stays. A text set whole loses its
        // end.
        QTextCursor c = Memo->textCursor();
        const int fin = c.position() >= trop ? c.position() : int(Memo->toPlainText().size());
        c.setPosition(fin - trop);
        c.setPosition(fin, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        Memo->setTextCursor(c);
        Beep();
    });
}

void LimiteMemo(QPlainTextEdit* Memo, int Longueur)
{
    BipSurRefus(Memo);
    Memo->setProperty(kLongueurMemo, qMax(0, Longueur));
}

} // namespace ChampReponse
