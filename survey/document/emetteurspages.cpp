/*
 * Keeps page emitters in one process-wide hash built on first use. Names are compared exactly,
 * case included, so a call must spell the name as it was registered.
 */
#include "survey/document/emetteurspages.h"

#include <QHash>

namespace {

QHash<QString, TEmetteurPage>& RegistreEmetteursPages()
{
    static QHash<QString, TEmetteurPage> registre;
    return registre;
}

} // namespace

void EnregistreEmetteurPage(const QString& Nom, TEmetteurPage Emetteur)
{
    // An empty function removes the name instead of being stored, so whatever the lookup finds can
    // be called without a further test.
    if (Emetteur)
        RegistreEmetteursPages().insert(Nom, std::move(Emetteur));
    else
        RegistreEmetteursPages().remove(Nom);
}

void RetireEmetteurPage(const QString& Nom)
{
    RegistreEmetteursPages().remove(Nom);
}

void RetireTousEmetteursPages()
{
    RegistreEmetteursPages().clear();
}

bool IsEmetteurPageEnregistre(const QString& Nom)
{
    return RegistreEmetteursPages().contains(Nom);
}

bool AppelleEmetteurPage(const QString& Nom, TContexteEmetteur& Contexte)
{
    const auto it = RegistreEmetteursPages().constFind(Nom);
    if (it == RegistreEmetteursPages().constEnd())
        return false;
    // A copy: an emitter may register or remove others while it runs.
    const TEmetteurPage emetteur = it.value();
    emetteur(Contexte);
    return true;
}
