#pragma once
#include "platform/tobject.h"

#include <array>

class TStream;

// The answers of one respondent to one fictive variable, in the stream layout
// (`SaveStream`/`LoadStream`) and the old layout (`Save`/`Load`).
class TuneRep : public TObject
{
public:
    TuneRep() = default;
    QString ClassName() const override { return QStringLiteral("TuneRep"); }

    virtual void SaveStream(TStream& flx) const = 0;
    virtual void LoadStream(TStream& flx) = 0;
    virtual void Save(TStream&) const {}
    virtual void Load(TStream&) {}
};

// Answer codes of a closed fictive variable: `Nb` codes in `rep`, never more
// than `kMaxCodes`. Stored records with more codes keep the first
// `kMaxCodes`; the others are read past so that what follows stays aligned.
class TuneRepQuali : public TuneRep
{
public:
    static constexpr int kMaxCodes = 250;

    TuneRepQuali() { Clear(); }
    QString ClassName() const override { return QStringLiteral("TuneRepQuali"); }

    void Clear();
    void SaveStream(TStream& flx) const override;
    // Reads what the stream holds: codes missing at its end stay 0.
    void LoadStream(TStream& flx) override;
    void Save(TStream& flx) const override;
    // Raises EReadError when the stream ends inside the record.
    void Load(TStream& flx) override;

    qint32 Nb = 0;
    std::array<qint32, kMaxCodes> rep{};
};
