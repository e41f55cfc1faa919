#pragma once
// Stand-ins for element classes of higher libraries, which this library
// only knows by name through the registry. One definition per test binary:
// tests that need such a class include this header and call
// `RegisterClassesHautes()`.
#include "survey/model/classesobjetsdv.h"
#include "survey/model/idimensionstexte.h"
#include "survey/model/ilisteelementstableau.h"

class TDVDebTableau : public TObjetDV, public IListeElementsTableau
{
public:
    DECLARE_CLASS_NAME(TDVDebTableau, TObjetDV)
    using TObjetDV::TObjetDV;
    QList<TObjetDV*>& GetListeElementsTableau() override { return FElements; }
    QList<TObjetDV*> FElements;
};

class TDVTheme : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVTheme, TObjetDV)
    using TObjetDV::TObjetDV;
};

// A page break: acts like one and describes itself with a set text.
class TDVSautDePage : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSautDePage, TObjetDV)
    using TObjetDV::TObjetDV;
    TStringList& GetInformations() override
    {
        FInformations.Clear();
        FInformations.Add(FTexteInformations);
        return FInformations;
    }
    bool GetIsLikeSautdepage() const override { return true; }
    QString FTexteInformations;
};

// An open-text question: its width and line count.
class TDVTexte : public TObjetDV, public IDimensionsTexte
{
public:
    DECLARE_CLASS_NAME(TDVTexte, TObjetDV)
    using TObjetDV::TObjetDV;
    qint32 NbCaracteres() const override { return FNbCaracteres; }
    qint32 NbLignes() const override { return FNbLignes; }
    qint32 FNbCaracteres = 0;
    qint32 FNbLignes = 0;
};

class TDVSousQuestionnaireV2 : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSousQuestionnaireV2, TObjetDV)
    using TObjetDV::TObjetDV;
};

inline void RegisterClassesHautes()
{
    RegisterObjetDV<TDVDebTableau>();
    RegisterObjetDV<TDVTheme>();
    RegisterObjetDV<TDVSautDePage>();
    RegisterObjetDV<TDVTexte>();
    RegisterObjetDV<TDVSousQuestionnaireV2>();
}
