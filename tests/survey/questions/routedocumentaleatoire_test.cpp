// Studies that already hold respondents, made at random, go through the
// survey document and back to their classic file several times: whatever
// their questions, the record must stay the one the data file was written
// with, and nothing the study holds may be lost on the way.
//
// SAISIE_GRAINE sets the first seed and SAISIE_TOURS the number of studies
// (one seed each) for a larger sweep; SAISIE_ROUTE_DETAIL prints every
// difference found.
#include "platform/scripteddialogs.h"
#include "platform/tguid.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "questionnaire/tvultarwidetext.h"
#include "respondents/tvultarsaisie.h"
#include "support/etudesroute.h"
#include "support/tirage.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/registrequestionsdv.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <random>

namespace {

using etudesroute::Generateur;
using etudesroute::OuvreQuestionnaire;

// What the road must keep of one question.
struct VueQuestion
{
    QString classe;
    quint32 taille = 0;
    // The value -1 means the question's class has no such field. A kind that lacks one leaves -1
    // on both sides and compares equal, so a TvultarQuanti that is not also a quali or a text
    // keeps nbrRep at -1.
    int nbrRep = -1;
    int champ = -1;
    int nbrCar = -1;
    QStringList titre, libelles, aide;
    QString guid;

    // Returns the names of the properties that differ, in the order tested, and an empty list when
    // none do. Names rather than values keep the report of a long sweep short.
    QStringList Ecarts(const VueQuestion& apres) const
    {
        QStringList ecarts;
        // Generic because the pairs compared are strings, numbers and lists. Both sides of a pair
        // must have the same type.
        const auto compare = [&](const char* quoi, const auto& a, const auto& b) {
            if (!(a == b))
                ecarts.append(QString::fromLatin1(quoi));
        };
        compare("kind", classe, apres.classe);
        compare("cell width", taille, apres.taille);
        compare("NbrRep", nbrRep, apres.nbrRep);
        compare("Champ", champ, apres.champ);
        compare("NbrCar", nbrCar, apres.nbrCar);
        compare("labels", libelles, apres.libelles);
        compare("help lines", aide, apres.aide);
        compare("GUID", guid, apres.guid);
        return ecarts;
    }
};

// A copy of what a study holds, detached from the TvultarParam it was read from, so that the state
// before the road outlives every later rewrite of the files.
struct VueEtude
{
    int version = 0;
    QList<VueQuestion> questions;
    quint32 tailleIndividu = 0;
    QStringList constantes;
    QList<QStringList> reponses; // one list per stored respondent
    QMap<QString, QByteArray> donnees;
};

// A file that cannot be opened gives an empty array, so a data file that had content and then
// disappears shows up as changed.
QByteArray Octets(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files the respondents live in: everything the study's folder held
// once the answers were stored, except the questionnaire's own files.
QStringList FichiersDonnees(const QString& dossier)
{
    QStringList fichiers;
    const QStringList questionnaire = {QStringLiteral("p"), QStringLiteral("stx"), QStringLiteral("qme"),
                                       QStringLiteral("cst")};
    // The suffix is lowered before the test, so "ENQ.P" is left out just as "ENQ.p" would be.
    // Subfolders are not entered.
    for (const QFileInfo& f : QDir(dossier).entryInfoList(QDir::Files))
        if (!questionnaire.contains(f.suffix().toLower()))
            fichiers.append(f.absoluteFilePath());
    return fichiers;
}

// Reads the classic study at chemin into a view. The data files come as a list instead of being
// searched for again, so the views before and after hold the same file names, and a document saved
// meanwhile in the folder does not count as a difference.
VueEtude Lit(const QString& chemin, const QStringList& donnees)
{
    VueEtude vue;
    auto prm = OuvreQuestionnaire(chemin);
    // A study that does not open gives a view with version 0 and no questions or respondents,
    // which the caller then meets as a difference instead of a crash.
    if (!prm->EstOuvert())
        return vue;
    vue.version = prm->Version();
    // Questions are numbered from 1, and so are the respondents below.
    for (qint32 n = 1; n <= prm->NBChamps(); ++n) {
        TVultarQuestion* q = prm->GetQuestion(n);
        VueQuestion v;
        v.classe = q->ClassName();
        v.taille = q->GetTailleQuestion();
        v.titre = q->FTitre.ToQStringList();
        v.libelles = q->FReponses.ToQStringList();
        v.aide = q->FenAide.ToQStringList();
        if (auto* quali = dynamic_cast<TvultarQuali*>(q))
            v.nbrRep = quali->NbrRep;
        if (auto* texte = dynamic_cast<TvultarTexte*>(q)) {
            v.nbrRep = texte->NbrRep;
            v.champ = texte->Champ;
        }
        if (auto* quanti = dynamic_cast<TvultarQuanti*>(q))
            v.nbrCar = quanti->NbrCar;
        // The old layout has no place for a question's GUID.
        if (prm->Version() >= 22)
            v.guid = q->GetIdQuestion().ToString();
        vue.questions.append(v);
    }
    vue.tailleIndividu = prm->TailleIndividu;
    vue.constantes = prm->GetConstantes().ToQStringList();

    TvultarSaisie saisie;
    // The answers are read through prm's own questions: SetIndividu(n) selects the respondent and
    // GetAsString then gives that respondent's answer. prm must therefore outlive saisie, which
    // its earlier declaration ensures.
    saisie.SetParam(prm.get());
    saisie.SetReadOnly(true);
    saisie.SetOuvert(true);
    for (qint32 n = 1; n <= saisie.NbIndividus(); ++n) {
        saisie.SetIndividu(n);
        QStringList ligne;
        for (qint32 q = 1; q <= prm->NBChamps(); ++q)
            ligne.append(prm->GetQuestion(q)->GetAsString());
        vue.reponses.append(ligne);
    }
    // Closed before the raw bytes of the data files are read below.
    saisie.SetOuvert(false);
    for (const QString& f : donnees)
        vue.donnees.insert(QFileInfo(f).fileName(), Octets(f));
    return vue;
}

// Totals shared by all the studies of a run. Questions and answers count comparisons, not distinct
// items: a study that goes the whole road is compared three times, so 10 matching answers add 30.
struct Bilan
{
    int etudes = 0, questions = 0, reponses = 0;
    QStringList ecarts;
};

// Adds to the list instead of asserting, so one bad study does not stop the sweep. ou says which
// study and which step the difference belongs to.
void Compare(const VueEtude& avant, const VueEtude& apres, const QString& ou, Bilan& bilan)
{
    const auto ecart = [&](const QString& texte) { bilan.ecarts.append(ou + QStringLiteral(": ") + texte); };
    if (apres.version != avant.version)
        ecart(QStringLiteral("version %1 became %2").arg(avant.version).arg(apres.version));
    // Questions are matched by position, so they are compared one by one only when both counts
    // agree; this also keeps at(i) within range.
    if (apres.questions.size() != avant.questions.size()) {
        ecart(
            QStringLiteral("%1 questions became %2").arg(avant.questions.size()).arg(apres.questions.size()));
    } else {
        for (qsizetype i = 0; i < avant.questions.size(); ++i) {
            const QStringList e = avant.questions.at(i).Ecarts(apres.questions.at(i));
            if (!e.isEmpty())
                ecart(QStringLiteral("question %1 (%2): %3")
                          .arg(i + 1)
                          .arg(avant.questions.at(i).classe, e.join(QStringLiteral(", "))));
            ++bilan.questions;
        }
    }
    if (apres.tailleIndividu != avant.tailleIndividu)
        ecart(QStringLiteral("record %1 became %2").arg(avant.tailleIndividu).arg(apres.tailleIndividu));
    // Both texts go into a single arg() call, which replaces them in one pass. Chained calls would
    // take a "%2" inside a constant for a placeholder.
    if (apres.constantes != avant.constantes)
        ecart(QStringLiteral("constants %1 became %2")
                  .arg(avant.constantes.join(u'|'), apres.constantes.join(u'|')));
    if (apres.reponses.size() != avant.reponses.size()) {
        ecart(QStringLiteral("%1 respondents read as %2")
                  .arg(avant.reponses.size())
                  .arg(apres.reponses.size()));
    } else {
        for (qsizetype r = 0; r < avant.reponses.size(); ++r)
            for (qsizetype q = 0; q < avant.reponses.at(r).size(); ++q) {
                ++bilan.reponses;
                // The size is tested first, so a shorter line is a difference and not a read past
                // its end.
                if (q >= apres.reponses.at(r).size() ||
                    apres.reponses.at(r).at(q) != avant.reponses.at(r).at(q)) {
                    ecart(QStringLiteral("respondent %1, question %2: \"%3\" read as \"%4\"")
                              .arg(r + 1)
                              .arg(q + 1)
                              .arg(avant.reponses.at(r).at(q),
                                   q < apres.reponses.at(r).size() ? apres.reponses.at(r).at(q) : QString()));
                    // Only the first difference of a respondent is reported, then the next
                    // respondent is compared. If the third of five answers differs, three are
                    // counted.
                    break;
                }
            }
    }
    if (apres.donnees != avant.donnees)
        ecart(QStringLiteral("data files changed"));
}

// One study through the road: converted and saved with its classic file,
// converted again from what was written, then the saved document opened
// in a later session and written once more.
void Route(quint64 graine, Bilan& bilan)
{
    Generateur alea(tirage::Germe32(graine));
    // Drawn from the same generator as the study, and before it: changing the order of the draws
    // would change the study a given seed produces. A draw of 1 gives version 22.
    const int version = std::array{21, 22, 23}[size_t(alea.Entre(0, 2))];
    // Every save is synced to disk; in memory the sweep takes seconds.
    const QString memoire = QStringLiteral("/dev/shm");
    // Where /dev/shm is missing, isWritable() is false and the default temporary folder is used.
    // The folder is deleted with its contents when dir goes out of scope.
    QTemporaryDir dir = QFileInfo(memoire).isWritable()
                            ? QTemporaryDir(memoire + QStringLiteral("/route-XXXXXX"))
                            : QTemporaryDir();
    const QString chemin = dir.filePath(QStringLiteral("ENQ"));
    const QString ou =
        QStringLiteral("%1 (version %2)").arg(QString::fromStdString(tirage::Rejoue(graine))).arg(version);
    if (!alea.Etude(chemin, version)) {
        bilan.ecarts.append(ou + QStringLiteral(": the study could not be written"));
        return;
    }
    ++bilan.etudes;
    // Must be listed before the first save, or the .fge document would be taken for a data file.
    const QStringList donnees = FichiersDonnees(dir.path());
    const VueEtude avant = Lit(chemin, donnees);
    // Without respondents the comparison of answers would pass with nothing compared. This also
    // catches a study that Lit could not open.
    if (avant.reponses.isEmpty()) {
        bilan.ecarts.append(ou + QStringLiteral(": no respondent stored"));
        return;
    }
    ScriptedMessageBoxes boites;
    const QString document = chemin + QStringLiteral(".fge");
    // The second pass converts the classic file the first one wrote. Both are compared with the
    // view taken before any conversion, so small changes cannot build up unnoticed from one pass
    // to the next.
    for (int passage = 1; passage <= 2; ++passage) {
        TLDVNode doc;
        if (!doc.LoadVultar(chemin + QStringLiteral(".P")) || !doc.Locked()) {
            bilan.ecarts.append(ou + QStringLiteral(": not converted as a locked study"));
            return;
        }
        doc.SaveToFile(document, false, false);
        doc.SaveToFile(document, true, false);
        Compare(avant, Lit(chemin, donnees), ou + QStringLiteral(", pass %1").arg(passage), bilan);
    }
    // A new node, so nothing kept in memory by the earlier passes can stand in for what the
    // document file lacks.
    TLDVNode relu;
    if (relu.LoadFromFile(document, false, true)) {
        relu.SaveToFile(document, true, false);
        Compare(avant, Lit(chemin, donnees), ou + QStringLiteral(", saved document"), bilan);
    } else {
        bilan.ecarts.append(ou + QStringLiteral(": the saved document does not open"));
    }
    // A message shown during the conversions counts as a difference too, even when the data match.
    for (const QString& texte : boites.Texts())
        bilan.ecarts.append(ou + QStringLiteral(": message \"%1\"").arg(texte));
}

} // namespace

TEST(RouteDocumentAleatoire, AStudyWithRespondentsKeepsItsRecordAndEverythingItHolds)
{
    // Done before any document is loaded, as the conversions build survey questions.
    RegistreClassesQuestionsDV();
    const quint64 graine = tirage::Graine(20261213u);
    const int etudes = tirage::Tours(60);
    tirage::Annonce(graine, etudes);

    Bilan bilan;
    // Each study has its own seed, so study i can be replayed alone by starting from graine + i
    // with a single turn.
    for (int i = 0; i < etudes; ++i)
        Route(graine + quint64(i), bilan);
    std::printf("[ route    ] %d studies, %d questions, %d answers compared, %lld differences\n",
                bilan.etudes, bilan.questions, bilan.reponses, static_cast<long long>(bilan.ecarts.size()));
    if (qEnvironmentVariableIsSet("SAISIE_ROUTE_DETAIL"))
        for (const QString& e : bilan.ecarts)
            std::printf("%s\n", qPrintable(e));
    // Guards against an empty success: each study must have been written and at least one answer
    // compared. The failure text is cut to the first 40 differences.
    EXPECT_EQ(bilan.etudes, etudes);
    EXPECT_GT(bilan.reponses, 0);
    EXPECT_TRUE(bilan.ecarts.isEmpty()) << bilan.ecarts.mid(0, 40).join(u'\n').toStdString();
}
