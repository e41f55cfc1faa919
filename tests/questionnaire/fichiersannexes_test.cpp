/*
 * Exercises the files that live beside a questionnaire (.stx, .e2, .pre, .cst, .QME and the
 * language files) and the ways of saving the questionnaire itself. A test usually builds a small
 * study in its own temporary folder, opens it with a fresh object, changes something, then
 * compares the bytes on disk or opens it again. Version 21 stands for the old layout, 22 and 23
 * for the stream layout. The last tests put links and pipes under the side names and check that
 * saving leaves the linked data alone and that opening does not hang.
 */
#include "platform/exception.h"
#include "platform/scripteddialogs.h"
#include "platform/tstringlist.h"
#include "questionnaire/fichierpformat.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "support/compagnons.h"
#include "support/golden.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace {

QByteArray LireFichier(const QString& path)
{
    // A file that cannot be opened gives the same empty array as an empty one, so tests that care
    // about existence ask QFile::exists.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EcrireFichier(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT_TRUE needs a function returning void and leaves only this helper: the failure is
    // recorded, but the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The folder and its files are deleted with this object, so it has to be declared before the
// questionnaires that use it. Nom() has no extension: the questionnaire lands in "ENQ.P" and the
// side files take the same stem.
struct Etude
{
    QTemporaryDir dir;
    QString Nom() const { return dir.filePath(QStringLiteral("ENQ")); }
    QString Chemin(const char* fichier) const { return dir.filePath(QString::fromLatin1(fichier)); }
};

// `n` closed questions "Q1" ... with labels A and B, saved in `version`.
void Creer(const Etude& e, int n, int version)
{
    TvultarParam p;
    p.SetNom(e.Nom());
    for (int i = 1; i <= n; ++i) {
        auto q = New<TvultarQuali>();
        q->NbrRep = 1;
        // Only enrichable questions get a record in the ".e2" file, so the tests on that file
        // depend on this flag.
        q->Enrichie = true;
        q->FTitre.Add(QStringLiteral("Q%1").arg(i));
        q->FReponses.Add(QStringLiteral("A"));
        q->FReponses.Add(QStringLiteral("B"));
        p.AjouteVraiChamps(std::move(q));
    }
    p.sauvegarde(version);
}

std::unique_ptr<TvultarParam> Ouvrir(const Etude& e, bool stx = false)
{
    auto p = std::make_unique<TvultarParam>();
    p->SetNom(e.Nom());
    // Must come before SetEstOuvert, which does the reading: the ".stx" is read during the
    // opening, not afterwards.
    p->SetFichierStx(stx);
    p->SetEstOuvert(true);
    return p;
}

} // namespace

TEST(FichierStx, ReadInAnyCaseWithItsKeptLineAndQuestionwideLines)
{
    Etude e;
    Creer(e, 12, 21);
    // On disk in lower case; the first line is empty, so the second is kept
    // verbatim; the group before any item of question 2 counts, the one
    // after it does not.
    EcrireFichier(e.Chemin("enq.stx"), "\r\n"
                                       "LIGNE GARDEE\r\n"
                                       "E;G1\xA4"
                                       "2\xA4"
                                       "3\xA4OUI\xA4\r\n"
                                       "B2;C:\\x.bmp\r\n"
                                       "E;G2\xA4"
                                       "4\xA4"
                                       "5\xA4NON\xA4\r\n"
                                       "12.3;texte\r\n"
                                       "0;rien\r\n"
                                       "99;trop loin\r\n"
                                       "Z5;inconnu\r\n");
    auto p = Ouvrir(e, true);
    ASSERT_TRUE(p->EstOuvert());
    EXPECT_EQ(p->TSList.ToQStringList(), QStringList{QStringLiteral("LIGNE GARDEE")});
    ASSERT_EQ(p->Rotation.Count(), 1);
    EXPECT_EQ(p->Rotation.Items(0)->Nom, QStringLiteral("G1"));
    // Numbers in the file start at 1 and indexes at 0: "B2" lands on index 1, and "12.3" on index
    // 11, its part after the point not changing the question.
    EXPECT_EQ(p->QuestionAffichage(1)->LiStx.Count(), 1);
    EXPECT_EQ(p->QuestionAffichage(11)->LiStx.Count(), 1);
    // Counting over all twelve questions shows that the lines for 0, 99 and "Z5" left no item
    // anywhere, not merely none on the two questions above.
    int items = 0;
    for (int i = 0; i < p->NbQuestionsAffichage(); ++i)
        items += p->QuestionAffichage(i)->LiStx.Count();
    EXPECT_EQ(items, 2);

    // Saved again, the kept line heads the ".STX" (one file, whatever case
    // the old one had).
    p->sauvegarde(21);
    TStringList stx;
    stx.LoadFromFile(e.Chemin("enq.stx"));
    ASSERT_GT(stx.Count(), 1);
    EXPECT_EQ(stx[0], QStringLiteral("LIGNE GARDEE"));
    EXPECT_TRUE(stx[1].startsWith(QStringLiteral("E;G1")));
}

