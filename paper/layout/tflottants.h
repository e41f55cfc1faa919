#pragma once
#include "paper/layout/tomr_gcustom.h"

#include <QList>

// A drawing placed freely on a page (picture, text, shape, line), possibly
// tied to a question drawing so that it follows it. The floating list of the
// document owns it; the page and the tied drawing only refer to it.
class TCustomObjetFlottant : public TOMR_GCustom
{
public:
    DECLARE_CLASS_NAME(TCustomObjetFlottant, TOMR_GCustom)
    // A floating drawing freed while tied leaves no dangling entry in its
    // drawing's list.
    ~TCustomObjetFlottant() override;

    void FinCreation() override;
    bool IsTypeDeBase() const override { return true; }

    qint32 AbsoluteIndex() const { return FAbsoluteIndex; }
    void SetAbsoluteIndex(qint32 Value);
    qint32 TabOrderFlott() const { return FTabOrderFlott; }
    void SetTabOrderFlott(qint32 Value) { FTabOrderFlott = Value; }

    // Position in Dessin's tied list, or -1 when it already stood there.
    virtual qint32 LierAvecDessin(TCustomOMR* Dessin);
    virtual void Delier();

    TCustomOMR* DessinLie = nullptr;

private:
    qint32 FAbsoluteIndex = -1;
    qint32 FTabOrderFlott = -1;
};

// The document's floating drawings, numbered by absolute index.
class TListeObjFlottants
{
public:
    // Appends and numbers the drawing one past the largest number; answers
    // its position.
    qint32 Add(TCustomObjetFlottant* DessinFlottant);
    qint32 IdxItemFromAbsoluteIndex(qint32 LeAbsIdx) const;
    qint32 Count() const { return qint32(FItems.size()); }
    TCustomObjetFlottant* GetItem(qint32 I) const { return FItems.at(I); }

private:
    QList<TCustomObjetFlottant*> FItems;
};

// Tied floating drawings of one drawing, kept across a rebuild.
struct TSauvFlottantLies
{
    qint32 NumFils = -1;
    qint32 Level = 0;
    TListInt IdxFlottantsLies;
    TListInt SauvPositionsX;
    TListInt SauvPositionsY;
};

// First in, first out.
class TListSauvFlottantsLies
{
public:
    qint32 Add(qint32 Level, qint32 NumFils, const TListInt& LesIdxFlottantsLies,
               const TListInt& LesSauvPositionsX, const TListInt& LesSauvPositionsY);
    void Delete(qint32 Index);
    TSauvFlottantLies& GetItem(qint32 I) { return FItems[I]; }
    qint32 Count() const { return qint32(FItems.size()); }

private:
    QList<TSauvFlottantLies> FItems;
};
