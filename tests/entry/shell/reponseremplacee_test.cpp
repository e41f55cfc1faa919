// Typing over an answer replaces it. An operator who comes back to an
// answered question (Page Up, Ctrl+Home then Page Down, Ctrl+End, a jump in
// the question list, a correction, a return from the record view) finds the
// old answer selected in its field: what is typed takes its place, whatever
// the kind of field (number, decimal, date, time, text, masked text, the
// long-text memo, a table's cell) and in both displays. Typing "29" over
// "28" in a full field, or "60" over "58", once kept the old answer or made
// "586". A key a field cannot take beeps.
#include "entry/options/etudeessai.h"
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tmaskedit.h"
#include "entry/screens/tsaisietableauav.h"
#include "entry/shell/tfoprinc.h"
#include "platform/beeper.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/tdvtexte.h"

#include <map>
#include <QRegularExpression>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// One kind of answer field: the question showing it, its answer at first
// and the answers typed over it in turn.
struct Genre
{
    qint32 question;
    const char* nom;
    QString premiere;
    QStringList suivantes;
};

// Q1 a whole number of two digits, Q2 of three, Q3 a decimal, Q4 a date,
// Q5 a time, Q6 a text, Q7 a text with a mask, Q8 and Q9 a table of two
// numbers, Q10 a long text in the memo.
const std::vector<Genre>& Genres()
{
    static const std::vector<Genre> genres = {
        {1, "nombre de deux chiffres", "28", {"29", "31"}},
        {2, "nombre de trois chiffres", "58", {"60", "7"}},
        {3, "décimal", "1,75", {"1,8", "2,05"}},
        {4, "date", "01/01/1990", {"02/03/1991", "15/06/1985"}},
        {5, "heure", "09:30:00", {"10:15:00", "11:05:30"}},
        {6, "texte", "Paris", {"Lyon", "Saint-Étienne"}},
        {7, "texte à masque", "75001", {"69002", "13008"}},
        {8, "case de tableau", "3", {"7", "1"}},
        {10, "mémo", "Une remarque assez longue", {"Courte", "Une autre"}},
    };
    return genres;
}

class ReponseRemplacee : public FenetresTest, public ::testing::WithParamInterface<bool>
{
protected:
    QString Etude()
    {
        using namespace etudeessai;
        const QString dossier = Chemin(QStringLiteral("etude"));
        QDir().mkpath(dossier);
        return Cree(dossier, QStringLiteral("REMP"), QStringLiteral("S001"), [](TvultarParam& p) {
            p.SetGereStx(true);
            p.SetFichierStx(true);
            p.AjouteVraiChamps(Nombre(QStringLiteral("Âge"), 0, 99, 0));
            p.AjouteVraiChamps(Nombre(QStringLiteral("Poids"), 0, 999, 0));
            p.AjouteVraiChamps(Nombre(QStringLiteral("Taille"), 1, 2.5, 2));
            p.AjouteVraiChamps(Date(QStringLiteral("Naissance")));
            auto heure = New<TvultarHeure>();
            heure->FTitre.Add(QStringLiteral("Heure"));
            heure->Max = 86399;
            p.AjouteVraiChamps(std::move(heure));
            p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Ville"), 40));
            p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Code postal"), 5));
            auto pieces = Nombre(QStringLiteral("Pièces"), 0, 10, 0);
            pieces->TypeTableau = 1;
            pieces->FTableau.Add(QStringLiteral("Logement"));
            p.AjouteVraiChamps(std::move(pieces));
            auto chambres = Nombre(QStringLiteral("Chambres"), 0, 10, 0);
            chambres->TypeTableau = 2;
            p.AjouteVraiChamps(std::move(chambres));
            p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Remarque"), 200));
        });
    }

    void Ouvre()
    {
        donnees = Etude();
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        f.VisuFiche = false;
        auto* code = dynamic_cast<TDVTexte*>(f.LaListeDeNode()->GetObjetDV(f.IndexObjetDocument(7)));
        ASSERT_NE(code, nullptr);
        code->SetFormattageTexte(QStringLiteral("00000"));
        GetParam() ? f.Graphique1Execute() : f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        ASSERT_EQ(f.Question(), 1);
    }

