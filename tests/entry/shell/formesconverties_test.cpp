// A study without a document of its own, converted at the opening of the
// real window, over every shape of questions standing before those its
// formula, answer jump and display condition name (nothing, identifiers, a
// program question, a key variable, a text and its folded "{LINK}", a closed
// question and a "{LINK}", a sub-questionnaire call): two respondents typed
// with keys, one whose route passes Detail (Age 60) and one whose "Non" to
// Fume jumps to Fin (Age 40). The route taken, the record view shown before
// the store and the stored record, decoded from the data file by the
// questionnaire's own record layout, all agree: Calcul = Age + Enfants x 10
// for the first, Detail and Calcul off the route for the second.
#include "fenetresfixture.h"
#include "pilotemodal.h"
#include "survey/questions/etudesreferences.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tvisufichecourante.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <cstring>
#include <ostream>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

namespace etudesreferences {
// The shape's name in the messages of a failing case.
inline void PrintTo(const Forme& f, std::ostream* os)
{
    *os << f.nom;
}
} // namespace etudesreferences

namespace {

using namespace etudesreferences;

const QString Code = QStringLiteral("S001");

// One respondent: what is typed at each question named by its title, and
// the titles its route must show, in order.
struct Repondant
{
    QString age, enfants, fume;
    QStringList route;
    double calcul; // Age + Enfants x 10, when the route passes Calcul
};

// A stored cell read by its layout: the status byte, and the number that
// follows it in the stream layout.
struct Cellule
{
    int statut = -1;
    double nombre = 0;
};

Cellule LitNombre(const QByteArray& c)
{
    Cellule x;
    if (c.size() < 9)
        return x;
    x.statut = quint8(c[0]);
    quint64 bits = 0;
    for (int i = 8; i >= 1; --i)
        bits = (bits << 8) | quint8(c[i]);
    std::memcpy(&x.nombre, &bits, sizeof x.nombre);
    return x;
}

class FormesConverties : public FenetresTest, public ::testing::WithParamInterface<Forme>
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        // The member questionnaire's data file goes to the current folder.
        FDossierCourant = QDir::currentPath();
        QDir::setCurrent(Chemin(QString()));
        const QString dossier = Chemin(QStringLiteral("etude"));
        QDir().mkpath(dossier);
        base = QDir(dossier).filePath(QStringLiteral("ETUDE"));
        EcritEtude(base + QStringLiteral(".P"), GetParam());
        if (GetParam().sousQuestionnaire)
            EcritMembre(QDir(dossier).filePath(QStringLiteral("membre.p")));
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(base);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(Code);
        ASSERT_TRUE(s.Fabrique());
    }

    // Each stored record cut into its cells by the questionnaire's layout,
    // each cell named by its question's title.
    QList<QHash<QString, QByteArray>> Fiches() const
    {
        TvultarParam p;
        p.SetNom(base);
        p.SetEstOuvert(true);
        const QByteArray octets = Lit(base + QLatin1Char('.') + Code);
        QList<QHash<QString, QByteArray>> l;
        qint64 debut = TvultarSaisie::TailleEntete;
        while (debut + 4 <= octets.size()) {
            quint32 taille = 0;
            for (int i = 3; i >= 0; --i)
                taille = (taille << 8) | quint8(octets[debut + i]);
            if (taille < 8 || debut + taille > octets.size())
                break;
            const QByteArray fiche = octets.mid(debut, taille);
            const std::vector<QByteArray> cellules = p.CellulesFiche(fiche);
            QHash<QString, QByteArray> h;
            for (qint32 i = 0; i < p.NbQuestionsFichier() && size_t(i) < cellules.size(); ++i)
                h.insert(TitreDe(p.QuestionFichier(i)), cellules[size_t(i)]);
            l << h;
            debut += taille;
        }
        return l;
    }

    void TearDown() override
    {
        QDir::setCurrent(FDossierCourant);
        FenetresTest::TearDown();
    }

    QString base;
    QString FDossierCourant;
};

