/*
 * Runs the dialog that edits a touch layout model and the touch options of a document. Execute
 * loads both into the widgets and into a few plain members such as picture names, fonts and
 * colours, then the user's edits change those copies only. Saving goes the other way:
 * EnregistreModele writes the model file named by FichierModele, and EcritOptionsDoc copies the
 * options back once that write has succeeded. The enabled state of MajBtn is the shared "changed"
 * flag, and done reads it to decide whether closing with OK must save first. LeRep and
 * FichierModele have to be set before a load or a save, since both work from these members.
 */
#include "entry/touch/tfrm_optionstactile.h"

#include "base/numberfunctions.h"
#include "entry/options/dossiersprogramme.h"
#include "entry/options/fichiersassocies.h"
#include "entry/options/toptiondocvultar.h"
#include "entry/touch/apercucadre.h"
#include "platform/choixdialogs.h"
#include "platform/filedialog.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace EditeurModele;

namespace {

const QString SSectionTactile = QStringLiteral("TACTILE");
// The pieces the user can edit, in the order of their rows on the "Bordure" page. The four band
// spins are placed beside the first four rows, so a new order here must be matched in the list of
// spins. The corner pieces are absent: their image names and modes are loaded and saved but have
// no row.
constexpr int Edites[] = {TApercuCadre::H, TApercuCadre::B, TApercuCadre::G, TApercuCadre::D,
                          TApercuCadre::C};

QCheckBox* Case(QWidget* parent, const char* nom, const QString& legende)
{
    auto* c = new QCheckBox(legende, parent);
    c->setObjectName(QString::fromLatin1(nom));
    return c;
}

} // namespace

