// The element record of a survey element, byte for byte, from a fixture
// written by hand from the row tables.
#include "base/fontfunctions.h"
#include "blocsobjetdv.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/registersurveymodel.h"

namespace {

const QString TexteHorsAnsi = QStringLiteral("\u03A9mega"); // Omega: not in Windows-1252

// Row 17: a list of version 2 holding one control on Q3 and Q5.
Octets Controle()
{
    // The 3 in front of 1, 10 and -1 marks an integer value, while the 3 before the empty string
    // is the number of the source question. The value to assign and the "=" are not set by the
    // writing test: they are what a newly added control holds.
    const Octets controle = Octets()
                                .i32(3)
                                .i32(1) // source value, an integer
                                .i32(3)
                                .i32(10) // destination value
                                .i32(3)  // source question
                                .ansi(QString())
                                .i32(3)
                                .i32(-1) // value to assign
                                .ansi(QStringLiteral("="))
                                .ansi(QStringLiteral(">"))
                                .b(false)
                                .i32(5) // destination question
                                .b(false)
                                .u16(QString())
                                .b(true);
    // The inner block is built first and then wrapped, so its size follows from its content. A
    // field added to the control needs no size corrected by hand.
    return Octets().i32(2).bloc(Octets().i32(1).i32(0).bloc(controle));
}

// Row 46: version 5, one link shown, separator "|".
Octets PresentationInformation()
{
    // The label comes before the address. The link has its own nested blocks, inside those of the
    // list and of the presentation, so each level can be skipped without knowing its fields.
    const Octets lien = Octets().i32(0).bloc(
        Octets().bloc(Octets().u16(QStringLiteral("Aide")).u16(QStringLiteral("aide.htm"))));
    const Octets liens = Octets().i32(0).bloc(Octets().i32(1).brut(lien.d));
    // The rows go from the list of links to the separator and then the flag that shows the links,
    // which is the order the reader relies on.
    return Octets().i32(5).bloc(Octets().bloc(Octets().brut(liens.d).u16(QStringLiteral("|")).b(true)));
}

// Every row of both blocks holds a value that a new element does not have.
Octets EnregistrementComplet()
{
    // This is the block of the base level. Rows carry no tag, so a value is recognised only by its
    // position and width; a row moved or resized here shifts everything after it within the block.
    // Row 12 is stored as UTF-16 since its text does not fit the ANSI code page. The score is
    // stored twice: 2.75 is cut to the integer 2 in row 14, where rounding would give 3, and kept
    // whole in row 18.
    const Octets base = Octets()
                            .i32(12)                                                  // 1 question number
                            .i32(40)                                                  // 2 box width
                            .b(false)                                                 // 3 not in percent
                            .i32(3)                                                   // 4 line breaks
                            .i32(2)                                                   // 5 page
                            .brut(Traduction(LcidAnglais, QStringLiteral("Hello")).d) // 6
                            .b(false)                                                 // 7 own font
                            .ansi(QStringLiteral("255,Times New Roman,14,1100"))      // 8
                            .ansi(QStringLiteral("Note"))                             // 9
                            .ansi(QStringLiteral("0,Courier New,9,0010"))             // 10
                            .i32(77)                                                  // 11 unique number
                            .u16(TexteHorsAnsi)                                       // 12
                            .ansi(QStringLiteral("ligne1\r\nligne2"))                 // 13
                            .i32(2)                                                   // 14 score, integer
                            .ansi(QStringLiteral("corr.txt"))                         // 15
                            .b(true)                                                  // 16 laid out
                            .b(true)                                                  // 17 blank score
                            .dbl(2.75);                                               // 18 score
    // Children are complete records, each with its own class name and size, placed one after the
    // other in the parent's block.
    const Octets enfants =
        Octets()
            .brut(ObjetDVNeuf(QStringLiteral("Oui"), "01000000 0100 0100 0101010101010101").d)
            .brut(ObjetDVNeuf(QStringLiteral("Non"), "02000000 0200 0200 0202020202020202").d);
    // This is the block of the element level, led by the number of children that follow. Similar
    // values can differ in width: "bottom" takes four bytes in row 14 and one byte in row 42.
    // Strings differ too, with ANSI, UTF-16 and UTF-8 rows side by side, so the encoding belongs
    // to the row. Row 18 is 13 bytes long: the integers 1 and 5, then five bytes, of which the
    // last, 07, is the tail.
    const Octets element = Octets()
                               .i32(2)
                               .brut(enfants.d)                        // 1, 2
                               .b(true)                                // 3 data file used
                               .ansi(QStringLiteral("donnees.s01"))    // 4
                               .i32(4)                                 // 5
                               .ansi(QStringLiteral("style.prf"))      // 6
                               .i32(9)                                 // 7
                               .b(true)                                // 8
                               .b(true)                                // 9
                               .ansi(QStringLiteral("pq.gif"))         // 10
                               .ansi(QStringLiteral("pr.gif"))         // 11
                               .b(true)                                // 12
                               .ansi(QStringLiteral("pt.gif"))         // 13
                               .i32(2)                                 // 14 bottom
                               .i32(15)                                // 15 indentation
                               .b(true)                                // 16 disabled
                               .brut(Controle().d)                     // 17 controls
                               .hex("01000000 05000000 0000000007")    // 18 property sets, a tail
                               .i32(8)                                 // 19 jump
                               .i32(6)                                 // 20
                               .ansi(QStringLiteral("Q3=1"))           // 21
                               .u16(QStringLiteral("Aide \u00E9"))     // 22
                               .utf8(QStringLiteral("Constat \u00E9")) // 23
                               .utf8(QStringLiteral("Obs"))            // 24
                               .i32(3)                                 // 25
                               .utf8(QStringLiteral("CNR"))            // 26
                               .utf8(QStringLiteral("ONR"))            // 27
                               .i32(4)                                 // 28
                               .ansi(QStringLiteral("liste.csv"))      // 29
                               .i32(2)                                 // 30
                               .i32(5)                                 // 31
                               .b(true)                                // 32
                               .i32(11)                                // 33
                               .ansi(QStringLiteral("img.bmp"))        // 34
                               .i32(3)                                 // 35
                               .b(false)                               // 36
                               .b(false)                               // 37
                               .ansi(QStringLiteral("99"))             // 38
                               .i32(0x00FF00)                          // 39
                               .b(true)                                // 40
                               .i32(7)                                 // 41
                               .u8(2)                                  // 42 bottom
                               .brut(Traduction(LcidAnglais, QStringLiteral("Help")).d) // 43
                               .b(false)                                                // 44
                               .i32(12)                                                 // 45
                               .brut(PresentationInformation().d)                       // 46 presentation
                               .b(false)                                                // 47
                               .i32(1)                                                  // 48 HTML properties
                               .bloc(Octets().u16(QStringLiteral("width=50")))
                               .b(true)                                     // 49 inactive
                               .i32(7)                                      // 50 original's index
                               .u16(QStringLiteral("fond.jpg"))             // 51
                               .u16(QStringLiteral("son.mp3"))              // 52
                               .i32(3)                                      // 53 status
                               .hex("78563412 BC9A F0DE 1122334455667788"); // 54
    // The record holds one block for each class level, the base first, so a level that reads too
    // little or too much cannot shift the next one.
    return Octets().enregistrement("TObjetDV", Octets().bloc(base).bloc(element));
}

// Returns the bytes of one complete record. Writing is not free of effects: an element without an
// identifier receives one here.
QByteArray Ecrit(TCstmObjetDV& element)
{
    TMemoryStream flux;
    element.SaveToStream(flux);
    return flux.Data();
}

// Fills the list from raw stored bytes, written in hexadecimal with spaces for legibility. That is
// how the tail of row 18 gets into the element.
void LitListe(TPropObj& liste, const char* hex)
{
    TMemoryStream flux(QByteArray::fromHex(QByteArray(hex).replace(' ', "")));
    liste.LoadFromStream(flux);
}

// Counterpart of LitListe: gives the bytes the list would store, so that a test can compare what
// it kept.
QByteArray EcritListe(TPropObj& liste)
{
    TMemoryStream flux;
    liste.SaveToStream(flux);
    return flux.Data();
}

// The record names its class, and reading needs that name registered, including for the children.
// SetUp runs before each test, so the tests do not depend on their order.
class EnregistrementGolden : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSurveyModelClasses(); }
};

} // namespace