TEST(FichierE2, OldLayoutHeldWrittenAndReadAgain)
{
    Etude e;
    Creer(e, 3, 21);
    {
        auto p = Ouvrir(e);
        // Without a file this save does nothing and answers false; it must not create one.
        // BlockEnrichi, just below, does create it.
        EXPECT_FALSE(p->SauveEnrichiSiExist());
        EXPECT_FALSE(QFile::exists(e.Chemin("ENQ.e2")));
        ASSERT_TRUE(p->BlockEnrichi());
        // Created empty with its directory.
        EXPECT_EQ(LireFichier(e.Chemin("ENQ.e2")).size(), 16275);
        p->QuestionFichier(2)->AjouteEnrichissement(QStringLiteral("Autre"));
        p->DeBlockEnrichi();
    }
    const QByteArray e2 = LireFichier(e.Chemin("ENQ.e2"));
    // Every enrichable question has a record, empty ones included.
    EXPECT_TRUE(BytesEqual(Hex("080000 0200 000000 0a0000 0200 000000 0c0000 0800 000000"), e2.mid(275, 24)));
    // A record is '<', a count, then each label behind its length: 1 + 1 + 1 + 5 = 8 bytes for
    // "Autre", and 2 for an empty one. The explicit 12 is needed because the text holds zeros, and
    // "Autre" stands apart because its 'A' would otherwise join the escape \x05.
    EXPECT_TRUE(BytesEqual(QByteArray("<\0<\0<\x01\x05"
                                      "Autre",
                                      12),
                           e2.mid(16275)));

    auto p = Ouvrir(e);
    EXPECT_EQ(p->QuestionFichier(2)->FReponses.ToQStringList(),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Autre")}));
    // Reading again replaces the added labels instead of piling them up: the count stays at 3, not
    // 4.
    EXPECT_TRUE(p->RelireEnrichissement());
    EXPECT_EQ(p->QuestionFichier(2)->FReponses.Count(), 3);
}

TEST(FichierE2, StreamLayoutRoundTrip)
{
    Etude e;
    Creer(e, 3, 23);
    {
        auto p = Ouvrir(e);
        EXPECT_FALSE(p->RelireEnrichissement()); // no file yet
        ASSERT_TRUE(p->BlockEnrichi());
        p->QuestionFichier(0)->AjouteEnrichissement(QStringLiteral("Autre"));
        p->DeBlockEnrichi();
    }
    EXPECT_TRUE(LireFichier(e.Chemin("ENQ.e2")).startsWith("VULE2"));
    auto p = Ouvrir(e);
    EXPECT_EQ(p->QuestionFichier(0)->LesEnrichi.ToQStringList(), QStringList{QStringLiteral("Autre")});
    // The added label is kept apart in LesEnrichi and also joins the answers, giving A, B and
    // "Autre".
    EXPECT_EQ(p->QuestionFichier(0)->FReponses.Count(), 3);
    EXPECT_TRUE(p->SauveEnrichiSiExist());
}

TEST(FichierE2, HeldByAnotherProcessIsReportedAfterASecond)
{
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty())
        GTEST_SKIP() << "no flock utility";
    Etude e;
    Creer(e, 2, 23);
    auto p = Ouvrir(e);
    // Puts a complete file in place before the lock is taken, so that the reading at the end has
    // something to read.
    p->SauverEnrichissement();
    QProcess autre;
    // "pret" is printed only once flock holds the lock, so waiting for output proves that the file
    // is held. The five seconds of sleep outlast the one-second wait being measured.
    autre.start(flock, {QStringLiteral("-x"), e.Chemin("ENQ.e2"), QStringLiteral("-c"),
                        QStringLiteral("echo pret; sleep 5")});
    ASSERT_TRUE(autre.waitForReadyRead(5000));

    ScriptedMessageBoxes boites;
    QElapsedTimer chrono;
    chrono.start();
    EXPECT_FALSE(p->BlockEnrichi());
    // The bound is a little under the second, which leaves room for timer rounding.
    EXPECT_GE(chrono.elapsed(), 900);
    ASSERT_EQ(boites.Log().size(), 1);
    EXPECT_EQ(boites.Log()[0].Text,
              QStringLiteral("Le fichier des enrichissements est bloqué, réessayer ultérieurement"));
    EXPECT_EQ(boites.Log()[0].Caption, QStringLiteral("Fichier Vultar"));
    // Reading stays possible meanwhile.
    EXPECT_TRUE(p->RelireEnrichissement());
    autre.kill();
    autre.waitForFinished(5000);
}

