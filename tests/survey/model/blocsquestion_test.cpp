// The records of an answer-bearing element and of an answer, byte for byte,
// from fixtures written by hand from the row tables.
#include "base/streamio.h"
#include "base/trd_dv_ltag.h"
#include "base/trd_dv_tagitem.h"
#include "blocsobjetdv.h"
#include "fakedocumentdv.h"
#include "platform/tmemorystream.h"
#include "questionessai.h"
#include "support/golden.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/taffcondrep.h"
#include "survey/model/tdvreglecalculscore.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tvultarmultimedia.h"

namespace {

// The same hex serves both sides of a comparison: BlocElementNeuf() puts it in the expected
// record, and Guid() turns it into the identifier set on the object. The two strings differ, so a
// question's identifier cannot pass for its answer's.
const char* const GuidQuestion = "11000000 2200 3300 4455667788990011";
const char* const GuidReponse = "01000000 0100 0100 0101010101010101";

// A media record with every field set.
Octets Multimedia(const QString& image)
{
    // Five path and display-mode pairs come first (image, video, sound, text, executable), then
    // the two texts, the size flag, height, width and layout. RemplitMultimedia() sets the same
    // values by name, so a change here has to be made there as well. The modes 8, 2, 4, 3 and 1
    // all differ, which makes two swapped pairs visible.
    return Octets().i32(0).bloc(Octets()
                                    .ansi(image)
                                    .i32(8)
                                    .ansi(QStringLiteral("v.avi"))
                                    .i32(2)
                                    .ansi(QStringLiteral("s.wav"))
                                    .i32(4)
                                    .ansi(QStringLiteral("t.txt"))
                                    .i32(3)
                                    .ansi(QStringLiteral("p.exe"))
                                    .i32(1)
                                    .ansi(QStringLiteral("sous.p"))
                                    .ansi(QStringLiteral("http://site"))
                                    .b(false)
                                    .i32(30)
                                    .i32(40)
                                    .i32(1));
}

void RemplitMultimedia(TVultarMultimedia& m, const QString& image)
{
    m.SetCheminImage(image);
    m.AffichageImage = 8;
    m.CheminVideo = QStringLiteral("v.avi");
    m.AffichageVideo = 2;
    m.CheminSon = QStringLiteral("s.wav");
    m.AffichageSon = 4;
    m.CheminTexte = QStringLiteral("t.txt");
    m.AffichageTexte = 3;
    m.CheminExecutable = QStringLiteral("p.exe");
    m.AffichageExecutable = 1;
    m.QuestionnaireVultar = QStringLiteral("sous.p");
    m.SetLienWeb(QStringLiteral("http://site"));
    // False is the opposite of a new element's value, and 30 and 40 differ, so a lost flag or
    // exchanged dimensions change the bytes.
    m.DimensionAutomatique = false;
    m.LaHauteur = 30;
    m.LaLargeur = 40;
    m.Layout = 1;
}

// The media record of a new element.
Octets MultimediaNeuf()
{
    Octets champs;
    for (int i = 0; i < 5; ++i)
        champs.ansi(QString()).i32(0);
    // Not everything new is zero: the automatic size flag starts True and the layout at -1. Zeros
    // here would no longer match a freshly created object.
    champs.ansi(QString()).ansi(QString()).b(true).i32(0).i32(0).i32(-1);
    return Octets().i32(0).bloc(champs);
}

// A scoring rule: a new one, but for the score of right answers.
Octets RegleScore(double scoreJuste = 0)
{
    // The fields sit in a block inside another block, so both have to close at the same place.
    // Apart from the first number, these are the values a new rule starts with; a changed initial
    // value in the rule class has to be carried over here, in the same position.
    return Octets().i32(0).bloc(Octets().bloc(Octets()
                                                  .dbl(scoreJuste)
                                                  .dbl(0)
                                                  .dbl(0)
                                                  .dbl(0)
                                                  .i32(1)
                                                  .i32(1)
                                                  .i32(1)
                                                  .i32(4)
                                                  .i32(1)
                                                  .i32(0)
                                                  .i32(0)
                                                  .dbl(0)
                                                  .dbl(0)
                                                  .hex(ListeVideHex)
                                                  .b(true)
                                                  .b(false)));
}

// The answer-bearing block of a new element.
Octets BlocQuestionNeuf()
{
    // Same row order as LignesQuestion1a25(), with the values of an untouched element. Beyond the
    // media record and the scoring rule, two rows are not zero or empty: the flag after the rule
    // (default scoring in use) and the unit byte 1. The last False says that no tags follow.
    return Octets()
        .brut(MultimediaNeuf().d)
        .b(false)
        .b(false)
        .i32(0)
        .b(false)
        .b(false)
        .b(false)
        .b(false)
        .i32(0)
        .ansi(QString())
        .b(false)
        .u16(QString())
        .u8(0)
        .b(false)
        .ansi(QString())
        .brut(RegleScore().d)
        .b(true)
        .brut(TraductionVide().d)
        .b(false)
        .u16(QString())
        .u16(QString())
        .brut(TraductionVide().d)
        .u8(1) // in pixels, as a new element counts
        .b(false)
        .b(false);
}

// One tag category, "Theme", without tags.
Octets Tags()
{
    // The category's name has a block of its own inside the category's block; the 0 after it is
    // the number of tags.
    const Octets categorie =
        Octets().i32(0).bloc(Octets().bloc(Octets().u16(QStringLiteral("Theme"))).i32(0));
    // The list has the same shape one level up: 0, then a block holding the count 1 and the
    // category.
    return Octets().i32(0).bloc(Octets().i32(1).brut(categorie.d));
}

// Rows 1 to 25 of the answer-bearing block, every one set; the unit (row
// 12) in UTF-16, or in ANSI as documents below minor 102 held it.
Octets LignesQuestion1a25(bool uniteAnsi = false)
{
    // The flag that tells whether tags follow is left to the callers, which add True and Tags(),
    // or False and nothing more.
    Octets o;
    // The values are chosen to differ from those of BlocQuestionNeuf(), so a row that is skipped
    // or left at its default shows. Row 9 is a counted list: the count 2, then the numbers 4 and
    // 9.
    o.brut(Multimedia(QStringLiteral("q.png")).d) // 1
        .b(true)                                  // 2
        .b(true)                                  // 3
        .i32(3)                                   // 4
        .b(true)                                  // 5
        .b(true)                                  // 6
        .b(true)                                  // 7
        .b(true)                                  // 8
        .i32(2)
        .i32(4)
        .i32(9)                      // 9 function questions
        .ansi(QStringLiteral("NOM")) // 10
        .b(true);                    // 11
    // The degree sign lies outside ASCII: a text decoded with the wrong encoding would not compare
    // equal, which plain letters might hide.
    if (uniteAnsi)
        o.ansi(QStringLiteral("\u00B0C")); // 12
    else
        o.u16(QStringLiteral("\u00B0C"));
    // Rows 13, 17 and 23 are again the reverse of a new element's: 1, False and 0 instead of 0,
    // True and 1. The rows have no names in the stream, so row 24 is read correctly only if the
    // rows before it were read with their right widths.
    o.u8(1)                                                       // 13 before
        .b(true)                                                  // 14
        .ansi(QStringLiteral("scores.txt"))                       // 15
        .brut(RegleScore(2.5).d)                                  // 16
        .b(false)                                                 // 17
        .brut(Traduction(LcidAnglais, QStringLiteral("kg")).d)    // 18
        .b(true)                                                  // 19
        .u16(QStringLiteral("Vv3+Vv4"))                           // 20
        .u16(QStringLiteral("Court"))                             // 21
        .brut(Traduction(LcidAnglais, QStringLiteral("Short")).d) // 22
        .u8(0)                                                    // 23 in lines
        .b(true);                                                 // 24
    return o;
}

// The answer's own fields; the comments in UTF-8, or ANSI for minor 112.
Octets ChampsReponse(bool commentairesAnsi = false)
{
    // One display condition: source 4, the expected answers as one text with a line break between
    // them, the flag for an unanswered source, then operator and action as one byte each. The
    // bytes 2 and 4 stand for toInferieur and taObligatoire, so reordering those enumerations
    // would change the stored format.
    const Octets condition =
        Octets().i32(0).bloc(Octets().i32(4).ansi(QStringLiteral("1\r\n2")).b(true).u8(2).u8(4));
    Octets o;
    o.b(true).brut(Multimedia(QStringLiteral("r.png")).d);
    // The accented letter is the single byte E9 in Western ANSI but the two bytes C3 A9 in UTF-8,
    // so the two forms differ in length as well as in content.
    if (commentairesAnsi)
        o.ansi(QStringLiteral("Obs \u00E9")).ansi(QStringLiteral("Constat \u00E9"));
    else
        o.utf8(QStringLiteral("Obs \u00E9")).utf8(QStringLiteral("Constat \u00E9"));
    // Level 3 comes first, then the condition list (0 and a block with the count 1), and last the
    // short label with its translation.
    return o.i32(3)
        .i32(0)
        .bloc(Octets().i32(1).brut(condition.d)) // 6
        .u16(QStringLiteral("Oui court"))
        .brut(Traduction(LcidAnglais, QStringLiteral("Yes")).d);
}

Octets EnregistrementReponse(bool commentairesAnsi = false)
{
    // The answer's fields follow the element block directly, without a block around them, whereas
    // EnregistrementQuestion() wraps the question's rows in one. Nothing but the end of the record
    // therefore marks where an answer's fields stop.
    return Octets().enregistrement("TDVReponse", Octets()
                                                     .brut(BlocBaseNeuf(QStringLiteral("Oui")).d)
                                                     .brut(BlocElementNeuf(GuidReponse).d)
                                                     .brut(ChampsReponse(commentairesAnsi).d));
}

// The children's records go inside the element block, ahead of the question's own rows. The count
// and the bytes are passed separately and must agree: one answer record goes with the number 1,
// and no bytes with 0.
Octets EnregistrementQuestion(const Octets& blocQuestion, const Octets& enfants = Octets(), int nombre = 0)
{
    return Octets().enregistrement("TQuestionEssai",
                                   Octets()
                                       .brut(BlocBaseNeuf(QStringLiteral("Age ?")).d)
                                       .brut(BlocElementNeuf(GuidQuestion, nombre, enfants).d)
                                       .bloc(blocQuestion));
}

Octets EnregistrementComplet(bool uniteAnsi = false, bool commentairesAnsi = false)
{
    // The two switches change the encoding of the unit and of the answer's comments and leave the
    // other rows alone, so one fixture serves the current format and the older minor versions.
    return EnregistrementQuestion(Octets().brut(LignesQuestion1a25(uniteAnsi).d).b(true).brut(Tags().d),
                                  EnregistrementReponse(commentairesAnsi), 1);
}

TGUID Guid(const char* hex)
{
    // The bytes go through the stream's own GUID reader, so the value set on an object has the
    // byte order used when a record is read.
    TMemoryStream flux(Hex(hex));
    TGUID guid;
    StreamReadGUID(flux, guid);
    return guid;
}

std::unique_ptr<TDVReponse> ReponseComplete(TObject* owner)
{
    auto r = CreateObjetDV<TDVReponse>(owner, QStringLiteral("Oui"));
    r->SetObjetID(Guid(GuidReponse));
    r->SetRepondu(true);
    RemplitMultimedia(r->VultarMultimedia(), QStringLiteral("r.png"));
    r->SetObservation(QStringLiteral("Obs \u00E9"));
    r->SetConstat(QStringLiteral("Constat \u00E9"));
    r->SetNiveau(3);
    TAffCondRep* condition = r->ControlesRep().Add();
    condition->Source = 4;
    // The text is split at the line break into the two entries "1" and "2", which the reading test
    // finds again; in the record it is one string.
    condition->SrceReponses.SetText(QStringLiteral("1\r\n2"));
    condition->NonRepondu = true;
    condition->Operateur = TTypeOperateur::toInferieur;
    condition->Action = TTypeAffichage::taObligatoire;
    r->SetLibelleCourt(QStringLiteral("Oui court"));
    r->TradLibelleCourt().AddLangueEtMessage(LcidAnglais, QStringLiteral("Yes"));
    // Traduction() takes just a language and a text, so the state is set here to the one that
    // fixture stands for. The question's two translations need the same step.
    r->TradLibelleCourt().GetItem(0)->SetEtat(TObjLangueTradEtat::tdTraduit);
    return r;
}

std::unique_ptr<TQuestionEssai> QuestionComplete(TObject* owner)
{
    auto q = CreateObjetDV<TQuestionEssai>(owner, QStringLiteral("Age ?"));
    q->SetObjetID(Guid(GuidQuestion));
    RemplitMultimedia(q->VultarMultimedia(), QStringLiteral("q.png"));
    q->SetViewRepNonValide(true);
    q->SetStopOnQuestion(true);
    q->SetNbRepToAlea(3);
    q->SetFctExclude(true);
    q->SetFctOnly(true);
    q->SetFctConc(true);
    q->SetFctAlea(true);
    // The order of the calls matters: 4 and then 9 is how row 9 lists them, and the reading test
    // expects 9 at index 1.
    q->FctQuestions().Add(4);
    q->FctQuestions().Add(9);
    q->SetChampPublipostage(QStringLiteral("NOM"));
    q->SetUseTexteUnite(true);
    q->SetTexteUnite(QStringLiteral("\u00B0C"));
    q->SetEmplacementTexteUnite(TTypeEmplacementTexte::tetAvant);
    q->SetUseFichierScoresTexte(true);
    q->SetFichierScoresTexte(QStringLiteral("scores.txt"));
    // The accessor gives the question's own rule, so this changes one field and leaves the others
    // at their initial values, just as RegleScore(2.5) does.
    q->RegleCalculScore().ScoreQuestTrue = 2.5;
    // This flag does not decide whether the rule is stored: BlocQuestionNeuf() holds a rule with
    // the flag True, this record one with the flag False.
    q->SetUseRegleCalculScoreParDefaut(false);
    q->TradUnite().AddLangueEtMessage(LcidAnglais, QStringLiteral("kg"));
    q->TradUnite().GetItem(0)->SetEtat(TObjLangueTradEtat::tdTraduit);
    q->SetIsFctFormule(true);
    q->SetFctFormule(QStringLiteral("Vv3+Vv4"));
    q->SetLibelleCourt(QStringLiteral("Court"));
    q->TradLibelleCourt().AddLangueEtMessage(LcidAnglais, QStringLiteral("Short"));
    q->TradLibelleCourt().GetItem(0)->SetEtat(TObjLangueTradEtat::tdTraduit);
    q->SetUniteEcartYApresLibelle(TTypeUniteEcartY::tueNbLigne);
    q->SetSaisieAnytime(true);
    // Calling Tags() is enough to make the list exist, which turns the tag flag at the end of the
    // block to True; the added category then gives the count 1.
    q->Tags().Add()->SetCategorie(QStringLiteral("Theme"));
    // The question takes over the answer from the unique_ptr. This one child is the record and the
    // count of 1 that EnregistrementComplet() passes on.
    q->AddChild(ReponseComplete(owner));
    return q;
}

QByteArray Ecrit(TCstmObjetDV& element)
{
    TMemoryStream flux;
    element.SaveToStream(flux);
    return flux.Data();
}

std::unique_ptr<TObjetDV> Lit(const QByteArray& octets, TObject* owner = nullptr)
{
    TMemoryStream flux(octets);
    // The class to create is found from the name stored in the record, so it must have been
    // registered first; the fixture's SetUp() sees to that.
    auto e = TObjetDV::CreateODVFromStream(owner, flux);
    // Reading must end exactly at the end of the record, even when the fields are cut short or a
    // block is left unread; otherwise the next element in a stream would start at the wrong place.
    EXPECT_EQ(flux.Position(), octets.size());
    return e;
}

class BlocsQuestion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp() runs before each test, so the registrations are repeated within one process and
        // have to tolerate that. TQuestionEssai has its own call beside the one for the survey
        // model's classes.
        RegisterSurveyModelClasses();
        RegisterQuestionEssai();
    }
};

} // namespace

