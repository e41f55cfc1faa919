/*
 * Shows a text file or a picture in a maximized window with an OK button. Execute and ExecuteB
 * each load their content first, then Dispose places the control and the button, and the dialog
 * runs modally.
 */
#include "entry/shell/tstxtexte2.h"

#include "platform/applicationcontrol.h"
#include "platform/exception.h"
#include "platform/imagefichier.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

TStxTexte2::TStxTexte2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StxTexte2"));
    setWindowTitle(QStringLiteral("Zone de texte"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->hide();
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
}

void TStxTexte2::Dispose(QWidget* zone)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // Lets the maximizing take effect before positions are computed.
    ApplicationControl::Current().ProcessMessages();
    const QSize ecran = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : size();
    // On a 1920 x 1080 screen the zone is 1910 x 1005; the 75 pixels kept back leave room for the
    // button, placed 10 below it.
    zone->setGeometry(5, zone->y(), ecran.width() - 10, ecran.height() - 75);
    OKBtn->move((ecran.width() - 35) / 2, zone->y() + zone->height() + 10);
}

void TStxTexte2::Execute(const QString& Nom)
{
    // A text that cannot be loaded shows no window and raises nothing to the caller.
    try {
        TStringList lignes;
        lignes.LoadFromFile(Nom);
        Memo1->setPlainText(lignes.Text());
        Dispose(Memo1);
        exec();
    } catch (...) {
    }
}

void TStxTexte2::ExecuteB(const QString& Nom)
{
    const QString chemin = ResolveExistingPath(Nom);
    if (chemin.isEmpty())
        return;
    setWindowTitle(QStringLiteral("Image"));
    Memo1->hide();
    Image1->show();
    QString raison;
    const QImage image = LitImage(chemin, &raison);
    // An unresolved path returns quietly above, but a file that exists and cannot be decoded is
    // reported to the caller with its reason.
    if (image.isNull())
        throw EImageIllisible(raison);
    Image1->setPixmap(QPixmap::fromImage(image));
    Dispose(Image1);
    exec();
}
