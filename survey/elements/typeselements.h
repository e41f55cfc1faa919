#pragma once
// Enumerations shared by several page elements.
#include <QtGlobal>

// Horizontal alignment of a text.
enum class TPosTxt : quint8 { tsLeft, tsCenter, tsRight };
