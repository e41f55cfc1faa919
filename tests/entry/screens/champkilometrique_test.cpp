// The fields of the keyed entry row without a window: which mask and text a
// question gets, and how a typed field is judged and put into the question.
#include "entry/screens/champkilometrique.h"

#include "platform/tobject.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"

#include <gtest/gtest.h>

namespace {

// Builds a closed question whose labels are L1 to Ln, so code k stands for the label "Lk" that the
// tests expect back. LeNbDeRep is set by hand and has to agree with the number of labels added to
// FReponses; maxi is how many answers the question may take.
std::unique_ptr<TvultarQuali> KiloFermee(int nbLibelles, quint8 maxi = 1)
{
    auto q = New<TvultarQuali>();
    q->NbrRep = maxi;
    for (int i = 1; i <= nbLibelles; ++i)
        q->FReponses.Add(QStringLiteral("L%1").arg(i));
    q->LeNbDeRep = nbLibelles;
    return q;
}

// NbrCar is 10 whatever the bounds, yet the first test expects lengths of 8 and 3, so a field's
// width has to follow from the bounds and decimals. MajFormat comes last, once the values it may
// draw on are set.
std::unique_ptr<TvultarQuanti> KiloNombre(double mini, double maxi, quint8 decimales)
{
    auto q = New<TvultarQuanti>();
    q->Min = mini;
    q->max = maxi;
    q->Decimal = decimales;
    q->NbrCar = 10;
    q->MajFormat();
    return q;
}

// Makes one slot per text, all with the same width and obligation. Callers keep the vector in a
// variable because ValideChampKilo writes its results (NouveauTexte, Bulle, Reecrit) into the
// slots, and the tests read them there after the call.
std::vector<TCaseKilo> KiloCases(const QStringList& textes, qint32 longueur, bool obligatoire = false)
{
    std::vector<TCaseKilo> cases;
    for (const QString& t : textes) {
        TCaseKilo c;
        c.Texte = t;
        c.Longueur = longueur;
        c.Obligatoire = obligatoire;
        cases.push_back(c);
    }
    return cases;
}

} // namespace

