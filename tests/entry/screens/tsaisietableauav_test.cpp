// The table entry grid built from a study's document, then answered with
// clicks, keys and its editors as an operator would.
#include "entry/screens/tsaisietableauav.h"

#include "etudetableau.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "support/tirage.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/classesobjetsdv.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QImage>
#include <QTest>
#include <tuple>

#include <functional>
#include <iterator>
#include <random>

namespace {

using namespace etudetableau;
using Questions = std::vector<std::unique_ptr<TVultarQuestion>>;

QStringList OuiNon()
{
    return {QStringLiteral("Oui"), QStringLiteral("Non")};
}

QList<qint32> Codes(TVultarQuestion* q)
{
    auto* f = dynamic_cast<TvultarQuali*>(q);
    QList<qint32> l;
    if (f != nullptr && !f->Nc() && !f->GetNSP())
        for (int k = 0; k < f->LeNbRep; ++k)
            l << f->rep[size_t(k)];
    return l;
}

// Three closed questions of one answer (the second of several), a table of
// two closed questions of three labels, then a number.
Questions DeuxTables(bool deuxiemeMultiple = true)
{
    Questions q;
    q.push_back(Fermee(QStringLiteral("Accueil"), 1, OuiNon()));
    q.push_back(Fermee(QStringLiteral("Propreté"), deuxiemeMultiple ? 2 : 1, OuiNon()));
    q.push_back(Fermee(QStringLiteral("Prix"), 1, OuiNon()));
    Bloc(*q[0], *q[2], QStringLiteral("Satisfaction"));
    const QStringList abc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    q.push_back(Fermee(QStringLiteral("Usage 1"), 1, abc));
    q.push_back(Fermee(QStringLiteral("Usage 2"), 1, abc));
    Bloc(*q[3], *q[4], QStringLiteral("Usage"));
    q.push_back(Nombre(QStringLiteral("Âge"), 0, 99));
    return q;
}

void Juxtapose(TLDVNode& document)
{
    int vus = 0;
    for (int i = 0; i < document.Count(); ++i)
        if (auto* d = dynamic_cast<TDVDebTableau*>(document.GetObjetDV(i)))
            d->JuxtapositionTableaux = ++vus == 2;
}

struct Grille
{
    TSaisieTableauAv g;
    int saisies = 0;
    int dernieres = 0;
    Grille()
    {
        g.resize(700, 400);
        g.OnSaisie = [this] { ++saisies; };
    }
    void Fin()
    {
        g.OnAtteintDerniereLigne = [this](TSaisieTableauAv*) { ++dernieres; };
    }
    void Clique(qint32 c, qint32 r)
    {
        const TRect rect = g.CellRect(c, r);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                          QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2));
    }
    void Tape(char c) { QTest::keyClick(&g, c); }
    void Touche(Qt::Key k) { QTest::keyClick(&g, k); }
};

