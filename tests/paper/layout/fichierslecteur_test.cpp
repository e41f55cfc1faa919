// The reader files written for a laid-out form: the ".AUR" program byte for
// byte, the ".MAX" box map, the ".SCA" page texts.
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/registerpaperlayout.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/toptiondocomr.h"
#include "paper/layout/tpageavecpb.h"
#include "platform/exception.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/model/registersurveymodel.h"
#include "survey/questions/registrequestionsdv.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A drawing that describes itself with fixed texts.
class TDessinLecteurEssai : public TCustomOMR
{
public:
    DECLARE_CLASS_NAME(TDessinLecteurEssai, TCustomOMR)
    using TCustomOMR::TCustomOMR;
    // Throws on request, so that a test can make the generation fail while descriptions are being
    // gathered; otherwise returns the text set by the test.
    QString DonneAUR1() override
    {
        if (Echoue)
            throw Exception(QStringLiteral("La question Age : valeur impossible"));
        return AUR;
    }
    QString DonneMAX() override { return MAX; }
    QString AUR;
    QString MAX;
    bool Echoue = false;
};

// The bar parts the program line from its table, "@" holds the place of the table number and "¤"
// marks a line break. In the written program "@" becomes 10, and the table becomes the lines
// "TABLEA 10,*" and "123".
const QString kQuestion = QStringLiteral("FIELDXY 0 1 5 37 1 1 @ FF VER RIGHT 0 0 1 3 1|TABLEA @,*¤123");

// Gives each test a document in a temporary folder, its reader options and an empty page list tied
// to them. Tests add pages, put drawings on them with Dessin, generate a file, then read it back
// with Lit and Lignes.
class FichiersLecteur : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSurveyModelClasses();
        RegisterSurveyDocumentClasses();
        RegistreClassesObjetsDV();
        RegistreClassesQuestionsDV();
        RegisterPaperLayoutClasses();
        // The reader files are written beside this name with their own extensions, and its first
        // eight characters, ENQUETE2, become the program name.
        document.SetFichier(dossier.filePath(QStringLiteral("ENQUETE2024.dvs")));
        omr = dynamic_cast<TOptionDocOMR*>(document.Parametres().GetParClasseIdentificateur(
            QStringLiteral("TOptionDocOMR"), QStringLiteral("OMR")));
        // A fatal failure in SetUp leaves it at once and keeps the test body from running, so a
        // null pointer is not used by the next line or by the tests.
        ASSERT_NE(omr, nullptr);
        omr->ConteneurDesPages = &pages;
    }

    TDessinLecteurEssai* Dessin(qint32 Page, const QString& AUR, const QString& MAX = QString())
    {
        TPageAvecPb* p = pages.DonnePageIdx(Page);
        // release() ends the smart pointer's ownership; the drawing is then handed to the page by
        // AjouteEnfant. The returned pointer is for changing the drawing later and must not be
        // deleted by the test.
        auto* d = CreeOMR<TDessinLecteurEssai>(p).release();
        // Inside the printable area: a drawing past it refuses the files.
        d->SetHaut(p->MargeHaut());
        d->SetGauche(p->MargeGauche());
        d->AUR = AUR;
        d->MAX = MAX;
        p->AjouteEnfant(d);
        return d;
    }

    QByteArray Lit(const QString& Extension)
    {
        // Opened without text mode, so that CR LF reaches the checks unchanged on every platform.
        // If the file is missing the test is marked failed but goes on with an empty array.
        QFile f(dossier.filePath(QStringLiteral("ENQUETE2024") + Extension));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Extension.toStdString();
        return f.readAll();
    }

    static QList<QByteArray> Lignes(const QByteArray& Octets)
    {
        // A file that ends with a line feed splits into its lines plus one empty piece. That piece
        // proves the last line is closed and is then dropped; each other piece must end with the
        // CR, which is cut off.
        QList<QByteArray> l = Octets.split('\n');
        EXPECT_TRUE(l.last().isEmpty());
        l.removeLast();
        for (QByteArray& x : l) {
            EXPECT_TRUE(x.endsWith('\r'));
            x.chop(1);
        }
        return l;
    }

    // Declared first, so destroyed last: the folder outlives the document and the pages.
    QTemporaryDir dossier;
    TLDVNode document;
    TOptionDocOMR* omr = nullptr;
    TGPageListConception pages{QDir::tempPath()};
};

} // namespace

