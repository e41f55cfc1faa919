/*
 * Checks the study built by etudedemo::Ecrit against the copy kept on disk, first byte for byte,
 * then by opening a copy and driving it through routing, calculation, refusal of an answer and
 * storing a respondent. Both tests work in a temporary directory, so the kept files are only read.
 * The disabled test is the one that writes to them, by running the same Ecrit on the kept
 * directory.
 */
#include "etudedemo.h"

#include "questionnaire/tstxquali.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString DossierDemo = QStringLiteral(SAISIE_DOSSIER_DEMO);

// A file that cannot be opened reads as empty bytes, so a missing file shows up in the comparison
// of names rather than here.
QByteArray Lit(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sorted by name, so that two directories can be compared as lists.
QStringList FichiersDe(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::Files, QDir::Name);
}

// A copy of the kept study, so that nothing the test does reaches the
// repository.
void CopieDemo(const QString& destination)
{
    // QFile::copy does not overwrite, so the destination must not hold these names yet.
    for (const QString& f : FichiersDe(DossierDemo))
        ASSERT_TRUE(QFile::copy(QDir(DossierDemo).filePath(f), QDir(destination).filePath(f)));
}

void Repond(TvultarParam& p, int n, const QString& texte)
{
    // MetReponse is handed a modifiable copy, and a failure prints that copy as the call left it.
    QString s = texte;
    ASSERT_TRUE(p.GetQuestion(n)->MetReponse(s)) << n << " " << qPrintable(s);
}

} // namespace

TEST(EtudeDemo, KeptFilesAreWhatTheEngineWrites)
{
    QTemporaryDir dir;
    etudedemo::Ecrit(dir.path());
    const QStringList ecrits = FichiersDe(dir.path());
    EXPECT_EQ(FichiersDe(DossierDemo), ecrits);
    EXPECT_TRUE(ecrits.contains(QStringLiteral("DEMO.P")));
    EXPECT_TRUE(ecrits.contains(QStringLiteral("DEMO.STX"))); // the syntax file
    EXPECT_TRUE(ecrits.contains(QStringLiteral("DEMO.S001")));
    for (const QString& f : ecrits) {
        SCOPED_TRACE(qPrintable(f));
        EXPECT_EQ(Lit(QDir(DossierDemo).filePath(f)), Lit(dir.filePath(f)));
    }
}

TEST(EtudeDemo, KeptStudyOpensWithItsQuestionsAndRoute)
{
    QTemporaryDir dir;
    CopieDemo(dir.path());
    TvultarParam p;
    p.SetNom(dir.filePath(etudedemo::Nom));
    p.SetFichierStx(true);
    p.SetEstOuvert(true);
    ASSERT_TRUE(p.EstOuvert());
    ASSERT_EQ(p.GetNBChamps(), 12);

    const QStringList titres = {
        QStringLiteral("Vous êtes :"),
        QStringLiteral("Quel est votre âge ?"),
        QStringLiteral("Avez-vous des enfants ?"),
        QStringLiteral("Combien d'enfants avez-vous ?"),
        QStringLiteral("Quels moyens de transport utilisez-vous au quotidien ?"),
        QStringLiteral("Quelle est votre taille (en mètres) ?"),
        QStringLiteral("Quel est votre poids (en kg) ?"),
        QStringLiteral("Indice de masse corporelle"),
        QStringLiteral("Quelle est votre date de naissance ?"),
        QStringLiteral("À quelle heure l'entretien a-t-il commencé ?"),
        QStringLiteral("Dans quelle ville habitez-vous ?"),
        QStringLiteral("Avez-vous une remarque sur ce questionnaire ?"),
    };
    // In the order Ecrit adds them: 1 closed, 2 number, 5 computed, 4 date, 7 time, 3 text.
    const quint8 types[] = {1, 2, 1, 2, 1, 2, 2, 5, 4, 7, 3, 3};
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.GetQuestion(i)->GetTitre()[0], titres[i - 1]);
        EXPECT_EQ(p.GetQuestion(i)->TypeQuestion, types[i - 1]);
    }
    // A question of another kind makes the reference cast throw, which fails the test.
    auto& transports = dynamic_cast<TvultarQuali&>(*p.GetQuestion(5));
    EXPECT_EQ(transports.NbrRep, 5);
    EXPECT_EQ(transports.NbReponses(), 5);
    EXPECT_EQ(dynamic_cast<TvultarQuali&>(*p.GetQuestion(1)).NbrRep, 1);
    EXPECT_EQ(dynamic_cast<TvultarQuanti&>(*p.GetQuestion(6)).Decimal, 2);
    EXPECT_EQ(dynamic_cast<TvultarQuanti&>(*p.GetQuestion(2)).Decimal, 0);
    ASSERT_NE(p.GetQuestion(1)->VoirQuali(), nullptr); // read from the syntax file
    EXPECT_TRUE(p.GetQuestion(1)->VoirQuali()->Obligatoire);

    // "Non" to the children question skips the number of children.
    p.RAZTotal();
    p.GetQuestion(3)->SetString(QStringLiteral("Non"));
    EXPECT_EQ(p.QSuivante(3), 5);
    p.GetQuestion(3)->SetString(QStringLiteral("Oui"));
    EXPECT_EQ(p.QSuivante(3), 4);
    EXPECT_EQ(p.QSuivante(4), 5);
    // Past the last question the route gives the count plus one.
    EXPECT_EQ(p.QSuivante(12), 13);

    // The body mass index from the height and the weight.
    Repond(p, 6, QStringLiteral("1,80"));
    Repond(p, 7, QStringLiteral("81"));
    // The formula is V7/(V6*V6), so both answers must be in first: 81 / (1.80 * 1.80) = 81 / 3.24
    // = 25.
    p.SetFaitCalcul(true);
    p.Calcul(8);
    EXPECT_NEAR(p.GetQuestion(8)->GetAsreal(), 25.0, 1e-9);
    Repond(p, 9, QStringLiteral("14/07/1980"));
    Repond(p, 10, QStringLiteral("09:30"));
    // 07:00 is 25200 seconds, under the minimum of 8 * 3600 = 28800.
    QString refuse = QStringLiteral("07:00");
    EXPECT_FALSE(p.GetQuestion(10)->MetReponse(refuse));

    // The data file is there, empty, and takes a respondent.
    TvultarSaisie donnees;
    donnees.SetParam(&p);
    donnees.SetExtension(etudedemo::CodeDonnees);
    donnees.SetReadOnly(false);
    donnees.SetOuvert(true);
    ASSERT_TRUE(donnees.Ouvert());
    EXPECT_FALSE(donnees.Incoherence());
    EXPECT_EQ(donnees.NbIndividus(), 0);
    // Stores the answers p holds at this point, taking the file from 0 to 1 respondent.
    donnees.Enregistrer(-1);
    EXPECT_EQ(donnees.NombreIndividu(), 1);
}

// Rewrites the kept files; disabled, run by hand after a change of the study.
TEST(EtudeDemo, DISABLED_EcritLesFichiersDuDepot)
{
    ASSERT_TRUE(QDir().mkpath(DossierDemo));
    // Emptied first: a file Ecrit no longer produces would otherwise stay and break the comparison
    // of names.
    for (const QString& f : FichiersDe(DossierDemo))
        QFile::remove(QDir(DossierDemo).filePath(f));
    etudedemo::Ecrit(DossierDemo);
}
