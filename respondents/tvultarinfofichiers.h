#pragma once
#include "platform/tobject.h"

#include <atomic>
#include <memory>
#include <QRecursiveMutex>
#include <QString>
#include <vector>

class TVultarInfoFichierItem;

// The data files of the column cache. One lock guards adding, clearing and
// fetching items. Items are shared with the callers that fetched them, so
// that a `Clear` from elsewhere never frees an item in the middle of a load;
// an item that leaves the list is emptied at once, whoever still holds it.
class TVultarInfoFichiers : public TObject
{
public:
    TVultarInfoFichiers();
    ~TVultarInfoFichiers() override;
    QString ClassName() const override { return QStringLiteral("TVultarInfoFichiers"); }

    void Lock() { FCriticalSection.lock(); }
    void UnLock() { FCriticalSection.unlock(); }

    // A new empty item appended.
    std::shared_ptr<TVultarInfoFichierItem> Add();
    // The item of `Fichier` (case ignored), made and appended when missing
    // and `creer`; null otherwise. Atomic under the list's lock.
    std::shared_ptr<TVultarInfoFichierItem> Item(const QString& Fichier, bool creer);
    // Index of the first item whose data file is `Fichier`, ignoring case;
    // -1 when none.
    int IndexOf(const QString& Fichier);
    int Count();
    std::shared_ptr<TVultarInfoFichierItem> Items(int i);
    void Clear();
    // Clear, then a copy of each source item (names and columns only).
    void Assign(TVultarInfoFichiers& Source);
    // Changes whenever items are added or removed, and differs from one
    // list to another: an item remembered with it is still this list's
    // item of its name while it has not changed.
    quint64 Generation() const { return FGeneration.load(std::memory_order_acquire); }

private:
    int IndexOfSansVerrou(const QString& Fichier) const;
    // Items leaving the list are emptied (files closed, cells freed).
    static void Retire(std::vector<std::shared_ptr<TVultarInfoFichierItem>>& items);
    void Change();
    QRecursiveMutex FCriticalSection;
    std::atomic<quint64> FGeneration;
    std::vector<std::shared_ptr<TVultarInfoFichierItem>> FItems;
};
