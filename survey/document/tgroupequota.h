#pragma once
// One quota of the document: a set of classic questions and its cells, with
// one text per cell in cell order. Make quotas with `New<T>()`.
#include "base/tlistint.h"
#include "base/tobjectwithstream.h"
#include "platform/tstringlist.h"
#include "survey/document/tlistecombinaison.h"

#include <QString>

class TGroupeQuota : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TGroupeQuota"); }

    // Int32 size, then Titre, the texts, the question numbers and the cells,
    // each read only while the inner block has bytes left.
    void LoadStream(TStream& flx) override;
    void SaveStream(TStream& flx) override;
    void Init() override;

    // Replaces the question numbers, the cells, the title and the texts.
    void Assign(const TGroupeQuota& Source);

    TStringList& LesTitres() { return FLesTitres; }
    const TStringList& LesTitres() const { return FLesTitres; }
    TListInt& LesQuestions() { return FLesQuestions; }
    const TListInt& LesQuestions() const { return FLesQuestions; }
    TListeCombinaison& LesCombinaisons() { return FLesCombinaisons; }
    const TListeCombinaison& LesCombinaisons() const { return FLesCombinaisons; }

    QString Titre;

private:
    TStringList FLesTitres;
    TListInt FLesQuestions; // classic question numbers
    TListeCombinaison FLesCombinaisons;
};
