// The questions only a mobile device fills: their records, the hidden field
// each writes into the answer page and the classic questions they become.
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarwidetext.h"
#include "support/outilsexternes.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/tdvquestvultar.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvcapturemobile.h"
#include "survey/questions/tdvchrono.h"
#include "survey/questions/tdvdocumentsmobile.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvrecapdata.h"

#include "questionsessai.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Blanks are dropped before decoding, so "01 00" gives the two bytes 01 and 00. An empty string
// gives no bytes, which the cases below use as a record cut before its first own field.
QByteArray HexCapture(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

} // namespace

// The bytes a new element writes are fixed first, then shorter and shorter records are read into
// new elements. The first byte carries the mandatory flag and, for a GPS, the second carries
// VoirHTML. A field the record stops short of keeps the value a new element has: "01" sets the
// flag and leaves VoirHTML at true.
TEST(CaptureMobile, OwnFieldsFollowTheInheritedBlocksAndMayBeCut)
{
    auto gps = CreateObjetDV<TDVGPS>(nullptr);
    EXPECT_EQ(PartiePropre(*gps).toHex(), HexCapture("00 01").toHex());
    auto photo = CreateObjetDV<TDVPhoto>(nullptr);
    EXPECT_EQ(PartiePropre(*photo).toHex(), HexCapture("00").toHex());

    const struct
    {
        const char* propre;
        bool obligatoire;
        bool voirHTML;
    } casGps[] = {{"01 00", true, false}, {"01", true, true}, {"", false, true}};
    for (const auto& c : casGps) {
        // New objects for every case, so that a value read from a longer record cannot pass for
        // the default a shorter one should leave.
        auto lu = CreateObjetDV<TDVGPS>(nullptr);
        auto modele = CreateObjetDV<TDVGPS>(nullptr);
        LitPartiePropre(*lu, *modele, HexCapture(c.propre));
        EXPECT_EQ(lu->Obligatoire(), c.obligatoire) << c.propre;
        EXPECT_EQ(lu->VoirHTML(), c.voirHTML) << c.propre;
    }
    // A photo's own part is a single byte, so the empty record is the one cut there is to try.
    for (const auto& [propre, obligatoire] : {std::pair{"01", true}, std::pair{"", false}}) {
        auto lu = CreateObjetDV<TDVPhoto>(nullptr);
        auto modele = CreateObjetDV<TDVPhoto>(nullptr);
        LitPartiePropre(*lu, *modele, HexCapture(propre));
        EXPECT_EQ(lu->Obligatoire(), obligatoire) << propre;
    }
}

// The flag is set on a video that is also made inactive, and must still answer true. The copies
// then vary class and copy kind: video to video passes the flag on, video to audio leaves it
// false.
TEST(CaptureMobile, TheFlagIsAnsweredAsSetAndCopiedOnlyBetweenLikeClasses)
{
    auto source = CreateObjetDV<TDVVideo>(nullptr);
    source->SetIsObligatoire(true);
    source->SetInactif(true);
    EXPECT_TRUE(source->IsObligatoire());

    // Whatever the copy kind, even one that takes no question field.
    auto video = CreateObjetDV<TDVVideo>(nullptr);
    video->CopySource(*source, TSetTypeCopie(TTypeCopie::tcAttrNotes));
    EXPECT_TRUE(video->Obligatoire());
    auto audio = CreateObjetDV<TDVAudio>(nullptr);
    // The source's flag is true, so a false on the audio shows that nothing crossed between the
    // two classes, although the like class above took the flag under another copy kind.
    audio->CopySource(*source, TSetTypeCopie(TTypeCopie::tcAll));
    EXPECT_FALSE(audio->Obligatoire());
}

