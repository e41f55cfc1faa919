// The same respondents entered through every keyboard entry mode of the main
// window (question by question, quick entry, keyed entry) give the same data
// file, byte for byte: each mode follows the questionnaire's routing, jumps
// and conditional lines included, and marks the questions it passed over
// alike. Studies and respondents are drawn from a seed (etudealeatoire.h).
#include "etudealeatoire.h"
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/reglessaisierapide.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/tfoprinc.h"
#include "respondents/tvultarsaisie.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace etudealeatoire;

namespace {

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
                if (a.genre == Genre::Ferme) {
                    QTest::keyClicks(f.SaisieQuali, a.texte);
                } else if (a.genre == Genre::Plusieurs) {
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
                    const QStringList lignes = a.genre == Genre::Plusieurs
                                                   ? a.texte.split(QString(), Qt::SkipEmptyParts)
                                                   : QStringList{a.texte};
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
                                                   : QStringList{a.texte};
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
    const quint32 premiere = PremiereGraine(2104);
    for (qint32 tour = 0; tour < Tours(); ++tour) {
        const quint32 graine = premiere + quint32(tour);
        const QString dossier = Chemin(QStringLiteral("tour%1").arg(tour));
        const Etude fenetre = EcritEtude(dossier + QStringLiteral("/fenetre"), graine);
        const Etude rapide = EcritEtude(dossier + QStringLiteral("/rapide"), graine);
        const Etude kilometrique = EcritEtude(dossier + QStringLiteral("/kilometrique"), graine);
        const Etude moteur = EcritEtude(dossier + QStringLiteral("/moteur"), graine);
        SCOPED_TRACE(fenetre.Decrit().toStdString());
        const QList<Repondant> repondants = Repondants(fenetre, graine, 6);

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

        const QByteArray octets = Lit(fenetre.nom + QLatin1Char('.') + Code);
        EXPECT_EQ(Decode(fenetre).join(u'\n').toStdString(), Decode(moteur).join(u'\n').toStdString());
        for (const Etude* e : {&rapide, &kilometrique}) {
            SCOPED_TRACE(e->nom.toStdString());
            EXPECT_EQ(Decode(*e).join(u'\n').toStdString(), Decode(fenetre).join(u'\n').toStdString());
            const QString difference = Difference(Lit(e->nom + QLatin1Char('.') + Code), octets);
            EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
        }
    }
}

} // namespace
