/*
 * Drives a TRD_Obj_TCP_ClientVultar over real local sockets against scripted servers and checks
 * both the bytes exchanged and the state the client is left in. A scripted exchange follows one
 * pattern: the client sends a command line, waits for READY_TO_RECEIVE, sends a length-prefixed
 * payload, then reads a block, an acknowledgement line or both. The helpers build a client with
 * short time-outs and the full-form payloads that the scripts send back. Scripts write into
 * variables captured by reference, so those variables are declared before the server, and most
 * tests call Termine() before reading them. The later tests cover broken, late and out-of-step
 * answers, where the client must give up its connection and leave the caller's payload as it was.
 */
#include "respondents/trd_obj_tcp_clientvultar.h"

#include "base/tcodecmps.h"
#include "platform/tmemorystream.h"
#include "respondents/tvultartcp_saisieindividu.h"
#include "serveurdonnees.h"
#include "support/golden.h"

#include <atomic>
#include <QElapsedTimer>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTcpServer>
#include <QThread>

namespace {

// Twelve characters, so 24 bytes in UTF-16. The expected sizes written as 4 + 24 + 8 below depend
// on this length, and so does the spelt-out payload in the first load test.
const QString KFichier = QStringLiteral("C:\\E\\ENQ.S01");

// Short time-outs: every failing case below must end well within a second.
std::unique_ptr<TRD_Obj_TCP_ClientVultar> Client(quint16 port)
{
    auto client = New<TRD_Obj_TCP_ClientVultar>();
    client->SetPort(port);
    client->SetTimeoutConnexion(1000);
    // Several checks are tuned to this 400 ms: a broken exchange must end within 1500 ms, and a
    // refused length within 300 ms. Tests that are not about time raise it to 3000.
    client->SetTimeoutLecture(400);
    return client;
}

// SaveToStream writes the full form, which saves and transfers send and which record answers use.
// The shorter header form that loads and information requests send comes from SaveIndividu
// instead.
QByteArray FormeComplete(const TVultarTCP_SaisieIndividu& p)
{
    TMemoryStream s;
    p.SaveToStream(s);
    return s.Data();
}

// A full-form answer carrying `record` as respondent `individu`.
QByteArray Reponse(const QByteArray& record, qint32 individu = 3)
{
    TVultarTCP_SaisieIndividu p;
    p.SetFilename(KFichier);
    p.SetIndividu(individu);
    // SetBuffer receives a bare pointer with no length, so the size is set first. The records used
    // here are not read as C strings.
    p.SetTailleBuffer(qint32(record.size()));
    p.SetBuffer(record.constData());
    // Any value but 0 would do: a fresh payload has 0 here, so a test can tell from NbIndividu
    // whether an answer was taken (4) or dropped (0).
    p.SetNbIndividu(4);
    return FormeComplete(p);
}

// A port nobody listens on.
quint16 PortLibre()
{
    QTcpServer s;
    // Port 0 lets the system pick a free port. The listener is destroyed on return, after its
    // number has been read, so a later connection to that port finds no one there.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

// Looks at a client that has not tried to connect, built without the helper because Client()
// overrides the port and the time-outs.
TEST(TRD_Obj_TCP_ClientVultar, DefaultsAreLocalHostAndPort7676)
{
    auto client = New<TRD_Obj_TCP_ClientVultar>();
    EXPECT_EQ(client->Host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(client->Port(), 7676);
    EXPECT_FALSE(client->Connected());
    EXPECT_FALSE(client->InError());
    EXPECT_TRUE(client->Error().isEmpty());
}

// One load that succeeds, followed in both directions: the server records what it gets, and the
// answer must end up in the caller's own payload object.
TEST(TRD_Obj_TCP_ClientVultar, LoadIndividuSendsTheHeaderAndTakesTheRecord)
{
    QByteArray commande, payload;
    ServeurTest serveur([&](ConnexionTest& c, int) {
        commande = c.LitLigne();
        c.EcritLigne("READY_TO_RECEIVE");
        payload = c.LitBloc();
        // The answer names the same file and respondent 3, as the request does. An answer for
        // another respondent would be refused, as the last test shows.
        c.EcritBloc(Reponse("RECORD-03"));
    });
    auto client = Client(serveur.Port());
    TVultarTCP_SaisieIndividu p;
    p.SetFilename(KFichier);
    p.SetIndividu(3);
    ASSERT_TRUE(client->LoadIndividu(p, 9));
    EXPECT_TRUE(client->Connected());
    EXPECT_EQ(p.FluxParam().Data(), QByteArray("RECORD-03"));
    EXPECT_EQ(p.TailleBuffer(), 9);
    EXPECT_EQ(p.NbIndividu(), 4);
    // Closes the connection before waiting for the server's end, and so before commande and
    // payload are read by this thread.
    client->Disconnect();
    ASSERT_TRUE(serveur.Termine());
    EXPECT_EQ(commande, QByteArray("LOAD_INDIVIDU"));
    // The header form in little-endian order: 0x18 = 24 bytes of name, the name in UTF-16,
    // respondent 3, then a record size of 0. The 9 passed to LoadIndividu is not sent; it serves
    // the client's own check of the answer.
    EXPECT_TRUE(BytesEqual(Hex("18000000 43003a005c0045005c0045004e0051002e00530030003100 03000000 00000000"),
                           payload));
}

TEST(TRD_Obj_TCP_ClientVultar, LinesAndLengthsGoOutAsTheProtocolSays)
{
    QByteArray recu;
    // Four bytes for the integer, then eight: "ABC=" with CR LF makes six and "xy" two. The script
    // reads exactly that many, so an added length before the block would show up as wrong bytes.
    ServeurTest serveur([&](ConnexionTest& c, int) { recu = c.LitOctets(4 + 8); });
    auto client = Client(serveur.Port());
    ASSERT_TRUE(client->Connect());
    client->WriteLongInt(300, false);
    client->WriteLn(QStringLiteral("ABC="));
    // The temporary stream lives until the end of this whole statement, so the reference stays
    // valid during the call.
    client->WriteStream(*std::make_unique<TMemoryStream>(QByteArray("xy")), true, true, 0);
    ASSERT_TRUE(serveur.Termine());
    // Network byte order, CR LF, and a block without a count before it.
    EXPECT_TRUE(BytesEqual(Hex("0000012c") + QByteArray("ABC=\r\nxy"), recu));
}

// Checks that ReadLn takes bytes only up to its terminator. The four lines and the integer may
// arrive in one piece, so what follows a terminator must be kept for the next read, even when that
// read is of another kind.
TEST(TRD_Obj_TCP_ClientVultar, ReadLnDropsTheCarriageReturnAndKeepsTheRest)
{
    ServeurTest serveur([](ConnexionTest& c, int) {
        // The integer follows the last line directly. In network order fffffffe is -2, which also
        // checks that the sign survives.
        c.EcritBrut(QByteArray("one\r\ntwo\nthree|four\r\n") + Hex("fffffffe"));
    });
    auto client = Client(serveur.Port());
    ASSERT_TRUE(client->Connect());
    EXPECT_EQ(client->ReadLn(), QStringLiteral("one"));
    EXPECT_EQ(client->ReadLn(QStringLiteral("\n"), -1, -1), QStringLiteral("two"));
    EXPECT_EQ(client->ReadLn(QStringLiteral("|")), QStringLiteral("three"));
    EXPECT_EQ(client->ReadLn(), QStringLiteral("four"));
    EXPECT_EQ(client->ReadLongInt(true), -2);
}

// Reads the wire without the test server's deciphering, to pin down which parts are enciphered:
// the command line and the block are, while the length before the block stays in clear.
TEST(TRD_Obj_TCP_ClientVultar, ThePayloadGoesAfterItsLengthAndEnciphered)
{
    QByteArray ligne, brut;
    ServeurTest serveur([&](ConnexionTest& c, int) {
        ligne = c.LitLigneBrute();
        c.EcritLigne("READY_TO_RECEIVE");
        // A header form of 4 + 24 + 8 = 36 bytes behind its 4-byte length. The announced 0x24 is
        // 36 too, so enciphering leaves the size unchanged.
        brut = c.LitOctets(4 + 36);
        c.EcritBloc(Reponse("R"));
    });
    auto client = Client(serveur.Port());
    TVultarTCP_SaisieIndividu p;
    p.SetFilename(KFichier);
    p.SetIndividu(3);
    ASSERT_TRUE(client->LoadIndividu(p));
    ASSERT_TRUE(serveur.Termine());
    EXPECT_EQ(ligne, EncryptString("LOAD_INDIVIDU", CodecCleProtocole()));
    EXPECT_EQ(brut.left(4), Hex("00000024"));
    TVultarTCP_SaisieIndividu envoye;
    envoye.SetFilename(KFichier);
    envoye.SetIndividu(3);
    TMemoryStream clair;
    envoye.SaveIndividu(clair);
    TMemoryStream chiffre;
    // SaveIndividu leaves the position at the end of what it wrote, so the stream is rewound for
    // EncryptStream to read it from the start.
    clair.SetPosition(0);
    EncryptStream(clair, chiffre, CodecCleProtocole());
    EXPECT_TRUE(BytesEqual(chiffre.Data(), brut.mid(4)));
    // Guards the comparison above: it would prove nothing if the cipher gave back the clear bytes.
    EXPECT_NE(brut.mid(4), clair.Data());
}

// Plays the five kinds of request in turn against a server that keeps its data between them, so
// that a later request checks what an earlier one stored.
TEST(TRD_Obj_TCP_ClientVultar, RequestsRoundTripThroughADataServer)
{
    ServeurDonnees donnees;
    ServeurTest serveur(donnees.Script());
    auto client = Client(serveur.Port());

    const QByteArray r1("first-record"), r2("other-record"), r2b("other-RECORD");
    TVultarTCP_SaisieIndividu p;
    p.SetFilename(KFichier);
    // Each of the three records is 12 bytes long, so one size serves all the saves.
    p.SetTailleBuffer(12);
    for (const QByteArray* r : {&r1, &r2}) {
        // Number -1 asks for a new record. It is set again on each turn so that the second save
        // also adds one, instead of depending on what the first left in p.
        p.SetIndividu(-1);
        p.SetBuffer(r->constData());
        ASSERT_TRUE(client->SaveIndividu(p));
    }
    // A real number replaces that record. The count therefore stays at 2 after three saves, and
    // the file size at 2 x 12 = 24.
    p.SetIndividu(2);
    p.SetBuffer(r2b.constData());
    ASSERT_TRUE(client->SaveIndividu(p));

    TVultarTCP_SaisieIndividu lu;
    lu.SetFilename(KFichier);
    lu.SetIndividu(2);
    ASSERT_TRUE(client->LoadIndividu(lu, 12));
    EXPECT_EQ(lu.FluxParam().Data(), r2b);
    EXPECT_EQ(lu.NbIndividu(), 2);

    TVultarTCP_SaisieIndividu info;
    info.SetFilename(KFichier);
    ASSERT_TRUE(client->GetInformationSaisie(info));
    EXPECT_EQ(info.NbIndividu(), 2);
    EXPECT_EQ(info.TailleFichier(), 24);

    TVultarTCP_SaisieIndividu transfert;
    transfert.SetFilename(KFichier);
    transfert.SetFichierMPSDest(QStringLiteral("D:\\dest.mps"));
    transfert.ListIndividuImport().Add(1);
    ASSERT_TRUE(client->SetIndivInMPS(transfert));
    // The transfer answer brings back an identifier for the request while the work is still
    // pending. The same object is then passed to GetStatusDemande, so the identifier travels with
    // it.
    EXPECT_FALSE(transfert.IDDemande_SaveInMPS().IsNull());
    EXPECT_FALSE(transfert.IsDemandeTerminate());
    ASSERT_TRUE(client->GetStatusDemande(transfert));
    EXPECT_TRUE(transfert.IsDemandeTerminate());

    client->Disconnect();
    ASSERT_TRUE(serveur.Termine());
    EXPECT_TRUE(serveur.Erreurs().isEmpty()) << serveur.Erreurs().join(QLatin1Char('\n'));
    // One connection served every request.
    EXPECT_EQ(serveur.ConnexionsAcceptees(), 1);
    EXPECT_EQ(donnees.Commandes,
              QStringList({QStringLiteral("SAVE_INDIVIDU"), QStringLiteral("SAVE_INDIVIDU"),
                           QStringLiteral("SAVE_INDIVIDU"), QStringLiteral("LOAD_INDIVIDU"),
                           QStringLiteral("GET_INFO_SAISIE"), QStringLiteral("CST_SET_INDIV_IN_MPS"),
                           QStringLiteral("CST_GET_STATUS_DEMANDE")}));
    // Header form for loads and information, full form otherwise.
    EXPECT_EQ(donnees.PayloadsRecus.at(3).size(), 4 + 24 + 8);
    EXPECT_EQ(donnees.PayloadsRecus.at(4).size(), 4 + 24 + 8);
    // The saves must exceed the 36 header bytes plus the 12 of the record, because the full form
    // carries further fields.
    EXPECT_GT(donnees.PayloadsRecus.at(0).size(), 4 + 24 + 8 + 12);
}

// The enciphered line is what lets the payload go out. The right words in clear must count as a
// refusal, and the request then returns false instead of throwing.
TEST(TRD_Obj_TCP_ClientVultar, APlainReadyToReceiveRefusesEveryRequest)
{
    QList<QByteArray> commandes;
    bool autreChose = false;
    ServeurTest serveur(
        [&](ConnexionTest& c, int) {
            commandes << c.LitLigne();
            c.EcritLigneClaire("READY_TO_RECEIVE");
            // Waits a little for bytes that should not come. The flag is combined with its earlier
            // value so that one leak among the five connections is not erased by the next.
            autreChose = autreChose || c.RecoitQuelqueChose(200);
        },
        5);
    auto client = Client(serveur.Port());
    TVultarTCP_SaisieIndividu p;
    p.SetFilename(KFichier);
    const QByteArray record("abcd");
    p.SetTailleBuffer(4);
    p.SetBuffer(record.constData());
    EXPECT_FALSE(client->GetInformationSaisie(p));
    EXPECT_FALSE(client->GetStatusDemande(p));
    EXPECT_FALSE(client->LoadIndividu(p));
    EXPECT_FALSE(client->SaveIndividu(p));
    EXPECT_FALSE(client->SetIndivInMPS(p));
    // A refusal drops the connection: each request came on a new one.
    EXPECT_FALSE(client->Connected());
    EXPECT_TRUE(client->InError());
    ASSERT_TRUE(serveur.Termine());
    EXPECT_EQ(serveur.ConnexionsAcceptees(), 5);
    // Each refused request sent its command line and nothing else.
    EXPECT_EQ(commandes, QList<QByteArray>({"GET_INFO_SAISIE", "CST_GET_STATUS_DEMANDE", "LOAD_INDIVIDU",
                                            "SAVE_INDIVIDU", "CST_SET_INDIV_IN_MPS"}));
    EXPECT_FALSE(autreChose);
}

// Two answers that come close to the right acknowledgement. The first is cut short; the second has
// the right words but is enciphered.
TEST(TRD_Obj_TCP_ClientVultar, MissingAcknowledgementsGiveFalse)
{
    ServeurTest serveur(
        [](ConnexionTest& c, int numero) {
            c.LitLigne();
            c.EcritLigne("READY_TO_RECEIVE");
            c.LitBloc();
            // Connection 0 serves the save and connection 1 the transfer, since the failed save
            // makes the client drop the first one.
            if (numero == 0) {
                c.EcritLigne("ACK_SAVE");
            } else {
                c.EcritBloc(Reponse(QByteArray()));
                // Enciphered, where this one is expected in clear.
                c.EcritLigne("ACK_SET_INDIV_IN_MPS");
            }
            // Keeps the connection open after the wrong answer, so that the client's false comes
            // from what it read and not from a closed socket.
            c.RecoitQuelqueChose(2000);
        },
        2);
    auto client = Client(serveur.Port());
    TVultarTCP_SaisieIndividu p;
    // An acknowledgement that differs is reported by returning false, with the server's text in
    // Error(). Silence and closed connections are thrown instead, as the later tests show.
    EXPECT_FALSE(client->SaveIndividu(p));
    EXPECT_FALSE(client->Connected());
    EXPECT_TRUE(client->Error().contains(QStringLiteral("a refusé la demande SAVE_INDIVIDU : ACK_SAVE")))
        << client->Error();
    EXPECT_FALSE(client->SetIndivInMPS(p));
    // The answer of the transfer was still taken.
    EXPECT_EQ(p.NbIndividu(), 4);
    EXPECT_FALSE(client->Connected());
    ASSERT_TRUE(serveur.Termine());
    EXPECT_EQ(serveur.ConnexionsAcceptees(), 2);
}

// Failing to connect is not thrown to the caller: the request returns false and the reason stays
// in Error().
TEST(TRD_Obj_TCP_ClientVultar, AConnectionThatFailsGivesFalseAndSaysWhy)
{
    auto client = Client(PortLibre());
    TVultarTCP_SaisieIndividu p;
    EXPECT_FALSE(client->LoadIndividu(p));
    EXPECT_FALSE(client->Connected());
    EXPECT_TRUE(client->InError());
    EXPECT_TRUE(client->Error().startsWith(
        QStringLiteral("Exception VerifierLogicielEnvoyerByIndy (ETCPClientError) : Connexion impossible")))
        << client->Error();

    // Port 0 is refused with its own message, which tells a bad setting from a server that is
    // down.
    client->SetPort(0);
    EXPECT_FALSE(client->Connect());
    EXPECT_TRUE(client->Error().contains(QStringLiteral("port invalide"))) << client->Error();
}

// Once the connection is made, a broken exchange throws. Each case checks the same rules: the text
// names the fault, the client is disconnected and in error, and the caller's payload keeps its
// former content.
TEST(TRD_Obj_TCP_ClientVultar, BrokenExchangesRaiseDisconnectAndStoreNothing)
{
    const QByteArray bon = Reponse("RECORD-03");
    // The cases differ only in what the server does after the command line. A script that ends at
    // once closes the connection, while one that ends with RecoitQuelqueChose keeps it open, so
    // the client meets silence instead of a close.
    struct Case
    {
        const char* name;
        std::function<void(ConnexionTest&)> answer;
        const char* said;
    } cases[] = {
        {"no answer to the command", [](ConnexionTest& c) { c.RecoitQuelqueChose(2000); }, "n'a pas répondu"},
        {"closed before READY", [](ConnexionTest&) {}, "a fermé la connexion"},
        {"no answer to the payload",
         [](ConnexionTest& c) {
             c.EcritLigne("READY_TO_RECEIVE");
             c.LitBloc();
             c.RecoitQuelqueChose(2000);
         },
         "n'a pas répondu"},
        {"closed in the middle of the record",
         [&](ConnexionTest& c) {
             c.EcritLigne("READY_TO_RECEIVE");
             c.LitBloc();
             // Announces the whole block and sends 10 bytes of it. The script then ends, so the
             // client sees a close in mid-block and not a time-out.
             c.EcritLongueur(qint32(bon.size()));
             c.EcritBrut(bon.left(10));
         },
         "a fermé la connexion"},
        {"length far too big",
         [](ConnexionTest& c) {
             c.EcritLigne("READY_TO_RECEIVE");
             c.LitBloc();
             c.EcritBrut(Hex("7fffffff") + QByteArray(100, 'x'));
         },
         "Longueur annoncée"},
        {"negative length",
         [](ConnexionTest& c) {
             c.EcritLigne("READY_TO_RECEIVE");
             c.LitBloc();
             // As a signed number in network order, ffffff00 is -256. It must be caught by the
             // length check before it is used as a size.
             c.EcritBrut(Hex("ffffff00"));
         },
         "Longueur annoncée"},
        {"endless line", [](ConnexionTest& c) { c.EcritBrut(QByteArray(40000, 'A')); }, "trop longue"},
        {"garbage block",
         [](ConnexionTest& c) {
             c.EcritLigne("READY_TO_RECEIVE");
             c.LitBloc();
             QByteArray garbage;
             // A fixed pattern of 64 bytes, the same on each run. Its length is announced
             // correctly, so the block is read whole and only its content can be at fault.
             for (int i = 0; i < 64; ++i)
                 garbage += char(i * 37 + 11);
             c.EcritLongueur(qint32(garbage.size()));
             c.EcritBrut(garbage);
             c.RecoitQuelqueChose(2000);
         },
         "Réponse illisible"},
        {"payload unreadable",
         [](ConnexionTest& c) {
             c.EcritLigne("READY_TO_RECEIVE");
             c.LitBloc();
             // A record of 16 bytes announced, 3 given.
             c.EcritBloc(Hex("00000000 03000000 10000000 414243"));
             c.RecoitQuelqueChose(2000);
         },
         "Réponse illisible"},
    };
    for (const Case& cas : cases) {
        SCOPED_TRACE(cas.name);
        ServeurTest serveur([&](ConnexionTest& c, int) {
            c.LitLigne();
            cas.answer(c);
        });
        auto client = Client(serveur.Port());
        TVultarTCP_SaisieIndividu p;
        p.SetFilename(KFichier);
        p.SetIndividu(3);
        // Marks the payload before the request. An answer copied in piece by piece before it was
        // checked would overwrite these three bytes.
        p.FluxParam().Write("old", 3);
        QElapsedTimer timer;
        timer.start();
        QString message;
        try {
            client->LoadIndividu(p, 9);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            // Kept outside the try block because Error() must contain the thrown text, and that is
            // compared after the client has been looked at.
            message = e.Message();
        }
        // Above the 400 ms read time-out but below the 2000 ms for which some scripts stay open,
        // so the client must have given up by itself.
        EXPECT_LT(timer.elapsed(), 1500);
        EXPECT_TRUE(message.contains(QString::fromUtf8(cas.said))) << message;
        EXPECT_FALSE(client->Connected());
        EXPECT_TRUE(client->InError());
        EXPECT_TRUE(client->Error().contains(message)) << client->Error();
        // Nothing of the broken answer reached the payload.
        EXPECT_EQ(p.FluxParam().Data(), QByteArray("old"));
        EXPECT_EQ(p.Individu(), 3);
        EXPECT_EQ(p.NbIndividu(), 0);
        EXPECT_EQ(p.Filename(), KFichier);
        client->Disconnect();
        EXPECT_TRUE(serveur.Termine());
    }
}

// The answer is well formed and for the right respondent, but its record has 15 bytes where the
// caller expects 9. This has an exception type of its own, distinct from the transport errors.
TEST(TRD_Obj_TCP_ClientVultar, ARecordOfAnotherSizeIsRefused)
{
    ServeurTest serveur([](ConnexionTest& c, int) {
        c.LitLigne();
        c.EcritLigne("READY_TO_RECEIVE");
        c.LitBloc();
        c.EcritBloc(Reponse("TOO-LONG-RECORD"));
        c.RecoitQuelqueChose(2000);
    });
    auto client = Client(serveur.Port());
    // Nothing here is about time: a busy machine may hold the server back.
    client->SetTimeoutLecture(3000);
    TVultarTCP_SaisieIndividu p;
    p.SetIndividu(3);
    EXPECT_THROW(client->LoadIndividu(p, 9), ERecordSizeError);
    EXPECT_EQ(p.FluxParam().Size(), 0);
    EXPECT_EQ(p.NbIndividu(), 0);
    EXPECT_FALSE(client->Connected());
    EXPECT_TRUE(client->Error().startsWith(QStringLiteral("Exception (ERecordSizeError) : ")))
        << client->Error();
}

// A kept connection may be closed by the server between two requests. The next request must notice
// this before sending and succeed on a new connection, without an error for the caller.
TEST(TRD_Obj_TCP_ClientVultar, AConnectionTheServerClosedIsReplacedBeforeTheNextRequest)
{
    QSemaphore ferme;
    ServeurTest serveur(
        [&](ConnexionTest& c, int) {
            c.LitLigne();
            c.EcritLigne("READY_TO_RECEIVE");
            c.LitBloc();
            c.EcritBloc(Reponse("RECORD-03"));
            // Then the server drops the idle connection.
            c.Ferme();
            // Released after Ferme(), so a successful tryAcquire below means that the close has
            // already been made when the second load starts.
            ferme.release();
        },
        2);
    auto client = Client(serveur.Port());
    TVultarTCP_SaisieIndividu p;
    p.SetIndividu(3);
    ASSERT_TRUE(client->LoadIndividu(p, 9));
    ASSERT_TRUE(ferme.tryAcquire(1, 5000));
    // Emptied so that the second check cannot pass on the record left by the first load.
    p.FluxParam().Clear();
    ASSERT_TRUE(client->LoadIndividu(p, 9));
    EXPECT_EQ(p.FluxParam().Data(), QByteArray("RECORD-03"));
    client->Disconnect();
    ASSERT_TRUE(serveur.Termine());
    EXPECT_EQ(serveur.ConnexionsAcceptees(), 2);
}

// After an answer cut short, bytes still on the way would be taken for the start of the next
// answer. The client must therefore leave that connection and begin again on a new one.
TEST(TRD_Obj_TCP_ClientVultar, TheNextRequestAfterAFailureConnectsAfresh)
{
    ServeurTest serveur(
        [](ConnexionTest& c, int numero) {
            c.LitLigne();
            c.EcritLigne("READY_TO_RECEIVE");
            c.LitBloc();
            if (numero == 0) {
                // Half an answer, then nothing: the client gives up.
                c.EcritLongueur(100);
                // Three bytes out of 100 announced, with the connection left open, so only the
                // read time-out can end the wait.
                c.EcritBrut("abc");
                c.RecoitQuelqueChose(2000);
                return;
            }
            c.EcritBloc(Reponse("RECORD-03"));
            c.RecoitQuelqueChose(2000);
        },
        2);
    auto client = Client(serveur.Port());
    TVultarTCP_SaisieIndividu p;
    p.SetIndividu(3);
    EXPECT_THROW(client->LoadIndividu(p, 9), ETCPClientError);
    EXPECT_FALSE(client->Connected());
    ASSERT_TRUE(client->LoadIndividu(p, 9));
    EXPECT_EQ(p.FluxParam().Data(), QByteArray("RECORD-03"));
    EXPECT_TRUE(client->Connected());
    // A request that succeeds clears the error left by the one before it.
    EXPECT_FALSE(client->InError());
    client->Disconnect();
    ASSERT_TRUE(serveur.Termine());
    EXPECT_EQ(serveur.ConnexionsAcceptees(), 2);
}

TEST(TRD_Obj_TCP_ClientVultar, ReadUntilDisconnectIsBounded)
{
    // Sends 3000 bytes and ends, which closes the connection. That close is the only end mark for
    // a read with a count of -1.
    ServeurTest serveur([](ConnexionTest& c, int) { c.EcritBrut(QByteArray(3000, 'z')); }, 2);
    auto client = Client(serveur.Port());
    ASSERT_TRUE(client->Connect());
    TMemoryStream tout;
    // With -1 the close is the normal end of the read and not an error, yet the client must then
    // report itself as disconnected.
    client->ReadStream(tout, -1, true);
    EXPECT_EQ(tout.Size(), 3000);
    EXPECT_FALSE(client->Connected());

    client->SetTailleMaxBloc(1000);
    ASSERT_TRUE(client->Connect());
    TMemoryStream borne;
    EXPECT_THROW(client->ReadStream(borne, -1, true), ETCPClientError);
    // The limit holds while reading: at most 1000 of the 3000 bytes may reach the stream before
    // the exception.
    EXPECT_LE(borne.Size(), 1000);
    EXPECT_FALSE(client->Connected());
}

// A server that answers every call just inside the time-out cannot hold the
// caller for several time-outs: the whole request has one deadline, and the
// error says that limit ran out. Answering at a quarter of the time-out, the
// same exchanges go through.
TEST(TRD_Obj_TCP_ClientVultar, EachRequestHasOneDeadline)
{
    constexpr int timeout = 400;
    struct Requete
    {
        const char* nom;
        // Gives the five requests one signature, so that a single loop can time them. The result
        // matters only in the quick round, since the slow one ends in an exception.
        std::function<bool(TRD_Obj_TCP_ClientVultar&, TVultarTCP_SaisieIndividu&)> appel;
    };
    const Requete requetes[] = {
        {"LOAD_INDIVIDU", [](auto& c, auto& p) { return c.LoadIndividu(p, 9); }},
        {"SAVE_INDIVIDU", [](auto& c, auto& p) { return c.SaveIndividu(p); }},
        {"GET_INFO_SAISIE", [](auto& c, auto& p) { return c.GetInformationSaisie(p); }},
        {"CST_GET_STATUS_DEMANDE", [](auto& c, auto& p) { return c.GetStatusDemande(p); }},
        {"CST_SET_INDIV_IN_MPS", [](auto& c, auto& p) { return c.SetIndivInMPS(p); }},
    };
    // Two answers late by nearly the whole timeout: a deadline per call would
    // take about twice the timeout, far from one deadline even on a busy machine.
    for (const int pause : {timeout * 19 / 20, timeout / 4}) {
        for (const Requete& r : requetes) {
            SCOPED_TRACE(QStringLiteral("%1, each answer after %2 ms")
                             .arg(QLatin1String(r.nom))
                             .arg(pause)
                             .toStdString());
            // Each answer comes `pause` ms after the call it answers.
            ServeurTest serveur([&](ConnexionTest& c, int) {
                const QByteArray commande = c.LitLigne();
                // With a pause of 380 ms the first answer comes in time and leaves about 20 ms;
                // the second would come at about 760 ms. With 100 ms both are in by about 200.
                QThread::msleep(pause);
                c.EcritLigne("READY_TO_RECEIVE");
                c.LitBloc();
                QThread::msleep(pause);
                if (commande == "SAVE_INDIVIDU") {
                    c.EcritLigne("ACK_SAVE_INDIVIDU");
                } else {
                    // Answers the four requests other than the save. A transfer needs its
                    // acknowledgement after the block as well, and in clear, unlike the enciphered
                    // one of a save.
                    c.EcritBloc(Reponse("RECORD-03"));
                    if (commande == "CST_SET_INDIV_IN_MPS")
                        c.EcritLigneClaire("ACK_SET_INDIV_IN_MPS");
                }
                c.RecoitQuelqueChose(2000);
            });
            auto client = Client(serveur.Port());
            client->SetTimeoutLecture(timeout);
            // Connects before the clock starts, so that the time measured is that of the request
            // alone.
            ASSERT_TRUE(client->Connect());
            const QByteArray record("RECORD-03");
            TVultarTCP_SaisieIndividu p;
            p.SetFilename(KFichier);
            p.SetIndividu(3);
            p.SetTailleBuffer(9);
            p.SetBuffer(record.constData());
            QElapsedTimer timer;
            timer.start();
            QString message;
            bool resultat = false;
            try {
                resultat = r.appel(*client, p);
            } catch (const ETCPClientError& e) {
                message = e.Message();
            }
            const qint64 duree = timer.elapsed();
            // Two pauses fit within the deadline only when each is shorter than half of it: 380 >
            // 200 must fail, 100 must succeed.
            if (pause > timeout / 2) {
                EXPECT_TRUE(message.contains(QStringLiteral("accordé à la demande"))) << message;
                // One deadline, not one per call (which would allow 2 x pause).
                EXPECT_GE(duree, timeout - 20);
                // The bound of 700 ms stays below the 760 ms that two separate waits would need,
                // so a deadline restarted for each call fails here.
                EXPECT_LT(duree, timeout + 300);
                EXPECT_FALSE(client->Connected());
            } else {
                EXPECT_TRUE(message.isEmpty()) << message;
                EXPECT_TRUE(resultat);
            }
            client->Disconnect();
            EXPECT_TRUE(serveur.Termine());
        }
    }
}

// A server that stops in the middle of its answer is not said to have given
// no answer.
TEST(TRD_Obj_TCP_ClientVultar, AServerThatStallsMidAnswerIsReportedSo)
{
    // Declared outside the cases because two of their lambdas hold it by reference and run later,
    // on each server.
    const QByteArray bon = Reponse("RECORD-03");
    struct Cas
    {
        const char* nom;
        std::function<void(ConnexionTest&)> reponse;
        const char* dit;
    };
    const Cas cas[] = {
        {"part of the first line",
         [](ConnexionTest& c) {
             // Five bytes of a line with no end. They count as part of an answer, although no
             // complete line was received.
             c.EcritBrut(EncryptString("READY_TO_RECEIVE", CodecCleProtocole()).left(5));
         },
         "s'est arrêté au milieu de sa réponse (5 octets reçus)"},
        {"the length, no block",
         [&](ConnexionTest& c) {
             c.EcritLigne("READY_TO_RECEIVE");
             c.LitBloc();
             c.EcritLongueur(qint32(bon.size()));
         },
         "s'est arrêté au milieu de sa réponse (4 octets reçus)"},
        {"part of the block",
         [&](ConnexionTest& c) {
             c.EcritLigne("READY_TO_RECEIVE");
             c.LitBloc();
             c.EcritLongueur(qint32(bon.size()));
             // The 4 bytes of the length and 10 of the block make the 14 in the message. The READY
             // line is not counted, since it answered the command and not the payload.
             c.EcritBrut(bon.left(10));
         },
         "s'est arrêté au milieu de sa réponse (14 octets reçus)"},
        {"nothing after the payload",
         [](ConnexionTest& c) {
             c.EcritLigne("READY_TO_RECEIVE");
             c.LitBloc();
         },
         "n'a pas répondu"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ServeurTest serveur([&](ConnexionTest& connexion, int) {
            connexion.LitLigne();
            c.reponse(connexion);
            // Holds the connection open for longer than the client's time-out. A close here would
            // give the "a fermé la connexion" message instead.
            connexion.RecoitQuelqueChose(2000);
        });
        auto client = Client(serveur.Port());
        TVultarTCP_SaisieIndividu p;
        p.SetFilename(KFichier);
        p.SetIndividu(3);
        QString message;
        try {
            client->LoadIndividu(p, 9);
            ADD_FAILURE() << "no error";
        } catch (const ETCPClientError& e) {
            message = e.Message();
        }
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.dit))) << message;
        // Checks both directions: the three partial answers must be described as cut short, and
        // the silent one must not be.
        EXPECT_EQ(message.contains(QStringLiteral("au milieu")), QByteArray(c.dit).contains("au milieu"))
            << message;
        client->Disconnect();
        EXPECT_TRUE(serveur.Termine());
    }
}

// The length a record answer announces is bounded by what the request can
// need (the record, the payload's own fields, room for the names spelt the
// server's way): more is refused at once, before any byte of it is taken,
// whatever the general bound allows.
TEST(TRD_Obj_TCP_ClientVultar, ARecordAnswerLongerThanTheRecordNeedsIsRefusedBeforeReading)
{
    // The server's own spelling of the data file: a share, a long folder.
    const QString nomLong = QStringLiteral("\\\\serveur\\partage\\") + QString(200, QLatin1Char('x')) +
                            QStringLiteral("\\ENQ.S01");
    struct Cas
    {
        const char* nom;
        qint32 longueur; // announced; -1: a true answer, names spelt long
        bool accepte;
    };
    const Cas cas[] = {
        {"an answer with the server's long names", -1, true},
        {"64 KiB for a 9-byte record", 64 * 1024, false},
        {"64 MiB for a 9-byte record", 64 * 1024 * 1024, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Tells whether the client sent anything after the answer. It is atomic because the server
        // script sets it and the test reads it.
        std::atomic<bool> encoreLu{false};
        ServeurTest serveur([&](ConnexionTest& connexion, int) {
            connexion.LitLigne();
            connexion.EcritLigne("READY_TO_RECEIVE");
            connexion.LitBloc();
            if (c.longueur < 0) {
                // A record of the expected 9 bytes with three long names. Each has 226 characters,
                // and the file name alone takes 452 bytes in UTF-16, so the bound must leave room
                // well beyond the record itself.
                TVultarTCP_SaisieIndividu r;
                const QByteArray record("RECORD-03");
                r.SetFilename(nomLong);
                r.SetFichierVultarSource(nomLong);
                r.SetFichierMPSDest(nomLong);
                r.SetIndividu(3);
                r.SetTailleBuffer(9);
                r.SetBuffer(record.constData());
                connexion.EcritBloc(FormeComplete(r));
            } else {
                // 64 KiB is an ordinary size for a block, but far more than a 9-byte record can
                // need. The limit must therefore follow from the request and not only from the
                // general maximum.
                connexion.EcritLongueur(c.longueur);
                // The bytes would follow; a client that waits for them
                // would hit its time-out.
                connexion.EcritBrut(QByteArray(1000, 'z'));
            }
            encoreLu = connexion.RecoitQuelqueChose(2000);
        });
        auto client = Client(serveur.Port());
        TVultarTCP_SaisieIndividu p;
        p.SetFilename(KFichier);
        p.SetIndividu(3);
        QElapsedTimer timer;
        timer.start();
        QString message;
        try {
            EXPECT_TRUE(client->LoadIndividu(p, 9));
        } catch (const ETCPClientError& e) {
            message = e.Message();
        }
        if (c.accepte) {
            EXPECT_TRUE(message.isEmpty()) << message;
            EXPECT_EQ(p.FluxParam().Data(), QByteArray("RECORD-03"));
        } else {
            EXPECT_TRUE(message.contains(QStringLiteral("Longueur annoncée"))) << message;
            // Only 1000 of the announced bytes are sent, so a client that tried to read the block
            // would wait the full 400 ms. Ending sooner shows that the length alone was enough to
            // refuse.
            EXPECT_LT(timer.elapsed(), 300); // not the 400 ms of a wait for the bytes
            EXPECT_EQ(p.FluxParam().Size(), 0);
            EXPECT_FALSE(client->Connected());
        }
        client->Disconnect();
        EXPECT_TRUE(serveur.Termine());
        EXPECT_FALSE(encoreLu);
    }
}

namespace {

// What a scripted server does with one request of a store.
enum class Conduite {
    Normale,        // READY, payload stored, ACK
    RefusCommande,  // a reason instead of READY
    RefusPayload,   // READY, payload refused with a reason
    ReadyDouble,    // READY twice, then as a normal one
    AckAvantReady,  // a stale ACK before READY, then as a normal one
    ReadyIllisible, // garbage instead of READY
    AckIllisible,   // READY, payload stored, garbage instead of ACK
    AckDouble,      // READY, payload stored, ACK twice
    BlocAuLieuDAck, // READY, payload stored, a record block instead of ACK
};

// Shared by the connections of one server. The request counter must outlive a connection, because
// a fault makes the client reconnect while the plan goes on with its next entry.
struct EtatServeurStores
{
    QMutex Verrou;
    int Requetes = 0;
    QList<QByteArray> Stockes; // the record of every payload stored
};

// The record a store carries: the bytes after the header form (file name,
// number, size) of its full-form payload.
QByteArray RecordDuPayload(const QByteArray& payload)
{
    TMemoryStream s(payload);
    TVultarTCP_SaisieIndividu p;
    p.LoadFromStream(s);
    return p.FluxParam().Data();
}

} // namespace

// A data server that answers out of step, refuses, garbles and answers a
// store with something else: a store is acknowledged only when that
// server's acknowledgement answers that very store, so nothing refused is
// acknowledged, the client never makes the server store anything twice, a
// refusal says the server's reason, and the request after each fault works.
TEST(TRD_Obj_TCP_ClientVultar, AStoreIsAcknowledgedOnlyByItsOwnAcknowledgement)
{
    // Normal stores stand between most faults to show that the client recovers. Near the end, a
    // doubled acknowledgement is followed by a refused payload: a leftover ACK taken for the
    // answer to that next store would report a refused record as saved.
    const QList<Conduite> plan = {
        Conduite::Normale,        Conduite::RefusCommande,  Conduite::Normale,   Conduite::RefusPayload,
        Conduite::Normale,        Conduite::ReadyDouble,    Conduite::Normale,   Conduite::AckAvantReady,
        Conduite::Normale,        Conduite::ReadyIllisible, Conduite::Normale,   Conduite::AckIllisible,
        Conduite::Normale,        Conduite::AckDouble,      Conduite::Normale,   Conduite::RefusPayload,
        Conduite::BlocAuLieuDAck, Conduite::Normale,        Conduite::AckDouble, Conduite::RefusPayload,
        Conduite::Normale,
    };
    EtatServeurStores etat;
    // Built once as raw bytes with their line end, so that two lines can be joined and sent in a
    // single write.
    const QByteArray ready = EncryptString("READY_TO_RECEIVE", CodecCleProtocole()) + "\r\n";
    const QByteArray ack = EncryptString("ACK_SAVE_INDIVIDU", CodecCleProtocole()) + "\r\n";
    // Used as stocke(c.LitBloc()): the block is read before the lock is taken, so a slow client
    // does not hold the lock. If the read throws, nothing is recorded.
    const auto stocke = [&](const QByteArray& payload) {
        QMutexLocker garde(&etat.Verrou);
        etat.Stockes << RecordDuPayload(payload);
    };
    QList<bool> acquittes;
    QStringList erreurs;
    {
        // The surrounding braces end the server's life before the checks read etat.Stockes without
        // its lock. The state and the lines captured by reference are declared outside and so
        // outlive it.
        ServeurTest serveur(
            [&](ConnexionTest& c, int) {
                // Serves several stores on one connection. The loop has no exit of its own, so
                // only an exception from a call inside it can end the script.
                for (;;) {
                    c.LitLigne();
                    int n = 0;
                    {
                        QMutexLocker garde(&etat.Verrou);
                        // The number is taken after a command line has been read, so opening a
                        // connection does not use up an entry and plan entry n answers store n.
                        n = etat.Requetes++;
                    }
                    switch (n < plan.size() ? plan.at(n) : Conduite::Normale) {
                    case Conduite::Normale:
                        c.EcritBrut(ready);
                        stocke(c.LitBloc());
                        c.EcritBrut(ack);
                        break;
                    case Conduite::RefusCommande:
                        // The byte E9 is é in a one-byte Western code page. The check further down
                        // expects the accented letter in Error(), so the client must decode the
                        // reason that way and not as UTF-8.
                        c.EcritLigne("Fichier verrouill\xE9 par le poste 3");
                        break;
                    case Conduite::RefusPayload:
                        c.EcritBrut(ready);
                        c.LitBloc();
                        c.EcritLigne("Disque plein sur le serveur");
                        break;
                    case Conduite::ReadyDouble:
                        // Both lines leave in one write, so the second READY can already be
                        // waiting when the first is read. The client must then refuse to send the
                        // payload.
                        c.EcritBrut(ready + ready);
                        stocke(c.LitBloc());
                        c.EcritBrut(ack);
                        break;
                    case Conduite::AckAvantReady:
                        // The early ACK must neither acknowledge this store nor be skipped in
                        // favour of the READY behind it.
                        c.EcritBrut(ack + ready);
                        stocke(c.LitBloc());
                        c.EcritBrut(ack);
                        break;
                    case Conduite::ReadyIllisible:
                        c.EcritLigneClaire("%%%% pas du base64 %%%%");
                        break;
                    case Conduite::AckIllisible:
                        c.EcritBrut(ready);
                        stocke(c.LitBloc());
                        // The record is already stored by now. The client cannot know that, and it
                        // must report a failure without sending the store again.
                        c.EcritLigneClaire("\x01\x02\x03");
                        break;
                    case Conduite::AckDouble:
                        c.EcritBrut(ready);
                        stocke(c.LitBloc());
                        // The second ACK belongs to no request. It must not spoil this store,
                        // which is acknowledged, nor answer the next one.
                        c.EcritBrut(ack + ack);
                        break;
                    case Conduite::BlocAuLieuDAck:
                        c.EcritBrut(ready);
                        stocke(c.LitBloc());
                        c.EcritBloc(Reponse("RECORD-03"));
                        // The client expects a line at this point, and the CR LF gives it an end
                        // to find, so the store is judged on its content instead of waiting for
                        // the time-out.
                        c.EcritBrut("\r\n");
                        break;
                    }
                }
            },
            int(plan.size()) + 1);
        auto client = Client(serveur.Port());
        // Nothing here is about time: a busy machine may hold the server back.
        client->SetTimeoutLecture(3000);
        for (int i = 0; i < plan.size(); ++i) {
            // Gives each store a record of its own, for example STORE-007 for entry 7. What the
            // server kept can then be traced back to the request that sent it.
            const QByteArray record = QByteArray("STORE-") + QByteArray::number(i).rightJustified(3, '0');
            TVultarTCP_SaisieIndividu p;
            p.SetFilename(KFichier);
            p.SetIndividu(-1);
            p.SetTailleBuffer(qint32(record.size()));
            p.SetBuffer(record.constData());
            bool fait = false;
            try {
                fait = client->SaveIndividu(p);
            } catch (const Exception&) {
                fait = false; // a broken exchange: not acknowledged either
            }
            acquittes << fait;
            // Error() is copied after each store because the next one that succeeds clears it.
            erreurs << (fait ? QString() : client->Error());
        }
        client->Disconnect();
    }

    // Counts how often each record reached the server. A client that silently retried a store
    // would give a count of 2.
    QMap<QByteArray, int> fois;
    for (const QByteArray& r : etat.Stockes)
        ++fois[r];
    for (int i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE(i);
        const QByteArray record = QByteArray("STORE-") + QByteArray::number(i).rightJustified(3, '0');
        // Never stored twice; acknowledged only when stored.
        EXPECT_LE(fois.value(record), 1);
        // The reverse is not required: a stored record may go unacknowledged, as after an
        // unreadable ACK, but an acknowledged one must have been stored.
        if (acquittes.at(i)) {
            EXPECT_EQ(fois.value(record), 1);
        }
        switch (plan.at(i)) {
        case Conduite::Normale:
        case Conduite::AckDouble:
            // The request after each fault works.
            EXPECT_TRUE(acquittes.at(i)) << erreurs.at(i).toStdString();
            break;
        case Conduite::RefusCommande:
            EXPECT_FALSE(acquittes.at(i));
            EXPECT_EQ(fois.value(record), 0);
            // Goes further than the failure itself: the server's own words must reach the user
            // through Error().
            EXPECT_TRUE(erreurs.at(i).contains(QStringLiteral("Fichier verrouillé par le poste 3")))
                << erreurs.at(i).toStdString();
            break;
        case Conduite::RefusPayload:
            EXPECT_FALSE(acquittes.at(i));
            EXPECT_EQ(fois.value(record), 0);
            EXPECT_TRUE(erreurs.at(i).contains(QStringLiteral("Disque plein sur le serveur")))
                << erreurs.at(i).toStdString();
            break;
        case Conduite::ReadyDouble:
        case Conduite::AckAvantReady:
            // Out of step: the payload is not even sent.
            EXPECT_FALSE(acquittes.at(i));
            EXPECT_EQ(fois.value(record), 0);
            break;
        case Conduite::ReadyIllisible:
            EXPECT_FALSE(acquittes.at(i));
            EXPECT_EQ(fois.value(record), 0);
            EXPECT_TRUE(erreurs.at(i).contains(QStringLiteral("réponse illisible")))
                << erreurs.at(i).toStdString();
            break;
        case Conduite::AckIllisible:
        case Conduite::BlocAuLieuDAck:
            // Stored by the server, but not acknowledged: reported failed.
            EXPECT_FALSE(acquittes.at(i));
            break;
        }
    }
}

// A load answered for another respondent is refused and the next one
// works; an answer whose file name is empty names no other file.
TEST(TRD_Obj_TCP_ClientVultar, ALoadForAnotherRespondentIsRefusedAndAnEmptyNameIsNoOtherFile)
{
    // Counts requests over all the connections. The refused first load makes the client reconnect,
    // and the second answer must still be the one numbered 1.
    std::atomic<int> requetes{0};
    ServeurTest serveur(
        [&](ConnexionTest& c, int) {
            for (;;) {
                c.LitLigne();
                const int n = requetes++;
                c.EcritLigne("READY_TO_RECEIVE");
                c.LitBloc();
                TVultarTCP_SaisieIndividu p;
                const QByteArray record = n == 0 ? QByteArray("RECORD-05") : QByteArray("RECORD-03");
                // Request 0 gets respondent 5 in the right file, request 1 gets respondent 3 with
                // no file name, and request 2 gets a fully matching answer.
                p.SetFilename(n == 1 ? QString() : KFichier);
                p.SetIndividu(n == 0 ? 5 : 3);
                p.SetTailleBuffer(qint32(record.size()));
                p.SetBuffer(record.constData());
                c.EcritBloc(FormeComplete(p));
            }
        },
        3);
    auto client = Client(serveur.Port());
    client->SetTimeoutLecture(3000);
    TVultarTCP_SaisieIndividu p;
    p.SetFilename(KFichier);
    p.SetIndividu(3);
    // The record has the expected 9 bytes and the right file, so only the respondent number can
    // cause the refusal. Storing it would put respondent 5's data under number 3.
    EXPECT_THROW(client->LoadIndividu(p, 9), EAutreIndividuError);
    EXPECT_EQ(p.FluxParam().Size(), 0);
    EXPECT_FALSE(client->Connected());
    ASSERT_TRUE(client->LoadIndividu(p, 9)) << client->Error().toStdString();
    EXPECT_EQ(p.FluxParam().Data(), QByteArray("RECORD-03"));
    // An empty name in the answer does not erase the caller's own, so p can be used for the next
    // request as it is.
    EXPECT_EQ(p.Filename(), KFichier);
    // Removes the second answer's record, which is the same as the third's, so that the last check
    // depends on the third load.
    p.FluxParam().Clear();
    ASSERT_TRUE(client->LoadIndividu(p, 9)) << client->Error().toStdString();
    EXPECT_EQ(p.FluxParam().Data(), QByteArray("RECORD-03"));
    client->Disconnect();
}
