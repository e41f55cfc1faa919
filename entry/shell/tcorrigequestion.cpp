/*
 * Builds a modal list of questions and tells the caller whether the operator confirmed it. The
 * constructor ties the two buttons to results 1 and 2. Execute refills the list from the
 * questionnaire at each call and returns true for result 1 alone.
 */
#include "entry/shell/tcorrigequestion.h"

#include "entry/shell/boutonsdialogue.h"
#include "entry/shell/lecturecorrection.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TCorrigeQuestion::TCorrigeQuestion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CorrigeQuestion"));
    setWindowTitle(QStringLiteral("Corriger une question"));
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(new QLabel(QStringLiteral("Question :"), this));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mise->addWidget(ListBox1);
    auto* boutons = LigneOKAnnuler(this, OKBtn, CancelBtn);
    mise->addLayout(boutons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}

bool TCorrigeQuestion::Execute(TvultarParam* Param1)
{
    P = Param1;
    if (!P->EstOuvert())
        P->SetEstOuvert(true);
    ListBox1->clear();
    for (qint32 i = 1; i <= P->NBChamps(); ++i) {
        TVultarQuestion* q = P->GetQuestion(i);
        if (q == nullptr || lecturecorrection::EstTexteLie(q))
            continue;
        // The number shown is the question's own, counted from 1, not the row: if question 2 is a
        // linked text, the second row reads "3 - ...".
        ListBox1->addItem(QString::number(i) + QStringLiteral(" - ") +
                          lecturecorrection::PremiereLigneTitre(*q));
    }
    // Escape yields 0 and Annuler 2, so both return false.
    return exec() == 1;
}
