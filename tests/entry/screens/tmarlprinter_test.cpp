#include "entry/screens/tmarlprinter.h"

#include "imprimanteessai.h"

#include "platform/messagebox.h"
#include "platform/scripteddialogs.h"
#include "support/compagnons.h"
#include "support/tirage.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <random>

namespace {

class MarlPrinterTest : public ::testing::Test
{
protected:
    // The program's printer over a test backend.
    ImprimanteEssai& Installe(QStringList noms, QString defaut, bool couleur = false)
    {
        auto* b = new ImprimanteEssai(tmp.filePath(QStringLiteral("job.pdf")), std::move(noms),
                                      std::move(defaut), &journal, couleur);
        backend = b;
        TPrinterBackend::SetFabrique([b] { return std::unique_ptr<TPrinterBackend>(b); });
        LibereImprimanteCourante();
        ImprimanteCourante();
        TPrinterBackend::SetFabrique({});
        return *b;
    }
    // The program's printer writing each job to the PDF file `fichier`.
    void InstallePdf(const QString& fichier)
    {
        TPrinterBackend::SetFabrique([fichier] { return std::make_unique<TImprimantePdf>(fichier); });
        LibereImprimanteCourante();
        ImprimanteCourante();
        TPrinterBackend::SetFabrique({});
    }
    // The bytes of a regular file; empty for anything else.
    static QByteArray Contenu(const QString& nom)
    {
        if (!NatureNom(nom).startsWith(QStringLiteral("fichier")))
            return {};
        QFile f(nom);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void TearDown() override { LibereImprimanteCourante(); }
    static QString Refus(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EMarlprinter& e) {
            return e.Message();
        }
        return QStringLiteral("<accepté>");
    }

    QTemporaryDir tmp;
    QStringList journal;
    ImprimanteEssai* backend = nullptr;
};

} // namespace

TEST_F(MarlPrinterTest, WithoutADefaultPrinterTheFirstNeedFails)
{
    Installe({}, {});
    TMarlPrinter& p = ImprimanteCourante();
    EXPECT_EQ(Refus([&] { p.PrinterIndex(); }), SAucuneImprimanteDefaut);
    EXPECT_EQ(Refus([&] { p.BeginDoc(); }), SAucuneImprimanteDefaut);
    EXPECT_FALSE(p.Printing());

    // A default the list does not hold is no printer either.
    Installe({QStringLiteral("A")}, QStringLiteral("Z"));
    EXPECT_EQ(Refus([&] { ImprimanteCourante().Copies(); }), SAucuneImprimanteDefaut);
}

TEST_F(MarlPrinterTest, JobsAreRefusedOutOfOrderAndLeaveTheStateAlone)
{
    Installe({QStringLiteral("A"), QStringLiteral("b")}, QStringLiteral("B"));
    TMarlPrinter& p = ImprimanteCourante();
    EXPECT_EQ(p.PrinterIndex(), 1); // found without case
    EXPECT_EQ(Refus([&] { p.NewPage(); }), SPasEnImpression);
    EXPECT_EQ(Refus([&] { p.EndDoc(); }), SPasEnImpression);
    EXPECT_EQ(Refus([&] { p.Canvas(); }), SPasEnImpression);
    EXPECT_EQ(Refus([&] { p.SetPrinterIndex(2); }), SIndiceImprimante);
    EXPECT_EQ(Refus([&] { p.SetPrinterIndex(-2); }), SIndiceImprimante);

    p.BeginDoc();
    EXPECT_EQ(p.PageNumber(), 1);
    EXPECT_EQ(Refus([&] { p.BeginDoc(); }), SImpressionEnCours);
    EXPECT_EQ(Refus([&] { p.SetCopies(2); }), SImpressionEnCours);
    EXPECT_EQ(Refus([&] { p.SetPrinterIndex(0); }), SImpressionEnCours);
    EXPECT_TRUE(p.Printing());
    EXPECT_EQ(p.PageNumber(), 1);
    p.NewPage();
    EXPECT_EQ(p.PageNumber(), 2);
    p.EndDoc();
    EXPECT_FALSE(p.Printing());
    EXPECT_EQ(p.PageNumber(), 0);
    EXPECT_EQ(ImprimanteEssai::Pages(tmp.filePath(QStringLiteral("job.pdf"))), 2);
    EXPECT_EQ(journal.filter(QStringLiteral("Commence")), QStringList{QStringLiteral("Commence b copies 1")});
}