// Creates the pages and connects the signals, but loads no model: the widgets get their real
// values in Execute. Qt parents own the widgets, so the raw pointers kept as members are never
// deleted by hand.
TFrm_OptionsTactile::TFrm_OptionsTactile(QWidget* parent)
    : QDialog(parent), LePCG(std::make_unique<TObjPCG>())
{
    setObjectName(QStringLiteral("Frm_OptionsTactile"));
    setWindowTitle(QStringLiteral("Options pour la saisie tactile"));
    auto* mise = new QVBoxLayout(this);

    auto* haut = new QHBoxLayout;
    haut->addWidget(new QLabel(QStringLiteral("Modèle :"), this));
    EditNom = new QLineEdit(this);
    EditNom->setObjectName(QStringLiteral("EditNom"));
    EditNom->setReadOnly(true);
    haut->addWidget(EditNom, 1);
    MajBtn = Bouton(this, "MajBtn", QStringLiteral("&Mettre à jour"));
    OKBtn = Bouton(this, "OKBtn", QStringLiteral("OK"));
    CancelBtn = Bouton(this, "CancelBtn", QStringLiteral("Annuler"));
    for (QPushButton* b : {MajBtn, OKBtn, CancelBtn})
        haut->addWidget(b);
    mise->addLayout(haut);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    mise->addWidget(PageControl1, 1);

    // Page "Bordure": the five edited pieces; the band spins do not resize
    // the preview.
    {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(QStringLiteral("Bordure"));
        auto* g = new QGridLayout(page);
        g->addWidget(new QLabel(QStringLiteral("Cliquez sur une zone pour la modifier :"), page), 0, 0, 1, 4);
        Apercu = new TApercuCadre(false, page);
        Apercu->setObjectName(QStringLiteral("Apercu"));
        Apercu->setFixedSize(240, 180);
        Apercu->SetBandes(40, 40, 30, 30);
        g->addWidget(Apercu, 1, 0, 1, 4);
        FPieces = new TEditeurPieces(Apercu, this);
        // Changes made through the mode buttons are reported by this callback, which brings them
        // into the same "changed" mark as the other edits.
        FPieces->OnModifie = [this] { Modifie(); };
        int ligne = 2;
        for (int piece : Edites) {
            // A piece's code serves three times: as the row label here, as the end of the button's
            // object name below, and as the end of its keys in the model file.
            const QString code = QString::fromLatin1(TApercuCadre::Codes[size_t(piece)]);
            g->addWidget(new QLabel(code, page), ligne, 0);
            auto* modes = new QHBoxLayout;
            for (QPushButton* b : FPieces->CreeRangee(piece, page))
                modes->addWidget(b);
            g->addLayout(modes, ligne, 1);
            // BCoul is indexed by piece number, not by row. Its slots for the corners stay null,
            // which PeintSwatch allows for.
            BCoul[size_t(piece)] = Bouton(page, "", QString());
            BCoul[size_t(piece)]->setObjectName(QStringLiteral("BCoul") + code);
            connect(BCoul[size_t(piece)], &QPushButton::clicked, this,
                    CommandeGardee(this, [this, piece] { ChoisitCouleurPiece(piece); }));
            g->addWidget(BCoul[size_t(piece)], ligne, 2);
            ++ligne;
        }
        HauteurImagesH = Spin(page, "HauteurImagesH", -1, 1000);
        HauteurImagesB = Spin(page, "HauteurImagesB", -1, 1000);
        LargeurImagesG = Spin(page, "LargeurImagesG", -1, 1000);
        LargeurImagesD = Spin(page, "LargeurImagesD", -1, 1000);
        const std::pair<QSpinBox*, const char*> bandes[] = {
            {HauteurImagesH, "H"}, {HauteurImagesB, "H"}, {LargeurImagesG, "L"}, {LargeurImagesD, "L"}};
        // Rows start at 2, level with the piece rows: i = 0 lands on row 2 beside the top piece
        // and i = 3 on row 5 beside the right one. The centre piece on row 6 has no band size.
        for (int i = 0; i < 4; ++i) {
            g->addWidget(new QLabel(QString::fromLatin1(bandes[i].second), page), 2 + i, 3);
            g->addWidget(bandes[i].first, 2 + i, 4);
            connect(bandes[i].first, &QSpinBox::valueChanged, this,
                    CommandeGardee(this, [this] { Modifie(); }));
        }
        PageControl1->addTab(page, QStringLiteral("Bordure"));
    }

    // Page "Boutons".
    {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(QStringLiteral("Boutons"));
        auto* h = new QHBoxLayout(page);
        auto* groupe = new QGroupBox(QStringLiteral("Images des boutons"), page);
        groupe->setObjectName(QStringLiteral("RGImages"));
        auto* v = new QVBoxLayout(groupe);
        // The group makes the six radio buttons exclusive, and the ids 0 to 5 given below are the
        // indexes NomBouton expects. The captions must therefore stay in the order of the names in
        // NomBouton.
        RGBoutons = new QButtonGroup(this);
        const char* legendes[] = {"Précédent", "Suivant",        "Valider",
                                  "Annuler",   "Réponse cochée", "Réponse décochée"};
        for (int i = 0; i < 6; ++i) {
            // These captions hold accented letters, so they are decoded as UTF-8; fromLatin1 would
            // turn each accent into two wrong characters.
            auto* r = new QRadioButton(QString::fromUtf8(legendes[i]), groupe);
            r->setObjectName(QStringLiteral("RBBouton%1").arg(i));
            RGBoutons->addButton(r, i);
            v->addWidget(r);
        }
        // One button is checked from the start, so checkedId gives a valid index before the first
        // click. Checking it from code does not emit idClicked, so no picture is looked up yet.
        RGBoutons->button(0)->setChecked(true);
        connect(RGBoutons, &QButtonGroup::idClicked, this, CommandeGardee(this, [this] { AfficheBouton(); }));
        h->addWidget(groupe);
        auto* droite = new QVBoxLayout;
        droite->addWidget(new QLabel(QStringLiteral("Cliquez ci-dessous pour changer l'image"), page));
        PanelBouton = new QFrame(page);
        PanelBouton->setObjectName(QStringLiteral("PanelBouton"));
        PanelBouton->setFixedSize(200, 150);
        PanelBouton->setFrameShape(QFrame::Box);
        // The label is a child of the panel but in no layout: AfficheBouton places it by hand, and
        // it stays hidden until a picture file has been found.
        ImageBouton = new QLabel(PanelBouton);
        ImageBouton->setObjectName(QStringLiteral("ImageBouton"));
        ImageBouton->hide();
        // Both widgets are watched because the label covers part of the panel, and a press on
        // either must open the picture choice.
        PanelBouton->installEventFilter(this);
        ImageBouton->installEventFilter(this);
        droite->addWidget(PanelBouton);
        EffacerBouton = Bouton(page, "EffacerBouton", QStringLiteral("Effacer"));
        droite->addWidget(EffacerBouton);
        // Clearing a picture is an edit like any other: without the mark OK
        // would leave without saving it.
        connect(EffacerBouton, &QPushButton::clicked, this, CommandeGardee(this, [this] {
                    // NomBouton returns a reference, so this empties the member itself, for
                    // example ImgSuiv when button 1 is checked.
                    NomBouton(RGBoutons->checkedId()).clear();
                    ImageBouton->hide();
                    Modifie();
                }));
        h->addLayout(droite);
        PageControl1->addTab(page, QStringLiteral("Boutons"));
    }

    // Page "Ecran accueil".
    {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(QStringLiteral("Ecran accueil"));
        auto* v = new QVBoxLayout(page);
        v->addWidget(new QLabel(QStringLiteral("Cliquez ci-dessous pour changer l'image"), page));
        PanelAccueil = new QFrame(page);
        PanelAccueil->setObjectName(QStringLiteral("PanelAccueil"));
        PanelAccueil->setFixedSize(160, 120);
        ImageAccueil = new QLabel(PanelAccueil);
        ImageAccueil->setObjectName(QStringLiteral("ImageAccueil"));
        // The label stretches its pixmap to its own size, so AfficheAccueil only has to compute a
        // geometry and need not scale the picture.
        ImageAccueil->setScaledContents(true);
        ImageAccueil->hide();
        PanelAccueil->installEventFilter(this);
        ImageAccueil->installEventFilter(this);
        v->addWidget(PanelAccueil);
        EffacerAccueil = Bouton(page, "EffacerAccueil", QStringLiteral("Effacer"));
        connect(EffacerAccueil, &QPushButton::clicked, this, CommandeGardee(this, [this] {
                    ImgPageUne.clear();
                    ImageAccueil->hide();
                    Modifie();
                }));
        v->addWidget(EffacerAccueil);
        PageControl1->addTab(page, QStringLiteral("Ecran accueil"));
    }

    // Page "Marges".
    {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(QStringLiteral("Marges"));
        auto* g = new QGridLayout(page);
        SEMargeH = Spin(page, "SEMargeH", 0, 1000);
        SEMargeB = Spin(page, "SEMargeB", 0, 1000);
        SEMargeG = Spin(page, "SEMargeG", 0, 1000);
        SEMargeD = Spin(page, "SEMargeD", 0, 1000);
        const std::pair<QSpinBox*, const char*> marges[] = {{SEMargeH, "Marge du haut"},
                                                            {SEMargeB, "Marge du bas"},
                                                            {SEMargeG, "Marge de gauche"},
                                                            {SEMargeD, "Marge de droite"}};
        for (int i = 0; i < 4; ++i) {
            g->addWidget(new QLabel(QString::fromLatin1(marges[i].second), page), i, 0);
            g->addWidget(marges[i].first, i, 1);
            g->addWidget(new QLabel(QStringLiteral("pixels"), page), i, 2);
            // valueChanged is also emitted when setValue changes the number from code, so loading
            // a model calls Modifie too. Execute clears the mark after its loads for this reason.
            connect(marges[i].first, &QSpinBox::valueChanged, this,
                    CommandeGardee(this, [this] { Modifie(); }));
        }
        PageControl1->addTab(page, QStringLiteral("Marges"));
    }

    // Page "Options".
    {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(QStringLiteral("Options"));
        auto* g = new QGridLayout(page);
        CBAfficherInfo = Case(page, "CBAfficherInfo", QStringLiteral("Afficher la zone d'information"));
        g->addWidget(CBAfficherInfo, 0, 0, 1, 3);
        CBPositionInfo = new QComboBox(page);
        CBPositionInfo->setObjectName(QStringLiteral("CBPositionInfo"));
        // The order of these entries is stored data: the document keeps the current index, 0 for
        // the top, 1 for the middle and 2 for the bottom. Inserting or moving an entry would
        // change the meaning of saved documents.
        CBPositionInfo->addItems({QStringLiteral("En haut (avant la question)"),
                                  QStringLiteral("Au milieu (entre les questions et les réponses)"),
                                  QStringLiteral("En bas (après les réponses)")});
        g->addWidget(CBPositionInfo, 1, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Hauteur"), page), 2, 0);
        SEZoneH = Spin(page, "SEZoneH", 0, 1000);
        g->addWidget(SEZoneH, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("pixels"), page), 2, 2);
        BtnPoliceInfo = Bouton(page, "BtnPoliceInfo", QStringLiteral("Police"));
        BtnFondInfo = Bouton(page, "BtnFondInfo", QStringLiteral("Fond"));
        g->addWidget(BtnPoliceInfo, 3, 0);
        g->addWidget(BtnFondInfo, 3, 1);
        g->addWidget(new QLabel(QStringLiteral("Présentation des questions et des réponses :"), page), 4, 0,
                     1, 3);
        g->addWidget(new QLabel(QStringLiteral("Polices"), page), 5, 0);
        BtnPoliceQuest = Bouton(page, "BtnPoliceQuest", QStringLiteral("Questions"));
        BtnPoliceRep = Bouton(page, "BtnPoliceRep", QStringLiteral("Réponses"));
        g->addWidget(BtnPoliceQuest, 5, 1);
        g->addWidget(BtnPoliceRep, 5, 2);
        g->addWidget(new QLabel(QStringLiteral("Ecarts :"), page), 6, 0);
        g->addWidget(new QLabel(QStringLiteral("Entre la question et ses réponses :"), page), 7, 0);
        SEEcartQuestRep = Spin(page, "SEEcartQuestRep", 0, 1000);
        g->addWidget(SEEcartQuestRep, 7, 1);
        g->addWidget(new QLabel(QStringLiteral("Entre les réponses d'une question :"), page), 8, 0);
        SEEcartInterRep = Spin(page, "SEEcartInterRep", 0, 1000);
        g->addWidget(SEEcartInterRep, 8, 1);
        CBSautsPage = Case(page, "CBSautsPage", QStringLiteral("Utiliser les sauts de pages automatiques"));
        CBAvancerAuto =
            Case(page, "CBAvancerAuto", QStringLiteral("Avancer automatiquement à la page suivante"));
        CBRetourArriere = Case(page, "CBRetourArriere", QStringLiteral("Autoriser le retour en arrière"));
        g->addWidget(CBSautsPage, 9, 0, 1, 3);
        g->addWidget(CBAvancerAuto, 10, 0, 1, 3);
        g->addWidget(CBRetourArriere, 11, 0, 1, 3);
        for (QCheckBox* c : {CBAfficherInfo, CBSautsPage, CBAvancerAuto, CBRetourArriere})
            connect(c, &QCheckBox::toggled, this, CommandeGardee(this, [this] { Modifie(); }));
        connect(CBPositionInfo, &QComboBox::currentIndexChanged, this,
                CommandeGardee(this, [this] { Modifie(); }));
        for (QSpinBox* s : {SEZoneH, SEEcartQuestRep, SEEcartInterRep})
            connect(s, &QSpinBox::valueChanged, this, CommandeGardee(this, [this] { Modifie(); }));
        // The buttons are paired with the addresses of the font members, not with their values.
        // LitOptionsDoc can then assign new fonts later and the font dialog still starts from the
        // current one.
        const std::pair<QPushButton*, TFont*> polices[] = {
            {BtnPoliceInfo, &FontInfo}, {BtnPoliceQuest, &FontQ}, {BtnPoliceRep, &FontR}};
        for (const auto& [b, f] : polices)
            connect(b, &QPushButton::clicked, this, CommandeGardee(this, [this, f = f] {
                        if (AskFont(*f))
                            Modifie();
                    }));
        connect(BtnFondInfo, &QPushButton::clicked, this, CommandeGardee(this, [this] {
                    if (AskColor(CouleurInfo))
                        Modifie();
                }));
        PageControl1->addTab(page, QStringLiteral("Options"));
    }

    auto* bas = new QHBoxLayout;
    bas->addStretch();
    DefBtn = Bouton(this, "DefBtn", QStringLiteral("&Défaut"));
    RechargBtn = Bouton(this, "RechargBtn", QStringLiteral("&Reinitialiser"));
    bas->addWidget(DefBtn);
    bas->addWidget(RechargBtn);
    mise->addLayout(bas);

    connect(MajBtn, &QPushButton::clicked, this, CommandeGardee(this, [this] { MajBtnClick(); }));
    // accept and reject both end in the virtual done, so the question about unsaved changes sits
    // there and not in the button handlers.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(DefBtn, &QPushButton::clicked, this, CommandeGardee(this, [this] { DefBtnClick(); }));
    // Reloads the model from FichierModele and drops the edits made to it. The document options
    // shown on the "Options" page are not read again, except for the two gaps, which belong to the
    // model.
    connect(RechargBtn, &QPushButton::clicked, this,
            CommandeGardee(this, [this] { Protege([this] { ChargeModele(FichierModele); }); }));
    // Connected after the pages have been added, because adding the first tab already emits
    // currentChanged. Pages are recognised by object name, so renaming "Boutons" or "Ecran
    // accueil" would stop their pictures from being drawn on opening.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControl1->widget(i)->objectName() == QLatin1String("Boutons"))
            AfficheBouton();
        else if (PageControl1->widget(i)->objectName() == QLatin1String("Ecran accueil"))
            AfficheAccueil();
    });
}

