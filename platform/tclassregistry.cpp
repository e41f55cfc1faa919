#include "platform/tclassregistry.h"

#include <array>
#include <atomic>
#include <QHash>
#include <utility>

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

// Counts the records added, so that answers remembered before one was added
// are forgotten.
std::atomic<quint64> EnregistrementsFaits{0};

bool InheritsFromParLaTable(const QString& className, const QString& ancestor)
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

} // namespace

// Every creation by name asks for a key: class names are ASCII, upper-cased
// here without the general case tables (same result as toUpper for ASCII),
// and a name already in capitals is shared rather than copied.
QString classregistry_detail::Key(const QString& name)
{
    const qsizetype n = name.size();
    const QChar* c = name.constData();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= 0x80)
            return name.toUpper();
        if (u >= u'a' && u <= u'z')
            break;
    }
    if (i == n)
        return name;
    QString cle(name);
    QChar* d = cle.data();
    for (; i < n; ++i) {
        const char16_t u = d[i].unicode();
        if (u >= 0x80)
            return name.toUpper();
        if (u >= u'a' && u <= u'z')
            d[i] = QChar(char16_t(u - (u'a' - u'A')));
    }
    return cle;
}

void TClassRegistry::RegisterClassName(const QString& name, const QString& parent)
{
    if (name.isEmpty())
        return;
    if (Table().try_emplace(classregistry_detail::Key(name), Record{name, parent}).second)
        EnregistrementsFaits.fetch_add(1, std::memory_order_relaxed);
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

// Walks over whole documents ask this of every element: the answers are
// remembered by the names as asked, which spares upper-casing and walking
// the chain each time. One memory per thread, since the table is read
// without a lock.
bool TClassRegistry::InheritsFrom(const QString& className, const QString& ancestor)
{
    thread_local QHash<std::pair<QString, QString>, bool> reponses;
    thread_local quint64 enregistrements = 0;
    // Most questions name a class and an ancestor by literals, asked over
    // and over by walks over whole documents: a few recent answers found by
    // where the names' characters lie spare hashing both names. The names
    // kept here are compared whole, so an address used again by other
    // characters finds nothing.
    struct Recente
    {
        QString classe, ancetre;
        bool reponse = false;
    };
    constexpr size_t NbRecentes = 64;
    thread_local std::array<Recente, NbRecentes> recentes;
    const quint64 faits = EnregistrementsFaits.load(std::memory_order_relaxed);
    // Names read from files are unbounded: past a bound, start again.
    if (enregistrements != faits || reponses.size() > 4096) {
        reponses.clear();
        recentes.fill(Recente{});
        enregistrements = faits;
    }
    const auto adresse = [](const QString& s) { return quintptr(s.constData()) >> 1; };
    Recente& recente = recentes[(adresse(className) ^ (adresse(ancestor) * 31)) % NbRecentes];
    if (!recente.classe.isNull() && recente.classe == className && recente.ancetre == ancestor)
        return recente.reponse;
    std::pair<QString, QString> cle(className, ancestor);
    bool reponse = false;
    if (const auto it = reponses.constFind(cle); it != reponses.constEnd()) {
        reponse = it.value();
    } else {
        reponse = InheritsFromParLaTable(className, ancestor);
        reponses.insert(cle, reponse);
    }
    recente = Recente{std::move(cle.first), std::move(cle.second), reponse};
    return reponse;
}

bool InheritsFrom(const TObject* object, const QString& ancestor)
{
    return object && TClassRegistry::InheritsFrom(object->ClassName(), ancestor);
}
