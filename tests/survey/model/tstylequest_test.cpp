/*
 * Checks a questionnaire style: two fonts, a line count and the names of two style sheets, kept
 * together in a small binary file. Loading starts from the defaults and replaces what the file
 * provides, so missing or short files still give a usable style. The sheets are stored by name
 * only; their first rule is read from disk when the matching ObjCSS accessor is called. Temporary
 * folders keep each test's files apart.
 */
#include "base/streamio.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/model/tstylequest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Returns void because ASSERT_TRUE needs that to leave the function. A failure ends only this
// helper, and the calling test goes on. The file is closed on return, so it can be read at once.
void Ecrire(const QString& fichier, const QByteArray& contenu)
{
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

} // namespace

TEST(TStyleQuest, DefaultsAfterCreation)
{
    TStyleQuest style;
    EXPECT_EQ(style.Version, 100);
    EXPECT_EQ(style.FontQuest().Name(), QStringLiteral("ARIAL"));
    EXPECT_EQ(style.FontQuest().Size(), 12);
    EXPECT_EQ(style.FontQuest().Style(), TFontStyles(TFontStyle::fsBold));
    EXPECT_EQ(style.FontRep().Style(), TFontStyles());
    EXPECT_EQ(style.NbDeLigneApresTitre(), 0);
}

TEST(TStyleQuest, FileRoundTripKeepsFontsLineCountAndSheets)
{
    QTemporaryDir dir;
    const QString fichier = dir.filePath(QStringLiteral("q.sty"));
    TStyleQuest style;
    // The two fonts differ in name, size, style and colour, so exchanging them on saving or
    // loading would be noticed.
    style.FontQuest() =
        TFont(QStringLiteral("Verdana"), 14,
              TFontStyle::fsItalic | TFontStyle::fsUnderline | TFontStyle::fsStrikeOut, 0x0000FF);
    style.FontRep() = TFont(QStringLiteral("Courier New"), 9, TFontStyle::fsBold, 0x123456);
    style.SetNbDeLigneApresTitre(3);
    style.SetCSSQuestion(QStringLiteral("C:\\Styles\\q.css"));
    style.SetCSSReponse(QStringLiteral("r.css"));
    style.SaveToFile(fichier);
    EXPECT_EQ(style.Fichier(), fichier);

    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    // Version 100 is 0x64, written with the low byte first. The next int32 gives the length of
    // everything after these eight header bytes.
    EXPECT_TRUE(octets.startsWith(Hex("64000000")));
    EXPECT_EQ(octets.size(), 8 + qFromLittleEndian<qint32>(octets.constData() + 4));

    TStyleQuest relu;
    // 7 is neither the default 0 nor the saved 3, so the check below proves that loading replaces
    // the value.
    relu.SetNbDeLigneApresTitre(7);
    relu.LoadFromFile(fichier);
    EXPECT_EQ(relu.Fichier(), fichier);
    // The pairs hold pointers, so the loop compares the fonts inside the two styles without
    // copying them.
    for (const auto& [lu, ecrit] :
         {std::pair{&relu.FontQuest(), &style.FontQuest()}, std::pair{&relu.FontRep(), &style.FontRep()}}) {
        EXPECT_EQ(lu->Name(), ecrit->Name());
        EXPECT_EQ(lu->Size(), ecrit->Size());
        EXPECT_EQ(lu->Style(), ecrit->Style());
        EXPECT_EQ(lu->Color(), ecrit->Color());
    }
    EXPECT_EQ(relu.NbDeLigneApresTitre(), 3);
    EXPECT_EQ(relu.CSSQuestion(), QStringLiteral("C:\\Styles\\q.css"));
    EXPECT_EQ(relu.CSSReponse(), QStringLiteral("r.css"));
}

