#pragma once
// Comparison operators of conditions (page jumps, answer links, answer
// controls): the stored code, the operator as formulas write it, the
// operator as generated scripts write it, and the label the interface shows.
//
// A stored code is one byte of which only the low 7 bits count: 0 "=", 1 ">",
// 2 "<", 3 ">=", 4 "<=", 5 "<>"; any other value reads as 0.
#include <QString>
#include <QtGlobal>

// The script operator of a code: "==", ">", "<", ">=", "<=", "!=".
QString GetOperateurJvs(quint8 Code);
// The formula operator of a code: "=", ">", "<", ">=", "<=", "<>".
QString GetOperateurTexte(quint8 Code);
// The code of a formula operator, matched exactly; 0 for any other text
// (the script forms "==" and "!=" included).
quint8 GetCodeOperateur(const QString& Texte);
// The same matching, but any other text answers false and leaves `Code`
// unchanged.
bool RecupCodeOperateur(const QString& Texte, quint8& Code);
// The label of an operator text ("=" "Egal", "<>" "Différent", "indexOf"
// "Contient", "startindexOf" "Commence par", "lastindexOf" "Finit par"...),
// the text compared without case; empty for any other text.
QString GetLibelleOperateur(const QString& Operateur);
