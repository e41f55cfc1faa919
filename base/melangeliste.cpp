/*
 * Shuffles by random exchanges, drawing i and j in separate statements because C++ leaves argument
 * evaluation order unspecified.
 */
#include "base/melangeliste.h"

#include "platform/randomgenerator.h"

void MelangeListe(qsizetype count, const std::function<void(qsizetype, qsizetype)>& exchange)
{
    if (count < 1)
        return;
    const auto n = qint32(count);
    for (qint64 k = 0; k < 10 * qint64(count) + 1; ++k) {
        const qint32 i = Random(n);
        const qint32 j = Random(n);
        exchange(i, j);
    }
}