TEST_F(BlocsQuestion, AQuestionAndItsAnswerWithEveryRowSetWriteTheHandWrittenRecord)
{
    // This checks the writer alone. A plain round trip would still succeed if reader and writer
    // had the same two rows swapped; comparison with bytes laid down by hand would not.
    auto q = QuestionComplete(nullptr);
    EXPECT_TRUE(BytesEqual(EnregistrementComplet().d, Ecrit(*q)));
}

TEST_F(BlocsQuestion, TheHandWrittenRecordReadsBackEveryRowAndIsWrittenAgainIdentical)
{
    const QByteArray attendu = EnregistrementComplet().d;
    auto e = Lit(attendu);
    // The cast pointer is a view on the object that e still owns. The assertion after it ends the
    // test before a null pointer could be used.
    auto* q = dynamic_cast<TQuestionEssai*>(e.get());
    ASSERT_TRUE(q);

    const TVultarMultimedia& m = q->VultarMultimedia();
    EXPECT_EQ(m.CheminImage(), QStringLiteral("q.png"));
    EXPECT_EQ(m.AffichageSon, 4);
    EXPECT_EQ(m.LienWeb(), QStringLiteral("http://site"));
    EXPECT_FALSE(m.DimensionAutomatique);
    EXPECT_EQ(m.Layout, 1);
    EXPECT_TRUE(q->ViewRepNonValide());
    EXPECT_TRUE(q->StopOnQuestion());
    EXPECT_EQ(q->NbRepToAlea(), 3);
    EXPECT_TRUE(q->FctExclude());
    EXPECT_TRUE(q->FctOnly());
    EXPECT_TRUE(q->FctConc());
    EXPECT_TRUE(q->FctAlea());
    // Counts are asserted before an index is used, so a short list stops the test instead of being
    // read past its end.
    ASSERT_EQ(q->FctQuestions().Count(), 2);
    EXPECT_EQ(q->FctQuestions().GetEntier(1), 9);
    EXPECT_EQ(q->ChampPublipostage(), QStringLiteral("NOM"));
    EXPECT_TRUE(q->UseTexteUnite());
    EXPECT_EQ(q->TexteUnite(), QStringLiteral("\u00B0C"));
    EXPECT_EQ(q->EmplacementTexteUnite(), TTypeEmplacementTexte::tetAvant);
    EXPECT_TRUE(q->UseFichierScoresTexte());
    EXPECT_EQ(q->FichierScoresTexte(), QStringLiteral("scores.txt"));
    EXPECT_EQ(q->RegleCalculScore().ScoreQuestTrue, 2.5);
    EXPECT_FALSE(q->UseRegleCalculScoreParDefaut());
    ASSERT_EQ(q->TradUnite().Count(), 1);
    EXPECT_EQ(q->TradUnite().GetChaine(0), QStringLiteral("kg"));
    EXPECT_TRUE(q->IsFctFormule());
    EXPECT_EQ(q->FctFormule(), QStringLiteral("Vv3+Vv4"));
    EXPECT_EQ(q->LibelleCourt(), QStringLiteral("Court"));
    ASSERT_EQ(q->TradLibelleCourt().Count(), 1);
    EXPECT_EQ(q->TradLibelleCourt().GetChaine(0), QStringLiteral("Short"));
    EXPECT_EQ(q->UniteEcartYApresLibelle(), TTypeUniteEcartY::tueNbLigne);
    EXPECT_TRUE(q->SaisieAnytime());
    // This has to be asked before Tags() is called, because Tags() itself brings a list into being
    // and the answer would then be True whatever was read.
    ASSERT_TRUE(q->IsTagsExists());
    ASSERT_EQ(q->Tags().Count(), 1);
    EXPECT_EQ(q->Tags().Items(0)->Categorie(), QStringLiteral("Theme"));

    ASSERT_EQ(q->Count(), 1);
    auto* r = dynamic_cast<TDVReponse*>(q->Fils(0));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Texte(), QStringLiteral("Oui"));
    EXPECT_TRUE(r->Repondu());
    EXPECT_EQ(r->VultarMultimedia().CheminImage(), QStringLiteral("r.png"));
    // RemplitMultimedia() never assigns Position, so the 1 comes either from reading the record or
    // from the object's initial state.
    EXPECT_EQ(r->VultarMultimedia().Position, 1);
    EXPECT_EQ(r->Observation(), QStringLiteral("Obs \u00E9"));
    EXPECT_EQ(r->Constat(), QStringLiteral("Constat \u00E9"));
    EXPECT_EQ(r->Niveau(), 3);
    ASSERT_EQ(r->ControlesRep().Count(), 1);
    const TAffCondRep* condition = r->ControlesRep().Items(0);
    EXPECT_EQ(condition->Source, 4);
    EXPECT_EQ(condition->SrceReponses.ToQStringList(),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(condition->NonRepondu);
    EXPECT_EQ(condition->Operateur, TTypeOperateur::toInferieur);
    EXPECT_EQ(condition->Action, TTypeAffichage::taObligatoire);
    EXPECT_EQ(r->LibelleCourt(), QStringLiteral("Oui court"));
    ASSERT_EQ(r->TradLibelleCourt().Count(), 1);
    EXPECT_EQ(r->TradLibelleCourt().GetChaine(0), QStringLiteral("Yes"));

    // Writing the object just read shows that nothing was lost, including fields that have no
    // check of their own above, such as the video path.
    EXPECT_TRUE(BytesEqual(attendu, Ecrit(*q)));
}