TEST(FichierPRE, ShortLabelsWrittenThenReadOnOpening)
{
    Etude e;
    Creer(e, 2, 23);
    EcrireFichier(e.Chemin("enq.pre"), "[Pause]\r\nIndividu=3\r\n");
    {
        auto p = Ouvrir(e);
        TVultarQuestion* q = p->QuestionAffichage(1);
        // The short labels are already filled on opening, with the long ones where the file gives
        // none, so they are emptied before others are added.
        q->ftitc.Clear();
        q->frepc.Clear();
        q->ftitc.Add(QStringLiteral("Court"));
        q->frepc.Add(QStringLiteral("a"));
        // An empty short label is written as the long one, hence "Rep2=B" below.
        q->frepc.Add(QString());
        p->GenereFichierPRE();
    }
    const QByteArray pre = LireFichier(e.Chemin("enq.pre"));
    EXPECT_TRUE(pre.startsWith("[Pause]\r\nIndividu=3\r\n")); // other sections stay
    EXPECT_TRUE(pre.contains("[Q2]\r\nTitre=Court\r\nRep1=a\r\nRep2=B\r\n"));
    EXPECT_TRUE(pre.contains("[Q1]\r\nTitre=Q1\r\nRep1=A\r\nRep2=B\r\n"));

    auto p = Ouvrir(e);
    TVultarQuestion* q = p->QuestionAffichage(1);
    EXPECT_EQ(q->ftitc.ToQStringList(), QStringList{QStringLiteral("Court")});
    EXPECT_EQ(q->frepc.ToQStringList(), (QStringList{QStringLiteral("a"), QStringLiteral("B")}));
}

TEST(FichiersLangue, TwelveFilesLoadedAndTheCurrentLanguageBounded)
{
    Etude e;
    Creer(e, 1, 23);
    const char* extensions[] = {"l00", "l01", "l02", "l03", "l04", "l05",
                                "l06", "l07", "l08", "l09", "l10", "L11"};
    // One extension is in capitals to show that case does not matter. The suite runs from 00 to 11
    // and stops at the missing 12, which leaves 13 unread.
    for (const char* ext : extensions)
        EcrireFichier(e.Chemin("ENQ.") + QString::fromLatin1(ext), QByteArray("Q1=") + ext + "\r\n");
    EcrireFichier(e.Chemin("ENQ.l13"), "hors suite\r\n"); // after a gap: not read
    auto p = Ouvrir(e);
    p->SetChargerLesLangues(true);
    EXPECT_EQ(p->NbLangues, 12);
    ASSERT_EQ(p->LesLangues.Count(), 12);
    EXPECT_EQ(p->LesLangues.Items(11)->Strings(0), QStringLiteral("Q1=L11"));
    struct Cas
    {
        qint32 demande, attendu;
    };
    // Only 1 to 11 are kept with twelve files loaded. Asking for 0, for the count itself or for a
    // negative number gives -1, even though file 00 is loaded.
    for (const Cas c : {Cas{0, -1}, Cas{1, 1}, Cas{11, 11}, Cas{12, -1}, Cas{-5, -1}}) {
        SCOPED_TRACE(c.demande);
        p->SetLangueCourante(c.demande);
        EXPECT_EQ(p->LangueCourante(), c.attendu);
    }
}

