/*
 * Lets the user choose between the current respondent and one picked by number, then has the main
 * window print that answer sheet. Execute stores the print settings in the fields before running
 * the dialog modally, because OKBtnClick takes no arguments and reads them from there. Printing
 * therefore happens inside exec(), before Execute returns.
 */
#include "entry/shell/ttrifichereponse.h"

#include "entry/shell/boutonsdialogue.h"
#include "entry/shell/tfoprinc.h"
#include "platform/gardecommande.h"
#include "respondents/tvultarsaisie.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TTriFicheReponse::TTriFicheReponse(TFoPrinc* Fenetre, QWidget* parent) : QDialog(parent), FFenetre(Fenetre)
{
    setObjectName(QStringLiteral("TriFicheReponse"));
    setWindowTitle(QStringLiteral("Fiche de réponse"));
    auto* mise = new QVBoxLayout(this);
    auto* groupe = new QGroupBox(QStringLiteral(" Individu à imprimer "), this);
    auto* miseGroupe = new QVBoxLayout(groupe);
    RadioButton1 = new QRadioButton(QStringLiteral("L'individu courant"), groupe);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Un autre individu"), groupe);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    SpinEdit1 = new QSpinBox(groupe);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setEnabled(false);
    miseGroupe->addWidget(RadioButton1);
    auto* autre = new QHBoxLayout;
    autre->addWidget(RadioButton2);
    autre->addWidget(SpinEdit1);
    miseGroupe->addLayout(autre);
    mise->addWidget(groupe);
    auto* boutons = LigneOKAnnuler(this, OKBtn, CancelBtn);
    mise->addLayout(boutons);
    // The number box follows the second radio button; it starts disabled to match the first one
    // being checked.
    connect(RadioButton2, &QRadioButton::toggled, SpinEdit1, &QSpinBox::setEnabled);
    connect(OKBtn, &QPushButton::clicked, this, CommandeGardee(this, &TTriFicheReponse::OKBtnClick));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TTriFicheReponse::Execute(bool aCorrect, bool aScore, qint32, const QString& aLeFichier,
                               TvultarSaisie* Saisie, bool aSur20)
{
    Correct = aCorrect;
    Score = aScore;
    LeFichier = aLeFichier;
    Sa = Saisie;
    Sur20 = aSur20;
    // With 40 respondents the range is 1 to 40; a null Saisie or a count of zero still gives 1 to
    // 1.
    SpinEdit1->setRange(1, qMax(1, Sa != nullptr ? Sa->NombreIndividu() : 1));
    SpinEdit1->setValue(1);
    return exec() == QDialog::Accepted;
}

void TTriFicheReponse::OKBtnClick()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Another respondent is printed from a reading of its own: the one
    // being entered stays as it is.
    const qint32 individu = RadioButton1->isChecked() || Sa == nullptr ? -1 : SpinEdit1->value();
    const bool imprime =
        FFenetre->ImprimeFicheReponses(Sa, LeFichier, QString(), nullptr, Sur20, Score, Correct, individu);
    QGuiApplication::restoreOverrideCursor();
    // Reached whatever the printing returned, so a true from Execute means OK was pressed, not
    // that a sheet came out.
    accept();
    // The current respondent, -1 here, is reported as 0, 0, 1; respondent 7 as 7, 7, 1.
    if (imprime)
        FFenetre->DitFinImpression(qMax(0, individu), qMax(0, individu), 1);
}
