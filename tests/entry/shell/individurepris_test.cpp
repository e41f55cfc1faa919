// A respondent taken up again names itself wherever the window names the
// respondent under way (the status line, the record view shown before it is
// stored), and the question it was left on shows its answer selected, so
// that what is typed replaces it. Its record is then read back by the
// engine: written over its own place, the others untouched.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/options/pointreprise.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tvisufichecourante.h"
#include "platform/tinifile.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class IndividuRepris : public FenetresTest
{
protected:
    // The demo study with three stored respondents, respondent 2 left at
    // question `question`.
    void Etude(qint32 question)
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        etudedemo::StockeIndividus(ChangeFileExt(p, QString()), 3);
        donnees = ChangeFileExt(p, QStringLiteral(".S001"));
        ASSERT_TRUE(TPointReprise::EcritPre(donnees, question, 2));
    }
    // Question `q` of stored respondent `n`, read by an engine of its own.
    QString Stocke(qint32 n, qint32 q) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(donnees, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        if (n > s.NbIndividus())
            return QStringLiteral("pas de fiche");
        s.SetIndividu(n);
        return p.GetQuestion(q)->GetAsString();
    }

    QString donnees;
    PiloteModal pilote;
};

TEST_F(IndividuRepris, ItIsNamedAndItsQuestionsFieldIsSelected)
{
    Etude(2);
    pilote.Puis(PiloteModal::Clique("Btn1"));
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    f.Classique1Execute();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.IndiReprise(), 2);
    ASSERT_EQ(f.Question(), 2);
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Reprise de l'individu 2"));
    // The age it was given is selected: typing replaces it.
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    EXPECT_EQ(f.Edit1->selectedText(), QStringLiteral("22"));
    QTest::keyClicks(f.Edit1, QStringLiteral("45"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("45"));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    ASSERT_EQ(f.Question(), 3);
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Reprise de l'individu 2"));

    // The record view shown before the store names the respondent stored.
    f.VisuFiche = true;
    QString vu;
    pilote.Puis([&vu](QDialog& d) {
        auto* v = dynamic_cast<TVisuFichecourante*>(&d);
        ASSERT_NE(v, nullptr);
        vu = v->Label1->text();
        PiloteModal::Clique("cxButton1")(d);
    });
    f.FinIndividu();
    EXPECT_EQ(vu, QStringLiteral("Individu 2"));
    EXPECT_EQ(Stocke(2, 2), QStringLiteral("45"));
    EXPECT_EQ(Stocke(1, 2), QStringLiteral("21"));
    EXPECT_EQ(Stocke(3, 2), QStringLiteral("23"));
    EXPECT_EQ(Stocke(4, 2), QStringLiteral("pas de fiche"));
    // The next respondent is a new one, named by its place to come.
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Saisie en cours de l'individu 4"));
    f.SortieDirecte = true;
}

} // namespace