// Sets the element up through its public setters and compares the bytes with the fixture. Reading
// is not involved, so a mistake made alike in the reader and the writer cannot hide here as it
// could in a round trip. A new row needs a setter call here, a value in the fixture and a check in
// the reading test.
TEST_F(EnregistrementGolden, AnElementWithEveryRowSetWritesTheHandWrittenRecord)
{
    auto e = CreateObjetDV<TObjetDV>(nullptr);
    e->SetNoVulQuestion(12);
    e->SetTailleCase(40);
    e->SetIsPcentCase(false);
    e->SetNbSautDeLigne(3);
    e->SetNoPage(2);
    e->Traduction().AddLangueEtMessage(LcidAnglais, QStringLiteral("Hello"));
    // The state of a translation is set on the item, which exists only once the message has been
    // added.
    e->Traduction().GetItem(0)->SetEtat(TObjLangueTradEtat::tdTraduit);
    e->SetFontParDefaut(false);
    // The font belongs to the element and is changed in place from its text form, the same form
    // that row 8 stores.
    TexteVersPolice(*e->Font, QStringLiteral("255,Times New Roman,14,1100"));
    e->SetCommentaire(QStringLiteral("Note"));
    TexteVersPolice(*e->PoliceCommentaire(), QStringLiteral("0,Courier New,9,0010"));
    e->SetNumeroUniqueDeQuestion(77);
    e->LeTexte(TexteHorsAnsi);
    // The text is split into two lines; the record joins them again with CR LF.
    e->Corrige.SetText(QStringLiteral("ligne1\r\nligne2"));
    // This single value fills both score rows, 14 and 18.
    e->SetScore(2.75);
    e->SetFichierDeCorrection(QStringLiteral("corr.txt"));
    e->SetIsMisEnForme(true);
    e->SetIsScoreVierge(true);

    auto oui = CreateObjetDV<TObjetDV>(nullptr, QStringLiteral("Oui"));
    // The identifiers of the children are fixed by hand. Left unset, they would be created on
    // writing and the bytes could not be predicted. They are set before the move below, which
    // leaves the local pointers empty.
    oui->SetObjetID({1, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}});
    auto non = CreateObjetDV<TObjetDV>(nullptr, QStringLiteral("Non"));
    non->SetObjetID({2, 2, 2, {2, 2, 2, 2, 2, 2, 2, 2}});
    e->AddChild(std::move(oui));
    e->AddChild(std::move(non));
    // From here on the values follow the order of the rows in the element block. Each differs from
    // that of a new element, so a row the writer forgot or filled with a default shows up as a
    // difference.
    e->SetUseFichierDonnee(true);
    e->SetFichierDonnee(QStringLiteral("donnees.s01"));
    e->SetNoQuestFichierDonnee(4);
    e->SetFichierSTyle(QStringLiteral("style.prf"));
    e->SetNoIndividu(9);
    e->SetUsePuceQuestion(true);
    e->SetUsePuceReponse(true);
    e->SetPuceQuestion(QStringLiteral("pq.gif"));
    e->SetPuceReponse(QStringLiteral("pr.gif"));
    e->SetUsePuceTableau(true);
    e->SetPuceTableau(QStringLiteral("pt.gif"));
    e->SetAlignPuceQuest(TPlaceImageVerti::tvBottom);
    e->SetDecalageQuestion(15);
    e->SetDisabled(true);
    // Only five fields of the control are set, the others keeping the values of a new one:
    // question 3 equal to 1, and question 5 greater than 10.
    TControlParTypeItem* controle = e->Controles().Add();
    controle->ObjetSrce = 3;
    controle->ValSrce = TVariant::FromInt(1);
    controle->ObjetDest = 5;
    controle->OpDest = QStringLiteral(">");
    controle->ValDest = TVariant::FromInt(10);
    // The version is stored ahead of the list's block, as the leading 2 of row 17.
    e->Controles().SetVersion(2);
    // The bytes go through the list's own reader, and the trailing 07 has to come out again on
    // writing.
    LitListe(e->Propriete(), "01000000 05000000 0000000007");
    e->SetBranchement(8);
    e->SetSuiteSiNotConditionnel(6);
    e->SetFormuleAffConditionnel(QStringLiteral("Q3=1"));
    e->SetInformationQuestion(QStringLiteral("Aide \u00E9"));
    e->SetConstatQR(QStringLiteral("Constat \u00E9"));
    e->SetObservationQR(QStringLiteral("Obs"));
    e->SetNiveauQR(3);
    e->SetConstatNR(QStringLiteral("CNR"));
    e->SetObservationNR(QStringLiteral("ONR"));
    e->SetNiveauNR(4);
    e->SetFichierRemplissage(QStringLiteral("liste.csv"));
    e->SetColonneRemplissage(2);
    e->SetIndexRemplissage(5);
    e->SetModificationRemplissage(true);
    e->SetQuestionIndex(11);
    e->SetImageCorrection(QStringLiteral("img.bmp"));
    e->SetNoPageSMEP(3);
    // The visibility flags are turned off because a new element has them on; true would not show
    // whether the row is written.
    e->SetVisibleImpression(false);
    e->SetVisibleSaisie(false);
    e->SetValeurSiNotConditionnel(QStringLiteral("99"));
    e->SetCouleurEnteteHTML(0x00FF00);
    e->SetUseCouleurEnteteHTML(true);
    e->SetTailleSepImgLib(7);
    e->SetVAlignLibelle(TPlaceTxt::ttBottom);
    e->TradInformationQuestion().AddLangueEtMessage(LcidAnglais, QStringLiteral("Help"));
    // As for the main text, the translation's state is set after the message is added, and it is
    // part of the bytes compared.
    e->TradInformationQuestion().GetItem(0)->SetEtat(TObjLangueTradEtat::tdTraduit);
    e->SetVisibleLibelle(false);
    e->SetEcartYApresLibelle(12);
    TPropLien* lien = e->PropInformationQuestion().Liens().Add();
    lien->Libelle = QStringLiteral("Aide");
    lien->Lien = QStringLiteral("aide.htm");
    // The separator, flag and version belong to the presentation object and not to the link. The
    // version 5 is written ahead of its blocks.
    e->PropInformationQuestion().Separateur = QStringLiteral("|");
    e->PropInformationQuestion().UseLiens = true;
    e->PropInformationQuestion().SetVersion(5);
    e->SetVisibleRecapSaisie(false);
    // A width of 50 is stored as the text "width=50", after the version 1 set on the next line.
    e->HTMLProperties().SetWidth(50);
    e->HTMLProperties().SetVersion(1);
    e->SetInactif(true);
    // Row 50 stores the index of another element, here 7, and not the element itself. The original
    // is held by this local pointer and has to stay alive until the record has been written.
    auto original = CreateObjetDV<TObjetDV>(nullptr);
    original->SetAbsoluteIndex(7);
    e->SetODVOriginal(original.get());
    e->SetBackgroundImage(QStringLiteral("fond.jpg"));
    e->SetPuceAudio(QStringLiteral("son.mp3"));
    e->SetStatutElement(3);
    // The first three parts are numbers, stored low byte first: 0x12345678 becomes 78 56 34 12,
    // and 0x9ABC becomes BC 9A. The last eight are single bytes and keep their order.
    e->SetObjetID({0x12345678, 0x9ABC, 0xDEF0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}});

    EXPECT_TRUE(BytesEqual(EnregistrementComplet().d, Ecrit(*e)));
}

