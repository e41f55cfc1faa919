#include "respondents/tvultaropen.h"

#include "respondents/tvultarinfofichieritem.h"

bool TVultarOpen::LoadFromFile(const QString& aFileName, qint32 Individu, TvultarParam& Param,
                               const std::vector<qint32>& Questions)
{
    // A pass over a file asks for the same item a million times: each
    // thread remembers the last one it was given, while the list is as it was.
    struct Dernier
    {
        quint64 generation = 0;
        QString nom;
        std::weak_ptr<TVultarInfoFichierItem> item;
    };
    thread_local Dernier dernier;
    std::shared_ptr<TVultarInfoFichierItem> item;
    const quint64 generation = FFichiers.Generation();
    if (dernier.generation == generation && dernier.nom == aFileName)
        item = dernier.item.lock();
    if (!item) {
        // The generation read before the look-up: a change made meanwhile
        // makes the next call look again.
        item = FFichiers.Item(aFileName, true);
        dernier = {generation, aFileName, item};
    }
    return item->ChargeColonnes(Individu, Param, Questions);
}

bool TVultarOpen::LoadFromFile(const QString& aFileName)
{
    FFichiers.Lock();
    if (FFichiers.IndexOf(aFileName) >= 0) {
        FFichiers.UnLock();
        return false;
    }
    auto item = FFichiers.Item(aFileName, true);
    FFichiers.UnLock();
    return item->OuvreFichier(aFileName);
}

void TVultarOpen::CheckFile(const QString& aFileName)
{
    if (auto item = FFichiers.Item(aFileName, false))
        item->CheckFile();
}

void TVultarOpen::CloseFile(const QString& aFileName)
{
    if (auto item = FFichiers.Item(aFileName, false))
        item->CloseFiles(false);
}

void TVultarOpen::CloseAllFiles()
{
    for (int i = 0; i < FFichiers.Count(); ++i)
        if (auto item = FFichiers.Items(i))
            item->CloseFiles(false);
}

void TVultarOpen::Assign(TVultarOpen& Source)
{
    CloseAllFiles();
    FFichiers.Assign(Source.FFichiers);
}

TVultarOpen& GetVultarOpen()
{
    static TVultarOpen instance;
    return instance;
}
