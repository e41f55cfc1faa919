// Dressing the touch entry form from its layout model, and painting its
// frame bands.
#include "entry/touch/tfrm_saisietactile.h"

#include "entry/options/dossiersprogramme.h"
#include "entry/screens/imagescadre.h"
#include "entry/touch/habillagetactile.h"
#include "entry/touch/reglestactiles.h"
#include "entry/touch/tcoche.h"
#include "entry/touch/tfrm_tactile_accueil.h"
#include "platform/exception.h"
#include "platform/imagefichier.h"
#include "platform/messagebox.h"
#include "platform/tcolor.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>

using HabillageTactile::Moitie;

namespace {

void Couleur(QWidget* w, TColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ToQColor(c));
    w->setPalette(p);
    // Without auto-fill a child widget does not paint its own background, and the palette colour
    // just set would not show.
    w->setAutoFillBackground(true);
}

} // namespace

QString TFrm_SaisieTactile::ResoutFichierModele(const QString& nom)
{
    return HabillageTactile::ResoutFichierModele(nom);
}

// The model's TaForceRechercheLocale goes along with each search made here, so the setting has to
// be loaded before any picture is looked for. nom is a reference: callers read the name back from
// it after the call.
bool TFrm_SaisieTactile::ChercheImage(QString& nom, const QString& dossier)
{
    return HabillageTactile::ChercheImage(nom, dossier, LePCG.TaForceRechercheLocale);
}

