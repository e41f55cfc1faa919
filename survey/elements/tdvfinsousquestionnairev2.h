#pragma once
// The end of a repeated sub-questionnaire: it ends the last page of the
// block and carries that page's button bar.
#include "survey/document/ielementspage.h"
#include "survey/model/tobjetdv.h"

#include <memory>
#include <QList>

class TLBoutonDVS;

class TDVFinSousQuestionnaireV2 : public TObjetDV, public IElementsPage
{
public:
    DECLARE_CLASS_NAME(TDVFinSousQuestionnaireV2, TObjetDV)
    explicit TDVFinSousQuestionnaireV2(TObject* AOwner);
    ~TDVFinSousQuestionnaireV2() override;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    TStringList& GetInformations() override;
    QString GetTypeObjet() const override;
    TLObjLangue* GetListeObjLangue() override;
    TObjetDV* GetContainer() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    int ChangeLangueReference(qint32 LangueID) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    // Closes the block's last page (tdvsousquestionnairev2_html.cpp).
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme, QList<TObject*>* LDV,
                 bool InTableau, int& Index) override;

    QList<TObjetDV*>& GetElementsDernierePage() override { return FListeElementsPage; }
    QList<TObjetDV*>& GetListeElementsPage() { return FListeElementsPage; }
    int GetPageCount() override { return NBPage(); }

    TLBoutonDVS& LstBoutonDVS() { return *FLstBoutonDVS; }

private:
    std::unique_ptr<TLBoutonDVS> FLstBoutonDVS;
    QList<TObjetDV*> FListeElementsPage; // not owned
};

// Adds to the list the translation of every visible button of the bar,
// each caption registered with the document first.
void AjouteTraductionsBarre(TLBoutonDVS& Barre, IDocumentDV* Document, TLObjLangue& Liste);
