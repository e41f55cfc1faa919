/*
 * Builds, lays out and moves the widgets of one question and routes typed characters to its edit
 * box. Create makes a hidden title and edit box and binds the keyboard frame; answers and keys are
 * then added, and PositionInit sets texts and fonts, lets Positionne place the parts, lays out the
 * keys and measures the whole. Place later shifts everything from the Left and Top that CalculRect
 * stored. Characters from the frame and from physical keys meet in the virtual OnNewChar.
 */
#include "entry/touch/tctrlsquestion.h"

#include "entry/touch/reglestactiles.h"
#include "entry/touch/tclaviervirtuel.h"
#include "entry/touch/tcoche.h"
#include "entry/touch/tobjpcg.h"
#include "entry/touch/touchesclavier.h"
#include "platform/imagefichier.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/model/tobjetdv.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Keys typed into a question's edit box go through the control's rules, as
// the keyboard frame's do; the caret keys keep working.
class TFiltreEditTactile : public QObject
{
public:
    TFiltreEditTactile(TCtrlsQuestion& ctrl, QObject* parent) : QObject(parent), FCtrl(ctrl) {}

protected:
    // Returning false hands the event on to the edit box, true swallows it. A mouse press is
    // passed on after OnSelectEdit, so the caret still moves.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            FCtrl.OnSelectEdit();
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return false;
        case Qt::Key_Backspace:
            FCtrl.OnNewChar(o, QLatin1Char(' '), tcsSuppr);
            return true;
        default:
            break;
        }
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // One event can carry several characters, each sent in turn, or none, as for Shift alone;
        // it is swallowed either way.
        for (QChar c : k->text())
            FCtrl.OnNewChar(o, c, tcsCaractere);
        return true;
    }

private:
    TCtrlsQuestion& FCtrl;
};

} // namespace

// The frame's handler captures this object, so it is unbound first, but only if a later control
// has not taken the frame over. The widgets also have a Qt parent that would free them, so this
// object must be destroyed before that parent.
TCtrlsQuestion::~TCtrlsQuestion()
{
    if (clavier && clavier->OwnerOnNewChar() == LeEdit)
        clavier->SetOnNewChar({}, nullptr);
    qDeleteAll(LiRep);
    qDeleteAll(LiCoche);
    delete Titre;
    delete LeEdit;
}

void TCtrlsQuestion::Create(const TContexteCtrls& c)
{
    Parent = c.Parent;
    LePCG = c.LePCG;
    ODVul = c.ODVul;
    DebTableau = c.TabEnCours;
    clavier = c.Clavier;
    margeHG = QPoint(c.MargeG, c.MargeH);
    margeBD = QPoint(c.MargeD, c.MargeB);
    Origine = margeHG;
    ImgCoche = c.ImgCoche;
    ImgDeCoche = c.ImgDeCoche;
    StrImgTexte = c.StrImgTexte;
    StrImgTexteDown = c.StrImgTexteDown;
    OnGetNumeroQuestion = c.NumeroteQuestion;
    Titre = new QLabel(Parent);
    Titre->setObjectName(QStringLiteral("Titre"));
    Titre->hide();
    LeEdit = new QLineEdit(Parent);
    LeEdit->setObjectName(QStringLiteral("LeEdit"));
    LeEdit->hide();
    // As a child of the edit box, the filter is freed with it and cannot outlive the control it
    // refers to.
    LeEdit->installEventFilter(new TFiltreEditTactile(*this, LeEdit));
    // Each new control takes the keyboard frame over: after a page display
    // the page's last control holds it. The edit box is the owner, so that
    // the frame can tell which box is bound.
    if (clavier)
        clavier->SetOnNewChar([this](QObject* s, QChar ch, TcharSpecial g) { OnNewChar(s, ch, g); }, LeEdit);
}

QString TCtrlsQuestion::Valeur() const
{
    return LeEdit ? LeEdit->text() : QString();
}

