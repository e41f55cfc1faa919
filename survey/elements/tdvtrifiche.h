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

class TDVTriFiche : public TDVCstmTri
{
public:
    DECLARE_CLASS_NAME(TDVTriFiche, TDVCstmTri)
    using TDVCstmTri::TDVCstmTri;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    TLObjLangue* GetListeObjLangue() override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    // The built-in table; a sheet given no page writes it without page flag
    // or styles.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetFichierAttached(TStringList& TSL) override;
    void ChangePath(const QString& Rep, bool IsCopyFile) override;
    void CopierFichierAttache(const QString& Path) override;
    int ChangeLangueReference(qint32 LangueID) override;
    bool IsUseCAMI() const override { return true; }
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    // Resolved through the document.
    QString FichierModele() const;
    void SetFichierModele(const QString& Value) { FFichierModele = Value; }
    // The filled template's body lines.
    void GenereModele(TStringList& TSL);

    bool IsModifQuest = false;
    TEnsembleTriFiche TypeFiche =
        BitTriFiche(TTypeTriFiche::ttfLibelleQuestion) | BitTriFiche(TTypeTriFiche::ttfValeurQuestion);
    bool UseFichierModele = false;
    TListInt LQuest; // question numbers, in display order

private:
    // The value cell of question n: its view, and its edit zone and link.
    QString TableValeur(qint32 n, bool Modele);

    QString FFichierModele;
    std::unique_ptr<TLObjLangue> FListeVide;
};

// ---- shared by the record sheets ------------------------------------------------------------------

// "<TABLE>", per question the [Q] and [V] markers, "</TABLE>".
void GenTableauJetonsQV(const TListInt& LQuest, TStringList& TSL);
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
// The question numbers as stored: their count, then each one. Reading
// empties the list first and keeps what was read before a short record ends.
void EcritListeQuestions(TStream& Flx, const TListInt& Liste);
void LitListeQuestions(class LecteurChamps& Lecteur, TListInt& Liste);
// The TypeFiche members written as their ordinals, up to Dernier.
void EcritTypeFiche(TStream& Flx, TEnsembleTriFiche Ensemble, TTypeTriFiche Dernier);
void LitTypeFiche(class LecteurChamps& Lecteur, TEnsembleTriFiche& Ensemble);
// The template, resolved as Modele, moved into Rep (copied there when
// asked) and the stored name following it; a missing template stays named
// as it was.
void DeplaceModeleFiche(const QString& Modele, const QString& Rep, bool IsCopyFile, QString& Stocke);
