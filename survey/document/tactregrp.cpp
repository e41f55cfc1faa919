/*
 * Keeps the questions, formulas and occurrence count of one regrouping rule, and reads or writes
 * them in that fixed order.
 */
#include "survey/document/tactregrp.h"

#include "base/streamio.h"
#include "platform/tstream.h"
#include "survey/document/blocstailles.h"
#include "survey/document/ressourcesactions.h"

void TActRegrp::Init()
{
    TObjectWithStream::Init();
    FFormules.Clear();
    FFormules.Init();
    FQuestions.Clear();
    NbOccurence = 1;
}

void TActRegrp::LoadStream(TStream& block)
{
    // Cleared before the stream is tested, so an exhausted stream leaves no questions while the
    // formulas and NbOccurence keep their values.
    FQuestions.Clear();
    if (!block.AtEnd()) {
        const qint32 n = StreamReadInt32(block);
        // The count comes from the stream, so it is checked, at 4 bytes for each Int32, before the
        // loop relies on it.
        VerifieNombre(block, n, 4);
        for (qint32 i = 0; i < n && !block.AtEnd(); ++i)
            FQuestions.Add(StreamReadInt32(block));
    }
    if (!block.AtEnd())
        FFormules.LoadFromStream(block);
    if (!block.AtEnd())
        NbOccurence = StreamReadInt32(block);
}

void TActRegrp::SaveStream(TStream& block)
{
    StreamWriteInt32(block, FQuestions.Count());
    for (qint32 question : FQuestions)
        StreamWriteInt32(block, question);
    FFormules.SaveToStream(block);
    StreamWriteInt32(block, NbOccurence);
}

void TActRegrp::Assign(const TActRegrp& Source)
{
    // Assigning a rule to itself returns early, so neither list is ever copied onto itself.
    if (&Source == this)
        return;
    FQuestions.Assign(Source.FQuestions);
    FFormules.Assign(Source.FFormules);
    NbOccurence = Source.NbOccurence;
}

QString TActRegrp::Information() const
{
    QString liste;
    for (qint32 question : FQuestions) {
        if (!liste.isEmpty())
            liste += QStringLiteral(", ");
        liste += QStringLiteral("Q") + QString::number(question);
    }
    if (liste.trimmed().isEmpty())
        return QString();
    return SRegroupement + QLatin1Char('(') + liste + QLatin1Char(')');
}
