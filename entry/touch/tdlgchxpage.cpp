/*
 * Lists the elements that follow page breaks and returns the index of the one picked. The index
 * travels in the item's user data, since skipped breaks make list rows differ from positions in
 * LiPage.
 */
#include "entry/touch/tdlgchxpage.h"

#include "base/tlistint.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

TDlgChxPage::TDlgChxPage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgChxPage"));
    setWindowTitle(QStringLiteral("Acces direct à une question"));
    LBQuest = new QListWidget(this);
    LBQuest->setObjectName(QStringLiteral("LBQuest"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* grille = new QGridLayout(this);
    grille->addWidget(LBQuest, 0, 0, 1, 2);
    grille->addWidget(OKBtn, 1, 0);
    grille->addWidget(CancelBtn, 1, 1);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

qint32 TDlgChxPage::execute(const TLDVNode& LesNodes, const TListInt& LiPage)
{
    LBQuest->clear();
    for (int i = 0; i < LiPage.Count(); ++i) {
        const qint32 v = LiPage.GetEntier(i);
        // A break at 4 offers element 5; one after the last element offers nothing. The test for
        // 2147483647 must come before v + 1, which would overflow.
        if (v < 0 || v == 2147483647 || v + 1 >= LesNodes.Count())
            continue;
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 - %2").arg(v + 1).arg(LesNodes.GetObjetDV(v + 1)->Libelle()), LBQuest);
        item->setData(Qt::UserRole, v + 1);
    }
    // OK without a current item counts as a cancel, so the caller gets -1 in both cases.
    if (exec() != QDialog::Accepted || !LBQuest->currentItem())
        return -1;
    return LBQuest->currentItem()->data(Qt::UserRole).toInt();
}
