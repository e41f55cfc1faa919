/*
 * Gives the conversions concrete page elements to work on in both directions. Once registered, a
 * class can be created by name; SetVultarQuestion copies a classic question into the element, and
 * GetVultarQuestion builds a new classic question through QuestionDeStandIn and hands it to the
 * caller. Choice, text and formula elements also keep one value of their own in a public field,
 * which both methods must handle or a round trip loses it. Container starts work through
 * GenereVultar instead: they run the elements that follow and then mark the first and last
 * questions produced.
 */
#pragma once
// Stand-ins for the question and page element classes of higher libraries
// that the conversions make by name: each answer-bearing stand-in turns
// back into the classic question it was made from, and the containers mark
// the classic questions they enclose. One definition per test binary: tests
// call `RegisterElementsConversion()`. The old sub-questionnaire call
// element is left out on purpose: it stands for a class the program lacks.
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/idimensionstexte.h"
#include "survey/model/iproprietesvultar.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/model/tobjetdvbase.h"

#include <memory>

// The classic question of an answer-bearing stand-in: its label as title,
// its answers, jumps and common settings.
template <class Q> std::unique_ptr<Q> QuestionDeStandIn(const TObjetDVBase& element)
{
    auto q = New<Q>();
    // GetVultarQuestion is const, while the two calls below go through a non-const reference. The
    // cast is valid for changes only as long as the element object was not itself declared const.
    auto& source = const_cast<TObjetDVBase&>(element);
    q->FTitre.SetText(element.Libelle());
    source.GenereReponsesVultar(q.get());
    source.SetPropertyODVToTVQ(q.get());
    return q;
}

class TQuestionStandIn : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TQuestionStandIn, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;
    // The mandatory setting is not stored: the setter drops its value and the getter stays false.
    bool IsObligatoire() const override { return false; }
    void SetIsObligatoire(bool) override {}
};

class TDVQuali : public TQuestionStandIn, public IQuestionQuali, public IRepQualiVultar
{
public:
    DECLARE_CLASS_NAME(TDVQuali, TQuestionStandIn)
    using TQuestionStandIn::TQuestionStandIn;
    TTypeRepQuali RepQuali() const override { return FRepQuali; }
    bool Expanded() const override { return true; }
    void SetRepQuali(TTypeRepQuali Value) override { FRepQuali = Value; }
    bool SetVultarQuestion(TVultarQuestion* TVQ) override
    {
        // The base class copies the common part first, and its result is what the caller gets. A
        // question of another class, or a null pointer, fails the cast below and leaves
        // FNbReponses unchanged without altering that result.
        const bool resultat = TQuestionStandIn::SetVultarQuestion(TVQ);
        if (auto* quali = dynamic_cast<TvultarQuali*>(TVQ))
            FNbReponses = quali->NbrRep;
        return resultat;
    }
    TVultarQuestion* GetVultarQuestion() const override
    {
        auto q = QuestionDeStandIn<TvultarQuali>(*this);
        // A single-answer element gives 1 whatever count is stored; otherwise the stored count is
        // used, so 3 stays 3 and a new element gives 0. The count is narrowed to 8 bits, so it
        // must stay within 0 to 255.
        q->NbrRep = quint8(FRepQuali == TTypeRepQuali::tqUneSeule ? 1 : FNbReponses);
        return q.release();
    }
    TTypeRepQuali FRepQuali = TTypeRepQuali::tqIllimite;
    qint32 FNbReponses = 0;
};

class TDVTransition : public TQuestionStandIn
{
public:
    DECLARE_CLASS_NAME(TDVTransition, TQuestionStandIn)
    using TQuestionStandIn::TQuestionStandIn;
    TVultarQuestion* GetVultarQuestion() const override
    {
        auto q = QuestionDeStandIn<TvultarQuali>(*this);
        // The result is the same classic class that TDVQuali gives, so these four flags are what
        // sets a transition apart. They are true whatever the element holds.
        q->Enrichie = q->rotation = q->classement = q->Ordonne = true;
        return q.release();
    }
};

