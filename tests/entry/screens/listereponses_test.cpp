// The lists of ready-made answers kept beside a questionnaire (a text
// question's, a table's) are read and written only as regular files of one
// name: whatever else stands under their names is neither shown nor
// written, never waited on, and the operator is told; an answer that could
// not be added to the list is said to be kept for this entry only.
#include "support/ecrivains.h"

#include "entry/screens/listereponses.h"
#include "platform/scripteddialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(ListeReponses, AnAnswerNotKeptInTheListIsSaidWhateverStandsUnderItsName)
{
    const FormesHostiles formes(QStringLiteral("ETUDE0011.P000"));
    formes.Verifie([](const QString& chemin) {
        ScriptedMessageBoxes boites;
        const bool garde = EcritListeReponses(chemin, {QStringLiteral("Lyon"), QStringLiteral("Nice")},
                                              QStringLiteral("Nice"));
        const QString dit = boites.Texts().join(QLatin1Char('\n'));
        if (garde ||
            !dit.startsWith(QStringLiteral("La réponse « Nice » est gardée pour cette saisie, mais elle "
                                           "n'est pas ajoutée à la liste des réponses.")))
            return QString(QStringLiteral("written or not said: ") + dit);
        return dit;
    });
}

TEST(ListeReponses, AListThatIsNoRegularFileIsNotShownAndSaysWhy)
{
    const FormesHostiles formes(QStringLiteral("ETUDET12.txt"));
    const QString etude = formes.Etude() + QLatin1Char('/');
    struct Cas
    {
        const char* nom;
        QString chemin;
        std::function<bool()> fait;
        const char* raison;
    };
    const std::vector<Cas> cas = {
        {"link", etude + QStringLiteral("ETUDE0011.P000"),
         [&] {
             return FaitLienSymbolique(QStringLiteral("ETUDE.S001"),
                                       etude + QStringLiteral("ETUDE0011.P000"));
         },
         "lien symbolique vers ETUDE.S001"},
        {"second name", etude + QStringLiteral("ETUDE0012.P000"),
         [&] { return FaitLienPhysique(formes.Autre(), etude + QStringLiteral("ETUDE0012.P000")); },
         "lien physique"},
        {"pipe", etude + QStringLiteral("ETUDET12.txt"),
         [&] { return FaitTube(etude + QStringLiteral("ETUDET12.txt")); }, "tube nommé"},
        {"folder", etude + QStringLiteral("ETUDE0013.P07"),
         [&] { return QDir().mkpath(etude + QStringLiteral("ETUDE0013.P07")); }, "dossier"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(c.fait());
        const std::optional<QByteArray> issue = DansUnProcessus([&] {
            ScriptedMessageBoxes boites;
            const QStringList lu = LitListeReponses(c.chemin);
            return (QString::number(lu.size()) + QLatin1Char('\n') + boites.Texts().join(QLatin1Char('\n')))
                .toUtf8();
        });
        ASSERT_TRUE(issue.has_value()) << "the reading waited past its bound";
        const QString dit = QString::fromUtf8(*issue);
        EXPECT_TRUE(dit.startsWith(QStringLiteral("0\nLa liste des réponses n'est pas affichée.\n")))
            << qPrintable(dit);
        EXPECT_TRUE(dit.contains(QFileInfo(c.chemin).fileName())) << qPrintable(dit);
        EXPECT_TRUE(dit.contains(QString::fromUtf8(c.raison))) << qPrintable(dit);
        EXPECT_TRUE(ListeReponsesPresente(c.chemin));
    }
    EXPECT_EQ(FormesHostiles::Contenu(formes.Donnees()),
              QByteArrayLiteral("les individus de cette étude\r\n"));

    // A regular file is read, and nothing is said; an absent one is empty.
    QFile liste(etude + QStringLiteral("ETUDE0014.P000"));
    ASSERT_TRUE(liste.open(QIODevice::WriteOnly));
    liste.write("Lyon\r\nNice\r\n");
    liste.close();
    ScriptedMessageBoxes boites;
    EXPECT_EQ(LitListeReponses(liste.fileName()),
              (QStringList{QStringLiteral("Lyon"), QStringLiteral("Nice")}));
    EXPECT_EQ(LitListeReponses(etude + QStringLiteral("ETUDE0015.P000")), QStringList());
    EXPECT_FALSE(ListeReponsesPresente(etude + QStringLiteral("ETUDE0015.P000")));
    EXPECT_EQ(boites.Texts(), QStringList());
}

} // namespace
