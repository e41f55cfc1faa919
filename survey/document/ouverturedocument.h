#pragma once
#include <functional>

// For tests only: runs between the look at a document's name and its one
// opening, where another process may put anything under that name.
void SetEntreExamenEtOuvertureDocument(std::function<void()> Pendant);
