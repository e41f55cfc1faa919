// Routing: the question after the current one, from the answer's paths, the
// plain sequence and the conditional items of the questions reached; the
// condition-line language; grid blocks; and the rotation of question blocks.
#include "questionnaire/tvultarparam.h"

#include "base/melangeliste.h"
#include "base/textfunctions.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/messagebox.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tlectureformule.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"

#include <algorithm>
#include <QFile>
#include <QSet>

namespace {

bool EstSuiteLien(const TVultarQuestion* q)
{
    return q && q->TypeQuestion == TypeQ::Texte && q->FTitre.Count() > 0 &&
           q->FTitre[0] == QStringLiteral("{LINK}");
}

// Questions whose comparisons take a text instead of a number.
bool ComparaisonTexte(const TVultarQuestion* q)
{
    return q && (q->TypeQuestion == TypeQ::Texte || q->TypeQuestion == TypeQ::Date ||
                 q->TypeQuestion == TypeQ::Heure);
}

bool EstChiffre(const QString& s, qsizetype i)
{
    return i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9');
}

// Whether the text starts with a quote: a double quote or a "¤", as every
// reader of formulas quotes a text.
bool CommenceParGuillemet(const QString& s)
{
    return !s.isEmpty() && EstGuillemetFormule(s.front());
}

// The text up to the next quote of the kind that opens it at position 0;
// the whole rest when none closes it.
QString EntreGuillemets(const QString& s, qsizetype* fin = nullptr)
{
    const qsizetype ferme = s.isEmpty() ? -1 : s.indexOf(s.front(), 1);
    if (fin)
        *fin = ferme < 0 ? s.size() : ferme + 1;
    return ferme < 0 ? s.mid(1) : s.mid(1, ferme - 1);
}

// A value quoted whole loses its quotes; any other stays as it is.
QString SansGuillemetsValeur(const QString& t, bool* citee = nullptr)
{
    const bool entre = t.size() >= 2 && CommenceParGuillemet(t) && t.back() == t.front() &&
                       t.indexOf(t.front(), 1) == t.size() - 1;
    if (citee)
        *citee = entre;
    return entre ? t.mid(1, t.size() - 2) : t;
}

// The list keyword that opens the rest of a line, right after the question
// number or after "=" or ";": its mode and its length; 0 when none.
enum class ModeListe { Aucun, UnParmi, Tous, Aucune };
qsizetype MotListe(const QString& reste, ModeListe& mode)
{
    qsizetype signe = 0;
    if (reste.startsWith(QLatin1Char('=')) || reste.startsWith(QLatin1Char(';')))
        signe = 1;
    const struct
    {
        const char* mot;
        ModeListe mode;
    } mots[] = {{"OU(", ModeListe::UnParmi}, {"ET(", ModeListe::Tous}, {"NON(", ModeListe::Aucune}};
    for (const auto& m : mots)
        if (QStringView(reste).mid(signe).startsWith(QLatin1String(m.mot))) {
            mode = m.mode;
            return signe + qsizetype(qstrlen(m.mot));
        }
    mode = ModeListe::Aucun;
    return 0;
}

// "NON(" becomes "NON (" so that the word stands alone, except within a line
// («Q12NON(M1M2)», «Q12=NON(M1)»), where it opens the none-of list of that
// line, and within a quoted text.
QString SepareNon(const QString& s)
{
    QString texte = s;
    qsizetype p = 0;
    while ((p = TLectureFormule(MajusculeSansAccent(texte)).Cherche(u"NON(", p)) >= 0) {
        const bool seul = p == 0 || texte[p - 1] == QLatin1Char(' ') || texte[p - 1] == QLatin1Char('(');
        if (seul) {
            texte.insert(p + 3, QLatin1Char(' '));
            p += 5;
        } else {
            p += 4;
        }
    }
    return texte;
}

// The lines and connectors of a condition text: cut at the blanks that stand
// outside quoted texts, empty pieces dropped.
QStringList JetonsConditionnel(const QString& s)
{
    const QString texte = SepareNon(s);
    const TLectureFormule lecture(texte);
    QStringList jetons;
    QString jeton;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte[i] == QLatin1Char(' ') && !lecture.DansTexte(i)) {
            if (!jeton.isEmpty())
                jetons.append(jeton);
            jeton.clear();
        } else {
            jeton += texte[i];
        }
    }
    if (!jeton.isEmpty())
        jetons.append(jeton);
    return jetons;
}