TEST(TableauConstruction, TableJuxtaposeePlusCourte)
{
    Etude etude(DeuxTables(), Juxtapose);
    Grille grille;
    TSaisieTableauAv& g = grille.g;
    EXPECT_EQ(g.Init2(&etude.param, 1, &etude.document), 6); // past both tables
    ASSERT_EQ(g.Liste.size(), 6);
    EXPECT_EQ(g.Liste[3], etude.param.GetQuestion(4));
    EXPECT_EQ(g.Liste[5], nullptr); // the shorter table's filler row
    EXPECT_EQ(g.LesReponses(), (QStringList{QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("A"),
                                            QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(g.LesTableauxJuxtaposes, (QList<qint32>{0, 0, 1, 1, 1}));
    EXPECT_EQ(g.NbrReponsesParTableau, (QList<qint32>{2, 5}));
    EXPECT_EQ(g.ColCount(), 6);
    EXPECT_EQ(g.RowCount(), 4);
    // Grid column 3 is the second table's first answer.
    const reglestableau::Cellule c = g.CelluleEn(3, 2);
    EXPECT_EQ(c.IndexListe, 4);
    EXPECT_EQ(c.Code, 1);

    // The filler row's cells stay empty and ignore clicks.
    grille.Clique(4, 3);
    EXPECT_EQ(grille.saisies, 0);
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(Codes(etude.param.GetQuestion(n)).isEmpty()) << n;
    grille.Clique(4, 2);
    EXPECT_EQ(Codes(etude.param.GetQuestion(5)), (QList<qint32>{2}));
}

TEST(TableauConstruction, QuestionsRetenues)
{
    struct Cas
    {
        const char* nom;
        std::function<void(Questions&)> questions;
        std::function<void(TLDVNode&)> document;
        qint32 ou;
        qint32 resultat;
        QList<qint32> liste; // question numbers kept, in order
        bool editeurs;
        std::function<void(TvultarParam&)> reponses = {};
        TSaisieTableauAv::TGetIndexTvq index = {};
    };
    auto element = [](TLDVNode& d, qint32 no) { return d.GetObjetDV(d.IndexOfQuest(no)); };
    const Cas cas[] = {
        {"sans début de tableau avant", {}, {}, 2, -33, {}, false},
        {"un thème entre le début et la question",
         {},
         [](TLDVNode& d) {
             const int i = d.IndexOfQuest(1);
             d._InsertObjetDV(i, CreateObjetDV<TDVTheme>(&d));
         },
         1,
         4,
         {1, 2, 3},
         false},
        {"une question que la route n'atteint pas",
         [](Questions& q) {
             auto* premiere = dynamic_cast<TvultarQuali*>(q[0].get());
             premiere->ChemineR.resize(2);
             premiere->ChemineR[1].push_back(Tchemine{3, ' '});
         },
         {},
         1,
         4,
         {1, 3},
         false,
         [](TvultarParam& p) { p.GetQuestion(1)->SetString(QStringLiteral("Non")); }},
        // The table's own first question is kept even when the question
        // before the table routes past it.
        {"la première question que la route saute",
         [](Questions& q) {
             auto filtre = Fermee(QStringLiteral("Filtre"), 1, OuiNon());
             filtre->ChemineR.resize(2);
             filtre->ChemineR[0].push_back(Tchemine{3, ' '});
             q.insert(q.begin(), std::move(filtre));
         },
         {},
         2,
         5,
         {2, 3, 4},
         false,
         [](TvultarParam& p) { p.GetQuestion(1)->SetString(QStringLiteral("Oui")); }},
        // A question the document holds no element for is kept, even
        // though the hidden element next to it would have been left out.
        {"une question sans élément",
         {},
         [&element](TLDVNode& d) { element(d, 2)->SetVisibleSaisie(false); },
         1,
         4,
         {1, 2, 3},
         false,
         {},
         [](qint32 i, const TLDVNode& N, qint32& R) { R = i == 2 ? -1 : N.IndexOfQuest(i); }},
        {"un élément caché à la saisie",
         {},
         [&element](TLDVNode& d) { element(d, 2)->SetVisibleSaisie(false); },
         1,
         4,
         {1, 3},
         false},
        {"des types mêlés",
         [](Questions& q) { q[1] = Nombre(QStringLiteral("Combien ?"), 0, 10); },
         {},
         1,
         4,
         {1, 2, 3},
         true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Questions q = DeuxTables();
        if (c.questions)
            c.questions(q);
        Etude etude(std::move(q), c.document);
        if (c.reponses)
            c.reponses(etude.param);
        Grille grille;
        if (c.index)
            grille.g.GetIndexTvq = c.index;
        EXPECT_EQ(grille.g.Init2(&etude.param, c.ou, &etude.document), c.resultat);
        QList<qint32> liste;
        for (TVultarQuestion* x : grille.g.Liste)
            liste << etude.param.IndexOfQuestion(x);
        EXPECT_EQ(liste, c.liste);
        bool editeurs = false;
        for (QWidget* w : grille.g.ListeDesComposants)
            editeurs = editeurs || w != nullptr;
        EXPECT_EQ(editeurs, c.editeurs);
        if (c.editeurs) { // one column of editors: no header
            EXPECT_EQ(grille.g.RowHeight(0), 0);
        }
    }
}

TEST(TableauConstruction, ListeDeChoix)
{
    auto questions = [] {
        Questions q;
        q.push_back(Texte(QStringLiteral("Un")));
        q.push_back(Texte(QStringLiteral("Deux")));
        Bloc(*q[0], *q[1], QStringLiteral("@CHOIX villes"));
        q.push_back(etudetableau::Nombre(QStringLiteral("Trois"), 0, 9));
        q.push_back(etudetableau::Nombre(QStringLiteral("Quatre"), 0, 9));
        Bloc(*q[2], *q[3], QStringLiteral("Autre"));
        return q;
    };
    auto ecrit = [](const QString& chemin, const QByteArray& lignes) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lignes);
    };
    QTemporaryDir programme;
    StandardFolders::SetModulePath(programme.filePath(QStringLiteral("Saisie")));
    ecrit(programme.filePath(QStringLiteral("SaisieT1.txt")), "Lyon\r\n");
    {
        Etude etude(questions(), Juxtapose);
        ecrit(etude.nom + QStringLiteral("T1.txt"), "Paris\r\nNantes\r\n");
        QWidget conteneur;
        auto* g = new TSaisieTableauAv(&conteneur);
        EXPECT_EQ(g->Init2(&etude.param, 1, &etude.document), 3); // nothing set beside it
        ASSERT_NE(g->LbTabText, nullptr);
        EXPECT_FALSE(g->LbTabText->isHidden());
        ASSERT_EQ(g->LbTabText->count(), 2);
        EXPECT_EQ(g->LbTabText->item(1)->text(), QStringLiteral("Nantes"));
        EXPECT_EQ(g->ColCount(), 2);

        // A choice goes into the last editor left.
        auto* e = qobject_cast<QLineEdit*>(g->ListeDesComposants[1]);
        g->Last = e;
        g->LbTabText->setCurrentRow(0);
        g->LbChoixTab();
        EXPECT_EQ(e->text(), QStringLiteral("Paris"));
    }
    {
        // Without the study's own list, the program's.
        Etude etude(questions());
        TSaisieTableauAv g;
        g.Init2(&etude.param, 1, &etude.document);
        ASSERT_NE(g.LbTabText, nullptr);
        ASSERT_EQ(g.LbTabText->count(), 1);
        EXPECT_EQ(g.LbTabText->item(0)->text(), QStringLiteral("Lyon"));
    }
    StandardFolders::Reset();
}

// The columns of a table of closed questions are headed by the first
// question's labels, as the document translates them; a first question the
// document keeps whole (a label twice, in another case) has no answer
// elements after it: its own labels head the columns, not the titles of
// whatever follows it.
TEST(TableauConstruction, EnTetesDUneQuestionGardeeEntiere)
{
    for (const bool avecDonnees : {false, true}) {
        SCOPED_TRACE(avecDonnees ? "kept whole" : "ordinary elements");
        Questions q;
        const QStringList libelles{QStringLiteral("Rouge"), QStringLiteral("Vert"), QStringLiteral("ROUGE")};
        q.push_back(Fermee(QStringLiteral("Marque"), 1, libelles));
        q.push_back(Fermee(QStringLiteral("Couleur"), 1, libelles));
        Bloc(*q[0], *q[1], QStringLiteral("Vos marques"));
        Etude etude(std::move(q), [](TLDVNode& d) { d.SetTraduire(true); }, avecDonnees);
        ASSERT_EQ(etude.document.GetObjetDV(etude.document.IndexOfNoVulQuestion(1, nullptr))->ClassName() ==
                      QStringLiteral("TDVQuestionConservee"),
                  avecDonnees);
        QWidget conteneur;
        auto* g = new TSaisieTableauAv(&conteneur);
        g->Init2(&etude.param, 1, &etude.document);
        EXPECT_EQ(g->LesReponses().join(u'|').toStdString(), "Rouge|Vert|ROUGE");
    }
}

TEST(TableauSaisie, CliquesSurCasesFermees)
{
    Etude etude(DeuxTables());
    Grille grille;
    grille.g.Init2(&etude.param, 1, &etude.document);
    // One answer: a second click replaces it.
    grille.Clique(2, 1);
    grille.Clique(1, 1);
    EXPECT_EQ(Codes(etude.param.GetQuestion(1)), (QList<qint32>{1}));
    // Several answers: clicking a ticked cell removes it.
    grille.Clique(1, 2);
    grille.Clique(2, 2);
    grille.Clique(1, 2);
    EXPECT_EQ(Codes(etude.param.GetQuestion(2)), (QList<qint32>{2}));
    EXPECT_EQ(grille.saisies, 5);
}

// The top-left corner of a drawn box in `zone`: two straight edges of at
// least `cote` pixels, which no letter has.
bool BoiteDessinee(const QImage& image, const QRect& zone, int cote)
{
    const auto encre = [&](int x, int y) {
        return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 110;
    };
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            // A top edge and a left edge leaving the same corner.
            bool coin = true;
            for (int k = 0; k < cote && coin; ++k)
                coin = encre(x + k, y) && encre(x, y + k);
            if (coin)
                return true;
        }
    return false;
}

// Ink inside the box: the tick.
int EncreInterieure(const QImage& image, const QRect& zone)
{
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            n += qGray(image.pixel(x, y)) < 110;
    return n;
}

TEST(TableauDessin, LesCasesFermeesMontrentUneBoiteEtUneCoche)
{
    Etude etude(DeuxTables());
    Grille grille;
    grille.g.Init2(&etude.param, 1, &etude.document);
    grille.g.show();
    grille.Clique(1, 1);
    grille.Clique(2, 3); // another row: the cells checked stay unselected
    const QImage image = grille.g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal echelle = image.devicePixelRatio();
    ASSERT_EQ(echelle, 1.0);
    for (const auto& [c, r, cochee] : {std::tuple{1, 1, true}, std::tuple{2, 1, false}, std::tuple{1, 2, false}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c).arg(r).toStdString());
        const TRect t = grille.g.CellRect(c, r);
        const QRect cellule(t.Left, t.Top, t.Right - t.Left, t.Bottom - t.Top);
        ASSERT_GT(cellule.width(), 10);
        EXPECT_TRUE(BoiteDessinee(image, cellule.adjusted(1, 1, -1, -1), 7));
        // The tick sits in the middle of the cell, where the box is empty
        // when the answer is not given.
        const QPoint m = cellule.center();
        const int encre = EncreInterieure(image, QRect(m.x() - 2, m.y() - 2, 5, 5));
        if (cochee)
            EXPECT_GT(encre, 0);
        else
            EXPECT_EQ(encre, 0);
    }
}

