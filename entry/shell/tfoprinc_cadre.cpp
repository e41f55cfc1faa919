// The graphic presentation: the picture frame around the page, the layout
// models that decorate it, the placement of the title, the information and
// the answers on the page, and the window-size commands.
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlcxcombobox.h"

#include "base/fontfunctions.h"
#include "entry/options/dossiersprogramme.h"
#include "entry/options/fichiersassocies.h"
#include "entry/screens/imagescadre.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisietableauav.h"
#include "entry/shell/tinfopopup.h"
#include "entry/shell/tmarlovcsplitter.h"
#include "entry/touch/listemodeles.h"
#include "entry/touch/modelecadre.h"
#include "platform/imagefichier.h"
#include "platform/tfont.h"
#include "platform/winpath.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The paint box of one frame piece: the window draws it.
class TPaintBoxCadre : public QWidget
{
public:
    // Takes no mouse input, so clicks on the frame pass through it. `piece` is the index that
    // `PeintPieceCadre` receives on each repaint; the window pointer is borrowed and must outlive
    // this box.
    TPaintBoxCadre(TFoPrinc* fenetre, qint32 piece, QWidget* parent)
        : QWidget(parent), FFenetre(fenetre), FPiece(piece)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The current size is handed over at every paint, so stretched, tiled and centred pictures
        // follow a resize without any stored geometry.
        QPainter p(this);
        FFenetre->PeintPieceCadre(FPiece, p, size());
    }

private:
    TFoPrinc* FFenetre;
    qint32 FPiece;
};

// Calls back when the watched widget is resized.
class TFiltreRedimCadre : public QObject
{
public:
    // The filter belongs to `parent`, here the window, and not to the widget it watches. `action`
    // runs inside event delivery, so it must not resize the watched widget itself, or it would be
    // called again.
    TFiltreRedimCadre(QObject* parent, std::function<void()> action)
        : QObject(parent), FAction(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            FAction();
        // The event goes on to the widget after the callback, so its own resize handling still
        // takes place.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FAction;
};

// `nom` becomes the object name. The frame shape is removed so that a panel adds no border of its
// own to the thicknesses the model sets.
QFrame* PanneauCadre(QWidget* parent, const char* nom)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(nom));
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

