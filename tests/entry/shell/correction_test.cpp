// Correcting stored respondents in the real main window: the commands of
// the "Correction" tab, the moves while correcting and the write-back over
// the respondent's own record.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tvultargrid.h"
#include "entry/shell/tfoprinc.h"
#include "platform/exception.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tfluxsaisie.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/tdvdebtableau.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

const QString SEnregistrer = QStringLiteral("Enregistrer les modifications ?");
const QString SPasIndividu = QStringLiteral("Il n'y a pas d'individu enregistré");

// A data file stream whose writes fail while `echecs` is above 0.
class FluxCorrectionEnEchec : public TFluxSaisie
{
public:
    FluxCorrectionEnEchec(std::unique_ptr<TFileStream> f, int& echecs)
        : TFluxSaisie(std::move(f)), FEchecs(echecs)
    {
    }
    qint64 Write(const void* buffer, qint64 count) override
    {
        if (FEchecs > 0) {
            --FEchecs;
            return 0;
        }
        return TFluxSaisie::Write(buffer, count);
    }

private:
    int& FEchecs;
};

// The demo study with stored respondents: respondent r answers "Un homme"
// or "Une femme" in turn, is 30 + r years old and lives in "Ville r".
class Correction : public FenetresTest
{
protected:
    QString Etude(qint32 individus, const std::function<void(TvultarParam&)>& modifie = {})
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        if (modifie) {
            TvultarParam param;
            param.SetNom(ChangeFileExt(p, QString()));
            param.SetEstOuvert(true);
            modifie(param);
            param.sauvegarde(etudedemo::Version);
        }
        donnees = ChangeFileExt(p, QStringLiteral(".S001"));
        TvultarParam param;
        TvultarSaisie saisie;
        param.SetNom(ChangeFileExt(p, QString()));
        param.SetEstOuvert(true);
        saisie.SetParam(&param);
        saisie.SetExtension(QStringLiteral("S001"));
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        for (qint32 r = 1; r <= individus; ++r) {
            param.RAZTotal();
            param.GetQuestion(1)->SetEditText(QString::number(2 - r % 2));
            param.GetQuestion(2)->SetEditText(QString::number(30 + r));
            param.GetQuestion(6)->SetEditText(QStringLiteral("2,00"));
            param.GetQuestion(11)->SetString(QStringLiteral("Ville %1").arg(r));
            saisie.Enregistrer(0);
        }
        saisie.SetOuvert(false);
        return donnees;
    }
    void Ouvre(qint32 individu = 0, bool quitter = false)
    {
        ASSERT_TRUE(f.Execute(nullptr, donnees, individu, quitter, 0));
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    // Respondent r's answer to question q, read by the engine.
    QString Stocke(qint32 r, qint32 q)
    {
        TvultarParam param;
        TvultarSaisie saisie;
        param.SetNom(ChangeFileExt(donnees, QString()));
        param.SetEstOuvert(true);
        saisie.SetParam(&param);
        saisie.SetExtension(ExtractFileExt(donnees).mid(1));
        saisie.SetReadOnly(true);
        saisie.SetOuvert(true);
        saisie.SetIndividu(r);
        return param.GetQuestion(q)->GetAsString();
    }
    qint32 TailleFiche()
    {
        TvultarParam param;
        param.SetNom(ChangeFileExt(donnees, QString()));
        param.SetEstOuvert(true);
        return param.TailleIndividu;
    }
    // Respondent 1 answers "Un homme", which routes straight to the date of
    // birth, past the body mass; stored as entry stores it.
    void EtudeHommeHorsCalcul()
    {
        Etude(0, [](TvultarParam& param) {
            auto* sexe = dynamic_cast<TvultarQuali*>(param.GetQuestion(1));
            sexe->ChemineR.resize(2);
            sexe->ChemineR[0].push_back(Tchemine{9, ' '});
        });
        {
            TvultarParam param;
            TvultarSaisie saisie;
            param.SetNom(ChangeFileExt(donnees, QString()));
            param.SetEstOuvert(true);
            saisie.SetParam(&param);
            saisie.SetExtension(QStringLiteral("S001"));
            saisie.SetReadOnly(false);
            saisie.SetOuvert(true);
            param.RAZTotal();
            param.GetQuestion(1)->SetEditText(QStringLiteral("1"));
            // Answers left behind by a route taken before the operator went back.
            param.GetQuestion(6)->SetEditText(QStringLiteral("2,00"));
            param.GetQuestion(7)->SetEditText(QStringLiteral("80"));
            param.GetQuestion(11)->SetString(QStringLiteral("Ville 1"));
            // As entry stores a respondent: off the route not concerned, on it
            // and empty not answered.
            for (qint32 q = 2; q <= 8; ++q)
                param.GetQuestion(q)->Setnc(true);
            for (qint32 q : {9, 10, 12})
                param.GetQuestion(q)->SetNSP(true);
            saisie.Enregistrer(0);
            saisie.SetOuvert(false);
        }
    }
    // Chooses respondent r in the respondent chooser and confirms.
    static PiloteModal::Etape ChoisitIndividu(int r)
    {
        return [r](QDialog& d) {
            auto* cb = d.findChild<QComboBox*>(QStringLiteral("Cb"));
            ASSERT_NE(cb, nullptr);
            cb->setFocus();
            for (int i = 1; i < r; ++i)
                QTest::keyClick(cb, Qt::Key_Down);
            PiloteModal::Clique("OKBtn")(d);
        };
    }
    void Declenche(const char* commande) { f.Action(QString::fromLatin1(commande))->trigger(); }

    QString donnees;
    TFoPrinc f;
};

} // namespace

