#pragma once
// A run of pages whose order is rotated between respondents: the start keeps
// the page breaks inside the block and the rotation settings (sequences of
// pages, excluded sequences, a sequence script, a show-all count). Whatever
// serves the pages performs the rotation; here the settings are stored and
// their page references kept valid across edits.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"
#include "survey/elements/ipagesrotation.h"
#include "survey/model/tobjetdv.h"

#include <memory>
#include <QList>

class TInfoObjetDV;

// One page of a sequence: a page break, stored by its absolute index.
class TDVRotationInfoSequence : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVRotationInfoSequence"); }
    void Init() override;
    void LoadStream(TStream& Block) override;
    void SaveStream(TStream& Block) override;
    // The page reference only.
    void Assign(const TDVRotationInfoSequence& Source);
    void Actualise(TInfoObjetDV& IODV);

    // Follows the page when one is set.
    qint32 PageIdx();
    void SetPageIdx(qint32 Value) { FPageIdx = Value; }
    TObjetDV* Page() const { return FPage; }
    void SetPage(TObjetDV* Value) { FPage = Value; }

private:
    qint32 FPageIdx = -1;
    TObjetDV* FPage = nullptr; // a TDVSautDePage, not owned
};

// One sequence: a list of pages.
class TDVRotationSequencesItem : public TTypedListWithStream<TDVRotationInfoSequence>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVRotationSequencesItem"); }
    void LoadItem(TStream& Flx) override;
    void SaveItem(int Index, TStream& Flx) override;
    TDVRotationInfoSequence* Add();
    void Assign(const TDVRotationSequencesItem& Source);
    void Actualise(TInfoObjetDV& IODV);
    // Position of the entry that refers to that page break; -1.
    int IndeOfPage(const TObjetDV* Page) const;
    // "Page 2, 4, 7": the page numbers of the entries that have a page.
    QString Texte() const;
};

class TDVRotationSequences : public TTypedListWithStream<TDVRotationSequencesItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVRotationSequences"); }
    void LoadItem(TStream& Flx) override;
    void SaveItem(int Index, TStream& Flx) override;
    TDVRotationSequencesItem* Add();
    void Assign(const TDVRotationSequences& Source);
    void Actualise(TInfoObjetDV& IODV);
};

class TDVDebRotation : public TObjetDV, public IPagesRotation
{
public:
    DECLARE_CLASS_NAME(TDVDebRotation, TObjetDV)
    explicit TDVDebRotation(TObject* AOwner);
    ~TDVDebRotation() override;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void AjoutePageRotation(TObjetDV* SautDePage) override { AjoutePage(SautDePage); }

    void AjoutePage(TObjetDV* Page) { FListPages.append(Page); }
    int IndexOfPage(const TObjetDV* Page) const { return FListPages.indexOf(Page); }
    // Position of the first listed page break of that page number; -1.
    int IndexOfPage(qint32 NoPage) const;
    int PageCount() const { return static_cast<int>(FListPages.size()); }
    const QList<TObjetDV*>& ListPages() const { return FListPages; }

    TDVRotationSequences& SequencesExclu() { return *FSequencesExclu; }
    TDVRotationSequences& Sequences() { return *FSequences; }
    bool IsSequencesScript() const { return !SequencesScript.trimmed().isEmpty(); }

    QString SequencesScript;
    bool UseAfficherTousLes = false;
    qint32 AfficherTousLes = 0;

private:
    std::unique_ptr<TDVRotationSequences> FSequencesExclu;
    std::unique_ptr<TDVRotationSequences> FSequences;
    QList<TObjetDV*> FListPages; // the page breaks of the block, not owned
};

class TDVFinRotation : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinRotation, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    TObjetDV* GetContainer() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    using TObjetDV::CopySource;
    // The end of a block copies nothing, not even the base attributes.
    void CopySource(const TObjetDV&, TSetTypeCopie) override {}
};
