#pragma once
#include "serveurtest.h"

#include "platform/tguid.h"

#include <QList>
#include <QMap>

// A data server that speaks the whole protocol over records kept in memory,
// one list per data file name. Requests per connection are bounded.
struct ServeurDonnees
{
    static constexpr int CMaxRequetes = 50;

    QMap<QString, QList<QByteArray>> Fichiers;
    QList<TGUID> Demandes;
    QStringList Commandes;           // in arrival order
    QList<QByteArray> PayloadsRecus; // deciphered, as they came

    // A faulty server: asked for respondent n, it serves respondent
    // Renumerote[n] numbered as such; with AutreFichier, its answers name
    // that file instead of the one asked for.
    QMap<qint32, qint32> Renumerote;
    QString AutreFichier;

    // Serves requests until the client leaves; to be run as a script.
    void Sert(ConnexionTest& c);
    ServeurTest::Script Script()
    {
        return [this](ConnexionTest& c, int) { Sert(c); };
    }
};
