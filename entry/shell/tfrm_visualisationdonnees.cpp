/*
 * Shows one data file in a modal, maximised sheet. The constructor builds the window and wires its
 * two buttons, and the caller may still adjust the public grid Eg before calling Execute. Execute
 * gives the window its size first, then hands the file to Eg, caps the column widths and blocks
 * until the dialog closes. The width button keeps no state of its own: it reads the current mode
 * back from Eg. Closing goes through done, which empties Eg before the modal loop ends.
 */
#include "entry/shell/tfrm_visualisationdonnees.h"

#include "platform/gardecommande.h"

#include "entry/screens/clavierdialogue.h"
#include "entry/screens/tvultargrid.h"
#include "respondents/tvultarsaisie.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>

namespace {

// Only the 5-pixel thickness is fixed; the layout stretches the strip in the other direction. The
// parent owns and deletes it.
QFrame* MargeVisualisation(QWidget* parent, const char* nom, bool horizontale)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(nom));
    if (horizontale)
        f->setFixedHeight(5);
    else
        f->setFixedWidth(5);
    return f;
}

} // namespace

Tfrm_VisualisationDonnees::Tfrm_VisualisationDonnees(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_VisualisationDonnees"));
    ClavierDialogue::EntreeSurBoutonFocalise(this);
    setWindowTitle(QStringLiteral("Visualisation des données"));
    auto* mise = new QVBoxLayout(this);
    mise->setContentsMargins(0, 0, 0, 0);
    mise->setSpacing(0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(32);
    auto* haut = new QHBoxLayout(Panel1);
    haut->setContentsMargins(2, 2, 2, 2);
    sbLarg = new QToolButton(Panel1);
    sbLarg->setObjectName(QStringLiteral("sbLarg"));
    // A flat button with a hint alone cannot be seen: it carries its name.
    sbLarg->setText(QStringLiteral("Largeur automatique"));
    sbLarg->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sbLarg->setToolTip(QStringLiteral("Largeur automatique"));
    sbLarg->setAutoRaise(true);
    ImageQuit = new QPushButton(QStringLiteral("Retourner à la saisie"), Panel1);
    ImageQuit->setObjectName(QStringLiteral("ImageQuit"));
    haut->addWidget(sbLarg);
    haut->addStretch();
    haut->addWidget(ImageQuit);
    mise->addWidget(Panel1);

    Pah = MargeVisualisation(this, "Pah", true);
    mise->addWidget(Pah);
    auto* milieu = new QHBoxLayout;
    milieu->setSpacing(0);
    Panel3 = MargeVisualisation(this, "Panel3", false);
    Panel4 = MargeVisualisation(this, "Panel4", false);
    Eg = new TVultarGrid(this);
    Eg->setObjectName(QStringLiteral("Eg"));
    Eg->SetReponseText(true);
    Eg->SetLibCourt(false);
    Eg->SetEdit(false);
    Eg->SetColVide(false);
    Eg->ChampsFictif = false;
    milieu->addWidget(Panel3);
    milieu->addWidget(Eg, 1);
    milieu->addWidget(Panel4);
    // The stretch of 1 here and on Eg gives all spare room to the sheet, so the margins keep their
    // 5 pixels and the top panel its 32.
    mise->addLayout(milieu, 1);
    Pab = MargeVisualisation(this, "Pab", true);
    mise->addWidget(Pab);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->hide();

    // The code 1 is what Execute compares with, so this button makes it return true; Escape goes
    // through reject, which gives 0 and so false.
    connect(ImageQuit, &QPushButton::clicked, this, [this] { done(1); });
    connect(sbLarg, &QToolButton::clicked, this,
            CommandeGardee(this, &Tfrm_VisualisationDonnees::sbLargClick));
}

bool Tfrm_VisualisationDonnees::Execute(const QString& F)
{
    // Opened maximised: the widths below are measured on that size.
    if (QScreen* ecran = QGuiApplication::primaryScreen())
        resize(ecran->availableGeometry().size());
    setWindowState(windowState() | Qt::WindowMaximized);
    // Lays the window out before it is shown; without this Eg->width() below would still be the
    // width from before the resize.
    layout()->activate();
    Eg->NumDesQuestions = true;
    Eg->SetFichierVultar(F);
    Eg->SetInverse(true);
    setWindowTitle(QStringLiteral("Visualisation des données") + QStringLiteral("  -  ") + F);
    if (Eg->Saisie()->Ouvert())
        Eg->Saisie()->SetIndividu(Eg->Saisie()->NbIndividus());
    Eg->SetAffiche3D(false);
    Eg->AutoTailleCol0();
    // No column may take more than seven tenths of the sheet: with Eg 1000 pixels wide, a column
    // of 900 is cut to 700 and one of 650 stays as it is.
    const qint32 plafond = Eg->width() * 7 / 10;
    for (qint32 c = 0; c < Eg->ColCount(); ++c)
        if (Eg->ColWidth(c) > plafond)
            Eg->SetColWidth(c, plafond);
    return exec() == 1;
}

void Tfrm_VisualisationDonnees::sbLargClick()
{
    // The sheet is transposed: its columns follow the default width alone
    // (-1 sizes each to its answers), which is automatic when the sheet
    // opens. Each press changes the widths shown, the first one included.
    const bool automatiques = Eg->TaillePardefault() == -1;
    // The button starts flat, so its raised look after the first press marks the fixed width of
    // 64, and the next press brings back both the flat look and -1.
    sbLarg->setAutoRaise(!sbLarg->autoRaise());
    Eg->SetTaillePardefault(automatiques ? 64 : -1);
    Eg->SetTailleCol(!automatiques);
}

void Tfrm_VisualisationDonnees::done(int r)
{
    // Closing the sheet closes its copy of the data file.
    GardeCommande([this] { Eg->SetFichierVultar(QString()); });
    QDialog::done(r);
}
