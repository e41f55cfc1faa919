/*
 * Shows a frame as nine picture pieces and lets the user change the picture and drawing mode of a
 * piece. Each paint box points at its piece inside the preview, so an edit changes the piece,
 * renews or frees its tile copy and asks the box to repaint. The piece editor ties mode buttons,
 * clicks and menu entries to these edits and reports them through OnModifie, which must be set
 * before the first edit of a piece that has buttons. The band sizes drive the layout, worked out
 * again at each resize. The closing helpers build controls, ask for an image and tell whether an
 * action ran to its end.
 */
#include "entry/touch/apercucadre.h"

#include "entry/options/fichiersassocies.h"
#include "entry/screens/imagescadre.h"
#include "platform/exception.h"
#include "platform/filedialog.h"
#include "platform/gardecommande.h"
#include "platform/imagefichier.h"
#include "platform/messagebox.h"
#include "platform/winpath.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

void TPieceApercu::Prepare()
{
    // Start again from the stored mode, so that a -1 left by an earlier failed tile copy does not
    // outlast a change of picture or mode.
    ModeDessin = Mode;
    ChargeImageCadre(Taille_bmh, Img, bmh, ModeDessin);
}

void TPieceApercu::Libere()
{
    bmh = QImage();
    // The painter tests this size, not the image, to know whether there is a tile copy, so both
    // are reset together.
    Taille_bmh = 0;
}

// The search works on a copy of the name, so Img keeps its stored value when nothing is found. The
// tile copy is not touched here: Prepare must follow for a tiled piece to show the new picture.
bool TPieceApercu::Cherche(const QString& dossier)
{
    QString nom = Img;
    if (!nom.isEmpty() && ChercheCadreGraphique(nom, dossier)) {
        Img = nom;
        Pict = LitImage(ResolveExistingPath(nom));
        return true;
    }
    Pict = QImage();
    return false;
}

void PeintPieceApercu(QPainter& canvas, const QSize& taille, const TPieceApercu& piece)
{
    // Tiled mode paints from bmh, so it does not need Pict.
    if (piece.Pict.isNull() && piece.ModeDessin != 1)
        return;
    const QRect cellule(QPoint(0, 0), taille);
    switch (piece.ModeDessin) {
    case 0:
        canvas.drawImage(cellule, piece.Pict);
        break;
    case 1:
        if (piece.Taille_bmh > 0) {
            try {
                DessineImageEnMosaique(canvas, piece.bmh, cellule, 1.0);
            } catch (...) {
                // A tile that cannot be drawn leaves the cell as it is.
            }
        }
        break;
    case 2:
        // A cell 100 wide with a picture 131 wide gives -31 / 2 = -15: 15 pixels are cut on the
        // left and 16 on the right.
        canvas.drawImage(
            QPoint((taille.width() - piece.Pict.width()) / 2, (taille.height() - piece.Pict.height()) / 2),
            piece.Pict);
        break;
    // Mode -1 ends here, and the cell shows just its background.
    default:
        break;
    }
}

TPaintBoxApercu::TPaintBoxApercu(TPieceApercu* piece, QWidget* parent) : QWidget(parent), FPiece(piece)
{
    // Without this the palette colour set by SetCouleurPiece would not be painted behind the
    // piece.
    setAutoFillBackground(true);
    ActModifier = new QAction(QStringLiteral("Modifier"), this);
    ActModifier->setObjectName(QStringLiteral("Modifier"));
    ActSupprimer = new QAction(QStringLiteral("Supprimer"), this);
    ActSupprimer->setObjectName(QStringLiteral("Supprimer"));
    addAction(ActModifier);
    addAction(ActSupprimer);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TPaintBoxApercu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PeintPieceApercu(p, size(), *FPiece);
}

void TPaintBoxApercu::mousePressEvent(QMouseEvent* event)
{
    // Only the left button chooses a picture; the right one is left to the context menu. OnClic
    // stays empty until CreeRangee is called for the piece.
    if (event->button() == Qt::LeftButton && OnClic)
        OnClic();
    QWidget::mousePressEvent(event);
}

const std::array<const char*, TApercuCadre::NbPieces> TApercuCadre::Codes = {"HG", "H",  "HD", "D", "BD",
                                                                             "B",  "BG", "G",  "C"};

