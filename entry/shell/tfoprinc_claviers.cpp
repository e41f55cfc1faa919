// The on-screen keyboards of the graphic presentation and its numeric pad:
// a drawn keyboard covered by one transparent box per key, every key typing
// into `Edit2`.
#include "entry/shell/claviervirtuel.h"
#include "entry/shell/tfoprinc.h"

#include "entry/screens/tmaskedit.h"
#include "platform/beeper.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <functional>
#include <vector>

namespace {

// The picture and the key boxes are laid out from the same sizes, so a change here moves both
// together. The rightmost key, at column 21.8, starts at x = 572 and ends at 598, inside the 611
// pixels.
constexpr int ClavierLargeur = 611;
constexpr int ClavierHauteur = 203;
constexpr int ClavierPas = 26;

// A key's hot zone: transparent, it only draws the pressed or raised border
// over the picture while the mouse holds it.
class TToucheClavierBoite : public QWidget
{
public:
    // `clic` is run when the left button is released inside the box. The box is a bare hot zone:
    // it knows neither its legend nor what it types.
    TToucheClavierBoite(QWidget* parent, std::function<void()> clic) : QWidget(parent), FClic(std::move(clic))
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        // `update` queues a repaint, and `paintEvent` picks the border from `FEtat`.
        FEtat = 1;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        FEtat = 2;
        update();
        // The key acts on release, and only with the pointer still inside, so sliding off the key
        // before letting go cancels the stroke.
        if (rect().contains(e->position().toPoint()) && FClic)
            FClic();
    }
    void paintEvent(QPaintEvent*) override
    {
        // A key that was not clicked draws nothing and leaves the picture below as it is.
        if (FEtat == 0)
            return;
        QPainter p(this);
        const QColor blanc(Qt::white), gris(0x80, 0x80, 0x80);
        // Grey above and left with white below and right looks sunken; swapping the two colours
        // makes the key stand out.
        const QColor basDroite = FEtat == 1 ? blanc : gris;
        const QColor hautGauche = FEtat == 1 ? gris : blanc;
        const int d = width() - 2, b = height() - 2;
        p.setPen(hautGauche);
        p.drawLine(1, 1, d, 1);
        p.drawLine(1, 1, 1, b);
        p.setPen(basDroite);
        p.drawLine(1, b, d, b);
        p.drawLine(d, 1, d, b);
    }

private:
    std::function<void()> FClic;
    int FEtat = 0; // 0 untouched, 1 pressed, 2 raised
};

struct ToucheClavierPlace
{
    // The identifier that `ToucheClavier` acts on, not a unique one: `ToucheShift` and
    // `Touche_Div` appear several times in one layout and behave the same at each place.
    const char* Nom;
    const char* Legende; // drawn on the picture
    // Fractions give the staggered rows and the gaps between blocks, as in 15.4 for the editing
    // keys.
    double Colonne;      // in key pitches from the left margin
    int Rangee;
    // Width and height are in key units too, so a plain key needs neither.
    double Largeur = 1;
    double Hauteur = 1;
};

int ClavierX(double colonne)
{
    // Column 15.4 gives 15.4 x 26 = 400.4, cut to 400, then 406 with the left margin.
    return 6 + int(colonne * ClavierPas);
}
int ClavierY(int rangee)
{
    // Rows are 32 apart while a key is 26 high, which leaves 6 pixels between rows. A key two rows
    // high adds those 6 to its own height wherever its size is computed.
    return 8 + rangee * 32;
}

