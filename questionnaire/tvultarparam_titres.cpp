// Answers inserted into title lines: "#n" (the answer of screen n), "#An"
// (the label of the range a numeric answer falls into), "#n.k" (the label of
// the k-th answer of a multiple closed question), and "@ALEA(...)", which
// shows the answers of one fully answered group of questions drawn at random.
#include "questionnaire/tvultarparam.h"

#include "base/numberfunctions.h"
#include "base/textfunctions.h"
#include "platform/randomgenerator.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"

namespace {

// Screen and answer numbers longer than this are not numbers anybody wrote:
// they name no screen.
constexpr qsizetype ChiffresMax = 9;

bool EstChiffre(const QString& s, qsizetype i)
{
    return i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9');
}

// Removes the digits at position i and returns their value (0 when there are
// too many to name anything).
qint32 ExtraitNombre(QString& s, qsizetype i)
{
    qsizetype fin = i;
    while (EstChiffre(s, fin))
        ++fin;
    const QString chiffres = s.mid(i, fin - i);
    s.remove(i, fin - i);
    return chiffres.size() > ChiffresMax ? 0 : chiffres.toInt();
}

// The 1-based range of a question whose answer falls into ranges; -1 for a
// question of another kind.
qint32 TrancheDe(TVultarQuestion* q)
{
    if (auto* quanti = dynamic_cast<TvultarQuanti*>(q))
        return quanti->LaTranche();
    if (auto* heure = dynamic_cast<TvultarHeure*>(q))
        return heure->LaTranche();
    if (auto* date = dynamic_cast<TvultarDate*>(q))
        return date->LaTranche();
    if (auto* calcul = dynamic_cast<TvultarCalcul*>(q))
        return calcul->LaTranche();
    return -1;
}

QString SansNul(QString t)
{
    t.remove(QChar(0));
    return t;
}

} // namespace

void TvultarParam::TraiteTitre(TStringList* TSL)
{
    if (!TSL)
        return;
    const qint32 ecrans = NbVraiChamps();
    for (int l = 0; l < TSL->Count(); ++l) {
        QString ligne = TSL->Strings(l);
        // The search goes on after each inserted answer, so that an answer
        // holding a "#" is shown as typed instead of being read as a marker.
        qsizetype depuis = 0;
        for (;;) {
            const qsizetype p = ligne.indexOf(QLatin1Char('#'), depuis);
            if (p < 0)
                break;
            const bool tranche = p + 1 < ligne.size() && ligne[p + 1] == QLatin1Char('A');
            if (tranche)
                ligne.remove(p + 1, 1);
            if (!EstChiffre(ligne, p + 1))
                break;
            ligne.remove(p, 1);
            const qint32 n = ExtraitNombre(ligne, p);
            QString t;
            if (n >= 1 && n <= ecrans) {
                if (TVultarQuestion* q = GetQuestionLien(n)) {
                    const qint32 r = tranche ? TrancheDe(q) : -1;
                    auto* quali = dynamic_cast<TvultarQuali*>(q);
                    if (tranche && r != -1) {
                        const TStringList& libelles = q->Getreponses();
                        t = SansNul(r >= 1 && r < libelles.Count() ? libelles[r - 1] : q->GetAsString());
                    } else if (!tranche && quali && quali->NbrRep > 1 && p < ligne.size() &&
                               ligne[p] == QLatin1Char('.') && EstChiffre(ligne, p + 1)) {
                        ligne.remove(p, 1);
                        const qint32 k = ExtraitNombre(ligne, p);
                        const TRepQuali reponses = quali->GetAsQuali();
                        const qint32 c =
                            k >= 1 && k <= qMin(reponses.nb, TRepQuali::Max) ? reponses.Rep[size_t(k)] : 0;
                        const TStringList& libelles = q->Getreponses();
                        // A label is shown as written, NUL characters included.
                        t = c >= 1 && c <= libelles.Count() ? libelles[c - 1] : QString();
                    } else {
                        t = SansNul(q->GetAsString());
                    }
                }
            }
            ligne.insert(p, t);
            depuis = p + t.size();
        }
        TSL->Put(l, ligne);
    }
    TraiteAffichageFormule(*TSL);
}

