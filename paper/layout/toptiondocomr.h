#pragma once
// The paper-form option document of a survey document, kept in its
// container under the identifier "OMR": the options of the paper
// questionnaire, the floating drawings of the layout and the generation
// settings. The data-entry options of the shell derive from it.
#include "paper/layout/tflottants.h"
#include "paper/layout/toptiongeneration.h"
#include "paper/layout/toptionsomr.h"
#include "survey/document/toptiondoccustom.h"

#include <functional>
#include <QByteArray>
#include <QString>

class TCustomObjetFlottant;
class TCustomPage;
class TFont;
class TObjetDV;
class TGPageListConception;
class TLDVNode;
class TLMsgLanguesOMR;
class TPageAvecPb;

// What the layout does with a section that does not fit.
enum class TDecoupSection : qint32 { dsDemande, dsCoupe, dsPageSuiv, dsManuel, dsSectionOK };

using TOnDessin = std::function<void(qint32 NumeroElement)>;
using TOnNouvellePage = std::function<void(qint32 NumeroPage)>;
using TOnInitConteneurDePage = std::function<void(TObject* Sender)>;
// An item's drawing is taller than a page (TropGrdPourPage) or than the
// room left: NumSection is the item's index.
using TOnDessinTropGrand = std::function<void(qint32 NumSection, TDecoupSection& Decision,
                                              bool& RepeterDecision, bool TropGrdPourPage)>;

class TOptionDocOMR : public TOptionDocCustom
{
public:
    DECLARE_CLASS_NAME(TOptionDocOMR, TOptionDocCustom)
    explicit TOptionDocOMR(TMFParametres* AParent);
    ~TOptionDocOMR() override;

    // After the inherited block, an Int32 length and the paper-form
    // sub-block: the floating drawings, the options block, the last page
    // index and the automatic-layout flag, each read while bytes remain.
    void LoadStream(TStream& Flx) override;
    void SaveStream(TStream& Flx) override;
    void Init() override;

    // The survey document holding the container, found on first use; null
    // outside a survey document.
    TLDVNode* LDVNode();
    // The message set the host gave, filled on first use from
    // FichierDeLangueOMR when that file exists; null until the host sets one.
    TLMsgLanguesOMR* FichierMessages();
    void SetFichierMessages(TLMsgLanguesOMR* Value) { FFichierMessages = Value; }

    // Highest page number (0-based) reached by the drawings of the
    // document's items; -1 without any placed drawing.
    qint32 NbPages() const;
    // Items between the table start at IdxTab and its table end (or the end
    // of the document); 0 when IdxTab is not a table start.
    int NbQualiInTableau(int IdxTab);
    // True when the file exists and its first line is exactly "[DEFAULT]":
    // a layout of the older paper-form program.
    static bool IsFichierOMR1(const QString& FileName);
    // The whole option document's record into the file; the picture folder
    // is not used.
    void SauvegarderModele(const QString& LeFichier, const QString& RepertoireImage);

    // The reader files beside the survey document (".AUR", ".MAX", ".SCA";
    // without a document file, those names in the current folder), each
    // written whole: a description that cannot be written leaves the earlier
    // file as it was.
    void GenereAUR(TGPageListConception* ConteneurDePage, bool Numeros);
    void GenereMAX(TGPageListConception* ConteneurDePage, bool Numeros);
    void GenereSCA(bool Numerote);
    QString NomFichierLecteur(const QString& Extension);
    // ---- layout of the items' drawings on the page list
    // Lays the document out on ConteneurDesPages: automatically for a new
    // document or with automatic layout on, else rebuilt from the stored
    // positions; tab orders renumbered. ModifManuelle false, IdxSection -1.
    bool GenereDessin(bool& ModifManuelle, qint32& IdxSection);
    // Forgets every item's drawing, then deals with the floating drawings as
    // the generation options say (all, the unlinked ones, none).
    void EffacerMiseEnPage(TGPageListConception* ConteneurDePage);
    // The older placement: the drawings of the items that have none, one
    // below the other from the last page's free space on.
    void MajDessin(TGPageListConception* ConteneurDePage);
    // Builds the drawings of the items that have none and fits each below
    // the drawing of the nearest earlier item of its kind, or at the top of
    // the next page; the current page and selection are kept.
    void MajDessinV2();
    // The drawing of item Idx rebuilt from its set's init strings (at its
    // own width when it is locked).
    void FormeInitiale2(int Idx);
    // The section starting at item NumSection takes its item's number of
    // columns and its drawings are laid out again over its columns and
    // pages, in item order; the next section follows its end up or down.
    void RemiseEnFormeAutoSection(int NumSection);
    // The table start enclosing an answer item; -1 outside a table.
    int IsReponseInTableau(const TObjetDV* Reponse);
    // The options the page list shares with its pages.
    void MajConteneurPagesWithOptionDoc();
    // Each font into the options and into every item's paper-form set: the
    // column font only for tables, the heading font not for plain sets.
    void ChangePoliceQuestions(const TFont& Police);
    void ChangePoliceReponses(const TFont& Police);
    void ChangePoliceColonnes(const TFont& Police);
    void ChangePoliceRubriques(const TFont& Police);
    void ReinitPpliceWithOptionDoc();
    // Every item's drawing takes its translated texts; the items of a
    // table come with their table start.
    void TraduireLeDessin();

