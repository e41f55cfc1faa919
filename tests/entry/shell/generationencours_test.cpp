// Random generation run while a respondent is under way in the main window:
// the respondent's answers, typed or taken up again, are what is stored
// when it is finished; the generated respondents are appended beside it.
// Records read back by the record layout.
//
// Q1 closed (2 labels), Q2 and Q3 numbers, Q4 a text, Q5 to Q7 numbers,
// Q8 = V3 x 2 + 8.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/options/pointreprise.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "entry/touch/etudetactilealeatoire.h"
#include "platform/tinifile.h"
#include "questionnaire/tvultarcalcul.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using etudetactilealeatoire::Genre;
using etudetactilealeatoire::Question;

namespace {

const QString Code = QStringLiteral("S001");

// Etude() has to run first in a test: it writes the questionnaire and fills e, from which
// Donnees() builds the data file's path and Fiche() reads the layout. Genere, Tape and Ouvre then
// act on the window the test has opened.
class GenerationEnCours : public FenetresTest
{
protected:
    void Etude()
    {
        const auto question = [](Genre g) {
            Question x;
            x.genre = g;
            return x;
        };
        Question q1 = question(Genre::Ferme);
        q1.libelles = 2;
        e.version = 23;
        e.q = {q1,
               question(Genre::Entier),
               question(Genre::Entier),
               question(Genre::Texte),
               question(Genre::Entier),
               question(Genre::Entier),
               question(Genre::Entier),
               question(Genre::Calcul)};
        etudetactilealeatoire::Ecrit(e, Chemin(QStringLiteral("etude")));
        TvultarParam p;
        etudetactilealeatoire::Ouvre(p, e.nom);
        // Written back below with the study's own version, so that the window opens the
        // questionnaire with this formula. Both tests give 16 to Q3, hence 16 x 2 + 8 = 40 in the
        // last field they expect.
        dynamic_cast<TvultarCalcul&>(*p.GetQuestion(8)).SetFormule(QStringLiteral("V3*2+8"));
        p.sauvegarde(e.version);
    }
    QString Donnees() const { return e.nom + QLatin1Char('.') + Code; }
    // "Génération aléatoire..." with `nombre` respondents.
    void Genere(TFoPrinc& f, int nombre)
    {
        PiloteModal pilote;
        // Queued before the command is triggered, because the dialog is modal and the click below
        // does not return until it is closed. The list of dialogs seen must then hold this one
        // alone.
        pilote.Puis([nombre](QDialog& d) {
            d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(nombre);
            PiloteModal::Clique("OKBtn")(d);
        });
        f.Gnrationalatoire1Click();
        EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("Generationaleatoire")});
    }
    static void Tape(TFoPrinc& f, const QString& texte)
    {
        f.Edit1->setFocus();
        // Whatever the box already shows is removed first, otherwise the typed text would be added
        // to it. Return validates the answer.
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, texte);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }
    static void Ouvre(TFoPrinc& f)
    {
        f.VisuFiche = false;
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        f.TimeSafe = 0;
    }
    // The record's answers to Q1 to Q8, as the record layout says.
    QStringList Fiche(qint32 n) const
    {
        // Respondents count from 1, the decoded list from 0. A respondent missing from the file
        // gives an empty list, so the comparison fails on an empty string instead of reading out
        // of range.
        const QList<etudetactilealeatoire::Cellule> l = etudetactilealeatoire::Decode(e, Code).value(n - 1);
        QStringList r;
        for (qint32 k = 1; k <= 8 && k <= l.size(); ++k) {
            const etudetactilealeatoire::Cellule& c = l[k - 1];
            // Not answered (0) and not concerned (255) both give an empty field, which keeps the
            // later answers in their place: an unanswered Q2 reads "2||16|...".
            if (c.statut == 0 || c.statut == 255)
                r << QString();
            else if (k == 1)
                r << QString::number(c.codes.value(0));
            else if (k == 4)
                r << c.texte;
            else
                r << QString::number(c.nombre);
        }
        return r;
    }

    etudetactilealeatoire::Etude e;
};

