/*
 * Checks the multimedia settings attached to questionnaire elements: the options they add to a
 * label, their binary records, their exchange with a TvultarQuali, the flash image lists and the
 * reading and writing of translated texts. The record tests work on bytes: an object is saved into
 * a memory stream, the bytes go into a second stream that is rewound to 0, a new object loads
 * them, and its own save must give the same bytes. Several tests set unusual values in the target
 * object before a load, so that a field the block lacks shows whether it is reset or left alone.
 */
#include "base/streamframing.h"
#include "base/streamio.h"
#include "fakedocumentdv.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxson.h"
#include "questionnaire/tstxvideo.h"
#include "questionnaire/tvultarquali.h"
#include "support/golden.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/dvstraductions.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/model/tvultarmultimedia.h"

namespace {

// SetUp runs before each test of the fixture, so the registration must accept being called several
// times in one process.
class Multimedia : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSurveyModelClasses(); }
};

// The result holds the whole record, starting with the frame's leading number, because it is taken
// from a stream that received nothing else.
template <class T> QByteArray Enregistre(T& objet)
{
    TMemoryStream flux;
    objet.SaveToStream(flux);
    return flux.Data();
}

} // namespace

TEST_F(Multimedia, LabelSettingsFromTheMedia)
{
    auto media = New<TVultarMultimedia>();
    // The label already carries @width=10. The media's 120 replaces that value instead of adding a
    // second @width, values come out quoted, and Layout 1 is written as "tile".
    media->LaLargeur = 120;
    media->Layout = 1;
    EXPECT_EQ(media->AppendTextPCE(QStringLiteral("Couleur {@width=10}"), false, QString()),
              QStringLiteral("Couleur {@width=\"120\";@layout=\"tile\"}"));

    // A media with nothing set adds no braces at all, but the label is still trimmed at both ends.
    auto vide = New<TVultarMultimedia>();
    EXPECT_EQ(vide->AppendTextPCE(QStringLiteral("  Rouge  "), false, QString()), QStringLiteral("Rouge"));
    vide->LaHauteur = 30;
    vide->AffichageImage = 23;
    EXPECT_EQ(vide->AppendTextPCE(QStringLiteral("Rouge"), false, QString()),
              QStringLiteral("Rouge{@renderer=\"imageleft\";@height=\"30\"}"));
    // The label has nested braces, so the options must go before the brace that closes the outer
    // group, after "b}" and not inside it. The text behind the group, " x", stays where it was.
    EXPECT_EQ(vide->AppendTextPCE(QStringLiteral("Rouge {a={b}} x"), false, QString()),
              QStringLiteral("Rouge {a={b};@renderer=\"imageleft\";@height=\"30\"} x"));
}

