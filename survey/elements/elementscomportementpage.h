#pragma once
// Elements that change how their page behaves rather than what it asks: a
// timer acting after a delay, the page's automatic submission, a hidden
// question sent with the page, and the break of a printed page.
#include "survey/document/boutonsdv.h"
#include "survey/model/tobjetdv.h"

#include <QList>

class TDV_Timer : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDV_Timer, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme, QList<TObject*>* LDV,
                 bool InTableau, int& Index) override;

    // What the page runs once its delay has elapsed.
    void GetScriptJVS(TStringList& Lines) const;

    qint32 TimeMS = 1000;
    bool UseMessageConfirmation = false;
    QString MessageConfirmation;
    TTActBarreNavig EventOk = TTActBarreNavig::tbnNone;
    TTActBarreNavig EventAnnuler = TTActBarreNavig::tbnNone;
};

class TDVAutoSubmit : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVAutoSubmit, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme, QList<TObject*>* LDV,
                 bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
};

class TDVValidPage : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVValidPage, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    QString GetLibelle() const override;
    TStringList& GetInformations() override;
    void Init(const QString& Fld) override;
    int GetNbQuestions() const override { return 1; }
    int MajDesElements(TInfoObjetDV& IODV) override;
    TVultarQuestion* GetVultarQuestion() const override;
    int GenereVultar(TLDVQuestVultar* LQuests, int& Index) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme, QList<TObject*>* LDV,
                 bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
};

class TDVBreakPage : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVBreakPage, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    bool GetInactif() override;
    bool GetIsLikeSautdepage() const override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme, QList<TObject*>* LDV,
                 bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;

    // The elements of the printed page this break ends.
    QList<TObjetDV*>& ListeElementsPage() { return FListeElementsPage; }

protected:
    void AfterCreate() override;

private:
    // Inside a theme the current mode leaves out, a break in the middle of
    // the theme would cut a printed page that is not there.
    bool AvaleeParTheme() const;

    QList<TObjetDV*> FListeElementsPage; // not owned
};