// Keys both layouts share: function row, editing and numeric blocks, space.
std::vector<ToucheClavierPlace> ClavierCommun()
{
    // Each entry gives name, legend, column and row, then width and height when they differ from
    // 1. The numeric `+` at row 2 with height 2 covers rows 2 and 3, so row 3 has no key in that
    // column.
    std::vector<ToucheClavierPlace> t = {
        {"Touche_Interrog", "?", 0, 0},       {"Touche_Insert", "Ins", 15.4, 1},
        {"Touche_home", "Home", 16.4, 1},     {"Touche_PageUp", "PgUp", 17.4, 1},
        {"Touche_suppr", "Suppr", 15.4, 2},   {"Touche_End", "Fin", 16.4, 2},
        {"Touche_PageDown", "PgDn", 17.4, 2}, {"Touche_up", "^", 16.4, 4},
        {"Touche_left", "<", 15.4, 5},        {"Touche_down", "v", 16.4, 5},
        {"Touche_right", ">", 17.4, 5},       {"Touche_NumLock", "Num", 18.8, 1},
        {"Touche_Div", "/", 19.8, 1},         {"Touche_etoile", "*", 20.8, 1},
        {"Touche_moins", "-", 21.8, 1},       {"Touche_7", "7", 18.8, 2},
        {"Touche_8", "8", 19.8, 2},           {"Touche_9", "9", 20.8, 2},
        {"Touche_Plus", "+", 21.8, 2, 1, 2},  {"Touche_4", "4", 18.8, 3},
        {"Touche_5", "5", 19.8, 3},           {"Touche_6", "6", 20.8, 3},
        {"Touche_1", "1", 18.8, 4},           {"Touche_2", "2", 19.8, 4},
        {"Touche_3", "3", 20.8, 4},           {"Touche_EntreeNum", "Ent", 21.8, 4, 1, 2},
        {"Touche_0", "0", 18.8, 5, 2},        {"Touche_point", ".", 20.8, 5},
        {"Touche_Espace", "", 3, 5, 9},       {"Touche_efface", "<-", 13, 1, 2},
    };
    static const char* const fonctions[] = {"Touche_F1", "Touche_F2",  "Touche_F3",  "Touche_F4",
                                            "Touche_F5", "Touche_F6",  "Touche_F7",  "Touche_F8",
                                            "Touche_F9", "Touche_F10", "Touche_F11", "Touche_F12"};
    static const char* const legendes[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                           "F7", "F8", "F9", "F10", "F11", "F12"};
    // The integer division opens half a pitch after every fourth key: F1 stands at 2, F5 at 2 + 4
    // + 0.5 = 6.5 and F12 at 2 + 11 + 1 = 14.
    for (int i = 0; i < 12; ++i)
        t.push_back({fonctions[i], legendes[i], 2 + i + (i / 4) * 0.5, 0});
    return t;
}

