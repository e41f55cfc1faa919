/*
 * Shows a modal about box of fixed size with a caption, the version and two buttons. The
 * constructor builds the widgets once, without caption or version; ExecuteModalKey fills them for
 * each showing and then blocks until the box closes.
 */
#include "entry/shell/tapropos7.h"

#include "platform/shellopen.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAPropos7::TAPropos7(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("APropos7"));
    setWindowTitle(QStringLiteral("A propos ..."));
    setModal(true);
    setFixedSize(500, 340);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(0, 0, 128));
    fond.setColor(QPalette::WindowText, Qt::white);
    setPalette(fond);
    setAutoFillBackground(true);

    auto* mise = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    // The stretch of 1 gives the spare height to the caption, keeping the version and the buttons
    // at the bottom.
    mise->addWidget(Label1, 1);
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setAlignment(Qt::AlignCenter);
    mise->addWidget(Label7);
    ImgSup = new QPushButton(QStringLiteral("Support"), this);
    ImgSup->setObjectName(QStringLiteral("ImgSup"));
    ImgSup->setCursor(Qt::PointingHandCursor);
    // Fichier is read at the click, not at the connection, so the button opens the path given to
    // the latest ExecuteModalKey.
    connect(ImgSup, &QPushButton::clicked, this, [this] { ShellOpen::Open(Fichier, {}); });
    mise->addWidget(ImgSup);
    ImgOk = new QPushButton(QStringLiteral("OK"), this);
    ImgOk->setObjectName(QStringLiteral("ImgOk"));
    ImgOk->setCursor(Qt::PointingHandCursor);
    connect(ImgOk, &QPushButton::clicked, this, &QDialog::accept);
    mise->addWidget(ImgOk);
}

QString TAPropos7::TexteVersion()
{
    // The date shown is the last modification of the executable file, read anew at each call.
    const QDateTime date = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    return QStringLiteral("Version :  %1").arg(QStringLiteral(SAISIE_VERSION)) + QStringLiteral(" - ") +
           date.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

void TAPropos7::ExecuteModalKey(const QString& FichierAideTech, const QString& strCaption)
{
    // Without a help file the Support button is hidden, as it would have nothing to open.
    ImgSup->setVisible(!FichierAideTech.isEmpty());
    Label7->setText(TexteVersion());
    // An empty caption keeps the window title already there but still clears Label1.
    if (!strCaption.isEmpty())
        setWindowTitle(strCaption);
    Label1->setText(strCaption);
    Fichier = FichierAideTech;
    exec();
}