TEST_F(FichiersLecteur, OnePageProgramByteForByte)
{
    // The setting is held both by the options and by the page list, so both are switched to keep
    // them in agreement.
    omr->OptionsOMR().RectoVerso = false;
    pages.SetRectoVerso(false);
    pages.AddPage(false, false, false);
    // The same 67 must turn up in the IFMEMORY line of the program below.
    EXPECT_EQ(NbPistesHorloges(*pages.DonnePageIdx(0)), 67);
    Dessin(0, kQuestion);
    // An empty description adds no line: the expected program holds just two FIELDXY lines for the
    // three drawings.
    Dessin(0, QString());
    Dessin(0, kQuestion.toLower()); // the same table, whatever its case
    omr->GenereAUR(&pages, false);

    const QByteArray octets = Lit(QStringLiteral(".AUR"));
    EXPECT_TRUE(octets.startsWith(QByteArray("\x1B\r\n\r\n@AXF\r\n")));
    EXPECT_TRUE(octets.endsWith(QByteArray("@END\r\n@2CAR\r\n\x1A\r\n")));
    const QList<QByteArray> l = Lignes(octets);
    // The literal is cut after \x82 because the "b" that follows is a hexadecimal digit and would
    // be read as part of the escape.
    EXPECT_EQ(l.at(3), QByteArray("caract\x8Ares de d\x82"
                                  "but de document                01 FF FF FF"));
    // The text before the codes takes 31 bytes and 16 spaces, hence 47. This holds only if each
    // accented letter is written as one byte.
    EXPECT_EQ(l.at(3).indexOf("01 FF"), 47);
    const QList<QByteArray> programme{"",
                                      "",
                                      "@PROGRAM",
                                      "NAME \"ENQUETE2\"",
                                      "FILL FROM 1 TO 1200 WITH 30",
                                      "IFMEMORY 55 # 67 GOTO 100",
                                      "IFERROR   100 NO 3F 0 0 0 0 0 0 CONTINUE",
                                      "LABEL 10",
                                      "WRITEC 200 \"00000\"",
                                      "FIELDXY 0 1 5 37 1 1 10 FF VER RIGHT 0 0 1 3 1",
                                      "fieldxy 0 1 5 37 1 1 10 ff ver right 0 0 1 3 1",
                                      "SEND 200 0"};
    EXPECT_EQ(l.mid(43, programme.size()), programme);
    const qsizetype def = l.indexOf("@DEFINITION");
    ASSERT_GT(def, 0);
    // Both fields point to table 10, so its definition must appear once, followed directly by
    // table 98.
    EXPECT_EQ(l.mid(def, 6),
              (QList<QByteArray>{"@DEFINITION", "", "TABLEA 10,*", "123", "",
                                 "TABLEN 98 "
                                 "1,2,4,8,16,32,64,128,256,512,1024,2048,4096,8192,16384,32768"}));
    EXPECT_FALSE(octets.contains("IFFOUND"));
    EXPECT_FALSE(octets.contains("@MARLOW FIELD"));
}

TEST_F(FichiersLecteur, FourDoubleSidedPagesAndTheirBoxMap)
{
    for (qint32 p = 0; p < 4; ++p) {
        pages.AddPage(false, false, false);
        // Only the second page has box-map text. The spaces around it must be gone in the ".MAX"
        // file, and the pages without text get no line there.
        Dessin(p, kQuestion, p == 1 ? QStringLiteral(" S1(3,5,7,1) ") : QString());
    }
    omr->GenereAUR(&pages, false);
    const QList<QByteArray> l = Lignes(Lit(QStringLiteral(".AUR")));
    // Four double-sided pages are two sheets. The page number is read on track 67: 01 leads to
    // label 10, 03 to label 12, and another value falls through to GOTO 110.
    const QList<QByteArray> envoi{"FIELDXY 200 2 67 4 1 1 99 FF HOR RIGHT 0 0 4 0 1",
                                  "IFFOUND '01' INTO 200 LENGTH 2 GOTO 10",
                                  "IFFOUND '03' INTO 200 LENGTH 2 GOTO 12",
                                  "GOTO 110",
                                  "LABEL 10",
                                  "WRITEC 0 \"00000\""};
    EXPECT_EQ(l.mid(l.indexOf("IFERROR   100 NO 3F 0 0 0 0 0 0 CONTINUE") + 1, envoi.size()), envoi);
    EXPECT_GE(l.indexOf("LABEL 12"), 0);
    const qsizetype fin = l.indexOf("@MARLOW FIELD");
    ASSERT_GT(fin, 0);
    EXPECT_EQ(l.mid(fin + 1, 2), (QList<QByteArray>{"3", "1"})); // no classic question drawn: 0 + 1

    omr->GenereMAX(&pages, false);
    EXPECT_EQ(Lignes(Lit(QStringLiteral(".MAX"))),
              (QList<QByteArray>{"MD(CONFIG)", "@ENQUETE2", "READACK=\"/\"", "DATAACK=\"#\" $D \"/\"",
                                 "SYSERROR=\"E:\" $E", "END", ";RECTOVERSO=TRUE",
                                 ";PAGE=S1(1,4,67,1);8/4/2/1", ";2=0;S1(3,5,7,1)"}));

    // True puts "@NUMEROTE" at the top. Four pages give three "@PAGE" lines, since the mark stands
    // between pages and not after the last.
    omr->GenereSCA(true);
    const QList<QByteArray> sca = Lignes(Lit(QStringLiteral(".SCA")));
    // The test drawings give no page lines: the separators alone show.
    EXPECT_EQ(sca, (QList<QByteArray>{"@NUMEROTE", "@PAGE", "@PAGE", "@PAGE"}));
}

TEST_F(FichiersLecteur, AFailingDescriptionLeavesThePreviousFile)
{
    pages.AddPage(false, false, false);
    TDessinLecteurEssai* d = Dessin(0, kQuestion);
    omr->GenereAUR(&pages, false);
    // Keeps the bytes of a successful run, to be compared after the failed one.
    const QByteArray avant = Lit(QStringLiteral(".AUR"));
    // The drawing is already on the page, so the next generation meets the exception on asking for
    // its description.
    d->Echoue = true;
    try {
        omr->GenereAUR(&pages, false);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Age")));
    }
    // The bytes must be identical: a program has to be complete before it takes the place of the
    // file on disk.
    EXPECT_EQ(Lit(QStringLiteral(".AUR")), avant);
}
