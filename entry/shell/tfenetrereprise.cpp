/*
 * Builds the pale modal dialogs from two free helpers and a base class that adds a text, three
 * buttons and a help band. The constructor heads the page through PageJauneFenetre, then stacks
 * the rest downwards in the layout it gets back. Lance runs the dialog: a click goes through the
 * virtual BoutonClique to Choisit, which stores the number in Btn and accepts, and Lance then
 * returns that number.
 */
#include "entry/shell/tfenetrereprise.h"

#include "entry/screens/clavierdialogue.h"
#include "platform/gardecommande.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QLabel* BandeGriseFenetre(QWidget* parent, const char* nom, const QColor& texte, bool gras)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nom));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    // A child label paints no background by default; without this the grey set below would not
    // show.
    l->setAutoFillBackground(true);
    l->setMargin(8);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    p.setColor(QPalette::WindowText, texte);
    l->setPalette(p);
    if (gras) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 4);
        l->setFont(f);
    }
    return l;
}

QVBoxLayout* PageJauneFenetre(QDialog* Dialogue, const char* nom, const QString& titre, QLabel*& Titre)
{
    Dialogue->setModal(true);
    QPalette page = Dialogue->palette();
    page.setColor(QPalette::Window, QColor(255, 255, 221));
    Dialogue->setPalette(page);
    Dialogue->setAutoFillBackground(true);

    auto* mise = new QVBoxLayout(Dialogue);
    mise->setContentsMargins(0, 0, 0, 0);
    Titre = BandeGriseFenetre(Dialogue, nom, Qt::yellow, true);
    Titre->setText(titre);
    mise->addWidget(Titre);
    return mise;
}

TFenetreReprise::TFenetreReprise(QWidget* parent, const QString& nom, const QString& caption,
                                 const QString& titre, const QString& texte, const QString& texte1,
                                 const QString& texte2)
    : QDialog(parent)
{
    setObjectName(nom);
    ClavierDialogue::EntreeSurBoutonFocalise(this);
    setWindowTitle(caption);
    auto* mise = PageJauneFenetre(this, "LabelTitre", titre, LabelTitre);

    LabelTexte = new QLabel(texte, this);
    LabelTexte->setObjectName(QStringLiteral("LabelTexte"));
    LabelTexte->setAlignment(Qt::AlignCenter);
    LabelTexte->setWordWrap(true);
    mise->addWidget(LabelTexte);

    const auto bouton = [&](const char* nomBouton, const QString& legende, qint32 n) {
        auto* b = new QPushButton(legende, this);
        b->setObjectName(QString::fromLatin1(nomBouton));
        // QDialog would otherwise let Enter press a button that does not have the focus.
        b->setAutoDefault(false);
        b->setMinimumWidth(360);
        // `n` is captured by value, as the click comes after this helper has returned.
        connect(b, &QPushButton::clicked, this, CommandeGardee(this, [this, n] { BoutonClique(n); }));
        auto* ligne = new QHBoxLayout;
        ligne->addStretch();
        ligne->addWidget(b);
        ligne->addStretch();
        mise->addLayout(ligne);
        return b;
    };
    Btn1 = bouton("Btn1", texte1, 1);
    Btn2 = bouton("Btn2", texte2, 2);
    // Its number is 0, so Lance answers the same for this button as for a dialog closed by Escape.
    Btn0 = bouton("Btn0", QStringLiteral("Quitter cette application"), 0);

    LabelAide = BandeGriseFenetre(this, "LabelAide", Qt::white, false);
    mise->addWidget(LabelAide);
}

qint32 TFenetreReprise::Lance()
{
    // Clears the choice of an earlier run.
    Btn = 0;
    return exec() == QDialog::Accepted ? Btn : 0;
}

void TFenetreReprise::Choisit(qint32 n)
{
    Btn = n;
    accept();
}
