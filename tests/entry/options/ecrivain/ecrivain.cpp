// The writer of the two-station test: it rewrites the respondents of a study
// in turn, as fast as it can, and after each store the data file reported
// done appends "<respondent> <version>" to a file of acknowledgements, so
// that a reader in another process knows what it must at least see. Every
// other store is made with the file held open (as the quick and keyed
// entries hold it), the others each in an opening of its own (as the main
// window stores). It stops when the file `<acknowledgements>.stop` appears,
// or after `rounds` stores.
//
//   saisie_ecrivain <study path without extension> <acknowledgements> <rounds>
#include "ecrivain.h"

#include "platform/exception.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <cstdio>
#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    QStringList messages;
    SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        messages << r.Text;
        return IDOK;
    });
    TvultarParam param;
    param.SetNom(QString::fromLocal8Bit(argv[1]));
    param.SetEstOuvert(true);
    if (!param.EstOuvert())
        return 1;
    TvultarSaisie saisie;
    saisie.SetParam(&param);
    saisie.SetReadOnly(false);
    QFile acquits(QString::fromLocal8Bit(argv[2]));
    if (!acquits.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return 1;
    const QString arret = QString::fromLocal8Bit(argv[2]) + QStringLiteral(".stop");
    const int tours = QByteArray(argv[3]).toInt();
    try {
        saisie.SetOuvert(true);
        const qint32 nombre = saisie.NbIndividus();
        for (int version = 1; version <= tours && !QFile::exists(arret); ++version) {
            const qint32 n = 1 + version % nombre;
            ecrivain::Repond(param, n, version);
            if (version % 10 != 0) {
                saisie.Enregistrer(n);
            } else {
                saisie.SetOuvert(false);
                saisie.ModifierIndividu(n);
                saisie.SetOuvert(true);
            }
            const QByteArray ligne = QByteArray::number(n) + ' ' + QByteArray::number(version) + '\n';
            if (acquits.write(ligne) != ligne.size())
                return 1;
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().toLocal8Bit().constData());
        return 1;
    }
    for (const QString& m : std::as_const(messages))
        std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
    return messages.isEmpty() ? 0 : 3;
}