// A collection makes its jobs one document: one job of the system, each
// job from a new page with its pages numbered from 1; a job aborted
// abandons the whole document; jobs outside a collection stay apart.
TEST_F(MarlPrinterTest, ACollectionsJobsAreOneDocument)
{
    Installe({QStringLiteral("A")}, QStringLiteral("A"));
    TMarlPrinter& p = ImprimanteCourante();
    const QString pdf = tmp.filePath(QStringLiteral("job.pdf"));
    {
        TRecueilImpression recueil(p);
        p.BeginDoc();
        p.NewPage();
        EXPECT_EQ(p.PageNumber(), 2);
        p.EndDoc();
        EXPECT_FALSE(p.Printing());
        EXPECT_EQ(Refus([&] { p.SetPrinterIndex(0); }), SImpressionEnCours);
        p.BeginDoc();
        EXPECT_EQ(p.PageNumber(), 1);
        p.EndDoc();
        recueil.Termine();
    }
    EXPECT_EQ(journal.filter(QStringLiteral("Commence")).size(), 1);
    EXPECT_EQ(journal.count(QStringLiteral("Termine")), 1);
    EXPECT_EQ(ImprimanteEssai::Pages(pdf), 3);

    journal.clear();
    {
        TRecueilImpression recueil(p);
        p.BeginDoc();
        p.EndDoc();
        p.BeginDoc();
        p.Abort();
        EXPECT_FALSE(p.Printing());
    }
    EXPECT_EQ(journal.count(QStringLiteral("Termine")), 0);

    journal.clear();
    p.BeginDoc();
    p.EndDoc();
    p.BeginDoc();
    p.EndDoc();
    EXPECT_EQ(journal.count(QStringLiteral("Termine")), 2);
}

TEST_F(MarlPrinterTest, WithoutAColourFieldFontsPrintBlackOrWhite)
{
    const struct
    {
        int r, g, b;
        bool couleur;
        TColor attendu;
    } cas[] = {
        {255, 0, 0, false, clBlack},
        {255, 255, 153, false, clWhite},
        {200, 200, 0, false, clWhite},
        {199, 200, 0, false, clBlack},
        {0, 0, 0, false, clBlack},
        {255, 0, 0, true, RGBColor(255, 0, 0)},
        {255, 255, 153, true, RGBColor(255, 255, 153)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b << (c.couleur ? " couleur" : ""));
        Installe({QStringLiteral("P")}, QStringLiteral("P"), c.couleur);
        TMarlPrinter& p = ImprimanteCourante();
        p.BeginDoc();
        EXPECT_EQ(p.Color(), c.couleur);
        TFont f(QStringLiteral("Arial"), 12);
        f.SetColor(RGBColor(c.r, c.g, c.b));
        p.Canvas().SetFont(f);
        EXPECT_EQ(p.Canvas().PoliceAppliquee().Color(), c.attendu);
        // The printer's resolution, the point size kept.
        EXPECT_EQ(p.Canvas().PoliceAppliquee().PixelsPerInch(), 150);
        EXPECT_EQ(p.Canvas().PoliceAppliquee().Size(), 12);
        p.EndDoc();
    }
}

TEST_F(MarlPrinterTest, ADriverWithoutSettingsHasNoCopiesAndNoColour)
{
    ImprimanteEssai& b = Installe({QStringLiteral("P")}, QStringLiteral("P"), true);
    b.SansReglages << QStringLiteral("P");
    TMarlPrinter& p = ImprimanteCourante();
    EXPECT_EQ(Refus([&] { p.Copies(); }), SOperationNonSupportee);
    EXPECT_EQ(Refus([&] { p.SetCopies(2); }), SOperationNonSupportee);
    EXPECT_FALSE(p.Color());
    EXPECT_EQ(p.DeviceMode(), nullptr);
}

