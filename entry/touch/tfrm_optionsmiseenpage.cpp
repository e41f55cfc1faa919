/*
 * Edits one layout model: ChargeModele fills the tabs, the frame preview and the colour, font,
 * shape and symbol members from an ini file, and EnregistreModele writes that state to
 * FichierModele. NouvModel or ModifModel, set by the caller before Execute, decides which buttons
 * show and what done saves; with neither, pending changes are confirmed and saved to the path
 * FichierCopieModele gives. Widget signals lead to Modifie, which enables MajBtn, and that enabled
 * state doubles as the record of unsaved changes. Loading fires the same signals, so Execute
 * disables MajBtn after ChargeModele.
 */
#include "entry/touch/tfrm_optionsmiseenpage.h"

#include "base/fontfunctions.h"
#include "entry/options/dossiersprogramme.h"
#include "entry/touch/apercucadre.h"
#include "entry/touch/modelecadre.h"
#include "platform/choixdialogs.h"
#include "platform/filedialog.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace EditeurModele;

namespace {

// This section holds the model's name, its pieces and its band sizes; the one below holds the
// settings of the other tabs.
const QString SSectionDefaut = QStringLiteral("DEFAUT");
const QString SSectionPres = QStringLiteral("PRES");
const QString SNomNouveauModele = QStringLiteral("Entrez le nom de ce nouveau modèle");

template <class T> T* Nomme(T* w, const char* nom)
{
    // Gives the widget back with its own type, so it can be created, named and assigned in one
    // expression.
    w->setObjectName(QString::fromLatin1(nom));
    return w;
}

// Our own pictures of the answer-box shapes and of the selection symbols.
QImage DessinForme(int index)
{
    // The last shape is drawn on 28 pixels, the others on 18. Cases with fixed points below count
    // on the 18.
    QImage image(index == 5 ? 28 : 18, index == 5 ? 28 : 18, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    // Inset by two pixels so that the 1.5 pen is not cut at the border: on 18 pixels the box runs
    // from 2 to 16.
    const QRectF boite = QRectF(image.rect()).adjusted(2, 2, -2, -2);
    switch (index) {
    case 1: // RADIO
        p.drawEllipse(boite);
        p.setBrush(Qt::black);
        // The dot is four pixels in from the circle on each side: 14 - 8 leaves 6 across.
        p.drawEllipse(boite.adjusted(4, 4, -4, -4));
        break;
    case 2: // COCHE2: a cross
        p.drawRect(boite);
        p.drawLine(boite.topLeft(), boite.bottomRight());
        p.drawLine(boite.topRight(), boite.bottomLeft());
        break;
    case 3: // CHECK1: a tick without box
        p.drawPolyline(QPolygonF({{3, 9}, {7, 14}, {15, 3}}));
        break;
    case 4: // CHECK2: a tick in a rounded box
        p.drawRoundedRect(boite, 3, 3);
        p.drawPolyline(QPolygonF({{5, 9}, {8, 12}, {13, 5}}));
        break;
    // Serves two sizes, so its points follow the box: (4,9), (9,14), (14,4) on 18 pixels and
    // (4,14), (14,24), (24,4) on 28.
    default: // COCHE1 and GRAND: a tick in a box
        p.drawRect(boite);
        p.drawPolyline(QPolygonF({{boite.left() + 2, boite.center().y()},
                                  {boite.center().x(), boite.bottom() - 2},
                                  {boite.right() - 2, boite.top() + 2}}));
        break;
    }
    return image;
}

QImage DessinSymbole(int index)
{
    const int l = index == 0 ? 20 : 12;
    QImage image(l, l, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    // A triangle pointing right, two pixels inside the image: at 20 pixels its tip is at (18,10),
    // at 12 pixels at (10,6).
    p.drawPolygon(QPolygonF({{2.0, 2.0}, {l - 2.0, l / 2.0}, {2.0, l - 2.0}}));
    return image;
}

// A sunken frame marks the chosen picture, a raised one the others.
void Releve(QLabel* l, bool baisse)
{
    l->setFrameShadow(baisse ? QFrame::Sunken : QFrame::Raised);
}

} // namespace

// These names are stored in model files and compared exactly, so changing one loses the shape of
// saved models. Their order is that of Formes and of the cases in DessinForme.
const std::array<const char*, 6> Tfrm_OptionsMiseEnPage::NomsFormes = {"COCHE1", "RADIO",  "COCHE2",
                                                                       "CHECK1", "CHECK2", "GRAND"};
// Stored in model files too, in the order of Symboles and of DessinSymbole.
const std::array<const char*, 2> Tfrm_OptionsMiseEnPage::NomsSymboles = {"FLECHE", "FLECHEMINI"};

Tfrm_OptionsMiseEnPage::Tfrm_OptionsMiseEnPage(QWidget* parent)
    : QDialog(parent), Tbm(21, 21, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("frm_OptionsMiseEnPage"));
    setWindowTitle(QStringLiteral("Mise en page"));
    auto* mise = new QVBoxLayout(this);
    // Shared by the plain inputs connected at the end of the constructor, which have nothing to do
    // but record a change.
    const auto modifie = [this] { Modifie(); };

    auto* haut = new QHBoxLayout;
    LabelNom = new QLabel(QStringLiteral("Modèle :"), this);
    haut->addWidget(LabelNom);
    EditNom = Nomme(new QLineEdit(this), "EditNom");
    // The name can be typed for a new model alone: PrepareMode lifts this when NouvModel is set.
    EditNom->setReadOnly(true);
    haut->addWidget(EditNom, 1);
    OKBtn = Bouton(this, "OKBtn", QStringLiteral("&OK"));
    CancelBtn = Bouton(this, "CancelBtn", QStringLiteral("&Annuler"));
    MajBtn = Bouton(this, "MajBtn", QStringLiteral("&Mettre à jour"));
    DefBtn = Bouton(this, "DefBtn", QStringLiteral("&Défaut"));
    RechargBtn = Bouton(this, "RechargBtn", QStringLiteral("&Reinitiialiser"));
    for (QPushButton* b : {MajBtn, DefBtn, RechargBtn, OKBtn, CancelBtn})
        haut->addWidget(b);
    mise->addLayout(haut);
    PageControl1 = Nomme(new QTabWidget(this), "PageControl1");
    mise->addWidget(PageControl1, 1);

    // "Zone question".
    {
        auto* page = Nomme(new QWidget(PageControl1), "Zone question");
        auto* g = new QGridLayout(page);
        auto* groupe = new QGroupBox(QStringLiteral("Taille de la zone question (en pixels)   "), page);
        auto* gg = new QGridLayout(groupe);
        // The two radio buttons exclude each other because they share a parent, so both must stay
        // in this group box.
        RBTailleFixe = Nomme(new QRadioButton(QStringLiteral("Taille fixe"), groupe), "RBTailleFixe");
        RBTailleVariable =
            Nomme(new QRadioButton(QStringLiteral("Taille variable"), groupe), "RBTailleVariable");
        SEHautQ = Spin(groupe, "SEHautQ", 0, 500);
        SEMinQ = Spin(groupe, "SEMinQ", 0, 1000);
        SEMaxQ = Spin(groupe, "SEMaxQ", 0, 1000);
        gg->addWidget(RBTailleFixe, 0, 0);
        gg->addWidget(SEHautQ, 0, 1);
        gg->addWidget(RBTailleVariable, 1, 0);
        gg->addWidget(new QLabel(QStringLiteral("Minimum"), groupe), 1, 1);
        gg->addWidget(SEMinQ, 1, 2);
        gg->addWidget(new QLabel(QStringLiteral("Maximum"), groupe), 1, 3);
        gg->addWidget(SEMaxQ, 1, 4);
        g->addWidget(groupe, 0, 0, 1, 2);
        // A switch toggles both buttons and so runs ActiveTailles twice; the last run sees the
        // final state. These buttons need no separate link to Modifie, as ActiveTailles calls it.
        for (QRadioButton* r : {RBTailleFixe, RBTailleVariable})
            connect(r, &QRadioButton::toggled, this, CommandeGardee(this, [this] { ActiveTailles(); }));
        // Pairs the address of each spin box member with its object name and caption, so one loop
        // creates the box, fills the member and adds the row.
        const std::pair<QSpinBox**, std::pair<const char*, const char*>> espaces[] = {
            {&SEEAvant, {"SEEAvant", "Espace avant la question"}},
            {&SEEApres, {"SEEApres", "Espace après la question"}},
            {&SEEApresRep, {"SEEApresRep", "Espace après les réponses"}},
            {&SEEGauche, {"SEEGauche", "Espace à gauche"}},
            {&SEEDroite, {"SEEDroite", "Espace à droite"}},
            {&SEMargeQ, {"SEMargeQ", "Marge intérieure des questions"}},
            {&SEMargeR, {"SEMargeR", "Marge intérieure des réponses"}}};
        int ligne = 1;
        for (const auto& [spin, noms] : espaces) {
            *spin = Spin(page, noms.first, 0, 1000);
            g->addWidget(new QLabel(QString::fromUtf8(noms.second), page), ligne, 0);
            g->addWidget(*spin, ligne++, 1);
        }
        // ligne goes on from the loop, so a row added to the table above pushes these down by
        // itself.
        g->addWidget(new QLabel(QStringLiteral("Couleur des questions"), page), ligne, 0);
        BCouleurQ = Bouton(page, "BCouleurQ", QString());
        g->addWidget(BCouleurQ, ligne++, 1);
        g->addWidget(new QLabel(QStringLiteral("Police des questions"), page), ligne, 0);
        BtnFontQ = Bouton(page, "BtnFontQ", QStringLiteral("aA"));
        g->addWidget(BtnFontQ, ligne, 1);
        PageControl1->addTab(page, QStringLiteral("Zone question"));
    }

    // "Bordure".
    {
        auto* page = Nomme(new QWidget(PageControl1), "Bordure");
        auto* g = new QGridLayout(page);
        g->addWidget(new QLabel(QStringLiteral("Cliquez sur une zone pour la modifier :"), page), 0, 0, 1, 5);
        ImgTaille = Nomme(new QLabel(page), "ImgTaille");
        ImgTaille->setFixedSize(8, 5);
        // A label has no clicked signal: its mouse presses are caught in eventFilter, which
        // toggles the preview's height.
        ImgTaille->installEventFilter(this);
        g->addWidget(ImgTaille, 0, 5, Qt::AlignRight | Qt::AlignTop);
        Apercu = Nomme(new TApercuCadre(true, page), "Apercu");
        Apercu->setFixedSize(300, 180);
        g->addWidget(Apercu, 1, 0, 1, 6);
        // Works directly on the pieces held by Apercu, so the preview must be created first.
        // SetStrImg and StrImg go through it.
        FPieces = new TEditeurPieces(Apercu, this);
        FPieces->OnModifie = [this] { Modifie(); };
        for (int piece = 0; piece < TApercuCadre::NbPieces; ++piece) {
            const QString code = QString::fromLatin1(TApercuCadre::Codes[size_t(piece)]);
            // Two rows are taken by the caption and the preview, so piece 0 goes to row 2, its
            // code in column 0 and its three mode buttons in columns 1 to 3.
            g->addWidget(new QLabel(code, page), 2 + piece, 0);
            const std::array<QPushButton*, 3> modes = FPieces->CreeRangee(piece, page);
            for (int k = 0; k < 3; ++k)
                g->addWidget(modes[size_t(k)], 2 + piece, 1 + k);
        }
        HauteurImagesH = Spin(page, "HauteurImagesH", 0, 1000);
        HauteurImagesB = Spin(page, "HauteurImagesB", 0, 1000);
        LargeurImagesG = Spin(page, "LargeurImagesG", 0, 1000);
        LargeurImagesD = Spin(page, "LargeurImagesD", 0, 1000);
        // Starts again at row 2: the band sizes share the rows of the first four pieces, in
        // columns 4 and 5.
        int ligne = 2;
        for (QSpinBox* s : {HauteurImagesH, HauteurImagesB, LargeurImagesG, LargeurImagesD}) {
            g->addWidget(new QLabel(s == HauteurImagesH || s == HauteurImagesB ? QStringLiteral("H")
                                                                               : QStringLiteral("L"),
                                    page),
                         ligne, 4);
            g->addWidget(s, ligne++, 5);
            // The preview follows the new size at once. These boxes are left out of the common
            // connection below because they need this extra step.
            connect(s, &QSpinBox::valueChanged, this, CommandeGardee(this, [this] {
                        AppliqueBandes();
                        Modifie();
                    }));
        }
        PageControl1->addTab(page, QStringLiteral("Bordure"));
    }

    // "Réponses".
    {
        auto* page = Nomme(new QWidget(PageControl1), "Réponses");
        auto* g = new QGridLayout(page);
        auto* formes = new QGroupBox(QStringLiteral("Forme des cases à cocher"), page);
        auto* hf = new QHBoxLayout(formes);
        for (int i = 0; i < 6; ++i) {
            auto* l = new QLabel(formes);
            l->setObjectName(QStringLiteral("Img") + QString::fromLatin1(NomsFormes[size_t(i)]));
            l->setPixmap(QPixmap::fromImage(DessinForme(i)));
            l->setFrameShape(QFrame::Panel);
            Releve(l, false);
            // As for ImgTaille, the press is caught in eventFilter, which finds the shape by its
            // place in Formes.
            l->installEventFilter(this);
            Formes[size_t(i)] = l;
            hf->addWidget(l);
        }
        for (int i = 0; i < 2; ++i) {
            auto* l = new QLabel(formes);
            l->setObjectName(QStringLiteral("Img") + QString::fromLatin1(NomsSymboles[size_t(i)]));
            l->setPixmap(QPixmap::fromImage(DessinSymbole(i)));
            l->setFrameShape(QFrame::Panel);
            Releve(l, false);
            l->installEventFilter(this);
            Symboles[size_t(i)] = l;
            hf->addWidget(l);
        }
        g->addWidget(formes, 0, 0, 1, 2);
        auto* position = new QGroupBox(QStringLiteral("Position des cases à cocher"), page);
        auto* vp = new QVBoxLayout(position);
        // Own parent, own exclusive pair: choosing a side does not disturb radio buttons in other
        // groups.
        RBGauche = Nomme(new QRadioButton(QStringLiteral("A gauche des réponses"), position), "RBGauche");
        RBDroite =
            Nomme(new QRadioButton(QStringLiteral("A droite, au bout de la ligne"), position), "RBDroite");
        vp->addWidget(RBGauche);
        vp->addWidget(RBDroite);
        g->addWidget(position, 1, 0, 1, 2);
        auto* selection = new QGroupBox(QStringLiteral("Sélection des réponses"), page);
        auto* gs = new QGridLayout(selection);
        CBUseColSel = Nomme(new QCheckBox(QStringLiteral("Couleur de la ligne"), selection), "CBUseColSel");
        // No caption: PeintSwatch gives the button an icon in the current colour, here and for the
        // other colour buttons.
        BCouleurSel = Bouton(selection, "BCouleurSel", QString());
        CBContour = Nomme(new QCheckBox(QStringLiteral("Surlignage de la ligne"), selection), "CBContour");
        CBUseImgSel =
            Nomme(new QCheckBox(QStringLiteral("Symbole à gauche de la case"), selection), "CBUseImgSel");
        gs->addWidget(CBUseColSel, 0, 0);
        gs->addWidget(BCouleurSel, 0, 1);
        gs->addWidget(CBContour, 1, 0);
        gs->addWidget(CBUseImgSel, 2, 0);
        g->addWidget(selection, 2, 0, 1, 2);
        CBNumRep = Nomme(new QCheckBox(QStringLiteral("Numéroter les réponses"), page), "CBNumRep");
        g->addWidget(CBNumRep, 3, 0, 1, 2);
        SEInterQ = Spin(page, "SEInterQ", 0, 20);
        SEDecGauche = Spin(page, "SEDecGauche", 0, 1000);
        SEDecDroite = Spin(page, "SEDecDroite", 0, 1000);
        g->addWidget(new QLabel(QStringLiteral("Espace entre les réponses"), page), 4, 0);
        g->addWidget(SEInterQ, 4, 1);
        g->addWidget(new QLabel(QStringLiteral("Espace à gauche des cases à cocher"), page), 5, 0);
        g->addWidget(SEDecGauche, 5, 1);
        g->addWidget(new QLabel(QStringLiteral("Espace à droite des cases à cocher"), page), 6, 0);
        g->addWidget(SEDecDroite, 6, 1);
        g->addWidget(new QLabel(QStringLiteral("Police des réponses"), page), 7, 0);
        BtnFontR = Bouton(page, "BtnFontR", QStringLiteral("aA"));
        g->addWidget(BtnFontR, 7, 1);
        PageControl1->addTab(page, QStringLiteral("Réponses"));
    }

    // "Tableaux".
    {
        auto* page = Nomme(new QWidget(PageControl1), "Tableaux");
        auto* g = new QGridLayout(page);
        CBColQtab = Nomme(new QCheckBox(QStringLiteral("Colorier les questions dans les tableaux"), page),
                          "CBColQtab");
        CBColRtab = Nomme(new QCheckBox(QStringLiteral("Colorier les réponses dans les tableaux"), page),
                          "CBColRtab");
        BColQtab = Bouton(page, "BColQtab", QString());
        BColQtab->setToolTip(QStringLiteral("Couleur des questions"));
        BColRtab = Bouton(page, "BColRtab", QString());
        BColRtab->setToolTip(QStringLiteral("Couleur des réponses"));
        g->addWidget(CBColQtab, 0, 0);
        g->addWidget(BColQtab, 0, 1);
        g->addWidget(CBColRtab, 1, 0);
        g->addWidget(BColRtab, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Espace entre les lignes"), page), 2, 0);
        SEInterT = Spin(page, "SEInterT", 0, 1000);
        g->addWidget(SEInterT, 2, 1);
        // Each entry names the two members its group fills, the drop-down choice first and the
        // boxes second.
        const std::pair<const char*, std::pair<QRadioButton**, QRadioButton**>> groupes[] = {
            {"Qualitative unique dans les tableaux simples", {&RBComboSimple, &RBCasesSimple}},
            {"Qualitative unique dans les tableaux juxtaposés", {&RBComboJux, &RBCasesJux}}};
        int ligne = 3;
        for (const auto& [titre, radios] : groupes) {
            auto* groupe = new QGroupBox(QString::fromUtf8(titre), page);
            auto* v = new QVBoxLayout(groupe);
            *radios.first = new QRadioButton(QStringLiteral("Liste déroulante"), groupe);
            *radios.second = new QRadioButton(QStringLiteral("Cases à cocher"), groupe);
            v->addWidget(*radios.first);
            v->addWidget(*radios.second);
            // The group is hidden but its buttons still work as storage: ChargeModele sets them
            // and EnregistreModele writes them, so a model keeps its values for both kinds of
            // table.
            groupe->hide();
            g->addWidget(groupe, ligne++, 0, 1, 2);
        }
        RBComboSimple->setObjectName(QStringLiteral("RBComboSimple"));
        RBCasesSimple->setObjectName(QStringLiteral("RBCasesSimple"));
        RBComboJux->setObjectName(QStringLiteral("RBComboJux"));
        RBCasesJux->setObjectName(QStringLiteral("RBCasesJux"));
        // One handler serves both check boxes and refreshes both colour buttons, so a colour can
        // be changed only while its box is ticked.
        for (QCheckBox* c : {CBColQtab, CBColRtab})
            connect(c, &QCheckBox::toggled, this, CommandeGardee(this, [this] {
                        BColQtab->setEnabled(CBColQtab->isChecked());
                        BColRtab->setEnabled(CBColRtab->isChecked());
                        Modifie();
                    }));
        PageControl1->addTab(page, QStringLiteral("Tableaux"));
    }

    // "Indications".
    {
        auto* page = Nomme(new QWidget(PageControl1), "Indications");
        auto* g = new QGridLayout(page);
        g->addWidget(new QLabel(QStringLiteral("Couleur des indications"), page), 0, 0);
        BCouleurI = Bouton(page, "BCouleurI", QString());
        g->addWidget(BCouleurI, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Espace avant les indications"), page), 1, 0);
        SEEspInd = Spin(page, "SEEspInd", 0, 1000);
        g->addWidget(SEEspInd, 1, 1);
        PageControl1->addTab(page, QStringLiteral("Indications"));
    }

    // valueChanged also fires when ChargeModele sets a value, so loading counts as a change until
    // Execute disables MajBtn.
    for (QSpinBox* s : {SEHautQ, SEMinQ, SEMaxQ, SEEAvant, SEEApres, SEEApresRep, SEEGauche, SEEDroite,
                        SEMargeQ, SEMargeR, SEInterQ, SEDecGauche, SEDecDroite, SEInterT, SEEspInd})
        connect(s, &QSpinBox::valueChanged, this, modifie);
    // The check boxes for table colours and the size buttons are absent here because their own
    // handlers already reach Modifie.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             RBGauche, RBDroite, CBUseColSel, CBContour, CBUseImgSel, CBNumRep, RBComboSimple, RBCasesSimple,
             RBComboJux, RBCasesJux})
        connect(b, &QAbstractButton::toggled, this, modifie);
    // textEdited reports typing alone, so the setText calls of ChargeModele and of DefBtn do not
    // come through here.
    connect(EditNom, &QLineEdit::textEdited, this, modifie);
    // Ties each button to the address of its colour member, so that ChoisitCouleur can change the
    // member itself.
    const std::pair<QPushButton*, TColor*> swatches[] = {{BCouleurQ, &CouleurQuestion},
                                                         {BCouleurSel, &CouleurSelection},
                                                         {BCouleurI, &CouleurIndications},
                                                         {BColQtab, &CouleurQtab},
                                                         {BColRtab, &CouleurRtab}};
    // The pointers are copied into the handler: the array ends with the constructor, while the
    // button and the member it points to live with the dialog.
    for (const auto& [b, c] : swatches)
        connect(b, &QPushButton::clicked, this,
                CommandeGardee(this, [this, b = b, c = c] { ChoisitCouleur(*c, b); }));
    // The two fonts are edited in place, and a refused dialog records no change.
    for (const auto& [b, f] : {std::pair{BtnFontQ, &FontQ}, std::pair{BtnFontR, &FontR}})
        connect(b, &QPushButton::clicked, this, CommandeGardee(this, [this, f = f] {
                    if (AskFont(*f))
                        Modifie();
                }));

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(MajBtn, &QPushButton::clicked, this, CommandeGardee(this, [this] { MajBtnClick(); }));
    // Loading with no file replaces the name along with everything else, so the name is kept aside
    // and put back. FichierModele is untouched, so a later reload still finds the current model.
    connect(DefBtn, &QPushButton::clicked, this, CommandeGardee(this, [this] {
                const QString nom = EditNom->text();
                Protege([this] { ChargeModele(QString()); });
                EditNom->setText(nom);
            }));
    connect(RechargBtn, &QPushButton::clicked, this,
            CommandeGardee(this, [this] { Protege([this] { ChargeModele(FichierModele); }); }));
}

Tfrm_OptionsMiseEnPage::~Tfrm_OptionsMiseEnPage() = default;

bool Tfrm_OptionsMiseEnPage::Execute(const QString& s, const QString& r, bool)
{
    // The caller's flags must be set by now, as they are read here and in done but not watched in
    // between.
    PrepareMode();
    PageControl1->setCurrentIndex(0);
    // Set before loading, because ChargeModele looks for the pictures in this folder.
    LeRep = r;
    FichierModele = s;
    ChargeModele(s);
    // Loading has just marked the model as changed through the widgets' signals and ActiveTailles.
    // Without this line, OK would ask about changes nobody made.
    MajBtn->setEnabled(false);
    return exec() == QDialog::Accepted;
}

void Tfrm_OptionsMiseEnPage::PrepareMode()
{
    // NouvModel is tested first, here as in done, so it wins if both flags are set.
    if (NouvModel) {
        EditNom->setReadOnly(false);
        LabelNom->setText(QStringLiteral("Nom du modèle"));
        for (QPushButton* b : {DefBtn, RechargBtn, MajBtn})
            b->hide();
        // A new model starts without pictures, so these four areas get an outline to be seen and
        // clicked.
        for (int i : {TApercuCadre::H, TApercuCadre::B, TApercuCadre::G, TApercuCadre::D})
            Apercu->pb[size_t(i)]->setStyleSheet(QStringLiteral("border: 1px solid black;"));
    } else if (ModifModel) {
        DefBtn->hide();
        MajBtn->hide();
        // Only the caption is borrowed: the click still reloads FichierModele.
        RechargBtn->setText(DefBtn->text());
    } else {
        DefBtn->show();
        MajBtn->show();
    }
}

void Tfrm_OptionsMiseEnPage::Modifie()
{
    // done reads this enabled state to know whether changes are pending, so it must be kept right
    // even for code that does not show the button.
    MajBtn->setEnabled(true);
}

QImage Tfrm_OptionsMiseEnPage::PeintTbm(TColor couleur)
{
    // Tbm is one image reused for each swatch. The silver fill wipes the last colour, and the 19
    // by 19 square over it leaves a two-pixel silver edge at the right and bottom of the 21
    // pixels.
    Tbm.fill(ToQColor(clSilver));
    QPainter p(&Tbm);
    p.fillRect(QRect(0, 0, 19, 19), ToQColor(couleur));
    return Tbm;
}

void Tfrm_OptionsMiseEnPage::PeintSwatch(QPushButton* swatch, TColor couleur)
{
    QIcon icone;
    icone.addPixmap(QPixmap::fromImage(PeintTbm(couleur)));
    swatch->setIcon(icone);
    // Matches the size of Tbm, so the icon is shown without scaling down.
    swatch->setIconSize(QSize(21, 21));
}

void Tfrm_OptionsMiseEnPage::ChoisitCouleur(TColor& couleur, QPushButton* swatch)
{
    // A refused dialog ends here, with neither the button repainted nor a change recorded. couleur
    // is the member itself, so a chosen colour needs no copying back.
    if (!AskColor(couleur))
        return;
    PeintSwatch(swatch, couleur);
    Modifie();
}

void Tfrm_OptionsMiseEnPage::SetStrImg(int piece, qint32 mode)
{
    FPieces->SetMode(piece, mode);
}

qint32 Tfrm_OptionsMiseEnPage::StrImg(int piece) const
{
    return FPieces->Mode(piece);
}

void Tfrm_OptionsMiseEnPage::AppliqueBandes()
{
    // The four spin boxes are the source and the preview follows them; saving reads the boxes, not
    // the preview.
    Apercu->SetBandes(HauteurImagesH->value(), HauteurImagesB->value(), LargeurImagesG->value(),
                      LargeurImagesD->value());
}

void Tfrm_OptionsMiseEnPage::ActiveTailles()
{
    // Only the sizes of the chosen mode can be edited, but the disabled ones keep their values and
    // are saved as well.
    SEHautQ->setEnabled(RBTailleFixe->isChecked());
    SEMinQ->setEnabled(RBTailleVariable->isChecked());
    SEMaxQ->setEnabled(RBTailleVariable->isChecked());
    Modifie();
}

void Tfrm_OptionsMiseEnPage::ChoisitForme(int index)
{
    // Every shape is raised before the chosen one is lowered, so at most one looks chosen.
    for (QLabel* l : Formes)
        Releve(l, false);
    // ImgCoche points to one of the Formes labels, or is null for index -1, in which case an empty
    // name is saved.
    ImgCoche = index >= 0 ? Formes[size_t(index)] : nullptr;
    if (ImgCoche != nullptr)
        Releve(ImgCoche, true);
    Modifie();
}

void Tfrm_OptionsMiseEnPage::ChoisitSymbole(int index)
{
    for (QLabel* l : Symboles)
        Releve(l, false);
    ImgSel = index >= 0 ? Symboles[size_t(index)] : nullptr;
    if (ImgSel != nullptr) {
        Releve(ImgSel, true);
        // Picking a symbol implies using it. With index -1 the tick is left as it is, so a caller
        // that needs another state must set the box afterwards.
        CBUseImgSel->setChecked(true);
    }
    Modifie();
}

void Tfrm_OptionsMiseEnPage::ChargeModele(const QString& file)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A local object restores the cursor, so the wait cursor goes away even if reading the model
    // throws.
    struct TCurseur
    {
        ~TCurseur() { QApplication::restoreOverrideCursor(); }
    } curseur;
    // A file that does not exist is replaced by an empty name, the same route as a new model or
    // the DefBtn button.
    const TIniFile ini(FileExists(file) ? file : QString());
    const TModeleCadre m = TModeleCadre::Lit(ini);
    // The preview orders its pieces otherwise than the model: matched by code.
    const auto piece = [](int i) {
        for (size_t j = 0; j < TModeleCadre::Pieces.size(); ++j)
            if (qstrcmp(TModeleCadre::Pieces[j], TApercuCadre::Codes[size_t(i)]) == 0)
                return j;
        return size_t(TModeleCadre::C); // not reached: both hold the same nine codes
    };
    // The old picture is dropped with the old name, so a piece whose new picture is not found does
    // not keep showing the previous model's.
    for (int i = 0; i < TApercuCadre::NbPieces; ++i) {
        TPieceApercu& p = Apercu->Pieces[size_t(i)];
        p.Img = m.Images[piece(i)];
        p.Pict = QImage();
    }
    {
        // Without the blockers, each of the four values would run AppliqueBandes with a mix of new
        // and old sizes. The bands are set once below instead.
        const QSignalBlocker b1(HauteurImagesH), b2(HauteurImagesB), b3(LargeurImagesG), b4(LargeurImagesD);
        HauteurImagesH->setValue(m.HautH);
        HauteurImagesB->setValue(m.HautB);
        LargeurImagesG->setValue(m.LargG);
        LargeurImagesD->setValue(m.LargD);
    }
    // Bands, then pictures, then modes: the preview of Tfrm_GestionModeles follows the same
    // sequence.
    Apercu->SetBandes(m.HautH, m.HautB, m.LargG, m.LargD);
    for (int i : {TApercuCadre::HG, TApercuCadre::HD, TApercuCadre::BG, TApercuCadre::BD, TApercuCadre::H,
                  TApercuCadre::G, TApercuCadre::D, TApercuCadre::B, TApercuCadre::C})
        Apercu->Pieces[size_t(i)].Cherche(LeRep);
    // i is an index of the preview, while m.Modes follows the model's order, hence the translation
    // by piece.
    for (int i = 0; i < TApercuCadre::NbPieces; ++i)
        SetStrImg(i, m.Modes[piece(i)]);

