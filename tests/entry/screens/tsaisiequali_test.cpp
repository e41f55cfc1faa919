// The answer list of a closed question, driven with keys and clicks as an
// operator would.
#include "entry/screens/tsaisiequali.h"

#include "platform/beeper.h"
#include "platform/randomgenerator.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarquali.h"

#include <gtest/gtest.h>
#include <QMap>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTest>

namespace {

// Answer codes are 1-based positions in libelles, so on an unsorted list the code is the row index
// plus one. The grid works on the question through the raw pointer given to Init, so the caller
// must hold the returned pointer for as long as it sends keys or clicks.
std::unique_ptr<TvultarQuali> Fermee(const QStringList& libelles, quint8 maxi = 1, bool enrichie = false)
{
    auto q = New<TvultarQuali>();
    q->NbrRep = maxi;
    q->Enrichie = enrichie;
    q->FReponses.Assign(libelles);
    // Read after Assign, because it takes the count of the labels just stored: 9 for nine labels.
    q->DebutEnr = q->FReponses.Count();
    return q;
}

QStringList Numerotes(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("Réponse %1").arg(i);
    return l;
}

// Copies only the first LeNbRep entries of rep, in the order they are held. Tests compare whole
// lists, so {3, 2} and {2, 3} count as different results.
QList<qint32> Donnees(const TvultarQuali& q)
{
    QList<qint32> l;
    for (int k = 0; k < q.LeNbRep; ++k)
        l << q.rep[size_t(k)];
    return l;
}

// Holds the grid and counts its two notifications. The callbacks capture this, so an instance must
// stay where it was built and not be copied or moved. Init leaves both counters alone, so a test
// that goes on with a second question sees the sum or compares with a value saved earlier.
struct Grille
{
    TSaisieQuali g;
    int saisies = 0;
    int enrichis = 0;
    Grille()
    {
        g.resize(300, 400);
        g.OnSaisie = [this] { ++saisies; };
        g.OnEnrichi = [this] { ++enrichis; };
    }
    void Init(TvultarQuali& q, const QStringList* exclus = nullptr, const QStringList* seuls = nullptr,
              bool cache = false)
    {
        g.Init(&q, QStringLiteral("Autre à préciser"), exclus, seuls, cache);
    }
    void Tape(const QString& texte) { QTest::keyClicks(&g, texte); }
    void Touche(Qt::Key k) { QTest::keyClick(&g, k); }
};

// With nine rows no digit can begin a longer row number, so "3" both moves to row index 2 and
// answers code 3, with a single notification.
TEST(SaisieQuali, UnChiffreChoisitAussitotSousDixLignes)
{
    auto q = Fermee(Numerotes(9));
    Grille t;
    t.Init(*q);
    t.Tape(QStringLiteral("3"));
    EXPECT_EQ(t.g.Row(), 2);
    EXPECT_EQ(Donnees(*q), QList<qint32>{3});
    EXPECT_EQ(t.saisies, 1);
}

// With twelve rows a "1" may be the start of 10, 11 or 12, so digits only build up a row number
// and move the current row. The answer waits for Enter.
TEST(SaisieQuali, DesChiffresDeplacentSansChoisirAuDelaDeNeufLignes)
{
    auto q = Fermee(Numerotes(12));
    Grille t;
    t.Init(*q);
    t.Tape(QStringLiteral("12"));
    EXPECT_EQ(t.g.Row(), 11);
    EXPECT_EQ(q->LeNbRep, 0);
    t.Touche(Qt::Key_Return);
    EXPECT_EQ(Donnees(*q), QList<qint32>{12});
    // Past the row count the number starts again from the last digit.
    t.Tape(QStringLiteral("5"));
    EXPECT_EQ(t.g.Row(), 4);
}

TEST(SaisieQuali, LaRechercheParLettreRepartDuDebutEtSauteLaLigneCourante)
{
    auto q = Fermee(
        {QStringLiteral("Bleu"), QStringLiteral("Rouge"), QStringLiteral("Blanc"), QStringLiteral("Vert")});
    Grille t;
    t.Init(*q);
    // Row 0 is current after Init, so "Bleu" is passed over and "Blanc" at index 2 is the match,
    // although the typed letter is lower case.
    t.Tape(QStringLiteral("b"));
    EXPECT_EQ(t.g.Row(), 2) << "the current row is not examined";
    // The prefix grows to BL while row 2 is current. "Blanc" is now the row passed over, and the
    // search from the top reaches "Bleu".
    t.Tape(QStringLiteral("l"));
    EXPECT_EQ(t.g.Row(), 0) << "\"BL\" wraps round to the first row";
    EXPECT_EQ(t.g.Chaine, QStringLiteral("BL"));
    t.Tape(QStringLiteral("v"));
    EXPECT_EQ(t.g.Row(), 3) << "no row starts with BLV: the letter alone is searched";
    EXPECT_EQ(t.g.Chaine, QStringLiteral("V"));

    auto seul = Fermee({QStringLiteral("Bleu"), QStringLiteral("Rouge")});
    // Here the current row is the sole label in B, so the search finds nothing else: the row stays
    // and no answer is given.
    t.Init(*seul);
    t.Tape(QStringLiteral("b"));
    EXPECT_EQ(t.g.Row(), 0);
    EXPECT_TRUE(t.g.Chaine.isEmpty()) << "B found only on the current row clears the prefix";
    EXPECT_EQ(seul->LeNbRep, 0);
}

TEST(SaisieQuali, UneQuestionPleineBipeEtNeChangeRien)
{
    auto q = Fermee(Numerotes(4), 2);
    Grille t;
    t.Init(*q);
    // Counts beeps until the end of the test, so the second check of 1 also proves that replacing
    // a single answer makes no sound.
    ScopedBeepCounter bips;
    t.Tape(QStringLiteral("13"));
    ASSERT_EQ(Donnees(*q), (QList<qint32>{1, 3}));
    // Codes 1 and 3 already fill the limit of 2. The refused third choice beeps and raises no
    // notification, which is why saisies stays at 2.
    t.Tape(QStringLiteral("4"));
    EXPECT_EQ(bips.Count(), 1);
    EXPECT_EQ(Donnees(*q), (QList<qint32>{1, 3}));
    EXPECT_EQ(t.saisies, 2);
    // A single-answer question replaces its answer instead.
    auto unique = Fermee(Numerotes(4));
    t.Init(*unique);
    t.Tape(QStringLiteral("24"));
    EXPECT_EQ(Donnees(*unique), QList<qint32>{4});
    EXPECT_EQ(bips.Count(), 1);
}

// Enter, Space or the digit on the answer a one-answer question holds keep
// it (and the owner hears of it, to go on); Delete clears it; a click still
// toggles it; a question of several answers toggles under every key.
TEST(SaisieQuali, UneReponseUniqueResteSousEntreeEtPartSousSuppr)
{
    auto q = Fermee(Numerotes(4));
    Grille t;
    t.Init(*q);
    t.Tape(QStringLiteral("2"));
    ASSERT_EQ(Donnees(*q), QList<qint32>{2});
    // Row 1 is current and code 2 is held at the start of each pass. Every key must leave that
    // state as it was, or the next pass would start from an empty question.
    for (const auto& [touche, nom] : {std::pair{Qt::Key_Return, "Entrée"}, std::pair{Qt::Key_Enter, "Entrée pavé"},
                                      std::pair{Qt::Key_Space, "Espace"}, std::pair{Qt::Key_2, "chiffre"}}) {
        SCOPED_TRACE(nom);
        const int avant = t.saisies;
        t.Touche(touche);
        EXPECT_EQ(Donnees(*q), QList<qint32>{2});
        EXPECT_TRUE(q->Repondu);
        EXPECT_EQ(t.saisies, avant + 1);
    }
    // Delete removes the answer but not the position. Row 1 stays current, so the later Enter can
    // give code 2 again.
    t.Touche(Qt::Key_Delete);
    EXPECT_EQ(q->LeNbRep, 0);
    EXPECT_EQ(t.g.Row(), 1);
    t.Touche(Qt::Key_Delete);
    EXPECT_EQ(q->LeNbRep, 0) << "Delete on an empty row gives nothing";
    t.Touche(Qt::Key_Return);
    EXPECT_EQ(Donnees(*q), QList<qint32>{2});
    const TRect c = t.g.CellRect(0, 1);
    QTest::mouseClick(t.g.viewport(), Qt::LeftButton, {}, QPoint(c.Left + 10, (c.Top + c.Bottom) / 2));
    EXPECT_EQ(q->LeNbRep, 0) << "a click keeps the list's toggle";

    auto plusieurs = Fermee(Numerotes(4), 3);
    t.Init(*plusieurs);
    // Leaves codes 2 and 3 held with the row of code 3 current, so Enter removes 3 and keeps 2.
    t.Tape(QStringLiteral("23"));
    t.Touche(Qt::Key_Return);
    EXPECT_EQ(Donnees(*plusieurs), QList<qint32>{2}) << "Enter unticks on a question of several answers";
}

TEST(SaisieQuali, LesLignesIndisponiblesCacheesSontEnjambees)
{
    auto q = Fermee(Numerotes(5), 5);
    const QStringList exclus{QStringLiteral("REPONSE 2"), QStringLiteral("reponse 3")};
    Grille t;
    t.Init(*q, &exclus, nullptr, true);
    // Ignorees holds row indexes, not codes: labels 2 and 3 are rows 1 and 2.
    EXPECT_EQ(t.g.Ignorees(), (QList<qint32>{1, 2})) << "labels compared in upper case without accents";
    EXPECT_EQ(t.g.RowHeight(1), 0);
    EXPECT_EQ(t.g.RowHeight(2), 0);
    EXPECT_GT(t.g.RowHeight(3), 0);
    t.Touche(Qt::Key_Down);
    EXPECT_EQ(t.g.Row(), 3);
    t.Touche(Qt::Key_Up);
    EXPECT_EQ(t.g.Row(), 0);

    // Visible, an unavailable row beeps when chosen.
    t.Init(*q, &exclus, nullptr, false);
    // The previous Init had brought this row to height 0. A new Init without hiding must give the
    // height back.
    EXPECT_GT(t.g.RowHeight(1), 0);
    ScopedBeepCounter bips;
    t.g.SetRow(1);
    t.Touche(Qt::Key_Space);
    EXPECT_EQ(bips.Count(), 1);
    EXPECT_EQ(q->LeNbRep, 0);
}

TEST(SaisieQuali, LesSeulesReponsesGardeesRendentLesAutresIndisponibles)
{
    auto q = Fermee({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("B")});
    const QStringList seuls{QStringLiteral("b"), QStringLiteral("c")};
    Grille t;
    t.Init(*q, nullptr, &seuls);
    // The last "B" stays in the copy: its row is the first "B".
    EXPECT_EQ(t.g.Ignorees(), (QList<qint32>{0, 1}));
    const QStringList doublon{QStringLiteral("B")};
    // A second Init builds the unavailable rows afresh: row 0, listed just before, is gone from
    // the result.
    t.Init(*q, &doublon);
    EXPECT_EQ(t.g.Ignorees(), QList<qint32>{1}) << "only the first row of a label met twice";
}

TEST(SaisieQuali, UneReponseDonneePuisExclueDisparaitALInit)
{
    struct Cas
    {
        bool classement;
        bool rotation;
    };
    // Runs the same removal on the plain, sorted and shuffled list, since the row of a code
    // differs between them.
    for (const Cas c : {Cas{false, false}, Cas{true, false}, Cas{false, true}}) {
        SCOPED_TRACE(testing::Message() << "sorted " << c.classement << " shuffled " << c.rotation);
        auto q = Fermee({QStringLiteral("Zèbre"), QStringLiteral("Chat"), QStringLiteral("Mouton")}, 3);
        q->classement = c.classement;
        q->rotation = c.rotation;
        // Added as 3, 1, 2 so that the order of answering differs from the order of codes.
        // Dropping 1 must then leave 3, 2 and not 2, 3.
        q->AjouterRep(3);
        q->AjouterRep(1);
        q->AjouterRep(2);
        SeededRandom hasard(7);
        // Installed before Init, where the rows are put in order, so the shuffled case gives the
        // same order on each run.
        ScopedRandom seam(hasard);
        const QStringList exclus{QStringLiteral("zebre")};
        Grille t;
        t.Init(*q, &exclus);
        EXPECT_EQ(Donnees(*q), (QList<qint32>{3, 2}))
            << "code 1 (Zèbre) removed, the others keep their order";
        // The row is looked up because it depends on the case: sorted, the labels run Chat,
        // Mouton, Zèbre, and code 1 sits at row 2.
        const qint32 ligne = t.g.Codes().indexOf(1);
        EXPECT_EQ(t.g.LesReponses().value(ligne), QStringLiteral("Zèbre"));
        EXPECT_EQ(t.g.Ignorees(), QList<qint32>{ligne});
    }
}

TEST(SaisieQuali, LesLibellesTriesGardentLeurCodeEtPerdentLeurMarqueur)
{
    auto q = Fermee({QStringLiteral("[O]Zèbre"), QStringLiteral("Chat"), QStringLiteral("[X]Mouton")});
    q->classement = true;
    Grille t;
    t.Init(*q);
    // "[O]" is taken off before display, while "[X]" stays in the text and its label comes last,
    // although Mouton would sort before Zèbre.
    EXPECT_EQ(t.g.LesReponses(),
              (QStringList{QStringLiteral("Chat"), QStringLiteral("Zèbre"), QStringLiteral("[X]Mouton")}));
    EXPECT_EQ(t.g.Codes(), (QList<qint32>{2, 1, 3}));
    t.Tape(QStringLiteral("2"));
    EXPECT_EQ(Donnees(*q), QList<qint32>{1}) << "the second row answers the label's own code";
}

TEST(SaisieQuali, EchapMarqueNonConcerneSansSaisie)
{
    auto q = Fermee(Numerotes(4), 3);
    Grille t;
    t.Init(*q);
    t.Tape(QStringLiteral("12"));
    // Two notifications have already come from the digits. Escape empties the question and sets
    // Fnc without adding a third.
    const int avant = t.saisies;
    t.Touche(Qt::Key_Escape);
    EXPECT_EQ(q->LeNbRep, 0);
    EXPECT_TRUE(q->Fnc);
    EXPECT_EQ(t.saisies, avant);
}

TEST(SaisieQuali, LaLigneDEnrichissementPreviendLaFenetre)
{
    auto q = Fermee(Numerotes(2), 1, true);
    Grille t;
    t.Init(*q);
    // Two labels plus the extra row that Enrichie adds. Enter on that row fires both callbacks but
    // stores no code.
    EXPECT_EQ(t.g.RowCount(), 3);
    t.Touche(Qt::Key_End);
    t.Touche(Qt::Key_Return);
    EXPECT_EQ(t.enrichis, 1);
    EXPECT_EQ(t.saisies, 1);
    EXPECT_EQ(q->LeNbRep, 0);
}

TEST(SaisieQuali, LeClicChoisitLaLigneCouranteSaufEnLectureSeule)
{
    auto q = Fermee(Numerotes(4), 2);
    Grille t;
    t.g.show();
    t.Init(*q);
    auto clic = [&](qint32 r) {
        const TRect c = t.g.CellRect(0, r);
        QTest::mouseClick(t.g.viewport(), Qt::LeftButton, {}, QPoint(c.Left + 10, (c.Top + c.Bottom) / 2));
    };
    clic(2);
    EXPECT_EQ(Donnees(*q), QList<qint32>{3});
    // ReadOnly stops a click from choosing but not from moving: row 1 becomes current, and Space
    // then adds its code 2 after 3.
    t.g.ReadOnly = true;
    clic(1);
    EXPECT_EQ(t.g.Row(), 1);
    EXPECT_EQ(Donnees(*q), QList<qint32>{3});
    // The keyboard still answers.
    t.Touche(Qt::Key_Space);
    EXPECT_EQ(Donnees(*q), (QList<qint32>{3, 2}));
}

// A surface that keeps the texts drawn on it, in order.
class EngineTextesDessines : public QPaintEngine
{
public:
    QStringList textes;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    // Pixmaps and polygons are dropped, so the text list is the engine's whole record of a
    // painting.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { textes << item.text(); }
    Type type() const override { return User; }
};

class SurfaceTextesDessines : public QPaintDevice
{
public:
    // Mutable because paintEngine() is const yet must hand out a non-const pointer to this member.
    mutable EngineTextesDessines moteur;
    QPaintEngine* paintEngine() const override { return &moteur; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return 300;
        case PdmHeight:
            return 400;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this metric by the same scale to get the ratio, so returning the scale
            // itself means 1.0. Falling through to the default would give a ratio of 0.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

TEST(SaisieQuali, LesRangsSeRenumerotentQuandLePremierPart)
{
    // Drawing reads the rank the question gives; the grid shows it as
    // digits or letters, beside the row numbers that are always drawn.
    auto q = Fermee({QStringLiteral("Rouge"), QStringLiteral("Vert"), QStringLiteral("Bleu")}, 3);
    q->Ordonne = true;
    Grille t;
    t.Init(*q);
    // Renders on a new surface at each call, so counts from one painting never add to the next. A
    // text that was not drawn reads as 0 through value().
    const auto dessines = [&](bool chiffres) {
        t.g.NumEnChiffre = chiffres;
        SurfaceTextesDessines surface;
        t.g.render(&surface);
        QMap<QString, int> n;
        for (const QString& texte : surface.moteur.textes)
            ++n[texte.trimmed()];
        return n;
    };
    // Code 3 is answered first and code 1 second, so the ranks run against the row order and
    // cannot be confused with it.
    t.Tape(QStringLiteral("31"));
    EXPECT_EQ(q->ARepondu(3), 1);
    EXPECT_EQ(q->ARepondu(1), 2);
    QMap<QString, int> n = dessines(false);
    EXPECT_EQ(n.value(QStringLiteral("a")), 1);
    EXPECT_EQ(n.value(QStringLiteral("b")), 1);
    n = dessines(true);
    EXPECT_EQ(n.value(QStringLiteral("1")), 2) << "row 1 and the rank of row 3";
    EXPECT_EQ(n.value(QStringLiteral("2")), 2) << "row 2 and the rank of row 1";
    // Several answers are allowed, so the digit unticks code 3, and code 1 moves up from rank 2 to
    // rank 1.
    t.Tape(QStringLiteral("3"));
    EXPECT_EQ(q->ARepondu(1), 1);
    n = dessines(false);
    EXPECT_EQ(n.value(QStringLiteral("a")), 1);
    EXPECT_EQ(n.value(QStringLiteral("b")), 0) << "the rank left becomes the first";
    n = dessines(true);
    // Both come from the first row, its row number and its new rank. The lone "2" is the number of
    // the second row.
    EXPECT_EQ(n.value(QStringLiteral("1")), 2);
    EXPECT_EQ(n.value(QStringLiteral("2")), 1);
    // Painting every layout runs without fault.
    for (const bool droite : {true, false})
        for (const bool dessine : {true, false}) {
            t.g.Droite = droite;
            t.g.Dessine = dessine;
            // Tied to Droite, so the four passes cover each pairing of Droite and Dessine but not
            // digits and letters separately.
            t.g.NumEnChiffre = !droite;
            t.g.ajRowHt = true;
            t.g.grab();
        }
}

TEST(SaisieQuali, LaPremiereLigneEstBorneeParLaNouvelleQuestion)
{
    auto longue = Fermee(Numerotes(12));
    auto courte = Fermee(Numerotes(3));
    Grille t;
    t.Init(*longue);
    // Index 11 exists in the long question only. After Init on three rows the current row must be
    // back at 0, and the digit must answer the new question.
    t.g.SetRow(11);
    t.Init(*courte);
    EXPECT_EQ(t.g.Row(), 0);
    t.Tape(QStringLiteral("2"));
    EXPECT_EQ(Donnees(*courte), QList<qint32>{2});
}

} // namespace