    // The field the operator types in.
    static QWidget* Champ() { return QApplication::focusWidget(); }
    static QString Texte(QWidget* w)
    {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            return m->toPlainText();
        return QStringLiteral("<%1>").arg(w != nullptr ? w->objectName() : QStringLiteral("rien"));
    }
    static QString Selection(QWidget* w)
    {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->selectedText();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            return m->textCursor().selectedText();
        return {};
    }
    static void Touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(Champ(), k, m);
    }

    // The first answers, typed in the empty fields; the entry stays on the
    // memo, the last question.
    void Remplit()
    {
        for (const Genre& g : Genres()) {
            SCOPED_TRACE(g.nom);
            ASSERT_EQ(f.Question(), g.question);
            QTest::keyClicks(Champ(), g.premiere);
            if (g.question == 8) {
                auto* grille = GetParam() ? f.SaisieTableau2 : f.SaisieTableau1;
                auto* chambres = qobject_cast<QLineEdit*>(grille->ListeDesComposants.value(1));
                ASSERT_NE(chambres, nullptr);
                chambres->setFocus();
                QTest::keyClicks(chambres, QStringLiteral("4"));
                f.Sb_QuestionSuivClick();
            } else if (g.question != 10) {
                // Enter goes on from a plain field only; Page Down from any.
                f.TimeSafe = 0;
                Touche(Qt::Key_PageDown);
            }
            attendu[g.question] = g.premiere;
        }
        ASSERT_EQ(f.Question(), 10);
    }

    // On the question reached: the answer shown whole and selected, then
    // the next answer of its kind typed over it.
    void Remplace(qint32 question)
    {
        const auto g = std::find_if(Genres().begin(), Genres().end(),
                                    [&](const Genre& x) { return x.question == question; });
        ASSERT_NE(g, Genres().end());
        SCOPED_TRACE(g->nom);
        ASSERT_EQ(f.Question(), question);
        QWidget* champ = Champ();
        const QString avant = Texte(champ);
        EXPECT_FALSE(avant.trimmed().isEmpty()) << "the field shows no answer";
        EXPECT_EQ(Selection(champ).toStdString(), avant.toStdString()) << "the answer is not selected whole";
        const QString nouvelle = g->suivantes[(tour[question]++) % g->suivantes.size()];
        QTest::keyClicks(champ, nouvelle);
        EXPECT_EQ(Texte(champ).toStdString(), nouvelle.toStdString()) << "over « " << avant.toStdString() << " »";
        attendu[question] = nouvelle;
    }

    // What the questionnaire holds after the moves, as typed: the answer
    // typed last is taken as the entry leaves its question.
    void Controle()
    {
        ASSERT_TRUE(f.ChangeDeQuestion(true));
        for (const auto& [q, texte] : attendu) {
            SCOPED_TRACE(q);
            const QString lu = f.Param()->GetQuestion(q)->GetAsString();
            EXPECT_EQ(Normalise(q, lu).toStdString(), Normalise(q, texte).toStdString());
        }
    }
    // A time is shown as typed and read back in the study's notation; a
    // decimal may lose its trailing zero.
    static QString Normalise(qint32 q, QString t)
    {
        if (q == 5)
            t.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (q == 3)
            t = QString::number(t.replace(u',', u'.').toDouble(), 'f', 2);
        return t.trimmed();
    }

    TFoPrinc f;
    QString donnees;
    std::map<qint32, QString> attendu;
    std::map<qint32, int> tour;
};

} // namespace

