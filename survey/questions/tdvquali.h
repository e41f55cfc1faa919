#pragma once
// The closed-choice question of the survey document. Its answers are its
// child elements (`TDVReponse`), the last one an empty answer that is never
// shown: a question has one real answer fewer than children. It maps to a
// classic closed question.
#include "base/tlist2int.h"
#include "platform/tstringlist.h"
#include "survey/model/iproprietesvultar.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/trepconditem.h"
#include "survey/questions/typesquestions.h"

#include <memory>

class TDVPropCurseur;
class T_TagParser;
class TDVPageHTML;
class TLObjPropFlash;
class TDVReponse;
class TvultarQuali;

// How a choice question is drawn in a page: numbered, bulleted or plain
// boxes, drop-down lists, or one of the widgets. Paper forms and touch entry
// read it too.
enum class TTypePresListe : quint8 {
    tqNum,
    tqPuce,
    tqNone,
    tqListeOption,
    tqPresCurseur,
    tqPresImageMAP,
    tqPresFlash,
    tqPresOrdonneeFlash,
    tqPresOrdonneeHTML,
    tqPresSelectHTML,
    tqPresCAMI
};

class TDVQuali : public TObjetDVBase, public IQuestionQuali, public IRepQualiVultar
{
public:
    DECLARE_CLASS_NAME(TDVQuali, TObjetDVBase)
    explicit TDVQuali(TObject* AOwner);
    ~TDVQuali() override;

    // ---- the common shape of question elements ---------------------------------
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    // The largest possible total: the NbReponses highest answer scores.
    double GetTotal() const override;
    // Under mean, highest and lowest the best single score: the best answer
    // given alone scores it, no answer adds nothing.
    double GetTotalPage() const override;
    // "Q%dR%d", the box of the source value, when several answers are
    // allowed; the single answer's field "Q%dR1" otherwise.
    QString GetNomChampJvsControle(const TVariant& ValSrce) const override;
    TStringList& GetInformations() override;
    QString GetTypeObjet() const override;
    // More answers than a classic closed question keeps.
    QString MotifPerteVultar() const override;
    TVultarQuestion* GetVultarQuestion() const override;
    bool SetVultarQuestion(TVultarQuestion* TVQ) override;
    void Init(const QString& Fld) override;
    void GetFichierAttached(TStringList& TSL) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    int MajDesElements(TInfoObjetDV& IODV) override;
    int ChangeLangueReference(qint32 LangueID) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    QString GetNamesHTMLToTest() const override;
    void CreePropAppli() override;
    TPlaceTxt GetVAlignLibelle() const override;
    using TObjetDVBase::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    int GetNbCol() const override;
    void GetListChampsBase(TLFieldMPS& Fields) override;
    bool GetIsMetaDataExists() const override;
    // The question's metadata, then those of each answer that carries some.
    void AssignMetaDatasTo(TVultarMetaDataDefine& Define) override;
    bool IsObligatoire() const override;
    void SetIsObligatoire(bool Value) override;

