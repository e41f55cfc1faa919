/*
 * Paints a QWERTY keyboard as one picture, lays a touch zone over each key and turns touches into
 * character or Enter events. A zone's object name ties the parts together: the row tables supply
 * it, and on release it goes to ToucheClic, which asks ReglesClavierVirtuel for the key's meaning
 * under the current case and modes. The result goes to the handler bound last. The capitals state
 * lives in the indicator label iMajQOn. The panel starts hidden and must be shown before Init for
 * the frame to take its size.
 */
#include "entry/touch/tclaviervirtuel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// A transparent zone over one key of the picture: it draws the key sunken
// while pressed and raised after, and touches its keyboard on release.
class TZoneTouche : public QWidget
{
public:
    TZoneTouche(const QString& nom, TClavierVirtuel& clavier, QWidget* parent)
        : QWidget(parent), FClavier(clavier)
    {
        setObjectName(nom);
    }
    bool FDoubleCommeSimple = false;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        FEnfonce = true;
        update();
    }
    // Qt reports a quick pair as press, release, double click, release. Unless the double click
    // counts as a press, FEnfonce stays false and the second release sends nothing.
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // Before Init the second touch of a quick pair is lost, as on the
        // design's zones.
        if (FDoubleCommeSimple)
            mousePressEvent(e);
    }
    // Qt sends the release to the widget that took the press, and its position is not checked, so
    // a touch that slid off the key still types it.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!FEnfonce || e->button() != Qt::LeftButton)
            return;
        FEnfonce = false;
        // Stays true from the first release on, so a key touched once keeps its raised edges.
        FRelache = true;
        update();
        FClavier.ToucheClic(objectName());
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!FEnfonce && !FRelache)
            return;
        QPainter p(this);
        const int w = width() - 1;
        const int h = height() - 1;
        // `clair` colours the bottom and right edges, `sombre` the top and left. White below and
        // grey above reads as sunken; the swapped pair reads as raised.
        const QColor clair = FEnfonce ? Qt::white : QColor(0x80, 0x80, 0x80);
        const QColor sombre = FEnfonce ? QColor(0x80, 0x80, 0x80) : Qt::white;
        p.setPen(clair);
        p.drawLine(1, h, w, h);
        p.drawLine(w, h, w, 1);
        p.setPen(sombre);
        p.drawLine(w, 1, 1, 1);
        p.drawLine(1, 1, 1, h);
    }

private:
    TClavierVirtuel& FClavier;
    bool FEnfonce = false;
    bool FRelache = false;
};

struct TLigneTouches
{
    QStringList zones;
    QList<int> largeurs; // in key units; 1 when absent
};

QStringList Lettres(const char* lettres)
{
    QStringList l;
    for (const char* c = lettres; *c; ++c)
        l << QStringLiteral("PaintBox") + QLatin1Char(*c);
    return l;
}

