/*
 * Adds a check of the typed text to the one-line dialog it derives from. The base class connects
 * Annuler alone, so OK is wired here to OKBtnClick.
 */
#include "entry/shell/tdiaenr.h"

#include "base/textfunctions.h"
#include "platform/beeper.h"
#include "platform/gardecommande.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TDiaEnr::TDiaEnr(QWidget* parent)
    : TDialogueLigne(parent, QStringLiteral("DiaEnr"), QStringLiteral("Enrichissement"),
                     QStringLiteral("Ajouter une réponse non proposée :"), false)
{
    Label1->setWordWrap(false);
    connect(OKBtn, &QPushButton::clicked, this, CommandeGardee(this, &TDiaEnr::OKBtnClick));
}

bool TDiaEnr::Execute(const QString& LeTexte)
{
    Edit1->setText(LeTexte);
    return exec() == 1;
}

void TDiaEnr::OKBtnClick()
{
    if (SupprimeBlancs(Edit1->text()).isEmpty()) {
        Beep();
        return;
    }
    // `Edit1` keeps its text as typed, since blanks are removed from the tested copy alone.
    done(1);
}
