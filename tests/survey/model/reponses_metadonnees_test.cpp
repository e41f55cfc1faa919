// Answers of choice questions: their conditions, copies and walk, and the
// metadata of questions and answers with their classic definition.
#include "base/t_tagparser.h"
#include "classeshautes.h"
#include "fakedocumentdv.h"
#include "octets.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "questionessai.h"
#include "questionnaire/tvultarmetadatadefine.h"
#include "support/golden.h"
#include "support/renumerotationessai.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/taffcondrep.h"
#include "survey/model/tdvmetadataitem.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/model/trepconditem.h"
#include "survey/model/tvultarmultimedia.h"

namespace {

// The registrations run before each test, so they must tolerate being repeated. They cover the
// model, the classes of the higher library such as TDVTexte, and TQuestionEssai.
class Reponses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSurveyModelClasses();
        RegisterClassesHautes();
        RegisterQuestionEssai();
    }
};

// Takes a non-const reference, so a temporary or constant object can't be passed. The result is
// the raw stream content, compared byte by byte with the expected records.
template <class T> QByteArray Ecrit(T& objet)
{
    TMemoryStream flux;
    objet.SaveToStream(flux);
    return flux.Data();
}

// (type, size) of each field of a classic definition.
QList<std::pair<int, quint32>> Champs(const TVultarMetaDataDefine& define)
{
    // The order of the fields is kept, so comparing two such lists also checks the order of
    // output.
    QList<std::pair<int, quint32>> champs;
    for (int i = 0; i < define.Datas().Count(); ++i)
        champs.append({define.Datas().Items(i)->TypeData(), define.Datas().Items(i)->TailleData()});
    return champs;
}

// A condition record: version, block.
Octets Condition(qint32 source, quint8 action)
{
    // The source question comes first and the action last; the tests vary only these two. The
    // answers in between are the single text 1, which the copy test reads back from SrceReponses.
    return Octets().i32(0).bloc(Octets().i32(source).ansi(QStringLiteral("1")).b(false).u8(0).u8(action));
}

} // namespace

TEST_F(Reponses, ConditionListsAndTheirDamagedRecords)
{
    TLAffCondRep vide;
    // Version 0, a block length of 4, then a count of 0, each a little-endian 32-bit integer. The
    // same twelve bytes stand for an empty field list further down.
    EXPECT_TRUE(BytesEqual(Hex("00000000 04000000 00000000"), Ecrit(vide)));

    // The first record claims more bytes than there are: it is dropped and
    // the next one, right after its header, reads.
    const QByteArray octets =
        Octets()
            .i32(0)
            .bloc(Octets().i32(3).i32(0).i32(0x7FFFFFFF).brut(Condition(7, 2).d).brut(Condition(9, 5).d))
            .d;
    TLAffCondRep liste;
    TMemoryStream flux(octets);
    liste.LoadFromStream(flux);
    // The list announces 3 records. The first has only a header whose length is 0x7FFFFFFF, so 2
    // remain. Reading on right after that header, and not after the claimed length, is what saves
    // the others.
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.Items(0)->Source, 7);
    EXPECT_EQ(liste.Items(0)->Action, TTypeAffichage::taCacher);
    EXPECT_EQ(liste.Items(1)->Action, TTypeAffichage::taAutoriser);
    // Even with a damaged record the outer block is consumed to its end, so whatever follows the
    // list in a stream would be read from the right place.
    EXPECT_EQ(flux.Position(), octets.size());

    EXPECT_EQ(liste.Items(0)->GetText(2), QStringLiteral("Contrôle à partir de Q7 sur la réponse 2"));
    TAffCondRep q3;
    q3.Source = 3;
    EXPECT_EQ(q3.GetText(2), QStringLiteral("Contrôle à partir de Q3 sur la réponse 2"));

    // A copy of the list copies each condition; Init clears only the answers.
    TLAffCondRep copie;
    liste.Items(0)->NumReponse = 4;
    copie.Assign(liste);
    ASSERT_EQ(copie.Count(), 2);
    // Different addresses show that the conditions were cloned, so changing the copy can't change
    // the source.
    EXPECT_NE(copie.Items(0), liste.Items(0));
    EXPECT_EQ(copie.Items(0)->NumReponse, 4);
    EXPECT_EQ(copie.Items(0)->SrceReponses.ToQStringList(), QStringList{QStringLiteral("1")});
    copie.Items(0)->Init();
    EXPECT_EQ(copie.Items(0)->SrceReponses.Count(), 0);
    EXPECT_EQ(copie.Items(0)->Source, 7);

    TLRepCond parQuestion;
    TRepCondItem* item = parQuestion.Add();
    // A borrowed pointer to a local: the list is declared before parQuestion and so outlives it,
    // and the item must not free it.
    item->Conditions = &liste;
    item->NumReponse = 1;
    EXPECT_EQ(parQuestion.Count(), 1);
    EXPECT_EQ(item->IdxReponse, -1);
}