TEST_F(Correction, CorrectingOneRespondentRewritesItsRecordInPlace)
{
    Etude(3);
    Ouvre();
    const QByteArray avant = Lit(donnees);
    EXPECT_FALSE(f.Action(QStringLiteral("Arrterlacorrection1"))->isEnabled());

    PiloteModal pilote;
    pilote.Puis(ChoisitIndividu(2));
    Declenche("Corrigerunindividus1");
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("ChoixIndi")});
    ASSERT_TRUE(f.Correction());
    EXPECT_TRUE(f.Action(QStringLiteral("Arrterlacorrection1"))->isEnabled());
    EXPECT_EQ(f.Indiv(), 2);
    EXPECT_EQ(f.Question(), 1);
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Correction en cours - Individu : 2"));
    EXPECT_EQ(f.Param()->GetQuestion(11)->GetAsString(), QStringLiteral("Ville 2"));

    // "Une femme" becomes "Un homme": the answer moves on to the age.
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("1"));
    EXPECT_EQ(f.Question(), 2);
    f.DernQuest();
    EXPECT_EQ(f.Question(), 12);

    // No keeps the window on the question and writes nothing.
    boites.Answer(IDNO);
    f.QuestSuiv(true);
    EXPECT_EQ(boites.Texts().value(0), SEnregistrer);
    EXPECT_TRUE(f.Correction());
    EXPECT_EQ(f.Question(), 12);
    EXPECT_EQ(Lit(donnees), avant);

    boites.Answer(IDYES);
    f.QuestSuiv(true);
    EXPECT_EQ(boites.Texts().value(1), SEnregistrer);
    const QByteArray apres = Lit(donnees);
    ASSERT_EQ(apres.size(), avant.size());
    const qint64 t = TailleFiche();
    const qint64 debut = TvultarSaisie::TailleEntete;
    EXPECT_EQ(apres.left(debut + t), avant.left(debut + t));
    EXPECT_EQ(apres.mid(debut + 2 * t), avant.mid(debut + 2 * t));
    EXPECT_NE(apres.mid(debut + t, t), avant.mid(debut + t, t));
    EXPECT_EQ(Stocke(2, 1), QStringLiteral("Un homme"));
    EXPECT_EQ(Stocke(2, 11), QStringLiteral("Ville 2"));

    // Back to entry: a new respondent at the first question.
    EXPECT_FALSE(f.Correction());
    EXPECT_FALSE(f.Action(QStringLiteral("Arrterlacorrection1"))->isEnabled());
    EXPECT_EQ(f.Question(), 1);
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Saisie en cours de l'individu 4"));
    EXPECT_EQ(f.Saisie()->NombreIndividu(), 3);
}

TEST_F(Correction, AFailedWriteIsReportedAndKeepsTheRespondent)
{
    Etude(2);
    Ouvre(2);
    ASSERT_TRUE(f.Correction());
    const QByteArray avant = Lit(donnees);
    int echecs = 1000;
    TvultarSaisie::SetFabriqueFlux([&echecs](std::unique_ptr<TFileStream> fichier) {
        return std::make_unique<FluxCorrectionEnEchec>(std::move(fichier), echecs);
    });
    f.DernQuest();
    boites.Answer(IDYES).Answer(IDOK);
    f.QuestSuiv(true);
    TvultarSaisie::SetFabriqueFlux({});
    ASSERT_EQ(boites.Texts().size(), 2);
    EXPECT_EQ(boites.Texts()[1], QStringLiteral("Problème lors de l'écriture sur le disque"));
    EXPECT_TRUE(f.Correction());
    EXPECT_EQ(f.Indiv(), 2);
    EXPECT_EQ(f.Question(), 12);
    EXPECT_EQ(Lit(donnees), avant);
}

