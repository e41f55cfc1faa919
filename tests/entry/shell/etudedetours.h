#pragma once
// Studies drawn for respondents who go back and change an answer that
// routes, with the script every entry mode follows and the independent
// reading of what each record must hold.
//
// What a study draws (the question kinds, cells and decoding are those of
// the touch entry's drawn studies, etudetactilealeatoire.h):
// - 6 to 11 questions: single closed (always question 1), closed taking up
//   to 2 or 3 answers, whole numbers, decimal numbers, texts, dates, times
//   and computed questions (twice an earlier whole or decimal number, often
//   one an answer path may pass over, or a sum of two constants);
// - answer paths: an answer of a single closed question jumping forward;
// - conditional lines "Q j=m" or "Q j<>m" on question k, j a single closed
//   question or a whole number before k, most often one that an answer path
//   passes over, so that a detour may leave it behind;
// - titles quoting the answer of such a question ("#j");
// - now and then a run of two or three whole numbers shown as one table
//   (no line, path or jump lands inside it), for the main window's table
//   grid;
// - the old record layout (version 21) or the stream layout (version 23).
// What a respondent draws: the final answers (the empty answer of every
// kind included) and a detour: a question on the final route (a routing
// question when there is one) first answered otherwise, the road that
// answer takes followed for up to three screens, all left off the final
// route, then the mode's own back key back to it, the final answer, and the
// final route to the end.
//
// The route a record must show is worked out here from the drawing's own
// lines: a question the route has not passed reads as not concerned to a
// line ("=" fails; "<>" holds on a number, fails on a closed question).
#include "entry/touch/etudetactilealeatoire.h"

#include <QMap>
#include <QSet>

namespace etudedetours {

using etudetactilealeatoire::Cellule;
using etudetactilealeatoire::Etude;
using etudetactilealeatoire::Genre;
using etudetactilealeatoire::Question;
using etudetactilealeatoire::Reponse;
using etudetactilealeatoire::Reponses;
using etudetactilealeatoire::Tirage;

struct Plan
{
    Etude e;
    qint32 tableDebut = 0, tableFin = 0; // a run of whole numbers shown as one table; 0: none
    QMap<qint32, qint32> marqueurs;      // question k's title quotes the answer of question v

