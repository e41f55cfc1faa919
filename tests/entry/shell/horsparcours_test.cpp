// Stored records that hold answers off their own route (every version
// before this one wrote such records after a correction or an edit in the
// data sheet), drawn, and stored again by each reader of stored routes: the
// recalculation of every respondent, the correction of each one opened as
// "/C file n" and left as it is, and the data sheet with one cell of each
// respondent typed again as it is. Each asks, before it stores, about the
// answers held off the route, naming exactly those; the operator's answer
// is drawn. The three files must then hold the same records, cell for cell,
// and each record what its answers call for, read from the record layout:
// every cell on the route as it was (a question on it that was not
// concerned becomes not answered, a computed one holds its formula's
// value, read over the answers kept off the route when the operator keeps
// them), the answers off it as they were or, cleared, not concerned, every
// other cell off the route as it was; unless the operator was asked about
// the answers off the route and cleared them, the computed questions off
// the route too, whatever their formula reads.
//
// What is drawn (the studies of etudedetours.h): 6 to 11 questions of every
// kind (single and multiple closed, whole and decimal numbers, texts,
// dates, times, computed questions), answer paths, conditional lines "="
// and "<>", the old and the stream layout; respondents answering every
// question, the empty answer included, whatever the route, then some
// questions on the route marked not concerned.
//
// SAISIE_GRAINE sets the first seed, SAISIE_TOURS the number of studies.
#include "etudedetours.h"
#include "feuilledonnees.h"
#include "fenetresfixture.h"
#include "pilotemodal.h"
#include "support/tirage.h"

#include "entry/shell/recalculindividus.h"
#include "entry/shell/tcorrectiontableur.h"
#include "entry/shell/tfoprinc.h"

#include <QAction>

using namespace etudedetours;

