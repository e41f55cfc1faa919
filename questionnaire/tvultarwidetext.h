#pragma once
#include "questionnaire/tvultartexte.h"

#include <array>

// Type code 8: open answers kept as full UTF-16 texts, one per slot, in
// fixed areas of `Champ` characters in the record. Entry operations fill
// slot 1.
class TVultarWideText : public TvultarTexte
{
public:
    TVultarWideText();
    QString ClassName() const override { return QStringLiteral("TVultarWideText"); }

    void EcrireDefinition(TStream& Flx) override;
    void LireDefinition(TStream& Flx) override;
    // NbrRep x (2 x Champ + 4) + 3 unless a width is stored.
    quint32 GetTailleQuestion() override;
    void AssignType(const TVultarQuestion* source) override;
    bool MetReponse(QString& S) override;
    QString GetAsString() override;
    bool TexteVide() override;
    void SetString(const QString& Value) override;
    double GetAsreal() override;
    void LoadRecordStream(TStream& Flx) override;
    void SaveRecordStream(TStream& Flx) override;
    void AssignRep(const TVultarQuestion* source, bool AllData) override;

    QString GetEditText() override;
    void SetEditText(const QString& Value) override;
    void VarRemplit(TGrosLecteur& r, quint8 Version) override;
    void VarRecup(TGrosEcrivain& w, quint8 Version) override;
    void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version) override;
    void Met(qint64& pos, TGrosArray& Pga) override;
    void Assign(const TVultarQuestion* source) override;

    std::array<QString, NbSlots> RepExt; // RepExt[0] is the answer

protected:
    QString TexteReponse() override { return RepExt[0]; }

private:
    int Largeur() const { return qMax(Champ, 0); }
    int NbSlotsCellule() const { return qMin<int>(NbrRep, NbSlots); }
};
