// The weekly planner and its outage interval, in both forms: their records
// byte for byte and cut, the time questions they become and their numbers,
// the lines they write into a page, and the older interval folded into its
// planner once.
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "questionnaire/tvultarheure.h"
#include "support/outilsexternes.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvquestvultar.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvrangedateplanner.h"
#include "survey/questions/tdvshelfsimulator.h"
#include "survey/questions/tdvuploadfile.h"
#include "survey/questions/tdvuploadimage.h"
#include "survey/questions/tdvweeklyplanner.h"

#include "questionsessai.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace testing::internal {
// GoogleTest would otherwise treat a QString as a container and print it character by character.
// The specialization has to stand before the first comparison of two QString values, since that
// comparison would instantiate the general template.
template <> class UniversalPrinter<QString>
{
public:
    static void Print(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
};
} // namespace testing::internal

namespace {

// The spaces let an expected record be written field by field. Integers in these literals are
// little-endian, so 14000000 is 20.
QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// A page list that already holds one empty page, so GetHTML2 can be given page index 0. Tests
// declare a new one when they need counts that start from zero.
struct TPageEssai
{
    TLDVPageHTML pages;
    TPageEssai() { pages.Add(std::make_unique<TDVPageHTML>()); }
    TDVPageHTML& page() { return *pages.GetItem(0); }
};

// Bytes the element writes through SaveStream, returned as a copy that outlives the stream. Two
// elements are taken as equal here when these bytes are equal.
QByteArray Record(TCstmObjetDV& e)
{
    TMemoryStream flux;
    e.SaveStream(flux);
    return flux.Data();
}

// Creates the parent directories first, because QFile won't. A failed ASSERT leaves only this
// helper, not the test that called it; the test goes on with the failure recorded.
void EcritFichier(const QString& chemin, const QByteArray& contenu)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// Each test gets its own fixture and so its own temporary directory. The base directory is a
// setting outside the fixture, so TearDown clears it while the directory still exists, and no
// later test is left pointing at a deleted path.
class Planning : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistreClassesQuestionsDV();
        SetDossierBaseDocument(dossier.path());
    }
    void TearDown() override { SetDossierBaseDocument(QString()); }
    QTemporaryDir dossier;
};

} // namespace

TEST_F(Planning, NewRecordsByHand)
{
    auto planning = CreateObjetDV<TDVWeeklyPlanner>(nullptr);
    const QByteArray tout = Record(*planning);
    // End of the planner's record. The length 14000000 is 20 bytes: one integer of 4 and four
    // values of -1, 16 bytes. The last two bytes lie outside that length: the interval flag, off,
    // and the page output flag, on.
    const QByteArray fin = Hex("00000000 14000000 00000000 FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF 00 01");
    // Only the end is compared, because the record begins with what the base class writes.
    EXPECT_EQ(tout.right(fin.size()).toHex(), fin.toHex());
    TMemoryStream lundi;
    planning->Lundi()->SaveToStream(lundi);
    // The two lengths are nested: 0x46 is 70, the inner length field of 4 plus the 66 bytes it
    // announces, 0x42. Those 66 are 32 zero bytes, the name's length of 4, its 10 bytes (five
    // UTF-16 characters), the weekday of 4 and 16 closing zero bytes. A field added to a day
    // changes both lengths.
    const QByteArray attenduLundi = Hex("00000000 46000000 42000000") + QByteArray(32, '\0') +
                                    Hex("0A000000") + QByteArray("L\0u\0n\0d\0i\0", 10) + Hex("01000000") +
                                    QByteArray(16, '\0');
    EXPECT_EQ(lundi.Data().toHex(), attenduLundi.toHex());
    // Monday's own record must appear unchanged inside the planner's.
    EXPECT_TRUE(tout.contains(attenduLundi));

    auto ancien = CreateObjetDV<TDVRangeDatePlanner>(nullptr);
    // The older class carries five values of -1 where the planner's own interval has four, and it
    // has no length in front of them.
    const QByteArray propre = Hex("00000000 FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF 00");
    EXPECT_EQ(Record(*ancien).right(propre.size()).toHex(), propre.toHex());

    // Read back, changed fields included.
    planning->Mercredi()->ValFromOuvertureMatin = QStringLiteral("08:30");
    planning->Mercredi()->HeureFermetureMidi = 0.75;
    planning->SetUseRangeDatePlanner(true);
    planning->RangeDatePlanner().SetModeleHTML(QStringLiteral("panne.htm"));
    auto relu = CreateObjetDV<TDVWeeklyPlanner>(nullptr);
    // A stream built from bytes is read from its start, so it needs no rewinding, unlike the
    // streams that have just been written to in the document tests.
    TMemoryStream flux(Record(*planning));
    relu->LoadStream(flux);
    EXPECT_EQ(Record(*relu), Record(*planning));
    ASSERT_NE(relu->Mercredi(), nullptr);
    // Weekdays count from Monday as 1, so Wednesday is 3.
    EXPECT_EQ(relu->Mercredi()->JourSemaine, 3);
    EXPECT_EQ(relu->Mercredi()->ValFromOuvertureMatin, QStringLiteral("08:30"));
    EXPECT_TRUE(relu->UseRangeDatePlanner());
    ancien->SetModeleHTML(QStringLiteral("vieux.htm"));
    auto ancienRelu = CreateObjetDV<TDVRangeDatePlanner>(nullptr);
    TMemoryStream fluxAncien(Record(*ancien));
    ancienRelu->LoadStream(fluxAncien);
    EXPECT_EQ(Record(*ancienRelu), Record(*ancien));
}

