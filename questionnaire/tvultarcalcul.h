#pragma once
#include "questionnaire/tableauextensible.h"
#include "questionnaire/tvultarquestion.h"

#include "questionnaire/tarbre.h"

#include <array>

class TMediaPlayer;

// Default grouping code of a question by its class, set before its text is
// counted by the formula functions: 5 for closed and date questions, 9 for
// time questions, 0 otherwise.
qint32 RegroupeParDefaut(const TVultarQuestion* question);

// Why data entry does not compute a computed question's formula, empty when
// it reads it: the reason the expression tree gives, the "H(" and "D("
// wrappers taken off as the questionnaire's handler takes them off. A sound
// or a clock formula is no formula the tree reads.
QString RefusFormuleCalculee(const QString& Formule, const TQuestionExiste& existe);
// What the operator and the page's designer read when the formula of
// question `Question` is refused.
QString MessageRefusCalcul(const QString& Formule, qint32 Question, const QString& Refus);

// Type code 5: a question whose answer is computed from its formula (through
// the questionnaire's `OnFormule` handler) or from the clock ("@HEURE",
// "@HOUR", "@DATE"), or which plays a sound ("@SON(file)"). A dynamic question
// has no cell: its value lives in memory only. Numeric answer labels ("10 20")
// turn the value into a range number usable as a closed answer.
//
// The missing value of a result is ValeurManquante() (real48.h), recognised
// by EstValeurManquante() also after a trip through a six-byte real cell.
class TvultarCalcul : public TVultarQuestion
{
public:
    static constexpr int MaxTranches = 255; // ranges are numbered in a byte
    static constexpr double Infini = 1e35;  // bound of an open range

    TvultarCalcul();
    QString ClassName() const override { return QStringLiteral("TvultarCalcul"); }

    void EcrireDefinition(TStream& Flx) override;
    void LireDefinition(TStream& Flx) override;
    // 0 when dynamic, else 7 in the old record layout and 9 in the new.
    quint32 GetTailleQuestion() override;
    void AssignType(const TVultarQuestion* source) override;
    QString GetAsString() override;
    bool TexteVide() override;
    void SetString(const QString& Value) override;
    qint32 GetAsInteger() override;
    double GetAsreal() override;
    TRepQuali GetAsQuali() override;
    double GetScore() override;
    void LoadRecordStream(TStream& Flx) override;
    // Computes the value again unless it is a clock value already taken.
    void SaveRecordStream(TStream& Flx) override;
    void AssignRep(const TVultarQuestion* source, bool AllData) override;
    QString Letitre() override { return QStringLiteral("Question calculée "); }

    QString GetEditText() override { return FFormule; }
    void VarRemplit(TGrosLecteur& r, quint8 Version) override;
    void VarRemplitFin() override;
    void VarRecup(TGrosEcrivain& w, quint8 Version) override;
    void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version) override;
    void Met(qint64& pos, TGrosArray& Pga) override;
    void Assign(const TVultarQuestion* source) override;

    // Computes the value. A question already computed (status 1) keeps its
    // value; one without a value ends not concerned. `MP` plays "@SON("
    // formulas and may be null. A formula data entry refuses leaves the
    // question as it was: what a stored respondent holds stays.
    void Calcul(TMediaPlayer* MP);
    // What the question holds now is what a refused formula leaves it with
    // at the next `Calcul`, whatever the status set in between (the
    // questionnaire clears the status to have it computed again).
    void RetientValeur();
    // A refused formula left the question with what it held at its last
    // computation or store.
    bool ValeurGardee() const { return FValeurGardee; }
    // 1-based range holding the value (bounds included); 0 when none.
    quint8 LaTranche() const;
    // A clock formula ("@HEURE", "@HOUR", "@DATE") whose moment is taken
    // (status 1): the record keeps that moment.
    bool MomentPris() const;

    // The value the stored record holds, kept by a store that changes
    // nothing the formula reads: while set, the question is neither
    // computed nor written otherwise, and what reads it reads that value.
    // Cleared by the next read of its cell.
    bool ValeurFiche() const { return FValeurFiche; }
    void SetValeurFiche(bool Value) { FValeurFiche = Value; }

    // Why data entry refused the formula at the last computation, empty
    // when it read it.
    const QString& Refus() const { return FRefus; }
    // The reason of the last refusal when the operator has not been told it
    // yet, then empty until the formula is refused for another reason: a
    // formula is refused for every respondent alike, and said so once.
    QString RefusNouveau();
    const QString& Formule() const { return FFormule; }
    void SetFormule(const QString& v) { FFormule = v; }
    qint32 NbDecimal() const { return FNbDecimal; }
    // Also sets the display format `Leformat` ("%8.2f" for 2).
    void SetNbDecimal(qint32 v);

    bool Dynamique = false;
    double rep = 0.0;
    // Indexed from 1 (range 1 is TrMin[1]).
    TTableauExtensible<double, 257> TrMin{};
    TTableauExtensible<double, 257> TrMax{};

private:
    // The formula upper-cased, accents folded and blanks removed.
    QString FormuleNormalisee() const;
    // The handler's value for the formula; the missing value without one.
    void Evalue();
    // What the record writers do before writing; false when nothing is
    // written (dynamic question).
    bool PrepareEcriture();
    void LitCellule(quint8 statut, double valeur);
    // The value through `Leformat`, with the decimal comma.
    QString FormateValeur() const;

    struct Tenue
    {
        quint8 statut = 0;
        double valeur = 0;
        bool nc = false;
        bool nsp = false;
        bool repondu = false;
    };
    Tenue Tient() const;
    void Reprend(const Tenue& t);

    QString FFormule;
    Tenue FTenue;
    bool FTenueRetenue = false;
    bool FValeurGardee = false;
    bool FValeurFiche = false;
    QString FRefus;
    QString FRefusDit;
    qint32 FNbDecimal = 2;
};
