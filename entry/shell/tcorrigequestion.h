#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;
class TvultarParam;

// The question chooser of "Corriger des questions pour tous les individus":
// every question but the linked texts, several at a time.
class TCorrigeQuestion : public QDialog
{
    Q_OBJECT

public:
    explicit TCorrigeQuestion(QWidget* parent = nullptr);

    // Lists the questions of `Param1` (opened when it is not) and runs; true
    // on OK, the choice then in the selection of `ListBox1`.
    bool Execute(TvultarParam* Param1);

    QListWidget* ListBox1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // The main window's questionnaire; not owned.
    TvultarParam* P = nullptr;
};
