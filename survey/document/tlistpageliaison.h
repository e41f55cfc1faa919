#pragma once
// Answer links: the answer given to a source question acts on another
// question or element of the same page while the page is filled in (forbid
// or allow the answer, make it compulsory, hide or show). The links of a
// document are grouped per page: a `TListPageLiaison` holds one
// `TLLiaisonQuest` per page, which holds the links. The page generation
// reads them through searches by criteria and through an index from sources
// to destinations.
#include "platform/tobject.h"
#include "platform/tobjectlist.h"
#include "platform/tvariant.h"
#include "survey/model/typesobjetdv.h"

#include <initializer_list>
#include <memory>
#include <QList>
#include <QString>

class IDocumentDV;
class TLCtrlQuestRep;
class TListPageLiaison;
class TLLiaisonQuest;
class TObjetDV;
class TStream;

// What a link does to its destination.
enum class TTypeLiaison : quint8 {
    tlNone = 0,
    tlNoReponse = 1,   // forbid the answer
    tlObligatoire = 2, // answer compulsory
    tlAutoriser = 3,   // allow the answer
    tlCacher = 4,
    tlMontrer = 5,
};

// A destination filter of the searches.
enum class TTypeDestinaire : quint8 { tdNone, tdAll, tdQuestion, tdNoQuestion };

// A set of enumeration values (ordinals below 32).
template <class E> class TEnsemble
{
public:
    TEnsemble() = default;
    TEnsemble(std::initializer_list<E> valeurs)
    {
        for (E v : valeurs)
            FBits |= 1u << static_cast<unsigned>(v);
    }
    bool contains(E v) const { return (FBits >> static_cast<unsigned>(v)) & 1u; }
    bool isEmpty() const { return FBits == 0; }

private:
    quint32 FBits = 0;
};
using TTypeLiaisons = TEnsemble<TTypeLiaison>;
using TTypeOperateurs = TEnsemble<TTypeOperateur>;

class TLiaisonQuestItem : public TObject
{
public:
    explicit TLiaisonQuestItem(TLLiaisonQuest* aOwner = nullptr) : FOwner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TLiaisonQuestItem"); }

    // Numbers (as the getters give them), action, comparison, destination
    // kind and both elements.
    void Assign(const TLiaisonQuestItem& Item);
    // Reads a link from its formula text ("Q5=R2;HIDDEN=Q7"); true when a
    // source part was read. Malformed parts are skipped.
    bool Assign(const QString& Value, IDocumentDV* ObjLDV);
    // Numbers, answer, action and comparison equal; the destination kind is
    // not compared.
    bool IsEqual(const TLiaisonQuestItem& Item);
    // The three numbers taken again from the elements that are set.
    void MajLiaisonFromObjets();
    // The elements found again from the numbers.
    void MajObjetsFromObjLDV(IDocumentDV* ObjLDV);
    // "Page 2 - Q5=R2 Alors Cacher Q7".
    QString Text();
    // "Q5=R2;HIDDEN=Q7".
    QString TextFormule();

    void LoadFromStream1(TStream& Flx);
    void SaveToStream1(TStream& Flx);
    void LoadFromStream2(TStream& Flx);
    void SaveToStream2(TStream& Flx) const;

    // Refreshed from the source element when it is set.
    qint32 IndexSrce();
    qint32 NoPage();
    // Refreshed from the destination element when it is set.
    qint32 IndexDest();
    void SetIndexSrce(qint32 Value) { FIndexSrce = Value; }
    void SetNoPage(qint32 Value) { FNoPage = Value; }
    void SetIndexDest(qint32 Value) { FIndexDest = Value; }
    qint32 Version() const { return FVersion; }
    qint32 VersionLu() const { return FVersionLu; }
    TLLiaisonQuest* Owner() const { return FOwner; }
    void SetOwner(TLLiaisonQuest* Value) { FOwner = Value; }
    // The criteria of the list the link belongs to; none without one.
    TLCtrlQuestRep* Critere() const;
    TObjetDV* ObjDVSource() const { return FObjDVSource; }
    void SetObjDVSource(TObjetDV* Value) { FObjDVSource = Value; }
    TObjetDV* ObjDVDest() const { return FObjDVDest; }
    void SetObjDVDest(TObjetDV* Value) { FObjDVDest = Value; }
    // The destination is a classic question number (else an absolute
    // index).
    bool IsQuestDest() const { return FIsQuestDest; }
    void SetIsQuestDest(bool Value) { FIsQuestDest = Value; }
    TTypeOperateur TypeOperation() const { return FTypeOperation; }
    void SetTypeOperation(TTypeOperateur Value) { FTypeOperation = Value; }
    TTypeLiaison Liaison() const { return FLiaison; }
    void SetLiaison(TTypeLiaison Value) { FLiaison = Value; }

    // The answer number that triggers the link; 0 for a value link, which
    // compares `SrceRepTxt` with `TypeOperation`.
    qint32 SrceRepInt = 0;
    QString SrceRepTxt;

private:
    QString TexteDestination(bool formule);

    qint32 FVersion = 1;
    qint32 FVersionLu = 0;
    TLLiaisonQuest* FOwner;
    TObjetDV* FObjDVSource = nullptr; // not owned
    TObjetDV* FObjDVDest = nullptr;   // not owned
    bool FIsQuestDest = true;
    TTypeOperateur FTypeOperation = TTypeOperateur::toEgal;
    qint32 FNoPage = 0;
    qint32 FIndexSrce = 0;
    qint32 FIndexDest = 0;
    TTypeLiaison FLiaison = TTypeLiaison::tlNone;
};

