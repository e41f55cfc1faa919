#pragma once
// What a survey element asks the document that owns it. Elements live in
// this library and the document in a higher one, so an element sees its
// owner only through this interface (`TCstmObjetDV::DocumentDV`); the
// document implements it and tests use a fake.
#include "platform/tcolor.h"
#include "survey/model/typesobjetdv.h"

#include <QString>

class TFont;
class TListInt;
class TObjetDV;
class TObjLangue;

class IDocumentDV
{
public:
    virtual ~IDocumentDV() = default;

    // The stream format in force: the version read from the file while
    // loading, the current one (2.38 and 119) otherwise.
    virtual double Version() const = 0;
    virtual quint32 VersionMineur() const = 0;

    // Languages, as three-letter codes ("FRA"). With `Traduire` set, texts
    // read in the active language when it differs from the reference one.
    virtual bool Traduire() const = 0;
    virtual QString LangueActive() const = 0;
    virtual QString LangueReference() const = 0;
    // Aligns one multilingual text with the document's languages; true when
    // it changed more than the reference text.
    virtual bool CheckTraduction(TObjLangue& objLangue, const QString& value) = 0;
    // A text of the document's message sets in the active language.
    virtual QString TraduitTexteDocument(const QString& texte) const = 0;

    // Options of the document.
    virtual TTypeModUtilisation ModDravenhol() const = 0;
    virtual TTypeExploitation ParamExploit() const = 0;
    virtual TOptChanges OptChanges() const = 0;
    virtual qint32 NbSautDeLigne() const = 0;
    // Bullet images of questions and of questions inside tables, as stored.
    virtual QString PuceQuest() const = 0;
    virtual QString PuceQuestDansTableau() const = 0;
    // True in the modes where pages are edited rather than deployed.
    virtual bool IsModEditionHTML() const = 0;
    // The display conditions designate their destination by absolute index
    // when this is set, by classic question number otherwise.
    virtual bool AffCondIndexAbsolu() const = 0;
    // Whether a display condition has that destination.
    virtual bool IsDestinationAffCond(qint32 destination) const = 0;
    // The pages show the HTML help of compulsory answers beside the next
    // button; off until the document has its options.
    virtual bool UseAideObligatoireHTML() const { return false; }
    // The opening style that show/hide answer links of its page give the
    // element's zone: "style=\"display:none\"" or nothing. Nothing when the
    // document writes no script. `destinationQuestion` picks the links aimed
    // at question elements rather than at other elements of the number.
    virtual QString StyleInitialLiaison(const TObjetDV* /*element*/, bool /*destinationQuestion*/) const
    {
        return {};
    }
    // The font of the options that a change names (question, text, theme,
    // table title...) copied into `Police`; false, and `Police` untouched,
    // while the document has no options or no such font.
    virtual bool GetPoliceOption(TOptChange Quelle, TFont& Police) const
    {
        Q_UNUSED(Quelle);
        Q_UNUSED(Police);
        return false;
    }
    // ---- what the label of a question reads of the options ------------------
    // The compulsory symbol written before the label of a compulsory
    // question; empty when none is used or when it is a picture.
    virtual QString SymboleObligatoireTexte() const { return {}; }
    // The picture of the compulsory symbol; empty unless it is a picture.
    virtual QString ImageSymboleObligatoire() const { return {}; }
    // Leading brace marks of labels stay visible.
    virtual bool ForceAffichageCrochet() const { return false; }
    // Default gaps of labels: horizontal in pixels, vertical in its unit.
    virtual qint32 EcartXLibelleReponseDefaut() const { return 0; }
    virtual qint32 EcartYApresLibelleDefaut() const { return 0; }
    virtual TTypeUniteEcartY UniteEcartYApresLibelleDefaut() const { return TTypeUniteEcartY::tuePixel; }
    // The questionnaire constants put in place of their references.
    virtual QString AppliqueConstantesDocument(const QString& texte) const { return texte; }
    // The condition text of the display conditions of that destination.
    virtual QString ConditionAffichage(qint32 destination) const
    {
        Q_UNUSED(destination);
        return {};
    }
    // Information popups on labels, and whether they stay open.
    virtual bool UseBulleAideInformation() const { return false; }
    virtual bool GarderOuvertBulleAideInformation() const { return false; }

