// The skin catalogue's file and stream formats, the skin settings record,
// the looks applied to a window and the combo box that reports only what
// the operator does.
#include "fenetresfixture.h"

#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlcxcombobox.h"
#include "entry/shell/tmarldxbarlargebutton.h"
#include "entry/shell/trd_skinsconf.h"

#include "base/logfile.h"
#include "platform/clock.h"
#include "platform/tdatetime.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "support/lecteurs.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {

// ASSERT_TRUE returns only from this helper, so a file that can't be opened is reported as a
// failure but the calling test carries on. The local QFile closes when the helper returns, so the
// contents are on disk before the catalogue reads them.
void SkinsEcrit(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// A file that can't be opened gives an empty array, the same result as an empty file, so callers
// notice it only when their contains or startsWith check fails.
QByteArray SkinsLit(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SkinsConf, UserSkinWithoutFileTakesItsNameInTheCatalogueFolder)
{
    QTemporaryDir dossier;
    const QString xml = dossier.filePath(QStringLiteral("confskins.xml"));
    // The skin file has to exist: the path check below uses canonicalFilePath, which returns an
    // empty string for a missing file.
    SkinsEcrit(dossier.filePath(QStringLiteral("Blue.skinres")), "QWidget {}");
    SkinsEcrit(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skins>\n"
                    "<skin name=\"Blue\" userskin=\"1\">\n<label>Bleu maison</label>\n</skin>\n"
                    "<skin name=\"office2010blue\">\n<label>Office bleu</label>\n</skin>\n"
                    "<skin name=\"\">\n<label>sans nom</label>\n</skin>\n"
                    "</skins>\n");
    TRD_SkinsConf conf;
    conf.LoadFromXML(xml);
    ASSERT_EQ(conf.Count(), 3); // a nameless skin is kept, empty
    EXPECT_TRUE(conf.Items(0)->FUserSkin);
    EXPECT_EQ(conf.Items(0)->FLibelle, QStringLiteral("Bleu maison"));
    // The entry names no file, so the path is found from the skin's name in the folder that holds
    // the catalogue. Comparing canonical paths keeps a linked temporary folder or another spelling
    // of the same path from failing the test.
    EXPECT_EQ(QFileInfo(conf.Items(0)->FSkinFile).canonicalFilePath(),
              QFileInfo(dossier.filePath(QStringLiteral("Blue.skinres"))).canonicalFilePath());
    EXPECT_FALSE(conf.Items(1)->FUserSkin);
    EXPECT_TRUE(conf.Items(1)->FSkinFile.isEmpty());
    EXPECT_TRUE(conf.Items(2)->FOriginalName.isEmpty());
    EXPECT_TRUE(conf.Items(2)->FLibelle.isEmpty());
    // The lookup ignores case, and comparing pointers shows that it hands back the catalogue's own
    // item, not a copy.
    EXPECT_EQ(conf.GetSkinItem(QStringLiteral("OFFICE2010BLUE")), conf.Items(1));

    // The choice list: built-in skins the catalogue labels, then user skins.
    TStringList choix;
    // Three items give two choices because the nameless one is left out. The order changes too:
    // Blue is first in the catalogue but comes second here, behind the built-in skin.
    conf.LoadSkins(choix);
    ASSERT_EQ(choix.Count(), 2);
    EXPECT_EQ(choix.Strings(0), QStringLiteral("Office bleu"));
    // The list shows the label but the skin is applied by its original name, so entry 1 gives Blue
    // and not Bleu maison. An index of -1, which is what a combo box without a selection has,
    // gives an empty name.
    EXPECT_EQ(TRD_SkinsConf::GetSkinName(choix, 1), QStringLiteral("Blue"));
    EXPECT_EQ(TRD_SkinsConf::GetSkinName(choix, -1), QString());
    EXPECT_EQ(TRD_SkinsConf::IndexOfSkinOriginalName(choix, QStringLiteral("blue")), 1);
    EXPECT_EQ(TRD_SkinsConf::IndexOfSkinOriginalName(choix, QStringLiteral("seven")), -1);

    // A missing catalogue counts as an empty one: loading it simply leaves no items.
    TRD_SkinsConf absent;
    absent.LoadFromXML(dossier.filePath(QStringLiteral("absent.xml")));
    EXPECT_EQ(absent.Count(), 0);
}

TEST(SkinsConf, DayAndMonthTakeTheClocksYearAndIndexOfDateFindsThatDay)
{
    FixedClock horloge(QDateTime(QDate(2031, 3, 4), QTime(10, 0)));
    // Declared after horloge, portee is destroyed before it, so the clock outlives the scope that
    // was given it.
    ScopedClock portee(horloge);
    QTemporaryDir dossier;
    const QString xml = dossier.filePath(QStringLiteral("confskins.xml"));
    // The bytes c3 ab are ë in UTF-8. The second escape ends at the letter l because that is not a
    // hexadecimal digit.
    SkinsEcrit(xml, "<skins><skin name=\"seven\"><label>Sept</label><info>"
                    "<data><datedeb>31/02</datedeb><description>impossible</description></data>"
                    "<data><datedeb>25/12</datedeb><datefin>xx/01/2032</datefin><description>No\xc3\xabl</"
                    "description></data>"
                    "</info></skin></skins>");
    TRD_SkinsConf conf;
    conf.LoadFromXML(xml);
    ASSERT_EQ(conf.Count(), 1);
    const TRD_SkinItemDatas& d = conf.Items(0)->FDatas;
    ASSERT_EQ(d.Count(), 2);
    // 31 February does not exist, so the date becomes 0.0, the value for no date, while the entry
    // and its description are kept.
    EXPECT_EQ(d.Items(0)->FDateDeb, 0.0);
    // The text 25/12 has no year; the fixed clock stands in 2031, which gives 25 December 2031.
    EXPECT_EQ(DoubleToDate(d.Items(1)->FDateDeb), QDate(2031, 12, 25));
    EXPECT_EQ(d.Items(1)->FDateFin, 0.0); // a day that is not a number
    EXPECT_EQ(d.Items(1)->FDescription, QStringLiteral("Noël"));
    // The search goes by description alone: the first entry is returned although its date could
    // not be read.
    EXPECT_EQ(d.SearchFirstDescriptionItem(), d.Items(0));

    // A TDateTime keeps the time of day as the fraction of the day, so a plain comparison with the
    // stored midnight would match only the first of these times. All three must find the skin,
    // while midnight on the 26th is already outside, since the entry has no end date.
    for (const QTime t : {QTime(0, 0), QTime(13, 30), QTime(23, 59, 59)})
        EXPECT_EQ(conf.IndexOfDate(DateTimeToDouble(QDateTime(QDate(2031, 12, 25), t))), conf.Items(0));
    EXPECT_EQ(conf.IndexOfDate(DateTimeToDouble(QDateTime(QDate(2031, 12, 26), QTime(0, 0)))), nullptr);
}

TEST(SkinsConf, XmlRoundTripKeepsEverythingAndEscapesMarkup)
{
    // The start date is saved without its year and gets the clock's year when read back. The clock
    // therefore has to stand in 2030, the year of the dates used below.
    FixedClock horloge(QDateTime(QDate(2030, 1, 1), QTime(9, 0)));
    ScopedClock portee(horloge);
    QTemporaryDir dossier;
    // Opening a QFile for writing does not create missing folders, so themes must be made first.
    QDir().mkpath(dossier.filePath(QStringLiteral("themes")));
    SkinsEcrit(dossier.filePath(QStringLiteral("themes/Mine.css")), "QWidget {}");
    const QString xml = dossier.filePath(QStringLiteral("confskins.xml"));

    TRD_SkinsConf conf;
    // The test never deletes the items that Add returns, and it reads a again after the reload, so
    // conf has to stay alive until the end.
    TRD_SkinItem* a = conf.Add();
    a->FOriginalName = QStringLiteral("Mine");
    a->FLibelle = QStringLiteral("R&D <test> \"ciel\"");
    a->FUserSkin = true;
    a->FSkinFile = dossier.filePath(QStringLiteral("themes/Mine.css"));
    TRD_SkinItemDatasItem* d1 = a->FDatas.Add();
    d1->FDateDeb = DateToDouble(QDate(2030, 7, 14));
    d1->FDateFin = DateToDouble(QDate(2030, 7, 15));
    d1->FDescription = QStringLiteral("Fête & feux");
    a->FDatas.Add()->FDescription = QStringLiteral("sans dates");
    TRD_SkinItem* b = conf.Add();
    b->FOriginalName = QStringLiteral("office2010silver");
    b->FLibelle = QStringLiteral("Argent");
    ASSERT_TRUE(conf.SaveToXML(xml));

    const QByteArray texte = SkinsLit(xml);
    EXPECT_TRUE(texte.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skins>\n"));
    EXPECT_TRUE(texte.contains("<label>R&amp;D &lt;test&gt; &quot;ciel&quot;</label>"));
    EXPECT_TRUE(texte.contains("<file name=\"themes/Mine.css\" />")); // relative to the catalogue
    EXPECT_TRUE(texte.contains("<datedeb>14/07</datedeb>"));
    EXPECT_EQ(texte.count("<datedeb>"), 1); // a description without dates writes none
    // Two skins are saved but the attribute appears once: it is written for the user skin and left
    // out for the built-in one.
    EXPECT_EQ(texte.count("userskin"), 1);

    TRD_SkinsConf relu;
    relu.LoadFromXML(xml);
    ASSERT_EQ(relu.Count(), 2);
    EXPECT_EQ(relu.Items(0)->FLibelle, a->FLibelle);
    EXPECT_TRUE(relu.Items(0)->FUserSkin);
    EXPECT_EQ(QFileInfo(relu.Items(0)->FSkinFile).canonicalFilePath(),
              QFileInfo(a->FSkinFile).canonicalFilePath());
    ASSERT_EQ(relu.Items(0)->FDatas.Count(), 2);
    EXPECT_EQ(relu.Items(0)->FDatas.Items(0)->FDescription, QStringLiteral("Fête & feux"));
    EXPECT_EQ(DoubleToDate(relu.Items(0)->FDatas.Items(0)->FDateFin), QDate(2030, 7, 15));
    EXPECT_EQ(relu.Items(0)->FDatas.Items(1)->FDateDeb, 0.0);
    EXPECT_FALSE(relu.Items(1)->FUserSkin);
    EXPECT_EQ(relu.Items(1)->FLibelle, QStringLiteral("Argent"));

    // Merging catalogues copies items with their files already resolved.
    TRD_SkinsConf fusion;
    // The same catalogue is given twice with a missing one between them: 2 + 0 + 2 makes 4.
    // Duplicates are kept and the missing file does not stop the merge. The result stands for no
    // single file, so its Filename stays empty.
    fusion.LoadFromXMLFiles({xml, dossier.filePath(QStringLiteral("absent.xml")), xml});
    EXPECT_EQ(fusion.Count(), 4);
    EXPECT_TRUE(fusion.Filename().isEmpty());
    // Item 2 is the first skin of the second reading, so its path must equal the one found by
    // loading that catalogue alone.
    EXPECT_EQ(fusion.Items(2)->FSkinFile, relu.Items(0)->FSkinFile);
}

TEST(SkinsConf, StreamHasItsHeaderAndIgnoresAForeignOne)
{
    TRD_SkinsConf conf;
    TRD_SkinItem* a = conf.Add();
    a->FOriginalName = QStringLiteral("blue");
    a->FLibelle = QStringLiteral("Bleu");
    a->FUserSkin = true;
    a->FSkinFile = QStringLiteral("C:\\Skins\\blue.skinres");
    a->FImage = QStringLiteral("blue.png");
    TRD_SkinItemDatasItem* d = a->FDatas.Add();
    d->FDateDeb = DateToDouble(QDate(2029, 5, 1));
    d->FDescription = QStringLiteral("Mai");

    TMemoryStream flux;
    conf.SaveToStream(flux);
    // The check below compares six letters and eight zero bytes. Its explicit length of 14 is
    // needed because a QByteArray built from a bare literal would stop at the first zero, after
    // six bytes.
    const QByteArray octets = flux.Data();
    // Header, empty reserved block, then the list's version.
    EXPECT_EQ(octets.left(14), QByteArray("MFSKIN\0\0\0\0\0\0\0\0", 14));

    TRD_SkinsConf relu;
    // Reading starts at the stream's current position, which the save left behind the data, so it
    // must go back to the start first.
    flux.SetPosition(0);
    relu.LoadFromStream(flux);
    ASSERT_EQ(relu.Count(), 1);
    EXPECT_EQ(relu.Items(0)->FOriginalName, a->FOriginalName);
    EXPECT_EQ(relu.Items(0)->FLibelle, a->FLibelle);
    EXPECT_TRUE(relu.Items(0)->FUserSkin);
    EXPECT_EQ(relu.Items(0)->FSkinFile, a->FSkinFile);
    EXPECT_EQ(relu.Items(0)->FImage, a->FImage);
    ASSERT_EQ(relu.Items(0)->FDatas.Count(), 1);
    EXPECT_EQ(relu.Items(0)->FDatas.Items(0)->FDateDeb, d->FDateDeb);
    EXPECT_EQ(relu.Items(0)->FDatas.Items(0)->FDescription, QStringLiteral("Mai"));

    QByteArray faux = octets;
    // Writing through the index detaches faux from octets, so the good bytes stay as they were.
    faux[0] = 'X';
    TMemoryStream mauvais;
    mauvais.Write(faux.constData(), faux.size());
    mauvais.SetPosition(0);
    relu.LoadFromStream(mauvais);
    // relu still holds the skin from the good stream; a load that emptied the list before looking
    // at the header would leave 0 here.
    EXPECT_EQ(relu.Count(), 1); // unchanged
}

TEST(SkinsConf, SkinIniDefaultsAndRoundTrip)
{
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(QStringLiteral("saisie.ini"));
    TRD_SkinIni r;
    // The file does not exist yet in the new folder, so this load yields the defaults.
    r.LoadFromIni(ini);
    EXPECT_TRUE(r.FAuto);
    EXPECT_EQ(r.FSkinName, QStringLiteral("office2010blue"));
    // Both values differ from the defaults; otherwise the reload below would pass even if nothing
    // had been saved.
    r.FAuto = false;
    r.FSkinName = QStringLiteral("seven");
    r.SaveToIni(ini);
    EXPECT_TRUE(SkinsLit(ini).contains("[SKINCONF]"));
    TRD_SkinIni relu;
    relu.LoadFromIni(ini);
    EXPECT_FALSE(relu.FAuto);
    EXPECT_EQ(relu.FSkinName, QStringLiteral("seven"));
}

TEST(SkinsConf, AppliqueSkinSetsBuiltInOrUserStyleSheets)
{
    QTemporaryDir dossier;
    const QString css = dossier.filePath(QStringLiteral("Blue.skinres"));
    SkinsEcrit(css, "QMainWindow { background: red; }");
    TRD_SkinsConf conf;
    TRD_SkinItem* u = conf.Add();
    u->FOriginalName = QStringLiteral("Blue");
    u->FUserSkin = true;
    u->FSkinFile = css;
    TRD_SkinItem* perdu = conf.Add();
    perdu->FOriginalName = QStringLiteral("Perdu");
    perdu->FUserSkin = true;
    perdu->FSkinFile = dossier.filePath(QStringLiteral("absent.skinres"));

    EXPECT_TRUE(NomsSkinsIntegres().contains(QStringLiteral("office2010blue")));
    QMainWindow w;
    // Built-in skins are found without a catalogue and whatever the case of the name.
    EXPECT_TRUE(AppliqueSkin(QStringLiteral("Office2010Blue"), w));
    const QString integre = w.styleSheet();
    EXPECT_FALSE(integre.isEmpty());
    // User skins are known only through the catalogue, so it has to be passed along; here too blue
    // finds Blue.
    EXPECT_TRUE(AppliqueSkin(QStringLiteral("blue"), w, &conf));
    EXPECT_EQ(w.styleSheet(), QStringLiteral("QMainWindow { background: red; }"));
    // Perdu is in the catalogue but its file is missing, and inconnu is in neither place. Both
    // calls return false and leave the window with the last style sheet that was applied.
    EXPECT_FALSE(AppliqueSkin(QStringLiteral("Perdu"), w, &conf));
    EXPECT_FALSE(AppliqueSkin(QStringLiteral("inconnu"), w, &conf));
    EXPECT_EQ(w.styleSheet(), QStringLiteral("QMainWindow { background: red; }"));
}

TEST(MarlcxComboBox, ChangesFromCodeFireNothing)
{
    TMarlcxComboBox cb;
    int changes = 0;
    cb.OnChange = [&](TMarlcxComboBox&) { ++changes; };
    cb.ItemsAssignNoChange({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")});
    EXPECT_EQ(cb.ItemIndex(), -1); // a new item list leaves nothing selected
    cb.SetItemIndex(1);
    // Setting a text that is in the list selects its entry, here index 2; setting it again changes
    // nothing.
    cb.SetText(QStringLiteral("trois"));
    cb.SetText(QStringLiteral("trois"));
    EXPECT_EQ(cb.ItemIndex(), 2);
    cb.AddItem(QStringLiteral("quatre"));
    // Adding an entry drops the selection, which was at 2.
    EXPECT_EQ(cb.ItemIndex(), -1);
    cb.ItemsDeleteNoChange(0);
    cb.ClearNoChange();
    EXPECT_EQ(changes, 0);

    // Suspensions nest; the event comes back after the last pop.
    cb.ItemsAssignNoChange({QStringLiteral("a"), QStringLiteral("b")});
    // Two pushes and one pop leave one suspension, so the selection made next goes unreported. The
    // last pop does not replay it: the count stays at 0.
    cb.PushOnChange();
    cb.PushOnChange();
    cb.PopOnChange();
    cb.setCurrentIndex(0);
    cb.PopOnChange();
    EXPECT_EQ(changes, 0);
    // The extra pop must not unbalance the count of suspensions, or the choice made next would be
    // lost.
    cb.PopOnChange(); // an extra pop is harmless

    // The operator's choice is reported.
    cb.setCurrentIndex(1);
    EXPECT_EQ(changes, 1);

    // Without the option, the index written from code is a plain change.
    cb.SetNoChangeByItemIndex(false);
    // The index moves from 1 to 0, a real change, so it is reported now that the option is off.
    cb.SetItemIndex(0);
    EXPECT_EQ(changes, 2);
    cb.SetText(QStringLiteral("a")); // its current text: nothing
    EXPECT_EQ(changes, 2);
}

TEST(MarldxBarLargeButton, ForwardsMouseEventsAfterItsOwn)
{
    TMarldxBarLargeButton b;
    // A Qt button goes down only when the press falls inside it, so it needs a size that contains
    // the point (5, 7).
    b.resize(60, 60);
    QStringList vus;
    b.OnMouseDown = [&](QWidget* s, Qt::MouseButton bt, Qt::KeyboardModifiers, int x, int y) {
        EXPECT_EQ(s, &b);
        EXPECT_TRUE(b.isDown()); // the button's own handling came first
        vus << QStringLiteral("down %1 %2 %3").arg(int(bt)).arg(x).arg(y);
    };
    b.OnMouseUp = [&](QWidget*, Qt::MouseButton bt, Qt::KeyboardModifiers m, int x, int y) {
        vus << QStringLiteral("up %1 %2 %3 %4").arg(int(bt)).arg(int(m)).arg(x).arg(y);
    };
    QTest::mousePress(&b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 7));
    // Shift is held only for the release, which shows that each handler gets the modifiers of its
    // own event.
    QTest::mouseRelease(&b, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 7));
    EXPECT_EQ(vus, (QStringList{QStringLiteral("down 1 5 7"),
                                QStringLiteral("up 1 %1 5 7").arg(int(Qt::ShiftModifier))}));
}

using SkinsFenetre = FenetresTest;

TEST_F(SkinsFenetre, InterfaceChooserListsTheCataloguesAndAppliesTheChoice)
{
    const QString dossier = ToNativePath(TFoPrinc::GetDossierSkins());
    // Both files are in place before the window is built, because the chooser is expected to be
    // filled as soon as the constructor returns.
    Ecrit(dossier + QStringLiteral("/confskins.xml"),
          "<skins><skin name=\"office2010blue\"><label>Bleu</label></skin>"
          "<skin name=\"seven\"><label>Sept</label></skin>"
          "<skin name=\"Maison\" userskin=\"1\"><label>Maison</label></skin></skins>");
    Ecrit(dossier + QStringLiteral("/Maison.skinres"), "QMainWindow { color: green; }");
    TFoPrinc w;
    auto* cb = w.findChild<TMarlcxComboBox*>(QStringLiteral("dxBarCBSkin"));
    ASSERT_NE(cb, nullptr);
    ASSERT_EQ(cb->count(), 3);
    EXPECT_EQ(cb->itemText(0), QStringLiteral("Bleu"));
    EXPECT_EQ(cb->itemText(2), QStringLiteral("Maison"));
    EXPECT_EQ(cb->currentIndex(), 0);      // the look in use
    EXPECT_TRUE(w.styleSheet().isEmpty()); // filling the chooser applies nothing

    // Qt's own setCurrentIndex takes the reported path, unlike SetItemIndex and SetText, so it
    // sets off the change that applies the skin.
    cb->setCurrentIndex(2); // as the operator does
    EXPECT_EQ(w.SkinCourant, QStringLiteral("Maison"));
    EXPECT_EQ(w.styleSheet(), QStringLiteral("QMainWindow { color: green; }"));
    cb->setCurrentIndex(1);
    EXPECT_EQ(w.SkinCourant, QStringLiteral("seven"));
    EXPECT_EQ(w.styleSheet(), FeuilleStyleSkin(QStringLiteral("seven")));
}

// The skins' catalogue is the user's own setting and may be reached through
// a link; whatever else stands under its name is not read, never waited on,
// and what stood there goes to the log (the program keeps its own look).
TEST(SkinsConf, ACatalogueThatIsNoFileIsLoggedAndNeverWaitedOn)
{
    const FormesLues formes(
        QStringLiteral("confskins.xml"), FormesLues::LienSuivi,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skins>\n"
        "<skin name=\"Blue\" userskin=\"1\">\n<label>Bleu maison</label>\n</skin>\n</skins>\n",
        QStringLiteral("Bleu maison"));
    formes.Verifie(
        [](const QString& chemin) {
            TRD_SkinsConf conf;
            conf.LoadFromXML(chemin);
            // A catalogue that was read gives its label, to be matched with the expected Bleu
            // maison; otherwise the log has to tell what happened. The label is returned by value,
            // so it outlives conf.
            if (conf.Count() > 0)
                return conf.Items(0)->FLibelle;
            // The log's lines that name the catalogue.
            QString dit;
            const QDir log(GetDossierLog());
            for (const QString& nom : log.entryList({QStringLiteral("*.log")}, QDir::Files)) {
                QFile f(log.filePath(nom));
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                // Only lines holding this catalogue's full path are kept, so messages about other
                // files don't count. If none names it, the result is empty.
                for (const QByteArray& ligne : f.readAll().split('\n'))
                    if (QString::fromLatin1(ligne).contains(chemin))
                        dit += QString::fromLatin1(ligne);
            }
            return dit;
        },
        QString());
}