void TCtrlsQuestion::SetValeur(const QString&) {}

// The rules work on a copy of text and caret. setText moves the caret to the end, so the position
// has to be restored after it.
void TCtrlsQuestion::OnNewChar(QObject*, QChar ch, TcharSpecial genre)
{
    ReglesTactiles::TEtatEdit e{LeEdit->text(), qint32(LeEdit->cursorPosition())};
    ReglesTactiles::SaisieBase(e, ch, genre);
    LeEdit->setText(e.Texte);
    LeEdit->setCursorPosition(e.Curseur);
}

// The shift is measured from the stored rectangle, so CalculRect must have run since the last
// move. With Left 20 and Top 30, Place(50, 100) moves each part by (30, 70).
void TCtrlsQuestion::Place(qint32 x, qint32 y)
{
    const QPoint d(x - Left, y - Top);
    Titre->move(Titre->pos() + d);
    for (QWidget* w : LiRep)
        w->move(w->pos() + d);
    for (TCoche* c : LiCoche)
        c->move(c->pos() + d);
    if (!LeEdit->isHidden())
        LeEdit->move(LeEdit->pos() + d);
    CalculRect();
}

// With `maj` false the stored rectangle is left as it was, and CalculRect is needed before the
// next Place.
void TCtrlsQuestion::DecalesCoches(qint32 dx, qint32 dy, bool maj)
{
    for (TCoche* c : LiCoche)
        c->move(c->pos() + QPoint(dx, dy));
    if (maj)
        CalculRect();
}

void TCtrlsQuestion::SetPanelParent(QWidget* panel)
{
    // Qt hides a widget when its parent changes, so the earlier state is saved and put back.
    auto deplace = [panel](QWidget* w) {
        const bool cache = w->isHidden();
        w->setParent(panel);
        w->setHidden(cache);
    };
    for (TCoche* c : LiCoche)
        deplace(c);
    deplace(Titre);
    for (QWidget* w : LiRep)
        deplace(w);
}

// A hidden title or edit box is left out, while boxes and answers count even when hidden. With
// nothing to measure the rectangle is inverted, so taking the smallest Left and largest Right over
// several questions ignores it. Outside tables the element's line breaks add 30 pixels each: two
// lower Bottom by 60.
void TCtrlsQuestion::CalculRect()
{
    QRect r;
    bool vide = true;
    auto etend = [&](const QRect& g) {
        r = vide ? g : r.united(g);
        vide = false;
    };
    if (!Titre->isHidden())
        etend(Titre->geometry());
    for (TCoche* c : LiCoche)
        etend(c->geometry());
    for (QWidget* w : LiRep)
        etend(w->geometry());
    if (!LeEdit->isHidden())
        etend(LeEdit->geometry());
    if (vide) {
        Left = Top = 10000;
        Right = Bottom = -10000;
    } else {
        // Right and bottom as the design counts them: one past the last pixel.
        Left = r.left();
        Top = r.top();
        Right = r.left() + r.width();
        Bottom = r.top() + r.height();
    }
    if (!isTableau && ODV)
        Bottom += ODV->NbSautDeLigne() * 30;
    Width = Right - Left;
    Height = Bottom - Top;
}

QRect TCtrlsQuestion::GetRectCoches() const
{
    if (LiCoche.size() < 2)
        return QRect(0, 0, 0, 0);
    QRect r = LiCoche.first()->geometry();
    for (TCoche* c : LiCoche)
        r = r.united(c->geometry());
    return r;
}

QRect TCtrlsQuestion::GetRectLabels() const
{
    if (LiRep.size() < 2)
        return QRect(0, 0, 0, 0);
    QRect r = LiRep.first()->geometry();
    for (QWidget* w : LiRep)
        r = r.united(w->geometry());
    return r;
}