// Answer codes of a line's list, "M1M2" or "M1;M2", up to the end.
bool ListeCodesLisible(const QString& reste)
{
    qsizetype i = 0;
    bool vu = false;
    while (i < reste.size()) {
        if (reste[i] != QLatin1Char('M'))
            return false;
        qsizetype fin = i + 1;
        while (EstChiffre(reste, fin))
            ++fin;
        if (fin == i + 1)
            return false;
        vu = true;
        i = fin;
        if (i < reste.size() && (reste[i] == QLatin1Char(';') || reste[i] == QLatin1Char(',')))
            ++i;
    }
    return vu;
}

} // namespace

void TvultarParam::TraceCondition(const QString& ligne) const
{
    if (FFichierTraceConditions.isEmpty())
        return;
    // The trace is a help for the questionnaire's designer: failing to write
    // it must not change the route. It goes at the end of the file of that
    // name only, never through a link, never waiting on a pipe. A trace that
    // cannot be written is said once, not at each line: `dite` is the name
    // whose failure was said, until a line goes in there again.
    static QString dite;
    QString raison;
    if (AjouteCompagnon(FFichierTraceConditions, (ligne + QLatin1Char('\n')).toUtf8(), &raison)) {
        if (dite == FFichierTraceConditions)
            dite.clear();
        return;
    }
    if (dite == FFichierTraceConditions)
        return;
    dite = FFichierTraceConditions;
    ShowMessageBox(QStringLiteral("La trace des conditions n'est pas écrite. %1. Les questions suivent leur "
                                  "route sans elle ; libérez ce nom, ou de la place sur son disque, pour que "
                                  "les lignes suivantes y soient écrites.")
                       .arg(raison),
                   SCaptionSaisie, MB_OK | MB_ICONWARNING);
}

// ---- next question ---------------------------------------------------------------

qint32 TvultarParam::SuiteTransition(qint32 Actu)
{
    return SuiteTransition(Actu, GetQuestion(Actu));
}

qint32 TvultarParam::SuiteTransition(qint32 Actu, const TVultarQuestion* Ecran)
{
    const auto* quali = dynamic_cast<const TvultarQuali*>(Ecran);
    const TStxTransition* reglages = quali && quali->EstEcranTransition() ? quali->VoirTransition() : nullptr;
    if (!reglages || reglages->QNext < 1)
        return 0;
    // A screen naming itself, or nothing the questionnaire holds, leads to
    // the question after it.
    const qint32 position = NumeroSansLien(reglages->QNext);
    return position >= 1 && position != Actu ? position : 0;
}

qint32 TvultarParam::QSuivante(qint32 Actu, std::set<qint32>& Retours)
{
    return QSuivante(Actu, Retours, nullptr);
}

qint32 TvultarParam::QSuivante(qint32 Actu, std::set<qint32>& Retours, bool* Fixe)
{
    const qint32 nommee = SuiteTransition(Actu);
    if (nommee > 0 && nommee < Actu) {
        if (Retours.count(Actu) != 0)
            return QSuivanteDe(Actu, false, Fixe);
        Retours.insert(Actu);
    }
    return QSuivanteDe(Actu, true, Fixe);
}

qint32 TvultarParam::QSuivante(qint32 Actu)
{
    return QSuivanteDe(Actu, true);
}