    // ---- page output ------------------------------------------------------------------
    TTypePresListe GetTypePresent() const;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    // The page references and working lists live for this one output.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LNS, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm) override;
    // The box of answer `Index` (0-based) of the box kinds, with its label
    // when asked; nothing for the other kinds.
    void GetReponseHtml(TObject* Sender, TStringList& TSL, bool WithLabel, int Index);
    // The row of answer labels a table of questions shows as column heads.
    void GetReponseHtml(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
    void GetReponseHtml(TObject* Sender, TStringList& TSL) { GetReponseHtml(Sender, TSL, true, true); }
    void GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
    void GetCelluleTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow) override;
    bool GetColonneTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow) override;
    QString GetHiddenName() const;
    QString GetHiddenNameForCaseUnicWithModel() override;
    QString GetHiddenNameForCaseOrdonneeWithModel(int NoReponse) const;
    // The label of the answer at `NoReponse` (0-based) in its font, one line.
    void GetLibelleReponse(TStringList& TSL, int NoReponse) const;
    // One box of the ordered grid: answer `Index` (0-based) at rank `Rang`.
    QString GetCaseHTMLOrdonnees(int Index, int Rang);
    QString GetCSSImageMAPClass() const;
    QString GetCSSImageMAP() const;
    QString GetHiddenNameHTML() override;
    QString GetReponseHtmlUne(int Index) override;

    // ---- answers -------------------------------------------------------------------
    // Child count - 1: the trailing empty answer is not one.
    qint32 NbReponsesReelles() const override { return qMax(0, Count() - 1); }
    // Rebuilt when the document is marked modified or the list is empty.
    TLRepCond& RepConditions();
    bool UseRepConditions() { return RepConditions().Count() > 0; }

    // ---- properties with behaviour ---------------------------------------------------
    // tqImageMAP while the question is an image map.
    TTypePresQuali Presentation() const;
    TTypePresQuali PresentationStockee() const { return FPresentation; }
    // Also makes the question an image map, or not.
    void SetPresentation(TTypePresQuali Value);
    bool Expanded() const override { return FExpanded; }
    // The caption state ("-" or "+") and the answers' visibility follow.
    void SetExpanded(bool Value);
    TTypeRepQuali RepQuali() const override { return FRepQuali; }
    void SetRepQuali(TTypeRepQuali Value) override { FRepQuali = Value; }
    bool IsCurseur() const override;
    quint8 NumeroPresentation() const override { return static_cast<quint8>(Presentation()); }
    bool UseModeleCaseCochee() const override { return !ModeleCaseChecked().isEmpty(); }
    qint32 QuestionOuverteParDerniereReponse() const override
    {
        return FIsQuestLiaisEnrichit ? FQuestLiaisEnrichit : 0;
    }
    bool IsOrdonnee() const override { return FOrdonnee; }
    bool ListeFichierTexte() const override { return FUseFichierTexte; }
    // How many answers the question takes, as data entry takes them: all
    // its answers when it takes any number (the count it keeps then bounds
    // nothing), else its limit. Every count a page holds is this one.
    qint32 NbReponsesQuali() const override;
    QString JvsMinReponse() const override;
    bool UseModeleCaseVide() const override;
    qint32 EcartCaseLibelle() const override { return FLargeurEntreCaseEtLibelle; }
    qint32 RepCocheToutes() const override { return FUseCheckInclusion ? FRepCheckInclusion : -1; }
    qint32 RepExclutToutes() const override { return FUseCheckExclusion ? FRepCheckExclusion : -1; }
    bool IsCaseACocher() const;
    bool IsQualiFlash() const;
    bool IsModeleOrdonneeHTML() const { return Presentation() == TTypePresQuali::tqOrdonneeHTML; }
    bool IsSelectByHTML() const { return Presentation() == TTypePresQuali::tqSelectRepByHTML; }
    // Resolved through the document.
    QString FichierModele() const;
    void SetFichierModele(const QString& Value) { FFichierModele = Value; }
    QString FichierTexte() const;
    void SetFichierTexte(const QString& Value) { FFichierTexte = Value; }
    QString ModeleFlash() const;
    void SetModeleFlash(const QString& Value) { FModeleFlash = Value; }
    // Resolved against the folder of the document's file.
    QString ImageCurseurVertical() const { return ResoutImage(FImageCurseurVertical); }
    void SetImageCurseurVertical(const QString& Value) { FImageCurseurVertical = Value; }
    QString ImageCurseurHorizontal() const override { return ResoutImage(FImageCurseurHorizontal); }
    void SetImageCurseurHorizontal(const QString& Value) { FImageCurseurHorizontal = Value; }
    QString ImageBoutonCurseurH() const { return ResoutImage(FImageBoutonCurseurH); }
    void SetImageBoutonCurseurH(const QString& Value) { FImageBoutonCurseurH = Value; }
    QString ImageBoutonCurseurV() const { return ResoutImage(FImageBoutonCurseurV); }
    void SetImageBoutonCurseurV(const QString& Value) { FImageBoutonCurseurV = Value; }
    QString ImagesCaseChecked() const { return ResoutImage(FImagesCaseChecked); }
    void SetImagesCaseChecked(const QString& Value) { FImagesCaseChecked = Value; }
    QString ImagesCaseEmpty() const { return ResoutImage(FImagesCaseEmpty); }
    void SetImagesCaseEmpty(const QString& Value) { FImagesCaseEmpty = Value; }
    QString ImagesCaseDisabled() const { return ResoutImage(FImagesCaseDisabled); }
    void SetImagesCaseDisabled(const QString& Value) { FImagesCaseDisabled = Value; }
    // The box pictures the pages use: the question's own when it asks for
    // them, else the document's model for single or multiple boxes, else none.
    QString ModeleCaseChecked() const;
    QString ModeleCaseUnchecked() const;
    QString ModeleCaseDisabled() const;
    // The first cursor picture with "0" in place of its last letter
    // ("pos3.gif" gives "pos0.gif") when that file exists, else the first
    // picture as stored; empty without pictures.
    QString ImageCurseurRepos() const;

    // ---- plain properties ---------------------------------------------------------------
    bool UseCouleurLigneHTML() const { return FUseCouleurLigneHTML; }
    void SetUseCouleurLigneHTML(bool Value) { FUseCouleurLigneHTML = Value; }
    TColor CouleurImpaireHTML() const { return FCouleurImpaireHTML; }
    void SetCouleurImpaireHTML(TColor Value) { FCouleurImpaireHTML = Value; }
    TColor CouleurPaireHTML() const { return FCouleurPaireHTML; }
    void SetCouleurPaireHTML(TColor Value) { FCouleurPaireHTML = Value; }
    bool UseCheckExclusion() const { return FUseCheckExclusion; }
    void SetUseCheckExclusion(bool Value) { FUseCheckExclusion = Value; }
    bool UseCheckInclusion() const { return FUseCheckInclusion; }
    void SetUseCheckInclusion(bool Value) { FUseCheckInclusion = Value; }
    qint32 RepCheckExclusion() const { return FRepCheckExclusion; }
    void SetRepCheckExclusion(qint32 Value) { FRepCheckExclusion = Value; }
    qint32 RepCheckInclusion() const { return FRepCheckInclusion; }
    void SetRepCheckInclusion(qint32 Value) { FRepCheckInclusion = Value; }
    bool UseValeurCurseurDecroissant() const { return FUseValeurCurseurDecroissant; }
    void SetUseValeurCurseurDecroissant(bool Value) { FUseValeurCurseurDecroissant = Value; }
    bool UseLargeurColonne() const { return FUseLargeurColonne; }
    void SetUseLargeurColonne(bool Value) { FUseLargeurColonne = Value; }
    qint32 LargeurColonne() const { return FLargeurColonne; }
    void SetLargeurColonne(qint32 Value) { FLargeurColonne = Value; }
    TLObjPropFlash& PropFlash() { return *FPropFlash; }
    const TLObjPropFlash& PropFlash() const { return *FPropFlash; }
    bool UseClickImageToSelect() const { return FUseClickImageToSelect; }
    void SetUseClickImageToSelect(bool Value) { FUseClickImageToSelect = Value; }
    bool IsValeurDefaut() const { return FIsValeurDefaut; }
    void SetIsValeurDefaut(bool Value) { FIsValeurDefaut = Value; }
    const QString& ValeurDefaut() const { return FValeurDefaut; }
    void SetValeurDefaut(const QString& Value) { FValeurDefaut = Value; }
    qint32 RowHeight() const { return FRowHeight; }
    void SetRowHeight(qint32 Value) { FRowHeight = Value; }
    bool UseImagesCasePerso() const { return FUseImagesCasePerso; }
    void SetUseImagesCasePerso(bool Value) { FUseImagesCasePerso = Value; }
    bool UseImagesCase() const { return FUseImagesCase; }
    void SetUseImagesCase(bool Value) { FUseImagesCase = Value; }
    qint32 LargeurImageDef() const { return FLargeurImageDef; }
    void SetLargeurImageDef(qint32 Value) { FLargeurImageDef = Value; }
    qint32 HauteurImageDef() const { return FHauteurImageDef; }
    void SetHauteurImageDef(qint32 Value) { FHauteurImageDef = Value; }
    qint32 LargeurEntreCaseEtLibelle() const { return FLargeurEntreCaseEtLibelle; }
    void SetLargeurEntreCaseEtLibelle(qint32 Value) { FLargeurEntreCaseEtLibelle = Value; }
    qint32 EcartInterReponse() const { return FEcartInterReponse; }
    void SetEcartInterReponse(qint32 Value) { FEcartInterReponse = Value; }
    bool UseEcartInterReponse() const { return FUseEcartInterReponse; }
    void SetUseEcartInterReponse(bool Value) { FUseEcartInterReponse = Value; }
    const QString& ImageMAPRepCSS() const { return FImageMAPRepCSS; }
    void SetImageMAPRepCSS(const QString& Value) { FImageMAPRepCSS = Value; }
    TDVPropCurseur& PropCurseur() { return *FPropCurseur; }
    const TDVPropCurseur& PropCurseur() const { return *FPropCurseur; }
    qint32 ProportionAffichageImage() const { return FProportionAffichageImage; }
    void SetProportionAffichageImage(qint32 Value) { FProportionAffichageImage = Value; }
    const QString& FichierMapping() const { return FFichierMapping; }
    void SetFichierMapping(const QString& Value) { FFichierMapping = Value; }
    TStringList& ZoneMapping() { return *FZoneMapping; }
    const TStringList& ZoneMapping() const { return *FZoneMapping; }
    bool IsMapping() const { return FIsMapping; }
    void SetIsMapping(bool Value) { FIsMapping = Value; }
    bool UseFichierTexte() const { return FUseFichierTexte; }
    void SetUseFichierTexte(bool Value) { FUseFichierTexte = Value; }
    qint32 Jauge() const { return FJauge; }
    void SetJauge(qint32 Value) { FJauge = Value; }
    bool Enrichissable() const { return FEnrichissable; }
    void SetEnrichissable(bool Value) { FEnrichissable = Value; }
    bool Ordonnee() const { return FOrdonnee; }
    void SetOrdonnee(bool Value) { FOrdonnee = Value; }
    bool Classement() const { return FClassement; }
    void SetClassement(bool Value) { FClassement = Value; }
    bool Rotation() const { return FRotation; }
    void SetRotation(bool Value) { FRotation = Value; }
    qint32 QuestLiaisEnrichit() const { return FQuestLiaisEnrichit; }
    void SetQuestLiaisEnrichit(qint32 Value) { FQuestLiaisEnrichit = Value; }
    bool IsQuestLiaisEnrichit() const override { return FIsQuestLiaisEnrichit; }
    void SetIsQuestLiaisEnrichit(bool Value) { FIsQuestLiaisEnrichit = Value; }
    qint32 MinReponse() const { return FMinReponse; }
    void SetMinReponse(qint32 Value) { FMinReponse = Value; }
    TTypeDePuce TypeDePuce() const { return FTypeDePuce; }
    void SetTypeDePuce(TTypeDePuce Value) { FTypeDePuce = Value; }
    bool UseFichierModele() const { return FUseFichierModele; }
    void SetUseFichierModele(bool Value) { FUseFichierModele = Value; }
    bool RepEnPlusieursColonne() const { return FRepEnPlusieursColonne; }
    void SetRepEnPlusieursColonne(bool Value) { FRepEnPlusieursColonne = Value; }
    qint32 NbrColonne() const { return FNbrColonne; }
    void SetNbrColonne(qint32 Value) { FNbrColonne = Value; }
    TDVSTypeDeScore TypeDeScore() const { return FTypeDeScore; }
    void SetTypeDeScore(TDVSTypeDeScore Value) { FTypeDeScore = Value; }
    // Gives a classic closed question the score mode the page totals this
    // element by, as the question's rule (`TypeCalcul`: the sum, the mean,
    // the highest, the lowest; all or nothing by `ToutOuRien`). One answer
    // without a score keeps no score (TvultarQuali::GetScore).
    void DonneModeScore(TvultarQuali& Question) const;
    qint32 NbReponses() const { return FNbReponses; }
    void SetNbReponses(qint32 Value) { FNbReponses = Value; }
    bool Horizontal() const { return FHorizontal; }
    void SetHorizontal(bool Value) { FHorizontal = Value; }
    bool IsEnHaut() const { return FIsEnHaut; }
    void SetIsEnHaut(bool Value) { FIsEnHaut = Value; }
    bool IsVertical() const { return FIsVertical; }
    void SetIsVertical(bool Value) { FIsVertical = Value; }
    bool IsADroite() const { return FIsADroite; }
    void SetIsADroite(bool Value) { FIsADroite = Value; }
    TStringList& Curseurs() { return *FCurseurs; }
    const TStringList& Curseurs() const { return *FCurseurs; }
    bool Obligatoire() const { return IsObligatoire(); }

    bool InTableauHTML = false;

