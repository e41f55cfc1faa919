#pragma once
// The start of a repeated sub-questionnaire: the questions up to its end
// element are answered once per record. The start ends the page before the
// block and owns the list page of the records; in the classic questionnaire
// the block becomes a sub-questionnaire question with a companion file.
#include "survey/document/ielementspage.h"
#include "survey/document/ifichierdonneessousquestionnaire.h"
#include "survey/model/iproprietesvultar.h"
#include "survey/model/tobjetdv.h"

#include <memory>
#include <QList>

class TLBoutonDVS;
class TList2Int;
class TLstQuest;

class TDVSousQuestionnaireV2 : public TObjetDV,
                               public IElementsPage,
                               public IRepetitionVultar,
                               public IFichierDonneesSousQuestionnaire
{
public:
    DECLARE_CLASS_NAME(TDVSousQuestionnaireV2, TObjetDV)
    explicit TDVSousQuestionnaireV2(TObject* AOwner);
    ~TDVSousQuestionnaireV2() override;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    TStringList& GetInformations() override;
    QString GetTypeObjet() const override;
    TLObjLangue* GetListeObjLangue() override;
    void Init(const QString& Fld) override;
    void GetFichierAttached(TStringList& TSL) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    int MajDesElements(TInfoObjetDV& IODV) override;
    // The block becomes a record index and a sub-questionnaire question of
    // the current file, its elements the questions of a companion file.
    int GenereVultar(TLDVQuestVultar* LQuests, int& Index) override;
    int ChangeLangueReference(qint32 LangueID) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    void setFieldInfo() override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    // Ends the page before the block and adds the list page of the records
    // to the page set (tdvsousquestionnairev2_html.cpp).
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;

    QList<TObjetDV*>& GetElementsDernierePage() override { return FListeElementsPage; }
    QList<TObjetDV*>& GetListeElementsPage() { return FListeElementsPage; }
    int GetPageCount() override { return NBPage(); }
    void SetRepetition(qint32 Value) override { Repetition = Value; }
    // The block's data file, named when the document is paired with its
    // classic questionnaire; never stored.
    QString FichierDonneesSsousQuestionnaire() const { return FFichierDonneesSsousQuestionnaire; }
    void SetFichierDonneesSsousQuestionnaire(const QString& Value) override
    {
        FFichierDonneesSsousQuestionnaire = Value;
    }

    // (absolute index, question number) of the block's questions, nested
    // blocks left out; the index where the scan stopped (the end's when
    // found).
    int GetListQuest(TList2Int& Paires) const;
    // (absolute index, page number) of the block's page breaks; a nested
    // block adds its start with its page number - 1.
    int GetListSautDePage(TList2Int& Paires) const;

    // Blank stays blank; a relative name is taken from the document's
    // folder, then resolved through the document.
    QString FichierModele() const;
    void SetFichierModele(const QString& Value) { FFichierModele = Value; }
    TLstQuest& ListeAfficheQuest() { return *FListeAfficheQuest; }
    TLBoutonDVS& LstBoutonDVSPagePrec() { return *FLstBoutonDVSPagePrec; }
    TLBoutonDVS& LstBoutonDVSPageAct() { return *FLstBoutonDVSPageAct; }

    qint32 Repetition = 1;
    bool UseFichierModele = true;
    bool UseAjouter = true;
    bool UseModifier = true;
    bool UseSupprimer = true;
    QString ImageAjouter;
    QString ImageModifier;
    QString ImageSupprimer;
    QString CaptionAjouter;
    QString CaptionModifier;
    QString CaptionSupprimer;
    bool DeleteAllData = false;

    // The records' list: the server marker, the label and the template or
    // the table of listed answers with the add, modify and delete controls.
    void GenCorpsPageListe(TStringList& Lignes);

private:
    // Walks the block from the element after the start: each element
    // inside, nested blocks skipped; the index where it stopped.
    template <class F> int ParcoursBloc(F&& Visite) const;

    QString FFichierDonneesSsousQuestionnaire;

    QString FFichierModele;
    std::unique_ptr<TLstQuest> FListeAfficheQuest;
    std::unique_ptr<TLBoutonDVS> FLstBoutonDVSPagePrec;
    std::unique_ptr<TLBoutonDVS> FLstBoutonDVSPageAct;
    QList<TObjetDV*> FListeElementsPage; // not owned
    bool FParcouru = false;
};

// The bar's first "Précédent" of a page break hidden and a visible
// "Précédent" going back a page put in its place (at the front without
// one).
void RemplacePrecedentParRetour(TLBoutonDVS& Barre);
