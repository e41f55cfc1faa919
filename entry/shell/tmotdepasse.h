#pragma once
#include "entry/shell/tdialogueligne.h"

// The prompt for the password of a study.
class TMotDePasse : public TDialogueLigne
{
    Q_OBJECT

public:
    explicit TMotDePasse(QWidget* parent = nullptr);

    // True when the operator did not give the study's password `s` (neither
    // case nor French accents count); cancelling counts as a wrong password.
    // A wrong password has been reported when this returns.
    bool Execute(const QString& s);
};
