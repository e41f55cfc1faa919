#pragma once
#include <functional>
#include <type_traits>

// Runs one command of a window (a menu or ribbon command, a button, a key)
// so that nothing it raises crosses the event loop: an error of the program
// is reported in the message box and the window, with the respondent being
// entered, stays as it was. A halt requested by the program goes through.
void GardeCommande(const std::function<void()>& commande);

// The slot to connect for a handler of a window: a member function of the
// window's class or any callable, run under GardeCommande. The arguments of
// the signal are dropped; a handler that needs them is a lambda capturing
// what it reads.
template <class O, class F> auto CommandeGardee(O* fenetre, F handler)
{
    return [fenetre, handler] {
        GardeCommande([fenetre, &handler] {
            if constexpr (std::is_member_function_pointer_v<F>)
                (fenetre->*handler)();
            else {
                (void)fenetre;
                handler();
            }
        });
    };
}