TEST(FichierCst, ConstantsBesideTheFileWhenNotStoredInIt)
{
    Etude e;
    {
        TvultarParam p;
        p.SetNom(e.Nom());
        p.SetStockeCSTInP(false);
        p.GetConstantes().Add(QStringLiteral("VILLE=Lyon"));
        p.sauvegarde(23);
    }
    EXPECT_TRUE(QFile::exists(e.Chemin("ENQ.cst")));
    auto p = Ouvrir(e);
    // Nothing sets this on the new object, so the choice made before saving has to be found again
    // from the disk.
    EXPECT_FALSE(p->StockeCSTInP());
    EXPECT_EQ(p->GetConstantes().ToQStringList(), QStringList{QStringLiteral("VILLE=Lyon")});
}

TEST(AjouteEtSauve, OldLayoutKeepsTheFilesVersion)
{
    Etude e;
    Creer(e, 2, 21);
    const qint64 avant = LireFichier(e.Chemin("ENQ.P")).size();
    {
        auto p = Ouvrir(e);
        auto q = New<TvultarQuali>();
        q->FTitre.Add(QStringLiteral("Ajoutée"));
        p->AjouteEtSauve(std::move(q));
    }
    const QByteArray f = LireFichier(e.Chemin("ENQ.P"));
    // 265 is 255 + 10, the low byte of the count in the directory block. It has to grow with the
    // appended record, or the new question would not be read.
    EXPECT_EQ(quint8(f[265]), 3);
    EXPECT_EQ(quint8(f[avant]), 21); // the appended record's version
    auto p = Ouvrir(e);
    EXPECT_EQ(p->Version(), 21);
    ASSERT_EQ(p->NbQuestionsFichier(), 3);
    EXPECT_EQ(p->QuestionFichier(2)->FTitre.ToQStringList(), QStringList{QStringLiteral("Ajoutée")});
}

TEST(AjouteEtSauve, StreamLayoutRewritesTheWholeFile)
{
    Etude e;
    Creer(e, 2, 22);
    auto p = Ouvrir(e);
    p->AjouteEtSauve(New<TvultarQuali>());
    // Byte 4 of the stream layout holds the version: a file saved as 22 comes out as 23, since
    // adding a question rewrites it in full.
    EXPECT_EQ(quint8(LireFichier(e.Chemin("ENQ.P"))[4]), 23);
    EXPECT_EQ(Ouvrir(e)->NbQuestionsFichier(), 3);
}

TEST(SauvegardeAncienne, MoreQuestionsThanTheDirectoryHoldsAreRefused)
{
    Etude e;
    Creer(e, 1, 21);
    const QByteArray avant = LireFichier(e.Chemin("ENQ.P"));
    TvultarParam p;
    p.SetNom(e.Nom());
    // Exactly 2000 is already too many for the old layout. The smaller file under the same name
    // must come through the refusal byte for byte.
    for (int i = 0; i < 2000; ++i)
        p.AjouteVraiChamps(New<TvultarQuali>());
    EXPECT_THROW(p.sauvegarde(21), EFichierVultar);
    EXPECT_TRUE(BytesEqual(avant, LireFichier(e.Chemin("ENQ.P"))));
    p.sauvegarde(23); // the stream layout has no such bound
    EXPECT_EQ(Ouvrir(e)->NbQuestionsFichier(), 2000);
}