qint32 TvultarParam::QSuivanteDe(qint32 Actu, bool SuiteEcran, bool* Fixe)
{
    const qint32 nb = FNbChamps;
    TVultarQuestion* actuelle = GetQuestion(Actu);
    const qint32 nommee = SuiteEcran ? SuiteTransition(Actu, actuelle) : 0;
    const qint32 t = nommee > 0 ? 0 : actuelle ? actuelle->QSuivante(-1) : 0;
    if (Fixe != nullptr) {
        // A computed question's value may throw, which stops the route
        // there: it is read again at every walk.
        *Fixe = nommee > 0 || actuelle == nullptr ||
                (dynamic_cast<const TvultarCalcul*>(actuelle) == nullptr &&
                 std::all_of(actuelle->ChemineR.begin(), actuelle->ChemineR.end(),
                             [](const std::vector<Tchemine>& c) { return c.empty(); }));
    }

    qint32 a = 0;
    if (nommee > 0) {
        a = nommee;
    } else if (t >= 1) {
        a = NumeroSansLien(t);
    } else {
        a = Actu + 1 + t;
        if (FUseLink)
            while (a >= 1 && a <= nb && EstSuiteLien(GetQuestion(a)))
                ++a;
    }
    if (a < 1 || a > nb)
        return nb + 1;

    // Each failing conditional item sends the route on; a chain that comes
    // back to a question it has passed stops on the question reached, as a
    // cycle of conditions would otherwise never end.
    qint32 b = a;
    // Made at the first condition met: most questions have none.
    QSet<qint32> vues;
    for (;;) {
        TVultarQuestion* q = GetQuestion(b);
        TStxConditionnel* cond = q ? q->VoirConditionnel() : nullptr;
        if (!cond)
            break;
        if (vues.isEmpty())
            vues.insert(b);
        if (Fixe != nullptr)
            *Fixe = false;
        qint32 r = TraiteFormuleConditionnel(cond->Formule, cond->Suite);
        if (r >= 1) {
            const qint32 position = NumeroSansLien(r);
            if (position > 0)
                r = position;
        }
        // -1: the condition holds; 0 or less: a target that does not exist.
        if (r < 1 || r == b || vues.contains(r))
            break;
        b = r;
        vues.insert(b);
    }

    if (FUseLink && actuelle && actuelle->TypeQuestion == TypeQ::Texte && EstSuiteLien(GetQuestion(b)))
        while (b <= nb && EstSuiteLien(GetQuestion(b)))
            ++b;
    return b;
}

// ---- conditions --------------------------------------------------------------------

qint32 TvultarParam::TraiteFormuleConditionnel(const QString& s, qint32 z)
{
    // What cannot be read passes nothing over.
    if (!RefusConditionnel(s).isEmpty()) {
        TraceCondition(s);
        return -1;
    }
    z += 1;
    const QStringList jetons = JetonsConditionnel(s);
    bool inverse = false;
    qint32 cur = -999;
    QString jeton;
    try {
        for (const QString& j : jetons) {
            jeton = j;
            const QString mot = MajusculeSansAccent(j);
            if (mot == QStringLiteral("OU")) {
                if (cur == -1)
                    return -1;
            } else if (mot == QStringLiteral("ET")) {
                if (cur > -1)
                    return cur;
            } else if (mot == QStringLiteral("NON")) {
                inverse = true;
            } else {
                cur = TraiterLigneConditionnelle(j, z);
                if (inverse)
                    cur = cur == -1 ? z : -1;
            }
        }
    } catch (const std::exception&) {
        TraceCondition(jeton);
        return -1;
    }
    return cur;
}

