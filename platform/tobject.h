#pragma once
#include <QString>

// Root of the polymorphic classes that lists own and registries create by
// name. `ClassName` is the stored name, so descendants that persist override it.
class TObject
{
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;
    // The root of the class registry's chains (platform/tclassregistry.h).
    using ThisClass = TObject;
    static QString StaticClassName() { return QStringLiteral("TObject"); }
    virtual QString ClassName() const { return StaticClassName(); }
};

#include <memory>
#include <utility>

// Two-step construction: C++ constructors do not dispatch to overrides, so
// objects whose defaults come from a virtual `Init` are made through `New`,
// which constructs and then calls the most derived `Init`. Owners of value
// members call the member's `Init` from their own `Init`.
template <class T, class... Args> std::unique_ptr<T> New(Args&&... args)
{
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    object->Init();
    return object;
}
