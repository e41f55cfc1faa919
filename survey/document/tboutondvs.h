#pragma once
// One button of the bar that ends a generated page: its action, caption in
// several languages, image, target page and behaviour flags. It is stored
// inside the record of the button list that holds it.
#include "base/tobjlangue.h"
#include "platform/tobject.h"
#include "survey/document/boutonsdv.h"

#include <QString>

class TLBoutonDVS;
class TStream;
class TStringList;
class TTag;
class T_TagParser;

// What a button's timer does when its delay has passed.
enum class TBoutonDVAction : quint8 { tbaAfficher = 0, tbaCacher = 1 };

class TBoutonDVS : public TObject
{
public:
    explicit TBoutonDVS(TLBoutonDVS* AOwner = nullptr);
    QString ClassName() const override { return QStringLiteral("TBoutonDVS"); }

    // Action, caption and image as the getters give them, target page,
    // translations, visibility, question, code, check and timer; the
    // template tag, owner and version stay.
    void Assign(const TBoutonDVS& Source);

    // The active language's translation when the owning document translates
    // into another language than its reference one; else the caption.
    QString GetCaption() const;
    void SetCaption(const QString& Value) { FCaption = Value; }
    // The image resolved against the owning document.
    QString GetImage() const;
    void SetImage(const QString& Value) { FImage = Value; }
    // The "src" of the button's tag in the page template; empty without one.
    QString GetImageFromModeleHTML() const;
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    TTActBarreNavig Action() const { return FAction; }
    void SetAction(TTActBarreNavig Value) { FAction = Value; }
    qint32 AllerA() const { return FAllerA; } // target page, -1 for none
    void SetAllerA(qint32 Value) { FAllerA = Value; }
    TObjLangue& Traduction() { return FTraduction; }
    const TObjLangue& Traduction() const { return FTraduction; }
    TLBoutonDVS* Owner() const { return FOwner; }
    void SetOwner(TLBoutonDVS* Value) { FOwner = Value; }
    // Classic question that receives the page number, -1 for none.
    qint32 NumQuest() const { return FNumQuest; }
    void SetNumQuest(qint32 Value) { FNumQuest = Value; }
    const QString& CodeJvsOnClick() const { return FCodeJvsOnClick; }
    void SetCodeJvsOnClick(const QString& Value) { FCodeJvsOnClick = Value; }
    bool IsVerifAvtSubmit() const { return FIsVerifAvtSubmit; }
    void SetIsVerifAvtSubmit(bool Value) { FIsVerifAvtSubmit = Value; }
    // Delay handed to the page script; 0 for no timer.
    qint32 Timer() const { return FTimer; }
    void SetTimer(qint32 Value) { FTimer = Value; }
    TBoutonDVAction ActionTimer() const { return FActionTimer; }
    void SetActionTimer(TBoutonDVAction Value) { FActionTimer = Value; }
    // Index of the button's tag in the parsed page template, -1.
    qint32 IndexTagDansModele() const { return FIndexTagDansModele; }
    void SetIndexTagDansModele(qint32 Value) { FIndexTagDansModele = Value; }
    qint32 VersionLu() const { return FVersionLu; }

    // Without a template tag: the visible button's HTML appended to TSL.
    // With one: the template's working copy has the tag replaced by the
    // button's HTML (hidden when not visible), nothing appended. Timer
    // lines go to ScriptJs and set UseJs.
    void GetHTML(TStringList& TSL, TStringList* ScriptJs, bool& UseJs);
    // "Caption (default caption)", with the target page for go-to buttons.
    QString Information() const;
    // What the button does, in the editor's words, when its list belongs
    // to a page break.
    QString InformationDetailleHTML() const;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index);

    // Fields missing at the end of the block keep their values.
    void LoadFromStream(TStream& TS);
    void SaveToStram(TStream& Ts) const;

private:
    QString GenereBaliseHTML(TTag& tag, TStringList* scriptJs, const QString& htmlSoFar, bool& useJs);
    QString TexteAction(QString& type, QString& htmlSoFar) const;
    QString TexteSaveNumPage(QString& htmlSoFar) const;
    void AjouteScriptTimer(TTag& tag, const QString& htmlName, TStringList* scriptJs, bool& useJs) const;

    qint32 FNumQuest = -1;
    QString FCodeJvsOnClick;
    qint32 FIndexTagDansModele = -1;
    bool FIsVerifAvtSubmit = true;
    TBoutonDVAction FActionTimer = TBoutonDVAction::tbaAfficher;
    qint32 FTimer = 0;
    qint32 FVersionLu = 0;
    bool FVisible = true;
    QString FCaption; // reference language
    TTActBarreNavig FAction = TTActBarreNavig::tbnAbandonner;
    qint32 FAllerA = -1;
    TObjLangue FTraduction;
    TLBoutonDVS* FOwner;
    QString FImage;
    qint32 FVersion = 1;
};
