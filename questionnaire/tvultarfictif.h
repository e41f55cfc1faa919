#pragma once
#include "platform/tobject.h"
#include "platform/tobjectlist.h"
#include "platform/tstringlist.h"
#include "questionnaire/tunerep.h"

class TStream;

// A closed variable derived after the survey: its title, its answer labels
// and the answers of every respondent, in respondent order.
class TvultarFictif : public TObject
{
public:
    TvultarFictif() = default;
    QString ClassName() const override { return QStringLiteral("TvultarFictif"); }

    // Back to one answer, no title, labels nor answers; `encours` and the
    // versions stay.
    void Clear();
    void Assign(const TvultarFictif* source);

    // Old layout: int32 and single-byte texts, raising EReadError when the
    // stream ends inside the variable.
    void Save(TStream& flx) const;
    void Load(TStream& flx);
    // Stream layout: one size-prefixed record, read tolerantly.
    void SaveToStream(TStream& flx) const;
    void LoadFromStream(TStream& flx);

    qint32 Version() const { return FVersion; }
    qint32 VersionLu() const { return FVersionLu; }

    // Answers a respondent may give, passed to the fictive closed question.
    qint32 NbrRep = 1;
    // 0-based index in `Valeur` of the current respondent.
    qint32 encours = 0;
    QString Titre;
    TStringList Reponse;
    TObjectList<TuneRepQuali> Valeur;
    bool Sauver = true;

private:
    qint32 FVersion = 1;
    qint32 FVersionLu = 0;
};