TFrm_OptionsTactile::~TFrm_OptionsTactile() = default;

// Can be called again on the same dialog, since it resets the page, the paths, the widgets and the
// closing flag each time. The result is also true when OK was pressed with nothing changed, in
// which case nothing was written.
bool TFrm_OptionsTactile::Execute(const QString& fichier, const QString& dossier, TOptionDocVultar* options)
{
    PageControl1->setCurrentIndex(0);
    // Set before ChargeModele, which searches this folder for the pictures of the edited pieces.
    LeRep = dossier;
    FichierModele = fichier;
    ODVul = options;
    ChargeModele(fichier);
    LitOptionsDoc();
    // Must follow both loads, as they call Modifie through the signals they set off. Earlier, the
    // dialog would open marked as changed and OK would ask its question without any edit.
    MajBtn->setEnabled(false);
    DefBtn->show();
    FFermeture = false;
    return exec() == QDialog::Accepted;
}

// Puts the dialog in the changed state. Enabling the button twice does no harm, so handlers call
// this without checking the current state.
void TFrm_OptionsTactile::Modifie()
{
    MajBtn->setEnabled(true);
}

// Replaces the model values held by the dialog with those of the file, or loads with an empty file
// name when the file does not exist, as DefBtnClick asks for on purpose. FichierModele is left
// alone, and the document options are not touched. The spin boxes pull values outside their range
// to the nearest bound, so a later save writes the number shown, which may differ from the one
// read.
void TFrm_OptionsTactile::ChargeModele(const QString& file)
{
    LePCG->FFichier = FileExists(file) ? file : QString();
    LePCG->Charger();
    const TObjPCG& m = *LePCG;
    ImgPageUne = m.TaAccueilImage;
    ImgPrec = m.TaImgPrec;
    ImgSuiv = m.TaImgSuiv;
    ImgValider = m.TaImgValider;
    ImgAnnuler = m.TaImgAnnuler;
    ImgCoche = m.TaImgCoche;
    ImgDeCoche = m.TaImgDeCoche;
    SEMargeH->setValue(m.TaMargeH);
    SEMargeB->setValue(m.TaMargeB);
    SEMargeG->setValue(m.TaMargeG);
    SEMargeD->setValue(m.TaMargeD);
    const std::pair<int, TColor> couleurs[] = {{TApercuCadre::H, m.TaCoulCadreH},
                                               {TApercuCadre::B, m.TaCoulCadreB},
                                               {TApercuCadre::G, m.TaCoulCadreG},
                                               {TApercuCadre::D, m.TaCoulCadreD},
                                               {TApercuCadre::C, m.TaCoulCadreC}};
    for (const auto& [piece, c] : couleurs) {
        FCouleurs[size_t(piece)] = c;
        Apercu->SetCouleurPiece(piece, ToQColor(c));
        PeintSwatch(piece);
    }
    // This list and the list of modes below are read by piece number, so their order must follow
    // the numbering of TApercuCadre: clockwise from the top left corner, with the centre last.
    const QString noms[] = {m.TaImgCadreHG, m.TaImgCadreH,  m.TaImgCadreHD, m.TaImgCadreD, m.TaImgCadreBD,
                            m.TaImgCadreB,  m.TaImgCadreBG, m.TaImgCadreG,  m.TaImgCadreC};
    const qint32 modes[] = {m.TaStrImgHG, m.TaStrImgH,  m.TaStrImgHD, m.TaStrImgD, m.TaStrImgBD,
                            m.TaStrImgB,  m.TaStrImgBG, m.TaStrImgG,  m.TaStrImgC};
    for (int i = 0; i < TApercuCadre::NbPieces; ++i) {
        Apercu->Pieces[size_t(i)].Img = noms[i];
        // Drops the picture of the previously loaded model, which would otherwise remain for a
        // piece whose new file is not found.
        Apercu->Pieces[size_t(i)].Pict = QImage();
    }
    // The edited pieces are found under their full names first: setting
    // the mode then prepares each from the file found.
    for (int piece : Edites)
        Apercu->Pieces[size_t(piece)].Cherche(LeRep);
    for (int i = 0; i < TApercuCadre::NbPieces; ++i)
        SetStrImg(i, modes[i]);
    HauteurImagesH->setValue(m.TaHautH);
    HauteurImagesB->setValue(m.TaHautB);
    LargeurImagesG->setValue(m.TaLargG);
    LargeurImagesD->setValue(m.TaLargD);
    SEEcartQuestRep->setValue(m.TaApresTitre);
    SEEcartInterRep->setValue(m.TaInterRepY);
    EditNom->setText(m.Nom);
    // Called outright because setValue emits nothing when the number stays the same. Going back to
    // the defaults or reloading thus counts as a change even if no widget moved.
    Modifie();
}

