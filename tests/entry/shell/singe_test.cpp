// Random input to the windows (a "monkey"), drawn from a seed, round after
// round until its time is up. Each round opens one study in the main window
// and plays drawn steps on it.
//
// What it draws:
// - the study: a generated one (etudealeatoire.h: closed questions with one
//   and several answers, numbers, texts, computed questions, jumps and
//   conditional lines) in the classic layout (21) or the new one (23), empty
//   or with drawn respondents, or the demo study (dates, times, decimals,
//   long texts), empty or with respondents;
// - each step: drawn keys to the main window's focused field; a command of
//   the ribbon, any of them, by its action; or one of the other entry modes
//   (quick entry, keyed entry, the data sheet) with drawn keys and cell
//   values in it;
// - in every dialog a command opens: every line edit, text box, spin box and
//   editable list filled with a drawn value (empty, very long, accents,
//   quotes, negative, huge, "../", impossible dates and times, or what the
//   field's kind takes), then a drawn button pressed, or confirm or cancel;
// - every message box answered by one of its own buttons, drawn; every file
//   dialog by an absent file, a "../" path or a cancel;
// - keys: digits, letters, accents, punctuation, Backspace, Delete, arrows,
//   Home, End, Page Up and Down, Tab and Shift+Tab, Enter, Escape, Space,
//   select all, cut, copy, paste, undo, selections by Shift and the arrows.
//
// After each step, judged without the code under test's own road:
// - the program is alive (a crash, or a sanitizer report in a sanitizer
//   build, ends the run), no error crossed the event loop;
// - every masked field's text has its mask's length;
// - the event loop never went 2 s without running, unless the wait window's
//   meter was painted in the meantime;
// - every data file is whole by its record layout (a header, then whole
//   records), and its stored respondents are as they were unless a command
//   that changes them ran (a correction, the data sheet, the keyed entry's
//   history, the recalculation); a stored date is a real date within its
//   question's bounds, a stored time and a stored number within theirs.
//
// SAISIE_GRAINE sets the seed, SAISIE_DUREE the seconds of the run (rounds
// start until it is over), SAISIE_TOURS a number of rounds instead. Round r
// draws everything from seed + r, so that a failing round replays alone as
// round 0 of its own seed (the failure prints that line).
#include "etudealeatoire.h"
#include "fenetresfixture.h"
#include "support/tirage.h"

#include "entry/options/masquesaisie.h"
#include "entry/screens/imprimanteessai.h"
#include "entry/screens/tmarlprinter.h"
#include "entry/screens/tmaskedit.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/screens/tvultargrid.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlmeter.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/shellopen.h"
#include "platform/winpath.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "respondents/tvultarsaisie.h"

#include <cstdio>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <random>

// A sanitizer report ends the run at once, so that the test fails on it.
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

