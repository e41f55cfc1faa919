/*
 * Checks how an HTML page with clickable pictures is split into pictures and the maps they use,
 * and how it is written out again. Loading parses the tags, then pairs each picture with the maps
 * its usemap names; a pair holds the picture's tag index and the index of its group of maps. Both
 * generators work from these pairs, so pictures and maps without a partner drop out of the output.
 */
#include "platform/tstringlist.h"
#include "support/golden.h"
#include "survey/model/tobjimagemap.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Returns the path even when opening fails, because EXPECT does not leave the function. The local
// QFile closes on return, so the content is on disk before the caller loads it.
QString Ecrire(const QTemporaryDir& dir, const QString& nom, const QByteArray& contenu)
{
    const QString fichier = dir.filePath(nom);
    QFile f(fichier);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
    return fichier;
}

// The last picture comes after its map and writes the name as " #CUISINE ", so pairing must ignore
// order, letter case and surrounding spaces. "#aucune" has no map at all.
const QByteArray kCarte = "<HTML><BODY>"
                          "<IMG SRC=\"plan.gif\" usemap=\"#salle\">"
                          "<IMG SRC=\"seul.gif\" usemap=\"#aucune\">"
                          "<MAP name=\"salle\"><AREA shape=rect coords=\"0,0,10,10\">"
                          "<AREA shape=circle coords=\"20,20,5\"></MAP>"
                          "<MAP name=\"cuisine\"><AREA shape=rect coords=\"1,1,2,2\"></MAP>"
                          "<IMG SRC=\"cuisine.gif\" USEMAP=\" #CUISINE \">"
                          "</BODY></HTML>";

} // namespace

TEST(TObjImageMAP, PicturesFindTheirMaps)
{
    QTemporaryDir dir;
    TObjImageMAP carte;
    carte.LoadFromFile(Ecrire(dir, QStringLiteral("carte.htm"), kCarte));
    // The picture whose usemap names no MAP has no entry.
    ASSERT_EQ(carte.ListeImages().Count(), 2);
    ASSERT_EQ(carte.ListeMAP_AREA().Count(), 2);
    // The first number of a pair is an index into the parser's tags, through which the picture's
    // attributes are reached.
    EXPECT_EQ(carte.ParserHTML().GetTag(carte.ListeImages().GetEntier1(0))->GetValeur(QStringLiteral("SRC")),
              QStringLiteral("plan.gif"));
    EXPECT_EQ(carte.ListeImages().GetEntier2(1), 1);
    const TObjMAP_AREA* salle = carte.ListeMAP_AREA().Items(0);
    ASSERT_EQ(salle->Count(), 1);
    EXPECT_EQ(salle->Items(0)->Count(), 2);
    EXPECT_EQ(carte.ListeMAP_AREA().Items(1)->Items(0)->Count(), 1);

    TStringList html;
    // Kept pictures come first, then their maps with the areas. Attributes keep their spelling and
    // spaces, while seul.gif and the surrounding HTML and BODY tags are gone.
    carte.GenereHTML(html);
    EXPECT_EQ(
        html.ToQStringList(),
        (QStringList{QStringLiteral("<IMG SRC=\"plan.gif\" usemap=\"#salle\">"),
                     QStringLiteral("<IMG SRC=\"cuisine.gif\" USEMAP=\" #CUISINE \">"),
                     QStringLiteral("<MAP name=\"salle\">"),
                     QStringLiteral("<AREA shape=rect coords=\"0,0,10,10\">"),
                     QStringLiteral("<AREA shape=circle coords=\"20,20,5\">"), QStringLiteral("</MAP>"),
                     QStringLiteral("<MAP name=\"cuisine\">"),
                     QStringLiteral("<AREA shape=rect coords=\"1,1,2,2\">"), QStringLiteral("</MAP>")}));
}

TEST(TObjImageMAP, AssignmentPageNumbersTheZones)
{
    QTemporaryDir dir;
    TObjImageMAP carte;
    carte.LoadFromFile(Ecrire(dir, QStringLiteral("carte.htm"), kCarte));
    carte.ListeMAP_AREA().Items(0)->Items(0)->Items(1)->FTitleAffectation = QStringLiteral("Table ronde");
    const QString sortie = dir.filePath(QStringLiteral("affectation.htm"));
    carte.GenereHTMLAffectation(sortie);

    // The page is parsed again so that the check depends on attribute values, not on the layout of
    // the generated text.
    TTagParserHTML relu;
    relu.LoadFromFile(sortie);
    QStringList hrefs;
    QStringList titres;
    for (int i = 0; i < relu.Count(); ++i)
        if (relu.GetTag(i)->Name() == QStringLiteral("AREA")) {
            hrefs << relu.GetTag(i)->GetValeur(QStringLiteral("href"));
            titres << relu.GetTag(i)->GetValeur(QStringLiteral("title"));
        }
    // MAP and AREA restart at 0 for each picture, but NOZONE starts at 1 and runs through the
    // whole page: the only area of picture 1 is AREA=0 and NOZONE=3.
    EXPECT_EQ(hrefs, (QStringList{QStringLiteral("Click(Idx=0;MAP=0;AREA=0;NOZONE=1)"),
                                  QStringLiteral("Click(Idx=0;MAP=0;AREA=1;NOZONE=2)"),
                                  QStringLiteral("Click(Idx=1;MAP=0;AREA=0;NOZONE=3)")}));
    EXPECT_EQ(titres, (QStringList{QString(), QStringLiteral("Table ronde"), QString()}));
}

TEST(TObjImageMAP, MissingFileAndSharedMaps)
{
    QTemporaryDir dir;
    TObjImageMAP carte;
    carte.LoadFromFile(dir.filePath(QStringLiteral("absent.htm")));
    EXPECT_EQ(carte.Filename(), QString());
    EXPECT_EQ(carte.ListeImages().Count(), 0);
    EXPECT_EQ(carte.ParserHTML().Count(), 0);

    // Both pictures name map m, so each gets its own group pointing at the same MAP tag. The
    // second MAP has no name and belongs to no group.
    carte.LoadFromFile(Ecrire(dir, QStringLiteral("deux.htm"),
                              "<IMG usemap=#m><IMG usemap=#m><MAP name=m><AREA></MAP><MAP><AREA></MAP>"));
    ASSERT_EQ(carte.ListeMAP_AREA().Count(), 2);
    EXPECT_EQ(carte.ListeMAP_AREA().Items(0)->FIndexTag, carte.ListeMAP_AREA().Items(1)->FIndexTag);
    carte.Clear();
    EXPECT_EQ(carte.ListeMAP_AREA().Count(), 0);
}
