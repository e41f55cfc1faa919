/*
 * Runs a scripted TCP server on a thread of its own and gives the script blocking reads and
 * writes. The constructor starts the thread and waits for the listening port; the thread then
 * accepts connections one at a time, runs the script on each and closes it. Lines and blocks pass
 * through the same protocol key in both directions. Waits have time limits, and a connection that
 * goes silent or breaks ends the script by exception. Error texts are shared between threads under
 * a mutex, the port and the connection count as atomics.
 */
#include "serveurtest.h"

#include "base/tcodecmps.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

#include <QDeadlineTimer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>

QByteArray ConnexionTest::LitLigneBrute()
{
    // One deadline covers the whole line, so a client sending a byte at a time cannot extend the
    // wait.
    const QDeadlineTimer deadline(CAttente);
    while (!FSocket.canReadLine()) {
        if (deadline.hasExpired() || !FSocket.waitForReadyRead(int(deadline.remainingTime())))
            throw FinConnexion{};
    }
    QByteArray line = FSocket.readLine();
    // canReadLine guarantees the final LF, so at least one byte can be cut: "AB\r\n" and "AB\n"
    // both give "AB".
    line.chop(line.endsWith("\r\n") ? 2 : 1);
    return line;
}

QByteArray ConnexionTest::LitLigne()
{
    return DecryptString(LitLigneBrute(), CodecCleProtocole());
}

QByteArray ConnexionTest::LitOctets(qint64 count)
{
    const QDeadlineTimer deadline(CAttente);
    while (FSocket.bytesAvailable() < count) {
        if (deadline.hasExpired() || !FSocket.waitForReadyRead(int(deadline.remainingTime())))
            throw FinConnexion{};
    }
    return FSocket.read(count);
}

QByteArray ConnexionTest::LitBloc()
{
    const QByteArray b = LitOctets(4);
    // The casts to quint8 stop a signed char from spreading its sign bit over the higher bytes; 00
    // 00 01 02 gives 258.
    const qint32 n = qint32((quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) |
                            (quint32(quint8(b[2])) << 8) | quint32(quint8(b[3])));
    TMemoryStream chiffre(LitOctets(n));
    TMemoryStream clair;
    DecryptStream(chiffre, clair, CodecCleProtocole());
    return clair.Data();
}

bool ConnexionTest::RecoitQuelqueChose(int ms)
{
    return FSocket.bytesAvailable() > 0 || FSocket.waitForReadyRead(ms);
}

void ConnexionTest::EcritBrut(const QByteArray& bytes)
{
    FSocket.write(bytes);
    // The server thread runs no event loop, so the bytes are pushed out here before the call
    // returns.
    while (FSocket.bytesToWrite() > 0)
        if (!FSocket.waitForBytesWritten(CAttente))
            throw FinConnexion{};
}

void ConnexionTest::EcritLigneClaire(const QByteArray& line)
{
    EcritBrut(line + "\r\n");
}

void ConnexionTest::EcritLigne(const QByteArray& plain)
{
    EcritLigneClaire(EncryptString(plain, CodecCleProtocole()));
}

void ConnexionTest::EcritLongueur(qint32 value)
{
    const quint32 v = quint32(value);
    // Highest byte first, as LitBloc reads it: 258 goes out as 00 00 01 02.
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    EcritBrut(QByteArray(b, 4));
}

void ConnexionTest::EcritBloc(const QByteArray& plain)
{
    TMemoryStream clair(plain);
    TMemoryStream chiffre;
    EncryptStream(clair, chiffre, CodecCleProtocole());
    // The length is that of the enciphered bytes, known only once the whole block is enciphered.
    EcritLongueur(qint32(chiffre.Size()));
    EcritBrut(chiffre.Data());
}

void ConnexionTest::Ferme()
{
    FSocket.disconnectFromHost();
    // disconnectFromHost may finish at once, and waiting on an unconnected socket is an error in
    // Qt.
    if (FSocket.state() != QAbstractSocket::UnconnectedState)
        FSocket.waitForDisconnected(1000);
}

class ServeurTest::Fil : public QThread
{
public:
    explicit Fil(ServeurTest& owner) : FOwner(owner) {}
    void run() override { FOwner.Run(); }
    QSemaphore Pret;

private:
    ServeurTest& FOwner;
};

ServeurTest::ServeurTest(Script script, int connexions) : FScript(std::move(script)), FConnexions(connexions)
{
    auto fil = std::make_unique<Fil>(*this);
    Fil* f = fil.get();
    // FFil must be set before the start, because Run reads it to reach the semaphore.
    FFil = std::move(fil);
    f->start();
    // The port is known once the server listens; bounded like everything else.
    f->Pret.tryAcquire(1, 5000);
}

ServeurTest::~ServeurTest()
{
    FFil->requestInterruption();
    // The thread uses this object's members, so the process is aborted rather than let it run on
    // after they are destroyed.
    if (!FFil->wait(15000))
        qFatal("test server thread did not stop");
}

bool ServeurTest::Termine(int ms)
{
    return FFil->wait(QDeadlineTimer(ms));
}

QStringList ServeurTest::Erreurs() const
{
    QMutexLocker lock(&FVerrou);
    return FErreurs;
}

void ServeurTest::Run()
{
    auto* fil = static_cast<Fil*>(FFil.get());
    QTcpServer serveur;
    if (!serveur.listen(QHostAddress::LocalHost, 0)) {
        // Released on failure too, so the constructor does not wait its full 5 seconds; the port
        // then stays 0.
        fil->Pret.release();
        return;
    }
    FPort = serveur.serverPort();
    fil->Pret.release();
    for (int i = 0; i < FConnexions && !fil->isInterruptionRequested(); ++i) {
        // Short waits so that a test that ends early stops the thread soon.
        const QDeadlineTimer deadline(ConnexionTest::CAttente);
        bool accepted = false;
        while (!deadline.hasExpired() && !fil->isInterruptionRequested())
            if ((accepted = serveur.waitForNewConnection(50)))
                break;
        // No client came in time or a stop was asked for: the thread ends without waiting for the
        // remaining connections.
        if (!accepted)
            return;
        // Owned here so that the socket is destroyed at the end of each turn, before the server
        // that is its parent.
        std::unique_ptr<QTcpSocket> socket(serveur.nextPendingConnection());
        ++FAcceptees;
        ConnexionTest connexion(*socket);
        try {
            // FinConnexion is dropped as a normal end; other exceptions caught below are kept for
            // Erreurs, and the next connection is still served.
            FScript(connexion, i);
        } catch (const ConnexionTest::FinConnexion&) {
        } catch (const Exception& e) {
            QMutexLocker lock(&FVerrou);
            FErreurs << e.Message();
        } catch (const std::exception& e) {
            QMutexLocker lock(&FVerrou);
            FErreurs << QString::fromUtf8(e.what());
        }
        connexion.Ferme();
    }
}
