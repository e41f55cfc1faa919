// The same respondents entered through every keyboard entry mode of the main
// window (question by question, quick entry, keyed entry) give the same data
// file, byte for byte: each mode follows the questionnaire's routing, jumps
// and conditional lines included, and ends a respondent alike: a question
// off the route is "not concerned" (255), one on it left empty "not
// answered" (0), a single closed answer's status is its code.
//
// Drawn (etudealeatoire.h, complete studies): closed questions taking one
// answer or several, whole and decimal numbers, texts, dates, times,
// computed questions, answers jumping forward and conditional lines, in the
// old layout (version 21) and the new one (version 23) in turn; respondents
// leave any question they are asked empty now and then. Sub-questionnaire
// calls are left out: neither quick nor keyed entry takes them.
//
// The files are judged by their record layout, decoded here from the
// drawing's own record of each question (widths by kind and layout, status
// byte first), not by the engine's reader; the engine's reading of the same
// files is compared as well. In the new layout each record's identification
// (a fresh GUID per stored respondent) is the one part that may differ; the
// clock stands still, so the record's dates do not.
#include "etudealeatoire.h"
#include "fenetresfixture.h"
#include "pilotemodal.h"
#include "support/tirage.h"

#include "entry/screens/reglessaisierapide.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/tfoprinc.h"
#include "platform/clock.h"
#include "respondents/tvultarsaisie.h"

#include <functional>
#include <iostream>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QtEndian>
#include <QTest>

using namespace etudealeatoire;

