#pragma once
// A part of a page that stays hidden until an answer of the page triggers
// it: shown in a popup box over the page, or moved next to the answer (or
// question) that triggered it. Its display conditions are answer links
// grouped by page, which join the page's own links when pages are written.
#include "base/tobjlangue.h"
#include "survey/document/icalquelie.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/tobjetdv.h"

#include <memory>

class TListPageLiaison;

enum class TTypeAffichageZoneCondition : quint8 { tacDefault, tacDeclencheur, tacCalque, tacSpecificCoord };

class TDVDebCalque : public TObjetDV, public ICalqueLie
{
public:
    DECLARE_CLASS_NAME(TDVDebCalque, TObjetDV)
    explicit TDVDebCalque(TObject* AOwner);
    ~TDVDebCalque() override;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    void Actualise(TInfoObjetDV& IODV) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    // The popup box (for a popup layer) and the opening of the hidden zone.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    // The layer's elements up to its end, inside its zone.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetFichierAttached(TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    int ChangeLangueReference(qint32 LangueID) override;
    TLObjLangue* GetListeObjLangue() override;
    QString GetNomZoneCalque() const override { return NomZone(); }

    void GenereCodeJavascript(const TObjetDV& Source, TStringList& Lines) override;
    void GenereControleActivation(TListPageLiaison& ListPageLiaison, QList<TObject*>& Temporaires) override;

    // "zoneCalque_<absolute index>".
    QString NomZone() const;
    // In the active language; writing keeps the reference text.
    QString TexteFermer() const;
    void SetTexteFermer(const QString& Value);
    // The model file resolved by the document.
    QString ModeleCalqueZonQuestion() const;
    void SetModeleCalqueZonQuestion(const QString& Value) { FModeleCalqueZonQuestion = Value; }

    TListPageLiaison& ListeConditions() { return *FListeConditions; }
    TObjLangue& TradTexteFermer() { return FTradTexteFermer; }

    qint32 CalqueOpacity = 90;
    qint32 CalqueZoneQuestionCoord_X = 0;
    qint32 CalqueZoneQuestionCoord_Y = 0;
    qint32 CalqueBackGroundColor = 8421504;
    TTypeAffichageZoneCondition TypeAffichage = TTypeAffichageZoneCondition::tacCalque;
    TTypeCoordScreen CalqueZoneQuestionCoord = TTypeCoordScreen::tsCentrer;
    bool UseModeleCalqueZonQuestion = false;

private:
    void PopupModele(TLDVPageHTML* PHtm, int IdxPHtm);

    std::unique_ptr<TListPageLiaison> FListeConditions;
    TObjLangue FTradTexteFermer;
    QString FTexteFermer;
    QString FModeleCalqueZonQuestion; // as stored
};

class TDVFinCalque : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinCalque, TObjetDV)
    using TObjetDV::TObjetDV;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    void Actualise(TInfoObjetDV& IODV) override;
    TObjetDV* GetContainer() const override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
};
