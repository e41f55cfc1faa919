// Identity cards over the main window and the quick-access list of the cards
// the operator closed; the information pop-up follows the same anchors.
#include "entry/shell/tfoprinc.h"

#include "entry/options/tlafichesignaletique.h"
#include "entry/shell/tinfopopup.h"
#include "entry/shell/tinfoquest.h"
#include "entry/shell/tmarlovcsplitter.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>

namespace {

// The status panel of the cards answers clicks and passes on its width.
class FiltreResumFiches : public QObject
{
public:
    // Parented to the window it refers to, so the filter is destroyed with it and needs no owner
    // of its own.
    explicit FiltreResumFiches(TFoPrinc& f) : QObject(&f), FFenetre(f) {}

protected:
    // Installed on both Resum and the arrow label inside it. A release of any mouse button on
    // either one opens or closes the list and is consumed; a resize still goes on to the label.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            FFenetre.ResumClick();
            return true;
        }
        // The arrow label sends resizes here too, but only the band's width sets the width of the
        // list.
        if (event->type() == QEvent::Resize && watched == FFenetre.Resum)
            FFenetre.ResumResize();
        return QObject::eventFilter(watched, event);
    }

private:
    TFoPrinc& FFenetre;
};

} // namespace

// Must run before the other card methods, which use Resum, ComboFiches and PanelFiches without a
// null check.
void TFoPrinc::CreeFiches()
{
    QFrame* bas = Panel1;
    Resum = new QLabel(bas);
    Resum->setObjectName(QStringLiteral("Resum"));
    // The band takes what room the window has; it never widens the window.
    Resum->setMinimumWidth(1);
    ImgAfficheFiches = new QLabel(QStringLiteral("\u25b2"), Resum);
    ImgAfficheFiches->setObjectName(QStringLiteral("ImgAfficheFiches"));
    ImgAfficheFiches->hide();
    if (auto* mise = qobject_cast<QBoxLayout*>(bas->layout()))
        mise->insertWidget(mise->indexOf(PaBasDroite), Resum);
    // A child of the window placed in no layout, so it floats over the content and is positioned
    // by hand.
    PanelFiches = new QFrame(this);
    PanelFiches->setObjectName(QStringLiteral("PanelFiches"));
    PanelFiches->setFrameShape(QFrame::Box);
    PanelFiches->resize(151, 100);
    ComboFiches = new QListWidget(PanelFiches);
    ComboFiches->setObjectName(QStringLiteral("ComboFiches"));
    auto* mise = new QVBoxLayout(PanelFiches);
    mise->setContentsMargins(1, 1, 1, 1);
    mise->addWidget(ComboFiches);
    PanelFiches->hide();
    auto* filtre = new FiltreResumFiches(*this);
    Resum->installEventFilter(filtre);
    ImgAfficheFiches->installEventFilter(filtre);
    connect(ComboFiches, &QListWidget::itemClicked, this, Garde([this] { ComboFichesClick(); }));
    QAction* barre = Action(QStringLiteral("BarreOutils1"));
    barre->setCheckable(true);
    barre->setChecked(true);
    // Qt has already flipped the tick when triggered arrives, so it is flipped back first.
    // setChecked does not emit triggered, so this cannot loop.
    connect(barre, &QAction::triggered, this, Garde([this, barre] {
        // The tick is the command's own; the handler sets it from the panel.
        barre->setChecked(!barre->isChecked());
        Barredoutils1Click();
    }));
}

void TFoPrinc::CreeFichesSignaletiques(const QList<const TLaFicheSignaletique*>& Definitions)
{
    qDeleteAll(FichesSignaletiques);
    FichesSignaletiques.clear();
    // These are positions in FichesSignaletiques, meaningless once the old cards are deleted.
    LesInfoQuestAccessibles.clear();
    for (const TLaFicheSignaletique* d : Definitions) {
        auto* fiche = new TInfoQuest(*this);
        fiche->Init(*d);
        FichesSignaletiques << fiche;
    }
}

