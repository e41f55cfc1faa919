#pragma once
#include "base/tobjectwithstream.h"
#include "questionnaire/tvultarmetadataitem.h"

// The definition of a set of metadata: the items' types and sizes, and how
// many answers carry them.
class TVultarMetaDataDefine : public TObjectWithStream
{
public:
    TVultarMetaDataDefine() = default;
    QString ClassName() const override { return QStringLiteral("TVultarMetaDataDefine"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    // Empties the items; `NbReponses` is kept.
    void Init() override;
    void Assign(const TVultarMetaDataDefine& source);

    qint32 NbReponses() const { return FNbReponses; }
    void SetNbReponses(qint32 value) { FNbReponses = value; }
    TVultarListMetaDataItems& Datas() { return FDatas; }
    const TVultarListMetaDataItems& Datas() const { return FDatas; }
    // The list becomes a copy of `value`.
    void SetDatas(const TVultarListMetaDataItems& value) { FDatas.Assign(value); }
    int DataCount() const { return FDatas.Count(); }
    // Largest item size; 0 without items.
    quint32 MaxDataSize() const;

private:
    qint32 FNbReponses = 0;
    TVultarListMetaDataItems FDatas;
};
