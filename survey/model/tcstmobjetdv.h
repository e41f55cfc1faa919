#pragma once
// The root of every element of a survey document: texts and their
// translations, numbering, page, layout flags, score and fonts, the element
// record in which any element is stored, and the virtual operations that the
// whole family shares (declared below in the family's order).
#include "base/tobjlangue.h"
#include "platform/tclassregistry.h"
#include "platform/tfont.h"
#include "platform/tpersistent.h"
#include "platform/tstringlist.h"
#include "survey/model/typesobjetdv.h"

#include <atomic>
#include <memory>
#include <QList>
#include <QString>

class IDocumentDV;
class TCellule;
class TCopiesRessources;
class TInfoObjetDV;
class TLDVPageHTML;
class TLDVQuestVultar;
class TList2Int;
class TLObjLangue;
class TMemoryStream;
class TObjetDV;
class TObjInfoStructureDV;
class TStream;
class TVultarQuestion;
class T_TagParser;

// An element's classic question number. Every change of any element's
// number is counted, so that an index by number kept beside a list of
// elements knows it must be built again: numbers change in many places
// (reading, copying, the renumbering walks) that the list does not see.
class TNoVulQuestionSuivi
{
public:
    TNoVulQuestionSuivi(qint32 valeur = 0) : FValeur(valeur) {}
    TNoVulQuestionSuivi(const TNoVulQuestionSuivi& autre) : FValeur(autre.FValeur) {}
    TNoVulQuestionSuivi& operator=(const TNoVulQuestionSuivi& autre) { return *this = autre.FValeur; }
    TNoVulQuestionSuivi& operator=(qint32 valeur)
    {
        // The same number given again changes nothing an index holds: the
        // elements that show kept questions are given theirs at every look.
        if (FValeur != valeur) {
            FValeur = valeur;
            FChangements.fetch_add(1, std::memory_order_relaxed);
        }
        return *this;
    }
    operator qint32() const { return FValeur; }
    // The count of changes so far, over all elements.
    static quint64 Changements() { return FChangements.load(std::memory_order_relaxed); }

private:
    qint32 FValeur;
    static inline std::atomic<quint64> FChangements{0};
};

// The stream format this program writes; an element without owner reads and
// writes in it.
inline constexpr double VersionDocumentDV = 2.38;
// The format of a document whose references (formulas, jumps, display
// conditions, titles) count as it numbers its elements, not as its classic
// questionnaire does: a reader that would take them for the questionnaire's
// refuses it as a newer format rather than read other questions.
inline constexpr double VersionDocumentReferencesDV = 2.39;
inline constexpr quint32 VersionMineurDocumentDV = 119;

// Elements are made with `CreateObjetDV<T>` (or by name through the
// registry): construction, then the virtual `Init`, `ReInit` and the class's
// own steps after them, as the family's virtual constructor does. A bare
// C++ construction leaves an element without its defaults.
class TCstmObjetDV : public TPersistent
{
public:
    DECLARE_CLASS_NAME(TCstmObjetDV, TPersistent)
    explicit TCstmObjetDV(TObject* AOwner);
    ~TCstmObjetDV() override;
    TCstmObjetDV(const TCstmObjetDV&) = delete;
    TCstmObjetDV& operator=(const TCstmObjetDV&) = delete;

    // The steps of the virtual constructor that follow the C++ one.
    void Construire(const QString& Fld);

