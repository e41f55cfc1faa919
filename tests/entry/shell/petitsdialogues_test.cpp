// The main window's small dialogs: the about box, the random generation
// dialog and command, the send screen and its archive, the folder browser.
#include "fenetresfixture.h"
#include "pilotemodal.h"
#include "support/compagnons.h"
#include "support/ecrivains.h"

#include "entry/screens/tdlgparcour.h"
#include "entry/shell/tapropos7.h"
#include "entry/shell/tecransend.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tgenerationaleatoire.h"
#include "entry/shell/tmarlovcsplitter.h"
#include "platform/exception.h"
#include "platform/shellopen.h"
#include "respondents/tvultarsaisie.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include <zip.h>

namespace {

using PetitsDialogues = FenetresTest;

// Entry names of an archive, in their order.
QStringList EntreesArchive(const QString& archive)
{
    // The names come back in index order, so callers can check the packing order as well as the
    // content. An archive that cannot be opened gives an empty list, which fails a comparison
    // instead of crashing the test.
    QStringList noms;
    int erreur = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &erreur);
    if (z == nullptr)
        return noms;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        noms << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    // The archive was only read, so it is released without writing anything back.
    zip_discard(z);
    return noms;
}

TEST_F(PetitsDialogues, AboutBoxShowsTheVersionAndHidesSupportWithoutHelp)
{
    TAPropos7 propos;
    PiloteModal pilote;
    QString version;
    // Starts at true so that the check for false below can only pass if the step ran and read the
    // button.
    bool support = true;
    // The step has to be queued before the dialog opens: the modal call below returns only once
    // the dialog is closed, and the pilot's timer runs the step from inside that dialog's event
    // loop.
    pilote.Puis([&](QDialog& d) {
        version = d.findChild<QLabel*>(QStringLiteral("Label7"))->text();
        support = d.findChild<QPushButton*>(QStringLiteral("ImgSup"))->isVisible();
        PiloteModal::Clique("ImgOk")(d);
    });
    propos.ExecuteModalKey(QString(), QStringLiteral("Saisie"));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Version :  \\d+\\.\\d+\\.\\d+\\.\\d+ - \\d\\d/\\d\\d/\\d{4} "
                                          "\\d\\d:\\d\\d:\\d\\d$"))
            .match(version)
            .hasMatch())
        << version.toStdString();
    EXPECT_FALSE(support);
    EXPECT_EQ(propos.windowTitle(), QStringLiteral("Saisie"));
    // A step still waiting here would mean that the dialog never came up, and that the values read
    // in it are only their initial ones.
    EXPECT_EQ(pilote.Restantes(), 0);
}

// Which word file the generation draws from, by what the folder holds and
// what the user picks.
TEST_F(PetitsDialogues, GenerationWordFileFollowsTheChoiceThenTheDefaultFile)
{
    // The trailing slash matters: file names are appended directly to this path, here and in the
    // expected results.
    const QString rep = Chemin(QStringLiteral("mots/"));
    Ecrit(rep + QStringLiteral("Prenom.txt"));
    Ecrit(rep + QStringLiteral("Villes.txt"));
    // Outside the listed folder, so the combo box cannot offer it and only the file button can
    // lead to it.
    const QString ailleurs = Chemin(QStringLiteral("ailleurs/Metiers.txt"));
    Ecrit(ailleurs);

    struct Cas
    {
        // One run of the dialog: the folder given to Execute, the step that answers it, then the
        // FichierTxt and the return value expected afterwards.
        const char* nom;
        QString dossier;
        std::function<void(QDialog&)> etape;
        QString attendu;
        bool resultat;
    };
    // The index counts the "Défaut" entry as 0, so with Prenom at 1 and Villes at 2, choisit(2)
    // picks Villes.txt. The index is captured by value because the returned step runs long after
    // this call has ended.
    const auto choisit = [](int index) {
        return [index](QDialog& d) {
            d.findChild<QComboBox*>(QStringLiteral("CBtxt"))->setCurrentIndex(index);
            PiloteModal::Clique("OKBtn")(d);
        };
    };
    // FichierTxt is checked whatever the outcome: the cancelled case returns false and still
    // leaves Prenom.txt there, while the case without a folder returns true with an empty name.
    const QList<Cas> cas = {
        {"cancelled, default entry", rep, PiloteModal::Clique("CancelBtn"),
         rep + QStringLiteral("Prenom.txt"), false},
        {"a listed word file", rep, choisit(2), rep + QStringLiteral("Villes.txt"), true},
        {"a file picked with the button", rep,
         [&](QDialog& d) {
             // The answer must be in place before the click, because the click is what asks for
             // the file.
             dialogues.Answer(ailleurs);
             QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("OvcAttachedButton2")),
                               Qt::LeftButton);
             PiloteModal::Clique("OKBtn")(d);
         },
         ailleurs, true},
        {"no folder", QString(), PiloteModal::Clique("OKBtn"), QString(), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TGenerationaleatoire g;
        PiloteModal pilote;
        QStringList offerts;
        // The entries are read before the case's own step runs, since that step closes the dialog.
        pilote.Puis([&](QDialog& d) {
            auto* liste = d.findChild<QComboBox*>(QStringLiteral("CBtxt"));
            for (int i = 0; i < liste->count(); ++i)
                offerts << liste->itemText(i);
            c.etape(d);
        });
        EXPECT_EQ(g.Execute(c.dossier), c.resultat);
        EXPECT_EQ(g.FichierTxt, c.attendu);
        // Only the first three entries are compared, which fixes the default entry in front and
        // the word files after it, shown without their extension.
        if (!c.dossier.isEmpty())
            EXPECT_EQ(offerts.mid(0, 3), (QStringList{QStringLiteral("Défaut"), QStringLiteral("Prenom"),
                                                      QStringLiteral("Villes")}));
        else
            EXPECT_TRUE(offerts.isEmpty());
    }
    // The picker's patterns match text files and then anything.
    ASSERT_EQ(dialogues.Log().size(), 1);
    EXPECT_EQ(dialogues.Log()[0].Filter, QStringLiteral("Fichier texte (*.txt)|*.txt|Tous (*.*)|*.*"));
}

