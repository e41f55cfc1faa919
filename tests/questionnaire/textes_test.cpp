/*
 * Checks what a question shows against what it stores: constant references, short labels,
 * translations, and metadata attached to a question or its answers. The tests fill raw fields such
 * as FTitre and then read through the getters, so the two sides can be compared. An owner attached
 * with SetOwner supplies the constants, the loading and replacement switches, and the metadata
 * store. Saved definitions are read back into a fresh question, which needs the stream rewound to
 * the right place first.
 */
#include "fakequestionowner.h"
#include "support/golden.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultardata.h"
#include "questionnaire/tvultarmetadataobject.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"

namespace {
// The owner holds a bare pointer to the constantes member beside it, so a copied fixture would
// still point into the first one. Keep it a local that outlives the question's use of the owner.
struct AvecConstantes
{
    TConstantesVultar constantes;
    FakeQuestionOwner owner;
    AvecConstantes()
    {
        constantes.Add(QStringLiteral("NOM=Marie"));
        owner.FConstantes = &constantes;
        owner.FInterpreter = true;
    }
};
} // namespace

TEST(Textes, ConstantsAreReplacedInACopyOnly)
{
    AvecConstantes f;
    auto q = New<TvultarQuali>();
    q->SetOwner(&f.owner);
    q->FTitre.Add(QStringLiteral("Bonjour [§NOM]"));
    // The reference is in lower case while the constant is declared as NOM: the lookup must ignore
    // case.
    q->FReponses.Add(QStringLiteral("Oui [§nom]"));
    q->SetInfSt(QStringLiteral("Info [§NOM]"));
    q->SetCorrection(QStringLiteral("Corr [§NOM]"));

    EXPECT_EQ(q->GetTitre()[0], QStringLiteral("Bonjour Marie"));
    EXPECT_EQ(q->Getreponses()[0], QStringLiteral("Oui Marie"));
    EXPECT_EQ(q->GetInfSt(), QStringLiteral("Info Marie"));
    EXPECT_EQ(q->GetCorrection(), QStringLiteral("Corr Marie"));
    EXPECT_EQ(q->FTitre[0], QStringLiteral("Bonjour [§NOM]"));
    EXPECT_EQ(q->FReponses[0], QStringLiteral("Oui [§nom]"));

    // Saved definitions keep the references in both layouts.
    TMemoryStream s;
    q->SaveToStream(s);
    // Skips the four-byte type code written at the head of the block. The class is already known
    // here, and LoadFromStream expects to start just after the code.
    s.SetPosition(4);
    auto relu = New<TvultarQuali>();
    relu->LoadFromStream(s);
    EXPECT_EQ(relu->FTitre[0], QStringLiteral("Bonjour [§NOM]"));
    EXPECT_EQ(relu->FReponses[0], QStringLiteral("Oui [§nom]"));
    // relu has no owner, so its getters replace nothing and show the stored text as it was saved.
    EXPECT_EQ(relu->GetInfSt(), QStringLiteral("Info [§NOM]"));
    EXPECT_EQ(relu->GetCorrection(), QStringLiteral("Corr [§NOM]"));
    TGrosArray buf;
    // The same version number, 21, must go to the writer and to Create, since it selects the
    // layout of the buffer.
    q->LaSauvegarde(21, buf);
    auto ancien = New<TvultarQuali>();
    ancien->Create(TypeQ::Quali, 21, &buf, nullptr);
    EXPECT_EQ(ancien->FTitre[0], QStringLiteral("Bonjour [§NOM]"));
    EXPECT_EQ(ancien->GetInfSt(), QStringLiteral("Info [§NOM]"));
}

TEST(Textes, LoadingAndTheSwitchDecideTheReplacement)
{
    AvecConstantes f;
    auto q = New<TvultarProg>();
    q->FTitre.Add(QStringLiteral("[§NOM]"));
    q->SetInfSt(QStringLiteral("[§NOM]"));
    EXPECT_EQ(q->GetTitre()[0], QStringLiteral("[§NOM]")); // no owner
    q->SetOwner(&f.owner);
    // Loading blocks the replacement in titles only; the information text is still replaced at
    // this point.
    f.owner.FEnChargement = true;
    EXPECT_FALSE(q->UseConstantes());
    EXPECT_EQ(q->GetTitre()[0], QStringLiteral("[§NOM]"));
    EXPECT_EQ(q->GetInfSt(), QStringLiteral("Marie")); // does not look at loading
    f.owner.FEnChargement = false;
    // Switching the interpretation off stops both paths, although the owner still has its
    // constants.
    f.owner.FInterpreter = false;
    EXPECT_EQ(q->GetTitre()[0], QStringLiteral("[§NOM]"));
    EXPECT_EQ(q->GetInfSt(), QStringLiteral("[§NOM]"));
}

