/*
 * Checks two kinds of text question: wide texts, which hold their characters in the cell, and memo
 * texts, whose cell holds a 15-character code while the text goes to a store reached through the
 * owner. Answers and definitions pass through round-trip helpers or fixed bytes, in old and new
 * layouts. A fake owner supplies the store and the version, and is declared before the questions
 * so that it outlives them. The closing tests cover the type factory and the scoring of labels.
 */
#include "fakequestionowner.h"
#include "fakesidestores.h"
#include "questionallerretour.h"
#include "support/golden.h"

#include "platform/randomgenerator.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarwidetext.h"

#include <QRegularExpression>

namespace {

// champ is the width of one answer in UTF-16 units. With nbrRep it fixes the cell size, and the
// cell records neither, so writer and reader must be made with the same values.
std::unique_ptr<TVultarWideText> Wide(quint8 nbrRep, qint32 champ)
{
    auto q = New<TVultarWideText>();
    q->NbrRep = nbrRep;
    q->Champ = champ;
    return q;
}

std::unique_ptr<TVultarMemoText> Memo(IQuestionOwner* owner = nullptr)
{
    auto q = New<TVultarMemoText>();
    q->NbrRep = 1;
    q->SetOwner(owner);
    return q;
}

// Draws a known sequence for the life of the object.
class HasardConnu
{
public:
    // The previous generator comes back on destruction, so nested objects must end in reverse
    // order of creation. The destructor body runs before FHasard is destroyed, so a dead generator
    // is not left current.
    explicit HasardConnu(quint32 graine) : FHasard(graine) { FAvant = RandomGenerator::SetCurrent(&FHasard); }
    ~HasardConnu() { RandomGenerator::SetCurrent(FAvant); }

private:
    SeededRandom FHasard;
    RandomGenerator* FAvant;
};

} // namespace

// ---- wide texts ---------------------------------------------------------------

TEST(WideText, CellInBothLayouts)
{
    auto q = Wide(1, 3);
    q->SetString(QStringLiteral("é"));
    // A head of 3 bytes, then for each answer a 4-byte size and 2 bytes per unit of width: 3 + 4 +
    // 6 = 13 here, 3 + 3 * (4 + 40) = 135 below. The size counts bytes, so "é" gives 2, and zeros
    // fill the rest.
    EXPECT_EQ(q->GetTailleQuestion(), 13u);
    TMemoryStream s;
    q->SaveRecordStream(s);
    EXPECT_TRUE(BytesEqual(Hex("fe 00 00 02000000 e900 0000 0000"), s.Data()));

    FakeQuestionOwner owner;
    for (qint32 version : {21, 23}) {
        SCOPED_TRACE(version);
        owner.FVersion = quint8(version);
        auto w = Wide(3, 20);
        EXPECT_EQ(w->GetTailleQuestion(), 135u);
        w->RepExt = {QStringLiteral("première"), QStringLiteral("deuxième €"), QString(40, u'x')};
        // Assigning RepExt directly leaves the status alone, so it is set by hand. It also skips
        // any cut to the width: the 40 characters become 20 only through the cell.
        w->SetTypeRep(254);
        auto lu = Wide(3, 20);
        EXPECT_EQ(RelireCellule(*w, *lu, version), 135);
        EXPECT_EQ(lu->RepExt[0], QStringLiteral("première"));
        EXPECT_EQ(lu->RepExt[1], QStringLiteral("deuxième €"));
        EXPECT_EQ(lu->RepExt[2], QString(20, u'x'));
        EXPECT_TRUE(lu->Repondu);
        EXPECT_EQ(lu->GetAsString(), QStringLiteral("première"));

        // Flags travel in the cell, whatever the status says.
        w->SetTypeRep(255);
        w->FNSP = true;
        EXPECT_EQ(RelireCellule(*w, *lu, version), 135);
        EXPECT_TRUE(lu->Nc());
        EXPECT_TRUE(lu->NSP());
        EXPECT_FALSE(lu->Repondu);
    }
}

TEST(WideText, OldLayoutCountIsBoundedByTheArea)
{
    TGrosArray buf;
    buf.SetByte(1, 254);
    buf.SetByte(4, 0xFF); // a byte count of 255, beyond the 6-byte area
    buf.SetByte(5, 0);
    for (int i = 0; i < 3; ++i)
        buf.SetWord(8 + 2 * i, u'a' + i);
    auto lu = Wide(1, 3);
    qint64 pos = 1;
    // The cell starts at 1, so its size is at 4 and its text at 8. The size of 255 is held to the
    // area's three units, and pos still moves by the full 13 bytes, to 14.
    lu->Recup(pos, buf, 21);
    EXPECT_EQ(pos, 14);
    EXPECT_EQ(lu->RepExt[0], QStringLiteral("abc"));
}