namespace {

const QString CodeRecalcul = QStringLiteral("S001");
const QString CodeCorrection = QStringLiteral("S002");
const QString CodeFeuille = QStringLiteral("S003");

// A respondent as an earlier version may have stored it: every answer kept
// whatever the route, the questions of `nc` not concerned, the computed
// ones computed on everything held.
void StockeTel(const QString& nom, const QString& code, const Etude& e, const Reponses& r,
               const QList<qint32>& nc)
{
    TvultarParam prm;
    TvultarSaisie donnees;
    etudetactilealeatoire::Ouvre(prm, nom);
    donnees.SetParam(&prm);
    donnees.SetExtension(code);
    donnees.SetReadOnly(false);
    prm.RAZTotal();
    for (qint32 k = 1; k <= e.n(); ++k) {
        TVultarQuestion* q = prm.GetQuestion(k);
        const Reponse a = r.value(k);
        if (nc.contains(k)) {
            q->Setnc(true);
        } else if (e.Q(k).genre == Genre::Calcul) {
            prm.Calcul(k);
        } else if (a.Vide()) {
            q->SetNSP(true);
        } else if (!a.codes.isEmpty()) {
            QString libelles;
            for (qint32 c : a.codes)
                libelles += (a.codes.size() > 1 ? QStringLiteral("¤") : QString()) +
                            etudetactilealeatoire::Libelle(k, c);
            q->SetString(libelles);
        } else {
            QString v = a.texte;
            q->MetReponse(v);
        }
    }
    donnees.AjouterIndividuCourant();
}

// The question the readers must ask for respondent n: the answers held off
// its route, named as the questionnaire numbers them.
QString QuestionAttendue(const Etude& e, qint32 n, const Reponses& r, const QList<qint32>& nc)
{
    const QList<qint32> route = RoutePassee(e, r);
    QStringList hors;
    for (qint32 k = 1; k <= e.n(); ++k)
        if (!route.contains(k) && !nc.contains(k) && e.Q(k).genre != Genre::Calcul && !r.value(k).Vide())
            hors << QStringLiteral("Q%1").arg(k);
    if (hors.isEmpty())
        return QString();
    return QStringLiteral("Individu %1 : effacer ces réponses hors du parcours : %2 ?")
        .arg(n)
        .arg(hors.join(QStringLiteral(", ")));
}

class HorsParcours : public FenetresTest
{
};

TEST_F(HorsParcours, EveryReaderOfStoredRoutesStoresTheSameRecordAndAsksAboutTheSameAnswers)
{
    const quint64 graine = tirage::Graine(20261215);
    // 16: the first drawings that keep an off-route computed question with
    // the answers it reads come at the 16th.
    const int tours = tirage::Tours(16);
    tirage::Annonce(graine, tours);
    qsizetype demandes = 0;
    for (int t = 0; t < tours; ++t) {
        const quint64 g = graine + quint64(t);
        Plan p = Tire(tirage::Germe32(g));
        const Etude& e = p.e;
        SCOPED_TRACE(p.Decrit().toStdString());
        const QString dossier = Chemin(QStringLiteral("etude%1").arg(t));
        p.e.nom = etudedetours::Ecrit(p, dossier, false, CodeRecalcul);
        Tirage tr(tirage::Germe32(g) ^ 0xA5A5A5A5u);
        const bool efface = tr.Pile(50);
        QList<Reponses> repondants;
        QList<QList<qint32>> ncs;
        QStringList questions;
        for (int i = 0; i < 3; ++i) {
            repondants << TireReponses(p, tr);
            const QList<qint32> route = RoutePassee(e, repondants.last());
            QList<qint32> nc;
            for (qint32 k : route)
                if (tr.Pile(10) && e.Q(k).genre != Genre::Calcul)
                    nc << k;
            ncs << nc;
            StockeTel(e.nom, CodeRecalcul, e, repondants.last(), nc);
            // From here on, the answers the record holds: those marked not
            // concerned read as none, to the route as to the rest.
            for (qint32 k : nc)
                repondants.last()[k] = Reponse{};
            questions << QuestionAttendue(e, i + 1, repondants.last(), nc);
        }
        for (const QString& code : {CodeCorrection, CodeFeuille})
            ASSERT_TRUE(QFile::copy(e.nom + QLatin1Char('.') + CodeRecalcul, e.nom + QLatin1Char('.') + code));
        const QList<QList<QByteArray>> avant = feuilledonnees::Cellules(e, CodeRecalcul);
        ASSERT_EQ(avant.size(), 3);
        const auto reponses = [&](const QStringList& textes) {
            QStringList l;
            for (const QString& x : textes)
                if (x.contains(QStringLiteral("hors du parcours")))
                    l << x;
            return l;
        };

        // The recalculation: one question for every respondent.
        {
            TvultarParam prm;
            TvultarSaisie donnees;
            etudetactilealeatoire::Ouvre(prm, e.nom);
            donnees.SetParam(&prm);
            donnees.SetExtension(CodeRecalcul);
            const qsizetype dits = boites.Log().size();
            boites.Answer(efface ? IDYES : IDNO);
            QList<qint32> boucles;
            RecalculerIndividus(donnees, nullptr, [&](qint32 r) { boucles << r; });
            EXPECT_TRUE(boucles.isEmpty());
            const QStringList faites = reponses(boites.Texts().mid(dits));
            QStringList individus, noms;
            for (qsizetype i = 0; i < questions.size(); ++i)
                if (!questions[i].isEmpty()) {
                    individus << QString::number(i + 1);
                    for (const QString& n : questions[i].section(QStringLiteral(" : "), 2)
                                                .chopped(2)
                                                .split(QStringLiteral(", ")))
                        if (!noms.contains(n))
                            noms << n;
                }
            std::sort(noms.begin(), noms.end(), [](const QString& a, const QString& b) {
                return a.mid(1).toInt() < b.mid(1).toInt();
            });
            const QString attendue =
                individus.isEmpty() ? QString()
                                    : (individus.size() > 1 ? QStringLiteral("Individus ") : QStringLiteral("Individu ")) +
                                          individus.join(QStringLiteral(", ")) +
                                          QStringLiteral(" : effacer ces réponses hors du parcours : ") +
                                          noms.join(QStringLiteral(", ")) + QStringLiteral(" ?");
            EXPECT_EQ(faites.join(u'\n').toStdString(), attendue.toStdString()) << "recalcul";
        }
        // Each respondent corrected as "/C file n", stored as it is.
        for (qint32 n = 1; n <= 3; ++n) {
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, e.nom + QLatin1Char('.') + CodeCorrection, n, false, 0));
            ASSERT_TRUE(f.Correction());
            const qsizetype dits = boites.Log().size();
            boites.Answer(IDYES).Answer(efface ? IDYES : IDNO);
            f.Action(QStringLiteral("Arrterlacorrection1"))->trigger();
            const QStringList faites = reponses(boites.Texts().mid(dits));
            EXPECT_EQ(faites.join(u'\n').toStdString(), questions[n - 1].toStdString()) << "correction /C " << n;
            demandes += faites.size();
            // An answer queued for a question not asked is dropped.
            while (boites.Pending() > 0)
                ShowMessageBox(QStringLiteral("vide"), MB_OK);
            f.SortieDirecte = true;
        }
        // The data sheet: a cell of each respondent's route typed again as
        // it is (the first single closed answer, whole number or text
        // given there).
        QList<qint32> tapes;
        {
            QStringList faites, attendues;
            feuilledonnees::DansFeuille(e.nom + QLatin1Char('.') + CodeFeuille, [&](TVultarGrid2* grille) {
                for (qint32 n = 1; n <= 3; ++n) {
                    const Reponses& r = repondants[n - 1];
                    qint32 cellule = 0;
                    for (qint32 k : RoutePassee(e, r)) {
                        const Genre g = e.Q(k).genre;
                        if (!ncs[n - 1].contains(k) && !r.value(k).Vide() &&
                            (g == Genre::Ferme || g == Genre::Entier || g == Genre::Texte)) {
                            cellule = k;
                            break;
                        }
                    }
                    if (cellule == 0)
                        continue;
                    tapes << n;
                    const qsizetype dits = boites.Log().size();
                    if (!questions[n - 1].isEmpty()) {
                        boites.Answer(efface ? IDYES : IDNO);
                        attendues << questions[n - 1];
                    }
                    const Reponse a = r.value(cellule);
                    feuilledonnees::Tape(grille, cellule, n,
                                         a.codes.isEmpty() ? a.texte : QString::number(a.codes.first()));
                    faites << reponses(boites.Texts().mid(dits));
                }
            });
            EXPECT_EQ(faites.join(u'\n').toStdString(), attendues.join(u'\n').toStdString()) << "feuille";
        }