TEST_F(Multimedia, LabelPictureAndInformationOfAnAnswer)
{
    TFauxDocumentDV document;
    // The document's path gives the folder against which the relative image path is resolved:
    // "img/chaise.png" becomes "/etudes/img/chaise.png".
    document.FFichier = QStringLiteral("/etudes/enq.fge");
    auto reponse = CreateObjetDV<TDVReponse>(&document, QStringLiteral("Oui"));
    reponse->SetInformationQuestion(QStringLiteral("Aide"));
    TVultarMultimedia media(reponse.get());
    media.Init();
    media.AffichageImage = 8;
    media.SetCheminImage(QStringLiteral("img/chaise.png"));
    EXPECT_EQ(media.CheminImage(), QStringLiteral("/etudes/img/chaise.png"));
    // With true, @image is the given address followed by the file name; the local folder /etudes
    // does not appear. The answer's information text comes first, as @i.
    EXPECT_EQ(media.AppendTextPCE(QStringLiteral("Chaise"), true, QStringLiteral("http://site/img")),
              QStringLiteral("Chaise{@i=\"Aide\";@image=\"http://site/img/chaise.png\"}"));
    EXPECT_EQ(media.BasePath, QStringLiteral("http://site/img"));
    // With false, the same call writes the bare file name, even though an address is passed again.
    EXPECT_EQ(media.AppendTextPCE(QStringLiteral("Chaise"), false, QStringLiteral("http://site/img")),
              QStringLiteral("Chaise{@i=\"Aide\";@image=\"chaise.png\"}"));

    TStringList fichiers;
    // The first call adds the image and returns true. The second finds the path already in the
    // list, adds nothing and returns false, so the list keeps one entry.
    EXPECT_TRUE(media.AttachedFilesPCE(fichiers));
    EXPECT_FALSE(media.AttachedFilesPCE(fichiers));
    EXPECT_EQ(fichiers.ToQStringList(), QStringList{QStringLiteral("/etudes/img/chaise.png")});

    // Any other element gives no information text.
    auto question = CreateObjetDV<TObjetDV>(&document, QStringLiteral("Q"));
    question->SetInformationQuestion(QStringLiteral("Aide"));
    TVultarMultimedia autre(question.get());
    autre.Init();
    EXPECT_EQ(autre.AppendTextPCE(QStringLiteral("Q"), false, QString()), QStringLiteral("Q"));
}

TEST_F(Multimedia, PositionFollowsTheHoldersPlace)
{
    auto question = CreateObjetDV<TObjetDV>(nullptr);
    auto reponse = CreateObjetDV<TDVReponse>(nullptr);
    // The raw pointer is taken before the unique_ptr is moved into the question, which owns the
    // answer from then on. The question is declared before media, so the holder outlives the media
    // that points to it.
    TObjetDV* r = reponse.get();
    question->AddChild(CreateObjetDV<TDVReponse>(nullptr));
    question->AddChild(std::move(reponse));
    TVultarMultimedia media(r);
    media.Init();
    // Positions count from 1 among the parent's children: the answer is added second and gets 2. A
    // holder without a parent gets 0.
    EXPECT_EQ(media.Position, 2);
    TVultarMultimedia sansParent(question.get());
    sansParent.Init();
    EXPECT_EQ(sansParent.Position, 0);
}

TEST_F(Multimedia, RecordDefaultsAndLink)
{
    auto media = New<TVultarMultimedia>();
    media->SetLienWeb(QStringLiteral("https://exemple.fr"));
    // An empty link is ignored, so a link that has been set cannot be cleared this way.
    media->SetLienWeb(QString());
    EXPECT_EQ(media->LienWeb(), QStringLiteral("https://exemple.fr"));

    // A block that ends after the link.
    TMemoryStream bloc;
    StreamWriteAnsiStr(bloc, QStringLiteral("a.png"));
    StreamWriteInt32(bloc, 8);
    // Four pairs of an empty text and a 0 stand between the image and the last two texts. They
    // must be written even when empty, since the fields of the block are recognised by their order
    // alone.
    for (int i = 0; i < 4; ++i) {
        StreamWriteAnsiStr(bloc, QString());
        StreamWriteInt32(bloc, 0);
    }
    StreamWriteAnsiStr(bloc, QStringLiteral("sous.p"));
    StreamWriteAnsiStr(bloc, QStringLiteral("http://x"));
    TMemoryStream flux;
    WriteObjectFrame(flux, 3, bloc);
    // Writing leaves the position behind the record, so the stream is rewound before loading.
    flux.SetPosition(0);
    auto lu = New<TVultarMultimedia>();
    lu->DimensionAutomatique = false;
    // Values unlike the defaults, set before the load: the block holds neither sizes nor layout,
    // and the load must put them back to 0, 0 and -1 rather than keep 5 and 2.
    lu->LaLargeur = 5;
    lu->Layout = 2;
    lu->DimensionAutomatique = true;
    lu->LoadFromStream(flux);
    EXPECT_EQ(lu->CheminImage(), QStringLiteral("a.png"));
    EXPECT_EQ(lu->AffichageImage, 8);
    EXPECT_EQ(lu->QuestionnaireVultar, QStringLiteral("sous.p"));
    EXPECT_EQ(lu->LienWeb(), QStringLiteral("http://x"));
    EXPECT_TRUE(lu->DimensionAutomatique);
    EXPECT_EQ(lu->LaLargeur, 0);
    EXPECT_EQ(lu->LaHauteur, 0);
    EXPECT_EQ(lu->Layout, -1);

    lu->LaHauteur = 40;
    // Layout 0 is a real value, distinct from the unset -1, and has to survive both the record and
    // Assign.
    lu->Layout = 0;
    const QByteArray octets = Enregistre(*lu);
    EXPECT_TRUE(octets.startsWith(Hex("03000000")));
    TMemoryStream relu;
    relu.WriteBuffer(octets.constData(), octets.size());
    relu.SetPosition(0);
    auto copie = New<TVultarMultimedia>();
    copie->LoadFromStream(relu);
    EXPECT_TRUE(BytesEqual(octets, Enregistre(*copie)));
    auto assigne = New<TVultarMultimedia>();
    assigne->Assign(*copie);
    EXPECT_EQ(assigne->LaHauteur, 40);
    EXPECT_EQ(assigne->Layout, 0);
    EXPECT_EQ(assigne->LienWeb(), QStringLiteral("http://x"));
}