TEST_F(PetitsDialogues, CancelledGenerationStillShowsTheNextRespondent)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
    const QString nom = ChangeFileExt(p, QString());
    // With two respondents stored, the next one to enter is number 3, the number expected in the
    // status text below.
    etudedemo::StockeIndividus(nom, 2);
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
    auto* statut = f.findChild<QLabel*>(QStringLiteral("PaBasGauche"));
    ASSERT_NE(statut, nullptr);
    // Emptied so that the text found at the end can only have been set by the command under test.
    statut->clear();
    // Read after the opening, so that a difference at the end can only come from the cancelled
    // command.
    const QByteArray avant = Lit(nom + QStringLiteral(".S001"));

    PiloteModal pilote;
    pilote.Puis(PiloteModal::Clique("CancelBtn"));
    f.Gnrationalatoire1Click();
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("Generationaleatoire")});
    EXPECT_EQ(statut->text(), QStringLiteral("Saisie en cours de l'individu 3"));
    EXPECT_EQ(Lit(nom + QStringLiteral(".S001")), avant);
}

TEST_F(PetitsDialogues, QuestionTreeSelectsTheCurrentQuestionOnlyWhenShown)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
    auto* arbre = f.findChild<QTreeWidget*>(QStringLiteral("VST"));
    auto* separation = f.findChild<TMarlOvcSplitter*>(QStringLiteral("OvcSplitterListe_Question"));
    ASSERT_NE(arbre, nullptr);
    ASSERT_NE(separation, nullptr);
    // toInt gives 0 for an item without a number, so a question number of 0 would let the last
    // comparison pass for nothing.
    ASSERT_GT(f.Question(), 0);

    // At position 0 the splitter leaves no room for the tree, which is the "not shown" case. The
    // selection is then cleared, so one found after AchangeDeQuestion would be its doing.
    separation->SetPosition(0);
    arbre->clearSelection();
    f.AchangeDeQuestion();
    EXPECT_TRUE(arbre->selectedItems().isEmpty());

    separation->SetPosition(200);
    f.AchangeDeQuestion();
    // Lines are shown whole, scrolled rather than cut with "…".
    f.show();
    // sizeHintForColumn is protected in QTreeView but public in its base class, hence the cast.
    // The call is virtual and still reaches the tree's own computation.
    EXPECT_GE(arbre->columnWidth(0), static_cast<QAbstractItemView*>(arbre)->sizeHintForColumn(0));
    ASSERT_EQ(arbre->selectedItems().size(), 1);
    // Each line carries its question number under Qt::UserRole, and that number ties the selected
    // line to the form's current question.
    EXPECT_EQ(arbre->selectedItems()[0]->data(0, Qt::UserRole).toInt(), f.Question());
}