// Starts from the fixture and not from bytes the writer made, so the reader is checked on its own.
// The values are compared row by row, which names the faulty row directly, and the element is then
// written again to catch what no getter shows, such as the widths and the nested sizes.
TEST_F(EnregistrementGolden, TheHandWrittenRecordReadsBackEveryRowAndIsWrittenAgainIdentical)
{
    const QByteArray attendu = EnregistrementComplet().d;
    TMemoryStream flux(attendu);
    auto e = TObjetDV::CreateODVFromStream(nullptr, flux);
    ASSERT_TRUE(e);
    // The read has to stop exactly at the end of the record, since a following record would start
    // there.
    EXPECT_EQ(flux.Position(), attendu.size());
    EXPECT_EQ(e->ClassName(), QStringLiteral("TObjetDV"));

    EXPECT_EQ(e->NoVulQuestion(), 12);
    EXPECT_EQ(e->TailleCase(), 40);
    EXPECT_FALSE(e->IsPcentCase());
    EXPECT_EQ(e->NbSautDeLigne(), 3);
    EXPECT_EQ(e->NoPage(), 2);
    ASSERT_EQ(e->Traduction().Count(), 1);
    EXPECT_EQ(e->Traduction().GetLangueID(0), LcidAnglais);
    EXPECT_EQ(e->Traduction().GetChaine(0), QStringLiteral("Hello"));
    // The flag and the font are separate rows: the stored font is read even though the flag says
    // that the default does not apply.
    EXPECT_FALSE(e->FontParDefaut());
    EXPECT_EQ(PoliceVersTexte(*e->Font), QStringLiteral("255,Times New Roman,14,1100"));
    EXPECT_EQ(e->Commentaire(), QStringLiteral("Note"));
    EXPECT_EQ(PoliceVersTexte(*e->PoliceCommentaire()), QStringLiteral("0,Courier New,9,0010"));
    EXPECT_EQ(e->NumeroUniqueDeQuestion(), 77);
    EXPECT_EQ(e->Texte(), TexteHorsAnsi);
    // Reading the text also fills this field with the same string.
    EXPECT_EQ(e->FFieldName, TexteHorsAnsi);
    EXPECT_EQ(e->Corrige.Count(), 2);
    EXPECT_EQ(e->Corrige[1], QStringLiteral("ligne2"));
    EXPECT_EQ(e->Score(), 2.75); // the double replaces the integer 2
    EXPECT_EQ(e->FichierDeCorrection(), QStringLiteral("corr.txt"));
    EXPECT_TRUE(e->IsMisEnForme());
    EXPECT_TRUE(e->IsScoreVierge());

    // VerifCount is the number the record announced, Count the number of children present; they
    // agree when every child could be loaded.
    EXPECT_EQ(e->VerifCount, 2);
    ASSERT_EQ(e->Count(), 2);
    EXPECT_EQ(e->Fils(0)->Texte(), QStringLiteral("Oui"));
    EXPECT_EQ(e->Fils(1)->Texte(), QStringLiteral("Non"));
    // The parent link and the index are not stored with the child. They are rebuilt as the
    // children are added during loading.
    EXPECT_EQ(e->Fils(1)->Parent(), e.get());
    EXPECT_EQ(e->Fils(1)->IdxChild(), 1);
    EXPECT_TRUE(e->UseFichierDonnee());
    EXPECT_EQ(e->FichierDonnee(), QStringLiteral("donnees.s01"));
    EXPECT_EQ(e->NoQuestFichierDonnee(), 4);
    EXPECT_EQ(e->FichierSTyle(), QStringLiteral("style.prf"));
    EXPECT_EQ(e->NoIndividu(), 9);
    EXPECT_TRUE(e->UsePuceQuestion());
    EXPECT_TRUE(e->UsePuceReponse());
    EXPECT_EQ(e->PuceQuestion(), QStringLiteral("pq.gif"));
    EXPECT_EQ(e->PuceReponse(), QStringLiteral("pr.gif"));
    EXPECT_TRUE(e->UsePuceTableau());
    EXPECT_EQ(e->PuceTableau(), QStringLiteral("pt.gif"));
    EXPECT_EQ(e->AlignPuceQuest(), TPlaceImageVerti::tvBottom);
    EXPECT_EQ(e->DecalageQuestion(), 15);
    EXPECT_TRUE(e->Disabled());
    ASSERT_EQ(e->Controles().Count(), 1);
    EXPECT_EQ(e->Controles().Version(), 2);
    // One sentence checks both halves of the control at once: the stored "=" is worded "Egal" and
    // the ">" is worded "Supérieur", with the questions 3 and 5 and the values 1 and 10 in their
    // places.
    EXPECT_EQ(e->Controles().Items(0)->Text(), QStringLiteral("Contrôle sur Q3 Egal 1 et Q5 Supérieur 10"));
    // The same 13 bytes come out as in row 18, so the tail that this list does not interpret is
    // carried along and not dropped.
    EXPECT_EQ(EcritListe(e->Propriete()).toHex(), QByteArray("01000000050000000000000007"));
    EXPECT_EQ(e->Branchement(), 8);
    EXPECT_EQ(e->SuiteSiNotConditionnel(), 6);
    EXPECT_EQ(e->FormuleAffConditionnel(), QStringLiteral("Q3=1"));
    EXPECT_EQ(e->InformationQuestion(), QStringLiteral("Aide \u00E9"));
    EXPECT_EQ(e->ConstatQR(), QStringLiteral("Constat \u00E9"));
    EXPECT_EQ(e->ObservationQR(), QStringLiteral("Obs"));
    EXPECT_EQ(e->NiveauQR(), 3);
    EXPECT_EQ(e->ConstatNR(), QStringLiteral("CNR"));
    EXPECT_EQ(e->ObservationNR(), QStringLiteral("ONR"));
    EXPECT_EQ(e->NiveauNR(), 4);
    EXPECT_EQ(e->FichierRemplissage(), QStringLiteral("liste.csv"));
    EXPECT_EQ(e->ColonneRemplissage(), 2);
    EXPECT_EQ(e->IndexRemplissage(), 5);
    EXPECT_TRUE(e->ModificationRemplissage());
    EXPECT_EQ(e->QuestionIndex(), 11);
    EXPECT_EQ(e->ImageCorrection(), QStringLiteral("img.bmp"));
    EXPECT_EQ(e->NoPageSMEP(), 3);
    EXPECT_FALSE(e->VisibleImpression());
    EXPECT_FALSE(e->VisibleSaisie());
    EXPECT_EQ(e->ValeurSiNotConditionnel(), QStringLiteral("99"));
    EXPECT_EQ(e->CouleurEnteteHTML(), 0x00FF00);
    EXPECT_TRUE(e->UseCouleurEnteteHTML());
    EXPECT_EQ(e->TailleSepImgLib(), 7);
    EXPECT_EQ(e->VAlignLibelle(), TPlaceTxt::ttBottom);
    ASSERT_EQ(e->TradInformationQuestion().Count(), 1);
    EXPECT_EQ(e->TradInformationQuestion().GetChaine(0), QStringLiteral("Help"));
    EXPECT_FALSE(e->VisibleLibelle());
    EXPECT_EQ(e->EcartYApresLibelle(), 12);
    EXPECT_EQ(e->PropInformationQuestion().Version(), 5);
    // The links are checked through the script text made from them, which holds both the label and
    // the address in stored order.
    EXPECT_EQ(e->PropInformationQuestion().getJvsStr(),
              QStringLiteral("new Array(new Array('Aide','aide.htm'))"));
    EXPECT_EQ(e->PropInformationQuestion().Separateur, QStringLiteral("|"));
    EXPECT_FALSE(e->VisibleRecapSaisie());
    EXPECT_EQ(e->HTMLProperties().Version(), 1);
    // The record holds "width=50", while the style text uses a colon.
    EXPECT_EQ(e->HTMLProperties().GetStyleHTML(), QStringLiteral("width:50"));
    EXPECT_TRUE(e->Inactif());
    // Reading yields only the number of the original. It is no pointer yet, which is why the
    // original is supplied by hand before writing again.
    EXPECT_EQ(e->ODVOriginalIdxLu(), 7);
    EXPECT_EQ(e->BackgroundImage(), QStringLiteral("fond.jpg"));
    EXPECT_EQ(e->PuceAudio(), QStringLiteral("son.mp3"));
    EXPECT_EQ(e->StatutElement(), 3);
    // The text form shows the first three numbers high byte first, so 78 56 34 12 in the stream
    // appears as 12345678.
    EXPECT_EQ(e->ObjetID().ToString(), QStringLiteral("{12345678-9ABC-DEF0-1122-334455667788}"));

    // The stored index of the original is written from the original itself,
    // which the load walk of a target copy resolves.
    auto original = CreateObjetDV<TObjetDV>(nullptr);
    // Row 50 takes its 7 from this object, so the index has to match the one in the fixture for
    // the bytes to be equal.
    original->SetAbsoluteIndex(7);
    e->SetODVOriginal(original.get());
    EXPECT_TRUE(BytesEqual(attendu, Ecrit(*e)));
}