// Writes the model held by the widgets and members to FichierModele, which the caller must have
// set to the target path. The keys are the file format, so renaming one loses the value for files
// already saved. Callers wrap it in Protege and go on only when that returns true.
void TFrm_OptionsTactile::EnregistreModele()
{
    TIniFile ini(FichierModele);
    ini.BeginUpdate();
    ini.WriteString(QStringLiteral("DEFAUT"), QStringLiteral("nom"), EditNom->text());
    const std::pair<const char*, const QString*> images[] = {
        {"Im_Bouton_prec", &ImgPrec},       {"Im_Bouton_Suiv", &ImgSuiv},
        {"Im_Bouton_Valider", &ImgValider}, {"Im_Bouton_Annuler", &ImgAnnuler},
        {"Im_Bouton_Coche", &ImgCoche},     {"Im_Bouton_DeCoche", &ImgDeCoche},
        {"ACCUEILImage", &ImgPageUne}};
    for (const auto& [cle, valeur] : images)
        ini.WriteString(SSectionTactile, QString::fromLatin1(cle), *valeur);
    // All nine pieces are written, corners included, so that a model saved under another path
    // keeps the corner images it was loaded with. Colours, further down, exist for the five edited
    // pieces only.
    for (int i = 0; i < TApercuCadre::NbPieces; ++i)
        ini.WriteString(SSectionTactile,
                        QStringLiteral("Im_") + QString::fromLatin1(TApercuCadre::Codes[size_t(i)]),
                        Apercu->Pieces[size_t(i)].Img);
    ini.WriteInteger(SSectionTactile, QStringLiteral("HautH"), HauteurImagesH->value());
    ini.WriteInteger(SSectionTactile, QStringLiteral("HautB"), HauteurImagesB->value());
    ini.WriteInteger(SSectionTactile, QStringLiteral("LargG"), LargeurImagesG->value());
    ini.WriteInteger(SSectionTactile, QStringLiteral("LargD"), LargeurImagesD->value());
    for (int piece : {TApercuCadre::H, TApercuCadre::B, TApercuCadre::G, TApercuCadre::D, TApercuCadre::C})
        ini.WriteInteger(SSectionTactile,
                         QStringLiteral("CoulCadre") +
                             QString::fromLatin1(TApercuCadre::Codes[size_t(piece)]),
                         FCouleurs[size_t(piece)]);
    for (int i = 0; i < TApercuCadre::NbPieces; ++i)
        ini.WriteInteger(SSectionTactile,
                         QStringLiteral("St_") + QString::fromLatin1(TApercuCadre::Codes[size_t(i)]),
                         Apercu->Pieces[size_t(i)].Mode);
    ini.WriteInteger(SSectionTactile, QStringLiteral("margeH"), SEMargeH->value());
    ini.WriteInteger(SSectionTactile, QStringLiteral("margeB"), SEMargeB->value());
    ini.WriteInteger(SSectionTactile, QStringLiteral("margeG"), SEMargeG->value());
    ini.WriteInteger(SSectionTactile, QStringLiteral("margeD"), SEMargeD->value());
    ini.WriteInteger(SSectionTactile, QStringLiteral("InterQ"), SEEcartQuestRep->value());
    ini.WriteInteger(SSectionTactile, QStringLiteral("InterRepY"), SEEcartInterRep->value());
    ini.EndUpdate();
    // Reached only after the writes, so a save that is interrupted by an exception leaves the
    // model marked as changed.
    MajBtn->setEnabled(false);
}

