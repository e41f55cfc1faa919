// The program the crash tests kill: it opens the test questionnaire's data
// file for writing and appends respondents one after another, printing the
// count after each store the data file has acknowledged (returned from
// Enregistrer, so flushed to the disk). Respondent n always gets the same
// answers (ReponsesAjouteur), so that the test can check every record it saw
// acknowledged.
//
//   saisie_ajouteur <questionnaire version> <questionnaire path without extension>
#include "ajouteur.h"

#include "platform/exception.h"
#include "platform/messagebox.h"
#include "questionnairetest.h"
#include "respondents/tvultarsaisie.h"

#include <cstdio>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    // Nobody to answer a message (a file a previous kill left incoherent).
    SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    TvultarParam param;
    ConstruitQuestionnaireTest(param, quint8(QByteArray(argv[1]).toInt()), QString::fromLocal8Bit(argv[2]));
    TvultarSaisie saisie;
    saisie.SetParam(&param);
    saisie.SetReadOnly(false);
    saisie.SetOuvert(true);
    if (!saisie.Ouvert()) {
        std::fprintf(stderr, "ouverture impossible : %d\n", saisie.ErreurOpen);
        return 1;
    }
    try {
        // Bounded, should the test that runs it never stop it.
        for (qint32 n = saisie.NbIndividus() + 1; n <= 100000; ++n) {
            const ReponsesAjouteur r(n);
            RepondTest(param, r.nom, r.age, r.sexe);
            saisie.Enregistrer(-1);
            std::printf("%d\n", saisie.NbIndividus());
            std::fflush(stdout);
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
