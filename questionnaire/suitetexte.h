#pragma once
#include <QStringView>

// Takes a text in pieces, in order: a reader of every answer of a record (a
// measure of their widths) is given each answer's text without it being
// made whole.
class TSuiteTexte
{
public:
    virtual void Ajoute(QStringView morceau) = 0;

protected:
    ~TSuiteTexte() = default;
};
