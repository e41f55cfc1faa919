#include "respondents/tvultaropen.h"

#include "respondents/tvultarinfofichieritem.h"

bool TVultarOpen::LoadFromFile(const QString& aFileName, qint32 Individu, TvultarParam& Param,
                               const std::vector<qint32>& Questions)
{
    auto item = FFichiers.Item(aFileName, true);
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
