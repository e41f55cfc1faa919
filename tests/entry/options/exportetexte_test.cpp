#include "entry/options/exportetexte.h"

#include "etudeessai.h"
#include "platform/ansicodec.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "support/compagnons.h"
#include "support/golden.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QStringList kLoisirs = {QStringLiteral("Lecture"), QStringLiteral("Sport"),    QStringLiteral("Cinéma"),
                              QStringLiteral("Musique"), QStringLiteral("Voyage"),   QStringLiteral("Jardin"),
                              QStringLiteral("Cuisine"), QStringLiteral("Peinture"), QStringLiteral("Danse"),
                              QStringLiteral("Pêche"),   QStringLiteral("Théâtre"),  QStringLiteral("Jeux")};

class ExporteTexteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        donnees =
            etudeessai::Cree(tmp.path(), QStringLiteral("ETUDE"), QStringLiteral("S01"), [](TvultarParam& p) {
                p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Nom"), 20));
                p.AjouteVraiChamps(
                    etudeessai::Ferme(QStringLiteral("Catégorie"), 1,
                                      {QStringLiteral("Élève"), QStringLiteral("Cadre"),
                                       QStringLiteral("Ouvrier"), QStringLiteral("Retraité")}));
                p.AjouteVraiChamps(etudeessai::Ferme(QStringLiteral("Loisirs"), 3, kLoisirs));
                p.AjouteVraiChamps(etudeessai::Date(QStringLiteral("Date de visite")));
            });
    }
    void TroisIndividus()
    {
        etudeessai::Ajoute(
            donnees,
            {{QStringLiteral("Dupont"), QStringLiteral("Cadre"), QStringLiteral("Sport¤Théâtre"),
              QStringLiteral("15/03/2024")},
             {QStringLiteral("Martin"), QStringLiteral("Élève"), QStringLiteral("Lecture"), {}},
             {QStringLiteral("Durand"), QStringLiteral("Retraité"), QStringLiteral("Lecture¤Jeux"), {}}});
    }
    QByteArray Exporte(bool titres, bool libelles, bool uneCol, bool slash = false)
    {
        const QString sortie = tmp.filePath(QStringLiteral("sortie/export.txt"));
        EXPECT_EQ(ExporteTexte(sortie, QStringLiteral("#34"), QStringLiteral("#59"), titres, libelles,
                               donnees, {}, {}, uneCol, slash),
                  0);
        QFile f(sortie);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
    static QByteArray Lignes(const QStringList& lignes)
    {
        QByteArray b;
        for (const QString& l : lignes)
            b += ToAnsi(l) + "\r\n";
        return b;
    }

    QTemporaryDir tmp;
    QString donnees;
};

} // namespace

TEST_F(ExporteTexteTest, WritesLabelsOneColumnPerAnswerInAnsiWithCrLf)
{
    TroisIndividus();
    EXPECT_TRUE(BytesEqual(
        Lignes(
            {QStringLiteral("\"Nom\";\"Catégorie\";\"Loisirs\";\"Loisirs\";\"Loisirs\";\"Date de visite\""),
             QStringLiteral("\"Dupont\";\"Cadre\";\"Sport\";\"Théâtre\";\"\";\"15/03/2024\""),
             QStringLiteral("\"Martin\";\"Élève\";\"Lecture\";\"\";\"\";\"\""),
             QStringLiteral("\"Durand\";\"Retraité\";\"Lecture\";\"Jeux\";\"\";\"\"")}),
        Exporte(true, true, false)));
    // The accented label is one Windows-1252 byte.
    EXPECT_TRUE(Exporte(true, true, false).contains("\"\xC9l\xE8ve\""));
}

TEST_F(ExporteTexteTest, CodesShareOneValueAndOneTitlePerClosedQuestion)
{
    TroisIndividus();
    // Codes over three positions, two digits each; a date past the first
    // column is its day number, 0 when empty.
    EXPECT_TRUE(BytesEqual(Lignes({QStringLiteral("\"Nom\";\"Catégorie\";\"Loisirs\";\"Date de visite\""),
                                   QStringLiteral("\"Dupont\";\"02\";\"021100\";\"45366\""),
                                   QStringLiteral("\"Martin\";\"01\";\"010000\";\"0\""),
                                   QStringLiteral("\"Durand\";\"04\";\"011200\";\"0\"")}),
                           Exporte(true, false, false)));
}

TEST_F(ExporteTexteTest, OneColumnPerQuestionJoinsTheLabels)
{
    TroisIndividus();
    EXPECT_TRUE(BytesEqual(Lignes({QStringLiteral("\"Dupont\";\"Cadre\";\"Sport¤Théâtre\";\"15/03/2024\""),
                                   QStringLiteral("\"Martin\";\"Élève\";\"Lecture\";\"\""),
                                   QStringLiteral("\"Durand\";\"Retraité\";\"Lecture¤Jeux\";\"\"")}),
                           Exporte(false, true, true)));
    EXPECT_TRUE(Exporte(false, true, true, true)
                    .startsWith(ToAnsi(QStringLiteral("\"Dupont\";\"Cadre\";\"/ Sport / Théâtre /\""))));
}