TEST_F(Reponses, CopyKindsOfAnAnswer)
{
    auto source = CreateObjetDV<TDVReponse>(nullptr, QStringLiteral("Oui"));
    source->SetScore(4);
    source->SetRepondu(true);
    source->SetObservation(QStringLiteral("Obs"));
    source->SetNiveau(3);
    source->SetLibelleCourt(QStringLiteral("O"));
    source->ControlesRep().Add()->Source = 5;
    source->VultarMultimedia().CheminSon = QStringLiteral("s.wav");
    // Asking for the metadata creates them, which makes this answer one that has metadata.
    source->MetaData().SetNbReponses(2);

    auto tout = CreateObjetDV<TDVReponse>(nullptr);
    tout->Assign(*source, TTypeCopie::tcAttribut);
    EXPECT_TRUE(tout->Repondu());
    EXPECT_EQ(tout->Observation(), QStringLiteral("Obs"));
    EXPECT_EQ(tout->Niveau(), 3);
    EXPECT_EQ(tout->LibelleCourt(), QStringLiteral("O"));
    ASSERT_EQ(tout->ControlesRep().Count(), 1);
    EXPECT_NE(tout->ControlesRep().Items(0), source->ControlesRep().Items(0));
    EXPECT_EQ(tout->VultarMultimedia().CheminSon, QStringLiteral("s.wav"));
    // This has to be tested before MetaData() is called, since that call would create the metadata
    // and hide a failed copy.
    ASSERT_TRUE(tout->IsMetaData());
    EXPECT_EQ(tout->MetaData().NbReponses(), 2);

    // Only the inherited part, which copies the score for the notes and
    // nothing for the other kind.
    for (TSetTypeCopie genre :
         {TSetTypeCopie(TTypeCopie::tcAttrNotVultar), TSetTypeCopie(TTypeCopie::tcAttrNotes)}) {
        SCOPED_TRACE(int(genre));
        auto partielle = CreateObjetDV<TDVReponse>(nullptr);
        partielle->Assign(*source, genre);
        // The score is the one value that tells the two kinds apart: 4 for the notes, and for the
        // other kind the 0 of a new answer.
        EXPECT_EQ(partielle->Score(), genre == TTypeCopie::tcAttrNotes ? 4 : 0);
        EXPECT_FALSE(partielle->Repondu());
        EXPECT_TRUE(partielle->Observation().isEmpty());
        EXPECT_EQ(partielle->ControlesRep().Count(), 0);
        EXPECT_FALSE(partielle->IsMetaData());
    }

    // Copying from an answer without metadata frees them.
    auto sansMeta = CreateObjetDV<TDVReponse>(nullptr);
    // tout holds metadata from the first copy. A full copy replaces the whole state, including the
    // absence of metadata.
    tout->Assign(*sansMeta, TTypeCopie::tcAttribut);
    EXPECT_FALSE(tout->IsMetaData());
}

TEST_F(Reponses, TheScoreOfAnAnswerFromItsXmlTag)
{
    struct Cas
    {
        const char* balise;
        double score;
    };
    // The score starts at 7, so a result of 7 means that the tag left it alone. That happens when
    // the attribute is missing and when its value is not a whole number, such as 1,5.
    const Cas cas[] = {
        {"<R score=\"12\">", 12}, {"<R score=\"-3\">", -3}, {"<R score=\"1,5\">", 7}, {"<R>", 7}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.balise);
        T_TagParser tp;
        tp.LoadFromString(QString::fromUtf8(c.balise));
        auto r = CreateObjetDV<TDVReponse>(nullptr);
        r->SetScore(7);
        r->SetPropertiesFromXMLTag(tp, 0);
        EXPECT_EQ(r->Score(), c.score);
        // Holds for the tag without a score too, so it does not depend on a score having been
        // read.
        EXPECT_TRUE(r->IsUseCAMI());
    }
}

