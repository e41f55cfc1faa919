#pragma once
#include "platform/tguid.h"

#include <QString>
#include <QtGlobal>

class TConstantesVultar;
class TGrosArray;
class TVultarListMetaDataItems;

// The memo-text side store as the memo questions use it.
class IQuestionMemoTextStore
{
public:
    virtual ~IQuestionMemoTextStore() = default;
    virtual bool AutoSave() const = 0;
    virtual QString GetTexte(const QString& cle) = 0;
    virtual void SetTexte(const QString& cle, const QString& texte) = 0;
};

// The metadata side store as the questions use it: values of metadata items
// keyed by respondent, question and answer number.
class IQuestionMetaDataStore
{
public:
    virtual ~IQuestionMetaDataStore() = default;
    virtual bool AutoSave() const = 0;
    virtual void SetAsDatas(const TGUID& idIndividu, const TGUID& idQuestion, qint32 numReponse,
                            TVultarListMetaDataItems& datas) = 0;
    virtual void GetAsDatas(const TGUID& idIndividu, const TGUID& idQuestion, qint32 numReponse,
                            TVultarListMetaDataItems& datas) = 0;
};

// What a question asks of the questionnaire that owns it. The questionnaire
// implements it; a question without owner behaves as the rules for "no
// questionnaire" say (no constants, layout chosen from the definition read).
class IQuestionOwner
{
public:
    virtual ~IQuestionOwner() = default;

    // Format version of the questionnaire file; records above 22 are streams.
    virtual quint8 Version() const = 0;
    // A questionnaire load is in progress (texts are then left as stored).
    virtual bool EnChargement() const = 0;

    virtual bool InterpreterConstantes() const = 0;
    // Null when the questionnaire holds no constants list.
    virtual const TConstantesVultar* Constantes() const = 0;

    // "{LINK}" continuation screens; text questions turn it on while read.
    virtual bool UseLink() const = 0;
    virtual void SetUseLink(bool value) = 0;
    virtual bool Y2K() const = 0;

    // The respondent record buffer of the old layout, for lazy reading.
    virtual bool UseBuffer() const = 0;
    virtual bool UseOptimChargement() const = 0;
    virtual double DateBuffer() const = 0;
    virtual const TGrosArray* Buffer() const = 0;

    // Side stores; null when the questionnaire has none.
    virtual IQuestionMemoTextStore* ObjMemoText() = 0;
    virtual IQuestionMetaDataStore* ObjMetaDatas() = 0;
    virtual void SetIsObjMemoTextInParam(bool value) = 0;
    // `Identification` of the questionnaire's user information: the GUID of
    // the respondent being entered, the key of its side-store values.
    virtual TGUID IdentificationIndividu() const = 0;
    // A question's jumps or conditions changed after it joined the owner:
    // what the owner worked out from them is worked out again.
    virtual void ReglesRouteChangees() {}
};
