#pragma once
// One cell of a quota: its (question, answer) couples, the number of
// respondents wanted and a text. The stored form has no place of its own for
// the quantity and the text: both are repeated after each couple, so a cell
// without couples reads back with quantity 0 and an empty text. Make cells
// with `New<T>()`.
#include "survey/document/tlescouples.h"
#include "survey/document/tlisteactualisee.h"

class TCombinaison : public TListeActualisee<TLesCouples>
{
public:
    QString ClassName() const override { return QStringLiteral("TCombinaison"); }

    // A couple's sized block holds the couple, then the cell's quantity and
    // text; the values of the last couple read stay.
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    void Init() override;

    QString Texte;
    qint32 Quantite = 0; // respondents wanted
};