qint32 TvultarParam::TraiterLigneConditionnelle(const QString& s, qint32 z)
{
    QString ligne = s;
    if (!RefusLigneConditionnelle(s).isEmpty()) {
        if (ligne.startsWith(QLatin1Char('(')))
            ligne.remove(0, 1);
        if (ligne.endsWith(QLatin1Char(')')))
            ligne.chop(1);
        TraceCondition(ligne);
        return -1;
    }
    if (ligne.startsWith(QLatin1Char('(')))
        ligne.remove(0, 1);
    if (ligne.endsWith(QLatin1Char(')')))
        ligne.chop(1);
    qint32 resultat = z;
    if (!ligne.startsWith(QLatin1Char('Q')))
        return resultat;

    const QString ligneTracee = ligne;
    try {
        ligne = ligne.mid(1).trimmed();
        qsizetype nbChiffres = 0;
        while (EstChiffre(ligne, nbChiffres))
            ++nbChiffres;
        if (nbChiffres == 0 || nbChiffres > 9)
            throw EConvertError(QStringLiteral("Numéro de question absent"));
        QString compare = ligne.left(nbChiffres);
        const qint32 n = compare.toInt();
        ligne.remove(0, nbChiffres);

        // A list of codes follows the number, or its "=" or ";".
        ModeListe mode = ModeListe::Aucun;
        ligne.remove(0, MotListe(ligne, mode));

        // The question is looked up once, by screen number, for every
        // operator and for the check itself.
        TVultarQuestion* question = GetQuestionLien(n);
        if (!question)
            throw EListError(QStringLiteral("La question %1 n'existe pas").arg(n));
        const bool texte = n >= 1 && n <= NbVraiChamps() && ComparaisonTexte(question);
        qint32 v = -1;
        // The value an empty quoted text: the answer is empty, or is not.
        bool vide = false;
        bool sup = false, inf = false, egal = false, diff = false, tous = false, aucun = false;

        // The value after a sign: a text for the questions compared as texts
        // (quoted after "=" and "<>", as it stands after ">" and "<"), a
        // number for the others, which may be quoted.
        auto valeur = [&](const QString& reste, bool citeeSeulement) {
            bool citee = false;
            const QString t = SansGuillemetsValeur(reste.trimmed(), &citee);
            vide = citee && t.isEmpty();
            if (texte) {
                compare = citeeSeulement && !citee ? QString() : t;
                return;
            }
            bool ok = false;
            const qint32 lu = t.trimmed().toInt(&ok);
            v = ok ? lu : -1;
        };
        // One check of the answer, as the list or the operator wants it;
        // false when the line no longer holds.
        auto verifie = [&](const QString& op) {
            bool passe = false;
            if (vide && (op == QLatin1String("=") || op == QLatin1String("<>")))
                passe = question->TexteVide() == (op == QLatin1String("="));
            else
                passe = question->VerifierRep(compare, v, op);
            switch (mode) {
            case ModeListe::UnParmi:
                resultat = passe ? -1 : z;
                return !passe; // one code that passes is enough
            case ModeListe::Tous:
            case ModeListe::Aucun:
                resultat = passe ? -1 : z;
                return passe;
            case ModeListe::Aucune:
                resultat = passe ? z : -1;
                return !passe;
            }
            return true;
        };

        while (!ligne.isEmpty()) {
            // Only what is read is checked: a character dropped (a
            // separator of codes, a parenthesis) is no condition.
            bool lu = false;
            if (ligne.startsWith(QStringLiteral("<>"))) {
                diff = true;
                valeur(ligne.mid(2), true);
                ligne.clear();
                lu = true;
            } else if (ligne.startsWith(QLatin1Char('>')) || ligne.startsWith(QLatin1Char('<'))) {
                (ligne.startsWith(QLatin1Char('>')) ? sup : inf) = true;
                valeur(ligne.mid(1), false);
                ligne.clear();
                lu = true;
            } else if (ligne.startsWith(QLatin1Char('=')) ||
                       (ligne.startsWith(QLatin1Char(';')) && !ligne.mid(1).startsWith(QLatin1Char('M')))) {
                egal = true;
                valeur(ligne.mid(1), true);
                ligne.clear();
                lu = true;
            }
            // Up to two text tests in a row, each applied.
            for (int passe = 0; passe < 2; ++passe) {
                for (const QLatin1String op : {QLatin1String(":="), QLatin1String("!=")}) {
                    if (ligne.size() >= 3 && ligne.startsWith(op) && CommenceParGuillemet(ligne.mid(2))) {
                        qsizetype fin = 0;
                        compare = EntreGuillemets(ligne.mid(2), &fin);
                        ligne.remove(0, 2 + fin);
                        if (!question->VerifierRep(compare, v, op))
                            return z;
                        resultat = -1;
                    }
                }
            }
            if (ligne.startsWith(QStringLiteral("ALL"))) {
                tous = true;
                ligne.remove(0, 3);
                lu = true;
            }
            if (ligne.startsWith(QStringLiteral("NONE"))) {
                aucun = true;
                ligne.remove(0, 4);
                lu = true;
            }
            if (ligne.startsWith(QLatin1Char('M'))) {
                qsizetype fin = 1;
                while (EstChiffre(ligne, fin))
                    ++fin;
                compare = ligne.mid(1, fin - 1);
                v = compare.size() > 9 ? -1 : compare.toInt();
                ligne.remove(0, fin);
                lu = true;
            } else if (!lu && !ligne.isEmpty()) {
                ligne.remove(0, 1);
            }

            if (lu) {
                QString op;
                if (mode != ModeListe::Aucun)
                    op = QStringLiteral("=");
                else if (sup)
                    op = QStringLiteral(">");
                else if (inf)
                    op = QStringLiteral("<");
                else if (egal)
                    op = QStringLiteral("=");
                else if (diff)
                    op = QStringLiteral("<>");
                else if (tous)
                    op = QStringLiteral("ALL");
                else if (aucun)
                    op = QStringLiteral("NONE");
                if (!verifie(op))
                    return resultat;
            }
            if (ligne.startsWith(QLatin1Char(')')))
                ligne.remove(0, 1);
        }
    } catch (const std::exception&) {
        TraceCondition(ligneTracee);
    }
    return resultat;
}