// The position is relative to Origine. `question` and LePCG must already be set, because the box
// copies its number and font from them.
void TCtrlsQuestion::addCoche(qint32 x, qint32 y, qint32 numRep)
{
    auto* c = new TCoche(Parent);
    c->setObjectName(QStringLiteral("Coche%1").arg(numRep));
    c->move(x + Origine.x(), y + Origine.y());
    c->hide();
    c->numRep = numRep;
    c->numQuest = question;
    if (LePCG) {
        c->Police = LePCG->TaPoliceCoche;
        c->EcartTexte = QPoint(LePCG->TaDecLettreX, LePCG->TaDecLettreY);
    }
    LiCoche << c;
}

// FontRep and `alignment` must be set beforehand, since the label takes its size here. Trailing
// blanks go because they would push right-aligned text away from its edge.
void TCtrlsQuestion::addReponse(const QString& texte)
{
    auto* l = new QLabel(Parent);
    QString t = texte;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    l->setText(t);
    l->setWordWrap(false);
    l->setFont(FontRep.ToQFont());
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->adjustSize();
    l->hide();
    LiRep << l;
}

void TCtrlsQuestion::addReponseImage(const QString& fichier)
{
    auto* l = new QLabel(Parent);
    l->setPixmap(QPixmap::fromImage(LitImage(fichier)));
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->adjustSize();
    l->hide();
    LiRep << l;
}

void TCtrlsQuestion::OnMouseDownCoche(TCoche* c)
{
    c->SetAppuye(true);
}

void TCtrlsQuestion::OnMouseUpCoche(TCoche* c)
{
    c->SetAppuye(false);
}

// Wrapping is switched on before the height is asked for, so that the extra lines count; the floor
// of 1 covers a label that reports no height.
void TCtrlsQuestion::AjusteLargeurLabel(QLabel* label, qint32 largeur)
{
    label->setWordWrap(true);
    label->resize(largeur, qMax(label->heightForWidth(largeur), 1));
}

// The lowest bottom edge wins, whichever widget is tallest: with one at y 40, height 20 and
// another at y 0, height 50, the second moves to y 10.
void TCtrlsQuestion::AligneBasControles(const QList<QWidget*>& liste)
{
    qint32 bas = -100000;
    for (QWidget* w : liste)
        bas = qMax(bas, w->y() + w->height());
    for (QWidget* w : liste)
        w->move(w->x(), bas - w->height());
}

qint32 TCtrlsQuestion::LargeurZone() const
{
    return Parent->width() - margeHG.x() - margeBD.x();
}

void TCtrlsQuestion::PositionInit()
{
    if (!LiCoche.isEmpty()) {
        hCoche = LiCoche.first()->height();
        lCoche = LiCoche.first()->width();
    }
    Titre->setParent(Parent);
    Titre->move(Origine);
    Titre->setFont(FontQuest.ToQFont());
    Titre->setAttribute(Qt::WA_TranslucentBackground);
    // The callback fills numQuestAffStr, so it runs before the title's text is put together.
    if (OnGetNumeroQuestion)
        numQuestAffInt = OnGetNumeroQuestion(this, numQuestAffStr);
    QStringList lignes;
    if (Tvq) {
        const TStringList& titre = Tvq->GetTitre();
        for (int i = 0; i < titre.Count(); ++i)
            lignes << titre[i];
    }
    QString texte = numQuestAffStr + lignes.join(QLatin1Char(' '));
    while (!texte.isEmpty() && texte.back().isSpace())
        texte.chop(1);
    Titre->setText(texte);
    Titre->show();
    AjusteLargeurLabel(Titre, LargeurZone());
    LeEdit->setFont(FontRep.ToQFont());
    QPalette p = LeEdit->palette();
    p.setColor(QPalette::Text, Qt::black);
    LeEdit->setPalette(p);
    LeEdit->setParent(Parent);
    // The size is set before Positionne because PositionneEdit tests the width against the right
    // margin.
    LeEdit->resize(200, LeEdit->sizeHint().height());
    Positionne();
    // The keys hang below the edit box, so they wait for Positionne, and the measure waits for
    // both.
    DisposeTouches();
    CalculRect();
    if (isTableau)
        Titre->move(Titre->x(), Origine.y());
}

