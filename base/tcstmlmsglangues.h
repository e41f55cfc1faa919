#pragma once
// Sets of fixed messages, one set per language, every set holding the same
// messages in the same order. Descendants give their default messages by
// overriding `Init`; make collections with `New<T>()`.
#include "platform/tobject.h"
#include "platform/tobjectlist.h"
#include "platform/tstringlist.h"

#include <QString>

class TStream;

// One language's messages, one line each.
class TMsgLangue : public TStringList
{
public:
    TMsgLangue() = default;
    QString ClassName() const override { return QStringLiteral("TMsgLangue"); }

    qint32 LangueID() const { return FLangueID; }
    void SetLangueID(qint32 langueID);
    // Display name of the language, computed on first read.
    QString Langue() const;
    QString LangueExt() const;

    virtual void Assign(const TMsgLangue& source);
    using TStringList::Assign;

    // Record: int32 size, int32 text size, the messages as one UTF-16LE text
    // with its byte-order mark and CR LF after each, int32 LCID.
    void LoadFromStream(TStream& flx);
    void SaveToStream(TStream& flx) const;

private:
    qint32 FLangueID = 0;
    mutable QString FLangue;
};

class TCstmLMSGLangues : public TObject, public TObjectList<TMsgLangue>
{
public:
    TCstmLMSGLangues() = default;
    QString ClassName() const override { return QStringLiteral("TCstmLMSGLangues"); }

    // Frees every set.
    void Clear() override { TObjectList<TMsgLangue>::Clear(); }
    // Ini file: section "LANGUES" (abbreviation=LCID), then one section per
    // LCID holding 1=..., 2=... Loading keeps only the messages the defaults
    // of `Init` define.
    virtual void LoadFromFile(const QString& fileName);
    virtual void SaveToFile(const QString& fileName);
    // Adds the stored sets to those present.
    virtual void LoadFromStream(TStream& flx);
    virtual void SaveToStream(TStream& flx);
    // Adds the default sets when the collection is empty; nothing here.
    virtual void Init() {}

    using TObjectList<TMsgLangue>::Add;
    // Appends the value to that language's set (made when missing); the set's
    // index, -1 for an unknown abbreviation.
    int Add(qint32 langueID, const QString& value);
    int Add(const QString& langueExt, const QString& value);
    // A new set copying the first set's messages; -1 when nothing was added.
    int AddLangue(qint32 langueID);
    int AddLangue(const QString& langueExt);
    void DelLangue(qint32 langueID);
    void DelLangue(const QString& langueExt);
    int IndexOfLangueID(qint32 langueID) const;
    int IndexOfLangueExt(const QString& langueExt) const;
    TMsgLangue* GetMsgLangue(int i) const { return Items(i); }

    const QString& LangueActive() const { return FLangueActive; }
    void SetLangueActive(const QString& value) { FLangueActive = value; }
    const QString& LangueReference() const { return FLangueReference; }
    void SetLangueReference(const QString& value) { FLangueReference = value; }
    // The set of the active (reference) language; an empty abbreviation first
    // takes the first set's. None when there is no such set.
    TMsgLangue* Active();
    TMsgLangue* Reference();
    // The active language's message at the place of `value` among the
    // reference messages; `value` itself when there is none.
    QString GetActiveValueByReference(const QString& value);

    void AssignAll(const TCstmLMSGLangues& lmsg);
    void AssignEntete(const TCstmLMSGLangues& lmsg);
    void ModifierLangues(const QString& oldLangueExt, const QString& newLangueExt);

private:
    TMsgLangue* SetOf(QString& langueExt);

    QString FLangueActive;
    QString FLangueReference;
};
