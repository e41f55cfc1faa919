#pragma once
#include "platform/exception.h"
#include "respondents/trd_obj_tcp_client.h"

class TRD_Obj_Ini_ServerVultar;
class TVultarTCP_SaisieIndividu;

// The server answered a load with the record of another respondent or file.
SAISIE_DECLARE_EXCEPTION(EAutreIndividuError, Exception)

// The client of the respondents' data server. Each request connects when
// needed, sends its command as an enciphered line, waits for the enciphered
// "READY_TO_RECEIVE", sends the enciphered payload after its length, and
// reads the answer. Lines and payloads are enciphered under the protocol's
// key text (CodecCleProtocole).
//
// A request returns false when the server cannot be reached (`InError`,
// `Error`), refuses the command or does not acknowledge it; a refusal, or any
// answer that is not the one the request waits for, also drops the
// connection (the next request connects again), so that no later request
// reads it as its own answer, and `Error` gives the server's reason. A broken
// exchange (no answer in time, the whole request not over within
// `TimeoutLecture`, connection closed, an answer longer than the request can
// need or that cannot be a payload) raises ETCPClientError and leaves the
// client disconnected; an answer carrying a record of the wrong size raises
// ERecordSizeError, and a load answered for another respondent or file
// EAutreIndividuError, both leaving the client disconnected too (the next
// request connects again). In every failing case the payload object is left
// as it was.
class TRD_Obj_TCP_ClientVultar : public TRD_Obj_TCP_Client
{
public:
    QString ClassName() const override { return QStringLiteral("TRD_Obj_TCP_ClientVultar"); }

    // Host and port of the server's own settings.
    void SetConfiguration(const TRD_Obj_Ini_ServerVultar& Obj_Ini_ServerVultar);
    // Values "IPServer" and "PortServer" (text) of the maker's key under
    // HKEY_LOCAL_MACHINE; a port that is not an integer of 1 to 65535 gives
    // 7676. Nothing changes when the key cannot be opened.
    void LoadFromRegistry();
    void LoadFromIni(const QString& FileName) override;

    // The data file's counts into Informations (header sent, full form back).
    bool GetInformationSaisie(TVultarTCP_SaisieIndividu& Informations);
    // The state of a transfer request (full form both ways).
    bool GetStatusDemande(TVultarTCP_SaisieIndividu& Information);
    // Respondent Individu.Individu() of Individu.Filename() into
    // Individu.FluxParam(). With TailleEnregistrement >= 0, an answer whose
    // record is not that many bytes is refused (ERecordSizeError); an answer
    // numbered for another respondent or file always is (EAutreIndividuError).
    bool LoadIndividu(TVultarTCP_SaisieIndividu& Individu, qint32 TailleEnregistrement = -1);
    // Writes Individu.Buffer() (TailleBuffer bytes) at Individu.Individu();
    // true only when the acknowledgement that follows this very payload
    // comes. A refusal gives false with the server's reason in `Error`.
    bool SaveIndividu(TVultarTCP_SaisieIndividu& Individu);
    // Asks for a transfer into another file; the answer updates Information,
    // true once the server acknowledges.
    bool SetIndivInMPS(TVultarTCP_SaisieIndividu& Information);

private:
    enum class Forme { Entete, Complete };
    // Steps common to every request up to the payload sent: false when the
    // connection fails or the server refuses the command.
    bool Demande(const QString& commande, const TVultarTCP_SaisieIndividu& payload, Forme forme);
    // Records the refusal of `commande`, with the server's words
    // (`reponse`, deciphered), and drops the connection.
    void Refus(const QString& commande, const QByteArray& reponse);
    // A length-prefixed enciphered full form, read into a copy of the payload
    // and kept only when whole. A length above `tailleMax` (what the request
    // can need) is refused before anything of the answer is read. With
    // `memeIndividu`, an answer for another respondent or file is refused.
    void LitReponse(TVultarTCP_SaisieIndividu& payload, qint32 tailleEnregistrement, qint64 tailleMax,
                    bool memeIndividu = false);
};
