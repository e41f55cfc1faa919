#pragma once
// The start of a table of questions: the questions that follow it up to its
// end element are laid out as one grid. It carries every setting of the
// grid; tables that follow each other directly can be chained so that the
// later one is shown beside the first.
//
// Plain settings are public members named as the design names them; those
// with behaviour (resolved file names, translated titles) go through
// accessors.
#include "base/tlistint.h"
#include "base/tobjlangue.h"
#include "base/tobjtableauhtml.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "survey/document/ielementsxml.h"
#include "survey/document/ifichierselement.h"
#include "survey/document/itableaulie.h"
#include "survey/elements/tlcolhtml.h"
#include "survey/elements/typeselements.h"
#include "survey/model/ilisteelementstableau.h"
#include "survey/model/itableaucellules.h"
#include "survey/model/tobjetdv.h"

#include <memory>
#include <QList>

class TLAffCondItemCol;
class TLControleRepTableau;
class TDVPageHTML;
class TLDVNode;
class TLDVPageHTML;
class TListPageLiaison;
class TLLiaisonQuest;
class TLObjPropFlash;
class TStringList;

enum class TAffichageTableau : qint32 { atNormal, atEchSemantique, atEchGraphique, atLstIcone };
enum class TDVSTypeSaisieTableau : quint8 { tsNormal, tsLstDeroulante };
enum class TTypeTriChaine : quint8 { ttcNone, ttcAlpha };

