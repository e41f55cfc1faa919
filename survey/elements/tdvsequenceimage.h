#pragma once
// Images shown one after the other, each for its own time, once they have
// loaded and the respondent starts the show; seen once per respondent.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"
#include "survey/model/tobjetdv.h"

class TDVListImagesSequence;

class TDVImageItem : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVImageItem"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    // The resolved file and the duration.
    void Assign(const TDVImageItem& Source);

    // Resolved for the document of the owning element.
    QString FichierImage() const;
    void SetFichierImage(const QString& Value) { FFichierImage = Value; }
    const QString& FichierStocke() const { return FFichierImage; }

    TDVListImagesSequence* Owner = nullptr;
    qint32 Duree = 0; // milliseconds

private:
    QString FFichierImage;
};

class TDVListImagesSequence : public TTypedListWithStream<TDVImageItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVListImagesSequence"); }
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    TDVImageItem* Add();
    void Assign(const TDVListImagesSequence& Source);

    TObjetDV* Owner = nullptr;
};

class TDVSequenceImage : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSequenceImage, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    // Writes only for the page remembered by the last generation.
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void GetFichierAttached(TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    TDVListImagesSequence& ListeImages() { return FListeImages; }

private:
    TDVListImagesSequence FListeImages;
};