// Copies the document options into the widgets and members. EcritOptionsDoc is its mirror: an
// option added to one has to be added to the other, or it would be shown but not kept.
void TFrm_OptionsTactile::LitOptionsDoc()
{
    if (ODVul == nullptr)
        return;
    CBSautsPage->setChecked(ODVul->UseSautPageAuto);
    FontQ = ODVul->PoliceDesQuestionsTactileParDefaut;
    FontR = ODVul->PoliceDesReponsesTactileParDefaut;
    CBAfficherInfo->setChecked(ODVul->AfficherInfoTactile);
    CBPositionInfo->setCurrentIndex(ODVul->PositionInfoTactile);
    SEZoneH->setValue(ODVul->HauteurInfoTactile);
    FontInfo = ODVul->PoliceInfoTactile;
    CouleurInfo = ODVul->CouleurInfoTactile;
    CBRetourArriere->setChecked(ODVul->RetourArriereTactile);
    CBAvancerAuto->setChecked(ODVul->AvanceAutoPage);
}

// Called only after the model file has been saved, so a failed save or a cancelled dialog leaves
// the document as it was.
void TFrm_OptionsTactile::EcritOptionsDoc()
{
    if (ODVul == nullptr)
        return;
    ODVul->UseSautPageAuto = CBSautsPage->isChecked();
    ODVul->PoliceDesQuestionsTactileParDefaut = FontQ;
    ODVul->PoliceDesReponsesTactileParDefaut = FontR;
    ODVul->AfficherInfoTactile = CBAfficherInfo->isChecked();
    ODVul->PositionInfoTactile = CBPositionInfo->currentIndex();
    ODVul->HauteurInfoTactile = SEZoneH->value();
    ODVul->PoliceInfoTactile = FontInfo;
    ODVul->CouleurInfoTactile = CouleurInfo;
    ODVul->RetourArriereTactile = CBRetourArriere->isChecked();
    ODVul->AvanceAutoPage = CBAvancerAuto->isChecked();
}

