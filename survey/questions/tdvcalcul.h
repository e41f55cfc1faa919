#pragma once
// The computed question: a value no respondent types, computed from a formula
// over other questions and stored like an answer. Hidden by default in print
// and in entry; never compulsory.
#include "survey/model/iproprietesvultar.h"
#include "survey/model/tobjetdvbase.h"

class TDVCalcul : public TObjetDVBase, public IFormuleVultar
{
public:
    DECLARE_CLASS_NAME(TDVCalcul, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    TStringList& GetInformations() override;
    QString GetTypeObjet() const override;
    TVultarQuestion* GetVultarQuestion() const override;
    bool SetVultarQuestion(TVultarQuestion* TVQ) override;
    void Init(const QString& Fld) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    void CreePropAppli() override;
    using TObjetDVBase::CopySource;
    // Unlike the other questions, a copy of the tags alone copies the formula.
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    // The label above the page token of the value, which the page machinery
    // replaces by the computed value.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    // Straight into the page body: no zone, no breaks, no mandatory check.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    bool IsObligatoire() const override { return false; }
    void SetIsObligatoire(bool) override {}

    bool IsShowImage() const { return FIsShowImage; }
    void SetIsShowImage(bool Value) { FIsShowImage = Value; }
    qint32 Decimal() const { return FDecimal; }
    void SetDecimal(qint32 Value) { FDecimal = Value; }
    // Question references carry a letter prefix (V, S, v or s) and the
    // classic question number.
    const QString& Formule() const { return FFormule; }
    void SetFormule(const QString& Value) { FFormule = Value; }
    QString FormuleVultar() const override { return FFormule; }
    void SetFormuleVultar(const QString& Value) override { FFormule = Value; }

protected:
    bool FIsShowImage = false;
    qint32 FDecimal = 0;
    QString FFormule;
};
