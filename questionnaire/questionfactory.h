#pragma once
#include <functional>
#include <memory>
#include <QtGlobal>

class TVultarQuestion;

// Makes an empty question of one class (the empty construction used before
// a stream read; `Init` already run).
using TQuestionMaker = std::function<std::unique_ptr<TVultarQuestion>()>;

// The question classes by type code. The table starts with the classes of
// this library's own files (see questionfactory.cpp); further classes are
// added by `RegisterQuestionClass`, which also replaces an entry.
void RegisterQuestionClass(quint8 typeCode, TQuestionMaker maker);
template <class T> void RegisterQuestionClass(quint8 typeCode)
{
    RegisterQuestionClass(typeCode, [] {
        auto q = std::make_unique<T>();
        q->Init();
        return std::unique_ptr<TVultarQuestion>(std::move(q));
    });
}

// A question of that class; null for a code without class.
std::unique_ptr<TVultarQuestion> CreateQuestion(quint8 typeCode);

// The stream layout's rule: the class is chosen by the low byte of the int32
// type code; an unknown byte gives a TVultarInconnu that keeps it.
std::unique_ptr<TVultarQuestion> CreateQuestionFromStreamCode(qint32 typeCode);
