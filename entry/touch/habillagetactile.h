#pragma once
#include <QSize>
#include <QString>

class QWidget;
#include <QStringList>

// The rules that dress the touch entry form from its layout model, kept
// apart from the widgets.
namespace HabillageTactile {

// The layout model to use: the name itself when it exists, else its file
// name in the models folder, else the first "*.PCG" (any case) in the
// program folder; empty when none exists.
QString ResoutFichierModele(const QString& nom);
// Where ResoutFichierModele looks for `nom`, in its order, in this
// platform's form: the name itself, its file name in the models folder (both
// only for a name), then the "*.pcg" of the program folder.
QStringList LieuxModele(const QString& nom);
// What the operator is told when no model is found for `nom`: the model
// asked for and every place looked in.
QString MessageModeleIntrouvable(const QString& nom);

// Resolves a picture name of the model. Normally through the graphic
// frame search (the models folder `dossier` and the picture folders beside
// it); with `rechercheLocale` only by file name in the program folder. On
// false `nom` is empty.
bool ChercheImage(QString& nom, const QString& dossier, bool rechercheLocale);

// Thickness in pixels of a frame band (height of the top and bottom bands,
// width of the side ones). `reglage` is the model's value, `mode` the
// band's drawing mode, `image` the size of the band's picture (empty when
// it has none), `longueur` the band's length across (width of a horizontal
// band, height of a vertical one). -1 when the band is hidden.
qint32 EpaisseurBande(qint32 reglage, qint32 mode, QSize image, qint32 longueur, bool horizontale);

// The touch screens are maximised; without a window manager that is only a
// wish, and a kiosk with no desktop is the usual case: a window left
// narrower than half its screen is given the whole screen.
void CouvreEcranTactile(QWidget& Fenetre);

// Half of a difference, rounded toward zero, as every centring of the
// touch screens takes it.
inline qint32 Moitie(qint32 difference)
{
    return difference / 2;
}

} // namespace HabillageTactile
