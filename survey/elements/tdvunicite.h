#pragma once
// A set of questions whose combination of answers must be unique among the
// respondents; the serving component checks it, the page carries its
// message.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"
#include "survey/elements/typeselements.h"
#include "survey/model/tobjetdv.h"

class TDVUniciteItems;

class TDVUniciteItem : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVUniciteItem"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Actualise(TInfoObjetDV& IODV);

    TDVUniciteItems* Owner = nullptr;
    TObjetDV* Question = nullptr; // not owned
    // Recomputed from the question when there is one.
    qint32 QuestionIdx();
    qint32 QuestionIdxLu() const { return FQuestionIdx; }
    void SetQuestionIdx(qint32 Value) { FQuestionIdx = Value; }

private:
    qint32 FQuestionIdx = -1;
};

class TDVUniciteItems : public TTypedListWithStream<TDVUniciteItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVUniciteItems"); }
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    // A new item owned by the list.
    TDVUniciteItem* Add();
    void Assign(const TDVUniciteItems& Source);
    int IndexOfQuestion(const TObjetDV* Question) const;
    void Actualise(TInfoObjetDV& IODV);
    // "Q3, Q7": the numbers of the items that have a question.
    QString Information() const;

    TObjetDV* Owner = nullptr;
};

class TDVUnicite : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVUnicite, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void setFieldInfo() override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    TDVUniciteItems& Questions() { return FQuestions; }
    const TDVUniciteItems& Questions() const { return FQuestions; }
    TPosTxt PosTxt = TPosTxt::tsLeft;

private:
    TDVUniciteItems FQuestions;
};