TEST_F(Correction, WithoutStoredRespondentsEveryCommandButTheStopRefuses)
{
    Etude(0);
    Ouvre();
    for (const char* commande : {"Corrigerunindividus1", "Corrigerungroupedequestionsundindividu1",
                                 "Corrigerunquestion1", "Correctionconditionnelles1", "Correctiontableur1"}) {
        SCOPED_TRACE(commande);
        PiloteModal pilote; // a dialog opened by mistake would be seen
        const qsizetype vus = boites.Log().size();
        Declenche(commande);
        ASSERT_EQ(boites.Log().size(), vus + 1);
        EXPECT_EQ(boites.Log().last().Text, SPasIndividu);
        EXPECT_EQ(boites.Log().last().Caption, QStringLiteral("Saisie pour Vultar 7"));
        EXPECT_TRUE(pilote.Vus.isEmpty());
        EXPECT_FALSE(f.Correction());
        EXPECT_EQ(f.Question(), 1);
    }
    // The stop is disabled and does nothing outside correction.
    const qsizetype vus = boites.Log().size();
    f.Arrterlacorrection1Click();
    EXPECT_EQ(boites.Log().size(), vus);
}

TEST_F(Correction, QuestionsOfferedLeaveOutTableRestsComputedAndLinkedTexts)
{
    // Questions 2-4 are a table, 5-6 a table standing beside it; 8 is
    // computed; 12 continues the text of 11.
    Etude(1, [](TvultarParam& p) {
        for (const auto& [indice, type] :
             {std::pair{1, 1}, std::pair{3, 2}, std::pair{4, 1}, std::pair{5, 2}})
            p.QuestionFichier(indice)->TypeTableau = static_cast<quint8>(type);
        p.QuestionFichier(11)->FTitre.Insert(0, QStringLiteral("{LINK}"));
    });
    {
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(ChangeFileExt(donnees, QStringLiteral(".P"))));
        QList<TDVDebTableau*> debuts;
        for (int i = 0; i < document.Count(); ++i)
            if (auto* debut = dynamic_cast<TDVDebTableau*>(document.GetObjetDV(i)))
                debuts << debut;
        ASSERT_EQ(debuts.size(), 2);
        debuts[1]->JuxtapositionTableaux = true;
        ASSERT_TRUE(document.SaveToFile(ChangeFileExt(donnees, QStringLiteral(".fge")), false, false,
                                        ExtractFilePath(donnees)));
    }
    Ouvre();
    f.ListeQC = {99}; // appended to, never cleared
    f.ListeQuestionsACorriger();
    EXPECT_EQ(f.ListeQC, (QList<qint32>{99, 1, 2, 7, 9, 10, 11}));
}

TEST_F(Correction, MovesFollowTheListedQuestionsAndComputeThoseBetween)
{
    // A computed question closes the questionnaire: twice the age.
    Etude(2, [](TvultarParam& p) {
        auto double_ = New<TvultarCalcul>();
        double_->FTitre.Add(QStringLiteral("Double de l'âge"));
        double_->SetFormule(QStringLiteral("V2*2"));
        p.AjouteVraiChamps(std::move(double_));
    });
    Ouvre(1);
    ASSERT_TRUE(f.Correction());
    EXPECT_EQ(f.Question(), 1);
    // Before question 1 there is nothing: no move, no question asked.
    f.QuestPrec(true);
    EXPECT_EQ(f.Question(), 1);
    EXPECT_TRUE(boites.Log().isEmpty());

    // From 7 the route passes the computed 8 and lands on 9.
    f.ListeQC = {2, 7, 9};
    f.SetQuestion(7);
    f.AfficheQ();
    QTest::keyClicks(f.Edit1, QStringLiteral("80"));
    f.QuestSuiv(true);
    EXPECT_EQ(f.Question(), 9);
    EXPECT_EQ(f.Param()->GetQuestion(8)->GetAsString().trimmed(), QStringLiteral("20,0"));
    f.QuestPrec(true);
    EXPECT_EQ(f.Question(), 7);
    f.PremQuest();
    EXPECT_EQ(f.Question(), 2);

    // The age changes; past the last listed question only computed ones
    // remain: they are computed and the respondent is stored.
    f.Edit1->clear();
    QTest::keyClicks(f.Edit1, QStringLiteral("50"));
    f.ListeQC = {2};
    boites.Answer(IDYES);
    f.QuestSuiv(true);
    EXPECT_EQ(boites.Texts().value(0), SEnregistrer);
    EXPECT_EQ(Stocke(1, 2), QStringLiteral("50"));
    EXPECT_EQ(Stocke(1, 13).trimmed(), QStringLiteral("100,00"));
    EXPECT_FALSE(f.Correction());
}

