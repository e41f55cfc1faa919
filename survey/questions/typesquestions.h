/*
 * Declares the choices of the question elements as one-byte enumerations. Since the ordinals are
 * what is stored, a value must not be moved, removed or inserted before others; new ones go last.
 */
#pragma once
// Enumerations of the question elements; each is stored as its ordinal.
#include "survey/elements/typeselements.h"
#include "survey/model/iquestionquali.h"
#include "survey/scripts/typeconnexionfichier.h"

#include <QtGlobal>

// Open text question.
enum class TTypeValeurInitiale : quint8 { trNone, trModifiable, trNonModifiable };
enum class TTypeFormatTexte : quint8 { tftNone, tftAlphanum, tftAlphabet, tftNumerique, tftMail };
enum class TTypeUniteZone : quint8 { tuzCaractere, tuzPixel };
// The reserved names keep ordinals 4 to 9 occupied; their numbers count from one, so tptReserve5
// is 4.
enum class TTypeSelectionTexte : quint8 {
    tptNone,
    tptCylindre,
    tptCylindreEnBas,
    tptFenetre,
    tptReserve5,
    tptReserve6,
    tptReserve7,
    tptReserve8,
    tptReserve9,
    tptReserve10,
};
enum class TTypeClavierTexte : quint8 { tctNone, tctAlpha, tctNum };
// The last four negate the first four in the same order: tosContient is 1, tosNotContient 1 + 4 =
// 5.
enum class TTypeOperateurString : quint8 {
    tosEgal,
    tosContient,
    tosCommencePar,
    tosFinitPar,
    tosDifferent,
    tosNotContient,
    tosNotCommencePar,
    tosNotFinitPar,
};
enum class TAlignTxt : quint8 { tatLeft, tatRight, tatCenter, tatJustify };

// Closed-choice question: `TTypePresQuali` comes with the element types.
enum class TTypeDePuce : quint8 { tpDisc, tpCircle, tpSquare };
enum class TDVSTypeDeScore : quint8 { tsSomme, tsMoy, tsHigh, tsLow, tsRepManq, tsBadRep };