TEST_F(MarlPrinterTest, ThePrintDialogsApplyTheirChoicesToThePrinter)
{
    ImprimanteEssai& b = Installe({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("A"));
    TMarlPrinter& p = ImprimanteCourante();
    p.SetCopies(2);

    // Set-up: another printer, in landscape.
    b.Reponse = [](TDemandeDialogueImpression& d) {
        EXPECT_TRUE(d.Configuration);
        EXPECT_EQ(d.Imprimante, QStringLiteral("A"));
        EXPECT_EQ(d.Reglages.Copies, 2);
        d.Imprimante = QStringLiteral("B");
        d.Reglages.Paysage = true;
        return true;
    };
    EXPECT_TRUE(TSPrinterSetupDialog().Execute());
    EXPECT_EQ(p.PrinterIndex(), 1);
    ASSERT_NE(p.DeviceMode(), nullptr);
    EXPECT_TRUE(p.DeviceMode()->Paysage);
    EXPECT_GT(p.PageWidth(), p.PageHeight());

    // Print: three copies.
    TSPrintDialog impression;
    impression.Options = TPrintDialogOption::poPageNums;
    impression.MinPage = 1;
    impression.MaxPage = 9;
    b.Reponse = [](TDemandeDialogueImpression& d) {
        EXPECT_FALSE(d.Configuration);
        EXPECT_EQ(d.MaxPage, 9);
        EXPECT_TRUE(d.Options.testFlag(TPrintDialogOption::poPageNums));
        d.Copies = 3;
        d.PrintRange = TPrintRange::prPageNums;
        d.FromPage = 2;
        d.ToPage = 4;
        return true;
    };
    EXPECT_TRUE(impression.Execute());
    EXPECT_EQ(impression.Copies(), 3);
    EXPECT_EQ(p.Copies(), 3);
    EXPECT_EQ(impression.PrintRange, TPrintRange::prPageNums);
    EXPECT_EQ(impression.FromPage, 2);
    EXPECT_EQ(impression.ToPage, 4);

    // One copy back keeps the printer's own count; a cancel changes nothing.
    b.Reponse = [](TDemandeDialogueImpression& d) {
        d.Copies = 1;
        return true;
    };
    EXPECT_TRUE(impression.Execute());
    EXPECT_EQ(impression.Copies(), 3);
    b.Reponse = [](TDemandeDialogueImpression& d) {
        d.Imprimante = QStringLiteral("A");
        return false;
    };
    EXPECT_FALSE(impression.Execute());
    EXPECT_EQ(p.PrinterIndex(), 1);

    // The chosen printer and settings are the ones a job gets.
    p.BeginDoc();
    p.EndDoc();
    EXPECT_EQ(journal.filter(QStringLiteral("Commence")), QStringList{QStringLiteral("Commence B copies 3")});
}

// On a machine without any printer the system's printing offers a PDF file
// instead, as the desktop's other programs do: the print dialog asks for
// the file, and the jobs of one choice (one per respondent printed) do not
// overwrite each other.
TEST_F(MarlPrinterTest, WithoutAnyPrinterTheJobsGoToThePdfFileChosen)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    LibereImprimanteCourante();
    TMarlPrinter& p = ImprimanteCourante();
    EXPECT_EQ(p.Printers(), QStringList{QStringLiteral("Fichier PDF")});
    EXPECT_EQ(p.PrinterIndex(), 0);

    ScriptedFileDialogs fichiers;
    EXPECT_FALSE(TSPrintDialog().Execute()); // no file chosen: cancelled
    const QString pdf = tmp.filePath(QStringLiteral("fiches.pdf"));
    fichiers.Answer(pdf);
    ASSERT_TRUE(TSPrintDialog().Execute());
    for (int job = 0; job < 2; ++job) {
        p.BeginDoc();
        p.Canvas().TextOut(100, 100, QStringLiteral("Réponses de l'individu %1").arg(job + 1));
        p.EndDoc();
    }
    ASSERT_EQ(fichiers.Log().size(), 2);
    EXPECT_EQ(fichiers.Log()[1].Kind, TFileDialogKind::Save);
    EXPECT_EQ(ImprimanteEssai::Pages(pdf), 1);
    EXPECT_EQ(ImprimanteEssai::Pages(tmp.filePath(QStringLiteral("fiches-2.pdf"))), 1);
}