TApercuCadre::TApercuCadre(bool avecCoins, QWidget* parent) : QWidget(parent), FAvecCoins(avecCoins)
{
    for (int i = 0; i < NbPieces; ++i) {
        pb[size_t(i)] = new TPaintBoxApercu(&Pieces[size_t(i)], this);
        pb[size_t(i)]->setObjectName(QStringLiteral("pb") + QString::fromLatin1(Codes[size_t(i)]));
    }
    // Place does not touch the corners in this form, so hiding them once is enough.
    if (!FAvecCoins)
        for (int i : {HG, HD, BG, BD})
            pb[size_t(i)]->hide();
}

void TApercuCadre::SetBandes(qint32 hautH, qint32 hautB, qint32 largG, qint32 largD)
{
    FHautH = hautH;
    FHautB = hautB;
    FLargG = largG;
    FLargD = largD;
    Place();
}

// These tests mirror the setVisible calls in Place and must change with them. A corner follows the
// height of its band alone, even when its width is 0.
bool TApercuCadre::CelluleVisible(int piece) const
{
    switch (piece) {
    case HG:
    case HD:
        return FAvecCoins && FHautH > 0;
    case BG:
    case BD:
        return FAvecCoins && FHautB > 0;
    case H:
        return FHautH > 0;
    case B:
        return FHautB > 0;
    case G:
        return FLargG > 0;
    case D:
        return FLargD > 0;
    default:
        return true;
    }
}

void TApercuCadre::SetCouleurPiece(int piece, const QColor& couleur)
{
    QWidget* w = pb[size_t(piece)];
    QPalette p = w->palette();
    p.setColor(QPalette::Window, couleur);
    w->setPalette(p);
    w->update();
}

void TApercuCadre::resizeEvent(QResizeEvent*)
{
    Place();
}

void TApercuCadre::Place()
{
    const qint32 w = width(), h = height();
    const qint32 hh = qMax(0, FHautH), hb = qMax(0, FHautB);
    const qint32 lg = qMax(0, FLargG), ld = qMax(0, FLargD);
    // In a 400 by 300 preview with bands of 40 above, 30 below, 20 left and 25 right, the middle
    // is 230 high, the centre 355 wide, and the right band starts at x = 375. Bands larger than
    // the widget give a size of 0 here, not a negative one.
    const qint32 milieu = qMax(0, h - hh - hb);
    if (FAvecCoins) {
        pb[HG]->setGeometry(0, 0, lg, hh);
        pb[H]->setGeometry(lg, 0, qMax(0, w - lg - ld), hh);
        pb[HD]->setGeometry(w - ld, 0, ld, hh);
        pb[BG]->setGeometry(0, h - hb, lg, hb);
        pb[B]->setGeometry(lg, h - hb, qMax(0, w - lg - ld), hb);
        pb[BD]->setGeometry(w - ld, h - hb, ld, hb);
        for (int i : {HG, H, HD})
            pb[size_t(i)]->setVisible(FHautH > 0);
        for (int i : {BG, B, BD})
            pb[size_t(i)]->setVisible(FHautB > 0);
    } else {
        pb[H]->setGeometry(0, 0, w, hh);
        pb[B]->setGeometry(0, h - hb, w, hb);
        pb[H]->setVisible(FHautH > 0);
        pb[B]->setVisible(FHautB > 0);
    }
    pb[G]->setGeometry(0, hh, lg, milieu);
    pb[G]->setVisible(FLargG > 0);
    pb[D]->setGeometry(w - ld, hh, ld, milieu);
    pb[D]->setVisible(FLargD > 0);
    pb[C]->setGeometry(lg, hh, qMax(0, w - lg - ld), milieu);
}

TEditeurPieces::TEditeurPieces(TApercuCadre* apercu, QObject* parent) : QObject(parent), FApercu(apercu) {}