    // ---- floating drawings on every page
    // Puts a copy of Lorigine on every other page of the list, each copy
    // naming Lorigine as its template; with Oter, removes the other copies
    // of the same template and clears the template's every-page mark.
    void MettreSurToutesLesPages(TCustomObjetFlottant* Lorigine, TGPageListConception* PageConception,
                                 bool Oter);
    // Makes the copies of every every-page floating drawing again.
    void GererModele(TGPageListConception* PageConception);
    // Replaces the every-page floating drawings by those of a template
    // file. False, changing nothing, when the file is missing; false too
    // when it cannot be read.
    bool ChargerModele(const QString& LeFichier, TGPageListConception* PageConception);

    // ---- merge fields
    // Gives the headers and values to the floating drawings, then replaces
    // each numeric or closed question's default naming a merge field ("@x",
    // looked up as "[x]" in the headers) by its value; the references go
    // to References with their item index, to be put back afterwards.
    void LoadFusionPanel(const QStringList& Entetes, const QStringList& Valeurs,
                         QList<std::pair<QString, qint32>>& References);
    void LoadFusionPanel_RemetAncienneValeurs(const QList<std::pair<QString, qint32>>& References);

    // Toggles the pre-answer of an answer of a closed question inside the
    // table starting at IdxTab; a set pre-answer clears the question's
    // others. The table's drawing follows.
    void MajPreReponduInTableau(int IdxTab, TObjetDV* LaRep);

    // The page list the layout works on, not owned.
    TGPageListConception* ConteneurDesPages = nullptr;

    // Display switches of the annotation texts printed under the questions;
    // the data-entry options hold them, the paper-form ones show none.
    virtual bool GetAfficherLesTranches() const { return false; }
    virtual bool GetAfficherInformation() const { return false; }
    virtual bool GetVoirBranchement() const { return false; }
    virtual bool GetVoirTypeVariable() const { return false; }
    virtual bool GetVoirCorriger() const { return false; }
    virtual bool GetVoirRapport() const { return false; }
    virtual bool GetVoirScore() const { return false; }
    virtual bool GetVoirAffichageConditionnel() const { return false; }

    bool MiseEnPageAuto() const { return FMiseEnPageAuto; }
    void SetMiseEnPageAuto(bool Value) { FMiseEnPageAuto = Value; }
    const QString& FichierDeLangueOMR() const { return FFichierDeLangueOMR; }
    void SetFichierDeLangueOMR(const QString& Value) { FFichierDeLangueOMR = Value; }
    // The layout snaps each next drawing to the reader grid instead of adding
    // EspaceInterQuestionY.
    bool RespecterLesValeurOMR() const { return FRespecterLesValeurOMR; }
    void SetRespecterLesValeurOMR(bool Value) { FRespecterLesValeurOMR = Value; }
    TDecoupSection CutSectionSiTientPas() const { return FCutSectionSiTientPas; }
    void SetCutSectionSiTientPas(TDecoupSection Value) { FCutSectionSiTientPas = Value; }
    TDecoupSection CutSectionSiTropGrd() const { return FCutSectionSiTropGrd; }
    void SetCutSectionSiTropGrd(TDecoupSection Value) { FCutSectionSiTropGrd = Value; }
    bool UneMiseEnPage() const { return FUneMiseEnPage; }
    void SetUneMiseEnPage(bool Value) { FUneMiseEnPage = Value; }
    TOptionGeneration& OptionGeneration() { return FOptionGeneration; }
    TOptionsOMR& OptionsOMR() { return FOptionsOMR; }
    const TOptionsOMR& OptionsOMR() const { return FOptionsOMR; }
    // The stored last page index, written when no drawing gives one.
    qint32 NbPagesLu() const { return FNbPages; }
    // The layout's floating drawings, read without page: the owner places
    // each on the page its number gives.
    TListeObjFlottants& ListeObjFlottants() { return FListeObjFlottants; }
    const TListeObjFlottants& ListeObjFlottants() const { return FListeObjFlottants; }

    TOnDessin OnDessin;
    TOnNouvellePage OnNouvellePage;
    TOnInitConteneurDePage OnInitConteneurDePage;
    TOnDessinTropGrand OnDessinTropGrand;

    bool RelancerMiseEnPage = false;
    qint32 VersionGenDessins = 3;
    // A layout of the older program is being imported.
    bool EnCoursOMR1 = false;

private:
    bool FMiseEnPageAuto = true;
    QString FFichierDeLangueOMR;
    bool FRespecterLesValeurOMR = false;
    TLDVNode* FLDVNode = nullptr;
    qint32 FNbPages = -1; // 0-based
    TDecoupSection FCutSectionSiTientPas = TDecoupSection::dsDemande;
    TDecoupSection FCutSectionSiTropGrd = TDecoupSection::dsDemande;
    bool FUneMiseEnPage = false;
    TOptionGeneration FOptionGeneration;
    TLMsgLanguesOMR* FFichierMessages = nullptr; // the host's
    TOptionsOMR FOptionsOMR;
    TListeObjFlottants FListeObjFlottants;
};
