// Quick entry and keyed entry end a respondent as the main window does: a
// question on the route left empty is stored "not answered" (status 0),
// one off the route "not concerned" (255), whatever its kind. The stored
// records are read by their layout: 255 header bytes, one record per
// respondent, each question's status byte first in its cell.
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisierapide.h"
#include "tests/entry/options/etudeessai.h"
#include "tests/entry/shell/pilotemodal.h"

#include "platform/scripteddialogs.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "respondents/tvultarsaisie.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

namespace {

// Q1 "Oui"/"Non", "Non" going to Q4; Q2 a date; Q3 closed among three; Q4 a
// number from 0 to 99.
struct EtudeVides
{
    QTemporaryDir dossier;
    QString donnees;
    TvultarParam param;
    TvultarSaisie saisie;
    quint8 version;

    explicit EtudeVides(quint8 v) : version(v)
    {
        const QString chemin = dossier.filePath(QStringLiteral("VIDES"));
        {
            TvultarParam p;
            p.SetNom(chemin);
            auto q1 =
                etudeessai::Ferme(QStringLiteral("Q1"), 1, {QStringLiteral("Oui"), QStringLiteral("Non")});
            q1->ChemineR.resize(2);
            q1->ChemineR[1].push_back(Tchemine{4, ' '});
            p.AjouteVraiChamps(std::move(q1));
            p.AjouteVraiChamps(etudeessai::Date(QStringLiteral("Q2")));
            p.AjouteVraiChamps(etudeessai::Ferme(
                QStringLiteral("Q3"), 1, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
            auto q4 = etudeessai::Nombre(QStringLiteral("Q4"), 0, 99, 0);
            q4->NbrCar = 2;
            p.AjouteVraiChamps(std::move(q4));
            p.sauvegarde(version);
        }
        param.SetNom(chemin);
        param.SetFichierStx(true);
        param.SetEstOuvert(true);
        param.SetGereStx(true);
        saisie.SetParam(&param);
        saisie.SetExtension(QStringLiteral("S01"));
        saisie.Fabrique();
        donnees = saisie.NomComplet();
        param.RAZTotal();
    }

    // The status bytes of each stored respondent, read by the layout.
    QList<QList<int>> Statuts() const
    {
        QFile f(donnees);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray octets = f.readAll();
        const bool nouvelle = version > 22;
        const QList<qint32> largeurs = nouvelle ? QList<qint32>{10, 5, 10, 9} : QList<qint32>{1, 5, 1, 7};
        qint64 cellules = 0;
        for (qint32 l : largeurs)
            cellules += l;
        // The new layout's record begins with its length.
        const qint64 taille =
            nouvelle && octets.size() > 259 ? qFromLittleEndian<qint32>(octets.constData() + 255) : cellules;
        QList<QList<int>> statuts;
        for (qint64 debut = 255; taille > 0 && debut + taille <= octets.size(); debut += taille) {
            QList<int> s;
            qint64 pos = debut + taille - cellules;
            for (qint32 l : largeurs) {
                s << quint8(octets.at(pos));
                pos += l;
            }
            statuts << s;
        }
        return statuts;
    }
};

// Respondent 1 answers "Oui" and leaves the date and the closed question
// after it empty; respondent 2 answers "Non" and leaves the number empty.
const QList<QList<int>> kStatutsVides = {{1, 0, 0, 1}, {2, 255, 255, 0}};

} // namespace

TEST(ReponsesVides, EmptyDateAndClosedAnswerOnTheRouteAreNotAnsweredInQuickAndKeyedEntry)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(version);
        {
            SCOPED_TRACE("saisie rapide");
            EtudeVides etude(version);
            etude.saisie.SetReadOnly(false);
            ScriptedMessageBoxes boites;
            boites.Answer(IDYES).Answer(IDYES);
            TSaisieRapide ecran;
            ecran.Prepare(etude.saisie);
            QApplication::setActiveWindow(&ecran);
            auto* editeur = ecran.SG1->Editeur();
            const auto tape = [&](const QString& texte) {
                editeur->selectAll();
                QTest::keyClicks(editeur, texte);
                QTest::keyClick(editeur, Qt::Key_Return);
            };
            for (const char* texte : {"1", "", "", "7", "2", ""})
                tape(QString::fromLatin1(texte));
            EXPECT_EQ(etude.saisie.NombreIndividu(), 2);
            EXPECT_EQ(etude.Statuts(), kStatutsVides);
        }
        {
            SCOPED_TRACE("saisie kilométrique");
            EtudeVides etude(version);
            etude.saisie.SetOuvert(false);
            etude.saisie.SetReadOnly(true);
            ScriptedMessageBoxes boites;
            boites.Answer(IDYES).Answer(IDYES);
            TSaisieKilometrique k;
            PiloteModal pilote;
            pilote.Puis([&](QDialog&) {
                QApplication::setActiveWindow(&k);
                for (const char* texte : {"1", "", "", "7", "2", ""}) {
                    TMonMask* champ = k.LeMaskEditCourant;
                    ASSERT_NE(champ, nullptr);
                    champ->setCursorPosition(0);
                    QTest::keyClicks(champ, QString::fromLatin1(texte));
                    if (k.LeMaskEditCourant == champ)
                        QTest::keyClick(champ, Qt::Key_Tab);
                }
                k.close();
            });
            k.Execute(&etude.saisie, 1, 5, false);
            EXPECT_EQ(pilote.Restantes(), 0);
            EXPECT_EQ(etude.saisie.NombreIndividu(), 2);
            EXPECT_EQ(etude.Statuts(), kStatutsVides);
        }
    }
}