class EcranEnvoi : public FenetresTest
{
protected:
    // Both helpers only build paths in the same "envoi" folder. They create nothing, so each test
    // writes the files it needs.
    QString Donnees() const { return Chemin(QStringLiteral("envoi/ETUDE.S001")); }
    QString Dans(const char* nom) const
    {
        return Chemin(QStringLiteral("envoi/") + QString::fromLatin1(nom));
    }
};

TEST_F(EcranEnvoi, ArchivesTheAnswerFilesInOrderAndShowsTheSteps)
{
    // The files are created in another order than the one expected in the archive: e2 comes before
    // fge here and after it there, so the order is the packing's own. AUTRE.htm does not bear the
    // study's name and must stay out. ETUDE.zip holds plain text, not a real archive.
    for (const char* f : {"ETUDE.S001", "ETUDE.P", "ETUDE.e2", "ETUDE.fge", "ETUDE_constats.htm", "ETUDE.htm",
                          "AUTRE.htm", "ETUDE.zip"})
        Ecrit(Dans(f), QByteArray(f) + QByteArray(200, 'a'));

    QString adresse = QStringLiteral("x");
    QString piece;
    bool lienVisible = true;
    QString entete;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        lienVisible = d.findChild<QLabel*>(QStringLiteral("OvcURL1"))->isVisible();
        piece = d.findChild<QLineEdit*>(QStringLiteral("EPieceJointe"))->text();
        entete = d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        PiloteModal::Clique("BtnOk")(d);
    });
    TEcranSend ecran;
    // The empty first argument is the mail address, and without one the link stays hidden. The
    // ninth argument, "Merci !", is the one that Label1 must show.
    EXPECT_TRUE(ecran.Execute(QString(), Donnees(), QStringLiteral("revoir"), QStringLiteral("aide"),
                              QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("12"),
                              QStringLiteral("11"), QStringLiteral("Merci !"),
                              QStringLiteral("Pour nous envoyer")));
    EXPECT_FALSE(lienVisible);
    EXPECT_EQ(piece, Dans("ETUDE.zip"));
    EXPECT_EQ(entete, QStringLiteral("Merci !"));
    // The older archive was replaced, not added to.
    EXPECT_EQ(EntreesArchive(Dans("ETUDE.zip")),
              (QStringList{QStringLiteral("ETUDE.S001"), QStringLiteral("ETUDE.P"),
                           QStringLiteral("ETUDE.fge"), QStringLiteral("ETUDE.e2"),
                           QStringLiteral("ETUDE.htm"), QStringLiteral("ETUDE_constats.htm")}));
}

TEST_F(EcranEnvoi, MailLinkOpensThroughTheDesktopAndReturningIsFalse)
{
    // Both files are needed: without the questionnaire, Execute throws before the screen appears.
    Ecrit(Donnees());
    Ecrit(Dans("ETUDE.P"));
    QString ouvert;
    // Takes the place of the desktop: it notes the target and reports success, so no mail program
    // starts.
    ShellOpen::SetHandler([&](const QString& cible, const QString&) {
        ouvert = cible;
        return true;
    });
    PiloteModal pilote;
    bool lienVisible = false;
    pilote.Puis([&](QDialog& d) {
        auto* lien = d.findChild<QLabel*>(QStringLiteral("OvcURL1"));
        lienVisible = lien->isVisible();
        // Emitting the signal stands for a click on the link, whatever the position of its text in
        // the label.
        emit lien->linkActivated(QStringLiteral("mailto:enquete@exemple.fr"));
        PiloteModal::Clique("BtnRetour")(d);
    });
    TEcranSend ecran;
    EXPECT_FALSE(
        ecran.Execute(QStringLiteral("enquete@exemple.fr"), Donnees(), {}, {}, {}, {}, {}, {}, {}, {}));
    // The handler refers to a local variable of this test and would outlive it, so it must be
    // removed before the test returns.
    ShellOpen::SetHandler({});
    EXPECT_TRUE(lienVisible);
    EXPECT_EQ(ouvert, QStringLiteral("mailto:enquete@exemple.fr"));
}