// Without a printer, a PDF file chosen for one print command serves that
// command's jobs only: a later command, with or without a print dialog,
// never writes into numbered copies of it; a name in a folder that does not
// exist fails its job and is not kept; the chooser opens in the study's
// folder. Commands are drawn from a seed (SAISIE_GRAINE, SAISIE_TOURS for a
// longer sweep); the program's event loop runs between commands.
TEST_F(MarlPrinterTest, APdfFileChosenServesItsOwnCommandOnly)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    const quint64 graine = tirage::Graine(8504u);
    const int tours = tirage::Tours(24);
    tirage::Annonce(graine, tours);
    std::mt19937 aleas(tirage::Germe32(graine));
    LibereImprimanteCourante();
    TMarlPrinter& p = ImprimanteCourante();
    const QString etude = tmp.filePath(QStringLiteral("etude"));
    ASSERT_TRUE(QDir().mkpath(etude));
    SetDossierImpression(etude);
    ScriptedFileDialogs fichiers;
    QStringList attendus; // files the commands chose and wrote, in order
    for (int c = 0; c < tours; ++c) {
        const bool dialogue = aleas() % 2 == 0;
        const bool absent = aleas() % 4 == 0;
        const int travaux = 1 + int(aleas() % 3);
        const QString dossier = absent ? tmp.filePath(QStringLiteral("absent")) : etude;
        const QString nom = dossier + QStringLiteral("/commande%1.pdf").arg(c);
        const QString trace = QStringLiteral("replay: %1; commande %2: %3, %4 travaux, dossier %5")
                                  .arg(QString::fromStdString(tirage::Rejoue(graine, tours)))
                                  .arg(c)
                                  .arg(dialogue ? QStringLiteral("dialogue") : QStringLiteral("direct"))
                                  .arg(travaux)
                                  .arg(absent ? QStringLiteral("absent") : QStringLiteral("présent"));
        SCOPED_TRACE(trace.toStdString());
        const qsizetype demandes = fichiers.Log().size();
        fichiers.Answer(nom);
        if (dialogue) {
            ASSERT_TRUE(TSPrintDialog().Execute());
        }
        for (int j = 1; j <= travaux; ++j) {
            const QString refus = Refus([&] {
                p.BeginDoc();
                p.Canvas().TextOut(100, 100, QStringLiteral("commande %1, travail %2").arg(c).arg(j));
                p.EndDoc();
            });
            if (absent) {
                // The first job fails on the name; each next one asks again
                // and is cancelled here.
                EXPECT_EQ(refus, SImprimanteIncorrecte) << j;
                continue;
            }
            ASSERT_EQ(refus, QStringLiteral("<accepté>")) << j;
            attendus << (j == 1 ? nom : dossier + QStringLiteral("/commande%1-%2.pdf").arg(c).arg(j));
        }
        // One question per command, plus one per job after a refused name.
        EXPECT_EQ(fichiers.Log().size() - demandes, absent ? travaux : 1);
        EXPECT_EQ(fichiers.Log().last().InitialDir, etude);
        EXPECT_EQ(fichiers.Pending(), 0);
        QCoreApplication::processEvents();
    }
    QStringList ecrits;
    for (const QString& f : QDir(etude).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        ecrits << etude + QLatin1Char('/') + f;
    attendus.sort();
    EXPECT_EQ(ecrits, attendus);
    EXPECT_FALSE(QDir(tmp.filePath(QStringLiteral("absent"))).exists());
    SetDossierImpression(QString());
}

