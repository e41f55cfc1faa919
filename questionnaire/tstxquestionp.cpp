/*
 * Gives the kinds of answer their common parts: the page element, the copy of shared fields and
 * the joining of description parts.
 */
#include "questionnaire/tstxquestionp.h"

#include "questionnaire/stxligne.h"

void TStxQuestionP::Charger(TStringList& lignes)
{
    TStx::Charger(lignes);
    Obligatoire = false;
}

bool TStxQuestionP::Assign(const TStx& source)
{
    // Any kind of item is accepted; one without entry settings clears `ModifBase`.
    NumReponse = source.NumReponse;
    const auto* s = dynamic_cast<const TStxQuestionP*>(&source);
    ModifBase = s ? s->ModifBase : false;
    return true;
}

void TStxQuestionP::LireNoPage(QString& texte)
{
    static const QString cle = QStringLiteral("NoPage:");
    const qsizetype p = texte.indexOf(cle);
    if (p < 0) {
        NoPage = -1;
        return;
    }
    // "NoPage:3;Obl;" becomes "3;Obl;", which gives page 3 and leaves "Obl;" to be found by the
    // caller.
    texte.remove(0, p + cle.size());
    NoPage = StxLigne::EntierOuDefaut(StxLigne::AvantPremier(texte, u';'), -1);
}

QString TStxQuestionP::EcrireNoPage() const
{
    // Page 0 is a real page and is written; only negative values are left out.
    return NoPage >= 0 ? QStringLiteral("NoPage:") + QString::number(NoPage) + u';' : QString();
}

void TStxQuestionP::AjouteDescription(QString& texte, const QString& premier, const QString& suivant)
{
    texte += texte.isEmpty() ? premier : suivant;
}
