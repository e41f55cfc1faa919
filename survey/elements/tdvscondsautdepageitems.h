#pragma once
// One group of jump conditions with its consequence: a page to go to, a
// message, a redirection to another survey, or the page a question holds.
#include "base/tobjectlistwithstream.h"
#include "base/tobjlangue.h"
#include "survey/elements/tdvscondsautdepageitem.h"
#include "survey/elements/tparamenquete.h"

class TDVSCondSautDePage;
class T_TagParser;

class TDVSCondSautDePageItems : public TTypedListWithStream<TDVSCondSautDePageItem>
{
public:
    explicit TDVSCondSautDePageItems(TDVSCondSautDePage* AOwner = nullptr);
    QString ClassName() const override { return QStringLiteral("TDVSCondSautDePageItems"); }

    // An item is read only while the block has a byte left; one that
    // cannot be read is left out.
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    void LoadItems(TStream& flx) override;
    void SaveItems(TStream& flx) override;
    void SaveToStream(TStream& flx) override;
    // The consequence; `IsRecupPageNumQuest` and its question stay.
    void Init() override;
    // Appends copies of the source's conditions, then takes its consequence.
    // The message is the stored reference text.
    void Assign(const TDVSCondSautDePageItems& Source);

    TDVSCondSautDePageItem* Add();
    using TTypedListWithStream::Add;

    // "Si Q12 R3 Alors Page No 5"; empty when the conditions say nothing.
    QString GetStringCondition() const { return Texte(false); }
    QString GetStringConditionHTML() const { return Texte(true); }
    // The message in a language given by code or identifier, else MessageTxt.
    QString MessageTxtLangue(const QString& LangueExt) const;
    QString MessageTxtLangue(qint32 LangueID) const;
    // Reads the "CondSautDePageItems" block that opens at `Debut` and closes
    // at `Fin`: its consequence and its conditions.
    void SetPropertiesFromXmlTag(const T_TagParser& Tp, int Debut, int Fin);

    // Going to a page, showing a message and redirecting exclude each other.
    bool IsAlaPage() const { return FIsAlaPage; }
    void SetIsAlaPage(bool Value);
    bool IsMessageTxt() const { return FIsMessageTxt; }
    void SetIsMessageTxt(bool Value);
    bool IsRedirection() const { return FIsRedirection; }
    void SetIsRedirection(bool Value);
    // The active language's translation when the document translates.
    QString MessageTxt() const;
    const QString& MessageTxtReference() const { return FMessageTxt; }
    void SetMessageTxt(const QString& Value) { FMessageTxt = Value; }

    qint32 AlaPage = -1;
    TObjLangue ObjLangue;
    TParamEnquete Redirection;
    bool IsRecupPageNumQuest = false;
    qint32 RecupPageNumQuest = 0;
    TDVSCondSautDePage* Owner() const { return FOwner; }
    void SetOwner(TDVSCondSautDePage* Value) { FOwner = Value; }

private:
    QString Texte(bool Html) const;

    TDVSCondSautDePage* FOwner;
    bool FIsAlaPage = false;
    bool FIsMessageTxt = false;
    bool FIsRedirection = false;
    QString FMessageTxt;
};
