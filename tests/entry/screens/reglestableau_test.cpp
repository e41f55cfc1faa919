// The table grid's widget-free rules: cell addressing, width passes and
// which cells are bordered.
#include "entry/screens/reglestableau.h"

#include <gtest/gtest.h>

namespace {

using namespace reglestableau;

TEST(ReglesTableau, AdresseDesCellules)
{
    // Three rows; a first table of two columns, a second of three.
    const Juxtaposition j{{0, 0, 1, 1, 1}, {2, 5}, 3};
    struct Cas
    {
        qint32 c, r;
        qint32 index, code, table;
    };
    const Cas cas[] = {
        {1, 1, 0, 1, 0},   {2, 3, 2, 2, 0},   // first table
        {3, 1, 3, 1, 1},   {5, 2, 4, 3, 1},   // second table: its own codes, rows R on
        {0, 1, -1, 0, -1}, {1, 0, -1, 0, -1}, // titles and headers
        {6, 1, -1, 0, -1}, {1, 4, -1, 0, -1}, // past the last column or row
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.c << "," << c.r);
        const Cellule cel = Adresse(j, c.c, c.r);
        EXPECT_EQ(cel.IndexListe, c.index);
        if (c.index >= 0) {
            EXPECT_EQ(cel.Code, c.code);
            EXPECT_EQ(cel.Table, c.table);
        }
    }
}

TEST(ReglesTableau, LargeursEgalisees)
{
    struct Cas
    {
        const char* nom;
        qint32 colonne0;
        QList<qint32> largeurs;
        QList<qint32> tables;
        qint32 grille;
        std::optional<QList<qint32>> attendu;
    };
    const Cas cas[] = {
        {"la place: chaque table à sa plus large",
         100,
         {40, 60, 30, 50},
         {2, 4},
         500,
         QList<qint32>{60, 60, 50, 50}},
        {"une table trop large prend la deuxième",
         100,
         {200, 80, 60, 50},
         {4},
         500,
         QList<qint32>{80, 80, 80, 80}},
        {"sinon la troisième", 100, {200, 150, 90, 50}, {4}, 500, QList<qint32>{90, 90, 90, 90}},
        {"sinon rien", 100, {300, 200, 150, 140}, {4}, 500, std::nullopt},
        {"moins de trois colonnes: rien", 100, {500, 100}, {2}, 500, std::nullopt},
        {"plusieurs tables trop larges: rien", 100, {300, 300, 300}, {1, 3}, 500, std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(AjusteLargeurs(c.colonne0, c.largeurs, c.tables, c.grille), c.attendu);
    }
}

TEST(ReglesTableau, ElargissementParPasses)
{
    // A header that gets lower when wider takes the room, never more than
    // its widest line + 20; one that does not stays.
    QList<qint32> largeurs{100, 50, 50};
    const QStringList entetes{QStringLiteral("long"), QStringLiteral("court")};
    ElargitColonnes(
        largeurs, entetes, 400,
        [](const QString& t, qint32 w) { return t == QStringLiteral("long") && w < 120 ? 40 : 20; },
        [](const QString&) { return 100; });
    EXPECT_EQ(largeurs, (QList<qint32>{100, 120, 50}));
}

TEST(ReglesTableau, Bordures)
{
    const QStringList entetes{QStringLiteral("A"), QString(), QString(), QStringLiteral("D")};
    struct Cas
    {
        qint32 colonne;
        bool a, b, c;
    };
    // Columns 2 and 3 have empty headers: no border between them, nor
    // beside them.
    const Cas cas[] = {
        {0, true, true, true},    {1, false, false, false}, {2, false, false, false},
        {3, false, false, false}, {4, true, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.colonne);
        EXPECT_EQ(BordureDroiteA(entetes, c.colonne), c.a);
        EXPECT_EQ(BordureDroiteB(entetes, c.colonne, 5), c.b);
        EXPECT_EQ(BordureDroiteC(entetes, c.colonne, false), c.c);
    }
    EXPECT_FALSE(BordureDroiteC({}, 0, false));
}

TEST(ReglesTableau, SeparateursEtRangs)
{
    const QList<qint32> tables{2, 5, 7};
    EXPECT_FALSE(SeparateurAvant(tables, 1));
    EXPECT_FALSE(SeparateurAvant(tables, 2));
    EXPECT_TRUE(SeparateurAvant(tables, 3));
    EXPECT_TRUE(SeparateurAvant(tables, 6));
    EXPECT_FALSE(SeparateurAvant(tables, 8));
    EXPECT_EQ(TexteRang(3, false), QStringLiteral("c"));
    EXPECT_EQ(TexteRang(3, true), QStringLiteral("3"));
    EXPECT_EQ(TexteRang(12, true), QStringLiteral("12"));
}

} // namespace
