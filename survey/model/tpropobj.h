#pragma once
// The property sets of one survey element, one per application (the
// paper-form layout answers to "OMR"). Sets are stored with their class name
// and re-created through the property-set family; a set of a class this
// program does not know keeps its record and is written back unchanged.
#include "base/tobjectlistwithstream.h"
#include "survey/model/tpropappli.h"

#include <memory>

class TObjetDV;
class TStringList;

class TPropObj : public TTypedListWithStream<TPropAppli>
{
public:
    explicit TPropObj(TObjetDV* AParent) : FParent(AParent) {}
    QString ClassName() const override { return QStringLiteral("TPropObj"); }

    TObjetDV* Parent() const { return FParent; }
    int Add(std::unique_ptr<TPropAppli> Item);
    TPropAppli* GetItem(int Index) const { return Items(Index); }

    // The set of an application ("OMR", "IA", any case) or of a class
    // name: the first set of that class or a descendant, made and appended
    // when there is none; null when the class is not registered.
    TPropAppli* GetPropAppli(const QString& Name);
    // First set whose class name is Value, any case; -1.
    int IndexOfClassName(const QString& Value) const;
    // First set of the registered class AClassName or a descendant; -1,
    // also for a name that is not registered.
    int IndexOfClassNameIs(const QString& AClassName) const;
    template <class T> int IndexOfClassNameIs() const
    {
        for (int i = 0; i < Count(); ++i)
            if (dynamic_cast<const T*>(Items(i)))
                return i;
        return -1;
    }
    // First set whose identifier is Value, any case; -1.
    int IndexOfIdentificateur(const QString& Value) const;
    // Becomes a copy of Source: a new set of each source set's class; a
    // set that cannot be made or copied is left out.
    void AssignFrom(const TPropObj& Source);
    // Each set adds the files it refers to.
    void GetFichierAttached(TStringList& TSL);

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

private:
    TObjetDV* FParent;
};
