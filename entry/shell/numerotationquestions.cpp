/*
 * Works out question and screen numbers, the position texts and the tree of the question list.
 * Most of it is computed from the list of TQuestionNumerotee in a single forward pass, so the
 * order of the items matters: blocks and themes are recognised by their opening and closing
 * questions. The last two functions ask the questionnaire itself for document numbers and turn
 * failures into -1.
 */
#include "entry/shell/numerotationquestions.h"

#include "questionnaire/tvultarparam.h"

bool operator==(const TNoeudQuestion& a, const TNoeudQuestion& b)
{
    if (a.Texte != b.Texte || a.Question != b.Question || a.Enfants.size() != b.Enfants.size())
        return false;
    // Sizes were compared above, so the same index is valid in both lists.
    for (qsizetype i = 0; i < a.Enfants.size(); ++i)
        if (!(a.Enfants[i] == b.Enfants[i]))
            return false;
    return true;
}

namespace numerotation {

QList<qint32> NumerosDocument(const QList<TQuestionNumerotee>& questions)
{
    // The leading 0 lets callers index by question number. Three questions, the second a linked
    // text, give 0, 1, 1, 2.
    QList<qint32> numeros{0};
    qint32 n = 0;
    for (const TQuestionNumerotee& q : questions) {
        if (!(q.Texte && q.Lien))
            ++n;
        numeros << n;
    }
    return numeros;
}

QList<qint32> NumerosEcran(const QList<TQuestionNumerotee>& questions)
{
    QList<qint32> ecrans;
    qint32 s = 0;
    // True while no grid block is open. A question, a block of three and another question give
    // screens 1, 2, 2, 2, 3: the opening question advances the number, the rest of the block keeps
    // it.
    bool horsBloc = true;
    for (const TQuestionNumerotee& q : questions) {
        if (horsBloc || q.TypeTableau == 1) {
            horsBloc = q.TypeTableau == 0;
            if (q.TypeTableau == 1) {
                if (q.DebutTableauDocument && !q.DebutTableauJuxtapose)
                    ++s;
            } else if (q.Calculee) {
                // A hidden computed question repeats the number before it, which is 0 when it
                // comes first.
                if (q.CalculVisible)
                    ++s;
            } else if (q.Texte) {
                if (!q.Lien)
                    ++s;
            } else {
                ++s;
            }
        } else {
            horsBloc = q.TypeTableau == 2;
        }
        ecrans << s;
    }
    return ecrans;
}

QStringList Textes(const QList<TQuestionNumerotee>& questions, bool parEcran)
{
    // One text per question of studies of thousands: concatenated, as
    // formatting each with arg() costs several times more.
    QStringList textes;
    const qint32 total = qint32(questions.size());
    if (parEcran) {
        const QList<qint32> ecrans = NumerosEcran(questions);
        // Screen numbers never decrease, so the last one is also the total.
        const QString fin = QStringLiteral(" / ") + QString::number(ecrans.isEmpty() ? 0 : ecrans.last());
        textes.reserve(ecrans.size());
        for (qint32 s : ecrans)
            textes << QStringLiteral("Ecran ") + QString::number(s) + fin;
    } else {
        const QString fin = QStringLiteral(" / ") + QString::number(total);
        textes.reserve(total);
        for (qint32 k = 1; k <= total; ++k)
            textes << QStringLiteral("Question ") + QString::number(k) + fin;
    }
    return textes;
}

QString JoindreLignes(const QStringList& lignes)
{
    QString texte;
    for (const QString& ligne : lignes)
        texte += ligne + QLatin1Char(' ');
    return texte;
}

namespace {

// The node at `chemin` (child indexes from the roots).
TNoeudQuestion* NoeudNumerotation(QList<TNoeudQuestion>& racines, const QList<int>& chemin)
{
    // An empty path stands for the root level; null tells ajoute to append there.
    if (chemin.isEmpty())
        return nullptr;
    TNoeudQuestion* n = &racines[chemin[0]];
    for (int i = 1; i < chemin.size(); ++i)
        n = &n->Enfants[chemin[i]];
    return n;
}

} // namespace

QList<TNoeudQuestion> Arbre(const QList<TQuestionNumerotee>& questions, bool parEcran)
{
    QList<TNoeudQuestion> racines;
    // Paths rather than pointers: appending may move the nodes.
    QList<int> theme, grille;
    qint32 compte = 0;
    // Adds a node under the given path and returns the path of the new node: a third child under
    // {0} gives {0, 2}.
    const auto ajoute = [&](const QList<int>& parent, TNoeudQuestion noeud) {
        if (TNoeudQuestion* p = NoeudNumerotation(racines, parent)) {
            p->Enfants << std::move(noeud);
            return parent + QList<int>{int(p->Enfants.size()) - 1};
        }
        racines << std::move(noeud);
        return QList<int>{int(racines.size()) - 1};
    };
    for (qint32 k = 1; k <= qint32(questions.size()); ++k) {
        const TQuestionNumerotee& q = questions[k - 1];
        // Theme, then grid, then question: a question opening both is placed inside both. Closings
        // are handled after it, so the closing question still belongs to its block.
        if (q.TypeTheme == 1) {
            TNoeudQuestion n;
            n.Texte = q.Theme.isEmpty() ? QStringLiteral("Thème (vide)") : q.Theme.first();
            theme = ajoute({}, n);
            grille.clear();
        }
        if (q.TypeTableau == 1) {
            TNoeudQuestion n;
            for (const QString& ligne : q.Tableau)
                n.Texte += QLatin1Char(' ') + ligne;
            grille = ajoute(theme, n);
        }
        if (!q.Calculee && !(q.Texte && q.Lien)) {
            ++compte;
            TNoeudQuestion n;
            // If question 2 of three is computed, the third is headed "2 - " by screen and "3 - "
            // otherwise. Its Question field is 3 in both cases.
            n.Texte = QString::number(parEcran ? compte : k) + QStringLiteral(" - ") + JoindreLignes(q.Titre);
            n.Question = k;
            ajoute(!grille.isEmpty() ? grille : theme, n);
        }
        // Closing a theme also drops the grid path, which may lead into that theme.
        if (q.TypeTheme == 2 || q.TypeTableau == 2)
            grille.clear();
        if (q.TypeTheme == 2)
            theme.clear();
    }
    return racines;
}

} // namespace numerotation

qint32 numerotation::NoQuestionDocument(TvultarParam& Param, qint32 n)
{
    try {
        // The position must lie within both counts before the questionnaire is asked.
        if (n <= 0 || n > Param.GetNBChamps() || n > Param.NbQuestionsAffichage())
            return -1;
        return Param.NoQuestionDocument(n);
    } catch (...) {
    }
    return -1;
}

QList<qint32> numerotation::NosQuestionsDocument(TvultarParam& Param)
{
    const qint32 nb = qMax(0, Param.GetNBChamps());
    // Without questions the list still holds item 0.
    QList<qint32> nos(nb + 1, -1);
    for (qint32 n = 1; n <= nb; ++n)
        nos[n] = NoQuestionDocument(Param, n);
    return nos;
}