    // Background colour and image of the pages.
    virtual TColor CouleurDeFond() const { return 0xFFFFFF; }
    virtual QString ImageDeFond() const { return {}; }

    // Files and folders; folders end with a backslash.
    virtual QString Fichier() const = 0;
    virtual QString PathMod() = 0;
    virtual QString PathStyle() const = 0;
    // A stored file name resolved against the document (translated for the
    // active language when the document translates), else the style folder;
    // "DEFAULT" unchanged.
    virtual QString GetCheminFichierDocument(const QString& nom) const = 0;
    virtual QString GetCheminFichierLangue(const QString& nom, const QString& langueExt) const = 0;
    virtual QString GetCheminFichierLangueActive(const QString& nom) const = 0;

    // Elements, by absolute index; null outside the list.
    virtual int Count() const = 0;
    virtual TObjetDV* GetObjetDV(int index) const = 0;
    // The index of the next element of exactly the class named `typeQuest`
    // after `odv` (from the start when null), the closing element excluded;
    // -1.
    virtual int GetNextObjetDV(const QString& typeQuest, const TObjetDV* odv) const = 0;
    // Index of the element bound to classic question `noQuest`, looked up
    // inside the sub-questionnaire enclosing `ref`; -1.
    virtual int IndexOfNoVulQuestionRef(qint32 noQuest, const TObjetDV* ref) const = 0;
    // A fault of element `item` met while its page is written (a control the
    // page cannot carry, for instance): told to the designer, the writing
    // goes on.
    virtual void SignaleErreurElement(const QString& message, int item)
    {
        Q_UNUSED(message);
        Q_UNUSED(item);
    }
    // The document this one is a target copy of; null for any other document.
    virtual IDocumentDV* DocumentSource() const = 0;
    // Whether the last walk met a sub-questionnaire, whose questions are
    // numbered on their own.
    virtual bool YaTilSousQuestionnaire() const = 0;

    // Unique question numbers. The list holds the numbers in use (sorted,
    // duplicates ignored); `GetNextNumeroUnique` takes the next free number,
    // records it and answers it. `IsVerifierNumeroUnique` is set when the
    // file gave no highest number: every loaded element then takes a new one.
    virtual qint32 GetNextNumeroUnique() = 0;
    virtual TListInt& ListeNumeroUnique() = 0;
    virtual bool IsVerifierNumeroUnique() const = 0;

    // Pages.
    virtual int GetPageCount() = 0;
    virtual QString TitlePage() const = 0;
    // The last element of page `noPage` (1-based).
    virtual TObjetDV* GetLastODVPage(int noPage) = 0;

    // The data file already holds respondents: the classic questions made
    // from the document keep their kind.
    virtual bool Locked() const { return false; }
    // Raised by the walk when an element makes a memo question.
    virtual void SetIsMemoTextExists(bool) {}

    // Changes.
    virtual bool Modified() const = 0;
    virtual void SetModified(bool value) = 0;
    // Runs the refresh walk for a change of `sender`.
    virtual void MajFrom(TObjetDV* sender, TTMajQuestionnaire typeMaj) = 0;
};

// The name routines as elements call them: without a document the name comes
// back unchanged.
inline QString GetCheminFichierDocument(const IDocumentDV* document, const QString& nom)
{
    return document ? document->GetCheminFichierDocument(nom) : nom;
}
inline QString GetCheminFichierLangueActive(const IDocumentDV* document, const QString& nom)
{
    return document ? document->GetCheminFichierLangueActive(nom) : nom;
}
inline QString TraduitTexteDocument(const IDocumentDV* document, const QString& texte)
{
    return document ? document->TraduitTexteDocument(texte) : texte;
}