TEST_F(Reponses, TheWalkRenumbersConditionsAndMarksMetadata)
{
    TFauxDocumentDV document;
    auto reponse = CreateObjetDV<TDVReponse>(&document, QStringLiteral("Oui"));
    reponse->ControlesRep().Add()->Source = 7;
    reponse->ControlesRep().Add()->Source = 3;

    // Moves numbers above 4 by 2 among 20 questions: source 7 becomes 9 and source 3 stays. The
    // notice keeps only its address, so it is declared first.
    const TRenumerotationQuestions renumerotation = RenumerotationDecalee(4, 2, 20);
    TInfoObjetDV insertion(&document);
    insertion.SetTypeModif(TTMajQuestionnaire::ttmInsert);
    insertion.SetTypeModifOriginal(TTMajQuestionnaire::ttmInsert);
    insertion.SetNbQuest(20);
    insertion.SetRenumerotation(&renumerotation);
    reponse->Actualise(insertion);
    EXPECT_EQ(reponse->ControlesRep().Items(0)->Source, 9);
    EXPECT_EQ(reponse->ControlesRep().Items(1)->Source, 3);
    // The answer has no metadata yet, and the walk itself must not create any.
    EXPECT_FALSE(insertion.ObjInfoStructureDV().IsMetaDataExists());

    // Other kinds leave the conditions; metadata raise the flag.
    TInfoObjetDV chargement(&document);
    chargement.SetTypeModifOriginal(TTMajQuestionnaire::ttmLoad);
    // Called only for its effect: the first access creates the metadata that the next walk
    // reports.
    reponse->MetaData();
    reponse->Actualise(chargement);
    EXPECT_EQ(reponse->ControlesRep().Items(0)->Source, 9);
    EXPECT_TRUE(chargement.ObjInfoStructureDV().IsMetaDataExists());
}

TEST_F(Reponses, MetadataFieldsAndTheirList)
{
    TDVMetaDataItems champs;
    EXPECT_THROW(
        {
            try {
                // The generic Add takes any TObject, so the class is checked at run time. The
                // message is examined inside the inner catch and the exception is thrown again so
                // that the outer check sees it.
                champs.Add(std::unique_ptr<TObject>(New<TAffCondRep>()));
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Erreur : TDVMetaDataItem attendu"));
                throw;
            }
        },
        Exception);
    // The refused object was not added, so the list is as it was before the call.
    EXPECT_EQ(champs.Count(), 0);
    EXPECT_EQ(champs.Add(std::unique_ptr<TObject>(std::make_unique<TDVMetaDataItem>())), 0);
    EXPECT_EQ(champs.Items(0)->Owner(), &champs);

    TFauxDocumentDV document;
    // A filler element, so that the question below gets index 1 and can't be confused with a
    // default of 0.
    document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    TObjetDV* question = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    // This overload takes type, size and referred question, and returns the index of the new
    // field, here 1 after the empty field at 0.
    const int i = champs.Add(3, 12, question);
    champs.Items(i)->DatasAuto().Add(1, 8, nullptr);
    EXPECT_EQ(champs.SearchFirstTypeData(3), champs.Items(1));
    EXPECT_EQ(champs.SearchFirstTypeData(7), nullptr);

    // The field record holds the referred question's index at writing time.
    auto metas = New<TDVMetaDataInterface>();
    // The fields are copied along with their automatic fields, as the expected bytes show for the
    // nested one.
    metas->Datas().Assign(&champs);
    metas->SetTypeSaisie(TTypeMetaDataSaisie::tmdsObligatoire);
    metas->SetNbReponses(3);
    metas->SetText(QStringLiteral("Notes \u00E9"));
    // A field is written as type, size, index of the referred question and the list of its
    // automatic fields. No question is written as -1, and the list is there even when empty.
    const Octets automatique =
        Octets().i32(0).bloc(Octets().u8(1).i32(8).i32(-1).hex("00000000 04000000 00000000"));
    const Octets vide = Octets().i32(0).bloc(Octets().u8(0).i32(0).i32(-1).hex("00000000 04000000 00000000"));
    // The pointer given to Add becomes 1, the question's index in the document. The nested list
    // holds the one automatic field of type 1 and size 8.
    const Octets refere =
        Octets().i32(0).bloc(Octets().u8(3).i32(12).i32(1).i32(0).bloc(Octets().i32(1).brut(automatique.d)));
    // The field list comes first, then the input kind as the byte 2, the number of answers and the
    // text in UTF-16.
    const QByteArray attendu = Octets()
                                   .i32(0)
                                   .bloc(Octets()
                                             .i32(0)
                                             .bloc(Octets().i32(2).brut(vide.d).brut(refere.d))
                                             .u8(2)
                                             .i32(3)
                                             .u16(QStringLiteral("Notes \u00E9")))
                                   .d;
    EXPECT_TRUE(BytesEqual(attendu, Ecrit(*metas)));

    // Read back, the reference waits for the walk of the load.
    auto relues = New<TDVMetaDataInterface>();
    TMemoryStream flux(attendu);
    relues->LoadFromStream(flux);
    ASSERT_EQ(relues->Datas().Count(), 2);
    TDVMetaDataItem* lu = relues->Datas().Items(1);
    // Reading has no document to look in, so only the index is known. Code that runs between
    // loading and the walk has to expect a null reference.
    EXPECT_EQ(lu->RefQuestion(), nullptr);
    EXPECT_EQ(lu->RefQuestionIdx(), 1);
    EXPECT_EQ(lu->DatasAuto().Count(), 1);
    EXPECT_EQ(relues->TypeSaisie(), TTypeMetaDataSaisie::tmdsObligatoire);
    EXPECT_EQ(relues->Text(), QStringLiteral("Notes \u00E9"));
    TInfoObjetDV chargement(&document);
    chargement.SetTypeModifOriginal(TTMajQuestionnaire::ttmLoad);
    // The load notice carries the document, and index 1 is looked up there.
    relues->Actualise(chargement);
    EXPECT_EQ(lu->RefQuestion(), question);

    // A change of type follows the element now at the index; a deletion
    // drops the reference.
    auto remplacant = CreateObjetDV<TObjetDV>(&document);
    // Taken before the move below, which leaves remplacant empty.
    TObjetDV* nouveau = remplacant.get();
    // Keeps the replaced question alive: the notice names it as sender, and the field still refers
    // to it until the walk.
    auto ancien = document.Remplace(1, std::move(remplacant));
    TInfoObjetDV changement(&document);
    changement.SetTypeModifOriginal(TTMajQuestionnaire::ttmChangeType);
    changement.SetSenderObjDV(question);
    relues->Actualise(changement);
    EXPECT_EQ(lu->RefQuestion(), nouveau);
    TInfoObjetDV suppression(&document);
    suppression.SetTypeModifOriginal(TTMajQuestionnaire::ttmDelete);
    // The sender must be the element now referred to. After the change of type that is the new
    // one; naming the old one would leave the reference in place.
    suppression.SetSenderObjDV(nouveau);
    relues->Actualise(suppression);
    EXPECT_EQ(lu->RefQuestion(), nullptr);
    // The index is cleared with the pointer; a stale 1 could be resolved to some other element by
    // a later load walk.
    EXPECT_EQ(lu->RefQuestionIdx(), -1);
}