// Rows run top to bottom and zones left to right, since the constructor derives positions from the
// indices. Each name is also the argument given to Touche, so renaming a zone detaches it from its
// rule.
QList<TLigneTouches> LignesQwerty()
{
    QList<TLigneTouches> lignes(5);
    lignes[0].zones = QStringList{QStringLiteral("Touche_BackQuoteTilde"),
                                  QStringLiteral("Touche_1Excl"),
                                  QStringLiteral("Touche_2at"),
                                  QStringLiteral("Touche_3Diese"),
                                  QStringLiteral("Touche_4Dollar"),
                                  QStringLiteral("Touche_5pour100"),
                                  QStringLiteral("Touche_6circ"),
                                  QStringLiteral("Touche_7et"),
                                  QStringLiteral("Touche_8etoile"),
                                  QStringLiteral("Touche_9ParOuv"),
                                  QStringLiteral("Touche_0ParFerm"),
                                  QStringLiteral("Touche_moins"),
                                  QStringLiteral("Touche_egalePlus"),
                                  QStringLiteral("Touche_suppr")};
    lignes[1].zones = Lettres("QWERTYUIOP")
                      << QStringLiteral("Touche_CrochetOuvr") << QStringLiteral("Touche_CrochetFerm");
    lignes[2].zones = QStringList{QStringLiteral("PaintBoxCapsLock")} + Lettres("ASDFGHJKL");
    lignes[2].zones << QStringLiteral("Touche_Pointvirg2Points") << QStringLiteral("Touche_Apostrophe")
                    << QStringLiteral("PaintBoxEnter");
    lignes[3].zones = QStringList{QStringLiteral("ToucheShift1")} + Lettres("ZXCVBNM");
    lignes[3].zones << QStringLiteral("Touche_Virgule") << QStringLiteral("Touche_Point")
                    << QStringLiteral("Touche_slash") << QStringLiteral("ToucheShift2");
    lignes[4].zones = QStringList{QStringLiteral("Touche_slashbis"), QStringLiteral("Touche_espace")};
    lignes[4].largeurs = {1, 8};
    return lignes;
}

// Compares the key's character with capitals on and off. A letter, or a character equal in both,
// is shown alone; otherwise the shifted one stands above the plain one, so "!" and "1" would give
// two lines. Keys labelled with a word or left blank return before that comparison.
QString Etiquette(const QString& zone)
{
    const TToucheClavier t = ReglesClavierVirtuel::Touche(zone, true, false, false);
    if (zone == QLatin1String("Touche_suppr"))
        return QStringLiteral("Suppr");
    if (t.Action == TToucheClavier::Entree)
        return QStringLiteral("Entrée");
    if (t.Action == TToucheClavier::Majuscule)
        return QStringLiteral("Maj");
    if (zone == QLatin1String("Touche_espace"))
        return QString();
    const TToucheClavier n = ReglesClavierVirtuel::Touche(zone, false, false, false);
    if (t.Car == n.Car || t.Car.isLetter())
        return QString(t.Car);
    return QString(t.Car) + QLatin1Char('\n') + n.Car;
}

} // namespace

TClavierVirtuel::TClavierVirtuel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Clavier"));
    resize(792, 367);
    PanelQwerty = new QWidget(this);
    PanelQwerty->setObjectName(QStringLiteral("PanelQwerty"));
    PanelQwerty->setGeometry(0, 0, 800, 281);
    PanelQwerty->hide();
    // Created before the zones, so that they are stacked above it and receive the touches.
    ImageQwerty = new QLabel(PanelQwerty);
    ImageQwerty->setObjectName(QStringLiteral("ImageQwerty"));
    ImageQwerty->setGeometry(0, 0, 800, 281);

    // The picture is drawn here rather than shipped, with the zones laid
    // over the keys it draws.
    QPixmap image(800, 281);
    image.fill(QColor(0x40, 0x40, 0x40));
    QPainter p(&image);
    const int cote = 52;
    const int ecart = 4;
    const QList<TLigneTouches> lignes = LignesQwerty();
    for (int r = 0; r < lignes.size(); ++r) {
        // Each row starts 14 pixels further right than the one above: row 2 begins at x = 36, y =
        // 6 + 2 * 56 = 118.
        int x = 8 + r * 14;
        const int y = 6 + r * (cote + ecart);
        for (int k = 0; k < lignes[r].zones.size(); ++k) {
            const int unites = k < lignes[r].largeurs.size() ? lignes[r].largeurs[k] : 1;
            // A wide key also covers the gaps it replaces: eight units make 8 * 52 + 7 * 4 = 444
            // pixels.
            const int largeur = unites * cote + (unites - 1) * ecart;
            const QRect rect(x, y, largeur, cote);
            p.fillRect(rect, QColor(0xE0, 0xE0, 0xE0));
            p.setPen(Qt::black);
            p.drawText(rect, Qt::AlignCenter, Etiquette(lignes[r].zones[k]));
            auto* zone = new TZoneTouche(lignes[r].zones[k], *this, PanelQwerty);
            zone->setGeometry(rect);
            x += largeur + ecart;
        }
    }
    p.end();
    ImageQwerty->setPixmap(image);
    // Extra zones of the design with no key of their own in this picture.
    for (const char* nom : {"PaintBox8", "PaintBox9", "PaintBox80"})
        (new TZoneTouche(QString::fromLatin1(nom), *this, PanelQwerty))->setGeometry(0, 0, 0, 0);

    iMajQOff = new QLabel(QStringLiteral("maj"), PanelQwerty);
    iMajQOff->setObjectName(QStringLiteral("iMajQOff"));
    iMajQOff->setGeometry(770, 4, 26, 14);
    iMajQOn = new QLabel(QStringLiteral("MAJ"), PanelQwerty);
    iMajQOn->setObjectName(QStringLiteral("iMajQOn"));
    iMajQOn->setGeometry(770, 4, 26, 14);
    iMajQOn->hide();
}

