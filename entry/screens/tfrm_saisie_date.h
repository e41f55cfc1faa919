#pragma once
#include <QDialog>
#include <QString>

class QCalendarWidget;
class QPushButton;

// "Saisie d'une date": picks a date on a month calendar for a date field.
// The caller may hide the year or ask for the month first, runs Execute with
// the field's text and, on OK, reads the date as text and as an integer.
class Tfrm_Saisie_Date : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrm_Saisie_Date(QWidget* parent = nullptr);

    // Opens on `D` read with the short date format, on today when it is
    // not a date; true when closed with OK.
    bool Execute(const QString& D);

    // The calendar's year option: without it the date has no year.
    bool AnneeVisible() const { return FAnneeVisible; }
    void SetAnneeVisible(bool Value);

    QCalendarWidget* Cal;
    QPushButton* Button1;
    QPushButton* Button2;

    QString LaDate;
    // year * 10000 + month * 100 + day; a hidden year counts as 2001.
    qint32 DateVul = 0;
    bool DateAmeric = false;

private:
    void FormCreate();
    void Button1Click();

    bool FAnneeVisible = true;
};