// A PDF job writes only the file named, whole, and never what lies under
// the name: a link to the study's data file, a second name of it, a pipe, a
// folder, a read-only disk or a full one are refused with the reason, the
// data file and whatever was under the name as they were, no temporary file
// left and no ending message naming the file. Each job runs in a copy of
// the process given a deadline: a pipe opened the blocking way never
// returns.
TEST_F(MarlPrinterTest, APdfJobWritesTheFileNamedWholeOrNothing)
{
    const QString etude = tmp.filePath(QStringLiteral("etude"));
    ASSERT_TRUE(QDir().mkpath(etude));
    const QString donnees = etude + QStringLiteral("/ID.S001");
    const QByteArray octetsDonnees = QByteArrayLiteral("deux individus enregistrés\n");
    {
        QFile f(donnees);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octetsDonnees);
    }
    PetitDisque plein;
    PetitDisque lectureSeule(64, true);
    const QByteArray ancienPdf = QByteArrayLiteral("%PDF-1.4 ancien document\n");
    if (plein.Pret()) {
        QFile f(plein.Chemin(QStringLiteral("plein.pdf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ancienPdf);
        f.close();
        plein.Remplit();
    }
    struct Cas
    {
        const char* nom;
        QString chemin;
        std::function<bool()> prepare;
        const char* raison;
    };
    const QString lien = etude + QStringLiteral("/lien.pdf");
    const QString second = etude + QStringLiteral("/second.pdf");
    const QString tube = etude + QStringLiteral("/tube.pdf");
    const QString dossier = etude + QStringLiteral("/dossier.pdf");
    const std::vector<Cas> cas = {
        {"lien vers les données", lien, [&] { return FaitLienSymbolique(QStringLiteral("ID.S001"), lien); },
         "c'est un lien symbolique vers ID.S001"},
        {"second nom des données", second, [&] { return FaitLienPhysique(donnees, second); },
         "lien physique"},
        {"tube", tube, [&] { return FaitTube(tube); }, "c'est un tube nommé"},
        {"dossier", dossier, [&] { return QDir().mkpath(dossier); }, "c'est un dossier"},
        {"disque en lecture seule", lectureSeule.Chemin(QStringLiteral("lu.pdf")),
         [&] { return lectureSeule.Pret(); }, "lecture seulement"},
        {"disque plein", plein.Chemin(QStringLiteral("plein.pdf")), [&] { return plein.Pret(); },
         "Aucun espace disponible sur le périphérique"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (!c.prepare()) {
            // Only a disk of its own may be missing (no right to mount one).
            ASSERT_FALSE(plein.Pret() && lectureSeule.Pret()) << "cannot make the case";
            continue;
        }
        const QString avant = NatureNom(c.chemin);
        const QByteArray contenuAvant = Contenu(c.chemin);
        InstallePdf(c.chemin);
        const std::optional<QByteArray> issue = DansUnProcessus([&] {
            TMarlPrinter& p = ImprimanteCourante();
            const QString refus = Refus([&] {
                p.BeginDoc();
                p.Canvas().TextOut(100, 100, QStringLiteral("Réponses de l'individu 1"));
                p.EndDoc();
            });
            return (refus + QStringLiteral("\n") + p.DestinationDernierDocument()).toUtf8();
        });
        ASSERT_TRUE(issue.has_value()) << "the job waited past its bound";
        const QStringList lignes = QString::fromUtf8(*issue).split(QLatin1Char('\n'));
        ASSERT_EQ(lignes.size(), 2) << issue->constData();
        EXPECT_TRUE(lignes[0].contains(QFileInfo(c.chemin).fileName())) << qPrintable(lignes[0]);
        EXPECT_TRUE(lignes[0].contains(QString::fromUtf8(c.raison))) << qPrintable(lignes[0]);
        EXPECT_EQ(lignes[1], QString()) << "the ending message names a file not written";
        EXPECT_EQ(NatureNom(c.chemin), avant);
        EXPECT_EQ(Contenu(c.chemin), contenuAvant);
        EXPECT_EQ(Contenu(donnees), octetsDonnees);
        const QDir ici = QFileInfo(c.chemin).absoluteDir();
        EXPECT_EQ(ici.entryList({QStringLiteral("*.~new")}, QDir::AllEntries | QDir::Hidden), QStringList());
    }
    if (!plein.Pret())
        GTEST_SKIP() << qPrintable(plein.Raison());
}

// Without a printer, the file a print writes is a PDF by its name too: a
// name whose last dot is no ".pdf" gets one, and replacing a file of the
// name so made is asked first. The numbered files of a command's later jobs
// are names the operator never saw: one of them already there is not
// replaced, the job is refused saying so, and the earlier jobs stay written.
TEST_F(MarlPrinterTest, APrintToAFileWritesAPdfAndReplacesOnlyWhatTheOperatorAgreedTo)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    LibereImprimanteCourante();
    TMarlPrinter& p = ImprimanteCourante();
    ScriptedFileDialogs fichiers;
    ScriptedMessageBoxes boites;
    const auto imprime = [&] {
        return Refus([&] {
            p.BeginDoc();
            p.Canvas().TextOut(100, 100, QStringLiteral("Réponses"));
            p.EndDoc();
        });
    };

    const QString mars = tmp.filePath(QStringLiteral("rapport.mars"));
    fichiers.Answer(mars);
    ASSERT_TRUE(TSPrintDialog().Execute());
    EXPECT_EQ(imprime(), QStringLiteral("<accepté>"));
    EXPECT_FALSE(QFileInfo::exists(mars));
    EXPECT_EQ(ImprimanteEssai::Pages(mars + QStringLiteral(".pdf")), 1);
    EXPECT_TRUE(p.DestinationDernierDocument().contains(QStringLiteral("rapport.mars.pdf")));
    EXPECT_EQ(boites.Log().size(), 0);
    QCoreApplication::processEvents();

    // The name made is there now: replacing it is asked, and a "no" prints nothing.
    const QByteArray imprime1 = Contenu(mars + QStringLiteral(".pdf"));
    fichiers.Answer(mars);
    boites.Answer(IDNO);
    EXPECT_FALSE(TSPrintDialog().Execute());
    ASSERT_EQ(boites.Texts().size(), 1);
    EXPECT_EQ(boites.Texts()[0],
              QStringLiteral("Le fichier rapport.mars.pdf existe déjà. Voulez-vous l'écraser ?"));
    EXPECT_EQ(Contenu(mars + QStringLiteral(".pdf")), imprime1);
    QCoreApplication::processEvents();

    const QString fiches = tmp.filePath(QStringLiteral("fiches.pdf"));
    const QString fiches2 = tmp.filePath(QStringLiteral("fiches-2.pdf"));
    const QByteArray ancien = QByteArrayLiteral("%PDF-1.4 une commande plus ancienne\n");
    {
        QFile f(fiches2);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ancien);
    }
    fichiers.Answer(fiches);
    ASSERT_TRUE(TSPrintDialog().Execute());
    EXPECT_EQ(imprime(), QStringLiteral("<accepté>"));
    const QString refus = imprime();
    EXPECT_TRUE(refus.startsWith(QStringLiteral("Le fichier %1 existe déjà et n'est pas remplacé")
                                     .arg(QDir::toNativeSeparators(fiches2))))
        << qPrintable(refus);
    EXPECT_EQ(Contenu(fiches2), ancien);
    EXPECT_EQ(ImprimanteEssai::Pages(fiches), 1);
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("*.~new")}, QDir::AllEntries | QDir::Hidden),
              QStringList());
}

