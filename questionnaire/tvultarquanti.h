#pragma once
#include "questionnaire/lecteurfiche.h"
#include "questionnaire/real48.h"
#include "questionnaire/tableauextensible.h"
#include "questionnaire/tvultarquestion.h"

#include <array>
#include <cmath>

// Type code 2: one real number within bounds. Answer labels, when there are
// any, are ranges ("18 à 25"): the range holding the answer is its closed
// answer for routing, scores and titles.

class TvultarQuanti : public TVultarQuestion
{
public:
    static constexpr double Indetermine = -1e35;
    static constexpr quint32 TailleAncienne = 7; // status + six-byte real
    static constexpr quint32 TailleNouvelle = 9; // status + double
    static constexpr int NbTranchesMax = 256;
    // Beyond it a value is missing: never an answer.
    static constexpr double Borne = 1e35;

    TvultarQuanti();
    QString ClassName() const override { return QStringLiteral("TvultarQuanti"); }

    void EcrireDefinition(TStream& Flx) override;
    void LireDefinition(TStream& Flx) override;
    quint32 GetTailleQuestion() override;
    void AssignType(const TVultarQuestion* source) override;
    QString Information() override;
    QString Information2() override;
    bool MetReponse(QString& S) override;
    QString GetAsString() override;
    bool TexteVide() override;
    void SetString(const QString& Value) override;
    qint32 GetAsInteger() override;
    double GetAsreal() override;
    TRepQuali GetAsQuali() override;
    double GetScore() override;
    bool ReponduRep(qint32 i) override;
    void LoadRecordStream(TStream& Flx) override;
    // LoadRecordStream over a record held in memory (the whole-record reader).
    // Inline, with the old layout's cell below: a column read runs them for
    // every respondent of a file.
    void LoadRecordMemoire(LecteurFiche& lecteur)
    {
        const quint8 statut = lecteur.Octet();
        ApresLecture(statut, lecteur.Double());
    }
    // The old layout's cell of TailleAncienne bytes from `cellule`: what
    // Recup reads.
    [[gnu::always_inline]] void LitCelluleAncienne(const quint8* cellule)
    {
        ApresLecture(cellule[0], Real48ToDouble(cellule + 1));
    }
    // A record stream's whole cell (status, then the double) from `cellule`:
    // what LoadRecordMemoire reads when the record holds all of it.
    [[gnu::always_inline]] void LitCelluleFlux(const char* cellule)
    {
        ApresLecture(quint8(cellule[0]), qFromLittleEndian<double>(cellule + 1));
    }
    void SaveRecordStream(TStream& Flx) override;
    void AssignRep(const TVultarQuestion* source, bool AllData) override;
    QString Letitre() override;

    QString GetEditText() override;
    bool Erreur() override;
    void SetEditText(const QString& Value) override;
    void VarRemplit(TGrosLecteur& r, quint8 Version) override;
    void VarRecup(TGrosEcrivain& w, quint8 Version) override;
    // Rebuilds the answer ranges from the labels.
    void VarRemplitFin() override;
    void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version) override;
    void Met(qint64& pos, TGrosArray& Pga) override;
    void Assign(const TVultarQuestion* source) override;

    // 1-based number of the range holding the answer (the last one that
    // does), 0 when none does or there is no answer.
    quint8 LaTranche() const;
    // "%<NbrCar>.<Decimal>f"
    void MajFormat();

    double Min = -999999999.0;
    double max = 999999999.0;
    // The refusal of a number below `Min` (`minimum`) or above `max`, naming
    // that bound: every screen that refuses a number says it in these words.
    QString TexteBorne(bool minimum) const;
    quint8 Decimal = 0;
    quint8 NbrCar = 0;
    double rep = 0.0;
    // Range bounds by 1-based range number (index 0 unused).
    TTableauExtensible<double, NbTranchesMax + 1> TrMin{};
    TTableauExtensible<double, NbTranchesMax + 1> TrMax{};

private:
    bool HorsLimites() const;
    int NbTranches() const;
    // Status and flags after a cell read: a value beyond the missing-value
    // bound means not concerned.
    // Forced inline, as the cell readers that call it run for every
    // respondent of a column read. One comparison: a NaN is never within
    // the bound.
    [[gnu::always_inline]] void ApresLecture(quint8 statut, double valeur)
    {
        rep = valeur;
        if (statut != StatutRep::SansReponse && !(std::fabs(valeur) <= Borne))
            statut = StatutRep::NonConcerne;
        SetTypeRep(statut);
    }
};
