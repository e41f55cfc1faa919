/*
 * Checks the progress bar's HTML and the binary records of four small option objects. Two helpers
 * save an object to memory and read one back, and most tests compare the bytes with a record
 * spelled out field by field, so a changed field order, width or text encoding fails even if
 * saving and loading still agree. The bar is also tested with a page template, where its HTML goes
 * into the template's token instead of the caller's list.
 */
#include "base/systemfunctions.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "support/golden.h"
#include "survey/document/ipossesseuranalysemodelehtml.h"
#include "survey/document/tdv_paramfichier.h"
#include "survey/document/tdvanalysemodelehtml.h"
#include "survey/document/tdvinfomodelecss.h"
#include "survey/document/tinfoconteneuriframe.h"
#include "survey/document/tparambarreprogression.h"
#include "survey/model/octets.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

template <class T> QByteArray Enregistre(T& objet)
{
    TMemoryStream flux;
    objet.SaveToStream(flux);
    return flux.Data();
}

// Starts from a newly built object, so a field the bytes do not supply keeps its default. The
// caller owns the result.
template <class T> std::unique_ptr<T> Relit(const QByteArray& octets)
{
    auto objet = New<T>();
    TMemoryStream flux(octets);
    objet->LoadFromStream(flux);
    return objet;
}

// Options that own a progress bar and know their document's template.
class OptionsAvecModele : public TObject, public IPossesseurAnalyseModeleHTML
{
public:
    TDVAnalyseModeleHTML* GetAnalyseModeleHTML() const override { return Analyse; }
    // Not owned. While it is null the bar finds no template and writes to the list; setting it
    // later is enough to change that, since the bar asks again at each call.
    TDVAnalyseModeleHTML* Analyse = nullptr;
};

} // namespace

