#pragma once
#include "questionnaire/codesdonnes.h"
#include "questionnaire/tableauextensible.h"
#include "questionnaire/tvultarquestion.h"

#include <array>
#include <vector>

enum class TQualireal { TQRNormal, TQRInverse, TQRScore, TQRForce, TRQLineaire };

// Type code 1: a closed question. Its answer is a list of answer codes, code
// c naming the c-th answer label (1-based), at most `NbrRep` of them.
struct LecteurFiche;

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
    // LoadRecordStream over a record held in memory (the whole-record reader).
    void LoadRecordMemoire(LecteurFiche& lecteur);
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

    // ---- answers and their texts (tvultarquali_reponses.cpp) ----------------
    QString Information() override;
    QString Information2() override;
    QString Letitre() override;
    QString GetAsString() override;
    bool TexteVide() override;
    void SetString(const QString& Value) override;
    qint32 GetAsInteger() override;
    double GetAsreal() override;
    QString GetEditText() override;
    void SetEditText(const QString& Value) override;
    bool VerifierRep(const QString& s1, qint32 i, const QString& s) override;
    void AssignRep(const TVultarQuestion* source, bool AllData) override;
    void SaveEnrichissement(TStream& Flx) override;
    void LoadEnrichissement(TStream& Flx) override;
    // The click of answer `Quoi` on an entry screen: adds it, or removes it
    // when already given. False when a full multiple-answer question cannot
    // take it.
    bool AjouterRep(qint32 Quoi);
    // Answer `Quoi` taken by a key (Enter, Space, its digit) or a touch: as
    // `AjouterRep`, except that a one-answer question already holding it
    // keeps it, so that going on from a question reached again loses
    // nothing. Un-ticking it is the Delete key's job.
    bool ChoisitRep(qint32 Quoi);
    // The refusal of a code past the question's list, naming the codes it
    // takes, for the screens where answers are typed as codes.
    QString TexteBorneCodes();
    // 1-based position of `Quoi` among the given codes; -1 when absent or
    // when the question is not answered.
    qint32 ARepondu(qint32 Quoi);

    // ---- scores (tvultarquali_scores.cpp) -----------------------------------
    // The answers' scores combined by the question's rule (ScoreSelonRegle
    // over the given codes that carry a score, in the order given). One
    // answer without a score gives the blank score, whatever the rule: the
    // "no score" every data file has always held for it. Several answers are
    // refused by `CalcSiManquante` and `CalcSiFaux`.
    double GetScore() override;
    // The most its rule gives (ScoreMaxSelonRegle of its scores and of the
    // answers it takes).
    double GetScoreMax() override;
    double GetScoreMin() override;
    // The rule and the all-or-nothing flag copied from another question, as
    // a copy of a questionnaire takes them from the questionnaire given its
    // document's score modes.
    void CopieRegleScore(const TvultarQuali& Source);

    // Cell width rules, also for callers that size records without a question.
    static quint32 TailleCelluleAncienne(quint8 nbrRep);
    static quint32 TailleCelluleNouvelle(quint8 nbrRep, qint32 nbLabels);
    // Labels of several answers as one text: "B¤C" for grouping 5, else
    // "/ B / C /".
    static QString JoindreLibelles(const QStringList& libelles, qint32 regroupe);

    bool ImporteNumero = false;
    quint8 LeNbRep = 0; // property NbReponsesDonnees
    quint8 NbrRep = 0;  // property NbMaxRep; 1 = single answer
    bool Enrichie = false;
    bool rotation = false;
    bool classement = false;
    bool Ordonne = false;
    // A screen shown between questions rather than a question: no answer
    // allowed (NbrRep 0) and the four flags above all set. It holds no
    // answer.
    bool EstEcranTransition() const { return NbrRep == 0 && Enrichie && rotation && classement && Ordonne; }
    TCodesDonnes rep;                        // given codes in order; rep[0] the single answer
    TTableauExtensible<double, 257> Force{}; // indexed by answer code, 1-based (Force[0] unused)
    TQualireal Typereal = TQualireal::TQRNormal;
    bool esteclate = false;
    QString Sep; // up to 13 characters
    qint32 Autre = 0;
    bool CalcSiManquante = true;
    bool CalcSiFaux = true;
    // How several answers' scores combine: 0 their sum, 1 the highest, 2
    // the lowest, any other their mean.
    qint32 TypeCalcul = 0;
    // All or nothing: the answers' sum counts only when it is the most the
    // question can score (GetScoreMax), else the question scores 0.
    bool ToutOuRien = false;

protected:
    // Labels the codes refer to: the list Getreponses gives, counted without
    // expanding constants.
    qint32 NbLabels() const;
    // Answer metadata stored in and loaded from the questionnaire's side store.
    void SauveMetaReponses();
    void ChargeMetaReponses();
    // The labels codes refer to, as Getreponses gives them (a copy: enriching
    // changes the list).
    QStringList Libelles();
    // The codes given, in the order given, wherever the question keeps them:
    // its own cells, or a fictive variable's record of the respondent.
    virtual qint32 NbCodesDonnes() const { return LeNbRep; }
    virtual qint32 CodeDonneA(qint32 k) const { return rep[size_t(k)]; }

private:
    void SetStringUnique(const QString& Value);
    void SetStringMultiple(const QString& Value);
    // Adds an unmatched text as a new label; past 250 labels the answer goes
    // to code 251, the "Autres" label. Returns the code.
    quint8 Enrichir(const QString& texte);
    bool CodeDonne(quint8 code) const;
    // A code that fits the 1..number-of-labels range and the byte slots.
    bool CodeValide(qint64 code) const;
    bool EstRepondu() const { return TypeRep != StatutRep::SansReponse && TypeRep != StatutRep::NonConcerne; }
};

// The largest total the answers of a closed question can score when
// `NbReponses` of them may be given: its `NbReponses` highest scores above
// 0 added (an answer without a score, `ScoreVierge`, scores none; a score
// below 0 only lowers a total). Data entry's SCOREMAX and the page's largest
// total both read it.
double ScoreMaxReponses(const std::vector<double>& Scores, qint32 NbReponses);
// The score of a closed question's answers under its rule (TvultarQuali's
// `TypeCalcul` and `ToutOuRien`) from the scores of the given answers that
// carry one, in the order given: their sum, their highest, their lowest,
// their mean, or all or nothing (their sum when it equals `ScoreMax`, as a
// formula compares numbers, else 0); 0 without any. The survey page
// combines the scores of the answers it holds by the same rule.
double ScoreSelonRegle(const std::vector<double>& Scores, qint32 TypeCalcul, bool ToutOuRien,
                       double ScoreMax);
// The most a closed question's answers can score under its rule when
// `NbReponses` of them may be given (`Scores`: per answer, `ScoreVierge` for
// none): ScoreMaxReponses when its answers are added; under the highest,
// the lowest and the mean, its best score given alone (never below 0: no
// answer scores nothing). Data entry's SCOREMAX and the page's largest total
// both read it.
double ScoreMaxSelonRegle(const std::vector<double>& Scores, qint32 NbReponses, qint32 TypeCalcul,
                          bool ToutOuRien);
