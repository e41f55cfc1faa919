#pragma once
#include <array>
#include <functional>
#include <QImage>
#include <QString>
#include <QWidget>

class QAction;
class QPushButton;
class QSpinBox;

// One piece of a decorated frame as the layout editors show it.
struct TPieceApercu
{
    // The picture's name: as stored, or the full name it was found under.
    QString Img;
    QImage Pict;
    // The tile copy of the picture (tiled mode only) and its block size; a
    // size above 0 means a copy is held.
    QImage bmh;
    qint32 Taille_bmh = 0;
    // The stored drawing mode (0 stretched, 1 tiled, 2 centred) and the one
    // painted, which turns -1 when the tile copy could not be made.
    qint32 Mode = 0;
    qint32 ModeDessin = 0;

    // Makes the tile copy again for the current picture and mode.
    void Prepare();
    // Frees the tile copy.
    void Libere();
    // Finds the picture from its name in `dossier` (and the picture folders
    // beside it); when found the name becomes the full name and the picture
    // is read, else the picture is emptied. True when found.
    bool Cherche(const QString& dossier);
};

// Paints a piece over a cell of `taille`: stretched, tiled at scale 1 from
// the cell's corner, or once at natural size centred (offsets halved toward
// zero, so a larger picture is cropped evenly); nothing without a picture.
void PeintPieceApercu(QPainter& canvas, const QSize& taille, const TPieceApercu& piece);

// The paint box of one piece, with its menu "Modifier", "Supprimer".
class TPaintBoxApercu : public QWidget
{
public:
    TPaintBoxApercu(TPieceApercu* piece, QWidget* parent);

    std::function<void()> OnClic;
    QAction* ActModifier = nullptr;
    QAction* ActSupprimer = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TPieceApercu* FPiece;
};

// The nine-piece frame preview: a top band of height HautH holding the
// top-left (width LargG), top and top-right (width LargD) pieces, the
// bottom band likewise, the left and right bands between them and the
// centre in the rest. A band of 0 or less is hidden; its corner cells shrink
// to nothing. Without corners (the touch frame) the top and bottom pieces
// span the whole width.
class TApercuCadre : public QWidget
{
public:
    // Pieces in the order of the stored keys "Im_HG" ... "Im_C".
    enum Piece { HG, H, HD, D, BD, B, BG, G, C, NbPieces };
    static const std::array<const char*, NbPieces> Codes;

    TApercuCadre(bool avecCoins, QWidget* parent);

    void SetBandes(qint32 hautH, qint32 hautB, qint32 largG, qint32 largD);
    // Whether the bands leave the piece's cell on screen.
    bool CelluleVisible(int piece) const;
    qint32 HautH() const { return FHautH; }
    // The background of a piece's cell.
    void SetCouleurPiece(int piece, const QColor& couleur);

    std::array<TPieceApercu, NbPieces> Pieces;
    std::array<TPaintBoxApercu*, NbPieces> pb{};

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void Place();

    bool FAvecCoins;
    qint32 FHautH = 0, FHautB = 0, FLargG = 0, FLargD = 0;
};

// The piece rows of a frame editor: three mode buttons per piece, named
// "sbM", "sbC", "sbE" followed by the piece's code (tiled, centred,
// stretched), and the picture chosen from the piece's paint box or its menu.
// Every edit calls OnModifie.
class TEditeurPieces : public QObject
{
public:
    TEditeurPieces(TApercuCadre* apercu, QObject* parent);

    // Makes the piece's mode buttons on `page` and wires them and the piece's
    // paint box; the editor lays the buttons out.
    std::array<QPushButton*, 3> CreeRangee(int piece, QWidget* page);
    // A piece with a row also sets its buttons, prepares its tile and calls
    // OnModifie; one without only keeps the value.
    void SetMode(int piece, qint32 mode);
    qint32 Mode(int piece) const;
    void Choisit(int piece);
    void Supprime(int piece);

    std::function<void()> OnModifie;

private:
    TApercuCadre* FApercu;
    std::array<std::array<QPushButton*, 3>, TApercuCadre::NbPieces> FBoutons{};
};

// What the three layout-model editors share.
namespace EditeurModele {

// The close question of an editor left with OK while a change is unsaved.
extern const QString SQuitterSansEnregistrer;

QSpinBox* Spin(QWidget* parent, const char* nom, int min, int max);
QPushButton* Bouton(QWidget* parent, const char* nom, const QString& legende);
// The picture-open dialog, started on `depart` when that file exists; the
// chosen file, or an empty text when cancelled.
QString DemandeImage(const QString& depart);
// Runs a load or save of a model; a file error is reported through the
// message box and gives false, so the dialog stays open with its edits.
bool Protege(const std::function<void()>& action);

} // namespace EditeurModele
