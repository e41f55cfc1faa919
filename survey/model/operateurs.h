#pragma once
// Comparison operators of controls and conditions, as the interface names
// them.
#include <QString>

// The label of an operator text ("=" "Egal", "<>" "Différent", "indexOf"
// "Contient"...), the text compared without case; empty for any other text.
QString GetLibelleOperateur(const QString& operateur);

// The formula text of a comparison code (0 to 5: "=", ">", "<", ">=", "<=",
// "<>"); any other code gives "=".
QString GetOperateurTexte(int code);
// The code of a formula operator text, compared exactly; false (and `code`
// left alone) for any other text.
bool RecupCodeOperateur(const QString& texte, int& code);
