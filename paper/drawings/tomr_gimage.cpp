/*
 * Wraps one picture in a drawing whose frame is rounded up to whole columns and rows of the page.
 * Init reads the settings and ConstruitFils creates the picture, loads the file and limits its
 * width; most other methods reach the picture through LImage() and do little or nothing without
 * it. Changes go to the picture first, then CalculRect derives the frame from it. Resize
 * afterwards corrects that frame, so that the requested size is not lost to the rounding.
 */
#include "paper/drawings/tomr_gimage.h"

#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tflottantimage.h"

namespace {

qint32 MultipleSuperieur(qint32 v, qint32 pas)
{
    if (v <= 0)
        return 0;
    // Integer division after adding pas - 1 rounds up: 23 with a step of 10 gives 32 / 10 * 10 =
    // 30, and 30 stays 30. The step must be above zero.
    return (v + pas - 1) / pas * pas;
}

} // namespace

void TOMR_GImage::Init(TCustomPage* Page, const QStringList& Chaines)
{
    FInitFinie = false;
    SauvPosFlottantsInit();
    TOMR_GAFils::Init(Page, Chaines);
    const qsizetype n = Chaines.size();
    // A list of one string is not read as a width; the limit then stays 0, which means none.
    LargMax = n > 1 ? EntierExige(Chaines, 0, 0) : 0;
    FFichier = ChaineOuDefaut(Chaines, 1, QString());
    FStretch = DrapeauOuDefaut(Chaines, 2, false);
    ConstruitFils();
    RestorePosFlottantsInit();
    // Restoring the saved positions can move the picture, so the frame is computed again.
    if (!FFils.isEmpty())
        CalculRect();
    FInitFinie = true;
    FDecalageX = 0;
    FDecalageY = 0;
    LaHauteur = -1;
    LaLargeur = -1;
}

void TOMR_GImage::ConstruitFils()
{
    auto image = CreeOMR<TFlottantImage>(FParent, {});
    TFlottantImage* im = image.get();
    // The picture must be a child before SetFichier runs, which finds it through LImage(). The
    // plain pointer im stays in use after release().
    AddFils(image.release());
    if (!FFichier.isEmpty())
        SetFichier(FFichier);
    im->SetStretch(FStretch);
    const qint32 w = im->Width();
    if (LargMax > 0 && w > LargMax) {
        const qint32 h = im->HauteurOrigine();
        im->SetWidth(LargMax);
        // Keeps the proportions under the width limit: a 400 by 200 picture limited to 100 gets
        // 200 * 100 / 400 = 50 as its height.
        im->SetHeight(ArrondiPair(double(h) * LargMax / w));
    } else if (w == 0 && LargMax > 0) {
        // A picture without width still takes the permitted width, with no height.
        im->SetWidth(LargMax);
        im->SetHeight(0);
    }
    im->SetStretch(FStretch);
    if (FParent != nullptr) {
        im->SetHaut(FParent->HautPDGToHautAUR(FParent->MargeHaut()));
        im->SetGauche(FParent->GauchePDGToGaucheAUR(MargeGauchePage(FParent)));
    }
    CalculRect();
}

void TOMR_GImage::CalculRect()
{
    TOMR_GAFils::CalculRect();
    if (FFils.isEmpty())
        return;
    // Left and top stay put and only the far edges move: from 10 to 47 with columns of 10, the
    // width 37 becomes 40 and the right edge 50.
    FPlace.Right = FPlace.Left + MultipleSuperieur(FPlace.Right - FPlace.Left, IncXPage(FParent));
    FPlace.Bottom = FPlace.Top + MultipleSuperieur(FPlace.Bottom - FPlace.Top, IncYPage(FParent));
}

TFlottantImage* TOMR_GImage::LImage() const
{
    return FFils.isEmpty() ? nullptr : dynamic_cast<TFlottantImage*>(FFils.first());
}

QString TOMR_GImage::Fichier() const
{
    const TFlottantImage* im = LImage();
    return im != nullptr ? im->NomFichier() : QString();
}

void TOMR_GImage::SetFichier(const QString& Value)
{
    LaHauteur = -1;
    LaLargeur = -1;
    // The name is kept even without a picture, so that ConstruitFils can load it later.
    FFichier = Value;
    TFlottantImage* im = LImage();
    if (im == nullptr)
        return;
    im->SetNomFichier(Value);
    im->RetourTailleOrig();
    CalculRect();
}

