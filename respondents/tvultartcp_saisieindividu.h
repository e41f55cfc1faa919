#pragma once
#include "base/tlistint.h"
#include "platform/exception.h"
#include "platform/tguid.h"
#include "platform/tmemorystream.h"
#include "platform/tobject.h"

#include <QString>

class TStream;
class TvultarParamRecord;

// What the data server sends and receives for one request: which data file
// and which respondent, the record bytes, the file's counts and the fields of
// the transfer requests. Two wire forms: the header (file name, respondent,
// record size) and the full form (header, record bytes, counts, transfer
// fields), little-endian throughout.
class TVultarTCP_SaisieIndividu : public TObject
{
public:
    TVultarTCP_SaisieIndividu();
    TVultarTCP_SaisieIndividu(const TVultarTCP_SaisieIndividu&) = delete;
    TVultarTCP_SaisieIndividu& operator=(const TVultarTCP_SaisieIndividu&) = delete;
    QString ClassName() const override { return QStringLiteral("TVultarTCP_SaisieIndividu"); }

    // Back to an empty request; the file name, the transfer identifier and the
    // record to send are kept.
    void init();
    // Every field, the received record and the pointer to the record to send
    // included.
    void Assign(const TVultarTCP_SaisieIndividu& source);

    // Header form.
    void SaveIndividu(TStream& Flx) const;
    // Full form. Raises EWriteError when a record size is set without a
    // record to send.
    void SaveToStream(TStream& Flx) const;
    // Reads the full form field by field while bytes remain; a field past the
    // end keeps its value. A record cut short, a list value or a transfer
    // identifier that cannot be what was written raise EReadError, leaving the
    // fields read before it changed: callers wanting all or nothing read into
    // a copy (see Assign).
    void LoadFromStream(TStream& Flx);
    // Copies the received record to the start of the questionnaire's record
    // buffer and has the questionnaire refresh its answers. A record whose
    // length is not the questionnaire's record size is refused with
    // ERecordSizeError and nothing is copied. Nothing happens without Param.
    void SaveToParam(TvultarParamRecord* Param) const;

    qint64 NbIndividu() const { return FNbIndividu; }
    void SetNbIndividu(qint64 value) { FNbIndividu = value; }
    qint64 TailleFichier() const { return FTailleFichier; }
    void SetTailleFichier(qint64 value) { FTailleFichier = value; }
    bool Incoherence() const { return FIncoherence; }
    void SetIncoherence(bool value) { FIncoherence = value; }
    const QString& Filename() const { return FFileName; }
    void SetFilename(const QString& value) { FFileName = value; }
    qint32 TailleBuffer() const { return FTailleBuffer; }
    void SetTailleBuffer(qint32 value) { FTailleBuffer = value; }
    // The record received with the last answer.
    const TMemoryStream& FluxParam() const { return FFluxParam; }
    TMemoryStream& FluxParam() { return FFluxParam; }
    // The record to send: TailleBuffer bytes, owned by the caller, which
    // keeps them alive until the request is over.
    const char* Buffer() const { return FBuffer; }
    void SetBuffer(const char* value) { FBuffer = value; }
    qint32 Individu() const { return FIndividu; } // 1-based; -1 appends
    void SetIndividu(qint32 value) { FIndividu = value; }
    const QString& FichierVultarSource() const { return FFichierVultarSource; }
    void SetFichierVultarSource(const QString& value) { FFichierVultarSource = value; }
    const QString& FichierMPSDest() const { return FFichierMPSDest; }
    void SetFichierMPSDest(const QString& value) { FFichierMPSDest = value; }
    const TListInt& ListIndividuImport() const { return FListIndividuImport; }
    TListInt& ListIndividuImport() { return FListIndividuImport; }
    const TGUID& IDDemande_SaveInMPS() const { return FIDDemande_SaveInMPS; }
    void SetIDDemande_SaveInMPS(const TGUID& value) { FIDDemande_SaveInMPS = value; }
    bool IsDemandeTerminate() const { return FIsDemandeTerminate; }
    void SetIsDemandeTerminate(bool value) { FIsDemandeTerminate = value; }

private:
    qint64 FNbIndividu = 0;
    qint64 FTailleFichier = 0;
    bool FIncoherence = false;
    QString FFileName;
    qint32 FTailleBuffer = 0;
    TMemoryStream FFluxParam;
    const char* FBuffer = nullptr;
    qint32 FIndividu = -1;
    QString FFichierVultarSource;
    QString FFichierMPSDest;
    TListInt FListIndividuImport;
    TGUID FIDDemande_SaveInMPS;
    bool FIsDemandeTerminate = false;
};

SAISIE_DECLARE_EXCEPTION(ERecordSizeError, Exception)
