#pragma once
#include "questionnaire/tvultarquestion.h"

class TVultarMetaDataDefine;
class TVultarMetaDataItem;

// Type code 12: a list of typed metadata values per record, kept in the
// questionnaire's metadata side store under the respondent and the
// question; the record holds a 7-byte cell. Without a side store the values
// live in memory only.
class TVultarListMetaData : public TVultarQuestion
{
public:
    static constexpr quint32 Taille = 7;

    TVultarListMetaData();
    QString ClassName() const override { return QStringLiteral("TVultarListMetaData"); }

    void EcrireDefinition(TStream& Flx) override;
    void LireDefinition(TStream& Flx) override;
    quint32 GetTailleQuestion() override;
    void AssignType(const TVultarQuestion* source) override;
    // The question's identifier: it names the question, not the answer.
    QString GetAsString() override;
    void LoadRecordStream(TStream& Flx) override;
    void SaveRecordStream(TStream& Flx) override;
    void AssignRep(const TVultarQuestion* source, bool AllData) override;
    void RazData() override;
    void Assign(const TVultarQuestion* source) override;
    void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version) override;
    void Met(qint64& pos, TGrosArray& Pga) override;

    // Adds a data item and marks the question answered (status 254).
    TVultarMetaDataItem* AddData(quint8 aTypeData, quint32 TailleData = 0);
    // Frees the item; without items left the question has no answer.
    void DeleteData(TVultarMetaDataItem* item);

    TVultarMetaDataDefine& DatasDefinition();
    void SetDatasDefinition(const TVultarMetaDataDefine& value);
    int DataCount();
    // The largest item size of the definition, 0 without items.
    quint32 MaxSize();

private:
    void CopieValeurs(const TVultarQuestion* source);
};
