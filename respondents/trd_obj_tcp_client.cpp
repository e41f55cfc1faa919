/*
 * Talks to a data server over a blocking TCP socket, with lines, 32-bit integers and raw blocks as
 * its units. Connect comes first and reports failure by its result; the sending and reading
 * methods throw instead, after closing the connection and recording the error. Sends go through
 * Envoie, while lines and counted blocks wait in AttendDonnees and consume through Prend, which
 * counts the bytes of the current answer. Each call has a deadline, shortened by the request's own
 * when one is running. After a failure the stream position is unknown, so a new Connect is needed.
 */
#include "respondents/trd_obj_tcp_client.h"

#include "platform/tstream.h"
#include "respondents/trd_obj_ini_client.h"

#include <QTcpSocket>

namespace {

QString TexteErreurSocket(const QTcpSocket& socket)
{
    switch (socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("connexion refusée");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("connexion fermée par le serveur");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("serveur introuvable");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("délai d'attente dépassé");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("erreur du réseau");
    default:
        // Texts of the socket layer are English; they are only the last resort.
        return QStringLiteral("erreur de communication (%1)").arg(socket.errorString());
    }
}

// QDeadlineTimer takes -1 as "never expires"; turning negatives into 0 gives a deadline already
// reached, so no wait built on it can last forever.
QDeadlineTimer Echeance(int ms)
{
    return QDeadlineTimer(ms < 0 ? 0 : ms);
}

} // namespace

TRD_Obj_TCP_Client::TRD_Obj_TCP_Client() : IdTCPClient(std::make_unique<QTcpSocket>())
{
    FConnected = false;
    Init();
}

TRD_Obj_TCP_Client::~TRD_Obj_TCP_Client()
{
    // An abort discards bytes still waiting to be sent; Disconnect is the orderly way to close.
    IdTCPClient->abort();
}

void TRD_Obj_TCP_Client::Init()
{
    SetHost(QStringLiteral("127.0.0.1"));
    SetPort(CPortDefaut);
    FInError = false;
    FError.clear();
}

void TRD_Obj_TCP_Client::LoadFromIni(const QString& FileName)
{
    // Keys absent from the file come back as the ini object's defaults and replace the current
    // host and port. A connection already open is unaffected until the next Connect.
    TRD_Obj_Ini_Client ini;
    ini.LoadFromIni(FileName, QStringLiteral("PARAM"));
    SetHost(ini.IP());
    SetPort(ini.Port());
}

void TRD_Obj_TCP_Client::SetHost(const QString& IP)
{
    FHost = IP;
}

void TRD_Obj_TCP_Client::SetPort(qint32 portAdress)
{
    FPort = portAdress;
}

QString TRD_Obj_TCP_Client::Serveur() const
{
    return FHost + QLatin1Char(':') + QString::number(FPort);
}

bool TRD_Obj_TCP_Client::Connect()
{
    // A connection left over (or half broken) is never reused.
    IdTCPClient->abort();
    FConnected = false;
    FOctetsReponse = 0;
    QString cause;
    // Checked before the cast to 16 bits, which would wrap: 65537 would silently become port 1.
    if (FPort < 1 || FPort > 65535) {
        cause = QStringLiteral("port invalide");
    } else {
        IdTCPClient->connectToHost(FHost, static_cast<quint16>(FPort));
        if (IdTCPClient->waitForConnected(qMax(0, FTimeoutConnexion))) {
            FConnected = true;
            FInError = false;
            FError.clear();
            return true;
        }
        cause = TexteErreurSocket(*IdTCPClient);
        IdTCPClient->abort();
    }
    // This exception is built only for its class name and message, which go into FError; it is not
    // thrown, and the caller learns of the failure from the false result.
    const ETCPClientError e(QStringLiteral("Connexion impossible au serveur %1 : %2").arg(Serveur(), cause));
    FInError = true;
    FError =
        QStringLiteral("Exception VerifierLogicielEnvoyerByIndy (%1) : %2").arg(e.ClassName(), e.Message());
    return false;
}

void TRD_Obj_TCP_Client::Disconnect()
{
    if (IdTCPClient->state() == QAbstractSocket::ConnectedState) {
        IdTCPClient->disconnectFromHost();
        // The disconnection may already be complete when nothing was left to send, and waiting on
        // an unconnected socket is an error in Qt. With a reading timeout of 30000 ms the wait is
        // cut to 1000; with 400 it stays 400.
        if (IdTCPClient->state() != QAbstractSocket::UnconnectedState)
            IdTCPClient->waitForDisconnected(qMin(FTimeoutLecture, 1000));
    }
    IdTCPClient->abort();
    FConnected = false;
}

