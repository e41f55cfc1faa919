// Rules of typed answers and edit masks, table-tested.
#include "entry/options/reglesreponse.h"

#include "entry/options/masquesaisie.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tvultardate.h"

#include <gtest/gtest.h>

namespace {

// The three fields are read in order: adding allowed, single or several answers, marking.
// "(NON;M;OUI" gives no adding, several answers, marking on. A missing field, an empty text or a
// first word that is neither OUI nor NON falls back to no adding, single answer, no marking:
// "(peut-être;M;OUI" gives exactly what "" gives, its M and last OUI having no effect.
TEST(ReglesReponse, OptionsDeLaListe)
{
    struct Cas
    {
        const char* options;
        bool ajoute, unique, marque;
    };
    for (const Cas c : {Cas{"(NON;M;OUI", false, false, true}, Cas{"(OUI;X;OUI", true, true, false},
                        Cas{"(OUI;U;NON", true, true, false}, Cas{"(OUI", true, true, false},
                        Cas{"(peut-être;M;OUI", false, true, false}, Cas{"", false, true, false}}) {
        SCOPED_TRACE(c.options);
        const TOptionsChoix o = LitOptionsChoix(QString::fromUtf8(c.options));
        EXPECT_EQ(o.Ajoute, c.ajoute);
        EXPECT_EQ(o.Unique, c.unique);
        EXPECT_EQ(o.Marque, c.marque);
    }
}

// The width is that of the longer bound once written with its decimals, sign and point included.
// For -5 to 3 with one decimal, "-5.0" takes 4 characters and "3.0" only 3, so 4 is kept; without
// decimals no point is counted, so 99999 takes 5.
TEST(ReglesReponse, LongueurDUnChampNumerique)
{
    EXPECT_EQ(LongueurChampNumerique(-100, 50, 2), 7); // -100.00
    EXPECT_EQ(LongueurChampNumerique(0, 99999, 0), 5);
    EXPECT_EQ(LongueurChampNumerique(-5, 3, 1), 4); // -5.0
    EXPECT_EQ(LongueurChampNumerique(-0.5, 0.5, 1), 4) << "-0.5 must fit: the minus counts even over a zero integer part";
}

// The second argument is the presentation code: 2 has no day and receives 01 in front, 3 has no
// year and receives 2001 behind, 1 is complete and comes back as typed. The separator passed is
// the one used to join the added part.
TEST(ReglesReponse, DatesSaisiesEnPartie)
{
    EXPECT_EQ(CompleteDateSaisie(QStringLiteral("03/2014"), 2, u'/'), QStringLiteral("01/03/2014"));
    EXPECT_EQ(CompleteDateSaisie(QStringLiteral("14.07"), 3, u'.'), QStringLiteral("14.07.2001"));
    EXPECT_EQ(CompleteDateSaisie(QStringLiteral("14/07/2020"), 1, u'/'), QStringLiteral("14/07/2020"));
    EXPECT_EQ(CompleteDateSaisie(QString(), 2, u'/'), QString()) << "nothing typed stays empty";
}

// A date typed in the window or the data sheet goes through the checks
// every screen shares, then the question's reading: the digits alone of its
// form are read as the form reads them, whatever its presentation; any
// other text that is no date is refused naming the forms the question
// takes. Judged by the date the question holds (YYYYMMDD).
TEST(ReglesReponse, UneDateTapeeEnChiffresSeulsEstLueSelonSaForme)
{
    struct Cas
    {
        qint32 presentation; // -1: no date settings
        const char* tape;
        qint32 date;        // 0: refused
        // Compared only on refused rows; accepted rows leave it empty.
        const char* formes; // what the refusal names
    };
    // The same digits change meaning with the presentation: "15031990" is 15 March by default but
    // is refused under 4, where the month comes first and 15 is no month. "31021990" has the right
    // count of digits, so its refusal names the missing day instead of the forms. "15O31990" holds
    // a letter O, not a zero. Presentation 2 supplies day 1 and presentation 3 the year 2001.
    const Cas cas[] = {
        {-1, "15031990", 19900315, ""},
        {-1, " 15031990 ", 19900315, ""},
        {-1, "15/03/1990", 19900315, ""},
        {1, "15031990", 19900315, ""},
        {-1, "1503199", 0, "JJ/MM/AAAA ou JJMMAAAA, par exemple 15/03/1990 ou 15031990"},
        {-1, "150390", 0, "JJ/MM/AAAA ou JJMMAAAA"},
        {-1, "31021990", 0, "le 31/02/1990 n'existe pas."},
        {-1, "15O31990", 0, "JJ/MM/AAAA ou JJMMAAAA"},
        {2, "031990", 19900301, ""},
        {2, "03/1990", 19900301, ""},
        {2, "31990", 0, "MM/AAAA ou MMAAAA, par exemple 03/1990 ou 031990"},
        {3, "1503", 20010315, ""},
        {3, "153", 0, "JJ/MM ou JJMM, par exemple 15/03 ou 1503"},
        {4, "03151990", 19900315, ""},
        {4, "15031990", 0, "MM/JJ/AAAA ou MMJJAAAA, par exemple 03/15/1990 ou 03151990"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(
            QStringLiteral("%1 « %2 »").arg(c.presentation).arg(QString::fromLatin1(c.tape)).toStdString());
        // The bounds are wide enough to hold each accepted date of the table, so a refusal comes
        // from the form or the calendar, not from the range.
        auto q = New<TvultarDate>();
        q->SetMin(19000101);
        q->SetMax(21001231);
        // A negative code attaches no settings at all, which tests the question's default reading,
        // day then month then year.
        if (c.presentation >= 0) {
            auto reglages = std::make_unique<TStxDate>();
            reglages->Presentation = c.presentation;
            q->AjouteStx(0, std::move(reglages));
        }
        QString valeur = QString::fromLatin1(c.tape);
        QString refus;
        // The && matters: when the shared check refuses, the question is not asked to store the
        // answer, and refus keeps the text of that first refusal.
        const bool prise = ControleSaisie(*q, valeur, refus) &&
                           MetReponseSaisie(*q, valeur, refus) == TVerdictSaisie::Accepte;
        EXPECT_EQ(prise, c.date != 0) << refus.toStdString();
        if (c.date != 0) {
            // Read back from the question's own year, month and day, not from the typed text:
            // 1990, 3 and 15 give 19900315.
            EXPECT_EQ(q->A * 10000 + q->M * 100 + q->J, c.date);
        } else {
            EXPECT_TRUE(refus.startsWith(QStringLiteral("Date incorrecte : "))) << refus.toStdString();
            EXPECT_TRUE(refus.contains(QString::fromLatin1(c.formes))) << refus.toStdString();
        }
    }
}

// Blanks around the number and a leading minus are accepted; a decimal part with point or comma,
// an exponent and an empty text are not.
TEST(ReglesReponse, NombresEntiers)
{
    for (const char* oui : {"-3", " 12 ", "0"})
        EXPECT_TRUE(EstEntierSaisi(QString::fromLatin1(oui))) << oui;
    for (const char* non : {"12.5", "12,5", "abc", "", "1e3"})
        EXPECT_FALSE(EstEntierSaisi(QString::fromLatin1(non))) << non;
}

// The result has one piece per width given, even when the text runs out: 300 characters over 254,
// 254 and 100 give 254, 46 and an empty piece. A caller can thus pair pieces and screens by index.
TEST(ReglesReponse, TexteRepartiSurLesEcransLies)
{
    const QString texte(300, u'x');
    const QStringList m = RepartitTexteLie(texte, {254, 254, 100});
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].size(), 254);
    EXPECT_EQ(m[1].size(), 46);
    EXPECT_TRUE(m[2].isEmpty());
    // Each piece keeps its place in the text, and no piece passes 254.
    const QString abc = QStringLiteral("abcdefghij");
    EXPECT_EQ(RepartitTexteLie(abc, {3, 4, 300}), (QStringList{"abc", "defg", "hij"}));
}

