#pragma once
// Comparison operators of controls and conditions, as the interface names
// them.
#include <QString>

// The label of an operator text ("=" "Egal", "<>" "Différent", "indexOf"
// "Contient"...), the text compared without case; empty for any other text.
QString GetLibelleOperateur(const QString& operateur);