namespace {

// The text a mode's field takes for an answer: quick entry and keyed entry
// take dates and times as digits (the separators come by themselves); keyed
// entry fills a decimal number's mask, integer part padded with zeros.
QString TexteRapide(const Reponse& a)
{
    QString t = a.texte;
    if (a.genre == Genre::Date)
        t.remove(QLatin1Char('/'));
    else if (a.genre == Genre::Heure)
        t.remove(QLatin1Char(':'));
    return t;
}

QString TexteKilo(const Reponse& a)
{
    if (a.genre == Genre::Decimal && !a.texte.isEmpty()) {
        const QStringList parties = a.texte.split(QLatin1Char(','));
        return parties.at(0).rightJustified(2, QLatin1Char('0')) + parties.at(1);
    }
    return TexteRapide(a);
}

// Width of a question's cell by kind and layout.
qint32 LargeurCellule(const Etude& e, qint32 q)
{
    const bool nouvelle = e.version > 22;
    const qint32 n = e.reponsesMax.at(q - 1);
    switch (e.genres.at(q - 1)) {
    case Genre::Ferme:
    case Genre::Plusieurs:
        return nouvelle ? 9 + n : (n == 1 ? 1 : n + 1);
    case Genre::Nombre:
    case Genre::Decimal:
    case Genre::Calcul:
        return nouvelle ? 9 : 7;
    case Genre::Texte:
        return nouvelle ? 10 + 5 : 10 + 1;
    case Genre::Date:
    case Genre::Heure:
        return 5;
    }
    return 0;
}

// The data file read by its layout: 255 header bytes, then one record of T
// bytes per respondent; a new-layout record starts with its length and the
// user information, the cells filling its end.
struct FichierDecode
{
    QString erreur;
    qint64 taille = 0;          // T
    QList<QList<int>> statuts;  // by respondent, by question
    QList<qint64> identifiants; // offsets of each record's GUID (new layout)
};

FichierDecode DecodeParLayout(const Etude& e, const QByteArray& octets, qint32 individus)
{
    FichierDecode d;
    qint64 cellules = 0;
    for (qint32 q = 1; q <= e.genres.size(); ++q)
        cellules += LargeurCellule(e, q);
    if (individus == 0 || octets.size() < 255 || (octets.size() - 255) % individus != 0) {
        d.erreur = QStringLiteral("taille %1 pour %2 individus").arg(octets.size()).arg(individus);
        return d;
    }
    const bool nouvelle = e.version > 22;
    d.taille = (octets.size() - 255) / individus;
    if (nouvelle && !octets.startsWith("VULDATA"))
        d.erreur = QStringLiteral("signature absente");
    // The user information holds 44 bytes at least.
    if (d.taille != cellules && !(nouvelle && d.taille >= cellules + 4 + 44))
        d.erreur =
            QStringLiteral("enregistrement de %1 octets pour %2 de cellules").arg(d.taille).arg(cellules);
    if (!d.erreur.isEmpty())
        return d;
    for (qint32 n = 0; n < individus; ++n) {
        const qint64 debut = 255 + n * d.taille;
        if (nouvelle) {
            if (qFromLittleEndian<qint32>(octets.constData() + debut) != d.taille)
                d.erreur = QStringLiteral("longueur de l'enregistrement %1").arg(n + 1);
            d.identifiants << debut + 8;
        }
        qint64 pos = debut + d.taille - cellules;
        QList<int> s;
        for (qint32 q = 1; q <= e.genres.size(); ++q) {
            s << quint8(octets.at(pos));
            pos += LargeurCellule(e, q);
        }
        d.statuts << s;
    }
    return d;
}

// What the respondent's record must say, status by status: 255 off the
// route, 0 on it without an answer, a closed answer's code or count of
// codes; -1 for "answered" (any other status).
QList<int> StatutsAttendus(const Etude& e, const Repondant& r, const QList<qint32>& route)
{
    QList<int> s(e.genres.size(), 255);
    for (qint32 q : route)
        s[q - 1] = -1;
    for (const Reponse& a : r) {
        if (a.texte.isEmpty())
            s[a.question - 1] = 0;
        else if (a.genre == Genre::Ferme)
            s[a.question - 1] = a.texte.toInt();
        else if (a.genre == Genre::Plusieurs)
            s[a.question - 1] = int(a.texte.size());
    }
    return s;
}

QString ControleStatuts(const Etude& e, const FichierDecode& d, const QList<Repondant>& repondants,
                        const QList<QList<qint32>>& routes)
{
    if (!d.erreur.isEmpty())
        return d.erreur;
    QStringList fautes;
    for (qint32 n = 0; n < repondants.size(); ++n) {
        const QList<int> attendus = StatutsAttendus(e, repondants[n], routes[n]);
        for (qint32 q = 1; q <= e.genres.size(); ++q) {
            const int lu = d.statuts[n][q - 1];
            const int attendu = attendus[q - 1];
            const bool calcul = e.genres.at(q - 1) == Genre::Calcul;
            // A computed question's status follows its result and the
            // replay of the route past a loop, which the script does not
            // model: the three files are compared on it byte for byte.
            const bool bon = calcul || (attendu >= 0 ? lu == attendu : (lu != 0 && lu != 255));
            if (!bon)
                fautes << QStringLiteral("individu %1 Q%2 : statut %3, attendu %4")
                              .arg(n + 1)
                              .arg(q)
                              .arg(lu)
                              .arg(attendu < 0 ? QStringLiteral("répondu") : QString::number(attendu));
        }
    }
    return fautes.join(u'\n');
}

class ModesSaisie : public FenetresTest
{
protected:
    // Question by question in the classic presentation.
    void ParFenetre(TFoPrinc& f, const QList<Repondant>& repondants)
    {
        QApplication::setActiveWindow(&f);
        for (const Repondant& r : repondants) {
            SCOPED_TRACE(Decrit(r).toStdString());
            for (qint32 i = 0; i < r.size(); ++i) {
                const Reponse& a = r[i];
                ASSERT_EQ(f.Question(), a.question);
                if (i + 1 == r.size())
                    boites.Answer(IDYES);
                if (a.genre == Genre::Ferme && !a.texte.isEmpty()) {
                    QTest::keyClicks(f.SaisieQuali, a.texte);
                } else if (a.genre == Genre::Ferme || a.genre == Genre::Plusieurs) {
                    // Each code ticks its answer; Page Down moves on.
                    QTest::keyClicks(f.SaisieQuali, a.texte);
                    f.TimeSafe = 0;
                    QTest::keyClick(f.SaisieQuali, Qt::Key_PageDown);
                } else {
                    f.Edit1->clear();
                    QTest::keyClicks(f.Edit1, a.texte);
                    QTest::keyClick(f.Edit1, Qt::Key_Return);
                }
            }
            ASSERT_EQ(f.Question(), 1);
        }
    }