std::vector<ToucheClavierPlace> ClavierPropre(bool azerty)
{
    // Builds the keys that differ between the two layouts. In rows 1 to 4 the widths add up to 15
    // pitches, counting the erase key from `ClavierCommun`, so the main block ends evenly before
    // the editing keys at 15.4. A key added or widened here has to be made up for in its row.
    std::vector<ToucheClavierPlace> t;
    // Names and legends go by index, thirteen of each for columns 0 to 12. The erase key fills the
    // two pitches after them.
    static const char* const chiffresA[] = {
        "Touche_AtPoint", "Touche_UnEt",      "Touche_2e",      "Touche_3guill", "Touche_4apos",
        "Touche_5par",    "Touche_6moins",    "Touche_7e",      "Touche_8_",     "Touche_9cedille",
        "Touche_0a",      "Touche_etoilepar", "Touche_plusegal"};
    // Accented letters are written as UTF-8 bytes, which is why `DessineClavier` reads the legends
    // with `fromUtf8`.
    static const char* const legendesA[] = {". @",        "1 &", "2 \xc3\xa9", "3 \"", "4 '",
                                            "5 (",        "6 -", "7 \xc3\xa8", "8 _",  "9 \xc3\xa7",
                                            "0 \xc3\xa0", "* )", "+ ="};
    static const char* const chiffresQ[] = {
        "Touche_BackQuoteTilde", "Touche_1Excl",  "Touche_2at",     "Touche_3Diese",  "Touche_4Dollar",
        "Touche_5pour100",       "Touche_6circ",  "Touche_7et",     "Touche_8etoile", "Touche_9ParOuv",
        "Touche_0ParFerm",       "Touche_moins_", "Touche_plusegal"};
    static const char* const legendesQ[] = {"` ~", "1 !", "2 @", "3 #", "4 $", "5 %", "6 ^",
                                            "7 &", "8 *", "9 (", "0 )", "- _", "+ ="};
    for (int i = 0; i < 13; ++i)
        t.push_back(
            {azerty ? chiffresA[i] : chiffresQ[i], azerty ? legendesA[i] : legendesQ[i], double(i), 1});
    // Letter keys are named by their letter; the rest by their character.
    auto lettres = [&t](const char* l, double debut, int rangee) {
        // Static, because the key entries keep these pointers after the function returns.
        static const char* const noms[] = {
            "Touche_A", "Touche_B", "Touche_C", "Touche_D", "Touche_E", "Touche_F", "Touche_G",
            "Touche_H", "Touche_I", "Touche_J", "Touche_K", "Touche_L", "Touche_M", "Touche_N",
            "Touche_O", "Touche_P", "Touche_Q", "Touche_R", "Touche_S", "Touche_T", "Touche_U",
            "Touche_V", "Touche_W", "Touche_X", "Touche_Y", "Touche_Z"};
        static const char* const legendes[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                               "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                               "S", "T", "U", "V", "W", "X", "Y", "Z"};
        // Takes lower-case letters a to z alone, since each one indexes the tables by its distance
        // from `a`. In "azertyuiop" starting at 1.5, the `e` is at index 2: it gets column 3.5 and
        // the entry `Touche_E`.
        for (int i = 0; l[i] != 0; ++i)
            t.push_back({noms[l[i] - 'a'], legendes[l[i] - 'a'], debut + i, rangee});
    };
    // Tab row.
    t.push_back({"Touche_Slash", "\\", 0, 2, 1.5});
    lettres(azerty ? "azertyuiop" : "qwertyuiop", 1.5, 2);
    if (azerty) {
        t.push_back({"Touche_circ", "^", 11.5, 2});
        t.push_back({"Touche_Dollar", "$", 12.5, 2});
    } else {
        t.push_back({"Touche_CrochetOuvr", "[", 11.5, 2});
        t.push_back({"Touche_CrochetFerm", "]", 12.5, 2});
    }
    t.push_back({"Touche_Div", "/", 13.5, 2, 1.5});
    // Caps-lock row.
    if (azerty) {
        // AZERTY has the `<` and `>` key at the place where QWERTY has its capitals key, so in row
        // 3 the shift state can be changed from the QWERTY layout alone.
        t.push_back({"Touche_supinf", "< >", 0, 3, 1.75});
        lettres("qsdfghjklm", 1.75, 3);
        t.push_back({"Touche_Pour100", "%", 11.75, 3});
    } else {
        t.push_back({"ToucheShift", "Caps", 0, 3, 1.75});
        lettres("asdfghjkl", 1.75, 3);
        t.push_back({"Touche_Pointvirg", ";", 10.75, 3});
        t.push_back({"Touche_Apostrophe", "'", 11.75, 3});
    }
    // The literal is cut in two because a hexadecimal escape takes every hex digit that follows:
    // written in one piece, the final `e` would be read as part of `\xa9`.
    t.push_back({"Touche_Entree",
                 "Entr\xc3\xa9"
                 "e",
                 12.75, 3, 2.25});
    // Shift row.
    t.push_back({"ToucheShift", "Maj", 0, 4, 1.25});
    if (azerty) {
        lettres("wxcvbn", 1.25, 4);
        t.push_back({"Touche_virg", ",", 7.25, 4});
        t.push_back({"Touche_Pointvirg", ";", 8.25, 4});
        t.push_back({"Touche_2points", ":", 9.25, 4});
        t.push_back({"Touche_Exclam", "!", 10.25, 4});
    } else {
        lettres("zxcvbnm", 1.25, 4);
        t.push_back({"Touche_virg", ",", 8.25, 4});
        t.push_back({"Touche_point", ".", 9.25, 4});
        t.push_back({"Touche_Div", "/", 10.25, 4});
    }
    t.push_back({"ToucheShift", "Maj", 11.25, 4, 3.75});
    return t;
}

// `police`: the application's font when the window was made.
QPixmap DessineClavier(const std::vector<ToucheClavierPlace>& touches, const QFont& police)
{
    // Paints the background, then each key in list order with its legend. The result is a still
    // picture; presses are drawn by the boxes above it.
    QPixmap image(ClavierLargeur, ClavierHauteur);
    image.fill(QColor(0xd8, 0xd8, 0xd8));
    QPainter p(&image);
    QFont f = police;
    // A size in pixels keeps the legends inside the 26-pixel keys whatever the font size of the
    // application or the screen resolution.
    f.setPixelSize(9);
    p.setFont(f);
    for (const ToucheClavierPlace& k : touches) {
        // One pixel smaller than the key's box on each axis, so neighbouring keys do not touch.
        // Two rows high gives 2 x 26 + 6 - 1 = 57.
        const QRect r(ClavierX(k.Colonne), ClavierY(k.Rangee), int(k.Largeur * ClavierPas) - 1,
                      int(k.Hauteur * ClavierPas) + (k.Hauteur > 1 ? 6 : 0) - 1);
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.setBrush(QColor(0xf4, 0xf4, 0xf4));
        p.drawRoundedRect(r, 3, 3);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, QString::fromUtf8(k.Legende));
    }
    return image;
}