TEST(WideText, EntryOperations)
{
    auto q = Wide(1, 20);
    QString s(30, u'y');
    EXPECT_TRUE(q->MetReponse(s));
    EXPECT_EQ(q->RepExt[0], QString(20, u'y'));
    EXPECT_EQ(q->TypeRep, 254);
    EXPECT_TRUE(q->Repondu);
    s.clear();
    // An empty entry counts as no answer: the status falls to 0 and NSP is raised, until a later
    // entry with text clears it.
    q->MetReponse(s);
    EXPECT_EQ(q->TypeRep, 0);
    EXPECT_TRUE(q->NSP());

    q->SetEditText(QStringLiteral("Ωmega"));
    EXPECT_EQ(q->TypeRep, 254);
    EXPECT_TRUE(q->Repondu);
    EXPECT_FALSE(q->NSP());
    EXPECT_EQ(q->GetEditText(), QStringLiteral("Ωmega"));
    q->SetEditText(QString());
    EXPECT_TRUE(q->NSP());
    EXPECT_EQ(q->GetEditText(), QString());

    q->regroupe = 2;
    // With regroupe at 2 the text is read as a number with a decimal comma; at 0 the same text
    // gives 3.
    q->SetString(QStringLiteral("3,5"));
    EXPECT_EQ(q->GetAsreal(), 3.5);
    q->regroupe = 0;
    EXPECT_EQ(q->GetAsreal(), 3);
}

TEST(WideText, CopiesAndDefinition)
{
    auto source = New<TvultarTexte>();
    source->NbrRep = 1;
    source->SetString(QStringLiteral("plain"));
    // A width of 300 does not fit in one byte, where it would come back as 44. It makes the cell 3
    // + 4 + 600 = 607 bytes.
    auto q = Wide(1, 300);
    q->AssignRep(source.get(), false);
    EXPECT_EQ(q->GetAsString(), QStringLiteral("plain"));

    q->FTitre.Add(QStringLiteral("Titre"));
    q->Unique = true;
    auto lu = RelireDefinitionFlux(*q);
    ASSERT_NE(lu, nullptr);
    auto* w = dynamic_cast<TVultarWideText*>(lu.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Champ, 300);
    EXPECT_TRUE(w->Unique);
    EXPECT_EQ(w->GetTailleQuestion(), 607u);

    for (quint8 v : {9, 21}) {
        SCOPED_TRACE(v);
        auto a = RelireDefinitionAncienne(*q, v);
        auto* wa = dynamic_cast<TVultarWideText*>(a.get());
        ASSERT_NE(wa, nullptr);
        EXPECT_EQ(wa->Champ, 300); // a full integer, not a byte
        EXPECT_EQ(wa->NbrRep, 1);
        EXPECT_TRUE(wa->Unique);
        EXPECT_EQ(wa->GetTailleQuestion(), 607u);
    }

    auto copie = New<TVultarWideText>();
    copie->Assign(q.get());
    EXPECT_EQ(copie->RepExt[0], QStringLiteral("plain"));
    EXPECT_EQ(copie->Champ, 300);
}

// ---- memo texts -----------------------------------------------------------------

TEST(MemoText, CodeIsMadeOnceAndDiffersBetweenAnswers)
{
    HasardConnu hasard(12345);
    auto q = Memo();
    // The code sizes the cell, not the text: 3 + 4 + 2 * 15 = 37.
    EXPECT_EQ(q->GetTailleQuestion(), 37u);
    EXPECT_EQ(q->ChampInterne(), 15);
    q->SetTexte(QString());
    EXPECT_TRUE(q->CodeMemo().isEmpty());
    q->SetTexte(QStringLiteral("premier"));
    const QString code = q->CodeMemo();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-Z]{15}$")).match(code).hasMatch())
        << code.toStdString();
    // The code is the text's key in the store, so a changed text must keep it. It is drawn, not
    // derived from the text, which is why the same text below gets another code.
    q->SetTexte(QStringLiteral("changé"));
    EXPECT_EQ(q->CodeMemo(), code);
    auto autre = Memo();
    autre->SetTexte(QStringLiteral("premier"));
    EXPECT_NE(autre->CodeMemo(), code);
}