    // The quick entry screen: each answer typed in the row of its question
    // and ended by Enter.
    void Rapide(TFoPrinc& f, const QList<Repondant>& repondants)
    {
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto& ecran = dynamic_cast<TSaisieRapide&>(d);
            QApplication::setActiveWindow(&ecran);
            for (const Repondant& r : repondants) {
                SCOPED_TRACE(Decrit(r).toStdString());
                for (qint32 i = 0; i < r.size(); ++i) {
                    const Reponse& a = r[i];
                    ASSERT_EQ(ecran.Regles()->Question, a.question);
                    if (i + 1 == r.size())
                        boites.Answer(IDYES);
                    auto* editeur = ecran.SG1->Editeur();
                    // A question taking several answers has a row for each:
                    // an empty row ends them.
                    const QStringList lignes = a.genre == Genre::Plusieurs && !a.texte.isEmpty()
                                                   ? a.texte.split(QString(), Qt::SkipEmptyParts)
                                                   : QStringList{TexteRapide(a)};
                    for (const QString& l : lignes) {
                        editeur->selectAll();
                        QTest::keyClicks(editeur, l);
                        QTest::keyClick(editeur, Qt::Key_Return);
                    }
                    if (a.genre == Genre::Plusieurs && ecran.Regles()->Question == a.question)
                        QTest::keyClick(editeur, Qt::Key_Return);
                }
                ASSERT_EQ(ecran.Regles()->Question, 1);
            }
            ecran.reject();
        });
        f.Action(QStringLiteral("Rapide1"))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
    }

    // The keyed entry screen: each answer typed in the field of its question,
    // Tab when the field is not full.
    void Kilometrique(TFoPrinc& f, const QList<Repondant>& repondants)
    {
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto& ecran = dynamic_cast<TSaisieKilometrique&>(d);
            QApplication::setActiveWindow(&ecran);
            for (const Repondant& r : repondants) {
                SCOPED_TRACE(Decrit(r).toStdString());
                for (qint32 i = 0; i < r.size(); ++i) {
                    const Reponse& a = r[i];
                    ASSERT_EQ(ecran.FQuestion, a.question);
                    if (i + 1 == r.size())
                        boites.Answer(IDYES);
                    // A question taking several answers has a field for
                    // each: a full field moves to the next one.
                    const QStringList champs = a.genre == Genre::Plusieurs
                                                   ? a.texte.split(QString(), Qt::SkipEmptyParts)
                                                   : QStringList{TexteKilo(a)};
                    for (const QString& c : champs) {
                        TMonMask* champ = ecran.LeMaskEditCourant;
                        ASSERT_NE(champ, nullptr);
                        ASSERT_EQ(champ->Question, a.question);
                        champ->setCursorPosition(0);
                        QTest::keyClicks(champ, c);
                        if (ecran.LeMaskEditCourant == champ && ecran.FQuestion == a.question)
                            QTest::keyClick(champ, Qt::Key_Tab);
                    }
                    if (a.genre == Genre::Plusieurs && ecran.FQuestion == a.question)
                        QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Tab);
                }
                ASSERT_EQ(ecran.FQuestion, 1);
            }
            ecran.close();
        });
        f.Action(QStringLiteral("Kilometrique1"))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
    }
};