    QString Decrit() const
    {
        QString d = e.Decrit();
        if (tableDebut)
            d += QStringLiteral(", tableau Q%1-Q%2").arg(tableDebut).arg(tableFin);
        for (auto it = marqueurs.begin(); it != marqueurs.end(); ++it)
            d += QStringLiteral(", titre Q%1 #%2").arg(it.key()).arg(it.value());
        return d;
    }
    bool DansTable(qint32 k) const { return tableDebut && k >= tableDebut && k <= tableFin; }
};

// ---- the route of the final answers ----------------------------------------------

// The line of question k holds, the route having passed the questions of
// `passees`.
inline bool TientPasse(const Etude& e, const Reponses& r, const QSet<qint32>& passees, qint32 k)
{
    const Question& x = e.Q(k);
    const Question& source = e.Q(x.condSource);
    const Reponse a = passees.contains(x.condSource) ? r.value(x.condSource) : Reponse{};
    if (source.genre == Genre::Entier) {
        if (a.texte.isEmpty())
            return !x.condEgal;
        const qint32 v = a.texte.toInt();
        return x.condEgal ? v == x.condCode : v != x.condCode;
    }
    if (a.codes.isEmpty())
        return false;
    return x.condEgal ? a.codes.first() == x.condCode : a.codes.first() != x.condCode;
}

// The question after q: the path of the answer given, else the next one;
// then the lines of the questions reached, each failing one passing its
// question over; n + 1 past the end.
inline qint32 SuivantePassee(const Etude& e, const Reponses& r, const QSet<qint32>& passees, qint32 q)
{
    const qint32 n = e.n();
    qint32 b = q + 1;
    const Question& x = e.Q(q);
    const QList<qint32> codes = r.value(q).codes;
    if (x.genre == Genre::Ferme && codes.size() == 1 && x.saut.contains(codes.first()))
        b = x.saut.value(codes.first());
    while (b <= n && e.Q(b).condSource != 0 && !TientPasse(e, r, passees, b))
        ++b;
    return qMin(b, n + 1);
}

inline QList<qint32> RoutePassee(const Etude& e, const Reponses& r)
{
    QList<qint32> route;
    QSet<qint32> passees;
    for (qint32 q = 1; q >= 1 && q <= e.n(); q = SuivantePassee(e, r, passees, q)) {
        route << q;
        passees.insert(q);
    }
    return route;
}

// The cell the final answers call for at question k: the touch study's rule
// (off the route not concerned, a computed question off it without a value,
// on it twice its number when that number is on the route and answered).
inline Cellule CelluleAttendue(const Etude& e, const Reponses& r, const QList<qint32>& route, qint32 k)
{
    return etudetactilealeatoire::Attendue(e, r, route, k);
}

// The text a title quoting question v shows at question k: v's answer when
// the route passed it before k, else nothing.
inline QString Cite(const Etude& e, const Reponses& r, const QList<qint32>& route, qint32 k, qint32 v)
{
    const qsizetype ik = route.indexOf(k), iv = route.indexOf(v);
    if (iv < 0 || ik < 0 || iv > ik)
        return QString();
    const Reponse a = r.value(v);
    if (e.Q(v).genre == Genre::Ferme)
        return a.codes.isEmpty() ? QString() : etudetactilealeatoire::Libelle(v, a.codes.first());
    return a.texte;
}

// ---- drawing ------------------------------------------------------------------------

inline Plan Tire(quint32 graine)
{
    Tirage t(graine);
    Plan p;
    Etude& e = p.e;
    e.graine = graine;
    e.version = t.Pile(50) ? 21 : 23;
    e.automatique = true;
    const qint32 n = t.Entre(6, 11);
    for (qint32 k = 1; k <= n; ++k) {
        Question x;
        if (k == 1) {
            x.genre = Genre::Ferme;
        } else {
            static const Genre genres[] = {Genre::Ferme,  Genre::Ferme,   Genre::Plusieurs, Genre::Entier,
                                           Genre::Entier, Genre::Decimal, Genre::Texte,     Genre::Date,
                                           Genre::Heure,  Genre::Calcul};
            x.genre = genres[t.Entre(0, 9)];
        }
        if (x.genre == Genre::Ferme) {
            x.libelles = t.Entre(2, 4);
        } else if (x.genre == Genre::Plusieurs) {
            x.libelles = t.Entre(3, 5);
            x.nbrRep = t.Entre(2, 3);
        } else if (x.genre == Genre::Calcul) {
            x.a = t.Entre(1, 20);
            x.b = t.Entre(1, 20);
        }
        e.q << x;
    }
    // A table: a run of whole numbers, now and then.
    if (t.Pile(50)) {
        for (qint32 k = 2; k + 1 <= n && !p.tableDebut; ++k) {
            qint32 fin = k;
            while (fin + 1 <= n && fin - k < 2 && e.Q(fin + 1).genre == Genre::Entier)
                ++fin;
            if (e.Q(k).genre == Genre::Entier && fin > k) {
                p.tableDebut = k;
                p.tableFin = fin;
            }
        }
    }
    // Answer paths, forward, never into a table.
    for (qint32 k = 1; k + 2 <= n; ++k) {
        Question& x = e.q[k - 1];
        if (x.genre != Genre::Ferme || p.DansTable(k) || !t.Pile(55))
            continue;
        for (int fois = t.Pile(35) ? 2 : 1; fois > 0; --fois) {
            qint32 cible = t.Entre(k + 2, n);
            if (p.DansTable(cible))
                cible = p.tableDebut;
            if (cible > k + 1)
                x.saut.insert(t.Entre(1, x.libelles), cible);
        }
    }
    // The questions an answer path passes over.
    QSet<qint32> sautees;
    for (qint32 k = 1; k <= n; ++k)
        for (qint32 cible : e.Q(k).saut)
            for (qint32 s = k + 1; s < cible; ++s)
                sautees.insert(s);
    const auto source = [&](qint32 avant, bool nombre) {
        QList<qint32> toutes, passees;
        for (qint32 s = 1; s < avant; ++s) {
            const Genre g = e.Q(s).genre;
            if (g == Genre::Ferme || g == Genre::Entier || (nombre && g == Genre::Decimal)) {
                if (nombre && g == Genre::Ferme)
                    continue;
                toutes << s;
                if (sautees.contains(s))
                    passees << s;
            }
        }
        if (!passees.isEmpty() && t.Pile(80))
            return passees.at(t.Entre(0, qint32(passees.size()) - 1));
        return toutes.isEmpty() ? 0 : toutes.at(t.Entre(0, qint32(toutes.size()) - 1));
    };
    // Computed questions: twice a number, most often one a path may leave.
    for (qint32 k = 2; k <= n; ++k)
        if (e.Q(k).genre == Genre::Calcul && t.Pile(80))
            e.q[k - 1].operande = source(k, true);
    // Conditional lines, never inside a table.
    for (qint32 c = t.Entre(1, 3); c > 0; --c) {
        const qint32 k = t.Entre(2, n);
        if (e.Q(k).condSource || p.DansTable(k))
            continue;
        const qint32 s = source(k, false);
        if (!s)
            continue;
        Question& x = e.q[k - 1];
        x.condSource = s;
        x.condCode = e.Q(s).genre == Genre::Ferme ? t.Entre(1, e.Q(s).libelles) : t.Entre(0, 9);
        x.condEgal = t.Pile(55);
    }
    // Titles quoting an answer a detour may leave behind.
    for (qint32 k = 2; k <= n; ++k) {
        if (e.Q(k).genre == Genre::Calcul || p.DansTable(k) || !t.Pile(35))
            continue;
        if (const qint32 v = source(k, false))
            p.marqueurs.insert(k, v);
    }
    return p;
}

// The answers of a respondent, each drawn for its kind; a whole number that
// a line reads keeps near its line's value now and then, so that lines hold
// as often as not.
inline Reponses TireReponses(const Plan& p, Tirage& t)
{
    const Etude& e = p.e;
    Reponses r = etudetactilealeatoire::TireReponses(e, t);
    for (qint32 k = 1; k <= e.n(); ++k) {
        const Question& x = e.Q(k);
        if (x.condSource && e.Q(x.condSource).genre == Genre::Entier && t.Pile(50))
            r[x.condSource].texte = QString::number(x.condCode);
        if (x.condSource && t.Pile(10))
            r[x.condSource] = Reponse{};
        // A table's numbers are never left empty: the table's own rule.
        if (p.DansTable(k) && r.value(k).texte.isEmpty())
            r[k].texte = QString::number(t.Entre(0, 99));
    }
    return r;
}

// ---- the respondent's script ---------------------------------------------------------

// One step of a respondent, as every mode plays it: answer the question
// shown, or go back one screen with the mode's own back key.
struct Pas
{
    enum Type { Repond, Retour };
    Type type = Repond;
    qint32 question = 0; // the question shown when the step is taken
    Reponse reponse;
    // A table's first question: the answers of its rows, from the first.
    QList<Reponse> lignes;
};

struct Repondant
{
    Reponses finales;       // what the respondent finally answers
    Reponses detour;        // the answers of the road first taken
    qint32 depart = 0;      // the question first answered otherwise
    QList<qint32> laissees; // the questions answered on that road and left
    QList<Pas> pas;