QString TvultarParam::RefusConditionnel(const QString& s)
{
    if (TLectureFormule(s).TexteOuvert())
        return QStringLiteral("guillemet non fermé");
    const QStringList jetons = JetonsConditionnel(s);
    // Where each token starts in the text as written, so that a reason
    // quotes the text itself.
    QList<qsizetype> places;
    for (qsizetype curseur = 0; const QString& j : jetons) {
        const qsizetype p = s.indexOf(j, curseur);
        places.append(p < 0 ? curseur : p);
        curseur = places.back() + (p < 0 ? 0 : j.size());
    }
    auto connecteur = [](const QString& j) {
        const QString mot = MajusculeSansAccent(j);
        return mot == QLatin1String("OU") || mot == QLatin1String("ET");
    };
    for (qsizetype k = 0; k < jetons.size(); ++k) {
        const QString& j = jetons[k];
        const QString mot = MajusculeSansAccent(j);
        if (connecteur(j)) {
            if (k == 0 || connecteur(jetons[k - 1]) ||
                MajusculeSansAccent(jetons[k - 1]) == QLatin1String("NON"))
                return QStringLiteral("« %1 » sans ligne avant").arg(j);
            if (k + 1 == jetons.size())
                return QStringLiteral("« %1 » sans ligne après").arg(j);
            continue;
        }
        if (mot == QLatin1String("NON")) {
            if (k + 1 == jetons.size() || connecteur(jetons[k + 1]))
                return QStringLiteral("« %1 » sans ligne après").arg(j);
            continue;
        }
        QString refus = RefusLigneConditionnelle(j);
        // «Q1 = 5» is cut at its blanks: the line «Q1» has no condition,
        // and «=» and «5» are no lines.
        if (!refus.isEmpty() && k + 1 < jetons.size() && !connecteur(jetons[k + 1]) &&
            MajusculeSansAccent(jetons[k + 1]) != QLatin1String("NON")) {
            qsizetype derniere = k;
            while (derniere + 1 < jetons.size() && !connecteur(jetons[derniere + 1]) &&
                   MajusculeSansAccent(jetons[derniere + 1]) != QLatin1String("NON"))
                ++derniere;
            const qsizetype fin = places[derniere] + jetons[derniere].size();
            refus = QStringLiteral("ligne « %1 » coupée par un blanc").arg(s.mid(places[k], fin - places[k]));
        }
        if (!refus.isEmpty())
            return refus;
    }
    return QString();
}