void TFoPrinc::AfficheRSignaletique()
{
    QList<TInfoQuest*> montrees;
    for (qint32 i = 0; i < FichesSignaletiques.size(); ++i) {
        TInfoQuest* fiche = FichesSignaletiques[i];
        if (fiche->MAJ()) {
            ComboFiches->addItem(fiche->windowTitle());
            // The row and the card's index are added together because cards whose MAJ returns
            // false get no row. Starting empty, with cards 0 and 2 shown out of three, row 1 leads
            // to card 2.
            LesInfoQuestAccessibles << i;
            montrees << fiche;
        }
    }
    // Cards sharing an anchor stand side by side (top left), one under the
    // other (top right, within the question list's height) or stacked
    // upwards (bottom right).
    qint32 decalageX = 0, decalageY = 0;
    TInfoQuest* precedenteBasDroite = nullptr;
    for (TInfoQuest* fiche : montrees) {
        switch (fiche->Ancre()) {
        case 0:
            fiche->move(fiche->x() + decalageX, fiche->y());
            decalageX += fiche->width();
            break;
        case 1:
            // The offset is tested, not the card's bottom edge. With a list 300 high and cards of
            // 180, the second moves down 180; the third, at 360, keeps its own place.
            if (decalageY < OvcSplitterListe_Question->height())
                fiche->move(fiche->x(), fiche->y() + decalageY);
            decalageY += fiche->height();
            break;
        case 3:
            // The first card keeps its place and the next ones build on the position just given:
            // above a card at y 500, one 120 high goes to 380.
            if (precedenteBasDroite != nullptr)
                fiche->move(fiche->x(), precedenteBasDroite->y() - fiche->height());
            precedenteBasDroite = fiche;
            break;
        default:
            break;
        }
    }
    const bool accessibles = !LesInfoQuestAccessibles.isEmpty();
    ImgAfficheFiches->setVisible(accessibles);
    Resum->setText(accessibles ? QStringLiteral(" Fiches d'accès rapide ") : QString());
    PlacePanelFiches();
}

void TFoPrinc::PlacePanelFiches()
{
    // The list opens upwards from the status band it is reached from.
    const QWidget* bas = Resum->parentWidget();
    // In window coordinates, as the panel is the window's child. A band at 600 and a panel 100
    // high give 505, so the panel overlaps the band by 5 pixels.
    const int haut = bas->mapTo(this, QPoint(0, 0)).y() - PanelFiches->height() + 5;
    PanelFiches->move(PanelFiches->x(), haut);
}

// The position is worked out again at each click, since the window may have changed size. With no
// accessible card the panel's visibility is left alone.
void TFoPrinc::ResumClick()
{
    PlacePanelFiches();
    PanelFiches->move(Resum->mapTo(this, QPoint(0, 0)).x() + 4, PanelFiches->y());
    ComboFiches->clearSelection();
    if (!LesInfoQuestAccessibles.isEmpty()) {
        PanelFiches->setVisible(PanelFiches->isHidden());
        PanelFiches->raise();
    }
}

void TFoPrinc::ResumResize()
{
    PanelFiches->resize(Resum->width() + 1, PanelFiches->height());
}

void TFoPrinc::ComboFichesClick()
{
    // The row is only a position in LesInfoQuestAccessibles, which gives the card's index; with no
    // current row it is -1.
    const int i = ComboFiches->currentRow();
    if (i >= 0 && i < LesInfoQuestAccessibles.size())
        FichesSignaletiques.value(LesInfoQuestAccessibles[i])->SetIcone(false);
    PanelFiches->hide();
}

void TFoPrinc::Barredoutils1Click()
{
    const bool montrer = Panel9->isHidden();
    Panel9->setVisible(montrer);
    Action(QStringLiteral("BarreOutils1"))->setChecked(montrer);
    // Cards at the two top anchors follow the content: a bar 40 high pushes them down 40 when
    // shown and back up 40 when hidden.
    const int decalage = montrer ? Panel9->height() : -Panel9->height();
    for (TInfoQuest* fiche : FichesSignaletiques)
        if (fiche->Ancre() == 0 || fiche->Ancre() == 1)
            fiche->move(fiche->x(), fiche->y() + decalage);
}

void TFoPrinc::MAJPopupInfo()
{
    if (InfoPopup == nullptr)
        return;
    // Hidden while its anchor and limits change, then returned to the visibility it had.
    const bool visible = InfoPopup->isVisible();
    InfoPopup->hide();
    const int haut = PC->mapTo(this, QPoint(0, 0)).y() + 32 + (Panel9->isVisible() ? Panel9->height() : 0);
    const int bas = height() - PaBasGauche->height() - 15;
    InfoPopup->Ancre = PosInfo;
    InfoPopup->PlaceBase(haut, bas, width());
    InfoPopup->Repositionne();
    InfoPopup->setVisible(visible);
}

void TFoPrinc::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    if (InfoPopup != nullptr)
        InfoPopup->hide();
}
