#pragma once
// A small study drawn from a seed, and respondents drawn for it along its own
// routing: closed questions (some answers jumping forward, some taking
// several answers), whole numbers, texts, computed questions, and
// conditional lines ("R" items) that pass a question over unless an earlier
// answer holds. A study drawn `complete` adds decimal numbers, dates and
// times, and its respondents leave now and then any question they are asked
// without an answer (the empty answer of each kind). The route a respondent takes is asked of the
// engine (`TvultarParam::QSuivante`) while its answers are drawn, so the
// script is what every entry mode must follow.
//
// The tests that draw these studies take their first seed and their number
// of studies from support/tirage.h (SAISIE_GRAINE, SAISIE_TOURS).
#include "entry/options/rejoueroute.h"
#include "platform/tobject.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

#include <QDate>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <random>

namespace etudealeatoire {

inline const QString Nom = QStringLiteral("ALEA");
inline const QString Code = QStringLiteral("S001");


// A computed question is never typed: every mode computes it on the way.
// `Plusieurs` is a closed question taking up to 2 or 3 answers; `Decimal` a
// number from 0 to 99 with 1 or 2 decimals.
enum class Genre { Ferme, Plusieurs, Nombre, Texte, Calcul, Decimal, Date, Heure };

// One answer as an operator types it in the main window: the 1-based code
// of a closed question's label (the codes in increasing order, one digit
// each, for a question taking several), the digits of a number ("12,50" for
// a decimal one, all its decimals given), the word of a text, a date as
// "dd/MM/yyyy", a time as "hh:mm:ss"; empty for no answer.
struct Reponse
{
    qint32 question; // 1-based
    Genre genre;
    QString texte;
};
using Repondant = QList<Reponse>;

class Tirage
{
public:
    explicit Tirage(quint32 graine) : FAleas(graine) {}
    // From a to b, both included.
    qint32 Entre(qint32 a, qint32 b) { return std::uniform_int_distribution<qint32>(a, b)(FAleas); }
    bool Pile(qint32 pourcent) { return Entre(1, 100) <= pourcent; }

private:
    std::mt19937 FAleas;
};

inline const QStringList& Mots()
{
    static const QStringList mots = {QStringLiteral("Lyon"),   QStringLiteral("Brest"),
                                     QStringLiteral("Nantes"), QStringLiteral("Rouen"),
                                     QStringLiteral("Metz"),   QStringLiteral("Albi")};
    return mots;
}

// What the drawing decided, for the report of a failing seed.
struct Etude
{
    quint32 graine = 0;
    QString nom;            // the questionnaire's path without extension
    QList<Genre> genres;    // by question, 1-based number - 1
    QStringList conditions; // the "R" lines, as "R<k>;<formule>;<suite>;"
    quint8 version = 21;
    bool complete = false;
    QList<qint32> reponsesMax; // by question: the closed questions' NbrRep, else 1
    QList<qint32> decimales;   // by question: the numbers' decimals, else 0
    QString Decrit() const
    {
        QStringList d;
        for (int i = 0; i < genres.size(); ++i)
            d << QStringLiteral("Q%1:%2").arg(i + 1).arg(genres[i] == Genre::Ferme       ? "F"
                                                         : genres[i] == Genre::Plusieurs ? "P"
                                                         : genres[i] == Genre::Nombre    ? "N"
                                                         : genres[i] == Genre::Texte     ? "T"
                                                         : genres[i] == Genre::Decimal   ? "R"
                                                         : genres[i] == Genre::Date      ? "D"
                                                         : genres[i] == Genre::Heure     ? "H"
                                                                                         : "C");
        return QStringLiteral("graine %1, version %4, %2, %3")
            .arg(graine)
            .arg(d.join(u' '), conditions.join(u' '))
            .arg(version);
    }
};

// Opens the study's questionnaire as the main window does (its syntax
// file read and applied).
inline void OuvreQuestionnaire(TvultarParam& p, const QString& nom)
{
    p.SetNom(nom);
    p.SetFichierStx(true);
    p.SetEstOuvert(true);
    p.SetGereStx(true);
}

// Writes the study drawn from `graine` into `dossier` (made when missing),
// with its empty data file; `version` 23 and above gives the new layout.
inline Etude EcritEtude(const QString& dossier, quint32 graine, quint8 version = 21, bool complete = false)
{
    QDir().mkpath(dossier);
    Etude e;
    e.graine = graine;
    e.version = version;
    e.complete = complete;
    e.nom = QDir(dossier).filePath(Nom);
    Tirage t(graine);
    const qint32 n = complete ? t.Entre(7, 12) : t.Entre(6, 10);
    {
        TvultarParam p;
        p.SetNom(e.nom);
        QList<qint32> fermees;
        QList<TVultarQuestion*> creees;
        for (qint32 q = 1; q <= n; ++q) {
            // The first question is closed: conditions have one to look at.
            const qint32 tirage = q == 1 ? 0 : t.Entre(0, complete ? 8 : 5);
            const Genre g = tirage <= 1   ? Genre::Ferme
                            : tirage == 2 ? Genre::Nombre
                            : tirage == 3 ? Genre::Texte
                            : tirage == 4 ? Genre::Plusieurs
                            : tirage == 5 ? Genre::Calcul
                            : tirage == 6 ? Genre::Decimal
                            : tirage == 7 ? Genre::Date
                                          : Genre::Heure;
            e.genres << g;
            e.reponsesMax << 1;
            e.decimales << 0;
            std::unique_ptr<TVultarQuestion> question;
            if (g == Genre::Ferme) {
                auto f = New<TvultarQuali>();
                f->NbrRep = 1;
                const qint32 libelles = t.Entre(2, 4);
                for (qint32 l = 1; l <= libelles; ++l)
                    f->FReponses.Add(QStringLiteral("R%1.%2").arg(q).arg(l));
                f->LeNbDeRep = libelles;
                // Now and then an answer jumps forward.
                if (q + 2 <= n && t.Pile(40)) {
                    f->ChemineR.resize(size_t(libelles));
                    f->ChemineR[size_t(t.Entre(0, libelles - 1))].push_back(
                        Tchemine{quint16(t.Entre(q + 2, n)), ' '});
                }
                fermees << q;
                question = std::move(f);
            } else if (g == Genre::Plusieurs) {
                auto f = New<TvultarQuali>();
                f->NbrRep = quint8(t.Entre(2, 3));
                e.reponsesMax.last() = f->NbrRep;
                const qint32 libelles = t.Entre(3, 5);
                for (qint32 l = 1; l <= libelles; ++l)
                    f->FReponses.Add(QStringLiteral("R%1.%2").arg(q).arg(l));
                f->LeNbDeRep = libelles;
                question = std::move(f);
            } else if (g == Genre::Nombre) {
                auto nombre = New<TvultarQuanti>();
                nombre->Min = 0;
                nombre->max = 99;
                nombre->Decimal = 0;
                nombre->NbrCar = 2;
                nombre->MajFormat();
                question = std::move(nombre);
            } else if (g == Genre::Decimal) {
                auto nombre = New<TvultarQuanti>();
                nombre->Min = 0;
                nombre->max = 99;
                nombre->Decimal = quint8(t.Entre(1, 2));
                nombre->NbrCar = quint8(3 + nombre->Decimal);
                e.decimales.last() = nombre->Decimal;
                nombre->MajFormat();
                question = std::move(nombre);
            } else if (g == Genre::Date) {
                auto date = New<TvultarDate>();
                date->SetMin(19000101);
                date->SetMax(20991231);
                question = std::move(date);
            } else if (g == Genre::Heure) {
                auto heure = New<TvultarHeure>();
                heure->Min = 0;
                heure->Max = 86399;
                question = std::move(heure);
            } else if (g == Genre::Calcul) {
                // Twice an earlier number, or a constant without one.
                auto calcul = New<TvultarCalcul>();
                QList<qint32> nombres;
                for (qint32 i = 1; i < q; ++i)
                    if (e.genres.at(i - 1) == Genre::Nombre)
                        nombres << i;
                calcul->SetFormule(nombres.isEmpty() ? QStringLiteral("%1+1").arg(q)
                                                     : QStringLiteral("V%1*2").arg(nombres.at(
                                                           t.Entre(0, qint32(nombres.size()) - 1))));
                question = std::move(calcul);
            } else {
                auto texte = New<TvultarTexte>();
                texte->NbrRep = 1;
                texte->Champ = 10;
                question = std::move(texte);
            }
            question->FTitre.Add(QStringLiteral("Question %1").arg(q));
            creees << question.get();
            p.AjouteVraiChamps(std::move(question));
        }
        // One or two questions asked only when an earlier closed answer
        // holds (or does not).
        const qint32 conditions = t.Entre(1, 2);
        for (qint32 c = 0; c < conditions; ++c) {
            const qint32 k = t.Entre(2, n);
            QList<qint32> avant;
            for (qint32 f : fermees)
                if (f < k)
                    avant << f;
            const qint32 j = avant.at(t.Entre(0, qint32(avant.size()) - 1));
            auto* fermee = static_cast<TvultarQuali*>(creees.at(j - 1));
            const qint32 m = t.Entre(1, fermee->LeNbDeRep);
            auto r = std::make_unique<TStxConditionnel>();
            r->Formule =
                t.Pile(70) ? QStringLiteral("Q%1=%2").arg(j).arg(m) : QStringLiteral("Q%1<>%2").arg(j).arg(m);
            r->Suite = k;
            e.conditions << QStringLiteral("R%1;%2;%3;").arg(k).arg(r->Formule).arg(k);
            creees.at(k - 1)->AjouteStx(0, std::move(r));
        }
        p.sauvegarde(version);
    }
    TvultarParam p;
    TvultarSaisie donnees;
    OuvreQuestionnaire(p, e.nom);
    donnees.SetParam(&p);
    donnees.SetExtension(Code);
    donnees.Fabrique();
    return e;
}

// The answers of a question taking several, from their codes, as one text.
inline QString Libelles(TvultarQuali& q, const QString& codes)
{
    QString s;
    for (QChar c : codes)
        s += QStringLiteral("¤") + q.Getreponses().Strings(c.digitValue() - 1);
    return s;
}

// `nombre` respondents drawn from `graine`, each answering the questions
// its own answers route it through, from question 1 to the end. In a
// complete study one question asked in five is left without an answer.
// `routes`, when given, receives each respondent's route: the questions it
// answered or left empty and the computed ones on the way, in order.
inline QList<Repondant> Repondants(const Etude& e, quint32 graine, qint32 nombre,
                                   QList<QList<qint32>>* routes = nullptr)
{
    Tirage t(graine);
    TvultarParam p;
    OuvreQuestionnaire(p, e.nom);
    QList<Repondant> tous;
    for (qint32 i = 0; i < nombre; ++i) {
        p.RAZTotal();
        Repondant r;
        QList<qint32> route;
        qint32 q = 1;
        while (q >= 1 && q <= p.NBChamps()) {
            const Genre g = e.genres.at(q - 1);
            QString texte;
            route << q;
            if (g == Genre::Calcul) {
                p.Calcul(q);
            } else if (e.complete && t.Pile(20)) {
                // Left empty: no answer, as every mode stores it.
                p.GetQuestion(q)->SetNSP(true);
            } else if (g == Genre::Decimal) {
                auto* nombre = static_cast<TvultarQuanti*>(p.GetQuestion(q));
                const qint32 unites = nombre->Decimal == 1 ? 10 : 100;
                const qint32 v = t.Entre(0, 99 * unites + unites - 1);
                texte = QStringLiteral("%1,%2")
                            .arg(v / unites)
                            .arg(v % unites, nombre->Decimal, 10, QLatin1Char('0'));
                p.GetQuestion(q)->SetString(texte);
            } else if (g == Genre::Date) {
                const QDate d = QDate(1950, 1, 1).addDays(t.Entre(0, 365 * 70));
                texte = d.toString(QStringLiteral("dd/MM/yyyy"));
                QString saisi = texte;
                p.GetQuestion(q)->MetReponse(saisi);
            } else if (g == Genre::Heure) {
                const QTime h = QTime(0, 0).addSecs(t.Entre(0, 86399));
                texte = h.toString(QStringLiteral("hh:mm:ss"));
                QString saisi = texte;
                p.GetQuestion(q)->MetReponse(saisi);
            } else if (g == Genre::Ferme) {
                auto* f = static_cast<TvultarQuali*>(p.GetQuestion(q));
                const qint32 code = t.Entre(1, f->LeNbDeRep);
                texte = QString::number(code);
                f->SetString(f->Getreponses().Strings(code - 1));
            } else if (g == Genre::Plusieurs) {
                auto* f = static_cast<TvultarQuali*>(p.GetQuestion(q));
                QList<qint32> codes;
                for (qint32 c = 1; c <= f->LeNbDeRep; ++c)
                    codes << c;
                while (codes.size() > t.Entre(1, f->NbrRep))
                    codes.removeAt(t.Entre(0, qint32(codes.size()) - 1));
                for (qint32 c : codes)
                    texte += QString::number(c);
                f->SetString(Libelles(*f, texte));
            } else if (g == Genre::Nombre) {
                texte = QString::number(t.Entre(0, 99));
                p.GetQuestion(q)->SetString(texte);
            } else {
                texte = Mots().at(t.Entre(0, qint32(Mots().size()) - 1));
                p.GetQuestion(q)->SetString(texte);
            }
            if (g != Genre::Calcul)
                r << Reponse{q, g, texte};
            const qint32 suivante = p.QSuivante(q);
            if (suivante <= q)
                break;
            q = suivante;
        }
        tous << r;
        if (routes != nullptr)
            *routes << route;
    }
    return tous;
}

// Sets a respondent's answers in `p` as the route marks them when stored:
// off the route not concerned.
inline void Pose(TvultarParam& p, const Repondant& r)
{
    p.RAZTotal();
    for (const Reponse& a : r) {
        TVultarQuestion* q = p.GetQuestion(a.question);
        if (a.texte.isEmpty())
            q->SetNSP(true);
        else if (QString saisi = a.texte; a.genre == Genre::Date || a.genre == Genre::Heure)
            q->MetReponse(saisi);
        else if (a.genre == Genre::Ferme)
            q->SetString(static_cast<TvultarQuali*>(q)->Getreponses().Strings(a.texte.toInt() - 1));
        else if (a.genre == Genre::Plusieurs)
            q->SetString(Libelles(*static_cast<TvultarQuali*>(q), a.texte));
        else
            q->SetString(a.texte);
    }
    TermineRoute(p);
}

// Appends the respondents to the study's data file through the engine
// alone: what every entry mode must write.
inline void Stocke(const Etude& e, const QList<Repondant>& repondants)
{
    TvultarParam p;
    TvultarSaisie donnees;
    OuvreQuestionnaire(p, e.nom);
    donnees.SetParam(&p);
    donnees.SetExtension(Code);
    donnees.SetReadOnly(false);
    for (const Repondant& r : repondants) {
        Pose(p, r);
        donnees.AjouterIndividuCourant();
    }
}

// Each stored respondent of the study's data file `code`, decoded: one
// line of answers (and "nc" for not concerned) per respondent.
inline QStringList Decode(const Etude& e, const QString& code = Code)
{
    TvultarParam p;
    TvultarSaisie donnees;
    OuvreQuestionnaire(p, e.nom);
    donnees.SetParam(&p);
    donnees.SetExtension(code);
    donnees.SetReadOnly(true);
    donnees.SetOuvert(true);
    QStringList lignes;
    for (qint32 n = 1; n <= donnees.NbIndividus(); ++n) {
        donnees.SetIndividu(n);
        QStringList l;
        for (qint32 q = 1; q <= p.NBChamps(); ++q) {
            TVultarQuestion* question = p.GetQuestion(q);
            l << (question->Nc()       ? QStringLiteral("nc")
                  : question->GetNSP() ? QStringLiteral("nsp")
                                       : question->GetAsString());
        }
        lignes << l.join(u'|');
    }
    return lignes;
}

// Empty when both files hold the same bytes; else where they first differ.
inline QString Difference(const QByteArray& a, const QByteArray& b)
{
    if (a == b)
        return {};
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return QStringLiteral("tailles %1 et %2, premier octet différent : %3 (%4 contre %5)")
        .arg(a.size())
        .arg(b.size())
        .arg(i)
        .arg(QString::fromLatin1(a.mid(i, 16).toHex(' ')), QString::fromLatin1(b.mid(i, 16).toHex(' ')));
}

inline QString Decrit(const Repondant& r)
{
    QStringList d;
    for (const Reponse& a : r)
        d << QStringLiteral("Q%1=%2").arg(a.question).arg(a.texte);
    return d.join(u' ');
}

} // namespace etudealeatoire
