#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;
class TImpressionRapport;

// The options of the findings report: what it prints, the priority levels
// it keeps and its margins. OK stays without effect while the lower level
// exceeds the upper one.
class TOptRap : public QDialog
{
    Q_OBJECT

public:
    explicit TOptRap(QWidget* parent = nullptr);

    // Loads the controls from the report, and on OK stores them back. True
    // on OK.
    bool Execute(TImpressionRapport& IR);

    QCheckBox *cbConstat, *cbObs, *cbConclu, *cbNum;
    QSpinBox *MinPrior, *MaxPrior, *MargH, *MargV;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
