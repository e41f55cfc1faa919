#pragma once
// A document the respondent of a generated page sends, its kind checked
// against the allowed extensions. The answer is the file name, a text of up
// to 255 characters. Without its HTML model it writes no upload zone.
#include "survey/questions/uploadcommun.h"

class TDVUploadFile : public TDVUploadCommun
{
public:
    DECLARE_CLASS_NAME(TDVUploadFile, TObjetDVBase)
    explicit TDVUploadFile(TObject* AOwner);
    ~TDVUploadFile() override;

    // Its fields sit in a sub-block of their own, preceded by its size; a
    // size past the bytes left is a read error, raised before anything is
    // allocated.
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void GetFichierAttached(TStringList& TSL) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    using TObjetDVBase::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

private:
    QString FZoneUpldOk;
};