void TvultarParam::TraiteAffichageFormule(TStringList& TSL)
{
    for (int l = 0; l < TSL.Count(); ++l)
        if (MajusculeSansAccent(TSL[l]).contains(QStringLiteral("@ALEA")))
            TSL.Put(l, TraiterALEAQuestion(TSL[l]));
}

QStringList TvultarParam::DecoupeCouple(const QString& s1)
{
    QString s = s1.trimmed();
    if (s.startsWith(QLatin1Char('[')))
        s.remove(0, 1);
    if (s.endsWith(QLatin1Char(']')))
        s.chop(1);
    return s.split(QLatin1Char(','));
}

QString TvultarParam::TraiterALEAQuestion(const QString& s)
{
    const qsizetype p = MajusculeSansAccent(s).indexOf(QStringLiteral("@ALEA"));
    if (p < 0)
        return s;
    const QString prefixe = s.left(p);
    QString reste = s.mid(p + 5);

    // The content of the first balanced pair of parentheses; what follows it
    // stays after the drawn answers.
    QString contenu;
    QString suffixe;
    const qsizetype ouvrante = reste.indexOf(QLatin1Char('('));
    if (ouvrante < 0) {
        suffixe = reste;
    } else {
        int profondeur = 0;
        qsizetype fermante = -1;
        for (qsizetype i = ouvrante; i < reste.size(); ++i) {
            if (reste[i] == QLatin1Char('('))
                ++profondeur;
            else if (reste[i] == QLatin1Char(')') && --profondeur == 0) {
                fermante = i;
                break;
            }
        }
        if (fermante < 0) {
            contenu = reste.mid(ouvrante + 1);
        } else {
            contenu = reste.mid(ouvrante + 1, fermante - ouvrante - 1);
            suffixe = reste.mid(fermante + 1);
        }
    }

    std::vector<std::vector<qint32>> groupes;
    const qint32 nb = FNbChamps;
    for (qsizetype fin = contenu.indexOf(QLatin1Char(']')); fin >= 0;
         fin = contenu.indexOf(QLatin1Char(']'))) {
        QString morceau = contenu.left(fin + 1).trimmed();
        contenu.remove(0, fin + 1);
        if (morceau.startsWith(QLatin1Char(',')) || morceau.startsWith(QLatin1Char(';')))
            morceau.remove(0, 1);
        std::vector<qint32> groupe;
        bool candidat = true;
        for (const QString& element : DecoupeCouple(morceau)) {
            const QString texte = element.trimmed();
            qint32 n = 0;
            if (!EstEntier(texte) || !LitEntier(texte, n) || n < 1 || n > nb) {
                candidat = false;
                break;
            }
            TVultarQuestion* q = GetQuestion(n);
            if (!q || !q->Repondu) {
                candidat = false;
                break;
            }
            groupe.push_back(n);
        }
        if (candidat)
            groupes.push_back(std::move(groupe));
    }

    QString separateur = contenu.trimmed();
    if (separateur.size() < 3) {
        separateur = separateur.isEmpty() ? QString() : QStringLiteral(" ");
    } else {
        if (separateur.startsWith(QLatin1Char(';')) || separateur.startsWith(QLatin1Char(',')))
            separateur = separateur.mid(1).trimmed();
        separateur = separateur.mid(1, separateur.size() - 2);
    }
    return prefixe + AfficheAleatoireListe(groupes, separateur) + suffixe;
}

QString TvultarParam::AfficheAleatoireListe(const std::vector<std::vector<qint32>>& TL, const QString& Sep)
{
    if (TL.empty())
        return QString();
    const std::vector<qint32>& groupe = TL[size_t(Random(qint32(TL.size())))];
    QString texte;
    for (size_t i = 0; i < groupe.size(); ++i) {
        TVultarQuestion* q = GetQuestion(groupe[i]);
        if (i > 0)
            texte += Sep;
        if (q)
            texte += q->GetAsString();
    }
    return texte;
}
