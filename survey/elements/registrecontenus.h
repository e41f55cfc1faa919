#pragma once
// Registration of the content, result and tabulation element classes; part
// of the element registration of the program.
void RegistreClassesContenus();
