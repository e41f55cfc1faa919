#pragma once
// One entry of the document's follow-up log: who did what, and when. Make
// entries with `New<T>()`.
#include "base/tobjectwithstream.h"

#include <QString>

class TRD_TracingItem : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TRD_TracingItem"); }

    // UTF-16 Auteur, DateTime DateSuivi, UTF-16 Commentaire, each read while
    // bytes remain.
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    // Nothing for a null source.
    void Assign(const TRD_TracingItem* Source);

    QString Auteur;
    QString Commentaire;
    double DateSuivi = 0.0; // days since 1899-12-30
};
