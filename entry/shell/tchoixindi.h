#pragma once
#include <memory>
#include <QDialog>

class QComboBox;
class QPushButton;
class QTreeWidget;
class TvultarParam;
class TvultarSaisie;

// The respondent chooser of the correction: one respondent's answers shown
// screen by screen, read through the dialog's own copy of the study.
class TChoixIndi : public QDialog
{
    Q_OBJECT

public:
    explicit TChoixIndi(QWidget* parent = nullptr);
    ~TChoixIndi() override;

    // `Nom` is the data file's full name; the chosen respondent (1-based),
    // -1 on cancel or when the file cannot be read.
    qint32 Execute(const QString& Nom);
    qint32 Individu() const { return FIndividu; }
    // Ignored outside 1..number of respondents.
    void SetIndividu(qint32 v);

    QComboBox* Cb;
    QTreeWidget* TreeView1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    std::unique_ptr<TvultarParam> Param1;
    std::unique_ptr<TvultarSaisie> Saisie1;

private:
    void ElargitAuxLignes();
    qint32 FIndividu = 0;
};
