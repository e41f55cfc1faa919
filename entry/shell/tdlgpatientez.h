#pragma once
#include <QDialog>

class QLabel;
class TMarlMeter;

// The please-wait window of long loops over respondents. Owners drive
// `Meter` directly and release the window when the loop ends.
class TDlgPatientez : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgPatientez(QWidget* parent = nullptr);

    // Caption `Titre`, meter maximum `ValMax` (ignored at or below 0), value
    // 0; shown beside the owner, not modally.
    void Execute(const QString& Titre, qint32 ValMax);

    QLabel* LSousTitre;
    TMarlMeter* Meter;
    QLabel* Label1;
};
