/*
 * Asks for a number of respondents and a word file, and turns the choice in the combo into a path.
 * Execute refills the list from the folder, runs the dialog, then tries the chosen text as a path,
 * as a name in the folder, and last falls back on Prenom.txt. The browse button adds full paths to
 * the same list that holds bare names, which is why both forms are tried. The caller reads the
 * count from SpinEdit1 and the path from FichierTxt.
 */
#include "entry/shell/tgenerationaleatoire.h"

#include "platform/filedialog.h"
#include "platform/gardecommande.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TGenerationaleatoire::TGenerationaleatoire(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Generationaleatoire"));
    setWindowTitle(QStringLiteral("Génération aléatoire"));
    setModal(true);
    auto* grille = new QGridLayout(this);
    grille->addWidget(new QLabel(QStringLiteral("Nombre d'individus à générer :"), this), 0, 0);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 99999);
    SpinEdit1->setValue(1);
    grille->addWidget(SpinEdit1, 0, 1, 1, 2);
    grille->addWidget(new QLabel(QStringLiteral("Fichier contenant les textes (facultatif)"), this), 1, 0, 1,
                      3);
    CBtxt = new QComboBox(this);
    CBtxt->setObjectName(QStringLiteral("CBtxt"));
    grille->addWidget(CBtxt, 2, 0, 1, 2);
    OvcAttachedButton2 = new QPushButton(QStringLiteral("..."), this);
    OvcAttachedButton2->setObjectName(QStringLiteral("OvcAttachedButton2"));
    connect(OvcAttachedButton2, &QPushButton::clicked, this, CommandeGardee(this, [this] {
                FileDialogRequest demande;
                demande.Kind = TFileDialogKind::Open;
                // Repertoire is read at the moment of the click, so the file dialog opens in the
                // folder given to the latest Execute.
                demande.InitialDir = Repertoire;
                // Patterns in the second place of each pair: the designed filter had
                // them in parentheses and so matched no file at all.
                demande.Filter = QStringLiteral("Fichier texte (*.txt)|*.txt|Tous (*.*)|*.*");
                const QString choisi = AskOpenFileName(demande);
                // An empty name means that no file was picked; the list and the current choice
                // then stay as they were.
                if (!choisi.isEmpty()) {
                    CBtxt->addItem(choisi);
                    CBtxt->setCurrentIndex(CBtxt->count() - 1);
                }
            }));
    grille->addWidget(OvcAttachedButton2, 2, 2);
    auto* boutons = new QDialogButtonBox(this);
    auto* ok = boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto* annuler = boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    annuler->setObjectName(QStringLiteral("CancelBtn"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grille->addWidget(boutons, 3, 0, 1, 3);
}

bool TGenerationaleatoire::Execute(const QString& rep)
{
    // Results and list entries from an earlier call, browsed files included, are dropped here so
    // that they cannot pass for this call's choice.
    FichierTxt.clear();
    Repertoire = rep;
    CBtxt->clear();
    const QFileInfoList textes =
        rep.isEmpty() ? QFileInfoList{}
                      : QDir(rep).entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    // Only the last suffix is removed, so "noms.fr.txt" is listed as "noms.fr" and adding ".txt"
    // below finds the same file again.
    for (const QFileInfo& f : textes)
        CBtxt->addItem(f.completeBaseName());
    if (CBtxt->count() > 0) {
        CBtxt->insertItem(0, QStringLiteral("Défaut"));
        CBtxt->setCurrentIndex(0);
    }
    const bool ok = exec() == QDialog::Accepted;
    const QString texte = CBtxt->currentText();
    // With rep "C:/etude/", the choice "villes" becomes "C:/etude/villes.txt"; the parts are
    // simply joined, hence the separator rep must end with. "Défaut" normally matches no file and
    // so ends at Prenom.txt. When no test succeeds, FichierTxt stays empty.
    if (!texte.isEmpty() && QFileInfo(texte).isFile())
        FichierTxt = texte;
    else if (!rep.isEmpty() && QFileInfo(rep + texte + QStringLiteral(".txt")).isFile())
        FichierTxt = rep + texte + QStringLiteral(".txt");
    else if (!rep.isEmpty() && QFileInfo(rep + QStringLiteral("Prenom.txt")).isFile())
        FichierTxt = rep + QStringLiteral("Prenom.txt");
    return ok;
}