TEST(Textes, ShortLabelsAreUsedEvenWhenEmpty)
{
    auto q = New<TvultarQuali>();
    q->FReponses.Add(QStringLiteral("Long"));
    q->FTitre.Add(QStringLiteral("Titre long"));
    q->ftitc.Add(QStringLiteral("Court"));
    q->LibCourt = true;
    // LibCourt redirects the getters to the short lists with no fallback: FReponses holds one
    // label, the short list none, so the count is 0.
    EXPECT_EQ(q->Getreponses().Count(), 0);
    EXPECT_EQ(q->GetTitre()[0], QStringLiteral("Court"));
    q->SetCorrection(QStringLiteral("abc"));
    EXPECT_EQ(q->CorTaille, 3);
    q->SetCorrection(QString());
    EXPECT_EQ(q->CorTaille, 0);
}

TEST(Textes, LanguagesFollowTheBaseFile)
{
    auto q = New<TvultarQuali>();
    q->FTitre.Assign(QStringList{QStringLiteral("Titre"), QString()});
    q->FReponses.Assign(QStringList{QStringLiteral("Oui"), QStringLiteral("Absent")});
    q->FTheme.Add(QStringLiteral("Oui"));
    // Titles come first, then answers, then the theme. The empty title line is dropped, but the
    // repeated "Oui" stays, so positions match the translated lists below.
    EXPECT_EQ(q->TrouverLesTextes(), (QStringList{QStringLiteral("Titre"), QStringLiteral("Oui"),
                                                  QStringLiteral("Absent"), QStringLiteral("Oui")}));

    TObjectList<TStringList> tl;
    auto ajoute = [&](QStringList l) {
        auto s = std::make_unique<TStringList>();
        s->Assign(l);
        tl.Add(std::move(s));
    };
    // The first list is the base file, and the others are matched to it by position. "Titre" is at
    // index 1, so its English text is index 1 of the second list, "Title".
    ajoute({QStringLiteral("Oui"), QStringLiteral("Titre")});
    ajoute({QStringLiteral("Yes"), QStringLiteral("Title")});
    ajoute({QStringLiteral("Si")}); // shorter than the base file
    q->ChargerLesLangues(tl);
    // Three lists give two languages, because the base list is not one of them.
    ASSERT_EQ(q->LesLangues.Count(), 2);
    // "Absent" is not in the base list, so a single blank holds its place and the later texts keep
    // their positions.
    EXPECT_EQ(q->LesLangues.Items(0)->ToQStringList(),
              (QStringList{QStringLiteral("Title"), QStringLiteral("Yes"), QStringLiteral(" "),
                           QStringLiteral("Yes")}));
    // The last list stops at index 0: "Oui" finds "Si", while "Titre" at index 1 gets the blank.
    EXPECT_EQ(
        q->LesLangues.Items(1)->ToQStringList(),
        (QStringList{QStringLiteral(" "), QStringLiteral("Si"), QStringLiteral(" "), QStringLiteral("Si")}));

    // With two languages loaded, -1 is below the range and 2 equals the count, so both leave the
    // current language at 0.
    for (qint32 v : {0, -1, 2}) {
        q->SetLangueCourante(v);
        EXPECT_EQ(q->LangueCourante(), 0);
    }
    q->SetLangueCourante(1);
    EXPECT_EQ(q->LangueCourante(), 1);
    q->ArreterLesLangues();
    EXPECT_EQ(q->LesLangues.Count(), 0);
}

// ---- metadata ---------------------------------------------------------------

