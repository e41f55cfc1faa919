#pragma once
// Stand-ins for the element classes of higher libraries that the document
// tells apart by name (choice question, page break, table, theme and
// sub-questionnaire markers, inserted text), and an element that holds
// references to other elements the way later classes hold them. One
// definition per test binary: tests call `RegisterElementsEssai()`.
#include "survey/document/iactivationsautdepage.h"
#include "survey/document/idureetheme.h"
#include "survey/document/ielementspage.h"
#include "survey/document/ielementsxml.h"
#include "survey/document/ifichierdonneessousquestionnaire.h"
#include "survey/document/itableaulie.h"
#include "survey/document/itexteinserefichier.h"
#include "survey/document/tlboutondvs.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/questionessai.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tlcontrolereptableau.h"
#include "survey/model/tobjinfostructuredv.h"

#include <vector>

class TDVQuali : public TObjetDVBase, public IQuestionQuali
{
public:
    DECLARE_CLASS_NAME(TDVQuali, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;
    bool IsObligatoire() const override { return false; }
    void SetIsObligatoire(bool) override {}
    TTypeRepQuali RepQuali() const override { return FRepQuali; }
    bool Expanded() const override { return FExpanded; }
    // Keeps the classic question it was paired with.
    bool SetVultarQuestion(TVultarQuestion* TVQ) override
    {
        FQuestion = TVQ;
        return TObjetDVBase::SetVultarQuestion(TVQ);
    }
    TVultarQuestion* GetVultarQuestion() const override { return FQuestion; }
    TTypeRepQuali FRepQuali = TTypeRepQuali::tqUneSeule;
    bool FExpanded = true;
    TVultarQuestion* FQuestion = nullptr;
};

// Ends its page: carries the page's number, keeps the elements of the page
// and moves the walk to the next page, as the page-break class does.
// Its navigation buttons start as the default bar; the XML import's
// conditions tag is noted.
class TDVSautDePage : public TObjetDV,
                      public IElementsPage,
                      public IActivationSautDePage,
                      public ISautDePageXML
{
public:
    DECLARE_CLASS_NAME(TDVSautDePage, TObjetDV)
    explicit TDVSautDePage(TObject* AOwner) : TObjetDV(AOwner), FBoutons(std::make_unique<TLBoutonDVS>(this))
    {
        FBoutons->InitV0();
    }
    TLBoutonDVS& BoutonsXML() override { return *FBoutons; }
    void NouvellesConditionsXML(T_TagParser&, int Index) override { FConditionsXML = Index; }
    std::unique_ptr<TLBoutonDVS> FBoutons;
    int FConditionsXML = -1;
    bool GetIsLikeSautdepage() const override { return true; }
    void Actualise(TInfoObjetDV& IODV) override
    {
        TObjetDV::Actualise(IODV);
        IODV.SetPageEnCours(IODV.PageEnCours() + NBPage());
        FElementsPage = IODV.ElementsSautDePage();
        IODV.ElementsSautDePage().clear();
    }
    QList<TObjetDV*>& GetElementsDernierePage() override { return FElementsPage; }
    int GetPageCount() override { return NBPage(); }
    void SetEnabled(bool Value) override { FEnabled = Value; }
    QList<TObjetDV*> FElementsPage;
    bool FEnabled = true;
};

// Its chain of linked tables and the elements it shows are set by the test.
class TDVDebTableau : public TObjetDV, public ITableauLie, public ITableauXML
{
public:
    DECLARE_CLASS_NAME(TDVDebTableau, TObjetDV)
    explicit TDVDebTableau(TObject* AOwner) : TObjetDV(AOwner), FControles(this) { FIsContainer = true; }
    TObjetDV* LierAvec() const override { return FLierAvec; }
    bool LieAvecLeTabPrec() const override { return FLieAvecLeTabPrec; }
    void GetElementsVisibleHTML(QList<TObjetDV*>& Liste, bool) override { Liste = FVisibles; }
    TLControleRepTableau& ControlesRepXML() override { return FControles; }
    TObjetDV* FLierAvec = nullptr;
    bool FLieAvecLeTabPrec = false;
    QList<TObjetDV*> FVisibles;
    TLControleRepTableau FControles;
};

class TDVFinTableau : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinTableau, TObjetDV)
    using TObjetDV::TObjetDV;
};

