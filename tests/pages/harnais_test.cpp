// The page checks themselves, on small hand-written pages: each fault they
// must catch is planted in one copy of a clean page.
#include "tests/support/outilsexternes.h"
#include "tests/support/scenarioschromium.h"

#include <gtest/gtest.h>

namespace {

QString Essai(const QString& nom)
{
    return DossierHarnaisPages() + QStringLiteral("/essais/") + nom;
}

QString LitEssai(const QString& nom)
{
    QFile f(Essai(nom));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(HarnaisPages, Scripts)
{
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreursScriptsPages({Essai(QStringLiteral("propre.htm"))}), QString());
    const QString fautes =
        ErreursScriptsPages({Essai(QStringLiteral("propre.htm")), Essai(QStringLiteral("syntaxe.htm"))});
    EXPECT_TRUE(fautes.contains(QStringLiteral("syntaxe.htm: script 2: ")));
    EXPECT_EQ(fautes.count(u'\n'), 1) << fautes.toStdString();

    // Event attributes compile as function bodies: "return" is allowed, a
    // broken one is named by its attribute.
    QTemporaryDir dossier;
    const QString page = dossier.filePath(QStringLiteral("attribut.htm"));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "<html><body><a href=\"#\" onclick=\"return false;\">a</a><b onmouseover=\"PopupHint('l'a')\">b</b>"
        "<script src=\"absent.js\"></script></body></html>");
    f.close();
    const QString attribut = ErreursScriptsPages({page});
    EXPECT_TRUE(attribut.contains(QStringLiteral("attribute onmouseover of <b>"))) << attribut.toStdString();
    EXPECT_TRUE(attribut.contains(QStringLiteral("script 1 (absent.js): file not found")))
        << attribut.toStdString();
    EXPECT_FALSE(attribut.contains(QStringLiteral("onclick")));
}

TEST(HarnaisPages, Tidy)
{
    SKIP_SANS_OUTIL("tidy");
    const QString baseline = QStringLiteral("essais/tidy-essais.txt");
    EXPECT_EQ(ErreursTidy(Essai(QStringLiteral("propre.htm")), baseline), QString());
    EXPECT_EQ(ErreursTidy(Essai(QStringLiteral("baseline.htm")), baseline), QString());
    EXPECT_TRUE(ErreursTidy(Essai(QStringLiteral("nouvelle.htm")), baseline)
                    .contains(QStringLiteral("Error: <zorglub> is not recognized!")));
}

TEST(HarnaisPages, Chromium)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    QJsonArray posts;
    EXPECT_EQ(ErreursChromium(Essai(QString()), {QStringLiteral("propre.htm")}, &posts,
                              QStringLiteral("document.MRLFLD.submit()"))
                  .toStdString(),
              "");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].toObject().value(QStringLiteral("body")).toString(), QStringLiteral("Q1=oui"));
    // A page that stays put ends the wait early, but a submit the expression
    // leaves to a timer of its own is still waited for.
    EXPECT_EQ(ErreursChromium(Essai(QString()), {QStringLiteral("propre.htm")}, &posts,
                              QStringLiteral("setTimeout(function () { document.MRLFLD.submit(); }, 300)"))
                  .toStdString(),
              "");
    ASSERT_EQ(posts.size(), 1);

    const QString fautes =
        ErreursChromium(Essai(QString()), {QStringLiteral("exception.htm"), QStringLiteral("propre.htm"),
                                           QStringLiteral("console.htm")});
    const QStringList lignes = fautes.split(u'\n');
    ASSERT_EQ(lignes.size(), 2) << fautes.toStdString();
    EXPECT_TRUE(lignes[0].startsWith(QStringLiteral("exception.htm: uncaught: TypeError")));
    EXPECT_EQ(lignes[1], QStringLiteral("console.htm: console.error: champ Q1 perdu"));

    // Nothing runs on a page that is not there, or whose script is not:
    // the browser's own error page is not a clean load.
    const QString chargements =
        ErreursChromium(Essai(QString()), {QStringLiteral("absente.htm"), QStringLiteral("propre.htm"),
                                           QStringLiteral("script-absent.htm")});
    QStringList pagesEnFaute;
    for (const QString& l : chargements.split(u'\n')) {
        const QString page = l.section(QStringLiteral(": "), 0, 0);
        EXPECT_TRUE(l.startsWith(page + QStringLiteral(": load: "))) << l.toStdString();
        if (!pagesEnFaute.contains(page))
            pagesEnFaute.append(page);
    }
    EXPECT_EQ(pagesEnFaute, (QStringList{"absente.htm", "script-absent.htm"})) << chargements.toStdString();
    EXPECT_TRUE(chargements.contains(QStringLiteral("script-absent.htm: load: absent.js answered 404")))
        << chargements.toStdString();
}