void CouleurCadre(QWidget* w, const QColor& c)
{
    // Window and Base are both set because plain panels paint with the first and text views such
    // as `RichEditTitre` with the second. Without the automatic fill a child panel would let the
    // page background show through.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Values with the top bit set name a system colour by its index in the low
// byte; they take the colour the platform's palette gives that role.
TColor CouleurReelleCadre(TColor c)
{
    // A plain colour comes back unchanged. For example 0x80000005 has the top bit set and low byte
    // 5, so it becomes the palette's Base colour, while 0x000000FF is returned as it is.
    if ((quint32(c) & 0x80000000u) == 0)
        return c;
    // The palette is read at each call, so a model shown after a change of system theme takes the
    // new colours.
    const QPalette p = QApplication::palette();
    QPalette::ColorRole role = QPalette::WindowText;
    switch (c & 0xFF) {
    case 5: // window
        role = QPalette::Base;
        break;
    case 13: // highlight
        role = QPalette::Highlight;
        break;
    case 14: // highlighted text
        role = QPalette::HighlightedText;
        break;
    case 15: // button face
        role = QPalette::Button;
        break;
    case 18: // button text
        role = QPalette::ButtonText;
        break;
    default: // 8 window text, and any other
        break;
    }
    return FromQColor(p.color(role));
}

// The table grid keeps its check pictures as one strip, the empty box on
// the left and the ticked box on the right.
QImage BandeCochesTableau(const QList<QImage>& images)
{
    // Fewer than two pictures, or an unreadable one, gives a null image instead of half a strip.
    // Pictures after the second are ignored.
    if (images.size() < 2 || images[0].isNull() || images[1].isNull())
        return QImage();
    // The strip is as wide as both pictures and as high as the taller: 16x16 and 20x18 give 36x18,
    // the ticked box starting at x = 16.
    QImage bande(images[0].width() + images[1].width(), qMax(images[0].height(), images[1].height()),
                 QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the shorter picture leaves rows uncovered, so the
    // strip is cleared before drawing.
    bande.fill(Qt::transparent);
    QPainter p(&bande);
    p.drawImage(0, 0, images[0]);
    p.drawImage(images[0].width(), 0, images[1]);
    return bande;
}

// A margin panel of fixed thickness on one side of its block.
void EpaisseurMargeCadre(QFrame* marge, qint32 v, bool horizontale)
{
    // A model can carry a negative thickness; it counts as no margin. The direct resize gives the
    // new size at once, without waiting for the layout, which matters to `ChangeHauteur` since it
    // reads the height of `MargeQuestionHaut`.
    v = qMax(0, v);
    if (horizontale) {
        marge->setFixedHeight(v);
        marge->resize(marge->width(), v);
    } else {
        marge->setFixedWidth(v);
        marge->resize(v, marge->height());
    }
}

} // namespace

// Builds the page as three rows: top border, then left border, page and right border, then bottom
// border. It has to run before a model is shown and before `CreeClavier`, which both use the
// widgets made here. The borders start hidden and `AfficherLeCadreGraphique` shows those to which
// the model gives a thickness.
void TFoPrinc::CreeCadreGraphique()
{
    auto* mise = new QVBoxLayout(PanelNouvelleInterface);
    mise->setContentsMargins(0, 0, 0, 0);
    mise->setSpacing(0);
    PanelH = PanneauCadre(PanelNouvelleInterface, "PanelH");
    auto* milieu = new QHBoxLayout;
    milieu->setSpacing(0);
    PanelG = PanneauCadre(PanelNouvelleInterface, "PanelG");
    PanelPere = PanneauCadre(PanelNouvelleInterface, "PanelPere");
    PanelD = PanneauCadre(PanelNouvelleInterface, "PanelD");
    PanelB = PanneauCadre(PanelNouvelleInterface, "PanelB");
    milieu->addWidget(PanelG);
    milieu->addWidget(PanelPere, 1);
    milieu->addWidget(PanelD);
    mise->addWidget(PanelH);
    mise->addLayout(milieu, 1);
    mise->addWidget(PanelB);
    for (QFrame* p : {PanelH, PanelB, PanelG, PanelD})
        p->hide();

    // Both arrays follow the numbering of the `TModeleCadre` pieces, because `i` is at once the
    // position here and the piece number given to the paint box. A change in that numbering must
    // be repeated in both.
    const char* noms[] = {"pbHG", "pbH", "pbHD", "pbG", "pbD", "pbBG", "pbB", "pbBD", "pbC"};
    QWidget* parents[] = {PanelH, PanelH, PanelH, PanelG, PanelD, PanelB, PanelB, PanelB, PanelPere};
    for (int i = 0; i < TModeleCadre::NbPieces; ++i) {
        pbCadre[size_t(i)] = new TPaintBoxCadre(this, i, parents[i]);
        pbCadre[size_t(i)]->setObjectName(QString::fromLatin1(noms[i]));
    }
    for (QFrame* bord : {PanelH, PanelB}) {
        auto* m = new QHBoxLayout(bord);
        m->setContentsMargins(0, 0, 0, 0);
        m->setSpacing(0);
        const int premier = bord == PanelH ? TModeleCadre::HG : TModeleCadre::BG;
        // Relies on the left corner, middle and right corner having consecutive numbers. The
        // middle piece takes the stretch; the corners keep the fixed widths that the model gives
        // them.
        for (int i = premier; i < premier + 3; ++i)
            m->addWidget(pbCadre[size_t(i)], i == premier + 1 ? 1 : 0);
    }
    for (QFrame* bord : {PanelG, PanelD}) {
        auto* m = new QVBoxLayout(bord);
        m->setContentsMargins(0, 0, 0, 0);
        m->addWidget(pbCadre[size_t(bord == PanelG ? TModeleCadre::G : TModeleCadre::D)]);
    }
    // The page background fills the page under the blocks placed on it.
    auto* miseFond = new QVBoxLayout(PanelPere);
    // This layout holds the background piece alone. The title, answer and information blocks are
    // children of the same page but stay out of it, since the layout would otherwise undo the
    // positions computed by `MAJHauteurs`.
    miseFond->setContentsMargins(0, 0, 0, 0);
    miseFond->addWidget(pbCadre[TModeleCadre::C]);

    // The title framed by its four margins, the question picture beside it.
    PanelRichEdit = PanneauCadre(PanelPere, "PanelRichEdit");
    MargeQuestionHaut = PanneauCadre(PanelRichEdit, "MargeQuestionHaut");
    MargeQuestionBas = PanneauCadre(PanelRichEdit, "MargeQuestionBas");
    MargeQuestionGauche = PanneauCadre(PanelRichEdit, "MargeQuestionGauche");
    MargeQuestionDroit = PanneauCadre(PanelRichEdit, "MargeQuestionDroit");
    RichEditTitre = new QTextEdit(PanelRichEdit);
    RichEditTitre->setObjectName(QStringLiteral("RichEditTitre"));
    // The title is display only: it cannot be edited, and it refuses the focus so that clicking or
    // tabbing does not take the keyboard away from the answer field.
    RichEditTitre->setReadOnly(true);
    RichEditTitre->setFocusPolicy(Qt::NoFocus);
    RichEditTitre->setFrameShape(QFrame::NoFrame);
    Panel_ImgQuestGra = PanneauCadre(PanelRichEdit, "Panel_ImgQuestGra");
    ImQuestGra = new QLabel(Panel_ImgQuestGra);
    ImQuestGra->setObjectName(QStringLiteral("ImQuestGra"));
    (new QHBoxLayout(Panel_ImgQuestGra))->addWidget(ImQuestGra);
    // `ChangeHauteur` tests this hidden flag to choose its measure: the picture's height when the
    // panel is shown, the title's line count when it is not.
    Panel_ImgQuestGra->hide();
    {
        auto* v = new QVBoxLayout(PanelRichEdit);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto* h = new QHBoxLayout;
        h->setSpacing(0);
        h->addWidget(MargeQuestionGauche);
        h->addWidget(Panel_ImgQuestGra);
        h->addWidget(RichEditTitre, 1);
        h->addWidget(MargeQuestionDroit);
        v->addWidget(MargeQuestionHaut);
        v->addLayout(h, 1);
        v->addWidget(MargeQuestionBas);
    }

    // The answer notebook framed by its four margins.
    PanelReponses = PanneauCadre(PanelPere, "PanelReponses");
    MargeReponseHaut = PanneauCadre(PanelReponses, "MargeReponseHaut");
    MargeReponseBas = PanneauCadre(PanelReponses, "MargeReponseBas");
    MargeReponseGauche = PanneauCadre(PanelReponses, "MargeReponseGauche");
    MargeReponseDroit = PanneauCadre(PanelReponses, "MargeReponseDroit");
    Nb2 = new QStackedWidget(PanelReponses);
    Nb2->setObjectName(QStringLiteral("Nb2"));
    // The position in this list is the page index, as used by `Nb2->widget(PageTexte)` in
    // `CreeClavier`. The two unused entries hold their places: removing one would shift the index
    // of the pages after it.
    for (const char* page : {"Text", "Quali", "QualiJauge", "unused1", "Tableau Quali", "unused2", "TableDB",
                             "SsQuestionnaire", "Multimedia", "ImageMap"}) {
        auto* w = new QWidget(Nb2);
        w->setObjectName(QStringLiteral("Nb2_") + QString::fromUtf8(page));
        w->setWindowTitle(QString::fromUtf8(page));
        Nb2->addWidget(w);
    }
    {
        auto* v = new QVBoxLayout(PanelReponses);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto* h = new QHBoxLayout;
        h->setSpacing(0);
        h->addWidget(MargeReponseGauche);
        // The notebook sits in the centre cell of a grid and, with the stretch on row 1 and column
        // 1, takes all the room. The cells around it start out empty.
        GrilleImageGra = new QGridLayout;
        GrilleImageGra->setObjectName(QStringLiteral("GrilleImageGra"));
        GrilleImageGra->setSpacing(0);
        GrilleImageGra->addWidget(Nb2, 1, 1);
        GrilleImageGra->setRowStretch(1, 1);
        GrilleImageGra->setColumnStretch(1, 1);
        h->addLayout(GrilleImageGra, 1);
        h->addWidget(MargeReponseDroit);
        v->addWidget(MargeReponseHaut);
        v->addLayout(h, 1);
        v->addWidget(MargeReponseBas);
    }
    // Ten pixels is the starting margin; a model replaces it with `MargeQ` around the title and
    // `MargeR` around the answers.
    for (QFrame* m : {MargeQuestionHaut, MargeQuestionBas, MargeReponseHaut, MargeReponseBas})
        EpaisseurMargeCadre(m, 10, true);
    for (QFrame* m : {MargeQuestionGauche, MargeQuestionDroit, MargeReponseGauche, MargeReponseDroit})
        EpaisseurMargeCadre(m, 10, false);
    // The background piece covers the whole page, so both blocks are raised above it to stay
    // visible.
    PanelRichEdit->raise();
    PanelReponses->raise();

    // A resized page has its blocks placed again. No loop follows, because `MAJHauteurs` moves
    // children of the page and `Panel3`, not the page itself.
    PanelPere->installEventFilter(new TFiltreRedimCadre(this, [this] { MAJHauteurs(); }));
    PanelReponses->installEventFilter(new TFiltreRedimCadre(this, [this] { PanelReponsesResize(); }));
}

// Connects the commands and fills the model list. `PanelInfo` and `PanelModele` must already have
// a layout, and the menu actions must exist, since all are used directly.
void TFoPrinc::BrancheCadreGraphique()
{
    // The information block lives on the page while the graphic
    // presentation shows; it scrolls in `MInfo` once squeezed.
    auto* defil = new QScrollArea(PanelInfo);
    // The name is a lookup key: `PlaceBlocInformation` and `MAJHauteurs` find the scroll area by
    // it, as no member points to it.
    defil->setObjectName(QStringLiteral("MInfoDefil"));
    // Lets the label take the width of the scroll area, so that its text wraps and scrolling is
    // needed for the height alone.
    defil->setWidgetResizable(true);
    defil->setFrameShape(QFrame::NoFrame);
    MInfo->setWordWrap(true);
    MInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scroll area takes ownership of `MInfo`, which becomes its child. Showing `MInfo`
    // therefore has no visible effect while the scroll area is hidden, hence the pairing at the
    // end of `MAJHauteurs`.
    defil->setWidget(MInfo);
    PanelInfo->layout()->addWidget(defil);
    defil->hide();
    PanelInfo->setAutoFillBackground(true);

    sb_Modeles = new QPushButton(PanelModele);
    sb_Modeles->setObjectName(QStringLiteral("sb_Modeles"));
    sb_Modeles->setToolTip(QStringLiteral("Choix du modèle"));
    PanelModele->layout()->addWidget(sb_Modeles);
    connect(sb_Modeles, &QPushButton::clicked, this, Garde(&TFoPrinc::sb_ModelesClick));

    // `activated` is emitted for a choice made by the user and not for `setCurrentIndex`, so
    // `AfficherLeCadreGraphique` can select an item without being called again.
    connect(cbModelePCG, &QComboBox::activated, this, Garde([this] { cbModelePCGChange(); }));
    connect(Action(QStringLiteral("Optimal1")), &QAction::triggered, this, Garde(&TFoPrinc::Optimal1Click));
    connect(Action(QStringLiteral("Zoom6401")), &QAction::triggered, this, Garde(&TFoPrinc::N640x4802Click));
    connect(Action(QStringLiteral("Zoom8001")), &QAction::triggered, this, Garde(&TFoPrinc::N800x600Execute));
    connect(Action(QStringLiteral("Zoom10241")), &QAction::triggered, this, Garde(&TFoPrinc::N1024x768Execute));
    Panel3->installEventFilter(new TFiltreRedimCadre(this, [this] { Panel3Resize(); }));
    OvcSplitter2->installEventFilter(new TFiltreRedimCadre(this, [this] { OvcSplitter2Resize(); }));

    // With no model folder configured, the list and `FRepModele` stay as they were. The trailing
    // separator is added here, before the folder is stored.
    const QString modeles = GetRepertoireModelesPCG();
    if (!modeles.isEmpty())
        ChargeListeModeles(IncludeTrailingPathDelimiter(modeles));
}

void TFoPrinc::PlaceBlocInformation()
{
    // The same block serves both presentations: on the page it is placed
    // by MAJHauteurs, in the classic answer area by its layout.
    const bool cache = PanelInfo->isHidden();
    // Qt hides a widget when its parent changes, which is why the hidden flag is read before the
    // move and put back at the end. When the block already has the right parent, nothing is moved.
    if (NouvelAffichage && PanelInfo->parentWidget() != PanelPere) {
        PanelInfo->setParent(PanelPere);
        PanelInfo->raise();
    } else if (!NouvelAffichage && PanelInfo->parentWidget() != Panel3) {
        PanelInfo->setParent(Panel3);
        // Position 1 puts the block back in second place in the classic answer area.
        if (auto* mise = qobject_cast<QBoxLayout*>(Panel3->layout()))
            mise->insertWidget(1, PanelInfo);
        // `MAJHauteurs` may have swapped the label for the scrolling text to save room on the
        // page; the classic area goes back to the plain label.
        LabelInfo->show();
        MInfo->hide();
        if (auto* defil = PanelInfo->findChild<QScrollArea*>(QStringLiteral("MInfoDefil")))
            defil->hide();
    }
    PanelInfo->setVisible(!cache);
}

// Loads the model `F` and applies it to the whole graphic presentation. Pictures are resolved
// first, then margins and spacings are stored, and the blocks are placed near the end, because
// `ChangeHauteur` and `MAJHauteurs` read those stored values. A file that cannot be read still
// goes through every step, with default values.
void TFoPrinc::AfficherLeCadreGraphique(const QString& F)
{
    TModeleCadre m;
    try {
        m = TModeleCadre::Lit(F);
    } catch (...) {
        // Unreadable: every key keeps its default.
    }

    // The name selects its item; a model of the exact extension ".PCG"
    // joins the list once (the kept copy "._PCG" never does).
    cbModelePCG->setCurrentIndex(cbModelePCG->findText(m.nom));
    if (!LesModeles.contains(F) && QFileInfo(F).suffix() == QLatin1String("PCG")) {
        // The file and its name are appended together because `cbModelePCGChange` uses the combo
        // index to read `LesModeles`. Adding to one list alone would make a choice open another
        // model.
        LesModeles << F;
        cbModelePCG->addItem(m.nom);
    }
    // Selected again because the item may just have been added. When no item bears the name,
    // `findText` gives -1 and the combo shows no selection.
    cbModelePCG->setCurrentIndex(cbModelePCG->findText(m.nom));
    FichierModele = F;

    // A thickness of zero or less hides the border: with `HautH` at 40 the top panel shows 40
    // pixels high, with 0 or -5 it disappears and the page takes its place.
    PanelH->setFixedHeight(qMax(0, m.HautH));
    PanelH->setVisible(m.HautH > 0);
    PanelB->setFixedHeight(qMax(0, m.HautB));
    PanelB->setVisible(m.HautB > 0);
    PanelG->setFixedWidth(qMax(0, m.LargG));
    PanelG->setVisible(m.LargG > 0);
    PanelD->setFixedWidth(qMax(0, m.LargD));
    PanelD->setVisible(m.LargD > 0);
    // The corners take the widths of the side borders, so that the top and bottom rows line up
    // with the left and right columns.
    pbCadre[TModeleCadre::HG]->setFixedWidth(qMax(0, m.LargG));
    pbCadre[TModeleCadre::BG]->setFixedWidth(qMax(0, m.LargG));
    pbCadre[TModeleCadre::HD]->setFixedWidth(qMax(0, m.LargD));
    pbCadre[TModeleCadre::BD]->setFixedWidth(qMax(0, m.LargD));

    for (int i = 0; i < TModeleCadre::NbPieces; ++i)
        Cadre[size_t(i)].Img = m.Images[size_t(i)];
    for (int i : {TModeleCadre::HG, TModeleCadre::HD, TModeleCadre::BG, TModeleCadre::BD, TModeleCadre::H,
                  TModeleCadre::G, TModeleCadre::D, TModeleCadre::B, TModeleCadre::C}) {
        TPieceCadre& piece = Cadre[size_t(i)];
        QString chemin = piece.Img;
        // The search works on a copy of the name. `piece.Img` is replaced when the picture is
        // found; otherwise it keeps the model's own text and the piece is emptied.
        if (!chemin.isEmpty() && ChercheCadreGraphique(chemin, FRepModele)) {
            piece.Img = chemin;
            piece.Pict = LitImage(ResolveExistingPath(chemin));
            // Mode -1 makes `PeintPieceCadre` draw nothing. It replaces the model's mode when the
            // picture was found but could not be decoded.
            ChargeCadre(i, piece.Pict.isNull() ? -1 : m.Modes[size_t(i)]);
        } else {
            piece.Pict = QImage();
            ChargeCadre(i, -1);
        }
    }

    // The answer font of both answer lists.
    TFont police;
    TexteVersPolice(police, m.FontR);
    // The font's colour may be a system colour code, so it is resolved before the lists receive
    // the font.
    police.SetColor(CouleurReelleCadre(police.Color()));
    for (TSaisieQuali* grille : {SaisieQuali, SaisieQuali2}) {
        // The four states share one font, so ticking or selecting an answer does not change its
        // lettering and so its width.
        grille->GridFont() = police;
        grille->FontCochee = police;
        grille->FontSelection = police;
        grille->FontSelectionCochee = police;
    }
    // The table grids draw all their text with their grid font.
    for (TSaisieTableauAv* grille : {SaisieTableau1, SaisieTableau2})
        grille->GridFont() = police;
    // From here the limits and spacings go into members, because the blocks are placed again at
    // every page resize, long after `m` is gone.
    TailleMaxQuestion = m.MaxQ;
    TailleMinQuestion = m.MinQ;
    HauteurRichEditVariable = m.HautVar;
    HauteurAvant = m.EAvant;
    HauteurApres = m.EApres;
    HauteurApresReponse = m.EApresRep;
    EspaceDroite = m.EDroite;
    EspaceGauche = m.EGauche;
    // The graphic presentation's own grids, `SaisieQuali2` and `SaisieTableau2`, take the
    // decoration. `SaisieQuali` and `SaisieTableau1` receive just the font in this method.
    SaisieQuali2->SetInterLigne(m.InterQ);
    SaisieTableau2->SetInterLigne(m.InterT);
    SaisieQuali2->DecADroite = m.DecDroite;
    SaisieQuali2->DecAGauche = m.DecGauche;
    for (QFrame* marge : {MargeQuestionHaut, MargeQuestionBas})
        EpaisseurMargeCadre(marge, m.MargeQ, true);
    for (QFrame* marge : {MargeQuestionGauche, MargeQuestionDroit})
        EpaisseurMargeCadre(marge, m.MargeQ, false);
    for (QFrame* marge : {MargeReponseHaut, MargeReponseBas})
        EpaisseurMargeCadre(marge, m.MargeR, true);
    for (QFrame* marge : {MargeReponseGauche, MargeReponseDroit})
        EpaisseurMargeCadre(marge, m.MargeR, false);
    const QColor couleurQ = ToQColor(CouleurReelleCadre(m.CouleurQ));
    for (QWidget* w : {static_cast<QWidget*>(RichEditTitre), static_cast<QWidget*>(MargeQuestionHaut),
                       static_cast<QWidget*>(MargeQuestionBas), static_cast<QWidget*>(MargeQuestionGauche),
                       static_cast<QWidget*>(MargeQuestionDroit)})
        CouleurCadre(w, couleurQ);
    SaisieQuali2->UtiliseImagesCoches = !m.ImCaseCoche.isEmpty();
    if (!m.ImCaseCoche.isEmpty()) {
        // The set is a strip of square pictures: unticked, then ticked.
        const QImage bande(QStringLiteral(":/cadre/img_res_") + m.ImCaseCoche + QStringLiteral(".png"));
        if (!bande.isNull() && bande.height() > 0) {
            QList<QImage> images;
            // Cuts squares whose side is the strip's height. A 48x16 strip gives three pictures,
            // at x = 0, 16 and 32; a 40x16 one gives two and its last 8 pixels are dropped. The
            // height test above matters here: a step of zero would never end the loop.
            for (qint32 x = 0; x + bande.height() <= bande.width(); x += bande.height())
                images << bande.copy(x, 0, bande.height(), bande.height());
            SaisieQuali2->ImagesCoches = images;
        }
    }
    SaisieQuali2->Droite = m.Droite;
    SaisieQuali2->UtiliseImagesSel = m.UseImgSel;
    SaisieQuali2->UtiliseContour = m.Contour;
    SaisieQuali2->UtiliseCouleurSel = m.UseColSel;
    // Ticked and unticked answers share the selection colour, in the list and in the table grid.
    SaisieQuali2->ColorSelectionCochee = SaisieQuali2->ColorSelection = CouleurReelleCadre(m.CouleurSel);
    SaisieTableau2->ColorSelection = SaisieTableau2->ColorSelectionCochee = CouleurReelleCadre(m.CouleurSel);
    SaisieQuali2->NumeroteRep = m.NumRep;
    if (!m.ImgSel.isEmpty()) {
        const QImage sel(QStringLiteral(":/cadre/") + m.ImgSel + QStringLiteral(".png"));
        if (!sel.isNull())
            SaisieQuali2->ImagesSel = sel;
    }

    // A variable height is computed from the title; a fixed one comes from `HautQ`, where a
    // negative value leaves the panel as it is. `MAJHauteurs` reads the panel's height, so this
    // has to come before it.
    if (HauteurRichEditVariable)
        ChangeHauteur();
    else if (m.HautQ >= 0)
        PanelRichEdit->resize(PanelRichEdit->width(), m.HautQ);

    const QColor couleurI = ToQColor(CouleurReelleCadre(m.CouleurI));
    for (QWidget* w :
         {static_cast<QWidget*>(PanelInfo), static_cast<QWidget*>(LabelInfo), static_cast<QWidget*>(MInfo)})
        CouleurCadre(w, couleurI);
    // The popup follows the information colour when it is shown inside the window in the graphic
    // presentation; in the other cases it is left alone.
    if (InfoPopup != nullptr && InfoDansFenetre && NouvelAffichage)
        CouleurCadre(InfoPopup, couleurI);
    // The two flags are the inverse of the model's: where the model asks for a combo box, the
    // check pictures are switched off.
    SaisieTableau2->UtiliseImagesCochesSimple = !m.UseComboSimple;
    SaisieTableau2->UtiliseImagesCochesJux = !m.UseComboJux;
    // Built from the pictures given to `SaisieQuali2` above, so it must stay after that
    // assignment.
    SaisieTableau2->ImagesCoches = BandeCochesTableau(SaisieQuali2->ImagesCoches);
    EspaceIndic = m.EspInd;
    // -1 leaves the table grid to its own colours.
    SaisieTableau2->CouleurQuestion = m.ColQtab == -1 ? -1 : CouleurReelleCadre(m.ColQtab);
    SaisieTableau2->CouleurReponse = m.ColRtab == -1 ? -1 : CouleurReelleCadre(m.ColRtab);
    sPoliceQuestion = m.FontQ;
    // A model without a question font leaves the title's present font and colour in place. The
    // colour goes through the palette because a QFont carries none.
    if (!sPoliceQuestion.isEmpty()) {
        TFont titre;
        TexteVersPolice(titre, sPoliceQuestion);
        RichEditTitre->setFont(titre.ToQFont());
        QPalette p = RichEditTitre->palette();
        p.setColor(QPalette::Text, ToQColor(CouleurReelleCadre(titre.Color())));
        RichEditTitre->setPalette(p);
    }

    // Covers the page background too, which `ChargeCadre` does not refresh. `update` merely queues
    // the painting, so asking twice for a piece costs little.
    for (int i : {TModeleCadre::BG, TModeleCadre::B, TModeleCadre::BD, TModeleCadre::D, TModeleCadre::HD,
                  TModeleCadre::H, TModeleCadre::HG, TModeleCadre::G, TModeleCadre::C})
        pbCadre[size_t(i)]->update();
    MAJHauteurs();
    SaisieQuali->viewport()->update();
    SaisieQuali2->viewport()->update();
    SaisieTableau2->viewport()->update();

    CopieModeleAppli(F);
}

// Prepares piece `X` for painting. `mode` is stored in `FStretch`, where `PeintPieceCadre` reads
// it: 0 stretched, 1 tiled, 2 centred, anything else nothing. A number outside the pieces is
// ignored. The background is not repainted from here; `AfficherLeCadreGraphique` does that once
// all pieces are loaded.
void TFoPrinc::ChargeCadre(qint32 X, qint32 mode)
{
    if (X < 0 || X >= TModeleCadre::NbPieces)
        return;
    TPieceCadre& piece = Cadre[size_t(X)];
    ChargeImageCadre(piece.Taille_bmh, piece.Img, piece.bmh, mode);
    piece.FStretch = mode;
    if (X != TModeleCadre::C)
        pbCadre[size_t(X)]->update();
}

void TFoPrinc::PeintPieceCadre(qint32 X, QPainter& canvas, const QSize& taille)
{
    if (X < 0 || X >= TModeleCadre::NbPieces)
        return;
    const TPieceCadre& piece = Cadre[size_t(X)];
    const QRect rect(QPoint(0, 0), taille);
    switch (piece.FStretch) {
    case 0:
        // Stretches the picture to the whole box without keeping its proportions.
        if (!piece.Pict.isNull())
            canvas.drawImage(rect, piece.Pict);
        break;
    case 1:
        // This runs inside a paint event, and Qt does not support exceptions leaving an event
        // handler; a failed tiling leaves the piece undrawn.
        try {
            DessineImageEnMosaique(canvas, piece.bmh, rect, 1.0);
        } catch (...) {
        }
        break;
    case 2:
        // Keeps the picture's own size. In a box 200 wide, a picture 80 wide starts at x = 60; one
        // 300 wide starts at -50 and loses as much on each side.
        if (!piece.Pict.isNull())
            canvas.drawImage(QPoint((taille.width() - piece.Pict.width()) / 2,
                                    (taille.height() - piece.Pict.height()) / 2),
                             piece.Pict);
        break;
    default:
        break;
    }
}

// Fits the title panel to its content, within the model's limits, then places the blocks again.
// Without the variable height option it does nothing and the fixed height stands.
void TFoPrinc::ChangeHauteur()
{
    if (!HauteurRichEditVariable)
        return;
    // `Pb_0` serves as the measuring widget. `LargeurChampCadre` measures with it too, so the
    // title's font also counts in the width of the answer fields at their next resize.
    Pb_0->setFont(RichEditTitre->font());
    qint32 h = PanelRichEdit->height();
    try {
        if (!Panel_ImgQuestGra->isHidden()) {
            h = ImQuestGra->pixmap().height();
        } else {
            const QFontMetrics mesure(Pb_0->font());
            h = mesure.height() + 2;
            // Counts paragraphs, not lines wrapped by the view. With a font 16 high, three
            // paragraphs give 3 x 18 = 54; margins of 10 and no frame then add 20 + 7, for a
            // height of 81.
            const qint32 lignes = RichEditTitre->document()->blockCount();
            if (lignes > 1)
                h *= lignes;
            h += 2 * PanelRichEdit->frameWidth() + 2 * MargeQuestionHaut->height() + 7;
        }
    } catch (...) {
        h = PanelRichEdit->height();
    }
    // The limits apply to a picture as well as to text, so neither a tall picture nor a long title
    // exceeds `TailleMaxQuestion`.
    if (h > TailleMaxQuestion)
        h = TailleMaxQuestion;
    else if (h < TailleMinQuestion)
        h = TailleMinQuestion;
    PanelRichEdit->resize(PanelRichEdit->width(), h);
    MAJHauteurs();
}

// Places the title, the information and the answers from the page's current size and the model's
// spacings. It runs when a model is shown, when the title's height changes and when the page is
// resized. The title's height is read from its panel; the answers take what remains.
void TFoPrinc::MAJHauteurs()
{
    if (PanelPere == nullptr)
        return;
    // Blocks are placed in the page's own coordinates; a bottom is one past
    // the last row, as top + height.
    const QRect P = PanelPere->rect();
    // The question picture column comes with the question pictures; until
    // then nothing shifts the blocks.
    const qint32 decale = 0, reduit = 0;
    const qint32 gauche = P.left() + EspaceGauche + decale;
    const qint32 largeur = qMax(0, P.width() - reduit - EspaceGauche - EspaceDroite);
    const qint32 bas = P.top() + P.height();
    auto* defil = PanelInfo->findChild<QScrollArea*>(QStringLiteral("MInfoDefil"));

    qint32 tTop = 0, tH = PanelRichEdit->height(), iTop = 0, iH = 0, rTop = 0, rH = 0;
    // The information counts when it is on the page and not hidden; otherwise the title and the
    // answers share the height alone.
    const bool info = NouvelAffichage && PanelInfo->parentWidget() == PanelPere && !PanelInfo->isHidden();
    if (info) {
        const qint32 margesInfo = PanelInfo->layout() ? PanelInfo->layout()->contentsMargins().left() +
                                                            PanelInfo->layout()->contentsMargins().right()
                                                      : 0;
        // At least 1, because the line count below divides by this width and a narrow page could
        // bring it to zero.
        const qint32 largeurLabel = qMax(1, largeur - margesInfo);
        const QFontMetrics mesure(LabelInfo->font());
        qint32 lignes = 0;
        // Estimates the wrapped lines from the text's width. In a label 300 wide, a line of 650
        // pixels counts for 650 / 300 + 1 = 3, and an empty one for 1. With a font 15 high that
        // makes 4 x 15 + 33 = 93 pixels.
        for (const QString& ligne : LabelInfo->text().split(QLatin1Char('\n')))
            lignes += mesure.horizontalAdvance(ligne) / largeurLabel + 1;
        iH = lignes * mesure.height() + 33;
        // 0 puts the information above the title, 1 between the title and the answers, any other
        // value at the bottom under the answers.
        switch (PosInfo) {
        case 0: {
            iTop = P.top() + HauteurAvant;
            tTop = iTop + iH + EspaceIndic;
            rTop = tTop + tH + HauteurApres;
            rH = bas - rTop - HauteurApresReponse + 1;
            if (rH < 100) {
                // Fewer than 100 pixels for the answers takes height from the taller of the two
                // other blocks. On a page 500 high with 10 before the title, 10 after it, 10 after
                // the answers and `EspaceIndic` at 5, information of 300 and a title of 100 put
                // the answers at 425 with 66 pixels left. `besoin` is 100, the information drops
                // to 200, and the answers start at 325 with 100.
                const qint32 depasse = qMax(0, rTop + HauteurApresReponse - bas);
                const qint32 besoin = depasse + 100;
                // The gaps are measured before either height changes, so the blocks can be stacked
                // again with the same spacing.
                const qint32 ecartIT = tTop - (iTop + iH);
                const qint32 ecartTR = rTop - (tTop + tH);
                if (tH < iH) {
                    iH = qMax(0, iH - besoin);
                    // The shortened information no longer fits its label, so the scrolling text
                    // takes over.
                    LabelInfo->hide();
                    MInfo->show();
                } else {
                    tH = qMax(0, tH - besoin);
                }
                tTop = iTop + iH + ecartIT;
                rTop = tTop + tH + ecartTR;
                rH = 100;
            }
            break;
        }
        case 1:
            tTop = P.top() + HauteurAvant;
            iTop = tTop + tH + EspaceIndic;
            rTop = iTop + iH + HauteurApres;
            rH = bas - rTop - HauteurApresReponse;
            break;
        default:
            tTop = P.top() + HauteurAvant;
            rTop = tTop + tH + HauteurApres;
            // Placed from the bottom up: the information is anchored to the page's lower edge and
            // the answers fill the space between it and the title.
            iTop = bas - iH - EspaceIndic;
            rH = iTop - rTop - HauteurApresReponse;
            break;
        }
        PanelInfo->setGeometry(gauche, iTop, largeur, iH);
    } else {
        tTop = P.top() + HauteurAvant;
        rTop = tTop + tH + HauteurApres;
        rH = bas - rTop - HauteurApresReponse;
    }
    if (defil != nullptr)
        defil->setVisible(!MInfo->isHidden());
    PanelRichEdit->setGeometry(gauche, tTop, largeur, tH);
    // On a low page the computed height can fall below zero; the answers are then given no height.
    PanelReponses->setGeometry(gauche, rTop, largeur, qMax(0, rH));

    if (lb_Choix2 != nullptr && !lb_Choix2->isHidden()) {
        // Leaves on the right the same margin as the list has on the left, and at the bottom the
        // same as `Edit2` has at the top.
        lb_Choix2->resize(Nb2->width() - 2 * lb_Choix2->x(), Nb2->height() - lb_Choix2->y() - Edit2->y());
    }
    // The classic answer area takes the height left below the splitter's position. Its own resize
    // filter then adjusts `Edit1` and `Memo1`.
    Panel3->resize(OvcSplitter2->width(), qMax(0, OvcSplitter2->height() - OvcSplitter2->Position()));
}

void TFoPrinc::ChargeListeModeles(const QString& Rep)
{
    LesModeles.clear();
    cbModelePCG->clear();
    // Names and files are added in step so that one index serves both lists. The folder is kept in
    // `FRepModele`, where the frame pictures of a model are looked for.
    for (const TModeleListe& m : ListeModeles(Rep)) {
        cbModelePCG->addItem(m.nom);
        LesModeles << m.fichier;
    }
    FRepModele = Rep;
}

void TFoPrinc::cbModelePCGChange()
{
    const qint32 i = cbModelePCG->currentIndex();
    // An empty selection has index -1 and shows nothing new.
    if (i >= 0 && i < LesModeles.size())
        AfficherLeCadreGraphique(LesModeles[i]);
}

void TFoPrinc::AppliqueModeleParDefaut(const QString& Nom)
{
    // A known name wins. An empty or unknown one falls back on the kept copy of a model, and if
    // that file does not exist the presentation stays as it is.
    const qint32 i = Nom.isEmpty() ? -1 : cbModelePCG->findText(Nom);
    if (i >= 0) {
        cbModelePCG->setCurrentIndex(i);
        // Called by hand because setting the index in code does not emit `activated`.
        cbModelePCGChange();
        return;
    }
    const QString copie = FichierCopieModele();
    if (FileExists(copie))
        AfficherLeCadreGraphique(copie);
}

void TFoPrinc::Optimal1Click()
{
    // Adds the maximised flag and leaves the other state flags alone.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFoPrinc::N640x4802Click()
{
    // The window leaves its maximised or full-screen state first, so that the size that follows
    // applies to a normal window.
    setWindowState(Qt::WindowNoState);
    resize(640, 480);
}

void TFoPrinc::N800x600Execute()
{
    setWindowState(Qt::WindowNoState);
    resize(800, 600);
}

void TFoPrinc::N1024x768Execute()
{
    setWindowState(Qt::WindowNoState);
    resize(1024, 768);
}

namespace {

// The width a single-line answer edit takes: room for its longest answer
// and three more letters, but never past the notebook less its margins.
void LargeurChampCadre(QLineEdit* edit, QWidget* memo, const QWidget* mesureur, const QWidget* notebook)
{
    const qint32 lettre = QFontMetrics(mesureur->font()).horizontalAdvance(QLatin1Char('L'));
    // With a letter 8 wide and a limit of 10 characters the field wants 8 x 13 = 104 pixels; in a
    // notebook 300 wide with the field at x = 20 it may take up to 260, so it gets 104. The 64-bit
    // product and the cap keep a very large `maxLength` from overflowing.
    const qint32 longueur = qint32(qMin<qint64>(qint64(lettre) * (edit->maxLength() + 3), 1 << 20));
    const qint32 largeur = qMax(0, qMin(longueur, notebook->width() - 2 * edit->x()));
    edit->resize(largeur, edit->height());
    // The memo takes the same width, so the two line up.
    memo->resize(largeur, memo->height());
}

} // namespace

void TFoPrinc::Panel3Resize()
{
    LargeurChampCadre(Edit1, Memo1, Pb_0, Nb);
}

void TFoPrinc::PanelReponsesResize()
{
    LargeurChampCadre(Edit2, Memo2, Pb_0, Nb2);
}

void TFoPrinc::OvcSplitter2Resize()
{
    // Remembers where the splitter stands each time it is resized.
    TailleOvcSplit2 = OvcSplitter2->Position();
}
