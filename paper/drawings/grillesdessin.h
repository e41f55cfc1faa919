#pragma once
// What the digit, date and time grids share: their handwriting comb, the
// digit legends over their boxes, the box points of the ".SCA" file and the
// reals of their init strings.
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class TCustomOMR;
class TCustomPage;
class TOMR_GAFils;
class TOMR_GCustom;
class TOMR_GRectAUR;
class TOMR_GTexte;

// The comb a grid holds in its comb style. The comb class is made by name,
// so that a grid does not depend on it; it answers for its pre-printed
// characters through this interface.
class IPeigneGrille
{
public:
    virtual ~IPeigneGrille() = default;
    virtual QString Legende() const = 0;
    virtual void SetLegende(const QString& Value) = 0;
};

// A comb of NbCara cells on the page; none while no comb class is known.
TCustomOMR* CreePeigneGrille(TCustomPage* Page, qint32 NbCara);
void MetLegendePeigne(TCustomOMR* Peigne, const QString& Legende);
QString LegendePeigne(const TCustomOMR* Peigne);

// A real in its shortest general form, as the grids print and compare it.
QString ReelCourt(double v);
// A real of an init string; a text that is no number raises the
// conversion error.
double LitReelInit(const QString& Texte);
// A whole number of an init string, spaces around it allowed; a text that
// is no number raises the conversion error.
qint32 LitEntierInit(const QString& Texte);

// A text child from the seven strings of a text drawing.
TOMR_GTexte* CreeTexteGrille(TCustomPage* Page, const QString& Texte, const QString& Pol1,
                             const QString& Pol2, const QString& Pol3, const QString& Pol4);
// The digit (or value) printed over a box, or inside it in the red the
// reader drops; it does not count in the grid's rectangle.
TOMR_GTexte* CreeLegendeCase(TCustomPage* Page, const TOMR_GRectAUR* Boite, const QString& Texte,
                             const QString& Pol1, const QString& Taille, const QString& Pol3,
                             const QString& Pol4, bool DansLaCase);
// A fresh mark box at (x, y) on the page's reader grid.
TOMR_GRectAUR* CreeCaseGrille(TCustomPage* Page, qint32 x, qint32 y);

// The ".SCA" point of a box, tenths of a millimetre from the landmarks.
QString PointSCACase(const TOMR_GCustom& Grille, const TCustomOMR& Boite, qint32 GaucheRepere,
                     qint32 HautRepere, qint32 PlusX, qint32 PlusY, bool Paysage);
// Reader position (column, row) of each box.
QList<QPoint> PositionsAUR(const QList<TOMR_GRectAUR*>& Boites);
// A line between two page points, mirrored on a page turned upside down
// when Retourne, then converted to device units.
void LigneGrille(class TMarlCanvas& Cv, const TCustomPage* Page, bool Retourne, qint32 x1, qint32 y1,
                 qint32 x2, qint32 y2, qint32 PPP, qint32 PlusX, qint32 PlusY);
// The left and right sides of a frame drawn a millimetre around a grid,
// held within the page's margins: a grid at the first column stands less
// than that from the left margin.
void CadreDansLesMarges(const TCustomPage* Page, qint32& Gauche, qint32& Droite);
// The black pen of a grid's lines, cleared when the page prints only the
// reader's red (or everything but it).
void StyloTraitsGrille(class TMarlCanvas& Cv, const TCustomPage* Page);

// Size changes of a grid whose first child is its comb: the comb follows
// the grid, within the page's printable area and never below one column
// (row). False when nothing changed.
bool ChangeLargeurConteneurPeigne(TOMR_GAFils& Grille, qint32 Value);
bool ChangeHauteurConteneurPeigne(TOMR_GAFils& Grille, qint32 Value);
// The comb grids' own Resize: a locked grid takes any size, an unlocked one
// only through its comb.
// Asked by the page (Data) past its question's edge, a comb grid has the
// page grow the question by one keyboard step instead, and answers whether
// the question grew.
bool RedimGrillePeigne(TOMR_GAFils& Grille, bool Peigne, qint32 NewWidth, qint32 NewHeight,
                       bool LargeurDAbord, void* Data);

// A drawing the page asks to grow past its container's right edge
// (Droite) or bottom edge (Bas) has the page grow the container one
// keyboard step that way instead. False when the request does not come
// from the page or stays inside the container; otherwise true, with
// Agrandi telling whether the container got wider (or taller).
bool AgranditPereParLaPage(TCustomOMR& Dessin, void* Data, bool Droite, qint32 NouveauBord, bool& Agrandi);

// Size changes of a question made of a title (child 0) and a grid
// (child 1): the title rewraps at the new width and the grid follows; a
// comb grid (Peigne) too narrow or too low to shrink is moved one step by
// the page instead. A locked question takes any size. False when nothing
// changed.
bool RedimLargeurQuestionGrille(TOMR_GAFils& Question, qint32 W, bool Peigne);
bool RedimHauteurQuestionGrille(TOMR_GAFils& Question, qint32 H, bool Peigne);
