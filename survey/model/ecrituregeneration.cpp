/*
 * Writes and copies the files of a generation so that a failure becomes an EFichierNonGenere whose
 * text gives the reason and what to do next. GenereFichier wraps a whole writing step and converts
 * stream errors to that same exception.
 */
#include "survey/model/ecrituregeneration.h"

#include "base/fileoperations.h"
#include "platform/fichiercompagnon.h"
#include "survey/model/copiesressources.h"

#include <QByteArray>
#include <QString>

QString TexteFichierNonGenere(const QString& raison)
{
    return raison + QStringLiteral(". La génération n'est pas terminée : libérez ce nom, ou de la place sur "
                                   "son disque, puis générez à nouveau.");
}

void EcritFichierGenere(const QString& chemin, const QByteArray& octets)
{
    QString raison;
    if (!RemplaceCompagnon(chemin, octets, &raison))
        throw EFichierNonGenere(TexteFichierNonGenere(raison));
}

void CopieFichierGenere(const QString& source, const QString& destination, bool ecraser)
{
    if (!ecraser) {
        TCopiesRessources copie;
        copie.Copie(source, destination, false);
        // The list is tested rather than the result of Copie, which is not true either when a file
        // already there is kept, and that is no failure here.
        if (!copie.NonCopiees().isEmpty())
            throw EFichierNonGenere(TexteFichierNonGenere(copie.NonCopiees().constFirst()));
        return;
    }
    QString raison;
    if (!CopieFichier(source, destination, 1, &raison))
        throw EFichierNonGenere(TexteFichierNonGenere(raison));
}

void GenereFichier(const std::function<void()>& ecrit)
{
    try {
        ecrit();
    } catch (const EFichierNonGenere&) {
        // Passed on unchanged, as its text already ends with the advice. Other exception types go
        // through too, and files written before the failure stay.
        throw;
    } catch (const EStreamError& e) {
        throw EFichierNonGenere(TexteFichierNonGenere(e.Message()));
    }
}
