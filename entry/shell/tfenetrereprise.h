#pragma once
#include <QDialog>

class QColor;
class QLabel;
class QWidget;
class QPushButton;
class QVBoxLayout;

// The grey band with centred text that heads and closes the pale dialogs of
// the end of entry (resume choices, send screen); `gras` makes the heading.
QLabel* BandeGriseFenetre(QWidget* parent, const char* nom, const QColor& texte, bool gras);
// Makes Dialogue one of those pale yellow modal pages and heads it with the
// bold title band `nom` reading `titre` (handed back in Titre); answers the
// page's layout, without margins, for the rest.
QVBoxLayout* PageJauneFenetre(QDialog* Dialogue, const char* nom, const QString& titre, QLabel*& Titre);

// The look shared by the two dialogs that offer to take up an interrupted
// respondent: a pale yellow page between a grey title band and a grey help
// band, a centred text and three wide buttons, each of which closes the
// dialog after recording its choice.
class TFenetreReprise : public QDialog
{
    Q_OBJECT

public:
    // The button chosen; 0 until one is.
    qint32 Btn = 0;

    QLabel* LabelTitre;
    QLabel* LabelTexte;
    QLabel* LabelAide;
    QPushButton* Btn1;
    QPushButton* Btn2;
    QPushButton* Btn0;

protected:
    TFenetreReprise(QWidget* parent, const QString& nom, const QString& caption, const QString& titre,
                    const QString& texte, const QString& texte1, const QString& texte2);
    // `Btn` when a button closed the dialog, 0 when it was closed otherwise.
    qint32 Lance();
    // Records `n` as the choice and closes the dialog.
    void Choisit(qint32 n);
    // Button `n` pressed; chooses it unless a dialog asks for more.
    virtual void BoutonClique(qint32 n) { Choisit(n); }
};
