#pragma once
// The buttons of one page-ending element (a page break, the document
// options, another element) with the bar's layout. The bar is written as an
// HTML table, or, when the document uses a page template that has button
// tags, into the template's tags in place.
#include "platform/tobject.h"
#include "platform/tobjectlist.h"
#include "survey/document/tboutondvs.h"
#include "survey/model/typesobjetdv.h"

#include <memory>
#include <QString>

class IDocumentDV;
class TDVAnalyseModeleHTML;
class TDVHTMLProperties;
class TListInt;
class TStream;
class TStringList;

class TLBoutonDVS : public TObject, public TObjectList<TBoutonDVS>
{
public:
    // The owner is a document or an element; a template's own list has
    // none until a generating list lends it its owner.
    explicit TLBoutonDVS(TObject* AOwner = nullptr);
    ~TLBoutonDVS() override;
    QString ClassName() const override { return QStringLiteral("TLBoutonDVS"); }

    // Score writing off, one page, no custom cancel, layout reset; the
    // buttons, the page number, the alignment and the check flags stay.
    void Init();
    // Appends the default buttons: previous and next (shown), send,
    // recalculate and cancel (hidden).
    void InitV0();

    using TObjectList::Add;
    TBoutonDVS* Add();
    int Add(TTActBarreNavig Action, const QString& Caption);
    // Keeps only the buttons of the five default actions.
    void ClearActionsSupp();
    void Assign(const TLBoutonDVS& Source);

    int IndexOfAction(TTActBarreNavig Action) const;
    bool SearchActions(TTActBarreNavig Action, TListInt& LstActions) const;
    QString GetCaptionAction(TTActBarreNavig Action) const;
    bool SetCaptionAction(TTActBarreNavig Action, const QString& Value);
    bool SetVisibleAction(TTActBarreNavig Action, bool Value);
    bool GetVisibleAction(TTActBarreNavig Action) const;
    void ShowAllButtons(bool Value);

    // The captions of that language become the captions; images follow
    // the active language's files.
    void ChangeLangueReference(qint32 LangueID);
    void ModifierLangues(const QString& OldLangueExt, const QString& NewLangueExt);

    void GetHTML(TStringList& TSL, TStringList* ScriptJs, bool& UseJs);

    // A list of version 0 appends the buttons it reads to those present;
    // a later one replaces them.
    void LoadFromStream(TStream& TS);
    void SaveToStream(TStream& TS) const;

    // The document the list belongs to: the owner, or the owner's
    // document; none without owner.
    IDocumentDV* DocumentProprietaire() const;

    TObject* Owner() const { return FOwner; }
    void SetOwner(TObject* Value) { FOwner = Value; }
    TPlaceImageHoriz Alignement() const { return FAlignement; }
    void SetAlignement(TPlaceImageHoriz Value) { FAlignement = Value; }
    bool IsVerifAvtSubmit() const { return FIsVerifAvtSubmit; }
    void SetIsVerifAvtSubmit(bool Value) { FIsVerifAvtSubmit = Value; }
    bool IsPageQuestObligatoire() const { return FIsPageQuestObligatoire; }
    void SetIsPageQuestObligatoire(bool Value) { FIsPageQuestObligatoire = Value; }
    // The page of the bar (1-based): the owning element's page, or the
    // document's page count; remembered once computed.
    qint32 GetNoPage();
    void SetNoPage(qint32 Value) { FNoPage = Value; }
    // The document's page count unless set; remembered once computed.
    qint32 GetNbPage();
    void SetNbPage(qint32 Value) { FNbPage = Value; }
    qint32 VersionLut() const { return FVersionLut; }
    bool EcritScore() const { return FEcritScore; }
    void SetEcritScore(bool Value) { FEcritScore = Value; }
    TDVAnalyseModeleHTML* AnalyseModeleHTML() const { return FAnalyseModeleHTML; }
    void SetAnalyseModeleHTML(TDVAnalyseModeleHTML* Value) { FAnalyseModeleHTML = Value; }
    bool IsEffacerPerso() const { return FIsEffacerPerso; }
    void SetIsEffacerPerso(bool Value) { FIsEffacerPerso = Value; }
    TDVHTMLProperties& HTMLProperties() { return *FHTMLProperties; }
    const TDVHTMLProperties& HTMLProperties() const { return *FHTMLProperties; }

private:
    void GetHTMLModele(TStringList& TSL, TStringList* ScriptJs, bool& UseJs);
    void GetHTMLTableau(TStringList& TSL, TStringList* ScriptJs, bool& UseJs);

    TObject* FOwner;
    TPlaceImageHoriz FAlignement = TPlaceImageHoriz::thLeft;
    bool FIsVerifAvtSubmit = false;
    bool FIsPageQuestObligatoire = false;
    qint32 FNoPage = 0;
    qint32 FVersionLut = 1;
    bool FEcritScore = false;
    qint32 FNbPage = 1;
    TDVAnalyseModeleHTML* FAnalyseModeleHTML = nullptr; // not owned
    bool FIsEffacerPerso = false;
    std::unique_ptr<TDVHTMLProperties> FHTMLProperties;
    qint32 FVersion = 1;
};