// Because the flags are cleared here, a control must set its own mode after binding, not before.
// The owner is only remembered, not freed.
void TClavierVirtuel::SetOnNewChar(TOnNewChar handler, QObject* owner)
{
    bChiffres = bLettres = bDate = bHeure = bAutres = false;
    FOnNewChar = std::move(handler);
    FOwner = owner;
}

void TClavierVirtuel::DoOnNewChar(QObject* Sender, QChar ch, TcharSpecial charSpecial)
{
    if (FOnNewChar)
        FOnNewChar(Sender, ch, charSpecial);
}

void TClavierVirtuel::DoOnEnterChar(QObject* Sender)
{
    if (FOnEnterChar)
        FOnEnterChar(Sender);
}

// isHidden reads the label's own flag, so the answer holds even while the panel is hidden;
// isVisible would then say false.
bool TClavierVirtuel::Majuscule() const
{
    return !iMajQOn->isHidden();
}

// Only the first character is sent: "ab" with capitals on sends "A". The empty check must come
// first because at(0) needs a character.
void TClavierVirtuel::ToucheVirtuelle(const QString& texte)
{
    if (texte.isEmpty())
        return;
    QString t = texte;
    if (!bChiffres)
        t = Majuscule() ? t.toUpper() : t.toLower();
    DoOnNewChar(this, t.at(0), tcsCaractere);
}

void TClavierVirtuel::ToucheClic(const QString& zone)
{
    const TToucheClavier t = ReglesClavierVirtuel::Touche(zone, Majuscule(), bChiffres, bDate);
    switch (t.Action) {
    case TToucheClavier::Caractere:
        DoOnNewChar(this, t.Car, t.Genre);
        break;
    case TToucheClavier::Entree:
        DoOnEnterChar(this);
        break;
    case TToucheClavier::Majuscule:
        // Flips the state: a shown label is hidden and the reverse. The next line reads the label
        // just changed, so the order keeps the two opposite.
        iMajQOn->setHidden(Majuscule());
        iMajQOff->setHidden(!iMajQOn->isHidden());
        break;
    case TToucheClavier::Rien:
        break;
    }
}

// A hidden panel leaves the frame's size alone; a shown one brings it to 800 by 281.
void TClavierVirtuel::AjusteTaille()
{
    if (PanelQwerty->isHidden())
        return;
    LePanel = PanelQwerty;
    LePanel->move(0, 0);
    resize(LePanel->size());
}

void TClavierVirtuel::Init()
{
    AjusteTaille();
    // The zones carry no meta-object of their own: findChildren<TZoneTouche*>
    // would also return the pictures.
    for (QObject* o : PanelQwerty->children())
        if (auto* z = dynamic_cast<TZoneTouche*>(o))
            z->FDoubleCommeSimple = true;
}
