#pragma once
#include "entry/shell/tdialogueligne.h"

// The one-line dialog in which the operator types an answer the list does
// not offer, or corrects one already added. Owners may replace the caption
// and `Label1`, and read `Edit1` after an OK.
class TDiaEnr : public TDialogueLigne
{
    Q_OBJECT

public:
    explicit TDiaEnr(QWidget* parent = nullptr);

    // `LeTexte` goes into the edit (empty for a new answer); true on OK.
    bool Execute(const QString& LeTexte);

public slots:
    // Closes with OK only when the edit holds something besides blanks;
    // otherwise beeps and stays open.
    void OKBtnClick();
};
