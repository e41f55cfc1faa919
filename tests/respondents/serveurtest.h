#pragma once
#include <atomic>
#include <functional>
#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

class QTcpSocket;

// The server side of one accepted connection, driven by a test script on the
// server's thread. Every read waits at most `CAttente` ms; a read that gets
// nothing raises FinConnexion, which ends the script quietly.
class ConnexionTest
{
public:
    static constexpr int CAttente = 5000;
    struct FinConnexion
    {
    };

    explicit ConnexionTest(QTcpSocket& socket) : FSocket(socket) {}

    // One line without its CR LF.
    QByteArray LitLigneBrute();
    // One enciphered line, deciphered.
    QByteArray LitLigne();
    QByteArray LitOctets(qint64 count);
    // A length in network byte order and that many enciphered bytes,
    // deciphered.
    QByteArray LitBloc();
    // True when bytes arrive within `ms`.
    bool RecoitQuelqueChose(int ms);

    void EcritBrut(const QByteArray& bytes);
    void EcritLigneClaire(const QByteArray& line);
    void EcritLigne(const QByteArray& plain);
    void EcritLongueur(qint32 value);
    void EcritBloc(const QByteArray& plain);
    void Ferme();

private:
    QTcpSocket& FSocket;
};

// A data server of our own for the tests: listens on 127.0.0.1 on a port
// the system picks, in its own thread, accepts up to `connexions`
// connections one after the other and runs the script on each. The script
// reports what it saw through variables the test reads after `Termine`.
class ServeurTest
{
public:
    using Script = std::function<void(ConnexionTest&, int numero)>;

    explicit ServeurTest(Script script, int connexions = 1);
    ~ServeurTest();
    ServeurTest(const ServeurTest&) = delete;
    ServeurTest& operator=(const ServeurTest&) = delete;

    quint16 Port() const { return FPort; }
    // Waits (bounded) for the thread to end; true when it did.
    bool Termine(int ms = 10000);
    int ConnexionsAcceptees() const { return FAcceptees; }
    // Unexpected errors met on the server's side.
    QStringList Erreurs() const;

private:
    class Fil;
    void Run();

    Script FScript;
    int FConnexions;
    std::atomic<quint16> FPort{0};
    std::atomic<int> FAcceptees{0};
    mutable QMutex FVerrou;
    QStringList FErreurs;
    std::unique_ptr<QThread> FFil;
};
