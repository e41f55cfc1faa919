// Custom layout screens on the main window: shown by the answer display,
// stored by the loop before it moves.
#include "entry/options/toptiondocvultar.h"
#include "entry/screens/tecransmep.h"
#include "entry/shell/tfoprinc.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/document/tldvnode.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

// Hosts a layout screen in the main window and decides when it may be left. AfficherSMEP creates
// FEcranSMEP on the host given by PanneauSMEP and keeps it for the next screens while the host
// stays the same. Before moving on, QuitteEcranSMEP has it stored, and a false result means the
// window must stay where it is. QuestionApresSMEP then gives the question that follows the page.
QWidget* TFoPrinc::PanneauSMEP() const
{
    if (NouvelAffichage)
        return PanelPere;
    return ScrollBox2 != nullptr ? ScrollBox2->widget() : nullptr;
}

void TFoPrinc::AfficherSMEP(qint32 i)
{
    // Done before PanneauSMEP is asked: in the older presentation the host is the widget inside
    // this scroll area, and it is dereferenced below.
    if (ScrollBox2 == nullptr) {
        ScrollBox2 = new QScrollArea(TabSheetNewSaisie);
        ScrollBox2->setObjectName(QStringLiteral("ScrollBox2"));
        auto* mise = new QVBoxLayout(TabSheetNewSaisie);
        mise->setContentsMargins(0, 0, 0, 0);
        mise->addWidget(ScrollBox2);
        auto* fond = new QWidget;
        fond->setMinimumSize(800, 600);
        // The scroll area takes ownership of fond, which was created without a parent.
        ScrollBox2->setWidget(fond);
    }
    QWidget* hote = PanneauSMEP();
    // The presentation may have changed since the last screen: the screen
    // left on the other host is stored before the new host takes over.
    if (FEcranSMEP != nullptr && FEcranSMEP->Hote() != hote) {
        FEcranSMEP->SauverEtLibererSMEP();
        FEcranSMEP.reset();
    }
    if (FEcranSMEP == nullptr) {
        FEcranSMEP = std::make_unique<TEcranSMEP>(*hote, *FParam);
        FEcranSMEP->OnQuestionSuivante = [this] { Sb_QuestionSuivClick(); };
        FEcranSMEP->OnInformation = [this](const QString& texte) { PaBasDroite->setText(texte); };
    }
    const auto* options =
        FLaListeDeNode ? dynamic_cast<TOptionDocVultar*>(FLaListeDeNode->ParametresVultar()) : nullptr;
    // Passed when the document has no options of this type.
    const TSaisieMEPVultar vide;
    FEcranSMEP->AfficherSMEP(options != nullptr ? options->SMEPVultar : vide, i);
    if (NouvelAffichage) {
        PanelRichEdit->hide();
        PanelReponses->hide();
        PanelInfo->hide();
    }
}

bool TFoPrinc::SauverEtLibererSMEP()
{
    // With no screen there is nothing to store, which counts as success.
    if (FEcranSMEP == nullptr)
        return true;
    if (!FEcranSMEP->SauverEtLibererSMEP())
        return false;
    if (NouvelAffichage) {
        PanelRichEdit->show();
        PanelReponses->show();
    }
    return true;
}

bool TFoPrinc::QuitteEcranSMEP(bool& EcranStocke)
{
    // Set before the attempt, so it is true even when storing fails: the return value must be read
    // first. On failure isSMEP stays true and the screen remains the current one.
    EcranStocke = isSMEP;
    if (isSMEP && !SauverEtLibererSMEP())
        return false;
    isSMEP = false;
    return true;
}

qint32 TFoPrinc::QuestionApresSMEP() const
{
    const auto page = [this](qint32 q) {
        const TVultarQuestion* question = FParam->GetQuestion(q);
        const TStxQuestionP* qp = question != nullptr ? question->VoirQuestion() : nullptr;
        return qp != nullptr ? qp->NoPage : -1;
    };
    const qint32 courante = page(FQuestion);
    // Questions sharing the current page are skipped: from question 3, with 3 to 5 on page 2 and 6
    // on page 3, the result is 6. A question without a page, -1, always stops the search, even if
    // the current one has none either.
    for (qint32 q = FQuestion + 1; q <= FParam->NBChamps(); ++q)
        if (page(q) != courante || page(q) == -1)
            return q;
    // One past the last question when the page runs to the end.
    return FParam->NBChamps() + 1;
}