// Ties the helper ObjetDVNeuf to the real writer. Other fixtures use it for children and plain
// elements, so a change of a default value fails here first and shows that the helper needs the
// same change.
TEST_F(EnregistrementGolden, ANewElementWritesTheDefaultRecordsOfItsPropertyObjects)
{
    auto e = CreateObjetDV<TObjetDV>(nullptr, QStringLiteral("Q"));
    // A fixed identifier keeps the bytes predictable. The number 9 is written as 09000000 in four
    // bytes and as 0900 in two.
    e->SetObjetID({9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9}});
    EXPECT_TRUE(
        BytesEqual(ObjetDVNeuf(QStringLiteral("Q"), "09000000 0900 0900 0909090909090909").d, Ecrit(*e)));
}

TEST_F(EnregistrementGolden, WritingGivesANewElementItsIdentifier)
{
    auto e = CreateObjetDV<TObjetDV>(nullptr);
    EXPECT_TRUE(e->ODVOriginal() == nullptr);
    // The first write creates the identifier and stores it in the element as well as in the
    // record. Without the second part, each save would give the same element a new identity.
    const QByteArray octets = Ecrit(*e);
    const TGUID guid = e->ObjetID();
    // A zero here would mean that the identifier was left empty.
    EXPECT_NE(guid.D1, 0u);
    // The record ends with that identifier, and it stays.
    EXPECT_EQ(Ecrit(*e).right(16), octets.right(16));
    // The second write has to reuse the identifier. The last 16 bytes of a record are its 4 + 2 +
    // 2 + 8 bytes, so both the stream and the element are compared.
    EXPECT_EQ(e->ObjetID(), guid);
}
