#pragma once
#include "platform/exception.h"
#include "platform/tobject.h"

#include <memory>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

class QTcpSocket;
class TStream;

// A transport failure: no connection, no answer in time, the peer closing in
// the middle of an exchange, or an answer that cannot be what was announced.
SAISIE_DECLARE_EXCEPTION(ETCPClientError, Exception)

// A blocking TCP client for a line-and-block protocol: lines of ASCII text
// ended by CR LF, integers of 4 bytes in network byte order, raw blocks.
// Every call blocks the calling thread, and none for longer than its
// time-out (`TimeoutLecture`). A request of several calls (a subclass's
// exchange, inside a `TDemandeEnCours`) also gets that time-out once for the
// whole exchange, counted from its start once connected: a peer answering
// each call just in time cannot hold the caller for several time-outs.
// After a transport failure the connection is dropped, `Connected` turns
// false, `InError` and `Error` say why, and ETCPClientError is raised: a
// socket whose exchange broke off in the middle is never used again.
class TRD_Obj_TCP_Client : public TObject
{
public:
    static constexpr quint16 CPortDefaut = 7676;
    static constexpr int CTimeoutConnexionDefaut = 5000; // ms
    static constexpr int CTimeoutLectureDefaut = 30000;  // ms, for one call and for a whole request
    static constexpr int CMaxLineLengthDefaut = 16 * 1024;
    static constexpr qint64 CTailleMaxBlocDefaut = 64 * 1024 * 1024;

    TRD_Obj_TCP_Client();
    ~TRD_Obj_TCP_Client() override;
    TRD_Obj_TCP_Client(const TRD_Obj_TCP_Client&) = delete;
    TRD_Obj_TCP_Client& operator=(const TRD_Obj_TCP_Client&) = delete;
    QString ClassName() const override { return QStringLiteral("TRD_Obj_TCP_Client"); }

    // Host "127.0.0.1", port 7676, no error.
    virtual void Init();
    // Section "PARAM" of the ini file: "IP" and "Port".
    virtual void LoadFromIni(const QString& FileName);
    virtual void SetHost(const QString& IP);
    virtual void SetPort(qint32 portAdress);
    // True once connected. A failure gives false, with `InError` set and
    // `Error` reading "Exception VerifierLogicielEnvoyerByIndy (class) : text".
    virtual bool Connect();
    virtual void Disconnect();
    // The text (ASCII) followed by CR LF.
    virtual void WriteLn(const QString& AOut);
    // 4 bytes in network byte order, whatever AConvert.
    virtual void WriteLongInt(qint32 AValue, bool AConvert = true);
    // ASize bytes from the stream's position, 0 meaning the whole stream from
    // its start; never a byte-count prefix (AAll and AWriteByteCount are kept
    // for the callers written against them).
    virtual void WriteStream(TStream& AStream, bool AAll = true, bool AWriteByteCount = false,
                             qint64 ASize = 0);
    // One line up to the terminator, without it; a CR before a LF terminator
    // is dropped. ATimeout in ms and AMaxLineLength in bytes, -1 for the
    // defaults; a longer line is a transport failure.
    virtual QString ReadLn(const QString& ATerminator = QStringLiteral("\n"), int ATimeout = -1,
                           int AMaxLineLength = -1);
    // 4 bytes in network byte order, whatever AConvert.
    virtual qint32 ReadLongInt(bool AConvert = true);
    // Exactly AByteCount bytes written at the stream's position, or, with
    // AReadUntilDisconnect, everything until the peer closes. Counts above
    // `TailleMaxBloc` (or below 0) are refused before anything is read.
    virtual void ReadStream(TStream& AStream, qint64 AByteCount = -1, bool AReadUntilDisconnect = false);

    bool Connected() const { return FConnected; }
    bool InError() const { return FInError; }
    const QString& Error() const { return FError; }
    const QString& Host() const { return FHost; }
    qint32 Port() const { return FPort; }

    int TimeoutConnexion() const { return FTimeoutConnexion; }
    void SetTimeoutConnexion(int ms) { FTimeoutConnexion = ms; }
    int TimeoutLecture() const { return FTimeoutLecture; }
    void SetTimeoutLecture(int ms) { FTimeoutLecture = ms; }
    qint64 TailleMaxBloc() const { return FTailleMaxBloc; }
    void SetTailleMaxBloc(qint64 bytes) { FTailleMaxBloc = bytes; }

protected:
    // One request under way, from its construction to its end: calls wait no
    // longer than the request's deadline, set by `CommenceEcheanceDemande`.
    class TDemandeEnCours
    {
    public:
        explicit TDemandeEnCours(TRD_Obj_TCP_Client& client) : FClient(client) {}
        ~TDemandeEnCours() { FClient.FDemandeEnCours = false; }
        TDemandeEnCours(const TDemandeEnCours&) = delete;
        TDemandeEnCours& operator=(const TDemandeEnCours&) = delete;

    private:
        TRD_Obj_TCP_Client& FClient;
    };
    // Starts the deadline of the request under way: `TimeoutLecture` from now.
    void CommenceEcheanceDemande();

    // Drops the connection, records the reason and raises ETCPClientError.
    [[noreturn]] void EchecTransport(const QString& message);
    // Drops the connection and records the error as "Exception (class) : text".
    void Abandonne(const Exception& e);
    // False when the peer has closed a connection we still hold, or has sent
    // bytes no request asked for (a late or doubled answer, which the next
    // request would read as its own); the client is then disconnected.
    bool ConnexionVivante();
    // True when nothing more than what was read has come from the peer (a
    // look without waiting): an answer followed by more is out of step.
    bool RienDePlus();
    // Ends an exchange whose answer does not match its request: the
    // connection is dropped, so that nothing of it is read as the answer of
    // a later request (the next one connects again), and `InError` and
    // `Error` say why.
    void FermeHorsPas(const QString& message);
    // Description of the peer for messages: "host:port".
    QString Serveur() const;

    std::unique_ptr<QTcpSocket> IdTCPClient;

private:
    void Envoie(const QByteArray& bytes);
    // The deadline of one call of `timeoutMs`, cut to the request's.
    QDeadlineTimer EcheanceAppel(int timeoutMs) const;
    // Waits for bytes to read before the deadline; a transport failure when
    // none come, saying whether the peer fell silent before answering or in
    // the middle of its answer, and which limit ran out.
    void AttendDonnees(const QDeadlineTimer& deadline, int timeoutMs);
    // Takes up to `count` bytes the socket holds, counted as answer bytes.
    QByteArray Prend(qint64 count);
    QByteArray LitExactement(qint64 count, TStream* dest);

    bool FConnected = false;
    bool FInError = false;
    QString FError;
    QString FHost;
    qint32 FPort = CPortDefaut;
    int FTimeoutConnexion = CTimeoutConnexionDefaut;
    int FTimeoutLecture = CTimeoutLectureDefaut;
    qint64 FTailleMaxBloc = CTailleMaxBlocDefaut;
    bool FDemandeEnCours = false;
    QDeadlineTimer FEcheanceDemande;
    // Bytes received since the last bytes sent: the answer so far.
    qint64 FOctetsReponse = 0;
};
