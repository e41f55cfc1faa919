#pragma once
// Answer-control rules: what happens to a destination element when the
// respondent gives certain answers to a source question. A rule list holds
// the rules of one source question; it serves as the criteria of page
// links, the test of display conditions and, named, as a user profile.
// Source and destination are held as an element and its absolute index:
// the index is what is stored, the element is found again after a load.
//
// Make objects with `New<T>(...)`.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"
#include "platform/tstringlist.h"
#include "survey/model/typesobjetdv.h"

#include <functional>
#include <memory>
#include <QList>
#include <QString>

class IDocumentDV;
class TInfoObjetDV;
class TLCtrlQuestRep;
class TObjetDV;

class TCtrlQuestRep_Item : public TObjectWithStream
{
public:
    // Writes the editor's text of the rule in place of the default one.
    using TNotifyMessage = std::function<void(TCtrlQuestRep_Item& Sender, QString& Texte)>;

    explicit TCtrlQuestRep_Item(TLCtrlQuestRep* aOwner = nullptr) : FOwner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TCtrlQuestRep_Item"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;

    // Action, destination, operator, flags, source values, editor data and
    // events; not the stored index, the owner or the tree position.
    void Assign(const TCtrlQuestRep_Item& Source);
    bool Equals(const TCtrlQuestRep_Item& Source) const;
    void Actualise(TInfoObjetDV& IODV);

    // The stored element; else, from a stored index, the document's element
    // there (remembered).
    TObjetDV* GetObjetDVDest() const;
    void SetObjetDVDest(TObjetDV* Value);
    qint32 AbsoluteIndexDvDest() const { return FAbsoluteIndexDvDest; }
    void SetAbsoluteIndexDvDest(qint32 Value) { FAbsoluteIndexDvDest = Value; }
    TLCtrlQuestRep* Owner() const { return FOwner; }
    void SetOwner(TLCtrlQuestRep* Value) { FOwner = Value; }

    // The formula of the page scripts ("Q5R2", "@NON(Q5R2)", "@NR(Q5)",
    // "Q7>=\"18\""); empty without list or action.
    QString TextCond() const;
    // The same whatever the action.
    QString TextCondRaw() const;
    // The display-condition test ("Q5M2", "Q7>=Q3").
    QString TextAffCondTest() const;
    QString TextConditionForInterface();
    QString TextActionForInterface();

    bool IsValeurQuestion = false; // the value is a question number
    qint32 IndexDansTV = 0;        // the editor's tree position, not stored
    TObject* ObjData = nullptr;    // the editor's, not owned, not stored
    TNotifyMessage OnTextConditionForInterface;
    TNotifyMessage OnTextActionForInterface;
    bool NonRepondu = false;
    TTypeAffichage Action = TTypeAffichage::taNone;
    TTypeOperateur Operateur = TTypeOperateur::toEgal;
    // Answer numbers of a choice question, else the compared value as the
    // first line.
    TStringList SrceReponses;

private:
    QString Condition(bool test) const;

    TLCtrlQuestRep* FOwner;
    qint32 FAbsoluteIndexDvDest = -1;
    mutable TObjetDV* FObjetDVDest = nullptr;
};

class TLCtrlQuestRep : public TTypedListWithStream<TCtrlQuestRep_Item>
{
public:
    explicit TLCtrlQuestRep(IDocumentDV* LDV = nullptr) : FObjLDV(LDV) {}
    QString ClassName() const override { return QStringLiteral("TLCtrlQuestRep"); }
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    void LoadItems(TStream& flx) override;
    void SaveItems(TStream& flx) override;
    // No source, source index -1, rules freed.
    void Init() override;

    using TTypedListWithStream::Add;
    TCtrlQuestRep_Item* Add();
    TCtrlQuestRep_Item* GetItem(int Index) const { return Items(Index); }
    void Assign(const TLCtrlQuestRep& Srce);
    // Rules freed; document, source, source index and profile name copied.
    void AssignWithoutChild(const TLCtrlQuestRep& Srce);
    // Appends a copy of each rule of Srce that has no equal here; true when
    // any was added.
    bool AddTLCtrlQuestRep(const TLCtrlQuestRep& Srce);
    int IsCtrlQuestRep_ItemExists(const TCtrlQuestRep_Item& Item) const;
    int IndexOfObjetDV(const TObjetDV* ObjetDVDest) const;
    // The rules whose source values hold the value (without case); the
    // list is reused by the next search and does not own them.
    const QList<TCtrlQuestRep_Item*>& GetListCtrlWithSrceIndex(const QString& ValueSrce);
    const QList<TCtrlQuestRep_Item*>& GetListCtrlWithSrceIndex(qint32 ValueSrce);
    // Frees the rules of this list that List holds too.
    void DeleteList(const QList<TCtrlQuestRep_Item*>& List);
    void Actualise(TInfoObjetDV& IODV);

    TObjetDV* GetObjetDVSrce() const;
    void SetObjetDVSrce(TObjetDV* Value);
    qint32 AbsoluteIndexSrce() const { return FAbsoluteIndexSrce; }
    IDocumentDV* ObjLDV() const { return FObjLDV; }
    void SetObjLDV(IDocumentDV* Value) { FObjLDV = Value; }
    QString NomProfil;

private:
    QList<TCtrlQuestRep_Item*> FRecherche;
    mutable TObjetDV* FObjetDVSrce = nullptr;
    IDocumentDV* FObjLDV;
    qint32 FAbsoluteIndexSrce = -1;
};

// The user profiles of the document options: named rule lists.
class TLProfileUtilisateur : public TTypedListWithStream<TLCtrlQuestRep>
{
public:
    explicit TLProfileUtilisateur(IDocumentDV* LDV = nullptr);
    ~TLProfileUtilisateur() override;
    QString ClassName() const override { return QStringLiteral("TLProfileUtilisateur"); }
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    using TTypedListWithStream::Add;
    TLCtrlQuestRep* Add();
    TLCtrlQuestRep* GetItem(int Index) const { return Items(Index); }
    void Assign(const TLProfileUtilisateur& Srce);
    int IndexOfSource(const TObjetDV* ODV) const;
    int IndexOfSource(qint32 NumQuestion) const;
    bool IndexOfDest(const TObjetDV* ODV, int& IdxTLProfileUtilisateur, int& IdxTLCtrlQuestRep) const;
    // The rules on that destination, grouped by source profile; the result
    // belongs to this list and is reused by the next search.
    TLProfileUtilisateur& SearchDest(const TObjetDV* ODV);
    // The whole profiles of that source, else the rules on that destination.
    TLProfileUtilisateur& SearchFromCriteria(const TObjetDV* ODVSource, const TObjetDV* ODVDest);
    void Actualise(TInfoObjetDV& IODV);

    IDocumentDV* Questionnaire() const { return FQuestionnaire; }

private:
    TLProfileUtilisateur& Recherche();
    void AjouteRegles(TLProfileUtilisateur& resultat, const TLCtrlQuestRep& profil,
                      const TObjetDV* ODVDest) const;

    std::unique_ptr<TLProfileUtilisateur> FRecherche;
    IDocumentDV* FQuestionnaire;
};
