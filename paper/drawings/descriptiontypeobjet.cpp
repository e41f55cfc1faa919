/*
 * Turns a question object into one French sentence by testing its dynamic type against each
 * question class in turn; the first match decides the wording. A null pointer fails each cast and
 * so ends in the same fallback text as an unknown class.
 */
#include "paper/drawings/descriptiontypeobjet.h"

#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

QString DecritTypeQuestion(const TObject* Element)
{
    // Two fixed decimals with a comma as separator, so 3.5 is printed as 3,50.
    auto reel = [](double v) {
        return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    if (const auto* q = dynamic_cast<const TDVQuali*>(Element)) {
        // A count of 0 or 1 is worded as single choice and returns here, so the enrichable suffix
        // below is reached only with two or more answers.
        if (q->NbReponses() <= 1)
            return QStringLiteral("Type qualitatif unique");
        QString s = QStringLiteral("Type qualitatif multiple (%1 réponses)").arg(q->NbReponses());
        if (q->Enrichissable())
            s += QStringLiteral(" enrichissable");
        return s;
    }
    if (const auto* n = dynamic_cast<const TDVQuanti*>(Element))
        return QStringLiteral("Type numérique - Compris entre %1 et %2").arg(reel(n->Min()), reel(n->Max()));
    if (const auto* c = dynamic_cast<const TDVCalcul*>(Element))
        return QStringLiteral("Type calcul - Formule : ") + c->Formule();
    if (const auto* t = dynamic_cast<const TDVTexte*>(Element))
        return QStringLiteral("Type texte de %1 caractère(s)").arg(t->NbCaracteres());
    if (dynamic_cast<const TDVDate*>(Element) != nullptr)
        return QStringLiteral("Type date");
    if (dynamic_cast<const TDVHeure*>(Element) != nullptr)
        return QStringLiteral("Type heure");
    return QStringLiteral("Type non reconnu dans ce module");
}
