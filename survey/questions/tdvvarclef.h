#pragma once
// The index variable of a sub-questionnaire: the key that links each record
// of the sub-questionnaire to its parent respondent. Never shown, never
// compulsory.
#include "survey/model/tobjetdvbase.h"

class TDVVarClef : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVVarClef, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;

    // The key holds at most this many characters.
    static constexpr int LongueurNom = 12;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    TStringList& GetInformations() override;
    QString GetTypeObjet() const override;
    TVultarQuestion* GetVultarQuestion() const override;
    bool SetVultarQuestion(TVultarQuestion* TVQ) override;
    void Init(const QString& Fld) override;
    using TObjetDVBase::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    bool IsObligatoire() const override { return false; }
    void SetIsObligatoire(bool) override {}

    qint32 Individu() const { return FIndividu; }
    void SetIndividu(qint32 Value) { FIndividu = Value; }
    qint32 AnciennePlace() const { return FAnciennePlace; }
    void SetAnciennePlace(qint32 Value) { FAnciennePlace = Value; }
    qint32 Question() const { return FQuestion; }
    void SetQuestion(qint32 Value) { FQuestion = Value; }
    qint32 Ordre() const { return FOrdre; }
    void SetOrdre(qint32 Value) { FOrdre = Value; }

    QString Nom; // at most LongueurNom characters

protected:
    qint32 FIndividu = -1;
    qint32 FAnciennePlace = -1;
    qint32 FQuestion = -1;
    qint32 FOrdre = -1;
};