// The cell that Space, a digit or an arrow acts on is the one painted in
// the selection colours, also when the table colours its lines (the
// default of a table block); every other closed cell keeps its own colour.
// Moves drawn from a seed (SAISIE_GRAINE, SAISIE_TOURS for a longer sweep),
// in a single table, beside another and transposed.
TEST(TableauDessin, LaCelluleCouranteALaCouleurDeSelection)
{
    const quint64 graine = tirage::Graine(5113u);
    const int tours = tirage::Tours(12);
    tirage::Annonce(graine, tours);
    const std::function<void(TLDVNode&)> dispositions[] = {
        [](TLDVNode&) {},
        Juxtapose,
        [](TLDVNode& d) {
            for (int i = 0; i < d.Count(); ++i)
                if (auto* debut = dynamic_cast<TDVDebTableau*>(d.GetObjetDV(i)))
                    debut->InversionLigneColonne = true;
        },
    };
    std::mt19937 aleas(tirage::Germe32(graine));
    int disposition = 0;
    for (const auto& dispose : dispositions) {
        Etude etude(DeuxTables(false), dispose);
        Grille grille;
        TSaisieTableauAv& g = grille.g;
        g.Init2(&etude.param, 1, &etude.document);
        g.ColorSelection = clAqua;
        g.ColorSelectionCochee = clLime;
        g.ColorNonSelection = g.ColorCochee = clWhite;
        g.show();
        const Qt::Key touches[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space};
        for (int t = 0; t < tours; ++t) {
            const Qt::Key k = touches[aleas() % std::size(touches)];
            grille.Touche(k);
            SCOPED_TRACE(QStringLiteral("replay: %1; disposition %2, coup %3 (touche %4): cellule %5,%6")
                             .arg(QString::fromStdString(tirage::Rejoue(graine, tours)))
                             .arg(disposition)
                             .arg(t)
                             .arg(int(k), 0, 16)
                             .arg(g.Col())
                             .arg(g.Row())
                             .toStdString());
            const QImage image = g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int choisies = 0;
            for (qint32 c = 1; c < g.ColCount(); ++c)
                for (qint32 r = 1; r < g.RowCount(); ++r) {
                    const TRect rect = g.CellRect(c, r);
                    if (rect.Right - rect.Left < 8 || rect.Bottom - rect.Top < 8)
                        continue;
                    const QColor fond = image.pixelColor(rect.Left + 3, rect.Top + 3);
                    const bool choisie = fond == ToQColor(clAqua) || fond == ToQColor(clLime);
                    choisies += choisie;
                    EXPECT_EQ(choisie, c == g.Col() && r == g.Row()) << c << "," << r;
                }
            EXPECT_EQ(choisies, 1);
        }
        ++disposition;
    }
}

