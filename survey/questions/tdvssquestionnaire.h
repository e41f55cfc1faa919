/*
 * Declares an element whose own state is three plain values. Each is written, read, reset, copied
 * and exchanged with the classic question, so a new field has to be added to all of those methods.
 * The order used in SaveStream must match LoadStream.
 */
#pragma once
// The call of a sub-questionnaire: its name and how many times it repeats.
// Never shown, never compulsory.
#include "survey/model/tobjetdvbase.h"

class TDVSsQuestionnaire : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVSsQuestionnaire, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;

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
    // Does nothing, so code that sets the flag through the base class cannot make this element
    // compulsory.
    void SetIsObligatoire(bool) override {}

    const QString& Nom() const { return FNom; }
    void SetNom(const QString& Value) { FNom = Value; }
    qint32 Repetition() const { return FRepetition; }
    void SetRepetition(qint32 Value) { FRepetition = Value; }
    qint32 QIndex() const { return FQIndex; }
    void SetQIndex(qint32 Value) { FQIndex = Value; }

protected:
    QString FNom;
    qint32 FRepetition = 0;
    // -1 means that no index is known.
    qint32 FQIndex = -1;
};
