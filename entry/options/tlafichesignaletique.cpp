/*
 * Stores, reloads and copies one card: a position, a title, three lists of numbers and a list of
 * labels. LoadStream and SaveStream walk the same fields in the same order through the two list
 * helpers, and nothing in the block names a field, so a change to one must be made in the other.
 * Assign copies the fields directly, without a stream.
 */
#include "entry/options/tlafichesignaletique.h"

#include "base/streamio.h"
#include "platform/tstream.h"

namespace {
// A list holding 4 and 7 is written as 2, 4, 7, and an empty list as a single 0, so the next field
// can still be found.
void FicheEcritListe(TStream& Flx, const TListInt& Liste)
{
    StreamWriteInt32(Flx, Liste.Count());
    for (qint32 Valeur : Liste)
        StreamWriteInt32(Flx, Valeur);
}

// The count only when bytes remain, then items while bytes remain: a count
// larger than the block never allocates beyond what is there.
void FicheLitListe(TStream& Flx, TListInt& Liste)
{
    if (Flx.AtEnd())
        return;
    const qint32 Nb = StreamReadInt32(Flx);
    for (qint32 i = 0; i < Nb && !Flx.AtEnd(); ++i)
        Liste.Add(StreamReadInt32(Flx));
}
} // namespace

void TLaFicheSignaletique::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        Position = StreamReadInt32(block);
    FicheLitListe(block, QuestionAffiche);
    if (!block.AtEnd())
        StreamReadAnsiStr(block, Titre);
    FicheLitListe(block, LesQuestionDeclenchant);
    FicheLitListe(block, LesQuestionModifiable);
    if (!block.AtEnd()) {
        // Same layout as the number lists, but with strings: a count of 3 followed by two labels
        // gives two labels.
        const qint32 Nb = StreamReadInt32(block);
        for (qint32 i = 0; i < Nb && !block.AtEnd(); ++i) {
            QString Ligne;
            StreamReadAnsiStr(block, Ligne);
            LesTitreQuestion.append(Ligne);
        }
    }
}

void TLaFicheSignaletique::SaveStream(TStream& block)
{
    StreamWriteInt32(block, Position);
    FicheEcritListe(block, QuestionAffiche);
    StreamWriteAnsiStr(block, Titre);
    FicheEcritListe(block, LesQuestionDeclenchant);
    FicheEcritListe(block, LesQuestionModifiable);
    StreamWriteInt32(block, static_cast<qint32>(LesTitreQuestion.size()));
    for (const QString& Ligne : LesTitreQuestion)
        StreamWriteAnsiStr(block, Ligne);
}

void TLaFicheSignaletique::Assign(const TLaFicheSignaletique& Source)
{
    if (&Source == this)
        return;
    Position = Source.Position;
    Titre = Source.Titre;
    QuestionAffiche.Assign(Source.QuestionAffiche);
    LesQuestionDeclenchant.Assign(Source.LesQuestionDeclenchant);
    LesQuestionModifiable.Assign(Source.LesQuestionModifiable);
    LesTitreQuestion = Source.LesTitreQuestion;
}
