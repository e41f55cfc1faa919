#pragma once
#include "questionnaire/iobjinterne.h"
#include "respondents/tvultarobjinternecustom.h"

#include <vector>

class TVultarMetaData;

// The metadata store: metadata values keyed by respondent, question and
// answer number. A record holds the respondent's identifier (column 1,
// "Indiv"), the question's (column 2, "Question"), the answer number (column
// 3, "Response") and one value (column 4, "Data", a data stream as large as
// the largest metadata the owner declares). One key holds as many records as
// the list of values it was given.
class TVultarObjInterneMetaDatas : public TVultarObjInterneCustom, public IObjInterneMetaDatas
{
public:
    explicit TVultarObjInterneMetaDatas(TObject* aOwner);

    QString GetExtensionDonnees() const override { return QStringLiteral("pmd1"); }
    QString GetExtensionStructure() const override { return QStringLiteral("pmdx"); }

    // The value column as text under the key "indiv|question|answer".
    QString GetTexte(const QString& Cle) override;
    void SetTexte(const QString& Cle, const QString& Texte) override;
    void ConstruireIndex() override;
    bool CreerFichier() override;

    // Every item is stored: an item that came from the store (it carries its
    // record number) is written back in place, any other is appended and
    // receives its record number.
    void SetAsDatas(const TGUID& IdIndividu, const TGUID& IdQuestion, qint32 NumReponse,
                    TVultarListMetaDataItems& Datas) override;
    // The list becomes the values stored under the key, in the order they
    // were first stored, each carrying its record number.
    void GetAsDatas(const TGUID& IdIndividu, const TGUID& IdQuestion, qint32 NumReponse,
                    TVultarListMetaDataItems& Datas) override;

    bool AutoSave() const override { return TVultarObjInterneCustom::AutoSave(); }
    bool Open() override { return TVultarObjInterneCustom::Open(); }
    bool Close() override { return TVultarObjInterneCustom::Close(); }
    void SetReadOnly(bool Value) override { TVultarObjInterneCustom::SetReadOnly(Value); }
    using TVultarObjInterneCustom::ReadOnly;

    static QString Cle(const TGUID& IdIndividu, const TGUID& IdQuestion, qint32 NumReponse);

protected:
    void VerifierStructure() override;

private:
    TVultarMetaData* ColonneValeur();
    // Puts a new key into the key columns, the current answers reset first.
    void RemplirCle(const TGUID& IdIndividu, const TGUID& IdQuestion, qint32 NumReponse);

    std::vector<qint32> FDefaultChampIndexes{1, 2, 3};
    qint32 FDefaultChampStream = 4;
    qint32 FDefaultChampIdIndiv = 1;
    qint32 FDefaultChampIdQuestion = 2;
    qint32 FDefaultChampReponse = 3;
};
