#pragma once
// The element classes the document tells apart by registered name: they are
// built in higher libraries.
#include "platform/tclassregistry.h"
#include "survey/model/tobjetdv.h"

// A choice question (or a descendant); its children are its answers.
inline bool EstQuali(const TObjetDV* element)
{
    return InheritsFrom(element, QStringLiteral("TDVQuali"));
}

inline bool EstReponse(const TObjetDV* element)
{
    return InheritsFrom(element, QStringLiteral("TDVReponse"));
}