// A keyboard's picture is drawn when it first shows: most studies never
// show one, and drawing both was a good part of making the window.
class DessinClavierDiffere : public QObject
{
public:
    // The object is a child of the label, so it goes with the label if the keyboard is never
    // shown. The font is taken now and not at drawing time, so the picture does not depend on a
    // later change of the application's font.
    DessinClavierDiffere(QLabel* image, std::vector<ToucheClavierPlace> touches)
        : QObject(image), FTouches(std::move(touches)), FPolice(QGuiApplication::font())
    {
        image->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The label gets its show event when the panel around it appears, which is before it is
        // painted, so the picture is there in time.
        if (event->type() == QEvent::Show) {
            auto* image = static_cast<QLabel*>(watched);
            // One drawing is enough, so the filter detaches itself. It uses `deleteLater` because
            // it is still running its own method, and the event is passed on afterwards.
            image->removeEventFilter(this);
            image->setPixmap(DessineClavier(FTouches, FPolice));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<ToucheClavierPlace> FTouches;
    QFont FPolice;
};

// The long-text memos hold one line: Enter moves to the next question and
// typed line breaks are dropped.
class FiltreMemoSaClavier : public QObject
{
public:
    // One filter serves both memos and belongs to the window.
    explicit FiltreMemoSaClavier(TFoPrinc& f) : QObject(&f), FFenetre(f) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* k = static_cast<QKeyEvent*>(event);
        // Page Down moves on like Enter. With no current question these keys are not taken here;
        // Enter then reaches the test below, which drops its line break.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_PageDown) &&
            FFenetre.Question() >= 1) {
            // The command runs under the guard used for the window's other commands, and returning
            // true keeps the key from the memo.
            GardeCommande([this] { FFenetre.Sb_QuestionSuivClick(); });
            return true;
        }
        // Other keys that carry a line break are swallowed the same way; the rest go on to the
        // memo.
        if (k->text().contains(QLatin1Char('\r')) || k->text().contains(QLatin1Char('\n')))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    TFoPrinc& FFenetre;
};

// Type-ahead of a list of ready-made answers: the first entry starting with
// the typed text, whatever the case; nothing typed or nothing matching leaves
// the selection alone.
void ChoixSelonTexteClavier(QListWidget* liste, const QString& texte)
{
    // A list that is not on screen is left alone, so typing in a plain text question changes no
    // selection.
    if (!liste->isVisible() || texte.isEmpty())
        return;
    const QString debut = texte.toLower();
    // The first match in list order wins: typing "pa" over Lyon, Paris, Pau selects Paris, and
    // "pau" then moves to Pau.
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text().toLower().startsWith(debut)) {
            liste->setCurrentRow(i);
            return;
        }
}

} // namespace

