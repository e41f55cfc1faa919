#pragma once
#include "platform/exception.h"

#include <QDialog>

SAISIE_DECLARE_EXCEPTION(EImageIllisible, Exception)

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A maximised viewer of a text file or a picture file, shown until OK.
class TStxTexte2 : public QDialog
{
    Q_OBJECT

public:
    explicit TStxTexte2(QWidget* parent = nullptr);

    // Shows the text file `Nom`; a missing or unreadable file shows nothing
    // and reports nothing.
    void Execute(const QString& Nom);
    // Shows the picture file `Nom`; nothing when it does not exist; a
    // picture that cannot be read raises EImageIllisible before the window
    // shows.
    void ExecuteB(const QString& Nom);

    QPlainTextEdit* Memo1;
    QLabel* Image1;
    QPushButton* OKBtn;

private:
    // Places `zone` and the button over the screen's width.
    void Dispose(QWidget* zone);
};
