#pragma once
#include <QDialog>

class QPushButton;
class QTextEdit;
class TLDVNode;
class TVultarGrid2;
class TvultarParam;

// The spreadsheet correction: the whole data file in a sheet whose edited
// cells are written back as soon as the operator confirms them (a move,
// Enter, Tab, leaving the sheet). Escape first drops the cell being typed;
// closing with a cell typed and not confirmed asks.
class TCorrectionTableur : public QDialog
{
    Q_OBJECT

public:
    explicit TCorrectionTableur(QWidget* parent = nullptr);

    // `s` is the data file's full name, `Re` the main window's rich-text
    // converter kept for the sheet, `Document` the study's document when
    // there is one (its screens route the sheet), `Modele` the window's
    // questionnaire of the study (its score rules score the sheet's computed
    // cells); true on OK.
    bool Execute(const QString& s, QTextEdit* Re, TLDVNode* Document = nullptr,
                 const TvultarParam* Modele = nullptr);

    TVultarGrid2* Etg;
    QPushButton* OKBtn;
    QTextEdit* FRichEditConvert = nullptr;

protected:
    void reject() override;

private:
    // The focus left the sheet on a value it refused: the click that took
    // it (on OK) does not close the sheet.
    bool FRefusEnSortie = false;
};