// The small editors of a table set beside another show every character
// their question allows: typed to its widest, an editor still shows its
// first character with the caret after the last.
TEST(TableauDessin, LesEditeursJuxtaposesMontrentToutLeNombre)
{
    Questions q;
    q.push_back(Fermee(QStringLiteral("Accueil"), 1, OuiNon()));
    q.push_back(Fermee(QStringLiteral("Prix"), 1, OuiNon()));
    Bloc(*q[0], *q[1], QStringLiteral("Satisfaction"));
    q.push_back(Nombre(QStringLiteral("Dépense"), 0, 9999));
    q.push_back(Nombre(QStringLiteral("Solde"), -999, 99999));
    Bloc(*q[2], *q[3], QStringLiteral("Montants"));
    Etude etude(std::move(q), Juxtapose);
    Grille grille;
    TSaisieTableauAv& g = grille.g;
    g.Init2(&etude.param, 1, &etude.document);
    g.show();
    const QStringList plus = {QStringLiteral("9999"), QStringLiteral("99999")};
    int vus = 0;
    for (QWidget* w : g.ListeDesComposants) {
        auto* e = qobject_cast<QLineEdit*>(w);
        if (e == nullptr)
            continue;
        const QString texte = plus.value(vus++);
        SCOPED_TRACE(texte.toStdString());
        e->setText(texte);
        e->setCursorPosition(int(texte.size()));
        e->grab(); // lays the text out as it is painted
        const QRect dedans = e->contentsRect();
        EXPECT_EQ(e->cursorPositionAt(QPoint(dedans.left() + 1, dedans.center().y())), 0)
            << e->width() << " px for " << texte.size() << " characters";
    }
    EXPECT_EQ(vus, 2); // one editor a row
}

