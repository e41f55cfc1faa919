#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// Pictures named by a study or a setting (a question's picture, a screen's
// background, a button's face) are read through the one opening of a file
// by name that never waits (fichiercompagnon.h): a link is followed, as to
// every file the operator chose, but only a regular file is read; a pipe
// under the name would otherwise hold the window for good, a folder or a
// device would be "read".

// The picture in `chemin`; a null image when it is not read, `raison` then
// saying why in the operator's words, naming the file ("Impossible de lire
// le fichier FOND.bmp : c'est un tube nommé, pas un fichier"; a file that
// is no picture: "... : ce n'est pas une image lisible").
QImage LitImage(const QString& chemin, QString* raison = nullptr);

// The picture's size, read from its header only; invalid when it is not read.
QSize TailleImage(const QString& chemin);