namespace {

class Des
{
public:
    explicit Des(quint64 graine) : FAleas(graine) {}
    qint32 Entre(qint32 a, qint32 b) { return std::uniform_int_distribution<qint32>(a, b)(FAleas); }
    bool Pile(qint32 pourcent) { return Entre(1, 100) <= pourcent; }
    template <class T> const T& Choix(const QList<T>& l) { return l.at(Entre(0, qint32(l.size()) - 1)); }

private:
    std::mt19937_64 FAleas;
};

// Values no field expects.
const QStringList& Hostiles()
{
    static const QStringList v = {
        QString(),
        QString(5000, u'W'),
        QStringLiteral("éèêàçùÉÈœŒ«»€"),
        QStringLiteral("\"'\"; DROP '\\"),
        QStringLiteral("-1"),
        QStringLiteral("-99999999"),
        QStringLiteral("999999999999999999999999"),
        QStringLiteral("1e308"),
        QStringLiteral("../../../etc/passwd"),
        QStringLiteral("..\\..\\WINDOWS\\x.ini"),
        QStringLiteral("31/02/2024"),
        QStringLiteral("29/02/2021"),
        QStringLiteral("31/04/2000"),
        QStringLiteral("15/13/2010"),
        QStringLiteral("00/00/0000"),
        QStringLiteral("01/01/1900"),
        QStringLiteral("25:61:61"),
        QStringLiteral("60"),
        QStringLiteral("2561"),
        QStringLiteral("24:00"),
        QStringLiteral("?"),
        QStringLiteral("1,5"),
        QStringLiteral("%s%n%d"),
        QStringLiteral("\t\r\n"),
        QStringLiteral("   "),
        QStringLiteral("0"),
    };
    return v;
}

// A value of the kind a field of the question takes, right or wrong.
QString ValeurDuGenre(Des& d, const TVultarQuestion* q)
{
    if (dynamic_cast<const TvultarDate*>(q) != nullptr) {
        const qint32 j = d.Entre(0, 32), m = d.Entre(0, 13),
                     a = d.Pile(50) ? d.Entre(1890, 2040) : d.Entre(0, 99);
        return QStringLiteral("%1/%2/%3")
            .arg(j, 2, 10, QLatin1Char('0'))
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(a);
    }
    if (dynamic_cast<const TvultarHeure*>(q) != nullptr) {
        if (d.Pile(30))
            return QString::number(d.Entre(0, 9999));
        return QStringLiteral("%1:%2:%3")
            .arg(d.Entre(0, 30), 2, 10, QLatin1Char('0'))
            .arg(d.Entre(0, 70), 2, 10, QLatin1Char('0'))
            .arg(d.Entre(0, 70), 2, 10, QLatin1Char('0'));
    }
    if (const auto* n = dynamic_cast<const TvultarQuanti*>(q)) {
        const double v = n->Min - 10 + d.Entre(0, 1000) * (n->max - n->Min + 20) / 1000.0;
        return QString::number(v, 'f', d.Entre(0, 3)).replace(u'.', u',');
    }
    return QString::number(d.Entre(0, 12));
}

QString Valeur(Des& d, const TVultarQuestion* q = nullptr)
{
    if (q != nullptr && d.Pile(60))
        return ValeurDuGenre(d, q);
    if (d.Pile(25))
        return QString::number(d.Entre(-5, 120));
    return d.Choix(Hostiles());
}

struct Touche
{
    Qt::Key key;
    Qt::KeyboardModifiers mod;
    const char* texte;
};

const QList<Touche>& Touches()
{
    static const QList<Touche> t = {
        {Qt::Key_0, {}, "0"},
        {Qt::Key_1, {}, "1"},
        {Qt::Key_2, {}, "2"},
        {Qt::Key_3, {}, "3"},
        {Qt::Key_5, {}, "5"},
        {Qt::Key_9, {}, "9"},
        {Qt::Key_7, Qt::KeypadModifier, "7"},
        {Qt::Key_A, {}, "a"},
        {Qt::Key_Z, Qt::ShiftModifier, "Z"},
        {Qt::Key_unknown, {}, "é"},
        {Qt::Key_Comma, {}, ","},
        {Qt::Key_Slash, {}, "/"},
        {Qt::Key_Colon, {}, ":"},
        {Qt::Key_Question, {}, "?"},
        {Qt::Key_Minus, {}, "-"},
        {Qt::Key_Space, {}, " "},
        {Qt::Key_Backspace, {}, nullptr},
        {Qt::Key_Delete, {}, nullptr},
        {Qt::Key_Left, {}, nullptr},
        {Qt::Key_Right, {}, nullptr},
        {Qt::Key_Left, Qt::ShiftModifier, nullptr},
        {Qt::Key_End, Qt::ShiftModifier, nullptr},
        {Qt::Key_Home, {}, nullptr},
        {Qt::Key_End, {}, nullptr},
        {Qt::Key_Up, {}, nullptr},
        {Qt::Key_Down, {}, nullptr},
        {Qt::Key_PageUp, {}, nullptr},
        {Qt::Key_PageDown, {}, nullptr},
        {Qt::Key_Tab, {}, nullptr},
        {Qt::Key_Backtab, Qt::ShiftModifier, nullptr},
        {Qt::Key_Return, {}, nullptr},
        {Qt::Key_Enter, Qt::KeypadModifier, nullptr},
        {Qt::Key_Escape, {}, nullptr},
        {Qt::Key_A, Qt::ControlModifier, nullptr},
        {Qt::Key_X, Qt::ControlModifier, nullptr},
        {Qt::Key_C, Qt::ControlModifier, nullptr},
        {Qt::Key_V, Qt::ControlModifier, nullptr},
        {Qt::Key_Z, Qt::ControlModifier, nullptr},
        {Qt::Key_Home, Qt::ControlModifier, nullptr},
        {Qt::Key_End, Qt::ControlModifier, nullptr},
    };
    return t;
}

// The commands that change stored respondents on purpose.
bool ChangeLesIndividus(const QString& nom)
{
    static const QStringList noms = {
        QStringLiteral("Corrigerunindividus1"), QStringLiteral("Corrigerungroupedequestionsundindividu1"),
        QStringLiteral("Corrigerunquestion1"),  QStringLiteral("Correctionconditionnelles1"),
        QStringLiteral("Correctiontableur1"),   QStringLiteral("Kilometrique1"),
        QStringLiteral("Recalculer1"),          QStringLiteral("Arrterlacorrection1"),
    };
    return noms.contains(nom) || nom.contains(QStringLiteral("orrect"), Qt::CaseInsensitive);
}

class Singe : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        // A command given an empty name writes beside the program's
        // working folder: the run's own folder, not the tree it runs from.
        FDossierAvant = QDir::currentPath();
        QDir().mkpath(Chemin(QStringLiteral("courant")));
        QDir::setCurrent(Chemin(QStringLiteral("courant")));
        auto* imprimante = new ImprimanteEssai(Chemin(QStringLiteral("singe.pdf")), {}, QString(), nullptr);
        TPrinterBackend::SetFabrique([imprimante] { return std::unique_ptr<TPrinterBackend>(imprimante); });
        LibereImprimanteCourante();
        ImprimanteCourante();
        TPrinterBackend::SetFabrique({});
        ShellOpen::SetHandler([](const QString&, const QString&) { return false; });
        FBoites = SetMessageBoxHandler([this](const MessageBoxRequest& r) { return RepondBoite(r); });
        FFichiers = SetFileDialogHandler([this](const FileDialogRequest&) {
            switch (FDes != nullptr ? FDes->Entre(0, 2) : 0) {
            case 0:
                return QString();
            case 1:
                return Chemin(QStringLiteral("absent/../../x.txt"));
            default:
                return Chemin(QStringLiteral("absent/fichier.txt"));
            }
        });
        // Every timer tick: the longest time the loop went without running,
        // unless the wait window's meter was painted meanwhile.
        FHorloge.start();
        QObject::connect(&FVeille, &QTimer::timeout, [this] { Veille(); });
        FVeille.setInterval(50);
        FVeille.start();
        qApp->installEventFilter(&FPeintures);
        // A timer is not run again inside its own slot: the second drives
        // the dialogs opened while the first is driving another.
        for (QTimer* t : {&FPilote, &FPilote2}) {
            QObject::connect(t, &QTimer::timeout, [this] { Pilote(); });
            t->setInterval(0);
            t->start();
        }
    }
    void TearDown() override
    {
        FPilote.stop();
        FPilote2.stop();
        FVeille.stop();
        qApp->removeEventFilter(&FPeintures);
        SetMessageBoxHandler(FBoites);
        SetFileDialogHandler(FFichiers);
        ShellOpen::SetHandler({});
        LibereImprimanteCourante();
        QDir::setCurrent(FDossierAvant);
        FenetresTest::TearDown();
    }

    // One round; false when it found a fault (already reported).
    bool Tour(quint64 graine, qint32 tour);

    struct Peintures : QObject
    {
        qint64 derniere = -1; // ms on the clock of the run
        QElapsedTimer* horloge = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && qobject_cast<TMarlMeter*>(o) != nullptr && horloge != nullptr)
                derniere = horloge->elapsed();
            return false;
        }
    } FPeintures;

    // The time the program last had the event loop, or the monkey last
    // acted: its own checks do not count as the program blocking.
    void Vivant() { FDernierTic = FHorloge.elapsed(); }
    void Veille()
    {
        const qint64 t = FHorloge.elapsed();
        const qint64 trou = t - FDernierTic;
        if (trou > FBlocageMs && FPeintures.derniere <= FDernierTic)
            Faute(QStringLiteral("event loop blocked %1 ms without the wait window painting").arg(trou));
        FDernierTic = t;
    }

    qint32 RepondBoite(const MessageBoxRequest& r)
    {
        ++Boites;
        if (FDes == nullptr)
            return IDOK;
        QList<qint32> boutons;
        switch (r.Flags & MB_TYPEMASK) {
        case MB_OKCANCEL:
            boutons = {IDOK, IDCANCEL};
            break;
        case MB_YESNOCANCEL:
            boutons = {IDYES, IDNO, IDCANCEL};
            break;
        case MB_YESNO:
            boutons = {IDYES, IDNO};
            break;
        case MB_RETRYCANCEL:
            boutons = {IDRETRY, IDCANCEL};
            break;
        case MB_ABORTRETRYIGNORE:
            boutons = {IDABORT, IDIGNORE};
            break;
        default:
            boutons = {IDOK};
        }
        return FDes->Choix(boutons);
    }

    // Types a text one character at a time, each with its text (keys
    // QTest cannot name from a character go as unknown keys).
    static void TapeTexte(QWidget* w, const QString& texte)
    {
        QPointer<QWidget> garde(w);
        for (const QChar c : texte) {
            if (garde == nullptr)
                return;
            const bool ascii = c.unicode() < 0x80 && c.isLetterOrNumber();
            const Qt::Key key = ascii ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
        }
    }

    void Tape(QWidget* cible, qint32 n)
    {
        for (qint32 i = 0; i < n && cible != nullptr; ++i) {
            QPointer<QWidget> w =
                QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : cible;
            if (w == nullptr || !w->isVisible())
                w = cible;
            const Touche& t = FDes->Choix(Touches());
            ++Frappes;
            Vivant();
            // With its text given, a key needs no conversion of its own
            // (some keys have none).
            QTest::sendKeyEvent(QTest::Click, w.data(), t.key,
                                t.texte != nullptr ? QString::fromUtf8(t.texte) : QString(), t.mod);
            Veille();
            VerifieMasques();
            if (!FFautes.isEmpty())
                return;
        }
    }

    // Fills a dialog's fields and presses a drawn button.
    void Remplit(QDialog& d)
    {
        ++Dialogues;
        QPointer<QDialog> garde(&d);
        for (QLineEdit* e : d.findChildren<QLineEdit*>()) {
            if (garde == nullptr || !e->isVisible() || !e->isEnabled() || e->isReadOnly() ||
                qobject_cast<QSpinBox*>(e->parentWidget()) != nullptr)
                continue;
            ++Champs;
            Vivant();
            e->setFocus();
            e->selectAll();
            const QString v = Valeur(*FDes);
            if (v.size() > 200)
                e->insert(v); // typing 5000 keys would spend the run
            else
                TapeTexte(e, v);
            VerifieMasques();
        }
        if (garde == nullptr)
            return;
        for (QSpinBox* s : d.findChildren<QSpinBox*>())
            if (s->isVisible() && s->isEnabled()) {
                ++Champs;
                // Large counts belong to the generation's own test: here
                // they would spend the run.
                s->setValue(FDes->Pile(20) ? s->minimum() : s->minimum() + FDes->Entre(0, 30));
            }
        for (QPlainTextEdit* e : d.findChildren<QPlainTextEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) {
                ++Champs;
                e->setPlainText(Valeur(*FDes));
            }
        for (QTextEdit* e : d.findChildren<QTextEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) {
                ++Champs;
                e->setPlainText(Valeur(*FDes));
            }
        for (QComboBox* c : d.findChildren<QComboBox*>())
            if (c->isVisible() && c->isEnabled() && c->count() > 0) {
                ++Champs;
                c->setCurrentIndex(FDes->Entre(0, c->count() - 1));
            }
        if (garde == nullptr || !garde->isVisible())
            return;
        QList<QAbstractButton*> boutons;
        for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled())
                boutons << b;
        const qint32 appuis = FDes->Entre(0, 3);
        for (qint32 i = 0; i < appuis && !boutons.isEmpty() && garde != nullptr && garde->isVisible(); ++i) {
            QPointer<QAbstractButton> b = FDes->Choix(boutons);
            Vivant();
            if (b != nullptr && b->isVisible() && b->isEnabled())
                QTest::mouseClick(b.data(), Qt::LeftButton);
            Veille();
        }
        if (garde != nullptr && garde->isVisible()) {
            if (FDes->Pile(50))
                garde->accept();
            else
                garde->reject();
        }
    }

    void FeuilleDeDonnees(QDialog& d, TVultarGrid& g)
    {
        QPointer<QDialog> garde(&d);
        QApplication::setActiveWindow(&d);
        const qint32 edits = FDes->Entre(1, 10);
        for (qint32 i = 0; i < edits && garde != nullptr && garde->isVisible(); ++i) {
            const qint32 col = FDes->Entre(1, qMax(1, g.ColCount() - 1));
            const qint32 ligne = FDes->Entre(1, qMax(1, g.RowCount() - 1));
            Vivant();
            g.SelectCell(col, ligne);
            QLineEdit* editeur = g.Editeur();
            if (editeur == nullptr || editeur->isHidden())
                continue;
            // Columns are the screens, one question each in these studies
            // but for linked texts: near enough to draw a value of its kind.
            TVultarQuestion* question = FParamFeuille != nullptr ? FParamFeuille->GetQuestion(col) : nullptr;
            editeur->setFocus();
            editeur->selectAll();
            ++Champs;
            QString v = Valeur(*FDes, question);
            if (v.size() > 200)
                v.truncate(200);
            TapeTexte(editeur, v);
            if (garde == nullptr)
                return;
            if (FDes->Pile(70)) {
                QTest::sendKeyEvent(QTest::Click, editeur, FDes->Pile(50) ? Qt::Key_Return : Qt::Key_Down,
                                    QString(), Qt::NoModifier);
                Veille();
            } else
                Tape(editeur, FDes->Entre(1, 4));
        }
        if (garde != nullptr && garde->isVisible())
            Remplit(*garde);
    }

    void Pilote()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        QPointer<QDialog> d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d == nullptr || !d->isVisible() || FDes == nullptr)
            return;
        if (FProfondeur >= 2 || FDialoguesVus.contains(d.data())) {
            d->reject();
            return;
        }
        FDialoguesVus.insert(d.data());
        ++FProfondeur;
        Vivant();
        try {
            if (auto* k = qobject_cast<TSaisieKilometrique*>(d.data())) {
                QApplication::setActiveWindow(k);
                ++Dialogues;
                for (qint32 i = FDes->Entre(5, 40); i > 0 && d != nullptr && d->isVisible(); i -= 5)
                    Tape(k->LeMaskEditCourant != nullptr ? static_cast<QWidget*>(k->LeMaskEditCourant) : k,
                         5);
                if (d != nullptr && d->isVisible())
                    d->close();
            } else if (auto* rapide = dynamic_cast<TSaisieRapide*>(d.data())) {
                QApplication::setActiveWindow(rapide);
                ++Dialogues;
                Tape(rapide->SG1->Editeur(), FDes->Entre(5, 40));
                if (d != nullptr && d->isVisible())
                    d->reject();
            } else if (d->inherits("QColorDialog") || d->inherits("QFontDialog")) {
                // Qt's own pickers: what they return is a colour or a font.
                ++Dialogues;
                if (FDes->Pile(50))
                    d->accept();
                else
                    d->reject();
            } else if (auto* g = d->findChild<TVultarGrid*>()) {
                ++Dialogues;
                FeuilleDeDonnees(*d, *g);
            } else {
                Remplit(*d);
            }
        } catch (...) {
            --FProfondeur;
            throw;
        }
        --FProfondeur;
        if (d != nullptr && d->isVisible())
            d->reject();
    }

    void VerifieMasques()
    {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* m = qobject_cast<TMaskEdit*>(w);
            if (m == nullptr || m->EditMask().isEmpty())
                continue;
            const TMasqueSaisie masque(m->EditMask());
            if (masque.EstVide() || m->text().size() == masque.Longueur())
                continue;
            Faute(QStringLiteral("masked field %1 (mask \"%2\") holds \"%3\", %4 characters for %5 places")
                      .arg(m->objectName(), m->EditMask(), m->text())
                      .arg(m->text().size())
                      .arg(masque.Longueur()));
            m->SetTexte(m->Texte()); // reported once
        }
    }

    // The records of the data file, by its layout: a header, then records
    // of the questionnaire's size.
    QList<QByteArray> Enregistrements(const QString& donnees, qint32 taille)
    {
        QFile f(donnees);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray o = f.readAll();
        QList<QByteArray> r;
        if (taille <= 0)
            return r;
        if (o.size() < TvultarSaisie::TailleEntete) {
            if (!o.isEmpty())
                Faute(QStringLiteral("data file shorter than its header: %1 bytes").arg(o.size()));
            return r;
        }
        if ((o.size() - TvultarSaisie::TailleEntete) % taille != 0)
            Faute(QStringLiteral("data file of %1 bytes is not a header and whole records of %2")
                      .arg(o.size())
                      .arg(taille));
        for (qint64 p = TvultarSaisie::TailleEntete; p + taille <= o.size(); p += taille)
            r << o.mid(p, taille);
        return r;
    }

    // Every stored answer within what entry accepts.
    void VerifieReponses(const QString& nom, const QString& code)
    {
        TvultarParam p;
        TvultarSaisie s;
        etudealeatoire::OuvreQuestionnaire(p, nom);
        s.SetParam(&p);
        s.SetExtension(code);
        s.SetReadOnly(true);
        s.SetOuvert(true);
        const qint32 n = s.NbIndividus();
        for (qint32 r = 1; r <= n; ++r) {
            if (r > 100 && r < n - 100)
                r = n - 100;
            s.SetIndividu(r);
            for (qint32 i = 1; i <= p.NBChamps(); ++i) {
                TVultarQuestion* q = p.GetQuestion(i);
                if (q == nullptr || q->TypeRep != 1)
                    continue;
                QString faute;
                if (auto* date = dynamic_cast<TvultarDate*>(q)) {
                    const QDate jour(date->rep / 10000, date->rep / 100 % 100, date->rep % 100);
                    if (!jour.isValid() || date->rep < date->GetMin() || date->rep > date->GetMax())
                        faute = QStringLiteral("date %1 outside %2..%3")
                                    .arg(date->rep)
                                    .arg(date->GetMin())
                                    .arg(date->GetMax());
                } else if (auto* heure = dynamic_cast<TvultarHeure*>(q)) {
                    if (heure->rep < heure->Min || heure->rep > heure->Max)
                        faute = QStringLiteral("time %1 s outside %2..%3")
                                    .arg(heure->rep)
                                    .arg(heure->Min)
                                    .arg(heure->Max);
                } else if (auto* nombre = dynamic_cast<TvultarQuanti*>(q)) {
                    const TStxQuanti* lim = nombre->VoirQuanti();
                    if ((lim == nullptr || !lim->HorsLim) &&
                        (nombre->rep < nombre->Min || nombre->rep > nombre->max))
                        faute = QStringLiteral("number %1 outside %2..%3")
                                    .arg(nombre->rep)
                                    .arg(nombre->Min)
                                    .arg(nombre->max);
                }
                if (!faute.isEmpty())
                    Faute(QStringLiteral("respondent %1, question %2: %3 stored as answered")
                              .arg(r)
                              .arg(i)
                              .arg(faute));
            }
        }
    }

    void Faute(const QString& texte) { FFautes << texte; }

    QStringList FFautes;
    QString FDossierAvant;
    Des* FDes = nullptr;
    TvultarParam* FParamFeuille = nullptr;
    QSet<QDialog*> FDialoguesVus;
    qint32 FProfondeur = 0;
    QTimer FPilote;
    QTimer FPilote2;
    QTimer FVeille;
    QElapsedTimer FHorloge;
    qint64 FDernierTic = 0;
    // The longest the loop may be held, 2 s unless the environment says
    // otherwise for a slow machine.
    qint64 FBlocageMs = qEnvironmentVariableIsSet("SAISIE_BLOCAGE_MS")
                            ? qEnvironmentVariableIntValue("SAISIE_BLOCAGE_MS")
                            : 2000;
    MessageBoxHandler FBoites;
    FileDialogHandler FFichiers;

