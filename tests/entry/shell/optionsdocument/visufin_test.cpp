// A respondent entered from start to end with the document's default
// options: the graphic presentation, and the record view deciding the store.
#include "entry/shell/fenetresfixture.h"
#include "entry/shell/pilotemodal.h"

#include "entry/options/toptiondocvultar.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tvisufichecourante.h"
#include "paper/layout/registerpaperlayout.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"

#include "survey/model/tobjetdv.h"

#include <functional>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class FinAvecVisu : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        RegistreClassesObjetsDV();
        RegisterPaperLayoutClasses();
        RegisterEntryOptionsClasses();
    }
    // Opens the demo study through a document that `modifie` may change.
    void Ouvre(const std::function<void(TLDVNode&)>& modifie = {})
    {
        etude = EtudeReelle(Chemin(QStringLiteral("etude")));
        donnees = ChangeFileExt(etude, QStringLiteral(".S001"));
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(ChangeFileExt(donnees, QStringLiteral(".P"))));
        if (modifie)
            modifie(doc);
        TMemoryStream flux;
        ASSERT_TRUE(doc.SaveToStream(flux));
        TFileStream::SaveBytesToFile(ChangeFileExt(donnees, QStringLiteral(".fge")), flux.Data());
        f.resize(1000, 700);
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        QApplication::setActiveWindow(&f);
    }
    // Answers up to the last question and passes it, the record view
    // answered with `bouton`; what the view showed.
    void Termine(const char* bouton)
    {
        ASSERT_TRUE(f.NouvelAffichage);
        ASSERT_TRUE(f.VisuFiche);
        QTest::keyClicks(f.SaisieQuali2, QStringLiteral("2"));
        ASSERT_EQ(f.Question(), 2);
        f.Edit2->setText(QStringLiteral("41"));
        QTest::keyClick(f.Edit2, Qt::Key_End, Qt::ControlModifier);
        ASSERT_EQ(f.Question(), 12);
        pilote.Puis([this, bouton](QDialog& d) {
            auto& vue = static_cast<TVisuFichecourante&>(d);
            individu = vue.Label1->text();
            for (QWidget* w : vue.L)
                if (auto* e = qobject_cast<QTextEdit*>(w))
                    reponses << e->toPlainText();
            PiloteModal::Clique(bouton)(d);
        });
        // The remark is a long text, typed in its memo and left with the
        // next button.
        ASSERT_FALSE(f.MemoSa2->isHidden());
        f.MemoSa2->setPlainText(QStringLiteral("Rien à signaler"));
        f.Sb_QuestionSuivClick();
        EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("VisuFichecourante")});
    }

    QString etude, donnees;
    TFoPrinc f;
    PiloteModal pilote;
    QString individu;
    QStringList reponses;
};

TEST_F(FinAvecVisu, StoreWritesTheRespondentAndStartsTheNext)
{
    Ouvre();
    Termine("cxButton1");
    EXPECT_EQ(individu, QStringLiteral("Individu 1"));
    ASSERT_GE(reponses.size(), 3);
    EXPECT_EQ(reponses[0], QStringLiteral("Une femme"));
    EXPECT_EQ(reponses[1], QStringLiteral("41"));
    EXPECT_EQ(reponses.last(), QStringLiteral("Rien à signaler"));
    EXPECT_FALSE(boites.Texts().contains(QStringLiteral("Souhaitez-vous sauvegarder ce questionnaire ?")));
    EXPECT_EQ(f.Saisie()->NbIndividus(), 1);
    EXPECT_EQ(f.Question(), 1);

    // What reached the file, read back by the engine.
    TvultarParam p;
    p.SetNom(ChangeFileExt(etude, QString()));
    p.SetEstOuvert(true);
    TvultarSaisie s;
    s.SetParam(&p);
    s.SetExtension(QStringLiteral("S001"));
    s.SetOuvert(true);
    ASSERT_EQ(s.NombreIndividu(), 1);
    s.SetIndividu(1);
    EXPECT_EQ(p.GetQuestion(1)->GetAsInteger(), 2);
    EXPECT_EQ(p.GetQuestion(2)->GetAsString().trimmed(), QStringLiteral("41"));
    EXPECT_EQ(p.GetQuestion(12)->GetAsString(), QStringLiteral("Rien à signaler"));
}

TEST_F(FinAvecVisu, GoingBackStoresNothingAndReturnsOneQuestion)
{
    Ouvre();
    const QByteArray avant = Lit(donnees);
    Termine("cxButton2");
    EXPECT_EQ(f.Saisie()->NbIndividus(), 0);
    EXPECT_EQ(Lit(donnees), avant);
    EXPECT_TRUE(f.Fin);
    // One question back from past the end: the last question, its answer
    // kept.
    EXPECT_EQ(f.Question(), 12);
    EXPECT_EQ(f.ListQ, (QList<qint32>{1, 2, 12}));
    EXPECT_EQ(f.Param()->GetQuestion(12)->GetAsString(), QStringLiteral("Rien à signaler"));
    EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
}

