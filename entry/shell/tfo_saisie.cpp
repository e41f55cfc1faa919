// The start dialog: creation, display, closing and the recent-study list.
#include "entry/shell/tfo_saisie.h"
#include "entry/shell/tmarlcxcombobox.h"

#include "entry/options/dossiersprogramme.h"
#include "entry/screens/clavierdialogue.h"
#include "entry/shell/tfoprinc.h"
#include "platform/ansicodec.h"
#include "platform/applicationcontrol.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

// The order of the steps matters: the controls must exist before Retraduit and ChargeHisto use
// them, and selecting the first row at the end fires EtudeXChange, which fills CB.
TFo_Saisie::TFo_Saisie(TFoPrinc* principal, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FPrincipal(principal)
{
    setObjectName(QStringLiteral("Fo_Saisie"));
    ClavierDialogue::EntreeSurBoutonFocalise(this);
    ConstruitControles();
    // FormCreate
    Retraduit();
    // PaVultar got its 500 by 431 in ConstruitControles; the window takes exactly that size.
    setFixedSize(PaVultar->size());
    Premier = true;
    ChargeHisto();
    // The study opened last is the one Enter on the list starts, as the
    // list shows it first; its data files' codes are offered at once.
    if (Etude->count() > 0)
        Etude->setCurrentRow(0);

    OD.Kind = TFileDialogKind::Open;
    OD.Filter = QStringLiteral("Fichiers Vultar|*.P");
    OD.DefaultExt = QStringLiteral("S01");

    // Key preview: the dialog sees the keys of every control first.
    installEventFilter(this);
    // The search goes down the whole tree, so it also reaches the line edit inside CB, which
    // EstBoiteCode tests for. A control created after this loop would escape the key preview.
    for (QWidget* enfant : findChildren<QWidget*>())
        enfant->installEventFilter(this);
}

// Places the controls at fixed positions inside PaVultar and connects them. The labels and buttons
// stay without text until Retraduit runs.
void TFo_Saisie::ConstruitControles()
{
    PaVultar = new QFrame(this);
    PaVultar->setObjectName(QStringLiteral("PaVultar"));
    PaVultar->setGeometry(0, 0, 500, 431);
    PaVultar->setAutoFillBackground(true);
    QPalette blanc = PaVultar->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    PaVultar->setPalette(blanc);

    // Header band; the original's pictures are decoration only.
    auto* entete = new QLabel(PaVultar);
    entete->setObjectName(QStringLiteral("ImEntete"));
    entete->setGeometry(0, 0, 500, 56);
    entete->setAutoFillBackground(true);
    QPalette bandeau = entete->palette();
    bandeau.setColor(QPalette::Window, QColor(0x1F, 0x4E, 0x79));
    bandeau.setColor(QPalette::WindowText, Qt::white);
    entete->setPalette(bandeau);
    entete->setContentsMargins(20, 0, 20, 0);
    QFont grande = entete->font();
    grande.setPointSize(grande.pointSize() + 5);
    grande.setBold(true);
    entete->setFont(grande);
    // Set here and not in Retraduit, so this heading stays the same in every language.
    entete->setText(QStringLiteral("Vultar 7 - Saisie"));

    LabelEtude = new QLabel(PaVultar);
    LabelEtude->setObjectName(QStringLiteral("LabelEtude"));
    LabelEtude->setGeometry(20, 68, 460, 34);
    LabelEtude->setWordWrap(true);

    Etude = new QListWidget(PaVultar);
    Etude->setObjectName(QStringLiteral("Etude"));
    Etude->setGeometry(20, 104, 460, 170);
    // Fires only when the current row really changes. Code that moves the row under a
    // QSignalBlocker must call EtudeXChange itself if the codes are to follow, as ParcourirClick
    // does.
    connect(Etude, &QListWidget::currentRowChanged, this, [this] { Garde([this] { EtudeXChange(); }); });

    cxButton3 = new QPushButton(PaVultar);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    cxButton3->setGeometry(370, 280, 110, 28);
    connect(cxButton3, &QPushButton::clicked, this, [this] { Garde([this] { ParcourirClick(); }); });

    LabelCode = new QLabel(PaVultar);
    LabelCode->setObjectName(QStringLiteral("LabelCode"));
    LabelCode->setGeometry(20, 318, 460, 34);
    LabelCode->setWordWrap(true);

    CB = new TMarlcxComboBox(PaVultar);
    CB->setObjectName(QStringLiteral("CB"));
    CB->setGeometry(20, 356, 120, 26);
    CB->setEditable(true);
    // A number typed by the operator stays in the edit field; the drop-down list holds only the
    // codes that EtudeXChange found.
    CB->setInsertPolicy(QComboBox::NoInsert);

    cxButton1 = new QPushButton(PaVultar);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setGeometry(240, 390, 140, 28);
    connect(cxButton1, &QPushButton::clicked, this, [this] { Garde([this] { OkClick(); }); });

    cxButton2 = new QPushButton(PaVultar);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    cxButton2->setGeometry(390, 390, 90, 28);
    connect(cxButton2, &QPushButton::clicked, this, &QWidget::close);
}

// Runs at creation and again at each language change; a translated text set anywhere else would
// keep its old language.
void TFo_Saisie::Retraduit()
{
    setWindowTitle(tr("VULTAR pour Windows - Version 7"));
    LabelEtude->setText(tr("Sélectionnez l'étude pour laquelle vous souhaitez saisir des données :"));
    LabelCode->setText(tr("Choisissez un numéro de fichier de données existant ou entrez un nouveau numéro "
                          "(entre 1 et 999) :"));
    cxButton1->setText(tr("Démarrer la saisie"));
    cxButton2->setText(tr("Quitter"));
    cxButton3->setText(tr("Parcourir"));
}

void TFo_Saisie::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retraduit();
}

