#pragma once
// How the score of a question scored like a quiz question is computed from
// the answers judged right or wrong. This program stores, copies and passes
// the rules on; it never evaluates them. Make objects with `New<T>()`.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

#include <memory>

// How a score is obtained.
enum class TTypeRegleCalculQuest : qint32 {
    trcqScoreFixe = 0,
    trcqSommeScore = 1,
    trcqMoyenneScore = 2,
    trcqScoreMax = 3,
    trcqScoreMin = 4,
    trcqAucun = 5,
};

// How a don't-know outcome is scored.
enum class TRegleQuestNSP : qint32 {
    trqnspScoreFixe = 0,
    trqnspMauvaiseReponse = 1,
    trqnspReponseSemiJuste = 2,
    trqnspBonneReponse = 3,
    trqnspAucun = 4,
};

// What makes a question half right.
enum class TDefQuestSemiJuste : qint32 {
    tdqsjAucun = 0,
    tdqsjAuMoinsUneBonneReponse = 1,
    tdqsjUneMauvaiseReponse = 2,
    tdqsjBonneReponseSup = 3,
    tdqsjBonneRepSupEgalMauvaiseRep = 4,
    tdqsjPlusieursCasPossibles = 5,
};

// How a count of answers is compared.
enum class TTypeOpLogique : qint32 {
    toplPeuImporte = 0,
    toplAuMoins = 1,
    toplExactement = 2,
    toplAuPlus = 3,
};

// A score given to a combination of counts of right and wrong answers.
class TDVReglePartielle : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVReglePartielle"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVReglePartielle& source);

    TTypeOpLogique OpRepJuste = TTypeOpLogique::toplPeuImporte;
    TTypeOpLogique OpRepErreur = TTypeOpLogique::toplPeuImporte;
    qint32 NbRepJuste = -1;
    qint32 NbRepErreur = -1;
    TTypeRegleCalculQuest RegleScore = TTypeRegleCalculQuest::trcqScoreFixe;
    qint32 Score = 0;
};

class TDVListeReglePartielle : public TTypedListWithStream<TDVReglePartielle>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVListeReglePartielle"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    void Assign(const TDVListeReglePartielle& source);
};

class TDVRegleCalculScore : public TObjectWithStream
{
public:
    TDVRegleCalculScore();
    QString ClassName() const override { return QStringLiteral("TDVRegleCalculScore"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVRegleCalculScore& source);

    TDVListeReglePartielle& ListeReglePartielle() { return *FListeReglePartielle; }
    const TDVListeReglePartielle& ListeReglePartielle() const { return *FListeReglePartielle; }

    double ScoreQuestSemiJuste = 0;
    double ScoreQuestNSP = 0;
    double ScoreQuestFalse = 0;
    double ScoreQuestTrue = 0;
    TTypeRegleCalculQuest RegleQuestFalse = TTypeRegleCalculQuest::trcqSommeScore;
    TRegleQuestNSP RegleQuestNSP = TRegleQuestNSP::trqnspAucun;
    TTypeRegleCalculQuest RegleQuestSemiJuste = TTypeRegleCalculQuest::trcqSommeScore;
    TTypeRegleCalculQuest RegleQuestTrue = TTypeRegleCalculQuest::trcqSommeScore;
    TDefQuestSemiJuste DefQuestSemiJuste = TDefQuestSemiJuste::tdqsjAuMoinsUneBonneReponse;
    QString Description;
    QString Titre;
    double ScoreGoodRep = 0;
    double ScoreBadRep = 0;
    bool VideEstErreur = true; // an empty answer counts as an error
    bool RepentanceNPSFin = false;

private:
    std::unique_ptr<TDVListeReglePartielle> FListeReglePartielle;
};