class TDVTheme : public TObjetDV, public IDureeTheme
{
public:
    DECLARE_CLASS_NAME(TDVTheme, TObjetDV)
    using TObjetDV::TObjetDV;
    qint32 Duree() const override { return FDuree; }
    qint32 FDuree = 0;
};

class TDVFinTheme : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinTheme, TObjetDV)
    using TObjetDV::TObjetDV;
};

class TDVInsertTexte : public TObjetDV, public ITexteInsereFichier
{
public:
    DECLARE_CLASS_NAME(TDVInsertTexte, TObjetDV)
    using TObjetDV::TObjetDV;
    void Init(const QString& Fld) override
    {
        TObjetDV::Init(Fld);
        FLibelleATraduire = true;
    }
    bool TexteDeFichier() const override { return FDeFichier; }
    bool FDeFichier = false;
};

// Opens and closes the block the walk tells its elements they lie in.
class TDVSousQuestionnaireV2 : public TObjetDV, public IFichierDonneesSousQuestionnaire
{
public:
    DECLARE_CLASS_NAME(TDVSousQuestionnaireV2, TObjetDV)
    using TObjetDV::TObjetDV;
    void SetFichierDonneesSsousQuestionnaire(const QString& Value) override { FFichierDonnees = Value; }
    QString FFichierDonnees;
    void Actualise(TInfoObjetDV& IODV) override
    {
        TObjetDV::Actualise(IODV);
        IODV.ObjInfoStructureDV().SetSousQuestionnaire(this);
    }
};

class TDVFinSousQuestionnaireV2 : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinSousQuestionnaireV2, TObjetDV)
    using TObjetDV::TObjetDV;
    void Actualise(TInfoObjetDV& IODV) override
    {
        TObjetDV::Actualise(IODV);
        IODV.ObjInfoStructureDV().SetSousQuestionnaire(nullptr);
    }
};

// Holds references to elements as later classes do: the element while the
// document is edited, re-resolved by every walk; the stored index is read
// from the element when the reference is written.
class TDVRefEssai : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVRefEssai, TObjetDV)
    using TObjetDV::TObjetDV;

    struct Reference
    {
        TObjetDV* Element = nullptr;
        qint32 Index = -1;
    };

    void Actualise(TInfoObjetDV& IODV) override
    {
        TObjetDV::Actualise(IODV);
        for (Reference& r : FReferences) {
            MajReferenceObjet(r.Element, r.Index, IODV);
            if (!r.Element)
                r.Index = -1;
        }
    }
    void Designe(TObjetDV* element)
    {
        FReferences.push_back({element, element ? element->AbsoluteIndex() : -1});
    }

    std::vector<Reference> FReferences;
};

// Records the notices it receives and tells when it is freed.
class TDVEspion : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVEspion, TObjetDV)
    using TObjetDV::TObjetDV;
    ~TDVEspion() override
    {
        if (FLibere)
            *FLibere = true;
    }

    struct Notice
    {
        TTMajQuestionnaire TypeModifOriginal;
        TTMajQuestionnaire TypeModif;
        qint32 ModAbsoluteIndex;
        qint32 ModifNbDecAbsoluteIndex;
        qint32 ModifPage;
        TObjetDV* Sender;
    };

    void Actualise(TInfoObjetDV& IODV) override
    {
        TObjetDV::Actualise(IODV);
        FNotices.push_back({IODV.TypeModifOriginal(), IODV.TypeModif(), IODV.ModAbsoluteIndex(),
                            IODV.ModifNbDecAbsoluteIndex(), IODV.ModifPage(), IODV.SenderObjDV()});
    }

    std::vector<Notice> FNotices;
    bool* FLibere = nullptr;
};

inline void RegisterElementsEssai()
{
    RegisterSurveyModelClasses();
    RegisterQuestionEssai();
    RegisterObjetDV<TDVQuali>();
    RegisterObjetDV<TDVSautDePage>();
    RegisterObjetDV<TDVDebTableau>();
    RegisterObjetDV<TDVFinTableau>();
    RegisterObjetDV<TDVTheme>();
    RegisterObjetDV<TDVFinTheme>();
    RegisterObjetDV<TDVInsertTexte>();
    RegisterObjetDV<TDVSousQuestionnaireV2>();
    RegisterObjetDV<TDVFinSousQuestionnaireV2>();
    RegisterObjetDV<TDVRefEssai>();
    RegisterObjetDV<TDVEspion>();
}
