#include "respondents/trd_obj_tcp_clientvultar.h"

#include "base/programfolders.h"
#include "base/tcodecmps.h"
#include "platform/ansicodec.h"
#include "platform/strtoint.h"
#include "platform/tmemorystream.h"
#include "platform/tregistry.h"
#include "platform/winpath.h"
#include "respondents/trd_obj_ini_client.h"
#include "respondents/trd_obj_ini_server.h"
#include "respondents/tvultartcp_saisieindividu.h"

namespace {

const QByteArray SReadyToReceive = QByteArrayLiteral("READY_TO_RECEIVE");

// Room in an answer for the three names (data file, transfer source and
// destination) spelt the server's own way: a Windows path each, 260 UTF-16
// code units at most.
constexpr qint64 CMargeNoms = 3 * 260 * 2;

// The longest answer a request can need: its own payload in full form,
// carrying a record of `tailleRecord` bytes, with room for the names.
qint64 TailleReponseMax(const TVultarTCP_SaisieIndividu& payload, qint64 tailleRecord)
{
    TVultarTCP_SaisieIndividu forme;
    forme.Assign(payload);
    forme.SetTailleBuffer(0);
    TMemoryStream image;
    forme.SaveToStream(image);
    return image.Size() + qMax<qint64>(tailleRecord, 0) + CMargeNoms;
}

QByteArray Chiffre(const QString& ligne)
{
    return EncryptString(ToAnsi(ligne), CodecCleProtocole());
}

QByteArray Dechiffre(const QString& ligne)
{
    return DecryptString(ligne.toLatin1(), CodecCleProtocole());
}

// The server's own words for a refusal, as the operator should read them;
// bytes that are no text (a garbled or foreign answer) are not shown.
QString RaisonServeur(const QByteArray& reponse)
{
    const QByteArray texte = reponse.trimmed();
    bool lisible = !texte.isEmpty() && texte.size() <= 1000;
    for (const char c : texte)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            lisible = false;
    return lisible ? FromAnsi(texte) : QStringLiteral("réponse illisible");
}

} // namespace

void TRD_Obj_TCP_ClientVultar::SetConfiguration(const TRD_Obj_Ini_ServerVultar& Obj_Ini_ServerVultar)
{
    SetHost(Obj_Ini_ServerVultar.IP());
    SetPort(Obj_Ini_ServerVultar.Port());
}

void TRD_Obj_TCP_ClientVultar::LoadFromRegistry()
{
    TRegistry reg(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(GetCleEditeur()))
        return;
    SetHost(reg.ReadString(QStringLiteral("IPServer")));
    qint32 port = 0;
    if (!TryStrToInt(reg.ReadString(QStringLiteral("PortServer")), port) || port < 1 || port > 65535)
        port = CPortDefaut;
    SetPort(port);
}

void TRD_Obj_TCP_ClientVultar::LoadFromIni(const QString& FileName)
{
    TRD_Obj_Ini_ClientVultar ini;
    ini.LoadFromIni(FileName, QStringLiteral("PARAM"));
    SetHost(ini.IP());
    SetPort(ini.Port());
}

bool TRD_Obj_TCP_ClientVultar::Demande(const QString& commande, const TVultarTCP_SaisieIndividu& payload,
                                       Forme forme)
{
    // The payload is laid out before anything is sent, so that a payload that
    // cannot be written leaves the connection clean.
    TMemoryStream clair;
    if (forme == Forme::Entete)
        payload.SaveIndividu(clair);
    else
        payload.SaveToStream(clair);
    if (clair.Size() > TailleMaxBloc())
        throw ETCPClientError(
            QStringLiteral("Demande trop longue pour le serveur : %1 octets").arg(clair.Size()));

    // A connection the server has closed since the last request (an idle
    // time-out on its side) is replaced rather than written into.
    if (!ConnexionVivante() && !Connect())
        return false;
    CommenceEcheanceDemande();
    WriteLn(QString::fromLatin1(Chiffre(commande)));
    const QByteArray reponse = Dechiffre(ReadLn(QStringLiteral("\n"), -1, -1));
    if (reponse != SReadyToReceive) {
        Refus(commande, reponse);
        return false;
    }
    // A server that says more than it was asked before it has the payload
    // is not answering this request: what it says next could be taken for
    // this request's answer.
    if (!RienDePlus()) {
        FermeHorsPas(QStringLiteral("Le serveur %1 a répondu hors de l'échange à la demande %2")
                         .arg(Serveur(), commande));
        return false;
    }

    clair.SetPosition(0);
    TMemoryStream chiffre;
    EncryptStream(clair, chiffre, CodecCleProtocole());
    WriteLongInt(static_cast<qint32>(chiffre.Size()), true);
    WriteStream(chiffre, true, false, 0);
    return true;
}

void TRD_Obj_TCP_ClientVultar::Refus(const QString& commande, const QByteArray& reponse)
{
    FermeHorsPas(QStringLiteral("Le serveur %1 a refusé la demande %2 : %3")
                     .arg(Serveur(), commande, RaisonServeur(reponse)));
}

