// Writing an answer back into its look-up, ordering the database grid and
// the small commands that need nothing else.
#include "entry/shell/tfoprinc.h"

#include "entry/options/ecritlookup.h"
#include "entry/options/requetetabledb.h"
#include "entry/options/tablelookup.h"
#include "entry/screens/tmontre.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"

#include <QAction>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>

void TFoPrinc::ConnecteCommandesDiverses()
{
    for (QTableWidget* grille : {DBGrid1, DBGrid2}) {
        if (grille == nullptr)
            continue;
        connect(grille, &QTableWidget::cellClicked, this,
                [this](int, int colonne) { DBGrid1CellClick(colonne); });
        connect(grille->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int colonne) { DBGrid1TitleClick(colonne); });
        // The grid is ordered by the query, never by the view.
        grille->horizontalHeader()->setSectionsClickable(true);
    }
    connect(Timer2, &QTimer::timeout, this, Garde(&TFoPrinc::Timer2Timer));
    connect(Action(QStringLiteral("Raccrocher1")), &QAction::triggered, this, Garde([this] { Raccrocher1Click(); }));
    connect(Action(QStringLiteral("Bis1")), &QAction::triggered, this, Garde([this] { Bis1Click(); }));
}

// Tells the caller whether entry may go on. False comes from one case: the value does not fit its
// field and the operator refuses to continue without it.
bool TFoPrinc::EcritLookUp(const QString& X)
{
    TVultarQuestion* question = FParam ? FParam->GetQuestion(FQuestion) : nullptr;
    if (question == nullptr || question->LookUpTable.isEmpty())
        return true;
    try {
        EcritValeurLookUp(*question, *FParam, X);
    } catch (const EValeurHorsChamp& e) {
        JoueSonErreur();
        return LeMessageParle(e.Message() + QStringLiteral("\r\nVoulez-vous continuer sans la reporter ?"),
                              SCaptionSaisie, MB_YESNO | MB_ICONWARNING) == IDYES;
    } catch (const Exception& e) {
        // Another failure is shown but does not hold entry back: the method still returns true.
        ShowMessageBox(e.Message(), SCaptionSaisie, MB_OK | MB_ICONERROR);
    }
    return true;
}

void TFoPrinc::DBGrid1CellClick(qint32 Colonne)
{
    SelCol = Colonne;
}

// The whole result is fetched before either grid is cleared, so a failing query returns false and
// leaves the rows already shown.
bool TFoPrinc::OuvreQuery2()
{
    TResultatRequete resultat;
    try {
        resultat = ExecuteRequeteTableDB(Query2, FParam ? ExtractFilePath(FParam->Nom()) : QString());
    } catch (const Exception&) {
        return false;
    }
    // Both grids get the same result, which lets DBGrid1TitleClick read titles from DBGrid1
    // whichever grid was clicked.
    for (QTableWidget* g : {DBGrid1, DBGrid2}) {
        g->clearContents();
        RemplitGrilleTableDB(g, resultat);
    }
    return true;
}

void TFoPrinc::DBGrid1TitleClick(qint32 Colonne)
{
    const QTableWidgetItem* titre = DBGrid1->horizontalHeaderItem(Colonne);
    if (titre == nullptr || Query2.isEmpty())
        return;
    // The ordering is kept in Query2 itself, so a later run of the query keeps it. The way back
    // below removes the last line and so counts on the ordering being there.
    AjouteTriRequete(Query2, titre->text());
    if (!OuvreQuery2()) {
        // The ordering made the query fail: back to the query without it.
        Query2.removeLast();
        OuvreQuery2();
    }
}

void TFoPrinc::Timer2Timer()
{
    // The timer can fire while no Montre2 is there.
    if (Montre2 != nullptr)
        Montre2->MetAJour();
}