TEST(HarnaisPages, Dom)
{
    SKIP_SANS_OUTIL("node");
    const TResultatDom propre = ExecuteDom(
        LitEssai(QStringLiteral("propre.htm")).remove(QStringLiteral("<script src=\"propre.js\"></script>")),
        QStringLiteral("typeof Saisie"));
    // The external script is not loaded by the runner: the page's own error
    // is reported, not swallowed.
    ASSERT_EQ(propre.errors.size(), 1);
    EXPECT_TRUE(propre.errors[0].contains(QStringLiteral("Saisie is not defined")));
    EXPECT_EQ(propre.result, QStringLiteral("undefined"));

    const TResultatDom r =
        ExecuteDom(QStringLiteral("<form name=\"F\"><input name=\"a\" value=\"1\"></form><script>"
                                  "alert('A ' + new Date().getFullYear());"
                                  "if (confirm('Q1 ?')) alert('oui'); else alert('non');"
                                  "if (confirm('Q2 ?')) document.F.submit();"
                                  "location.href = 'ailleurs.htm';</script>"),
                   QStringLiteral("Date.now()"), QJsonArray{false});
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, QStringLiteral("1705314600000"));
    const QByteArray attendu =
        R"([{"message":"A 2024","type":"alert"},{"answer":false,"message":"Q1 ?","type":"confirm"},)"
        R"({"message":"non","type":"alert"},{"answer":true,"message":"Q2 ?","type":"confirm"},)"
        R"({"fields":[["a","1"]],"form":"F","type":"submit"},{"type":"navigation"}])";
    EXPECT_EQ(QJsonDocument(r.records).toJson(QJsonDocument::Compact), attendu);
}

// One runner answers every check of a test program: what one check leaves
// behind must not reach the next.
TEST(HarnaisPages, ChecksShareOneRunner)
{
    SKIP_SANS_OUTIL("node");
    // Compiled as `node --check` compiles a file: a CommonJS module's body.
    EXPECT_EQ(ErreurNodeCheck(QStringLiteral("if (typeof module === 'object') return;\nvar a = 1;")),
              QString());
    const QString erreur = ErreurNodeCheck(QStringLiteral("var a = 1;\nvar b = ;"));
    EXPECT_TRUE(erreur.contains(QStringLiteral("SyntaxError: Unexpected token ';'"))) << erreur.toStdString();
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("script.js:2"))) << erreur.toStdString();

    // Each page gets a fresh window: globals of one are unknown to the next.
    EXPECT_EQ(ExecuteDom(QStringLiteral("<script>var laisse = 1; window.aussi = 2;</script>"),
                         QStringLiteral("laisse + aussi"))
                  .result,
              QStringLiteral("3"));
    const TResultatDom apres =
        ExecuteDom(QStringLiteral("<p>x</p>"), QStringLiteral("typeof laisse + typeof aussi"));
    EXPECT_TRUE(apres.errors.isEmpty()) << apres.errors.join(u'\n').toStdString();
    EXPECT_EQ(apres.result, QStringLiteral("undefinedundefined"));
}

TEST(HarnaisPages, ChromiumLoadsAreIsolated)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    // Within one load the cookie is seen, which shows the check can fail...
    const QString ensemble = ErreursChromium(
        Essai(QString()), {QStringLiteral("cookie-pose.htm"), QStringLiteral("cookie-lu.htm")});
    EXPECT_EQ(ensemble, QStringLiteral("cookie-lu.htm: console.error: cookie vu=1"))
        << ensemble.toStdString();
    // ...and a later load on the same browser starts without it.
    EXPECT_EQ(ErreursChromium(Essai(QString()), {QStringLiteral("cookie-pose.htm")}).toStdString(), "");
    EXPECT_EQ(ErreursChromium(Essai(QString()), {QStringLiteral("cookie-lu.htm")}).toStdString(), "");
}

// A step lasts as long as the page it acts on: the alert a timer of the page
// opens a second later belongs to the click that set it off, and the form the
// page then posts arrives before the run ends; a page shown for a set time
// does not hold the step. A page whose alerts never stop ends its step with an
// error saying so, instead of the alerts of a few seconds being counted.
TEST(HarnaisPages, ScenarioStepsLastAsLongAsThePage)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    const QJsonObject envoi{{QStringLiteral("clic"), QStringLiteral("input[name=ENVOI]")}};
    const TScenarioChromium tardif = JoueScenarioChromium(
        Essai(QString()), QStringLiteral("scenario-tardif.htm"),
        {envoi, QJsonObject{{QStringLiteral("eval"), QStringLiteral("location.pathname")}}});
    ASSERT_TRUE(tardif.erreurs.isEmpty()) << tardif.erreurs.join(u'\n').toStdString();
    ASSERT_EQ(tardif.etapes.size(), 2);
    EXPECT_EQ(tardif.etapes[0].dialogues.join(u'|').toStdString(), "Vérifiez vos réponses");
    EXPECT_EQ(tardif.etapes[1].resultat.toString().toStdString(), "/recoit");
    ASSERT_EQ(tardif.posts.size(), 1);
    EXPECT_EQ(tardif.posts[0].toObject().value(QStringLiteral("body")).toString(), QStringLiteral("Q1=oui"));

    const TScenarioChromium sansFin =
        JoueScenarioChromium(Essai(QString()), QStringLiteral("scenario-sans-fin.htm"),
                             {QJsonObject{{QStringLiteral("patience"), 2000}},
                              QJsonObject{{QStringLiteral("clic"), QStringLiteral("input[name=REFUS]")}}});
    ASSERT_EQ(sansFin.erreurs.size(), 1) << sansFin.erreurs.join(u'\n').toStdString();
    EXPECT_TRUE(sansFin.erreurs[0].contains(QStringLiteral("the page did not settle within 2 s")))
        << sansFin.erreurs[0].toStdString();
    ASSERT_EQ(sansFin.etapes.size(), 2);
    EXPECT_GT(sansFin.etapes[1].dialogues.size(), 1);
}
