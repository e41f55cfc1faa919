/*
 * Checks the report page of one respondent, both as lines in memory and as the file written to
 * disk. The fixture links its parts by pointer: the report reads through the data file, which is
 * bound to the questionnaire holding the questions. A test builds and binds these first, then sets
 * answers, texts, levels and the report's switches, and last compares the result with the exact
 * text expected. The body is rebuilt at each reading, so a switch changed between two readings
 * shows in the second.
 */
#include "entry/options/timpressionrapport.h"

#include "entry/options/tvultardekrapport.h"
#include "etudeessai.h"
#include "platform/ansicodec.h"
#include "platform/exception.h"
#include "platform/shellopen.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A questionnaire of `n` text questions held in memory, bound to the data
// file ETUDE.S01 of a temporary folder.
class RapportTest : public ::testing::Test
{
protected:
    // Call it once, before touching any question: the fields are added first, the buffer is
    // created over them, and only then are the data file and the report bound. `largeur` is the
    // width of each text field, which must hold the longest answer a test gives.
    void Questions(qint32 n, qint32 largeur = 20)
    {
        param.SetNom(tmp.filePath(QStringLiteral("ETUDE")));
        for (qint32 i = 1; i <= n; ++i)
            param.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Q%1").arg(i), largeur));
        param.CreerBuffer();
        saisie.SetParam(&param);
        saisie.SetExtension(QStringLiteral("S01"));
        rapport.Saisie = &saisie;
    }
    // Question numbers start at 1, as in the questionnaire.
    TVultarQuestion& Q(qint32 i) { return *param.GetQuestion(i); }
    void Repond(qint32 i, const QString& texte) { Q(i).SetString(texte); }
    // The lines after the head, up to "</body>".
    QStringList Corps()
    {
        // The +1 steps past the "<body>" line itself. When "</body>" follows at once the length is
        // 0 and the list is empty, which is what a page without any text gives.
        const QStringList page = rapport.LignesRapport();
        const qsizetype debut = page.indexOf(QStringLiteral("<body>")) + 1;
        return page.mid(debut, page.indexOf(QStringLiteral("</body>")) - debut);
    }

    // The order of these members matters: they are destroyed from last to first, so the report
    // goes before the data file it points to, that one before the questionnaire, and the folder is
    // removed last.
    QTemporaryDir tmp;
    TvultarParam param;
    TvultarSaisie saisie;
    TImpressionRapport rapport;
};

} // namespace

// The name is made of the study, "_", the extension, then the first answer with its blank turned
// into "_". The 4 passed is the respondent's number and appears only in the title.
TEST_F(RapportTest, WritesItsPageBesideTheDataFileWithTheExactHead)
{
    Questions(2);
    Repond(1, QStringLiteral("Dupont Jean"));
    rapport.CreeRapportHTML(4);
    EXPECT_EQ(rapport.LeFichierHTML(), tmp.filePath(QStringLiteral("ETUDE_S01Dupont_Jean.htm")));
    QFile f(rapport.LeFichierHTML());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte, with CR LF line ends. No question has a text here, so the body is
    // empty: not even a section heading is written.
    const QByteArray attendu =
        "<html>\r\n<head>\r\n<title>\r\nIndividu 4\r\n</title>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
        "<style type=\"text/css\">\r\n<!--\r\n"
        ".TitreTheme {  font-family: \"Times New Roman\", Times, serif; font-size: 14pt; font-weight: bold; "
        "text-align: left; border-bottom: 2px black solid; padding-top: 18pt}\r\n"
        ".TitreConstat {  font-family: \"Times New Roman\", Times, serif; font-size: 12pt; text-align: left; "
        "padding-bottom: 12pt; font-weight: bold}\r\n"
        ".Constat {  font-family: \"Times New Roman\", Times, serif; font-size: 11pt; text-align: justify; "
        "text-indent: 10px; padding-bottom: 10px}\r\n"
        ".TitreObservation { font-family: \"Times New Roman\", Times, serif; font-size: 12pt; text-align: "
        "left; "
        "padding-bottom: 6pt; font-weight: bold }\r\n"
        ".Observation { font-family: \"Times New Roman\", Times, serif; font-size: 11pt; text-align: "
        "justify; "
        "text-indent: 10px; padding-bottom: 10px ; font-style: italic; font-weight: bold}\r\n"
        ".TitreConclusion { font-family: \"Times New Roman\", Times, serif; font-size: 12pt; text-align: "
        "left; "
        "padding-bottom: 6pt; font-weight: bold }\r\n"
        ".Conclusion { font-family: \"Times New Roman\", Times, serif; font-size: 11pt; text-align: left; "
        "text-indent: 25px; padding-bottom: 12pt; padding-top: 6pt}\r\n"
        "-->\r\n</style>\r\n</head>\r\n<body>\r\n</body>\r\n</html>\r\n";
    EXPECT_EQ(f.readAll(), attendu);

    QStringList lances;
    // Replaces the real opening by a recorder, so that no browser starts during the test. It holds
    // `lances` by reference, hence the handler is reset right after the call, before that list
    // goes out of scope.
    ShellOpen::SetHandler([&](const QString& cible, const QString&) {
        lances << cible;
        return true;
    });
    rapport.OuvrirRapportHTML();
    ShellOpen::SetHandler({});
    EXPECT_EQ(lances, QStringList{rapport.LeFichierHTML()});
}