void TRD_Obj_TCP_ClientVultar::LitReponse(TVultarTCP_SaisieIndividu& payload, qint32 tailleEnregistrement,
                                          qint64 tailleMax, bool memeIndividu)
{
    const qint32 longueur = ReadLongInt(true);
    // Refused before any byte of it is taken: the length comes from the peer.
    tailleMax = qMin(tailleMax, TailleMaxBloc());
    if (longueur < 0 || longueur > tailleMax)
        EchecTransport(
            QStringLiteral("Longueur annoncée par le serveur %1 invalide : %2 octets (au plus %3 attendus)")
                .arg(Serveur())
                .arg(longueur)
                .arg(tailleMax));
    TMemoryStream clair;
    {
        TMemoryStream chiffre;
        ReadStream(chiffre, longueur, false);
        chiffre.SetPosition(0);
        DecryptStream(chiffre, clair, CodecCleProtocole());
    }

    TVultarTCP_SaisieIndividu recu;
    recu.Assign(payload);
    try {
        recu.LoadFromStream(clair);
    } catch (const Exception& e) {
        EchecTransport(QStringLiteral("Réponse illisible du serveur %1 : %2").arg(Serveur(), e.Message()));
    }
    if (tailleEnregistrement >= 0 &&
        (recu.TailleBuffer() != tailleEnregistrement || recu.FluxParam().Size() != tailleEnregistrement)) {
        // The exchange itself is over and the connection usable, but a server
        // answering with another record size does not serve this file.
        const ERecordSizeError e(
            QStringLiteral("L'enregistrement reçu du serveur %1 fait %2 octets au lieu de %3")
                .arg(Serveur())
                .arg(recu.TailleBuffer() > 0 ? recu.FluxParam().Size() : 0)
                .arg(tailleEnregistrement));
        Abandonne(e);
        throw e;
    }
    // An answer that names another respondent, or another data file, is
    // refused: its whole record would be taken for the one asked for, and
    // the next correction written over that one. The server may spell the
    // file's folder its own way (a share for the client's drive), so the
    // file is known by its name; a field the answer does not carry keeps the
    // request's value.
    // A file name left empty names no other file: the request's stands.
    if (recu.Filename().isEmpty())
        recu.SetFilename(payload.Filename());
    if (memeIndividu && (recu.Individu() != payload.Individu() ||
                         (!payload.Filename().isEmpty() &&
                          ExtractFileName(recu.Filename())
                                  .compare(ExtractFileName(payload.Filename()), Qt::CaseInsensitive) != 0))) {
        const EAutreIndividuError e(
            QStringLiteral(
                "Le serveur %1 a envoyé l'individu %2 du fichier %3 au lieu de l'individu %4 du fichier %5")
                .arg(Serveur())
                .arg(recu.Individu())
                .arg(recu.Filename())
                .arg(payload.Individu())
                .arg(payload.Filename()));
        Abandonne(e);
        throw e;
    }
    payload.Assign(recu);
}

bool TRD_Obj_TCP_ClientVultar::GetInformationSaisie(TVultarTCP_SaisieIndividu& Informations)
{
    const TDemandeEnCours enCours(*this);
    if (!Demande(QStringLiteral("GET_INFO_SAISIE"), Informations, Forme::Entete))
        return false;
    LitReponse(Informations, -1, TailleReponseMax(Informations, Informations.TailleBuffer()));
    return true;
}

bool TRD_Obj_TCP_ClientVultar::GetStatusDemande(TVultarTCP_SaisieIndividu& Information)
{
    const TDemandeEnCours enCours(*this);
    if (!Demande(QStringLiteral("CST_GET_STATUS_DEMANDE"), Information, Forme::Complete))
        return false;
    LitReponse(Information, -1, TailleReponseMax(Information, Information.TailleBuffer()));
    return true;
}

bool TRD_Obj_TCP_ClientVultar::LoadIndividu(TVultarTCP_SaisieIndividu& Individu, qint32 TailleEnregistrement)
{
    const TDemandeEnCours enCours(*this);
    if (!Demande(QStringLiteral("LOAD_INDIVIDU"), Individu, Forme::Entete))
        return false;
    // Without a record size the caller knows, only the general bound holds.
    LitReponse(Individu, TailleEnregistrement,
               TailleEnregistrement >= 0 ? TailleReponseMax(Individu, TailleEnregistrement) : TailleMaxBloc(),
               true);
    return true;
}

bool TRD_Obj_TCP_ClientVultar::SaveIndividu(TVultarTCP_SaisieIndividu& Individu)
{
    const TDemandeEnCours enCours(*this);
    if (!Demande(QStringLiteral("SAVE_INDIVIDU"), Individu, Forme::Complete))
        return false;
    // Only the acknowledgement read right after this payload, on a
    // connection that was in step, answers this store.
    const QByteArray reponse = Dechiffre(ReadLn(QStringLiteral("\n"), -1, -1));
    if (reponse != "ACK_SAVE_INDIVIDU") {
        Refus(QStringLiteral("SAVE_INDIVIDU"), reponse);
        return false;
    }
    return true;
}

bool TRD_Obj_TCP_ClientVultar::SetIndivInMPS(TVultarTCP_SaisieIndividu& Information)
{
    const TDemandeEnCours enCours(*this);
    if (!Demande(QStringLiteral("CST_SET_INDIV_IN_MPS"), Information, Forme::Complete))
        return false;
    LitReponse(Information, -1, TailleReponseMax(Information, Information.TailleBuffer()));
    // This acknowledgement comes in clear.
    const QString reponse = ReadLn(QStringLiteral("\n"), -1, -1);
    if (reponse != QStringLiteral("ACK_SET_INDIV_IN_MPS")) {
        Refus(QStringLiteral("CST_SET_INDIV_IN_MPS"), reponse.toLatin1());
        return false;
    }
    return true;
}
