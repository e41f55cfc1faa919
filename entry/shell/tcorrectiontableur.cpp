#include "entry/shell/tcorrectiontableur.h"

#include "platform/gardecommande.h"

#include "entry/screens/clavierdialogue.h"
#include "entry/screens/tvultargrid.h"
#include "respondents/tvultarsaisie.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TCorrectionTableur::TCorrectionTableur(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CorrectionTableur"));
    ClavierDialogue::EntreeSurBoutonFocalise(this);
    setWindowTitle(QStringLiteral("Correction mode tableur"));
    auto* mise = new QVBoxLayout(this);
    mise->setContentsMargins(0, 0, 0, 0);
    Etg = new TVultarGrid2(this);
    Etg->setObjectName(QStringLiteral("Etg"));
    Etg->SetDefaultRowHeight(22);
    Etg->SetReponseText(true);
    Etg->SetColVide(false);
    Etg->NumDesQuestions = false;
    Etg->SetLibCourt(false);
    mise->addWidget(Etg, 1);
    auto* bas = new QFrame(this);
    bas->setObjectName(QStringLiteral("Panel1"));
    auto* miseBas = new QHBoxLayout(bas);
    miseBas->addStretch();
    OKBtn = new QPushButton(QStringLiteral("OK"), bas);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(false);
    miseBas->addWidget(OKBtn);
    mise->addWidget(bas);

    Etg->OnChangeIndiv = [this] {
        Etg->viewport()->update();
        Etg->EnrMod = true;
    };
    Etg->OnMouseDown = [this] {
        Etg->viewport()->update();
        Etg->EnrMod = true;
    };
    // Typing in a cell writes nothing yet; a key that confirms the cell or
    // leaves it writes the respondent back, as the arrows do. Enter
    // confirms in place: the value it shows must be the one in the file,
    // whatever the operator does next (a click on another row or on OK
    // finds the cell no longer modified and writes nothing more).
    Etg->OnKeyDown = [this](int Key) {
        const bool fleche =
            Key == Qt::Key_Left || Key == Qt::Key_Up || Key == Qt::Key_Right || Key == Qt::Key_Down;
        if (fleche)
            Etg->viewport()->update();
        const bool quitte = Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Tab ||
                            Key == Qt::Key_Backtab || Key == Qt::Key_PageUp || Key == Qt::Key_PageDown;
        Etg->EnrMod = fleche || quitte;
    };
    Etg->OnExit = [this] {
        Etg->EnrMod = true;
        Etg->SetEdit(!Etg->Edit());
    };
    connect(OKBtn, &QPushButton::clicked, this, CommandeGardee(this, [this] {
                // The cell being typed is written too: otherwise the last change
                // would be lost when closing without moving away from it.
                Etg->EnrMod = true;
                Etg->ValideEditeur();
                done(1);
            }));
}

bool TCorrectionTableur::Execute(const QString& s, QTextEdit* Re, TLDVNode* Document,
                                 const TvultarParam* Modele)
{
    FRichEditConvert = Re;
    Etg->Document = Document;
    Etg->Modele = Modele;
    // Opened maximised, as the data sheet: the widths are measured on that
    // size.
    if (QScreen* ecran = QGuiApplication::primaryScreen())
        resize(ecran->availableGeometry().size());
    setWindowState(windowState() | Qt::WindowMaximized);
    layout()->activate();
    Etg->SetFichierVultar(s);
    Etg->Saisie()->SetOuvert(false);
    Etg->Saisie()->SetReadOnly(false);
    Etg->Saisie()->SetOuvert(true);
    // Every answer whole, as in the data sheet.
    Etg->SetTailleCol(true);
    Etg->EnrMod = false;
    Etg->SetEdit(true);
    setWindowState(windowState() | Qt::WindowMaximized);
    const bool ok = exec() == 1;
    Etg->SetFichierVultar(QString());
    Etg->Document = nullptr;
    Etg->Modele = nullptr;
    return ok;
}
