#pragma once
// The summaries of a survey document: the theme-choice block that forms a
// page of its own, the clickable list of pages (plain or laid out in an
// author's template, repeated on the following pages with the current one
// highlighted), and the list of records of a repeated sub-questionnaire.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"
#include "base/tobjlangue.h"
#include "survey/model/tobjetdv.h"

#include <memory>

class TLSommaireInfo;

class TDVSommaire : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSommaire, TObjetDV)
    using TObjetDV::TObjetDV;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetHTML(TObject*, TStringList&, bool) override {}
    // The block's elements up to its end, or the author's page in its place.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void SetQuestionsParTheme(const TList2Int& TLI) override { FTLI = &TLI; }

    bool AutoHTML = false;
    QString PageHTMLExt;

private:
    const TList2Int* FTLI = nullptr; // handed over by the document; not owned
};

class TDVFinSommaire : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinSommaire, TObjetDV)
    using TObjetDV::TObjetDV;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    void Actualise(TInfoObjetDV& IODV) override;
    TObjetDV* GetContainer() const override;
    // The link to the page that follows the block, storing the choices.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;

    QString Fichier; // the document file, as the refresh gave it
};

// One entry of a page summary.
class TSommaireInfo : public TObjectWithStream
{
public:
    explicit TSommaireInfo(TLSommaireInfo* aOwner = nullptr) : FOwner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TSommaireInfo"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    // The reference label with its translations, the page and the flags.
    void Assign(const TSommaireInfo& Source);
    void ChangeLangueReference(qint32 LangueID);
    void ListeObjLangue(TLObjLangue& Lst);

    // In the active language when the document translates.
    QString Libelle() const;
    void SetLibelle(const QString& Value);
    const QString& LibelleStocke() const { return FLibelle; }
    void SetLibelleStocke(const QString& Value) { FLibelle = Value; }
    TLSommaireInfo* Owner() const { return FOwner; }
    void SetOwner(TLSommaireInfo* Value) { FOwner = Value; }

    TObjLangue TradLibelle;
    qint32 NoPage = 0;
    bool Show = true;
    bool IsVerifAvtSubmit = false;

private:
    IDocumentDV* Document() const;

    TLSommaireInfo* FOwner = nullptr;
    QString FLibelle; // reference language
};

class TLSommaireInfo : public TTypedListWithStream<TSommaireInfo>
{
public:
    explicit TLSommaireInfo(TObjetDV* aOwner) : FOwner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TLSommaireInfo"); }
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    // A new entry; its index.
    int Add(const QString& Libelle, qint32 NoPage, bool Show);
    TSommaireInfo* Add();
    void Assign(const TLSommaireInfo& Source);
    void ChangeLangueReference(qint32 LangueID);
    void ListeObjLangue(TLObjLangue& Lst);
    // The first entry of that page and that visibility; -1.
    int IndexOfPage(qint32 NoPage, bool Show) const;
    TObjetDV* Owner() const { return FOwner; }

private:
    TObjetDV* FOwner = nullptr;
};

enum class TTypeSommPresent : qint32 { tspNone, tspNumero, tspLibelleMAJ, tspLibelleMin };

class TDVSommaireDVS : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSommaireDVS, TObjetDV)
    explicit TDVSommaireDVS(TObject* AOwner);
    ~TDVSommaireDVS() override;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    void Actualise(TInfoObjetDV& IODV) override;
    int ChangeLangueReference(qint32 LangueID) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void GetFichierAttached(TStringList& TSL) override;
    TLObjLangue* GetListeObjLangue() override;
    // The links of the shown entries, plain or in the author's template.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    bool IsRepeterSurPages() const override { return IsRepeter; }
    void SetPageEnCoursGeneration(int Page) override { PageEnCours = Page; }

    // The template resolved by the document.
    QString GetModele() const;
    void SetModele(const QString& Value) { FModele = Value; }
    TLSommaireInfo& Info() { return *FInfo; }

    TTypeSommPresent Presentation = TTypeSommPresent::tspNumero;
    bool IsRepeter = false;
    qint32 PageEnCours = -1; // the page being written, set by the document

private:
    // The text of the shown entry of rank k (from 1).
    QString TexteEntree(const TSommaireInfo& Entree, int k) const;
    void GetHTMLModele(const QString& Modele, TStringList& TSL);

    std::unique_ptr<TLSommaireInfo> FInfo;
    QString FModele; // as stored
};

class TDVSommaireSsQuest : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSommaireSsQuest, TObjetDV)
    using TObjetDV::TObjetDV;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    void Actualise(TInfoObjetDV& IODV) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    // The sub-questionnaire's records and the hidden fields they need.
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void setFieldInfo() override;

    TObjetDV* ObjSsQuestionnaire() const { return FObjSsQuestionnaire; }
    void SetObjSsQuestionnaire(TObjetDV* Value);
    // Refreshed from the reference.
    qint32 IdxSsQuestionnaire();

private:
    TObjetDV* FObjSsQuestionnaire = nullptr;
    qint32 FIdxSsQuestionnaire = -1;
};
