#pragma once
#include "entry/shell/tdialogueligne.h"

// Asks the password a study's document requires for entry; the owner
// compares the text of `Edit1`.
class TAskPwd : public TDialogueLigne
{
    Q_OBJECT

public:
    explicit TAskPwd(QWidget* parent = nullptr);
    // True on OK.
    bool Execute();
};