// Builds one hidden keyboard on the text page of `Nb2`, so the notebook's pages must exist first.
// The picture and the boxes come from the same key list, which is what keeps each box over its
// drawn key. The label and the two indicators are kept in the members of the chosen layout.
QFrame* TFoPrinc::CreeClavier(bool Azerty)
{
    auto* panneau = new QFrame(Nb2->widget(PageTexte));
    panneau->setObjectName(QLatin1String(Azerty ? "PanelAzerty" : "PanelQwerty"));
    panneau->resize(ClavierLargeur, ClavierHauteur);
    std::vector<ToucheClavierPlace> touches = ClavierCommun();
    for (const ToucheClavierPlace& k : ClavierPropre(Azerty))
        touches.push_back(k);
    auto* image = new QLabel(panneau);
    image->setObjectName(QLatin1String(Azerty ? "ImageAzerty" : "ImageQwerty"));
    // Not stored anywhere: the label owns it and it deletes itself after drawing.
    new DessinClavierDiffere(image, touches);
    image->setGeometry(0, 0, ClavierLargeur, ClavierHauteur);
    (Azerty ? ImageAzerty : ImageQwerty) = image;
    // Makes a small label in the function row, right of F12. It is a child of the picture and so
    // appears and disappears with the keyboard.
    auto indicateur = [image](const char* nom, const char* texte, int x) {
        auto* l = new QLabel(QString::fromLatin1(texte), image);
        l->setObjectName(QLatin1String(nom));
        l->setGeometry(x, ClavierY(0) + 6, 30, 14);
        l->setStyleSheet(QStringLiteral("background:#40a040;color:white;font-size:9px"));
        return l;
    };
    QLabel* maj = indicateur(Azerty ? "iMajOff" : "iMajQOff", "min", ClavierX(15.4));
    QLabel* num = indicateur(Azerty ? "imNumOff" : "imNumQOff", "sym", ClavierX(18.8));
    // The hidden flags of the indicators are the keyboard's state, not just its display. At the
    // start "min" is on, for lower case, and "sym" is off; `InsereTexteClavier` and
    // `ToucheClavier` read the AZERTY pair for both layouts.
    num->hide();
    (Azerty ? iMajOff : iMajQOff) = maj;
    (Azerty ? imNumOff : imNumQOff) = num;
    // The boxes are made after the picture and are its siblings, so they lie above it and receive
    // the mouse. Each one keeps its own copy of the key's name.
    for (const ToucheClavierPlace& k : touches) {
        const QString nom = QString::fromLatin1(k.Nom);
        auto* boite = new TToucheClavierBoite(panneau, Garde([this, nom] { ToucheClavier(nom); }));
        boite->setObjectName(nom);
        boite->setGeometry(ClavierX(k.Colonne), ClavierY(k.Rangee), int(k.Largeur * ClavierPas),
                           int(k.Hauteur * ClavierPas) + (k.Hauteur > 1 ? 6 : 0));
    }
    // `AfficheClaviers` decides which keyboard is seen.
    panneau->hide();
    return panneau;
}

