// The table grids of the main window: their creation, laying out a table,
// the focus on its page, the cell selection and the way out of a table.
#include "entry/shell/tfoprinc.h"

#include "base/textfunctions.h"
#include "entry/screens/champreponse.h"
#include "entry/screens/tfrm_saisie_date.h"
#include "entry/screens/tmontre.h"
#include "entry/screens/tsaisietableauav.h"
#include "platform/messagebox.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/document/tldvnode.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The hourglass while the window leaves a table, put back however it ends.
class SablierTableau
{
public:
    // Qt stacks override cursors, so each construction must be matched by exactly one restore;
    // copying is disabled because a copy's destructor would pop a cursor it never pushed.
    SablierTableau() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~SablierTableau() { QGuiApplication::restoreOverrideCursor(); }
    SablierTableau(const SablierTableau&) = delete;
    SablierTableau& operator=(const SablierTableau&) = delete;
};

// A double click in the date field opens the date picker.
class FiltreDateChamp : public QObject
{
public:
    // The filter is a child of the field it watches, so Qt deletes both together and FChamp does
    // not dangle.
    FiltreDateChamp(TFoPrinc& fenetre, QLineEdit* champ) : QObject(champ), FFenetre(fenetre), FChamp(champ) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FChamp && event->type() == QEvent::MouseButtonDblClick) {
            FFenetre.Edit1DblClick(FChamp);
            // Returning true consumes the double click, so the line edit does not also select the
            // word under the mouse.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TFoPrinc& FFenetre;
    QLineEdit* FChamp;
};

} // namespace

void TFoPrinc::Edit1DblClick(QLineEdit* Champ)
{
    TVultarQuestion* q = FParam ? FParam->GetQuestion(FQuestion) : nullptr;
    // The picker opens for a field whose "Tag" property is above 0, or when the current question
    // is a date; an unset property reads as 0.
    if (Champ == nullptr || (Champ->property("Tag").toInt() <= 0 && dynamic_cast<TvultarDate*>(q) == nullptr))
        return;
    // Presentation 2 rules the picker out, 3 hides the year and 4 switches the dialog to its
    // DateAmeric mode; without settings the dialog opens with its defaults.
    const TStxDate* reglages = q != nullptr ? q->VoirDate() : nullptr;
    if (reglages != nullptr && reglages->Presentation == 2)
        return;
    auto* dialogue = new Tfrm_Saisie_Date(this);
    try {
        if (reglages != nullptr && reglages->Presentation == 3)
            dialogue->SetAnneeVisible(false);
        if (reglages != nullptr && reglages->Presentation == 4)
            dialogue->DateAmeric = true;
        // The field changes only when Execute reports success. The catch swallows whatever the
        // dialog throws, so the delete below is reached in every case.
        if (dialogue->Execute(Champ->text()))
            Champ->setText(dialogue->LaDate);
    } catch (...) {
    }
    delete dialogue;
}

