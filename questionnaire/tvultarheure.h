#pragma once
#include "questionnaire/tvultarquestionatranches.h"

// Type code 7: a duration or a time of day, kept as a number of seconds, with
// bounds, an entry format, optional time ranges read from the answer labels
// and the grouped texts used when answers are tabulated.
class TvultarHeure : public TVultarQuestionATranches
{
public:
    // Cells holding 256 hours or more are damaged: they read as unanswered.
    static constexpr qint32 RepLimite = 921600;

    TvultarHeure();
    QString ClassName() const override { return QStringLiteral("TvultarHeure"); }

    void EcrireDefinition(TStream& Flx) override;
    void LireDefinition(TStream& Flx) override;
    void AssignType(const TVultarQuestion* source) override;
    QString Information() override;
    QString Information2() override;
    bool MetReponse(QString& S) override;
    QString GetAsString() override;
    bool TexteVide() override;
    void SetString(const QString& Value) override;
    qint32 GetAsInteger() override { return Repondu ? rep : 0; }
    double GetAsreal() override { return Repondu ? rep : 0.0; }
    double GetScore() override;
    void AssignRep(const TVultarQuestion* source, bool AllData) override;
    QString Letitre() override { return QStringLiteral("Question heure"); }
    // A time text in `s1` is compared as seconds of the day, the unit of the
    // answer.
    bool VerifierRep(const QString& s1, qint32 i, const QString& s) override;

    QString GetEditText() override;
    bool Erreur() override;
    void SetEditText(const QString& Value) override;
    void VarRemplit(TGrosLecteur& r, quint8 Version) override;
    void VarRemplitFin() override;
    void VarRecup(TGrosEcrivain& w, quint8 Version) override;
    void Assign(const TVultarQuestion* source) override;

    // TDateTime value: only its time of day is kept; values <= 0 clear the
    // answer.
    void SetTime(double Dt);
    // The time of day made of H, M and S, whatever the status.
    double AsDateTime() const { return (H * 3600 + M * 60 + S) / 86400.0; }
    void SetAsDateTime(double Dt) { SetTime(Dt); }

    // 1 "hh:mm:ss", 2 hours and minutes, 3 minutes and seconds; 4 and 5 only
    // change the default text.
    quint8 Format = 0;
    qint32 Min = 0; // seconds
    qint32 Max = 0; // seconds
    // The refusal of a time before `Min` (`minimum`) or after `Max`, naming
    // that bound in the question's format: every screen that refuses a time
    // says it in these words.
    QString TexteBorne(bool minimum) const;
    quint8 H = 0;
    quint8 M = 0;
    quint8 S = 0;

protected:
    // Cells beyond `RepLimite` read as unanswered.
    void LitCellule(quint8 statut, qint32 valeur) override;

private:
    void DecomposeRep();
};
