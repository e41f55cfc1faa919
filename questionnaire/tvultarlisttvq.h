/*
 * Keeps question pointers in insertion order; each question must outlive its entry, and Items
 * throws std::out_of_range for a bad index, a negative one included.
 */
#pragma once
#include <QtGlobal>
#include <vector>

class TVultarQuestion;

// A list of questions that does not own them.
class TVultarListTVQ
{
public:
    qint32 Add(TVultarQuestion* question)
    {
        FItems.push_back(question);
        return qint32(FItems.size()) - 1;
    }
    qint32 Count() const { return qint32(FItems.size()); }
    TVultarQuestion* Items(qint32 i) const { return FItems.at(size_t(i)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TVultarQuestion*> FItems;
};