// The view is kept from one respondent to the next: each showing names the
// respondent being stored and shows its own answers, never the last one's,
// and starts as a new view would (labels, at the top), whatever the last
// showing was left at. Going back to entry and ending again shows the
// answer changed meanwhile.
TEST_F(FinAvecVisu, EachShowingNamesItsRespondentAndShowsItsAnswers)
{
    Ouvre();
    struct Vu
    {
        QString individu, libelleBouton;
        QStringList reponses;
        qint32 defilement = -1;
    };
    // Ends the respondent being entered, the view answered with `bouton`
    // after being left in another state (codes shown, scrolled down).
    const auto termine = [&](const QString& sexe, const QString& age, const QString& remarque,
                             const char* bouton, bool deplace) {
        Vu vu;
        if (f.Question() == 1) {
            QTest::keyClicks(f.SaisieQuali2, sexe);
            f.Edit2->setText(age);
            QTest::keyClick(f.Edit2, Qt::Key_End, Qt::ControlModifier);
        }
        EXPECT_EQ(f.Question(), 12);
        pilote.Puis([&, bouton, deplace](QDialog& d) {
            auto& vue = static_cast<TVisuFichecourante&>(d);
            vu.individu = vue.Label1->text();
            vu.libelleBouton = vue.BBNumRep->text();
            vu.defilement = vue.ScrollBox1->verticalScrollBar()->value();
            for (QWidget* w : vue.L)
                if (auto* e = qobject_cast<QTextEdit*>(w))
                    vu.reponses << e->toPlainText();
            if (deplace) {
                QTest::mouseClick(vue.BBNumRep, Qt::LeftButton);
                vue.ScrollBox1->verticalScrollBar()->setValue(vue.ScrollBox1->verticalScrollBar()->maximum());
            }
            PiloteModal::Clique(bouton)(d);
        });
        f.MemoSa2->setPlainText(remarque);
        f.Sb_QuestionSuivClick();
        return vu;
    };
    const auto attendu = [](const Vu& vu, qint32 individu, const QString& sexe, const QString& age,
                            const QString& remarque) {
        EXPECT_EQ(vu.individu, QStringLiteral("Individu %1").arg(individu));
        EXPECT_EQ(vu.libelleBouton, QStringLiteral("Afficher numéro"));
        EXPECT_EQ(vu.defilement, 0);
        ASSERT_GE(vu.reponses.size(), 3);
        EXPECT_EQ(vu.reponses[0], sexe);
        EXPECT_EQ(vu.reponses[1], age);
        EXPECT_EQ(vu.reponses.last(), remarque);
    };
    {
        SCOPED_TRACE("first respondent");
        attendu(termine(QStringLiteral("2"), QStringLiteral("41"), QStringLiteral("Rien"), "cxButton1", true), 1,
                QStringLiteral("Une femme"), QStringLiteral("41"), QStringLiteral("Rien"));
        ASSERT_EQ(f.Saisie()->NbIndividus(), 1);
    }
    {
        SCOPED_TRACE("second respondent, back to entry");
        attendu(termine(QStringLiteral("1"), QStringLiteral("37"), QStringLiteral("Pressé"), "cxButton2", true),
                2, QStringLiteral("Un homme"), QStringLiteral("37"), QStringLiteral("Pressé"));
        ASSERT_EQ(f.Question(), 12);
        EXPECT_EQ(f.Saisie()->NbIndividus(), 1);
    }
    {
        SCOPED_TRACE("second respondent, its remark changed");
        attendu(termine({}, {}, QStringLiteral("Pressé, rappeler"), "cxButton1", false), 2,
                QStringLiteral("Un homme"), QStringLiteral("37"), QStringLiteral("Pressé, rappeler"));
        ASSERT_EQ(f.Saisie()->NbIndividus(), 2);
    }
    {
        SCOPED_TRACE("third respondent");
        attendu(termine(QStringLiteral("2"), QStringLiteral("63"), QStringLiteral("Fin"), "cxButton1", false), 3,
                QStringLiteral("Une femme"), QStringLiteral("63"), QStringLiteral("Fin"));
    }
    EXPECT_EQ(pilote.Vus.size(), 4);
    EXPECT_EQ(f.Saisie()->NbIndividus(), 3);
}

TEST_F(FinAvecVisu, AQuestionLeftOutOfTheReviewIsNotListed)
{
    Ouvre([](TLDVNode& doc) { doc.GetObjetDV(doc.IndexOfQuest(2))->SetVisibleRecapSaisie(false); });
    Termine("cxButton1");
    ASSERT_GE(reponses.size(), 2);
    EXPECT_EQ(reponses[0], QStringLiteral("Une femme"));
    EXPECT_FALSE(reponses.contains(QStringLiteral("41")));
    EXPECT_EQ(f.Saisie()->NbIndividus(), 1); // stored all the same
}

} // namespace