    SEEAvant->setValue(m.EAvant);
    SEEApres->setValue(m.EApres);
    SEEApresRep->setValue(m.EApresRep);
    SEEDroite->setValue(m.EDroite);
    SEEGauche->setValue(m.EGauche);
    SEMargeQ->setValue(m.MargeQ);
    SEMargeR->setValue(m.MargeR);
    SEInterQ->setValue(m.InterQ);
    SEInterT->setValue(m.InterT);
    SEDecDroite->setValue(m.DecDroite);
    SEDecGauche->setValue(m.DecGauche);
    // Both buttons are set, so the pair is right whichever was on before; the same is done for the
    // other pairs below.
    RBTailleVariable->setChecked(m.HautVar);
    RBTailleFixe->setChecked(!m.HautVar);
    SEMaxQ->setValue(m.MaxQ);
    SEMinQ->setValue(m.MinQ);
    CouleurQuestion = m.CouleurQ;
    PeintSwatch(BCouleurQ, CouleurQuestion);
    // Read apart: the editor shows the stored height whatever HautVar, 45
    // when the key is missing.
    SEHautQ->setValue(ini.ReadInteger(SSectionPres, QStringLiteral("HautQ"), 45));
    {
        // The shape's name counts letter case.
        int index = -1;
        // An unknown or missing name leaves -1, which raises every shape and chooses none.
        for (int i = 0; i < 6; ++i)
            if (m.ImCaseCoche == QLatin1String(NomsFormes[size_t(i)]))
                index = i;
        ChoisitForme(index);
    }
    RBDroite->setChecked(m.Droite);
    RBGauche->setChecked(!m.Droite);
    CBContour->setChecked(m.Contour);
    CBUseColSel->setChecked(m.UseColSel);
    CBUseImgSel->setChecked(m.UseImgSel);
    CouleurSelection = m.CouleurSel;
    PeintSwatch(BCouleurSel, CouleurSelection);
    {
        int index = -1;
        for (int i = 0; i < 2; ++i)
            if (m.ImgSel == QLatin1String(NomsSymboles[size_t(i)]))
                index = i;
        ChoisitSymbole(index);
    }
    RBComboSimple->setChecked(m.UseComboSimple);
    RBCasesSimple->setChecked(!m.UseComboSimple);
    RBComboJux->setChecked(m.UseComboJux);
    RBCasesJux->setChecked(!m.UseComboJux);
    // Set again: choosing the symbol ticked the box, the stored value wins.
    CBUseImgSel->setChecked(m.UseImgSel);
    CBNumRep->setChecked(m.NumRep);
    // Replaces whatever name was shown, which is why DefBtn saves the name around this call.
    EditNom->setText(m.nom);
    CouleurIndications = m.CouleurI;
    PeintSwatch(BCouleurI, CouleurIndications);
    SEEspInd->setValue(m.EspInd);
    CouleurQtab = m.ColQtab;
    // A stored -1 means that questions in tables are not coloured, so one key carries both the
    // tick and the colour.
    CBColQtab->setChecked(CouleurQtab != -1);
    // Set directly, since the box's toggled signal does not fire when its tick stays the same as
    // before.
    BColQtab->setEnabled(CouleurQtab != -1);
    PeintSwatch(BColQtab, CouleurQtab);
    TexteVersPolice(FontQ, m.FontQ);
    TexteVersPolice(FontR, m.FontR);
    CouleurRtab = m.ColRtab;
    // The answers' colour follows the same rule, -1 standing for an unticked box.
    CBColRtab->setChecked(CouleurRtab != -1);
    BColRtab->setEnabled(CouleurRtab != -1);
    PeintSwatch(BColRtab, CouleurRtab);
    // The size buttons signal only when they change, so the enabled state of the three size boxes
    // is brought up to date here. This also records a change, even when the loaded values equal
    // the old ones.
    ActiveTailles();
}