// Returns false when one of the four tick and text pictures is missing or cannot be decoded. By
// then the model, the information zone and the picture names have already changed, while Loaded,
// the frame bands and the button pictures are as they were before the call.
bool TFrm_SaisieTactile::ChargeModeleTactile()
{
    SauteAQuestLN = -1;
    LastNumAffiche = -1;
    DossierDuFichier = ListeNode ? ExtractFilePath(ListeNode->Fichier()) : QString();
    LePCG.FFichier = Modele;
    LePCG.Charger();

    // Information zone.
    PInfo->setFixedHeight(qMax(0, LePCG.TaHauteurInfo));
    Couleur(PInfo, LePCG.TaCoulInfo);
    LInfo->setFont(LePCG.TaPoliceInfo.ToQFont());
    {
        QPalette p = LInfo->palette();
        p.setColor(QPalette::WindowText, ToQColor(LePCG.TaPoliceInfo.Color()));
        LInfo->setPalette(p);
    }
    // Any other value of TaPositionInfo leaves the zone where it stands.
    if (LePCG.TaPositionInfo == 0 || LePCG.TaPositionInfo == 1)
        PlaceInfo(true);
    else if (LePCG.TaPositionInfo == 2)
        PlaceInfo(false);

    // The forced size counts only when both dimensions are positive; a model that sets the flag
    // with a zero width or height keeps the current size.
    if (LePCG.TaForcerTailleEcran && LePCG.TaLargeurEcran > 0 && LePCG.TaHauteurEcran > 0) {
        FTailleForcee = QSize(LePCG.TaLargeurEcran, LePCG.TaHauteurEcran);
        Couleur(this, LePCG.TaAccueilColor);
        DisposeGlobal();
    }

    // On this screen one gap after the title serves every kind of question.
    LePCG.TaApresTitreQuali = LePCG.TaApresTitreQuanti = LePCG.TaApresTitreTexte = LePCG.TaApresTitreDate =
        LePCG.TaApresTitreHeure = LePCG.TaApresTitre;

    // The log opens with the model folder and then receives the four required picture names as
    // they stand after their search.
    QStringList journal{QStringLiteral("Rep des modèles"), RepModele};

    accueilImage = LePCG.TaAccueilImage;
    // The result is ignored on purpose of the flow: a home picture that is not found does not make
    // the load fail, unlike the four pictures further down.
    ChercheImage(accueilImage, RepModele);
    accueil->SetnomImage(accueilImage);
    accueil->SetLeFont(LePCG.TaAccueilColor);
    accueil->Setdisposition(LePCG.TaAccueilImageDispo);
    dispo_boutons = LePCG.Tadispo_boutons;

    ImgPrec = LePCG.TaImgPrec;
    ImgSuiv = LePCG.TaImgSuiv;
    ImgValider = LePCG.TaImgValider;
    ImgAnnuler = LePCG.TaImgAnnuler;
    ImgRetourDebut = LePCG.TaImgRetourDebut;
    ImgCoche = LePCG.TaImgCoche;
    ImgDeCoche = LePCG.TaImgDeCoche;
    StrImgTexte = LePCG.TaImgTexte;
    StrImgTexteDown = LePCG.TaImgTexteDown;
    ImgBtnLegende = LePCG.TaImgBtnLegende;
    // The loop works through pointers, so each search updates the form's own copy of the name and
    // LePCG keeps the name written in the model.
    for (QString* nom : {&ImgCoche, &ImgDeCoche, &StrImgTexte, &StrImgTexteDown}) {
        ChercheImage(*nom, RepModele);
        journal << *nom;
    }
    // The loop above does not test its searches. An empty name fails here; a name that leads to no
    // readable picture fails at the decoding below.
    if (ImgCoche.isEmpty() || ImgDeCoche.isEmpty() || StrImgTexte.isEmpty() || StrImgTexteDown.isEmpty())
        return false;
    // A picture that cannot be decoded counts as not found.
    TCoche::TImagesPartagees& images = TCoche::Images();
    // Writes straight into the pictures shared by the tick boxes. The tests below stop at the
    // first failure, so if DeCoche cannot be decoded, Coche is already the new picture while Texte
    // and TexteDown are still the former ones.
    const auto charge = [](QPixmap& image, const QString& fichier) {
        image = QPixmap::fromImage(LitImage(fichier));
        return !image.isNull();
    };
    if (!charge(images.Coche, ImgCoche) || !charge(images.DeCoche, ImgDeCoche) ||
        !charge(images.Texte, StrImgTexte) || !charge(images.TexteDown, StrImgTexteDown))
        return false;

    MargeH = LePCG.TaMargeH;
    MargeB = LePCG.TaMargeB;
    MargeG = LePCG.TaMargeG;
    MargeD = LePCG.TaMargeD;
    interQualiTab = LePCG.TaInterRepTab;
    EApresRep = LePCG.TaApresRep;
    imgCadreH = LePCG.TaImgCadreH;
    imgCadreB = LePCG.TaImgCadreB;
    imgCadreG = LePCG.TaImgCadreG;
    imgCadreD = LePCG.TaImgCadreD;
    imgCadreC = LePCG.TaImgCadreC;

    Couleur(PMilieu, LePCG.TaCoulCadreC);
    Couleur(PGauche, LePCG.TaCoulCadreG);
    Couleur(PDroite, LePCG.TaCoulCadreD);
    Couleur(PHaut, LePCG.TaCoulCadreH);
    Couleur(PBas, LePCG.TaCoulCadreB);

    // The band loop measures PGlobal, so the layout has to be up to date before it starts.
    DisposeGlobal();
    // Bands: a picture that cannot be found or decoded leaves the band to its
    // setting alone.
    struct TBande
    {
        // Points to the form's copy of the name, which the loop empties when no picture results.
        QString* nom;
        QImage* image;
        QLabel* label;
        QWidget* panneau;
        // reglage is the thickness setting of the band and mode is its picture mode, the same
        // value PeintBande receives when the band is painted.
        qint32 reglage, mode;
        // True for the top and bottom bands, whose length is a width and whose thickness is a
        // height; the side bands swap the two.
        bool horizontale;
    } bandes[] = {
        {&imgCadreH, &PictCadreH, ImageHaut, PHaut, LePCG.TaHautH, LePCG.TaStrImgH, true},
        {&imgCadreB, &PictCadreB, ImageBas, PBas, LePCG.TaHautB, LePCG.TaStrImgB, true},
        {&imgCadreG, &PictCadreG, ImageGauche, PGauche, LePCG.TaLargG, LePCG.TaStrImgG, false},
        {&imgCadreD, &PictCadreD, ImageDroite, PDroite, LePCG.TaLargD, LePCG.TaStrImgD, false},
    };
    // The order of the table matters: top and bottom are sized first because the length of the
    // side bands subtracts their heights. With PGlobal 768 high, a top band of 100 and a bottom
    // band of 60, the side bands are 608 long.
    for (TBande& b : bandes) {
        b.label->hide();
        *b.image = QImage();
        if (!b.nom->isEmpty() && ChercheImage(*b.nom, RepModele))
            b.image->load(*b.nom);
        if (b.image->isNull())
            b.nom->clear();
        const qint32 longueur = b.horizontale
                                    ? PGlobal->width()
                                    : PGlobal->height() - (PHaut->isHidden() ? 0 : PHaut->height()) -
                                          (PBas->isHidden() ? 0 : PBas->height());
        const qint32 e =
            HabillageTactile::EpaisseurBande(b.reglage, b.mode, b.image->size(), longueur, b.horizontale);
        // A negative thickness hides the band, and a hidden band takes nothing from the length of
        // the side bands. Zero or more keeps it and fixes its size.
        b.panneau->setHidden(e < 0);
        if (e >= 0) {
            if (b.horizontale)
                b.panneau->setFixedHeight(e);
            else
                b.panneau->setFixedWidth(e);
        }
        // Laid out again after each band, so that the next one is measured against the size just
        // fixed.
        DisposeGlobal();
        if (!b.image->isNull()) {
            b.label->setPixmap(QPixmap::fromImage(*b.image));
            b.label->resize(b.image->size());
        }
    }
    // The centre has no thickness to compute, so its picture is handled apart from the loop.
    PictCadreC = QImage();
    if (!imgCadreC.isEmpty() && ChercheImage(imgCadreC, RepModele))
        PictCadreC = LitImage(imgCadreC);
    if (PictCadreC.isNull())
        imgCadreC.clear();
    ImageCentre->hide();

    // These calls come after the loop and the centre, once the names without a usable picture have
    // been emptied and the four bands have their size.
    ChargeImageCadre(Taille_bmh_H, imgCadreH, bmh_H, LePCG.TaStrImgH);
    ChargeImageCadre(Taille_bmh_D, imgCadreD, bmh_D, LePCG.TaStrImgD);
    ChargeImageCadre(Taille_bmh_B, imgCadreB, bmh_B, LePCG.TaStrImgB);
    ChargeImageCadre(Taille_bmh_G, imgCadreG, bmh_G, LePCG.TaStrImgG);
    ChargeImageCadre(Taille_bmh_C, imgCadreC, bmh_C, LePCG.TaStrImgC);

    ChargeImagesBoutons();

    // Splitting an empty string would give a list holding one empty language, hence the separate
    // case.
    ListeLangue = LePCG.TaLangues.isEmpty() ? QStringList() : LePCG.TaLangues.split(QLatin1Char(','));
    listeRAZQuestSuivantes = ReglesTactiles::ListeEntiers(LePCG.TaQuestsPourReinit);
    // Set before the log is written, so a failure to write it leaves the model loaded.
    Loaded = true;
    try {
        TStringList lignes;
        for (const QString& l : journal)
            lignes.Add(l);
        lignes.SaveToFile(QDir::current().filePath(QStringLiteral("Chargement.log")), TTextEncoding::Ansi);
    } catch (const Exception& e) {
        // A log that cannot be written does not stop the entry; the
        // designer who looks for it is told why it is not there.
        ShowMessageBox(
            QStringLiteral("Le journal du chargement n'est pas écrit. %1. Libérez ce nom pour qu'il le "
                           "soit au prochain chargement.")
                .arg(e.Message()),
            MB_OK | MB_ICONWARNING);
    }
    // Display numbers start again from 1 with the new model; without this, NumeroteQuestion would
    // return numbers remembered from an earlier load.
    NumQuestAffiche = 0;
    liNumQuestAffiche.Clear();
    // Must follow the loading of the model, since the page list depends on TaUseSDPageAuto.
    ListeSautsDePage();
    for (QWidget* w : {PBH, PBB, PBG, PBD, PBC})
        w->update();
    return true;
}