// Without a printer, the PDF file chosen is looked at before anything is
// printed: a name that is a link (to the study's data file), a second name
// of a file, a pipe or a folder is refused there, saying what it is and
// where it leads, and the chooser comes back in its folder for another
// name; a regular file is replaced only once the operator said yes to
// replacing it, by its name. What the names lead to stays as it was.
TEST_F(MarlPrinterTest, APdfNameChosenIsRefusedWhenItIsNotAFileOfItsOwn)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    const QString etude = tmp.filePath(QStringLiteral("etude"));
    ASSERT_TRUE(QDir().mkpath(etude));
    const QString donnees = etude + QStringLiteral("/ID.S001");
    const QByteArray octetsDonnees = QByteArrayLiteral("deux individus enregistrés\n");
    {
        QFile f(donnees);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octetsDonnees);
    }
    SetDossierImpression(etude);
    struct Cas
    {
        const char* nom;
        std::function<bool(const QString&)> fait;
        const char* refus; // what the operator is told, "%1" the name
    };
    const Cas cas[] = {
        {"lien.pdf", [](const QString& c) { return FaitLienSymbolique(QStringLiteral("ID.S001"), c); },
         "Le fichier lien.pdf n'est pas remplacé : c'est un lien symbolique vers ID.S001, qui n'est pas "
         "touché. Choisissez un autre nom de fichier PDF."},
        {"second.pdf", [&](const QString& c) { return FaitLienPhysique(donnees, c); },
         "Le fichier second.pdf n'est pas remplacé : c'est un second nom de ID.S001 (lien physique), qui "
         "n'est pas touché. Choisissez un autre nom de fichier PDF."},
        {"tube.pdf", [](const QString& c) { return FaitTube(c); },
         "Le fichier tube.pdf n'est pas remplacé : c'est un tube nommé, pas un fichier. Choisissez un autre "
         "nom de fichier PDF."},
        {"dossier.pdf", [](const QString& c) { return QDir().mkdir(c); },
         "Le fichier dossier.pdf n'est pas remplacé : c'est un dossier. Choisissez un autre nom de fichier "
         "PDF."},
    };
    LibereImprimanteCourante();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = etude + QLatin1Char('/') + QString::fromUtf8(c.nom);
        ASSERT_TRUE(c.fait(chemin));
        const QString avant = NatureNom(chemin);
        ScriptedFileDialogs fichiers;
        ScriptedMessageBoxes boites;
        fichiers.Answer(chemin);
        // The chooser again: cancelled.
        EXPECT_FALSE(TSPrintDialog().Execute());
        EXPECT_EQ(boites.Texts(), QStringList{QString::fromUtf8(c.refus)});
        ASSERT_EQ(fichiers.Log().size(), 2);
        EXPECT_EQ(fichiers.Log()[1].InitialDir, etude);
        EXPECT_EQ(fichiers.Log()[1].FileName, QString::fromUtf8(c.nom));
        EXPECT_EQ(NatureNom(chemin), avant);
        EXPECT_EQ(Contenu(donnees), octetsDonnees);
        QCoreApplication::processEvents();
    }

    // A regular file: replaced once the operator agreed, by its name.
    const QString ancien = etude + QStringLiteral("/ancien.pdf");
    {
        QFile f(ancien);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 ancien\n");
    }
    ScriptedFileDialogs fichiers;
    ScriptedMessageBoxes boites;
    fichiers.Answer(ancien);
    boites.Answer(IDYES);
    ASSERT_TRUE(TSPrintDialog().Execute());
    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral("Le fichier ancien.pdf existe déjà. Voulez-vous l'écraser ?")});
    TMarlPrinter& p = ImprimanteCourante();
    EXPECT_EQ(Refus([&] {
                  p.BeginDoc();
                  p.Canvas().TextOut(100, 100, QStringLiteral("Réponses"));
                  p.EndDoc();
              }),
              QStringLiteral("<accepté>"));
    EXPECT_EQ(ImprimanteEssai::Pages(ancien), 1);
    EXPECT_EQ(Contenu(donnees), octetsDonnees);
    SetDossierImpression(QString());
}

