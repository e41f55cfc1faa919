/*
 * Runs a modal search dialog that moves the current row of an answer grid or of a list box to the
 * entries matching a typed text. The two Execute overloads choose the target by setting one
 * pointer and clearing the other, then Lance resets the position and opens the dialog. Each click
 * on the search button collects the target's texts again and hands them to Cherche, which knows
 * nothing of the widgets. Nb carries the position from one click to the next while the dialog
 * stays open.
 */
#include "entry/screens/tdlgfindmod.h"

#include "entry/screens/tsaisiequali.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarquali.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

TDlgFindMod::TDlgFindMod(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgFindMod"));
    setWindowTitle(QStringLiteral("Recherche de modalités"));
    auto* grille = new QGridLayout(this);
    auto* label1 = new QLabel(QStringLiteral("Texte recherché :"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    CbCase = new QCheckBox(QStringLiteral("Différencier majuscules / minuscules "), this);
    CbCase->setObjectName(QStringLiteral("CbCase"));
    CbAll = new QCheckBox(QStringLiteral("Mot entier"), this);
    CbAll->setObjectName(QStringLiteral("CbAll"));
    Button1 = new QPushButton(QStringLiteral("Rechercher"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Fermer"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    grille->addWidget(label1, 0, 0);
    grille->addWidget(Edit1, 0, 1, 1, 2);
    grille->addWidget(CbCase, 1, 0, 1, 3);
    grille->addWidget(CbAll, 2, 0, 1, 3);
    grille->addWidget(Button1, 3, 1);
    grille->addWidget(Button2, 3, 2);
    connect(Button1, &QPushButton::clicked, this, CommandeGardee(this, &TDlgFindMod::Button1Click));
    // "Fermer" is the cancel key but closes with the OK result.
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
}

bool TDlgFindMod::Execute(TSaisieQuali* Sg)
{
    LaSg = Sg;
    LaLb = nullptr;
    return Lance();
}

bool TDlgFindMod::Execute(QListWidget* Lb)
{
    LaLb = Lb;
    LaSg = nullptr;
    return Lance();
}

bool TDlgFindMod::Lance()
{
    // Button1Click adds one before it searches, so -1 makes the first click begin at entry 0.
    Nb = -1;
    return exec() == QDialog::Accepted;
}

qint32 TDlgFindMod::Cherche(const QStringList& Entrees, const QString& Texte, bool Casse, bool MotEntier,
                            qint32 Debut)
{
    const QString cherche = Casse ? Texte : Texte.toUpper();
    // A negative start counts as 0, and a start past the end skips the loop and gives -1. With
    // "Oui", "Non" and the text "non", case ignored, "NON" is found at index 1.
    for (qint32 i = qMax(0, Debut); i < Entrees.size(); ++i) {
        const QString e = Casse ? Entrees[i] : Entrees[i].toUpper();
        if (MotEntier ? e == cherche : e.contains(cherche))
            return i;
    }
    return -1;
}

void TDlgFindMod::Button1Click()
{
    if (Edit1->text().isEmpty())
        return;
    ++Nb;
    // Collected at each click, so the index found fits what the target holds at that moment.
    QStringList entrees;
    if (LaSg && LaSg->Question())
        entrees = LaSg->Question()->Getreponses().ToQStringList();
    else if (LaLb)
        for (int i = 0; i < LaLb->count(); ++i)
            entrees.append(LaLb->item(i)->text());
    const qint32 trouve = Cherche(entrees, Edit1->text(), CbCase->isChecked(), CbAll->isChecked(), Nb);
    if (trouve < 0) {
        ShowMessageBox(QStringLiteral("La réponse n'a pas été trouvée."), SCaptionSaisie, MB_OK);
        return;
    }
    if (LaSg)
        LaSg->SetRow(trouve);
    else if (LaLb)
        LaLb->setCurrentRow(trouve);
    // After a match at 2 the next click searches from 3.
    Nb = trouve;
}
