/*
 * Runs a command and reports what it throws in an error box, then returns normally. Exception,
 * std::bad_alloc and std::exception are caught; a thrown object of an unrelated type passes
 * through to the caller.
 */
#include "platform/gardecommande.h"

#include "platform/exception.h"
#include "platform/messagebox.h"

#include <exception>
#include <new>
#include <QString>

void GardeCommande(const std::function<void()>& commande)
{
    try {
        commande();
    } catch (const Exception& e) {
        ShowMessageBox(e.Message(), SCaptionSaisie, MB_OK | MB_ICONERROR);
    } catch (const std::bad_alloc&) {
        ShowMessageBox(QStringLiteral("Mémoire insuffisante"), SCaptionSaisie, MB_OK | MB_ICONERROR);
    } catch (const std::exception& e) {
        ShowMessageBox(QString::fromUtf8(e.what()), SCaptionSaisie, MB_OK | MB_ICONERROR);
    }
}
