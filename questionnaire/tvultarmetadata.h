#pragma once
#include "questionnaire/tvultarquestion.h"

#include <memory>

class TVultarData;
class TVultarMetaDataItem;

// Type code 11: one typed metadata value per record, held in the record.
// Its cell width follows the value type's size rule, which other readers of
// the data file compute the same way: text values write more bytes than
// that width, so such a record is refused by the data file, and an
// old-layout buffer refuses the cell (EWriteError) rather than overwrite the
// next one.
class TVultarMetaData : public TVultarQuestion
{
public:
    TVultarMetaData();
    ~TVultarMetaData() override;
    QString ClassName() const override { return QStringLiteral("TVultarMetaData"); }

    void EcrireDefinition(TStream& Flx) override;
    void LireDefinition(TStream& Flx) override;
    // The item's size + 1 for the status byte.
    quint32 GetTailleQuestion() override;
    void AssignType(const TVultarQuestion* source) override;
    QString GetAsString() override;
    // Raises "Erreur" for value types without text.
    void SetString(const QString& Value) override;
    // The status byte, then the value with its byte count; the flags are
    // left as they are.
    void LoadRecordStream(TStream& Flx) override;
    void SaveRecordStream(TStream& Flx) override;
    void AssignRep(const TVultarQuestion* source, bool AllData) override;
    void RazData() override;
    void Assign(const TVultarQuestion* source) override;
    // An old-layout definition starts with an empty item.
    void VarRemplitFin() override;
    // The old-layout buffer holds the same cell as the stream.
    void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version) override;
    void Met(qint64& pos, TGrosArray& Pga) override;

    TVultarMetaDataItem& Data() { return *FData; }
    const TVultarMetaDataItem& Data() const { return *FData; }
    // Copies the item's definition (type, size, user data).
    void SetData(const TVultarMetaDataItem& value);
    // The value, created from the item's type and size on first use.
    TVultarData* ValData() const;
    void SetValData(const TVultarData& value);

private:
    std::unique_ptr<TVultarMetaDataItem> FData;
};
