#include "platform/tclassregistry.h"

namespace {

struct Record
{
    QString Name;
    QString Parent; // registered spelling, empty for a root
};

std::map<QString, Record>& Table()
{
    static std::map<QString, Record> table;
    return table;
}

const Record* Find(const QString& name)
{
    const auto& table = Table();
    const auto it = table.find(classregistry_detail::Key(name));
    return it == table.end() ? nullptr : &it->second;
}

} // namespace

QString classregistry_detail::Key(const QString& name)
{
    return name.toUpper();
}

void TClassRegistry::RegisterClassName(const QString& name, const QString& parent)
{
    if (name.isEmpty())
        return;
    Table().try_emplace(classregistry_detail::Key(name), Record{name, parent});
}

QString TClassRegistry::FindClassName(const QString& name)
{
    const Record* r = Find(name);
    return r ? r->Name : QString();
}

QString TClassRegistry::ClassParent(const QString& name)
{
    const Record* r = Find(name);
    return r ? r->Parent : QString();
}

bool TClassRegistry::InheritsFrom(const QString& className, const QString& ancestor)
{
    const QString wanted = classregistry_detail::Key(ancestor);
    if (wanted.isEmpty())
        return false;
    QString current = className;
    // A chain is as long as the class tree is deep; the bound only guards
    // against a table that a bad registration made cyclic.
    for (int depth = 0; depth < 256 && !current.isEmpty(); ++depth) {
        if (classregistry_detail::Key(current) == wanted)
            return true;
        const Record* r = Find(current);
        if (!r)
            return false;
        current = r->Parent;
    }
    return false;
}

bool InheritsFrom(const TObject* object, const QString& ancestor)
{
    return object && TClassRegistry::InheritsFrom(object->ClassName(), ancestor);
}
