#pragma once
// Stand-ins for the question and page classes of higher libraries that the
// document lists test by name, and a small survey document built of them:
// the walk numbers the questions and pages as the real classes make it.
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdvbase.h"

// What every question stand-in answers about a compulsory answer.
#define QUESTION_ESSAI                                                                                       \
    bool IsObligatoire() const override                                                                      \
    {                                                                                                        \
        return FObligatoire;                                                                                 \
    }                                                                                                        \
    void SetIsObligatoire(bool Value) override                                                               \
    {                                                                                                        \
        FObligatoire = Value;                                                                                \
    }                                                                                                        \
    bool FObligatoire = false;

class TDVQuali : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVQuali, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;
    QUESTION_ESSAI
};

class TDVQuanti : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVQuanti, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;
    QUESTION_ESSAI
};

class TDVCalcul : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVCalcul, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;
    QUESTION_ESSAI
};

class TDVTexte : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVTexte, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;
    QUESTION_ESSAI
};

class TDVDebTableau : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVDebTableau, TObjetDV)
    using TObjetDV::TObjetDV;
};

// Ends its page: the elements after it stand on the next one.
class TDVSautDePage : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSautDePage, TObjetDV)
    using TObjetDV::TObjetDV;
    bool GetIsLikeSautdepage() const override { return true; }
    int MajDesElements(TInfoObjetDV& IODV) override
    {
        const int dernier = TObjetDV::MajDesElements(IODV);
        IODV.SetPageEnCours(IODV.PageEnCours() + 1);
        return dernier;
    }
};

inline void RegisterClassesDocument()
{
    RegisterSurveyModelClasses();
    RegisterSurveyDocumentClasses();
    RegisterObjetDV<TDVQuali>();
    RegisterObjetDV<TDVQuanti>();
    RegisterObjetDV<TDVCalcul>();
    RegisterObjetDV<TDVTexte>();
    RegisterObjetDV<TDVDebTableau>();
    RegisterObjetDV<TDVSautDePage>();
}

// A document filled element by element; `Termine` appends the closing
// element and runs the walk, which numbers questions from 1 and pages from
// the page breaks.
class DocumentEssai
{
public:
    DocumentEssai() { RegisterClassesDocument(); }

    template <class T> T* Ajoute(const QString& libelle = QString())
    {
        auto element = CreateObjetDV<T>(&FDocument, libelle);
        T* p = element.get();
        FDocument.AddObjetDV(std::move(element));
        return p;
    }
    // A choice question with answers labelled as given.
    TDVQuali* AjouteQuali(const QString& libelle, const QStringList& reponses)
    {
        auto question = CreateObjetDV<TDVQuali>(&FDocument, libelle);
        for (const QString& reponse : reponses)
            question->AddChild(CreateObjetDV<TDVReponse>(&FDocument, reponse));
        TDVQuali* p = question.get();
        FDocument.AddObjetDV(std::move(question));
        return p;
    }
    TDVSautDePage* Saut() { return Ajoute<TDVSautDePage>(); }
    void Termine()
    {
        FDocument.AddObjetDV(CreateObjetDV<TDVQuali>(&FDocument));
        FDocument.Maj();
    }

    TLDVNode FDocument;
};