void TFrm_OptionsTactile::SetStrImg(int piece, qint32 mode)
{
    FPieces->SetMode(piece, mode);
}

qint32 TFrm_OptionsTactile::StrImg(int piece) const
{
    return FPieces->Mode(piece);
}

// Saves under the model's own name in the models folder, then closes. With LeRep "C:\Modeles\" and
// the name "Bleu" the target is "C:\Modeles\Bleu.pcg", which may differ from the file given to
// Execute. If the save fails, the dialog stays open and the document options are not written.
void TFrm_OptionsTactile::MajBtnClick()
{
    FichierModele = LeRep + EditNom->text() + QStringLiteral(".pcg");
    if (!Protege([this] { EnregistreModele(); }))
        return;
    EcritOptionsDoc();
    // Tells done that the work is saved, so that it neither asks nor saves a second time.
    FFermeture = true;
    accept();
}

// Loads the default model but keeps the current name, which ChargeModele replaces with the one it
// loads. MajBtnClick builds the target path from that name, so without the restore the defaults
// would be saved to another file.
void TFrm_OptionsTactile::DefBtnClick()
{
    const QString nom = EditNom->text();
    Protege([this] { ChargeModele(QString()); });
    EditNom->setText(nom);
}

// Every way of closing through accept or reject passes here. Only an OK with unsaved changes asks
// the question; returning without calling the base method keeps the dialog open, both when the
// user cancels and when the save fails. A rejected dialog closes at once and writes nothing.
void TFrm_OptionsTactile::done(int r)
{
    if (r == QDialog::Accepted && !FFermeture && MajBtn->isEnabled()) {
        if (ShowMessageBox(SQuitterSansEnregistrer, SCaptionSaisie, MB_OKCANCEL) != IDOK)
            return;
        // This path saves to the file named by FichierCopieModele and not over the loaded model,
        // unlike MajBtnClick. FichierModele keeps that path afterwards.
        FichierModele = FichierCopieModele();
        if (!Protege([this] { EnregistreModele(); }))
            return;
        EcritOptionsDoc();
    }
    FFermeture = false;
    QDialog::done(r);
}