void Tfrm_OptionsMiseEnPage::EnregistreModele()
{
    // The target is whatever FichierModele holds, so callers that save under another name must
    // change it first.
    TIniFile ini(FichierModele);
    ini.BeginUpdate();
    // Takes the section because whole numbers go to both; booleen below writes to SSectionPres
    // alone.
    const auto entier = [&ini](const QString& s, const char* k, qint32 v) {
        ini.WriteInteger(s, QString::fromLatin1(k), v);
    };
    const auto booleen = [&ini](const char* k, bool v) {
        ini.WriteBool(SSectionPres, QString::fromLatin1(k), v);
    };
    ini.WriteString(SSectionDefaut, QStringLiteral("nom"), EditNom->text());
    // Keys are built from the piece's code, not its number, so files stay readable although the
    // preview and the model order their pieces differently.
    for (int i = 0; i < TApercuCadre::NbPieces; ++i)
        ini.WriteString(SSectionDefaut,
                        QStringLiteral("Im_") + QString::fromLatin1(TApercuCadre::Codes[size_t(i)]),
                        Apercu->Pieces[size_t(i)].Img);
    entier(SSectionDefaut, "HautH", HauteurImagesH->value());
    entier(SSectionDefaut, "HautB", HauteurImagesB->value());
    entier(SSectionDefaut, "LargG", LargeurImagesG->value());
    entier(SSectionDefaut, "LargD", LargeurImagesD->value());
    // The mode is read from the preview's piece. Tfrm_GestionModeles reads back the same "St_" and
    // "Im_" keys for its own preview.
    for (int i = 0; i < TApercuCadre::NbPieces; ++i)
        ini.WriteInteger(SSectionDefaut,
                         QStringLiteral("St_") + QString::fromLatin1(TApercuCadre::Codes[size_t(i)]),
                         Apercu->Pieces[size_t(i)].Mode);
    entier(SSectionPres, "EAvant", SEEAvant->value());
    entier(SSectionPres, "EApres", SEEApres->value());
    entier(SSectionPres, "EApresRep", SEEApresRep->value());
    entier(SSectionPres, "EDroite", SEEDroite->value());
    entier(SSectionPres, "EGauche", SEEGauche->value());
    entier(SSectionPres, "MargeQ", SEMargeQ->value());
    entier(SSectionPres, "MargeR", SEMargeR->value());
    entier(SSectionPres, "InterQ", SEInterQ->value());
    entier(SSectionPres, "InterT", SEInterT->value());
    entier(SSectionPres, "DecDroite", SEDecDroite->value());
    entier(SSectionPres, "DecGauche", SEDecGauche->value());
    booleen("HautVar", RBTailleVariable->isChecked());
    entier(SSectionPres, "MaxQ", SEMaxQ->value());
    entier(SSectionPres, "MinQ", SEMinQ->value());
    entier(SSectionPres, "CouleurQ", CouleurQuestion);
    // Written whatever the size mode, which lets ChargeModele show the height again for a model of
    // variable size.
    entier(SSectionPres, "HautQ", SEHautQ->value());
    QString forme;
    // The label pointer is turned back into its name. With ImgCoche null nothing matches and an
    // empty text is stored, which loads again as no shape.
    for (int i = 0; i < 6 && forme.isEmpty(); ++i)
        if (Formes[size_t(i)] == ImgCoche)
            forme = QString::fromLatin1(NomsFormes[size_t(i)]);
    ini.WriteString(SSectionPres, QStringLiteral("ImCaseCoche"), forme);
    booleen("Droite", RBDroite->isChecked());
    booleen("Contour", CBContour->isChecked());
    booleen("UseColSel", CBUseColSel->isChecked());
    booleen("UseImgSel", CBUseImgSel->isChecked());
    entier(SSectionPres, "CouleurSel", CouleurSelection);
    QString symbole;
    // As for the shape, no chosen symbol gives an empty text; the tick of CBUseImgSel is stored
    // apart.
    for (int i = 0; i < 2; ++i)
        if (ImgSel != nullptr && Symboles[size_t(i)] == ImgSel)
            symbole = QString::fromLatin1(NomsSymboles[size_t(i)]);
    ini.WriteString(SSectionPres, QStringLiteral("ImgSel"), symbole);
    entier(SSectionPres, "CouleurI", CouleurIndications);
    entier(SSectionPres, "EspInd", SEEspInd->value());
    // An unticked box is saved as -1, so the colour it had is not kept in the file.
    entier(SSectionPres, "ColQtab", CBColQtab->isChecked() ? CouleurQtab : -1);
    entier(SSectionPres, "ColRtab", CBColRtab->isChecked() ? CouleurRtab : -1);
    booleen("UseComboSimple", RBComboSimple->isChecked());
    booleen("UseComboJux", RBComboJux->isChecked());
    entier(SSectionPres, "InterQ", SEInterQ->value());
    entier(SSectionPres, "InterT", SEInterT->value());
    entier(SSectionPres, "DecDroite", SEDecDroite->value());
    entier(SSectionPres, "DecGauche", SEDecGauche->value());
    booleen("NumRep", CBNumRep->isChecked());
    ini.WriteString(SSectionPres, QStringLiteral("FontQ"), PoliceVersTexte(FontQ));
    ini.WriteString(SSectionPres, QStringLiteral("FontR"), PoliceVersTexte(FontR));
    ini.EndUpdate();
    // Reached only when the writing above did not throw, so after a failure the changes still
    // count as unsaved.
    MajBtn->setEnabled(false);
}

