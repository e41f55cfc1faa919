#include "entry/shell/tfoprinc.h"

#include "platform/applicationcontrol.h"
#include "platform/messagebox.h"

#include <QCloseEvent>

TFoPrinc::TFoPrinc(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FoPrinc"));
    setWindowTitle(SCaptionSaisie);
    setAttribute(Qt::WA_QuitOnClose, false); // the end of the program is asked explicitly
}

bool TFoPrinc::Execute(QWidget* Qui, const QString& S, qint32 Individu, bool QA, qint32 Affichage)
{
    Q_UNUSED(Individu);
    Q_UNUSED(QA);
    setWindowState(windowState() | Qt::WindowMaximized);
    setWindowTitle(QStringLiteral("Saisie du fichier : %1").arg(S));
    FAncetre = Qui;
    if (Qui != nullptr)
        Qui->hide();
    FLeFichier = S;
    if (Affichage == 0)
        show();
    return true;
}

void TFoPrinc::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        ApplicationControl::Current().Terminate();
}
