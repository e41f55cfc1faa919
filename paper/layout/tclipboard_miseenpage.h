#pragma once
// The formatting the designer copied from one drawing to paste on others:
// its alignments and fonts, and for a question drawing the four fonts of
// its item.
#include "paper/layout/tcustomomr.h"
#include "platform/tfont.h"

class TClipboard_MiseEnPage : public TObject
{
public:
    DECLARE_CLASS_NAME(TClipboard_MiseEnPage, TObject)
    TOMRAlignH AlignH = TOMRAlignH::taLeftJustify;
    TAlignV AlignV = TAlignV::taTop;
    TFont PoliceEnCours;
    TFont PoliceReponses;
    TFont PoliceRubriques;
    TFont PoliceQuestions;
    TFont PoliceColonnes;
    bool IsTypeDeBase = false;
    bool IsEmpty = true;
};