protected:
    QString ResoutImage(const QString& Nom) const;

    std::unique_ptr<TLRepCond> FRepConditions;
    bool FUseCouleurLigneHTML = false;
    TColor FCouleurImpaireHTML = 0xFFFFFF;
    TColor FCouleurPaireHTML = 0xFFFFFF;
    bool FUseCheckExclusion = false;
    bool FUseCheckInclusion = false;
    qint32 FRepCheckExclusion = -1; // 1-based answer number
    qint32 FRepCheckInclusion = -1; // 1-based answer number
    bool FUseValeurCurseurDecroissant = true;
    bool FUseLargeurColonne = false;
    qint32 FLargeurColonne = 0; // pixels
    QString FModeleFlash;
    std::unique_ptr<TLObjPropFlash> FPropFlash;
    bool FUseClickImageToSelect = false;
    bool FIsValeurDefaut = false;
    QString FValeurDefaut;
    qint32 FRowHeight = 0; // pixels; below 1: free
    QString FImagesCaseChecked;
    QString FImagesCaseEmpty;
    QString FImagesCaseDisabled;
    bool FUseImagesCasePerso = false;
    bool FUseImagesCase = false;
    qint32 FLargeurImageDef = 80;
    qint32 FHauteurImageDef = 0;
    qint32 FLargeurEntreCaseEtLibelle = -1;
    qint32 FEcartInterReponse = 5; // pixels
    bool FUseEcartInterReponse = false;
    QString FImageMAPRepCSS;
    std::unique_ptr<TDVPropCurseur> FPropCurseur;
    qint32 FProportionAffichageImage = 100; // percent
    bool FInTableau = false;
    QString FStrFctOnlyOrExclude;
    QString FStrRotation;
    QString FFichierMapping;
    std::unique_ptr<TStringList> FZoneMapping;
    bool FIsMapping = false;
    bool FUseFichierTexte = false;
    QString FFichierTexte;
    qint32 FJauge = -1;
    bool FEnrichissable = false;
    bool FOrdonnee = false;
    bool FClassement = false;
    bool FRotation = false;
    qint32 FQuestLiaisEnrichit = -1; // classic question number
    bool FIsQuestLiaisEnrichit = false;
    qint32 FMinReponse = 1;
    TTypeDePuce FTypeDePuce = TTypeDePuce::tpDisc;
    bool FUseFichierModele = false;
    QString FFichierModele;
    bool FRepEnPlusieursColonne = false;
    qint32 FNbrColonne = 1;
    TDVSTypeDeScore FTypeDeScore = TDVSTypeDeScore::tsSomme;
    bool FObligatoire = false;
    qint32 FNbReponses = 1;
    bool FHorizontal = false;
    TTypePresQuali FPresentation = TTypePresQuali::tqCocheNoPuceGauche;
    TTypeRepQuali FRepQuali = TTypeRepQuali::tqUneSeule;
    bool FExpanded = false;
    bool FIsEnHaut = false;
    bool FIsVertical = false;
    bool FIsADroite = true;
    QString FImageCurseurVertical;
    QString FImageCurseurHorizontal;
    std::unique_ptr<TStringList> FCurseurs;
    QString FImageBoutonCurseurH;
    QString FImageBoutonCurseurV;
    std::unique_ptr<TList2Int> FTmpList2IntIndex;