void TRD_Obj_TCP_Client::Abandonne(const Exception& e)
{
    IdTCPClient->abort();
    FConnected = false;
    FInError = true;
    FError = QStringLiteral("Exception (%1) : %2").arg(e.ClassName(), e.Message());
}

// Never returns, so callers put no return after it. They build the message beforehand, while the
// socket's error and the count of received bytes still describe the failure.
void TRD_Obj_TCP_Client::EchecTransport(const QString& message)
{
    const ETCPClientError e(message);
    Abandonne(e);
    throw e;
}

bool TRD_Obj_TCP_Client::ConnexionVivante()
{
    if (!FConnected)
        return false;
    // Without an event loop the socket learns of the peer's close only when
    // asked: a wait of no time reads what is pending, the close included.
    // Between requests nothing is due: bytes waiting there belong to no
    // request, and the connection is out of step.
    if (RienDePlus() && IdTCPClient->state() == QAbstractSocket::ConnectedState)
        return true;
    IdTCPClient->abort();
    FConnected = false;
    return false;
}

// True also when the peer has closed and left nothing to read. ConnexionVivante therefore tests
// the socket's state after this call, once the wait has let the socket notice the close.
bool TRD_Obj_TCP_Client::RienDePlus()
{
    if (IdTCPClient->bytesAvailable() == 0 && IdTCPClient->state() == QAbstractSocket::ConnectedState)
        IdTCPClient->waitForReadyRead(0);
    return IdTCPClient->bytesAvailable() == 0;
}

// Closes and records like Abandonne, but keeps the message as given, without an exception's class
// name, and throws nothing.
void TRD_Obj_TCP_Client::FermeHorsPas(const QString& message)
{
    IdTCPClient->abort();
    FConnected = false;
    FInError = true;
    FError = message;
}

void TRD_Obj_TCP_Client::CommenceEcheanceDemande()
{
    FDemandeEnCours = true;
    FEcheanceDemande = Echeance(FTimeoutLecture);
}

// Gives the earlier of the call's own limit and the request's. If a request allowed 30000 ms began
// 25 seconds ago, a call asking for 10000 ms gets about 5 seconds, and one asking for 2000 ms
// keeps its 2 seconds.
QDeadlineTimer TRD_Obj_TCP_Client::EcheanceAppel(int timeoutMs) const
{
    const QDeadlineTimer appel = Echeance(timeoutMs);
    if (FDemandeEnCours && FEcheanceDemande.deadlineNSecs() < appel.deadlineNSecs())
        return FEcheanceDemande;
    return appel;
}

void TRD_Obj_TCP_Client::Envoie(const QByteArray& bytes)
{
    if (!FConnected || IdTCPClient->state() != QAbstractSocket::ConnectedState)
        EchecTransport(QStringLiteral("Pas de connexion au serveur %1").arg(Serveur()));
    // What comes back after these bytes is a new answer.
    FOctetsReponse = 0;
    const QDeadlineTimer deadline = EcheanceAppel(FTimeoutLecture);
    qint64 sent = 0;
    while (sent < bytes.size()) {
        const qint64 n = IdTCPClient->write(bytes.constData() + sent, bytes.size() - sent);
        if (n < 0)
            EchecTransport(QStringLiteral("Envoi impossible au serveur %1 : %2")
                               .arg(Serveur(), TexteErreurSocket(*IdTCPClient)));
        sent += n;
    }
    // Writing only fills the socket's buffer, and each wait may send just part of it. The loop
    // runs until the buffer is empty, under one deadline for the whole block, so slow progress
    // does not extend the time allowed.
    while (IdTCPClient->bytesToWrite() > 0) {
        if (deadline.hasExpired() || !IdTCPClient->waitForBytesWritten(int(deadline.remainingTime())))
            EchecTransport(
                deadline.hasExpired()
                    ? QStringLiteral("Le serveur %1 n'a pas reçu les données dans le délai de %2 ms%3")
                          .arg(Serveur())
                          .arg(FTimeoutLecture)
                          .arg(FDemandeEnCours && FEcheanceDemande.hasExpired()
                                   ? QStringLiteral(" accordé à la demande")
                                   : QString())
                    : QStringLiteral("Envoi impossible au serveur %1 : %2")
                          .arg(Serveur(), TexteErreurSocket(*IdTCPClient)));
    }
}

