#pragma once
#include <QtGlobal>

class QImage;
class QPainter;
class QRect;
class QString;

// The pictures of a decorated frame drawn as tiles: a tiled piece keeps its
// own copy of the picture, read again from its file, so that the tiles show
// the file as it is on disk even when the piece's picture was scaled.

// Frees the previous tile copy (`taille` becomes 0); when `mode` is 1 (tiled)
// and `fichier` exists, reads the file into `bitmap` and sets `taille` to
// its byte size. A file that cannot be read as a picture leaves no copy and
// turns `mode` into -1 (nothing drawn). Other modes only free the copy.
void ChargeImageCadre(qint32& taille, const QString& fichier, QImage& bitmap, qint32& mode);

// Repeats `bitmap`, scaled by `facteur`, from the top-left corner of `rect`
// rightwards then downwards until the rectangle is covered; the last row and
// column are clipped to the rectangle. Nothing is drawn for an empty bitmap
// or a factor that is not positive.
void DessineImageEnMosaique(QPainter& canvas, const QImage& bitmap, const QRect& rect, double facteur);