// Creates both keyboards and the numeric pad, then connects the fields and the keyboard menu. It
// uses `PanelNum`, `Nb2`, the edits and the memos directly, so they must all exist.
void TFoPrinc::CreeClaviers()
{
    PanelAzerty = CreeClavier(true);
    PanelQwerty = CreeClavier(false);
    for (int i = 0; i <= 9; ++i) {
        auto* b = new QPushButton(QString::number(i), PanelNum);
        b->setObjectName(QStringLiteral("SbNum%1").arg(i));
        b->setFlat(true);
        // Digits are 34 pixels apart and 32 wide: 0 starts at 80 and 9 at 386. The erase button
        // follows at 420 and the confirm button at 482, ending at 542 in a panel 544 wide.
        b->setGeometry(80 + i * 34, 0, 32, 28);
        // The digit typed is the button's own text, and it goes through the same insertion as the
        // keyboard keys, length limit included.
        connect(b, &QPushButton::clicked, this, Garde([this, b] { InsereTexteClavier(b->text()); }));
    }
    SbBtnEffacerNum = new QPushButton(QStringLiteral("Effacer"), PanelNum);
    SbBtnEffacerNum->setObjectName(QStringLiteral("SbBtnEffacerNum"));
    SbBtnEffacerNum->setGeometry(80 + 10 * 34, 0, 60, 28);
    SbValiderQNum = new QPushButton(QStringLiteral("Valider"), PanelNum);
    SbValiderQNum->setObjectName(QStringLiteral("SbValiderQNum"));
    SbValiderQNum->setGeometry(80 + 10 * 34 + 62, 0, 60, 28);
    PanelNum->resize(80 + 10 * 34 + 124, 30);
    // Reads the field, applies one editing rule to the copy and writes the result back. The lambda
    // is copied into each connection, so it remains valid after this method returns.
    auto pave = [this](void (*regle)(TEtatSaisieClavier&)) {
        TEtatSaisieClavier e = EtatEdit2();
        regle(e);
        AppliqueEtatEdit2(e);
    };
    connect(sbMoins, &QPushButton::clicked, this, [pave] { pave(&ClavierVirtuel::Moins); });
    connect(sbVirg, &QPushButton::clicked, this, [pave] { pave(&ClavierVirtuel::Virgule); });
    connect(SbBtnEffacerNum, &QPushButton::clicked, this, [pave] { pave(&ClavierVirtuel::EffacerNum); });
    connect(SbValiderQNum, &QPushButton::clicked, this, Garde([this] { Sb_QuestionSuivClick(); }));
    connect(Action(QStringLiteral("Azerty1")), &QAction::triggered, this, Garde(&TFoPrinc::Azerty1Execute));
    connect(Action(QStringLiteral("Qwerty1")), &QAction::triggered, this, Garde(&TFoPrinc::Qwerty1Execute));
    connect(Action(QStringLiteral("Aucun1")), &QAction::triggered, this, Garde(&TFoPrinc::ActSansClavierExecute));
    // AZERTY is the starting choice. Checking an action in code does not emit `triggered`, so no
    // keyboard is shown yet.
    Action(QStringLiteral("Azerty1"))->setChecked(true);
    auto* memos = new FiltreMemoSaClavier(*this);
    MemoSa1->installEventFilter(memos);
    MemoSa2->installEventFilter(memos);
    // Also follows the on-screen keys, since `AppliqueEtatEdit2` sets the text and that emits the
    // same signal as typing.
    connect(Edit1, &QLineEdit::textChanged, this,
            [this](const QString& t) { ChoixSelonTexteClavier(lb_Choix, t); });
    connect(Edit2, &QLineEdit::textChanged, this,
            [this](const QString& t) { ChoixSelonTexteClavier(lb_Choix2, t); });
    connect(MemoSa2, &QPlainTextEdit::textChanged, this,
            [this] { ChoixSelonTexteClavier(lb_Choix2, MemoSa2->toPlainText()); });
}

// Takes a copy of the field's text, limit and cursor for the rules of `ClavierVirtuel`, which work
// on this state and not on the widget. `AppliqueEtatEdit2` is the way back.
TEtatSaisieClavier TFoPrinc::EtatEdit2() const
{
    TEtatSaisieClavier e;
    e.Texte = Edit2->text();
    e.MaxLength = Edit2->maxLength();
    if (Edit2->hasSelectedText()) {
        // With a selection the cursor can stand at either end, so its start is used: in "Bonjour"
        // with "jo" selected, `Curseur` is 3 and `Selection` is 2.
        e.Curseur = Edit2->selectionStart();
        e.Selection = qint32(Edit2->selectedText().size());
    } else {
        e.Curseur = Edit2->cursorPosition();
    }
    return e;
}

void TFoPrinc::AppliqueEtatEdit2(const TEtatSaisieClavier& Etat)
{
    // The pad's sign and comma may pass the limit the operator types to; the
    // edit would otherwise cut the text they made.
    if (Etat.Texte.size() > Edit2->maxLength())
        Edit2->setMaxLength(qint32(Etat.Texte.size()));
    // The limit has to be raised before this, as `setText` cuts at `maxLength`. The cursor comes
    // after, because `setText` sends it to the end and clears the selection.
    Edit2->setText(Etat.Texte);
    if (Etat.Selection > 0)
        Edit2->setSelection(Etat.Curseur, Etat.Selection);
    else
        Edit2->setCursorPosition(Etat.Curseur);
}

void TFoPrinc::InsereTexteClavier(const QString& Texte)
{
    // Works on a copy, so a refused insertion leaves the field, its cursor and its selection
    // untouched. The last argument passed to `Insere` tells whether the "min" indicator is on.
    TEtatSaisieClavier e = EtatEdit2();
    if (ClavierVirtuel::Insere(e, Texte, !iMajOff->isHidden()))
        AppliqueEtatEdit2(e);
    else
        Beep(); // the field is full, as its own keys say
}

void TFoPrinc::EnvoieToucheFonction(qint32 Code)
{
    // `Code` counts from 112 for F1, so 113 gives F2. The event is handed straight to
    // `FormKeyDown`, which is why it can live on the stack.
    QKeyEvent touche(QEvent::KeyPress, Qt::Key_F1 + (Code - 112), Qt::NoModifier);
    FormKeyDown(&touche);
}

