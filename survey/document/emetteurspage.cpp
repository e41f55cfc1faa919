/*
 * Keeps page routines in one process-wide map keyed by upper-cased name, so registration, call and
 * lookup must all fold the case alike.
 */
#include "survey/document/emetteurspage.h"

#include <map>

namespace {

std::map<QString, TEmetteurPage>& EmetteursPageEnregistres()
{
    static std::map<QString, TEmetteurPage> emetteurs;
    return emetteurs;
}

} // namespace

void EnregistreEmetteurPage(const QString& Nom, TEmetteurPage Emetteur)
{
    EmetteursPageEnregistres()[Nom.toUpper()] = std::move(Emetteur);
}

bool AppelleEmetteurPage(const QString& Nom, TContexteEmetteur& Contexte)
{
    const auto it = EmetteursPageEnregistres().find(Nom.toUpper());
    // An empty function stored under a name is not called and gives false here, yet
    // EmetteurPageEnregistre still reports that name.
    if (it == EmetteursPageEnregistres().end() || !it->second)
        return false;
    it->second(Contexte);
    return true;
}

bool EmetteurPageEnregistre(const QString& Nom)
{
    return EmetteursPageEnregistres().count(Nom.toUpper()) > 0;
}
