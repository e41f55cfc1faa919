#pragma once
// The two folders of the answer-box image models of the document options.
#include <QString>

class TDVInfoPath
{
public:
    void Assign(const TDVInfoPath* source)
    {
        if (!source)
            return;
        PathModelCaseCustom = source->PathModelCaseCustom;
        PathModelCase = source->PathModelCase;
    }
    void Clear()
    {
        PathModelCaseCustom.clear();
        PathModelCase.clear();
    }
    bool IsInitialized() const { return !PathModelCaseCustom.isEmpty() || !PathModelCase.isEmpty(); }

    QString PathModelCaseCustom;
    QString PathModelCase;
};