TEST(MemoText, RecordsGoThroughTheStore)
{
    FakeMemoStore store;
    FakeQuestionOwner owner;
    owner.FMemo = &store;
    for (qint32 version : {21, 23}) {
        SCOPED_TRACE(version);
        owner.FVersion = quint8(version);
        store.textes.clear();
        auto q = Memo(&owner);
        QString s = QStringLiteral("Un long commentaire");
        q->MetReponse(s);
        EXPECT_EQ(q->TypeRep, 254);

        // Without automatic saving the cell still carries the code but the text does not reach the
        // store, so the reader gets the code and an empty text.
        store.FAutoSave = false;
        auto lu = Memo(&owner);
        EXPECT_EQ(RelireCellule(*q, *lu, version), 37);
        EXPECT_TRUE(store.textes.empty());
        EXPECT_EQ(lu->CodeMemo(), q->CodeMemo());
        EXPECT_EQ(lu->GetAsString(), QString());

        store.FAutoSave = true;
        EXPECT_EQ(RelireCellule(*q, *lu, version), 37);
        EXPECT_EQ(store.textes[q->CodeMemo()], s);
        EXPECT_TRUE(lu->Repondu);
        EXPECT_EQ(lu->Texte(), s);
        EXPECT_EQ(lu->GetAsString(), s);
        EXPECT_EQ(lu->GetEditText(), s);

        // The grid reads the store again, unless the answer changed since.
        store.textes[q->CodeMemo()] = QStringLiteral("modifié ailleurs");
        EXPECT_EQ(lu->GetEditText(), QStringLiteral("modifié ailleurs"));
        lu->SetEditText(QStringLiteral("saisi"));
        EXPECT_EQ(lu->GetEditText(), QStringLiteral("saisi"));
    }
}

TEST(MemoText, CellBytes)
{
    auto q = Memo();
    q->SetCodeMemo(QStringLiteral("ABC"));
    q->SetTypeRep(254);
    TMemoryStream s;
    q->SaveRecordStream(s);
    // A short code is padded: the 6 bytes of "ABC" and 24 zeros fill the 30-byte area.
    const QByteArray attendu = Hex("fe 00 00 06000000 4100 4200 4300") + QByteArray(24, '\0');
    EXPECT_TRUE(BytesEqual(attendu, s.Data()));
}

TEST(MemoText, ClearingTheAnswerLeavesNoAnswer)
{
    auto q = Memo();
    q->SetEditText(QStringLiteral("texte"));
    EXPECT_EQ(q->TypeRep, 254);
    EXPECT_TRUE(q->Repondu);
    // The code survives this, so whether the question is answered must depend on the text, not on
    // the code.
    q->SetEditText(QString());
    EXPECT_EQ(q->TypeRep, 0);
    EXPECT_TRUE(q->NSP());
    EXPECT_FALSE(q->Repondu);
    EXPECT_EQ(q->GetAsString(), QString());
    EXPECT_FALSE(q->CodeMemo().isEmpty()); // the answer keeps its code

    // Without a store the text lives in memory only, and stays there.
    q->SetEditText(QStringLiteral("gardé"));
    EXPECT_EQ(q->GetEditText(), QStringLiteral("gardé"));
    EXPECT_EQ(q->GetAsString(), QStringLiteral("gardé"));
}

TEST(MemoText, DefinitionInBothLayouts)
{
    FakeQuestionOwner owner;
    auto q = Memo();
    q->Champ = 2000;
    q->FTitre.Add(QStringLiteral("Remarques"));
    auto lu = RelireDefinitionFlux(*q, &owner);
    ASSERT_NE(lu, nullptr);
    auto* m = dynamic_cast<TVultarMemoText*>(lu.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ChampInterne(), 15);
    EXPECT_EQ(m->Champ, 2000);
    EXPECT_EQ(m->GetTailleQuestion(), 37u);
    EXPECT_TRUE(owner.FMemoInParam);

    for (quint8 v : {9, 21}) {
        SCOPED_TRACE(v);
        // A new owner each turn, so that the flag checked below is raised by this reading and not
        // by an earlier one.
        FakeQuestionOwner ancien;
        TGrosArray buf;
        q->LaSauvegarde(v, buf);
        // The width sits one byte further from version 10 on. The reader must keep 15 all the
        // same: with 40 the cell would take 3 + 4 + 80 = 87 bytes and no longer match the stored
        // 37.
        buf.SetByte(v >= 10 ? 9 : 8, 40); // another code width in the record
        auto a = CreateQuestion(TypeQ::MemoText);
        a->Create(TypeQ::MemoText, v, &buf, &ancien);
        auto* ma = dynamic_cast<TVultarMemoText*>(a.get());
        ASSERT_NE(ma, nullptr);
        EXPECT_EQ(ma->ChampInterne(), 15);
        EXPECT_EQ(ma->GetTailleQuestion(), 37u);
        EXPECT_EQ(ma->Champ, 2000);
        EXPECT_EQ(ma->TypeQuestion, TypeQ::MemoText);
        EXPECT_TRUE(ancien.FMemoInParam);
        EXPECT_EQ(ma->FTitre.ToQStringList(), QStringList{QStringLiteral("Remarques")});
    }
}