TEST(ChampKilometrique, MasqueEtTexteSelonLaQuestion)
{
    auto douze = KiloFermee(12);
    auto neuf = KiloFermee(9);
    // The answer is given by its label, while the field is expected to show its code, "3".
    neuf->SetString(QStringLiteral("L3"));
    auto montant = KiloNombre(0, 99999, 2);
    QString v = QStringLiteral("12,5");
    ASSERT_TRUE(montant->MetReponse(v));
    auto signe = KiloNombre(-50, 100, 0);
    auto texte = New<TvultarTexte>();
    // Six places for a three-letter answer: the mask is six "c" and the text comes out padded with
    // three spaces.
    texte->Champ = 6;
    texte->SetString(QStringLiteral("abc"));
    auto date = New<TvultarDate>();
    auto heure = New<TvultarHeure>();
    auto calcul = New<TvultarCalcul>();

    struct Cas
    {
        const char* nom;
        // Borrowed from the unique_ptr variables above, which must outlive the table.
        TVultarQuestion* q;
        TGenreChampKilo genre;
        QString masque;
        // Counts the separators too: 99999,99 takes 5 + 1 + 2 = 8 places, and a date 2 + 1 + 2 + 1
        // + 4 = 10.
        qint32 longueur;
        QString texte;
    } cas[] = {
        {"12 libellés", douze.get(), TGenreChampKilo::Quali, QStringLiteral("99;1;_"), 2, QString()},
        {"9 libellés, code 3", neuf.get(), TGenreChampKilo::Quali, QStringLiteral("9;1;_"), 1,
         QStringLiteral("3")},
        {"0 à 99999, 2 décimales", montant.get(), TGenreChampKilo::Quanti, QStringLiteral("99999,99;1;_"), 8,
         QStringLiteral("00012,50")},
        {"-50 à 100", signe.get(), TGenreChampKilo::Quanti, QStringLiteral("999;1;_"), 3, QString()},
        {"texte de 6", texte.get(), TGenreChampKilo::Texte, QStringLiteral("cccccc;1;_"), 6,
         QStringLiteral("abc   ")},
        {"date", date.get(), TGenreChampKilo::Date, QStringLiteral("99/99/9999;1;_"), 10, QString()},
        {"heure", heure.get(), TGenreChampKilo::Heure, QStringLiteral("99:99:99;1;_"), 8, QString()},
        // "%8.2f" with room for a sign and thousands beyond it.
        {"calcul", calcul.get(), TGenreChampKilo::Autre, QString(10, u' '), 11, QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const TChampKilo champ = DescriptionChampKilo(c.q);
        EXPECT_EQ(champ.Genre, c.genre);
        EXPECT_EQ(champ.Masque, c.masque);
        EXPECT_EQ(champ.Longueur, c.longueur);
        EXPECT_EQ(champ.Texte, c.texte);
    }
    // A question not concerned shows nothing, whatever it held.
    neuf->Setnc(true);
    // Setnc has to come after the loop, where the same question is expected to show its code 3.
    EXPECT_EQ(DescriptionChampKilo(neuf.get()).Texte, QString());
}

TEST(ChampKilometrique, FermeeUnique)
{
    struct Cas
    {
        const char* nom;
        QString texte;
        bool obligatoire;
        bool valide;
        // Compared when the row is refused or when a text is given here; an accepted row with an
        // empty message leaves the message unchecked. An optional empty field is accepted and
        // still carries SKiloRepondre, so a message alone does not mean refusal.
        QString message;
        // Empty means that neither the rewritten text nor the bubble is checked for the row.
        QString affiche;
        // Serves twice: as the bubble's text and as the answer held by the question. The second
        // check runs for refused rows too, so "13" must leave the question without an answer.
        QString reponse;
    } cas[] = {
        {"hors bornes", QStringLiteral("13"), false, false, QStringLiteral("   Réponse hors bornes (1 à 12)"),
         QString(), QString()},
        {"dernier code", QStringLiteral("12"), false, true, QString(), QStringLiteral("12"),
         QStringLiteral("L12")},
        {"chiffre seul", QStringLiteral(" 7"), false, true, QString(), QStringLiteral("07"),
         QStringLiteral("L7")},
        {"vide facultatif", QStringLiteral("  "), false, true, SKiloRepondre, QString(), QString()},
        {"vide obligatoire", QStringLiteral("  "), true, false, SKiloRepondre, QString(), QString()},
        {"zéro obligatoire", QStringLiteral("00"), true, false, SKiloRepondre, QString(), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new question for each row, so that an answer accepted in one cannot be taken for the
        // result of the next.
        auto q = KiloFermee(12);
        auto cases = KiloCases({c.texte}, 2, c.obligatoire);
        const TResultatKilo r = ValideChampKilo(q.get(), cases, 0);
        EXPECT_EQ(r.Valide, c.valide);
        if (!c.valide || !c.message.isEmpty()) {
            EXPECT_EQ(r.Message, c.message);
        }
        if (!c.affiche.isEmpty()) {
            EXPECT_EQ(cases[0].NouveauTexte, c.affiche);
            EXPECT_EQ(cases[0].Bulle, c.reponse);
        }
        EXPECT_EQ(q->GetAsString(), c.reponse);
    }
    auto q = KiloFermee(12);
    // Zero in an optional field is accepted as NSP, whereas "00" in the mandatory row above is
    // refused as if nothing had been typed.
    auto zero = KiloCases({QStringLiteral("0")}, 2);
    EXPECT_TRUE(ValideChampKilo(q.get(), zero, 0).Valide);
    EXPECT_TRUE(q->GetNSP());
    EXPECT_EQ(zero[0].Bulle, QStringLiteral("NSP"));
}

TEST(ChampKilometrique, FermeeMultiple)
{
    struct Cas
    {
        const char* nom;
        QStringList textes;
        // Index from 0 of the slot being judged. The obligation is seen through it: with "4", "5"
        // and a blank, slot 1 is filled and the row passes; with "4" and two blanks, slot 1 is
        // empty and the row is refused although a code was given.
        qint32 courante;
        bool obligatoire;
        bool valide;
        QString message;
        // Codes in slot order, not sorted: "3", blank, "1" gives 3 then 1, with no gap for the
        // blank. The list is not compared for duplicate or out-of-bounds rows.
        QList<int> codes;
    } cas[] = {
        {"deux fois le même code",
         {QStringLiteral("2"), QStringLiteral("2"), QStringLiteral(" ")},
         1,
         false,
         false,
         SKiloDejaDonnee,
         {}},
        {"code trop grand",
         {QStringLiteral("2"), QStringLiteral("6"), QStringLiteral(" ")},
         1,
         false,
         false,
         QStringLiteral("   Réponse hors bornes (1 à 5)"),
         {}},
        {"fente vide sautée",
         {QStringLiteral("3"), QStringLiteral(" "), QStringLiteral("1")},
         2,
         false,
         true,
         QString(),
         {3, 1}},
        {"obligatoire, assez de codes",
         {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral(" ")},
         1,
         true,
         true,
         QString(),
         {4, 5}},
        {"obligatoire, fente courante vide",
         {QStringLiteral("4"), QStringLiteral(" "), QStringLiteral(" ")},
         1,
         true,
         false,
         SKiloRepondre,
         {4}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto q = KiloFermee(5, 3);
        auto cases = KiloCases(c.textes, 1, c.obligatoire);
        const TResultatKilo r = ValideChampKilo(q.get(), cases, c.courante);
        EXPECT_EQ(r.Valide, c.valide);
        EXPECT_EQ(r.Message, c.message);
        // The out-of-bounds message goes on with the question's own bounds, hence the match on its
        // beginning only.
        if (c.message == SKiloDejaDonnee || c.message.startsWith(SKiloHorsBornes))
            continue;
        QList<int> codes;
        // Only the first LeNbRep entries of rep are read as answers; TypeRep must give the same
        // count.
        for (int k = 0; k < q->LeNbRep; ++k)
            codes << q->rep[size_t(k)];
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(q->TypeRep, quint8(c.codes.size()));
    }
}

TEST(ChampKilometrique, NombresDatesHeures)
{
    auto montant = KiloNombre(0, 99999, 2);
    // Only the mask's comma is left among the blanks, which has to count as an empty field. The
    // refusal still leaves the question at NSP.
    auto vide = KiloCases({QStringLiteral("     ,  ")}, 8, true);
    const TResultatKilo r1 = ValideChampKilo(montant.get(), vide, 0);
    EXPECT_FALSE(r1.Valide);
    EXPECT_EQ(r1.Message, SKiloRepondre);
    EXPECT_TRUE(montant->GetNSP());

    // Blanks around the number are dropped, then it is laid out again on the mask: 12 becomes
    // 00012 and the single decimal 5 becomes 50.
    auto tape = KiloCases({QStringLiteral("  12,5  ")}, 8);
    EXPECT_TRUE(ValideChampKilo(montant.get(), tape, 0).Valide);
    EXPECT_EQ(tape[0].NouveauTexte, QStringLiteral("00012,50"));

    auto petit = KiloNombre(10, 99, 0);
    auto horsLimite = KiloCases({QStringLiteral("5 ")}, 2);
    const TResultatKilo r5 = ValideChampKilo(petit.get(), horsLimite, 0);
    EXPECT_FALSE(r5.Valide);
    EXPECT_EQ(r5.Message, QStringLiteral("   Inférieur au nombre minimum (10)"))
        << "the refusal names its bound";

    auto date = New<TvultarDate>();
    // Date bounds are whole numbers written year, month, day: 19000101 is the 01/01/1900 named in
    // the message further down.
    date->SetMin(19000101);
    date->SetMax(20991231);
    auto courte = KiloCases({QStringLiteral("  /  /    ")}, 10, true);
    const TResultatKilo r2 = ValideChampKilo(date.get(), courte, 0);
    EXPECT_FALSE(r2.Valide);
    EXPECT_EQ(r2.Message, SKiloRepondre);
    // An empty NouveauTexte alone could also be a slot left untouched; Reecrit tells that the
    // field is really to be cleared.
    EXPECT_TRUE(courte[0].Reecrit);
    EXPECT_TRUE(courte[0].NouveauTexte.isEmpty());
    // A day its month does not have is named; a date that reads as none is
    // said incorrect alone, the field showing the form.
    auto fausse = KiloCases({QStringLiteral("31/02/2020")}, 10);
    const TResultatKilo r3 = ValideChampKilo(date.get(), fausse, 0);
    EXPECT_FALSE(r3.Valide);
    EXPECT_EQ(r3.Message, QStringLiteral("   Date incorrecte : le 31/02/2020 n'existe pas."));
    auto sansDate = KiloCases({QStringLiteral("99/13/2020")}, 10);
    EXPECT_EQ(ValideChampKilo(date.get(), sansDate, 0).Message, SKiloDate);
    // Read but out of bounds: the bound passed is named.
    auto avant = KiloCases({QStringLiteral("31/12/1899")}, 10);
    EXPECT_EQ(ValideChampKilo(date.get(), avant, 0).Message,
              QStringLiteral("   Date inférieure à la date minimum (01/01/1900)"));
    auto bonne = KiloCases({QStringLiteral("14/07/1989")}, 10);
    EXPECT_TRUE(ValideChampKilo(date.get(), bonne, 0).Valide);

    auto heure = New<TvultarHeure>();
    heure->Min = 0;
    // Hour bounds are in seconds since midnight: 23 * 3600 + 59 * 60 + 59 = 86399.
    heure->Max = 86399;
    // 25 * 3600 + 61 * 60 = 93660 seconds, above 86399, so the refusal is about the maximum and
    // not about an unreadable hour.
    auto h = KiloCases({QStringLiteral("25:61:00")}, 8);
    const TResultatKilo r4 = ValideChampKilo(heure.get(), h, 0);
    EXPECT_FALSE(r4.Valide);
    // Read as 26:01, past the last second of the day.
    EXPECT_EQ(r4.Message, QStringLiteral("   Heure supérieure à l'heure maximum (23:59:59)"));
    auto illisible = KiloCases({QStringLiteral("ab:cd:ef")}, 8);
    EXPECT_EQ(ValideChampKilo(heure.get(), illisible, 0).Message, SKiloHeure);
    // With the maximum lowered to 72000, 21:00:00 (75600) is refused and the message must name the
    // new bound.
    heure->Max = 20 * 3600;
    auto tard = KiloCases({QStringLiteral("21:00:00")}, 8);
    EXPECT_EQ(ValideChampKilo(heure.get(), tard, 0).Message,
              QStringLiteral("   Heure supérieure à l'heure maximum (20:00:00)"));
}

// A stored date of the first years of the century shows in its keyed field
// as typed, and the field put back as it stands keeps the date: the year is
// written with its four digits, never moved a century on.
TEST(ChampKilometrique, UneDateDuDebutDuSiecleReviendraTelleQuelle)
{
    for (const char* tapee : {"01/01/1900", "01/01/1905", "31/12/1919", "01/01/1920"}) {
        SCOPED_TRACE(tapee);
        auto date = New<TvultarDate>();
        date->SetMin(19000101);
        // A year moved a century on, 1905 to 2005 say, would still lie within these bounds and be
        // accepted. Only the comparisons of the text and of the stored number below can show such
        // a shift.
        date->SetMax(20991231);
        auto saisie = KiloCases({QString::fromLatin1(tapee)}, 10);
        ASSERT_TRUE(ValideChampKilo(date.get(), saisie, 0).Valide);
        const qint32 stockee = date->GetAsInteger();
        const TChampKilo champ = DescriptionChampKilo(date.get());
        EXPECT_EQ(champ.Texte, QString::fromLatin1(tapee));
        // Built from the text the field shows, not from the typed one, so the date goes through
        // the whole round: typed, stored, shown, stored again.
        auto remise = KiloCases({champ.Texte}, 10);
        ASSERT_TRUE(ValideChampKilo(date.get(), remise, 0).Valide);
        EXPECT_EQ(date->GetAsInteger(), stockee);
    }
}