TEST_P(FormesConverties, RouteRecordViewAndStoredRecordAgree)
{
    const Repondant repondants[] = {
        {QStringLiteral("60"),
         QStringLiteral("3"),
         QStringLiteral("1"),
         {QStringLiteral("Age"), QStringLiteral("Enfants"), QStringLiteral("Fume"), QStringLiteral("Detail"),
          QStringLiteral("Fin")},
         90},
        {QStringLiteral("40"),
         QStringLiteral("2"),
         QStringLiteral("2"),
         {QStringLiteral("Age"), QStringLiteral("Enfants"), QStringLiteral("Fume"), QStringLiteral("Fin")},
         0 /* off the route */},
    };
    // What each respondent's record view showed, by title.
    QList<QHash<QString, QString>> vues;
    {
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, base + QLatin1Char('.') + Code, 0, false, 0))
            << boites.Texts().join(u'|').toStdString();
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        f.VisuFiche = true;
        for (const Repondant& r : repondants) {
            SCOPED_TRACE(r.age.toStdString());
            // The record view of the previous respondent took the focus.
            QApplication::setActiveWindow(&f);
            PiloteModal pilote;
            pilote.Puis([&](QDialog& d) {
                auto* vue = qobject_cast<TVisuFichecourante*>(&d);
                ASSERT_NE(vue, nullptr) << d.objectName().toStdString();
                QHash<QString, QString> h;
                QString libelle;
                for (QWidget* w : vue->L) {
                    if (w->objectName() == QStringLiteral("LibelleQuestion"))
                        libelle = static_cast<QLabel*>(w)->text();
                    else if (auto* e = qobject_cast<QTextEdit*>(w))
                        h.insert(libelle.section(QStringLiteral(" - "), 1).trimmed(), e->toPlainText());
                }
                vues << h;
                if (QWidget* w = d.focusWidget())
                    QTest::keyClick(w, Qt::Key_Return);
            });
            QStringList vue;
            const qint32 avant = f.Saisie()->NombreIndividu();
            for (int pas = 0; pas < 20 && f.Saisie()->NombreIndividu() == avant; ++pas) {
                const QString titre = TitreDe(f.Param()->GetQuestion(f.Question()));
                vue << titre;
                QString reponse = QStringLiteral("1");
                if (titre == QStringLiteral("Age"))
                    reponse = r.age;
                else if (titre == QStringLiteral("Enfants"))
                    reponse = r.enfants;
                else if (titre == QStringLiteral("Fume"))
                    reponse = r.fume;
                else if (titre == QStringLiteral("Detail"))
                    reponse = QStringLiteral("7");
                else if (titre == QStringLiteral("Adresse"))
                    reponse = QStringLiteral("Lyon");
                f.TimeSafe = 0;
                if (f.Nb->currentIndex() == TFoPrinc::PageQuali) {
                    QTest::keyClicks(f.SaisieQuali, reponse);
                } else if (!f.Edit1->isVisible()) {
                    // Nothing to type: a program question, or the call of
                    // the member questionnaire left without members.
                    QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, Qt::Key_PageDown);
                } else {
                    f.Edit1->setText(reponse);
                    QTest::keyClick(f.Edit1, Qt::Key_Return);
                }
            }
            ASSERT_EQ(f.Saisie()->NombreIndividu(), avant + 1)
                << vue.join(u',').toStdString() << " | " << boites.Texts().join(u'|').toStdString();
            EXPECT_EQ(pilote.Restantes(), 0);
            // The questions shown other than the prefix's, in order.
            QStringList route;
            for (const QString& t : vue)
                if (QStringList{"Age", "Enfants", "Fume", "Detail", "Calcul", "Fin"}.contains(t))
                    route << t;
            EXPECT_EQ(route.join(u',').toStdString(), r.route.join(u',').toStdString())
                << vue.join(u',').toStdString();
        }
    }

    const QList<QHash<QString, QByteArray>> fiches = Fiches();
    ASSERT_EQ(fiches.size(), 2);
    ASSERT_EQ(vues.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        const Repondant& r = repondants[i];
        const Cellule age = LitNombre(fiches[i].value(QStringLiteral("Age")));
        const Cellule enfants = LitNombre(fiches[i].value(QStringLiteral("Enfants")));
        const Cellule detail = LitNombre(fiches[i].value(QStringLiteral("Detail")));
        const Cellule calcul = LitNombre(fiches[i].value(QStringLiteral("Calcul")));
        EXPECT_EQ(age.nombre, r.age.toDouble());
        EXPECT_EQ(enfants.nombre, r.enfants.toDouble());
        // Fume's code, after its status byte and its count of codes.
        const QByteArray fume = fiches[i].value(QStringLiteral("Fume"));
        ASSERT_GE(fume.size(), 6);
        EXPECT_EQ(QString::number(quint8(fume[5])).toStdString(), r.fume.toStdString());
        EXPECT_EQ(vues[i].value(QStringLiteral("Age")).toStdString(), r.age.toStdString());
        EXPECT_EQ(vues[i].value(QStringLiteral("Enfants")).toStdString(), r.enfants.toStdString());
        if (r.route.contains(QStringLiteral("Detail"))) {
            EXPECT_EQ(detail.statut, 1);
            EXPECT_EQ(detail.nombre, 7.0);
            EXPECT_EQ(calcul.statut, 1);
            EXPECT_EQ(calcul.nombre, r.calcul);
            EXPECT_EQ(vues[i].value(QStringLiteral("Detail")).toStdString(), "7");
            // Shown with the question's decimals ("   90,00").
            EXPECT_EQ(vues[i].value(QStringLiteral("Calcul")).trimmed().replace(u',', u'.').toDouble(),
                      calcul.nombre)
                << vues[i].value(QStringLiteral("Calcul")).toStdString();
        } else {
            // Off the route: Detail not concerned, Calcul written without a
            // value; the status says so, whatever bytes follow it.
            EXPECT_EQ(detail.statut, 255);
            EXPECT_EQ(calcul.statut, 0);
            EXPECT_EQ(vues[i].value(QStringLiteral("Detail")).toStdString(), "");
            EXPECT_EQ(vues[i].value(QStringLiteral("Calcul")).toStdString(), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formes, FormesConverties, ::testing::ValuesIn(Formes),
                         [](const ::testing::TestParamInfo<Forme>& info) {
                             std::string nom = info.param.nom;
                             std::replace_if(
                                 nom.begin(), nom.end(), [](char c) { return !std::isalnum(uchar(c)); }, '_');
                             return nom;
                         });

} // namespace
