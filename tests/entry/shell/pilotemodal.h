#pragma once
// Drives the modal dialogs a test opens: each step of the script runs once a
// modal dialog is shown (polled from the event loop, no sleeps), finds its
// widgets by name and clicks or types with QTest. A dialog still open after
// its steps is rejected so that a failing test cannot hang. The wait window
// of a long loop ("DlgPatientez", modal while the loop can be stopped) is
// the loop's, not a dialog to answer: only the steps given for it with
// `PuisPatientez` act on it, one at each step of the loop.
#include <deque>
#include <functional>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class PiloteModal : public QObject
{
public:
    using Etape = std::function<void(QDialog&)>;

    PiloteModal()
    {
        FMinuterie.setInterval(0);
        QObject::connect(&FMinuterie, &QTimer::timeout, this, [this] { Observe(); });
        FMinuterie.start();
    }
    // Adds a step for the next dialog to show (or for the same dialog again
    // when it is still open after the previous step).
    PiloteModal& Puis(Etape etape)
    {
        FEtapes.push_back(std::move(etape));
        return *this;
    }
    // Adds a step for the wait window of a long loop, seen at a step of it.
    PiloteModal& PuisPatientez(Etape etape)
    {
        FEtapesPatientez.push_back(std::move(etape));
        return *this;
    }
    int Restantes() const { return int(FEtapes.size() + FEtapesPatientez.size()); }
    // Dialog names seen, in order.
    QStringList Vus;

    // Ready-made steps.
    static Etape Tape(const char* edit, const QString& texte, const char* bouton = "OKBtn")
    {
        return [=](QDialog& d) {
            if (auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(edit))) {
                e->clear();
                // Typed one key at a time; accented letters come as text
                // without a key code.
                for (QChar c : texte)
                    QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
            Clique(bouton)(d);
        };
    }
    static Etape Clique(const char* bouton)
    {
        return [=](QDialog& d) {
            if (auto* b = d.findChild<QPushButton*>(QString::fromLatin1(bouton)))
                QTest::mouseClick(b, Qt::LeftButton);
        };
    }

private:
    void Observe()
    {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d == nullptr || !d->isVisible())
            return;
        if (d->objectName() == QStringLiteral("DlgPatientez")) {
            if (!FEtapesPatientez.empty()) {
                Etape e = std::move(FEtapesPatientez.front());
                FEtapesPatientez.pop_front();
                e(*d);
            }
            return;
        }
        if (FEtapes.empty()) {
            d->reject();
            return;
        }
        Vus << d->objectName();
        Etape e = std::move(FEtapes.front());
        FEtapes.pop_front();
        e(*d);
    }

    QTimer FMinuterie;
    std::deque<Etape> FEtapes;
    std::deque<Etape> FEtapesPatientez;
};
