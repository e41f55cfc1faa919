#pragma once
// The upload zone laid out by a designer's HTML model: the model's marked
// tags (attribute value "1") receive the ids and handlers the page's upload
// script looks for, and the model's body is written into the page.
#include <QString>

class TLDVPageHTML;
class TObjetDV;
class TStringList;

struct TZonesUpload
{
    QString Nom; // the element's HTML name
    QString ZoneDivImg;
    QString ZoneImg;
    QString NomImage;
    QString ZoneUpld;
    QString ZoneFile;
    QString ZoneFlashFile;
    QString ZoneFlashLabel;
    QString ZoneFlash;
    QString ZoneUpldOk;
    QString Image;       // picture source written into the page
    QString ImageDefaut; // file name of the default picture
    qint32 Largeur = 0;
    qint32 Hauteur = 0;
    bool PourImage = true;
    bool Cache = false;
};

// Writes the model-driven block into `TSL`. False, writing nothing, when the
// model cannot be read or holds no zone block.
bool EcritBlocModeleUpload(TObjetDV& Element, const QString& Modele, const TZonesUpload& Zones,
                           TLDVPageHTML* PHtm, TStringList& TSL);
