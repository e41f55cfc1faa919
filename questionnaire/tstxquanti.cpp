/*
 * Reads and writes the "N" line of a numeric answer, with its unit, its flags and the range of its
 * gauge. Flags and unit are reset by every line read, but a range value changes only when its key
 * is present. Writing ties the three range values together, so they appear as a group or not at
 * all.
 */
#include "questionnaire/tstxquanti.h"

#include "base/textfunctions.h"
#include "questionnaire/stxligne.h"

namespace {

// Reads `cle` only when the line has it, the value with its blanks removed.
void LireNombre(const QString& texte, const QString& cle, qint32& champ, qint32 siErreur)
{
    // `present` separates a missing key, which leaves `champ` alone, from an unreadable value,
    // which gives it `siErreur`. Removing blanks first lets "1 000" be read as 1000.
    bool present = false;
    const QString valeur = SupprimeBlancs(StxLigne::ValeurApres(texte, cle, &present));
    if (present)
        champ = StxLigne::EntierOuDefaut(valeur, siErreur);
}

} // namespace

void TStxQuanti::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    QString texte = StxLigne::ApresPremier(StxLigne::Prendre(lignes), u';');
    LireNoPage(texte);
    Obligatoire = texte.contains(u"Obl;");
    HorsLim = texte.contains(u"Lim;");
    Gauje = texte.contains(u"Ga;");
    Unite = StxLigne::ValeurApres(texte, QStringLiteral("Unit:")).left(255);
    // An unreadable maximum becomes 10, not 0, so `Sauver` still writes the range; the minimum and
    // the step fall back to 0.
    LireNombre(texte, QStringLiteral("MAX:"), Max, 10);
    LireNombre(texte, QStringLiteral("MIN:"), Min, 0);
    LireNombre(texte, QStringLiteral("PAS:"), Pas, 0);
    ModifBase = texte.contains(u"¤M¤");
}

void TStxQuanti::Sauver(TStringList& lignes, int question) const
{
    QString ligne = u'N' + QString::number(question) + u';' + EcrireNoPage();
    if (Obligatoire)
        ligne += QStringLiteral("Obl;");
    if (HorsLim)
        ligne += QStringLiteral("Lim;");
    if (Gauje)
        ligne += QStringLiteral("Ga;");
    if (!Unite.isEmpty())
        ligne += QStringLiteral("Unit:") + Unite + u';';
    // The range goes with a maximum only, and a gauge steps by at least 1.
    if (Max > 0) {
        // With `Max` 100, `Min` 0 and `Pas` 0 this adds "MAX:100;MIN:0;PAS:1;". The item itself
        // keeps its step of 0, as only the written value is raised.
        ligne += QStringLiteral("MAX:") + QString::number(Max) + QStringLiteral(";MIN:") +
                 QString::number(Min) + QStringLiteral(";PAS:") + QString::number(Pas <= 0 ? 1 : Pas) + u';';
    }
    if (ModifBase)
        ligne += QStringLiteral("¤M¤");
    lignes.Add(ligne);
}

bool TStxQuanti::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxQuanti*>(&source);
    if (!s)
        return false;
    NoPage = s->NoPage;
    NumReponse = s->NumReponse;
    Obligatoire = s->Obligatoire;
    HorsLim = s->HorsLim;
    Gauje = s->Gauje;
    Unite = s->Unite;
    Max = s->Max;
    Min = s->Min;
    Pas = s->Pas;
    // The gauge position is copied between items although no line carries it.
    Curseur = s->Curseur;
    return true;
}

QString TStxQuanti::AsText() const
{
    QString texte;
    // Tested first, so this part has no separator in either form.
    if (Obligatoire)
        AjouteDescription(texte, QStringLiteral("Réponse obligatoire"),
                          QStringLiteral("Réponse obligatoire"));
    if (HorsLim)
        AjouteDescription(texte, QStringLiteral("Réponse hors-limite accepté"),
                          QStringLiteral(" - Réponse hors-limite acceptée"));
    if (!Unite.isEmpty())
        AjouteDescription(texte, QStringLiteral("Unité de la question : ") + Unite,
                          QStringLiteral(" - Unité de la question : ") + Unite);
    if (Gauje)
        AjouteDescription(texte, QStringLiteral("Réponse représentée par un jauge"),
                          QStringLiteral(" - Réponse représentée par un jauge"));
    return texte;
}
