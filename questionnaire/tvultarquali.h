#pragma once
#include "questionnaire/tvultarquestion.h"

#include <array>

enum class TQualireal { TQRNormal, TQRInverse, TQRScore, TQRForce, TRQLineaire };

// Type code 1: a closed question. Its answer is a list of answer codes, code
// c naming the c-th answer label (1-based), at most `NbrRep` of them.
class TvultarQuali : public TVultarQuestion
{
public:
    TvultarQuali();
    QString ClassName() const override { return QStringLiteral("TvultarQuali"); }

    void EcrireDefinition(TStream& Flx) override;
    void LireDefinition(TStream& Flx) override;
    quint32 GetTailleQuestion() override;
    void Setnc(bool Value) override;
    void AssignType(const TVultarQuestion* source) override;
    void SetNSP(bool Value) override;
    TRepQuali GetAsQuali() override;
    bool ReponduRep(qint32 i) override;
    void LoadRecordStream(TStream& Flx) override;
    void SaveRecordStream(TStream& Flx) override;
    bool Erreur() override;
    void VarRemplit(TGrosLecteur& r, quint8 Version) override;
    void VarRemplit2(TGrosLecteur& r, quint8 Version) override;
    void VarRemplitFin() override;
    void VarRecup(TGrosEcrivain& w, quint8 Version) override;
    void VarRecup2(TGrosEcrivain& w, quint8 Version) override;
    void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version) override;
    void Met(qint64& pos, TGrosArray& Pga) override;
    void Assign(const TVultarQuestion* source) override;

    // Cell width rules, also for callers that size records without a question.
    static quint32 TailleCelluleAncienne(quint8 nbrRep);
    static quint32 TailleCelluleNouvelle(quint8 nbrRep, qint32 nbLabels);

    bool ImporteNumero = false;
    quint8 LeNbRep = 0; // property NbReponsesDonnees
    quint8 NbrRep = 0;  // property NbMaxRep; 1 = single answer
    bool Enrichie = false;
    bool rotation = false;
    bool classement = false;
    bool Ordonne = false;
    std::array<quint8, 256> rep{};   // given codes in order; rep[0] the single answer
    std::array<double, 257> Force{}; // indexed by answer code, 1-based (Force[0] unused)
    TQualireal Typereal = TQualireal::TQRNormal;
    bool esteclate = false;
    QString Sep; // up to 13 characters
    qint32 Autre = 0;
    bool CalcSiManquante = true;
    bool CalcSiFaux = true;
    qint32 TypeCalcul = 0;

protected:
    // Labels the codes refer to: the list Getreponses gives, counted without
    // expanding constants.
    qint32 NbLabels() const;
    // Answer metadata stored in and loaded from the questionnaire's side store.
    void SauveMetaReponses();
    void ChargeMetaReponses();
};
