#pragma once
#include "entry/shell/tfenetrereprise.h"

// Offered when a study opens with a respondent left half-entered: go on
// where the entry stopped (1), start a new respondent (2) or leave (0).
class TPoursuite : public TFenetreReprise
{
    Q_OBJECT

public:
    explicit TPoursuite(QWidget* parent = nullptr);

    // The choice; closing the window counts as leaving (0). `n` is the
    // respondent, `Fichier` the data file it is taken up in: both are named,
    // since a study's data files share their resume point's files.
    qint32 Execute(qint32 n, const QString& Fichier);
};
