#pragma once
// Round trips of question definitions and answer cells through both layouts.
#include <gtest/gtest.h>

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarquestion.h"

#include <memory>

namespace allersretours {

// Stream layout: the question's block read back by the class its type code
// selects.
template <class T> std::unique_ptr<T> RelireFlux(TVultarQuestion& q)
{
    TMemoryStream s;
    q.SaveToStream(s);
    s.SetPosition(0);
    std::unique_ptr<TVultarQuestion> lu = CreateQuestionFromStreamCode(StreamReadInt32(s));
    lu->LoadFromStream(s);
    EXPECT_EQ(s.Position(), s.Size());
    auto* typee = dynamic_cast<T*>(lu.get());
    EXPECT_NE(typee, nullptr);
    if (!typee)
        return nullptr;
    lu.release();
    return std::unique_ptr<T>(typee);
}

// Old layout: the definition record written at `version` and read back.
template <class T> std::unique_ptr<T> RelireAncienne(TVultarQuestion& q, quint8 version)
{
    TGrosArray buf;
    q.LaSauvegarde(version, buf);
    std::unique_ptr<TVultarQuestion> lu = CreateQuestion(q.TypeQuestion);
    lu->Create(q.TypeQuestion, version, &buf, nullptr);
    auto* typee = dynamic_cast<T*>(lu.get());
    EXPECT_NE(typee, nullptr);
    if (!typee)
        return nullptr;
    lu.release();
    return std::unique_ptr<T>(typee);
}

// The old-layout cell written at a position that is not the first; `avance`
// receives how far the position moved.
inline QByteArray CelluleAncienne(TVultarQuestion& q, qint64& avance)
{
    TGrosArray buf;
    buf.Fill(0xEE);
    qint64 pos = 5;
    q.Met(pos, buf);
    avance = pos - 5;
    return buf.Mid(5, avance);
}

inline void LireCelluleAncienne(TVultarQuestion& q, const QByteArray& cellule, qint64& avance,
                                qint32 version = 20)
{
    TGrosArray buf;
    buf.Write(5, cellule.constData(), cellule.size());
    qint64 pos = 5;
    q.Recup(pos, buf, version);
    avance = pos - 5;
}

inline QByteArray CelluleNouvelle(TVultarQuestion& q)
{
    TMemoryStream s;
    q.SaveRecordStream(s);
    return s.Data();
}

inline void LireCelluleNouvelle(TVultarQuestion& q, const QByteArray& cellule)
{
    TMemoryStream s;
    s.WriteBuffer(cellule.constData(), cellule.size());
    s.SetPosition(0);
    q.LoadRecordStream(s);
    EXPECT_EQ(s.Position(), s.Size());
}

} // namespace allersretours
