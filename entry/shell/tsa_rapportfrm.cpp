/*
 * Edits the notes of one TDekdiv in a modal window. Execute copies its fields into the controls,
 * runs the dialog and copies them back only on result 1, so a cancelled edit leaves the item
 * untouched. Line ends are converted both ways, since the item uses CR LF and the editors a single
 * LF.
 */
#include "entry/shell/tsa_rapportfrm.h"

#include "questionnaire/tdekdiv.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString RapportFrmVersMemo(const QString& s)
{
    QString t = s;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Expects bare LFs, as toPlainText gives them: "a\nb" becomes "a\r\nb". A text already holding CR
// LF would get a second CR.
QString RapportFrmDepuisMemo(const QString& s)
{
    QString t = s;
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

TSa_RapportFrm::TSa_RapportFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Sa_RapportFrm"));
    setWindowTitle(QStringLiteral("Rapport"));
    auto* mise = new QVBoxLayout(this);
    // Builds a captioned editor and adds it to the layout, so the order of the calls is the order
    // on screen.
    const auto memo = [&](const char* nom, const QString& legende) {
        auto* l = new QLabel(legende, this);
        auto* m = new QPlainTextEdit(this);
        m->setObjectName(QString::fromLatin1(nom));
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        l->setBuddy(m);
        mise->addWidget(l);
        mise->addWidget(m);
        return m;
    };
    Memo1 = memo("Memo1", QStringLiteral("Constat :"));
    Memo2 = memo("Memo2", QStringLiteral("Observation ou Action corrective :"));
    auto* bas = new QHBoxLayout;
    auto* niveau = new QLabel(QStringLiteral("Niveau de priorité :"), this);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 5);
    niveau->setBuddy(SpinEdit1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    bas->addWidget(niveau);
    bas->addWidget(SpinEdit1);
    bas->addStretch();
    bas->addWidget(OKBtn);
    bas->addWidget(CancelBtn);
    mise->addLayout(bas);
    // Execute accepts only 1; 2, or the 0 of Escape, counts as cancelled.
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}

bool TSa_RapportFrm::Execute(TDekdiv& dd)
{
    Memo1->setPlainText(RapportFrmVersMemo(dd.FConstat));
    Memo2->setPlainText(RapportFrmVersMemo(dd.FObservation));
    // The spin box clamps to 1..5, so a level of 0 shows as 1 and is stored as 1 on OK.
    SpinEdit1->setValue(dd.FNiveau);
    if (exec() != 1)
        return false;
    dd.FConstat = RapportFrmDepuisMemo(Memo1->toPlainText());
    dd.FObservation = RapportFrmDepuisMemo(Memo2->toPlainText());
    dd.FNiveau = quint8(SpinEdit1->value());
    return true;
}