TEST_P(ReponseRemplacee, EveryWayOfComingBackSelectsTheAnswerSoThatTypingReplacesIt)
{
    Ouvre();
    Remplit();
    {
        SCOPED_TRACE("Page Up, from the last question to the first");
        f.TimeSafe = 0;
        Touche(Qt::Key_PageUp);
        for (qint32 q : {8, 7, 6, 5, 4, 3, 2, 1}) {
            Remplace(q);
            f.TimeSafe = 0;
            if (q > 1)
                Touche(Qt::Key_PageUp);
        }
        Controle();
    }
    {
        SCOPED_TRACE("Ctrl+Home then Page Down");
        Touche(Qt::Key_Home, Qt::ControlModifier);
        for (const Genre& g : Genres()) {
            Remplace(g.question);
            if (g.question == 8) {
                // The table's next cell, reached by Enter, the same way.
                Touche(Qt::Key_Return);
                QWidget* chambres = Champ();
                EXPECT_EQ(Selection(chambres).toStdString(), "4");
                QTest::keyClicks(chambres, QStringLiteral("2"));
                EXPECT_EQ(Texte(chambres).toStdString(), "2");
                f.Sb_QuestionSuivClick();
                EXPECT_EQ(f.Param()->GetQuestion(9)->GetAsString().toStdString(), "2");
            } else if (g.question != 10) {
                f.TimeSafe = 0;
                Touche(Qt::Key_PageDown);
            }
        }
        Controle();
    }
    {
        SCOPED_TRACE("Ctrl+Home, Ctrl+End");
        Touche(Qt::Key_Home, Qt::ControlModifier);
        Remplace(1);
        Touche(Qt::Key_End, Qt::ControlModifier);
        Remplace(10);
    }
    {
        SCOPED_TRACE("a jump in the question list");
        f.Sb_AfficheListeQClick();
        for (qint32 q : {6, 2, 8, 4, 7, 10}) {
            for (QTreeWidgetItemIterator it(f.VST); *it != nullptr; ++it)
                if ((*it)->data(0, Qt::UserRole).toInt() == q)
                    f.VST->setCurrentItem(*it);
            f.VSTDblClick();
            Remplace(q);
        }
        f.Sb_AfficheListeQClick();
        Controle();
    }
    {
        SCOPED_TRACE("back from the record view");
        f.VisuFiche = true;
        PiloteModal pilote;
        pilote.Puis(PiloteModal::Clique("cxButton2"));
        f.TimeSafe = 0;
        Touche(Qt::Key_Return);
        EXPECT_EQ(pilote.Restantes(), 0);
        QApplication::setActiveWindow(&f);
        Remplace(10);
        pilote.Puis(PiloteModal::Clique("cxButton1"));
        f.TimeSafe = 0;
        Touche(Qt::Key_Return);
        EXPECT_EQ(pilote.Restantes(), 0);
        ASSERT_EQ(f.Saisie()->NombreIndividu(), 1);
        f.VisuFiche = false;
    }
    {
        SCOPED_TRACE("a correction");
        QApplication::setActiveWindow(&f);
        PiloteModal pilote;
        pilote.Puis(PiloteModal::Clique("OKBtn"));
        f.Action(QStringLiteral("Corrigerunindividus1"))->trigger();
        ASSERT_TRUE(f.Correction());
        QApplication::setActiveWindow(&f);
        for (const Genre& g : Genres()) {
            Remplace(g.question);
            if (g.question == 8) {
                f.Sb_QuestionSuivClick();
            } else if (g.question != 10) {
                f.TimeSafe = 0;
                Touche(Qt::Key_PageDown);
            }
        }
        boites.Answer(IDYES);
        Touche(Qt::Key_Return);
        EXPECT_FALSE(f.Correction());
        // The stored respondent, read back from the file, is the one typed.
        TvultarParam p;
        TvultarSaisie lu;
        p.SetNom(ChangeFileExt(donnees, QString()));
        p.SetEstOuvert(true);
        lu.SetParam(&p);
        lu.SetExtension(QStringLiteral("S001"));
        lu.SetOuvert(true);
        ASSERT_EQ(lu.NbIndividus(), 1);
        lu.SetIndividu(1);
        for (const auto& [q, texte] : attendu) {
            SCOPED_TRACE(q);
            if (auto* d = dynamic_cast<TvultarDate*>(p.GetQuestion(q)))
                d->regroupe = 5;
            EXPECT_EQ(Normalise(q, p.GetQuestion(q)->GetAsString()).toStdString(),
                      Normalise(q, texte).toStdString());
        }
    }
}

// A field full, a letter in a field of digits, a read-only field, a memo
// at its length: the key is refused and the operator hears it.
TEST_P(ReponseRemplacee, AKeyTheFieldCannotTakeBeeps)
{
    Ouvre();
    struct Cas
    {
        qint32 question;
        const char* nom;
        QString tape;
        QString reste;
        int bips;
    };
    const Cas cas[] = {
        {1, "nombre plein", QStringLiteral("123"), QStringLiteral("12"), 1},
        {7, "lettre dans un masque", QStringLiteral("6a9"), QStringLiteral("69___"), 1},
        {7, "masque plein", QStringLiteral("123456"), QStringLiteral("12345"), 1},
        {6, "texte", QStringLiteral("Brest"), QStringLiteral("Brest"), 0},
        {10, "mémo plein", QString(201, u'x'), QString(200, u'x'), 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        f.SetQuestion(c.question);
        f.AfficheQ();
        QWidget* champ = Champ();
        ASSERT_NE(champ, nullptr);
        ScopedBeepCounter bips;
        QTest::keyClicks(champ, c.tape);
        EXPECT_EQ(Texte(champ).toStdString(), c.reste.toStdString());
        EXPECT_EQ(bips.Count(), c.bips);
    }
    if (GetParam()) {
        SCOPED_TRACE("pavé numérique à l'écran");
        // Whatever an earlier run left ticked: a keyboard is wanted.
        f.Azerty1Execute();
        f.SetQuestion(1);
        f.AfficheQ();
        QFrame* pave = f.PanelNum;
        ASSERT_TRUE(pave->isVisible());
        ScopedBeepCounter bips;
        for (const char* touche : {"SbNum4", "SbNum2", "SbNum7"})
            QTest::mouseClick(pave->findChild<QPushButton*>(QString::fromLatin1(touche)), Qt::LeftButton);
        EXPECT_EQ(f.Edit2->text().toStdString(), "42");
        EXPECT_EQ(bips.Count(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(LesDeuxAffichages, ReponseRemplacee, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("Graphique") : std::string("Classique");
                         });