class TDVDebTableau : public TObjetDV,
                      public IListeElementsTableau,
                      public ITableauLie,
                      public ITableauXML,
                      public IFichierImageElement,
                      public ITableauCellules
{
public:
    DECLARE_CLASS_NAME(TDVDebTableau, TObjetDV)
    explicit TDVDebTableau(TObject* AOwner);
    ~TDVDebTableau() override;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    TLObjLangue* GetListeObjLangue() override;
    void Init(const QString& Fld) override;
    void GetFichierAttached(TStringList& TSL) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void ReInit() override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    int GenereVultar(TLDVQuestVultar* LQuests, int& Index) override;
    int ChangeLangueReference(qint32 LangueID) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    void setFieldInfo() override;
    void CreePropAppli() override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    bool IsUseCAMI() const override { return true; }

    // ---- page output ----------------------------------------------------------------
    // Writes the table and every element up to its end (the end of the last
    // linked table for the head of a chain) into page IdxPHtm; Index and the
    // result are the index of the last element consumed.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    // The title and TABLE tag of the older layouts.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    void GetNomObjetJvs(QString& S) const override;
    // Fills the grid model; Index ends on the table end.
    int SetObjTableau(TObject* Sender, TLDVPageHTML* PHtm, int& Index, int IdxPageHTML);
    // The check that the table's obligatory questions are answered.
    void GenVerifTabOblig(TLDVPageHTML* PHtm, int IdxPageHTML);
    int GenTableauFlash(TLDVPageHTML* PHtm, int IdxPageHTML);
    int GenTableauSequentielHTML(TLDVPageHTML* PHtm, int IdxPageHTML);
    int GenTableauSurNbColonnes(TObject* Sender, TStringList& Corps, TLDVPageHTML* PHtm);
    int GenTableauCurseurs(TObject* Sender, TLDVPageHTML* PHtm, int IdxPageHTML);
    // ---- linked tables ---------------------------------------------------------------
    // The header row of every table of the chain; false when the table heads
    // no chain or no question wrote a header.
    bool GetColonneTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow) override;
    void GetTitresTableauLier(TObjTableauHTML& ObjTableau, int& ACol, bool& IsEntete, int& ARow);
    // One joint row: the head's element, then the current element of each
    // linked table.
    void GetLigneTableauLier(TObject* Sender, TLDVPageHTML* PHtm, int& ARow, int& ACol, TObjetDV* Element,
                             TObjTableauHTML& ObjTableau, int IdxPageHTML);
    void GenereRepartitionTableauLier(TLDVPageHTML* PHtm, int IdxPageHTML);
    // Answering the first answer of row k of the head allows row k of the
    // linked tables: links made for the generation, each also handed to
    // aListCtrl for the caller to remove afterwards.
    void GenereControleActivation(TListPageLiaison& ListPageLiaison, QList<TObject*>& aListCtrl) override;

    // ---- template layouts --------------------------------------------------------------
    // The grid model filled from the template's TABLE; the index of the
    // table end (the table's own without a document or a template).
    int GenTableauModele(TObject* Sender, TLDVPageHTML* PHtm, int IdxPageHTML);
    // The template repeated as often as the questions need, written straight
    // into the body; the index where the walk stopped.
    int GenTableauModeleSimple(TObject* Sender, TStringList& Corps, int IdxPageHTML, TLDVPageHTML* PHtm);

    // The check that the link destinations of the table (and of its chain)
    // are answered, for the obligatory-answer script; nothing for another
    // element or one without a document.
    static void GenJvsVerifTabObligLiaisons(TObjetDV& Element, TStringList& Liste);
    // The same for every table holding the destination of a compulsory link
    // of the page's list, each table once, in the order first met.
    static void GenJvsVerifTabObligPage(TLDVNode& Document, TLLiaisonQuest& Liens, QStringList& Lignes);

    // The title, in the bullet layout when the table has a valid bullet.
    QString GetTitreTableauHTML(bool AvecSuite);
    TObjTableauHTML& ObjTableau() { return FObjTableau; }
    // The rows' answer-count controls become a page variable checked on submit.
    static void InitControlesTableau(TDVDebTableau& Tableau, TLDVPageHTML* PHtm, int IdxPageHTML);

    // ---- what a question row reads of its table ---------------------------------
    int NbColonnesTableau() override;
    bool CouleurColonneTableau(int NoCol, TColor& Couleur) const override;
    bool LibelleLigneADroiteTableau() const override { return LibelleLigneADroite; }
    int AlignementLibelleLigne() const override { return static_cast<int>(LibelleLigneAlignement); }
    const TFont* PoliceLigneTableau() const override { return FontLigneParDefaut ? nullptr : &FontLigne; }
    bool EstLieAvecSuivant() const override { return FLierAvec != nullptr; }
    bool EstLieAvecPrecedent() const override { return FLieAvecLeTabPrec; }
    QString ConditionColonneHTML(int NoCol) override;

    QList<TObjetDV*>& GetListeElementsTableau() override;
    TLControleRepTableau& ControlesRepXML() override { return *FControleRep; }
    // The table's background picture.
    QString FichierImageElement() const override { return ImgFichierTab; }

    // ---- tests on the elements of the table -----------------------------------
    // At least one question, every question a choice question; the choice
    // questions appended to ListeQuali when given (emptied when false).
    bool IsTableauQuali(QList<TObjetDV*>* ListeQuali = nullptr);
    // The same with numeric questions.
    bool IsTableauNumerique(QList<TObjetDV*>* ListeQuanti = nullptr);
    TObjetDV* FirstQuali() const { return FFirstQuali; }
    // A table of choice questions whose first one is a cursor.
    bool IsUseCurseurHTML();
    // A numeric question of the table takes its value with a scroll bar.
    bool IsUseBarreDefilementHTML();
    // The elements of the table that take a place in its grid; answers only
    // with AvecReponse.
    void GetElementsVisibleHTML(QList<TObjetDV*>& ListObj, bool AvecReponse) override;
    // Rows: the elements of the table that are neither answers nor its end.
    int NbLignes();

    // ---- accessors with behaviour --------------------------------------------------
    // The element's label; setting it also sets the field name.
    QString TitreTab() const { return Libelle(); }
    void SetTitreTab(const QString& Value);
    // Resolved through the document.
    QString FichierModele() const;
    void SetFichierModele(const QString& Value) { FFichierModele = Value; }
    QString ImageSeparation() const;
    void SetImageSeparation(const QString& Value) { FImageSeparation = Value; }
    // The active language's translation when the document translates.
    QString TitrePremierTableauLie() const;
    void SetTitrePremierTableauLie(const QString& Value) { FTitrePremierTableauLie = Value; }
    TObjetDV* LierAvec() const override { return FLierAvec; }
    bool LieAvecLeTabPrec() const override { return FLieAvecLeTabPrec; }
    void SetLieAvecLeTabPrec(bool Value) { FLieAvecLeTabPrec = Value; }
    qint32 IdxValeurRepartitionQuestion() const { return FIdxValeurRepartitionQuestion; }
    void SetIdxValeurRepartitionQuestion(qint32 Value) { FIdxValeurRepartitionQuestion = Value; }

    TLColHTML& LColHTML() { return FLColHTML; }
    const TLColHTML& LColHTML() const { return FLColHTML; }
    TLControleRepTableau& ControleRep() { return *FControleRep; }
    TLAffCondItemCol& AffCondCol() { return *FAffCondCol; }
    TLObjPropFlash& PropFlash() { return *FPropFlash; }
    TObjLangue& TitrePremierTableauLieTrad() { return FTitrePremierTableauLieTrad; }
    const TObjLangue& TitrePremierTableauLieTrad() const { return FTitrePremierTableauLieTrad; }

    // ---- plain settings ----------------------------------------------------------------
    bool CheckTTab = false;
    qint32 TailleTableau = 0;
    bool IsUniteLargTableauPixel = false;
    bool checBordure = false;
    qint32 Bordure = 1;
    bool checImgTab = false;
    QString ImgFichierTab;
    TColor CouleurFondTab = 0x80FFFF;
    bool UseCouleurFondTab = false;
    qint32 CellSpacing = 2;
    qint32 CellPadding = 1;
    bool UseFichierModele = false;
    bool UseSurNbColonne = false;
    qint32 SurNbColonne = 0;
    bool UseLigneSeparation = true;
    bool UseImageSeparation = false;
    TColor LigneSeparationColor = 0;
    qint32 LigneSeparationHauteur = 1;
    TFont FontLigne;
    TFont FontColonne;
    bool FontLigneParDefaut = true;
    bool FontColonneParDefaut = true;
    bool InversionLigneColonne = false;
    TAffichageTableau FormatTableau = TAffichageTableau::atNormal;
    TStringList TexteSemantique;
    TListInt TitreColonneVisible;
    TStringList TexteGraphique;
    TStringList ImageGraphique;
    bool AfficherImage = false;
    bool JuxtapositionTableaux = false;
    TColor CouleurLignePaire = 0xFFFFFF;
    TColor CouleurLigneImpaire = 0xFFFFFF;
    TColor CouleurTitre = 0;
    bool TransparenceLigne = false;
    TDVSTypeSaisieTableau AffichageSaisie = TDVSTypeSaisieTableau::tsNormal;
    bool Rotation = false;
    bool UseCouleurLigne = false;
    // The table's own header colour (the element has one of the same name).
    bool UseCouleurEnteteHTMLTab = false;
    TColor CouleurEnteteHTMLTab = 0xFFFFFF;
    bool UseRepartition = false;
    double ValeurRepartition = 100.0;
    QString UniteRepartition;
    bool UseValeurRepartitionQuestion = false;
    bool IsActivationLigne = false;
    bool UseFlash = false;
    QString ModeleFlash;
    TTypePresQuali PresentationTab = TTypePresQuali::tqTabFlash;
    bool LibelleLigneADroite = false;
    TPosTxt LibelleLigneAlignement = TPosTxt::tsLeft;
    bool UseAutomaticCurseurHTML = false;
    TTypeTriChaine TypeTriCol = TTypeTriChaine::ttcNone;
    qint32 TriCol = -1; // 1-based column
    bool NouveauHTML = false;