    QString Decrit(const Etude& e) const
    {
        QStringList d;
        const auto texte = [](const Reponse& a) {
            QStringList codes;
            for (qint32 c : a.codes)
                codes << QString::number(c);
            return codes.isEmpty() ? a.texte : codes.join(u'+');
        };
        for (qint32 k = 1; k <= e.n(); ++k)
            if (e.Q(k).genre != Genre::Calcul)
                d << QStringLiteral("Q%1=%2").arg(k).arg(texte(finales.value(k)));
        QStringList l;
        for (qint32 q : laissees)
            l << QStringLiteral("Q%1=%2").arg(q).arg(texte(detour.value(q)));
        return d.join(u' ') + QStringLiteral(" | d'abord Q%1=%2, puis %3")
                                  .arg(depart)
                                  .arg(texte(detour.value(depart)), l.join(u' '));
    }
};

// The screens a route shows from question q on (q excluded): its questions
// but the computed ones, a table once, by its first question.
inline QList<qint32> Ecrans(const Plan& p, const QList<qint32>& route)
{
    QList<qint32> l;
    for (qint32 q : route)
        if (p.e.Q(q).genre != Genre::Calcul && !(p.DansTable(q) && q != p.tableDebut))
            l << q;
    return l;
}

// Draws the final answers and the detour, and writes the script.
inline Repondant TireRepondant(const Plan& p, Tirage& t)
{
    const Etude& e = p.e;
    Repondant r;
    r.finales = TireReponses(p, t);
    QList<qint32> finale = RoutePassee(e, r.finales);
    // The departure: a screen of the final route, not the last one, whose
    // answer can be given otherwise; routing questions first.
    QList<qint32> routage, autres;
    const QList<qint32> ecrans = Ecrans(p, finale);
    for (qsizetype i = 0; i + 1 < ecrans.size(); ++i) {
        const qint32 q = ecrans.at(i);
        // A table is answered whole; a closed question taking several
        // answers is answered by ticks that the second answer would undo.
        if (p.DansTable(q) || e.Q(q).genre == Genre::Plusieurs)
            continue;
        bool source = false;
        for (const Question& x : e.q)
            source = source || x.condSource == q;
        if (!e.Q(q).saut.isEmpty() || source)
            routage << q;
        else
            autres << q;
    }
    const QList<qint32>& choix = !routage.isEmpty() && t.Pile(85) ? routage
                                 : autres.isEmpty()               ? routage
                                                                  : autres;
    if (choix.isEmpty())
        return r;
    // A few detours are drawn; the first whose road leaves a question that
    // the final route reads afterwards (a line's, a formula's or a title's
    // source) is taken, else the first one drawn.
    const Reponses tirees = r.finales;
    Repondant premier;
    const auto lue = [&p](const Repondant& c) {
        const QList<qint32> route = RoutePassee(p.e, c.finales);
        for (qint32 q : route) {
            const Question& x = p.e.Q(q);
            if (c.laissees.contains(x.condSource) || c.laissees.contains(x.operande) ||
                c.laissees.contains(p.marqueurs.value(q)))
                return true;
        }
        return false;
    };
    for (int essai = 0; essai < 10; ++essai) {
        Repondant c;
        c.finales = tirees;
        Repondant& r = c;
        const qint32 j = choix.at(t.Entre(0, qint32(choix.size()) - 1));
        const Question& x = e.Q(j);
        Reponses d = TireReponses(p, t);
        // The road first taken shares the answers before the departure.
        for (qint32 k = 1; k < j; ++k)
            d[k] = r.finales.value(k);
        if (!x.saut.isEmpty()) {
            // Two answers that go to different places; most often the final
            // one jumps further, so that the road first taken asks questions
            // the final route passes over.
            const auto cible = [&x, j](qint32 c) { return x.saut.value(c, j + 1); };
            QList<QPair<qint32, qint32>> paires;
            for (qint32 a = 1; a <= x.libelles; ++a)
                for (qint32 b = 1; b <= x.libelles; ++b)
                    if (cible(a) > cible(b) || (cible(a) < cible(b) && t.Pile(25)))
                        paires << qMakePair(a, b);
            if (!paires.isEmpty()) {
                const auto [finaleCode, premierCode] = paires.at(t.Entre(0, qint32(paires.size()) - 1));
                r.finales[j] = Reponse{{finaleCode}, {}};
                d[j] = Reponse{{premierCode}, {}};
            }
        } else if (x.genre == Genre::Entier) {
            // A number a line reads: the first answer turns the line over.
            for (const Question& y : e.q)
                if (y.condSource == j) {
                    const bool egal = r.finales.value(j).texte == QString::number(y.condCode);
                    d[j] = Reponse{{}, QString::number(egal ? (y.condCode + 1) % 100 : y.condCode)};
                }
        }
        // Both answers given: an answer taken back is not drawn here.
        if (d.value(j) == r.finales.value(j) || d.value(j).Vide() || r.finales.value(j).Vide())
            continue;
        finale = RoutePassee(e, r.finales);
        // That road up to three screens past the departure, all off the final
        // route; the screen after them is shown, then left by going back.
        const QList<qint32> route = RoutePassee(e, d);
        const qsizetype ij = route.indexOf(j);
        if (ij < 0)
            continue;
        const qint32 voulus = t.Entre(0, 3);
        QList<qint32> laissees;
        qint32 montre = 0;
        for (qsizetype i = ij + 1; i < route.size(); ++i) {
            const qint32 q = route.at(i);
            if (e.Q(q).genre == Genre::Calcul)
                continue;
            if (p.DansTable(q) && q != p.tableDebut)
                continue;
            const bool quitte = finale.contains(q) || qint32(laissees.size()) >= voulus;
            if (quitte) {
                montre = q;
                break;
            }
            laissees << q;
        }
        if (!montre)
            continue; // the road would end the respondent
        r.depart = j;
        r.detour = d;
        r.laissees = laissees;
        // The script: the road first taken up to the screen after the last
        // question left, back to the departure, then the final route.
        const auto pas = [&p](qint32 q, const Reponses& a) {
            Pas s{Pas::Repond, q, a.value(q), {}};
            if (q == p.tableDebut)
                for (qint32 k = p.tableDebut; k <= p.tableFin; ++k)
                    s.lignes << a.value(k);
            return s;
        };
        for (qsizetype i = 0; i <= ij; ++i) {
            const qint32 q = route.at(i);
            if (e.Q(q).genre != Genre::Calcul && !(p.DansTable(q) && q != p.tableDebut))
                r.pas << pas(q, d);
        }
        for (qint32 q : laissees)
            r.pas << pas(q, d);
        r.pas << Pas{Pas::Retour, montre, {}, {}};
        const QList<qint32> apres = Ecrans(p, finale);
        for (qsizetype i = apres.indexOf(j); i >= 0 && i < apres.size(); ++i)
            r.pas << pas(apres.at(i), r.finales);
        if (lue(c))
            return c;
        if (!premier.depart)
            premier = c;
    }
    return premier;
}

// ---- writing the study ------------------------------------------------------------

// Writes the study as "DET" in `dossier` with its empty data file `code`;
// `tableaux` marks the table's run as a grid block.
inline QString Ecrit(const Plan& p, const QString& dossier, bool tableaux, const QString& code)
{
    const Etude& e = p.e;
    QDir().mkpath(dossier);
    const QString nom = QDir(dossier).filePath(QStringLiteral("DET"));
    {
        TvultarParam prm;
        prm.SetNom(nom);
        for (qint32 k = 1; k <= e.n(); ++k) {
            const Question& x = e.Q(k);
            std::unique_ptr<TVultarQuestion> question = etudetactilealeatoire::FaitQuestion(k, x);
            QString titre = QStringLiteral("Question %1 ?").arg(k);
            if (p.marqueurs.contains(k))
                titre += QStringLiteral(" [#%1]").arg(p.marqueurs.value(k));
            question->FTitre.Add(titre);
            if (tableaux && p.DansTable(k)) {
                question->TypeTableau = k == p.tableDebut ? 1 : k == p.tableFin ? 2 : 0;
                if (k == p.tableDebut)
                    question->FTableau.Add(QStringLiteral("Tableau"));
            }
            prm.AjouteVraiChamps(std::move(question));
        }
        etudetactilealeatoire::AjouteConditions(prm, e);
        prm.sauvegarde(e.version);
    }
    TvultarParam prm;
    TvultarSaisie donnees;
    etudetactilealeatoire::Ouvre(prm, nom);
    donnees.SetParam(&prm);
    donnees.SetExtension(code);
    donnees.Fabrique();
    return nom;
}

// Stores the respondent the answers `r` make, by the engine: what the first
// road of a detour leaves in the data file before it is corrected.
inline void Stocke(const QString& nom, const QString& code, const Etude& e, const Reponses& r)
{
    TvultarParam prm;
    TvultarSaisie donnees;
    etudetactilealeatoire::Ouvre(prm, nom);
    donnees.SetParam(&prm);
    donnees.SetExtension(code);
    donnees.SetReadOnly(false);
    prm.RAZTotal();
    for (auto it = r.begin(); it != r.end(); ++it) {
        const Reponse& a = it.value();
        if (a.Vide() || it.key() > e.n())
            continue;
        TVultarQuestion* q = prm.GetQuestion(it.key());
        if (!a.codes.isEmpty()) {
            QString libelles;
            for (qint32 c : a.codes)
                libelles += (a.codes.size() > 1 ? QStringLiteral("¤") : QString()) +
                            etudetactilealeatoire::Libelle(it.key(), c);
            q->SetString(libelles);
        } else {
            QString v = a.texte;
            q->MetReponse(v);
        }
    }
    // Off the first road, what entry stores: nothing.
    const QList<qint32> route = RoutePassee(e, r);
    for (qint32 k = 1; k <= e.n(); ++k)
        if (!route.contains(k))
            prm.GetQuestion(k)->Setnc(true);
        else if (prm.GetQuestion(k)->GetAsString().isEmpty())
            prm.GetQuestion(k)->SetNSP(true);
    for (qint32 k : route)
        if (e.Q(k).genre == Genre::Calcul)
            prm.Calcul(k);
    donnees.AjouterIndividuCourant();
}

} // namespace etudedetours