// The numbered files of a command's later jobs are names the program made:
// whatever lies under one of them (a link to the study's data file, a
// second name of it, a pipe, a folder) is not written through nor waited
// on; the job is refused saying what the name is, the first job's file
// stays whole, and the ending message names no file.
TEST_F(MarlPrinterTest, ALaterJobsNumberedNameIsNeverWrittenThrough)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    const QString etude = tmp.filePath(QStringLiteral("etude"));
    ASSERT_TRUE(QDir().mkpath(etude));
    const QString donnees = etude + QStringLiteral("/ID.S001");
    const QByteArray octetsDonnees = QByteArrayLiteral("deux individus enregistrés\n");
    {
        QFile f(donnees);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octetsDonnees);
    }
    struct Cas
    {
        const char* nom;
        std::function<bool(const QString&)> fait;
        const char* raison;
    };
    const Cas cas[] = {
        {"lien", [](const QString& c) { return FaitLienSymbolique(QStringLiteral("ID.S001"), c); },
         "c'est un lien symbolique vers ID.S001, qui n'est pas touché"},
        {"second", [&](const QString& c) { return FaitLienPhysique(donnees, c); },
         "c'est un second nom de ID.S001 (lien physique)"},
        {"tube", [](const QString& c) { return FaitTube(c); }, "c'est un tube nommé"},
        {"dossier", [](const QString& c) { return QDir().mkdir(c); }, "c'est un dossier"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString premier = etude + QLatin1Char('/') + QString::fromUtf8(c.nom) + QStringLiteral(".pdf");
        const QString numerote =
            etude + QLatin1Char('/') + QString::fromUtf8(c.nom) + QStringLiteral("-2.pdf");
        ASSERT_TRUE(c.fait(numerote));
        const QString avant = NatureNom(numerote);
        const std::optional<QByteArray> issue = DansUnProcessus([&] {
            LibereImprimanteCourante();
            TMarlPrinter& p = ImprimanteCourante();
            ScriptedFileDialogs fichiers;
            fichiers.Answer(premier);
            if (!TSPrintDialog().Execute())
                return QByteArray("cancelled");
            QStringList dits;
            for (int job = 1; job <= 2; ++job)
                dits << Refus([&] {
                    p.BeginDoc();
                    p.Canvas().TextOut(100, 100, QStringLiteral("Réponses de l'individu %1").arg(job));
                    p.EndDoc();
                }) << p.DestinationDernierDocument();
            return dits.join(QLatin1Char('\n')).toUtf8();
        });
        ASSERT_TRUE(issue.has_value()) << "the job waited past its bound";
        const QStringList dits = QString::fromUtf8(*issue).split(QLatin1Char('\n'));
        ASSERT_EQ(dits.size(), 4) << issue->constData();
        EXPECT_EQ(dits[0], QStringLiteral("<accepté>"));
        EXPECT_TRUE(
            dits[2].startsWith(QStringLiteral("Impossible d'imprimer dans le fichier %1 : %2")
                                   .arg(QDir::toNativeSeparators(numerote), QString::fromUtf8(c.raison))))
            << qPrintable(dits[2]);
        EXPECT_EQ(dits[3], QString()) << "the ending message names a file not written";
        EXPECT_EQ(ImprimanteEssai::Pages(premier), 1);
        EXPECT_EQ(NatureNom(numerote), avant);
        EXPECT_EQ(Contenu(donnees), octetsDonnees);
        EXPECT_EQ(QDir(etude).entryList({QStringLiteral("*.~new")}, QDir::AllEntries | QDir::Hidden),
                  QStringList());
    }
}

// A file that appears under the name while a job prints (another command,
// another program) was never agreed to be replaced: the job fails saying
// so, and that file keeps its bytes.
TEST_F(MarlPrinterTest, AFileThatAppearsUnderTheNameDuringAJobIsNotReplaced)
{
    const QString pdf = tmp.filePath(QStringLiteral("fiche.pdf"));
    InstallePdf(pdf);
    TMarlPrinter& p = ImprimanteCourante();
    const QByteArray autre = QByteArrayLiteral("%PDF-1.4 le document d'un autre\n");
    const QString refus = Refus([&] {
        p.BeginDoc();
        p.Canvas().TextOut(100, 100, QStringLiteral("Réponses de l'individu 1"));
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(autre);
        f.close();
        p.EndDoc();
    });
    EXPECT_TRUE(refus.startsWith(
        QStringLiteral("Impossible d'imprimer dans le fichier %1 : ").arg(QDir::toNativeSeparators(pdf))))
        << qPrintable(refus);
    EXPECT_EQ(p.DestinationDernierDocument(), QString());
    EXPECT_EQ(Contenu(pdf), autre);
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("*.~new")}, QDir::AllEntries | QDir::Hidden),
              QStringList());
}