public:
    // What the run reached.
    qint64 Commandes = 0, Dialogues = 0, Champs = 0, Frappes = 0, Boites = 0, Etapes = 0;
    QSet<QString> CommandesVues;
};

bool Singe::Tour(quint64 graine, qint32 tour)
{
    // The round's own seed: the dice, the study and its respondents all
    // come from it.
    const quint64 germe = graine + quint64(tour);
    Des des(germe * 1000003u);
    FDes = &des;
    FFautes.clear();
    const QString dossier = Chemin(QStringLiteral("tour%1").arg(tour));
    QString nom, code;
    qint32 individus = 0;
    const qint32 genre = des.Entre(0, 4);
    if (genre < 2) {
        nom = QDir(dossier).filePath(etudedemo::Nom);
        QDir().mkpath(dossier);
        etudedemo::Ecrit(dossier);
        code = etudedemo::CodeDonnees;
        // Its respondents have as many children as their rank, at most 20.
        individus = genre == 0 ? 0 : des.Entre(1, 20);
        etudedemo::StockeIndividus(nom, individus);
    } else {
        const etudealeatoire::Etude e =
            etudealeatoire::EcritEtude(dossier, tirage::Germe32(germe), genre == 2 ? 21 : 23);
        nom = e.nom;
        code = etudealeatoire::Code;
        individus = des.Pile(50) ? 0 : des.Entre(1, 50);
        etudealeatoire::Stocke(e, etudealeatoire::Repondants(e, tirage::Germe32(germe), individus));
    }
    const QString donnees = nom + QLatin1Char('.') + code;
    TvultarParam lecteur;
    etudealeatoire::OuvreQuestionnaire(lecteur, nom);
    FParamFeuille = &lecteur;
    const qint32 taille = lecteur.TailleIndividu;
    std::printf("[singe] round %d: %s with %d respondents of %d bytes\n", tour,
                genre < 2 ? "demo" : (genre == 2 ? "generated, layout 21" : "generated, layout 23"),
                individus, taille);
    std::fflush(stdout);
    // The new layout (23) writes its own header and record stream: its
    // respondents are judged by the engine's reading alone.
    const bool classique = genre <= 2;
    const qint32 tailleLue = classique ? taille : 0;
    QList<QByteArray> avant = Enregistrements(donnees, tailleLue);
    bool changeant = false;
    QStringList journal;
    {
        auto f = std::make_unique<TFoPrinc>();
        bool ouvert = false;
        try {
            ouvert = f->Execute(nullptr, donnees, 0, false, 0);
        } catch (const RecordingApplicationControl::HaltRequested&) {
        }
        Vivant();
        if (ouvert) {
            if (des.Pile(50))
                f->Classique1Execute();
            f->show();
            QApplication::setActiveWindow(f.get());
            QStringList commandes;
            for (QAction* a : f->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
                if (!a->objectName().isEmpty() && a->menu() == nullptr)
                    commandes << a->objectName();
            const qint32 etapes = des.Entre(10, 30);
            for (qint32 e = 0; e < etapes && FFautes.isEmpty(); ++e) {
                ++Etapes;
                const qint32 choix = des.Entre(0, 99);
                QString etape;
                try {
                    if (choix < 45) {
                        etape = QStringLiteral("keys");
                        QApplication::setActiveWindow(f.get());
                        Tape(f.get(), des.Entre(1, 15));
                    } else {
                        QString nomCommande;
                        if (choix < 85)
                            nomCommande = des.Choix(commandes);
                        else
                            nomCommande = des.Choix(QStringList{QStringLiteral("Rapide1"),
                                                                QStringLiteral("Kilometrique1"),
                                                                QStringLiteral("Correctiontableur1")});
                        etape = nomCommande;
                        QAction* a = f->Action(nomCommande);
                        if (a != nullptr && a->isEnabled()) {
                            ++Commandes;
                            CommandesVues.insert(nomCommande);
                            changeant = changeant || ChangeLesIndividus(nomCommande);
                            FDialoguesVus.clear();
                            Vivant();
                            a->trigger();
                            Veille();
                        }
                    }
                } catch (const RecordingApplicationControl::HaltRequested&) {
                    journal << etape + QStringLiteral(" (halt)");
                    break;
                } catch (const std::exception& x) {
                    Faute(QStringLiteral("an error crossed the event loop: %1")
                              .arg(QString::fromUtf8(x.what())));
                } catch (...) {
                    Faute(QStringLiteral("an error crossed the event loop"));
                }
                journal << etape;
                // Correction mode stores what is typed over stored
                // respondents, on purpose.
                changeant = changeant || f->Correction();
                VerifieMasques();
                const QList<QByteArray> apres = Enregistrements(donnees, tailleLue);
                if (!changeant) {
                    for (qint32 r = 0; r < avant.size() && r < apres.size(); ++r)
                        if (avant[r] != apres[r]) {
                            Faute(QStringLiteral("stored respondent %1 changed by \"%2\"")
                                      .arg(r + 1)
                                      .arg(etape));
                            break;
                        }
                    if (apres.size() < avant.size())
                        Faute(QStringLiteral("%1 stored respondents lost by \"%2\"")
                                  .arg(avant.size() - apres.size())
                                  .arg(etape));
                }
                avant = apres;
                VerifieReponses(nom, code);
                Vivant();
                if (application.Terminated())
                    break;
            }
        }
        // Leaving the window as the operator would, then destroying it.
        try {
            f->close();
        } catch (const RecordingApplicationControl::HaltRequested&) {
        }
        f.reset();
        application.Clear();
    }
    FParamFeuille = nullptr;
    FDes = nullptr;
    if (FFautes.isEmpty())
        return true;
    ADD_FAILURE() << "round " << tour << " of seed " << graine << ": " << FFautes.join(u'\n').toStdString()
                  << "\nsteps: " << journal.join(QStringLiteral(", ")).toStdString()
                  << "\nreplay: " << tirage::Rejoue(germe);
    return false;
}

} // namespace

