#pragma once
#include "base/tobjectliststreamsignature.h"
#include "questionnaire/tvultarfictif.h"

#include <functional>

// The extra values a data file keeps beside itself: its fictive variables.
// Questionnaires below version 22 use the old layout (a count, then each
// variable); from 22 on the file starts with int32 0 and holds the signed
// list "VULVP".
class TVultarValPlus : public TTypedListWithStream<TvultarFictif, TObjectListStreamSignature>
{
public:
    static constexpr qint32 kVersionFlux = 22;

    TVultarValPlus();
    QString ClassName() const override { return QStringLiteral("TVultarValPlus"); }

    using TTypedListWithStream::Add;
    // Appends a new empty fictive variable.
    TvultarFictif* Add();
    // Copies of the source's variables.
    void Assign(const TVultarValPlus& source);

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    // Either layout, told apart by the first int32. The list is emptied
    // first; a damaged file raises EReadError and leaves it empty.
    void LoadFromStream(TStream& flx) override;
    // The layout that `VersionParam` selects.
    void SaveToStream(TStream& flx) override;

    qint32 VersionParam() const { return FVersionParam; }
    void SetVersionParam(qint32 value) { FVersionParam = value; }

    // Raised once before every load, and for every variable read, in file
    // order.
    std::function<void(TVultarValPlus&)> OnBeforeLoad;
    std::function<void(TVultarValPlus&, TvultarFictif&)> OnItemLoaded;

private:
    void LireListe(TStream& flx);

    qint32 FVersionParam = kVersionFlux;
};
