#pragma once
// A titled, optionally collapsible block of a survey document: the elements
// up to its end element (or to the next theme) are its contents. A theme
// with a password acts as a page break.
#include "survey/document/idureetheme.h"
#include "survey/elements/typeselements.h"
#include "survey/model/tobjetdv.h"

class TDVTheme : public TObjetDV, public IDureeTheme
{
public:
    DECLARE_CLASS_NAME(TDVTheme, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void SetLibelle(const QString& Chaine) override;
    void Init(const QString& Fld) override;
    void ReInit() override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetFichierAttached(TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    int GenereVultar(TLDVQuestVultar* LQuests, int& Index) override;
    int ChangeLangueReference(qint32 LangueID) override;
    void setFieldInfo() override;
    void CreePropAppli() override;
    void GetNomObjetJvs(QString& S) const override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    bool IsUseCAMI() const override { return true; }
    // The header bar: the title with its optional open/close button.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    // The whole block: as a script function inside a frame, as a password
    // barrier, or as the header bar and the zone holding the contents.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;

    qint32 Duree() const override { return FDuree; }
    void SetDuree(qint32 Value) { FDuree = Value; }
    // Resolved through the document; the record keeps the stored names.
    QString ImageUp() const;
    void SetImageUp(const QString& Value);
    QString ImageDown() const;
    void SetImageDown(const QString& Value) { FImageDown = Value; }
    bool UsePassWord() const { return FUsePassWord; }
    bool UsePassWordPage() const override { return FUsePassWord; }
    // A password theme ends its page like a page break.
    void SetUsePassWord(bool Value);

    bool IsExpanded = true;
    bool UseShowHideTheme = false;
    TPosTxt PositionTheme = TPosTxt::tsLeft;
    bool UseCouleurDeFond = true;
    QString PassWord;
    bool HTMLDynamique = false;
    qint32 NoTheme = 0;
    double Seuil = 50.0;
    TColor BackGrdColor = 0xC0C0C0;

private:
    int GetHTML2Dynamique(TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme, QList<TObject*>* LDV,
                          int& Index);
    void GetHTML2MotDePasse(TLDVPageHTML* PHtm, int IdxPHtm);
    int GetHTML2Zone(TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme, QList<TObject*>* LDV,
                     bool InTableau, int& Index);

    QString FImageUp;
    QString FImageDown;
    qint32 FDuree = 5;
    bool FUsePassWord = false;
};