TEST(TParamBarreProgression, DefaultBarForThreeOfTen)
{
    auto barre = New<TParamBarreProgression>();
    TStringList tsl;
    tsl.Add(QStringLiteral("avant"));
    // Lines are added after those already there, so "avant" stays first. The inner table is the
    // part done: 200 * 3 / 10 = 60 wide.
    barre->GetHTML(tsl, 3, 10);
    const QStringList attendu = {
        QStringLiteral("avant"),
        QStringLiteral(
            "<TABLE align=\"center\" WIDTH=\"200\" bgcolor=\"0000FF\" cellspacing=\"0\" cellpadding=\"1\">"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD>"),
        QStringLiteral("<TABLE WIDTH=\"200\" bgcolor=\"FFFFFF\" cellspacing=\"0\" cellpadding=\"1\">"),
        QStringLiteral("<TR><TD>"),
        QStringLiteral("<TABLE WIDTH=\"60\" bgcolor=\"FF8000\" cellspacing=\"0\" cellpadding=\"1\">"),
        QStringLiteral("<TR><TD><FONT name=\"ARIAL\" size=\"1\">&nbsp;</FONT></TD></TR>"),
        QStringLiteral("</TABLE>"),
        QStringLiteral("</TD>"),
        QStringLiteral("</TR>"),
        QStringLiteral("</TABLE>"),
        QStringLiteral("</TD>"),
        QStringLiteral("</TR>"),
        QStringLiteral("</TABLE>"),
        QStringLiteral("<BR>")};
    EXPECT_EQ(tsl.ToQStringList(), attendu);

    tsl.Clear();
    barre->Alignement = TPlaceImageHoriz::thLeft;
    barre->GetHTML(tsl, 3, 0);
    EXPECT_EQ(tsl[0],
              QStringLiteral("<TABLE WIDTH=\"200\" bgcolor=\"0000FF\" cellspacing=\"0\" cellpadding=\"1\">"));
    EXPECT_TRUE(tsl[5].startsWith(QStringLiteral("<TABLE WIDTH=\"0\" ")));
}

TEST(TParamBarreProgression, TheTemplateTokenTakesTheWholeBar)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("modele.htm"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<HTML><BODY><P>[PROGBAR]</P>[]</BODY></HTML>");
    // Closing writes the buffered text to disk, so the analysis below reads the whole template.
    f.close();
    TDVAnalyseModeleHTML analyse;
    analyse.Analyse(fichier);
    analyse.ReinitModele();
    OptionsAvecModele options;
    TParamBarreProgression barre(&options);
    barre.Init();

    TStringList tsl;
    barre.GetHTML(tsl, 1, 2);
    // Fifteen is the whole bar, from the opening TABLE to the final BR.
    EXPECT_EQ(tsl.Count(), 15) << "without analysis the bar is appended";

    options.Analyse = &analyse;
    tsl.Clear();
    barre.GetHTML(tsl, 1, 2);
    EXPECT_EQ(tsl.Count(), 0);
    // Tags count from 0: HTML, BODY, P, then the token, which now holds the whole bar. Step 1 of 2
    // makes the inner width 200 * 1 / 2 = 100.
    const QString item = analyse.TagParserModif().GetTag(3)->Text();
    EXPECT_TRUE(item.startsWith(QStringLiteral("<TABLE align=\"center\"")));
    EXPECT_TRUE(item.contains(QStringLiteral("WIDTH=\"100\"")));
    EXPECT_TRUE(item.endsWith(QStringLiteral("<BR>")));
    // The page generation removes the token when the bar is off.
    analyse.ReinitModele();
    // The template was reset because the bar had already taken the token's place. Blank text
    // removes the token and leaves the empty brackets "[]", which are not one.
    EXPECT_TRUE(barre.TraiterModele(QStringLiteral("  ")));
    EXPECT_EQ(analyse.TagParserModif().Text(), QStringLiteral("<HTML><BODY><P></P>[]</BODY></HTML>"));
}

TEST(TParamBarreProgression, RecordRoundTrip)
{
    auto barre = New<TParamBarreProgression>();
    barre->ListeBarres.Add(QStringLiteral("a.gif"));
    barre->ListeBarres.Add(QStringLiteral("b.gif"));
    barre->ModeleBarre = QStringLiteral("plein.gif");
    barre->WidthBarre = 300;
    barre->Alignement = TPlaceImageHoriz::thRight;
    // The image list is saved as one text with CR LF between the names and none at the end.
    // Colours are stored with blue in the high byte, the reverse of the HTML: 33023 is 0x0080FF
    // and is written there as "FF8000".
    const QByteArray attendu = Octets()
                                   .i32(0)
                                   .bloc(Octets()
                                             .b(true)
                                             .ansi(QStringLiteral("a.gif\r\nb.gif"))
                                             .ansi(QStringLiteral("plein.gif"))
                                             .ansi(QString())
                                             .i32(300)
                                             .i32(0xFFFFFF)
                                             .i32(0xFF0000)
                                             .i32(33023)
                                             .u8(2))
                                   .d;
    EXPECT_TRUE(BytesEqual(attendu, Enregistre(*barre)));
    auto relue = Relit<TParamBarreProgression>(attendu);
    EXPECT_EQ(relue->ListeBarres.Count(), 2);
    EXPECT_EQ(relue->Alignement, TPlaceImageHoriz::thRight);
    // Saving what was just read must give the same bytes, which also covers the fields not checked
    // one by one.
    EXPECT_TRUE(BytesEqual(attendu, Enregistre(*relue)));
}

TEST(TInfoConteneurIFRAME, UsedOnlyWithAnExistingContainer)
{
    QTemporaryDir dossier;
    auto conteneur = New<TInfoConteneurIFRAME>();
    conteneur->SourceConteneur = dossier.filePath(QStringLiteral("absent.htm"));
    conteneur->NomObjetDestination = QStringLiteral("zone");
    conteneur->UseIFRAME = true;
    // Switching the option on is not enough: the container file must exist, and it is looked for
    // at each call. An empty file will do, as the next check shows.
    EXPECT_FALSE(conteneur->IsUsed());
    QFile f(conteneur->SourceConteneur);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(conteneur->IsUsed());
    conteneur->Width = 80;
    conteneur->IsWidthPercent = true;
    auto relu = Relit<TInfoConteneurIFRAME>(Enregistre(*conteneur));
    EXPECT_EQ(relu->Width, 80);
    EXPECT_TRUE(relu->IsWidthPercent);
    EXPECT_EQ(relu->Border, 1);
    // Being usable after reading proves that the path and the switch were saved too.
    EXPECT_TRUE(relu->IsUsed());
    // A block whose inner size is 0 keeps the defaults.
    EXPECT_EQ(Relit<TInfoConteneurIFRAME>(Octets().i32(0).bloc(Octets().i32(0)).d)->Border, 1);
}

TEST(TDVInfoModeleCSS, BelongsToItsTemplateAndRoundTrips)
{
    auto css = New<TDVInfoModeleCSS>();
    // With no template name set, the styles belong to no template.
    EXPECT_FALSE(css->IsPourModele(QStringLiteral("modele.htm")));
    css->FichierModeleHTML = QStringLiteral("C:\\Modeles\\Modele.htm");
    // Only the file names are compared, without folder or case, so a template that was moved keeps
    // its styles.
    EXPECT_TRUE(css->IsPourModele(QStringLiteral("D:\\Autre\\MODELE.HTM")));
    EXPECT_FALSE(css->IsPourModele(QStringLiteral("autre.htm")));
    css->CSS.Add(QStringLiteral(".a{color:red}"));
    css->AttachedFiles().Add(QStringLiteral("fond.png"));
    EXPECT_TRUE(css->IsCustomized());
    // The three texts are written as 16-bit strings here, while the progress bar's record uses
    // ANSI ones.
    const QByteArray attendu = Octets()
                                   .i32(0)
                                   .bloc(Octets()
                                             .u16(QStringLiteral("C:\\Modeles\\Modele.htm"))
                                             .u16(QStringLiteral(".a{color:red}"))
                                             .u16(QStringLiteral("fond.png")))
                                   .d;
    EXPECT_TRUE(BytesEqual(attendu, Enregistre(*css)));
    auto relu = Relit<TDVInfoModeleCSS>(attendu);
    EXPECT_EQ(relu->AttachedFiles().ToQStringList(), QStringList{QStringLiteral("fond.png")});
}

TEST(TDV_ParamFichier, InformationsKeepTheCreatorOfAReadDocument)
{
    // The expected name and version are read from the running program, so the test does not depend
    // on how it is built.
    const QString programme = ExtractFileName(GetNomModule());
    const TMarlInfoFileVersion version = GetVersionFichier(GetNomModule());
    auto neuf = New<TDV_ParamFichier>();
    neuf->SetInformations();
    EXPECT_EQ(neuf->LogicielCreation, programme);
    EXPECT_EQ(neuf->LogicielDernierModif, programme);
    EXPECT_EQ(neuf->FileVersionCreate.VersionMajor, version.VersionMajor);

    // Two program names, creator then last editor, followed by their versions, four numbers each.
    // The last number of the first group, 3, is read back below as BuildMinor.
    const QByteArray lu = Octets()
                              .i32(0)
                              .bloc(Octets()
                                        .ansi(QStringLiteral("Ancien.exe"))
                                        .ansi(QStringLiteral("Ancien.exe"))
                                        .i32(6)
                                        .i32(1)
                                        .i32(2)
                                        .i32(3)
                                        .i32(6)
                                        .i32(1)
                                        .i32(2)
                                        .i32(3))
                              .d;
    auto document = Relit<TDV_ParamFichier>(lu);
    EXPECT_TRUE(BytesEqual(lu, Enregistre(*document)));
    document->SetInformations();
    EXPECT_EQ(document->LogicielCreation, QStringLiteral("Ancien.exe"));
    EXPECT_EQ(document->FileVersionCreate.VersionMajor, 6);
    EXPECT_EQ(document->FileVersionCreate.BuildMinor, 3);
    EXPECT_EQ(document->LogicielDernierModif, programme);
    EXPECT_EQ(document->FileVersionModif.VersionMinor, version.VersionMinor);
}