void TCtrlsQuestion::PositionneEdit(qint32 apresTitre)
{
    LeEdit->show();
    if (ODV && ODV->Position()) {
        // Beside the title's text, not beside the label wrapped to the whole
        // zone; a box that would pass the right margin goes under the title.
        const QRect texte = QFontMetrics(Titre->font())
                                .boundingRect(QRect(0, 0, qMax(Titre->width(), 1), 100000),
                                              Qt::TextWordWrap, Titre->text());
        // TailleCase is the least distance from the title's start: at x 20, with text 120 wide and
        // a TailleCase of 40, the box goes to 20 + 125 = 145.
        const qint32 x = Titre->x() + qMax(texte.width() + 5, ODV->TailleCase());
        if (x + LeEdit->width() <= margeHG.x() + LargeurZone()) {
            LeEdit->move(x, Titre->y());
            return;
        }
    }
    LeEdit->move(Origine.x(), Titre->y() + Titre->height() + apresTitre);
}

// Does nothing without a row string, keys or a shown edit box; the keys then stay hidden as
// addCoche left them.
void TCtrlsQuestion::DisposeTouches()
{
    if (PassageLigne.isEmpty() || LiCoche.isEmpty() || LeEdit->isHidden())
        return;
    constexpr qint32 ecart = 4;
    // Rows first, then the whole keypad moved to fit the zone.
    QList<QPoint> places;
    qint32 x = 0, y = 0, hauteurLigne = 0, largeur = 0;
    for (int i = 0; i < LiCoche.size(); ++i) {
        TCoche* c = LiCoche[i];
        // A "1" at index i starts a new row before key i. For four keys 48 pixels wide and high,
        // "0010" puts two at x 0 and 52, then two more at the same x with y 52. Past the string's
        // end no row breaks.
        if (i > 0 && i < PassageLigne.size() && PassageLigne[i] == QLatin1Char('1')) {
            x = 0;
            y += hauteurLigne + ecart;
            hauteurLigne = 0;
        }
        places << QPoint(x, y);
        x += c->width() + ecart;
        largeur = qMax(largeur, x - ecart);
        hauteurLigne = qMax(hauteurLigne, c->height());
    }
    qint32 gauche = LeEdit->x();
    const qint32 droite = margeHG.x() + LargeurZone();
    // A keypad passing the right margin slides left, but not beyond the left margin: 200 wide from
    // x 700 with the limit at 800, it starts at 600.
    if (gauche + largeur > droite)
        gauche = qMax(margeHG.x(), droite - largeur);
    const qint32 haut = LeEdit->y() + LeEdit->height() + 10;
    for (int i = 0; i < LiCoche.size(); ++i) {
        LiCoche[i]->move(gauche + places[i].x(), haut + places[i].y());
        LiCoche[i]->show();
    }
}

// `passage` is read by key index, so it needs one character per key. An ordinary key's code is its
// Unicode value, 55 for "7".
void TCtrlsQuestion::AjouteTouches(const QString& touches, const QString& passage)
{
    PassageLigne = passage;
    for (QChar t : touches) {
        // "\x01" stands for delete, "\x02" for space and "\x03" for shift in
        // the key lists.
        const qint32 code = t == QChar(1)   ? tcsSuppr
                            : t == QChar(2) ? tcsEspace
                            : t == QChar(3) ? tcsMajuscule
                                            : qint32(t.unicode());
        addCoche(0, 0, code);
        TCoche* c = LiCoche.back();
        c->StrTexte = StrImgTexte;
        c->StrTexteDown = StrImgTexteDown;
        // Gives the key its picture and therefore its size, which PositionInit and DisposeTouches
        // read later.
        c->SetAppuye(false);
        c->move(Origine); // laid out once the edit box is placed
    }
}
