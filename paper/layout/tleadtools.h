#pragma once
// Pictures of paper forms: one image loaded, transformed and painted, with
// the library-style results the drawings test (greater than 0 is success)
// and, unless silenced, the error boxes.
#include "platform/tcanvas.h"
#include "platform/tcolor.h"
#include "platform/trect.h"
#include "platform/tvariant.h"

#include <functional>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QString>

class TStream;
class TMarlCanvas;

// Results of the operations below, besides 1 (success).
enum : qint32 {
    LEAD_ERREUR_PAS_IMAGE = -2,
    LEAD_ERREUR_LECTURE = -9,
    LEAD_ERREUR_ECRITURE = -10,
    LEAD_ERREUR_FORMAT = -11,
    LEAD_ERREUR_PARAMETRE = -13,
};

// File formats of SaveToFile.
enum : qint32 {
    LEAD_FORMAT_GIF = 2,
    LEAD_FORMAT_TIF = 3,
    LEAD_FORMAT_BMP = 6,
    LEAD_FORMAT_JPEG = 10,
    LEAD_FORMAT_PNG = 75,
};

// View perspectives that show the stored picture turned a quarter:
// clockwise (4) and counter-clockwise (8).
enum : qint32 { LEAD_PERSPECTIVE_QUART_HORAIRE = 4, LEAD_PERSPECTIVE_QUART_ANTIHORAIRE = 8 };

class TLeadTools
{
public:
    TLeadTools() = default;
    TLeadTools(const TLeadTools&) = delete;
    TLeadTools& operator=(const TLeadTools&) = delete;

    const QString& NomFichier() const { return FNomFichier; }
    qint32 resultLoadFromFile() const { return FResultLoadFromFile; }
    const QString& NomFichierTmp() const { return FNomFichierTmp; }
    void SetNomFichierTmp(const QString& v) { FNomFichierTmp = v; }

    // The displayed size: a quarter-turn perspective swaps the stored one.
    qint32 Width() const;
    qint32 Height() const;
    qint32 bitsparPixel() const;
    qint32 ViewPerspective() const { return FPerspective; }
    // The picture as stored, and as displayed.
    const QImage& LaImage() const { return FImage; }
    QImage ImageAffichee() const;
    const QImage& ImageBmp() const { return FImageBmp; }

    bool Alloue = false;
    // False: failures are also reported in message boxes.
    bool silence = true;

    // True when `resultat` is a success; otherwise reports it unless silent.
    bool VerifieRetour(qint32 resultat) const;

