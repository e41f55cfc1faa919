// Damaged definitions and cells of the numeric, text, wide-text, memo-text and
// metadata questions: every cut and every altered length byte ends in a load
// or a project exception, and the reader never runs past its stream.
#include "fakequestionowner.h"
#include "fakesidestores.h"

#include <gtest/gtest.h>

#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarlistmetadata.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarmetadata.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarwidetext.h"

#include <functional>

namespace {

std::vector<std::unique_ptr<TVultarQuestion>> Exemples()
{
    std::vector<std::unique_ptr<TVultarQuestion>> v;
    auto n = New<TvultarQuanti>();
    n->FReponses.Add(QStringLiteral("1 à 5"));
    n->SetString(QStringLiteral("3"));
    v.push_back(std::move(n));
    auto t = New<TvultarTexte>();
    t->NbrRep = 1;
    t->SetString(QStringLiteral("texte"));
    v.push_back(std::move(t));
    auto w = New<TVultarWideText>();
    w->NbrRep = 1;
    w->Champ = 12;
    w->SetString(QStringLiteral("large"));
    v.push_back(std::move(w));
    auto m = New<TVultarMemoText>();
    m->NbrRep = 1;
    m->SetEditText(QStringLiteral("mémo"));
    v.push_back(std::move(m));
    auto d = New<TVultarMetaData>();
    d->Data().SetTypeData(13);
    d->ValData()->SetAsInteger(5);
    v.push_back(std::move(d));
    auto l = New<TVultarListMetaData>();
    l->AddData(13);
    v.push_back(std::move(l));
    return v;
}

// Runs `lecture` on each damaged copy of `octets`: cut at every length, and
// every byte in turn set to 0xFF.
void PourChaqueDommage(const QByteArray& octets, const std::function<void(TMemoryStream&)>& lecture)
{
    std::vector<QByteArray> abimes;
    for (qsizetype n = 0; n < octets.size(); ++n)
        abimes.push_back(octets.left(n));
    for (qsizetype i = 0; i < octets.size(); ++i) {
        QByteArray b = octets;
        b[i] = char(0xFF);
        abimes.push_back(b);
    }
    for (const QByteArray& b : abimes) {
        TMemoryStream s(b);
        try {
            lecture(s);
        } catch (const Exception&) {
        }
        ASSERT_LE(s.Position(), s.Size());
    }
}

} // namespace

TEST(DonneesAbimees, DefinitionBlocks)
{
    for (auto& q : Exemples()) {
        SCOPED_TRACE(q->ClassName().toStdString());
        TMemoryStream s;
        q->SaveToStream(s);
        PourChaqueDommage(s.Data(), [](TMemoryStream& flux) {
            FakeQuestionOwner owner;
            auto lu = CreateQuestionFromStreamCode(StreamReadInt32(flux));
            lu->SetOwner(&owner);
            lu->LoadFromStream(flux);
            // What was read can be written and sized again.
            TMemoryStream out;
            lu->SaveToStream(out);
            lu->GetTailleQuestion();
        });
    }
}

TEST(DonneesAbimees, Cells)
{
    FakeMetaStore meta;
    FakeMemoStore memo;
    FakeQuestionOwner owner;
    owner.FMeta = &meta;
    owner.FMemo = &memo;
    for (auto& q : Exemples()) {
        SCOPED_TRACE(q->ClassName().toStdString());
        q->SetOwner(&owner);
        TMemoryStream s;
        q->SaveRecordStream(s);
        PourChaqueDommage(s.Data(), [&](TMemoryStream& flux) {
            q->LoadRecordStream(flux);
            q->GetAsString();
        });
    }
    // Old layout: cells read from damaged bytes, and at the end of the buffer.
    FakeQuestionOwner ancien;
    ancien.FVersion = 21;
    ancien.FMeta = &meta;
    ancien.FMemo = &memo;
    for (auto& q : Exemples()) {
        SCOPED_TRACE(q->ClassName().toStdString());
        q->SetOwner(&ancien);
        for (quint8 b : {0x00, 0x7F, 0xFF}) {
            TGrosArray buf;
            buf.Fill(b);
            qint64 pos = TGrosArray::Taille - 2;
            try { // past the buffer: an error, never a read of memory beyond it
                q->Recup(pos, buf, 21);
            } catch (const ERangeError&) {
            }
            pos = 1;
            try {
                q->Recup(pos, buf, 21);
                EXPECT_EQ(pos, 1 + qint64(q->GetTailleQuestion()));
            } catch (const EReadError&) {
                // Only a metadata value claiming more bytes than its cell holds.
                EXPECT_EQ(q->TypeQuestion, TypeQ::MetaData);
                EXPECT_EQ(b, 0x7F);
            }
        }
    }
}
