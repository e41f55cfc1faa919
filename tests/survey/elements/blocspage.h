#pragma once
// Documents of page blocks for the tests: elements named by class, the
// closing question appended, the document walked; and the pages a block
// writes into.
#include "documentelements.h"
#include "platform/tstringlist.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"

#include <initializer_list>

// The text question comes with a later library; the form import makes it
// by name.
class TDVTexte : public TQuestionPage
{
public:
    DECLARE_CLASS_NAME(TDVTexte, TQuestionPage)
    using TQuestionPage::TQuestionPage;
};

inline void RegisterBlocsPage()
{
    RegisterElementsPage();
    RegisterObjetDV<TDVTexte>();
}

// Appends one element per class name (the text is the class name) and the
// closing question, then walks.
inline void ConstruitBlocs(TLDVNode& doc, std::initializer_list<const char*> classes)
{
    for (const char* classe : classes)
        doc.AddObjetDV(CreeElementPage(doc, QLatin1String(classe), QLatin1String(classe)));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
    doc.Maj();
}

inline std::unique_ptr<TLDVPageHTML> PagesBlocs(int n = 1)
{
    auto pages = std::make_unique<TLDVPageHTML>();
    for (int i = 0; i < n; ++i) {
        pages->Add(std::make_unique<TDVPageHTML>());
        pages->GetItem(i)->NoPage = i + 1;
    }
    return pages;
}

// Writes the element as the page writer does; the position it reached.
inline int GenereBloc(TObjetDV& element, TLDVPageHTML& pages, int page = 0)
{
    int index = element.AbsoluteIndex();
    element.SetTLDVPageHTML(&pages, page);
    return element.GetHTML2(nullptr, &pages, page, nullptr, nullptr, false, index);
}

inline QString LignesBlocs(const TStringList& l)
{
    return l.ToQStringList().join(u'\n');
}