class TDVTexte : public TQuestionStandIn, public IDimensionsTexte, public ILargeurTexteVultar
{
public:
    DECLARE_CLASS_NAME(TDVTexte, TQuestionStandIn)
    using TQuestionStandIn::TQuestionStandIn;
    qint32 NbCaracteres() const override { return FNbCaracteres; }
    qint32 NbLignes() const override { return 1; }
    void SetNbCaracteres(qint32 Value) override { FNbCaracteres = Value; }
    bool SetVultarQuestion(TVultarQuestion* TVQ) override
    {
        const bool resultat = TQuestionStandIn::SetVultarQuestion(TVQ);
        if (auto* texte = dynamic_cast<TvultarTexte*>(TVQ))
            FNbCaracteres = texte->Champ;
        return resultat;
    }
    TVultarQuestion* GetVultarQuestion() const override
    {
        auto q = QuestionDeStandIn<TvultarTexte>(*this);
        // Mirrors SetVultarQuestion: a question with Champ 10 stores 10 and gives 10 back. NbrRep
        // is fixed at 1 and not taken from the original question.
        q->Champ = FNbCaracteres;
        q->NbrRep = 1;
        return q.release();
    }
    qint32 FNbCaracteres = 0;
};

class TDVCalcul : public TQuestionStandIn, public IFormuleVultar
{
public:
    DECLARE_CLASS_NAME(TDVCalcul, TQuestionStandIn)
    using TQuestionStandIn::TQuestionStandIn;
    QString FormuleVultar() const override { return FFormule; }
    void SetFormuleVultar(const QString& Value) override { FFormule = Value; }
    bool SetVultarQuestion(TVultarQuestion* TVQ) override
    {
        const bool resultat = TQuestionStandIn::SetVultarQuestion(TVQ);
        // Only a calculation question replaces the formula; with another class the element keeps
        // the one it had.
        if (auto* calcul = dynamic_cast<TvultarCalcul*>(TVQ))
            FFormule = calcul->Formule();
        return resultat;
    }
    TVultarQuestion* GetVultarQuestion() const override
    {
        auto q = QuestionDeStandIn<TvultarCalcul>(*this);
        q->SetFormule(FFormule);
        return q.release();
    }
    QString FFormule;
};

// A question that turns back into the classic class it names.
template <class Q> class TQuestionSimpleStandIn : public TQuestionStandIn
{
public:
    using TQuestionStandIn::TQuestionStandIn;
    // There is no matching SetVultarQuestion override, so settings peculiar to Q are not kept
    // here; only what QuestionDeStandIn copies comes back.
    TVultarQuestion* GetVultarQuestion() const override { return QuestionDeStandIn<Q>(*this).release(); }
};

// The class name is declared with TQuestionStandIn as parent, skipping the template in between,
// which declares no name of its own. The expansion ends with its own semicolon, so the uses below
// have none.
#define STAND_IN_QUESTION(Classe, Classique)                                                                 \
    class Classe : public TQuestionSimpleStandIn<Classique>                                                  \
    {                                                                                                        \
    public:                                                                                                  \
        DECLARE_CLASS_NAME(Classe, TQuestionStandIn)                                                         \
        using TQuestionSimpleStandIn<Classique>::TQuestionSimpleStandIn;                                     \
    };

STAND_IN_QUESTION(TDVQuanti, TvultarQuanti)
STAND_IN_QUESTION(TDVDate, TvultarDate)
STAND_IN_QUESTION(TDVHeure, TvultarHeure)
STAND_IN_QUESTION(TDVVarClef, TvultarVarClef)