    // ---- virtual operations, in the family's order -------------------------
    // This level's block of the element record.
    virtual void SaveStream(TStream& Flx);
    virtual void LoadStream(TStream& Flx);
    virtual double GetTotal() const;
    // The most the element adds to the page's score total, the respondent's
    // answers combined by its score mode; its largest total unless a mode
    // combines them otherwise.
    virtual double GetTotalPage() const { return GetTotal(); }
    virtual double GetScore() const;
    virtual QString GetNameHTML() const;
    virtual void AjouteSautsDeLigne(TStringList& TS) const;
    virtual void AjouteSautsApresTitre(TStringList& TS) const;
    virtual void SetOwner(TObject* Value);
    // Every concrete class writes its label as HTML; reaching this one is an
    // abstract call.
    virtual QString GetTextHTML();
    virtual TStringList& GetInformations();
    virtual QString GetLibelle() const;
    virtual void SetLibelle(const QString& Chaine);
    virtual QString GetTypeObjet() const;
    virtual TLObjLangue* GetListeObjLangue();
    virtual TObjInfoStructureDV* GetObjInfoStructure();
    virtual void EncodeTexteSortie(const QString& S, QString& Res) const;
    virtual qint32 GetNoVulQuestion() const;
    virtual bool GetIsLikeSautdepage() const;
    virtual TObjetDV* GetContainer() const;
    // The element record: class name, payload size, payload.
    virtual void SaveToStream(TStream& Flx);
    // Reads the size and payload of a record whose class name the caller
    // has read; the stream is left after the record whatever the levels read.
    virtual void LoadFromStream(TStream& Flx);
    virtual TVultarQuestion* GetVultarQuestion() const;
    virtual bool SetVultarQuestion(TVultarQuestion* TVQ);
    virtual void Init(const QString& Fld);
    virtual void CopySource(const TCstmObjetDV& Source, TSetTypeCopie TypeCopie);
    virtual void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau);
    // Page output of the generation: the element writes into page IdxPHtm
    // of PHtm (Sender is the document) and answers the index of the last
    // entry it handled, so that a start element can write up to its end
    // element; here nothing is written and Index comes back. `LDV` is the
    // generation's work list of temporary objects.
    virtual int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                         QList<TObject*>* LDV, bool InTableau, int& Index);
    virtual void GetFichierAttached(TStringList& TSL);
    virtual void Actualise(TInfoObjetDV& IODV);
    virtual void ReInit();
    virtual void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL);
    virtual void GetReponseHtml(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR);
    virtual void GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR);
    // Copies the files the element uses into `Path`, where its document is
    // saved; a copy not made is gathered in `Copies`.
    virtual void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies);
    virtual void MajFFieldName();
    virtual int GenereVultar(TLDVQuestVultar* LQuests, int& Index);
    // What of this element its classic question could not hold (too many
    // answers...); empty when the question carries all of it. A classic
    // file is never written with a part of the element silently dropped.
    virtual QString MotifPerteVultar() const;
    virtual int MajDesElements(TInfoObjetDV& IODV);
    virtual int ChangeLangueReference(qint32 LangueID);
    virtual void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index);
    virtual int GetNbQuestions() const;
    virtual void setFieldInfo();
    virtual QString GetNamesHTMLToTest() const;
    virtual QString GetNomZoneObligatoire() const;

    // ---- other operations ---------------------------------------------------
    // The owner when it is a survey document, else null.
    IDocumentDV* DocumentDV() const;
    // The version in force: the owner document's, else the current one.
    double GetVersion() const;
    quint32 GetVersionMineur() const;

    // Sets the text and its wide copy; no translation handling.
    void LeTexte(const QString& Chaine);
    QString LibelleUneLigne() const;
    // The explicit pictogram, else the one a "{P=n}" mark of the text names
    // in the document's model folder; what it computes is kept.
    QString GetPictogramme();
    int GetFontSizeHTML() const;
    static void AjouteHTMLCellule(TCellule& Cellule, const QString& Texte);
    void Assign(const TCstmObjetDV& Source, TSetTypeCopie TypeCopie) { CopySource(Source, TypeCopie); }
    using TPersistent::Assign;

    // ---- properties ---------------------------------------------------------
    QString FieldName() const { return FTexte; }
    void SetFieldName(const QString& Value) { LeTexte(Value); }
    QString Libelle() const { return GetLibelle(); }
    const QString& CaptionBouton() const { return FCaptionBouton; }
    const QString& CaptionEtat() const { return FCaptionEtat; }
    TChampsStringState State() const { return FState; }
    void SetState(TChampsStringState Value) { FState = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    qint32 NoVulQuestion() const { return GetNoVulQuestion(); }
    void SetNoVulQuestion(qint32 Value) { FNoVulQuestion = Value; }
    bool JavaScript() const { return FJavaScript; }
    void SetJavaScript(bool Value) { FJavaScript = Value; }
    bool ZoneIdent() const { return FZoneIdent; }
    void SetZoneIdent(bool Value) { FZoneIdent = Value; }
    double Score() const { return GetScore(); }
    void SetScore(double Value) { FScore = Value; }
    QString NameHTML() const { return GetNameHTML(); }
    void SetNameHTML(const QString& Value) { FNameHTML = Value; }
    TObject* Owner() const { return FOwner; }
    qint32 AbsoluteIndex() const { return FAbsoluteIndex; }
    void SetAbsoluteIndex(qint32 Value) { FAbsoluteIndex = Value; }
    qint32 TailleCase() const { return FTailleCase; }
    void SetTailleCase(qint32 Value) { FTailleCase = Value; }
    bool IsPcentCase() const { return FIsPcentCase; }
    void SetIsPcentCase(bool Value) { FIsPcentCase = Value; }
    qint32 NbSautDeLigne() const { return FNbSautDeLigne; }
    void SetNbSautDeLigne(qint32 Value) { FNbSautDeLigne = Value; }
    qint32 NoPage() const { return FNoPage; }
    void SetNoPage(qint32 Value) { FNoPage = Value; }
    bool IsContainer() const { return FIsContainer; }
    bool IsSautContainer() const { return FIsSautContainer; }
    qint32 NbDeLigneApresTitre() const { return FNbDeLigneApresTitre; }
    void SetNbDeLigneApresTitre(qint32 Value) { FNbDeLigneApresTitre = Value; }
    TObjLangue& Traduction() { return FTraduction; }
    const TObjLangue& Traduction() const { return FTraduction; }
    bool AllFiles() const { return FAllFiles; }
    void SetAllFiles(bool Value) { FAllFiles = Value; }
    bool FontParDefaut() const { return FFontParDefaut; }
    void SetFontParDefaut(bool Value) { FFontParDefaut = Value; }
    const QString& Commentaire() const { return FCommentaire; }
    void SetCommentaire(const QString& Value) { FCommentaire = Value; }
    TFont* PoliceCommentaire() const { return FPoliceCommentaire.get(); }
    qint32 DecalageQuestion() const { return FDecalageQuestion; }
    void SetDecalageQuestion(qint32 Value) { FDecalageQuestion = Value; }
    qint32 NumeroUniqueDeQuestion() const { return FNumeroUniqueDeQuestion; }
    void SetNumeroUniqueDeQuestion(qint32 Value) { FNumeroUniqueDeQuestion = Value; }
    qint32 NBPage() const { return FNbPage; }
    void SetNBPage(qint32 Value) { FNbPage = Value; }
    const QString& FichierDeCorrection() const { return FFichierDeCorrection; }
    void SetFichierDeCorrection(const QString& Value) { FFichierDeCorrection = Value; }
    bool LibelleATraduire() const { return FLibelleATraduire; }
    void SetLibelleATraduire(bool Value) { FLibelleATraduire = Value; }
    bool IsMisEnForme() const { return FIsMisEnForme; }
    void SetIsMisEnForme(bool Value) { FIsMisEnForme = Value; }
    bool IsRecupFichierInterne() const { return FIsRecupFichierInterne; }
    void SetIsRecupFichierInterne(bool Value) { FIsRecupFichierInterne = Value; }
    bool IsScoreVierge() const { return FIsScoreVierge; }
    void SetIsScoreVierge(bool Value) { FIsScoreVierge = Value; }
    TObjLangue& TradComment() { return FTradComment; }
    bool IsGenerer() const { return FIsGenerer; }
    bool Presentation() const { return FPresentation; }
    qint32 TypeQuest() const { return FTypeQuest; }
    const QString& Texte() const { return FTexte; }

    // Public fields of the design.
    QString FieldInfo;
    QString FFieldName;
    qint32 TailleFirstCol = 0;
    qint32 TailleAutreColPixel = 0;
    bool IsTailleFirstCol = false;
    bool IsTailleAutreColPixel = false;
    bool IsUniteFirstColPixel = false;
    bool IsUniteAutreColPixel = false;
    TStringList Corrige; // correction lines
    std::unique_ptr<TFont> Font;

protected:
    // The steps of a class's constructor that come after the inherited one
    // (which ran `Init` and `ReInit`); descendants call the inherited first.
    virtual void AfterCreate() {}

    // A class level's block in the current layout: int32 size, then the
    // level's bytes. Reading answers false when the level has no block (no
    // byte left, or a size of 0 or less); a size beyond the bytes left
    // raises the stream's read error before anything is allocated.
    static bool LitBlocNiveau(TStream& Flx, TMemoryStream& Bloc);
    static void EcritBlocNiveau(TStream& Flx, const TMemoryStream& Bloc);

    std::unique_ptr<TObjInfoStructureDV> FObjInfoStructure;
    bool FIsScoreVierge = false;
    // Page list being generated; kept for later script output, not owned.
    TLDVPageHTML* FTmpPHtm = nullptr;
    qint32 FTmpIdxPHtm = 0;
    bool FIsRecupFichierInterne = false;
    bool FIsMisEnForme = false;
    QString FFichierDeCorrection;
    bool FLibelleATraduire = false;
    bool FFontParDefaut = true;
    QString FCommentaire;
    std::unique_ptr<TFont> FPoliceCommentaire;
    qint32 FNbPage = 1;
    qint32 FNumeroUniqueDeQuestion = -1;
    qint32 FDecalageQuestion = 0; // pixels
    TObjLangue FTradComment;
    std::unique_ptr<TLObjLangue> FListeObjLangue;
    bool FAllFiles = true;
    TObjLangue FTraduction;
    qint32 FNbDeLigneApresTitre = 0;
    TStringList FInformations;
    bool FIsLikeSautdepage = false;
    bool FIsContainer = false;
    bool FIsSautContainer = false;
    qint32 FAbsoluteIndex = -1; // position in the document's list
    qint32 FTailleCase = -1;    // -1: default width
    bool FIsPcentCase = true;
    qint32 FNbSautDeLigne = 1;
    qint32 FNoPage = 0; // 1-based page number
    bool FIsGenerer = false;
    QString FPictogramme;
    TObject* FOwner = nullptr;
    // The document FOwner was last found to be: every element asks for its
    // document at its creation and at each refresh, and the cross-cast from
    // the owner costs more than most of what is then done with it.
    mutable const TObject* FDocumentDe = nullptr;
    mutable IDocumentDV* FDocument = nullptr;
    QString FNameHTML;
    bool FZoneIdent = false;
    double FScore = 0;
    bool FPresentation = false;
    TNoVulQuestionSuivi FNoVulQuestion = 0; // classic question number, 0 for none
    bool FJavaScript = true;
    bool FVisible = true;
    QString FCaptionEtat;   // short string: at most 255 one-byte characters
    QString FCaptionBouton; // idem
    QString FTexte;         // in the document's reference language
    TChampsStringState FState = TChampsStringState::ssNormal;
    qint32 FTypeQuest = 0;

private:
    void LoadStreamAncien(TStream& Flx, double version);
};

// Makes one element of class T the way the family's virtual constructor does.
template <class T> std::unique_ptr<T> CreateObjetDV(TObject* AOwner, const QString& Fld = QString())
{
    auto objet = std::make_unique<T>(AOwner);
    objet->Construire(Fld);
    return objet;
}
