#pragma once
// A cross tabulation made of series, and the flat tabulation of one
// question: the serving component draws them in place of their markers.
#include "base/tlistint.h"
#include "base/tlobjlangue.h"
#include "base/tobjlangue.h"
#include "platform/tfont.h"
#include "platform/tobjectlist.h"
#include "survey/elements/tdvcstmtri.h"

class TDVTriDouble;

// One series of a cross tabulation.
class TObjtTriDouble : public TObject
{
public:
    explicit TObjtTriDouble(TDVTriDouble* AOwner) : FOwner(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TObjtTriDouble"); }

    void Clear();
    // Everything but the owner and the version; the stored legend, not its
    // translation in the active language.
    void Assign(const TObjtTriDouble& Obj);
    void _Init(TFonctionID Fid, qint32 Vari, bool AffVal, bool Auto, qint32 Pas, qint32 Max, qint32 Min,
               const QString& sLegende, const TListInt& List);
    QString Fonction() const;
    // One line describing the series.
    QString GetText() const;
    // In the active language when the document translates.
    QString Legende() const;
    void SetLegende(const QString& Value) { FLegende = Value; }
    const QString& LegendeStockee() const { return FLegende; }
    void LoadFromStream(TStream& Flx);
    void SaveToStream(TStream& Flx) const;

    TDVTriDouble* Owner() const { return FOwner; }
    TObjLangue& Traduction() { return FTraduction; }
    const TObjLangue& Traduction() const { return FTraduction; }

    bool IsShowRecordCount = false;
    bool IsCacherSymbolePourCent = false;
    bool IsCalculEnPourcent = false;
    qint32 NbDeDecimal = 0;
    qint32 NbMinidePersonne = 0;
    TTypeTriSur TriSur = TTypeTriSur::tvValider;
    bool AutoGraduation = true;
    bool AffichageValeurPoint = false;
    double MinValue = 0.0;
    double MaxValue = 100.0;
    qint32 PasGraduation = 10;
    const qint32 Version = 200;
    TFonctionID FonctionID = TFonctionID::tfNone;
    TListInt LQuest;      // question numbers
    qint32 Variable = -1; // question number of the categorical variable

private:
    TDVTriDouble* FOwner;
    TObjLangue FTraduction;
    QString FLegende; // reference language
};

class TDVTriDouble : public TDVCstmTri
{
public:
    DECLARE_CLASS_NAME(TDVTriDouble, TDVCstmTri)
    using TDVCstmTri::TDVCstmTri;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    TLObjLangue* GetListeObjLangue() override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    int ChangeLangueReference(qint32 LangueID) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    TTypeDeGraphe TypeDeGraphe = TTypeDeGraphe::tgNone;
    TObjectList<TObjtTriDouble> LProperty; // the series, in display order

private:
    std::unique_ptr<TLObjLangue> FListeLegendes;
};

class TDVTriPLAT : public TDVCstmTri
{
public:
    DECLARE_CLASS_NAME(TDVTriPLAT, TDVCstmTri)
    using TDVCstmTri::TDVCstmTri;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    qint32 NbDecimal = 1;
    qint32 TailleMaxLib = 70;
    qint32 TailleMaxHisto = 130;
    qint32 NoQuest = 0;
    QString Titre;
    TColor Couleur = 14666427; // red 187, green 202, blue 223
    std::unique_ptr<TFont> FontTitre = std::make_unique<TFont>();
    std::unique_ptr<TFont> FontValeurs = std::make_unique<TFont>();
    bool UsePourCent = false;
};