TEST_F(Reponses, MetadataFieldsNestedBeyondAnyWrittenDepthAreDamage)
{
    // Each field holds one automatic field, 100 levels down.
    Octets liste = Octets().hex("00000000 04000000 00000000");
    // Built from the inside out: each turn wraps the list so far into one field and that field
    // into a new list. The records are well formed and their lengths agree, so only the depth can
    // be the reason for the refusal.
    for (int i = 0; i < 100; ++i) {
        const Octets champ = Octets().i32(0).bloc(Octets().u8(1).i32(1).i32(-1).brut(liste.d));
        liste = Octets().i32(0).bloc(Octets().i32(1).brut(champ.d));
    }
    TDVMetaDataItems champs;
    TMemoryStream flux(liste.d);
    EXPECT_THROW(champs.LoadFromStream(flux), EReadError);

    // A few levels read.
    TDVMetaDataItems peu;
    Octets court = Octets().hex("00000000 04000000 00000000");
    for (int i = 0; i < 3; ++i) {
        const Octets champ = Octets().i32(0).bloc(Octets().u8(1).i32(1).i32(-1).brut(court.d));
        court = Octets().i32(0).bloc(Octets().i32(1).brut(champ.d));
    }
    TMemoryStream fluxCourt(court.d);
    peu.LoadFromStream(fluxCourt);
    ASSERT_EQ(peu.Count(), 1);
    // Three turns give three levels of fields: the outer list, the automatic field of its entry,
    // and the automatic field of that one, whose own list is empty.
    EXPECT_EQ(peu.Items(0)->DatasAuto().Items(0)->DatasAuto().Count(), 1);
    EXPECT_TRUE(BytesEqual(court.d, Ecrit(peu)));
}