void TFrm_OptionsTactile::ChoisitCouleurPiece(int piece)
{
    // The colour dialog works on a copy, so cancelling it leaves the stored colour, the preview
    // and the swatch in agreement.
    TColor c = FCouleurs[size_t(piece)];
    if (!AskColor(c))
        return;
    FCouleurs[size_t(piece)] = c;
    Apercu->SetCouleurPiece(piece, ToQColor(c));
    PeintSwatch(piece);
    Modifie();
}

void TFrm_OptionsTactile::PeintSwatch(int piece)
{
    QPushButton* b = BCoul[size_t(piece)];
    if (b == nullptr)
        return;
    QPixmap p(16, 16);
    p.fill(ToQColor(FCouleurs[size_t(piece)]));
    b->setIcon(QIcon(p));
}

QString& TFrm_OptionsTactile::NomBouton(int index)
{
    QString* noms[] = {&ImgPrec, &ImgSuiv, &ImgValider, &ImgAnnuler, &ImgCoche, &ImgDeCoche};
    // An index outside 0 to 5 falls back to the first name. The -1 that checkedId returns when no
    // button is checked thus gives ImgPrec and not a read outside the array.
    return *noms[index >= 0 && index < 6 ? index : 0];
}

// Shows the checked button's picture at its real size in the middle of the panel. The search runs
// on a copy of the name, so the name saved in the model stays as it was chosen.
void TFrm_OptionsTactile::AfficheBouton()
{
    QString nom = NomBouton(RGBoutons->checkedId());
    if (nom.isEmpty() || !ChercheCadreGraphique(nom, QString())) {
        ImageBouton->hide();
        return;
    }
    const QImage image(ResolveExistingPath(nom));
    ImageBouton->setPixmap(QPixmap::fromImage(image));
    // In the 200 by 150 panel a 120 by 90 picture starts at (40, 30). A 260 wide one starts at -30
    // and the panel cuts both sides equally.
    ImageBouton->setGeometry((PanelBouton->width() - image.width()) / 2,
                             (PanelBouton->height() - image.height()) / 2, image.width(), image.height());
    ImageBouton->show();
}