private:
    // ---- page output helpers --------------------------------------------------------
    bool PlusieursReponses() const { return FRepQuali != TTypeRepQuali::tqUneSeule; }
    bool ScriptActif() const;
    TDVPageHTML* PageEnCours() const;
    QString LibelleReponseHTML(int Index) const;
    // The box of answer `Index` (0-based); `Kind` decides the side and the
    // number, a non-box kind being drawn as plain boxes.
    QString Case(int Index, bool AvecLibelle, TTypePresQuali Kind, bool AvecNumero = true);
    // Answer `Index` takes part in the rotation; `SansInclusExclu` also
    // leaves out the inclusive and exclusive answers.
    bool DansRotation(int Index, bool SansInclusExclu) const;
    bool AvecControle(int Index) const;
    void AjouteRotation(const QString& Id);
    void AjouteControle(const QString& Id, int NoReponse);
    void EcritRotationEtControles(bool SeulementSiControles = false);
    QString ImageReponse(int Index, int Position);
    int EcartReponses(bool Vertical) const;
    // The source index of the page link this question starts; -1.
    int SourceLiaison() const;
    void EcritCachesSansVoir(TStringList& TSL);
    void EcritListesCases(TStringList& TSL, TTypePresListe Code);
    void EcritReponse(TStringList& TSL, int Index, TTypePresListe Code, bool Horizontal, bool Colonnes);
    void EcritListesDeroulantes(TStringList& TSL);
    void EcritListeFichierTexte(TStringList& TSL);
    void EcritScriptCases(TDVPageHTML& Page);
    void EcritModele(TStringList& TSL);
    // The image map's hint rule, once per page.
    void AjouteStyleImageMap(TDVPageHTML& Page);
    void EcritCurseur(TStringList& TSL);
    void EcritImageMap(TStringList& TSL);
    void EcritFlash(TStringList& TSL, bool Ordonne);
    void EcritGrilleOrdonnee(TStringList& TSL);
    void EcritCartesMobiles(TStringList& TSL);
    void EcritOrdonneeHTML(TStringList& TSL);
    void EcritSelectionHTML(TStringList& TSL);
    // The answer blocks of a selection template and their script line.
    void EcritBlocsSelection(T_TagParser& Parser, bool Multiple, bool Ordonne, const QString& Evenement);
    // The same blocks dealt into the columns of a grid.
    void EcritGrilleSelection(T_TagParser& Parser, bool Multiple, bool Ordonne, const QString& Evenement);

    void LitReponsesAnciennes(TStream& Flx);
    // The Flash data of the question beside the document: "flash_<absolute
    // index>.xml"; empty without a document.
    QString FichierDonneesFlash() const;
    // The background picture, then each item's main and detail pictures.
    QStringList ImagesFlash() const;
    // The question's picture and the answers' pictures shown by their media.
    QStringList ImagesMultimedia() const;
    QStringList ImagesReponsesMultimedia() const;
    QString QuestionImageMultimedia() const;
    QString ModeleCase(int Etat) const;
    void LitChamps(TStream& Flx);
};

// A choice question that a page generator writes with its own pair list.
class TDVQualiTheme : public TDVQuali
{
public:
    DECLARE_CLASS_NAME(TDVQualiTheme, TDVQuali)
    using TDVQuali::TDVQuali;
    // Set by the page generators before they write the question; not owned
    // and never read by the class itself.
    TList2Int* TLI = nullptr;
    // Also leaves the chosen answers in a cookie.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LNS, bool InTableau, int& Index) override;
};

// The minimum answer count a page script checks: "null" unless the element
// is a choice question of several answers whose MinReponse is above 1, then
// the smaller of MinReponse and NbReponses.
QString GetJvsMinReponse(const TObjetDV* Question);
