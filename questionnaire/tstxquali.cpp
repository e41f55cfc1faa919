/*
 * Reads and writes the "U" line of a closed answer, copies its settings and describes them. The
 * ";" elements are matched exactly as written, while the "¤" marks are looked up in a folded copy
 * of the line. Both directions share the mark constants, so a change to one affects reading and
 * writing together.
 */
#include "questionnaire/tstxquali.h"

#include "base/textfunctions.h"
#include "questionnaire/stxligne.h"

namespace {
// The marks must stay in upper case without accents, since they are compared with folded text.
const QString MarqueFichierMap = QStringLiteral("¤FM¤");
const QString MarqueAjouterRep = QStringLiteral("¤AR¤");
const QString MarqueModifBase = QStringLiteral("¤M¤");
} // namespace

void TStxQuali::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    QString texte = StxLigne::ApresPremier(StxLigne::Prendre(lignes), u';');
    LireNoPage(texte);
    Obligatoire = texte.contains(u"Obl;");
    Min = StxLigne::EntierOuDefaut(StxLigne::ValeurApres(texte, QStringLiteral("Min:")), 0);
    Gauje = texte.contains(u"Ga;");
    // The key folds letter by letter, so its positions are the line's: the
    // map file keeps the case it was written in.
    const QString cle = MajusculeSansAccent(texte);
    const qsizetype p = cle.indexOf(MarqueFichierMap);
    // Equal sizes prove that a position in the key is also one in the line. For "¤fm¤Carte.txt¤"
    // the mark is found at 0, the value starts at 4, and "Carte.txt" keeps its case. Without the
    // mark `FichierMap` keeps its old value.
    if (p >= 0 && cle.size() == texte.size())
        FichierMap = StxLigne::AvantPremier(texte.mid(p + MarqueFichierMap.size()), u'¤');
    AjouterRep = cle.contains(MarqueAjouterRep);
    ModifBase = cle.contains(MarqueModifBase);
}

void TStxQuali::Sauver(TStringList& lignes, int question) const
{
    // The page element leads the others because `LireNoPage` drops the text before it.
    QString ligne = u'U' + QString::number(question) + u';' + EcrireNoPage();
    if (Min > 0)
        ligne += QStringLiteral("Min:") + QString::number(Min) + u';';
    if (Obligatoire)
        ligne += QStringLiteral("Obl;");
    if (Gauje)
        ligne += QStringLiteral("Ga;");
    if (!FichierMap.isEmpty())
        ligne += MarqueFichierMap + FichierMap + u'¤';
    if (AjouterRep)
        ligne += MarqueAjouterRep;
    if (ModifBase)
        ligne += MarqueModifBase;
    lignes.Add(ligne);
}

bool TStxQuali::Assign(const TStx& source)
{
    // A source of another kind is refused before any field changes.
    const auto* s = dynamic_cast<const TStxQuali*>(&source);
    if (!s)
        return false;
    NoPage = s->NoPage;
    NumReponse = s->NumReponse;
    Min = s->Min;
    Obligatoire = s->Obligatoire;
    Gauje = s->Gauje;
    FichierMap = s->FichierMap;
    AjouterRep = s->AjouterRep;
    return true;
}

QString TStxQuali::AsText() const
{
    QString texte;
    if (Min > 0) {
        const QString min = QStringLiteral("Nombre minimum de réponse(s) : ") + QString::number(Min);
        AjouteDescription(texte, min, min);
    }
    if (Obligatoire)
        AjouteDescription(texte, QStringLiteral("Réponse obligatoire"),
                          QStringLiteral(" - Réponse obligatoire "));
    if (Gauje)
        AjouteDescription(texte, QStringLiteral("Représentée par un jauge"),
                          QStringLiteral(" - Représentée par un jauge"));
    return texte;
}
