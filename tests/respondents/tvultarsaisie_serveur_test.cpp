#include "saisiefixture.h"
#include "serveurdonnees.h"

#include "questionnaire/tgrosarray.h"
#include "respondents/trd_obj_tcp_clientvultar.h"

#include <gtest/gtest.h>

namespace {

// The record the questionnaire makes of the answers it holds.
QByteArray Record(EtudeTest& e)
{
    e.param.Recupere();
    return e.param.Buffer()->Mid(1, e.param.TailleIndividu);
}

TEST(TvultarSaisieServeur, ADataFileInServerModeLoadsAndSavesRespondentsThroughTheServer)
{
    EtudeTest e(21);
    // The local file counts the respondents; the server holds their answers.
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    e.Repond(QStringLiteral("LOCAL1"), QStringLiteral("20"), QStringLiteral("1"));
    e.saisie.Enregistrer(-1);
    e.Repond(QStringLiteral("LOCAL2"), QStringLiteral("21"), QStringLiteral("2"));
    e.saisie.Enregistrer(-1);
    e.saisie.SetOuvert(false);
    const QByteArray local = e.Octets();

    ServeurDonnees donnees;
    e.Repond(QStringLiteral("SERVEUR1"), QStringLiteral("30"), QStringLiteral("2"));
    donnees.Fichiers[e.Fichier()] << Record(e);
    e.Repond(QStringLiteral("SERVEUR2"), QStringLiteral("31"), QStringLiteral("1"), QStringLiteral("Rose"));
    donnees.Fichiers[e.Fichier()] << Record(e);
    e.param.RAZTotal();

    ServeurTest serveur(donnees.Script());
    e.saisie.SetUseTCPClient(true);
    e.saisie.TCPClient().SetHost(QStringLiteral("127.0.0.1"));
    e.saisie.TCPClient().SetPort(serveur.Port());
    e.saisie.SetOuvert(true);
    ASSERT_TRUE(e.saisie.Ouvert());
    EXPECT_TRUE(e.saisie.ReadOnly());
    EXPECT_EQ(e.saisie.NbIndividus(), 2);

    e.saisie.SetIndividu(2);
    EXPECT_EQ(e.Reponse(1), QStringLiteral("SERVEUR2"));
    EXPECT_EQ(e.Reponse(2), QStringLiteral("31"));
    EXPECT_EQ(e.Reponse(4), QStringLiteral("Rose"));

    // A new respondent and a correction of the first go to the server.
    e.Repond(QStringLiteral("NOUVEAU"), QStringLiteral("44"), QStringLiteral("1"));
    const QByteArray nouveau = Record(e);
    e.saisie.Enregistrer(-1);
    EXPECT_EQ(e.saisie.NbIndividus(), 3);
    e.Repond(QStringLiteral("CORRIGE"), QStringLiteral("32"), QStringLiteral("2"));
    const QByteArray corrige = Record(e);
    e.saisie.Enregistrer(1);

    e.param.RAZTotal();
    e.saisie.SetIndividu(3);
    EXPECT_EQ(e.Reponse(1), QStringLiteral("NOUVEAU"));
    e.saisie.SetIndividu(1);
    EXPECT_EQ(e.Reponse(1), QStringLiteral("CORRIGE"));
    EXPECT_EQ(e.Reponse(2), QStringLiteral("32"));

    e.saisie.SetOuvert(false); // disconnects: the server's script ends
    ASSERT_TRUE(serveur.Termine());
    EXPECT_TRUE(serveur.Erreurs().isEmpty()) << serveur.Erreurs().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(donnees.Commandes,
              (QStringList{QStringLiteral("LOAD_INDIVIDU"), QStringLiteral("SAVE_INDIVIDU"),
                           QStringLiteral("SAVE_INDIVIDU"), QStringLiteral("LOAD_INDIVIDU"),
                           QStringLiteral("LOAD_INDIVIDU")}));
    const QList<QByteArray>& records = donnees.Fichiers[e.Fichier()];
    ASSERT_EQ(records.size(), 3);
    EXPECT_TRUE(BytesEqual(corrige, records[0]));
    EXPECT_TRUE(BytesEqual(nouveau, records[2]));
    // The local file is only read.
    EXPECT_EQ(e.Octets(), local);
}

TEST(TvultarSaisieServeur, AServerThatCannotBeReachedStoresNothing)
{
    EtudeTest e(21);
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    e.Repond(QStringLiteral("LOCAL1"), QStringLiteral("20"), QStringLiteral("1"));
    e.saisie.Enregistrer(-1);
    e.saisie.SetOuvert(false);
    const QByteArray local = e.Octets();

    quint16 port = 0;
    {
        ServeurTest ferme([](ConnexionTest&, int) {}, 0);
        port = ferme.Port();
    }
    e.saisie.SetUseTCPClient(true);
    e.saisie.TCPClient().SetHost(QStringLiteral("127.0.0.1"));
    e.saisie.TCPClient().SetPort(port);
    e.saisie.SetOuvert(true);
    e.Repond(QStringLiteral("PERDU"), QStringLiteral("20"), QStringLiteral("1"));
    EXPECT_THROW(e.saisie.Enregistrer(-1), Exception);
    EXPECT_EQ(e.saisie.NbIndividus(), 1);
    // A refused read raises and leaves the answers and the number as they were.
    const qint32 avant = e.saisie.Individu();
    EXPECT_THROW(e.saisie.SetIndividu(1), Exception);
    EXPECT_EQ(e.saisie.Individu(), avant);
    EXPECT_EQ(e.Reponse(1), QStringLiteral("PERDU"));
    EXPECT_TRUE(e.saisie.TCPClient().InError());
    e.saisie.SetOuvert(false);
    EXPECT_EQ(e.Octets(), local);
}

// A store the server refuses raises with the server's own words, so that the
// operator learns why nothing was stored, and counts nothing.
TEST(TvultarSaisieServeur, ARefusedStoreSaysTheServersReason)
{
    EtudeTest e(21);
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    e.Repond(QStringLiteral("LOCAL1"), QStringLiteral("20"), QStringLiteral("1"));
    e.saisie.Enregistrer(-1);
    e.saisie.SetOuvert(false);
    const QByteArray local = e.Octets();

    ServeurTest serveur([](ConnexionTest& c, int) {
        c.LitLigne();
        c.EcritLigne("Disque plein sur le serveur");
        c.RecoitQuelqueChose(200);
    });
    e.saisie.SetUseTCPClient(true);
    e.saisie.TCPClient().SetHost(QStringLiteral("127.0.0.1"));
    e.saisie.TCPClient().SetPort(serveur.Port());
    e.saisie.SetOuvert(true);
    e.Repond(QStringLiteral("REFUSE"), QStringLiteral("20"), QStringLiteral("1"));
    QString message;
    try {
        e.saisie.Enregistrer(-1);
    } catch (const Exception& erreur) {
        message = erreur.Message();
    }
    EXPECT_TRUE(message.startsWith(QStringLiteral("Problème lors de l'écriture sur le disque"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Disque plein sur le serveur"))) << message.toStdString();
    EXPECT_EQ(e.saisie.NbIndividus(), 1);
    e.saisie.SetOuvert(false);
    ASSERT_TRUE(serveur.Termine());
    EXPECT_EQ(e.Octets(), local);
}

// A server that garbles its "READY_TO_RECEIVE" refuses the load: a
// correction stored next must not write the answers still in memory over
// the respondent asked for.
TEST(TvultarSaisieServeur, ARefusedLoadRaisesAndKeepsTheRespondentNumber)
{
    EtudeTest e(21);
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    e.Repond(QStringLiteral("LOCAL1"), QStringLiteral("20"), QStringLiteral("1"));
    e.saisie.Enregistrer(-1);
    e.Repond(QStringLiteral("LOCAL2"), QStringLiteral("21"), QStringLiteral("2"));
    e.saisie.Enregistrer(-1);
    e.saisie.SetOuvert(false);

    QList<QByteArray> commandes;
    ServeurTest serveur([&](ConnexionTest& c, int) {
        commandes << c.LitLigne();
        c.EcritLigne("READY_TO_RECIEVE");
        c.RecoitQuelqueChose(200);
    });
    e.saisie.SetUseTCPClient(true);
    e.saisie.TCPClient().SetHost(QStringLiteral("127.0.0.1"));
    e.saisie.TCPClient().SetPort(serveur.Port());
    e.saisie.SetOuvert(true);
    e.Repond(QStringLiteral("PRECEDENT"), QStringLiteral("40"), QStringLiteral("1"));
    const qint32 avant = e.saisie.Individu();

    EXPECT_THROW(e.saisie.SetIndividu(2), Exception);
    EXPECT_EQ(e.saisie.Individu(), avant);
    EXPECT_EQ(e.Reponse(1), QStringLiteral("PRECEDENT"));
    e.saisie.SetOuvert(false);
    ASSERT_TRUE(serveur.Termine());
    EXPECT_EQ(commandes, QList<QByteArray>{"LOAD_INDIVIDU"});
}

// A server that answers a load with a well-formed record of another
// respondent (or of another file) is refused like one sending a record of
// the wrong size: the load raises and the respondent shown stays the one it
// was, so that a correction stored next cannot write those answers over the
// respondent asked for. The next request connects again and is served.
TEST(TvultarSaisieServeur, ARecordNumberedForAnotherRespondentRaisesAndKeepsTheRespondent)
{
    const struct
    {
        const char* faute;
        QMap<qint32, qint32> renumerote;
        QString autreFichier;
    } cas[] = {
        {"respondent 3 sent for 2", {{2, 3}}, QString()},
        {"another file named", {}, QStringLiteral("C:\\ETUDE\\AUTRE.S01")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.faute);
        EtudeTest e(21);
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        for (int n = 1; n <= 3; ++n) {
            e.Repond(QStringLiteral("LOCAL%1").arg(n), QStringLiteral("2%1").arg(n), QStringLiteral("1"));
            e.saisie.Enregistrer(-1);
        }
        e.saisie.SetOuvert(false);

        ServeurDonnees donnees;
        for (int n = 1; n <= 3; ++n) {
            e.Repond(QStringLiteral("SERVEUR%1").arg(n), QStringLiteral("3%1").arg(n), QStringLiteral("2"));
            donnees.Fichiers[e.Fichier()] << Record(e);
        }
        e.param.RAZTotal();
        ServeurTest serveur(donnees.Script(), 2);
        e.saisie.SetUseTCPClient(true);
        e.saisie.TCPClient().SetHost(QStringLiteral("127.0.0.1"));
        e.saisie.TCPClient().SetPort(serveur.Port());
        e.saisie.SetOuvert(true);
        ASSERT_TRUE(e.saisie.Ouvert());

        e.saisie.SetIndividu(1);
        ASSERT_EQ(e.Reponse(1), QStringLiteral("SERVEUR1"));
        donnees.Renumerote = c.renumerote;
        donnees.AutreFichier = c.autreFichier;
        const qint32 avant = e.saisie.Individu();
        const QString reponseAvant = e.Reponse(1);
        EXPECT_THROW(e.saisie.SetIndividu(2), Exception);
        EXPECT_EQ(e.saisie.Individu(), avant);
        EXPECT_EQ(e.Reponse(1), reponseAvant);
        EXPECT_TRUE(e.saisie.TCPClient().Error().contains(QStringLiteral("EAutreIndividuError")))
            << e.saisie.TCPClient().Error().toStdString();

        // The server mended, the same client serves the next load.
        donnees.Renumerote.clear();
        donnees.AutreFichier.clear();
        e.saisie.SetIndividu(3);
        EXPECT_EQ(e.saisie.Individu(), 3);
        EXPECT_EQ(e.Reponse(1), QStringLiteral("SERVEUR3"));
        e.saisie.SetOuvert(false);
        ASSERT_TRUE(serveur.Termine());
    }
}

} // namespace
