#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;
class TFoPrinc;
class TListInt;
class TvultarParam;

// "Liste des questions à imprimer": the ordered screens the answer sheets
// print, one line "n - first title line" per screen.
class TListeQuestionImpr : public QDialog
{
    Q_OBJECT

public:
    explicit TListeQuestionImpr(TFoPrinc* Fenetre, QWidget* parent = nullptr);
    // Fills the list from ListQ; on OK ListQ takes the final order. True
    // only for OK, ListQ untouched otherwise.
    bool Execute(TvultarParam* aP, TListInt& ListQ);

    void OrdreInitialClick();
    void EffacerClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void ImprimanteClick();

    TvultarParam* Param = nullptr;
    QListWidget* ListBox1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* BtnOrdreInitial;
    QPushButton* BtnEffacer;
    QPushButton* BtnImprimante;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;

public slots:
    // An empty list closes neither way: "Order &Initial" restores it.
    void done(int r) override;

private:
    QString Ligne(qint32 n);
    // Takes the selected lines out (in order) and puts them back as one
    // selected block at `position` (bounded to the list).
    void DeplaceBloc(qint32 position);

    TFoPrinc* FFenetre;
};
