#pragma once
// The common ancestor of the result elements that the serving component
// fills with statistics or with the respondent's answers, so that a caller
// recognises any of them by class.
#include "survey/model/tobjetdv.h"

class TDVCstmTri : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVCstmTri, TObjetDV)
    using TObjetDV::TObjetDV;
};

enum class TTypeDeGraphe : qint32 { tgNone, tgHisto, tgCamembert, tgCourbe, tgRadar };
enum class TFonctionID : qint32 { tfNone, tfMoyenne, tfSomme, tfMin, tfMax };
enum class TTypeTriSur : qint32 { tvTous, tvValider, tvNonValider };
