// The respondent being entered in the main window is the operator's work:
// the print, report and viewer commands run in the middle of it must leave
// it exactly as it was (answers, number, place in the questionnaire), and it
// is stored as typed. Studies and respondents are drawn from a seed (see
// etudealeatoire.h); the stored file is compared byte for byte with the one
// the engine writes for the same answers.
#include "etudealeatoire.h"
#include "fenetresfixture.h"
#include "imprimanteinstallee.h"
#include "pilotemodal.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tvultarinfouser.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace etudealeatoire;

namespace {

// What the operator would lose: the answers in memory (as their record
// cells), the question shown, the path that led there, the number shown.
struct EtatEnCours
{
    qint32 question = 0;
    QList<qint32> chemin;
    QString numero;
    QStringList reponses;
    QByteArray cellules;
    qint32 enCours = 0;
    QString identification;

    bool operator==(const EtatEnCours&) const = default;
    QString Decrit() const
    {
        return QStringLiteral("question %1, chemin %2, %3, en cours %4 %6, réponses [%5]")
            .arg(question)
            .arg([this] {
                QStringList c;
                for (qint32 q : chemin)
                    c << QString::number(q);
                return c.join(u',');
            }())
            .arg(numero)
            .arg(enCours)
            .arg(reponses.join(u'|'), identification);
    }
};

EtatEnCours Releve(TFoPrinc& f)
{
    EtatEnCours e;
    e.question = f.Question();
    e.chemin = f.ListQ;
    e.numero = f.PaBasGauche->text();
    e.enCours = f.Param()->IndEnCours;
    // Made on first use in the new layout, then kept until the store.
    e.identification = f.Param()->InfoUser().Identification().ToString();
    TMemoryStream flux;
    for (qint32 i = 0; i < f.Param()->NbQuestionsFichier(); ++i) {
        TVultarQuestion* q = f.Param()->QuestionFichier(i);
        e.reponses << q->GetAsString();
        q->SaveRecordStream(flux);
    }
    e.cellules = flux.Data();
    return e;
}

// One answer typed in the classic presentation: a closed answer by its
// code on the answer list, anything else in the text field ended by Enter.
void Tape(TFoPrinc& f, const Reponse& a)
{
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

class IndividuEnCours : public FenetresTest
{
protected:
    // A command run in the middle of a respondent; `pilote` is given the
    // steps of the dialogs it opens.
    struct Commande
    {
        const char* nom;
        std::function<void(PiloteModal&, qint32 stockes, Tirage&)> dialogues;
    };
};

TEST_F(IndividuEnCours, PrintReportAndViewerCommandsLeaveTheRespondentAsTyped)
{
    const Commande commandes[] = {
        {"Imprimerlesindividus1",
         [](PiloteModal& pilote, qint32 stockes, Tirage& t) {
             const qint32 premier = t.Entre(1, stockes);
             const qint32 dernier = t.Entre(premier, stockes);
             pilote.Puis([=](QDialog& d) {
                 d.findChild<QSpinBox*>(QStringLiteral("Se2"))->setValue(dernier);
                 d.findChild<QSpinBox*>(QStringLiteral("Se1"))->setValue(premier);
                 PiloteModal::Clique("OKBtn")(d);
             });
         }},
        // "Fiche de réponse", on another respondent.
        {"ImprimerLaFicheSaisie1",
         [](PiloteModal& pilote, qint32 stockes, Tirage& t) {
             const qint32 n = t.Entre(1, stockes);
             pilote.Puis([=](QDialog& d) {
                 d.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->setChecked(true);
                 d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(n);
                 PiloteModal::Clique("OKBtn")(d);
             });
         }},
        {"Imprimerlafichecourante1", [](PiloteModal&, qint32, Tirage&) {}},
        // A finding noted on the question, and the findings report's options.
        {"Rapport",
         [](PiloteModal& pilote, qint32, Tirage&) {
             pilote.Puis([](QDialog& d) {
                 if (auto* m = d.findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
                     QTest::keyClicks(m, QStringLiteral("Constat"));
                 PiloteModal::Clique("OKBtn")(d);
             });
         }},
        {"ActRapport2",
         [](PiloteModal& pilote, qint32, Tirage&) { pilote.Puis(PiloteModal::Clique("OKBtn")); }},
        {"Visualisationdesrponses1",
         [](PiloteModal& pilote, qint32, Tirage&) { pilote.Puis([](QDialog& d) { d.reject(); }); }},
    };

    const quint32 premiere = PremiereGraine(85);
    for (qint32 tour = 0; tour < 2 * Tours(); ++tour) {
        // Both layouts of the data file, in turn.
        const quint32 graine = premiere + quint32(tour / 2);
        const quint8 version = tour % 2 == 0 ? 21 : 23;
        const Etude etude = EcritEtude(Chemin(QStringLiteral("etude%1").arg(tour)), graine, version);
        const Etude attendue = EcritEtude(Chemin(QStringLiteral("attendu%1").arg(tour)), graine, version);
        SCOPED_TRACE(QStringLiteral("version %1, ").arg(version).toStdString() +
                     etude.Decrit().toStdString());
        Tirage t(graine * 7 + 1);
        // Respondents already stored, and the one typed: it routes through
        // two questions at least, so that it can be cut.
        QList<Repondant> repondants;
        const qint32 nombre = t.Entre(4, 6);
        for (quint32 g = graine * 31; repondants.size() < nombre; ++g) {
            const Repondant r = Repondants(etude, g, 1).first();
            if (r.size() >= 2)
                repondants << r;
        }
        const Repondant tape = repondants.takeLast();
        SCOPED_TRACE(Decrit(tape).toStdString());
        const qint32 stockes = qint32(repondants.size());
        Stocke(etude, repondants);
        Stocke(attendue, repondants + QList<Repondant>{tape});

        const QString donnees = etude.nom + QLatin1Char('.') + Code;
        const QByteArray stockesAvant = Lit(donnees);
        TIniFile(etude.nom + QStringLiteral(".pre"))
            .WriteInteger(QStringLiteral("SAI"), QStringLiteral("IMP2"), 6);
        ImprimanteInstallee imprimante;
        imprimante.Essai->Reponse = [](TDemandeDialogueImpression&) { return true; };
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);

        const qint32 coupe = t.Entre(1, qint32(tape.size()) - 1);
        for (qint32 i = 0; i < coupe; ++i) {
            Tape(f, tape[i]);
            ASSERT_EQ(f.Question(), tape[i + 1].question) << "après " << i + 1 << " réponses";
        }
        const EtatEnCours avant = Releve(f);
        for (const Commande& c : commandes) {
            SCOPED_TRACE(c.nom);
            PiloteModal pilote;
            c.dialogues(pilote, stockes, t);
            // Whatever the study's options offer: each command is run.
            f.Action(QString::fromLatin1(c.nom))->setEnabled(true);
            f.Action(QString::fromLatin1(c.nom))->trigger();
            EXPECT_EQ(pilote.Restantes(), 0);
            const EtatEnCours apres = Releve(f);
            EXPECT_EQ(apres, avant) << "avant : " << avant.Decrit().toStdString()
                                    << "\naprès : " << apres.Decrit().toStdString();
        }
        EXPECT_GE(imprimante.Journal.count(QStringLiteral("Termine")), 2);

        QApplication::setActiveWindow(&f);
        boites.Answer(IDYES);
        for (qint32 i = coupe; i < tape.size(); ++i)
            Tape(f, tape[i]);
        EXPECT_EQ(f.Saisie()->NombreIndividu(), stockes + 1);
        // The record as typed; those stored before it as they were. (An
        // answer left empty or off the route in the classic layout writes
        // its status alone: the rest of its cell keeps whatever the record
        // buffer held, so the new record is compared decoded.)
        EXPECT_EQ(Decode(etude).join(u'\n').toStdString(), Decode(attendue).join(u'\n').toStdString());
        EXPECT_TRUE(Lit(donnees).startsWith(stockesAvant));
    }
}

} // namespace