// Leaves each button picture either ready with its name kept, or with its name emptied.
// ConfigureBoutons relies on that empty name to choose the standard button.
void TFrm_SaisieTactile::ChargeImagesBoutons()
{
    const std::pair<QString*, QLabel*> boutons[] = {
        {&ImgPrec, Img_B_Prec},       {&ImgSuiv, Img_B_Suiv},         {&ImgValider, Img_B_Valider},
        {&ImgAnnuler, Img_B_Annuler}, {&ImgRetourDebut, Img_B_Debut},
    };
    for (const auto& [nom, bouton] : boutons) {
        QPixmap p;
        if (!nom->isEmpty() && ChercheImage(*nom, RepModele) &&
            !(p = QPixmap::fromImage(LitImage(*nom))).isNull()) {
            bouton->setPixmap(p);
            bouton->resize(p.size());
        } else {
            // Without its picture the role falls back on the standard button.
            nom->clear();
        }
        // Hidden in both cases: ConfigureBoutons shows the ones a page needs.
        bouton->hide();
    }
}

// Modes 0 and 3 stretch the picture over the whole widget without keeping its proportions, mode 1
// repeats the prepared tile, mode 2 centres the picture at its own size, and other modes paint
// nothing. The null test is on image even in mode 1, where the tile is what gets drawn.
void TFrm_SaisieTactile::PeintBande(QWidget& w, const QImage& image, const QImage& tuile, qint32 mode)
{
    if (image.isNull())
        return;
    QPainter p(&w);
    switch (mode) {
    case 0:
    case 3:
        p.drawImage(w.rect(), image);
        break;
    case 1:
        DessineImageEnMosaique(p, tuile, w.rect(), 1.0);
        break;
    case 2:
        p.drawImage(Moitie(w.width() - image.width()), Moitie(w.height() - image.height()), image);
        break;
    default:
        break;
    }
}

