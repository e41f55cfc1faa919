// Keystroke filters and layout maths of the touch question controls.
#include "entry/touch/reglestactiles.h"

#include <gtest/gtest.h>
#include <QList>
#include <QPair>

using namespace ReglesTactiles;

namespace {

// Types `touches` one by one (each character of kind -1, "<" a delete)
// after `depart`, caret at the end.
template <class F> QString Tape(const QString& depart, const char* touches, F saisie)
{
    // The caret starts after the last character, so keys add to the end and a delete takes the
    // last character away.
    TEtatEdit e{depart, qint32(depart.size())};
    for (const char* c = touches; *c; ++c) {
        if (*c == '<')
            saisie(e, QLatin1Char(' '), tcsSuppr);
        else
            saisie(e, QLatin1Char(*c), tcsCaractere);
    }
    return e.Texte;
}

} // namespace

TEST(ReglesTactiles, NumericKeystrokes)
{
    // One row is a starting text, the keys, the number of decimals and the range. With 2 decimals,
    // 1,507 becomes 1.50: the comma turns into a point and the 7 is refused. A value still below
    // the minimum is accepted, as more digits may bring it into range: 5 then 0 gives 50 with a
    // minimum of 10.
    struct Cas
    {
        const char* depart;
        const char* touches;
        qint32 decimal;
        double min, max;
        const char* attendu;
    } cas[] = {
        {"", "1,507", 2, -1e9, 1e9, "1.50"}, // a third decimal is refused
        {"", "1,5,0", 2, -1e9, 1e9, "1.50"}, // a second separator too
        {"12", "-", 0, -1e9, 1e9, "-12"},
        {"-12", "-", 0, -1e9, 1e9, "12"},
        {"-12", "+", 0, -1e9, 1e9, "12"},
        {"", "-", 0, -1e9, 1e9, "-"},
        {"5", "0", 0, 10, 99, "50"},
        {"50", "0", 0, 10, 99, "50"},    // 500 leaves the range 50 was in
        {"", "150", 0, 100, 999, "150"}, // below the minimum while typing
        {"", "1x2", 0, -1e9, 1e9, "12"},
        {"7", "<<", 0, -1e9, 1e9, ""}, // a delete at the start does nothing
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.depart) + " + " + c.touches);
        EXPECT_EQ(Tape(QString::fromLatin1(c.depart), c.touches,
                       [&](TEtatEdit& e, QChar ch, TcharSpecial g) {
                           SaisieNumerique(e, ch, g, c.decimal, c.min, c.max);
                       }),
                  QString::fromLatin1(c.attendu));
    }
}

TEST(ReglesTactiles, TextDateTimeAndControlCharacters)
{
    auto texte3 = [](TEtatEdit& e, QChar ch, TcharSpecial g) { SaisieTexte(e, ch, g, 3); };
    EXPECT_EQ(Tape(QString(), "abcd", texte3), QStringLiteral("abc"));
    // The two control characters are dropped, c fills the third place, and the delete takes it
    // away again.
    EXPECT_EQ(Tape(QString(), "ab\b\tc<", texte3), QStringLiteral("ab"));
    auto date = [](TEtatEdit& e, QChar ch, TcharSpecial g) { SaisieDateHeure(e, ch, g, QLatin1Char('/')); };
    // Only digits and the given separator pass: the colon and the a are refused, leaving 12/05,
    // then the delete and the 6 give 12/06.
    EXPECT_EQ(Tape(QString(), "12:/a05<6", date), QStringLiteral("12/06"));
    auto heure = [](TEtatEdit& e, QChar ch, TcharSpecial g) { SaisieDateHeure(e, ch, g, QLatin1Char(':')); };
    EXPECT_EQ(Tape(QString(), "12/:30", heure), QStringLiteral("12:30"));

    TEtatEdit e{QStringLiteral("ab"), 1};
    SaisieBase(e, QLatin1Char('x'), tcsCaractere);
    EXPECT_EQ(e.Texte, QStringLiteral("axb"));
    EXPECT_EQ(e.Curseur, 2);
    // The caret is at 2, but the space goes to the end of the text and takes the caret with it, to
    // 4.
    SaisieBase(e, QLatin1Char(' '), tcsEspace);
    EXPECT_EQ(e.Texte, QStringLiteral("axb "));
    EXPECT_EQ(e.Curseur, 4);
}

TEST(ReglesTactiles, ClosedAnswersFillRowsOrColumns)
{
    // Places seven answers in three columns and returns column and row pairs.
    auto places = [](qint32 disposition, bool sens) {
        QList<QPair<int, int>> l;
        for (int i = 0; i < 7; ++i) {
            const TCase c = PlaceReponse(disposition, sens, i, 7, 3);
            l << qMakePair(c.Colonne, c.Ligne);
        }
        return l;
    };
    using P = QList<QPair<int, int>>;
    EXPECT_EQ(places(2, true), (P{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}));
    EXPECT_EQ(places(2, false), (P{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}));
    // Disposition 1 fills by rows even with the flag false, and starts at column 1, leaving column
    // 0 free.
    EXPECT_EQ(places(1, false), (P{{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}, {1, 2}}));
    EXPECT_EQ(NbColonnes(true, 5, 2), 5);
    EXPECT_EQ(NbColonnes(false, 5, 2), 2);
    // Zero columns is raised to one.
    EXPECT_EQ(NbColonnes(false, 5, 0), 1);
}

TEST(ReglesTactiles, TableColumnsAndSmallParsers)
{
    // 50% of 800 = 400; (400 - 30 - 30) div 4 = 85.
    TColonnesTableau t = ColonnesTableau(800, 50, 2, 30, 30, 4);
    EXPECT_EQ(t.Largeur, 85);
    // The rounding down leaves 4 * 85 = 340, so the columns are set against the right edge and
    // start at 460. In the next case they start at the half, 400.
    EXPECT_EQ(t.Premiere, 800 - 4 * 85);
    t = ColonnesTableau(800, 50, 1, 30, 30, 4);
    EXPECT_EQ(t.Premiere, 400);

    // Pieces that are not numbers are dropped, as is the empty one after the last comma.
    EXPECT_EQ(ListeEntiers(QStringLiteral("3, x,12,")), (QList<qint32>{3, 12}));
    qint32 q = 0, m = 0;
    EXPECT_TRUE(FormuleAffichage(QStringLiteral("q12M3"), q, m));
    EXPECT_EQ(q, 12);
    EXPECT_EQ(m, 3);
    // The m must be a capital, although a small q was accepted above. The last case fails because
    // no number follows the M.
    EXPECT_FALSE(FormuleAffichage(QStringLiteral("Q12m3"), q, m));
    EXPECT_FALSE(FormuleAffichage(QStringLiteral("R1M2"), q, m));
    EXPECT_FALSE(FormuleAffichage(QStringLiteral("Q1M"), q, m));
}