TEST_F(Multimedia, ClassicQuestionItems)
{
    auto media = New<TVultarMultimedia>();
    // The media's position is the number under which its items are filed, which is why VoirImage
    // is asked for 2 afterwards.
    media->Position = 2;
    media->SetCheminImage(QStringLiteral("C:\\img\\a.bmp"));
    media->AffichageImage = 7;
    auto tvq = New<TvultarQuali>();
    media->GetVultarQuestion(*tvq);
    const TStxBitmap* image = tvq->VoirImage(2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Chemin, QStringLiteral("C:\\img\\a.bmp"));
    EXPECT_EQ(image->Quand, 7);
    EXPECT_EQ(tvq->VoirVideo(2), nullptr);
    EXPECT_EQ(tvq->LiStx.Count(), 1);

    auto rien = New<TVultarMultimedia>();
    auto vide = New<TvultarQuali>();
    // A media without any path adds no item.
    rien->GetVultarQuestion(*vide);
    EXPECT_EQ(vide->LiStx.Count(), 0);

    auto complet = New<TVultarMultimedia>();
    complet->Position = 1;
    complet->CheminVideo = QStringLiteral("v.avi");
    complet->AffichageVideo = 2;
    complet->CheminSon = QStringLiteral("s.wav");
    complet->AffichageSon = 3;
    complet->CheminExecutable = QStringLiteral("x.exe");
    complet->QuestionnaireVultar = QStringLiteral("sous.p");
    auto tous = New<TvultarQuali>();
    complet->GetVultarQuestion(*tous);
    // Video, sound, executable and sub-questionnaire make one item each, hence four.
    EXPECT_EQ(tous->LiStx.Count(), 4);

    auto relu = New<TVultarMultimedia>();
    relu->Position = 1;
    // The source holds no text item, so reading from it must leave this path untouched. The
    // position has to be 1, as in the media that filled the source.
    relu->CheminTexte = QStringLiteral("garde.txt");
    relu->SetVultarQuestion(*tous);
    EXPECT_EQ(relu->CheminVideo, QStringLiteral("v.avi"));
    EXPECT_EQ(relu->AffichageVideo, 2);
    EXPECT_EQ(relu->AffichageSon, 3);
    EXPECT_EQ(relu->CheminExecutable, QStringLiteral("x.exe"));
    EXPECT_EQ(relu->QuestionnaireVultar, QStringLiteral("sous.p"));
    EXPECT_EQ(relu->CheminTexte, QStringLiteral("garde.txt"));
}