TEST_F(Planning, CutRecords)
{
    auto planning = CreateObjetDV<TDVWeeklyPlanner>(nullptr);
    const QByteArray tout = Record(*planning);
    TMemoryStream parent;
    // The qualified call bypasses the planner's override and writes only the base class part,
    // which is exactly a planner record that stops before its day list.
    planning->TObjetDVBase::SaveStream(parent);

    // Without its last two bytes: the interval flag off, the page output on.
    auto sansDrapeaux = CreateObjetDV<TDVWeeklyPlanner>(nullptr);
    // The interval flag is back to off before the load, while page output is left off, unlike in a
    // new element.
    sansDrapeaux->SetUseRangeDatePlanner(true);
    sansDrapeaux->SetVoirHTML(false);
    sansDrapeaux->SetUseRangeDatePlanner(false);
    // Removes exactly the two one-byte flags that close the record.
    TMemoryStream f1(tout.left(tout.size() - 2));
    sansDrapeaux->LoadStream(f1);
    EXPECT_FALSE(sansDrapeaux->UseRangeDatePlanner());
    // With its byte absent, page output keeps the value the object had before the load: false
    // here, and true for the untouched element below.
    EXPECT_FALSE(sansDrapeaux->VoirHTML());
    auto voir = CreateObjetDV<TDVWeeklyPlanner>(nullptr);
    TMemoryStream f1b(tout.left(tout.size() - 2));
    voir->LoadStream(f1b);
    EXPECT_FALSE(voir->UseRangeDatePlanner());
    EXPECT_TRUE(voir->VoirHTML());

    // Ending before the day list: no days at all.
    auto sansJours = CreateObjetDV<TDVWeeklyPlanner>(nullptr);
    // A new planner already has its seven days, so a count of zero shows that loading discards
    // them rather than keeping them when the record has no list. The number of questions follows
    // the days and falls to zero as well.
    TMemoryStream f2(parent.Data());
    sansJours->LoadStream(f2);
    EXPECT_EQ(sansJours->ListeJours().Count(), 0);
    EXPECT_EQ(sansJours->GetNbQuestions(), 0);

    // A list whose day ends after its weekday: the list is read afresh and
    // the day's initial values are empty.
    TDVDays jours;
    // This day is there to be replaced. If loading added to the list, the count would be 2, and if
    // it reused the day, the text x would survive.
    jours.Add()->ValFromOuvertureMatin = QStringLiteral("x");
    // Same layout as Monday's record above, but stopping after the weekday: 32 bytes, an empty
    // name's length and the weekday make 40, or 0x28, and the inner length field brings the outer
    // one to 44, or 0x2C.
    const QByteArray jourCoupe =
        Hex("00000000 2C000000 28000000") + QByteArray(32, '\0') + Hex("00000000") + Hex("02000000");
    // The list's length 0x38 is 56: 4 bytes for the count of one day and the 52 bytes of that day,
    // its 12 leading bytes included. The next line checks this sum, so that a slip in the literal
    // isn't taken for a loading error.
    const QByteArray liste = Hex("00000000") + Hex("38000000") + Hex("01000000") + jourCoupe;
    ASSERT_EQ(liste.size(), 8 + 0x38);
    TMemoryStream f3(liste);
    jours.LoadFromStream(f3);
    ASSERT_EQ(jours.Count(), 1);
    TDVDayProperty* jour = jours.Items(0);
    EXPECT_EQ(jour->JourSemaine, 2);
    EXPECT_EQ(jour->ValFromOuvertureMatin, QString());

    // An inner length past the day's record is damage.
    TMemoryStream f4(Hex("00000000 08000000 40000000 00000000"));
    EXPECT_THROW(jour->LoadFromStream(f4), EReadError);
}