void TFo_Saisie::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (Premier) {
        // Only the first showing centres the dialog; later ones leave it where the operator moved
        // it. On a 1920 by 1040 area starting at 0,0 the centres are (959, 519) and (249, 215), so
        // the dialog goes to (710, 304).
        if (const QScreen* ecran = screen())
            move(ecran->availableGeometry().center() - rect().center());
        // Premier turns false only after this call, so whatever the pending messages run still
        // sees the first showing.
        ApplicationControl::Current().ProcessMessages();
        Premier = false;
    }
}

void TFo_Saisie::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The "Quitter" button, Escape and the window frame all end here. Without a main window the
    // dialog just closes.
    if (FPrincipal != nullptr)
        FPrincipal->close();
}

QString TFo_Saisie::FichierHisto()
{
    return GetFichierAppliOuAppData(QStringLiteral(".Histo"), false);
}

void TFo_Saisie::ChargeHisto()
{
    const QString fichier = FichierHisto();
    // No file simply means no recent study yet, not an error.
    if (!FileExists(fichier))
        return;
    try {
        TStringList lignes;
        lignes.LoadFromFile(fichier);
        // The lines are taken in file order, the latest study first. MaxEtudes is not applied
        // here: a longer file shows in full until AjouteEtudeRecente trims the list.
        for (int i = 0; i < lignes.Count(); ++i)
            Etude->addItem(lignes[i]);
    } catch (const std::exception&) {
        // An unreadable list starts the dialog with no recent study.
        Etude->clear();
    }
}

// Writes one path per line in the order shown, which ChargeHisto relies on to find the latest
// study first. An error is reported here and goes no further, so the start of entry continues.
void TFo_Saisie::EnregistreHisto()
{
    try {
        TStringList lignes;
        for (int i = 0; i < Etude->count(); ++i)
            lignes.Add(Etude->item(i)->text());
        const QString fichier = GetFichierAppliOuAppData(QStringLiteral(".Histo"), true);
        // Paths the ANSI code page cannot hold would come back as "?".
        const QString texte = lignes.Text();
        // The round trip through ANSI shows whether anything would be lost: on a Western code page
        // "é" comes back unchanged and the file stays ANSI, while a Chinese character does not,
        // and the file is written in UTF-8.
        lignes.SaveToFile(fichier,
                          FromAnsi(ToAnsi(texte)) == texte ? TTextEncoding::Ansi : TTextEncoding::Utf8);
    } catch (const Exception& e) {
        // The list is a convenience: failing to write it stops nothing, but
        // the operator would find it gone without a word.
        ShowMessageBox(
            QStringLiteral("La liste des études récentes n'est pas enregistrée. %1. Libérez ce nom pour "
                           "qu'elle le soit à la prochaine étude ouverte.")
                .arg(e.Message()),
            SCaptionSaisie, MB_OK | MB_ICONWARNING);
    }
}