TEST_F(Reponses, MetadataOntoTheClassicDefinition)
{
    // The text question whose size is asked for below: 20 characters times 3 lines give 60.
    auto texte = CreateObjetDV<TDVTexte>(nullptr);
    texte->FNbCaracteres = 20;
    texte->FNbLignes = 3;
    auto sansMeta = CreateObjetDV<TQuestionEssai>(nullptr);
    auto avecMeta = CreateObjetDV<TQuestionEssai>(nullptr);
    // Differs from the 2 answers set on the metadata under test, which refer to this question.
    avecMeta->Metadonnees().SetNbReponses(5);
    avecMeta->Metadonnees().Datas().Add(4, 2, nullptr);

    struct Cas
    {
        const char* nom;
        quint8 type;
        quint32 taille;
        TObjetDV* question;
        QList<std::pair<int, quint32>> attendus;
    };
    // Types 8 and 9 are not written as such but replaced through the referred question. Type 8
    // gives one field of type 1 with the size of a text question, and nothing when the question is
    // null or of another class. Type 9 gives the fields of the question's own metadata, possibly
    // none. Other types pass with their size, and a null question does not matter to them.
    const Cas cas[] = {
        {"size of a 20 by 3 text question", 8, 0, texte.get(), {{1, 60}}},
        {"size without a question", 8, 0, nullptr, {}},
        {"size of a question that is not a text question", 8, 0, sansMeta.get(), {}},
        {"metadata of a question without any", 9, 0, sansMeta.get(), {}},
        {"metadata of another question", 9, 0, avecMeta.get(), {{4, 2}}},
        {"any other type as it is", 6, 14, nullptr, {{6, 14}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto metas = New<TDVMetaDataInterface>();
        metas->SetNbReponses(2);
        metas->Datas().Add(c.type, c.taille, c.question);
        TVultarMetaDataDefine define;
        metas->AssignTo(define);
        EXPECT_EQ(Champs(define), c.attendus);

        // The automatic fields come after, whatever the field gave.
        metas->Datas().Items(0)->DatasAuto().Add(2, 10, nullptr);
        TVultarMetaDataDefine avecAuto;
        metas->AssignTo(avecAuto);
        QList<std::pair<int, quint32>> attendus = c.attendus;
        attendus.append({2, 10});
        EXPECT_EQ(Champs(avecAuto), attendus);
    }

    TVultarMetaDataDefine define;
    auto metas = New<TDVMetaDataInterface>();
    metas->SetNbReponses(2);
    metas->AssignTo(define);
    EXPECT_EQ(define.NbReponses(), 2);

    // Back from the classic definition: types and sizes only.
    define.SetNbReponses(4);
    define.Datas().Add()->SetTypeData(3);
    define.Datas().Items(0)->SetTailleData(16);
    auto retour = New<TDVMetaDataInterface>();
    retour->SetText(QStringLiteral("x"));
    // An earlier field that must vanish: the copy back replaces the list, so the count below is 1
    // and not 2.
    retour->Datas().Add(9, 1, avecMeta.get());
    retour->AssignFrom(&define);
    // The classic definition gives no text here, so the old one is cleared instead of kept.
    EXPECT_TRUE(retour->Text().isEmpty());
    EXPECT_EQ(retour->NbReponses(), 4);
    ASSERT_EQ(retour->Datas().Count(), 1);
    EXPECT_EQ(retour->Datas().Items(0)->TypeData(), 3);
    EXPECT_EQ(retour->Datas().Items(0)->TailleData(), 16u);
    EXPECT_EQ(retour->Datas().Items(0)->RefQuestion(), nullptr);
    // Null is accepted and resets to an empty field list and 1 answer, not 0.
    retour->AssignFrom(nullptr);
    EXPECT_EQ(retour->Datas().Count(), 0);
    EXPECT_EQ(retour->NbReponses(), 1);
}

TEST_F(Reponses, QuestionsWhoseMetadataReferToEachOtherEndTheirOutput)
{
    auto a = CreateObjetDV<TQuestionEssai>(nullptr);
    auto b = CreateObjetDV<TQuestionEssai>(nullptr);
    // Each question refers to the other by type 9, so plain recursion would never end.
    a->Metadonnees().Datas().Add(9, 0, b.get());
    a->Metadonnees().Datas().Add(7, 3, nullptr);
    b->Metadonnees().Datas().Add(9, 0, a.get());
    b->Metadonnees().Datas().Add(5, 1, nullptr);
    TVultarMetaDataDefine define;
    a->AssignMetaDatasTo(define);
    // Writing the first question enters the second, whose link back finds the first already in
    // progress and adds nothing. Then come the second's own field 5 and, back in the first, field
    // 7. The referred fields thus stand before those that follow the reference.
    EXPECT_EQ(Champs(define), (QList<std::pair<int, quint32>>{{5, 1}, {7, 3}}));

    // Once done, the same metadata can be written out again.
    TVultarMetaDataDefine encore;
    // The protection against the cycle lasts only for one output. If a question stayed marked as
    // in progress, this second call would lose fields.
    a->AssignMetaDatasTo(encore);
    EXPECT_EQ(Champs(encore), Champs(define));
}
