/*
 * Translates a date question's entry settings to and from one line of keywords, and into a French
 * description. Reading searches the whole text for a keyword instead of counting fields. The
 * presentation is the exception to the ";" endings: its value runs to the next "¤", so writing
 * keeps it behind the other keywords.
 */
#include "questionnaire/tstxdate.h"

#include "base/textfunctions.h"
#include "questionnaire/stxligne.h"

void TStxDate::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    QString texte = StxLigne::ApresPremier(StxLigne::Prendre(lignes), u';');
    // Set before the search, so a line without "PRES" gives 1 even when the item held another
    // value.
    Presentation = 1;
    LireNoPage(texte);
    // The flag takes the result of the search, so a missing keyword clears it when an item is read
    // again.
    DtSys = texte.contains(u"DateSys;");
    Defaut = texte.contains(u"Defaut;");
    Obligatoire = texte.contains(u"Obligatoire;");
    DateDef = StxLigne::ValeurApres(texte, QStringLiteral("DateDef:"));
    qsizetype chiffre = 0;
    // Drops whatever stands before the first digit: "le 12/05" becomes "12/05", and a value
    // without digits becomes empty.
    while (chiffre < DateDef.size() && !(DateDef[chiffre] >= u'0' && DateDef[chiffre] <= u'9'))
        ++chiffre;
    DateDef.remove(0, chiffre);
    Gauje = texte.contains(u"Ga;");
    // "Ref" and one separator character, whichever it is.
    const qsizetype ref = texte.indexOf(u"Ref");
    // In "Ref:0101;" the value starts 4 characters after the "R", which gives "0101".
    Ref = ref < 0 ? QStringLiteral("0000") : StxLigne::AvantPremier(texte.mid(ref + 4), u';');
    if (texte.contains(u"PRES")) {
        static const QString clePres = QStringLiteral("PRES:");
        const qsizetype p = texte.indexOf(clePres);
        const QString valeur =
            p < 0 ? QString() : StxLigne::AvantPremier(texte.mid(p + clePres.size()), u'¤');
        Presentation = StxLigne::EntierOuDefaut(SupprimeBlancs(valeur), 1);
    }
    ModifBase = texte.contains(u"¤M¤");
}

void TStxDate::Sauver(TStringList& lignes, int question) const
{
    QString ligne = u'D' + QString::number(question) + u';' + EcrireNoPage();
    if (DtSys)
        ligne += QStringLiteral("DateSys;");
    if (Defaut)
        ligne += QStringLiteral("Defaut;");
    if (Obligatoire)
        ligne += QStringLiteral("Obligatoire;");
    if (!DateDef.isEmpty())
        ligne += QStringLiteral("DateDef:") + DateDef + u';';
    if (Gauje)
        ligne += QStringLiteral("Ga;");
    // An empty reference is left out and is read back as "0000".
    if (!Ref.isEmpty())
        ligne += QStringLiteral("Ref:") + Ref + u';';
    // The presentation closes the line with no ";" after it.
    ligne += QStringLiteral("PRES:") + QString::number(Presentation);
    // Must follow the number directly: in "PRES:2¤M¤" the first "¤" ends the value, and a keyword
    // put between them would be read as part of it.
    if (ModifBase)
        ligne += QStringLiteral("¤M¤");
    lignes.Add(ligne);
}

bool TStxDate::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxDate*>(&source);
    if (!s)
        return false;
    // The base `Assign` is not called, so inherited settings are copied here too.
    NoPage = s->NoPage;
    NumReponse = s->NumReponse;
    DtSys = s->DtSys;
    Defaut = s->Defaut;
    Obligatoire = s->Obligatoire;
    DateDef = s->DateDef;
    Gauje = s->Gauje;
    Ref = s->Ref;
    Presentation = s->Presentation;
    return true;
}

QString TStxDate::AsText() const
{
    QString texte;
    if (Obligatoire)
        AjouteDescription(texte, QStringLiteral("Réponse obligatoire"),
                          QStringLiteral("Réponse obligatoire"));
    if (DtSys)
        AjouteDescription(texte, QStringLiteral("La question a comme réponse la date système"),
                          QStringLiteral(" - La question a comme réponse la date système"));
    if (!DateDef.isEmpty()) {
        const QString def =
            QStringLiteral("- la question à comme pré-réponse une date par défaut : ") + DateDef;
        AjouteDescription(texte, def, def);
    }
    if (Gauje)
        AjouteDescription(texte, QStringLiteral("Représentée par un jauge"),
                          QStringLiteral(" - Représentée par un jauge"));
    return texte;
}