// Call it once per piece: a second call would connect the menu actions again and run each command
// twice.
std::array<QPushButton*, 3> TEditeurPieces::CreeRangee(int piece, QWidget* page)
{
    const QString code = QString::fromLatin1(TApercuCadre::Codes[size_t(piece)]);
    const char* lettres[] = {"M", "C", "E"};
    for (int k = 0; k < 3; ++k) {
        auto* b = new QPushButton(QString::fromLatin1(lettres[k]), page);
        b->setObjectName(QStringLiteral("sb") + QString::fromLatin1(lettres[k]) + code);
        b->setCheckable(true);
        FBoutons[size_t(piece)][size_t(k)] = b;
        // Buttons M, C and E stand for modes 1, 2 and 0, the same pairing that SetMode uses to
        // check them.
        const qint32 mode = k == 0 ? 1 : k == 1 ? 2 : 0;
        connect(b, &QPushButton::clicked, this,
                CommandeGardee(this, [this, piece, mode] { SetMode(piece, mode); }));
    }
    TPaintBoxApercu* pb = FApercu->pb[size_t(piece)];
    pb->OnClic = [this, piece] { Choisit(piece); };
    connect(pb->ActModifier, &QAction::triggered, this,
            CommandeGardee(this, [this, piece] { Choisit(piece); }));
    connect(pb->ActSupprimer, &QAction::triggered, this,
            CommandeGardee(this, [this, piece] { Supprime(piece); }));
    return FBoutons[size_t(piece)];
}

void TEditeurPieces::SetMode(int piece, qint32 mode)
{
    TPieceApercu& p = FApercu->Pieces[size_t(piece)];
    p.Mode = mode;
    const std::array<QPushButton*, 3>& boutons = FBoutons[size_t(piece)];
    if (boutons[0] == nullptr) {
        p.ModeDessin = mode;
        return;
    }
    // A click has already toggled the button, so clicking the active mode unchecks it; setting all
    // three restores exactly one. setChecked does not emit clicked, so SetMode is not entered
    // again.
    boutons[0]->setChecked(mode == 1);
    boutons[1]->setChecked(mode == 2);
    boutons[2]->setChecked(mode == 0);
    p.Prepare();
    FApercu->pb[size_t(piece)]->update();
    OnModifie();
}

qint32 TEditeurPieces::Mode(int piece) const
{
    return FApercu->Pieces[size_t(piece)].Mode;
}

void TEditeurPieces::Choisit(int piece)
{
    TPieceApercu& p = FApercu->Pieces[size_t(piece)];
    const QString choix = EditeurModele::DemandeImage(p.Img);
    if (choix.isEmpty())
        return;
    // The name must be in place before Prepare, which loads the tile copy from Img and not from
    // Pict.
    p.Img = choix;
    p.Pict = LitImage(ResolveExistingPath(choix));
    p.Prepare();
    OnModifie();
    FApercu->pb[size_t(piece)]->update();
}

// The mode is kept for the next picture. With Pict null and the tile size at 0, the piece paints
// nothing in any mode.
void TEditeurPieces::Supprime(int piece)
{
    TPieceApercu& p = FApercu->Pieces[size_t(piece)];
    p.Img.clear();
    p.Pict = QImage();
    p.Libere();
    // Marked like any edit, so that the cleared piece reaches the file.
    OnModifie();
    FApercu->pb[size_t(piece)]->update();
}

namespace EditeurModele {

const QString SQuitterSansEnregistrer = QStringLiteral(
    "Vous n'avez pas enregistrer les modifications. Voulez-vous quitter sans prendre en compte les "
    "modifications ?");

QSpinBox* Spin(QWidget* parent, const char* nom, int min, int max)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(nom));
    s->setRange(min, max);
    return s;
}

QPushButton* Bouton(QWidget* parent, const char* nom, const QString& legende)
{
    auto* b = new QPushButton(legende, parent);
    b->setObjectName(QString::fromLatin1(nom));
    return b;
}

QString DemandeImage(const QString& depart)
{
    FileDialogRequest r;
    r.Kind = TFileDialogKind::Open;
    r.Title = QStringLiteral("Ouvrir une image");
    r.FileName = !depart.isEmpty() && FileExists(depart) ? depart : QString();
    r.Filter = QStringLiteral("Images|*.bmp;*.jpg;*.jpeg;*.gif;*.png|Tous les fichiers|*.*");
    return AskOpenFileName(r);
}

bool Protege(const std::function<void()>& action)
{
    bool fait = false;
    GardeCommande([&] {
        action();
        // Reached only when the action returns normally; an exception skips it and leaves the
        // result false.
        fait = true;
    });
    return fait;
}

} // namespace EditeurModele
