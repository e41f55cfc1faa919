#pragma once
// The surface every paper-form drawing paints on. It forwards to a wrapped
// platform canvas (the design panel's, or the printer's when printing) and
// does nothing, answering zeros, when it wraps none. Every operation is
// virtual so that another output can stand in for the screen and the printer
// without the drawings knowing.
#include "platform/tcanvas.h"
#include "platform/trect.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class QImage;

// Flags of DrawTexte, with the values the drawings store.
enum : quint32 {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
};

// What CreerFontRotScv hands back for RemetFontStdScv: the text rotation in
// force before (Sauve) and the one it set (New), in tenths of a degree.
struct TLesFont
{
    qint32 Sauve = 0;
    qint32 New = 0;
};

class TMarlCanvas
{
public:
    explicit TMarlCanvas(TCanvas* C);
    TMarlCanvas(const TMarlCanvas&) = delete;
    TMarlCanvas& operator=(const TMarlCanvas&) = delete;
    virtual ~TMarlCanvas() = default;

    TCanvas* Canvas() const { return MarlCv; }

    // The resolution GetPixelPerInch answers for a screen canvas; tests pin
    // it (96) so that painting does not depend on the display. 0 goes back
    // to the display's own.
    static void SetResolutionEcran(qint32 ppp);

    qint32 CopyMode() const { return FCopyMode; }
    void SetCopyMode(qint32 mode) { FCopyMode = mode; }
    double Diviseur = 1.0;
    qint32 PPP = 0;

    virtual TBrush* GetBrush();
    virtual TPen* GetPen();
    virtual TFont* GetFont();
    virtual QPoint GetPenPos();
    virtual void SetPenPos(const QPoint& pos);
    virtual void Rectangle(int X1, int Y1, int X2, int Y2);
    virtual void Rectangle(const TRect& Rect);
    virtual int TextWidth(const QString& Text);
    virtual int TextHeight(const QString& Text);
    virtual QSize TextExtent(const QString& Text);
    virtual qint32 GetPixelPerInch();
    virtual void FillRect(const TRect& Rect);
    virtual void TextOut(int X, int Y, const QString& Text);
    virtual void MoveTo(int X, int Y);
    virtual void LineTo(int X, int Y);
    // Logical units equal device units; kept for the drawings that call it
    // before painting.
    virtual void Dessine();
    // Formatted text in Rect with DT_ flags; "&" is drawn as itself. Answers
    // the rectangle the text takes (with DT_CALCRECT, nothing is drawn).
    virtual TRect DrawTexte(const QString& Text, const TRect& Rect, quint32 DrawStyle);
    virtual bool IsSameCanvas(const TCanvas* C) const;
    virtual void TextRect(const TRect& Rect, int X, int Y, const QString& Text);
    virtual void Polygon(const QList<QPoint>& Points);
    virtual void Draw(int X, int Y, const QImage& Image);
    virtual void Ellipse(int X1, int Y1, int X2, int Y2);
    virtual void Ellipse(const TRect& Rect);
    virtual TRect GetClipRect();
    virtual void SetClipRect(const TRect& Rect);
    virtual void ClearClipRect();
    virtual void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);
    virtual void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    virtual void StretchDraw(const TRect& Rect, const QImage& Image);
    virtual void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    virtual void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    virtual void PolyBezier(const QList<QPoint>& Points);
    virtual void Polyline(const QList<QPoint>& Points);
    // Text output after this call turns by `rot` tenths of a degree
    // (counter-clockwise) around its starting point, until RemetFontStdScv.
    virtual void CreerFontRotScv(qint32 rot, TLesFont& LesFont);
    virtual void RemetFontStdScv(TLesFont& LesFont);
    // A line through the centre of AR at `angdeg` (y grows downward), from
    // one edge to the opposite one.
    virtual void DrawLineInRect(const TRect& AR, double angdeg);
    // Raises the loader's error when the file cannot be read.
    virtual void StretchImage(const QString& fichier, const TRect& destRect);
    virtual void StretchImageGraphic(const QImage& graphique, const TRect& destRect);

protected:
    TCanvas* MarlCv;
    qint32 FCopyMode = 0;
    // Tenths of a degree.
    qint32 FRotation = 0;
};

// Keeps the pen and brush a page layer found and puts them back when the layer
// ends, so that what one layer sets never leaks into the next. Valide() is
// false when the canvas has no pen or no brush; then nothing is kept.
class TGardeStyloBrosse
{
public:
    explicit TGardeStyloBrosse(TMarlCanvas& Cv) : Pen(Cv.GetPen()), Brosse(Cv.GetBrush())
    {
        if (Valide()) {
            FPenAvant = *Pen;
            FBrosseAvant = *Brosse;
        }
    }
    ~TGardeStyloBrosse()
    {
        if (Valide()) {
            *Pen = FPenAvant;
            *Brosse = FBrosseAvant;
        }
    }
    TGardeStyloBrosse(const TGardeStyloBrosse&) = delete;
    TGardeStyloBrosse& operator=(const TGardeStyloBrosse&) = delete;

    bool Valide() const { return Pen != nullptr && Brosse != nullptr; }

    TPen* const Pen;
    TBrush* const Brosse;

private:
    TPen FPenAvant;
    TBrush FBrosseAvant;
};

// The segment DrawLineInRect draws over R at `angdeg`.
void SegmentDansRect(const TRect& R, double angdeg, QPoint& Debut, QPoint& Fin);

// An arrow over R: the shaft as DrawLineInRect, pointing left at 0 and 360,
// up at 90, right at 180, down at 270; DemiAngle in degrees, Longueur in
// pixels; TypeFleche 0 strokes, 1 wider strokes, 2 triangle, 3 disc,
// 4 notched head, other values no head.
void DessineFleche(TMarlCanvas& CV, const TRect& R, qint32 Angle, qint32 DemiAngle, qint32 Longueur,
                   bool DoubleSens, quint8 TypeFleche);
// A selection handle: a rectangle centred on (X, Y) with the current pen and
// brush.
void DessinePoignee(TCanvas& Canvas, int X, int Y, int Largeur, int Hauteur);
// Bold on or off for the text that follows, whatever the output.
void MetGrasCanvasPDF(TMarlCanvas& CV, bool Gras);
// Device units at `dpi` to hundredths of a millimetre; dpi must not be 0.
qint32 PixelsVersCentiemesMm(qint32 v, qint32 dpi);