// A container start: the elements up to its end generate themselves, the
// first classic question made opens the container, the last one closes it.
template <bool Theme> class TDebutConteneurStandIn : public TObjetDV
{
public:
    using TObjetDV::TObjetDV;
    // Returns the index of the last element handled, so that the caller resumes after it. In H( T(
    // Q )T )H the theme at 0 calls the table at 1, which returns 3; the theme's loop steps to 4,
    // finds its own end there and returns 4. Without a TLDVNode as owner there is nothing to walk,
    // and only this element counts as handled.
    int GenereVultar(TLDVQuestVultar* LQuests, int& Index) override
    {
        auto* document = dynamic_cast<TLDVNode*>(Owner());
        if (!document)
            return FAbsoluteIndex;
        const QString fin = Theme ? QStringLiteral("TDVFinTheme") : QStringLiteral("TDVFinTableau");
        TVultarQuestion* premiere = nullptr;
        TVultarQuestion* derniere = nullptr;
        int i = FAbsoluteIndex + 1;
        // The last element is the closing one and is not generated here. Reaching it means that no
        // end mark was found.
        for (; i < document->Count() - 1; ++i) {
            TObjetDV* element = document->GetObjetDV(i);
            if (InheritsFrom(element, fin))
                break;
            const int avant = LQuests->GetItem(Index)->Count();
            // A nested container returns the index of its own end, which keeps that end from
            // closing this one. Taking the maximum prevents a smaller result from moving the loop
            // backwards and repeating elements.
            i = std::max(element->GenereVultar(LQuests, Index), i);
            // Index is passed by reference and the element may have changed it, so the file is
            // fetched again.
            TDVQuestVultar* fichier = LQuests->GetItem(Index);
            // Elements that add no question are passed over. Otherwise the count taken before the
            // call is the position of the first new question.
            if (fichier->Count() > avant) {
                if (!premiere)
                    premiere = fichier->GetItem(avant)->TVQ();
                derniere = fichier->GetItem(fichier->Count() - 1)->TVQ();
            }
        }
        if (premiere) {
            if (Theme) {
                premiere->TypeTheme = 1;
                premiere->FTheme.SetText(Libelle());
            } else {
                premiere->TypeTableau = 1;
                premiere->FTableau.SetText(Libelle());
            }
        }
        // The closing mark needs a found end; without one the container stays open. When a
        // container made a single question, both pointers are the same object, so 2 replaces the 1
        // set above while the title stays.
        if (derniere && i < document->Count() - 1) {
            if (Theme)
                derniere->TypeTheme = 2;
            else
                derniere->TypeTableau = 2;
        }
        return i;
    }
};

class TDVTheme : public TDebutConteneurStandIn<true>
{
public:
    DECLARE_CLASS_NAME(TDVTheme, TObjetDV)
    using TDebutConteneurStandIn<true>::TDebutConteneurStandIn;
};

// Unlike TDVTheme, the table start sets FIsContainer in its constructor.
class TDVDebTableau : public TDebutConteneurStandIn<false>
{
public:
    DECLARE_CLASS_NAME(TDVDebTableau, TObjetDV)
    explicit TDVDebTableau(TObject* AOwner) : TDebutConteneurStandIn<false>(AOwner) { FIsContainer = true; }
};

// The end marks carry no data. TDebutConteneurStandIn recognises them by class name, so renaming
// one means changing the string there too.
class TDVFinTableau : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinTableau, TObjetDV)
    using TObjetDV::TObjetDV;
};

class TDVFinTheme : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinTheme, TObjetDV)
    using TObjetDV::TObjetDV;
};

class TDVInsertTexte : public TObjetDV, public IPositionTexteVultar
{
public:
    DECLARE_CLASS_NAME(TDVInsertTexte, TObjetDV)
    using TObjetDV::TObjetDV;
    void SetPosTxt(qint32 Value) override { FPosTxt = Value; }
    qint32 FPosTxt = 0;
};

class TDVSousQuestionnaireV2 : public TObjetDV, public IRepetitionVultar
{
public:
    DECLARE_CLASS_NAME(TDVSousQuestionnaireV2, TObjetDV)
    using TObjetDV::TObjetDV;
    void SetRepetition(qint32 Value) override { FRepetition = Value; }
    // A call element that is never given a count stands for one repetition.
    qint32 FRepetition = 1;
};

class TDVFinSousQuestionnaireV2 : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinSousQuestionnaireV2, TObjetDV)
    using TObjetDV::TObjetDV;
};

inline void RegisterElementsConversion()
{
    RegisterSurveyModelClasses();
    RegisterObjetDV<TDVQuali>();
    RegisterObjetDV<TDVTransition>();
    RegisterObjetDV<TDVTexte>();
    RegisterObjetDV<TDVCalcul>();
    RegisterObjetDV<TDVQuanti>();
    RegisterObjetDV<TDVDate>();
    RegisterObjetDV<TDVHeure>();
    RegisterObjetDV<TDVVarClef>();
    RegisterObjetDV<TDVTheme>();
    RegisterObjetDV<TDVFinTheme>();
    RegisterObjetDV<TDVDebTableau>();
    RegisterObjetDV<TDVFinTableau>();
    RegisterObjetDV<TDVInsertTexte>();
    RegisterObjetDV<TDVSousQuestionnaireV2>();
    RegisterObjetDV<TDVFinSousQuestionnaireV2>();
}