// The rich titles file is replaced whole: a save that cannot write it (a
// full disk) raises and keeps the previous one; it goes only once no question
// has rich title lines.
TEST(FichierQME, ReplacedWholeOrKeptAndRemovedOnlyWithoutRichTitles)
{
    Etude e;
    TvultarParam p;
    p.SetNom(e.Nom());
    for (int i = 1; i <= 3; ++i) {
        auto q = New<TvultarQuali>();
        q->NbrRep = 1;
        q->FTitre.Add(QStringLiteral("Q%1").arg(i));
        q->FReponses.Add(QStringLiteral("A"));
        p.AjouteVraiChamps(std::move(q));
    }
    // GetQuestion counts from 1, as the loops over 1 to 3 show, so this is "Q2".
    p.GetQuestion(2)->TitreRich.Add(QStringLiteral("{\\rtf1 riche}"));
    p.sauvegarde(21);
    const QString qme = e.Chemin("ENQ.QME");
    const QByteArray premier = LireFichier(qme);
    ASSERT_TRUE(premier.contains("riche")) << premier.constData();

    // Longer rich titles than the disk has room for, past the questionnaire.
    const qint64 tailleP = QFileInfo(e.Chemin("ENQ.P")).size();
    for (int i = 0; i < 2000; ++i)
        p.GetQuestion(3)->TitreRich.Add(QStringLiteral("{\\rtf1 ligne riche %1}").arg(i));
    // Going past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error that the save can report.
    auto* signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit normale{};
    getrlimit(RLIMIT_FSIZE, &normale);
    rlimit limite = normale;
    // The questionnaire keeps its size and still fits, while 2000 rich lines of at least 21
    // characters go far beyond the 64 spare bytes. Only the soft limit is lowered, so it can be
    // raised again without privileges.
    limite.rlim_cur = rlim_t(tailleP + 64);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    bool refuse = false;
    try {
        p.sauvegarde(21);
    } catch (const Exception&) {
        refuse = true;
    }
    // The limit holds for the whole process, so it is lifted before the checks and before anything
    // else is written.
    setrlimit(RLIMIT_FSIZE, &normale);
    std::signal(SIGXFSZ, signal);
    EXPECT_TRUE(refuse);
    EXPECT_EQ(LireFichier(qme), premier);

    // The same object saves normally after the failure: the refused save did not lose its rich
    // titles.
    p.sauvegarde(21);
    EXPECT_GT(LireFichier(qme).size(), premier.size());
    for (int i = 1; i <= 3; ++i)
        p.GetQuestion(i)->TitreRich.Clear();
    p.sauvegarde(21);
    EXPECT_FALSE(QFile::exists(qme));
}