TEST_F(ModesSaisie, EveryModeStoresTheSameBytes)
{
    const quint64 premiere = tirage::Graine(2104);
    const int tours = tirage::Tours(20);
    tirage::Annonce(premiere, tours);
    // The record's dates come from the clock: it stands still for the three
    // modes.
    FixedClock horloge(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
    ScopedClock fixe(horloge);
    qint64 individus = 0, cellules = 0, octetsCompares = 0;
    for (int tour = 0; tour < tours; ++tour) {
        // Both layouts in turn, each study drawn from its own seed.
        const quint32 graine = tirage::Germe32(premiere + quint64(tour));
        const quint8 version = tour % 2 == 0 ? 21 : 23;
        const QString dossier = Chemin(QStringLiteral("tour%1").arg(tour));
        const Etude fenetre = EcritEtude(dossier + QStringLiteral("/fenetre"), graine, version, true);
        const Etude rapide = EcritEtude(dossier + QStringLiteral("/rapide"), graine, version, true);
        const Etude kilometrique =
            EcritEtude(dossier + QStringLiteral("/kilometrique"), graine, version, true);
        const Etude moteur = EcritEtude(dossier + QStringLiteral("/moteur"), graine, version, true);
        const std::string rejoue = tirage::Rejoue(premiere + quint64(tour)) +
                                   QStringLiteral(" (étude %1)").arg(fenetre.Decrit()).toStdString();
        SCOPED_TRACE(rejoue);
        QList<QList<qint32>> routes;
        const QList<Repondant> repondants = Repondants(fenetre, graine, 5, &routes);

        const auto saisit = [&](const Etude& e, const std::function<void(TFoPrinc&)>& mode) {
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, e.nom + QLatin1Char('.') + Code, 0, false, 0));
            f.Classique1Execute();
            mode(f);
        };
        {
            SCOPED_TRACE("question par question");
            saisit(fenetre, [&](TFoPrinc& f) { ParFenetre(f, repondants); });
        }
        {
            SCOPED_TRACE("rapide");
            saisit(rapide, [&](TFoPrinc& f) { Rapide(f, repondants); });
        }
        {
            SCOPED_TRACE("kilométrique");
            saisit(kilometrique, [&](TFoPrinc& f) { Kilometrique(f, repondants); });
        }
        Stocke(moteur, repondants);

        // Each file read by its layout; the identifications masked once
        // seen in every record.
        QList<QByteArray> fichiers;
        for (const Etude* e : {&fenetre, &rapide, &kilometrique}) {
            SCOPED_TRACE(e->nom.toStdString());
            QByteArray octets = Lit(e->nom + QLatin1Char('.') + Code);
            const FichierDecode d = DecodeParLayout(*e, octets, qint32(repondants.size()));
            const QString fautes = ControleStatuts(*e, d, repondants, routes);
            EXPECT_TRUE(fautes.isEmpty()) << fautes.toStdString();
            for (qint64 g : d.identifiants) {
                EXPECT_NE(octets.mid(g, 16), QByteArray(16, '\0')) << "identification vide à " << g;
                octets.replace(g, 16, QByteArray(16, '\0'));
            }
            fichiers << octets;
            EXPECT_EQ(Decode(*e).join(u'\n').toStdString(), Decode(moteur).join(u'\n').toStdString());
        }
        for (qint32 i : {1, 2}) {
            SCOPED_TRACE(i == 1 ? "rapide contre fenêtre" : "kilométrique contre fenêtre");
            const QString difference = Difference(fichiers[i], fichiers[0]);
            EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
            octetsCompares += fichiers[0].size();
        }
        individus += repondants.size();
        cellules += 3 * repondants.size() * fenetre.genres.size();
        if (HasFailure()) {
            std::cout << "Pour rejouer : " << rejoue << std::endl;
            break;
        }
    }
    std::cout << tours << " études, " << individus << " individus, " << cellules
              << " cellules lues par leur format, " << octetsCompares << " octets comparés" << std::endl;
}

} // namespace