void TRD_Obj_TCP_Client::AttendDonnees(const QDeadlineTimer& deadline, int timeoutMs)
{
    if (!FConnected)
        EchecTransport(QStringLiteral("Pas de connexion au serveur %1").arg(Serveur()));
    // Bytes already buffered are handed over even when the deadline has passed or the peer has
    // closed. On return at least one byte is available, which keeps the callers' loops advancing.
    if (IdTCPClient->bytesAvailable() > 0)
        return;
    if (IdTCPClient->state() == QAbstractSocket::ConnectedState && !deadline.hasExpired() &&
        IdTCPClient->waitForReadyRead(int(deadline.remainingTime())))
        return;
    // Bytes may have come with the peer's close.
    if (IdTCPClient->bytesAvailable() > 0)
        return;
    if (IdTCPClient->state() != QAbstractSocket::ConnectedState ||
        IdTCPClient->error() == QAbstractSocket::RemoteHostClosedError)
        EchecTransport(
            QStringLiteral("Le serveur %1 a fermé la connexion avant la fin de sa réponse").arg(Serveur()));
    // The limit that ran out: the whole request's, or this call's own.
    const bool limiteDemande = FDemandeEnCours && FEcheanceDemande.hasExpired();
    const QString delai =
        limiteDemande ? QStringLiteral("dans le délai de %1 ms accordé à la demande").arg(FTimeoutLecture)
                      : QStringLiteral("dans le délai de %1 ms").arg(timeoutMs);
    // The count since the last send tells a server that stopped halfway from one that never
    // answered.
    if (FOctetsReponse > 0)
        EchecTransport(QStringLiteral("Le serveur %1 s'est arrêté au milieu de sa réponse (%2 octets reçus) "
                                      "et n'a rien envoyé de plus %3")
                           .arg(Serveur())
                           .arg(FOctetsReponse)
                           .arg(delai));
    EchecTransport(QStringLiteral("Le serveur %1 n'a pas répondu %2").arg(Serveur(), delai));
}

// May return fewer bytes than asked. Bytes must be consumed through here, or the count used by the
// timeout messages would be wrong; ReadLn's peek is not counted until it takes them.
QByteArray TRD_Obj_TCP_Client::Prend(qint64 count)
{
    const QByteArray part = IdTCPClient->read(count);
    FOctetsReponse += part.size();
    return part;
}

void TRD_Obj_TCP_Client::WriteLn(const QString& AOut)
{
    // Latin-1 sends one byte per character, and ReadLn decodes the same way; characters outside it
    // do not survive.
    Envoie(AOut.toLatin1() + QByteArrayLiteral("\r\n"));
}

void TRD_Obj_TCP_Client::WriteLongInt(qint32 AValue, bool AConvert)
{
    // The most significant byte goes first whatever AConvert says: 258 is sent as 00 00 01 02.
    Q_UNUSED(AConvert)
    const quint32 v = static_cast<quint32>(AValue);
    QByteArray bytes(4, Qt::Uninitialized);
    bytes[0] = static_cast<char>(v >> 24);
    bytes[1] = static_cast<char>(v >> 16);
    bytes[2] = static_cast<char>(v >> 8);
    bytes[3] = static_cast<char>(v);
    Envoie(bytes);
}

void TRD_Obj_TCP_Client::WriteStream(TStream& AStream, bool AAll, bool AWriteByteCount, qint64 ASize)
{
    Q_UNUSED(AAll)
    Q_UNUSED(AWriteByteCount)
    if (ASize == 0) {
        AStream.SetPosition(0);
        ASize = AStream.Size();
    }
    // With 100 bytes left and 300 asked, only 100 go out and nothing reports the difference; an
    // announced length must allow for it.
    ASize = qMin(ASize, AStream.Remaining());
    // Envoie empties the socket's buffer after each piece, so a large stream is never held whole
    // in memory: 150000 bytes go as 65536, 65536 and 18928.
    constexpr qint64 chunk = 64 * 1024;
    QByteArray bytes;
    while (ASize > 0) {
        bytes.resize(qMin(ASize, chunk));
        AStream.ReadBuffer(bytes.data(), bytes.size());
        Envoie(bytes);
        ASize -= bytes.size();
    }
}