TEST(TableauSaisie, ChiffresEspaceEchap)
{
    {
        Etude etude(DeuxTables(false));
        Grille grille;
        grille.Fin();
        TSaisieTableauAv& g = grille.g;
        g.Init2(&etude.param, 1, &etude.document);
        // Three answer columns do not exist.
        grille.Tape('3');
        EXPECT_TRUE(Codes(etude.param.GetQuestion(1)).isEmpty());
        EXPECT_EQ(g.Col(), 1);
        // A digit ticks and moves to the next row's first column...
        grille.Tape('2');
        EXPECT_EQ(Codes(etude.param.GetQuestion(1)), (QList<qint32>{2}));
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(g.Col(), 1);
        // ...Space too, in a single table...
        grille.Touche(Qt::Key_Right);
        grille.Touche(Qt::Key_Space);
        EXPECT_EQ(Codes(etude.param.GetQuestion(2)), (QList<qint32>{2}));
        EXPECT_EQ(g.Row(), 3);
        // ...and on the last row the grid says so.
        grille.Tape('1');
        EXPECT_EQ(g.Row(), 3);
        EXPECT_EQ(grille.dernieres, 1);
        grille.Touche(Qt::Key_Escape);
        EXPECT_TRUE(etude.param.GetQuestion(3)->Nc());
    }
    {
        Etude etude(DeuxTables(false), Juxtapose);
        Grille grille;
        TSaisieTableauAv& g = grille.g;
        g.Init2(&etude.param, 1, &etude.document);
        // Beside another table Space ticks without moving; a digit of the
        // first table does not move either.
        grille.Touche(Qt::Key_Space);
        EXPECT_EQ(Codes(etude.param.GetQuestion(1)), (QList<qint32>{1}));
        EXPECT_EQ(g.Row(), 1);
        grille.Tape('2');
        EXPECT_EQ(g.Row(), 1);
        // The last table's digit moves on.
        grille.Tape('4');
        EXPECT_EQ(Codes(etude.param.GetQuestion(4)), (QList<qint32>{2}));
        EXPECT_EQ(g.Row(), 2);
        // Escape concerns the first table's question of the row.
        grille.Touche(Qt::Key_Escape);
        EXPECT_TRUE(etude.param.GetQuestion(2)->Nc());
        EXPECT_FALSE(etude.param.GetQuestion(5)->Nc());
    }
}

