#pragma once
// One answer of a choice question of the survey document: a child element of
// its question with its own label, short label, media, comments, level,
// conditions on other questions and, at run time, metadata.
#include "base/tobjlangue.h"
#include "platform/tguid.h"
#include "survey/model/tobjetdv.h"

#include <memory>

class TDVMetaDataInterface;
class TLAffCondRep;
class TVultarMultimedia;

class TDVReponse : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVReponse, TObjetDV)
    explicit TDVReponse(TObject* AOwner);
    ~TDVReponse() override;

    // The answer's fields follow the element's blocks without a frame.
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    void Init(const QString& Fld) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void Actualise(TInfoObjetDV& IODV) override;
    bool IsUseCAMI() const override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;

    // Made on first read; never stored with the document.
    TDVMetaDataInterface& MetaData();
    // A copy of `Value`; null frees the metadata.
    void SetMetaData(const TDVMetaDataInterface* Value);
    bool IsMetaData() const { return FMetaData != nullptr; }

    // Translated for the active language when the document translates.
    QString LibelleCourt() const;
    void SetLibelleCourt(const QString& Value) { FLibelleCourt = Value; }
    TObjLangue& TradLibelleCourt() { return FTradLibelleCourt; }
    const TObjLangue& TradLibelleCourt() const { return FTradLibelleCourt; }
    bool Repondu() const { return FRepondu; }
    void SetRepondu(bool Value) { FRepondu = Value; }
    TLAffCondRep& ControlesRep() { return *FControlesRep; }
    const TLAffCondRep& ControlesRep() const { return *FControlesRep; }
    TVultarMultimedia& VultarMultimedia() { return *FVultarMultimedia; }
    const TVultarMultimedia& VultarMultimedia() const { return *FVultarMultimedia; }
    const QString& Observation() const { return FObservation; }
    void SetObservation(const QString& Value) { FObservation = Value; }
    const QString& Constat() const { return FConstat; }
    void SetConstat(const QString& Value) { FConstat = Value; }
    qint32 Niveau() const { return FNiveau; }
    void SetNiveau(qint32 Value) { FNiveau = Value; }
    // The code (1-based) the label has under question `Question` (its
    // identifier) in the classic questionnaire as last read or written; 0
    // for a label the file does not hold there yet, pasted from another
    // question among them. Stored answers hold codes: a label removed or
    // moved changes their meaning whatever its text, and a label given a new
    // text keeps it.
    qint32 CodeVultar(const TGUID& Question) const { return FQuestionVultar == Question ? FCodeVultar : 0; }
    void SetCodeVultar(qint32 Code, const TGUID& Question)
    {
        FCodeVultar = Code;
        FQuestionVultar = Question;
    }

private:
    std::unique_ptr<TDVMetaDataInterface> FMetaData;
    bool FRepondu = false;
    std::unique_ptr<TLAffCondRep> FControlesRep;
    QString FLibelleCourt; // reference language
    TObjLangue FTradLibelleCourt;
    std::unique_ptr<TVultarMultimedia> FVultarMultimedia;
    QString FObservation;
    QString FConstat;
    qint32 FNiveau = 1;
    qint32 FCodeVultar = 0;
    TGUID FQuestionVultar;
};
