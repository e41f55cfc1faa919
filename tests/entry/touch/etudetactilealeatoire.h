#pragma once
// Studies drawn from a seed for the touch entry, with the route each
// respondent must take worked out from the drawing's own routing lines, and
// a reader of the data file that decodes each record cell by cell from the
// record layout alone.
//
// What a study draws:
// - 6 to 11 questions: single closed (always question 1), closed taking up
//   to 2 or 3 answers, whole numbers, decimal numbers, texts, dates, times
//   and computed questions (twice an earlier number, or a sum of two
//   constants); now and then a computed question comes last, after the last
//   page;
// - answer paths: an answer of a single closed question jumping forward;
// - conditional lines ("Q j=m" or "Q j<>m" on question k, whose failure
//   passes k over), looking at a closed question every route goes through;
// - the old record layout (version 21) or the stream layout (version 23);
// - pages by question, or pages by page breaks: breaks before drawn
//   questions, one after every answer path's question (the touch form
//   routes from a page's last question), or no break at all (one page).
// What a respondent draws: an answer for every question (the empty answer
// of every kind included, accents and apostrophes in texts); a detour (the
// page of a routing question answered otherwise first, the next page
// checked, then "Précédent" back); touches at a steady pace longer than the
// time-out on one page; the end by "Valider", by the last page's time-out
// or by a time-out on an earlier page.
#include "entry/options/rejoueroute.h"
#include "platform/tobject.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTime>
#include <random>

namespace etudetactilealeatoire {

inline const QString Code = QStringLiteral("S001");
inline const QString CodeReference = QStringLiteral("S002");

// An identifier is never drawn: its 17-byte cell is written by the program
// alone, and read back as its status and raw bytes.
enum class Genre { Ferme, Plusieurs, Entier, Decimal, Texte, Date, Heure, Calcul, Identifiant };

struct Question
{
    Genre genre = Genre::Ferme;
    qint32 libelles = 0;       // closed
    qint32 nbrRep = 1;         // closed: most answers taken
    QMap<qint32, qint32> saut; // single closed: answer code -> question it jumps to
    qint32 condSource = 0;     // conditional line on this question: Q condSource (=|<>) condCode
    qint32 condCode = 0;
    bool condEgal = true;
    qint32 operande = 0; // computed: twice this number, or
    qint32 a = 0, b = 0; // the sum of two constants
};

struct Etude
{
    quint32 graine = 0;
    quint8 version = 21;
    bool automatique = true;
    QList<Question> q;        // question k at k - 1
    QList<qint32> sautsAvant; // page breaks before these questions (page-break mode)
    QString nom;

