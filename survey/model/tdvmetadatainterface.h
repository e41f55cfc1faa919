#pragma once
// The metadata of one question or answer of the survey document: how they
// are entered, for how many answers, and their fields. They map onto the
// metadata definition of the classic questionnaire. Make objects with
// `New<T>()`.
#include "base/tobjectwithstream.h"

#include <memory>

class TDVMetaDataItems;
class TInfoObjetDV;
class TVultarMetaDataDefine;

// How the metadata must be entered.
enum class TTypeMetaDataSaisie : quint8 { tmdsLibre, tmdsAuMoins1Reponse, tmdsObligatoire };

class TDVMetaDataInterface : public TObjectWithStream
{
public:
    TDVMetaDataInterface();
    ~TDVMetaDataInterface() override;
    QString ClassName() const override { return QStringLiteral("TDVMetaDataInterface"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    // Fields, entry kind, answer count and text; nothing from null.
    void Assign(const TDVMetaDataInterface* Source);
    // Reset, then one field per field of the classic definition (type and
    // size); nothing more from null.
    void AssignFrom(const TVultarMetaDataDefine* Source);
    // Appends the classic fields these metadata stand for to `Dest`: an
    // open-text size field becomes one text field of the question's size,
    // a field standing for another question's metadata brings them in, and
    // each field brings its automatic fields.
    void AssignTo(TVultarMetaDataDefine& Dest) const;
    void Actualise(const TInfoObjetDV& Info);

    const QString& Text() const { return FText; }
    void SetText(const QString& Value) { FText = Value; }
    TTypeMetaDataSaisie TypeSaisie() const { return FTypeSaisie; }
    void SetTypeSaisie(TTypeMetaDataSaisie Value) { FTypeSaisie = Value; }
    qint32 NbReponses() const { return FNbReponses; }
    void SetNbReponses(qint32 Value) { FNbReponses = Value; }
    TDVMetaDataItems& Datas() { return *FDatas; }
    const TDVMetaDataItems& Datas() const { return *FDatas; }

private:
    QString FText;
    TTypeMetaDataSaisie FTypeSaisie = TTypeMetaDataSaisie::tmdsLibre;
    qint32 FNbReponses = 1;
    std::unique_ptr<TDVMetaDataItems> FDatas;
    // Set while these metadata are being written out, so that questions
    // whose metadata refer to each other do not recurse without end.
    mutable bool FEnAffectation = false;
};
