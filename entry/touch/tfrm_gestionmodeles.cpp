/*
 * Manages a folder of layout models through a list and a preview. Execute fills lbModelePCG and
 * lesModeles together, and the row number links the two from then on, so a change to one needs the
 * same change to the other. Selecting a row runs Apercu, which reads that model's ini file into
 * the frame preview. Creating and modifying go through Tfrm_OptionsMiseEnPage, while Appliquer and
 * OK hand the chosen file over in Fichier.
 */
#include "entry/touch/tfrm_gestionmodeles.h"

#include "entry/touch/apercucadre.h"
#include "entry/touch/listemodeles.h"
#include "entry/touch/tfrm_optionsmiseenpage.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace EditeurModele;

namespace {

const QString SSectionModele = QStringLiteral("DEFAUT");

} // namespace

Tfrm_GestionModeles::Tfrm_GestionModeles(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_GestionModeles"));
    setWindowTitle(QStringLiteral("Gestion des modèles"));
    auto* g = new QGridLayout(this);
    lbModelePCG = new QListWidget(this);
    lbModelePCG->setObjectName(QStringLiteral("lbModelePCG"));
    g->addWidget(lbModelePCG, 0, 0, 6, 1);
    NouveauBtn = Bouton(this, "NouveauBtn", QStringLiteral("Nouveau"));
    ModifierBtn = Bouton(this, "ModifierBtn", QStringLiteral("Modifier"));
    SupprimerBtn = Bouton(this, "SupprimerBtn", QStringLiteral("Supprimer"));
    AppliquerBtn = Bouton(this, "AppliquerBtn", QStringLiteral("Appliquer"));
    OKBtn = Bouton(this, "OKBtn", QStringLiteral("OK"));
    CancelBtn = Bouton(this, "CancelBtn", QStringLiteral("Annuler"));
    int ligne = 0;
    for (QPushButton* b : {NouveauBtn, ModifierBtn, SupprimerBtn, AppliquerBtn, OKBtn, CancelBtn})
        g->addWidget(b, ligne++, 1);
    ApercuCadre = new TApercuCadre(true, this);
    ApercuCadre->setObjectName(QStringLiteral("ApercuCadre"));
    ApercuCadre->setFixedSize(240, 180);
    g->addWidget(ApercuCadre, 0, 2, 6, 1);

    // Runs on selection changes made by code as well, so lesModeles must already match the list
    // when a row is set or removed.
    connect(lbModelePCG, &QListWidget::currentRowChanged, this, CommandeGardee(this, [this] { Apercu(); }));
    connect(NouveauBtn, &QPushButton::clicked, this,
            CommandeGardee(this, &Tfrm_GestionModeles::NouveauClick));
    connect(ModifierBtn, &QPushButton::clicked, this,
            CommandeGardee(this, &Tfrm_GestionModeles::ModifierClick));
    connect(SupprimerBtn, &QPushButton::clicked, this,
            CommandeGardee(this, &Tfrm_GestionModeles::SupprimerClick));
    connect(AppliquerBtn, &QPushButton::clicked, this,
            CommandeGardee(this, &Tfrm_GestionModeles::AppliquerClick));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_GestionModeles::~Tfrm_GestionModeles() = default;

bool Tfrm_GestionModeles::Execute(const QString& f, const QString& s)
{
    LeRep = s;
    lbModelePCG->clear();
    lesModeles.clear();
    for (const TModeleListe& m : ListeModeles(s)) {
        lbModelePCG->addItem(m.nom);
        lesModeles << m.fichier;
    }
    // The same file can be written in two ways, so when the names differ the resolved paths are
    // compared too. An empty cible skips that second test.
    const QString cible = ResolveExistingPath(f);
    for (int i = 0; i < lesModeles.size(); ++i)
        if (lesModeles[i].compare(f, Qt::CaseInsensitive) == 0 ||
            (!cible.isEmpty() && QFileInfo(ResolveExistingPath(lesModeles[i])) == QFileInfo(cible))) {
            lbModelePCG->setCurrentRow(i);
            break;
        }
    // Called directly because no row is set when f matches no model.
    Apercu();
    return exec() == QDialog::Accepted;
}

int Tfrm_GestionModeles::ModeleChoisi() const
{
    const int i = lbModelePCG->currentRow();
    // The current row and the selection are separate in a list widget, so a current row that is
    // not selected counts as no model.
    return i >= 0 && i < lesModeles.size() && !lbModelePCG->selectedItems().isEmpty() ? i : -1;
}

void Tfrm_GestionModeles::Apercu()
{
    const int i = ModeleChoisi();
    if (i < 0)
        return;
    // Names, modes and band sizes are gathered first and put into the preview afterwards, so
    // reading errors are handled before the preview is touched.
    QStringList noms;
    std::array<qint32, TApercuCadre::NbPieces> modes{};
    qint32 hautH = 0, hautB = 0, largG = 0, largD = 0;
    try {
        const TIniFile ini(lesModeles[i]);
        for (int k = 0; k < TApercuCadre::NbPieces; ++k) {
            const QString code = QString::fromLatin1(TApercuCadre::Codes[size_t(k)]);
            noms << ini.ReadString(SSectionModele, QStringLiteral("Im_") + code, QString());
            modes[size_t(k)] = ini.ReadInteger(SSectionModele, QStringLiteral("St_") + code, 0);
        }
        hautH = ini.ReadInteger(SSectionModele, QStringLiteral("HautH"), 0);
        hautB = ini.ReadInteger(SSectionModele, QStringLiteral("HautB"), 0);
        largG = ini.ReadInteger(SSectionModele, QStringLiteral("LargG"), 0);
        largD = ini.ReadInteger(SSectionModele, QStringLiteral("LargD"), 0);
    } catch (...) {
        // An unreadable model previews as the defaults.
        noms.clear();
        // The loops below index noms by piece, so it needs one entry for each even when nothing
        // was read.
        for (int k = 0; k < TApercuCadre::NbPieces; ++k)
            noms << QString();
    }
    ApercuCadre->SetBandes(hautH, hautB, largG, largD);
    // Pictures are looked up in this explicit order, the one the model editor also uses, after the
    // bands are set. It is not the index order, hence noms[k].
    for (int k : {TApercuCadre::HG, TApercuCadre::HD, TApercuCadre::BG, TApercuCadre::BD, TApercuCadre::H,
                  TApercuCadre::G, TApercuCadre::D, TApercuCadre::B, TApercuCadre::C}) {
        TPieceApercu& p = ApercuCadre->Pieces[size_t(k)];
        p.Img = noms[k];
        p.Cherche(LeRep);
    }
    for (int k = 0; k < TApercuCadre::NbPieces; ++k) {
        TPieceApercu& p = ApercuCadre->Pieces[size_t(k)];
        p.Mode = modes[size_t(k)];
        // Needs both a found picture and a visible cell, so this loop must follow the lookups
        // above.
        ApercuCadre->pb[size_t(k)]->setVisible(!p.Pict.isNull() && ApercuCadre->CelluleVisible(k));
        p.Prepare();
        ApercuCadre->pb[size_t(k)]->update();
    }
}

void Tfrm_GestionModeles::NouveauClick()
{
    Tfrm_OptionsMiseEnPage editeur(this);
    editeur.NouvModel = true;
    bool ok = false;
    // ok starts false and becomes true only through Execute, so an interrupted edit adds no model.
    Protege([&] { ok = editeur.Execute(QString(), LeRep, true); });
    if (!ok)
        return;
    // The file name is added before the row is selected: setCurrentRow runs Apercu, which looks
    // the name up by row.
    lesModeles << editeur.FichierModele;
    lbModelePCG->addItem(editeur.EditNom->text());
    lbModelePCG->setCurrentRow(lbModelePCG->count() - 1);
    Apercu();
}

void Tfrm_GestionModeles::ModifierClick()
{
    const int i = ModeleChoisi();
    if (i < 0)
        return;
    Tfrm_OptionsMiseEnPage editeur(this);
    editeur.ModifModel = true;
    bool ok = false;
    Protege([&] { ok = editeur.Execute(lesModeles[i], LeRep, true); });
    // The selected row does not change, so no signal refreshes the preview after the file was
    // edited.
    if (ok)
        Apercu();
}

void Tfrm_GestionModeles::SupprimerClick()
{
    const int i = ModeleChoisi();
    if (i < 0)
        return;
    // When no existing file is found, nothing is deleted on disk and the entry simply leaves the
    // list.
    const QString local = ResolveExistingPath(lesModeles[i]);
    // A model still on disk stays listed: it would come back at the next
    // opening, and the operator must know it was not deleted.
    if (!local.isEmpty() && !QFile::remove(local)) {
        ShowMessageBox(QStringLiteral("Impossible de supprimer le fichier %1").arg(lesModeles[i]),
                       SCaptionSaisie, MB_OK | MB_ICONERROR);
        return;
    }
    // Shortened before the list is: taking the current item can select another row and run Apercu,
    // which must find lesModeles already shifted.
    lesModeles.removeAt(i);
    delete lbModelePCG->takeItem(i);
    lbModelePCG->setCurrentRow(-1);
    lbModelePCG->clearSelection();
}

void Tfrm_GestionModeles::AppliquerClick()
{
    const int i = ModeleChoisi();
    if (i < 0)
        return;
    // Stays set if the dialog is then cancelled, since done changes Fichier on acceptance alone.
    Fichier = lesModeles[i];
    if (OnApplique)
        OnApplique(Fichier);
}

void Tfrm_GestionModeles::done(int r)
{
    if (r == QDialog::Accepted) {
        const int i = ModeleChoisi();
        // OK without a selection leaves Fichier as it was, possibly the model applied last.
        if (i >= 0)
            Fichier = lesModeles[i];
    }
    QDialog::done(r);
}