TEST_F(Planning, TimeQuestionsAndTheirNumbers)
{
    TLDVNode doc;
    // Nine questions go first so that the planner starts at number 10 and not 1, which tells its
    // question numbers apart from positions in the document.
    for (int i = 0; i < 9; ++i)
        doc.AddObjetDV(CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("N%1").arg(i + 1)));
    doc.AddObjetDV(CreateObjetDV<TDVWeeklyPlanner>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Après")));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();
    auto* planning = dynamic_cast<TDVWeeklyPlanner*>(doc.GetObjetDV(9));
    ASSERT_NE(planning, nullptr);
    EXPECT_EQ(planning->NoVulQuestion(), 10);
    // Each day takes four consecutive numbers. Monday has 10 to 13, Sunday starts at 10 + 6 * 4 =
    // 34 and ends at 37, and the element that follows gets 38, so the planner as a whole uses up
    // 28 numbers.
    EXPECT_EQ(planning->Lundi()->NoQuestHeureOuvertureMatin, 10);
    EXPECT_EQ(planning->Lundi()->NoQuestFermetureMidi, 13);
    EXPECT_EQ(planning->Dimanche()->NoQuestHeureOuvertureMatin, 34);
    EXPECT_EQ(planning->Dimanche()->NoQuestFermetureMidi, 37);
    EXPECT_EQ(doc.GetObjetDV(10)->NoVulQuestion(), 38);

    TLDVQuestVultar builder;
    // The planner writes into an item of this list, so one has to exist before GenereVultar is
    // called.
    builder.Add(std::make_unique<TDVQuestVultar>());
    int index = 0;
    planning->GenereVultar(&builder, index);
    ASSERT_EQ(builder.GetItem(0)->Count(), 28);
    // Gives null when the question at that place isn't a time question, which the assertion below
    // checks before the first use.
    const auto heure = [&](int i) {
        return dynamic_cast<TvultarHeure*>(builder.GetItem(0)->GetItem(i)->TVQ());
    };
    ASSERT_NE(heure(0), nullptr);
    // The questions come out day by day, four to a day, so index 0 is Monday's first and index 27,
    // 6 * 4 + 3, is Sunday's last.
    EXPECT_EQ(heure(0)->FTitre.Text().trimmed(), QStringLiteral("Lundi Ouverture matin"));
    EXPECT_EQ(heure(27)->FTitre.Text().trimmed(), QStringLiteral("Dimanche Fermeture après-midi"));
    for (int i : {0, 27}) {
        EXPECT_EQ(heure(i)->Min, 0);
        // The bounds are in seconds, from 0 to 24 * 3600 - 1, the last second of the day.
        EXPECT_EQ(heure(i)->Max, 86399);
        EXPECT_EQ(heure(i)->Format, 1);
    }

    // Without its interval's page output: the frame and the 28 fields.
    planning->SetVoirHTML(false);
    // The quote would close the VALUE attribute early if written raw; it must appear as &quot; in
    // the field below.
    planning->Lundi()->ValFromOuvertureMatin = QStringLiteral("8\"00");
    TPageEssai p;
    int i = 3;
    // The index comes back as it went in. It starts at 3 and not 0 so that a result of zero
    // couldn't pass for it.
    EXPECT_EQ(planning->GetHTML2(nullptr, &p.pages, 0, nullptr, nullptr, false, i), 3);
    const QStringList lignes = p.page().CorpsHTML.ToQStringList();
    ASSERT_EQ(lignes.size(), 30);
    EXPECT_TRUE(lignes.first().startsWith(QLatin1String("<DIV ")));
    EXPECT_EQ(lignes[1], QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q10\" VALUE=\"8&quot;00\">"));
    EXPECT_EQ(lignes[28], QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q37\" VALUE=\"\">"));
    EXPECT_EQ(lignes.last(), QStringLiteral("</DIV>"));
    EXPECT_EQ(p.page().ListeInit_Perso.Count(), 0);
}

