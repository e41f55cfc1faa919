#pragma once
// A note card kept in the document's stream: lines of text and the moment
// the card was made. Make objects with `New<T>()`.
#include "base/tobjectwithstream.h"
#include "platform/tstringlist.h"

class TFicheNote : public TObjectWithStream
{
public:
    TFicheNote();
    QString ClassName() const override { return QStringLiteral("TFicheNote"); }

    // Lines are appended to those already on the card; fields missing from
    // the block keep their values (a card from an empty block keeps its
    // creation date).
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;

    bool Automatique = false;
    TStringList LeTexte;
    double DateCreation = 0;
};
