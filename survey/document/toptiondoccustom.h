#pragma once
// An option document with a title for the document and one for its
// presentation; the option documents of the outputs derive from it.
#include "survey/document/toptiondocgen.h"

class TOptionDocCustom : public TOptionDocGen
{
public:
    DECLARE_CLASS_NAME(TOptionDocCustom, TOptionDocGen)
    using TOptionDocGen::TOptionDocGen;

    // After the inherited block, a sub-block with the two titles; a record
    // of version 0 has none. Always written as version 2.
    void LoadStream(TStream& Flx) override;
    void SaveStream(TStream& Flx) override;
    void Init() override;
    // The titles are not copied at this level.
    void Assign(const TOptionDocGen& Source) override;
    using TOptionDocGen::Assign;

    const QString& TitreDocument() const { return FTitreDocument; }
    void SetTitreDocument(const QString& Value) { FTitreDocument = Value; }
    const QString& TitrePresentation() const { return FTitrePresentation; }
    void SetTitrePresentation(const QString& Value) { FTitrePresentation = Value; }

private:
    static constexpr qint32 VersionEcrite = 2;

    QString FTitrePresentation;
    QString FTitreDocument;
};
