#pragma once
// The pages of one generation and the parts every page shares (head, title,
// form opening, header, footer, end of document), with the output settings.
// `GenereHTML` writes the files: one per page, optionally one for the whole
// document, the start and end pages and the external script file. A page is
// poured into an HTML template (its own, else the document's model) at the
// place of a "[]" marker, or written plainly from the shared parts when the
// template has none.
//
// Like its pages, the list is a record that the document and its elements
// fill: shared parts and settings are public members named like the
// properties.
#include "platform/tcolor.h"
#include "platform/tobject.h"
#include "platform/tobjectlist.h"
#include "platform/tstringlist.h"
#include "survey/model/tdvpagehtml.h"

#include <functional>
#include <QString>

class TDVElementsApercu;
class TListInt;
class TObjetDV;
class T_TagParser;

class TLDVPageHTML : public TObject
{
public:
    // Fired before each page is written, with the page (1-based) and the
    // page count.
    using TOnCreatePageHTML = std::function<void(TLDVPageHTML& Sender, int Page, int Count)>;

    TLDVPageHTML();
    ~TLDVPageHTML() override;
    TLDVPageHTML(const TLDVPageHTML&) = delete;
    TLDVPageHTML& operator=(const TLDVPageHTML&) = delete;
    QString ClassName() const override { return QStringLiteral("TLDVPageHTML"); }

    // ---- the pages --------------------------------------------------------
    int Count() const { return FPages.Count(); }
    TDVPageHTML* GetItem(int Index) const { return FPages.Items(Index); }
    // The page takes the list's background colour and the list as parent.
    int Add(std::unique_ptr<TDVPageHTML> DVPage);
    void Delete(int Index) { FPages.Delete(Index); }
    void Clear() { FPages.Clear(); }
    // Shared parts emptied and settings back to their defaults.
    void Init();

    // ---- output -------------------------------------------------------------
    // Page <= 0: start and end pages and the external script first; -2 the
    // whole document only; -1 or 0 every page (and the whole document when
    // asked); 1..Count (at most 255) that page. False only without `Fichier`.
    bool GenereHTML(int Page, const TListInt* ListePage = nullptr);
    void GenereJavascriptExterne();
    // The companion character's page functions, one per event some page
    // uses.
    void GetJvsActionCompagnon(TStringList& TSL) const;
    bool IsVerifAvtSubmit() const;
    bool IsAnnulerPerso() const;
    // With an encoding naming UTF-8, every line trimmed.
    static void EncodeTexteHTML(TStringList& TSL, const QString& Encodage);
    void DoOnCreatePageHTML(int Page, int Count);
    static void GetMetaSansCache(TStringList& TSL);

    // ---- flags over the pages: true when any page has them -----------------
    bool UseCurseurs() const;
    bool UseBarreDefilement() const;
    bool UseCallRecalcul() const;
    bool UseTagCloud() const;
    bool UseTimer() const;
    bool UseUploadZone() const;
    bool UseImageMAP() const;
    bool UseInit_MapValues() const;
    bool UseEditModifValeur() const;
    bool IsSaveNumPageDansQuest() const;
    bool UseAfficheScore() const;
    bool UseFlash() const;
    bool UseListeSelectRepQuali() const;
    bool UseListPerso() const;
    bool UseEyeTracker() const;
    bool UseRepartition() const;
    bool UseSelectByHTML() const;
    bool UseAutoSubmit() const;
    bool UsePNG() const;
    bool UseClavierVirtuel() const;
    bool UseSequenceImage() const;
    bool UseTabHTML() const;
    bool UsePopupUpldImage() const;
    bool UseRangeDatePlanner() const;
    bool UseOrdonneHTML() const;
    bool UseAffichageConditionCalque() const;
    bool UseJvsFlash() const { return UseFlash() || UseEyeTracker(); }

    // ---- merged lists, rebuilt from the pages -------------------------------
    // Files in page order, each once (without case).
    const TStringList& FichierCSSInt();
    const TStringList& FichierJvsInt();
    const TStringList& TSLHTML();
    const TStringList& TSLJvs();
    const TStringList& Liste_PageBreak();
    // The pages' style rules merged per media, one STYLE block per media;
    // computed at first use and kept for the generation.
    const TStringList& FeuillesCSSInt();

    TObjetDV* SavePage() const { return FSavePage; }
    // Keeps only a page-save element.
    void SetSavePage(TObjetDV* Value);

