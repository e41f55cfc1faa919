#pragma once
#include "platform/tguid.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarinfouserstatus.h"

class TStream;
class TvultarParamA;

// The user information at the head of every respondent record (questionnaire
// version 23 and above): the respondent's identifier, when the record was
// created and last changed, and its status flags. The list of statuses is
// the questionnaire's definition; the rest belongs to the current respondent.
class TVultarInfoUser : public TObject
{
public:
    explicit TVultarInfoUser(TvultarParamA* owner);
    QString ClassName() const override { return QStringLiteral("TVultarInfoUser"); }

    // `RazData`, then no status at all.
    void Clear();
    // Identifier and dates back to zero; the statuses keep their flags.
    void RazData();

    // Created on first use when the owner's version is above 22.
    TGUID Identification();
    void SetIdentification(const TGUID& value) { FIdentification = value; }
    // Stamped with the current time on first use when the owner's version is
    // above 22. Dates are days since 1899-12-30.
    double DateCreation();
    void SetDateCreation(double value) { FDateCreation = value; }
    double DateModification() const { return FDateModification; }
    void SetDateModification(double value) { FDateModification = value; }

    // Length word, identifier, two dates, the status part's length and the
    // closing word (44 bytes), plus the status part.
    qint32 RecordSize() const { return 44 + FStatut.RecordSize(); }
    qint32 Version() const { return FVersion; }
    TvultarParamA* Owner() const { return FOwner; }
    TVultarInfoUserStatus& Statut() { return FStatut; }
    const TVultarInfoUserStatus& Statut() const { return FStatut; }

    // The per-respondent record. Saving stamps the modification date.
    void SaveRecordStream(TStream& flx);
    // Reads what the record's length word covers and ends after it, however
    // much of it this version understands.
    void LoadRecordStream(TStream& flx);

    // The definition: the status list, stored once in the questionnaire file.
    void SaveToStream(TStream& flx);
    void LoadFromStream(TStream& flx);

    void Init();

private:
    void InitStatut();
    bool OwnerAbove22() const;

    TvultarParamA* FOwner;
    qint32 FVersion = 0;
    TVultarInfoUserStatus FStatut;
    double FDateModification = 0.0;
    TGUID FIdentification;
    double FDateCreation = 0.0;
};