void TFrm_OptionsTactile::ChoisitBouton()
{
    QString trouve = NomBouton(RGBoutons->checkedId());
    // A picture that can't be found is passed on as an empty name, and the choice then starts
    // without a current file.
    if (trouve.isEmpty() || !ChercheCadreGraphique(trouve, QString()))
        trouve.clear();
    const QString choix = DemandeImage(trouve);
    if (choix.isEmpty())
        return;
    NomBouton(RGBoutons->checkedId()) = choix;
    AfficheBouton();
    Modifie();
}

// A 300 by 200 picture in a 160 by 120 panel has r = 1.5 and gives 160 by 107, from 106.67. A 30
// by 160 one has r = 0.1875 and gives 22 by 120, since 22.5 goes to the even 22. A square takes
// the second branch and becomes 120 by 120. An empty size returns early, which also avoids a
// division by zero.
QSize TFrm_OptionsTactile::TailleApercuAccueil(QSize image, QSize panneau)
{
    if (image.isEmpty())
        return QSize();
    const double r = double(image.width()) / image.height();
    // Halves go to the even neighbour.
    if (r > 1)
        return QSize(panneau.width(), int(ArrondiAuPair(panneau.width() / r)));
    return QSize(int(ArrondiAuPair(r * panneau.height())), panneau.height());
}

void TFrm_OptionsTactile::AfficheAccueil()
{
    QString nom = ImgPageUne;
    if (nom.isEmpty() || !ChercheCadreGraphique(nom, QString())) {
        ImageAccueil->hide();
        return;
    }
    const QImage image(ResolveExistingPath(nom));
    ImageAccueil->setPixmap(QPixmap::fromImage(image));
    ImageAccueil->setGeometry(QRect(QPoint(0, 0), TailleApercuAccueil(image.size(), PanelAccueil->size())));
    ImageAccueil->show();
}

// Same course as ChoisitBouton, for the single home picture: an empty answer changes nothing, and
// a chosen file is stored, drawn and marked as an edit.
void TFrm_OptionsTactile::ChoisitAccueil()
{
    QString trouve = ImgPageUne;
    if (trouve.isEmpty() || !ChercheCadreGraphique(trouve, QString()))
        trouve.clear();
    const QString choix = DemandeImage(trouve);
    if (choix.isEmpty())
        return;
    ImgPageUne = choix;
    AfficheAccueil();
    Modifie();
}

bool TFrm_OptionsTactile::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == PanelBouton || watched == ImageBouton) {
            GardeCommande([this] { ChoisitBouton(); });
            // Returning true ends the handling of the press. Otherwise a press on the label could
            // pass on to the panel below it, which is watched too, and open the choice a second
            // time.
            return true;
        }
        if (watched == PanelAccueil || watched == ImageAccueil) {
            GardeCommande([this] { ChoisitAccueil(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