TEST_F(Multimedia, FlashListNeedsAnElementHolder)
{
    TObject autre;
    EXPECT_THROW(TLObjPropFlash{&autre}, Exception);
    // EXPECT_THROW has established that the constructor throws; this second construction is there
    // to read the message.
    try {
        TLObjPropFlash liste(&autre);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur TObjetDV attendu"));
    }
    EXPECT_NO_THROW(TLObjPropFlash{nullptr});
    auto reponse = CreateObjetDV<TDVReponse>(nullptr);
    EXPECT_NO_THROW(TLObjPropFlash{reponse.get()});
}

TEST_F(Multimedia, FlashItemsLabelsAndOlderTextForm)
{
    TFauxDocumentDV document;
    document.FFichier = QStringLiteral("/etudes/enq.fge");
    auto question = CreateObjetDV<TObjetDV>(&document);
    auto liste = New<TLObjPropFlash>(question.get());
    // Lines have the form number=file. "3" gives answer 3 and a path resolved from the document's
    // folder; "x" is no number, so its item is kept with answer -1 and no image.
    liste->AssignFromString(QStringLiteral("3=a.png\r\nx=b.png"));
    ASSERT_EQ(liste->Count(), 2);
    EXPECT_EQ(liste->Items(0)->Reponse, 3);
    EXPECT_EQ(liste->Items(0)->ImagePrincipale(), QStringLiteral("/etudes/a.png"));
    EXPECT_EQ(liste->Items(1)->Reponse, -1);
    EXPECT_EQ(liste->Items(1)->ImagePrincipale(), QString());
    EXPECT_EQ(liste->IndexOfReponse(3), 0);
    EXPECT_EQ(liste->IndexOfFichierFromRep(3), QStringLiteral("/etudes/a.png"));
    EXPECT_EQ(liste->IndexOfFichierFromRep(4), QString());

    TObjPropFlash* item = liste->Add();
    // Without a label of its own, an item is named after its file: the folder and the last
    // extension go, so "chaise.rouge.png" gives "chaise.rouge". A label that is set takes
    // precedence.
    item->SetImagePrincipale(QStringLiteral("C:\\img\\chaise.rouge.png"));
    EXPECT_EQ(item->Libelle(), QStringLiteral("chaise.rouge"));
    item->SetLibelle(QStringLiteral("Chaise"));
    EXPECT_EQ(item->Libelle(), QStringLiteral("Chaise"));

    // With no holder there is no document folder, and the path stays relative.
    auto sansElement = New<TLObjPropFlash>();
    sansElement->AssignFromString(QStringLiteral("1=a.png"));
    EXPECT_EQ(sansElement->Items(0)->ImagePrincipale(), QStringLiteral("a.png"));
}