    qint32 n() const { return qint32(q.size()); }
    const Question& Q(qint32 k) const { return q.at(k - 1); }
    QString Decrit() const
    {
        QStringList d;
        for (qint32 k = 1; k <= n(); ++k) {
            const Question& x = Q(k);
            static const char* noms[] = {"F", "P", "E", "D", "T", "Da", "H", "C", "I"};
            QString s = QStringLiteral("Q%1:%2").arg(k).arg(QString::fromLatin1(noms[int(x.genre)]));
            for (auto it = x.saut.begin(); it != x.saut.end(); ++it)
                s += QStringLiteral("[%1->Q%2]").arg(it.key()).arg(it.value());
            if (x.condSource)
                s += QStringLiteral("{Q%1%2%3}")
                         .arg(x.condSource)
                         .arg(x.condEgal ? QStringLiteral("=") : QStringLiteral("<>"))
                         .arg(x.condCode);
            if (x.genre == Genre::Calcul)
                s += x.operande ? QStringLiteral("(V%1*2)").arg(x.operande)
                                : QStringLiteral("(%1+%2)").arg(x.a).arg(x.b);
            d << s;
        }
        QStringList sauts;
        for (qint32 k : sautsAvant)
            sauts << QString::number(k);
        return QStringLiteral("graine %1, version %2, %3%4, %5")
            .arg(graine)
            .arg(version)
            .arg(automatique ? QStringLiteral("pages par question") : QStringLiteral("sauts de page avant "))
            .arg(automatique ? QString() : sauts.join(u','))
            .arg(d.join(u' '));
    }
};

class Tirage
{
public:
    explicit Tirage(quint32 graine) : FAleas(graine) {}
    qint32 Entre(qint32 a, qint32 b) { return std::uniform_int_distribution<qint32>(a, b)(FAleas); }
    bool Pile(qint32 pourcent) { return Entre(1, 100) <= pourcent; }

private:
    std::mt19937 FAleas;
};

// ---- answers and routes -----------------------------------------------------

// One answer: closed codes in increasing order, or the text typed; empty for
// the empty answer.
struct Reponse
{
    QList<qint32> codes;
    QString texte;
    bool Vide() const { return codes.isEmpty() && texte.isEmpty(); }
    bool operator==(const Reponse&) const = default;
};
using Reponses = QMap<qint32, Reponse>; // by question

inline bool Tient(const Etude& e, const Reponses& r, qint32 k)
{
    const Question& x = e.Q(k);
    const QList<qint32> codes = r.value(x.condSource).codes;
    if (codes.isEmpty())
        return false;
    return x.condEgal ? codes == QList<qint32>{x.condCode} : codes.first() != x.condCode;
}

// The question after q, by the study's own lines: the path of the answer
// given, else the next question; then the conditional lines of the questions
// reached; n + 1 past the end.
inline qint32 Suivante(const Etude& e, const Reponses& r, qint32 q)
{
    const qint32 n = e.n();
    if (q < 1 || q > n)
        return n + 1;
    qint32 b = q + 1;
    const Question& x = e.Q(q);
    const QList<qint32> codes = r.value(q).codes;
    if (x.genre == Genre::Ferme && codes.size() == 1 && x.saut.contains(codes.first()))
        b = x.saut.value(codes.first());
    if (b > n)
        return n + 1;
    while (b <= n && e.Q(b).condSource != 0 && !Tient(e, r, b))
        b = b + 1; // the line's target is the question itself: failing, it goes on after it
    return qMin(b, n + 1);
}

inline QList<qint32> Route(const Etude& e, const Reponses& r)
{
    QList<qint32> route;
    for (qint32 q = 1; q >= 1 && q <= e.n(); q = Suivante(e, r, q))
        route << q;
    return route;
}

// The first question with something to answer that the route reaches after
// q (computed questions are passed), 0 when it ends first.
inline qint32 ProchaineASaisir(const Etude& e, const Reponses& r, qint32 q)
{
    for (qint32 s = Suivante(e, r, q); s <= e.n(); s = Suivante(e, r, s))
        if (e.Q(s).genre != Genre::Calcul)
            return s;
    return 0;
}

inline double Nombre(const QString& t)
{
    QString s = t;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble();
}

// ---- drawing ------------------------------------------------------------------

inline const QStringList& Textes()
{
    static const QStringList t = {
        QStringLiteral("été"),         QStringLiteral("Crème brûlée"),    QStringLiteral("l'île d'Oléron"),
        QStringLiteral("Noël à Sète"), QStringLiteral("façade"),          QStringLiteral("Où êtes-vous"),
        QStringLiteral("aujourd'hui"), QStringLiteral("Ça va, très bien")};
    return t;
}

inline Etude Tire(quint32 graine)
{
    Tirage t(graine);
    Etude e;
    e.graine = graine;
    e.version = t.Pile(50) ? 21 : 23;
    e.automatique = t.Pile(50);
    const qint32 n = t.Entre(6, 11);
    const bool calculFinal = t.Pile(40);
    for (qint32 k = 1; k <= n; ++k) {
        Question x;
        if (k == 1) {
            x.genre = Genre::Ferme;
        } else if (k == n && calculFinal) {
            x.genre = Genre::Calcul;
        } else {
            static const Genre genres[] = {Genre::Ferme,  Genre::Ferme,   Genre::Plusieurs,
                                           Genre::Entier, Genre::Decimal, Genre::Texte,
                                           Genre::Date,   Genre::Heure,   Genre::Calcul};
            x.genre = genres[t.Entre(0, 8)];
        }
        if (x.genre == Genre::Ferme) {
            x.libelles = t.Entre(2, 4);
        } else if (x.genre == Genre::Plusieurs) {
            x.libelles = t.Entre(3, 5);
            x.nbrRep = t.Entre(2, 3);
        } else if (x.genre == Genre::Calcul) {
            QList<qint32> nombres;
            for (qint32 i = 1; i < k; ++i)
                if (e.Q(i).genre == Genre::Entier || e.Q(i).genre == Genre::Decimal)
                    nombres << i;
            if (!nombres.isEmpty() && t.Pile(75))
                x.operande = nombres.at(t.Entre(0, qint32(nombres.size()) - 1));
            x.a = t.Entre(1, 20);
            x.b = t.Entre(1, 20);
        }
        e.q << x;
    }
    // Answer paths, forward.
    qint32 premiereSource = n + 1;
    for (qint32 k = 1; k + 2 <= n; ++k) {
        Question& x = e.q[k - 1];
        if (x.genre != Genre::Ferme || !t.Pile(45))
            continue;
        x.saut.insert(t.Entre(1, x.libelles), t.Entre(k + 2, n));
        if (t.Pile(30))
            x.saut.insert(t.Entre(1, x.libelles), t.Entre(k + 2, n));
        premiereSource = qMin(premiereSource, k);
    }
    // Conditional lines, on a closed question every route passes (before
    // any answer path, without a line of its own); never right after a
    // computed question, whose routing the touch form asks while it builds
    // the page, before the page's answers are given.
    QList<qint32> sources;
    for (qint32 k = 1; k <= qMin(premiereSource, n); ++k)
        if (e.Q(k).genre == Genre::Ferme)
            sources << k;
    const qint32 lignes = t.Entre(1, 2);
    for (qint32 c = 0; c < lignes; ++c) {
        const qint32 k = t.Entre(2, n);
        if (e.Q(k).condSource || sources.contains(k) || e.Q(k - 1).genre == Genre::Calcul)
            continue;
        QList<qint32> avant;
        for (qint32 s : sources)
            if (s < k && !e.Q(s).condSource)
                avant << s;
        if (avant.isEmpty())
            continue;
        Question& x = e.q[k - 1];
        x.condSource = avant.at(t.Entre(0, qint32(avant.size()) - 1));
        x.condCode = t.Entre(1, e.Q(x.condSource).libelles);
        x.condEgal = t.Pile(65);
    }
    if (!e.automatique && !t.Pile(20)) {
        for (qint32 k = 2; k <= n; ++k) {
            // The question after a computed one stays on its page: the
            // computed question routes there while the page is built.
            if (e.Q(k - 1).genre == Genre::Calcul)
                continue;
            if (!e.Q(k - 1).saut.isEmpty() || t.Pile(35))
                e.sautsAvant << k;
        }
    }
    return e;
}

// The answers of a respondent, each drawn for its kind; `nonVides` lists
// the questions whose answer may not be empty.
inline Reponses TireReponses(const Etude& e, Tirage& t)
{
    QList<qint32> sources;
    for (const Question& x : e.q)
        if (x.condSource)
            sources << x.condSource;
    Reponses r;
    for (qint32 k = 1; k <= e.n(); ++k) {
        const Question& x = e.Q(k);
        if (x.genre == Genre::Calcul)
            continue;
        Reponse a;
        const bool vide = !sources.contains(k) && t.Pile(12);
        if (!vide) {
            switch (x.genre) {
            case Genre::Ferme:
                a.codes << t.Entre(1, x.libelles);
                break;
            case Genre::Plusieurs: {
                const qint32 combien = t.Entre(1, x.nbrRep);
                while (a.codes.size() < combien) {
                    const qint32 c = t.Entre(1, x.libelles);
                    if (!a.codes.contains(c))
                        a.codes << c;
                }
                std::sort(a.codes.begin(), a.codes.end());
                break;
            }
            case Genre::Entier:
                a.texte = QString::number(t.Entre(0, 99));
                break;
            case Genre::Decimal:
                a.texte = QStringLiteral("%1,%2").arg(t.Entre(0, 99)).arg(t.Entre(0, 9));
                break;
            case Genre::Texte:
                a.texte = Textes().at(t.Entre(0, qint32(Textes().size()) - 1));
                break;
            case Genre::Date:
                a.texte = QDate(1950, 1, 1).addDays(t.Entre(0, 29000)).toString(QStringLiteral("dd/MM/yyyy"));
                break;
            case Genre::Heure:
                a.texte = QStringLiteral("%1:%2:%3")
                              .arg(t.Entre(0, 23), 2, 10, QLatin1Char('0'))
                              .arg(t.Entre(0, 59), 2, 10, QLatin1Char('0'))
                              .arg(t.Entre(0, 59), 2, 10, QLatin1Char('0'));
                break;
            case Genre::Calcul:
            case Genre::Identifiant:
                break;
            }
        }
        r.insert(k, a);
    }
    return r;
}

// ---- writing the study ----------------------------------------------------------

inline QString Libelle(qint32 k, qint32 c)
{
    return QStringLiteral("Q%1 réponse %2").arg(k).arg(c);
}

// Opens the questionnaire with its syntax file, where the conditional lines
// are kept.
inline void Ouvre(TvultarParam& p, const QString& nom)
{
    p.SetNom(nom);
    p.SetFichierStx(true);
    p.SetEstOuvert(true);
    p.SetGereStx(true);
}

// Question k of the study, as drawn, without its title.
inline std::unique_ptr<TVultarQuestion> FaitQuestion(qint32 k, const Question& x)
{
    std::unique_ptr<TVultarQuestion> question;
    switch (x.genre) {
    case Genre::Ferme:
    case Genre::Plusieurs: {
        auto f = New<TvultarQuali>();
        f->NbrRep = quint8(x.nbrRep);
        for (qint32 c = 1; c <= x.libelles; ++c)
            f->FReponses.Add(Libelle(k, c));
        f->LeNbDeRep = x.libelles;
        if (!x.saut.isEmpty()) {
            f->ChemineR.resize(size_t(x.libelles));
            for (auto it = x.saut.begin(); it != x.saut.end(); ++it)
                f->ChemineR[size_t(it.key() - 1)].push_back(Tchemine{quint16(it.value()), ' '});
        }
        question = std::move(f);
        break;
    }
    case Genre::Entier:
    case Genre::Decimal: {
        auto nombre = New<TvultarQuanti>();
        nombre->Min = 0;
        nombre->max = x.genre == Genre::Entier ? 99 : 99.9;
        nombre->Decimal = x.genre == Genre::Entier ? 0 : 1;
        nombre->NbrCar = x.genre == Genre::Entier ? 2 : 4;
        nombre->MajFormat();
        question = std::move(nombre);
        break;
    }
    case Genre::Texte: {
        auto texte = New<TvultarTexte>();
        texte->NbrRep = 1;
        texte->Champ = 20;
        question = std::move(texte);
        break;
    }
    case Genre::Date: {
        auto date = New<TvultarDate>();
        date->SetMin(19000101);
        date->SetMax(21001231);
        question = std::move(date);
        break;
    }
    case Genre::Heure: {
        auto heure = New<TvultarHeure>();
        heure->Format = 1;
        heure->Min = 0;
        heure->Max = 86399;
        question = std::move(heure);
        break;
    }
    case Genre::Calcul: {
        auto calcul = New<TvultarCalcul>();
        calcul->SetFormule(x.operande ? QStringLiteral("V%1*2").arg(x.operande)
                                      : QStringLiteral("%1+%2").arg(x.a).arg(x.b));
        question = std::move(calcul);
        break;
    }
    case Genre::Identifiant:
        question = New<TVultarGUID>();
        break;
    }
    return question;
}

// Each question's conditional line, as drawn.
inline void AjouteConditions(TvultarParam& p, const Etude& e)
{
    for (qint32 k = 1; k <= e.n(); ++k) {
        const Question& x = e.Q(k);
        if (!x.condSource)
            continue;
        auto r = std::make_unique<TStxConditionnel>();
        r->Formule = x.condEgal ? QStringLiteral("Q%1=%2").arg(x.condSource).arg(x.condCode)
                                : QStringLiteral("Q%1<>%2").arg(x.condSource).arg(x.condCode);
        r->Suite = k;
        p.GetQuestion(k)->AjouteStx(0, std::move(r));
    }
}

inline void Ecrit(Etude& e, const QString& dossier)
{
    QDir().mkpath(dossier);
    e.nom = QDir(dossier).filePath(QStringLiteral("TIRE"));
    {
        TvultarParam p;
        p.SetNom(e.nom);
        for (qint32 k = 1; k <= e.n(); ++k) {
            const Question& x = e.Q(k);
            std::unique_ptr<TVultarQuestion> question = FaitQuestion(k, x);
            question->FTitre.Add(QStringLiteral("Question %1 ?").arg(k));
            p.AjouteVraiChamps(std::move(question));
        }
        AjouteConditions(p, e);
        p.sauvegarde(e.version);
    }
    for (const QString& code : {Code, CodeReference}) {
        TvultarParam p;
        TvultarSaisie donnees;
        Ouvre(p, e.nom);
        donnees.SetParam(&p);
        donnees.SetExtension(code);
        donnees.Fabrique();
    }
}

// ---- reading the data file by its record layout --------------------------------

// One cell as read: its status byte, the closed codes, the number (numbers,
// computed questions), the text, the date (YYYYMMDD) or the seconds of a time.
struct Cellule
{
    quint8 statut = 0;
    QList<qint32> codes;
    double nombre = 0;
    QString texte;
    qint32 entier = 0;
};

inline qint32 Largeur(const Etude& e, const Question& x)
{
    const bool flux = e.version > 22;
    switch (x.genre) {
    case Genre::Ferme:
    case Genre::Plusieurs:
        return flux ? 9 + x.nbrRep : (x.nbrRep == 1 ? 1 : x.nbrRep + 1);
    case Genre::Entier:
    case Genre::Decimal:
    case Genre::Calcul:
        return flux ? 9 : 7;
    case Genre::Texte:
        return flux ? 20 + 5 : 20 + 1;
    case Genre::Date:
    case Genre::Heure:
        return 5;
    case Genre::Identifiant:
        return 17;
    }
    return 0;
}

inline quint32 U32(const char* p)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(p[i]);
    return v;
}

