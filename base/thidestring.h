#pragma once
// A string list whose lines can be hidden: three lists kept parallel to the
// lines give each line's visibility (1 visible), a form flag and a group.
// `Count` counts visible lines only; `VraiNombre` counts them all.
#include "base/tlistint.h"
#include "platform/tstringlist.h"

class THideString : public TStringList
{
public:
    THideString() = default;
    QString ClassName() const override { return QStringLiteral("THideString"); }

    // Adds a visible line of that group; its index.
    int AddEtGroupes(const QString& value, const QString& groupe);
    int Add(const QString& value) override { return AddEtGroupes(value, QString()); }
    using TStringList::Insert;
    void Insert(int index, const QString& value) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;
    using TStringList::Assign;
    void Assign(const TStringList& source) override;

    int VraiNombre() const { return TStringList::Count(); }
    int Count() const;
    // Line index of the visible line number x (0-based); -1 when there are
    // not that many visible lines.
    int LeVraiX(int x) const;

    TListInt TLI;
    TListInt TLIIsForm;
    TStringList tslGroupes;
};