// Turns a key name into text or a command. The tests go from the particular to the general: keys
// with two characters, the table of signs, single letters and digits, then editing and navigation.
// The order matters for F: the letter's name `Touche_F` is also the prefix of the function keys.
void TFoPrinc::ToucheClavier(const QString& Touche)
{
    using namespace ClavierVirtuel;
    auto regle = [this](void (*r)(TEtatSaisieClavier&)) {
        TEtatSaisieClavier e = EtatEdit2();
        r(e);
        AppliqueEtatEdit2(e);
    };
    // An empty answer means that the key is not one of the two-character keys, and the search goes
    // on. The second argument is the state of the "sym" indicator.
    const QString deux = ToucheDeuxCouches(Touche, !imNumOff->isHidden());
    if (!deux.isEmpty()) {
        InsereTexteClavier(deux);
        return;
    }
    static const std::pair<const char*, const char*> caracteres[] = {
        {"Touche_virg", ","},        {"Touche_Pointvirg", ";"},   {"Touche_2points", ":"},
        {"Touche_Exclam", "!"},      {"Touche_circ", "^"},        {"Touche_Dollar", "$"},
        {"Touche_Pour100", "%"},     {"Touche_etoile", "*"},      {"Touche_Interrog", "?"},
        {"Touche_Plus", "+"},        {"Touche_Espace", " "},      {"Touche_Div", "/"},
        {"Touche_moins", "-"},       {"Touche_point", "."},       {"Touche_Slash", "\\"},
        {"Touche_CrochetOuvr", "["}, {"Touche_CrochetFerm", "]"}, {"Touche_Apostrophe", "'"}};
    // Signs whose text does not depend on the shift state. Names are compared whole, so
    // `Touche_moins` does not catch `Touche_moins_`.
    for (const auto& [nom, c] : caracteres)
        if (Touche == QLatin1String(nom)) {
            InsereTexteClavier(QString::fromLatin1(c));
            return;
        }
    // Eight characters means the prefix plus a single one: `Touche_E` sends "e" and `Touche_7`
    // sends "7". `Touche_F1` has nine and falls through to the function keys.
    if (Touche.size() == 8 && Touche.startsWith(QLatin1String("Touche_")) &&
        (Touche.at(7).isUpper() || Touche.at(7).isDigit())) {
        // Letters are sent in lower case, the case rule deciding.
        InsereTexteClavier(Touche.right(1).toLower());
        return;
    }
    if (Touche == QLatin1String("Touche_supinf"))
        InsereTexteClavier(iMajOff->isHidden() ? QStringLiteral(">") : QStringLiteral("<"));
    else if (Touche == QLatin1String("Touche_efface"))
        regle(&EffaceAvant);
    else if (Touche == QLatin1String("Touche_suppr"))
        regle(&EffaceApres);
    else if (Touche == QLatin1String("Touche_home"))
        regle(&ClavierVirtuel::Debut);
    else if (Touche == QLatin1String("Touche_End"))
        regle(&ClavierVirtuel::Fin);
    else if (Touche == QLatin1String("Touche_left"))
        regle(&Gauche);
    else if (Touche == QLatin1String("Touche_right"))
        regle(&Droite);
    else if (Touche == QLatin1String("ToucheShift")) {
        // Flips the first indicator, then copies its new state to the other, so both layouts agree
        // when the operator changes keyboard. `isHidden` reads the label's own flag, so it stays
        // right even while the panel around it is not shown.
        iMajOff->setHidden(!iMajOff->isHidden());
        iMajQOff->setHidden(iMajOff->isHidden());
    } else if (Touche == QLatin1String("Touche_NumLock")) {
        // Same toggle for the symbol state, which chooses the character of the two-character keys.
        imNumOff->setHidden(!imNumOff->isHidden());
        imNumQOff->setHidden(imNumOff->isHidden());
    } else if (Touche == QLatin1String("Touche_PageUp"))
        SB_QuestionPrecClick();
    else if (Touche == QLatin1String("Touche_PageDown") || Touche == QLatin1String("Touche_Entree") ||
             Touche == QLatin1String("Touche_EntreeNum"))
        Sb_QuestionSuivClick();
    else if (Touche == QLatin1String("Touche_F1"))
        Action(QStringLiteral("Aide2"))->trigger();
    else if (Touche == QLatin1String("Touche_F7"))
        Action(QStringLiteral("Orthographe"))->trigger();
    else if (Touche.startsWith(QLatin1String("Touche_F")))
        EnvoieToucheFonction(111 + Touche.mid(8).toInt());
    // Insert and the up and down arrows do nothing.
}

