/*
 * Carries the definition of a question made of a name and a count, with no answer data. Streams
 * hold the two fields in a sub-block after the base definition, and the older records hold a short
 * string followed by a 16-bit word.
 */
#include "questionnaire/tvultarssquest.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "platform/tstream.h"
#include "questionnaire/tgrosarray.h"

TvultarSsQuest::TvultarSsQuest()
{
    TypeQuestion = TypeQ::SsQuest;
}

quint32 TvultarSsQuest::GetTailleQuestion()
{
    fTailleQuestion = 0;
    return 0;
}

void TvultarSsQuest::Assign(const TVultarQuestion* source)
{
    TVultarQuestion::Assign(source);
    // A source of another class passes on its base fields, and the name and count here stay as
    // they were.
    if (const auto* q = dynamic_cast<const TvultarSsQuest*>(source)) {
        TypeQuestion = q->TypeQuestion;
        FNom = q->FNom;
        FRepetition = q->FRepetition;
    }
}

void TvultarSsQuest::EcrireDefinition(TStream& Flx)
{
    TVultarQuestion::EcrireDefinition(Flx);
    TMemoryStream b;
    StreamWriteUnicodeStr(b, FNom);
    StreamWriteInt32(b, FRepetition);
    WriteSubBlock(Flx, b);
}

void TvultarSsQuest::LireDefinition(TStream& Flx)
{
    TVultarQuestion::LireDefinition(Flx);
    LireBlocClasse(Flx, [&] {
        StreamReadUnicodeStr(Flx, FNom);
        FRepetition = StreamReadInt32(Flx);
    });
}

void TvultarSsQuest::VarRemplit(TGrosLecteur& r, quint8)
{
    FNom = r.ReadShortStr();
    // Old records keep only the low 16 bits of the count.
    FRepetition = qint16(r.ReadWord());
    fTailleQuestion = 0;
}

void TvultarSsQuest::VarRecup(TGrosEcrivain& w, quint8)
{
    w.WriteShortStr(FNom);
    // VarRemplit's signed cast undoes this one: -1 goes out as 65535 and comes back as -1.
    w.WriteWord(quint16(FRepetition));
}
