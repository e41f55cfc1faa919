#pragma once
// Stand-ins for the question classes of higher libraries that the document
// lists test by name, and a small document of them.
#include "survey/model/classesobjetsdv.h"
#include "survey/model/fakedocumentdv.h"

class TDVQuali : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVQuali, TObjetDV)
    using TObjetDV::TObjetDV;
};

class TDVQuanti : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVQuanti, TObjetDV)
    using TObjetDV::TObjetDV;
};

class TDVTexte : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVTexte, TObjetDV)
    using TObjetDV::TObjetDV;
};

inline void RegisterClassesDocument()
{
    RegisterObjetDV<TDVQuali>();
    RegisterObjetDV<TDVQuanti>();
    RegisterObjetDV<TDVTexte>();
}

// Appends an element of class T bound to classic question `no`, labelled.
template <class T>
T* AjouteQuestion(TFauxDocumentDV& document, qint32 no, const QString& libelle, int page = 1)
{
    RegisterClassesDocument();
    auto element = CreateObjetDV<T>(&document, libelle);
    element->SetNoVulQuestion(no);
    element->SetNoPage(page);
    T* p = element.get();
    document.Ajoute(std::move(element));
    return p;
}