void TFoPrinc::AfficheRCacher()
{
    // Clears the entry fields of both presentations along with the pad and the keyboards, so that
    // the next question can show just what it needs.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Memo1, MaskEdit1, Edit2, Memo2, MaskEdit2,
                                                      PanelNum, PanelAzerty, PanelQwerty})
        w->hide();
    // Looked up by name at each call, and skipped when the window has no such panel.
    if (QWidget* orth = findChild<QWidget*>(QStringLiteral("PanelOrth")))
        orth->hide();
}

void TFoPrinc::AfficheClaviers()
{
    // Everything is hidden first, so each early exit and each kind of question without a keyboard
    // ends with none on screen.
    PanelAzerty->hide();
    PanelQwerty->hide();
    PanelNum->hide();
    if (FParam == nullptr || FQuestion < 1 || FQuestion > FParam->NBChamps())
        return;
    TVultarQuestion* Q = FParam->GetQuestion(FQuestion);
    if (auto* texte = dynamic_cast<TvultarTexte*>(Q)) {
        qint32 largeur = texte->Champ;
        // Linked text questions that follow are entered with this one, so their lengths add up;
        // the first question that is not a linked text ends the sum. A field of 40 followed by a
        // linked 30 makes 70 and gets a keyboard; another linked 20 makes 90 and gets none.
        for (qint32 k = FQuestion + 1;; ++k) {
            auto* t = dynamic_cast<TvultarTexte*>(FParam->GetQuestion(k));
            if (t == nullptr || !t->isLink())
                break;
            largeur += t->Champ;
        }
        if (largeur < 81) {
            // Both keyboards go to the same place, 10 pixels under the field. They do not overlap,
            // as the menu commands leave a single choice checked.
            const QPoint sous(Edit2->x(), Edit2->y() + Edit2->height() + 10);
            PanelAzerty->move(sous);
            PanelQwerty->move(sous);
            PanelAzerty->setVisible(Action(QStringLiteral("Azerty1"))->isChecked());
            PanelQwerty->setVisible(Action(QStringLiteral("Qwerty1"))->isChecked());
        }
    } else if (dynamic_cast<TvultarQuanti*>(Q) != nullptr && NouvelAffichage &&
               Nb2->currentIndex() == PageTexte) {
        // The pad has no layout of its own: it shows for either keyboard choice and stays away
        // when the operator asked for none.
        PanelNum->setVisible(!Action(QStringLiteral("Aucun1"))->isChecked());
    }
}

void TFoPrinc::Azerty1Execute()
{
    // The three marks are set by hand so that exactly one remains, and before `AfficheClaviers`,
    // which reads them to decide what to show.
    Action(QStringLiteral("Azerty1"))->setChecked(true);
    Action(QStringLiteral("Qwerty1"))->setChecked(false);
    Action(QStringLiteral("Aucun1"))->setChecked(false);
    AfficheClaviers();
}

void TFoPrinc::Qwerty1Execute()
{
    Action(QStringLiteral("Azerty1"))->setChecked(false);
    Action(QStringLiteral("Qwerty1"))->setChecked(true);
    Action(QStringLiteral("Aucun1"))->setChecked(false);
    // Applies the choice at once to the current question; with no question open, the marks are
    // simply kept for the next call.
    AfficheClaviers();
}

void TFoPrinc::ActSansClavierExecute()
{
    Action(QStringLiteral("Azerty1"))->setChecked(false);
    Action(QStringLiteral("Qwerty1"))->setChecked(false);
    // With this mark on, neither a keyboard nor the numeric pad is shown, and the fields are
    // filled from the real keyboard.
    Action(QStringLiteral("Aucun1"))->setChecked(true);
    AfficheClaviers();
}
