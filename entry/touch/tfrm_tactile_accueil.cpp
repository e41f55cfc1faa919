/*
 * Shows one picture, centred on a plain background, in a frameless maximized dialog that the
 * release of a mouse button closes with accept(). SetnomImage loads the pixmap and PBoxPaint draws
 * it on PBox, a child stretched over the whole dialog. Nothing is painted until the first resize
 * has given PBox its geometry and cleared NoPaint.
 */
#include "entry/touch/tfrm_tactile_accueil.h"

#include "entry/options/dossiersprogramme.h"
#include "entry/touch/habillagetactile.h"
#include "platform/imagefichier.h"
#include "platform/winpath.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Hands its painting back to the dialog, which is also its parent and so deletes it.
class TPBoxAccueil : public QWidget
{
public:
    TPBoxAccueil(TFrm_Tactile_Accueil& accueil) : QWidget(&accueil), FAccueil(accueil) {}

protected:
    void paintEvent(QPaintEvent*) override { FAccueil.PBoxPaint(*this); }

private:
    TFrm_Tactile_Accueil& FAccueil;
};

} // namespace

TFrm_Tactile_Accueil::TFrm_Tactile_Accueil(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Tactile_Accueil"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
    setAutoFillBackground(true);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    PBox = new TPBoxAccueil(*this);
    PBox->setObjectName(QStringLiteral("PBox"));
    // PBox covers the dialog, so releases reach it first; the filter catches them there.
    PBox->installEventFilter(this);
    SetLeFont(0);
}

void TFrm_Tactile_Accueil::SetnomImage(const QString& v)
{
    FnomImage = v;
    // Cleared first, so that a name matching no file draws nothing instead of the previous
    // picture.
    FImage = QPixmap();
    const QString nom = ExtractFileName(v);
    for (const QString& candidat : {v, nom, QString(GetRepertoireExe() + nom)}) {
        if (!candidat.isEmpty() && !nom.isEmpty() && FileExists(candidat)) {
            FImage = QPixmap::fromImage(LitImage(ResolveExistingPath(candidat)));
            Image1->setPixmap(FImage);
            Image1->resize(FImage.size());
            // The first existing file ends the search, even if its picture comes out null, in
            // which case PBoxPaint draws nothing.
            break;
        }
    }
    PBox->update();
}

void TFrm_Tactile_Accueil::SetLeFont(TColor v)
{
    FLeFont = v;
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(v));
    setPalette(p);
}

void TFrm_Tactile_Accueil::Execute(const QString& image)
{
    SetnomImage(image);
    exec();
}

void TFrm_Tactile_Accueil::PBoxPaint(QWidget& surface)
{
    if (NoPaint || FnomImage.isEmpty() || FImage.isNull())
        return;
    QPainter p(&surface);
    p.drawPixmap(HabillageTactile::Moitie(surface.width() - FImage.width()),
                 HabillageTactile::Moitie(surface.height() - FImage.height()), FImage);
}

void TFrm_Tactile_Accueil::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    HabillageTactile::CouvreEcranTactile(*this);
}

void TFrm_Tactile_Accueil::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    PBox->setGeometry(rect());
    NoPaint = false;
}

void TFrm_Tactile_Accueil::reject()
{
    // Escape is no touch: it would start a respondent.
    if (OnEchap) {
        // The callback replaces the closing: the dialog stays open unless the callback itself ends
        // it.
        OnEchap();
        return;
    }
    QDialog::reject();
}

void TFrm_Tactile_Accueil::mouseReleaseEvent(QMouseEvent*)
{
    accept();
}

bool TFrm_Tactile_Accueil::eventFilter(QObject* o, QEvent* e)
{
    if (o == PBox && e->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
