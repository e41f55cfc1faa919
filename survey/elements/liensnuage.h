#pragma once
// A link placed on a page (text, button or image) towards an address per
// language, an element of the document or a file to download; and a tag
// cloud that shows questions of the document, drawn by the page script.
#include "base/tlistint.h"
#include "base/tobjlangue.h"
#include "survey/elements/typeselements.h"
#include "survey/model/tobjetdv.h"

#include <QList>

enum class TTypeLink : quint8 { tlLink, tlButton, tlImage };

class TDVCreateLink : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVCreateLink, TObjetDV)
    using TObjetDV::TObjetDV;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    void setFieldInfo() override;
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    // The link itself while the page is edited; elsewhere the token the
    // serving component replaces by the respondent's link.
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void GetFichierAttached(TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    int ChangeLangueReference(qint32 LangueID) override;
    TLObjLangue* GetListeObjLangue() override;

    // The markup of the link for a language and a target.
    QString GetCodeHTML(const QString& LangueExt, const QString& DestLien, bool EncodeUTF8) const;
    // The external address for a language; empty when the link is not
    // external.
    QString GetLien(const QString& LangueExt) const;

    // In the active language.
    QString LienExterne() const;
    void SetLienExterne(const QString& Value) { FLienExterne = Value; }
    // Resolved by the document.
    QString ImageLien() const;
    QString FichierDownload() const;
    void SetImageLien(const QString& Value) { FImageLien = Value; }
    void SetFichierDownload(const QString& Value) { FFichierDownload = Value; }
    TObjetDV* ObjConteneur() const { return FObjConteneur; }
    void SetObjConteneur(TObjetDV* Value);
    qint32 ObjConteneurIdxLu() const { return FObjConteneurIdx; }

    bool UseSameWindow = false;
    TObjLangue TradLienExterne;
    TPosTxt PositionLien = TPosTxt::tsLeft;
    TTypeLink TypeLien = TTypeLink::tlLink;

private:
    bool IsLienExterne() const;

    QString FLienExterne; // reference language
    QString FImageLien;
    TObjetDV* FObjConteneur = nullptr;
    QString FFichierDownload;
    qint32 FObjConteneurIdx = -1;
};

// The elements of a tag cloud; it does not own them.
class TDVListeODV : public QList<TObjetDV*>
{
};

class TDVTagCloud : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVTagCloud, TObjetDV)
    using TObjetDV::TObjetDV;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    // The absolute indexes of the questions; the questions are found again
    // by the next refresh.
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    // The cloud's container; the page's initialisation draws the cloud.
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;

    TDVListeODV ListeQuest;
    const TListInt& ListIdxODV() const { return FListIdxODV; }

private:
    TListInt FListIdxODV; // as read
};
