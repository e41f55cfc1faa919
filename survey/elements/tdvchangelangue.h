#pragma once
// Lets the respondent of a multilingual survey choose the language of the
// questionnaire, from a drop-down list or a row of flags; each choice calls
// the page script that records the language and, for a flag, takes effect
// at once. Per language the author may give a caption and a flag image.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"
#include "base/tobjlangue.h"
#include "survey/model/tobjetdv.h"

#include <memory>

class TDVObjParamChangeLangue;

// The caption and flag of one language.
class TDVObjParamChangeLangueItem : public TObjectWithStream
{
public:
    explicit TDVObjParamChangeLangueItem(TDVObjParamChangeLangue* aOwner = nullptr) : FOwner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TDVObjParamChangeLangueItem"); }
    // A sized block (caption in the ANSI code page, image, language), then
    // the translations.
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    // The caption as read, the image, the language and the translations.
    void Assign(const TDVObjParamChangeLangueItem& Source);
    void ListeObjLangue(TLObjLangue& Lst);

    // The caption in the active language when the document translates.
    QString AsWideString() const;
    const QString& TexteStocke() const { return FTexte; }
    void SetTexte(const QString& Value) { FTexte = Value; }
    TDVObjParamChangeLangue* Owner() const { return FOwner; }
    void SetOwner(TDVObjParamChangeLangue* Value) { FOwner = Value; }

    qint32 LangueID = 0; // Windows language identifier
    QString FichierImage;
    TObjLangue Traduction;

private:
    IDocumentDV* Document() const;

    TDVObjParamChangeLangue* FOwner = nullptr;
    QString FTexte; // reference language
};

class TDVObjParamChangeLangue : public TTypedListWithStream<TDVObjParamChangeLangueItem>
{
public:
    explicit TDVObjParamChangeLangue(TObjetDV* aOwner) : FOwner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TDVObjParamChangeLangue"); }
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    TDVObjParamChangeLangueItem* Add();
    void Assign(const TDVObjParamChangeLangue& Source);
    int IndexOfLangueID(qint32 LangueID) const;
    void ListeObjLangue(TLObjLangue& Lst);
    TObjetDV* Owner() const { return FOwner; }

private:
    TObjetDV* FOwner = nullptr;
};

enum class TTypeAffChangeLangue : quint8 { tacNone, tacListeDeroulante, tacDrapeaux };

class TDVChangeLangue : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVChangeLangue, TObjetDV)
    explicit TDVChangeLangue(TObject* AOwner);
    ~TDVChangeLangue() override;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    void SetLibelle(const QString& Chaine) override;
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    void Actualise(TInfoObjetDV& IODV) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    void GetFichierAttached(TStringList& TSL) override;
    TLObjLangue* GetListeObjLangue() override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    bool IsUseCAMI() const override { return true; }

    TDVObjParamChangeLangue& OptionsLangues() { return *FOptionsLangues; }

    TTypeAffChangeLangue TypeAffichage = TTypeAffChangeLangue::tacDrapeaux;
    TPlaceImageHoriz Alignement = TPlaceImageHoriz::thCenter;
    bool UseStockDansQuest = false;
    qint32 StockDansQuest = 0; // classic question number
    bool NePasChangerDePage = false;

private:
    std::unique_ptr<TDVObjParamChangeLangue> FOptionsLangues;
};
