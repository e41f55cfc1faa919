#pragma once
#include "platform/tobject.h"

#include "platform/tstringlist.h"
#include <QString>

// One per-question setting read from one line of a questionnaire's syntax
// text (a picture, a formula, a jump condition, entry settings...). The
// questionnaire-wide kinds (rotation groups, dynamic quotas) share the base.
// Items are not copyable: `Assign` copies the settings the design copies.
class TStx : public TObject
{
public:
    // `numReponse` is the 1-based answer the item belongs to, 0 for the
    // question as a whole.
    explicit TStx(qint32 numReponse = 0);
    TStx(const TStx&) = delete;
    TStx& operator=(const TStx&) = delete;

    QString ClassName() const override { return QStringLiteral("TStx"); }

    // Reads the item from the first line of `lignes` and removes that line
    // (groups and conditional answers may take further lines).
    virtual void Charger(TStringList& lignes);
    // Appends the item's line(s); `question` is the owner's 1-based number in
    // file order.
    virtual void Sauver(TStringList& lignes, int question) const;
    // Copies the settings of `source` when it is of a compatible class.
    virtual bool Assign(const TStx& source);
    // Readable French description of the settings.
    virtual QString AsText() const;

    qint32 NumReponse = 0;
};