// A row reached again: its digit or Space on the answer it holds keeps it
// and goes on; Delete clears it and stays.
TEST(TableauSaisie, LaReponseTenueResteEtSupprLEfface)
{
    Etude etude(DeuxTables(false));
    Grille grille;
    TSaisieTableauAv& g = grille.g;
    g.Init2(&etude.param, 1, &etude.document);
    grille.Tape('2');
    ASSERT_EQ(Codes(etude.param.GetQuestion(1)), (QList<qint32>{2}));
    ASSERT_EQ(g.Row(), 2);
    grille.Touche(Qt::Key_Up);
    grille.Tape('2');
    EXPECT_EQ(Codes(etude.param.GetQuestion(1)), (QList<qint32>{2}));
    EXPECT_EQ(g.Row(), 2);
    grille.Touche(Qt::Key_Up);
    while (g.Col() < 2)
        grille.Touche(Qt::Key_Right);
    grille.Touche(Qt::Key_Space);
    EXPECT_EQ(Codes(etude.param.GetQuestion(1)), (QList<qint32>{2}));
    EXPECT_EQ(g.Row(), 2);
    grille.Touche(Qt::Key_Up);
    while (g.Col() < 2)
        grille.Touche(Qt::Key_Right);
    const int avant = grille.saisies;
    grille.Touche(Qt::Key_Delete);
    EXPECT_TRUE(Codes(etude.param.GetQuestion(1)).isEmpty());
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(grille.saisies, avant + 1);
}

TEST(TableauSaisie, TransposeLeChiffreChoisitLaLigne)
{
    Etude etude(DeuxTables(false), [](TLDVNode& d) {
        for (int i = 0; i < d.Count(); ++i)
            if (auto* debut = dynamic_cast<TDVDebTableau*>(d.GetObjetDV(i)))
                debut->InversionLigneColonne = true;
    });
    Grille grille;
    TSaisieTableauAv& g = grille.g;
    g.Init2(&etude.param, 1, &etude.document);
    ASSERT_TRUE(g.ModeInverse);
    EXPECT_EQ(g.RowCount(), 3); // the answers
    EXPECT_EQ(g.ColCount(), 4); // the questions
    grille.Tape('2');
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(Codes(etude.param.GetQuestion(1)), (QList<qint32>{2}));
}

} // namespace