TEST(TStyleQuest, MissingAndShortFilesKeepDefaults)
{
    QTemporaryDir dir;
    TStyleQuest style;
    style.SetCSSQuestion(QStringLiteral("x.css"));
    // Even a missing file resets the style, which clears "x.css", and its path is still remembered
    // as the current file.
    style.LoadFromFile(dir.filePath(QStringLiteral("absent.sty")));
    EXPECT_EQ(style.CSSQuestion(), QString());
    EXPECT_EQ(style.Fichier(), dir.filePath(QStringLiteral("absent.sty")));

    // Version, a block size beyond the file, and only the question font.
    TMemoryStream contenu;
    StreamWriteInt32(contenu, 100);
    // The block claims 500 bytes but holds a single font string. Reading goes by what is really
    // there, so the size does not cause a failure.
    StreamWriteInt32(contenu, 500);
    // Of the four style digits only the second is set, which is expected to read as italic alone.
    StreamWriteAnsiStr(contenu, QStringLiteral("255,Tahoma,8,0100"));
    const QString court = dir.filePath(QStringLiteral("court.sty"));
    Ecrire(court, contenu.Data());
    style.LoadFromFile(court);
    EXPECT_EQ(style.FontQuest().Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(style.FontQuest().Style(), TFontStyles(TFontStyle::fsItalic));
    EXPECT_EQ(style.FontRep().Name(), QStringLiteral("ARIAL"));
    EXPECT_EQ(style.FontRep().Size(), 12);
}

TEST(TStyleQuest, SheetRuleIsTheFirstRuleOfTheNamedSheet)
{
    QTemporaryDir dir;
    const QString q = dir.filePath(QStringLiteral("q.css"));
    Ecrire(q, ".titre { color: red; }\r\n.autre { color: blue; }");
    const QString vide = dir.filePath(QStringLiteral("vide.css"));
    // There is a comment and an import but no rule, so the sheet has no first rule to report.
    Ecrire(vide, "/* rien */ @import url(a.css);");

    TStyleQuest style;
    style.SetCSSQuestion(q);
    EXPECT_EQ(style.ObjCSSQuestion().EnteteStyleCSS(), QStringLiteral(".titre"));
    // Every read parses the sheet again.
    Ecrire(q, "/* en-tete */\r\n.nouveau { color: red; }");
    EXPECT_EQ(style.ObjCSSQuestion().EnteteStyleCSS(), QStringLiteral(".nouveau"));
    // The rule read last stays while the name stays, and goes with a new one.
    const TObjCSS& regle = style.ObjCSSQuestion();
    style.SetCSSQuestion(q);
    EXPECT_EQ(regle.EnteteStyleCSS(), QStringLiteral(".nouveau"));
    // A different name empties the rule at once, before the new sheet is read.
    style.SetCSSQuestion(vide);
    EXPECT_EQ(regle.EnteteStyleCSS(), QString());
    EXPECT_EQ(style.ObjCSSQuestion().Text, QString());

    style.SetCSSReponse(q);
    EXPECT_EQ(style.ObjCSSReponse().EnteteStyleCSS(), QStringLiteral(".nouveau"));
    // A sheet that does not exist gives an empty rule; the one read from q.css must not linger.
    style.SetCSSReponse(dir.filePath(QStringLiteral("absente.css")));
    EXPECT_EQ(style.ObjCSSReponse().EnteteStyleCSS(), QString());
}

TEST(TStyleQuest, AssignCopiesFontsLinesAndSheetsNotTheFile)
{
    TStyleQuest source;
    source.FontRep().SetName(QStringLiteral("Verdana"));
    source.SetNbDeLigneApresTitre(2);
    source.SetCSSReponse(QStringLiteral("r.css"));
    // The source gets a file name so that the empty name in the copy shows it was left out, not
    // merely unset.
    source.SetFichier(QStringLiteral("a.sty"));
    TStyleQuest copie;
    copie.Assign(source);
    EXPECT_EQ(copie.FontRep().Name(), QStringLiteral("Verdana"));
    EXPECT_EQ(copie.NbDeLigneApresTitre(), 2);
    EXPECT_EQ(copie.CSSReponse(), QStringLiteral("r.css"));
    EXPECT_EQ(copie.Fichier(), QString());
}
