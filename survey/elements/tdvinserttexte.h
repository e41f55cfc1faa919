#pragma once
// A formatted text on the page: typed in, or taken from a text file (whole,
// or one numbered line), optionally laid into an HTML model.
#include "survey/document/itexteinserefichier.h"
#include "survey/elements/typeselements.h"
#include "survey/model/iproprietesvultar.h"
#include "survey/model/tobjetdv.h"

class TDVInsertTexte : public TObjetDV, public IPositionTexteVultar, public ITexteInsereFichier
{
public:
    DECLARE_CLASS_NAME(TDVInsertTexte, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    // The own label, or what the text file gives.
    QString GetLibelle() const override;
    void Init(const QString& Fld) override;
    void ReInit() override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetFichierAttached(TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    void setFieldInfo() override;
    void CreePropAppli() override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    bool IsUseCAMI() const override { return true; }
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void GetReponseHtml(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
    void GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
    void GetCelluleTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow) override;
    bool GetColonneTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow) override;
    bool TexteDeFichier() const override { return UseFichTexte; }
    // 0 left, 1 centred, 2 right.
    void SetPosTxt(qint32 Value) override { PosTxt = static_cast<TPosTxt>(qBound(0, Value, 2)); }

    QString Texte() const { return Libelle(); }
    void SetTexte(const QString& Value);
    // Resolved through the document.
    QString ModeleHTML() const;
    void SetModeleHTML(const QString& Value) { FModeleHTML = Value; }

    bool UseTexte = true;
    bool UseFichTexte = false;
    bool UseIdxFichTexte = false;
    qint32 IdxFichTexte = -1;
    QString FichTexte;
    bool IsPlainText = false;
    bool UseCouleurDeFond = false;
    TColor BackGround = 0xFFFFFF;
    TPosTxt PosTxt = TPosTxt::tsLeft;

private:
    QString FModeleHTML;
};

// Three decimal numbers "r,g,b" as a colour; false unless all three parts
// are integers.
bool LitCouleurRVB(const QString& Valeur, TColor& Couleur);