namespace {
// Notes each call with its identifiers and the number of items in the list at that moment, so
// tests can check both what was passed and how often.
class FakeMetaStore : public IQuestionMetaDataStore
{
public:
    bool FAutoSave = true;
    struct Appel
    {
        TGUID individu, question;
        qint32 reponse;
        int items;
    };
    std::vector<Appel> sauves, lus;
    bool AutoSave() const override { return FAutoSave; }
    void SetAsDatas(const TGUID& i, const TGUID& q, qint32 r, TVultarListMetaDataItems& d) override
    {
        sauves.push_back({i, q, r, d.Count()});
    }
    void GetAsDatas(const TGUID& i, const TGUID& q, qint32 r, TVultarListMetaDataItems& d) override
    {
        lus.push_back({i, q, r, d.Count()});
        // Added after the call is noted, so the recorded count is the one before loading.
        d.Add()->SetTypeData(13);
    }
};

// Builds a question with one metadata definition of its own, and one for answer 2 that also
// carries a value, 7. The tests rely on these counts and on the types 15 and 13.
std::unique_ptr<TvultarQuali> AvecMeta()
{
    auto q = New<TvultarQuali>();
    q->NbrRep = 1;
    q->FReponses.Assign(QStringList{QStringLiteral("A"), QStringLiteral("B")});
    q->QuestionData()->Definition().Datas().Add()->SetTypeData(15);
    auto* r = q->ReponsesData()->Add();
    r->SetNumReponse(2);
    r->Definition().Datas().Add()->SetTypeData(13);
    r->AddData(13)->ValData()->SetAsInteger(7);
    return q;
}
} // namespace

TEST(MetaDonnees, DefinitionBlockCarriesQuestionAndAnswerMetadata)
{
    auto q = AvecMeta();
    EXPECT_TRUE(q->IsMetaDataExists());
    TMemoryStream s;
    q->SaveToStream(s);
    s.SetPosition(0);
    // Reading the code picks the class and leaves the stream exactly where LoadFromStream must
    // begin.
    auto lu = CreateQuestionFromStreamCode(StreamReadInt32(s));
    lu->LoadFromStream(s);
    // The reader must consume the whole block, or whatever followed it would be read from the
    // wrong place.
    EXPECT_EQ(s.Position(), s.Size());
    ASSERT_TRUE(lu->IsMetaDataQuestionExists());
    ASSERT_TRUE(lu->IsMetaDataReponseExists());
    EXPECT_EQ(lu->QuestionData()->Definition().Datas().Items(0)->TypeData(), 15);
    EXPECT_EQ(lu->ReponsesData()->Items(0)->NumReponse(), 2);
    EXPECT_EQ(lu->ReponsesData()->Items(0)->Definition().Datas().Items(0)->TypeData(), 13);

    auto sans = New<TvultarProg>();
    // The getter creates the object, so the existence test has to look at its content and not just
    // at the pointer.
    sans->QuestionData(); // created on reading, still empty
    EXPECT_FALSE(sans->IsMetaDataExists());
    sans->SetReponsesData(nullptr);
    EXPECT_FALSE(sans->IsMetaDataReponseExists());
}

TEST(MetaDonnees, ClosedCellStoresAnswerMetadataInTheSideStore)
{
    FakeQuestionOwner owner;
    FakeMetaStore store;
    owner.FMeta = &store;
    owner.FIdentification = TGUID::NewGuid();
    auto q = AvecMeta();
    q->SetOwner(&owner);
    // Answer 2 is the one AvecMeta gave metadata to, which is why the store receives one item.
    q->rep[0] = 2;
    q->LeNbRep = 1;
    q->SetTypeRep(2);

    TMemoryStream s;
    q->SaveRecordStream(s);
    ASSERT_EQ(store.sauves.size(), 1u);
    EXPECT_EQ(store.sauves[0].individu, owner.FIdentification);
    EXPECT_EQ(store.sauves[0].question, q->GetIdQuestion());
    EXPECT_EQ(store.sauves[0].reponse, 2);
    EXPECT_EQ(store.sauves[0].items, 1);

    store.FAutoSave = false;
    q->SaveRecordStream(s);
    EXPECT_EQ(store.sauves.size(), 1u);

    // Two records were written, and rewinding reads the first. FAutoSave is still false, yet the
    // store is asked: the switch governs writing only.
    s.SetPosition(0);
    q->LoadRecordStream(s);
    ASSERT_EQ(store.lus.size(), 1u);
    EXPECT_EQ(store.lus[0].reponse, 2);

    // Nothing is asked for an unanswered record.
    TMemoryStream vide(Hex("00 00000000 00 00000000"));
    q->LoadRecordStream(vide);
    EXPECT_EQ(store.lus.size(), 1u);
}

TEST(MetaDonnees, RazDataClearsValuesAndMakesTheQuestionNotConcerned)
{
    auto q = AvecMeta();
    q->SetTypeRep(1);
    q->RazData();
    EXPECT_TRUE(q->Fnc);
    EXPECT_EQ(q->TypeRep, 255);
    // The entered value goes, but the definition that describes it stays, so the question can be
    // answered again.
    EXPECT_EQ(q->ReponsesData()->Items(0)->DataCount(), 0);
    EXPECT_EQ(q->ReponsesData()->Items(0)->Definition().DataCount(), 1);
}
