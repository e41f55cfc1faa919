/*
 * Edits the report's print options in a modal dialog. The constructor builds the check boxes and
 * bounded number fields; Execute then loads them from the caller's TImpressionRapport, runs the
 * dialog and copies them back only when it ends with 1. Any other result leaves the caller's
 * options as they were.
 */
#include "entry/shell/toptrap.h"

#include "entry/options/timpressionrapport.h"
#include "entry/shell/boutonsdialogue.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TOptRap::TOptRap(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptRap"));
    setWindowTitle(QStringLiteral("Options d'impression du rapport"));
    auto* mise = new QVBoxLayout(this);
    const auto coche = [&](const char* nom, const QString& legende) {
        auto* c = new QCheckBox(legende, this);
        c->setObjectName(QString::fromLatin1(nom));
        mise->addWidget(c);
        return c;
    };
    cbConstat = coche("cbConstat", QStringLiteral("Imprimer les constats"));
    cbObs = coche("cbObs", QStringLiteral("Imprimer les observations"));
    cbConclu = coche("cbConclu", QStringLiteral("Imprimer la conclusion"));
    cbNum = coche("cbNum", QStringLiteral("Numéroter les questions"));
    auto* grille = new QGridLayout;
    // Puts the label in the given column and its field in the next, so pairs at columns 0 and 2
    // fill the four columns that the headings span.
    const auto spin = [&](const char* nom, const QString& legende, int min, int max, int ligne, int colonne) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(nom));
        s->setRange(min, max);
        auto* l = new QLabel(legende, this);
        l->setBuddy(s);
        grille->addWidget(l, ligne, colonne);
        grille->addWidget(s, ligne, colonne + 1);
        return s;
    };
    grille->addWidget(new QLabel(QStringLiteral("Impimer les constats, observations et conclusions :"), this),
                      0, 0, 1, 4);
    MinPrior = spin("MinPrior", QStringLiteral("entre"), 1, 5, 1, 0);
    MaxPrior = spin("MaxPrior", QStringLiteral("et"), 1, 5, 1, 2);
    grille->addWidget(new QLabel(QStringLiteral("Marges :"), this), 2, 0, 1, 4);
    MargH = spin("MargH", QStringLiteral("Horizontale"), 0, 1000, 3, 0);
    MargV = spin("MargV", QStringLiteral("Verticale"), 0, 1000, 3, 2);
    mise->addLayout(grille);
    auto* boutons = LigneOKAnnuler(this, OKBtn, CancelBtn);
    mise->addLayout(boutons);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // With a lower bound above the upper one, such as 4 and 2, the click does nothing and the
        // dialog stays open for correction.
        if (MinPrior->value() <= MaxPrior->value())
            done(1);
    });
    // Execute tests only for 1, so 2 counts as a cancel, as does the 0 that Escape gives.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}

bool TOptRap::Execute(TImpressionRapport& IR)
{
    cbConstat->setChecked(IR.Constat);
    cbObs->setChecked(IR.Observation);
    cbConclu->setChecked(IR.Conclusion);
    cbNum->setChecked(IR.IncludeQnNo);
    // A spin box pulls a value into its range, so a level of 0 shows as 1, and OK then stores 1.
    MinPrior->setValue(IR.NivDep);
    MaxPrior->setValue(IR.NivArr);
    MargH->setValue(IR.MargeH);
    MargV->setValue(IR.MargeV);
    if (exec() != 1)
        return false;
    IR.Constat = cbConstat->isChecked();
    IR.Observation = cbObs->isChecked();
    IR.Conclusion = cbConclu->isChecked();
    IR.IncludeQnNo = cbNum->isChecked();
    IR.NivDep = MinPrior->value();
    IR.NivArr = MaxPrior->value();
    IR.MargeH = MargH->value();
    IR.MargeV = MargV->value();
    return true;
}
