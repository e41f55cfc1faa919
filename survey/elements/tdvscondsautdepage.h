#pragma once
// The jump conditions of a page break: groups read in order, the first
// that applies deciding where the respondent goes; otherwise the page
// break's default page.
#include "survey/elements/tdvscondsautdepageitems.h"

class TCondSautDePage;
class TDVSautDePage;
class T_TagParser;

class TDVSCondSautDePage : public TTypedListWithStream<TDVSCondSautDePageItems>
{
public:
    explicit TDVSCondSautDePage(TDVSautDePage* AParent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDVSCondSautDePage"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    // Int32 length, Int32 1, Int32 0, then the list. A record whose second
    // integer is below 1 or whose third is above 0 is an older line list,
    // converted. Groups that read as nothing are dropped.
    void LoadFromStream(TStream& flx) override;
    void SaveToStream(TStream& flx) override;
    void Assign(const TDVSCondSautDePage& Source);
    TDVSCondSautDePageItems* Add();
    using TTypedListWithStream::Add;

    // Each group with a message takes that language's translation as its
    // message.
    void ChangeLangueReference(qint32 LangueID);
    // The groups joined by "ou", then "sinon" and the default page when
    // the list belongs to a page break.
    QString GetStringConditions() const { return Texte(false); }
    QString GetStringConditionsHTML() const { return Texte(true); }
    // Removes the groups whose text is empty and that hold no formula, last
    // first.
    void VerifConditions();
    // One group of one condition per line that can be read; the stored
    // texts are kept.
    void TraiteAncienFormat(const TCondSautDePage& Cond);
    // From `Index`: the first "CondSautDePage" block; each of its
    // "CondSautDePageItems" blocks becomes a group.
    void SetPropertiesFromXmlTag(const T_TagParser& Tp, int Index);

    TDVSautDePage* Parent() const { return FParent; }

private:
    QString Texte(bool Html) const;

    TDVSautDePage* FParent;
};
