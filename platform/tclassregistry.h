#pragma once
// Classes known by the names that stored records carry ("TDVQuali",
// "TOptionDocOMR"), so that a loader can re-create an object from its name
// and code can ask whether an object's class descends from a class it cannot
// name as a type (a class of a higher library). Names compare without case;
// the spelling of the first registration is kept.
//
// Nothing registers itself: each library offers a `Register...Classes()`
// function that the program's start-up (and each test binary that needs it)
// calls once. Registering a class registers its ancestors too. The tables
// are filled at start-up and never emptied; they are not locked, so register
// before any other thread reads them.
#include "platform/tobject.h"

#include <concepts>
#include <map>
#include <memory>
#include <QString>
#include <type_traits>
#include <utility>

// Gives a class its stored name and its parent; place it in the class's
// public section. The parent must be the class's direct base.
#define DECLARE_CLASS_NAME(Name, Parent)                                                                     \
    using ThisClass = Name;                                                                                  \
    using inherited = Parent;                                                                                \
    static QString StaticClassName()                                                                         \
    {                                                                                                        \
        return QStringLiteral(#Name);                                                                        \
    }                                                                                                        \
    QString ClassName() const override                                                                       \
    {                                                                                                        \
        return StaticClassName();                                                                            \
    }

// The names and the parent of every registered class, shared by all families.
class TClassRegistry
{
public:
    // Records `name` under `parent` (empty for a root); a name already known
    // keeps its first record.
    static void RegisterClassName(const QString& name, const QString& parent);
    // The registered spelling of a name; empty when the name is unknown.
    static QString FindClassName(const QString& name);
    static bool IsRegistered(const QString& name) { return !FindClassName(name).isEmpty(); }
    // The parent's registered spelling; empty for a root or an unknown name.
    static QString ClassParent(const QString& name);
    // True when `className` is `ancestor` or descends from it. A class that
    // was never registered only matches its own name.
    static bool InheritsFrom(const QString& className, const QString& ancestor);
};

// True when the object's class is `ancestor` or descends from it; false for
// a null object.
bool InheritsFrom(const TObject* object, const QString& ancestor);

namespace classregistry_detail {

template <class T>
concept NamedClass = requires
{
    typename T::ThisClass;
    {
        T::StaticClassName()
        } -> std::convertible_to<QString>;
};

template <class T> void RegisterChain()
{
    static_assert(NamedClass<T>, "a registered class needs DECLARE_CLASS_NAME");
    // A level that forgot DECLARE_CLASS_NAME would inherit its parent's name
    // and be stored under it.
    static_assert(std::is_same_v<typename T::ThisClass, T>, "DECLARE_CLASS_NAME missing in this class");
    if constexpr (requires { typename T::inherited; }) {
        using Parent = typename T::inherited;
        static_assert(std::is_base_of_v<Parent, T>, "the declared parent is not a base");
        TClassRegistry::RegisterClassName(T::StaticClassName(), Parent::StaticClassName());
        RegisterChain<Parent>();
    } else {
        TClassRegistry::RegisterClassName(T::StaticClassName(), QString());
    }
}

QString Key(const QString& name);

} // namespace classregistry_detail

// One family of classes created by name with the family's constructor
// arguments (elements: owner and field name; option documents: their
// container). `Maker::Create<T>(args...)` builds one object of class T the
// way the family builds its objects (construction, then the virtual `Init`).
// Registering a class gives a factory to it and to each ancestor that belongs
// to the family and can be instantiated; an abstract ancestor is known by
// name only.
template <class Base, class Maker, class... Args> class TClassFamily
{
public:
    using Factory = std::unique_ptr<Base> (*)(Args...);

    template <class T> void Register()
    {
        static_assert(std::is_base_of_v<Base, T>, "the class does not belong to this family");
        classregistry_detail::RegisterChain<T>();
        AddFactories<T>();
    }

    // The registered spelling of a class of this family; empty otherwise.
    QString FindClass(const QString& name) const
    {
        const auto it = FFactories.find(classregistry_detail::Key(name));
        return it == FFactories.end() ? QString() : it->second.Name;
    }
    bool Contains(const QString& name) const { return !FindClass(name).isEmpty(); }

    // A new object of that class; null when no class of this family has it.
    std::unique_ptr<Base> Create(const QString& name, Args... args) const
    {
        const Factory make = FactoryOf(name);
        return make ? make(args...) : nullptr;
    }

    // The factory of a class of this family, for callers that make many
    // objects of one class and would otherwise find it again by name for
    // each; null when no class of this family has it. Factories stay valid:
    // the tables are never emptied.
    Factory FactoryOf(const QString& name) const
    {
        const auto it = FFactories.find(classregistry_detail::Key(name));
        return it == FFactories.end() ? nullptr : it->second.Make;
    }
    // The registered spelling and the factory found at once; an empty name
    // and a null factory when no class of this family has it.
    std::pair<QString, Factory> FindClassFactory(const QString& name) const
    {
        const auto it = FFactories.find(classregistry_detail::Key(name));
        if (it == FFactories.end())
            return {QString(), nullptr};
        return {it->second.Name, it->second.Make};
    }

private:
    struct Entry
    {
        QString Name;
        Factory Make = nullptr;
    };

    template <class T> void AddFactories()
    {
        if constexpr (std::is_base_of_v<Base, T>) {
            if constexpr (!std::is_abstract_v<T>)
                FFactories.try_emplace(classregistry_detail::Key(T::StaticClassName()),
                                       Entry{T::StaticClassName(), &Maker::template Create<T>});
            if constexpr (requires { typename T::inherited; })
                AddFactories<typename T::inherited>();
        }
    }

    std::map<QString, Entry> FFactories;
};