// The page is written beside the data file under its own name only: a link
// there (to another data file, here) is refused and named, and the file it
// leads to is as it was.
TEST_F(RapportTest, ItsPageIsNeverWrittenThroughALink)
{
    Questions(2);
    Repond(1, QStringLiteral("Dupont Jean"));
    const QString page = tmp.filePath(QStringLiteral("ETUDE_S01Dupont_Jean.htm"));
    // Known contents for the link's target, so that any write through the link would show in the
    // last comparison.
    const QByteArray avant(300, 'm');
    QFile f(tmp.filePath(QStringLiteral("MEMBRES.S01")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(avant);
    f.close();
    // The target is given by its bare name, which is resolved from the link's own folder; the
    // refusal is expected to quote it in that form.
    ASSERT_TRUE(QFile::link(QStringLiteral("MEMBRES.S01"), page));
    // Caught by hand instead of with EXPECT_THROW because the message is checked too: it must name
    // both the page and the file the link leads to.
    try {
        rapport.CreeRapportHTML(4);
        ADD_FAILURE() << "written through the link";
    } catch (const Exception& e) {
        EXPECT_TRUE(
            e.Message().contains(QStringLiteral("ETUDE_S01Dupont_Jean.htm : c'est un lien symbolique vers "
                                                "MEMBRES.S01")))
            << e.Message().toStdString();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
}

// Question 1 is answered and shows Dek1 at level Dekn1; question 2 has no answer and shows Dek3
// and Dek4 at level Dekn2. Question 3 has no text and leaves no trace. Without themes the
// "Constat" heading is repeated for each question. The conclusion gathers the observation O2 again
// but not the findings, and ends with a lone "</P>" line.
TEST_F(RapportTest, WithoutThemesEachQuestionWithTextsHasItsBlocks)
{
    Questions(3);
    Repond(1, QStringLiteral("oui"));
    Q(1).Dek1 = QStringLiteral("C1");
    Q(1).Dekn1 = 1;
    Q(2).Dek3 = QStringLiteral("C2");
    Q(2).Dek4 = QStringLiteral("O2");
    Q(2).Dekn2 = 1;
    EXPECT_EQ(Corps(), (QStringList{
                           QStringLiteral("<P class=TitreConstat>Constat</P>"),
                           QStringLiteral("<P class=Constat>C1</P>"),
                           QStringLiteral("<P class=TitreConstat>Constat</P>"),
                           QStringLiteral("<P class=Constat>C2</P>"),
                           QStringLiteral("<P class=TitreObservation>Observation</P>"),
                           QStringLiteral("<P class=Observation>O2</P>"),
                           QStringLiteral("<P class=TitreConclusion>Conclusion</P>"),
                           QStringLiteral("<P class=Conclusion>O2</P>"),
                           QStringLiteral("</P>"),
                       }));
    // Only the conclusion asked: the page holds only the conclusion.
    rapport.Constat = rapport.Observation = false;
    EXPECT_EQ(Corps(), (QStringList{QStringLiteral("<P class=TitreConclusion>Conclusion</P>"),
                                    QStringLiteral("<P class=Conclusion>O2</P>"), QStringLiteral("</P>")}));
}

// A theme runs from the question that carries it to the one before the next theme: A covers 1 to
// 3, B covers 4 to 6. Inside a section the heading is written once, so C4 and C6 share one
// "Constat", and question 4 can both open the theme and have a finding.
TEST_F(RapportTest, ThemesGroupTheirQuestionsIntoOneSection)
{
    Questions(6);
    Q(1).TypeTheme = 1;
    Q(1).FTheme.Add(QStringLiteral("Thème A"));
    Q(4).TypeTheme = 1;
    Q(4).FTheme.Add(QStringLiteral("Thème B"));
    for (qint32 i : {2, 4, 6}) {
        Q(i).Dek3 = QStringLiteral("C%1").arg(i);
        Q(i).Dekn2 = 1;
    }
    // With the conclusion off, its closing "</P>" line is absent as well.
    rapport.Conclusion = false;
    EXPECT_EQ(Corps(), (QStringList{
                           QStringLiteral("<P class=TitreTheme>Thème A\r\n</P>"),
                           QStringLiteral("<P class=TitreConstat>Constat</P>"),
                           QStringLiteral("<P class=Constat>C2</P>"),
                           QStringLiteral("<P class=TitreTheme>Thème B\r\n</P>"),
                           QStringLiteral("<P class=TitreConstat>Constat</P>"),
                           QStringLiteral("<P class=Constat>C4</P>"),
                           QStringLiteral("<P class=Constat>C6</P>"),
                       }));
    // The page is Windows-1252 text.
    rapport.CreeRapportHTML(1);
    QFile f(rapport.LeFichierHTML());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // In Windows-1252 "è" is the single byte E8. The escape ends there because the "m" that
    // follows is not a hexadecimal digit; a letter from a to f would be taken into it.
    EXPECT_TRUE(f.readAll().contains("<P class=TitreTheme>Th\xE8me B\r\n</P>\r\n"));
}

TEST_F(RapportTest, LevelsFilterFindingsObservationsAndConclusion)
{
    Questions(4);
    // Only level 2 lies within the range 2 to 3 set below: 1 is under it, 4 and 5 are above.
    // Question 2 alone therefore remains, in the conclusion as in the other two sections.
    const qint32 niveaux[] = {1, 2, 4, 5};
    for (qint32 i = 1; i <= 4; ++i) {
        Q(i).Dek3 = QStringLiteral("C%1").arg(i);
        Q(i).Dek4 = QStringLiteral("O%1").arg(i);
        Q(i).Dekn2 = quint8(niveaux[i - 1]);
    }
    rapport.NivDep = 2;
    rapport.NivArr = 3;
    EXPECT_EQ(Corps(), (QStringList{
                           QStringLiteral("<P class=TitreConstat>Constat</P>"),
                           QStringLiteral("<P class=Constat>C2</P>"),
                           QStringLiteral("<P class=TitreObservation>Observation</P>"),
                           QStringLiteral("<P class=Observation>O2</P>"),
                           QStringLiteral("<P class=TitreConclusion>Conclusion</P>"),
                           QStringLiteral("<P class=Conclusion>O2</P>"),
                           QStringLiteral("</P>"),
                       }));
}

// The conclusion is sorted by level, then by question number: 9 has level 1 and comes first, then
// 3 and 7, both at level 2. Giving question 7 its text before question 3 shows that the order of
// setting does not count.
TEST_F(RapportTest, TextsTakeTheAnswerNumberAndSplitInTheConclusion)
{
    Questions(9);
    rapport.Constat = false;
    rapport.Observation = false;
    for (qint32 i = 1; i <= 9; ++i)
        Repond(i, QStringLiteral("12"));
    // Levels 2 for questions 7 and 3, 1 for question 9: order 9, 3, 7.
    Q(7).Dek2 = QStringLiteral("sept");
    Q(7).Dekn1 = 2;
    // Only the first "#" is replaced by the answer; the second stays as it is, giving "Score : 12
    // et #".
    Q(3).Dek2 = QStringLiteral("Score : # et #");
    Q(3).Dekn1 = 2;
    // In the conclusion "|" cuts a text into separate paragraphs, here A and B.
    Q(9).Dek2 = QStringLiteral("A|B");
    Q(9).Dekn1 = 1;
    EXPECT_EQ(Corps(), (QStringList{
                           QStringLiteral("<P class=TitreConclusion>Conclusion</P>"),
                           QStringLiteral("<P class=Conclusion>A</P>"),
                           QStringLiteral("<P class=Conclusion>B</P>"),
                           QStringLiteral("<P class=Conclusion>Score : 12 et #</P>"),
                           QStringLiteral("<P class=Conclusion>sept</P>"),
                           QStringLiteral("</P>"),
                       }));
}

TEST_F(RapportTest, NumbersQuestionsAndAddsTheOperatorsNotes)
{
    Questions(5);
    QDir().mkpath(tmp.path());
    TvultarDekRapport notes;
    notes.SetSaisie(&saisie);
    // The report is handed the address of a local object, so the page has to be built before this
    // test ends.
    rapport.LesRapports = &notes;
    rapport.IncludeQnNo = true;
    rapport.Conclusion = false;
    // An answer holding markup, to be inserted through "#" both in the question's text and in the
    // operator's note. It must come out as &lt;b&gt; in both, while the <i> written in Dek1 stays
    // as markup.
    Repond(5, QStringLiteral("<b>gras</b>"));
    Q(5).Dek1 = QStringLiteral("<i>défini</i> : #");
    Q(5).Dekn1 = 1;
    // The note does not replace the question's own finding: it follows as a second paragraph under
    // the same heading, with the same "5. " in front.
    notes.Dek(5)->FConstat = QStringLiteral("<script>alert(1)</script>");
    notes.Dek(5)->FObservation = QStringLiteral("vu #");
    notes.Dek(5)->FNiveau = 3;
    // The questionnaire's own markup stays; answers and notes are escaped.
    EXPECT_EQ(Corps(), (QStringList{
                           QStringLiteral("<P class=TitreConstat>Constat</P>"),
                           QStringLiteral("<P class=Constat>5. <i>défini</i> : &lt;b&gt;gras&lt;/b&gt;</P>"),
                           QStringLiteral("<P class=Constat>5. &lt;script&gt;alert(1)&lt;/script&gt;</P>"),
                           QStringLiteral("<P class=TitreObservation>Observation</P>"),
                           QStringLiteral("<P class=Observation>5. vu &lt;b&gt;gras&lt;/b&gt;</P>"),
                       }));
}

// Binds everything by hand, in the same order as Questions(), which only makes text questions.
TEST_F(RapportTest, ClosedAnswersBringTheirOwnTexts)
{
    param.SetNom(tmp.filePath(QStringLiteral("ETUDE")));
    auto q = etudeessai::Ferme(QStringLiteral("Couleur"), 2,
                               {QStringLiteral("Rouge"), QStringLiteral("Vert"), QStringLiteral("Bleu")});
    // One entry per choice, in the order of the labels and counted from 0: finding, observation,
    // level. The first, for Rouge, stays empty. All are set before the question is moved into the
    // questionnaire, since `q` is null afterwards.
    q->dekDiv.resize(3);
    q->dekDiv[1] = TDekdiv{QStringLiteral("vert choisi"), QStringLiteral("obs vert"), 2};
    q->dekDiv[2] = TDekdiv{QStringLiteral("bleu choisi"), QString(), 4};
    param.AjouteVraiChamps(std::move(q));
    param.CreerBuffer();
    saisie.SetParam(&param);
    saisie.SetExtension(QStringLiteral("S01"));
    rapport.Saisie = &saisie;
    rapport.Conclusion = false;
    rapport.NivArr = 3;
    // Two choices are ticked, separated by "¤". Bleu has level 4, above the upper level 3, so only
    // the texts of Vert are left.
    Q(1).SetString(QStringLiteral("Bleu¤Vert"));
    EXPECT_EQ(Corps(), (QStringList{
                           QStringLiteral("<P class=TitreConstat>Constat</P>"),
                           QStringLiteral("<P class=Constat>vert choisi</P>"),
                           QStringLiteral("<P class=TitreObservation>Observation</P>"),
                           QStringLiteral("<P class=Observation>obs vert</P>"),
                       }));
}

// A long first answer (a text of 254 characters, accents taking two bytes
// each on disk) still gives a name the file system takes, and two answers
// that differ only past the kept part still give two reports.
TEST_F(RapportTest, ALongFirstAnswerGivesAShortenedNameThatStaysUnique)
{
    Questions(1, 254);
    // 200 accented letters take 400 bytes in UTF-8, beyond the 255 that common file systems allow
    // for one name.
    const QString debut = QString(200, QChar(0xE9));
    Repond(1, debut + QStringLiteral("fin un"));
    // The field must have kept the whole answer, 200 + 6 characters; were it cut at 200, both
    // answers would be equal and the comparison of names below would prove nothing.
    ASSERT_EQ(Q(1).GetAsString().size(), 206);
    ASSERT_NO_THROW(rapport.CreeRapportHTML(1));
    const QString premier = rapport.LeFichierHTML();
    EXPECT_TRUE(QFile::exists(premier));
    const QString nom = QFileInfo(premier).fileName();
    // Measured in bytes, not characters, as the file system counts.
    EXPECT_LE(nom.toUtf8().size(), 200);
    EXPECT_TRUE(nom.startsWith(QStringLiteral("ETUDE_S01") + QString(20, QChar(0xE9))));
    EXPECT_TRUE(nom.endsWith(QStringLiteral(".htm")));

    // "ETUDE_S01" and ".htm" use 13 of the 200 bytes, which leaves room for 93 accented letters at
    // most. The two answers differ only after the 200th, so the kept beginning alone cannot tell
    // the reports apart.
    Repond(1, debut + QStringLiteral("fin deux"));
    ASSERT_NO_THROW(rapport.CreeRapportHTML(2));
    EXPECT_NE(rapport.LeFichierHTML(), premier);
    EXPECT_TRUE(QFile::exists(rapport.LeFichierHTML()));

    // A short answer keeps the name it always had.
    Repond(1, QStringLiteral("Dupont Jean"));
    rapport.CreeRapportHTML(3);
    EXPECT_EQ(rapport.LeFichierHTML(), tmp.filePath(QStringLiteral("ETUDE_S01Dupont_Jean.htm")));
}