TEST_F(Singe, RandomKeysCommandsAndDialogsFindNothing)
{
    const quint64 graine = tirage::Graine(20261214);
    const qint32 duree = tirage::Duree(30);
    // Without SAISIE_TOURS, rounds start until the time is up.
    const qint32 tours = tirage::ToursDemandes();
    tirage::Annonce(graine, tours);
    std::printf("[singe] SAISIE_GRAINE=%llu SAISIE_DUREE=%d%s\n", static_cast<unsigned long long>(graine),
                duree, tours > 0 ? qPrintable(QStringLiteral(" SAISIE_TOURS=%1").arg(tours)) : "");
    std::fflush(stdout);
    FPeintures.horloge = &FHorloge;
    QElapsedTimer temps;
    temps.start();
    qint32 tour = 0;
    qint32 fautes = 0;
    for (;; ++tour) {
        if (tours > 0 ? tour >= tours : temps.elapsed() >= qint64(duree) * 1000)
            break;
        Vivant();
        if (!Tour(graine, tour) && ++fautes >= 3)
            break;
    }
    std::printf(
        "[singe] %d rounds in %lld s: %lld steps, %lld commands (%lld distinct), %lld dialogs, %lld fields, "
        "%lld keys, %lld message boxes\n",
        tour, qint64(temps.elapsed() / 1000), Etapes, Commandes, qint64(CommandesVues.size()), Dialogues,
        Champs, Frappes, Boites);
}
