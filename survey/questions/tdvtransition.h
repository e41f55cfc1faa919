#pragma once
// A transition screen shown between questions: a text file, a picture and a
// sound or video, minimum and maximum display times and buttons. The entry
// window shows it from the three resolved file names. Never compulsory.
#include "survey/model/iproprietesvultar.h"
#include "survey/model/tobjetdvbase.h"

class TDVTransition : public TObjetDVBase, public ISuiteEcranVultar
{
public:
    DECLARE_CLASS_NAME(TDVTransition, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    TStringList& GetInformations() override;
    QString GetTypeObjet() const override;
    TVultarQuestion* GetVultarQuestion() const override;
    // Takes the label and the screen settings of any classic question,
    // without the family's common copy; always true.
    bool SetVultarQuestion(TVultarQuestion* TVQ) override;
    void Init(const QString& Fld) override;
    // The screen it leads to is a question of the document: it follows the
    // questions inserted or deleted before it.
    void GetFichierAttached(TStringList& TSL) override;
    int ChangeLangueReference(qint32 LangueID) override;
    using TObjetDVBase::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    bool IsObligatoire() const override { return false; }
    void SetIsObligatoire(bool) override {}

    // Resolved through the document (active language, document folder, else
    // the style folder).
    QString FichierText() const;
    QString FichierImage() const;
    QString FichierMultimedia() const;
    void SetFichierText(const QString& Value) { FFichierText = Value; }
    void SetFichierImage(const QString& Value) { FFichierImage = Value; }
    void SetFichierMultimedia(const QString& Value) { FFichierMultimedia = Value; }
    qint32 TempsMini() const { return FTempsMini; }
    void SetTempsMini(qint32 Value) { FTempsMini = Value; }
    qint32 TempsMaxi() const { return FTempsMaxi; }
    void SetTempsMaxi(qint32 Value) { FTempsMaxi = Value; }
    qint32 TypeQuit() const { return FTypeQuit; }
    void SetTypeQuit(qint32 Value) { FTypeQuit = Value; }
    qint32 QNext() const { return FQNext; }
    void SetQNext(qint32 Value) { FQNext = Value; }
    qint32 SuiteEcranVultar() const override { return FQNext; }
    void SetSuiteEcranVultar(qint32 Value) override { FQNext = Value; }
    bool Imprimable() const { return FImprimable; }
    void SetImprimable(bool Value) { FImprimable = Value; }
    bool VisibleRet() const { return FVisibleRet; }
    void SetVisibleRet(bool Value) { FVisibleRet = Value; }
    bool BtnSuivant() const { return FBtnSuivant; }
    void SetBtnSuivant(bool Value) { FBtnSuivant = Value; }
    bool BtnPrecedent() const { return FBtnPrecedent; }
    void SetBtnPrecedent(bool Value) { FBtnPrecedent = Value; }
    qint32 SaisieAffichage() const { return FSaisieAffichage; }
    void SetSaisieAffichage(qint32 Value) { FSaisieAffichage = Value; }

protected:
    QString FFichierText; // as stored
    QString FFichierImage;
    QString FFichierMultimedia;
    qint32 FTempsMini = 0;
    qint32 FTempsMaxi = 999;
    qint32 FTypeQuit = 1;
    qint32 FQNext = 0;
    bool FImprimable = false;
    bool FVisibleRet = true;
    bool FBtnSuivant = false;
    bool FBtnPrecedent = false;
    qint32 FSaisieAffichage = 0;
};
