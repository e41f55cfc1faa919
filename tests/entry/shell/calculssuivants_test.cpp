// A correction renews every computed cell whose formula reads what it
// changed, and only those: on every road that stores a corrected
// respondent (the window's "Corriger un individu", "/C", the data sheet,
// keyed entry's row, a respondent taken up again), in both record layouts,
// on a record this version wrote and on one the previous version wrote.
// After each store the record is read by its layout alone: every cell the
// store renewed holds its formula applied to the record's own stored cells
// (a computed question read as the record holds it), every other cell
// keeps its bytes.
//
// Q1 closed: A scores 7, B no score, C 2; Q2 closed: X 3, Y no score, Z 0;
// Q3 a text of 20, Q4 a number, Q5 a date; Q6 = S1, Q7 = S1+V4,
// Q8 = V4*2, Q9 = V8+S2, Q10 = MIN(V4:V8) (a range over questions that
// read scores and questions that do not), Q11 = NBCAR(V3), Q12 =
// QUANTIEME(V5), Q13 = CNUM(14) (its first character dropped: Q4),
// Q14 = SOMME(V6V4) (two items side by side), Q15 = MAX(V8:V4) (a range
// written high to low), Q16 = V14+V13. Respondent 1: A, X, "Lyon", 5,
// 14/07/2013. Respondent 2: B, Y, "Nice", 5, 01/03/2012, its cells as the
// previous version wrote them, which read a lone answer without a score as
// 0: Q6 0,00 (this version: no value) and so Q10 0,00 (this version:
// 5,00). Each respondent then has its number, its text, its date and its
// scored answer corrected, one store each.
#include "fenetresfixture.h"
#include "feuilledonnees.h"
#include "pilotemodal.h"

#include "entry/options/pointreprise.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "entry/touch/etudetactilealeatoire.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QTest>