QString TvultarParam::RefusLigneConditionnelle(const QString& s)
{
    QString ligne = s;
    if (ligne.startsWith(QLatin1Char('(')))
        ligne.remove(0, 1);
    if (ligne.endsWith(QLatin1Char(')')))
        ligne.chop(1);
    const auto illisible = [&s](const QString& pourquoi) {
        return QStringLiteral("ligne « %1 » : %2").arg(s, pourquoi);
    };
    if (!ligne.startsWith(QLatin1Char('Q')))
        return illisible(ligne.startsWith(QLatin1Char('q'))
                             ? QStringLiteral("le « Q » d'une ligne s'écrit en capitale")
                             : QStringLiteral("une ligne commence par « Q » et le numéro d'une question"));
    QString reste = ligne.mid(1).trimmed();
    qsizetype nbChiffres = 0;
    while (EstChiffre(reste, nbChiffres))
        ++nbChiffres;
    if (nbChiffres == 0 || nbChiffres > 9)
        return illisible(QStringLiteral("numéro de question absent"));
    const qint32 n = reste.left(nbChiffres).toInt();
    // A line names a question by its screen number, as it is read.
    if (n < 1 || n > NbVraiChamps() || !GetQuestionLien(n))
        return QStringLiteral("la question %1 n'existe pas").arg(n);
    const bool texte = ComparaisonTexte(GetQuestionLien(n));
    reste.remove(0, nbChiffres);
    if (reste.isEmpty())
        return illisible(QStringLiteral("pas de condition"));

    ModeListe mode = ModeListe::Aucun;
    if (const qsizetype mot = MotListe(reste, mode); mot > 0) {
        QString codes = reste.mid(mot);
        if (codes.endsWith(QLatin1Char(')')))
            codes.chop(1);
        return ListeCodesLisible(codes) ? QString()
                                        : illisible(QStringLiteral("liste de réponses illisible"));
    }
    for (const char* liste : {"ALL", "NONE"})
        if (reste.startsWith(QLatin1String(liste))) {
            QString codes = reste.mid(qsizetype(qstrlen(liste)));
            if (codes.startsWith(QLatin1Char('(')))
                codes.remove(0, 1);
            if (codes.endsWith(QLatin1Char(')')))
                codes.chop(1);
            return ListeCodesLisible(codes) ? QString()
                                            : illisible(QStringLiteral("liste de réponses illisible"));
        }
    // Codes right after the number, or after a ";" («Q1M2», «Q1;M2»).
    if (reste.startsWith(QLatin1Char('M')) || reste.startsWith(QLatin1String(";M")))
        return ListeCodesLisible(reste.mid(reste.startsWith(QLatin1Char(';')) ? 1 : 0))
                   ? QString()
                   : illisible(QStringLiteral("liste de réponses illisible"));

    // A quoted text and nothing after it.
    const auto texteSeul = [&](const QString& t) -> QString {
        if (!CommenceParGuillemet(t))
            return illisible(QStringLiteral("texte entre guillemets attendu après le signe"));
        qsizetype fin = 0;
        EntreGuillemets(t, &fin);
        if (fin > t.size() || t.indexOf(t.front(), 1) < 0)
            return QStringLiteral("guillemet non fermé");
        return fin == t.size() ? QString() : illisible(QStringLiteral("texte après « %1 »").arg(t.left(fin)));
    };
    const auto manquante = [&](const QString& signe) {
        return illisible(QStringLiteral("valeur manquante après « %1 »").arg(signe));
    };
    // A whole number, quoted or not; an empty quoted text is the empty
    // answer.
    const auto nombre = [&](const QString& signe, const QString& valeur) -> QString {
        if (!valeur.isEmpty() && (valeur.front() == QLatin1Char('<') || valeur.front() == QLatin1Char('=') ||
                                  valeur.front() == QLatin1Char('>')))
            return QStringLiteral("opérateur de comparaison « %1%2 » inconnu").arg(signe, valeur.front());
        if (valeur.trimmed().isEmpty())
            return manquante(signe);
        if (CommenceParGuillemet(valeur.trimmed())) {
            if (const QString refus = texteSeul(valeur.trimmed()); !refus.isEmpty())
                return refus;
        }
        const QString t = SansGuillemetsValeur(valeur.trimmed());
        if (t.isEmpty())
            return QString();
        bool ok = false;
        t.trimmed().toInt(&ok);
        return ok ? QString() : illisible(QStringLiteral("valeur « %1 » illisible").arg(valeur.trimmed()));
    };
    if (reste.startsWith(QLatin1String("<>"))) {
        const QString valeur = reste.mid(2).trimmed();
        if (!texte)
            return nombre(QStringLiteral("<>"), valeur);
        return valeur.isEmpty() ? manquante(QStringLiteral("<>")) : texteSeul(valeur);
    }
    if (reste.startsWith(QLatin1Char('>')) || reste.startsWith(QLatin1Char('<'))) {
        const QString signe = reste.left(1);
        const QString valeur = reste.mid(1);
        if (!texte)
            return nombre(signe, valeur);
        if (!valeur.isEmpty() && (valeur.front() == QLatin1Char('=') || valeur.front() == QLatin1Char('>')))
            return QStringLiteral("opérateur de comparaison « %1%2 » inconnu").arg(signe, valeur.front());
        if (valeur.trimmed().isEmpty())
            return manquante(signe);
        // A text as it stands, or quoted whole.
        return CommenceParGuillemet(valeur.trimmed()) ? texteSeul(valeur.trimmed()) : QString();
    }
    if (reste.startsWith(QLatin1Char('=')) || reste.startsWith(QLatin1Char(';'))) {
        const QString signe = reste.left(1);
        const QString valeur = reste.mid(1);
        if (!texte)
            return nombre(signe, valeur);
        if (valeur.startsWith(QLatin1Char('=')) || valeur.startsWith(QLatin1Char('<')) ||
            valeur.startsWith(QLatin1Char('>')))
            return QStringLiteral("opérateur de comparaison « %1%2 » inconnu").arg(signe, valeur.front());
        return valeur.trimmed().isEmpty() ? manquante(signe) : texteSeul(valeur);
    }
    if (reste.startsWith(QLatin1String(":=")) || reste.startsWith(QLatin1String("!="))) {
        // At most two of them in a row, each with its text.
        for (int passe = 0; passe < 2 && !reste.isEmpty(); ++passe) {
            const QString op = reste.left(2);
            if (op != QLatin1String(":=") && op != QLatin1String("!="))
                return illisible(QStringLiteral("texte après la comparaison"));
            if (!CommenceParGuillemet(reste.mid(2)))
                return QStringLiteral("opérateur « %1 » sans texte entre guillemets").arg(op);
            qsizetype fin = 0;
            EntreGuillemets(reste.mid(2), &fin);
            if (reste.indexOf(reste[2], 3) < 0)
                return QStringLiteral("guillemet non fermé");
            reste.remove(0, 2 + fin);
        }
        return reste.isEmpty() ? QString() : illisible(QStringLiteral("texte après la comparaison"));
    }
    if (reste.startsWith(QLatin1Char('!')) || reste.startsWith(QLatin1Char(':')))
        return QStringLiteral("opérateur « %1 » inconnu").arg(reste.left(2));
    return illisible(QStringLiteral("« %1 » n'est pas une comparaison").arg(reste));
}

