// Rules of the main window that need no window: numbering, the question
// list, answer markers, information texts, document numbers, the layout of
// a study, title texts and the progress meter.
#include "etudedemo.h"

#include "entry/shell/marqueursreponses.h"
#include "entry/shell/numerotationquestions.h"
#include "entry/shell/presentationetude.h"
#include "entry/shell/textetitre.h"
#include "entry/shell/tmarlmeter.h"
#include "platform/tstringlist.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

TQuestionNumerotee Simple(const QString& titre = QStringLiteral("Q"))
{
    TQuestionNumerotee q;
    q.Titre = {titre};
    return q;
}
TQuestionNumerotee Bloc(qint32 typeTableau, bool debutDocument = false, bool juxtapose = false)
{
    TQuestionNumerotee q = Simple();
    q.TypeTableau = typeTableau;
    q.DebutTableauDocument = debutDocument;
    q.DebutTableauJuxtapose = juxtapose;
    q.Tableau = {QStringLiteral("Grille")};
    return q;
}
TQuestionNumerotee TexteLie()
{
    TQuestionNumerotee q = Simple();
    q.Texte = q.Lien = true;
    return q;
}
TQuestionNumerotee Calcul(bool visible)
{
    TQuestionNumerotee q = Simple();
    q.Calculee = true;
    q.CalculVisible = visible;
    return q;
}

TEST(Numerotation, EcransEtNumerosDuDocument)
{
    // 1 plain; 2-3 a grid block; 4-5 a juxtaposed block (same screen);
    // 6 a text, 7 its linked continuation; 8 a hidden computed question,
    // 9 a visible one; 10-11 a grid block standing alone.
    const QList<TQuestionNumerotee> questions = {
        Simple(),
        Bloc(1, true),
        Bloc(2),
        Bloc(1, true, true),
        Bloc(2),
        [] {
            TQuestionNumerotee t = Simple();
            t.Texte = true;
            return t;
        }(),
        TexteLie(),
        Calcul(false),
        Calcul(true),
        Bloc(1, true),
        Bloc(2),
    };
    EXPECT_EQ(numerotation::NumerosEcran(questions), (QList<qint32>{1, 2, 2, 2, 2, 3, 3, 3, 4, 5, 5}));
    EXPECT_EQ(numerotation::NumerosDocument(questions), (QList<qint32>{0, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10}));
    const QStringList parEcran = numerotation::Textes(questions, true);
    EXPECT_EQ(parEcran.first(), QStringLiteral("Ecran 1 / 5"));
    EXPECT_EQ(parEcran[6], QStringLiteral("Ecran 3 / 5"));
    EXPECT_EQ(numerotation::Textes(questions, false)[2], QStringLiteral("Question 3 / 11"));
}

TEST(Numerotation, ArbreDesQuestions)
{
    TQuestionNumerotee theme = Simple(QStringLiteral("Age"));
    theme.TypeTheme = 1;
    theme.Theme = {QStringLiteral("Vous"), QStringLiteral("ignoré")};
    TQuestionNumerotee debut = Bloc(1, true);
    debut.Titre = {QStringLiteral("Ligne"), QStringLiteral("un")};
    TQuestionNumerotee fin = Bloc(2);
    fin.TypeTheme = 2;
    TQuestionNumerotee sansTitre = Simple(QStringLiteral("Fin"));
    sansTitre.TypeTheme = 1;
    const QList<TQuestionNumerotee> questions = {theme, debut, fin, Calcul(true), sansTitre, TexteLie()};

    TNoeudQuestion age{QStringLiteral("1 - Age "), 1, {}};
    TNoeudQuestion grille{QStringLiteral(" Grille"),
                          -1,
                          {{QStringLiteral("2 - Ligne un "), 2, {}}, {QStringLiteral("3 - Q "), 3, {}}}};
    const QList<TNoeudQuestion> attendu = {
        {QStringLiteral("Vous"), -1, {age, grille}},
        // The theme closed with the grid: the computed question has no node,
        // the next theme has no theme line.
        {QStringLiteral("Thème (vide)"), -1, {{QStringLiteral("5 - Fin "), 5, {}}}},
    };
    EXPECT_EQ(numerotation::Arbre(questions, false), attendu);
    // By screen the running count of question nodes numbers them.
    EXPECT_EQ(numerotation::Arbre(questions, true)[1].Enfants[0].Texte, QStringLiteral("4 - Fin "));
}

