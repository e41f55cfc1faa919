#include "survey/elements/registreemetteurspages.h"

#include "survey/elements/scriptsnavigation.h"
#include "survey/scripts/squelettepage.h"

void EnregistreEmetteursPages()
{
    EnregistreEmetteursSquelette();
    EnregistreEmetteursNavigation();
}
