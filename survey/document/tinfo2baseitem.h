#pragma once
// One value that a database action writes into a field of a table, or one
// correspondence between a file field and a question: the destination field
// (by name or by number) and the source (a question, an element or a
// constant). The item frames its own record. Make items with `New<T>()`.
#include "platform/tobject.h"

#include <functional>
#include <QString>

class TStream;
class TInfo2BaseItem;

// Gives the description of `Item`; `Info` comes in empty and goes out as the
// text.
using TNotifyInformationBaseItem = std::function<void(TObject* Sender, TInfo2BaseItem* Item, QString& Info)>;

class TInfo2BaseItem : public TObject
{
public:
    QString ClassName() const override { return QStringLiteral("TInfo2BaseItem"); }

    virtual void Init();
    // Every field but the version and the event.
    void Assign(const TInfo2BaseItem& Source);

    // Int32 version, Int32 block length, then the fields in declared order.
    // Reading keeps no version and no unread bytes; fields missing from a
    // short block keep their values.
    void SaveToStream(TStream& Flx) const;
    void LoadFromStream(TStream& Flx);

    // The event's text when one is set; otherwise "Ajout de <source> dans le
    // champ <destination>".
    QString Information();

    const QString& FieldName() const { return FFieldName; }
    void SetFieldName(const QString& Value) { FFieldName = Value; }
    qint32 NoQuest() const { return FNoQuest; }
    void SetNoQuest(qint32 Value) { FNoQuest = Value; }
    qint32 Version() const { return FVersion; }
    void SetVersion(qint32 Value) { FVersion = Value; }
    const QString& Valeur() const { return FValeur; }
    void SetValeur(const QString& Value) { FValeur = Value; }
    qint32 NumFieldName() const { return FNumFieldName; }
    void SetNumFieldName(qint32 Value) { FNumFieldName = Value; }
    bool IsByNumFieldName() const { return FIsByNumFieldName; }
    void SetIsByNumFieldName(bool Value) { FIsByNumFieldName = Value; }
    qint32 IdxQuest() const { return FIdxQuest; }
    void SetIdxQuest(qint32 Value) { FIdxQuest = Value; }

    // The three sources exclude each other: switching one on switches the
    // two others off; switching one off touches nothing else.
    bool IsUseNoQuest() const { return FIsUseNoQuest; }
    void SetIsUseNoQuest(bool Value);
    bool IsUseValeur() const { return FIsUseValeur; }
    void SetIsUseValeur(bool Value);
    bool IsUseIdxQuest() const { return FIsUseIdxQuest; }
    void SetIsUseIdxQuest(bool Value);

    const TNotifyInformationBaseItem& OnInformation() const { return FOnInformation; }
    void SetOnInformation(TNotifyInformationBaseItem Value) { FOnInformation = std::move(Value); }

private:
    void SetSource(bool TInfo2BaseItem::*Source, bool Value);

    qint32 FNumFieldName = -1; // destination field number
    qint32 FNoQuest = -1;      // classic question number
    QString FFieldName;
    qint32 FVersion = 0;
    QString FValeur;
    bool FIsUseValeur = false;
    bool FIsUseNoQuest = true;
    bool FIsByNumFieldName = false;
    qint32 FIdxQuest = -1; // absolute index of the source element
    bool FIsUseIdxQuest = false;
    TNotifyInformationBaseItem FOnInformation;
};
