#pragma once
// The file kinds an upload question accepts: each item names one extension
// or several variants ("jpg|jpeg"), whether it is allowed and its size
// bounds. The page script reads them as a JSON table.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

#include <QStringList>

class TDVExtensionItem : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVExtensionItem"); }

    // The fields follow each other without end checks: an item cut inside
    // its record is a read error.
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;

    const QString& Extension() const { return FExtension; }
    // Several variants separated by "|" are split into `Variantes`.
    void SetExtension(const QString& Value);
    const QStringList& Variantes() const { return FVariantes; }
    qint32 TypeExtension() const { return FTypeExtension; }
    void SetTypeExtension(qint32 Value) { FTypeExtension = Value; }
    bool Autorised() const { return FAutorised; }
    void SetAutorised(bool Value) { FAutorised = Value; }
    qint32 TailleMin() const { return FTailleMin; }
    void SetTailleMin(qint32 Value) { FTailleMin = Value; }
    qint32 TailleMax() const { return FTailleMax; }
    void SetTailleMax(qint32 Value) { FTailleMax = Value; }

    // Whether `Ext` is this item's extension or one of its variants, without
    // regard to case.
    bool IsExtensionValide(const QString& Ext) const;
    void Assign(const TDVExtensionItem& Source);

private:
    qint32 FTailleMin = 0;
    QStringList FVariantes;
    qint32 FTypeExtension = 0;
    qint32 FTailleMax = 0;
    QString FExtension;
    bool FAutorised = false;
};

class TDVExtensions : public TTypedListWithStream<TDVExtensionItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVExtensions"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    TDVExtensionItem* Add();
    void Assign(const TDVExtensions& Source);
    // The first item accepting the extension, allowed or not; -1 for none.
    int IndexOfExtension(const QString& Extension) const;
    // The allowed extensions joined with "|".
    QString ExtensionHTML() const;
    // "{ 'gif': {min:0,max:0},..., 'ext':'gif|...' }", or "{ }" when nothing
    // is allowed.
    QString ExtensionJSON() const;

    // The picture kinds (gif, jpg|jpeg, png allowed; bmp, tiff not) and the
    // document kinds (txt to pdf, all allowed); each empties the list first.
    void IniExtensionsImage();
    void IniExtensionsFichier();
};
