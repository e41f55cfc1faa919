#pragma once
#include "questionnaire/tvultarquestion.h"

// Type code 21: the key variable, first question of a sub-questionnaire's
// records, linking each record to the parent respondent.
class TvultarVarClef : public TVultarQuestion
{
public:
    // The 32-byte key as stored after the status byte.
    struct TClef
    {
        QString Nom;         // parent data file name, at most 15 characters
        qint32 Individu = 0; // parent respondent number; -1 when Nc or NSP
        qint32 Question = 0;
        qint32 Ordre = 0;
        qint32 AnciennePlace = 0;
        bool operator==(const TClef&) const = default;
    };
    static constexpr quint32 Taille = 33;

    TvultarVarClef();
    QString ClassName() const override { return QStringLiteral("TvultarVarClef"); }

    void EcrireDefinition(TStream& Flx) override;
    void LireDefinition(TStream& Flx) override;
    quint32 GetTailleQuestion() override;
    void Setnc(bool Value) override;
    void SetNSP(bool Value) override;
    QString GetAsString() override;
    bool TexteVide() override;
    void SetString(const QString& Value) override;
    qint32 GetAsInteger() override { return rep.Individu; }
    double GetAsreal() override { return rep.Individu; }
    void LoadRecordStream(TStream& Flx) override;
    void SaveRecordStream(TStream& Flx) override;
    void AssignRep(const TVultarQuestion* source, bool AllData) override;
    QString GetEditText() override { return GetAsString(); }
    void SetEditText(const QString& Value) override;
    void VarRemplit(TGrosLecteur& r, quint8 Version) override;
    void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version) override;
    void Met(qint64& pos, TGrosArray& Pga) override;
    void Assign(const TVultarQuestion* source) override;

    TClef rep;

private:
    QByteArray Cellule() const;
    void LitCellule(const QByteArray& cellule);
};
