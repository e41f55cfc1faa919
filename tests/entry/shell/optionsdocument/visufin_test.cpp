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
