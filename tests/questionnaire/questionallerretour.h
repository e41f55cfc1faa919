#pragma once
// Round trips of question definitions and answer cells through both layouts.
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarquestion.h"

#include <memory>

// Stream layout: type code, then the definition block, read back through
// the factory. The stream must be wholly consumed.
inline std::unique_ptr<TVultarQuestion> RelireDefinitionFlux(TVultarQuestion& q,
                                                             IQuestionOwner* owner = nullptr)
{
    TMemoryStream s;
    q.SaveToStream(s);
    s.SetPosition(0);
    auto lu = CreateQuestionFromStreamCode(StreamReadInt32(s));
    lu->SetOwner(owner);
    lu->LoadFromStream(s);
    return s.Position() == s.Size() ? std::move(lu) : nullptr;
}

// Old layout: a definition record at `version`, read back by a question of
// the class the factory gives for the record's type code.
inline std::unique_ptr<TVultarQuestion> RelireDefinitionAncienne(TVultarQuestion& q, quint8 version,
                                                                 IQuestionOwner* owner = nullptr)
{
    TGrosArray buf;
    q.LaSauvegarde(version, buf);
    const quint8 type = buf.Byte(version <= 5 ? 6 : 7);
    auto lu = CreateQuestion(type);
    lu->Create(type, version, &buf, owner);
    return lu;
}

// Writes the cell of `q` and reads it into `lu` in the layout their owner's
// version selects; returns the bytes the cell took.
inline qint64 RelireCellule(TVultarQuestion& q, TVultarQuestion& lu, qint32 version)
{
    if (version > 22) {
        TMemoryStream s;
        q.SaveRecordStream(s);
        s.SetPosition(0);
        lu.LoadRecordStream(s);
        return s.Position() == s.Size() ? s.Size() : -1;
    }
    TGrosArray buf;
    qint64 pos = 3;
    q.Met(pos, buf);
    const qint64 ecrit = pos - 3;
    pos = 3;
    lu.Recup(pos, buf, version);
    return pos - 3 == ecrit ? ecrit : -1;
}
