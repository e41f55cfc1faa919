#pragma once
#include <QComboBox>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class TFoPrinc;
class TLaFicheSignaletique;

// The value of a closed question on a card: a read-only one keeps the value
// it was last given whatever the operator picks.
class TMonCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit TMonCombo(QWidget* parent = nullptr);
    // Selects the item equal to `Texte` (none when absent) and keeps it as
    // the value a read-only combo goes back to.
    void SetReponse(const QString& Texte);
    bool ReadOnly = false;
    QString DefValeur;
};

// An identity card: a small window floating over the main window with the
// answers of chosen questions of the current respondent, shown on its
// trigger questions; closing it only hides it until it is asked for again.
class TInfoQuest : public QWidget
{
    Q_OBJECT

public:
    explicit TInfoQuest(TFoPrinc& Principale);

    void Init(const TLaFicheSignaletique& Definition);
    // Refreshes the values and shows the card when the current question
    // triggers it (and the operator has not closed it); true when it is to
    // be shown.
    bool MAJ();
    bool Icone() const { return Ficone; }
    void SetIcone(bool Value);
    qint32 Ancre() const { return FAncre; }
    void SetAncre(qint32 Value);
    // Puts the card at its anchor of the main window.
    void Place();

    void BtnModifierClick();
    void BtnValiderClick();

    QScrollArea* ScrollBox1;
    QWidget* Contenu;
    QPushButton* BtnModifier;
    QPushButton* BtnValider;
    QList<QLabel*> LesTitres;
    QList<QWidget*> LesObjects;
    QList<qint32> QuestionsAutorises;
    qint32 MaxHeight = 240;
    qint32 MaxWidth = 320;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFoPrinc& FPrincipale;
    bool Ficone = false;
    qint32 FAncre = 3;
};