// The six-byte real: biased exponent in byte 0, sign in bit 7 of byte 5,
// then a 39-bit fraction from byte 5 down to byte 1.
inline double Reel48(const char* p)
{
    const quint8 exposant = quint8(p[0]);
    if (exposant == 0)
        return 0;
    double fraction = 0;
    fraction = quint8(p[5]) & 0x7F;
    for (int i = 4; i >= 1; --i)
        fraction = fraction * 256 + quint8(p[i]);
    const double v = std::ldexp(1.0 + fraction / std::ldexp(1.0, 39), exposant - 129);
    return (quint8(p[5]) & 0x80) ? -v : v;
}

inline double Double(const char* p)
{
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | quint8(p[i]);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline QString Ansi(const QByteArray& octets)
{
    QStringDecoder d("windows-1252");
    return d.decode(octets);
}

inline Cellule LitCellule(const Etude& e, const Question& x, const char* p)
{
    const bool flux = e.version > 22;
    Cellule c;
    c.statut = quint8(p[0]);
    const bool repondu = c.statut != 0 && c.statut != 255;
    switch (x.genre) {
    case Genre::Ferme:
    case Genre::Plusieurs:
        if (flux) {
            const quint32 nb = repondu ? U32(p + 1) : 0;
            for (quint32 i = 0; i < nb && i < quint32(x.nbrRep); ++i)
                c.codes << quint8(p[5 + i]);
        } else if (x.nbrRep == 1) {
            if (repondu)
                c.codes << c.statut;
        } else if (repondu) {
            for (qint32 i = 0; i < c.statut && i < x.nbrRep; ++i)
                c.codes << quint8(p[1 + i]);
        }
        std::sort(c.codes.begin(), c.codes.end());
        break;
    case Genre::Entier:
    case Genre::Decimal:
    case Genre::Calcul:
        c.nombre = flux ? Double(p + 1) : Reel48(p + 1);
        break;
    case Genre::Texte:
        if (flux) {
            const qint32 l = qBound(0, qint32(U32(p + 1)), 20);
            c.texte = repondu ? Ansi(QByteArray(p + 5, l)) : QString();
        } else {
            c.texte = repondu ? Ansi(QByteArray(p + 1, qMin<int>(c.statut, 20))) : QString();
        }
        break;
    case Genre::Date:
    case Genre::Heure:
        c.entier = qint32(U32(p + 1));
        break;
    case Genre::Identifiant:
        c.texte = QString::fromLatin1(QByteArray(p + 1, 16).toHex());
        break;
    }
    return c;
}

// Every record of the data file `code`, decoded. The record's cells are its
// last bytes: the stream layout puts its length word and the user
// information before them.
inline QList<QList<Cellule>> Decode(const Etude& e, const QString& code)
{
    QFile f(e.nom + QLatin1Char('.') + code);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray octets = f.readAll();
    qint32 cellules = 0;
    for (const Question& x : e.q)
        cellules += Largeur(e, x);
    qint64 taille = cellules;
    if (e.version > 22 && octets.size() >= 255 + 4)
        taille = U32(octets.constData() + 255);
    QList<QList<Cellule>> tous;
    if (taille < cellules || taille <= 0)
        return tous;
    for (qint64 debut = 255; debut + taille <= octets.size(); debut += taille) {
        const char* p = octets.constData() + debut + taille - cellules;
        QList<Cellule> l;
        for (const Question& x : e.q) {
            l << LitCellule(e, x, p);
            p += Largeur(e, x);
        }
        tous << l;
    }
    return tous;
}

// ---- what must be stored ----------------------------------------------------------

// The cell the respondent's answers `r` call for at question k, `route`
// being the route those answers take.
inline Cellule Attendue(const Etude& e, const Reponses& r, const QList<qint32>& route, qint32 k)
{
    const Question& x = e.Q(k);
    Cellule c;
    if (!route.contains(k)) {
        // Off the route: not concerned; a computed question is then written
        // without a value.
        c.statut = x.genre == Genre::Calcul ? 0 : 255;
        return c;
    }
    if (x.genre == Genre::Calcul) {
        c.statut = 1;
        if (!x.operande)
            c.nombre = x.a + x.b;
        else if (route.contains(x.operande) && !r.value(x.operande).Vide())
            c.nombre = 2 * Nombre(r.value(x.operande).texte);
        return c;
    }
    const Reponse a = r.value(k);
    if (a.Vide())
        return c; // on the route, not answered
    c.statut = 1;
    switch (x.genre) {
    case Genre::Ferme:
    case Genre::Plusieurs:
        c.codes = a.codes;
        break;
    case Genre::Entier:
    case Genre::Decimal:
        c.nombre = Nombre(a.texte);
        break;
    case Genre::Texte:
        c.texte = a.texte;
        break;
    case Genre::Date: {
        const QDate d = QDate::fromString(a.texte, QStringLiteral("dd/MM/yyyy"));
        c.entier = d.year() * 10000 + d.month() * 100 + d.day();
        break;
    }
    case Genre::Heure: {
        const QTime h = QTime::fromString(a.texte, QStringLiteral("HH:mm:ss"));
        c.entier = h.msecsSinceStartOfDay() / 1000;
        break;
    }
    case Genre::Calcul:
    case Genre::Identifiant:
        break;
    }
    return c;
}

// Empty when both cells say the same; else what differs. Statuses compare as
// their meaning (not answered, not concerned, answered); values only when
// answered.
inline QString Ecart(const Question& x, const Cellule& lu, const Cellule& attendu)
{
    auto etat = [](quint8 s) { return s == 0 ? 0 : s == 255 ? 255 : 1; };
    auto decrit = [&](const Cellule& c) -> QString {
        const int s = etat(c.statut);
        if (s != 1)
            return s == 0 ? QStringLiteral("non répondu") : QStringLiteral("non concerné");
        QStringList codes;
        for (qint32 k : c.codes)
            codes << QString::number(k);
        switch (x.genre) {
        case Genre::Ferme:
        case Genre::Plusieurs:
            return QStringLiteral("codes ") + codes.join(u',');
        case Genre::Entier:
        case Genre::Decimal:
        case Genre::Calcul:
            return QString::number(c.nombre, 'g', 12);
        case Genre::Texte:
        case Genre::Identifiant:
            return QLatin1Char('"') + c.texte + QLatin1Char('"');
        case Genre::Date:
        case Genre::Heure:
            return QString::number(c.entier);
        }
        return QString();
    };
    bool pareil = etat(lu.statut) == etat(attendu.statut);
    if (pareil && etat(lu.statut) == 1) {
        switch (x.genre) {
        case Genre::Ferme:
        case Genre::Plusieurs:
            pareil = lu.codes == attendu.codes;
            break;
        case Genre::Entier:
        case Genre::Decimal:
        case Genre::Calcul:
            // The old layout keeps 40 significant bits.
            pareil = std::fabs(lu.nombre - attendu.nombre) <= 1e-9 * qMax(1.0, std::fabs(attendu.nombre));
            break;
        case Genre::Texte:
        case Genre::Identifiant:
            pareil = lu.texte == attendu.texte;
            break;
        case Genre::Date:
        case Genre::Heure:
            pareil = lu.entier == attendu.entier;
            break;
        }
    }
    return pareil ? QString() : QString(decrit(lu) + QStringLiteral(" au lieu de ") + decrit(attendu));
}

// ---- the main window's record of the same answers ------------------------------

// Appends the answers kept `r` to the reference data file as the main window
// ends a respondent: each computed question computed when its route passes
// it, then the route replayed and marked.
inline void AjouteReference(const Etude& e, const Reponses& r)
{
    TvultarParam p;
    TvultarSaisie donnees;
    Ouvre(p, e.nom);
    donnees.SetParam(&p);
    donnees.SetExtension(CodeReference);
    donnees.SetReadOnly(false);
    p.RAZTotal();
    for (auto it = r.begin(); it != r.end(); ++it) {
        const qint32 k = it.key();
        const Reponse& a = it.value();
        if (a.Vide())
            continue;
        TVultarQuestion* q = p.GetQuestion(k);
        if (!a.codes.isEmpty()) {
            QString libelles;
            for (qint32 c : a.codes)
                libelles += (a.codes.size() > 1 ? QStringLiteral("¤") : QString()) + Libelle(k, c);
            q->SetString(libelles);
        } else {
            QString v = a.texte;
            q->MetReponse(v);
        }
    }
    TermineRoute(p);
    donnees.AjouterIndividuCourant();
}

} // namespace etudetactilealeatoire