// ---- grid blocks -------------------------------------------------------------------

qint32 TvultarParam::DebTableau(qint32 Qui)
{
    const qint32 nb = FNbChamps;
    if (nb < 1)
        return 1;
    for (qint32 i = qMin(Qui, nb); i > 1; --i)
        if (GetQuestion(i)->TypeTableau == 1)
            return i;
    GetQuestion(1)->TypeTableau = 1;
    return 1;
}

qint32 TvultarParam::FinTableau(qint32 Qui)
{
    const qint32 nb = FNbChamps;
    TVultarQuestion* q = GetQuestion(Qui);
    if (!q)
        return nb + 1;
    const TRepQuali reponses = q->GetAsQuali();
    if (reponses.nb == 1) {
        const qint32 a = reponses.Rep[1];
        if (a >= 1 && a <= qint32(q->ChemineR.size()) && !q->ChemineR[size_t(a - 1)].empty())
            return q->ChemineR[size_t(a - 1)].front().ou;
    }
    if (!q->ChemineQ.empty())
        return q->ChemineQ.front().ou;
    qint32 i = Qui;
    while (i < nb && GetQuestion(i)->TypeTableau != 2)
        ++i;
    if (GetQuestion(i)->TypeTableau != 2)
        GetQuestion(i)->TypeTableau = 2;
    return QSuivante(i);
}

