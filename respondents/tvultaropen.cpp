#include "respondents/tvultaropen.h"

#include "respondents/tvultarinfofichieritem.h"

bool TVultarOpen::LoadFromFile(const QString& aFileName, qint32 Individu, TvultarParam& Param,
                               const std::vector<qint32>& Questions)
{
    // A pass over a file asks for the same item a million times: each
    // thread keeps the last one it was given, while the list is as it was.
    // The thread's own reference keeps it alive through the load without a
    // count changed at every call; an item that leaves the list is emptied
    // there, so a thread that still holds it keeps only its shell.
    struct Dernier
    {
        quint64 generation = 0;
        QString nom;
        std::shared_ptr<TVultarInfoFichierItem> item;
    };
    thread_local Dernier dernier;
    const quint64 generation = FFichiers.Generation();
    // Callers mostly pass the very string they passed before: its shared
    // characters answer without comparing them.
    const bool memeNom =
        (dernier.nom.size() == aFileName.size() && dernier.nom.constData() == aFileName.constData()) ||
        dernier.nom == aFileName;
    if (!dernier.item || dernier.generation != generation || !memeNom) {
        // The generation read before the look-up: a change made meanwhile
        // makes the next call look again.
        dernier.item = FFichiers.Item(aFileName, true);
        dernier.generation = generation;
        dernier.nom = aFileName;
    }
    // Loads never call back into the cache: the item stays this thread's
    // until the call returns.
    return dernier.item->ChargeColonnes(Individu, Param, Questions);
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
