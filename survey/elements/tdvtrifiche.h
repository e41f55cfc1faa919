#pragma once
// The answers the respondent gave to a list of questions, shown on a page:
// the serving component puts each value in place of its marker. Values can
// be edited in place, and the sheet can fill an HTML template of the
// author's.
#include "base/tlistint.h"
#include "survey/elements/tdvcstmtri.h"

class T_TagParser;
class TObjTableauHTML;

enum class TTypeTriFiche : qint32 {
    ttfLibelleQuestion,
    ttfValeurQuestion,
    ttfScoreQuestion,
    ttfBonneReponse
};
// The columns wanted, one bit per TTypeTriFiche.
using TEnsembleTriFiche = quint8;
constexpr TEnsembleTriFiche BitTriFiche(TTypeTriFiche t)
{
    return static_cast<TEnsembleTriFiche>(1u << static_cast<int>(t));
}

// What the answer sheet and the score sheet hold and do alike: the
// questions listed, the columns wanted and the author's template. It is not
// registered: each sheet keeps TDVCstmTri as the parent the registry and
// its files know.
class TDVTriFicheCommun : public TDVCstmTri
{
public:
    using TDVCstmTri::TDVCstmTri;

    void Actualise(TInfoObjetDV& IODV) override;
    int ChangeLangueReference(qint32 LangueID) override;

    // Resolved through the document.
    QString FichierModele() const;
    void SetFichierModele(const QString& Value) { FFichierModele = Value; }

    TEnsembleTriFiche TypeFiche =
        BitTriFiche(TTypeTriFiche::ttfLibelleQuestion) | BitTriFiche(TTypeTriFiche::ttfValeurQuestion);
    bool UseFichierModele = false;
    TListInt LQuest; // question numbers, in display order

protected:
    void InitFiche();
    // The head of the record: the question numbers (count, then each), the
    // columns up to Dernier, the template flag and the template.
    void EcritDebutFiche(TStream& Flx, TTypeTriFiche Dernier);
    void LitDebutFiche(class LecteurChamps& Lecteur);
    void CopieChampsFiche(const TDVTriFicheCommun& Source);

    QString FFichierModele;
};

class TDVTriFiche : public TDVTriFicheCommun
{
public:
    DECLARE_CLASS_NAME(TDVTriFiche, TDVCstmTri)
    using TDVTriFicheCommun::TDVTriFicheCommun;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    TLObjLangue* GetListeObjLangue() override;
    void Init(const QString& Fld) override;
    // The built-in table; a sheet given no page writes it without page flag
    // or styles.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetFichierAttached(TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    bool IsUseCAMI() const override { return true; }
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    // The filled template's body lines.
    void GenereModele(TStringList& TSL);

    bool IsModifQuest = false;

private:
    // The value cell of question n: its view, and its edit zone and link.
    QString TableValeur(qint32 n, bool Modele);

    std::unique_ptr<TLObjLangue> FListeVide;
};

// ---- shared by the record sheets ------------------------------------------------------------------

// The template parsed; UTF-8 asked for when the parser did not find it.
void ParseModeleFiche(T_TagParser& Parser, const QString& Fichier, const QString& DossierCopie,
                      bool TestUTF8);
// The items strictly between BODY and "/BODY", one line each; nothing
// without both.
void AjouteCorpsModele(const T_TagParser& Parser, TStringList& TSL);
// A text for the page with its special characters as entities.
QString TexteVersHTMLEntites(const QString& Texte);
// The first text item at or after Depuis equal to the token (case ignored),
// or holding it (case respected); -1. A position of -1 stays -1.
int ChercheJetonEgal(const T_TagParser& Parser, const QString& Jeton, int Depuis);
int ChercheJetonContenu(const T_TagParser& Parser, const QString& Jeton, int Depuis);
// The stored question numbers renumbered after an insertion or a deletion.
void DecaleListeQuestions(TListInt& Liste, const TInfoObjetDV& IODV);
// The TypeFiche members written as their ordinals, up to Dernier.
void EcritTypeFiche(TStream& Flx, TEnsembleTriFiche Ensemble, TTypeTriFiche Dernier);
void LitTypeFiche(class LecteurChamps& Lecteur, TEnsembleTriFiche& Ensemble);
