/*
 * Reads and writes a dynamic quota as one "F;" line: a name, a counted list of questions, then a
 * counted list of combinations, each with its own count of pairs. Reading consumes the numbers
 * from the front of the text, so their order is fixed and must match in `Charger` and `Sauver`.
 * Copying rebuilds the combinations, so two quotas share none.
 */
#include "platform/strtoint.h"
#include "questionnaire/tstxquota.h"

#include "base/numberfunctions.h"
#include "base/textfunctions.h"
#include "platform/strtoint.h"
#include "questionnaire/stxligne.h"

namespace {

// Takes the number up to the next ";" off the front of `texte`, ";" included.
bool LireNombre(QString& texte, qint32& valeur)
{
    // The last number needs its ";" too. On failure the text is left whole.
    const qsizetype p = texte.indexOf(u';');
    if (p < 0 || !TryStrToInt(texte.left(p), valeur))
        return false;
    texte.remove(0, p + 1);
    return true;
}

} // namespace

void TStxQuota::Charger(TStringList& lignes)
{
    Question.Clear();
    Combinaison.Clear();
    if (lignes.Count() == 0)
        return;
    QString texte = StxLigne::Prendre(lignes);
    const qsizetype prefixe = texte.indexOf(u"F;");
    if (prefixe >= 0)
        texte.remove(0, prefixe + 2);
    const qsizetype pv = texte.indexOf(u';');
    const qsizetype accolade = texte.indexOf(u'{');
    // Braces count only when they open before the first ";", so one further on cannot be taken for
    // the name. "{a;b};2;" gives the name "{a;b}", braces kept, and leaves "2;". An unclosed brace
    // takes the whole rest as the name and leaves no numbers.
    if (accolade >= 0 && (pv < 0 || accolade < pv)) {
        const qsizetype fin = texte.indexOf(u'}', accolade);
        NomQuota = fin < 0 ? texte.mid(accolade) : texte.mid(accolade, fin - accolade + 1);
        const qsizetype suite = fin < 0 ? -1 : texte.indexOf(u';', fin);
        texte = suite < 0 ? QString() : texte.mid(suite + 1);
    } else {
        NomQuota = StxLigne::AvantPremier(texte, u';');
        texte = StxLigne::ApresPremier(texte, u';');
    }
    // Done after the name is taken out, so the name keeps its blanks.
    texte = SupprimeBlancs(texte);

    // Every value must still be in the text, so a damaged count ends the
    // reading rather than running on.
    qint32 n = 0;
    if (!LireNombre(texte, n))
        return;
    // "2;1;4;1;2;1;3;4;2;" gives questions 1 and 4, then one combination of two pairs, (1,3) and
    // (4,2). A negative count reads nothing.
    for (qint32 i = 0; i < n; ++i) {
        qint32 q = 0;
        if (!LireNombre(texte, q))
            return;
        Question.Add(q);
    }
    qint32 m = 0;
    if (!LireNombre(texte, m))
        return;
    for (qint32 i = 0; i < m; ++i) {
        qint32 k = 0;
        if (!LireNombre(texte, k))
            return;
        // Added to the list before it is filled, so pairs read before a damaged value are kept.
        auto* combinaison = Combinaison.Items(Combinaison.Add(std::make_unique<TList2Int>()));
        for (qint32 j = 0; j < k; ++j) {
            qint32 premier = 0;
            qint32 second = 0;
            if (!LireNombre(texte, premier) || !LireNombre(texte, second))
                return;
            combinaison->Add(premier, second);
        }
    }
}

void TStxQuota::Sauver(TStringList& lignes, int) const
{
    QString nom = NomQuota;
    // The quota must stay on one line, so line breaks in its name are dropped.
    nom.remove(QStringLiteral("\r\n"));
    QString ligne = QStringLiteral("F;") + nom + u';' + QString::number(Question.Count()) + u';';
    for (const qint32 q : Question)
        ligne += QString::number(q) + u';';
    ligne += QString::number(Combinaison.Count()) + u';';
    for (const auto& combinaison : Combinaison) {
        ligne += QString::number(combinaison->Count()) + u';';
        for (const TdeuxEntier& paire : *combinaison)
            ligne += QString::number(paire.entier1) + u';' + QString::number(paire.Entier2) + u';';
    }
    lignes.Add(ligne);
}

bool TStxQuota::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxQuota*>(&source);
    if (!s)
        return false;
    NomQuota = s->NomQuota;
    Question.Assign(s->Question);
    Combinaison.Clear();
    for (const auto& combinaison : s->Combinaison) {
        auto copie = std::make_unique<TList2Int>();
        for (const TdeuxEntier& paire : *combinaison)
            copie->Add(paire.entier1, paire.Entier2);
        Combinaison.Add(std::move(copie));
    }
    return true;
}
