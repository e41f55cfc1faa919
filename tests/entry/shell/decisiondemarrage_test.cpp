/*
 * Checks how the start-up decision is drawn from the command line, the program's folder and the
 * files on disk. Each case sets the parameters, asks for a decision and compares it with one built
 * by hand, either field by field or as a whole. A questionnaire found beside the program overrides
 * the parameters. The backup is tested in two halves: the decision only names the file to save,
 * and a separate call makes the numbered copy.
 */
#include "fenetresfixture.h"

#include "entry/shell/decisiondemarrage.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

using TAction = TDecisionDemarrage::TAction;

class DecisionDemarrage : public FenetresTest
{
protected:
    // The parameters are global state, so they are replaced just before each decision; the folder
    // passed is where a questionnaire beside the program is looked for.
    TDecisionDemarrage Decide(const QStringList& parametres) const
    {
        CommandLine::SetParameters(parametres);
        return DecideDemarrage(Programme());
    }
};

// Expected result for opening a study; fields not given here keep the defaults of a new decision,
// so a whole comparison also checks that they were left alone.
TDecisionDemarrage Ouvre(const QString& fichier, qint32 individu = 0, bool qa = false)
{
    TDecisionDemarrage d;
    d.Action = TAction::OuvrirEtude;
    d.Fichier = fichier;
    d.Individu = individu;
    d.QA = qa;
    return d;
}

// The expected message comes from the same function as the program's, so the cases check which
// text is quoted in it, not its wording.
TDecisionDemarrage Invalide(const QString& texte)
{
    TDecisionDemarrage d;
    d.Action = TAction::NumeroInvalide;
    d.Erreur = MessageNumeroInvalide(texte);
    return d;
}

} // namespace

// Rules the table fixes: DIRECT takes the second parameter as the file whatever it looks like, and
// "/Find=3" in that place still gives respondent 3. The /FIND value is quoted back in capitals,
// "douze" as "DOUZE". CORRECT may follow other characters; nothing after it gives 0, letters give
// -1. In the /C form spaces inside the number are dropped, so "1 2" is 12, and a missing number is
// an error. The words DIRECT, CORRECT and /C must be in capitals, otherwise the first parameter is
// simply the file.
TEST_F(DecisionDemarrage, CommandLineForms)
{
    const struct
    {
        QStringList parametres;
        TDecisionDemarrage attendu;
    } cas[] = {
        {{}, TDecisionDemarrage{}},
        {{QStringLiteral("C:\\ETUDES\\ENQ.S001")}, Ouvre(QStringLiteral("C:\\ETUDES\\ENQ.S001"))},
        {{QStringLiteral("\"f.S001\"")}, Ouvre(QStringLiteral("f.S001"))},
        {{QStringLiteral("\"f.S001")}, Ouvre(QStringLiteral("f.S001"))},
        {{QStringLiteral("DIRECT"), QStringLiteral("\"f\""), QStringLiteral("/FIND=12")},
         Ouvre(QStringLiteral("f"), 12)},
        {{QStringLiteral("DIRECT"), QStringLiteral("f"), QStringLiteral("/find=12")},
         Ouvre(QStringLiteral("f"), 12)},
        {{QStringLiteral("DIRECT"), QStringLiteral("/Find=3"), QStringLiteral("f")},
         Ouvre(QStringLiteral("/Find=3"), 3)},
        {{QStringLiteral("DIRECT"), QStringLiteral("f")}, Ouvre(QStringLiteral("f"))},
        {{QStringLiteral("DIRECT"), QStringLiteral("f"), QStringLiteral("/FIND=douze")},
         Invalide(QStringLiteral("DOUZE"))},
        {{QStringLiteral("direct"), QStringLiteral("f")}, Ouvre(QStringLiteral("direct"))},
        {{QStringLiteral("f"), QStringLiteral("CORRECT7")}, Ouvre(QStringLiteral("f"), 7)},
        {{QStringLiteral("f"), QStringLiteral("xCORRECT7")}, Ouvre(QStringLiteral("f"), 7)},
        {{QStringLiteral("f"), QStringLiteral("CORRECT7\"")}, Ouvre(QStringLiteral("f"), 7)},
        {{QStringLiteral("f"), QStringLiteral("CORRECT")}, Ouvre(QStringLiteral("f"), 0)},
        {{QStringLiteral("f"), QStringLiteral("CORRECTab")}, Ouvre(QStringLiteral("f"), -1)},
        {{QStringLiteral("f"), QStringLiteral("correct7")}, Ouvre(QStringLiteral("f"))},
        {{QStringLiteral("/C"), QStringLiteral("f"), QStringLiteral("1 2")},
         Ouvre(QStringLiteral("f"), 12, true)},
        {{QStringLiteral("/C"), QStringLiteral("  \"f g\" "), QStringLiteral("5")},
         Ouvre(QStringLiteral("f g"), 5, true)},
        {{QStringLiteral("/C"), QStringLiteral("f"), QStringLiteral("")}, Invalide(QString())},
        {{QStringLiteral("/C"), QStringLiteral("f")}, Invalide(QString())},
        {{QStringLiteral("/C"), QStringLiteral("f"), QStringLiteral("x")}, Invalide(QStringLiteral("x"))},
        // The CORRECT form comes before the /C one.
        {{QStringLiteral("/C"), QStringLiteral("CORRECT4"), QStringLiteral("x")},
         Ouvre(QStringLiteral("/C"), 4)},
        {{QStringLiteral("/c"), QStringLiteral("f"), QStringLiteral("3")}, Ouvre(QStringLiteral("/c"))},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(qPrintable(c.parametres.join(QLatin1Char('|'))));
        const TDecisionDemarrage d = Decide(c.parametres);
        // Cast to int so that a failure prints readable values.
        EXPECT_EQ(int(d.Action), int(c.attendu.Action));
        EXPECT_EQ(d.Fichier, c.attendu.Fichier);
        EXPECT_EQ(d.Individu, c.attendu.Individu);
        EXPECT_EQ(d.QA, c.attendu.QA);
        EXPECT_EQ(d.Erreur, c.attendu.Erreur);
        // No case in the table has a questionnaire beside the program or the word SAUVE, so both
        // fields must stay at rest.
        EXPECT_FALSE(d.QuestionnaireProgramme);
        EXPECT_TRUE(d.FichierSauve.isEmpty());
    }
}

