#pragma once
#include "questionnaire/tvultarquestionatranches.h"

class QDate;

// The start of every refusal of a text that is no date, whatever else it
// says: screens that show their own words for it recognise it by that.
inline const QString SDateIncorrecte = QStringLiteral("Date incorrecte");

// Type code 4: one calendar date, kept as the integer YYYYMMDD, with bounds,
// the presentation of its date settings item, optional date ranges read from
// the answer labels, and the grouped texts used when answers are tabulated.
class TvultarDate : public TVultarQuestionATranches
{
public:
    TvultarDate();
    QString ClassName() const override { return QStringLiteral("TvultarDate"); }

    void EcrireDefinition(TStream& Flx) override;
    void LireDefinition(TStream& Flx) override;
    void AssignType(const TVultarQuestion* source) override;
    QString Information() override;
    QString Information2() override;
    bool MetReponse(QString& S) override;
    QString GetAsString() override;
    void SetString(const QString& Value) override;
    qint32 GetAsInteger() override;
    double GetAsreal() override;
    double GetScore() override;
    void AssignRep(const TVultarQuestion* source, bool AllData) override;
    QString Letitre() override { return QStringLiteral("Question date "); }
    bool VerifierRep(const QString& s1, qint32 i, const QString& s) override;

    QString GetEditText() override;
    // Moves a maximum lying before 1921 and below the minimum a century
    // later: it was typed with a two-digit year.
    bool Erreur() override;
    void SetEditText(const QString& Value) override;
    void VarRemplit(TGrosLecteur& r, quint8 Version) override;
    void VarRemplitFin() override;
    void VarRecup(TGrosEcrivain& w, quint8 Version) override;
    void Assign(const TVultarQuestion* source) override;
    QString Affichage() override;

    // Bounds as the presentation compares them: the first of the month for
    // month/year, the year 2001 for day/month.
    qint32 GetMin() const;
    // The refusal of a date before the minimum (`minimum`) or after the
    // maximum, naming that bound as the question shows dates: every screen
    // that refuses a date says it in these words.
    QString TexteBorne(bool minimum) const;
    qint32 GetMax() const;
    void SetMin(qint32 v) { fMin = v; }
    void SetMax(qint32 v) { fMax = v; }
    static qint32 GetMJ(qint32 dateAMJ) { return dateAMJ % 10000; }
    // TDateTime value; values <= 0 clear the answer.
    void SetDate(double Dt);
    double AsDateTime() { return GetAsreal(); }
    void SetAsDateTime(double Dt) { SetDate(Dt); }
    // Presentation code of the date settings item, 0 without one.
    qint32 Presentation() const;
    // The form a date of presentation `Presentation` is typed in, with the
    // regional date separator: "JJ/MM/AAAA", "MM/AAAA" (2), "JJ/MM" (3),
    // "MM/JJ/AAAA" (4).
    static QString FormeSaisie(qint32 Presentation);
    // A date typed as digits alone, exactly as many as its form holds
    // ("15031990" for "JJ/MM/AAAA"), with the separators put where the form
    // has them; any other text as it is.
    static QString SepareChiffres(const QString& Texte, qint32 Presentation);
    // The refusal of a text that reads as no date: it names the forms the
    // question takes, with an example of each.
    QString TexteDateIncorrecte() const;

    qint32 fMin = 0;
    qint32 fMax = 0;
    qint32 A = 0;
    qint32 M = 0;
    qint32 J = 0;

protected:
    // A year read with two digits is widened on the way in.
    void LitCellule(quint8 statut, qint32 valeur) override;

private:
    qint32 Elargir(qint32 annee) const;
    void DecomposeRep();
    bool SansReponse() const { return TypeRep == 0 || TypeRep == 255; }
    // The answer as a calendar date, its year widened; false when none.
    bool DateReponse(QDate& d) const;
    // The answer's text for a grouping code.
    QString Texte(qint32 code);
};
