/*
 * Runs a modal choice between a new data-file code and one already used by the study. Execute
 * refills the list of existing codes, disables that choice when there are none, and reports
 * whether the dialogue ended with OK. The OK handler turns the checked option into a code and
 * stores it in the hidden Edit1, where the caller reads it once Execute has returned true.
 */
#include "entry/shell/tchangedonnee.h"

#include "base/fileoperations.h"
#include "entry/shell/boutonsdialogue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

TChangeDonnee::TChangeDonnee(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangeDonnee"));
    setWindowTitle(QStringLiteral("Fichier de données"));
    auto* mise = new QGridLayout(this);
    RadioButton1 = new QRadioButton(QStringLiteral("Choisir un nouveau fichier de données (S###) :"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 999);
    SpinEdit1->setValue(1);
    RadioButton2 = new QRadioButton(QStringLiteral("Choisir un fichier existant :"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();
    mise->addWidget(RadioButton1, 0, 0);
    mise->addWidget(SpinEdit1, 0, 1);
    mise->addWidget(RadioButton2, 1, 0);
    mise->addWidget(ComboBox1, 1, 1);
    auto* boutons = LigneOKAnnuler(this, OKBtn, CancelBtn);
    mise->addLayout(boutons, 2, 0, 1, 2);
    // Touching a value control checks its radio button. The list uses activated, which only a
    // user's pick emits, so filling it in Execute does not change the option.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { RadioButton1->setChecked(true); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { RadioButton2->setChecked(true); });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // The number is padded to three digits: 7 gives "S007". The spin box's range of 1 to 999
        // keeps every new code at four characters.
        Edit1->setText(RadioButton1->isChecked()
                           ? QStringLiteral("S%1").arg(SpinEdit1->value(), 3, 10, QLatin1Char('0'))
                           : ComboBox1->currentText());
        done(1);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}

bool TChangeDonnee::Execute(const QString& Nom)
{
    ComboBox1->clear();
    for (const QString& fichier : ListeFichiersDonnees(Nom)) {
        // Only what follows the last dot is listed: a file "Etude.S012" shows as "S012".
        const qsizetype point = fichier.lastIndexOf(QLatin1Char('.'));
        ComboBox1->addItem(point < 0 ? QString() : fichier.mid(point + 1));
    }
    const bool existants = ComboBox1->count() > 0;
    RadioButton2->setEnabled(existants);
    ComboBox1->setEnabled(existants);
    if (existants)
        ComboBox1->setCurrentIndex(0);
    return exec() == 1;
}