// A printer's print dialog with "print to file" ticked gives a file name:
// it is looked at as the PDF chooser's own (a link, a second name, a pipe,
// a folder refused, the operator told why), and the command's jobs write
// it as a PDF, through a temporary renamed once whole, instead of going to
// the printer; a full disk is told as a failure, nothing left under the
// name.
TEST_F(MarlPrinterTest, APrintersPrintToFileWritesThePdfNamedThereAsThePdfChooserDoes)
{
    const QString etude = tmp.filePath(QStringLiteral("etude"));
    ASSERT_TRUE(QDir().mkpath(etude));
    const QString donnees = etude + QStringLiteral("/ID.S001");
    const QByteArray octetsDonnees = QByteArrayLiteral("deux individus enregistrés\n");
    {
        QFile f(donnees);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octetsDonnees);
    }
    const QString imprimante = QStringLiteral("Imprimante du bureau");
    const std::unique_ptr<TPrinterBackend> qt = CreeImprimanteQt();
    const auto imprime = [&](const QString& texte) {
        QPagedPaintDevice* feuille = nullptr;
        if (const QString refus =
                Refus([&] { feuille = qt->Commence(imprimante, nullptr, QStringLiteral("Fiches")); });
            refus != QStringLiteral("<accepté>"))
            return refus;
        if (feuille == nullptr)
            return QStringLiteral("<pas de travail>");
        const QString destination = qt->Destination();
        {
            QPainter p(feuille);
            p.drawText(100, 100, texte);
        }
        const QString refus = Refus([&] { qt->Termine(); });
        return refus == QStringLiteral("<accepté>") ? destination : refus;
    };

    struct Cas
    {
        const char* nom;
        std::function<bool(const QString&)> fait;
        const char* raison;
    };
    const Cas cas[] = {
        {"lien.pdf", [](const QString& c) { return FaitLienSymbolique(QStringLiteral("ID.S001"), c); },
         "c'est un lien symbolique vers ID.S001"},
        {"second.pdf", [&](const QString& c) { return FaitLienPhysique(donnees, c); }, "lien physique"},
        {"tube.pdf", [](const QString& c) { return FaitTube(c); }, "c'est un tube nommé"},
        {"dossier.pdf", [](const QString& c) { return QDir().mkdir(c); }, "c'est un dossier"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = etude + QLatin1Char('/') + QString::fromUtf8(c.nom);
        ASSERT_TRUE(c.fait(chemin));
        const QString avant = NatureNom(chemin);
        ScriptedMessageBoxes boites;
        EXPECT_FALSE(qt->PrendFichierDuDialogue(chemin));
        ASSERT_EQ(boites.Texts().size(), 1);
        EXPECT_TRUE(boites.Texts()[0].startsWith(
            QStringLiteral("Le fichier %1 n'est pas remplacé : ").arg(QString::fromUtf8(c.nom))))
            << qPrintable(boites.Texts()[0]);
        EXPECT_TRUE(boites.Texts()[0].contains(QString::fromUtf8(c.raison))) << qPrintable(boites.Texts()[0]);
        EXPECT_TRUE(boites.Texts()[0].endsWith(QStringLiteral("Choisissez un autre nom de fichier PDF.")));
        EXPECT_EQ(NatureNom(chemin), avant);
        EXPECT_EQ(Contenu(donnees), octetsDonnees);
    }

    // A name accepted: named as a PDF, each job of the command a whole file,
    // the ending message's file the one written.
    ASSERT_TRUE(qt->PrendFichierDuDialogue(etude + QStringLiteral("/fiches")));
    EXPECT_EQ(imprime(QStringLiteral("individu 1")), etude + QStringLiteral("/fiches.pdf"));
    EXPECT_EQ(imprime(QStringLiteral("individu 2")), etude + QStringLiteral("/fiches-2.pdf"));
    EXPECT_EQ(ImprimanteEssai::Pages(etude + QStringLiteral("/fiches.pdf")), 1);
    EXPECT_EQ(ImprimanteEssai::Pages(etude + QStringLiteral("/fiches-2.pdf")), 1);
    EXPECT_EQ(Contenu(donnees), octetsDonnees);

    PetitDisque plein;
    if (!plein.Pret())
        GTEST_SKIP() << qPrintable(plein.Raison());
    plein.Remplit();
    QCoreApplication::processEvents(); // the command is over: its file is forgotten
    const QString surPlein = plein.Chemin(QStringLiteral("fiches.pdf"));
    ASSERT_TRUE(qt->PrendFichierDuDialogue(surPlein));
    const QString dit = imprime(QStringLiteral("individu 1"));
    EXPECT_TRUE(dit.contains(QStringLiteral("fiches.pdf")) &&
                dit.contains(QStringLiteral("Aucun espace disponible")))
        << qPrintable(dit);
    EXPECT_EQ(NatureNom(surPlein), NatureNom(plein.Chemin(QStringLiteral("absent"))));
    EXPECT_EQ(
        QDir(plein.Chemin(QString())).entryList({QStringLiteral("*.~new")}, QDir::AllEntries | QDir::Hidden),
        QStringList());
}
