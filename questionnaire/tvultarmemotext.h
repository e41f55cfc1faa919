#pragma once
#include "questionnaire/tvultartexte.h"

class IQuestionMemoTextStore;

// Type code 9: an answer of any length kept outside the record, in the
// questionnaire's memo side store under a 15-character memo code; the
// record holds the code. Without a side store the text lives in memory only.
class TVultarMemoText : public TvultarTexte
{
public:
    static constexpr qint32 TailleChampInterne() { return 15; }

    TVultarMemoText();
    QString ClassName() const override { return QStringLiteral("TVultarMemoText"); }
    void Init() override;

    void EcrireDefinition(TStream& Flx) override;
    void LireDefinition(TStream& Flx) override;
    // 2 x the code width + 7 unless a width is stored.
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

    // Read from the store when the text there may be newer than the one in
    // memory, that is unless the answer was changed since the last store
    // access.
    QString GetEditText() override;
    // An empty text clears the answer (status 0).
    void SetEditText(const QString& Value) override;
    void VarRemplit(TGrosLecteur& r, quint8 Version) override;
    void VarRecup(TGrosEcrivain& w, quint8 Version) override;
    // An old-layout definition always has the usual code width.
    void VarRemplitFin() override;
    void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version) override;
    void Met(qint64& pos, TGrosArray& Pga) override;
    void Assign(const TVultarQuestion* source) override;

    const QString& CodeMemo() const { return FCodeMemo; }
    void SetCodeMemo(const QString& value) { FCodeMemo = value; }
    const QString& Texte() const { return FTexteExterne; }
    // A first non-empty text gives the answer its memo code, kept afterwards.
    void SetTexte(const QString& value);
    qint32 ChampInterne() const { return FChampInterne; }
    bool ACharger() const { return FACharger; }

protected:
    QString TexteReponse() override;

private:
    IQuestionMemoTextStore* Store() const;
    void MarqueMemoDansParam();
    // The cell without the store: status, flags and the code.
    void EcrireCellule(TStream& Flx);
    void LireCellule(TStream& Flx);
    void SauveTexte();
    void ChargeTexte();
    void TexteLocal(const QString& value);

    bool FACharger = true;
    QString FCodeMemo;
    qint32 FChampInterne = TailleChampInterne();
    QString FTexteExterne;
    // The text was changed in memory since it was last read from or written
    // to the store.
    bool FModifie = false;
};