TEST_F(Planning, IntervalLinesAndModelBody)
{
    TLDVNode doc;
    // The document and the models sit in separate directories, so a picture found beside the
    // document can only have been copied there.
    const QString fichierDoc = dossier.filePath(QStringLiteral("doc/enq.fge"));
    EcritFichier(fichierDoc, "");
    doc.SetFichier(fichierDoc);
    doc.AddObjetDV(CreateObjetDV<TDVWeeklyPlanner>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVDate>(&doc, QStringLiteral("Début")));
    doc.AddObjetDV(CreateObjetDV<TDVHeure>(&doc, QStringLiteral("Heure début")));
    doc.AddObjetDV(CreateObjetDV<TDVDate>(&doc, QStringLiteral("Fin")));
    doc.AddObjetDV(CreateObjetDV<TDVHeure>(&doc, QStringLiteral("Heure fin")));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();
    auto* planning = dynamic_cast<TDVWeeklyPlanner*>(doc.GetObjetDV(0));
    // The interval belongs to the planner and is reached by reference, so these assignments change
    // the planner itself. The four fields point at elements of doc.
    TDVRangeDatePlannerEx& panne = planning->RangeDatePlanner();
    panne.HoraireDebDateObj = doc.GetObjetDV(1);
    panne.HoraireDebHeureObj = doc.GetObjetDV(2);
    panne.HoraireFinDateObj = doc.GetObjetDV(3);
    panne.HoraireFinHeureObj = doc.GetObjetDV(4);
    EcritFichier(dossier.filePath(QStringLiteral("modeles/fond.gif")), "GIF89a");
    EcritFichier(dossier.filePath(QStringLiteral("modeles/panne.htm")),
                 "<html><head><style>.panne {color:red}</style><script src=\"planning.js\"></script></head>"
                 "<body>\n<div id=\"planning\"><img src=\"fond.gif\"></div>\n</body></html>");
    panne.SetModeleHTML(dossier.filePath(QStringLiteral("modeles/panne.htm")));

    TPageEssai p;
    int i = 0;
    planning->GetHTML2(nullptr, &p.pages, 0, nullptr, nullptr, false, i);
    QStringList attendu;
    // The planner is the first element, so its fields are Q1 to Q28. Day 1 uses Q1 to Q4 and day
    // 7, with n = 1 + 4 * 6, uses Q25 to Q28; the four questions after it are Q29 to Q32.
    for (int j = 1; j <= 7; ++j) {
        const int n = 1 + 4 * (j - 1);
        attendu << QStringLiteral("Add_ObjOuverture(%1,LaForm.Q%2.value,LaForm.Q%3.value,LaForm.Q%4.value,"
                                  "LaForm.Q%5.value)")
                       .arg(j)
                       .arg(n)
                       .arg(n + 1)
                       .arg(n + 2)
                       .arg(n + 3);
    }
    // UsePanne is false because the interval was never switched on here, yet its four input lines
    // are still written. The drawing call comes last, after the days and inputs have been set.
    attendu << QStringLiteral("InputDateDebPanne = LaForm.Q29")
            << QStringLiteral("InputHeureDebPanne = LaForm.Q30")
            << QStringLiteral("InputDateFinPanne = LaForm.Q31")
            << QStringLiteral("InputHeureFinPanne = LaForm.Q32") << QStringLiteral("UsePanne=false")
            << QStringLiteral("generePlanning();");
    // Whole lists are compared, so the order of the lines is checked along with their text.
    EXPECT_EQ(p.page().ListeInit_Perso.ToQStringList(), attendu);
    EXPECT_TRUE(p.page().UseRangeDatePlanner);
    const QStringList corps = p.page().CorpsHTML.ToQStringList();
    EXPECT_EQ(corps.last(), QStringLiteral("</DIV>"));
    EXPECT_TRUE(corps.join(u'\n').contains(QLatin1String("<img src=\"fond.gif\">")))
        << corps.join(u'\n').toStdString();
    EXPECT_FALSE(corps.join(u'\n').contains(QLatin1String("mouseDownPlanning")));
    EXPECT_GE(p.page().FichierJvsInt.Count(), 1);
    // The model's picture lies beside the document, as the page names it.
    EXPECT_TRUE(QFile::exists(dossier.filePath(QStringLiteral("doc/fond.gif"))));

    // A command's hours calculation finds the interval's questions through
    // the planner.
    const auto* plage = dynamic_cast<const IPlageHorairePlanning*>(planning);
    ASSERT_NE(plage, nullptr);
    EXPECT_EQ(plage->HoraireDebDateObj(), doc.GetObjetDV(1));
    EXPECT_EQ(plage->HoraireFinHeureObj(), doc.GetObjetDV(4));

    // A model without BODY: the page-start lines, no body line.
    EcritFichier(dossier.filePath(QStringLiteral("modeles/nu.htm")), "<div>rien</div>");
    panne.SetModeleHTML(dossier.filePath(QStringLiteral("modeles/nu.htm")));
    TPageEssai nu;
    planning->GetHTML2(nullptr, &nu.pages, 0, nullptr, nullptr, false, i);
    EXPECT_EQ(nu.page().ListeInit_Perso.Count(), attendu.size());
    // The count is that of the bare frame, the opening line, 28 fields and the closing line, so
    // nothing of the model reaches the body.
    EXPECT_EQ(nu.page().CorpsHTML.Count(), 1 + 28 + 1);
}