TEST_F(Multimedia, FlashRecordRoundTripAndDefaults)
{
    auto liste = New<TLObjPropFlash>();
    EXPECT_EQ(liste->NbImageVisible, 3);
    EXPECT_EQ(liste->RapportLargeurHauteur, 1.0);
    TObjPropFlash* item = liste->Add();
    item->Reponse = 2;
    item->SetImagePrincipale(QStringLiteral("grand.png"));
    item->SetLibelle(QStringLiteral("Grand"));
    item->Details().Add()->Image = QStringLiteral("d1.png");
    item->Details().Add()->Image = QStringLiteral("d2.png");
    liste->UseDetails = true;
    liste->WidthFlash = 400;
    liste->NbImageVisible = 5;
    liste->RapportLargeurHauteur = 1.5;
    liste->ImageDeFond = QStringLiteral("fond.jpg");

    const QByteArray octets = Enregistre(*liste);
    TMemoryStream flux;
    flux.WriteBuffer(octets.constData(), octets.size());
    flux.SetPosition(0);
    auto relue = New<TLObjPropFlash>();
    relue->LoadFromStream(flux);
    ASSERT_EQ(relue->Count(), 1);
    EXPECT_EQ(relue->Items(0)->Libelle(), QStringLiteral("Grand"));
    EXPECT_EQ(relue->Items(0)->Details().Count(), 2);
    EXPECT_EQ(relue->Items(0)->Details().Items(1)->Image, QStringLiteral("d2.png"));
    EXPECT_TRUE(relue->UseDetails);
    EXPECT_EQ(relue->NbImageVisible, 5);
    EXPECT_EQ(relue->RapportLargeurHauteur, 1.5);
    EXPECT_EQ(relue->ImageDeFond, QStringLiteral("fond.jpg"));
    EXPECT_TRUE(BytesEqual(octets, Enregistre(*relue)));

    auto copie = New<TLObjPropFlash>();
    copie->Assign(*relue);
    // Assign copies the items with their details and the list's width, but not the UseDetails
    // flag, which stays false.
    EXPECT_FALSE(copie->UseDetails);
    EXPECT_EQ(copie->Items(0)->Details().Count(), 2);
    EXPECT_EQ(copie->Items(0)->Libelle(), QStringLiteral("grand")); // the label is not copied
    EXPECT_EQ(copie->WidthFlash, 400);

    // A list record without list-level data keeps the defaults.
    TMemoryStream bloc;
    // The block holds just an item count of 0. Loading it into a filled list must drop the item
    // and bring back 3 and 1.0 in place of 5 and 1.5.
    StreamWriteInt32(bloc, 0);
    TMemoryStream court;
    WriteObjectFrame(court, 0, bloc);
    court.SetPosition(0);
    relue->LoadFromStream(court);
    EXPECT_EQ(relue->Count(), 0);
    EXPECT_EQ(relue->NbImageVisible, 3);
    EXPECT_EQ(relue->RapportLargeurHauteur, 1.0);
}

TEST_F(Multimedia, TranslatedTexts)
{
    TFauxDocumentDV document;
    TObjLangue traductions;
    traductions.AddLangueEtMessage(QStringLiteral("ENG"), QStringLiteral("Yes"));
    QString reference = QStringLiteral("Oui");

    // Without translation: the reference text, which writing replaces.
    EXPECT_EQ(GetTexteTraduit(&document, traductions, reference), QStringLiteral("Oui"));
    // The reference text is passed by reference and changed in place, as long as the document does
    // not translate.
    SetTexteTraduit(&document, traductions, QStringLiteral("Oui !"), reference);
    EXPECT_EQ(reference, QStringLiteral("Oui !"));

    document.FTraduire = true;
    document.FLangueActive = QStringLiteral("ENG");
    EXPECT_EQ(GetTexteTraduit(&document, traductions, reference), QStringLiteral("Yes"));
    // With translation on, writing goes to the active language, and the reference text keeps "Oui
    // !".
    SetTexteTraduit(&document, traductions, QStringLiteral("Yes!"), reference);
    EXPECT_EQ(reference, QStringLiteral("Oui !"));
    EXPECT_EQ(traductions.GetChaineFrom(QStringLiteral("ENG"), false), QStringLiteral("Yes!"));

    // An active language without a translation reads the reference text.
    document.FLangueActive = QStringLiteral("DEU");
    EXPECT_EQ(GetTexteTraduit(&document, traductions, reference), QStringLiteral("Oui !"));
    // Writing follows the active language even if it has no translation yet: "Ja" must not land in
    // the reference text, although reading has just fallen back to it.
    SetTexteTraduit(&document, traductions, QStringLiteral("Ja"), reference);
    EXPECT_EQ(reference, QStringLiteral("Oui !"));

    // Without a document nothing changes.
    EXPECT_EQ(GetTexteTraduit(nullptr, traductions, reference), QStringLiteral("Oui !"));
    SetTexteTraduit(nullptr, traductions, QStringLiteral("x"), reference);
    EXPECT_EQ(reference, QStringLiteral("Oui !"));
}