void TFoPrinc::CreeGrillesTableau()
{
    // Builds one page: a layout, a frameless scroll area and the grid inside it. Both grids get
    // the same handlers; the selection handler captures its own grid so that the shared method
    // knows which one called.
    auto cree = [this](QWidget* page, const char* boite, const char* nom, QRect geometrie) {
        auto* mise = new QVBoxLayout(page);
        mise->setContentsMargins(0, 0, 0, 0);
        auto* defilement = new QScrollArea(page);
        defilement->setObjectName(QString::fromLatin1(boite));
        defilement->setWidgetResizable(true);
        defilement->setFrameShape(QFrame::NoFrame);
        mise->addWidget(defilement);
        auto* grille = new TSaisieTableauAv(defilement);
        grille->setObjectName(QString::fromLatin1(nom));
        grille->setGeometry(geometrie);
        defilement->setWidget(grille);
        grille->setFrameShape(QFrame::NoFrame);
        grille->SetColCount(2);
        grille->SetReadOnly(false);
        grille->ColorSelection = clSilver;
        grille->ColorCochee = clWhite;
        grille->ColorSelectionCochee = clSilver;
        grille->ColorNonSelection = clWhite;
        grille->ColorSelectionFont = grille->ColorCocheeFont = grille->ColorNonSelectionFont =
            grille->ColorSelectionCocheeFont = clBlack;
        grille->SetNumEnChiffre(true);
        grille->SetColWidth(0, 722);
        grille->SetRowCount(5);
        grille->SetInterLigne(2);
        grille->RichText2PlainText = RichEditTitre;
        grille->OnSelectCell = [this, grille](qint32 c, qint32 r, bool& permis) {
            SaisieTableau1SelectCell(grille, c, r, permis);
        };
        grille->OnAtteintDerniereLigne = [this](TSaisieTableauAv* t) { ArriveAlaDerniereLigne(t); };
        grille->GetIndexTvq = [this](qint32 i, const TLDVNode& N, qint32& R) { IndexObjetTableau(i, N, R); };
        return std::pair{defilement, grille};
    };
    std::tie(ScrollBox3, SaisieTableau1) =
        cree(Nb->widget(PageTableau), "ScrollBox3", "SaisieTableau1", {0, 0, 1451, 269});
    std::tie(ScrollBox4, SaisieTableau2) =
        cree(Nb2->widget(PageTableau), "ScrollBox4", "SaisieTableau2", {0, 0, 679, 343});
    // Covers the five rows set at creation. Only the first grid has a lower heading row, 15
    // against 24 pixels; the second uses 26 throughout.
    for (qint32 r = 0; r < 5; ++r) {
        SaisieTableau1->SetRowHeight(r, r == 0 ? 15 : 24);
        SaisieTableau2->SetRowHeight(r, 26);
    }

    // The date field's picker.
    Edit2->installEventFilter(new FiltreDateChamp(*this, Edit2));

    // The elapsed-time clock of the new display.
    PanelMontre2 = new QFrame(PanelNouvelleInterface);
    PanelMontre2->setObjectName(QStringLiteral("PanelMontre2"));
    Montre2 = new Tmontre(PanelMontre2);
    Montre2->setObjectName(QStringLiteral("Montre2"));
    // The panel takes its size from the clock, so the clock has to be built first.
    PanelMontre2->setFixedSize(Montre2->size());
    PanelMontre2->hide();
}

TSaisieTableauAv* TFoPrinc::GrilleTableau() const
{
    return NouvelAffichage ? SaisieTableau2 : SaisieTableau1;
}

// Lays out the table starting at FQuestion and shows it. Returns false when no row was visible and
// the move has already been passed on to QuestSuiv or QuestPrec, so the table is not the outcome
// of the call.
bool TFoPrinc::AfficheTableau()
{
    Tableau = true;
    Nb2->setCurrentIndex(PageJauge);
    TSaisieTableauAv* grille = GrilleTableau();
    // The bottom bar is made after the grids.
    SaisieTableau2->LePanelInformation = PaBasDroite;
    // The study's presentation reaches the grids each time a table shows.
    for (TSaisieTableauAv* g : {SaisieTableau1, SaisieTableau2})
        g->SetNumEnChiffre(FNumerique);
    SaisieTableau1->SetInterLigne(InterLigne);
    try {
        const qint32 suite = grille->Init2(FParam.get(), FQuestion, FLaListeDeNode.get());
        // A table that could not be laid out hands back its own question
        // (or no question at all): routing moves on from it instead, so
        // the next move never shows the same table again.
        QuestionSuivanteSiTableauxJuxtaposes = suite > FQuestion ? suite : FParam->QSuivante(FQuestion);
        QuestionPrecedanteSiTableauxJuxtaposes = FQuestion;
    } catch (...) {
    }
    Nb->setCurrentIndex(PageTableau);
    Nb2->setCurrentIndex(PageTableau);
    bool visible = false;
    // Row 0 is left out because it is the heading: its height says nothing about whether a
    // question is visible.
    for (qint32 r = 1; r < grille->RowCount() && !visible; ++r)
        visible = grille->RowHeight(r) > 0;
    if (!visible) {
        // Every question of the block is hidden: passed in the direction
        // of the last move (the loop sets EnAvant both ways).
        if (EnAvant)
            QuestSuiv(true);
        else
            QuestPrec(true);
        return false;
    }
    return true;
}

void TFoPrinc::FocusTableau()
{
    TSaisieTableauAv* grille = GrilleTableau();
    if (!grille->isVisible())
        return;
    // value(0) gives null when the table has no editor, and the grid itself then takes the
    // keyboard.
    QWidget* premier = grille->ListeDesComposants.value(0);
    (premier != nullptr ? premier : static_cast<QWidget*>(grille))->setFocus();
    ChampReponse::SelectionneTout(premier);
}