// A question without a section of short labels, or a key missing from its
// section, keeps its long labels.
TEST(FichierPRE, ShortLabelsMissingAreTheLongOnes)
{
    Etude e;
    Creer(e, 2, 23);
    // Question 1 has no section at all, and question 2 has a section without "Titre" and "Rep1",
    // so both ways of falling back are met: the second ends with "A" from the long labels and "b"
    // from the file.
    EcrireFichier(e.Chemin("enq.pre"), "[Pause]\r\nIndividu=3\r\n[Q2]\r\nRep2=b\r\n");
    auto p = Ouvrir(e);
    for (const int n : {0, 1}) {
        const TVultarQuestion* q = p->QuestionAffichage(n);
        EXPECT_EQ(q->ftitc.ToQStringList(), q->FTitre.ToQStringList()) << n;
    }
    EXPECT_EQ(p->QuestionAffichage(0)->frepc.ToQStringList(), p->QuestionAffichage(0)->FReponses.ToQStringList());
    EXPECT_EQ(p->QuestionAffichage(1)->frepc.ToQStringList(), (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
}

// A study folder copied from a shared drive or unpacked from an archive may
// hold anything under the questionnaire's side names. A link or a second
// name there (to a data file, say) is never written through, whatever the
// save that writes the side file; the save says which file it left alone.
TEST(FichiersAnnexes, ASideNameThatIsALinkIsNeverWrittenThrough)
{
    struct Cas
    {
        const char* nom;
        std::function<void(const Etude&)> ecrit;
    };
    // Each entry reaches its side file by the call that normally writes it. "ENQ.e2" comes twice
    // because both SauverEnrichissement and BlockEnrichi can write it.
    const std::vector<Cas> cas = {
        {"ENQ.cst",
         [](const Etude& e) {
             TvultarParam p;
             p.SetNom(e.Nom());
             p.SetStockeCSTInP(false);
             p.GetConstantes().Add(QStringLiteral("VILLE=Lyon"));
             p.sauvegarde(23);
         }},
        {"ENQ.QME",
         [](const Etude& e) {
             auto p = Ouvrir(e);
             p->GetQuestion(1)->TitreRich.Add(QStringLiteral("{\\rtf1 riche}"));
             p->sauvegarde(21);
         }},
        {"ENQ.STX",
         [](const Etude& e) {
             auto p = Ouvrir(e);
             p->TSList.Add(QStringLiteral("LIGNE GARDEE"));
             p->sauvegarde(21);
         }},
        {"ENQ.PRE", [](const Etude& e) { Ouvrir(e)->GenereFichierPRE(); }},
        {"ENQ.e2", [](const Etude& e) { Ouvrir(e)->SauverEnrichissement(); }},
        {"ENQ.e2", [](const Etude& e) { Ouvrir(e)->BlockEnrichi(); }},
    };
    const QByteArray donnees("les membres du foyer 1");
    for (const Cas& c : cas) {
        for (const bool physique : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (physique ? " (second name)" : " (link)"));
            Etude e;
            Creer(e, 2, 21);
            const QString autre = e.Chemin("MEMBRES.S01");
            EcrireFichier(autre, donnees);
            const QString nom = e.Chemin(c.nom);
            // A link cannot be made over an existing name, so any side file already there goes
            // first.
            QFile::remove(nom);
            ASSERT_TRUE(physique ? FaitLienPhysique(autre, nom) : FaitLienSymbolique(autre, nom));
            // Kept to compare after the save: leaving the data intact is not enough, the link
            // itself must not have been replaced by a file.
            const QString avant = NatureNom(nom);

            ScriptedMessageBoxes boites;
            QString dit;
            try {
                c.ecrit(e);
            } catch (const Exception& x) {
                // A refusal may come as an exception or as a message box. Both texts are gathered,
                // and the file name has to appear in one of them.
                dit = x.Message();
            }
            for (const auto& b : boites.Log())
                dit += b.Text;
            EXPECT_EQ(LireFichier(autre), donnees);
            EXPECT_EQ(NatureNom(nom), avant);
            EXPECT_TRUE(dit.contains(QFileInfo(nom).fileName())) << dit.toStdString();
        }
    }
}

// A pipe under a side name read at the opening is never waited on: the
// opening goes on without it or refuses, naming it.
TEST(FichiersAnnexes, APipeUnderASideNameIsNeverWaitedOn)
{
    for (const char* nom : {"ENQ.cst", "ENQ.Stx", "ENQ.PRE", "ENQ.e2"}) {
        SCOPED_TRACE(nom);
        Etude e;
        {
            TvultarParam p;
            p.SetNom(e.Nom());
            // Keeps the constants out of the questionnaire, so that the opening has a reason to
            // look for "ENQ.cst".
            p.SetStockeCSTInP(false);
            p.GetConstantes().Add(QStringLiteral("VILLE=Lyon"));
            auto q = New<TvultarQuali>();
            q->FTitre.Add(QStringLiteral("Q1"));
            q->FReponses.Add(QStringLiteral("A"));
            p.AjouteVraiChamps(std::move(q));
            p.sauvegarde(23);
        }
        QFile::remove(e.Chemin(nom));
        ASSERT_TRUE(FaitTube(e.Chemin(nom)));
        // Opening a pipe that nobody writes to can block for ever, so this runs in another process
        // and the test itself cannot hang. No value back means that it did not finish; a refusal
        // and "ouvert" both count as finishing.
        const auto r = DansUnProcessus([&e] {
            ScriptedMessageBoxes boites;
            try {
                // The ".stx" is asked for here, and BlockEnrichi follows, so that each of the four
                // names is really tried.
                auto p = Ouvrir(e, true);
                p->BlockEnrichi();
            } catch (const Exception& x) {
                return x.Message().toUtf8();
            }
            return QByteArray("ouvert");
        });
        ASSERT_TRUE(r.has_value()) << "the opening waited on the pipe";
        EXPECT_EQ(NatureNom(e.Chemin(nom)), QStringLiteral("tube"));
    }
}