// A study folder that came from elsewhere may hold names like its own
// that are not its files: a link to a secret beside it, a second name of
// another study's file, a pipe. The archive the respondent mails packs its
// regular files only, never what those lead to, and the screen names what
// it left out. A pipe is not waited on: the screen runs in a copy of the
// process with a deadline.
TEST_F(EcranEnvoi, ThePackOnlyHoldsTheStudysOwnFilesAndNamesWhatItLeftOut)
{
    Ecrit(Donnees(), QByteArrayLiteral("réponses"));
    Ecrit(Dans("ETUDE.P"), QByteArrayLiteral("questionnaire"));
    Ecrit(Chemin(QStringLiteral("secret/id_key")), QByteArrayLiteral("CLE PRIVEE"));
    Ecrit(Chemin(QStringLiteral("autre/AUTRE.S001")), QByteArrayLiteral("une autre étude"));
    // The target is relative to the folder of the link, so it leads from envoi/ to secret/id_key.
    // The message expected below quotes it as written, not as an absolute path.
    ASSERT_TRUE(FaitLienSymbolique(QStringLiteral("../secret/id_key"), Dans("ETUDE_rapport.htm")));
    // The data file of the other study now has two names, and seen from ETUDE.e2 that makes "1
    // autre(s) nom(s)".
    ASSERT_TRUE(FaitLienPhysique(Chemin(QStringLiteral("autre/AUTRE.S001")), Dans("ETUDE.e2")));
    ASSERT_TRUE(FaitTube(Dans("ETUDE.fge")));
    // The child works on the same files but on its own copy of the memory, so the label text can
    // only come back through the returned bytes. No value at all means that the deadline passed.
    const std::optional<QByteArray> issue = DansUnProcessus([&] {
        QString laisses;
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto* l = d.findChild<QLabel*>(QStringLiteral("Label8"));
            laisses = l->isVisibleTo(&d) ? l->text() : QString();
            PiloteModal::Clique("BtnOk")(d);
        });
        try {
            TEcranSend ecran;
            ecran.Execute(QString(), Donnees(), {}, {}, {}, {}, {}, {}, {}, {});
        } catch (const Exception& e) {
            // A failure travels the same way as the label text, so the checks below print its
            // message instead of losing it with the child.
            return e.Message().toUtf8();
        }
        return laisses.toUtf8();
    });
    ASSERT_TRUE(issue.has_value()) << "the screen waited past its bound";
    EXPECT_EQ(EntreesArchive(Dans("ETUDE.zip")),
              (QStringList{QStringLiteral("ETUDE.S001"), QStringLiteral("ETUDE.P")}));
    QFile archive(Dans("ETUDE.zip"));
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    EXPECT_FALSE(archive.readAll().contains("CLE PRIVEE"));
    const QString dit = QString::fromUtf8(*issue);
    EXPECT_TRUE(dit.startsWith(QStringLiteral("Ces fichiers ne sont pas dans l'archive :"))) << qPrintable(dit);
    for (const char* nom : {"ETUDE_rapport.htm : c'est un lien symbolique vers ../secret/id_key",
                            "ETUDE.e2 : ce fichier porte aussi 1 autre(s) nom(s)", "ETUDE.fge : c'est un tube"})
        EXPECT_TRUE(dit.contains(QString::fromUtf8(nom))) << nom << "\n" << qPrintable(dit);
}

// The archive's own name may hold anything a study folder came with (a
// link to another study's data file, a second name of it, a pipe, a
// folder), or lie on a read-only or full disk: the archive is then not
// made, the failure names it and why, and nothing under its name or
// elsewhere changes; nothing waits.
TEST(ArchiveEnvoi, TheArchiveIsWrittenWholeUnderItsOwnNameOrNotAtAll)
{
    // The callback is run on the archive paths this helper prepares. It hands back the message of
    // the failure, or an empty string when the archive was written.
    const FormesHostiles formes(QStringLiteral("ETUDE.zip"));
    formes.Verifie([&](const QString& archive) {
        try {
            EcritArchiveEnvoi(archive, {formes.Donnees()});
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    });
}

TEST_F(EcranEnvoi, AMissingQuestionnaireFailsBeforeTheScreenAndLeavesNoArchive)
{
    // Only the data file is written. The missing ETUDE.P is what makes Execute throw.
    Ecrit(Donnees());
    PiloteModal pilote;
    TEcranSend ecran;
    EXPECT_THROW(ecran.Execute(QStringLiteral("a@b.fr"), Donnees(), {}, {}, {}, {}, {}, {}, {}, {}),
                 Exception);
    EXPECT_TRUE(pilote.Vus.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Dans("ETUDE.zip")));
}