    qint32 CreateBitmap(qint32 width, qint32 height, qint32 bitParPixels);
    // Any format Qt reads (TIFF through the image formats plug-ins). A file
    // that cannot be read leaves the wrapper empty.
    void LoadFromFile(const QString& FileName);
    void LoadFromStream(TStream& st);
    // Quality factor 0 (best) to 255, as the callers pass it.
    bool SaveToFile(const QString& FileName, qint32 Format, qint32 Bits, qint32 FacteurCompression);
    // The whole picture stretched into Rect.
    void Draw(TCanvas* ACanvas, const TRect& Rect);
    // Rect of the picture into the canvas's clip rectangle.
    void CopyRect(TCanvas* ACanvas, const TRect& Rect);
    // Rect filled with the canvas brush, then the picture painted into it;
    // every effect number paints the picture whole.
    qint32 DrawEfx(TCanvas* ACanvas, const TRect& Rect, qint32 Fx);
    void PrintImg(TCanvas* ACanvas, qint32 nX, qint32 nY, qint32 nWidth, qint32 nHeight, bool fEndDoc);
    // A device picture in: the canvas and palette play no part here.
    qint32 ChangeFromDDB(TCanvas* Cv, const QImage& Tbm) { return (void)Cv, ConvertFromDDB(Tbm); }
    qint32 ConvertFromDDB(const QImage& Bmp);
    // ImageBmp receives the displayed picture.
    void ChangeToDDB(TCanvas* Cv);
    // `DelphiBitmap` receives the picture at 1, 8 or 24 bits per pixel.
    qint32 LeadToBmp(QImage& DelphiBitmap, qint32 bitParPixels) const;
    // Hundredths of a degree, clockwise; the picture grows to hold the turned
    // one, the corners take `couleurFond` (white for RotateBitmap).
    void RotateBitmap(qint32 Angle);
    void RotateBitmapClockwiseDeg(qint32 Angle) { RotateBitmap(Angle); }
    qint32 RotateBitmap(qint32 angleDeg, bool flagResize);
    qint32 RotateBitmapFond(qint32 Angle, TColor couleurFond);
    qint32 MiroirHori();
    qint32 MiroirVerti();
    qint32 ChangeBitmapViewPerspective(qint32 perspective);
    TColor GetPixelColor(qint32 X, qint32 Y) const;
    // Lightness (max + min) div 2 above the threshold gives white, else black.
    qint32 Binarise(qint32 seuilLuminosite);
    // The picture in shades of grey, then combined with a plain picture of
    // `couleur`; `flags` is a QPainter::CompositionMode.
    qint32 AppliqueCouleur(TColor couleur, qint32 flags);
    qint32 CombineBitmap(TLeadTools& ImageDest, const TRect& Rect, const QPoint& Point, qint32 flags) const;
    qint32 CopyBitmapRect(QImage& ImageDest, const TRect& Rect, bool& IsErreur) const;
    void CopyBitmapRect(TLeadTools& LeadToolsDest, const TRect& Rect) const;
    void CopyBitmapRectFrom(const QImage& ImageSrce, const TRect& Rect);
    void CopyBitmapFrom(const QImage& Image);
    void CopyBitmapTo(QImage& Image) const;
    void MoveImage(const QPoint& Pt);
    // Filters work inside the region when one is set.
    qint32 SetRegionRect(const TRect& rect);
    qint32 SetRegionEllipse(const TRect& rect);
    qint32 LibererRegion();
    qint32 FlouterImage(qint32 level);
    qint32 MedianFilter(qint32 taille);
    // Direction in degrees (0 lights from the right, counter-clockwise).
    qint32 EmbossBitmap(qint32 Direction, qint32 Width);
    // Strength -1000 to 1000: above 0 sharpens, below 0 smooths.
    qint32 SharpenBitmap(qint32 Force);
    // Hue in degrees, saturation and intensity in tenths of a percent.
    qint32 ModifTSI(qint32 teinte, qint32 saturation, qint32 intensite);
    // Straightens a scanned page; the angle found in hundredths of a degree.
    qint32 Redressement();
    qint32 Redressement(qint32& angle);
    void InitBitmap();
    void LibereLaImage();

    // The picture's palette is never used: these answer nothing.
    void* ConvertToDDB() { return nullptr; }
    qint32 BmpToLead() { return 0; }
    qint32 BmpToLeadParStream() { return 0; }
    qint32 ConvertEn1BitParPixel() { return 0; }
    qint32 SaveToStream(TStream&) { return 0; }

private:
    qint32 Charge(const QByteArray* donnees, const QString& fichier);
    void AppliqueFiltre(const QImage& resultat);
    QImage RotationFine(double degres, const QColor& fond) const;

    QString FNomFichier;
    qint32 FResultLoadFromFile = 0;
    QString FNomFichierTmp;
    QImage FImage;
    QImage FImageBmp;
    qint32 FPerspective = 0;
    QRegion FRegion;
};

// Paints a picture file into R. On the printer (the canvas is the one
// CanvasImprimanteCourante answers) the picture goes straight into R;
// elsewhere it is painted into a bitmap the size of R, then drawn at R's
// corner. GarderProportions scales it whole into R; without it or Adoucir a
// smaller picture keeps its size; Adoucir smooths it first.
void DessineImageDansRect(TMarlCanvas& CV, const TRect& R, const QString& fichier, bool Adoucir,
                          bool GarderProportions);
// The printer's canvas while printing, nullptr otherwise: the printing layer
// installs the answer.
void SetCanvasImprimanteCourante(std::function<TCanvas*()> fournisseur);
TCanvas* CanvasImprimanteCourante();

// The name of a digit position: "Unité", "Dizaine"... or "10^n".
QString NomRangChiffre(qint32 n);
// Min < V < Max, or with Inclusif also Max < V < Min: both bounds excluded
// whatever its name says. False when the values cannot be compared.
bool VariantDansIntervalle(const TVariant& V, const TVariant& Min, const TVariant& Max, bool Inclusif);
