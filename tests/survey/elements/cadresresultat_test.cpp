// Frame pages and the result page: their blocks, the scripts they write and
// the author's result page they fill.
#include "blocspage.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/elements/tdvaffichescore.h"
#include "survey/elements/tdvframe.h"
#include "survey/elements/tdvresultat.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/tdvreponse.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class CadresResultat : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }
};

QByteArray Lit(const QString& chemin)
{
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST_F(CadresResultat, BlocksAndBack)
{
    TLDVNode doc;
    auto frame = CreeElementPage(doc, QStringLiteral("TDVFrame"));
    auto resultat = CreeElementPage(doc, QStringLiteral("TDVResultat"));
    struct Cas
    {
        TObjetDV* element;
        QByteArray attendu;
    };
    for (const Cas& c :
         {Cas{frame.get(), Hex("00 FFFF8000 00 00")},
          Cas{resultat.get(), Hex("00000000 06000000 56616C6964E9 08000000 41207265766F6972")}}) {
        SCOPED_TRACE(c.element->ClassName().toStdString());
        EXPECT_TRUE(BytesEqual(c.attendu, BlocPropre(*c.element)));
        auto relu = CreeElementPage(doc, c.element->ClassName());
        Relit(*relu, AvecBlocPropre(*relu, c.attendu));
        EXPECT_TRUE(BytesEqual(c.attendu, BlocPropre(*relu)));
    }
    // A theme at or above its threshold passes.
    auto* r = dynamic_cast<TDVResultat*>(resultat.get());
    EXPECT_EQ(r->MessageValider, QStringLiteral("Validé"));
    EXPECT_EQ(r->MessageNonValider, QStringLiteral("A revoir"));
}

TEST_F(CadresResultat, ResultScriptOfTheThemes)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVQuali", "TDVTheme", "TDVQuali", "TDVTheme", "TDVResultat", "TQuestionPage"});
    ElementA<TDVTheme>(doc, 1)->Seuil = 50;
    doc.GetObjetDV(1)->LeTexte(QStringLiteral("L'accueil"));
    ElementA<TDVTheme>(doc, 3)->Seuil = 62.5;
    auto* resultat = ElementA<TDVResultat>(doc, 4);
    resultat->MessageNonValider = QStringLiteral("Il faut l'améliorer");
    auto pages = PagesBlocs();
    EXPECT_EQ(GenereBloc(*resultat, *pages), 5);
    ASSERT_EQ(pages->Count(), 2);
    const TDVPageHTML* page = pages->GetItem(1);
    const QStringList jvs = page->Jvs.ToQStringList();
    // Every number as it is: a threshold of 62.5 is not 63, a largest total
    // of 7.5 is not 8 (the choice question of this library totals its best
    // answer).
    auto reponse = CreateObjetDV<TDVReponse>(&doc);
    reponse->SetScore(7.5);
    doc.GetObjetDV(2)->AddChild(std::move(reponse));
    pages = PagesBlocs();
    GenereBloc(*resultat, *pages);
    page = pages->GetItem(1);
    const QStringList parties = page->Jvs.ToQStringList();
    for (const char* ligne : {"var Seuil1=50", "var Seuil2=62.5", "var TotalMaxPart1=7.5", "var Base =100",
                              "document.write(Seuil1+'%')", "TotalPart2 = getTotalPart(2)"})
        EXPECT_TRUE(parties.contains(QLatin1String(ligne))) << ligne;
    const QString script = jvs.join(u'\n');
    EXPECT_TRUE(script.contains(QStringLiteral("L&acute;accueil")));
    EXPECT_TRUE(script.contains(QStringLiteral("Il faut l&acute;am")));
    EXPECT_TRUE(LignesBlocs(page->CorpsHTML)
                    .startsWith(QStringLiteral("<script>\nGetlesCookies()\necriresultat()\n</script>")));

    // Without theme: the two functions as empty shells around the table end.
    TLDVNode vide;
    ConstruitBlocs(vide, {"TDVResultat"});
    auto seul = PagesBlocs();
    GenereBloc(*vide.GetObjetDV(0), *seul);
    EXPECT_EQ(LignesBlocs(seul->GetItem(1)->Jvs),
              QStringLiteral("var Base =100\nfunction GetlesCookies() {\n}\n\nfunction ecriresultat() {\n"
                             "document.write('</table>')\n}"));
}