bool TvultarParam::DsTableau(qint32 i)
{
    bool dedans = false;
    for (qint32 k = 1; k <= qMin(i, FNbChamps); ++k) {
        const quint8 type = GetQuestion(k)->TypeTableau;
        if (type == 1)
            dedans = true;
        else if (type == 2)
            dedans = false;
    }
    return dedans;
}

bool TvultarParam::DsMemeTableau(qint32 Q, qint32 i)
{
    TVultarQuestion* debut = GetQuestion(Q);
    if (!debut || debut->TypeTableau != 1)
        return false;
    if (i < 0)
        return true;
    for (qint32 k = Q; k <= qMin(Q + i - 1, FNbChamps); ++k)
        if (GetQuestion(k)->TypeTableau == 2)
            return false;
    return true;
}

// ---- rotation ----------------------------------------------------------------------

bool TvultarParam::MelangeQuestion()
{
    struct Place
    {
        qint32 indexFichier; // 0-based
        qint32 bloc;         // 1-based across all groups
    };
    std::vector<Place> places;
    qint32 bloc = 0;
    const qint32 nbFichier = FLesQuestions.Count();
    std::vector<bool> tourne(size_t(nbFichier), false);
    for (int g = 0; g < Rotation.Count(); ++g) {
        TObjectList<TStxGroupe>* blocs = Rotation.Items(g)->Liste.get();
        if (!blocs)
            continue;
        MelangeListe(qsizetype(blocs->Count()),
                     [blocs](qsizetype i, qsizetype j) { blocs->Exchange(int(i), int(j)); });
        for (int b = 0; b < blocs->Count(); ++b) {
            const TStxGroupe* groupe = blocs->Items(b);
            ++bloc;
            std::vector<qint32> indexes;
            for (qint32 i = groupe->Qd - 1; i <= groupe->Qf - 1; ++i)
                if (i >= 0 && i < nbFichier)
                    indexes.push_back(i);
            if (groupe->Melange)
                MelangeListe(indexes);
            // A question named by two blocks rotates with the first one only:
            // taken twice it would push another question out of the order.
            for (qint32 i : indexes) {
                if (tourne[size_t(i)])
                    continue;
                tourne[size_t(i)] = true;
                places.push_back({i, bloc});
            }
        }
    }

    // Nothing rotates and the order is the file's already: what was worked
    // out from the order (screens, the route no answer steers) still holds.
    if (places.empty() && FLesQuestions2.size() == size_t(nbFichier)) {
        bool memeOrdre = true;
        for (qint32 i = 0; i < nbFichier && memeOrdre; ++i) {
            const TVultarQuestion* q = FLesQuestions.Items(i);
            memeOrdre = FLesQuestions2[size_t(i)] == q && q->NumeroL2 == i && q->NumGr == -1;
        }
        if (memeOrdre)
            return Rotation.Count() > 0;
    }
    // Every rotated question takes the slot of a rotated question: the
    // questions outside the blocks keep their places.
    FLesQuestions2.clear();
    InvalideEcrans();
    size_t curseur = 0;
    for (qint32 i = 0; i < nbFichier; ++i) {
        const auto position = qint32(FLesQuestions2.size());
        if (!tourne[size_t(i)]) {
            TVultarQuestion* q = FLesQuestions.Items(i);
            q->NumeroL2 = position;
            q->NumGr = -1;
            FLesQuestions2.push_back(q);
            continue;
        }
        const Place& p = places[curseur];
        TVultarQuestion* q = FLesQuestions.Items(p.indexFichier);
        q->NumeroL2 = position;
        q->NumGr = p.bloc;
        q->TypeTheme = 0;
        q->TypeTableau = 0;
        FLesQuestions2.push_back(q);
        if (curseur + 1 < places.size())
            ++curseur;
    }
    return Rotation.Count() > 0;
}