// Case and trailing blanks are ignored in the comparison. The result is the label's index from 0,
// or -1 when none matches, so 0 is a valid find.
TEST(ReglesReponse, UnEnrichissementEgalAUnLibelleLeRetrouve)
{
    const QStringList libelles{QStringLiteral("Rouge"), QStringLiteral("Vert clair")};
    EXPECT_EQ(LibelleEnrichissement(QStringLiteral("VERT CLAIR  "), libelles), 1);
    EXPECT_EQ(LibelleEnrichissement(QStringLiteral("  rouge"), libelles), -1) << "leading blanks count";
    EXPECT_EQ(LibelleEnrichissement(QStringLiteral("Bleu"), libelles), -1);
}

TEST(ReglesReponse, ListeDeReponsesToutesFaites)
{
    const QStringList depart{QStringLiteral("Paris"), QStringLiteral("Lyon")};
    struct Cas
    {
        const char* texte;
        TOptionsChoix options;
        bool accepte;
        QStringList apres;
    };
    // A marked value takes the place of the plain one in the list, at the same position.
    const QString marqueParis = EntreeMarquee(QStringLiteral("Paris"));
    // The options are in the order adding, single, marking. With several answers allowed, the text
    // is cut at " / " and each value looked up by itself.
    for (const Cas& c : {
             Cas{"Nice", {false, true, false}, false, depart},
             Cas{"Nice", {true, true, false}, true, {"Paris", "Lyon", "Nice"}},
             Cas{"Paris", {false, true, true}, true, {marqueParis, "Lyon"}},
             // Several values: one missing refuses them all, the list unchanged.
             Cas{"Lyon / Nice", {false, false, false}, false, depart},
             Cas{"Lyon / Nice", {true, false, false}, true, {"Paris", "Lyon", "Nice"}},
             Cas{"Paris / Lyon", {false, false, true}, true, {marqueParis, EntreeMarquee("Lyon")}},
         }) {
        SCOPED_TRACE(c.texte);
        // A fresh copy for each case, since the call edits the list in place.
        QStringList liste = depart;
        EXPECT_EQ(AppliqueChoixListe(liste, QString::fromUtf8(c.texte), c.options), c.accepte);
        EXPECT_EQ(liste, c.apres);
    }
}


