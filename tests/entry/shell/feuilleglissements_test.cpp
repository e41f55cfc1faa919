// Slips in the data sheet of "Correction mode tableur", drawn: a routing
// cell typed to another value, confirmed, another row read and the sheet
// drawn, then the cell typed back to what it held and confirmed. Typing
// back undoes the change: every record of the file, cut into its cells by
// the record layout, is byte for byte what it was before the slip, and a
// stream record keeps its identity.
//
// What is drawn (the studies and answers of etudedetours.h): 6 to 11
// questions of every kind (single and multiple closed, whole and decimal
// numbers, texts, dates, times, computed questions reading a number an
// answer path may pass over), answer paths of single closed questions,
// conditional lines "=" and "<>" reading a closed question or a whole
// number, titles quoting answers, a run of whole numbers shown as a table,
// the old and the stream layout; respondents answering every kind, the
// empty answer included, stored by the engine with the route their answers
// take (worked out from the drawing's own lines). The slips: every routing
// cell on a respondent's route (a single closed question with answer paths,
// the closed question or whole number a line reads) typed to each other
// code of the question, or for a whole number to the value that turns its
// line over and to the empty answer, the empty answer of a closed question
// typed back as it was.
//
// SAISIE_GRAINE sets the first seed, SAISIE_TOURS the number of studies.
#include "etudedetours.h"
#include "feuilledonnees.h"
#include "fenetresfixture.h"
#include "pilotemodal.h"
#include "support/tirage.h"

#include "entry/shell/tcorrectiontableur.h"

using namespace etudedetours;

namespace {

const QString Code = QStringLiteral("S001");

// One slip: in row `individu`, the cell of question `question` typed to
// `autre`, then back to `avant`.
struct Glissement
{
    qint32 individu = 0;
    qint32 question = 0;
    QString autre;
    QString avant;
};

// What the sheet's editor shows for an answer: a code, or the number typed.
QString TexteCellule(const Reponse& a)
{
    return a.codes.isEmpty() ? a.texte : QString::number(a.codes.first());
}

QList<Glissement> Glissements(const Plan& p, const QList<Reponses>& repondants)
{
    const Etude& e = p.e;
    QList<Glissement> l;
    for (qsizetype i = 0; i < repondants.size(); ++i) {
        const Reponses& r = repondants.at(i);
        for (qint32 k : RoutePassee(e, r)) {
            const Question& x = e.Q(k);
            bool lue = false;
            QList<qint32> lignes; // the codes of the lines reading k
            for (const Question& y : e.q)
                if (y.condSource == k) {
                    lue = true;
                    lignes << y.condCode;
                }
            const bool routage = (x.genre == Genre::Ferme && (!x.saut.isEmpty() || lue)) ||
                                 (x.genre == Genre::Entier && lue);
            if (!routage)
                continue;
            const QString avant = TexteCellule(r.value(k));
            QStringList autres;
            if (x.genre == Genre::Ferme) {
                for (qint32 c = 1; c <= x.libelles; ++c)
                    autres << QString::number(c);
            } else {
                for (qint32 c : lignes)
                    autres << QString::number(c) << QString::number((c + 1) % 100);
                autres << QString();
            }
            autres.removeDuplicates();
            autres.removeAll(avant);
            for (const QString& autre : autres)
                l << Glissement{qint32(i + 1), k, autre, avant};
        }
    }
    return l;
}

class GlissementsFeuille : public FenetresTest
{
};

TEST_F(GlissementsFeuille, TypingARoutingCellBackGivesEveryRecordBackAsItWas)
{
    const quint64 graine = tirage::Graine(20261214);
    const int tours = tirage::Tours(6);
    tirage::Annonce(graine, tours);
    qsizetype essayes = 0;
    for (int t = 0; t < tours; ++t) {
        const quint64 g = graine + quint64(t);
        Plan p = Tire(tirage::Germe32(g));
        SCOPED_TRACE(p.Decrit().toStdString());
        p.e.nom = etudedetours::Ecrit(p, Chemin(QStringLiteral("etude%1").arg(t)), false, Code);
        Tirage tirageReponses(tirage::Germe32(g) ^ 0x5A5A5A5Au);
        QList<Reponses> repondants;
        for (int i = 0; i < 3; ++i) {
            repondants << TireReponses(p, tirageReponses);
            etudedetours::Stocke(p.e.nom, Code, p.e, repondants.last());
        }
        const QList<Glissement> glissements = Glissements(p, repondants);
        if (glissements.isEmpty())
            continue;
        const QList<QList<QByteArray>> avant = feuilledonnees::Cellules(p.e, Code);
        const QList<QByteArray> identites = feuilledonnees::Identites(p.e, Code);
        ASSERT_EQ(avant.size(), 3);
        QStringList echecs;
        // What the sheet asks (an answer the record holds off its route) is
        // answered as its default: keep.
        feuilledonnees::DansFeuille(p.e.nom + QLatin1Char('.') + Code, [&](TVultarGrid2* grille) {
            for (const Glissement& s : glissements) {
                feuilledonnees::Tape(grille, s.question, s.individu, s.autre);
                // Another respondent read, as drawing it reads it.
                feuilledonnees::LitLigne(grille, s.question, s.individu % 3 + 1);
                feuilledonnees::Tape(grille, s.question, s.individu, s.avant);
                ++essayes;
                const QStringList ecarts =
                    feuilledonnees::Ecarts(p.e, avant, feuilledonnees::Cellules(p.e, Code));
                if (!ecarts.isEmpty()) {
                    echecs << QStringLiteral("individu %1, Q%2 tapée « %3 » puis « %4 » :\n  %5")
                                  .arg(s.individu)
                                  .arg(s.question)
                                  .arg(s.autre, s.avant, ecarts.join(QStringLiteral("\n  ")));
                    break;
                }
            }
        });
        EXPECT_EQ(echecs.join(u'\n').toStdString(), "") << "Rejoue : " << tirage::Rejoue(g);
        EXPECT_EQ(feuilledonnees::Identites(p.e, Code), identites) << tirage::Rejoue(g);
        if (!echecs.isEmpty())
            break;
    }
    EXPECT_GT(essayes, 0);
}

} // namespace