void TFrm_SaisieTactile::PBHPaint(QWidget& w)
{
    PeintBande(w, PictCadreH, bmh_H, LePCG.TaStrImgH);
}

void TFrm_SaisieTactile::PBBPaint(QWidget& w)
{
    PeintBande(w, PictCadreB, bmh_B, LePCG.TaStrImgB);
}

void TFrm_SaisieTactile::PBGPaint(QWidget& w)
{
    PeintBande(w, PictCadreG, bmh_G, LePCG.TaStrImgG);
}

void TFrm_SaisieTactile::PBDPaint(QWidget& w)
{
    PeintBande(w, PictCadreD, bmh_D, LePCG.TaStrImgD);
}

void TFrm_SaisieTactile::PBCPaint(QWidget& w)
{
    if (PictCadreC.isNull())
        return;
    // Mode 2 is handled here because PeintBande would centre the picture in the widget's own
    // width.
    if (LePCG.TaStrImgC != 2) {
        PeintBande(w, PictCadreC, bmh_C, LePCG.TaStrImgC);
        return;
    }
    // Centred on the whole frame horizontally, in the question area vertically.
    QPainter p(&w);
    // The width runs from the left edge of PMilieuEtInfo to the right edge of PGlobal, so it takes
    // in the right band. With PGlobal 1000 wide and PMilieuEtInfo at 150, a picture 450 wide
    // starts at (850 - 450) / 2 = 200.
    const qint32 largeur = PGlobal->width() - PMilieuEtInfo->x();
    p.drawImage(Moitie(largeur - PictCadreC.width()), Moitie(w.height() - PictCadreC.height()), PictCadreC);
}
