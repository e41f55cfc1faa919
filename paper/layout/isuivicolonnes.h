#pragma once
// A group of column headers keeps its headers from overlapping once the
// user has stepped one of them sideways with the keys. The group lives above
// this library; the page reaches it through this interface.
#include <QtGlobal>

class TCustomOMR;

class ISuiviColonnes
{
public:
    virtual ~ISuiviColonnes() = default;
    // Direction 4 after a step right, 3 after a step left.
    virtual void FaireSuivreCol(TCustomOMR* Entete, qint32 Direction) = 0;
};
