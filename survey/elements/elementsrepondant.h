#pragma once
// Elements for surveys whose respondents log in: the link that sends a
// forgotten password back, and the choice among the records one person has
// already filled in. Both write what the server fills in or acts on.
#include "survey/model/tdvsreprisecriteres.h"
#include "survey/model/tlstquest.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tparametremessagesmtp.h"

#include <memory>

enum class TDV_TypeRappelMotDePasse : qint32 { trEmail, trPopup, trMemeFenetre };

class TDV_MotPasseOublier : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDV_MotPasseOublier, TObjetDV)
    explicit TDV_MotPasseOublier(TObject* AOwner);
    ~TDV_MotPasseOublier() override;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    void SetLibelle(const QString& Chaine) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    // The link that asks the server for the password of the identifier
    // typed into the form.
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;

    TParametreMessageSMTP& MessageSMTP() { return *FMessageSMTP; }

    QString FichierModele;
    QString ChampQuestionMPS;
    QString ChampReponseMPS;
    TDV_TypeRappelMotDePasse TypeRappel = TDV_TypeRappelMotDePasse::trEmail;
    QString ModelePopup;
    QString ModeleNonValide;
    bool UseVerifQuest = true;

private:
    void MajNomChamp();

    std::unique_ptr<TParametreMessageSMTP> FMessageSMTP;
};

class TDVRepriseMultiIndiv : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVRepriseMultiIndiv, TObjetDV)
    explicit TDVRepriseMultiIndiv(TObject* AOwner);
    ~TDVRepriseMultiIndiv() override;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    void Actualise(TInfoObjetDV& IODV) override;
    int ChangeLangueReference(qint32 LangueID) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void GetFichierAttached(TStringList& TSL) override;
    // The function that loads another record, its two hidden fields and
    // the token the server replaces by the list of records.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;

    // The template resolved by the document.
    QString GetFichierModele() const;
    void SetFichierModele(const QString& Value) { FFichierModele = Value; }

    TLstQuest ListeAfficheQuest;
    bool UseCriteres = false;
    TDVSRepriseCriteres Criteres;

private:
    QString FFichierModele; // as stored
};