    // ---- shared parts and settings ------------------------------------------
    qint32 PageCount = 0;
    bool IsQuestObligatoire = false;
    bool IsTestCondJvs = false;
    TStringList Entete;           // before each page body
    TStringList SeparateurDePage; // between the pages of one file
    TStringList Title;
    TStringList JavascriptsAndCSS;
    TStringList Body;
    TStringList EnteteHTML;  // HTML, HEAD, META
    TStringList Formulaire;  // form opening
    TStringList PiedDePage;  // after each page body
    TStringList FinDocument; // after the last body
    bool DocumentEntier = false;
    QString FichierHTML;
    QString ModeleHTML;
    QString TitreDoc; // replaces "[TITLE]"
    bool FctOnlyOrExclude = false;
    bool FctControlReponse = false;
    QString PageFin;
    QString PageAccueil;
    TStringList LstFichEditFin;     // name=value
    TStringList LstFichEditAcceuil; // name=value
    bool IsAImprimer = false;
    TStringList SeparateurDePageImpression;
    TObjetDV* Sommaire = nullptr;
    bool IsOnBeforeUnLoadPage = false;
    bool IsModEdition = false;
    TStringList JavasScriptExterne;
    QString NomFichierJavacript;
    bool IsEditionImpression = false;
    TStringList PagebreakHtm; // before printed content
    bool IsModApercuElements = false;
    TOnCreatePageHTML OnCreatePageHTML;
    TDVElementsApercu* ElementsApercu = nullptr; // the document's, not owned
    bool IsSimulation = false;
    bool UseGoogleAnalytics = false;
    QString GoogleAnalyticsScript;
    bool Ordonnees = false;
    bool UseCouleurLigne = false;
    bool Rotation = false;
    QString Charset;
    bool IsInit_AideSaisie = false;
    bool IsDocSubmit = false;
    bool IsADeployer = true;
    TStringList LstFichEditDVS; // name=value, applied to page templates
    TStringList VarGlobale;
    bool IsOnLoadPage = false;
    bool IsVerifTableau = false;
    bool IsGetPWD = false;
    bool IsCtrlGen = false;
    bool IsCtrlRep = false;
    QString Fichier; // nothing is written without it
    TColor BodyBackGround = 0x80FFFF;
    bool ParTheme = false;
    QString Comapgnon_HTML_IE;
    bool Compagnon = false;
    bool IsOnUnLoadPage = false;
    bool IsActionValidPage = false;
    bool IsActionOnLoadPage = false;
    bool IsActionOnUnLoadPage = false;
    QString NomCompagnon;
    QString FichierCompagnon;
    TStringList ModeleCSSCustomized;
    TStringList ZonesIdent;
    // The META entries written after HEAD in template mode; the page-script
    // library that makes them sits above this one, so the document gives the
    // text before generating.
    QString MetaEntete;

private:
    // The three pieces a template is cut into for the whole-document file.
    struct TModeleDecoupe
    {
        QString Tete;
        QString Corps;
        QString Queue;
    };

    bool AnyPage(bool TDVPageHTML::*flag) const;
    void RebuildMerged(TStringList& dest, TStringList TDVPageHTML::*liste, bool sansDoublon);
    QString NomFichierPage(int N) const;
    bool ChargeModele(const TDVPageHTML& page, TTagParserHTML& parser) const;
    bool IsModeModele(const TDVPageHTML& page) const;
    void GenerePageHTML(int N);
    void GenerePageModele(int N, TTagParserHTML& parser);
    void GenerePagePlain(int N, TStringList& lignes);
    void GenereDocumentEntier(const TListInt* ListePage);
    void GenereDocumentModele(const TListInt* ListePage, TStringList& lignes);
    void GenereDocumentPlain(const TListInt* ListePage, TStringList& lignes);
    bool DecoupeModele(int N, TModeleDecoupe& modele);
    // Whether the page belongs to the pages asked for (all without a list).
    static bool EstRetenue(const TDVPageHTML& page, const TListInt* ListePage);
    // The printed content of the generated pages in the zonePrint DIV.
    void AjoutePagesImprimees(const TListInt* ListePage, TStringList& lignes) const;
    void GenerePageExtreme(const QString& modele, const TStringList& fichiersEdites, const QString& suffixe);
    void AppliqueStylesPersonnalises(const QString& Model);
    void AjouteMarqueursEdition(T_TagParser& Parser) const;
    void AppliqueFichiersEdites(const TStringList& List, T_TagParser& Parser, bool Deploying) const;
    bool IsEditionDesign() const;
    void PrepareTete(T_TagParser& parser, int N, bool documentEntier);
    QString DivsDebutCorps(const TDVPageHTML& page) const;
    void AjouteDivsDebutCorps(const TDVPageHTML& page, TStringList& lignes) const;
    bool IsDernierePage(int N) const;

    TObjectList<TDVPageHTML> FPages;
    TObjetDV* FSavePage = nullptr;
    TStringList FFichierJvsInt;
    TStringList FFichierCSSInt;
    TStringList FFeuillesCSSInt;
    TStringList FTSLjvs;
    TStringList FTSLHTML;
    TStringList FListe_PageBreak;
};
