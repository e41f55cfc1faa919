#pragma once
#include "entry/options/dossiersprogramme.h"
#include "platform/tcolor.h"

#include <array>
#include <QString>

class TIniFile;

// A layout model of the graphic presentation (an ini file, extension
// ".PCG"): the frame of section DEFAUT and the presentation of section
// PRES, with the defaults that hold for missing keys or an unreadable file.
struct TModeleCadre
{
    // The nine frame pieces, in the order of `Pieces`.
    enum Piece { HG, H, HD, G, D, BG, B, BD, C, NbPieces };
    // Their codes, as in the keys "Im_<code>" and "St_<code>".
    static const std::array<const char*, NbPieces> Pieces;

    QString nom;
    qint32 HautH = 0, HautB = 0, LargG = 0, LargD = 0;
    std::array<QString, NbPieces> Images;
    // 0 stretched, 1 tiled, 2 centred, anything else nothing.
    std::array<qint32, NbPieces> Modes{};

    QString FontR = QStringLiteral("-2147483640,Arial,10,0000");
    qint32 MaxQ = 100, MinQ = 0;
    bool HautVar = true;
    qint32 EAvant = 20, EApres = 20, EApresRep = 20, EDroite = 10, EGauche = 10;
    qint32 InterQ = 6, InterT = 6, DecDroite = 12, DecGauche = 18, MargeQ = 10, MargeR = 10;
    TColor CouleurQ = clWhite;
    QString ImCaseCoche;
    bool Droite = false, UseImgSel = false, Contour = true, UseColSel = true;
    TColor CouleurSel = clSilver;
    bool NumRep = false;
    QString ImgSel;
    // Read only when HautVar is false; -1 when the key is missing (the
    // title keeps its height).
    qint32 HautQ = -1;
    bool UseComboSimple = false, UseComboJux = true;
    TColor CouleurI = 14155775;
    qint32 EspInd = 20, ColQtab = -1, ColRtab = -1;
    QString FontQ;

    static TModeleCadre Lit(const TIniFile& ini);
    static TModeleCadre Lit(const QString& fichier);
};

// Copies `modele` over the kept copy; false when that failed (the reason
// goes to the log only: the copy just serves the next opening).
bool CopieModeleAppli(const QString& modele);