// A mask has three parts cut by ";": the pattern, 1 or 0 for storing the literals, and the
// character shown for an empty place.
TEST(MasqueSaisie, LitLaSyntaxeDesEtudes)
{
    // Qt would read "0" as optional and "9" as required; here it is the
    // other way round, and the literals are stored.
    const TMasqueSaisie m(QStringLiteral("00/00/9999;1;_"));
    // The two slashes count: 8 digits and 2 literals make 10.
    EXPECT_EQ(m.Longueur(), 10);
    EXPECT_EQ(m.Blanc(), u'_');
    EXPECT_EQ(m.Affiche(QString()), QStringLiteral("__/__/____"));
    EXPECT_EQ(m.Affiche(QStringLiteral("14/07/2001")), QStringLiteral("14/07/2001"));
    EXPECT_EQ(m.Texte(QStringLiteral("14/07/____")), QStringLiteral("14/07/    "));
    EXPECT_TRUE(m.Complet(QStringLiteral("14/07/____"))) << "the year is optional";
    EXPECT_FALSE(m.Complet(QStringLiteral("1_/07/2001")));

    // With 0 in the second part the dash, escaped in the pattern, is only shown: "1234" displays
    // as "12-34" and reads back as "1234".
    const TMasqueSaisie sans(QStringLiteral("00\\-00;0; "));
    EXPECT_FALSE(sans.StockeLitteraux());
    EXPECT_EQ(sans.Blanc(), u' ');
    EXPECT_EQ(sans.Affiche(QStringLiteral("1234")), QStringLiteral("12-34"));
    EXPECT_EQ(sans.Texte(QStringLiteral("12-34")), QStringLiteral("1234"));

    const TMasqueSaisie blancVide(QStringLiteral("000;1;"));
    EXPECT_EQ(blancVide.Blanc(), u' ') << "nothing after the second ; shows blanks";
}

} // namespace