TEST_F(Correction, ARespondentOpenedToLeaveEndsTheProgramOnceStored)
{
    Etude(2);
    Ouvre(2, true);
    ASSERT_TRUE(f.Correction());
    EXPECT_TRUE(f.QuitterMtn());
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("1"));
    f.DernQuest();
    boites.Answer(IDYES);
    EXPECT_THROW(f.QuestSuiv(true), RecordingApplicationControl::HaltRequested);
    EXPECT_EQ(boites.Texts(), QStringList{SEnregistrer});
    EXPECT_EQ(application.Count(RecordingApplicationControl::TRequest::Halt), 1);
    EXPECT_EQ(Stocke(2, 1), QStringLiteral("Un homme"));
    EXPECT_EQ(Stocke(1, 1), QStringLiteral("Un homme"));
}

TEST_F(Correction, ConditionalCorrectionFindingNobodyGoesBackToEntryAndStoresTheNext)
{
    Etude(2);
    Ouvre();
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto* question = d.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        ASSERT_NE(question, nullptr);
        question->setFocus();
        // Question 11: "Dans quelle ville habitez-vous ?", a text.
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(question, Qt::Key_Down);
        auto* valeur = d.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        ASSERT_NE(valeur, nullptr);
        ASSERT_FALSE(valeur->isHidden());
        QTest::keyClicks(valeur, QStringLiteral("Ville 9"));
        PiloteModal::Clique("OKBtn")(d);
    });
    Declenche("Correctionconditionnelles1");
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("CorrectionConditionnelle")});
    EXPECT_FALSE(f.Correction());
    EXPECT_EQ(f.Question(), 1);
    EXPECT_FALSE(f.Saisie()->Ouvert());

    // The next respondent is stored: the file was not left read-only.
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    boites.Answer(IDYES);
    EXPECT_TRUE(f.FinIndividu());
    EXPECT_EQ(f.Saisie()->NombreIndividu(), 3);
}

TEST_F(Correction, ConditionalCorrectionWalksTheMatchingRespondents)
{
    Etude(3);
    Ouvre();
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        // Question 1 offers its labels; the second one is "Une femme".
        auto* valeur = d.findChild<QComboBox*>(QStringLiteral("ComboBox2"));
        ASSERT_NE(valeur, nullptr);
        ASSERT_FALSE(valeur->isHidden());
        valeur->setCurrentIndex(1);
        PiloteModal::Clique("OKBtn")(d);
    });
    Declenche("Correctionconditionnelles1");
    ASSERT_TRUE(f.Correction());
    EXPECT_EQ(f.ListeIC, (QList<qint32>{2}));
    EXPECT_EQ(f.Indiv(), 2);
    EXPECT_EQ(f.Param()->GetQuestion(11)->GetAsString(), QStringLiteral("Ville 2"));
}

TEST_F(Correction, StopAnsweredNoWritesNothingAndStartsANewRespondent)
{
    Etude(2);
    Ouvre(1);
    ASSERT_TRUE(f.Correction());
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    const QByteArray avant = Lit(donnees);
    boites.Answer(IDNO);
    Declenche("Arrterlacorrection1");
    EXPECT_EQ(boites.Texts().value(0), SEnregistrer);
    EXPECT_EQ(Lit(donnees), avant);
    EXPECT_FALSE(f.Correction());
    EXPECT_EQ(f.Question(), 1);
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Saisie en cours de l'individu 3"));
    EXPECT_TRUE(f.Param()->GetQuestion(11)->GetAsString().isEmpty());

    // Answered Yes, the respondent is written first.
    TFoPrinc g;
    ASSERT_TRUE(g.Execute(nullptr, donnees, 1, false, 0));
    g.Classique1Execute();
    QApplication::setActiveWindow(&g);
    QTest::keyClicks(g.SaisieQuali, QStringLiteral("2"));
    boites.Answer(IDYES);
    g.Action(QStringLiteral("Arrterlacorrection1"))->trigger();
    EXPECT_FALSE(g.Correction());
    EXPECT_EQ(Stocke(1, 1), QStringLiteral("Une femme"));
    EXPECT_EQ(Stocke(2, 1), QStringLiteral("Une femme"));
}

