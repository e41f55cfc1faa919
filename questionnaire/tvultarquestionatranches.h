#pragma once
#include "questionnaire/tableauextensible.h"
#include "questionnaire/tvultarquestion.h"

#include <array>
#include <functional>

// Ancestor of the date and time questions: one int32 answer in a five-byte
// cell (status byte, then the value), and optional ranges read from the
// answer labels that give the answer its closed code.
class TVultarQuestionATranches : public TVultarQuestion
{
public:
    static constexpr quint32 Taille = 5;
    static constexpr qint32 RepIndetermine = -2147483647; // the "?" answer
    static constexpr int MaxTranches = 255;               // ranges are numbered in a byte

    quint32 GetTailleQuestion() override;
    TRepQuali GetAsQuali() override;
    void LoadRecordStream(TStream& Flx) override;
    void SaveRecordStream(TStream& Flx) override;
    void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version) override;
    void Met(qint64& pos, TGrosArray& Pga) override;

    // 1-based range holding the answer; 0 when none.
    quint8 LaTranche() const;

    qint32 rep = 0; // in the unit of the question: YYYYMMDD or seconds
    qint32 NbTr = 0;
    // Indexed from 1 (range 1 is trmin[1]), in the unit of `rep`; low bound
    // included, high bound excluded.
    TTableauExtensible<qint32, 257> trmin{};
    TTableauExtensible<qint32, 257> trmax{};

protected:
    // Ranges from the labels: a label without a digit is skipped; its first
    // token (the longest run of characters accepted by `garde` after the
    // first digit) must be longer than three characters to give a range.
    // A first label with one bound reads "below it"; a later one "from it
    // on".
    void RemplitTranches(bool (*garde)(QChar), const std::function<qint32(const QString&)>& valeur);
    // The answer as an integer against `lu` (the value of the tested text,
    // -1 when it gave none) or else against `i`, under the operator `op`.
    bool CompareReponse(double lu, qint32 i, const QString& op);
    // Answer and status after a cell of either layout is read.
    virtual void LitCellule(quint8 statut, qint32 valeur) = 0;
};