        // The three files hold the same records, and each what its answers
        // call for.
        const QList<QList<QByteArray>> recalcul = feuilledonnees::Cellules(e, CodeRecalcul);
        EXPECT_EQ(feuilledonnees::Ecarts(e, recalcul, feuilledonnees::Cellules(e, CodeCorrection)).join(u'\n').toStdString(),
                  std::string())
            << "correction /C, " << tirage::Rejoue(g);
        {
            // A respondent without a cell to type again is left as it was.
            QList<QList<QByteArray>> attendu = recalcul;
            for (qint32 n = 1; n <= 3; ++n)
                if (!tapes.contains(n))
                    attendu[n - 1] = avant[n - 1];
            EXPECT_EQ(feuilledonnees::Ecarts(e, attendu, feuilledonnees::Cellules(e, CodeFeuille)).join(u'\n').toStdString(),
                      std::string())
                << "feuille de données, " << tirage::Rejoue(g);
        }
        ASSERT_EQ(recalcul.size(), 3);
        QStringList ecarts;
        for (qint32 n = 1; n <= 3; ++n) {
            const Reponses& r = repondants[n - 1];
            const QList<qint32> route = RoutePassee(e, r);
            for (qint32 k = 1; k <= e.n(); ++k) {
                const Question& x = e.Q(k);
                const QByteArray& lu = recalcul[n - 1][k - 1];
                const QByteArray& stocke = avant[n - 1][k - 1];
                QString ecart;
                if (x.genre == Genre::Calcul && !route.contains(k) &&
                    (!efface || questions[n - 1].isEmpty())) {
                    // "Non" changes nothing off the route, nor does a store
                    // nobody was asked about: a computed question there
                    // keeps its cell as the record held it.
                    if (lu != stocke)
                        ecart = QStringLiteral("%1 au lieu de %2 (gardée)")
                                    .arg(QString::fromLatin1(lu.toHex(' ')), QString::fromLatin1(stocke.toHex(' ')));
                } else if (x.genre == Genre::Calcul) {
                    // Kept, an answer off the route is read by the computed
                    // questions of the route like any answer the record holds.
                    QList<qint32> lues = route;
                    if (!efface && route.contains(k) && x.operande && !route.contains(x.operande) &&
                        !ncs[n - 1].contains(x.operande))
                        lues << x.operande;
                    ecart = etudetactilealeatoire::Ecart(
                        x, etudetactilealeatoire::LitCellule(e, x, lu.constData()),
                        etudetactilealeatoire::Attendue(e, r, lues, k));
                } else if (route.contains(k) && ncs[n - 1].contains(k)) {
                    if (quint8(lu.at(0)) != 0)
                        ecart = QStringLiteral("statut %1 au lieu de non répondu").arg(quint8(lu.at(0)));
                } else if (!route.contains(k) && efface && !r.value(k).Vide() && !ncs[n - 1].contains(k)) {
                    if (quint8(lu.at(0)) != 255)
                        ecart = QStringLiteral("statut %1 au lieu de non concerné").arg(quint8(lu.at(0)));
                } else if (lu != stocke) {
                    ecart = QStringLiteral("%1 au lieu de %2")
                                .arg(QString::fromLatin1(lu.toHex(' ')), QString::fromLatin1(stocke.toHex(' ')));
                }
                if (!ecart.isEmpty())
                    ecarts << QStringLiteral("individu %1, Q%2 (%3 la route) : %4")
                                  .arg(n)
                                  .arg(k)
                                  .arg(route.contains(k) ? QStringLiteral("sur") : QStringLiteral("hors de"), ecart);
            }
        }
        EXPECT_EQ(ecarts.join(u'\n').toStdString(), std::string()) << (efface ? "Oui, " : "Non, ") << tirage::Rejoue(g);
        if (!ecarts.isEmpty() || HasFailure())
            break;
    }
    EXPECT_GT(demandes, 0);
}

} // namespace
