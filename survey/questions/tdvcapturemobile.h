#pragma once
// Questions that only a mobile device fills: a GPS position, a photo, a
// video, an audio recording, a signature, a bar code, a QR code. Here they
// are stored and converted like any question; each becomes classic text
// questions holding what the device captured, and writes one hidden field
// into the answer page for the device to fill.
#include "survey/model/tobjetdvbase.h"

// What the seven questions share. It has no class name of its own: each
// question is stored and registered as a direct child of the base element.
class TDVCaptureMobile : public TObjetDVBase
{
public:
    using TObjetDVBase::TObjetDVBase;

    // Own fields after the inherited block, without a size of their own;
    // each is read only while the record holds bytes.
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    void Init(const QString& Fld) override;
    using TObjetDVBase::CopySource;
    // The flag comes whatever the copy kind, from a source of the same class.
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void setFieldInfo() override;
    TStringList& GetInformations() override;
    // The hidden field the device fills, named by the HTML name.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    // One wide text titled by the type text.
    TVultarQuestion* GetVultarQuestion() const override;
    // The flag itself, also while the element is inactive.
    bool IsObligatoire() const override { return FObligatoire; }
    void SetIsObligatoire(bool Value) override { FObligatoire = Value; }

    bool Obligatoire() const { return FObligatoire; }
    void SetObligatoire(bool Value) { FObligatoire = Value; }

protected:
    bool FObligatoire = false;
};

// Two classic texts, latitude then longitude.
class TDVGPS : public TDVCaptureMobile
{
public:
    DECLARE_CLASS_NAME(TDVGPS, TObjetDVBase)
    using TDVCaptureMobile::TDVCaptureMobile;

    // Also stores the base's HTML display flag, after the compulsory one.
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    TVultarQuestion* GetVultarQuestion() const override { return nullptr; }
    int GenereVultar(TLDVQuestVultar* LQuests, int& Index) override;
    int GetNbQuestions() const override { return 2; }
};

#define SAISIE_CAPTURE_MOBILE(Nom)                                                                           \
    class Nom : public TDVCaptureMobile                                                                      \
    {                                                                                                        \
    public:                                                                                                  \
        DECLARE_CLASS_NAME(Nom, TObjetDVBase)                                                                \
        using TDVCaptureMobile::TDVCaptureMobile;                                                            \
        QString GetTypeObjet() const override;                                                               \
    };

SAISIE_CAPTURE_MOBILE(TDVPhoto)
SAISIE_CAPTURE_MOBILE(TDVVideo)
SAISIE_CAPTURE_MOBILE(TDVAudio)
SAISIE_CAPTURE_MOBILE(TDVSignature)
SAISIE_CAPTURE_MOBILE(TDVCodeBarre)
SAISIE_CAPTURE_MOBILE(TDVQRCode)

#undef SAISIE_CAPTURE_MOBILE