TEST_F(Planning, TheOlderIntervalFoldsOnceIntoItsPlanner)
{
    TLDVNode doc;
    doc.AddObjetDV(CreateObjetDV<TDVWeeklyPlanner>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVDate>(&doc, QStringLiteral("Début")));
    doc.AddObjetDV(CreateObjetDV<TDVRangeDatePlanner>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();
    auto* ancien = dynamic_cast<TDVRangeDatePlanner*>(doc.GetObjetDV(2));
    // The older interval is a separate element that names its planner; loading relies on this link
    // to know where to move the settings.
    ancien->SetWeeklyPlanner(dynamic_cast<TDVWeeklyPlanner*>(doc.GetObjetDV(0)));
    ancien->HoraireDebDateObj = doc.GetObjetDV(1);
    ancien->SetModeleHTML(QStringLiteral("vieux.htm"));
    // It asks no question of its own, so it takes no number.
    EXPECT_EQ(ancien->NoVulQuestion(), 0);
    TMemoryStream premier;
    ASSERT_TRUE(doc.SaveToStream(premier));

    TLDVNode relu;
    // Writing leaves the position at the end of the stream, so it is put back to the start before
    // loading.
    premier.SetPosition(0);
    ASSERT_TRUE(relu.LoadFromStream(premier, nullptr));
    auto* planning = dynamic_cast<TDVWeeklyPlanner*>(relu.GetObjetDV(0));
    auto* ancienRelu = dynamic_cast<TDVRangeDatePlanner*>(relu.GetObjetDV(2));
    ASSERT_NE(planning, nullptr);
    ASSERT_NE(ancienRelu, nullptr);
    // The document was saved before any conversion, so the flag shows that the load itself moved
    // the settings and switched the planner's interval on.
    EXPECT_TRUE(ancienRelu->ConvertedToRangeDatePlannerEx());
    EXPECT_TRUE(planning->UseRangeDatePlanner());
    // The reference must lead to the date of the reloaded document, not to the one in doc that was
    // set before saving.
    EXPECT_EQ(planning->RangeDatePlanner().HoraireDebDateObj, relu.GetObjetDV(1));
    EXPECT_TRUE(planning->RangeDatePlanner().ModeleHTML().endsWith(QLatin1String("vieux.htm")));
    // Once converted, the older element writes nothing, so the interval isn't put into the page
    // twice.
    TStringList rien;
    ancienRelu->GetRepresentSaisieHTML(nullptr, rien);
    EXPECT_EQ(rien.Count(), 0);

    // Saved and loaded again: nothing changes.
    TMemoryStream second;
    // The converted state is what gets saved this time. If the next load moved the settings again,
    // the planner's or the older interval's record would differ in the comparison below.
    ASSERT_TRUE(relu.SaveToStream(second));
    TLDVNode encore;
    second.SetPosition(0);
    ASSERT_TRUE(encore.LoadFromStream(second, nullptr));
    for (int i = 0; i < 3; ++i) {
        TMemoryStream a;
        TMemoryStream b;
        relu.GetObjetDV(i)->SaveToStream(a);
        encore.GetObjetDV(i)->SaveToStream(b);
        EXPECT_EQ(b.Data(), a.Data()) << i;
    }
}

// One element of each of the five classes in a generated document: they
// reload into their classes byte for byte, and the page the document writes
// passes its checks and loads in a browser.
TEST_F(Planning, ADocumentOfEachPeripheralClass)
{
    EnregistreEmetteursPages();
    TLDVNode doc;
    const QString fichier = dossier.filePath(QStringLiteral("enq.fge"));
    EcritFichier(fichier, "");
    doc.SetFichier(fichier);
    doc.AddObjetDV(CreateObjetDV<TDVUploadImage>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVUploadFile>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVShelfSimulator>(&doc, QStringLiteral("Rayon")));
    doc.AddObjetDV(CreateObjetDV<TDVWeeklyPlanner>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVRangeDatePlanner>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();
    auto* rayon = dynamic_cast<TDVShelfSimulator*>(doc.GetObjetDV(2));
    // The shelf gets one entry with a picture, and being mandatory it must leave the check on Q3R1
    // looked for in the page.
    rayon->PropFlash().Add()->SetImagePrincipale(QStringLiteral("a.jpg"));
    rayon->SetIsObligatoire(true);
    // The planner's model brings the scripts its page-start lines call.
    EcritFichier(dossier.filePath(QStringLiteral("planning.js")),
                 "var InputDateDebPanne,InputHeureDebPanne,InputDateFinPanne,InputHeureFinPanne,UsePanne;\n"
                 "var Jours=[];function Add_ObjOuverture(j,a,b,c,d){Jours.push(j);}\n"
                 "function generePlanning(){document.getElementById('planning').innerHTML=Jours.length;}\n");
    EcritFichier(
        dossier.filePath(QStringLiteral("planning.htm")),
        "<html><head><script src=\"planning.js\"></script></head><body>\n<div id=\"planning\"></div>\n"
        "</body></html>");
    // It reaches the planner from the older interval, folded in at the load.
    auto* ancien = dynamic_cast<TDVRangeDatePlanner*>(doc.GetObjetDV(4));
    ancien->SetModeleHTML(dossier.filePath(QStringLiteral("planning.htm")));
    // Both settings have to be in place before the document is saved, because the move into the
    // planner happens when it is loaded.
    ancien->SetWeeklyPlanner(dynamic_cast<TDVWeeklyPlanner*>(doc.GetObjetDV(3)));

    TMemoryStream flux;
    ASSERT_TRUE(doc.SaveToStream(flux));
    TLDVNode relu;
    flux.SetPosition(0);
    ASSERT_TRUE(relu.LoadFromStream(flux, nullptr));
    const QStringList classes{"TDVUploadImage", "TDVUploadFile", "TDVShelfSimulator", "TDVWeeklyPlanner",
                              "TDVRangeDatePlanner"};
    // Checked with ASSERT because the later steps rely on each class being at its index.
    for (int i = 0; i < classes.size(); ++i)
        ASSERT_EQ(relu.GetObjetDV(i)->ClassName(), classes[i]);
    // The fold changes the two planner records once; from then on every
    // record comes back byte for byte.
    TMemoryStream second;
    ASSERT_TRUE(relu.SaveToStream(second));
    TLDVNode encore;
    second.SetPosition(0);
    ASSERT_TRUE(encore.LoadFromStream(second, nullptr));
    // The first three records are compared with the original document, so they must survive two
    // round trips unchanged. The two planner records are compared with the first reload, which is
    // the earliest state after the move.
    for (int i = 0; i < classes.size(); ++i) {
        TMemoryStream a;
        TMemoryStream b;
        (i < 3 ? doc : relu).GetObjetDV(i)->SaveToStream(a);
        encore.GetObjetDV(i)->SaveToStream(b);
        EXPECT_EQ(b.Data(), a.Data()) << i;
    }

    // The reloaded document, where the older interval has been folded into
    // its planner and writes nothing.
    relu.SetFichier(fichier);
    relu.SetGenJavaExterieur(false);
    relu.SetJavaScript(true);
    relu.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    relu.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    relu.GenereHTML(-1, false);
    RetireTousEmetteursPages();
    // The upload libraries come with a deployment's server files.
    for (const char* bibliotheque : {"innerxhtml.js", "swfupload.js", "swfupload.swfobject.js"})
        EcritFichier(dossier.filePath(QString::fromLatin1(bibliotheque)), "");
    QFile page(dossier.filePath(QStringLiteral("enq.HTM")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << QDir(dossier.path()).entryList().join(u' ').toStdString();
    const QString html = QString::fromUtf8(page.readAll());
    // The first text comes from the upload elements and the next two from the shelf, its drawing
    // call and its mandatory check.
    EXPECT_TRUE(html.contains(QLatin1String("TabObjUpld.AddElement("))) << html.toStdString();
    EXPECT_TRUE(html.contains(QLatin1String("init_flashShelf(")));
    EXPECT_TRUE(html.contains(QLatin1String("verifQuestions (Fo.Q3R1,")));
    EXPECT_TRUE(QFile::exists(dossier.filePath(QStringLiteral("flash_2.xml"))));
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    EXPECT_EQ(ErreursScriptsPages({page.fileName()}).toStdString(), "");
    // The script above writes one count per day received, so a 7 in the element shows that the
    // planner's start lines ran in the loaded page and that each day was passed exactly once. Any
    // other text is thrown as an error and fails the test.
    const QString chargement = ErreursChromium(
        dossier.path(), {QStringLiteral("enq.HTM")}, nullptr,
        QStringLiteral("if (document.getElementById('planning').innerHTML!=='7') "
                       "throw new Error('planning '+document.getElementById('planning').innerHTML);"));
    EXPECT_EQ(chargement.toStdString(), "");
}