void TFoPrinc::SaisieTableau1SelectCell(TSaisieTableauAv* Grille, qint32 ACol, qint32 ARow, bool& CanSelect)
{
    // In inverse mode the questions run across the columns, so the column index picks the
    // question.
    const qint32 ligne = Grille->ModeInverse ? ACol : ARow;
    const qint32 colonne = Grille->ModeInverse ? ARow : ACol;
    Q_UNUSED(colonne);
    if (!Grille->ModeInverse && ARow >= 1 && Grille->RowHeight(ARow) == 0) {
        // A hidden row is stepped over in the direction of travel.
        CanSelect = false;
        // Example: going from row 2 to row 3 with rows 3 and 4 hidden, the search runs downwards
        // and lands on row 5.
        const qint32 sens = ARow >= Grille->Row() ? 1 : -1;
        qint32 r = ARow + sens;
        while (r >= 1 && r < Grille->RowCount() && Grille->RowHeight(r) == 0)
            r += sens;
        if (r < 1 || r >= Grille->RowCount()) {
            // Nothing visible remains that way, so the search turns back from the refused row. If
            // that fails too, the selection stays where it was.
            r = ARow - sens;
            while (r >= 1 && r < Grille->RowCount() && Grille->RowHeight(r) == 0)
                r -= sens;
        }
        if (r >= 1 && r < Grille->RowCount()) {
            Grille->SetCol(ACol);
            Grille->SetRow(r);
        }
        return;
    }
    CanSelect = true;
    // Row 1 is the table's first question: with FQuestion at 10, row 3 reads question 12.
    TVultarQuestion* q = FParam ? FParam->GetQuestionLien(FQuestion + ligne - 1) : nullptr;
    if (q == nullptr)
        return;
    const QString texte = q->Information2();
    // Hidden before the text is tested, so a row without information does not keep showing the
    // previous row's. Text made only of blanks and line breaks counts as none.
    for (QWidget* p : {Panel10, Panel21, Panel22})
        p->hide();
    if (!SupprimeBlancsEtRetours(texte).isEmpty()) {
        for (QLabel* l : {Label6, Label9, Label10, LabelInfo, MInfo})
            l->setText(texte);
        if (!InfoDansFenetre) {
            Panel10->show();
            PanelInfo->show();
        }
    }
}

// Leaves the table only if its mandatory questions are answered; otherwise it stops at the first
// one missing, puts the focus there and stays on the table.
void TFoPrinc::ArriveAlaDerniereLigne(TSaisieTableauAv* T)
{
    try {
        // The grid takes the focus first, so a cell editor that held it has lost it before the
        // answers are checked.
        T->setFocus();
    } catch (...) {
    }
    const qint32 a = FQuestion;
    const qint32 e = QuestionSuivanteSiTableauxJuxtaposes;
    // The end is excluded: from 10 to 13, questions 10, 11 and 12 are checked. Those the grid does
    // not list are skipped, since the operator could not answer them here.
    for (qint32 q = a; q < e; ++q) {
        TVultarQuestion* question = FParam->GetQuestion(q);
        if (question == nullptr || !T->Liste.contains(question) || question->Repondu)
            continue;
        const TStxQuestionP* s = question->VoirQuestion();
        if (s == nullptr || !s->Obligatoire)
            continue;
        LeMessageParle(QStringLiteral("Vous devez obligatoirement donner une réponse à cette question"),
                       SCaptionSaisie, MB_OK);
        try {
            // Rows count the heading and the editor list does not: for question 12 in a table
            // starting at 10, the row is 3 and the editor index 2.
            T->SetRow(q - a + 1);
            QWidget* editeur = T->ListeDesComposants.value(q - a);
            T->SetCanClose(editeur);
            if (editeur != nullptr)
                editeur->setFocus();
            T->viewport()->update();
        } catch (...) {
        }
        return;
    }
    T->SetCanClose(nullptr);
    // Set only after the checks, so the message above never appears under an hourglass; it lasts
    // until QuestSuiv returns or throws.
    SablierTableau sablier;
    QuestSuiv(true);
}