TEST(MemoText, CopiesTakeTheTextAndOnRequestTheCode)
{
    auto q = Memo();
    q->SetEditText(QStringLiteral("source"));
    auto sansCode = Memo();
    // Without the code, the copy gets one of its own; under a shared code both answers would point
    // to the same stored text.
    sansCode->AssignRep(q.get(), false);
    EXPECT_EQ(sansCode->GetAsString(), QStringLiteral("source"));
    EXPECT_NE(sansCode->CodeMemo(), q->CodeMemo());
    auto avecCode = Memo();
    avecCode->AssignRep(q.get(), true);
    EXPECT_EQ(avecCode->CodeMemo(), q->CodeMemo());
    auto copie = New<TVultarMemoText>();
    copie->Assign(q.get());
    EXPECT_EQ(copie->Texte(), QStringLiteral("source"));
}

TEST(Fabrique, TypeCodesOfTheseClasses)
{
    // The temporary question lives until the end of the full expression, so the pointer is
    // compared before the object goes.
    EXPECT_NE(dynamic_cast<TVultarWideText*>(CreateQuestion(TypeQ::WideText).get()), nullptr);
    auto memo = CreateQuestion(TypeQ::MemoText);
    ASSERT_NE(dynamic_cast<TVultarMemoText*>(memo.get()), nullptr);
    EXPECT_EQ(memo->TypeQuestion, TypeQ::MemoText);
    EXPECT_EQ(CreateQuestion(TypeQ::Texte)->ClassName(), QStringLiteral("TvultarTexte"));
    EXPECT_EQ(CreateQuestion(TypeQ::Quanti)->ClassName(), QStringLiteral("TvultarQuanti"));
    EXPECT_EQ(CreateQuestion(TypeQ::MetaData)->ClassName(), QStringLiteral("TVultarMetaData"));
    EXPECT_EQ(CreateQuestion(TypeQ::ListMetaData)->ClassName(), QStringLiteral("TVultarListMetaData"));
}

// The labels' criteria test the answer where each class keeps it.
TEST(WideEtMemo, LabelCriteriaSeeTheirAnswer)
{
    auto w = Wide(1, 50);
    auto m = Memo();
    for (TvultarTexte* q : {static_cast<TvultarTexte*>(w.get()), static_cast<TvultarTexte*>(m.get())}) {
        SCOPED_TRACE(q->ClassName().toStdString());
        // Label 1 holds for an empty answer, label 2 for one containing merci in either case.
        // Scores are set by 1-based label number and ChemineR follows label order, so "Merci
        // beaucoup" gives score 2 and leads to 20, while an empty text gives 1 and 10.
        q->FReponses.Assign(QStringList{QStringLiteral("=SR"), QStringLiteral("=CONTIENT\"merci\"")});
        q->LeNbDeRep = 2;
        q->SetLesScore(1, 1);
        q->SetLesScore(2, 2);
        q->ChemineR = {{Tchemine{10, ' '}}, {Tchemine{20, ' '}}};
        q->SetString(QStringLiteral("Merci beaucoup"));
        EXPECT_EQ(q->GetScore(), 2);
        EXPECT_EQ(q->QSuivante(-1), 20);
        // Read as an integer, a text gives its length, here 14 characters.
        EXPECT_EQ(q->GetAsInteger(), 14);
        q->SetString(QString());
        EXPECT_EQ(q->GetScore(), 1);
        EXPECT_EQ(q->QSuivante(-1), 10);
    }
}