QString TRD_Obj_TCP_Client::ReadLn(const QString& ATerminator, int ATimeout, int AMaxLineLength)
{
    const QByteArray terminator = ATerminator.isEmpty() ? QByteArrayLiteral("\n") : ATerminator.toLatin1();
    const int timeout = ATimeout < 0 ? FTimeoutLecture : ATimeout;
    const qint64 maxLength = AMaxLineLength < 0 ? CMaxLineLengthDefaut : AMaxLineLength;
    // One deadline covers the whole line, however many pieces it arrives in.
    const QDeadlineTimer deadline = EcheanceAppel(timeout);
    QByteArray line;
    for (;;) {
        AttendDonnees(deadline, timeout);
        // Take no more than the line can still hold, terminator included, so
        // that a peer sending an endless line cannot make us store it.
        const qint64 room = maxLength + terminator.size() - line.size();
        const QByteArray seen = IdTCPClient->peek(qMin(IdTCPClient->bytesAvailable(), qMax<qint64>(room, 1)));
        // The search steps back far enough to find a terminator split between two arrivals. With
        // "abc\r" held and "\r\n" sought, it restarts at 4 - 2 + 1 = 3, the position of the "\r".
        const qint64 from = qMax<qint64>(0, line.size() - terminator.size() + 1);
        line += seen;
        // If "AB" was held and "C\nXY" is seen, the terminator is at 3 and 4 - (6 - 4) = 2 bytes
        // are consumed, leaving "XY".
        const qint64 at = line.indexOf(terminator, from);
        if (at >= 0) {
            // Consume only what belongs to the line; the rest stays for the
            // next read.
            Prend(seen.size() - (line.size() - (at + terminator.size())));
            line.truncate(at);
            if (terminator == "\n" && line.endsWith('\r'))
                line.chop(1);
            if (line.size() > maxLength)
                EchecTransport(QStringLiteral("Ligne reçue du serveur %1 trop longue (plus de %2 octets)")
                                   .arg(Serveur())
                                   .arg(maxLength));
            return QString::fromLatin1(line);
        }
        Prend(seen.size());
        // With a limit of 10 and "\n", 10 bytes may still be followed by the terminator, but 11
        // without it are refused. A "\r" that would be stripped counts towards the limit.
        if (line.size() > maxLength + terminator.size() - 1)
            EchecTransport(QStringLiteral("Ligne reçue du serveur %1 trop longue (plus de %2 octets)")
                               .arg(Serveur())
                               .arg(maxLength));
    }
}

// Bytes go to `dest` when given, and the result is then empty. A failure midway throws and leaves
// in `dest` what was already written.
QByteArray TRD_Obj_TCP_Client::LitExactement(qint64 count, TStream* dest)
{
    const QDeadlineTimer deadline = EcheanceAppel(FTimeoutLecture);
    QByteArray out;
    while (count > 0) {
        AttendDonnees(deadline, FTimeoutLecture);
        const QByteArray part = Prend(qMin<qint64>(count, 64 * 1024));
        if (dest)
            dest->WriteBuffer(part.constData(), part.size());
        else
            out += part;
        count -= part.size();
    }
    return out;
}

qint32 TRD_Obj_TCP_Client::ReadLongInt(bool AConvert)
{
    Q_UNUSED(AConvert)
    const QByteArray b = LitExactement(4, nullptr);
    // Each byte goes through quint8 first: where char is signed, a byte of 80 hex or more would
    // extend its sign over the higher bytes. FF FF FF FE gives -2.
    const quint32 v = (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) |
                      (quint32(quint8(b[2])) << 8) | quint32(quint8(b[3]));
    return static_cast<qint32>(v);
}

void TRD_Obj_TCP_Client::ReadStream(TStream& AStream, qint64 AByteCount, bool AReadUntilDisconnect)
{
    if (!AReadUntilDisconnect) {
        // The length is checked before any byte is read. Refusing it closes the connection, since
        // the block that follows would otherwise be taken for the next answer.
        if (AByteCount < 0 || AByteCount > FTailleMaxBloc)
            EchecTransport(QStringLiteral("Longueur annoncée par le serveur %1 invalide : %2 octets")
                               .arg(Serveur())
                               .arg(AByteCount));
        LitExactement(AByteCount, &AStream);
        return;
    }
    if (!FConnected)
        EchecTransport(QStringLiteral("Pas de connexion au serveur %1").arg(Serveur()));
    const QDeadlineTimer deadline = EcheanceAppel(FTimeoutLecture);
    qint64 total = 0;
    for (;;) {
        // The peer's close is the normal end here, so this loop does its own waiting:
        // AttendDonnees would treat that close as a failure.
        if (IdTCPClient->bytesAvailable() == 0) {
            if (IdTCPClient->state() != QAbstractSocket::ConnectedState)
                break;
            if (deadline.hasExpired() || !IdTCPClient->waitForReadyRead(int(deadline.remainingTime()))) {
                if (IdTCPClient->bytesAvailable() > 0)
                    continue;
                if (IdTCPClient->state() != QAbstractSocket::ConnectedState ||
                    IdTCPClient->error() == QAbstractSocket::RemoteHostClosedError)
                    break;
                EchecTransport(
                    QStringLiteral("Le serveur %1 n'a pas fermé la connexion dans le délai de %2 ms")
                        .arg(Serveur())
                        .arg(FTimeoutLecture));
            }
        }
        const QByteArray part = Prend(64 * 1024);
        total += part.size();
        // Tested before writing, so the stream never receives more than the limit.
        if (total > FTailleMaxBloc)
            EchecTransport(QStringLiteral("Réponse du serveur %1 trop longue (plus de %2 octets)")
                               .arg(Serveur())
                               .arg(FTailleMaxBloc));
        AStream.WriteBuffer(part.constData(), part.size());
    }
    // Success also ends the connection; another request needs a new Connect.
    IdTCPClient->abort();
    FConnected = false;
}