TEST_F(BlocsQuestion, WithoutTagsTheBlockEndsAfterTheFlag)
{
    auto q = CreateObjetDV<TQuestionEssai>(nullptr, QStringLiteral("Age ?"));
    q->SetObjetID(Guid(GuidQuestion));
    q->Tags(); // an empty list still counts as tags
    // Saved now and read back at the end of the test, to tell an existing but empty list from no
    // list at all.
    const QByteArray avecListe = Ecrit(*q);

    const QByteArray sansTags = EnregistrementQuestion(Octets().brut(LignesQuestion1a25().d).b(false)).d;
    auto e = Lit(sansTags);
    auto* lu = dynamic_cast<TQuestionEssai*>(e.get());
    ASSERT_TRUE(lu);
    // Tags() must not be called on lu before it is written: that would create a list, and the flag
    // would come out True instead of the False that was read.
    EXPECT_FALSE(lu->IsTagsExists());
    EXPECT_TRUE(lu->SaisieAnytime());
    EXPECT_TRUE(BytesEqual(sansTags, Ecrit(*lu)));

    // A list of no category is still written, flag True.
    auto relu = Lit(avecListe);
    // The empty list survives the round trip, so the flag records that the list exists and not
    // that it holds something.
    EXPECT_TRUE(dynamic_cast<TQuestionEssai*>(relu.get())->IsTagsExists());
}