// The links of one page.
class TLLiaisonQuest : public TObject, public TObjectList<TLiaisonQuestItem>
{
public:
    explicit TLLiaisonQuest(TListPageLiaison* aOwner = nullptr) : FOwner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TLLiaisonQuest"); }

    int Add(std::unique_ptr<TLiaisonQuestItem> Item);
    TLiaisonQuestItem* Add();
    void Clear() override;
    // The page and a copy of every link.
    void Assign(const TLLiaisonQuest& Item);
    int IndexOfSrce(qint32 Value, int ApartirDe);
    int IndexOfDest(qint32 Value, bool IsQuest, int ApartirDe);
    int IndexOfDest(const TObjetDV* Value) const;
    // The links that pass every filter, in order: source question
    // (QuestSrce > 0), answer (an integer or a text variant), comparisons,
    // destination (Dest != -1) and its kind, actions. Empty sets and
    // tdAll do not filter; tdNone with Dest -1 rejects every link. The
    // list is reused by the next search and does not own the links.
    const QList<TLiaisonQuestItem*>& GetItemsCriteria(qint32 QuestSrce, const TVariant& SrceRep,
                                                      TTypeOperateurs TypeOperations, qint32 Dest,
                                                      TTypeDestinaire TypeDest, TTypeLiaisons Actions);
    // Numbers from the elements; `Modified` when the links no longer share
    // one page, else the page becomes theirs.
    void MajLiaisonFromObjets();
    void MajObjetsFromObjLDV(IDocumentDV* ObjLDV);
    // Part 1 appends links.
    void LoadFromStream1(TStream& Flx);
    void SaveToStream1(TStream& Flx);
    void LoadFromStream2(TStream& Flx);
    void SaveToStream2(TStream& Flx) const;

    TListPageLiaison* Owner() const { return FOwner; }
    void SetOwner(TListPageLiaison* Value) { FOwner = Value; }
    TLCtrlQuestRep* Critere() const;
    bool Modified() const { return FModified; }
    qint32 Version() const { return FVersion; }
    qint32 VersionLu() const { return FVersionLu; }
    qint32 Nopage = 0; // the page of the links

private:
    qint32 FVersionLu = 0;
    qint32 FVersion = 1;
    TListPageLiaison* FOwner;
    bool FModified = false;
    QList<TLiaisonQuestItem*> FResultatRecherche;
};

// The source-to-destinations index the page generation asks for.
class TLiasDestItem : public TObject
{
public:
    QString ClassName() const override { return QStringLiteral("TLiasDestItem"); }
    qint32 FindexDest = 0;
    TLiaisonQuestItem* FItem = nullptr; // not owned
};

class TLLiaisSrceDest : public TObject, public TObjectList<TLiasDestItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TLLiaisSrceDest"); }
    using TObjectList::Add;
    int Add(qint32 IndexDest, TLiaisonQuestItem* Item);
    int IndexOfIndexDest(qint32 Value) const;
    qint32 IndexSrce = 0; // the source key
};

class TLiaisSrce : public TObject, public TObjectList<TLLiaisSrceDest>
{
public:
    QString ClassName() const override { return QStringLiteral("TLiaisSrce"); }
    using TObjectList::Add;
    int Add(qint32 IndexSrce);
    int IndexOfIndexSrce(qint32 Value) const;
};

class TListPageLiaison : public TObject, public TObjectList<TLLiaisonQuest>
{
public:
    explicit TListPageLiaison(IDocumentDV* aObjLDV = nullptr);
    ~TListPageLiaison() override;
    QString ClassName() const override { return QStringLiteral("TListPageLiaison"); }

    int Add(std::unique_ptr<TLLiaisonQuest> Item);
    TLLiaisonQuest* Add();
    // `Modified` cleared, index emptied, page lists freed.
    void Clear() override;
    // Copies of the page lists, whose elements are then found again.
    void Assign(const TListPageLiaison& Item);
    int IndexOfPage(qint32 NoPage) const;
    TLLiaisonQuest* GetItemPage(qint32 NoPage) const;
    int IndexOfDest(const TObjetDV* ODV) const;
    bool GetIsPageObligatoire(qint32 NoPage) const;
    bool IsQuestObligatoire() const;
    // The index keyed by the links' source question numbers.
    void Analyse();
    // The index keyed by the sources' absolute indexes; empty for anything
    // but a survey document.
    void AnalyseWithAbsoluteIndex(IDocumentDV* LDV);
    // Numbers from the elements, then, when links left their page, the
    // links regrouped by page.
    void MajLiaisonFromObjets();
    // Copies of the links in their order, each in the group of its page
    // (the groups present keep their order, new pages come after them),
    // elements found again.
    void RegroupeParPage();
    void MajObjetsFromObjLDV();
    // Reading replaces the page lists.
    void LoadFromStream(TStream& Flx);
    void SaveToStream(TStream& Flx);

    TLCtrlQuestRep& Critere() const { return *FCritere; }
    IDocumentDV* ObjLDV() const { return FObjLDV; }
    bool Modified() const { return FModified; }
    TLiaisSrce TSLSrceDest;

private:
    std::unique_ptr<TLCtrlQuestRep> FCritere;
    IDocumentDV* FObjLDV;
    bool FModified = false;
};
