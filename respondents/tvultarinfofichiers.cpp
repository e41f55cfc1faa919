#include "respondents/tvultarinfofichiers.h"

#include "respondents/tvultarinfofichieritem.h"

#include <QMutexLocker>

namespace {
// Generations are drawn from one counter: two lists never share one.
std::atomic<quint64> ProchaineGeneration{1};
} // namespace

TVultarInfoFichiers::TVultarInfoFichiers() : FGeneration(ProchaineGeneration.fetch_add(1)) {}

void TVultarInfoFichiers::Change()
{
    FGeneration.store(ProchaineGeneration.fetch_add(1), std::memory_order_release);
}

TVultarInfoFichiers::~TVultarInfoFichiers()
{
    Retire(FItems);
}

void TVultarInfoFichiers::Retire(std::vector<std::shared_ptr<TVultarInfoFichierItem>>& items)
{
    // A thread may still remember an item that leaves the list (the cache
    // keeps each thread's last one): what it holds goes now.
    for (const std::shared_ptr<TVultarInfoFichierItem>& item : items)
        if (item)
            item->Clear();
    items.clear();
}

std::shared_ptr<TVultarInfoFichierItem> TVultarInfoFichiers::Add()
{
    QMutexLocker verrou(&FCriticalSection);
    FItems.push_back(std::make_shared<TVultarInfoFichierItem>());
    Change();
    return FItems.back();
}

std::shared_ptr<TVultarInfoFichierItem> TVultarInfoFichiers::Item(const QString& Fichier, bool creer)
{
    QMutexLocker verrou(&FCriticalSection);
    const int i = IndexOfSansVerrou(Fichier);
    if (i >= 0)
        return FItems[size_t(i)];
    if (!creer)
        return nullptr;
    auto item = Add();
    item->SetFichierDonnees(Fichier);
    return item;
}

int TVultarInfoFichiers::IndexOf(const QString& Fichier)
{
    QMutexLocker verrou(&FCriticalSection);
    return IndexOfSansVerrou(Fichier);
}

int TVultarInfoFichiers::IndexOfSansVerrou(const QString& Fichier) const
{
    // Callers ask again and again with the very name the item was made
    // with: the plain comparison answers them before the one without case.
    for (size_t i = 0; i < FItems.size(); ++i) {
        const QString& nom = FItems[i]->FichierDonnees();
        if (nom == Fichier || nom.compare(Fichier, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int TVultarInfoFichiers::Count()
{
    QMutexLocker verrou(&FCriticalSection);
    return int(FItems.size());
}

std::shared_ptr<TVultarInfoFichierItem> TVultarInfoFichiers::Items(int i)
{
    QMutexLocker verrou(&FCriticalSection);
    return i >= 0 && size_t(i) < FItems.size() ? FItems[size_t(i)] : nullptr;
}

void TVultarInfoFichiers::Clear()
{
    std::vector<std::shared_ptr<TVultarInfoFichierItem>> retires;
    {
        QMutexLocker verrou(&FCriticalSection);
        retires.swap(FItems);
        Change();
    }
    // Outside the list's lock: a load in progress finishes first.
    Retire(retires);
}

void TVultarInfoFichiers::Assign(TVultarInfoFichiers& Source)
{
    if (&Source == this)
        return;
    std::vector<std::shared_ptr<TVultarInfoFichierItem>> copies;
    for (int i = 0; i < Source.Count(); ++i) {
        auto source = Source.Items(i);
        auto copie = std::make_shared<TVultarInfoFichierItem>();
        copie->Assign(*source);
        copies.push_back(std::move(copie));
    }
    {
        QMutexLocker verrou(&FCriticalSection);
        FItems.swap(copies);
        Change();
    }
    Retire(copies);
}