TEST_F(BlocsQuestion, Version23HasNoBlockAndKeepsTheInitValues)
{
    TFauxDocumentDV document;
    document.FVersion = 2.3;
    // The document is passed as owner because the element takes the format version from it; with
    // no owner it writes the current format.
    auto q = CreateObjetDV<TQuestionEssai>(&document, QStringLiteral("Age ?"));
    q->SetObjetID(Guid(GuidQuestion));
    // A value that differs from the default and has no place in a 2.3 record: the expected bytes
    // below hold no trace of it.
    q->SetSaisieAnytime(true);

    // The base level has no rows 12 to 18 at 2.3; nothing follows the
    // element block.
    const Octets base23 = Octets().bloc(Octets().brut(LignesBaseNeuves().d));
    const QByteArray attendu =
        Octets()
            .enregistrement("TQuestionEssai", Octets().brut(base23.d).brut(BlocElementNeuf(GuidQuestion).d))
            .d;
    EXPECT_TRUE(BytesEqual(attendu, Ecrit(*q)));

    // A block found after the element block is not read at 2.3.
    const QByteArray avecBloc =
        Octets()
            .enregistrement(
                "TQuestionEssai",
                Octets().brut(base23.d).brut(BlocElementNeuf(GuidQuestion).d).bloc(LignesQuestion1a25()))
            .d;
    // The extra block holds rows that differ from the defaults, so reading even part of it would
    // upset the checks below. Lit() also expects the stream to stand at the end of the record,
    // past the unread block.
    auto e = Lit(avecBloc, &document);
    auto* lu = dynamic_cast<TQuestionEssai*>(e.get());
    ASSERT_TRUE(lu);
    EXPECT_FALSE(lu->SaisieAnytime());
    EXPECT_FALSE(lu->UseTexteUnite());
    EXPECT_TRUE(lu->ViewCommand());
    EXPECT_TRUE(lu->UseRegleCalculScoreParDefaut());
    EXPECT_TRUE(lu->VoirHTML());
    EXPECT_EQ(lu->UniteEcartYApresLibelle(), TTypeUniteEcartY::tuePixel);
    EXPECT_FALSE(lu->IsTagsExists());

    // Written by a current document it gets the block of its values (the
    // text was not stored at 2.3).
    document.FVersion = 2.38;
    // lu still belongs to the document, so raising the document's version is enough to change what
    // the same object writes. BlocBaseNeuf() is called without a text because the 2.3 record had
    // none to give.
    const QByteArray courant =
        Octets()
            .enregistrement("TQuestionEssai", Octets()
                                                  .brut(BlocBaseNeuf().d)
                                                  .brut(BlocElementNeuf(GuidQuestion).d)
                                                  .bloc(BlocQuestionNeuf()))
            .d;
    EXPECT_TRUE(BytesEqual(courant, Ecrit(*lu)));
}

