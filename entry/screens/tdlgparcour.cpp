/*
 * Provides two modal dialogs: one asks for a line of text, the other walks through the folders and
 * returns the one it stands on. The chooser keeps its place in FDossier, and ChangeDossier is the
 * one method that moves it, whether the call comes from the constructor, the drive list, an
 * activated folder, Execute2 or the creation of a folder. CreeRepertoire opens the text dialog
 * over the chooser, makes the folder named there and enters it.
 */
#include "entry/screens/tdlgparcour.h"

#include "entry/screens/clavierdialogue.h"
#include "platform/filedialog.h"
#include "platform/gardecommande.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

TDlgChemin::TDlgChemin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgChemin"));
    setWindowTitle(QStringLiteral("Créer un répertoire"));
    setModal(true);
    auto* grille = new QGridLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    grille->addWidget(Label1, 0, 0, 1, 2);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Left as typed: on a file system that tells cases apart, capitals
    // would name another folder than the one shown.
    grille->addWidget(Edit1, 1, 0);
    SBtnPar = new QToolButton(this);
    SBtnPar->setObjectName(QStringLiteral("SBtnPar"));
    SBtnPar->setText(QStringLiteral("..."));
    // The filter is read when the button is clicked, so the one Execute sets later is the one
    // used. A cancelled file dialog gives an empty name and leaves the field as it was.
    connect(SBtnPar, &QToolButton::clicked, this, CommandeGardee(this, [this] {
                FileDialogRequest demande;
                demande.Filter = LeFiltre;
                const QString choisi = AskOpenFileName(demande);
                if (!choisi.isEmpty())
                    Edit1->setText(choisi);
            }));
    grille->addWidget(SBtnPar, 1, 1);
    auto* boutons = new QDialogButtonBox(this);
    boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("OKBtn"));
    boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grille->addWidget(boutons, 2, 0, 1, 2);
}

void TDlgChemin::Execute(const QString& LeCaption, const QString& LabCaption, QString& result, bool Parcour,
                         const QString& Filtre, const QString& EdtCaption)
{
    // Button, filter, captions and text are set again on each call, so a reused dialog shows
    // nothing of its previous use.
    SBtnPar->setVisible(Parcour);
    LeFiltre = Filtre;
    setWindowTitle(LeCaption);
    Label1->setText(LabCaption);
    Edit1->setText(EdtCaption);
    // Cancelling and accepting an empty field both give an empty text, so the caller cannot tell
    // them apart.
    result = exec() == QDialog::Accepted ? Edit1->text() : QString();
}

TDlgParcour::TDlgParcour(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgParcour"));
    ClavierDialogue::EntreeSurBoutonFocalise(this);
    setWindowTitle(QStringLiteral("Parcourir"));
    setModal(true);
    auto* grille = new QGridLayout(this);
    DCBLecteur = new QComboBox(this);
    DCBLecteur->setObjectName(QStringLiteral("DCBLecteur"));
    for (const QFileInfo& lecteur : QDir::drives())
        DCBLecteur->addItem(lecteur.absoluteFilePath().toUpper());
    // The activated signal comes from the user's choice and not from filling the box, so the items
    // added above move nothing.
    connect(DCBLecteur, &QComboBox::activated, this,
            [this](int i) { GardeCommande([this, i] { ChangeDossier(DCBLecteur->itemText(i)); }); });
    grille->addWidget(DCBLecteur, 0, 0, 1, 3);
    DLBRepertoire = new QListWidget(this);
    DLBRepertoire->setObjectName(QStringLiteral("DLBRepertoire"));
    // The item's text is turned into a path before ChangeDossier clears the list, which destroys
    // the item. For ".." in "/a/b" the path is "/a/b/..", which ChangeDossier reduces to "/a".
    connect(DLBRepertoire, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        GardeCommande([this, item] { ChangeDossier(QDir(FDossier).absoluteFilePath(item->text())); });
    });
    grille->addWidget(DLBRepertoire, 1, 0, 1, 3);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* annuler = new QPushButton(QStringLiteral("&Annuler"), this);
    annuler->setObjectName(QStringLiteral("CancelBtn"));
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    Button1 = new QPushButton(QStringLiteral("&Créer répertoire"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, CommandeGardee(this, &TDlgParcour::CreeRepertoire));
    grille->addWidget(ok, 2, 0);
    grille->addWidget(annuler, 2, 1);
    grille->addWidget(Button1, 2, 2);
    // Comes last because it fills DLBRepertoire, which must exist by then.
    ChangeDossier(QDir::currentPath());
}

bool TDlgParcour::ChangeDossier(const QString& Chemin)
{
    const QFileInfo info(Chemin);
    if (Chemin.isEmpty() || !info.isDir())
        return false;
    const QDir dossier(info.absoluteFilePath());
    FDossier = QDir::cleanPath(dossier.absolutePath());
    DLBRepertoire->clear();
    // A root has no parent to go up to, so ".." is left out there.
    if (!dossier.isRoot())
        DLBRepertoire->addItem(QStringLiteral(".."));
    // Hidden folders do not appear, since QDir::Hidden is not among the filters.
    DLBRepertoire->addItems(
        dossier.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    return true;
}

QString TDlgParcour::Execute2(const QString& S, bool b)
{
    // If `S` is no folder, the dialog opens on the folder it already showed.
    if (!S.isEmpty())
        ChangeDossier(S);
    Button1->setVisible(b);
    // FDossier changes when a folder is activated; a row that is merely highlighted does not count
    // in the result.
    return exec() == QDialog::Accepted ? FDossier : QString();
}

void TDlgParcour::CreeRepertoire()
{
    TDlgChemin chemin(this);
    QString nom;
    chemin.Execute(QStringLiteral("Créer un répertoire"),
                   QStringLiteral("Veuillez saisir un nom de répertoire"), nom, false, {}, FDossier);
    // The field opens with the current folder already in it, so an unchanged text means that there
    // is nothing to make.
    if (nom.isEmpty() || nom == FDossier)
        return;
    // A bare name is made inside the folder shown.
    const QString cible = QDir(FDossier).absoluteFilePath(nom);
    // mkpath also makes the missing parents, so "x/y" typed as a name gives both levels. A folder
    // that exists is simply entered.
    if (!QFileInfo(cible).isDir())
        QDir().mkpath(cible);
    // If the folder could not be made, ChangeDossier refuses the path and the list stays where it
    // was.
    ChangeDossier(cible);
}