// Q1 closed single (Rouge, Vert) = Vert; Q2 text = "Paris #2"; Q3 numeric
// with three ranges = 25; Q4 closed with up to 3 answers of five, 2 and 5
// given; Q5 text "{LINK}" continuation; Q6 text.
class Marqueurs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.AjouteVraiChamps(etudedemo::Ferme(QStringLiteral("Couleur"), 1,
                                            {QStringLiteral("Rouge"), QStringLiteral("Vert")}));
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Ville"), 40));
        auto age = etudedemo::Nombre(QStringLiteral("Age"), 0, 99, 0, 2);
        for (const char* t : {"0 à 10", "11 à 20", "21 à 30"})
            age->FReponses.Add(QString::fromUtf8(t));
        age->VarRemplitFin();
        p.AjouteVraiChamps(std::move(age));
        p.AjouteVraiChamps(etudedemo::Ferme(QStringLiteral("Lettres"), 3,
                                            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                             QStringLiteral("D"), QStringLiteral("E")}));
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("{LINK}"), 10));
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Remarque"), 10));
        p.CreerBuffer();
        p.GetQuestion(1)->SetString(QStringLiteral("Vert"));
        p.GetQuestion(2)->SetString(QStringLiteral("Paris #2"));
        p.GetQuestion(3)->SetString(QStringLiteral("25"));
        auto* lettres = dynamic_cast<TvultarQuali*>(p.GetQuestion(4));
        lettres->rep[0] = 2;
        lettres->rep[1] = 5;
        lettres->LeNbRep = 2;
        lettres->Repondu = true;
    }
    QString Remplace(const QString& ligne)
    {
        TStringList l;
        l.Add(ligne);
        RemplaceReponses(&p, nullptr, &l);
        return l[0];
    }
    TvultarParam p;
};