TEST_F(Correction, SomeQuestionsForEveryRespondentKeepOnlyTheChosenOnes)
{
    Etude(3);
    Ouvre();
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto* liste = d.findChild<QListWidget*>(QStringLiteral("ListBox1"));
        ASSERT_NE(liste, nullptr);
        ASSERT_EQ(liste->count(), 12);
        EXPECT_EQ(liste->item(1)->text(), QStringLiteral("2 - Quel est votre âge ?"));
        // The age, the computed question (never offered for correction)
        // and the town.
        for (int i : {1, 7, 10})
            liste->item(i)->setSelected(true);
        PiloteModal::Clique("OKBtn")(d);
    });
    Declenche("Corrigerunquestion1");
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("CorrigeQuestion")});
    ASSERT_TRUE(f.Correction());
    EXPECT_EQ(f.ListeIC, (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(f.ListeQC, (QList<qint32>{2, 11}));
    EXPECT_EQ(f.Indiv(), 1);
    EXPECT_EQ(f.Question(), 2);
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("31"));

    // Each respondent stored moves on to the next one, at the first
    // listed question.
    f.QuestSuiv(true);
    EXPECT_EQ(f.Question(), 11);
    boites.Answer(IDYES);
    f.QuestSuiv(true);
    EXPECT_EQ(f.Indiv(), 2);
    EXPECT_EQ(f.Question(), 2);
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("32"));
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Correction en cours - Individu : 2"));

    // Nothing chosen: back to entry.
    boites.Answer(IDNO);
    f.Arrterlacorrection1Click();
    PiloteModal rien;
    rien.Puis(PiloteModal::Clique("OKBtn"));
    Declenche("Corrigerunquestion1");
    EXPECT_FALSE(f.Correction());
    EXPECT_EQ(f.Question(), 1);
}

// A respondent whose first answer routed past the computed question: entry
// stored it as not concerned, and a correction that leaves the route as it
// was must not compute it now from the answers of the route left behind,
// which are written back not concerned.
TEST_F(Correction, AComputedQuestionOffTheRouteStaysNotConcerned)
{
    EtudeHommeHorsCalcul();
    ASSERT_EQ(Stocke(1, 8), QString());
    // The stored record still reads the height and weight of the route left
    // behind as answered.
    ASSERT_EQ(Stocke(1, 7), QStringLiteral("80"));
    Ouvre();

    PiloteModal pilote;
    pilote.Puis(ChoisitIndividu(1));
    Declenche("Corrigerunindividus1");
    ASSERT_TRUE(f.Correction());
    f.DernQuest();
    // Stored, and the answers held off the route cleared.
    boites.Answer(IDYES).Answer(IDYES);
    f.QuestSuiv(true);
    ASSERT_FALSE(f.Correction());
    EXPECT_TRUE(boites.Texts().last().contains(QStringLiteral("effacer ces réponses hors du parcours : Q6, Q7 ?")))
        << boites.Texts().join(u'\n').toStdString();
    EXPECT_EQ(Stocke(1, 8), QString());
    // Written back by the respondent's route: off it not concerned.
    EXPECT_EQ(Stocke(1, 6), QString());
    EXPECT_EQ(Stocke(1, 7), QString());
    EXPECT_EQ(Stocke(1, 1), QStringLiteral("Un homme"));
    EXPECT_EQ(Stocke(1, 11), QStringLiteral("Ville 1"));
}

// The same respondent corrected in the spreadsheet: its age typed over (off
// the route, as the first answer leaves it) is stored as the route decides,
// not concerned, and the body mass stays not concerned instead of being
// computed from the leftover answers.
TEST_F(Correction, TheSpreadsheetKeepsAComputedQuestionOffTheRouteNotConcerned)
{
    EtudeHommeHorsCalcul();
    ASSERT_EQ(Stocke(1, 8), QString());
    Ouvre();
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto* grille = d.findChild<TVultarGrid2*>(QStringLiteral("Etg"));
        ASSERT_NE(grille, nullptr);
        grille->SelectCell(2, 1);
        QLineEdit* editeur = grille->Editeur();
        editeur->setFocus();
        editeur->selectAll();
        QTest::keyClicks(editeur, QStringLiteral("45"));
        PiloteModal::Clique("OKBtn")(d);
    });
    boites.Answer(IDYES);
    f.Action(QStringLiteral("Correctiontableur1"))->trigger();
    ASSERT_EQ(pilote.Vus, QStringList{QStringLiteral("CorrectionTableur")});
    EXPECT_EQ(Stocke(1, 2), QString());
    EXPECT_EQ(Stocke(1, 8), QString());
}