TEST_F(CadresResultat, ExternalPageTakesTheScriptOnce)
{
    QTemporaryDir dossier;
    const QString externe = dossier.filePath(QStringLiteral("res.htm"));
    {
        QFile f(externe);
        f.open(QIODevice::WriteOnly);
        f.write("<html>\n<script Resultats=\"GENJAVASCRIPT\"></script>\n<body>\n"
                "<div Resultats=\"GENRESULTATS\"></div>\n</body></html>\n");
    }
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVTheme", "TDVResultat"});
    auto* resultat = ElementA<TDVResultat>(doc, 1);
    resultat->PageHTMLExt = externe;
    auto pages = PagesBlocs();
    GenereBloc(*resultat, *pages);
    const TDVPageHTML* page = pages->GetItem(1);
    EXPECT_FALSE(page->IsGenereHTML);
    EXPECT_EQ(page->CorpsHTML.Count(), 0);
    EXPECT_EQ(page->Jvs.Count(), 0);
    const QByteArray une = Lit(externe);
    EXPECT_TRUE(une.contains("var Seuil1=50"));
    EXPECT_TRUE(une.contains("GetlesCookies()\r\necriresultat()"));
    EXPECT_FALSE(une.contains("GENJAVASCRIPT"));

    auto encore = PagesBlocs();
    GenereBloc(*resultat, *encore);
    EXPECT_EQ(Lit(externe), une);
}

TEST_F(CadresResultat, FramePages)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TQuestionPage", "TDVQuali", "TDVFrame", "TDVTheme", "TQuestionPage", "TDVFinTheme",
                         "TDVTheme", "TQuestionPage", "TDVFinTheme", "TDVFrame", "TQuestionPage"});
    doc.GetObjetDV(0)->SetZoneIdent(true);
    doc.GetObjetDV(3)->LeTexte(QStringLiteral("Premier \"thème\""));
    auto* frame = ElementA<TDVFrame>(doc, 2);
    auto pages = PagesBlocs();
    pages->Fichier = QStringLiteral("C:\\etude\\enquete.htm");
    pages->PageCount = 3;

    // Without theme parts nor banner: only the banner function.
    // The walk stops before the next frame.
    EXPECT_EQ(GenereBloc(*frame, *pages), 8);
    ASSERT_EQ(pages->Count(), 2);
    // The body holds the following elements' markup and nothing of the frame.
    const QString corps = LignesBlocs(pages->GetItem(1)->CorpsHTML);
    EXPECT_FALSE(corps.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(corps.contains(QStringLiteral("RESULTAT")));
    TStringList banniere;
    GenJvsChargementTete(banniere, TList2Int());
    EXPECT_EQ(pages->GetItem(1)->Jvs.Count(), banniere.Count());

    frame->ParTheme = true;
    frame->AffInfo = true;
    auto parties = PagesBlocs();
    parties->Fichier = pages->Fichier;
    parties->PageCount = 3;
    GenereBloc(*frame, *parties);
    const TDVPageHTML* page = parties->GetItem(1);
    EXPECT_TRUE(parties->ParTheme);
    EXPECT_EQ(ElementA<TDVTheme>(doc, 6)->NoTheme, 2);
    const QString jvs = LignesBlocs(page->Jvs);
    EXPECT_TRUE(jvs.contains(QStringLiteral("VALUE=\"enquete_3.HTM\"")));
    EXPECT_TRUE(jvs.contains(QStringLiteral("var s=getCookie(")));
    EXPECT_TRUE(jvs.contains(QStringLiteral("NAME=\"Q2R1\" VALUE=\"Premier &quot;th")));
    EXPECT_TRUE(jvs.contains(QStringLiteral("    part2()}")));
    EXPECT_EQ(page->CorpsHTML[1], QStringLiteral("ChargementTete ()"));
}

TEST_F(CadresResultat, ScriptsCompile)
{
    SKIP_SANS_OUTIL("node");
    TLDVNode doc;
    ConstruitBlocs(doc, {"TQuestionPage", "TDVQuali", "TDVFrame", "TDVTheme", "TQuestionPage", "TDVTheme",
                         "TDVResultat", "TQuestionPage"});
    doc.GetObjetDV(0)->SetZoneIdent(true);
    doc.GetObjetDV(3)->LeTexte(QStringLiteral("L'\"autre\"\\ </script>"));
    auto* frame = ElementA<TDVFrame>(doc, 2);
    frame->ParTheme = true;
    auto pages = PagesBlocs();
    GenereBloc(*frame, *pages);
    GenereBloc(*doc.GetObjetDV(6), *pages);
    for (int p = 1; p < pages->Count(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(ErreurNodeCheck(LignesBlocs(pages->GetItem(p)->Jvs)), QString());
    }
}