void Tfrm_OptionsMiseEnPage::MajBtnClick()
{
    // The file is named after the model inside LeRep, not after the file it was loaded from, so
    // the two can differ.
    FichierModele = LeRep + EditNom->text() + QStringLiteral(".pcg");
    // Saving disabled MajBtn, so the done call behind accept finds no pending change and closes
    // without asking. If saving fails, the dialog stays open.
    if (Protege([this] { EnregistreModele(); }))
        accept();
}

void Tfrm_OptionsMiseEnPage::done(int r)
{
    // Cancelling skips this whole block and saves nothing. Inside it, each return leaves before
    // QDialog::done, which keeps the dialog open with its values.
    if (r == QDialog::Accepted) {
        if (NouvModel) {
            if (EditNom->text().isEmpty()) {
                ShowMessageBox(SNomNouveauModele, SCaptionSaisie, MB_OK);
                return;
            }
            // Set before saving, and read afterwards by Tfrm_GestionModeles to list the new model.
            FichierModele = LeRep + EditNom->text() + QStringLiteral(".pcg");
            if (!Protege([this] { EnregistreModele(); }))
                return;
        } else if (ModifModel) {
            // Writes back to the file given to Execute; the name cannot be edited in this mode, so
            // it needs no test.
            if (!Protege([this] { EnregistreModele(); }))
                return;
        } else if (MajBtn->isEnabled()) {
            // Reached with changes not saved by MajBtn. Anything but OK goes back to the editor.
            if (ShowMessageBox(SQuitterSansEnregistrer, SCaptionSaisie, MB_OKCANCEL) != IDOK)
                return;
            // FichierModele now names the copy, so a caller reading it after the dialog closes
            // gets the settings just accepted.
            FichierModele = FichierCopieModele();
            if (!Protege([this] { EnregistreModele(); }))
                return;
        }
    }
    QDialog::done(r);
}

bool Tfrm_OptionsMiseEnPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 6; ++i)
            if (watched == Formes[size_t(i)]) {
                // The press is handled here and goes no further, hence true. The index found in
                // the array is the one ChoisitForme expects.
                GardeCommande([this, i] { ChoisitForme(i); });
                return true;
            }
        for (int i = 0; i < 2; ++i)
            if (watched == Symboles[size_t(i)]) {
                GardeCommande([this, i] { ChoisitSymbole(i); });
                return true;
            }
        if (watched == ImgTaille) {
            // Toggles a larger preview.
            if (Apercu->height() < 200) {
                // Moves up by as much as it grows, so its bottom edge stays in place: height 180
                // becomes 400 and y = 250 becomes 30. At 400 the test fails and the next click
                // reverses both.
                Apercu->move(Apercu->x(), Apercu->y() - 220);
                Apercu->setFixedHeight(Apercu->height() + 220);
            } else {
                Apercu->move(Apercu->x(), Apercu->y() + 220);
                Apercu->setFixedHeight(Apercu->height() - 220);
            }
            return true;
        }
    }
    // Other events of the watched labels, such as painting, must go on as usual.
    return QDialog::eventFilter(watched, event);
}
