#pragma once
#include "platform/tstringlist.h"

#include <QString>

// The constants of a questionnaire, one "name=value" line each, in file
// order. Names are looked up without regard to case.
class TConstantesVultar : public TStringList
{
public:
    TConstantesVultar() = default;
    QString ClassName() const override { return QStringLiteral("TConstantesVultar"); }
};

// Replacements done by one call of `RemplaceConstantes` at most: a constant
// that refers to itself, directly or through others, stops there instead of
// growing the text without end.
inline constexpr int kMaxRemplacementsConstantes = 1000;

// With `multiple`, every "[§NAME]" of `texte` becomes the value of NAME, or
// "§NAME" when no constant has that name; the search resumes one character
// after each replacement, so a value holding a reference after its first
// character is expanded in turn. Without `multiple`, `texte` is one
// reference: its first character dropped, the rest is looked up and its
// value returned, else `texte` unchanged.
QString RemplaceConstantes(const QString& texte, const TConstantesVultar& constantes, bool multiple);
