#pragma once
#include <functional>
#include <utility>

#include <QtGlobal>

// Shuffles n items in place: 10 x n + 1 exchanges of two positions drawn (i,
// then j) from the process-wide generator. The random question and answer
// orders of stored studies depend on this exact procedure and draw count.
void MelangeListe(qsizetype count, const std::function<void(qsizetype, qsizetype)>& exchange);

// Any list with size() and operator[] (QList, QStringList, std::vector).
template <class List> void MelangeListe(List& list)
{
    using std::swap;
    MelangeListe(qsizetype(list.size()), [&list](qsizetype i, qsizetype j) { swap(list[i], list[j]); });
}
