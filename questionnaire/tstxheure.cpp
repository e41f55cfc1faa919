/*
 * Translates a time question's entry settings to and from one line of keywords, and into a French
 * description. Reading looks a keyword up wherever it stands in the text, and a flag absent from
 * the line comes back off. Writing leaves out the keywords of settings that are off, zero or
 * empty.
 */
#include "questionnaire/tstxheure.h"

#include "questionnaire/stxligne.h"

void TStxHeure::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    QString texte = StxLigne::ApresPremier(StxLigne::Prendre(lignes), u';');
    LireNoPage(texte);
    // Found with or without a ";" after it, unlike the next two flags.
    HrSys = texte.contains(u"HeureSys");
    Defaut = texte.contains(u"Defaut;");
    Obligatoire = texte.contains(u"Obligatoire;");
    // An unreadable number gives 0, a value that Sauver leaves out.
    Presentation = StxLigne::EntierOuDefaut(StxLigne::ValeurApres(texte, QStringLiteral("Presentation:")), 0);
    // The text is kept as found, with no skip to a first digit as dates have.
    HeureDef = StxLigne::ValeurApres(texte, QStringLiteral("HeureDef:"));
    Gauje = texte.contains(u"Ga;");
    ModifBase = texte.contains(u"¤M¤");
}

void TStxHeure::Sauver(TStringList& lignes, int question) const
{
    QString ligne = u'H' + QString::number(question) + u';' + EcrireNoPage();
    if (HrSys)
        ligne += QStringLiteral("HeureSys;");
    if (Defaut)
        ligne += QStringLiteral("Defaut;");
    if (Obligatoire)
        ligne += QStringLiteral("Obligatoire;");
    if (Presentation > 0)
        ligne += QStringLiteral("Presentation:") + QString::number(Presentation) + u';';
    if (!HeureDef.isEmpty())
        ligne += QStringLiteral("HeureDef:") + HeureDef + u';';
    if (Gauje)
        ligne += QStringLiteral("Ga;");
    // No ";" follows this mark; reading looks for it with both its "¤".
    if (ModifBase)
        ligne += QStringLiteral("¤M¤");
    lignes.Add(ligne);
}

bool TStxHeure::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxHeure*>(&source);
    if (!s)
        return false;
    // The base `Assign` is not called, so a field is copied only if it is named here.
    NoPage = s->NoPage;
    NumReponse = s->NumReponse;
    HrSys = s->HrSys;
    Defaut = s->Defaut;
    Obligatoire = s->Obligatoire;
    Presentation = s->Presentation;
    HeureDef = s->HeureDef;
    Gauje = s->Gauje;
    return true;
}

QString TStxHeure::AsText() const
{
    QString texte;
    // Only the four settings tested here are described; the presentation and the page are not.
    if (Obligatoire)
        AjouteDescription(texte, QStringLiteral("Réponse obligatoire"),
                          QStringLiteral("Réponse obligatoire"));
    if (HrSys)
        AjouteDescription(texte, QStringLiteral("La réponse est l'heure système"),
                          QStringLiteral(" - La réponse est l'heure système"));
    if (!HeureDef.isEmpty())
        AjouteDescription(texte, QStringLiteral("La question a une réponse par défaut : ") + HeureDef,
                          QStringLiteral(" - La question a une réponse par défaut : ") + HeureDef);
    if (Gauje)
        AjouteDescription(texte, QStringLiteral("Représentée par un jauge"),
                          QStringLiteral(" - Représentée par un jauge"));
    return texte;
}
