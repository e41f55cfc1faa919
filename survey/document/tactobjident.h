#pragma once
// One field that identifies an existing record of a database table: the
// source question and the destination field, by number or by name. Make
// items with `New<T>()`.
#include "base/tobjectwithstream.h"

#include <QString>

class TActObjIdent : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TActObjIdent"); }

    // Int32 ChampIdentSrce, Int32 ChampIdentDest, AnsiString
    // ChampStrIdentDest, Bool UseChampDestByNum, each read while bytes remain.
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TActObjIdent& Source);

    // "Le champ Q12 doit correspondre au champ NOM".
    QString Information() const;

    bool UseChampDestByNum = false;
    QString ChampStrIdentDest;
    qint32 ChampIdentDest = -1; // destination field number
    qint32 ChampIdentSrce = -1; // classic question number
};