TEST(CaptureMobile, EachQuestionWritesOneHiddenFieldAndDescribesItself)
{
    auto qr = CreateObjetDV<TDVQRCode>(nullptr);
    // The number set here must reach both the field name and the description line: 12 gives Q12 in
    // each.
    qr->SetNoVulQuestion(12);
    TStringList html;
    qr->GetHTML(nullptr, html, false);
    EXPECT_EQ(html.ToQStringList(), QStringList{QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q12\">")});
    // Only the last line is compared, which leaves the lines before it in the list free to change.
    EXPECT_EQ(qr->GetInformations().ToQStringList().last(),
              QStringLiteral("Q12 : Acquisition d'un flash code"));
    qr->SetLibelle(QStringLiteral("Scan"));
    // Called once the label is set, because the expected text joins the fixed description and the
    // label with " : ".
    qr->setFieldInfo();
    EXPECT_EQ(qr->FieldInfo, QStringLiteral("Acquisition d'un flash code : Scan"));
    EXPECT_TRUE(qr->CaptionBouton().isEmpty());
}

// A GPS counts as two classic questions and an audio as one, so the two elements must leave three
// items in the builder, in document order: Lat, Long, then the recording.
TEST(CaptureMobile, GpsAndAudioBecomeTheirClassicTexts)
{
    RegistreClassesQuestionsDV();
    TLDVNode doc;
    doc.AddObjetDV(CreateObjetDV<TDVGPS>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVAudio>(&doc));
    EXPECT_EQ(doc.GetObjetDV(0)->GetNbQuestions(), 2);
    EXPECT_EQ(doc.GetObjetDV(1)->GetNbQuestions(), 1);

    TLDVQuestVultar liste;
    // The list gets its builder beforehand; both elements generate into it with the same index
    // variable, and the items are read back from this entry 0.
    liste.Add(std::make_unique<TDVQuestVultar>());
    int index = 0;
    for (int i = 0; i < 2; ++i)
        doc.GetObjetDV(i)->GenereVultar(&liste, index);
    TDVQuestVultar* builder = liste.GetItem(0);
    // Stops the test on a wrong count, because the loop below reads items 0 to 2 without checking
    // that they exist.
    ASSERT_EQ(builder->Count(), 3);
    const struct
    {
        const char* titre;
        qint32 largeur;
        bool large;
    } attendus[] = {{"Lat", 15, false}, {"Long", 15, false}, {"Enregistrement audio", 255, true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* texte = dynamic_cast<TvultarTexte*>(builder->GetItem(i)->TVQ());
        ASSERT_NE(texte, nullptr);
        EXPECT_EQ(texte->FTitre.Text().trimmed(), QString::fromUtf8(attendus[i].titre));
        EXPECT_EQ(texte->Champ, attendus[i].largeur);
        EXPECT_EQ(texte->NbrRep, 1);
        // The cast to TvultarTexte also accepts a wide text, so this second cast is what separates
        // the recording from the two coordinates.
        EXPECT_EQ(dynamic_cast<TVultarWideText*>(texte) != nullptr, attendus[i].large);
    }
}

TEST(CaptureMobile, ADocumentOfEveryMobileElementReloadsIntoTheSameRecords)
{
    RegistreClassesQuestionsDV();
    TLDVNode doc;
    doc.AddObjetDV(CreateObjetDV<TDVGPS>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVPhoto>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVVideo>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVAudio>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVSignature>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVCodeBarre>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVQRCode>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVAttachedDocument>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVGrilleCSV>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVRecapData>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVChrono>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVSautChrono>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVFinChrono>(&doc));
    // The closing element gives up its unique number when written.
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    // Both values are the opposite of what a new element holds (VoirHTML true, flag false), so a
    // reload that lost them would show. Index 3 is the audio.
    dynamic_cast<TDVGPS*>(doc.GetObjetDV(0))->SetVoirHTML(false);
    dynamic_cast<TDVCaptureMobile*>(doc.GetObjetDV(3))->SetObligatoire(true);
    TMemoryStream premier;
    ASSERT_TRUE(doc.SaveToStream(premier));

    TLDVNode relu;
    // Writing leaves the position at the end of the stream, so it is rewound before the second
    // document reads it.
    premier.SetPosition(0);
    ASSERT_TRUE(relu.LoadFromStream(premier, nullptr));
    // Thirteen names for fourteen elements: the closing TDVQuali is left out, and since both loops
    // run over this list its record, which changes when written, is never compared.
    const QStringList classes{"TDVGPS",       "TDVPhoto",     "TDVVideo",  "TDVAudio",
                              "TDVSignature", "TDVCodeBarre", "TDVQRCode", "TDVAttachedDocument",
                              "TDVGrilleCSV", "TDVRecapData", "TDVChrono", "TDVSautChrono",
                              "TDVFinChrono"};
    for (int i = 0; i < classes.size(); ++i)
        EXPECT_EQ(relu.GetObjetDV(i)->ClassName(), classes[i]);
    EXPECT_FALSE(dynamic_cast<TDVGPS*>(relu.GetObjetDV(0))->VoirHTML());
    EXPECT_TRUE(dynamic_cast<TDVCaptureMobile*>(relu.GetObjetDV(3))->Obligatoire());
    // The header records the saving session: the element records are
    // compared one by one.
    for (int i = 0; i < classes.size(); ++i) {
        TMemoryStream avant;
        TMemoryStream apres;
        doc.GetObjetDV(i)->SaveToStream(avant);
        relu.GetObjetDV(i)->SaveToStream(apres);
        EXPECT_EQ(apres.Data(), avant.Data()) << i;
    }
}

// A browser must load a page carrying the seven hidden fields without a
// script fault.
TEST(CaptureMobile, APageOfTheSevenQuestionsLoadsInABrowser)
{
    RegistreClassesQuestionsDV();
    // The page emitters are put in place before GenereHTML and withdrawn right after it, so that
    // they do not stay registered for the tests that follow.
    EnregistreEmetteursPages();
    QTemporaryDir dir;
    TLDVNode doc;
    doc.AddObjetDV(CreateObjetDV<TDVGPS>(&doc, QStringLiteral("Position")));
    doc.AddObjetDV(CreateObjetDV<TDVPhoto>(&doc, QStringLiteral("Photo")));
    doc.AddObjetDV(CreateObjetDV<TDVVideo>(&doc, QStringLiteral("Vidéo")));
    doc.AddObjetDV(CreateObjetDV<TDVAudio>(&doc, QStringLiteral("Audio")));
    doc.AddObjetDV(CreateObjetDV<TDVSignature>(&doc, QStringLiteral("Signature")));
    doc.AddObjetDV(CreateObjetDV<TDVCodeBarre>(&doc, QStringLiteral("Code")));
    doc.AddObjetDV(CreateObjetDV<TDVQRCode>(&doc, QStringLiteral("Flash")));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();
    // The study's path decides where the page is looked for: enq.fge here, enq.HTM in the same
    // folder below.
    const QString fichier = dir.filePath(QStringLiteral("enq.fge"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    doc.SetFichier(fichier);
    doc.SetGenJavaExterieur(false);
    // With its scripts: the page-load routine runs in the browser.
    doc.SetJavaScript(true);
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    doc.GenereHTML(-1, false);
    RetireTousEmetteursPages();

    QFile page(dir.filePath(QStringLiteral("enq.HTM")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << QDir(dir.path()).entryList().join(u' ').toStdString();
    const QString html = QString::fromUtf8(page.readAll());
    // GPS is classic questions 1 and 2, the others follow.
    for (const int q : {1, 3, 4, 5, 6, 7, 8})
        EXPECT_EQ(html.count(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q%1\">").arg(q)), 1) << q;
    // These come after the field counts, so a machine without node or chromium still checks the
    // generated page.
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    // An empty answer is the pass; any other text is printed as the failure message.
    const QString chargement = ErreursChromium(dir.path(), {QStringLiteral("enq.HTM")});
    EXPECT_EQ(chargement, QString()) << chargement.toStdString();
}
