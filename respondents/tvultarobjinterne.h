#pragma once
#include "platform/tstringlist.h"
#include "questionnaire/iobjinterne.h"
#include "respondents/tvultarobjinternecustom.h"

// The memo-text store: the texts of memo questions under their memo codes.
// A record holds the code (column 1, "Index", 15 characters) and the text
// (column 2, "Label", as wide as the owner's widest memo question).
class TVultarObjInterne : public TVultarObjInterneCustom, public IObjInterneMemoText
{
public:
    explicit TVultarObjInterne(TObject* aOwner);

    static QString GetNomFichierPIdx(const QString& FichierP);

    // Empty for an absent or empty code.
    QString GetTexte(const QString& Cle) override;
    // A text equal to the stored one, letter case included, writes nothing.
    void SetTexte(const QString& Cle, const QString& Texte) override;
    void ConstruireIndex() override;
    bool CreerFichier() override;
    using TVultarObjInterneCustom::Recherche;
    qint32 Recherche(const QString& Valeur, qint32 NumChamp) override;
    // Replaces the list's content by every code of the key index.
    void GetCopyCodesMemos(TStringList& tsl);

    bool AutoSave() const override { return TVultarObjInterneCustom::AutoSave(); }
    bool Open() override { return TVultarObjInterneCustom::Open(); }
    bool Close() override { return TVultarObjInterneCustom::Close(); }
    void SetReadOnly(bool Value) override { TVultarObjInterneCustom::SetReadOnly(Value); }
    using TVultarObjInterneCustom::ReadOnly;

protected:
    void VerifierStructure() override;

private:
    qint32 FDefaultChampIndex = 1;
    qint32 FDefaultChampString = 2;
};