TEST_F(PetitsDialogues, FolderBrowserIgnoresABadFolderAndCreatesOne)
{
    // Cleaned so that the path can be compared as text with those the dialog returns.
    const QString base = QDir::cleanPath(Chemin(QStringLiteral("racine")));
    // Created in the order b, a, whereas the list is expected as "..", "a", "b": the dialog sorts
    // its folders. The first mkpath also creates the base folder.
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/b")));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/a")));

    {
        TDlgParcour parcour;
        PiloteModal pilote;
        QStringList dossiers;
        bool creer = true;
        pilote.Puis([&](QDialog& d) {
            auto* liste = d.findChild<QListWidget*>(QStringLiteral("DLBRepertoire"));
            for (int i = 0; i < liste->count(); ++i)
                dossiers << liste->item(i)->text();
            creer = d.findChild<QPushButton*>(QStringLiteral("Button1"))->isVisible();
            PiloteModal::Clique("OKBtn")(d);
        });
        // This sets the folder to fall back on: the one given to Execute2 does not exist, so the
        // dialog stays on the base folder and returns it.
        parcour.ChangeDossier(base);
        EXPECT_EQ(parcour.Execute2(base + QStringLiteral("/absent"), false), base);
        EXPECT_EQ(dossiers, (QStringList{QStringLiteral(".."), QStringLiteral("a"), QStringLiteral("b")}));
        EXPECT_FALSE(creer);
    }
    {
        TDlgParcour parcour;
        PiloteModal pilote;
        QString propose;
        bool parcourir = true;
        // Three steps for two dialogs: the browser asks for a new folder, the name dialog is
        // filled in and accepted, then the browser, active again, is accepted in its turn.
        pilote
            .Puis([](QDialog& d) {
                // Queued, so that the step ends before the name dialog runs.
                QMetaObject::invokeMethod(d.findChild<QPushButton*>(QStringLiteral("Button1")), "click",
                                          Qt::QueuedConnection);
            })
            .Puis([&](QDialog& d) {
                propose = d.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text();
                parcourir = d.findChild<QToolButton*>(QStringLiteral("SBtnPar"))->isVisible();
                // Neither "Nouveau" nor "Sous" exists yet, so accepting this name has to create
                // both levels.
                PiloteModal::Tape("Edit1", base + QStringLiteral("/Nouveau/Sous"), "OKBtn")(d);
            })
            .Puis(PiloteModal::Clique("OKBtn"));
        EXPECT_EQ(parcour.Execute2(base, true), base + QStringLiteral("/Nouveau/Sous"));
        EXPECT_EQ(propose, base);
        EXPECT_FALSE(parcourir);
        EXPECT_TRUE(QFileInfo(base + QStringLiteral("/Nouveau/Sous")).isDir());
    }
    {
        TDlgParcour parcour;
        PiloteModal pilote;
        pilote.Puis(PiloteModal::Clique("CancelBtn"));
        // A cancelled choice is told by an empty path, even though the starting folder was valid.
        EXPECT_EQ(parcour.Execute2(base, true), QString());
    }
}

// The main window at the end of a respondent returned by mail: the screen
// comes up over a made archive, or the archive's failure is reported and the
// respondent is not shown as sent.
TEST_F(EcranEnvoi, EndOfAMailedRespondentShowsTheScreenOrReportsTheArchive)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
    const QString nom = ChangeFileExt(p, QString());
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
    // These fields are set by hand after the opening, so the test does not depend on how the
    // sample study is to be returned.
    f.RetMail = true;
    f.AdresseMail = QStringLiteral("enquete@exemple.fr");
    f.TitreBas = QStringLiteral("Merci");

    // A folder where the archive goes cannot be replaced.
    Ecrit(nom + QStringLiteral(".zip/bloque"));
    PiloteModal pilote;
    f.FinIndividu();
    EXPECT_TRUE(pilote.Vus.isEmpty());
    ASSERT_EQ(boites.Texts().size(), 1);
    EXPECT_TRUE(boites.Texts()[0].contains(QStringLiteral("archive"))) << boites.Texts()[0].toStdString();

    // With the obstacle gone, the same call on the same respondent must succeed, which shows that
    // the earlier failure does not block a new attempt.
    QDir(nom + QStringLiteral(".zip")).removeRecursively();
    pilote.Puis(PiloteModal::Clique("BtnOk"));
    f.FinIndividu();
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("EcranSend")});
    const QStringList entrees = EntreesArchive(nom + QStringLiteral(".zip"));
    // The study may bring more files, so only the first two places are fixed: the answers, then
    // the questionnaire. This check also protects the two index accesses below.
    ASSERT_GE(entrees.size(), 2);
    EXPECT_EQ(entrees[0], QFileInfo(nom).fileName() + QStringLiteral(".S001"));
    EXPECT_EQ(entrees[1], QFileInfo(ResolveExistingPath(p)).fileName());
}

} // namespace
