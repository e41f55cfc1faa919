/*
 * Holds the settings of a free-text question and declares the code that loads, saves, copies and
 * renders it as HTML. The interface getters and the plain accessors share the same fields, so a
 * value set through one is seen through the other. File names and captions have a stored form and
 * a read form, resolved against the document or translated, so their getters and setters are not
 * exact inverses. Switches and the values they go with are set separately: storing a file name or
 * a connection string does not turn its use on. Links to other questions are kept as unowned
 * pointers, as an element index or as classic question numbers.
 */
#pragma once
// The open-text question of the survey document: a free text on one line or
// several, optionally helped by a list of suggested values, a search in an
// external data source or an extra field for an answer outside the list. It
// maps to a classic text question (single-byte, wide or memo).
#include "base/tobjlangue.h"
#include "platform/tstringlist.h"
#include "survey/document/idimensionstextereglables.h"
#include "survey/model/idimensionstexte.h"
#include "survey/model/iproprietesvultar.h"
#include "survey/model/iquestionaidesaisie.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/tdvparamfenetretexte.h"
#include "survey/questions/typesquestions.h"

#include <memory>

// Carries its data in TObjetDVBase and in its own fields; the interfaces give other code a narrow
// view of them. The unique_ptr members mean the compiler cannot generate a copy constructor or
// copy assignment, so copying goes through CopySource.
class TDVTexte : public TObjetDVBase,
                 public IDimensionsTexte,
                 public IDimensionsTexteReglables,
                 public ILargeurTexteVultar,
                 public IListeSelonQuestionVultar,
                 public IQuestionAideSaisie
{
public:
    DECLARE_CLASS_NAME(TDVTexte, TObjetDVBase)
    explicit TDVTexte(TObject* AOwner);
    // The unique_ptr members release the window parameters, the string lists and the translation
    // objects. FInitAutreTexte and FLieAvec are raw pointers to elements owned elsewhere and must
    // not be deleted here.
    ~TDVTexte() override;

    // ---- what the page scripts read ----------------------------------------------
    bool AideSaisieActive() const override { return FUseFichierAideSaisie; }
    // Gives a classic question number, not an element index; -1 is the value of an element on
    // which no link was set.
    qint32 NoQuestionLiee() const override { return FNoNodeLie; }
    // Same field as NoDuChamp(); it stays at -1 until a field number is set, so a caller should
    // test for that before using it as a position.
    qint32 NoChampAideSaisie() const override { return FNoDuChamp; }
    // Reports the search-while-typing switch by itself, without looking at FUseFichierAideSaisie.
    // A caller that needs both conditions has to ask AideSaisieActive() as well.
    bool SuggestionsEnSaisie() const override { return FUseRechercheAsynchrone; }
    // True for tuzPixel and false for whatever other unit is set, so a new element, which starts
    // with tuzCaractere, answers false.
    bool TailleEnPixels() const override { return FUniteVisu == TTypeUniteZone::tuzPixel; }

    // ---- the common shape of question elements ---------------------------------
    void SaveStream(TStream& Flx) override;
    // Has to cope with blocks below version 2.1, which fill fields that SaveStream does not write
    // back. FLieAvec and FIsQuestPNonUnicodeVerrouillee are not stored, so they cannot be
    // recovered from the stream.
    void LoadStream(TStream& Flx) override;
    TStringList& GetInformations() override;
    QString GetTypeObjet() const override;
    TLObjLangue* GetListeObjLangue() override;
    TVultarQuestion* GetVultarQuestion() const override;
    bool SetVultarQuestion(TVultarQuestion* TVQ) override;
    void Init(const QString& Fld) override;
    void GetFichierAttached(TStringList& TSL) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    int ChangeLangueReference(qint32 LangueID) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    void CreePropAppli() override;
    using TObjetDVBase::CopySource;
    // The using declaration before it keeps the base's other CopySource overloads callable on a
    // TDVTexte; without it this override would hide them by name.
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void GetListChampsBase(TLFieldMPS& Fields) override;
    // A text answer reads as data entry reads it in a formula: its length.
    QString GetJvsfonctionConvert(const QString& Chaine) const override;
    // The row every entry question lays out in a table of questions.
    void GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    // Index is taken by reference, so the caller's own counter can have moved when the call
    // returns; do not reuse a value read before it.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LNS, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm) override;
    // Clears and greys, or gives back, the other-specify field beside a
    // suggestion list; locks or frees the suggest box's button.
    void GetTextJvsExtarVerifQn(TStringList& TSLJvs, bool EtatDisabled) override;
    QString GetChampIdentification() const override;
    bool IsObligatoire() const override;
    void SetIsObligatoire(bool Value) override;

    // ---- properties with behaviour ------------------------------------------------
    qint32 NbCaracteres() const override { return FNbCaracteres; }
    // Stores the number as given, with no range check, and leaves FNbCaracteresMini and
    // FNbCaracteresVisu alone. Lowering the maximum from 30 to 10 with a minimum of 15 keeps that
    // 15, so the caller has to keep the two consistent.
    void SetNbCaracteres(qint32 Value) override { FNbCaracteres = Value; }
    qint32 NbLignes() const override { return FNbLignes; }
    // Also aligns the label: centred beside one line, on top of several.
    void SetNbLignes(qint32 Value) override;
    // Turns back to true as soon as the element belongs to a document whose
    // data hold no respondent yet (a locked document keeps the kind). An
    // element that took a single-byte classic question while its study had
    // data keeps that kind for good: a save under another name, where no
    // data file stands yet, must not widen the text cell of the study's
    // records.
    bool IsGenQuestPUnicode();
    // The absolute index of the referenced element (-1 without one), kept as
    // the stored index.
    qint32 InitAutreTexteIdx();
    // Reads the stored index without consulting FInitAutreTexte, which is why it can be const
    // while InitAutreTexteIdx() cannot. After SetInitAutreTexte the two may disagree until
    // InitAutreTexteIdx() has been called.
    qint32 InitAutreTexteIdxLu() const { return FInitAutreTexteIdx; }
    // Resolved against the document.
    QString FichierAideSaisie() const;
    // Expects the form to be stored. Feeding it the result of FichierAideSaisie() would replace
    // that form with the path resolved against the current document; use FichierAideSaisieStocke()
    // to carry the value over unchanged.
    void SetFichierAideSaisie(const QString& Value) { FFichierAideSaisie = Value; }
    // Unresolved counterpart of FichierAideSaisie(), for code that edits or copies the setting
    // rather than opening the file.
    QString FichierAideSaisieStocke() const { return FFichierAideSaisie; }
    QString FichierDeControle() const;
    void SetFichierDeControle(const QString& Value) { FFichierdeControle = Value; }
    // The model page of the pop-up help; an empty name gives the program's.
    QString FichierModeleAideSaisie() const;
    // Accepts an empty name as a meaningful value: the fallback to the program's page belongs to
    // the getter, so storing that page's path here would pin the element to it.
    void SetFichierModeleAideSaisie(const QString& Value) { FFichierModeleAideSaisie = Value; }
    QString ImageEnrichissement() const;
    void SetImageEnrichissement(const QString& Value) { FImageEnrichissement = Value; }
    QString AffectFichierTexte() const;
    void SetAffectFichierTexte(const QString& Value) { FAffectFichierTexte = Value; }
    // Translated.
    QString CaptionEnrichissement() const;
    // Replaces the base caption and leaves FTradCaptionEnrichissement untouched.
    // CaptionEnrichissement() can therefore return a text other than the one just set, when a
    // translation applies.
    void SetCaptionEnrichissement(const QString& Value) { FCaptionEnrichissement = Value; }
    QString LibelleEnrichissable() const;
    void SetLibelleEnrichissable(const QString& Value) { FLibelleEnrichissable = Value; }
    QString TexteMessageControleSaisie() const;
    // As with the caption, the translations held in FTradTexteMessageControleSaisie are separate
    // and have to be updated on their own.
    void SetTexteMessageControleSaisie(const QString& Value) { FTexteMessageControleSaisie = Value; }
    // The suggestion list is a classic data file (".G*" or ".S*").
    bool IsAideSaisieVultar() const;
    // The document's on-screen keyboard option; none without a document.
    bool UseClavierVirtuel() const;
    bool IsAideSaisiePopup() const;
    // The kind of data source `ChaineConnexion` names.
    TTypeConnexion TypeChaineConnexion() const;

    // ---- plain properties -------------------------------------------------------------
    const QString& CheminServeurBase() const { return FCheminServeurBase; }
    void SetCheminServeurBase(const QString& Value) { FCheminServeurBase = Value; }
    bool EffaceQuestAttache() const { return FEffaceQuestAttache; }
    void SetEffaceQuestAttache(bool Value) { FEffaceQuestAttache = Value; }
    // Returns a reference to the field, like the other QString getters written this way. It
    // follows later calls to the setter and dies with the element, so take a copy when the old
    // value is still needed.
    const QString& UsernameBase() const { return FUsernameBase; }
    void SetUsernameBase(const QString& Value) { FUsernameBase = Value; }
    const QString& PasswordBase() const { return FPasswordBase; }
    void SetPasswordBase(const QString& Value) { FPasswordBase = Value; }
    bool IsMemoText() const { return FIsMemoText; }
    // Independent of the wide and forced single-byte flags: switching memo on or off here does not
    // touch FIsGenQuestPUnicode or FIsForceGenQuestPNonUnicode.
    void SetIsMemoText(bool Value) { FIsMemoText = Value; }
    // A false stored here may not last, since IsGenQuestPUnicode() can turn it back to true when
    // the document has no respondent yet. That getter is non-const for this reason: reading the
    // kind can change it.
    void SetIsGenQuestPUnicode(bool Value) { FIsGenQuestPUnicode = Value; }
    bool IsForceGenQuestPNonUnicode() const { return FIsForceGenQuestPNonUnicode; }
    void SetIsForceGenQuestPNonUnicode(bool Value) { FIsForceGenQuestPNonUnicode = Value; }
    qint32 NbLignesVisu() const { return FNbLignesVisu; }
    void SetNbLignesVisu(qint32 Value) { FNbLignesVisu = Value; }
    qint32 NbCaracteresVisu() const { return FNbCaracteresVisu; }
    void SetNbCaracteresVisu(qint32 Value) { FNbCaracteresVisu = Value; }
    bool UseRechercheAsynchrone() const { return FUseRechercheAsynchrone; }
    // Writes the flag that the page scripts read through SuggestionsEnSaisie().
    void SetUseRechercheAsynchrone(bool Value) { FUseRechercheAsynchrone = Value; }
    bool AutoCR() const { return FAutoCR; }
    void SetAutoCR(bool Value) { FAutoCR = Value; }
    const QString& CheminServeurListe() const { return FCheminServeurListe; }
    void SetCheminServeurListe(const QString& Value) { FCheminServeurListe = Value; }
    const QString& ValeurFixeAideSaisie() const { return FValeurFixeAideSaisie; }
    void SetValeurFixeAideSaisie(const QString& Value) { FValeurFixeAideSaisie = Value; }
    const QString& ChampsAfficherAideSaisie() const { return FChampsAfficherAideSaisie; }
    void SetChampsAfficherAideSaisie(const QString& Value) { FChampsAfficherAideSaisie = Value; }
    bool Crypter() const { return FCrypter; }
    void SetCrypter(bool Value) { FCrypter = Value; }
    TTypeOperateurString OperateurControlSaisie() const { return FOperateurControlSaisie; }
    void SetOperateurControlSaisie(TTypeOperateurString Value) { FOperateurControlSaisie = Value; }
    TTypeUniteZone UniteVisu() const { return FUniteVisu; }
    // Changes the unit without converting a stored size: an FNbCaracteresVisu of 40 is still 40
    // after a switch from tuzCaractere to tuzPixel. TailleEnPixels() follows at once.
    void SetUniteVisu(TTypeUniteZone Value) { FUniteVisu = Value; }
    // Dereferences the pointer without a null test, so the object must exist before the first
    // call. The caller gets the element's own parameters, and changes made through the reference
    // take effect directly.
    TDVParamFenetreTexte& TypeSelection_FenetreParam() { return *FTypeSelection_FenetreParam; }
    // Separate const overload because a const unique_ptr still gives access to a modifiable
    // object; the const return type is what protects the parameters here.
    const TDVParamFenetreTexte& TypeSelection_FenetreParam() const { return *FTypeSelection_FenetreParam; }
    TTypeClavierTexte TypeClavier() const { return FTypeClavier; }
    void SetTypeClavier(TTypeClavierTexte Value) { FTypeClavier = Value; }
    bool IsInitAutreTexte() const { return FIsInitAutreTexte; }
    void SetIsInitAutreTexte(bool Value) { FIsInitAutreTexte = Value; }
    qint32 InitAutreIncrement() const { return FInitAutreIncrement; }
    void SetInitAutreIncrement(qint32 Value) { FInitAutreIncrement = Value; }
    TObjetDV* InitAutreTexte() const { return FInitAutreTexte; }
    // Keeps the pointer alone: ownership stays with the caller's side and FInitAutreTexteIdx is
    // not refreshed. If the target is destroyed first, this must be set to nullptr or another
    // element, otherwise the pointer dangles.
    void SetInitAutreTexte(TObjetDV* Value) { FInitAutreTexte = Value; }
    TTypeSelectionTexte TypeSelection() const { return FTypeSelection; }
    void SetTypeSelection(TTypeSelectionTexte Value) { FTypeSelection = Value; }
    const QString& NomPredefiniFichier() const { return FNomPredefiniFichier; }
    void SetNomPredefiniFichier(const QString& Value) { FNomPredefiniFichier = Value; }
    bool UseNomPredefiniFichier() const { return FUseNomPredefiniFichier; }
    // Switching this off keeps FNomPredefiniFichier, so the name returns when the flag is set
    // again. A non-empty name is therefore no proof that it is in use.
    void SetUseNomPredefiniFichier(bool Value) { FUseNomPredefiniFichier = Value; }
    TTypeFormatTexte TypeFormatTexte() const { return FTypeFormatTexte; }
    void SetTypeFormatTexte(TTypeFormatTexte Value) { FTypeFormatTexte = Value; }
    bool UseAffectFichierTexte() const { return FUseAffectFichierTexte; }
    void SetUseAffectFichierTexte(bool Value) { FUseAffectFichierTexte = Value; }
    qint32 AffectNoQuest() const { return FAffectNoQuest; }
    void SetAffectNoQuest(qint32 Value) { FAffectNoQuest = Value; }
    bool UseAdresseRecupChaineConnexion() const { return FUseAdresseRecupChaineConnexion; }
    void SetUseAdresseRecupChaineConnexion(bool Value) { FUseAdresseRecupChaineConnexion = Value; }
    bool IsImageEnrichissement() const { return FIsImageEnrichissement; }
    void SetIsImageEnrichissement(bool Value) { FIsImageEnrichissement = Value; }
    QChar SepateurEnrichissement() const { return FSepateurEnrichissement; }
    // One QChar is a single UTF-16 unit, so a longer separator, or a character outside the Basic
    // Multilingual Plane, does not fit.
    void SetSepateurEnrichissement(QChar Value) { FSepateurEnrichissement = Value; }
    qint32 WidthPopup() const { return FWidthPopup; }
    void SetWidthPopup(qint32 Value) { FWidthPopup = Value; }
    qint32 HeightPopup() const { return FHeightPopup; }
    void SetHeightPopup(qint32 Value) { FHeightPopup = Value; }
    bool AfficherListe() const { return FAfficherListe; }
    void SetAfficherListe(bool Value) { FAfficherListe = Value; }
    bool TypeMultiple() const { return FTypeMultiple; }
    void SetTypeMultiple(bool Value) { FTypeMultiple = Value; }
    bool FctQuestion() const { return FFctQuestion; }
    void SetFctQuestion(bool Value) { FFctQuestion = Value; }
    bool AjoutAutorise() const { return FAjoutAutorise; }
    void SetAjoutAutorise(bool Value) { FAjoutAutorise = Value; }
    bool Presence() const { return FPresence; }
    void SetPresence(bool Value) { FPresence = Value; }
    qint32 NbCarateresMini() const { return FNbCaracteresMini; }
    // The accessor names lack a letter that the field FNbCaracteresMini has; a text search for one
    // spelling misses the other.
    void SetNbCarateresMini(qint32 Value) { FNbCaracteresMini = Value; }
    const QString& VarP() const { return FVarP; }
    void SetVarP(const QString& Value) { FVarP = Value; }
    // Same field as VarP(), returned by value because the interface asks for it, so the result
    // stays unchanged if FVarP is set later.
    QString VarPVultar() const override { return FVarP; }
    void SetVarPVultar(const QString& Value) override { FVarP = Value; }
    const QString& FormattageTexte() const { return FFormattageTexte; }
    void SetFormattageTexte(const QString& Value) { FFormattageTexte = Value; }
    bool UseChaineConnexion() const { return FUseChaineConnexion; }
    void SetUseChaineConnexion(bool Value) { FUseChaineConnexion = Value; }
    qint32 NbElementRecherche() const { return FNbElementRecherche; }
    void SetNbElementRecherche(qint32 Value) { FNbElementRecherche = Value; }
    const QString& ChaineConnexion() const { return FChaineConnexion; }
    // Does not set FUseChaineConnexion. TypeChaineConnexion() depends on this text, so a source
    // kind obtained earlier should be asked for again after a change.
    void SetChaineConnexion(const QString& Value) { FChaineConnexion = Value; }
    const QString& ChampDeRecherche() const { return FChampDeRecherche; }
    void SetChampDeRecherche(const QString& Value) { FChampDeRecherche = Value; }
    const QString& TableDeRecherche() const { return FTableDeRecherche; }
    void SetTableDeRecherche(const QString& Value) { FTableDeRecherche = Value; }
    bool IsRepriseValeurQuest() const { return FIsRepriseValeurQuest; }
    // The flag and the question number are stored apart: setting it to true leaves
    // FRepriseValeurQuest at its initial -1 until SetRepriseValeurQuest is called.
    void SetIsRepriseValeurQuest(bool Value) { FIsRepriseValeurQuest = Value; }
    qint32 RepriseValeurQuest() const { return FRepriseValeurQuest; }
    void SetRepriseValeurQuest(qint32 Value) { FRepriseValeurQuest = Value; }
    const QString& AdresseRecupChaineConnexion() const { return FAdresseRecupChaineConnexion; }
    void SetAdresseRecupChaineConnexion(const QString& Value) { FAdresseRecupChaineConnexion = Value; }
    // Lines "number=field": the classic question filled from a result field.
    TStringList& ChampsArecuperer() { return *FChampsArecuperer; }
    // With a line such as "12=CITY", the name part 12 is the classic question to fill and the
    // value part CITY is the result field it comes from. Reversing the two would break the lookup.
    const TStringList& ChampsArecuperer() const { return *FChampsArecuperer; }
    TStringList& LstChampAffichage() { return *FLstChampAffichage; }
    const TStringList& LstChampAffichage() const { return *FLstChampAffichage; }
    bool RechercherReponsesMultiple() const { return FRechercherReponsesMultiple; }
    // Nothing ties this to FRechercherReponsesUnique, which starts as true. Setting this one to
    // true on a new element leaves both true, so a caller wanting one mode must clear the other
    // itself.
    void SetRechercherReponsesMultiple(bool Value) { FRechercherReponsesMultiple = Value; }
    bool RechercherReponsesUnique() const { return FRechercherReponsesUnique; }
    void SetRechercherReponsesUnique(bool Value) { FRechercherReponsesUnique = Value; }
    bool Unique() const { return FUnique; }
    void SetUnique(bool Value) { FUnique = Value; }
    // Hands out the element's own translation object for editing; like the other references taken
    // from a unique_ptr, it needs that pointer to be non-null.
    TObjLangue& TradCaptionEnrichissement() { return *FTradCaptionEnrichissement; }
    TObjLangue& TradLibelleEnrichissable() { return *FTradLibelleEnrichissable; }
    TObjLangue& TradTexteMessageControleSaisie() { return *FTradTexteMessageControleSaisie; }
    TAlignTxt Alignement() const { return FAlignement; }
    void SetAlignement(TAlignTxt Value) { FAlignement = Value; }
    bool TypeFile() const { return FTypeFile; }
    void SetTypeFile(bool Value) { FTypeFile = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool UseControleSaisie() const { return FUseControleSaisie; }
    void SetUseControleSaisie(bool Value) { FUseControleSaisie = Value; }
    qint32 NoDuChamp() const { return FNoDuChamp; }
    // Also changes what NoChampAideSaisie() reports to the page scripts.
    void SetNoDuChamp(qint32 Value) { FNoDuChamp = Value; }
    // Leaves FNoNodeLie unchanged, so the pointer and the classic number of a link have to be set
    // separately. The pointed element must outlive this reference or the pointer must be reset.
    void SetLieAvec(TObjetDV* Value) { FLieAvec = Value; }
    qint32 NoNodeLie() const { return FNoNodeLie; }
    void SetNoNodeLie(qint32 Value) { FNoNodeLie = Value; }
    bool IsValeurFichCourant() const { return FIsValeurFichCourant; }
    void SetIsValeurFichCourant(bool Value) { FIsValeurFichCourant = Value; }
    bool IsValeurParDefaut() const { return FIsValeurParDefaut; }
    // FIsValeurFichCourant, this flag and FValeurInitiale are separate fields that do not update
    // one another; code changing the origin of the initial value has to set the ones it relies on.
    void SetIsValeurParDefaut(bool Value) { FIsValeurParDefaut = Value; }
    qint32 NoQuestFichCourant() const { return FNoQuestFichCourant; }
    void SetNoQuestFichCourant(qint32 Value) { FNoQuestFichCourant = Value; }
    TTypeValeurInitiale ValeurInitiale() const { return FValeurInitiale; }
    void SetValeurInitiale(TTypeValeurInitiale Value) { FValeurInitiale = Value; }
    qint32 TailleZone() const { return FTailleZone; }
    void SetTailleZone(qint32 Value) { FTailleZone = Value; }
    bool TypeMotDePasse() const { return FTypeMotDePasse; }
    void SetTypeMotDePasse(bool Value) { FTypeMotDePasse = Value; }
    const QString& ValeurParDefaut() const { return FValeurParDefaut; }
    void SetValeurParDefaut(const QString& Value) { FValeurParDefaut = Value; }
    bool UseFichierAideSaisie() const { return FUseFichierAideSaisie; }
    // This is the switch behind AideSaisieActive(). Storing a name with SetFichierAideSaisie does
    // not raise it, and clearing it keeps the name.
    void SetUseFichierAideSaisie(bool Value) { FUseFichierAideSaisie = Value; }
    bool Enrichissable() const { return FEnrichissable; }
    void SetEnrichissable(bool Value) { FEnrichissable = Value; }
    // Goes through the virtual IsObligatoire() instead of reading FObligatoire, so an override in
    // a derived class is honoured here too.
    bool Obligatoire() const { return IsObligatoire(); }

    // The fields of documents below version 2.1, read and never written.
    bool UseFichierDonneeAncien() const { return FUseFichierDonnee; }
    const QString& FichierDonneeAncien() const { return FFichierDonnee; }
    qint32 NoQuestFichierDonneeAncien() const { return FNoQuestFichierDonnee; }

protected:
    // Protected, so derived classes can write these fields directly; doing so skips the extra work
    // of a setter, such as the label alignment that goes with SetNbLignes.
    QString FCheminServeurBase;
    bool FEffaceQuestAttache = false;
    QString FUsernameBase;
    QString FPasswordBase;
    bool FIsMemoText = false;
    bool FIsGenQuestPUnicode = true;
    bool FIsForceGenQuestPNonUnicode = false;
    // Set by a single-byte classic question read while the study had data;
    // never stored (the stored kind flag is then false already).
    bool FIsQuestPNonUnicodeVerrouillee = false;
    // The display sizes start at 0 while FNbLignes starts at 1 and FNbCaracteres at 30; the
    // setters of one pair do not move the other.
    qint32 FNbLignesVisu = 0;
    qint32 FNbCaracteresVisu = 0;
    QString FLibelleEnrichissable;
    bool FUseRechercheAsynchrone = false;
    bool FAutoCR = false;
    QString FCheminServeurListe;
    QString FValeurFixeAideSaisie;
    QString FChampsAfficherAideSaisie;
    bool FCrypter = false;
    TTypeOperateurString FOperateurControlSaisie = TTypeOperateurString::tosEgal;
    QString FTexteMessageControleSaisie;
    TTypeUniteZone FUniteVisu = TTypeUniteZone::tuzCaractere;
    std::unique_ptr<TDVParamFenetreTexte> FTypeSelection_FenetreParam;
    TTypeClavierTexte FTypeClavier = TTypeClavierTexte::tctAlpha;
    bool FIsInitAutreTexte = false;
    qint32 FInitAutreIncrement = 0;
    TObjetDV* FInitAutreTexte = nullptr; // not owned
    // -1 stands for no referenced element. It is a position in the document, unlike FAffectNoQuest
    // and FNoNodeLie, which are classic question numbers, so the values must not be interchanged.
    qint32 FInitAutreTexteIdx = -1;
    TTypeSelectionTexte FTypeSelection = TTypeSelectionTexte::tptCylindre;
    QString FNomPredefiniFichier;
    bool FUseNomPredefiniFichier = false;
    TTypeFormatTexte FTypeFormatTexte = TTypeFormatTexte::tftNone;
    bool FUseAffectFichierTexte = false;
    QString FAffectFichierTexte;
    qint32 FAffectNoQuest = -1; // classic question number
    bool FUseAdresseRecupChaineConnexion = false;
    QString FFichierModeleAideSaisie;
    bool FIsImageEnrichissement = false;
    QString FImageEnrichissement;
    QString FCaptionEnrichissement;
    QChar FSepateurEnrichissement = u'/';
    qint32 FWidthPopup = 300; // pixels
    qint32 FHeightPopup = 300;
    bool FAfficherListe = false;
    bool FTypeMultiple = false;
    bool FFctQuestion = false;
    bool FAjoutAutorise = false;
    bool FPresence = false;
    qint32 FNbCaracteresMini = 0;
    QString FVarP;
    QString FFormattageTexte;
    bool FUseChaineConnexion = false;
    qint32 FNbElementRecherche = 100;
    QString FChaineConnexion;
    QString FChampDeRecherche;
    QString FTableDeRecherche;
    bool FIsRepriseValeurQuest = false;
    qint32 FRepriseValeurQuest = -1;
    QString FAdresseRecupChaineConnexion;
    std::unique_ptr<TStringList> FChampsArecuperer;
    std::unique_ptr<TStringList> FLstChampAffichage;
    bool FRechercherReponsesMultiple = false;
    bool FRechercherReponsesUnique = true;
    bool FUnique = false;
    std::unique_ptr<TObjLangue> FTradCaptionEnrichissement;
    std::unique_ptr<TObjLangue> FTradLibelleEnrichissable;
    std::unique_ptr<TObjLangue> FTradTexteMessageControleSaisie;
    TAlignTxt FAlignement = TAlignTxt::tatLeft;
    bool FTypeFile = false;
    bool FReadOnly = false;
    bool FUseControleSaisie = false;
    QString FFichierdeControle;
    qint32 FNoDuChamp = -1;
    TObjetDV* FLieAvec = nullptr; // not owned, never stored
    qint32 FNoNodeLie = -1;       // classic question number
    bool FIsValeurFichCourant = false;
    bool FIsValeurParDefaut = false;
    qint32 FNoQuestFichCourant = -1;
    TTypeValeurInitiale FValeurInitiale = TTypeValeurInitiale::trNone;
    qint32 FTailleZone = -1;
    bool FTypeMotDePasse = false;
    // Starts at 0, whereas FNoNodeLie and FAffectNoQuest start at -1; a test against -1 does not
    // recognise an untouched value here.
    qint32 FLieAvecNoVulQuestion = 0;
    // Hide the element's like-named fields: only blocks below 2.1 fill them.
    bool FUseFichierDonnee = false;
    // In this class the bare name means this field. The inherited one still exists, needs its
    // class name in front to be reached, and is the one the base's own code uses.
    QString FFichierDonnee;
    qint32 FNoQuestFichierDonnee = -1;
    QString FValeurParDefaut;
    QString FFichierAideSaisie;
    bool FUseFichierAideSaisie = false;
    bool FEnrichissable = false;
    bool FObligatoire = false;
    // A new element therefore accepts 30 characters on one line until the setters, or a loaded
    // document, say otherwise.
    qint32 FNbCaracteres = 30;
    qint32 FNbLignes = 1;

private:
    void LitChamps(TStream& Flx);
    // The entry branches of the answer input.
    QString ZoneTexte(const QString& Nom, const QString& Valeur, bool LectureSeule, const QString& Blur,
                      int Largeur, int NbLignes) const;
    // Has no return value, so its output goes through TSL, whereas ZoneTexte hands back a string.
    // Not being const, it can call methods such as IsGenQuestPUnicode() that may change the
    // element.
    void SaisieRecherche(TStringList& TSL, const QString& Blur);
    void SaisieAideSaisie(TStringList& TSL, const QString& Valeur, bool LectureSeule, const QString& Blur);
    // The answer fields the search fills: "new Array(...)", or "null" for a
    // source that is not a classic data file.
    QString ChampsRecherche() const;
    void DeplaceReferencesQuestions(TInfoObjetDV& IODV);
};
