#include "entry/shell/tcorrectiontableur.h"

#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "platform/sharedfile.h"
#include "platform/winpath.h"

#include "entry/screens/clavierdialogue.h"
#include "entry/screens/tvultargrid.h"
#include "respondents/tvultarsaisie.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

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

    Etg->OnChangeIndiv = [this] { Etg->viewport()->update(); };
    Etg->OnMouseDown = [this] { Etg->viewport()->update(); };
    Etg->OnKeyDown = [this](int Key) {
        if (Key == Qt::Key_Left || Key == Qt::Key_Up || Key == Qt::Key_Right || Key == Qt::Key_Down)
            Etg->viewport()->update();
    };
    // Leaving the sheet takes the cell being typed, or refuses it with its
    // message and puts the cursor back in it; the sheet stays editable.
    Etg->OnExit = [this] {
        FRefusEnSortie = false;
        if (Etg->ValideEditeur())
            return;
        FRefusEnSortie = true;
        Etg->ForceFocusCell();
    };
    connect(OKBtn, &QPushButton::clicked, this, CommandeGardee(this, [this] {
                // The click that left the sheet on a refused value does not
                // close it: the operator corrects the cell first.
                if (std::exchange(FRefusEnSortie, false))
                    return;
                // The cell being typed is written too: otherwise the last change
                // would be lost when closing without moving away from it.
                if (!Etg->ValideEditeur()) {
                    Etg->ForceFocusCell();
                    return;
                }
                done(1);
            }));
}

void TCorrectionTableur::reject()
{
    // Escape reaches here only with nothing typed in the cell (the cell
    // takes the first one); closing the window otherwise asks.
    if (Etg->EditeurModifie()) {
        const qint32 choix =
            ShowMessageBox(QStringLiteral("La valeur tapée dans la cellule n'est pas encore enregistrée.\r\n"
                                          "Voulez-vous l'enregistrer avant de fermer ?"),
                           SCaptionSaisie, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (choix == IDCANCEL) {
            Etg->ForceFocusCell();
            return;
        }
        if (choix == IDYES && !Etg->ValideEditeur()) {
            Etg->ForceFocusCell();
            return;
        }
        Etg->AnnuleEditeur();
    }
    QDialog::reject();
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
    // The sheet keeps its data file for writing as long as it is open: the
    // other stations refused it are told who holds it and since when.
    std::unique_ptr<TTenueAnnoncee> tenue;
    if (Etg->Saisie()->Ouvert() && !Etg->Saisie()->ReadOnly()) {
        const QString nom = Etg->Saisie()->NomComplet();
        const QString existant = ResolveExistingPath(nom);
        tenue = std::make_unique<TTenueAnnoncee>(existant.isEmpty() ? ToNativePath(nom) : existant,
                                                 QStringLiteral("en correction en mode tableur"));
    }
    // Every answer whole, as in the data sheet.
    Etg->SetTailleCol(true);
    // Each cell is handed to the sheet once confirmed (a move, Enter, Tab,
    // leaving the sheet): every hand-over is stored at once, none is left
    // in the questionnaire only.
    Etg->EnrMod = true;
    Etg->SetEdit(true);
    setWindowState(windowState() | Qt::WindowMaximized);
    const bool ok = exec() == 1;
    Etg->SetFichierVultar(QString());
    tenue.reset();
    Etg->Document = nullptr;
    Etg->Modele = nullptr;
    return ok;
}
