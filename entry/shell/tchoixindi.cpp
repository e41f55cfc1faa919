/*
 * Shows one respondent's answers at a time so that the user can pick the respondent to correct.
 * Execute opens the study, lists the respondent numbers, loads the first one and runs the
 * dialogue; each later pick goes through SetIndividu, which rebuilds the answer lines. FIndividu
 * follows the respondent last asked for and becomes the result on OK. The study stays open only
 * while Execute runs, since the answers are read from it on demand.
 */
#include "entry/shell/tchoixindi.h"

#include "platform/gardecommande.h"
#include "platform/titrefenetre.h"

#include "entry/options/tbouclelongue.h"
#include "entry/shell/boutonsdialogue.h"
#include "entry/shell/lecturecorrection.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

TChoixIndi::TChoixIndi(QWidget* parent)
    : QDialog(parent), Param1(std::make_unique<TvultarParam>()), Saisie1(std::make_unique<TvultarSaisie>())
{
    setObjectName(QStringLiteral("ChoixIndi"));
    setWindowTitle(QStringLiteral("Choix de l'individu"));
    // Saisie1 works on Param1 through a plain pointer. Param1 is declared first in the class, so
    // it is destroyed last and outlives its user.
    Saisie1->SetParam(Param1.get());
    auto* mise = new QGridLayout(this);
    mise->addWidget(new QLabel(QStringLiteral("Individu :"), this), 0, 0);
    Cb = new QComboBox(this);
    Cb->setObjectName(QStringLiteral("Cb"));
    mise->addWidget(Cb, 0, 1);
    mise->addWidget(new QLabel(QStringLiteral("Réponses :"), this), 1, 0, 1, 2);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    // Whole lines, scrolled sideways: the answers at their end are what
    // tells one respondent from another.
    TreeView1->header()->setStretchLastSection(false);
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The dialog opens as wide as its lines (up to a share of the screen).
    TreeView1->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    mise->addWidget(TreeView1, 2, 0, 1, 2);
    auto* boutons = LigneOKAnnuler(this, OKBtn, CancelBtn);
    mise->addLayout(boutons, 3, 0, 1, 2);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    // Entries count from 0 and respondents from 1: index 4 is respondent 5.
    connect(Cb, &QComboBox::activated, this,
            [this](int index) { GardeCommande([this, index] { SetIndividu(index + 1); }); });
    // Display only: a selected node lets go at once.
    connect(TreeView1, &QTreeWidget::itemSelectionChanged, this, [this] { TreeView1->clearSelection(); });
}

TChoixIndi::~TChoixIndi()
{
    lecturecorrection::FermeEtude(*Param1, *Saisie1);
}

qint32 TChoixIndi::Execute(const QString& Nom)
{
    qint32 resultat = -1;
    try {
        // A refused opening is thrown so that it ends like a failed read: result -1, then the
        // common closing below.
        if (!lecturecorrection::OuvreEtude(*Param1, *Saisie1, Nom))
            throw std::runtime_error("data file");
        const qint32 n = Saisie1->NbIndividus();
        TBoucleLongue boucle(n);
        for (qint32 i = 1; i <= n; ++i) {
            boucle.Avance(i);
            Cb->addItem(QString::number(i));
        }
        Cb->setCurrentIndex(0);
        // Changing the index from code does not emit activated, so the first respondent must be
        // loaded explicitly. This comes before the size adjustment, which needs the lines in
        // place.
        SetIndividu(1);
        AjusteAuContenuEtAuTitre(*this);
        if (exec() == 1)
            resultat = FIndividu;
    } catch (...) {
        resultat = -1;
    }
    lecturecorrection::FermeEtude(*Param1, *Saisie1);
    return resultat;
}

void TChoixIndi::SetIndividu(qint32 v)
{
    if (!Saisie1->Ouvert() || v < 1 || v > Saisie1->NbIndividus())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Set before the reading: if that fails, the number still matches the entry picked in the
    // drop-down.
    FIndividu = v;
    try {
        // Moves the study to this respondent first; the question objects read below then give that
        // respondent's answers.
        Saisie1->SetIndividu(v);
        TreeView1->clear();
        const qint32 ecrans = Param1->NbVraiChamps();
        for (qint32 i = 1; i <= ecrans; ++i) {
            TVultarQuestion* q = Param1->GetQuestionLien(i);
            if (q == nullptr)
                continue;
            const QString titre = q->GetTitre().Count() > 0 ? lecturecorrection::PremiereLigneTitre(*q)
                                                            : QStringLiteral("{Vide}");
            const QString texte = lecturecorrection::ReponseTexte(*q);
            const QString reponse = lecturecorrection::ResumeReponse(texte);
            auto* ligne = new QTreeWidgetItem({titre + QStringLiteral(" - ") + reponse});
            // The whole answer, when the line shows it cut.
            ligne->setToolTip(0, titre + QStringLiteral(" - ") + texte);
            TreeView1->addTopLevelItem(ligne);
        }
    } catch (...) {
    }
    // On the first load the dialogue is not shown yet and Execute sizes it afterwards; only later
    // changes of respondent need widening.
    if (isVisible())
        ElargitAuxLignes();
    QGuiApplication::restoreOverrideCursor();
}

// The column's width is asked through QAbstractItemView because QTreeView makes sizeHintForColumn
// protected. The scroll bar's width is added so that a vertical bar does not cover the line ends.
void TChoixIndi::ElargitAuxLignes()
{
    // Opened on respondent 1, the dialog was sized to its lines: another
    // respondent's longer answers would hide behind a scroll bar. The
    // dialog widens to them, up to nine tenths of its screen, and never
    // narrows while it is open.
    const int voulue = static_cast<QAbstractItemView*>(TreeView1)->sizeHintForColumn(0) +
                       TreeView1->verticalScrollBar()->sizeHint().width();
    const int manque = voulue - TreeView1->viewport()->width();
    if (manque <= 0)
        return;
    int largeur = width() + manque;
    // On a screen 1000 pixels wide the limit is 900: a dialogue of 800 that lacks 150 asks for 950
    // and gets 900.
    if (const QScreen* ecran = screen())
        largeur = qMin(largeur, ecran->availableGeometry().width() * 9 / 10);
    // The limit can fall below the present width when the user has already stretched the dialogue
    // further; it then keeps its size.
    if (largeur > width()) {
        resize(largeur, height());
        if (layout() != nullptr)
            layout()->activate();
    }
}
