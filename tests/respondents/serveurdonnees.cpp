/*
 * Answers the data client's requests from record lists held in memory. Each turn reads an
 * enciphered command line, replies that it is ready, then reads the parameter block and sends the
 * answer that command calls for. The commands, payloads and issued request ids stay in the object,
 * so they carry over from one connection to the next. A client that leaves ends the loop through
 * the exception raised by the next read.
 */
#include "serveurdonnees.h"

#include "platform/tmemorystream.h"
#include "respondents/tvultartcp_saisieindividu.h"

namespace {

QByteArray FormeComplete(const TVultarTCP_SaisieIndividu& p)
{
    TMemoryStream s;
    p.SaveToStream(s);
    return s.Data();
}

} // namespace

void ServeurDonnees::Sert(ConnexionTest& c)
{
    for (int n = 0; n < CMaxRequetes; ++n) {
        const QString commande = QString::fromLatin1(c.LitLigne());
        Commandes << commande;
        c.EcritLigne("READY_TO_RECEIVE");
        const QByteArray bloc = c.LitBloc();
        PayloadsRecus << bloc;
        TMemoryStream flux(bloc);
        TVultarTCP_SaisieIndividu p;
        p.LoadFromStream(flux);
        // A file name not seen before gets an empty list here, so it reports 0 respondents and
        // size 0.
        QList<QByteArray>& records = Fichiers[p.Filename()];

        TVultarTCP_SaisieIndividu reponse;
        reponse.Assign(p);
        reponse.SetNbIndividu(records.size());
        // Takes the first record's size for all: 3 records of 40 bytes give 120, with no file
        // header counted.
        reponse.SetTailleFichier(records.isEmpty() ? 0 : qint64(records.size()) * records.first().size());
        reponse.SetTailleBuffer(0);
        QByteArray record;
        if (commande == QLatin1String("LOAD_INDIVIDU")) {
            // With Renumerote {2: 3}, a request for respondent 2 gets record index 2, numbered 3;
            // numbers without an entry are served as asked.
            const qint32 servi = Renumerote.value(p.Individu(), p.Individu());
            reponse.SetIndividu(servi);
            if (!AutreFichier.isEmpty())
                reponse.SetFilename(AutreFichier);
            // Out of range, the answer still goes out, with a buffer size of 0.
            if (servi >= 1 && servi <= records.size()) {
                record = records.at(servi - 1);
                reponse.SetTailleBuffer(qint32(record.size()));
                reponse.SetBuffer(record.constData());
            }
            c.EcritBloc(FormeComplete(reponse));
        } else if (commande == QLatin1String("GET_INFO_SAISIE")) {
            c.EcritBloc(FormeComplete(reponse));
        } else if (commande == QLatin1String("SAVE_INDIVIDU")) {
            const QByteArray recu = p.FluxParam().Data();
            // With 3 records, number 2 overwrites index 1, while 0 or 4 appends a fourth.
            if (p.Individu() >= 1 && p.Individu() <= records.size())
                records[p.Individu() - 1] = recu;
            else
                records.append(recu);
            c.EcritLigne("ACK_SAVE_INDIVIDU");
        } else if (commande == QLatin1String("CST_SET_INDIV_IN_MPS")) {
            TGUID id = TGUID::NewGuid();
            Demandes << id;
            reponse.SetIDDemande_SaveInMPS(id);
            c.EcritBloc(FormeComplete(reponse));
            // This acknowledgement goes in clear, unlike the one for SAVE_INDIVIDU.
            c.EcritLigneClaire("ACK_SET_INDIV_IN_MPS");
        } else if (commande == QLatin1String("CST_GET_STATUS_DEMANDE")) {
            reponse.SetIsDemandeTerminate(Demandes.contains(p.IDDemande_SaveInMPS()));
            c.EcritBloc(FormeComplete(reponse));
        } else {
            // Returning lets the server's thread close the connection.
            return;
        }
    }
}