namespace {

// A table of editors: an obligatory number up to 10, a date from 2000, a
// closed question of two answers among three needing two, a text.
Questions Mesures()
{
    Questions q;
    q.push_back(Nombre(QStringLiteral("Pièces"), 0, 10));
    Obligatoire<TStxQuanti>(*q[0]);
    auto date = New<TvultarDate>();
    date->FTitre.Add(QStringLiteral("Arrivée"));
    date->SetMin(20000101);
    date->SetMax(20301231);
    q.push_back(std::move(date));
    auto choix = Fermee(QStringLiteral("Équipements"), 2,
                        {QStringLiteral("Four"), QStringLiteral("Lave-linge"), QStringLiteral("Télévision")});
    auto deux = std::make_unique<TStxQuali>();
    deux->Min = 2;
    choix->AjouteStx(0, std::move(deux));
    q.push_back(std::move(choix));
    q.push_back(Texte(QStringLiteral("Remarque")));
    Bloc(*q[0], *q[3], QStringLiteral("Logement"));
    q.push_back(Nombre(QStringLiteral("Suite"), 0, 9));
    return q;
}

struct Editeurs : ::testing::Test
{
    Etude etude{Mesures()};
    ScriptedMessageBoxes boites;
    QWidget fenetre;
    TSaisieTableauAv* g = new TSaisieTableauAv(&fenetre);
    void SetUp() override
    {
        fenetre.resize(700, 400);
        g->resize(700, 400);
        ASSERT_EQ(g->Init2(&etude.param, 1, &etude.document), 5);
        ASSERT_EQ(g->ListeDesComposants.size(), 4);
    }
    QLineEdit* Edit(int i) { return qobject_cast<QLineEdit*>(g->ListeDesComposants[i]); }
};

TEST_F(Editeurs, NombreTapeAuClavier)
{
    QLineEdit* e = Edit(0);
    ASSERT_NE(e, nullptr);
    struct Cas
    {
        const char* tape;
        QStringList messages;
    };
    const Cas cas[] = {
        {"-", {}},
        {".", {}},
        {"-.", {}},
        {"a", {QStringLiteral("Veuillez indiquer un nombre valide.")}},
        {"12", {QStringLiteral("Supérieur au nombre maximum (10)")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape);
        ScriptedMessageBoxes vues;
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(c.tape));
        EXPECT_EQ(vues.Texts(), c.messages);
        for (const MessageBoxRequest& r : vues.Log())
            EXPECT_EQ(r.Caption, QStringLiteral("Saisie pour Vultar 4"));
    }
    e->clear();
    QTest::keyClicks(e, QStringLiteral("7"));
    EXPECT_EQ(etude.param.GetQuestion(1)->GetAsInteger(), 7);
}

TEST_F(Editeurs, SortiesRefuseesGardentLeFocus)
{
    // An empty obligatory number keeps the focus without a word.
    QLineEdit* nombre = Edit(0);
    nombre->clear();
    g->EditNumExit(nombre);
    EXPECT_EQ(g->CanClose(), nombre);
    EXPECT_EQ(fenetre.focusWidget(), nombre);
    EXPECT_TRUE(boites.Texts().isEmpty());
    nombre->setText(QStringLiteral("4"));
    g->EditNumExit(nombre);
    EXPECT_EQ(g->CanClose(), nullptr);

    // A date before the minimum.
    QLineEdit* date = Edit(1);
    date->setText(QStringLiteral("01/01/1990"));
    g->EditDateExit(date);
    EXPECT_EQ(boites.Texts(), QStringList{QStringLiteral("Date inférieure à la date minimum (01/01/2000)")});
    EXPECT_EQ(g->CanClose(), date);
    EXPECT_EQ(fenetre.focusWidget(), date);
    EXPECT_EQ(date->selectedText(), QStringLiteral("01/01/1990")); // typing replaces it
    date->setText(QStringLiteral("14/07/2010"));
    g->EditDateExit(date);
    EXPECT_EQ(g->CanClose(), nullptr);
    EXPECT_EQ(etude.param.GetQuestion(2)->GetAsString(), QStringLiteral("14/07/2010"));
    EXPECT_EQ(boites.Texts().size(), 1);
}

// A date refused says why and how to type it, as everywhere a date is
// typed; the digits alone of its form are a date.
TEST_F(Editeurs, UneDateRefuseeDitPourquoi)
{
    QLineEdit* date = Edit(1);
    struct Cas
    {
        const char* tape;
        const char* message; // empty: taken
        const char* reponse;
    };
    const Cas cas[] = {
        {"29/02/2011", "Date incorrecte : le 29/02/2011 n'existe pas.", ""},
        {"abc",
         "Date incorrecte : tapez-la sous la forme JJ/MM/AAAA ou JJMMAAAA, par exemple 15/03/1990 ou "
         "15031990.",
         ""},
        {"14072010", "", "14/07/2010"},
        {"01011990", "Date inférieure à la date minimum (01/01/2000)", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape);
        ScriptedMessageBoxes vues;
        date->setText(QString::fromLatin1(c.tape));
        g->EditDateExit(date);
        if (*c.message == 0) {
            EXPECT_TRUE(vues.Texts().isEmpty()) << vues.Texts().join(u'|').toStdString();
            EXPECT_EQ(g->CanClose(), nullptr);
            EXPECT_EQ(etude.param.GetQuestion(2)->GetAsString(), QString::fromLatin1(c.reponse));
        } else {
            EXPECT_EQ(vues.Texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(g->CanClose(), date);
        }
    }
}

TEST_F(Editeurs, ListeAPlusieursReponses)
{
    auto* liste = qobject_cast<QListWidget*>(g->ListeDesComposants[2]);
    ASSERT_NE(liste, nullptr);
    for (int i = 0; i < 3; ++i)
        liste->item(i)->setSelected(true);
    g->ExitListBox(liste);
    EXPECT_EQ(Codes(etude.param.GetQuestion(3)), (QList<qint32>{1, 2}));
    EXPECT_TRUE(boites.Texts().isEmpty());

    liste->clearSelection();
    liste->item(2)->setSelected(true);
    g->ExitListBox(liste);
    EXPECT_EQ(Codes(etude.param.GetQuestion(3)), (QList<qint32>{3}));
    EXPECT_EQ(boites.Texts(), QStringList{QStringLiteral("Vous devez saisir au moins 2 réponses")});
}

TEST_F(Editeurs, EntreeDansLeDernierEditeur)
{
    QLineEdit* texte = Edit(3);
    // Without a handler the focus goes round to the first editor; Up from
    // the first goes to the last.
    QTest::keyClick(texte, Qt::Key_Return);
    EXPECT_EQ(fenetre.focusWidget(), Edit(0));
    QTest::keyClick(Edit(0), Qt::Key_Up);
    EXPECT_EQ(fenetre.focusWidget(), texte);
    int dernieres = 0;
    g->OnAtteintDerniereLigne = [&dernieres](TSaisieTableauAv*) { ++dernieres; };
    QTest::keyClick(texte, Qt::Key_Return);
    EXPECT_EQ(dernieres, 1);
}

TEST_F(Editeurs, FocusPerduAuProfitDUnMessage)
{
    // A real exit: the refused value shows its message once and keeps the
    // focus, although the message box and the focus given back move it.
    fenetre.show();
    fenetre.activateWindow();
    QApplication::setActiveWindow(&fenetre);
    QLineEdit* date = Edit(1);
    date->setFocus();
    date->setText(QStringLiteral("01/01/1990"));
    Edit(3)->setFocus();
    EXPECT_EQ(boites.Texts(), QStringList{QStringLiteral("Date inférieure à la date minimum (01/01/2000)")});
    EXPECT_EQ(fenetre.focusWidget(), date);
    EXPECT_EQ(g->CanClose(), date);
}

} // namespace

namespace {

TEST(TableauBase, ChiffresFlechesEchapEtInterligne)
{
    Questions q;
    const QStringList cinq{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5")};
    q.push_back(Fermee(QStringLiteral("Un"), 2, cinq));
    q.push_back(Fermee(QString(), 2, cinq)); // no title: hidden
    q.push_back(Fermee(QStringLiteral("Trois"), 2, cinq));
    Bloc(*q[0], *q[2], QStringLiteral("Notes"));
    Etude etude(std::move(q));
    TSaisieTableau g;
    g.resize(600, 300);
    EXPECT_EQ(g.Init(&etude.param, 1), 1);
    ASSERT_EQ(g.ColCount(), 6);
    ASSERT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.RowHeight(2), 0);
    g.SetRow(1);

    // "5" with five answer columns ticks the fifth.
    QTest::keyClick(&g, '5');
    EXPECT_EQ(g.Col(), 5);
    EXPECT_EQ(Codes(etude.param.GetQuestion(1)), (QList<qint32>{5}));
    // Up on row 1 does nothing; Down steps over the hidden row.
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(g.Row(), 1);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 3);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 3);
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(g.Row(), 1);
    // Escape clears the row's question.
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_TRUE(etude.param.GetQuestion(1)->Nc());
    EXPECT_TRUE(Codes(etude.param.GetQuestion(1)).isEmpty());