TEST_F(BlocsQuestion, OlderMinorVersionsReadTheirTextsInAnsi)
{
    struct Cas
    {
        const char* nom;
        quint32 mineur;
        bool uniteAnsi;
        bool commentairesAnsi;
    };
    // The cases lie around the changes of format: 101 is just below minor 102, where the unit left
    // ANSI, and 112 and 113 stand on either side of the change for the comments. The middle case
    // shows that the two changes are independent.
    const Cas cas[] = {
        {"minor 101: unit and comments in ANSI", 101, true, true},
        {"minor 112: comments in ANSI", 112, false, true},
        {"minor 113: nothing in ANSI", 113, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TFauxDocumentDV document;
        document.FVersionMineur = c.mineur;
        auto e = Lit(EnregistrementComplet(c.uniteAnsi, c.commentairesAnsi).d, &document);
        auto* q = dynamic_cast<TQuestionEssai*>(e.get());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->TexteUnite(), QStringLiteral("\u00B0C"));
        EXPECT_TRUE(q->SaisieAnytime());
        auto* r = dynamic_cast<TDVReponse*>(q->Fils(0));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Observation(), QStringLiteral("Obs \u00E9"));
        EXPECT_EQ(r->Constat(), QStringLiteral("Constat \u00E9"));
        EXPECT_EQ(r->LibelleCourt(), QStringLiteral("Oui court"));

        // The current writer uses UTF-16 and UTF-8 whatever was read.
        q->SetOwner(nullptr);
        // Without the document the element no longer sees the old minor version, so the three
        // cases must end in the same bytes, those of the fixture with its default arguments.
        EXPECT_TRUE(BytesEqual(EnregistrementComplet().d, Ecrit(*q)));
    }
}

