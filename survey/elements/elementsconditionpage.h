#pragma once
// Conditions and ends stated at page level: a script check run before the
// page is sent (a formula on the page's answers compared with a value), the
// document's condition lines, and the end of the questions.
#include "platform/tstringlist.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/typesobjetdv.h"

#include <memory>

class TDVConditionJava : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVConditionJava, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    TStringList& GetInformations() override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;

    bool VerifFormule() const { return true; }
    QString OperateurString() const;
    // "TestCondJvs_<absolute index>".
    QString NomFonction() const;
    // The comparison the page tests; blank when the formula is.
    QString GetTest() const;

    QString Formule; // references: Q, V or S in either case, then a number
    TTypeOperateur Operateur = TTypeOperateur::toEgal;
    QString Valeur; // written into the script as it stands
    QString AffMessage;
};

class TDVConditions : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVConditions, TObjetDV)
    TDVConditions(TObject* AOwner);

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    TStringList& GetInformations() override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    bool IsUseCAMI() const override { return true; }

    TStringList& Conditions() { return *FConditions; }
    const TStringList& Conditions() const { return *FConditions; }
    // The element holds the given list from then on.
    void SetConditions(std::unique_ptr<TStringList> Value) { FConditions = std::move(Value); }

    bool UseCondSautDepage = false;

private:
    std::unique_ptr<TStringList> FConditions;
};

class TDVFinQuestions : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinQuestions, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    // Read like a page break's: "title (page)", or "Page No page".
    QString GetTitle() const;

    QString Title; // not stored
};