TEST_F(Marqueurs, RemplaceReponses)
{
    const struct
    {
        const char* ligne;
        const char* attendu;
    } cas[] = {
        {"Vous avez choisi #1.", "Vous avez choisi Vert."},
        {"#0 et #99 sont vides", " et  sont vides"},
        {"Tranche #A3 !", "Tranche 21 à 30 !"},
        {"#A1", "Vert"},            // no ranges: the answer
        {"#Ax #1", "#Ax #1"},       // a letter after "#A" leaves the line as it is
        {"#1 #x #1", "Vert #x #1"}, // "#" and a letter end the line's processing
        {"fin #", "fin #"},
        {"#4.2/#4.3/#4.1", "E//B"},
        {"#4.", "B, E"},
        // The answer quotes itself: shown as typed, the scan goes on after it.
        {"#2 et #1", "Paris #2 et Vert"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        QString attendu = QString::fromUtf8(c.attendu);
        if (attendu == QStringLiteral("B, E"))
            attendu = p.GetQuestion(4)->GetAsString();
        EXPECT_EQ(Remplace(QString::fromUtf8(c.ligne)), attendu);
    }
}

TEST_F(Marqueurs, TexteInformation)
{
    const struct
    {
        const char* texte;
        qint32 question;
        const char* attendu;
        bool persistant;
    } cas[] = {
        {"Vous avez dit #3 ans", 5, "Vous avez dit 25 ans", false},
        {"Plus tard : #6.", 5, "Plus tard : .", false},
        {"\xC2\xA4Tranche #A3", 5, "Tranche 21 à 30", true},
        {"#x reste", 5, "x reste", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const TTexteInformation t = TraiteTexteInformation(p, QString::fromUtf8(c.texte), c.question);
        EXPECT_EQ(t.Texte, QString::fromUtf8(c.attendu));
        EXPECT_EQ(t.Persistant, c.persistant);
    }
}

TEST_F(Marqueurs, NumeroDansLeDocument)
{
    // The "{LINK}" continuation shares the number of the text before it.
    const qint32 attendus[] = {-1, 1, 2, 3, 4, 4, 5, -1};
    for (qint32 n = 0; n <= 7; ++n)
        EXPECT_EQ(numerotation::NoQuestionDocument(p, n), attendus[n]) << n;
    // All at once, the same numbers.
    EXPECT_EQ(numerotation::NosQuestionsDocument(p), QList<qint32>(attendus, attendus + 7));
}

TEST(Presentation, FichierEtAgrandissement)
{
    QTemporaryDir tmp;
    const QString prs = tmp.filePath(QStringLiteral("ETUDE.prs"));
    {
        QFile f(prs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[AUTRE]\nG2=99\n");
    }
    const TPresentationEtude defaut = TPresentationEtude::Lit(prs, false);
    EXPECT_TRUE(defaut.Numerique);
    EXPECT_EQ(defaut.Ga, 15);
    EXPECT_EQ(defaut.Ha, 30);
    EXPECT_EQ(defaut.TailleTitre, 180);
    EXPECT_EQ(defaut.He(400), 400 - 2 * 60);
    EXPECT_EQ(defaut.Wi(500), 500 - 45);

    {
        QFile f(prs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PRE]\nORD1=0\nTAILLE=181\nG2=20\nHG=9\n");
    }
    const TPresentationEtude lue = TPresentationEtude::Lit(prs, true);
    EXPECT_FALSE(lue.Numerique);
    EXPECT_EQ(lue.TailleTitre, 272); // 271.5 rounded to even
    EXPECT_EQ(lue.Ga, 20);
    EXPECT_EQ(lue.InterLigne, 9);
    EXPECT_EQ(TPresentationEtude::Lit(QString(), true).TailleTitre, 270);

    // Held to a third of a splitter smaller than three times the request.
    EXPECT_EQ(TPresentationEtude::TailleTitreLimitee(270, 600), 200);
    EXPECT_EQ(TPresentationEtude::TailleTitreLimitee(270, 810), 270);
}

TEST(TexteTitre, PremiereLigneEtTexteRiche)
{
    using textetitre::Compose;
    EXPECT_EQ(Compose({QStringLiteral("{SI Q1=1}"), QStringLiteral("Titre"), QStringLiteral("suite")}),
              QStringLiteral("Titre\r\nsuite"));
    EXPECT_EQ(Compose({QStringLiteral("@AUTO"), QStringLiteral("Titre")}), QStringLiteral("Titre"));
    EXPECT_EQ(Compose({QStringLiteral("Titre")}), QStringLiteral("Titre"));
    EXPECT_EQ(Compose({}), QString());

    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\*\\generator Msftedit;}\\pard\\f0\\fs20 Quel \\'e2ge \\b avez\\b0 -vous\\{\\}\\par "
        "Ligne \\u8364? deux\\par}");
    EXPECT_EQ(Compose({rtf}), rtf); // rich text is not a formula
    EXPECT_EQ(textetitre::TexteRtf(rtf), QStringLiteral("Quel âge avez-vous{}\nLigne € deux"));
    EXPECT_EQ(textetitre::TexteRtf(QStringLiteral("simple")), QStringLiteral("simple"));
}

TEST(MarlMeter, PourcentageTronque)
{
    const struct
    {
        qint32 maximum, valeur, valeurLue, pourcentage;
    } cas[] = {
        {50, 100, 50, 100},
        {3, 2, 2, 66},
        {0, 20, 20, 20}, // a maximum of 0 is ignored: 100 stays
        {-5, 7, 7, 7},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.maximum);
        TMarlMeter m;
        m.SetLAValeurMax(c.maximum);
        m.SetLAValeur(c.valeur);
        EXPECT_EQ(m.LAValeur(), c.valeurLue);
        EXPECT_EQ(m.Pourcentage(), c.pourcentage);
        EXPECT_EQ(m.text(), QString::number(c.pourcentage) + QLatin1Char('%'));
    }
    TMarlMeter m;
    m.SetLAValeurMax(10);
    m.SetLAValeur(8);
    m.SetLAValeurMax(4); // pulls the value down
    EXPECT_EQ(m.LAValeur(), 4);
    EXPECT_EQ(m.Pourcentage(), 100);
    const qint32 dessins = m.NbRedessins();
    m.SetLAValeurMax(1000);
    m.SetLAValeur(5); // 0 % still: no repaint for the value
    EXPECT_EQ(m.NbRedessins(), dessins + 1);
    m.SetLAValeur(500);
    EXPECT_TRUE(m.isTextVisible());
    m.SetLAValeur(0); // the percentage text shows only above 0 %
    EXPECT_FALSE(m.isTextVisible());
}

} // namespace