TEST_F(BlocsQuestion, ANewAnswerWritesAnEmptyConditionList)
{
    auto r = CreateObjetDV<TDVReponse>(nullptr, QStringLiteral("Non"));
    r->SetObjetID(Guid(GuidReponse));
    const QByteArray octets = Ecrit(*r);
    // The hex is the empty condition list spelled out in little-endian: 0, then the block length
    // 4, then the count 0, which is the block's whole content. The 1 before it is the level a new
    // answer starts with.
    const Octets champs = Octets()
                              .b(false)
                              .brut(MultimediaNeuf().d)
                              .utf8(QString())
                              .utf8(QString())
                              .i32(1)
                              .hex("00000000 04000000 00000000")
                              .u16(QString())
                              .brut(TraductionVide().d);
    const QByteArray attendu =
        Octets()
            .enregistrement("TDVReponse", Octets()
                                              .brut(BlocBaseNeuf(QStringLiteral("Non")).d)
                                              .brut(BlocElementNeuf(GuidReponse).d)
                                              .brut(champs.d))
            .d;
    EXPECT_TRUE(BytesEqual(attendu, octets));
    EXPECT_EQ(r->State(), TChampsStringState::ssInvisible);
    EXPECT_EQ(r->Niveau(), 1);
}

TEST_F(BlocsQuestion, AnAnswerBlockCutShortKeepsTheDefaultsOfTheMissingFields)
{
    // The record closes right after the first comment. As fields have no names, what can be
    // missing is a tail: here the second comment, the level, the conditions and the short label
    // with its translations.
    const QByteArray coupe =
        Octets()
            .enregistrement("TDVReponse", Octets()
                                              .brut(BlocBaseNeuf(QStringLiteral("Oui")).d)
                                              .brut(BlocElementNeuf(GuidReponse).d)
                                              .b(true)
                                              .brut(Multimedia(QStringLiteral("r.png")).d)
                                              .utf8(QStringLiteral("Obs")))
            .d;
    auto e = Lit(coupe);
    auto* r = dynamic_cast<TDVReponse*>(e.get());
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Repondu());
    EXPECT_EQ(r->Observation(), QStringLiteral("Obs"));
    EXPECT_TRUE(r->Constat().isEmpty());
    // The level is 1, a new answer's value, and not 0: a missing field is left untouched instead
    // of being read as zero.
    EXPECT_EQ(r->Niveau(), 1);
    EXPECT_EQ(r->ControlesRep().Count(), 0);
}