    // A negative spacing is ignored; a new one shows hidden rows again.
    const qint32 avant = g.RowHeight(1);
    g.SetInterLigne(-1);
    EXPECT_EQ(g.RowHeight(1), avant);
    g.SetInterLigne(g.InterLigne() + 4);
    EXPECT_GT(g.RowHeight(2), 0);
}

} // namespace

namespace {

// A row of a table whose route goes back to an earlier question ends the
// table's rows there: the rows are built once, never walked round again.
TEST(TableauBase, UneLigneQuiRevientEnArriereTermineLesLignes)
{
    Questions q;
    const QStringList deux{QStringLiteral("Oui"), QStringLiteral("Non")};
    q.push_back(Fermee(QStringLiteral("Un"), 1, deux));
    q.push_back(Fermee(QStringLiteral("Deux"), 1, deux));
    q.push_back(Fermee(QStringLiteral("Trois"), 1, deux));
    q.push_back(Fermee(QStringLiteral("Quatre"), 1, deux));
    q[1]->ChemineQ = {Tchemine{1, ' '}};
    Bloc(*q[0], *q[3], QStringLiteral("Retour"));
    Etude etude(std::move(q));
    TSaisieTableau g;
    g.resize(600, 300);
    EXPECT_EQ(g.Init(&etude.param, 1), 1);
    EXPECT_EQ(g.RowCount(), 3);
}

} // namespace