// A catalogue that translates the command-line word.
class TraductionCorrect : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) == "Saisie" && QByteArray(source) == "CORRECT")
            return QStringLiteral("KORRIGIEREN");
        // An empty result makes Qt fall back to the source text, so the other strings stay as they
        // are.
        return {};
    }
};

TEST_F(DecisionDemarrage, CorrectIsTheWordOfTheCurrentTranslation)
{
    TraductionCorrect traduction;
    QCoreApplication::installTranslator(&traduction);
    const TDecisionDemarrage traduit = Decide({QStringLiteral("f"), QStringLiteral("KORRIGIEREN7")});
    const TDecisionDemarrage francais = Decide({QStringLiteral("f"), QStringLiteral("CORRECT7")});
    // Both decisions are taken while the catalogue is installed; it is removed before the checks
    // so that the expected values are built without it.
    QCoreApplication::removeTranslator(&traduction);
    EXPECT_EQ(traduit, Ouvre(QStringLiteral("f"), 7));
    // With the word translated, CORRECT7 is an ordinary parameter: the file opens with no
    // respondent chosen.
    EXPECT_EQ(francais, Ouvre(QStringLiteral("f")));
}

TEST_F(DecisionDemarrage, QuestionnaireBesideTheProgramWinsOverTheCommandLine)
{
    // Two candidates, with the extension in either case; the decision must settle on Salon and
    // name it with the extension .se.
    Ecrit(Programme() + QStringLiteral("Salon.P"), "x");
    Ecrit(Programme() + QStringLiteral("Zoo.p"), "x");
    // The last list would be an invalid number by itself (/FIND=x); here it must not even raise
    // the error.
    for (const QStringList& parametres :
         {QStringList{}, QStringList{QStringLiteral("/C"), QStringLiteral("autre.S001"), QStringLiteral("3")},
          QStringList{QStringLiteral("DIRECT"), QStringLiteral("autre.S001"), QStringLiteral("/FIND=x")}}) {
        SCOPED_TRACE(qPrintable(parametres.join(QLatin1Char('|'))));
        TDecisionDemarrage attendu = Ouvre(Programme() + QStringLiteral("Salon.se"));
        attendu.QuestionnaireProgramme = true;
        EXPECT_EQ(Decide(parametres), attendu);
    }
}

TEST_F(DecisionDemarrage, SauveAsksForABackupOfAnExistingFileThenOpensIt)
{
    const QString f = Chemin(QStringLiteral("ENQ.S001"));
    TDecisionDemarrage attendu = Ouvre(f);
    EXPECT_EQ(Decide({f, QStringLiteral("SAUVE")}), attendu); // no file, no backup
    Ecrit(f, "donnees");
    // Now that the file exists the same parameters ask for a backup; the rest of the decision is
    // unchanged.
    attendu.FichierSauve = f;
    EXPECT_EQ(Decide({f, QStringLiteral("SAUVE")}), attendu);
    EXPECT_TRUE(Decide({f, QStringLiteral("sauve")}).FichierSauve.isEmpty());
}

TEST_F(DecisionDemarrage, BackupTakesTheNextFreeNumberAndWrapsToOne)
{
    const QString f = Chemin(QStringLiteral("ENQ.S001"));
    EXPECT_EQ(SauvegardeFichierDonnees(f), QString());
    // The explicit length is needed because the data starts with a zero byte: 2 bytes, 11 letters,
    // 0xFF and the literal's closing zero make 15. A copy made as text would lose some of them.
    const QByteArray donnees("\x00\x01respondents\xFF", 15);
    Ecrit(f, donnees);
    for (int i = 1; i <= 4; ++i)
        Ecrit(f + QStringLiteral(".SAV%1").arg(i), "ancienne");
    EXPECT_EQ(SauvegardeFichierDonnees(f), f + QStringLiteral(".SAV5"));
    EXPECT_EQ(Lit(f + QStringLiteral(".SAV5")), donnees);
    EXPECT_EQ(Lit(f + QStringLiteral(".SAV4")), QByteArray("ancienne"));

    // Fills the numbers up to 9, so that no free one is left.
    for (int i = 6; i <= 9; ++i)
        Ecrit(f + QStringLiteral(".SAV%1").arg(i), "ancienne");
    // SAV1 still holds the old content here, which proves that the next call is what replaces it.
    EXPECT_EQ(Lit(f + QStringLiteral(".SAV1")), QByteArray("ancienne"));
    EXPECT_EQ(SauvegardeFichierDonnees(f), f + QStringLiteral(".SAV1"));
    EXPECT_EQ(Lit(f + QStringLiteral(".SAV1")), donnees);
    EXPECT_FALSE(QFile::exists(f + QStringLiteral(".SAV10")));
}
