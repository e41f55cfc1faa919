#pragma once
// The element that ends a web page: it carries the page's number, its
// button bar, its jump conditions with the default next page, the page's
// companion actions and page options, and renumbers the pages and
// questions it refers to after edits.
#include "survey/document/iactivationsautdepage.h"
#include "survey/document/iconditionssautdepage.h"
#include "survey/document/ielementspage.h"
#include "survey/document/ielementsxml.h"
#include "survey/model/tobjetdv.h"

#include <memory>
#include <QList>

class TDVPageQuestCalcul;
class TDVSCondSautDePage;
class TLBoutonDVS;
class TListActionCompagnon;

class TDVSautDePage : public TObjetDV,
                      public IElementsPage,
                      public IActivationSautDePage,
                      public IConditionsSautDePage,
                      public ISautDePageXML
{
public:
    DECLARE_CLASS_NAME(TDVSautDePage, TObjetDV)
    explicit TDVSautDePage(TObject* AOwner);
    ~TDVSautDePage() override;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    TStringList& GetInformations() override;
    QString GetTypeObjet() const override;
    TLObjLangue* GetListeObjLangue() override;
    bool GetIsLikeSautdepage() const override;
    void Init(const QString& Fld) override;
    void GetFichierAttached(TStringList& TSL) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    void MajFFieldName() override;
    int ChangeLangueReference(qint32 LangueID) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    bool GetInactif() override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    bool IsUseCAMI() const override { return true; }
    // ---- page output (tdvsautdepage_html.cpp) ----------------------------------
    // The bar, and the hidden field that carries the page number into a
    // save-page question on another page.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    // Closes the page: body settings, the bar, the page's hidden fields.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;

    // The page and the elements it holds.
    QList<TObjetDV*>& GetElementsDernierePage() override { return FListeElementsPage; }
    QList<TObjetDV*>& GetListeElementsPage() { return FListeElementsPage; }
    int GetPageCount() override { return NBPage(); }
    void SetEnabled(bool Value) override { FEnabled = Value; }
    QString GetStringConditionsHTML() const override;
    TLBoutonDVS& BoutonsXML() override { return *FLstBoutonDVS; }
    void NouvellesConditionsXML(T_TagParser& Tp, int Index) override;
    QString GetStringConditions() const;

    // Renumbers the pages and questions the page break refers to after a
    // change that the page break did not cause.
    void VerifCondition(const TInfoObjetDV& IODV);
    // -1 on a numbered page stands for the next page.
    qint32 GetDfltPage() const;
    // "Identité (2)", or "Page No 2" without title.
    QString GetTitle() const;
    // Resolved through the document.
    QString GetFichierHTML() const;

    // The first button of the bar with that action; false or empty without.
    bool BtnPrecedent() const;
    void SetBtnPrecedent(bool Value);
    bool BtnSuivant() const;
    void SetBtnSuivant(bool Value);
    bool BtnRecalcul() const;
    void SetBtnRecalcul(bool Value);
    bool BtnEffacer() const;
    void SetBtnEffacer(bool Value);
    QString CaptionPrior() const;
    void SetCaptionPrior(const QString& Value);
    QString CaptionNext() const;
    void SetCaptionNext(const QString& Value);
    QString CaptionRecalcul() const;
    void SetCaptionRecalcul(const QString& Value);
    QString CaptionEffacer() const;
    void SetCaptionEffacer(const QString& Value);

    bool Enabled() const { return FEnabled; }
    TDVSCondSautDePage& Conditions() { return *FConditions; }
    const TDVSCondSautDePage& Conditions() const { return *FConditions; }
    TLBoutonDVS& LstBoutonDVS() { return *FLstBoutonDVS; }
    const TLBoutonDVS& LstBoutonDVS() const { return *FLstBoutonDVS; }
    TListActionCompagnon& ActionsCompagnon() { return *FActionsCompagnon; }
    TDVPageQuestCalcul& CalculQuestPage() { return *FCalculQuestPage; }

    QString Title;
    qint32 DfltPage = -1;
    bool UseErrJvs = false;
    bool UseFichierHTML = false;
    QString FichierHTML; // as stored
    bool UseDateValidite = false;
    double DateDeb = 0;
    double DateFin = 0;
    bool UseQuestionSauvePage = false;
    qint32 QuestionSauvePage = 0;
    bool UseAffichageAleatoire = false;
    qint32 TauxAffichageAleatoire = 100;
    QString ConditionPourRotation;
    bool UseProgressBar = true;
    QString TexteProgressBar;
    bool UseStatusBar = true;

private:
    bool FEnabled = true;
    std::unique_ptr<TLBoutonDVS> FLstBoutonDVS;
    std::unique_ptr<TListActionCompagnon> FActionsCompagnon;
    std::unique_ptr<TDVPageQuestCalcul> FCalculQuestPage;
    std::unique_ptr<TDVSCondSautDePage> FConditions;
    QList<TObjetDV*> FListeElementsPage; // not owned
};

// Empties the bar and gives it the five buttons of a new page: previous
// and next shown; send, recalculate and cancel hidden.
void InitBarreBoutons(TLBoutonDVS& Barre);
// Renumbers the target pages (and the question of a save-page button) of
// the bar's buttons after a change of pages or questions.
void VerifBarreBoutons(TLBoutonDVS& Barre, const TInfoObjetDV& IODV);
