#pragma once
// Recalculation call events of the document options: when the respondent
// changes a source field on a page, the page asks for destinations to be
// recalculated. The list writes the script lines that install the events
// into the pages of a generation.
//
// Make objects with `New<T>()`.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"
#include "platform/tobjectlist.h"
#include "platform/tstringlist.h"

#include <memory>
#include <QList>
#include <QString>

class TInfoObjetDV;
class TLDVPageHTML;
class TObjetDV;

class TDVCallEventCalculItem : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVCallEventCalculItem"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVCallEventCalculItem* Source);
    // A deletion or a change of type of either element, or a load.
    void Actualise(TInfoObjetDV& IODV);
    // Unless both elements are set.
    bool IsEmpty() const { return !ObjetDVSource || !ObjetDVDest; }

    TObjetDV* ObjetDVSource = nullptr; // not owned
    TObjetDV* ObjetDVDest = nullptr;   // not owned

private:
    // The element's present absolute index, stored; -1 without element.
    qint32 IdxObjetDVSource();
    qint32 IdxObjetDVDest();

    qint32 FIdxObjetDVSource = -1;
    qint32 FIdxObjetDVDest = -1;
};

class TDVCallEventCalcul : public TTypedListWithStream<TDVCallEventCalculItem>
{
public:
    TDVCallEventCalcul();
    ~TDVCallEventCalcul() override;
    QString ClassName() const override { return QStringLiteral("TDVCallEventCalcul"); }
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    using TTypedListWithStream::Add;
    TDVCallEventCalculItem* Add();
    TDVCallEventCalculItem* GetItem(int Index) const { return Items(Index); }
    void Assign(const TDVCallEventCalcul& Source);
    void DeleteAllDest(const TObjetDV* ODVDest);
    // The events of that destination, in order; none for no destination.
    // The list is reused by the next call and does not own the events.
    const QList<TDVCallEventCalculItem*>* GetListWithDest(const TObjetDV* ODVDest);
    // Drops the events that no longer hold two elements.
    void Actualise(TInfoObjetDV& IODV);
    // Gives each page of the generation the lines of the events whose
    // source lies on it.
    void GenereJavascriptTo(TLDVPageHTML& Pages) const;

private:
    std::unique_ptr<QList<TDVCallEventCalculItem*>> FRecherche;
};

// ---- working classes of the script generation -------------------------------------

// The events of one source element.
class TDVCallEventObjDVSourceList : public TObject, public QList<TDVCallEventCalculItem*>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVCallEventObjDVSourceList"); }
    // The line that installs the source's event; empty without destination.
    void GetJvsCallRecalcul(QString& S) const;
    TObjetDV* ObjDVSource = nullptr;
};

// The sources of one page, in order of first appearance.
class TDVCallEventPagesItem : public TObject, public TObjectList<TDVCallEventObjDVSourceList>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVCallEventPagesItem"); }
    // The event joins the list of its source (made when missing); that
    // list's index.
    int Add(TDVCallEventCalculItem* Item);
    int IndexOfObjDVSource(const TObjetDV* ODVSource) const;
    // The page's lines, rebuilt at each read.
    const TStringList& JvsCallRecalculTS();
    qint32 NoPage = 0;

private:
    TStringList FJvsCallRecalculTS;
};

class TDVCallEventPages : public TObject, public TObjectList<TDVCallEventPagesItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVCallEventPages"); }
    // The item of that page, made and appended when missing.
    TDVCallEventPagesItem* Add(qint32 NoPage);
    int IndexOfPage(qint32 NoPage) const;
};
