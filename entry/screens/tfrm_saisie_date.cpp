/*
 * Builds a small modal dialog around a month calendar and turns the day picked into a text and an
 * integer. The constructor lays out the widgets and resets the day and month order; the caller
 * then sets the options and runs Execute, which preselects a day and blocks until the dialog
 * closes. The OK handler fills both results just before accepting, so after a cancel they still
 * hold their earlier values.
 */
#include "entry/screens/tfrm_saisie_date.h"

#include "platform/clock.h"
#include "platform/gardecommande.h"
#include "platform/regionalsettings.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QToolButton>

Tfrm_Saisie_Date::Tfrm_Saisie_Date(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_Saisie_Date"));
    setWindowTitle(QStringLiteral("Saisie d'une date"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(350, 163);

    Cal = new QCalendarWidget(this);
    Cal->setObjectName(QStringLiteral("Cal"));
    Cal->setGeometry(4, 4, 260, 155);
    Cal->setFirstDayOfWeek(Qt::Monday);
    Cal->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    Cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(275, 5, 70, 24);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, CommandeGardee(this, &Tfrm_Saisie_Date::Button1Click));

    Button2 = new QPushButton(QStringLiteral("&Annuler"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(275, 37, 70, 24);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

void Tfrm_Saisie_Date::FormCreate()
{
    DateAmeric = false;
}

void Tfrm_Saisie_Date::SetAnneeVisible(bool Value)
{
    FAnneeVisible = Value;
    // The year button is an internal child of QCalendarWidget, reached by its object name. If Qt
    // does not provide it under that name, the flag alone changes and the results still leave the
    // year out.
    if (auto* annee = Cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")))
        annee->setVisible(Value);
}

bool Tfrm_Saisie_Date::Execute(const QString& D)
{
    QDate date;
    if (!RegionalSettings::Current().TryStrToDate(D, date) || !date.isValid())
        date = Today();
    Cal->setSelectedDate(date);
    return exec() == QDialog::Accepted;
}

void Tfrm_Saisie_Date::Button1Click()
{
    const QDate date = Cal->selectedDate();
    const int d = date.day();
    const int m = date.month();
    if (FAnneeVisible) {
        const int y = date.year();
        LaDate = DateAmeric ? QStringLiteral("%1/%2/%3").arg(m).arg(d).arg(y)
                            : QStringLiteral("%1/%2/%3").arg(d).arg(m).arg(y);
        // Packed this way, dates compare as integers in calendar order: 14 March 2023 gives 14 +
        // 300 + 20230000 = 20230314.
        DateVul = d + 100 * m + 10000 * y;
    } else {
        LaDate = QStringLiteral("%1/%2").arg(d).arg(m);
        // The fixed year keeps dates without a year comparable by month, then day: 14 March gives
        // 20010314.
        DateVul = d + 100 * m + 20010000;
    }
    accept();
}
