#pragma once
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

// One numbered status flag of a respondent. Its number belongs to the
// questionnaire's definition; its flag to each respondent record.
class TVultarInfoUserStatusItem : public TObjectWithStream
{
public:
    TVultarInfoUserStatusItem() = default;
    QString ClassName() const override { return QStringLiteral("TVultarInfoUserStatusItem"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    // Resets the framing and `Size`; the number and the flag stay.
    void Init() override;
    void Assign(const TVultarInfoUserStatusItem* source);
    void RazData() { FChecked = false; }
    void SaveRecordStream(TStream& flx) const;
    // The flag from one byte; false when the stream has none left.
    void LoadRecordStream(TStream& flx);

    bool Checked() const { return FChecked; }
    void SetChecked(bool value) { FChecked = value; }
    // Bytes the item claims in the record's status part.
    qint32 Size() const { return FSize; }
    void SetSize(qint32 value) { FSize = value; }
    qint32 Statut() const { return FStatut; }
    void SetStatut(qint32 value) { FStatut = value; }

private:
    bool FChecked = false;
    qint32 FSize = 1;
    qint32 FStatut = 0;
};

class TVultarInfoUserStatus : public TTypedListWithStream<TVultarInfoUserStatusItem>
{
public:
    TVultarInfoUserStatus() = default;
    QString ClassName() const override { return QStringLiteral("TVultarInfoUserStatus"); }

    using TTypedListWithStream::Add;
    TVultarInfoUserStatusItem* Add();
    TVultarInfoUserStatusItem* Add(qint32 statut);
    void Assign(const TVultarInfoUserStatus& source);

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    // Sum of the items' sizes.
    qint32 RecordSize() const;
    void RazData();
    void SaveRecordStream(TStream& flx) const;
    // Reads the flags of a status part of `length` bytes; items beyond it are
    // reset with their flag cleared, and the position ends at the part's end.
    void LoadRecordStream(TStream& flx, qint32 length);
};