TEST_F(GenerationEnCours, TheRespondentUnderWayKeepsItsAnswers)
{
    Etude();
    {
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Donnees(), 0, false, 0));
        Ouvre(f);
        ASSERT_EQ(f.Question(), 1);
        // The digit alone validates the closed question, as the next check shows, so Tape and its
        // Return are not used here.
        QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
        ASSERT_EQ(f.Question(), 2);
        for (const char* r : {"5", "16", "Lyon"})
            Tape(f, QString::fromUtf8(r));
        ASSERT_EQ(f.Question(), 5);
        Genere(f, 1);
        // The file holds the generated respondent only: the four answers typed so far are still in
        // the window. That respondent took number 1, so the one under way becomes number 2.
        EXPECT_EQ(etudetactilealeatoire::Decode(e, Code).size(), 1);
        EXPECT_EQ(f.Question(), 5);
        EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Saisie en cours de l'individu 2"));
        for (const char* r : {"1", "2"})
            Tape(f, QString::fromUtf8(r));
        // Queued before the last answer, since validating Q7 brings up the question about saving.
        // Q8 is computed and never typed.
        boites.Answer(IDYES);
        Tape(f, QStringLiteral("3"));
        EXPECT_EQ(boites.Texts().value(0), QStringLiteral("Souhaitez-vous sauvegarder ce questionnaire ?"));
        f.SortieDirecte = true;
    }
    ASSERT_EQ(etudetactilealeatoire::Decode(e, Code).size(), 2);
    EXPECT_EQ(Fiche(2).join(u'|').toStdString(), "2|5|16|Lyon|1|2|3|40");
}

TEST_F(GenerationEnCours, TheRespondentTakenUpAgainKeepsItsStoredAnswers)
{
    Etude();
    // Respondent 1 interrupted at Q5: Q1 to Q4 stored.
    {
        TvultarParam p;
        TvultarSaisie s;
        etudetactilealeatoire::Ouvre(p, e.nom);
        s.SetParam(&p);
        s.SetExtension(Code);
        s.SetReadOnly(false);
        // Clears the answers before Q1 to Q4 are set, so that Q5 to Q8 hold nothing when the
        // record is added.
        p.RAZTotal();
        p.GetQuestion(1)->SetString(etudetactilealeatoire::Libelle(1, 2));
        for (const auto& [k, v] : {std::pair{2, "5"}, std::pair{3, "16"}, std::pair{4, "Lyon"}}) {
            QString t = QString::fromUtf8(v);
            p.GetQuestion(k)->MetReponse(t);
        }
        s.AjouterIndividuCourant();
        // Resume point at question 5 of respondent 1, the position checked once the window has
        // opened.
        ASSERT_TRUE(TPointReprise::EcritPre(Donnees(), 5, 1));
    }
    {
        TFoPrinc f;
        {
            // The choice to resume is offered while Execute runs, so its click is queued
            // beforehand. The inner scope ends this pilot before Genere creates its own.
            PiloteModal pilote;
            pilote.Puis(PiloteModal::Clique("Btn1")); // "Poursuivre là où vous vous êtes arrêtés"
            ASSERT_TRUE(f.Execute(nullptr, Donnees(), 0, false, 0));
        }
        Ouvre(f);
        ASSERT_EQ(f.IndiReprise(), 1);
        ASSERT_EQ(f.Question(), 5);
        Genere(f, 2);
        EXPECT_EQ(f.IndiReprise(), 1);
        // One record already stored plus two generated. The resumed respondent has its place in
        // the file, so unlike in the first test its number does not move.
        EXPECT_EQ(etudetactilealeatoire::Decode(e, Code).size(), 3);
        EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Reprise de l'individu 1"));
        for (const char* r : {"1", "2"})
            Tape(f, QString::fromUtf8(r));
        boites.Answer(IDYES);
        Tape(f, QStringLiteral("3"));
        f.SortieDirecte = true;
    }
    // Still three: finishing the resumed respondent rewrites record 1 and adds none. Its first
    // four answers come from the stored record, the next three from the window.
    ASSERT_EQ(etudetactilealeatoire::Decode(e, Code).size(), 3);
    EXPECT_EQ(Fiche(1).join(u'|').toStdString(), "2|5|16|Lyon|1|2|3|40");
}

} // namespace
