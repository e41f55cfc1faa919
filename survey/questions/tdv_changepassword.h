#pragma once
// A link on a generated page that submits the page asking for a password
// change. Never compulsory.
#include "survey/model/tobjetdvbase.h"

class TDV_ChangePassword : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDV_ChangePassword, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;

    // Its fields sit in a sub-block of their own, preceded by its size.
    void SaveStream(TStream& Flx) override;
    // A sub-block larger than the bytes left is a read error, raised before
    // anything is allocated.
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    TVultarQuestion* GetVultarQuestion() const override;
    void Init(const QString& Fld) override;
    void GetFichierAttached(TStringList& TSL) override;
    using TObjetDVBase::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    // The link alone, in or out of a table.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    // Straight into the page body: no zone, no breaks, no mandatory check.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    // A link that submits the page asking for a password change.
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    bool IsObligatoire() const override { return false; }
    void SetIsObligatoire(bool) override {}

    const QString& ModeleHTML() const { return FModeleHTML; }
    void SetModeleHTML(const QString& Value) { FModeleHTML = Value; }
    qint32 OldPassWord() const { return FOldPassWord; }
    void SetOldPassWord(qint32 Value) { FOldPassWord = Value; }
    // Width of the classic text answer; never stored.
    qint32 NbCaracteres() const { return FNbCaracteres; }

protected:
    QString FModeleHTML;
    qint32 FNbCaracteres = 30;
    qint32 FOldPassWord = -1;
};
