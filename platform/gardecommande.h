#pragma once
#include <functional>

// Runs one command of a window (a menu or ribbon command, a button, a key)
// so that nothing it raises crosses the event loop: an error of the program
// is reported in the message box and the window, with the respondent being
// entered, stays as it was. A halt requested by the program goes through.
void GardeCommande(const std::function<void()>& commande);
