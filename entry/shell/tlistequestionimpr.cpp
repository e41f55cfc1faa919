/*
 * Lets the operator choose and order the screens to print, with the lines of the list widget as
 * the working state. Execute fills the list from the caller's numbers, runs the dialog and, on OK,
 * reads the numbers back out of the lines, so the format Ligne writes is also the one Execute
 * parses. The erase and arrow buttons work on the selected lines, while the initial-order button
 * rebuilds the list from Param, which Execute sets.
 */
#include "entry/shell/tlistequestionimpr.h"

#include "base/tlistint.h"
#include "entry/screens/clavierdialogue.h"
#include "entry/shell/tfoprinc.h"
#include "platform/gardecommande.h"
#include "platform/tstringlist.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TListeQuestionImpr::TListeQuestionImpr(TFoPrinc* Fenetre, QWidget* parent)
    : QDialog(parent), FFenetre(Fenetre)
{
    setObjectName(QStringLiteral("ListeQuestionImpr"));
    ClavierDialogue::EntreeSurBoutonFocalise(this);
    setWindowTitle(QStringLiteral("Liste des questions à imprimer"));
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(new QLabel(QStringLiteral("Liste des questions à imprimer dans l'ordre:"), this));
    auto* centre = new QHBoxLayout;
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    centre->addWidget(ListBox1, 1);
    auto* fleches = new QVBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("▲"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QPushButton(QStringLiteral("▼"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    fleches->addStretch();
    fleches->addWidget(SpeedButton1);
    fleches->addWidget(SpeedButton2);
    fleches->addStretch();
    centre->addLayout(fleches);
    mise->addLayout(centre, 1);
    auto* boutons = new QHBoxLayout;
    const auto bouton = [this, boutons](const char* nom, const QString& legende) {
        auto* b = new QPushButton(legende, this);
        b->setObjectName(QString::fromLatin1(nom));
        // A push button in a dialog is auto-default and would take the default role from OK when
        // focused, so this is turned off for the whole row.
        b->setAutoDefault(false);
        boutons->addWidget(b);
        return b;
    };
    OKBtn = bouton("OKBtn", QStringLiteral("&OK"));
    OKBtn->setDefault(true);
    CancelBtn = bouton("CancelBtn", QStringLiteral("&Annuler"));
    BtnOrdreInitial = bouton("BtnOrdreInitial", QStringLiteral("Order &Initial"));
    BtnEffacer = bouton("BtnEffacer", QStringLiteral("&Effacer"));
    BtnImprimante = bouton("BtnImprimante", QStringLiteral("&Imprimante"));
    mise->addLayout(boutons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOrdreInitial, &QPushButton::clicked, this,
            CommandeGardee(this, &TListeQuestionImpr::OrdreInitialClick));
    connect(BtnEffacer, &QPushButton::clicked, this, CommandeGardee(this, &TListeQuestionImpr::EffacerClick));
    connect(BtnImprimante, &QPushButton::clicked, this,
            CommandeGardee(this, &TListeQuestionImpr::ImprimanteClick));
    connect(SpeedButton1, &QPushButton::clicked, this,
            CommandeGardee(this, &TListeQuestionImpr::SpeedButton1Click));
    connect(SpeedButton2, &QPushButton::clicked, this,
            CommandeGardee(this, &TListeQuestionImpr::SpeedButton2Click));
}

// The number comes first and is followed by a space because Execute recovers it from there: screen
// 12 titled "Age" gives "12 - Age". Without Param or a question the title stays empty.
QString TListeQuestionImpr::Ligne(qint32 n)
{
    QString titre;
    if (Param != nullptr)
        if (TVultarQuestion* q = Param->GetQuestionLien(n); q != nullptr && q->FTitre.Count() > 0)
            titre = q->FTitre[0];
    // A screen without a title line shows its number alone.
    return QString::number(n) + QStringLiteral(" - ") + titre;
}

bool TListeQuestionImpr::Execute(TvultarParam* aP, TListInt& ListQ)
{
    // Set before the lines are built, since Ligne looks the titles up in it.
    Param = aP;
    ListBox1->clear();
    for (int i = 0; i < ListQ.Count(); ++i)
        ListBox1->addItem(Ligne(ListQ.GetEntier(i)));
    if (exec() != QDialog::Accepted)
        return false;
    ListQ.Clear();
    // Only the text before the first space is converted, so "12 - Age du client" gives 12 whatever
    // the title contains.
    for (int i = 0; i < ListBox1->count(); ++i)
        ListQ.Add(ListBox1->item(i)->text().section(QLatin1Char(' '), 0, 0).toInt());
    return true;
}

void TListeQuestionImpr::done(int r)
{
    // Both accept() and reject() end in done(), so returning here keeps exec() running, and
    // Execute cannot write back an empty list on OK.
    if (ListBox1->count() == 0)
        return;
    QDialog::done(r);
}

void TListeQuestionImpr::OrdreInitialClick()
{
    ListBox1->clear();
    const qint32 n = Param != nullptr ? Param->NbVraiChamps() : 0;
    for (qint32 i = 1; i <= n; ++i)
        ListBox1->addItem(Ligne(i));
}

void TListeQuestionImpr::EffacerClick()
{
    qint32 premier = -1;
    // Going from the bottom up keeps the indexes still to be visited valid and leaves `premier` at
    // the topmost erased line.
    for (qint32 i = ListBox1->count() - 1; i >= 0; --i)
        if (ListBox1->item(i)->isSelected()) {
            premier = i;
            // takeItem gives up the list's ownership of the item, so it must be deleted here.
            delete ListBox1->takeItem(i);
        }
    if (premier < 0)
        return;
    ListBox1->clearSelection();
    // The line above the topmost erased one becomes current without being selected: erasing rows 2
    // and 4 makes row 1 current.
    ListBox1->setCurrentRow(premier - 1, QItemSelectionModel::NoUpdate);
    if (premier == 0)
        ListBox1->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
}

void TListeQuestionImpr::DeplaceBloc(qint32 position)
{
    QList<QListWidgetItem*> bloc;
    // Taken from the bottom up so that removals do not shift the rows still to be read; prepending
    // restores the top-to-bottom order.
    for (qint32 i = ListBox1->count() - 1; i >= 0; --i)
        if (ListBox1->item(i)->isSelected())
            bloc.prepend(ListBox1->takeItem(i));
    // The count no longer includes the block: with two of four lines taken out, the highest
    // position is 2, the end of the list.
    position = qBound(0, position, qint32(ListBox1->count()));
    ListBox1->clearSelection();
    for (qint32 k = 0; k < bloc.size(); ++k) {
        ListBox1->insertItem(position + k, bloc[k]);
        // An item can only be selected once it is in a list. Keeping the block selected lets the
        // next arrow click move it again.
        bloc[k]->setSelected(true);
    }
}

void TListeQuestionImpr::SpeedButton1Click()
{
    // No line above the first selected one is selected, so its index holds with or without the
    // block. In A B C D with B and D selected, i is 1 and the block goes to 0, giving B D A C.
    for (qint32 i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected()) {
            DeplaceBloc(qMax(0, i - 1));
            return;
        }
}

void TListeQuestionImpr::SpeedButton2Click()
{
    // In A B C D with B and D selected, i is 1 and position 2 gives A C B D.
    for (qint32 i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected()) {
            // One position below where the block started, counted in the
            // list without the block: after the line that followed it.
            DeplaceBloc(i + 1);
            return;
        }
}

void TListeQuestionImpr::ImprimanteClick()
{
    FFenetre->SPrinterSetupDialog1Execute();
}
