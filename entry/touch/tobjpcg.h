#pragma once
#include "platform/tcolor.h"
#include "platform/tfont.h"
#include "platform/trect.h"

#include <QString>

// Where a touch page puts the title of its theme (stored as one byte).
enum class TPosThemeTactile : quint8 {
    tpttEnHaut = 0,
    tpttPanelAPart = 1,
    tpttAuDessusQuestion = 2,
};

// The touch-screen settings of a layout model file (".pcg"): sections
// "TACTILE", "TACTILE_LANGUE", "TACTILE_LEGENDE" and "TACTILE_RETOUR_DEBUT",
// plus the model's name from "DEFAUT". The same file may hold the keyboard
// entry frame ("DEFAUT", "PRES"), which this class leaves as it is.
class TObjPCG
{
public:
    TObjPCG() = default;

    // Reads every field from FFichier. An empty name or a missing file gives
    // the defaults; a file that exists but cannot be read raises EFOpenError
    // before any field changes.
    void Charger();
    // Writes every stored field but Nom into FFichier, keeping the other keys
    // and sections; the file is replaced once, atomically. Raises the ini
    // layer's error when it cannot be written.
    void Enregistrer();
    // Reduces the eighteen frame, button, box and home picture names to their
    // file names.
    void SupprimeChemin();

    static QString RectVersTexte(const TRect& r);
    // False (r unchanged) for a text under 7 characters or with a part that
    // is not a decimal integer; the fourth part is the whole rest.
    static bool TexteVersRect(const QString& texte, TRect& r);

    QString Nom;
    bool TaUtilisable = false;
    QString TAImgApercu;
    QString TaImgCadreHG, TaImgCadreH, TaImgCadreHD, TaImgCadreD, TaImgCadreBD, TaImgCadreB, TaImgCadreBG,
        TaImgCadreG, TaImgCadreC;
    // Band thicknesses in pixels; below 1 the band follows its picture.
    qint32 TaHautH = 0, TaHautB = 0, TaLargG = 0, TaLargD = 0;
    TColor TaCoulCadreH = 0, TaCoulCadreB = 0, TaCoulCadreG = 0, TaCoulCadreD = 0, TaCoulCadreC = 0,
           TaCoulTheme = 0, TaCoulInfo = 0;
    // Drawing modes: 0 stretched, 1 tiled, 2 centred once, 3 (bands) the band
    // follows the picture's proportions, -1 nothing (a tile that failed).
    qint32 TaStrImgHG = 0, TaStrImgH = 0, TaStrImgHD = 0, TaStrImgD = 0, TaStrImgBD = 0, TaStrImgB = 0,
           TaStrImgBG = 0, TaStrImgG = 0, TaStrImgC = 0;
    QString FFichier;
    // Pixels.
    qint32 TaMargeH = 0, TaMargeB = 0, TaMargeG = 0, TaMargeD = 0;
    qint32 TaApresTitre = 0, TaApresTitreQuali = 0, TaApresTitreQuanti = 0, TaApresTitreTexte = 0,
           TaApresTitreDate = 0, TaApresTitreHeure = 0;
    qint32 TaApresRep = 0, TaInterRepTab = 0;
    qint32 TaPourCentTab = 0; // percent of the width
    qint32 TaPosHoriTab = 0;
    qint32 TaInterRepY = 0, TaInterRepYQuali = 0, TaInterRepXTexte = 0, TaInterRepYTexte = 0;
    qint32 TaNbColNum = 0, TaNbColTexte = 0;
    qint32 TaDecLettreX = 0, TaDecLettreY = 0;
    bool TaCadreClavier = false;
    TColor TaCoulCadreClavier = 0;
    qint32 TaWidthCadreClavier = 0;
    qint32 TaTypeClavier = 0, TaPositionClavier = 0;
    QString TaImgPrec, TaImgSuiv, TaImgValider, TaImgAnnuler, TaImgRetourDebut, TaImgCoche, TaImgDeCoche;
    QString TaImgBtnLegende, TaImgLegende;
    TRect TaRectFermerLegende;
    qint32 Tadispo_boutons = 0;
    // A coordinate of 0 or less keeps the automatic placement.
    qint32 TaPosXBtnSuiv = 0, TaPosYBtnSuiv = 0, TaPosXBtnPrec = 0, TaPosYBtnPrec = 0, TaPosXBtnDebut = 0,
           TaPosYBtnDebut = 0, TaPosXBtnLegende = 0, TaPosYBtnLegende = 0;
    TColor TaCoulCocheText = 0, TaCoulCocheTextDown = 0;
    QString TaImgTexte, TaImgTexteDown;
    QString TaAccueilImage;
    qint32 TaAccueilImageDispo = 0;
    TColor TaAccueilColor = 0;
    qint32 TaMargeClavier = 0;
    bool TaUseModeTactile = false;
    TFont TaPoliceQuest, TaPoliceRep, TaPoliceTableau, TaPoliceTheme, TaPoliceInfo, TaPoliceCoche;
    bool TaAfficheInfo = false;
    qint32 TaPositionInfo = 0, TaHauteurInfo = 0;
    bool TaUseSDPageAuto = false, TaRetourArriere = false, TaBtnRazPage = false, TaAvancerAuto = false,
         TaRetourDebut = false, TaForcerTailleEcran = false;
    qint32 TaLargeurEcran = 0, TaHauteurEcran = 0;
    TPosThemeTactile TaPosTheme = TPosThemeTactile::tpttEnHaut;
    bool TaNumeroteQuestOrdre = false, TaCentrerQuestions = false;
    QString TaImgConfirmRetourDebut;
    TRect TaRectRetourDebutOui, TaRectRetourDebutNon;
    qint32 TaQuestLangue = 0; // question number
    QString TaLangues;
    QString TaQuestsPourReinit;
    bool TaForceRechercheLocale = false;
    qint32 TaTempsAvantRetourDebut = 0, TaTempsAvantRetourDebutDernier = 0; // seconds, 0 never
};
