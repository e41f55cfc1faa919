#pragma once
#include "entry/shell/tfenetrereprise.h"

// Offered when a single-questionnaire study opens on a data file that
// already holds its respondent: check and send the answers again (1), start
// afresh (2, once the loss of the answers is confirmed) or leave (0).
class TRepriseUnique : public TFenetreReprise
{
    Q_OBJECT

public:
    explicit TRepriseUnique(QWidget* parent = nullptr);

    // The choice; `Txt` is the help line. Closing the window counts as
    // leaving (0).
    qint32 Execute(const QString& Txt);

protected:
    // Starting afresh loses the stored answers: it needs a second word.
    void BoutonClique(qint32 n) override;
};