private:
    void InitRotationTri();
    void AjouteLigneSeparation(TObjTableauHTML& Modele, int& ACol, bool AvecTitre, int& ARow);
    void AjouteLigneRotation(const QString& Id);
    void AjouteElementTri(const QString& IdLigne, const QString& IdColonne);
    void AjouteColonnePuce(TObjTableauHTML& Modele);
    void AppliqueAttributsTableau(TObjTableauHTML& Modele) const;
    void AjouteTableLineColor(TDVPageHTML& Page) const;
    void AjouteRotationPage(TLDVPageHTML* PHtm, TDVPageHTML* Page);
    // Registers the constant sum of the table with the page; the running
    // total cell is written only with a model.
    void GenRepartitionTableau(TObjTableauHTML* Modele, int& ARow, TDVPageHTML* Page, bool Enregistre = true);
    int SetObjTableauLie(TLDVPageHTML* PHtm, int& Index, int IdxPageHTML);
    bool IsModeleUtilisable() const;
    int SetObjTableauModeleLie(TLDVPageHTML* PHtm, int IdxPageHTML);
    static void InitCellulesEntete(TDVDebTableau& T, TObjTableauHTML& ObjTableau, int& ARow, int& ACol);
    // The end of the last table of the chain.
    int IndexFinChaine() const;
    int GenTableauAncien(TObject* Sender, TLDVPageHTML* PHtm, int IdxPageHTML);
    void GenLigneSeparationHTML(TStringList& TSL, int NbCol, bool AvecTR, const TObjetDV* Courant) const;
    QString BulleInformation(bool Sortie) const;
    void EcritFichierFlash(const QString& Fichier, const QList<TObjetDV*>& Questions);
    TLDVNode* Document() const;
    int IndexFin() const;

    QList<int> FTmpLigneTableau; // absolute indexes of each table's current row
    QString FStrRotation;
    QString FStrElementTri;
    TObjTableauHTML FObjTableau;

    // The elements between this start and the next table end.
    void CollecteElements();
    bool IsTableauDeClasse(const QString& Classe, QList<TObjetDV*>* Liste);

    bool FLieAvecLeTabPrec = false;
    TObjetDV* FLierAvec = nullptr; // set by the walk, never stored
    QString FFichierModele;
    QString FImageSeparation;
    QString FTitrePremierTableauLie;
    qint32 FIdxValeurRepartitionQuestion = -1; // absolute index
    TLColHTML FLColHTML;
    std::unique_ptr<TLControleRepTableau> FControleRep;
    std::unique_ptr<TLAffCondItemCol> FAffCondCol;
    std::unique_ptr<TLObjPropFlash> FPropFlash;
    TObjLangue FTitrePremierTableauLieTrad;
    std::unique_ptr<QList<TObjetDV*>> FListeElementsTableau; // made on first read
    QList<TObjetDV*> FListLignes;
    bool FListLignesFaite = false;
    QList<TObjetDV*> FListObj;
    TObjetDV* FFirstQuali = nullptr;
};