bool TOMR_GImage::Stretch() const
{
    const TFlottantImage* im = LImage();
    return im != nullptr && im->Stretch();
}

void TOMR_GImage::SetStretch(bool Value)
{
    TFlottantImage* im = LImage();
    if (im == nullptr)
        return;
    im->SetStretch(Value);
    if (Value) {
        // Stretching fills the rounded frame, so the picture takes over the frame's right and
        // bottom edges. Turning it off leaves the size as it is.
        im->SetDroite(Droite());
        im->SetBas(Bas());
    }
}

void TOMR_GImage::SetDecalageX(qint32 Value)
{
    if (Value != FDecalageX)
        if (TFlottantImage* im = LImage())
            im->SetGauche(Gauche() + Value);
    FDecalageX = Value;
}

void TOMR_GImage::SetDecalageY(qint32 Value)
{
    if (Value != FDecalageY)
        if (TFlottantImage* im = LImage())
            im->SetHaut(Haut() + Value);
    FDecalageY = Value;
}

TOMRAlignH TOMR_GImage::Alignment() const
{
    const TFlottantImage* im = LImage();
    return im != nullptr ? im->Alignment() : TOMRAlignH::taLeftJustify;
}

void TOMR_GImage::SetAlignment(TOMRAlignH Value)
{
    if (TFlottantImage* im = LImage())
        im->SetAlignment(Value);
}

qint32 TOMR_GImage::HauteurImage() const
{
    const TFlottantImage* im = LImage();
    return im != nullptr ? im->HauteurOrigine() : -1;
}

qint32 TOMR_GImage::LargeurImage()
{
    const TFlottantImage* im = LImage();
    if (im == nullptr)
        return -1;
    // This is the current width, also kept in LaLargeur, whereas HauteurImage gives the natural
    // height.
    LaLargeur = im->Width();
    return LaLargeur;
}

void TOMR_GImage::SetHeight(qint32 Value)
{
    TOMR_GAFils::SetHeight(Value);
    if (TFlottantImage* im = LImage()) {
        // Takes the height the base class actually kept, which may differ from Value, before the
        // frame is rounded again.
        im->SetHeight(Height());
        CalculRect();
    }
}

void TOMR_GImage::SetWidth(qint32 Value)
{
    TOMR_GAFils::SetWidth(Value);
    if (TFlottantImage* im = LImage()) {
        im->SetWidth(Width());
        CalculRect();
    }
}

bool TOMR_GImage::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    TFlottantImage* im = LImage();
    if (im == nullptr || FParent == nullptr)
        return false;
    const qint32 a = NewWidth;
    if (a > 0 && a != Width()) {
        const bool grandit = a > Width();
        // Growth is bounded by the room the page gives this drawing, shrinking by one column. A
        // refused width falls through to the height.
        if (grandit ? a <= FParent->GetLgMaxDuDessin(this) : a >= IncXPage(FParent)) {
            im->SetWidth(a);
            const qint32 h = Height();
            CalculRect();
            if (grandit) {
                // Growing sets the frame to exactly the requested width and keeps the old height,
                // in place of the rounded values.
                FPlace.Right = FPlace.Left + a;
                FPlace.Bottom = FPlace.Top + h;
            } else {
                // Shrinking keeps the rounded frame and only makes sure that it is no narrower
                // than requested and no lower than before.
                if (Width() < a)
                    FPlace.Right = FPlace.Left + a;
                if (Height() < h)
                    FPlace.Bottom = FPlace.Top + h;
            }
            return true;
        }
    }
    const qint32 b = NewHeight;
    if (b <= 0 || b == Height() || (b < Height() && b < IncYPage(FParent)))
        return false;
    im->SetHeight(b);
    const qint32 l = Width();
    CalculRect();
    FPlace.Bottom = FPlace.Top + b;
    // CalculRect may have changed the width as well, so the one saved before it is put back.
    FPlace.Right = FPlace.Left + l;
    return true;
}

void TOMR_GImage::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                               const QStringList& LesPolicesOMR1)
{
    TOMR_GAFils::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    LoadLeOMR1(LigneOMR1(FichOMR1, num, version, QStringLiteral("O"), QStringLiteral("Objet")),
               LesPolicesOMR1);
    // The old record gives the frame; the picture takes it over.
    if (TFlottantImage* im = LImage()) {
        im->SetGauche(Gauche());
        im->SetWidth(Width());
        im->SetHeight(Height());
    }
    // Comes last, so that the rounding starts from the sizes just given to the picture.
    CalculRect();
}
