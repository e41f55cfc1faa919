#pragma once
// Stand-ins for element classes of higher libraries, which the walks only
// know by registered name and ancestry. One definition for the whole test
// binary; tests call `RegisterClassesHautes()`.
#include "survey/model/classesobjetsdv.h"

class TDVSousQuestionnaireV2 : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSousQuestionnaireV2, TObjetDV)
    using TObjetDV::TObjetDV;
};

class TDVFinSousQuestionnaireV2 : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinSousQuestionnaireV2, TObjetDV)
    using TObjetDV::TObjetDV;
};

class TDVDebTableau : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVDebTableau, TObjetDV)
    using TObjetDV::TObjetDV;
};

class TDVFinTableau : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinTableau, TObjetDV)
    using TObjetDV::TObjetDV;
};

class TDVQuali : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVQuali, TObjetDV)
    using TObjetDV::TObjetDV;
};

class TDVQualiTheme : public TDVQuali
{
public:
    DECLARE_CLASS_NAME(TDVQualiTheme, TDVQuali)
    using TDVQuali::TDVQuali;
};

inline void RegisterClassesHautes()
{
    RegisterObjetDV<TDVSousQuestionnaireV2>();
    RegisterObjetDV<TDVFinSousQuestionnaireV2>();
    RegisterObjetDV<TDVDebTableau>();
    RegisterObjetDV<TDVFinTableau>();
    RegisterObjetDV<TDVQualiTheme>();
}
