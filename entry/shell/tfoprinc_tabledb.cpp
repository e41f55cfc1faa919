// The database grid of a question whose title names a table: the query
// written from the title, run on the table, its rows shown in both
// presentations.
#include "entry/shell/tfoprinc.h"

#include "entry/options/requetetabledb.h"
#include "entry/options/tablelookup.h"
#include "platform/messagebox.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"

#include <QHeaderView>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Query text, result and display are kept apart: AfficheTableDB has the title turned into Query2,
// runs it with the questionnaire's folder, and hands one result to this filler for DBGrid1 and
// then DBGrid2. CreeComposantsTableDB must have built both grids beforehand; it leaves them hidden
// until a result is shown.
void TFoPrinc::RemplitGrilleTableDB(QTableWidget* Grille, const TResultatRequete& Resultat)
{
    Grille->setColumnCount(qint32(Resultat.Colonnes.size()));
    Grille->setHorizontalHeaderLabels(Resultat.Colonnes);
    Grille->setRowCount(qint32(Resultat.Lignes.size()));
    // The inner bound is the row's own length, so a row shorter than the header leaves its last
    // cells without an item.
    for (qint32 r = 0; r < Resultat.Lignes.size(); ++r)
        for (qint32 c = 0; c < Resultat.Lignes[r].size(); ++c)
            Grille->setItem(r, c, new QTableWidgetItem(Resultat.Lignes[r][c]));
}

void TFoPrinc::CreeComposantsTableDB()
{
    const auto grille = [](QWidget* page, const char* nom) {
        auto* g = new QTableWidget(page);
        g->setObjectName(QString::fromLatin1(nom));
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        auto* mise = new QVBoxLayout(page);
        mise->setContentsMargins(0, 0, 0, 0);
        mise->addWidget(g);
        g->hide();
        return g;
    };
    DBGrid1 = grille(Nb->widget(PageTableDB), "DBGrid1");
    DBGrid2 = grille(Nb2->widget(PageTableDB), "DBGrid2");
}

void TFoPrinc::AfficheTableDB(const QString& LigneTitre)
{
    SelCol = -1;
    Nb->setCurrentIndex(PageTableDB);
    Nb2->setCurrentIndex(PageTableDB);
    Query2 = RequeteTableDB(LigneTitre);
    // Declared outside the try so that a query that throws still leaves an empty result for the
    // loop below, which then wipes what an earlier question showed.
    TResultatRequete resultat;
    try {
        resultat = ExecuteRequeteTableDB(Query2, ExtractFilePath(FParam->Nom()));
    } catch (const Exception& e) {
        // The grids stay empty; the operator learns why.
        ShowMessageBox(e.Message(), QStringLiteral("Saisie pour Vultar 7"), MB_OK | MB_ICONERROR);
    }
    for (QTableWidget* g : {DBGrid1, DBGrid2}) {
        // Clearing first matters because resizing alone keeps the old items that still fit, and a
        // short row would not overwrite them.
        g->clear();
        RemplitGrilleTableDB(g, resultat);
        g->show();
    }
}