namespace {

namespace eta = etudetactilealeatoire;

const QString kCode = QStringLiteral("S001");
constexpr double kVierge = TVultarQuestion::ScoreVierge;
const double kScoresQ1[] = {7, kVierge, 2};
const double kScoresQ2[] = {3, kVierge, 0};

// Each computed question (Q6 on): its formula and the answered questions
// it reads, through the computed questions it reads too.
struct Calcul
{
    const char* formule;
    QList<qint32> lit;
};
const Calcul kCalculs[] = {
    {"S1", {1}},        {"S1+V4", {1, 4}},      {"V4*2", {4}}, {"V8+S2", {2, 4}}, {"MIN(V4:V8)", {1, 4, 5}},
    {"NBCAR(V3)", {3}}, {"QUANTIEME(V5)", {5}}, {"CNUM(14)", {4}},     {"SOMME(V6V4)", {1, 4}},
    {"MAX(V8:V4)", {1, 4, 5}}, {"V14+V13", {1, 4}},
};
constexpr qint32 kPremierCalcul = 6;

// One correction: respondent, question, what the operator types (in the
// window and the data sheet, in keyed entry's mask) and what the record
// must then hold there.
struct Correction
{
    qint32 individu;
    qint32 question;
    QString tape;
    QString tapeKilo;
    QList<qint32> codes; // closed
    double nombre = 0;   // number
    QString texte;       // text
    qint32 date = 0;     // YYYYMMDD
};

QList<Correction> Corrections()
{
    QList<Correction> l;
    for (qint32 r : {1, 2}) {
        l << Correction{r, 4, QStringLiteral("8"), QStringLiteral("08"), {}, 8, {}, 0};
        l << Correction{r,  3, QStringLiteral("Marseille"), QStringLiteral("Marseille"),
                        {}, 0, QStringLiteral("Marseille"), 0};
        l << Correction{r, 5, QStringLiteral("02/03/1991"), QStringLiteral("02031991"), {}, 0, {}, 19910302};
        const qint32 code = r == 1 ? 3 : 1;
        l << Correction{r, 1, QString::number(code), QString::number(code), {code}, 0, {}, 0};
    }
    return l;
}

// ---- what a record holds, read by its layout -----------------------------------

bool Repondue(const eta::Cellule& c)
{
    return c.statut != 0 && c.statut != 255;
}

std::optional<double> Score(const eta::Cellule& c, const double* scores, qint32 nombre)
{
    if (!Repondue(c) || c.codes.size() != 1 || c.codes[0] < 1 || c.codes[0] > nombre ||
        scores[c.codes[0] - 1] == kVierge)
        return std::nullopt;
    return scores[c.codes[0] - 1];
}

std::optional<double> Nombre(const eta::Cellule& c)
{
    return Repondue(c) ? std::optional<double>(c.nombre) : std::nullopt;
}

QDate DateDe(qint32 aaaammjj)
{
    return QDate(aaaammjj / 10000, aaaammjj / 100 % 100, aaaammjj % 100);
}

// Computed question k (Q6 on) applied to the record's cells `l` (Q1 at 0):
// a value missing alone leaves no value, an operand missing counts 0, a
// list leaves out the items missing.
std::optional<double> Attendu(qint32 k, const QList<eta::Cellule>& l)
{
    const auto s1 = Score(l[0], kScoresQ1, 3);
    const auto s2 = Score(l[1], kScoresQ2, 3);
    const auto v4 = Nombre(l[3]);
    const auto c = [&](qint32 q) { return Nombre(l[q - 1]); };
    switch (k) {
    case 6:
        return s1;
    case 7:
        return s1.value_or(0) + v4.value_or(0);
    case 8:
        return v4.value_or(0) * 2;
    case 9:
        return c(8).value_or(0) + s2.value_or(0);
    case 10:
    case 15: {
        std::optional<double> extreme;
        const QDate d = DateDe(l[4].entier);
        const std::optional<double> v5 =
            Repondue(l[4]) && d.isValid()
                ? std::optional<double>(double(d.toJulianDay() - QDate(1899, 12, 30).toJulianDay()))
                : std::nullopt;
        for (const std::optional<double>& v : {v4, v5, c(6), c(7), c(8)})
            if (v && (!extreme || (k == 10 ? *v < *extreme : *v > *extreme)))
                extreme = v;
        return extreme;
    }
    case 11:
        return double(l[2].texte.size());
    case 12:
        return double(DateDe(l[4].entier).dayOfYear());
    case 13:
        return v4;
    case 14:
        return c(6).value_or(0) + v4.value_or(0);
    case 16:
        return c(14).value_or(0) + c(13).value_or(0);
    default:
        return std::nullopt;
    }
}

// The six-byte real of the old layout, as the previous version wrote it.
QByteArray Reel48(double v)
{
    QByteArray b(6, '\0');
    if (v == 0)
        return b;
    int e = 0;
    const double m = std::frexp(std::fabs(v), &e);
    const auto f = quint64(std::llround((2 * m - 1) * std::ldexp(1.0, 39)));
    b[0] = char(e + 128);
    for (int i = 1; i <= 5; ++i)
        b[i] = char((f >> (8 * (i - 1))) & 0xFF);
    if (v < 0)
        b[5] = char(quint8(b[5]) | 0x80);
    return b;
}

class CalculsSuivants : public FenetresTest,
                        public ::testing::WithParamInterface<std::tuple<const char*, quint8>>
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        EcritEtude();
    }

    void EcritEtude()
    {
        e = {};
        e.version = std::get<1>(GetParam());
        const QString dossier = Chemin(QStringLiteral("etude"));
        QDir().mkpath(dossier);
        e.nom = QDir(dossier).filePath(QStringLiteral("SUIVI"));
        const auto question = [](eta::Genre g) {
            eta::Question x;
            x.genre = g;
            return x;
        };
        eta::Question ferme = question(eta::Genre::Ferme);
        ferme.libelles = 3;
        e.q = {ferme, ferme, question(eta::Genre::Texte), question(eta::Genre::Entier),
               question(eta::Genre::Date)};
        for (qsizetype i = 0; i < qsizetype(std::size(kCalculs)); ++i)
            e.q << question(eta::Genre::Calcul);
        {
            TvultarParam p;
            p.SetNom(e.nom);
            auto q1 = etudedemo::Ferme(QStringLiteral("Votre choix ?"), 1,
                                       {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
            auto q2 = etudedemo::Ferme(QStringLiteral("Votre avis ?"), 1,
                                       {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
            for (qint32 r = 1; r <= 3; ++r) {
                q1->SetLesScore(r, kScoresQ1[r - 1] == kVierge ? 0 : kScoresQ1[r - 1]);
                q2->SetLesScore(r, kScoresQ2[r - 1] == kVierge ? 0 : kScoresQ2[r - 1]);
            }
            q1->SetScoreVierge(2);
            q2->SetScoreVierge(2);
            p.AjouteVraiChamps(std::move(q1));
            p.AjouteVraiChamps(std::move(q2));
            p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Votre ville ?"), 20));
            p.AjouteVraiChamps(etudedemo::Nombre(QStringLiteral("Votre âge ?"), 0, 99, 0, 2));
            auto date = New<TvultarDate>();
            date->FTitre.Add(QStringLiteral("Date de la visite ?"));
            date->SetMin(19000101);
            date->SetMax(21001231);
            p.AjouteVraiChamps(std::move(date));
            for (const Calcul& c : kCalculs) {
                auto calcul = New<TvultarCalcul>();
                calcul->FTitre.Add(QString::fromLatin1(c.formule));
                calcul->SetFormule(QString::fromLatin1(c.formule));
                calcul->SetNbDecimal(2);
                p.AjouteVraiChamps(std::move(calcul));
            }
            p.sauvegarde(e.version);
        }
        {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(e.nom);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(kCode);
            ASSERT_TRUE(s.Fabrique());
        }
        // The computed questions computed as entry computes them.
        const QStringList calculs(qsizetype(std::size(kCalculs)), QString());
        feuilledonnees::Stocke(e, kCode, QStringList{"1", "1", "Lyon", "5", "14/07/2013"} + calculs);
        feuilledonnees::Stocke(e, kCode, QStringList{"2", "2", "Nice", "5", "01/03/2012"} + calculs);
        // Respondent 2's computed cells as the previous version wrote them.
        QFile f(Donnees());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray octets = f.readAll();
        const auto ecritCalcul = [&](qint32 k, double v) {
            const bool flux = e.version > 22;
            QByteArray cellule(1, '\1');
            if (flux) {
                quint64 bits = 0;
                std::memcpy(&bits, &v, sizeof bits);
                for (int i = 0; i < 8; ++i)
                    cellule += char((bits >> (8 * i)) & 0xFF);
            } else {
                cellule += Reel48(v);
            }
            octets.replace(Position(octets, 2, k), cellule.size(), cellule);
        };
        ASSERT_EQ(octets.at(Position(octets, 2, 6)), '\0') << "this version stores no score";
        ecritCalcul(6, 0);
        ecritCalcul(10, 0);
        ASSERT_TRUE(f.seek(0));
        ASSERT_EQ(f.write(octets), octets.size());
        f.close();
        const QList<QList<eta::Cellule>> lues = eta::Decode(e, kCode);
        ASSERT_EQ(lues.size(), 2);
        for (const auto& [k, v] :
             {std::pair{6, 0.0}, std::pair{7, 5.0}, std::pair{9, 10.0}, std::pair{10, 0.0}}) {
            EXPECT_EQ(lues[1][k - 1].statut, 1);
            EXPECT_EQ(lues[1][k - 1].nombre, v) << "Q" << k;
        }
        // This version's own cells where those differ: no score, no value.
        ASSERT_EQ(lues[0][5].nombre, 7.0);
        ASSERT_EQ(lues[0][8].nombre, 13.0);
    }

    QString Donnees() const { return e.nom + QLatin1Char('.') + kCode; }

    // Where cell k (1-based) of record r (1-based) starts in the file.
    qsizetype Position(const QByteArray& octets, qint32 r, qint32 k) const
    {
        qint32 largeur = 0, avant = 0;
        for (qint32 i = 1; i <= e.n(); ++i) {
            largeur += eta::Largeur(e, e.Q(i));
            if (i < k)
                avant += eta::Largeur(e, e.Q(i));
        }
        const qint64 taille = e.version > 22 ? eta::U32(octets.constData() + 255) : largeur;
        return 255 + (r - 1) * taille + taille - largeur + avant;
    }

    // What differs from what the correction `c` calls for, between the
    // records before (`avant`) and after it.
    QStringList Ecarts(const Correction& c, const QList<QList<QByteArray>>& avant,
                       const QList<QList<QByteArray>>& apres)
    {
        QStringList ecarts;
        if (avant.size() != apres.size())
            return {QStringLiteral("%1 fiches au lieu de %2").arg(apres.size()).arg(avant.size())};
        QList<QList<QByteArray>> attendues = avant;
        for (qsizetype i = 0; i < apres.size(); ++i)
            if (i != c.individu - 1)
                ecarts << feuilledonnees::Ecarts(e, {avant[i]}, {apres[i]});
        const QList<QByteArray>& fiche = apres[c.individu - 1];
        QList<eta::Cellule> lues;
        for (qint32 k = 1; k <= e.n(); ++k)
            lues << eta::LitCellule(e, e.Q(k), fiche[k - 1].constData());
        const QString ou = QStringLiteral("individu %1, Q%2").arg(c.individu);
        // The answer corrected.
        const eta::Cellule& corrigee = lues[c.question - 1];
        switch (e.Q(c.question).genre) {
        case eta::Genre::Ferme:
            if (corrigee.codes != c.codes)
                ecarts << ou.arg(c.question) + QStringLiteral(" : code non corrigé");
            break;
        case eta::Genre::Texte:
            if (corrigee.texte != c.texte)
                ecarts << ou.arg(c.question) + QStringLiteral(" : « %1 »").arg(corrigee.texte);
            break;
        case eta::Genre::Entier:
            if (corrigee.nombre != c.nombre)
                ecarts << ou.arg(c.question) + QStringLiteral(" : %1").arg(corrigee.nombre);
            break;
        default:
            if (corrigee.entier != c.date)
                ecarts << ou.arg(c.question) + QStringLiteral(" : %1").arg(corrigee.entier);
        }
        for (qint32 k = 1; k <= e.n(); ++k) {
            if (k == c.question)
                continue;
            const bool suit = k >= kPremierCalcul && kCalculs[k - kPremierCalcul].lit.contains(c.question);
            if (!suit) {
                // Nothing it reads changed: the bytes it holds.
                if (fiche[k - 1] != avant[c.individu - 1][k - 1])
                    ecarts << ou.arg(k) +
                                  QStringLiteral(" : %1 au lieu de %2 (ne lit rien de ce qui a changé)")
                                      .arg(QString::fromLatin1(fiche[k - 1].toHex(' ')),
                                           QString::fromLatin1(avant[c.individu - 1][k - 1].toHex(' ')));
                continue;
            }
            const std::optional<double> attendu = Attendu(k, lues);
            const eta::Cellule& lu = lues[k - 1];
            if (!attendu) {
                if (Repondue(lu))
                    ecarts << ou.arg(k) + QStringLiteral(" : %1 au lieu d'aucune valeur").arg(lu.nombre);
            } else if (!Repondue(lu) || std::fabs(lu.nombre - *attendu) > 1e-6) {
                ecarts << ou.arg(k) + QStringLiteral(" : %1 au lieu de %2 (%3)")
                                          .arg(Repondue(lu) ? QString::number(lu.nombre)
                                                            : QStringLiteral("aucune valeur"))
                                          .arg(*attendu)
                                          .arg(QString::fromLatin1(kCalculs[k - kPremierCalcul].formule));
            }
        }
        return ecarts;
    }

    // ---- the roads -----------------------------------------------------------------

    static QWidget* Champ(TFoPrinc& f)
    {
        return QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    }
    static void PageSuivante(TFoPrinc& f)
    {
        f.TimeSafe = 0;
        QTest::keyClick(Champ(f), Qt::Key_PageDown);
    }
    // In the window, on question 1 of the respondent: the answer of
    // `c.question` typed over the one shown, then the window on the last
    // question offered, or on the one after the correction when it was the
    // last.
    static void TapeDansLaFenetre(TFoPrinc& f, const Correction& c)
    {
        for (int i = 0; i < 10 && f.Question() < c.question; ++i)
            PageSuivante(f);
        ASSERT_EQ(f.Question(), c.question);
        if (c.question == 1) {
            QTest::keyClicks(f.SaisieQuali, c.tape);
        } else {
            QTest::keyClicks(Champ(f), c.tape);
            if (c.question < 5)
                PageSuivante(f);
        }
        if (f.Question() < 5)
            f.DernQuest();
        ASSERT_EQ(f.Question(), 5);
    }

    void Ouvre(TFoPrinc& f, qint32 individu, bool quitter)
    {
        ASSERT_TRUE(f.Execute(nullptr, Donnees(), individu, quitter, 0));
        f.VisuFiche = false;
        f.Classique1Execute();
        f.show();
        QApplication::setActiveWindow(&f);
    }

    // Runs the road on each correction in turn; the records before and
    // after each go to `controle`.
    void Parcourt(const QList<Correction>& corrections,
                  const std::function<void(const Correction&, const QList<QList<QByteArray>>&)>& controle)
    {
        const std::string route = std::get<0>(GetParam());
        const auto avantChaque = [&] { return feuilledonnees::Cellules(e, kCode); };
        if (route == "fenetre") {
            TFoPrinc f;
            Ouvre(f, 0, false);
            for (const Correction& c : corrections) {
                const auto avant = avantChaque();
                PiloteModal pilote;
                pilote.Puis([&](QDialog& d) {
                    auto* cb = d.findChild<QComboBox*>(QStringLiteral("Cb"));
                    ASSERT_NE(cb, nullptr);
                    cb->setFocus();
                    for (qint32 i = 1; i < c.individu; ++i)
                        QTest::keyClick(cb, Qt::Key_Down);
                    PiloteModal::Clique("OKBtn")(d);
                });
                f.Action(QStringLiteral("Corrigerunindividus1"))->trigger();
                QApplication::setActiveWindow(&f);
                ASSERT_TRUE(f.Correction());
                ASSERT_EQ(f.Indiv(), c.individu);
                TapeDansLaFenetre(f, c);
                boites.Answer(IDYES);
                f.QuestSuiv(true);
                EXPECT_FALSE(f.Correction()) << boites.Texts().join(u'|').toStdString();
                controle(c, avant);
            }
            f.SortieDirecte = true;
        } else if (route == "/C") {
            for (const Correction& c : corrections) {
                const auto avant = avantChaque();
                TFoPrinc f;
                Ouvre(f, c.individu, true);
                ASSERT_TRUE(f.Correction());
                TapeDansLaFenetre(f, c);
                boites.Answer(IDYES);
                EXPECT_THROW(f.QuestSuiv(true), RecordingApplicationControl::HaltRequested);
                f.SortieDirecte = true;
                controle(c, avant);
            }
        } else if (route == "feuille") {
            for (const Correction& c : corrections) {
                const auto avant = avantChaque();
                boites.Answer(IDYES);
                feuilledonnees::DansFeuille(Donnees(), [&](TVultarGrid2* grille) {
                    feuilledonnees::Tape(grille, c.question, c.individu, c.tape);
                    // Stored once another row is chosen.
                    feuilledonnees::LitLigne(grille, c.question, 3 - c.individu);
                });
                controle(c, avant);
            }
        } else if (route == "kilometrique") {
            TFoPrinc f;
            Ouvre(f, 0, false);
            PiloteModal pilote;
            pilote.Puis([&](QDialog& d) {
                auto& k = dynamic_cast<TSaisieKilometrique&>(d);
                QApplication::setActiveWindow(&k);
                for (const Correction& c : corrections) {
                    SCOPED_TRACE(
                        QStringLiteral("individu %1, Q%2").arg(c.individu).arg(c.question).toStdString());
                    const auto avant = avantChaque();
                    TMonMask* champ = nullptr;
                    for (const auto& l : k.LaListeDesLignes)
                        for (TMonMask* m : l)
                            if (m->Individu == c.individu && m->Question == c.question)
                                champ = m;
                    ASSERT_NE(champ, nullptr);
                    QTest::mouseDClick(champ, Qt::LeftButton);
                    ASSERT_TRUE(k.Correction);
                    boites.Answer(IDYES);
                    champ->SetTexte(QString());
                    champ->setCursorPosition(0);
                    QTest::keyClicks(champ, c.tapeKilo);
                    // On along the row, the answers after it as they are:
                    // the row's end stores the correction.
                    for (int i = 0; i < 10 && k.Correction && k.LeMaskEditCourant != nullptr; ++i)
                        QTest::keyClick(k.LeMaskEditCourant, Qt::Key_Tab);
                    EXPECT_FALSE(k.Correction) << boites.Texts().join(u'|').toStdString();
                    controle(c, avant);
                }
                d.close();
            });
            f.Action(QStringLiteral("Kilometrique1"))->trigger();
            EXPECT_EQ(pilote.Restantes(), 0);
            f.SortieDirecte = true;
        } else if (route == "reprise") {
            for (const Correction& c : corrections) {
                const auto avant = avantChaque();
                ASSERT_TRUE(TPointReprise::EcritPre(Donnees(), c.question, c.individu));
                PiloteModal pilote;
                pilote.Puis(PiloteModal::Clique("Btn1"));
                TFoPrinc f;
                Ouvre(f, 0, false);
                ASSERT_EQ(f.IndiReprise(), c.individu);
                ASSERT_EQ(f.Question(), c.question);
                if (c.question == 1)
                    QTest::keyClicks(f.SaisieQuali, c.tape);
                else
                    QTest::keyClicks(Champ(f), c.tape);
                // On to the end: the answers after it as they were.
                boites.Answer(IDYES);
                for (int i = 0; i < 10 && f.IndiReprise() == c.individu; ++i)
                    PageSuivante(f);
                EXPECT_NE(f.IndiReprise(), c.individu) << boites.Texts().join(u'|').toStdString();
                f.SortieDirecte = true;
                controle(c, avant);
            }
        }
    }

    eta::Etude e;
};

TEST_P(CalculsSuivants, EveryComputedCellReadingWhatTheCorrectionChangedIsRenewedAndNoOther)
{
    qint32 renouvelees = 0;
    Parcourt(Corrections(), [&](const Correction& c, const QList<QList<QByteArray>>& avant) {
        SCOPED_TRACE(QStringLiteral("individu %1, Q%2 = %3")
                         .arg(c.individu)
                         .arg(c.question)
                         .arg(c.tape)
                         .toStdString());
        while (boites.Pending() > 0)
            ShowMessageBox(QStringLiteral("vide"), MB_OK);
        const QList<QList<QByteArray>> apres = feuilledonnees::Cellules(e, kCode);
        EXPECT_EQ(Ecarts(c, avant, apres).join(u'\n').toStdString(), "");
        for (qint32 k = kPremierCalcul; k <= e.n(); ++k)
            renouvelees += kCalculs[k - kPremierCalcul].lit.contains(c.question) ? 1 : 0;
    });
    // The ranges over Q4 to Q8 (Q10, Q15) are renewed by the number, the
    // date and the scored answer, not by the text; CNUM(14) by the number
    // alone.
    EXPECT_EQ(renouvelees, 2 * (8 + 1 + 3 + 6));
    EXPECT_EQ(boites.Unanswered(), 0) << boites.Texts().join(u'|').toStdString();
}

// The recalculation renews every computed cell of the route; a computed
// question held off the route follows what it reads the same way. Q1
// closed: A scores 4, B no score, C 1; Q2 = S1; Q3 closed, Y jumping to Q5;
// Q4 = MIN(V2;7), off the route after Y; Q5 a number. Respondent 1 as the
// previous version stored it: B, Q2 0,00, Y, Q4 0,00 (computed while on the
// route), 5; respondent 2: A, 4, Y, 4, 6. The recalculation renews Q2 of
// respondent 1 (no value), so Q4, which reads it, is worked out again over
// what the record keeps: 7; respondent 2 keeps its bytes. Its message names
// both.
class RecalculSuivant : public FenetresTest, public ::testing::WithParamInterface<quint8>
{
};

TEST_P(RecalculSuivant, AComputedCellOffTheRouteFollowsTheCellItReads)
{
    eta::Etude e;
    e.version = GetParam();
    const QString dossier = Chemin(QStringLiteral("recalcul"));
    QDir().mkpath(dossier);
    e.nom = QDir(dossier).filePath(QStringLiteral("RECALC"));
    const auto question = [](eta::Genre g) {
        eta::Question x;
        x.genre = g;
        return x;
    };
    eta::Question ferme = question(eta::Genre::Ferme);
    ferme.libelles = 3;
    e.q = {ferme, question(eta::Genre::Calcul), ferme, question(eta::Genre::Calcul),
           question(eta::Genre::Entier)};
    {
        TvultarParam p;
        p.SetNom(e.nom);
        auto q1 = etudedemo::Ferme(QStringLiteral("Votre choix ?"), 1,
                                   {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        q1->SetLesScore(1, 4);
        q1->SetLesScore(3, 1);
        q1->SetScoreVierge(2);
        p.AjouteVraiChamps(std::move(q1));
        auto s1 = New<TvultarCalcul>();
        s1->FTitre.Add(QStringLiteral("S1"));
        s1->SetFormule(QStringLiteral("S1"));
        p.AjouteVraiChamps(std::move(s1));
        auto q3 = etudedemo::Ferme(QStringLiteral("Encore ?"), 1,
                                   {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
        q3->ChemineR.resize(3);
        q3->ChemineR[1].push_back(Tchemine{5, ' '});
        p.AjouteVraiChamps(std::move(q3));
        auto mini = New<TvultarCalcul>();
        mini->FTitre.Add(QStringLiteral("MIN(V2;7)"));
        mini->SetFormule(QStringLiteral("MIN(V2;7)"));
        p.AjouteVraiChamps(std::move(mini));
        p.AjouteVraiChamps(etudedemo::Nombre(QStringLiteral("Votre âge ?"), 0, 99, 0, 2));
        p.sauvegarde(e.version);
    }
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(e.nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(kCode);
        ASSERT_TRUE(s.Fabrique());
    }
    feuilledonnees::Stocke(e, kCode, {"2", "", "2", "", "5"});
    feuilledonnees::Stocke(e, kCode, {"1", "", "2", "", "6"});
    {
        // Respondent 1's computed cells as the previous version left them.
        QFile f(e.nom + QLatin1Char('.') + kCode);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray octets = f.readAll();
        const QList<QList<QByteArray>> cellules = feuilledonnees::Cellules(e, kCode);
        ASSERT_EQ(cellules.size(), 2);
        const QByteArray zero = QByteArray(1, '\1') + QByteArray(e.version > 22 ? 8 : 6, '\0');
        qint32 largeur = 0;
        for (const QByteArray& c : cellules[0])
            largeur += qint32(c.size());
        const qint64 taille = e.version > 22 ? eta::U32(octets.constData() + 255) : largeur;
        const qint64 debut = 255 + taille - largeur;
        octets.replace(debut + cellules[0][0].size(), zero.size(), zero);
        octets.replace(debut + cellules[0][0].size() + cellules[0][1].size() + cellules[0][2].size(),
                       zero.size(), zero);
        ASSERT_TRUE(f.seek(0));
        ASSERT_EQ(f.write(octets), octets.size());
    }
    const QList<QList<QByteArray>> avant = feuilledonnees::Cellules(e, kCode);
    ASSERT_EQ(avant.size(), 2);
    ASSERT_EQ(eta::LitCellule(e, e.Q(2), avant[0][1].constData()).statut, 1);
    ASSERT_EQ(eta::LitCellule(e, e.Q(4), avant[0][3].constData()).statut, 1);
    ASSERT_EQ(eta::LitCellule(e, e.Q(4), avant[0][3].constData()).nombre, 0.0);

    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, e.nom + QLatin1Char('.') + kCode, 0, false, 0));
    boites.Answer(IDYES);
    f.Recalculer1Click();
    ASSERT_FALSE(boites.Texts().isEmpty());
    EXPECT_EQ(boites.Texts().last(),
              QStringLiteral(
                  "Recalcul terminé : 2 valeur(s) enregistrée(s) ont changé, chez 1 individu(s) (Q2, Q4)."));
    f.SortieDirecte = true;

    const QList<QList<QByteArray>> apres = feuilledonnees::Cellules(e, kCode);
    ASSERT_EQ(apres.size(), 2);
    EXPECT_EQ(apres[1], avant[1]);
    EXPECT_EQ(eta::LitCellule(e, e.Q(2), apres[0][1].constData()).statut, 0);
    const eta::Cellule q4 = eta::LitCellule(e, e.Q(4), apres[0][3].constData());
    EXPECT_EQ(q4.statut, 1);
    EXPECT_EQ(q4.nombre, 7.0);
    for (qint32 k : {1, 3, 5})
        EXPECT_EQ(apres[0][k - 1], avant[0][k - 1]) << "Q" << k;
}

INSTANTIATE_TEST_SUITE_P(Couches, RecalculSuivant, ::testing::Values(quint8(21), quint8(23)));

INSTANTIATE_TEST_SUITE_P(
    Routes, CalculsSuivants,
    ::testing::Combine(::testing::Values("fenetre", "/C", "feuille", "kilometrique", "reprise"),
                       ::testing::Values(quint8(21), quint8(23))),
    [](const auto& info) {
        QString nom = QString::fromLatin1(std::get<0>(info.param));
        nom.remove(u'/');
        return QString(nom + QStringLiteral("_v%1").arg(std::get<1>(info.param))).toStdString();
    });

} // namespace
