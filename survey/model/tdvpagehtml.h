#pragma once
// One page of a generation under construction: the elements of the page
// write their HTML into its body lines, their scripts into its script lines
// and their hidden fields into its hidden-field lines, and raise the flags
// that say which script libraries the page needs. The page list
// (`TLDVPageHTML`) assembles the files from it.
//
// The page is a record of the generation's state that many writers fill:
// its flags and lists are public members named like the properties.
#include "base/tlistint.h"
#include "base/ttagparserhtml.h"
#include "platform/tcolor.h"
#include "platform/tobject.h"
#include "platform/tstringlist.h"

#include <memory>
#include <QString>

class TDVHTMLProperties;
class TLDVPageHTML;
class TLDVStylesCSS;
class TListActionCompagnon;

class TDVPageHTML : public TObject
{
public:
    TDVPageHTML();
    ~TDVPageHTML() override;
    TDVPageHTML(const TDVPageHTML&) = delete;
    TDVPageHTML& operator=(const TDVPageHTML&) = delete;
    QString ClassName() const override { return QStringLiteral("TDVPageHTML"); }

    // Every flag and list of the source, the style rules, companion actions
    // and parsed template included, then the ids and names already used;
    // the body's position and size (and whether it is positioned) stay, and
    // so does the list the page belongs to.
    void Assign(const TDVPageHTML& Source);
    void AssIgnInfoInterne(const TDVPageHTML& Source);

    // An id or field name not used on this page yet, recorded as used: the
    // value itself, else "value_1", "value_2"... (compared without case).
    // After 50000 tries the last candidate comes back unrecorded.
    QString GetIdHTMLUnique(const QString& IdValue);
    QString GetNameHTMLUnique(const QString& Name);
    // Whether a hidden field of that name is already on the page.
    bool IsHiddenExists(const QString& Name) const;

    TLDVPageHTML* Parent() const { return FParent; }
    const TStringList& Liste_PageBreak() const { return FListe_PageBreak; }
    TStringList& Liste_PageBreak() { return FListe_PageBreak; }
    TLDVStylesCSS& StyleCSSInt() { return *FStyleCSSInt; }
    const TLDVStylesCSS& StyleCSSInt() const { return *FStyleCSSInt; }
    TListActionCompagnon& ListActionCompagnon() { return *FListActionCompagnon; }
    const TListActionCompagnon& ListActionCompagnon() const { return *FListActionCompagnon; }
    TDVHTMLProperties& CorpsHTMLProperties() { return *FCorpsHTMLProperties; }
    const TDVHTMLProperties& CorpsHTMLProperties() const { return *FCorpsHTMLProperties; }
    // The page's own template; empty when the page uses the document's model.
    TTagParserHTML& ParserHTMLDeLePage() { return FParserHTMLDeLePage; }
    const TTagParserHTML& ParserHTMLDeLePage() const { return FParserHTMLDeLePage; }
    bool UseVerifBornes() const { return JvsVerifBornes.Count() > 0; }

    TStringList ListeFctControlReponse;
    bool UseBarredeDefilement = false;
    TStringList FichierJvsInt;
    TStringList FichierCSSInt;
    bool UseCurseurs = false;
    bool UseImageMAP = false;
    qint32 NoPage = 0; // 1-based, as shown to the respondent
    // The plain writer wraps the page in the shared form parts, in BODY.
    bool Form = true;
    bool Body = true;
    // The plain writer adds the document title on page 1.
    bool Titre = false;
    TColor BodyBackGround = 0x80FFFF;
    bool IsGenereHTML = true;
    bool UseBodyBackGround = false;
    TStringList ListeFctOnlyOrExclude;
    bool UseEditModifValeur = false;
    bool IsSaveNumPageDansQuest = false;
    qint32 SaveNumPageDansQuest = 0;
    bool UseAfficheScore = false;
    TListInt ListeAfficheScore;
    QString ModeleHTMLDeLaPage;
    bool UseFlash = false;
    TStringList ListeInit_Flash;
    bool UseListeInit_Perso = false;
    TStringList ListeInit_Perso;
    bool UseEyeTracker = false;
    bool UseRepartition = false;
    bool UseAutoSubmit = false;
    bool UsePNG = false;
    bool UseClavierVirtuel = false;
    bool UseSequenceImage = false;
    TStringList ListeSequenceImage;
    bool UseRangeDatePlanner = false;
    bool UseOrdonneHTML = false;
    TStringList JvsVerifBornes;
    bool UseAffichageConditionCalque = false;
    bool IsAbsolute = false; // the body goes into a positioned DIV
    bool UseTabHTML = false;
    TStringList ListeInit_TabHTML;
    bool UsePopupUpldImage = false;
    bool UseUploadZone = false;
    TStringList ListeInit_CallRecalcul;
    bool UseCallRecalcul = false;
    TStringList ListeInit_Init_OrdValues;
    bool UseInit_MapValues = false;
    bool UseSelectByHTML = false;
    bool UseTagCloud = false;
    TStringList ListeInit_TagCloud;
    TStringList ListeSelectRepQuali;
    bool UseListeSelectRepQuali = false;
    TStringList ListeInit_Map;
    bool UseTimer = false;
    qint32 TimeMS = 0; // milliseconds
    TStringList ListeRotations;
    TStringList ListeTableCouleurLigne;

    TStringList TSLHiddenName; // hidden INPUT tags
    TStringList TSLOblig;      // obligatory-question lines
    TStringList CorpsHTML;     // body lines
    TStringList Jvs;           // script lines

private:
    friend class TLDVPageHTML;
    static QString NomUnique(TStringList& utilises, const QString& valeur);

    TLDVPageHTML* FParent = nullptr;
    std::unique_ptr<TLDVStylesCSS> FStyleCSSInt;
    std::unique_ptr<TListActionCompagnon> FListActionCompagnon;
    std::unique_ptr<TDVHTMLProperties> FCorpsHTMLProperties;
    TTagParserHTML FParserHTMLDeLePage;
    TStringList FListe_PageBreak;
    TStringList FListIDHTML;
    TStringList FListNAMEHTML;
};