TEST_F(ExporteTexteTest, NoRespondentGivesTheTitleLineAloneOrAnEmptyFile)
{
    EXPECT_TRUE(BytesEqual(Lignes({QStringLiteral("\"Nom\";\"Catégorie\";\"Loisirs\";\"Date de visite\"")}),
                           Exporte(true, false, true)));
    EXPECT_TRUE(BytesEqual(QByteArray(), Exporte(false, false, true)));
}

TEST_F(ExporteTexteTest, AnOutputFolderThatCannotBeMadeWritesNothing)
{
    TroisIndividus();
    QFile bloque(tmp.filePath(QStringLiteral("fichier")));
    ASSERT_TRUE(bloque.open(QIODevice::WriteOnly));
    bloque.close();
    const QString sortie = tmp.filePath(QStringLiteral("fichier/sous/export.txt"));
    EXPECT_EQ(ExporteTexte(sortie, {}, {}, true, true, donnees, {}, {}, false, false), -1);
    EXPECT_FALSE(QFile::exists(sortie));
}

// The export's name is made from a template in the study's folder, where
// anything may stand under it: a link to the data file, a second name of
// it, a pipe, a folder. The export is refused naming it and why, and
// neither the name nor what it leads to is written.
TEST_F(ExporteTexteTest, AnOutputNameThatIsNoFileOfItsOwnIsRefusedAndLeftAsItIs)
{
    TroisIndividus();
    const QByteArray avant = [&] {
        QFile f(donnees);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    struct Cas
    {
        const char* nom;
        std::function<bool(const QString&)> fait;
        const char* raison;
    };
    const std::vector<Cas> cas = {
        {"lien.txt", [&](const QString& n) { return FaitLienSymbolique(donnees, n); }, "lien symbolique"},
        {"second.txt", [&](const QString& n) { return FaitLienPhysique(donnees, n); }, "lien physique"},
        {"tube.txt", [](const QString& n) { return FaitTube(n); }, "tube nommé"},
        {"dossier.txt", [](const QString& n) { return QDir().mkpath(n); }, "c'est un dossier"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString sortie = tmp.filePath(QString::fromLatin1(c.nom));
        ASSERT_TRUE(c.fait(sortie));
        const QString nature = NatureNom(sortie);
        QString refus;
        try {
            ExporteTexte(sortie, {}, {}, true, true, donnees, {}, {}, false, false);
        } catch (const Exception& e) {
            refus = e.Message();
        }
        EXPECT_TRUE(refus.contains(QString::fromLatin1(c.nom)) && refus.contains(QString::fromUtf8(c.raison)))
            << refus.toStdString();
        EXPECT_EQ(NatureNom(sortie), nature);
        QFile f(donnees);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), avant);
    }
}

TEST(TraduitCodesCaracteres, ReplacesNumberedCodesUpToTheFirstBareHash)
{
    const struct
    {
        const char* texte;
        const char* attendu;
    } cas[] = {
        {"#59", ";"},         {"#34", "\""},  {"#9x", "\tx"}, {"#32#59", " ;"},
        {"a#b#59", "a#b#59"}, {"#59#", ";#"}, {"", ""},       {"sans", "sans"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(TraduitCodesCaracteres(QString::fromUtf8(c.texte)), QString::fromUtf8(c.attendu));
    }
    EXPECT_THROW(TraduitCodesCaracteres(QStringLiteral("#99999999999")), Exception);
}

TEST_F(ExporteTexteTest, TheNameTemplateTakesFolderNameDateAndAnAnswer)
{
    TroisIndividus();
    FixedClock horloge(QDateTime(QDate(2024, 5, 7), QTime(10, 0)));
    ScopedClock fixe(horloge);
    TvultarParam p;
    TvultarSaisie s;
    s.SetParam(&p);
    s.SetNomComplet(donnees);
    p.SetEstOuvert(true);
    // The respondent being entered keeps its answers.
    p.GetQuestion(1)->SetString(QStringLiteral("EnCours"));

    const QString nom =
        TraduitNomFichierExport(QStringLiteral("{@cheminetude}{@NomEtude}{@DATE}{@Quest=3;0}.txt"), s, p);
    EXPECT_EQ(nom, tmp.path() + QStringLiteral("/ETUDE07_05_2024_ Lecture _ Jeux _.txt"));
    EXPECT_EQ(p.GetQuestion(1)->GetAsString(), QStringLiteral("EnCours"));
    EXPECT_FALSE(s.Ouvert());

    EXPECT_EQ(TraduitNomFichierExport(QStringLiteral("{@Quest=1;2}-{@Quest=1;1}"), s, p),
              QStringLiteral("Martin-Dupont"));
    // A malformed marker stays, and so do the ones after it.
    EXPECT_EQ(TraduitNomFichierExport(QStringLiteral("{@Quest=x;1}{@Quest=1;1}"), s, p),
              QStringLiteral("{@Quest=x;1}{@Quest=1;1}"));
}
