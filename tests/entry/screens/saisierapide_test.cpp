#include "entry/screens/reglessaisierapide.h"
#include "entry/screens/tsaisierapide.h"
#include "tests/entry/options/etudeessai.h"

#include "platform/beeper.h"
#include "platform/scripteddialogs.h"
#include "platform/winpath.h"
#include "questionnaire/fichiersannexes.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"
#include "tests/entry/shell/pilotemodal.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>
#include <QUuid>

namespace {

QStringList RapideLibelles(int n, const QString& prefixe)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << prefixe + QString::number(i);
    return l;
}

// Q1 closed with 12 labels, Q2 closed with 3 slots, Q3 date, Q4 time,
// Q5 number up to 999, Q6 number up to 1,000,000,000.
class SaisieRapide : public ::testing::Test
{
protected:
    void SetUp() override
    {
        donnees = etudeessai::Cree(
            dossier.path(), QStringLiteral("RAP"), QStringLiteral("S01"), [](TvultarParam& p) {
                p.AjouteVraiChamps(
                    etudeessai::Ferme(QStringLiteral("Douze"), 1, RapideLibelles(12, QStringLiteral("L"))));
                p.AjouteVraiChamps(
                    etudeessai::Ferme(QStringLiteral("Trois"), 3, RapideLibelles(4, QStringLiteral("M"))));
                p.AjouteVraiChamps(etudeessai::Date(QStringLiteral("Quand")));
                auto h = New<TvultarHeure>();
                h->FTitre.Add(QStringLiteral("Heure"));
                h->Max = 86399;
                p.AjouteVraiChamps(std::move(h));
                p.AjouteVraiChamps(etudeessai::Nombre(QStringLiteral("Petit"), 0, 999, 0));
                p.AjouteVraiChamps(etudeessai::Nombre(QStringLiteral("Grand"), 0, 1000000000.0, 0));
            });
        saisie.SetParam(&param);
        saisie.SetNomComplet(donnees);
        param.SetEstOuvert(true);
        saisie.SetReadOnly(false);
        param.RAZTotal();
    }

    QTemporaryDir dossier;
    QString donnees;
    TvultarParam param;
    TvultarSaisie saisie;
};

TEST_F(SaisieRapide, LengthThatCompletesAnAnswer)
{
    struct Cas
    {
        qint32 question;
        const char* texte;
        qint32 attendu;
    } cas[] = {{1, "", 2}, {2, "", 1}, {3, "12", 8}, {3, "12/", 10}, {4, "", 0}, {5, "", 3}, {6, "", 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.question);
        EXPECT_EQ(
            TReglesSaisieRapide::LongueurComplete(param.GetQuestion(c.question), QString::fromUtf8(c.texte)),
            c.attendu);
    }
    auto q = etudeessai::Nombre(QStringLiteral("N"), 0, 999999999, 0);
    EXPECT_EQ(TReglesSaisieRapide::LongueurComplete(q.get(), {}), 9);
}

TEST_F(SaisieRapide, RowValidation)
{
    TReglesSaisieRapide regles(param, saisie);
    regles.Construit();
    ASSERT_EQ(regles.NbLignes(), 8); // 1 + 3 slots + 4
    struct Cas
    {
        qint32 ligne;
        QStringList textes; // column 1 from the row's question's first row
        bool valide;
        int bips;
        QString colonne2;
    } cas[] = {
        {0, {QStringLiteral(" 1 2")}, true, 0, QStringLiteral("L12")},
        {0, {QStringLiteral("13")}, false, 1, {}},
        {0, {QStringLiteral("x")}, false, 1, {}},
        {0, {QStringLiteral("0")}, true, 0, {}},
        {2, {QStringLiteral("2"), QStringLiteral("2")}, false, 1, {}},
        {2, {QStringLiteral("2"), QStringLiteral("5")}, false, 1, {}},
        {2, {QStringLiteral("2"), QStringLiteral("4")}, true, 0, QStringLiteral("M4")},
        {4, {QStringLiteral("12052020")}, true, 0, QStringLiteral("mardi 12 mai 2020")},
        {5, {QStringLiteral("123456")}, true, 0, QStringLiteral("12h34`56``")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        SCOPED_TRACE(c.textes.join(QLatin1Char('|')).toStdString());
        const qint32 premiere = regles.PremiereLigne(regles.QuestionDeLigne(c.ligne));
        for (qint32 i = 0; i < c.textes.size(); ++i)
            regles.Cellule(1, premiere + i) = c.textes.at(i);
        ScopedBeepCounter bips;
        EXPECT_EQ(regles.Valide(c.ligne), c.valide);
        EXPECT_EQ(bips.Count(), c.bips);
        if (c.valide) {
            EXPECT_EQ(regles.Cellule(2, c.ligne), c.colonne2);
        }
        for (qint32 i = 0; i < 3; ++i)
            regles.Cellule(1, premiere + i).clear();
    }
}

// The grid starts from the answers the questionnaire holds (the main
// window's respondent), which its cells do not show: a row passed empty
// keeps its question's answer; emptied after an answer was given in it, it
// gives the answer up. One row of each kind that gives up an empty answer.
TEST_F(SaisieRapide, AnAnswerHeldBeforeTheGridStaysUntilARowOfItsOwnGivesItUp)
{
    const struct Cas
    {
        qint32 ligne;
        const char* tenue; // held before the grid, as the question takes it
        const char* tape;
    } cas[] = {{0, "3", "5"}, {1, "2", "4"}, {4, "12/05/2020", "01022021"}, {6, "42", "7"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        param.RAZTotal();
        TReglesSaisieRapide regles(param, saisie);
        regles.Construit();
        TVultarQuestion* q = param.GetQuestion(regles.QuestionDeLigne(c.ligne));
        QString texte = QString::fromLatin1(c.tenue);
        if (auto* quali = dynamic_cast<TvultarQuali*>(q))
            quali->SetString(quali->Getreponses().Strings(texte.toInt() - 1));
        else
            ASSERT_TRUE(q->MetReponse(texte));
        const QString tenue = q->GetAsString();
        ASSERT_FALSE(tenue.isEmpty());

        EXPECT_TRUE(regles.Valide(c.ligne));
        EXPECT_EQ(q->GetAsString().toStdString(), tenue.toStdString()) << "passed empty";

        regles.Cellule(1, c.ligne) = QString::fromLatin1(c.tape);
        EXPECT_TRUE(regles.Valide(c.ligne));
        EXPECT_NE(q->GetAsString(), tenue);
        regles.Cellule(1, c.ligne).clear();
        EXPECT_TRUE(regles.Valide(c.ligne));
        EXPECT_EQ(q->GetAsString().toStdString(), "") << "emptied after an answer";
    }
}

// A jump to the last question must keep the path of the answers given
// before it, or the store marks them not concerned.
TEST_F(SaisieRapide, PageDownKeepsTheAnsweredPath)
{
    ScriptedMessageBoxes boites;
    boites.Answer(IDYES);
    TReglesSaisieRapide regles(param, saisie);
    regles.Construit();
    regles.Cellule(1, 0) = QStringLiteral("3");
    regles.Avance();
    EXPECT_EQ(regles.Question, 2);
    regles.PageBas();
    EXPECT_EQ(regles.Question, 6);
    EXPECT_TRUE(regles.LQuestion.contains(0));
    QString stockee;
    regles.OnEnregistre = [&] { stockee = param.GetQuestion(1)->GetAsString(); };
    regles.Cellule(1, regles.Ligne) = QStringLiteral("5");
    regles.Avance();
    EXPECT_EQ(stockee, QStringLiteral("L3"));
    EXPECT_EQ(saisie.NombreIndividu(), 1);
    EXPECT_EQ(regles.Question, 1);
}

class SaisieRapideEcran : public SaisieRapide
{
protected:
    void SetUp() override
    {
        SaisieRapide::SetUp();
        ecran.Prepare(saisie);
        editeur = ecran.SG1->Editeur();
    }
    void Pave(const QString& chiffres)
    {
        for (QChar c : chiffres)
            QTest::keyClick(editeur, Qt::Key(Qt::Key_0 + c.digitValue()), Qt::KeypadModifier);
    }
    void Touche(Qt::Key k) { QTest::keyClick(editeur, k); }

    TSaisieRapide ecran;
    TMonInplaceEdit* editeur = nullptr;
};

TEST_F(SaisieRapideEcran, KeypadDigitsSkipWhenTheAnswerIsComplete)
{
    Pave(QStringLiteral("1"));
    EXPECT_EQ(ecran.Regles()->Question, 1);
    Pave(QStringLiteral("2"));
    EXPECT_EQ(ecran.Regles()->Question, 2);
    EXPECT_EQ(ecran.SG1->item(0, 2)->text(), QStringLiteral("L12"));
    EXPECT_TRUE(ecran.Memo1->toPlainText().contains(QStringLiteral("Trois")));

    // Digits of the main row never skip.
    QTest::keyClicks(editeur, QStringLiteral("2"));
    EXPECT_EQ(ecran.Regles()->Ligne, 1);
    Touche(Qt::Key_Return);
    EXPECT_EQ(ecran.Regles()->Ligne, 2);
    {
        ScopedBeepCounter bips;
        Pave(QStringLiteral("2"));
        EXPECT_EQ(bips.Count(), 1);
        EXPECT_EQ(ecran.Regles()->Ligne, 2);
    }
    editeur->clear();
    Pave(QStringLiteral("3"));
    EXPECT_EQ(ecran.Regles()->Ligne, 3);
    // An empty slot ends the answers and routes on.
    Touche(Qt::Key_Return);
    EXPECT_EQ(ecran.Regles()->Question, 3);
    Pave(QStringLiteral("12052020"));
    EXPECT_EQ(ecran.Regles()->Question, 4);
    EXPECT_EQ(param.GetQuestion(3)->GetAsString(), QStringLiteral("mardi 12 mai 2020"));
    QTest::keyClicks(editeur, QStringLiteral("101010"));
    Touche(Qt::Key_Return);
    EXPECT_EQ(param.GetQuestion(4)->GetAsString(), QStringLiteral("10h10`10``"));
    Pave(QStringLiteral("12"));
    EXPECT_EQ(ecran.Regles()->Question, 5);
    Pave(QStringLiteral("3"));
    EXPECT_EQ(ecran.Regles()->Question, 6);
    Pave(QStringLiteral("1234567890"));
    EXPECT_EQ(ecran.Regles()->Question, 6);
}

// A value out of its bounds beeps and says which bound it passed; the next
// row accepted clears the text.
TEST_F(SaisieRapideEcran, ARefusalNamesItsBound)
{
    // A code past the question's list names the codes it takes.
    {
        ScopedBeepCounter bips;
        QTest::keyClicks(editeur, QStringLiteral("99"));
        Touche(Qt::Key_Return);
        EXPECT_EQ(ecran.Regles()->Question, 1);
        EXPECT_EQ(bips.Count(), 1);
        EXPECT_EQ(ecran.LabelRefus->text(),
                  QStringLiteral("Réponse hors bornes (1 à %1)").arg(param.GetQuestion(1)->NbReponses()));
        editeur->clear();
    }
    Pave(QStringLiteral("12"));
    QTest::keyClicks(editeur, QStringLiteral("2"));
    Touche(Qt::Key_Return);
    editeur->clear();
    Touche(Qt::Key_Return);
    ASSERT_EQ(ecran.Regles()->Question, 3);
    ScopedBeepCounter bips;
    QTest::keyClicks(editeur, QStringLiteral("31121899"));
    Touche(Qt::Key_Return);
    EXPECT_EQ(ecran.Regles()->Question, 3);
    EXPECT_EQ(bips.Count(), 1);
    EXPECT_EQ(ecran.LabelRefus->text(), QStringLiteral("Date inférieure à la date minimum (01/01/1900)"));
    editeur->selectAll();
    QTest::keyClicks(editeur, QStringLiteral("12052020"));
    Touche(Qt::Key_Return);
    ASSERT_EQ(ecran.Regles()->Question, 4);
    EXPECT_TRUE(ecran.LabelRefus->text().isEmpty());
    QTest::keyClicks(editeur, QStringLiteral("101010"));
    Touche(Qt::Key_Return);
    ASSERT_EQ(ecran.Regles()->Question, 5);
    QTest::keyClicks(editeur, QStringLiteral("1000"));
    Touche(Qt::Key_Return);
    EXPECT_EQ(ecran.Regles()->Question, 5);
    EXPECT_EQ(ecran.LabelRefus->text(), QStringLiteral("Supérieur au nombre maximum (999)"));
    EXPECT_FALSE(param.GetQuestion(5)->Repondu);
}

TEST_F(SaisieRapideEcran, CaptionCellOneAndTextsAtTheTop)
{
    EXPECT_EQ(ecran.windowTitle(), saisie.NomComplet());
    // A blank first cell shows "1" once the form is laid out.
    ecran.SG1->item(0, 0)->setText(QString());
    ecran.resize(900, 600);
    ecran.show();
    EXPECT_EQ(ecran.SG1->item(0, 0)->text(), QStringLiteral("1"));
    // A date: no answer list, and the question's texts keep their place.
    const int haut = ecran.Memo1->y();
    Pave(QStringLiteral("12"));
    QTest::keyClicks(editeur, QStringLiteral("2"));
    Touche(Qt::Key_Return);
    editeur->clear();
    Pave(QStringLiteral("3"));
    Touche(Qt::Key_Return);
    ASSERT_EQ(ecran.Regles()->Question, 3);
    EXPECT_TRUE(ecran.ListBox1->isHidden());
    EXPECT_EQ(ecran.Memo1->y(), haut);
    EXPECT_LT(ecran.Edit1->y(), ecran.Memo1->y() + ecran.Memo1->height() + 60);
    ecran.hide();
}

TEST_F(SaisieRapideEcran, ZeroClearsAndUpStaysOnTheFirstRow)
{
    Touche(Qt::Key_Up);
    EXPECT_EQ(ecran.Regles()->Ligne, 0);
    Pave(QStringLiteral("0"));
    EXPECT_EQ(ecran.Regles()->Question, 1); // one character of two
    Touche(Qt::Key_Return);
    EXPECT_EQ(ecran.Regles()->Question, 2);
    EXPECT_FALSE(param.GetQuestion(1)->Repondu);
    Touche(Qt::Key_Up);
    EXPECT_EQ(ecran.Regles()->Question, 1);
}

// An empty second slot ends the question's answers at once.
TEST_F(SaisieRapideEcran, AnEmptySecondSlotRoutesPast)
{
    Pave(QStringLiteral("01"));
    ASSERT_EQ(ecran.Regles()->Question, 2);
    Pave(QStringLiteral("2"));
    ASSERT_EQ(ecran.Regles()->Question, 2);
    Touche(Qt::Key_Return);
    EXPECT_EQ(ecran.Regles()->Question, 3);
    EXPECT_EQ(param.GetQuestion(2)->GetAsString(), QStringLiteral("/ M2 /"));
}

TEST_F(SaisieRapideEcran, EndOfRespondentAsksBeforeStoring)
{
    ScriptedMessageBoxes boites;
    boites.Answer(IDNO).Answer(IDYES);
    Touche(Qt::Key_PageDown);
    Pave(QStringLiteral("5"));
    Touche(Qt::Key_Return);
    EXPECT_EQ(saisie.NombreIndividu(), 0);
    EXPECT_EQ(ecran.Regles()->Question, 6);
    Touche(Qt::Key_Return);
    ASSERT_EQ(boites.Log().size(), 2);
    EXPECT_EQ(boites.Log().at(1).Text, QStringLiteral("Voulez-vous sauvegarder l'individu courant ?"));
    EXPECT_EQ(boites.Log().at(1).Caption, QStringLiteral("Saisie"));
    EXPECT_EQ(saisie.NombreIndividu(), 1);
    EXPECT_EQ(ecran.Label3->text(), QStringLiteral("Nombre d'individus : 1"));
    EXPECT_EQ(ecran.Regles()->Question, 1);
    EXPECT_TRUE(editeur->text().isEmpty());
}

TEST_F(SaisieRapideEcran, ClosingBeforeAnyMoveAsksNothing)
{
    ScriptedMessageBoxes boites;
    ecran.show();
    ecran.reject();
    EXPECT_TRUE(boites.Log().isEmpty());
    EXPECT_EQ(saisie.NombreIndividu(), 0);
}

// Run alone, the screen opens the study itself from the data file's name
// and appends to that file.
TEST(SaisieRapideSeule, OuvreSaPropreEtudeEtAjouteAuFichier)
{
    QTemporaryDir dossier;
    const QString donnees =
        etudeessai::Cree(dossier.path(), QStringLiteral("SEUL"), QStringLiteral("S01"), [](TvultarParam& p) {
            p.AjouteVraiChamps(
                etudeessai::Ferme(QStringLiteral("Un"), 1, RapideLibelles(3, QStringLiteral("A"))));
            p.AjouteVraiChamps(
                etudeessai::Ferme(QStringLiteral("Deux"), 1, RapideLibelles(3, QStringLiteral("B"))));
        });
    ScriptedMessageBoxes boites;
    boites.Answer(IDYES);
    QWidget appelant;
    appelant.show();
    TSaisieRapide ecran;
    PiloteModal pilote;
    QString compte;
    pilote.Puis([&](QDialog&) {
        EXPECT_FALSE(appelant.isVisible());
        for (Qt::Key k : {Qt::Key_2, Qt::Key_3})
            QTest::keyClick(ecran.SG1->Editeur(), k, Qt::KeypadModifier);
        compte = ecran.Label3->text();
        ecran.reject();
    });
    ecran.Execute(&appelant, donnees);
    EXPECT_EQ(pilote.Restantes(), 0);
    EXPECT_EQ(compte, QStringLiteral("Nombre d'individus : 1"));
    TvultarParam param;
    TvultarSaisie saisie;
    saisie.SetParam(&param);
    saisie.SetNomComplet(donnees);
    param.SetEstOuvert(true);
    saisie.SetOuvert(true);
    ASSERT_EQ(saisie.NombreIndividu(), 1);
    saisie.SetIndividu(1);
    EXPECT_EQ(param.GetQuestion(1)->GetAsString(), QStringLiteral("A2"));
    EXPECT_EQ(param.GetQuestion(2)->GetAsString(), QStringLiteral("B3"));

    // A questionnaire without questions is refused before anything shows.
    const QString vide =
        etudeessai::Cree(dossier.path(), QStringLiteral("VIDE"), QStringLiteral("S01"), [](TvultarParam&) {});
    TSaisieRapide autre;
    autre.Execute(nullptr, vide);
    ASSERT_EQ(boites.Log().size(), 2);
    EXPECT_EQ(boites.Log().at(1).Text,
              QStringLiteral("Ce fichier ne contient pas de questions\nImpossible de saisir"));
    EXPECT_EQ(boites.Log().at(1).Caption, QStringLiteral("Saisie"));
    EXPECT_EQ(boites.Log().at(1).Flags, quint16(MB_OK));
}

// A computed question whose formula data entry refuses is passed with an
// empty cell, and the operator is told why when the study opens and once at
// the question, not at every respondent.
TEST(SaisieRapideSeule, UneFormuleRefuseeEstDiteUneFois)
{
    QTemporaryDir dossier;
    const QString donnees =
        etudeessai::Cree(dossier.path(), QStringLiteral("CALC"), QStringLiteral("S01"), [](TvultarParam& p) {
            p.AjouteVraiChamps(
                etudeessai::Ferme(QStringLiteral("Un"), 1, RapideLibelles(3, QStringLiteral("A"))));
            auto calcul = New<TvultarCalcul>();
            calcul->FTitre.Add(QStringLiteral("Double"));
            calcul->SetFormule(QStringLiteral("V1*2+V40"));
            p.AjouteVraiChamps(std::move(calcul));
            p.AjouteVraiChamps(
                etudeessai::Ferme(QStringLiteral("Deux"), 1, RapideLibelles(3, QStringLiteral("B"))));
        });
    ScriptedMessageBoxes boites;
    boites.Answer(IDOK).Answer(IDOK).Answer(IDYES).Answer(IDYES);
    TSaisieRapide ecran;
    PiloteModal pilote;
    pilote.Puis([&](QDialog&) {
        // Two respondents: 2 then 3, 1 then 2.
        for (Qt::Key k : {Qt::Key_2, Qt::Key_3, Qt::Key_1, Qt::Key_2})
            QTest::keyClick(ecran.SG1->Editeur(), k, Qt::KeypadModifier);
        ecran.reject();
    });
    ecran.Execute(nullptr, donnees);
    EXPECT_EQ(pilote.Restantes(), 0);
    const QString sauver = QStringLiteral("Voulez-vous sauvegarder l'individu courant ?");
    const QString dit = QStringLiteral(
        "La formule \"V1*2+V40\" de la question 2 n'est pas calculée : la question 40 n'existe pas");
    EXPECT_EQ(boites.Texts(),
              (QStringList{QStringLiteral("Des formules de l'étude ne sont pas lues :\r\n") + dit, dit,
                           sauver, sauver}));
    TvultarParam param;
    TvultarSaisie saisie;
    saisie.SetParam(&param);
    saisie.SetNomComplet(donnees);
    param.SetEstOuvert(true);
    saisie.SetOuvert(true);
    ASSERT_EQ(saisie.NombreIndividu(), 2);
    saisie.SetIndividu(1);
    EXPECT_EQ(param.GetQuestion(1)->GetAsString(), QStringLiteral("A2"));
    EXPECT_EQ(param.GetQuestion(2)->GetAsString(), QString());
    EXPECT_EQ(param.GetQuestion(3)->GetAsString(), QStringLiteral("B3"));
}

} // namespace

// A command the model refuses is reported in a box and the grid keeps the
// respondent being keyed: here the enrichment file cannot be written (a
// folder stands in its place).
TEST_F(SaisieRapideEcran, ARefusedCommandIsReportedAndTheRespondentStays)
{
    ASSERT_TRUE(QDir().mkpath(FichiersAnnexes::PourEcriture(param.Nom(), QStringLiteral(".e2"))));
    ecran.show();
    Pave(QStringLiteral("05"));
    ASSERT_EQ(ecran.Regles()->Question, 2);
    Touche(Qt::Key_Up);
    ASSERT_EQ(ecran.Regles()->Question, 1);
    ScriptedMessageBoxes boites;
    PiloteModal dialogues;
    dialogues.Puis(PiloteModal::Tape("Edit1", QStringLiteral("Nouveau")));
    QTest::mouseClick(ecran.Button1, Qt::LeftButton);
    EXPECT_TRUE(ecran.isVisible());
    ASSERT_EQ(boites.Log().size(), 1);
    EXPECT_EQ(boites.Log().at(0).Caption, QStringLiteral("Saisie pour Vultar 7"));
    EXPECT_EQ(ecran.SG1->item(0, 1)->text(), QStringLiteral("05"));
    EXPECT_EQ(param.GetQuestion(1)->GetAsString(), QStringLiteral("L5"));
    ecran.hide();
}

// Back on an answered row (Up, Page Up), the editor shows the row's answer
// selected: typing replaces it instead of going after it.
TEST_F(SaisieRapideEcran, ARowComeBackToShowsItsAnswerSelected)
{
    Pave(QStringLiteral("12"));
    ASSERT_EQ(ecran.Regles()->Question, 2);
    Touche(Qt::Key_Up);
    ASSERT_EQ(ecran.Regles()->Ligne, 0);
    EXPECT_EQ(editeur->text(), QStringLiteral("12"));
    EXPECT_EQ(editeur->selectedText(), QStringLiteral("12"));
    QTest::keyClicks(editeur, QStringLiteral("11"));
    EXPECT_EQ(editeur->text(), QStringLiteral("11"));
    Touche(Qt::Key_Return);
    EXPECT_EQ(ecran.Regles()->Question, 2);
    EXPECT_EQ(param.GetQuestion(1)->GetAsString(), QStringLiteral("L11"));

    // A row typed in keeps its caret: each key comes back through the grid.
    QTest::keyClicks(editeur, QStringLiteral("4"));
    EXPECT_EQ(editeur->text(), QStringLiteral("4"));
    EXPECT_FALSE(editeur->hasSelectedText());
    Touche(Qt::Key_PageUp);
    ASSERT_EQ(ecran.Regles()->Ligne, 0);
    EXPECT_EQ(editeur->selectedText(), QStringLiteral("11"));
    QTest::keyClicks(editeur, QStringLiteral("3"));
    Touche(Qt::Key_Return);
    EXPECT_EQ(param.GetQuestion(1)->GetAsString(), QStringLiteral("L3"));
}

// A row refused stays the current one with its text selected: the value
// typed next replaces it rather than adding to it.
TEST_F(SaisieRapideEcran, ARefusedRowIsLeftSelected)
{
    ScopedBeepCounter bips;
    QTest::keyClicks(editeur, QStringLiteral("13"));
    Touche(Qt::Key_Return);
    EXPECT_EQ(bips.Count(), 1);
    ASSERT_EQ(ecran.Regles()->Ligne, 0);
    EXPECT_EQ(editeur->selectedText(), QStringLiteral("13"));
    QTest::keyClicks(editeur, QStringLiteral("5"));
    EXPECT_EQ(editeur->text(), QStringLiteral("5"));
    Touche(Qt::Key_Return);
    EXPECT_EQ(ecran.Regles()->Question, 2);
    EXPECT_EQ(param.GetQuestion(1)->GetAsString(), QStringLiteral("L5"));
}

// Closing in the middle of a respondent asks whether to store it, and says
// what "Non" does: borrowed from the main window, the answers go back to it,
// which goes on with the respondent; run alone, the respondent is dropped.
TEST_F(SaisieRapideEcran, ClosingMidRespondentSaysWhatEachAnswerDoes)
{
    ScriptedMessageBoxes boites;
    boites.Answer(IDNO);
    Pave(QStringLiteral("05"));
    ASSERT_EQ(ecran.Regles()->Question, 2);
    ecran.show();
    ecran.reject();
    EXPECT_FALSE(ecran.isVisible());
    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral(
                  "Voulez-vous sauvegarder l'individu courant ?\r\n\r\nOui : il est enregistré.\r\n"
                  "Non : ses réponses sont reprises dans la fenêtre principale, qui continue "
                  "l'individu.")});
    EXPECT_EQ(saisie.NombreIndividu(), 0);
    EXPECT_EQ(param.GetQuestion(1)->GetAsString(), QStringLiteral("L5"));
}

TEST(SaisieRapideSeule, FermerEnCoursDIndividuDitQueNonLAbandonne)
{
    QTemporaryDir dossier;
    const QString donnees =
        etudeessai::Cree(dossier.path(), QStringLiteral("SEUL"), QStringLiteral("S01"), [](TvultarParam& p) {
            p.AjouteVraiChamps(
                etudeessai::Ferme(QStringLiteral("Un"), 1, RapideLibelles(3, QStringLiteral("A"))));
            p.AjouteVraiChamps(
                etudeessai::Ferme(QStringLiteral("Deux"), 1, RapideLibelles(3, QStringLiteral("B"))));
        });
    ScriptedMessageBoxes boites;
    boites.Answer(IDNO);
    TSaisieRapide ecran;
    PiloteModal pilote;
    pilote.Puis([&](QDialog&) {
        QTest::keyClick(ecran.SG1->Editeur(), Qt::Key_2, Qt::KeypadModifier);
        ecran.reject();
    });
    ecran.Execute(nullptr, donnees);
    EXPECT_EQ(pilote.Restantes(), 0);
    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral("Voulez-vous sauvegarder l'individu courant ?\r\n\r\nOui : il est "
                                         "enregistré.\r\nNon : l'individu est abandonné.")});
    TvultarParam param;
    TvultarSaisie saisie;
    saisie.SetParam(&param);
    saisie.SetNomComplet(donnees);
    param.SetEstOuvert(true);
    saisie.SetOuvert(true);
    EXPECT_EQ(saisie.NombreIndividu(), 0);
}

namespace {

// The cells of each record of a data file, cut by the questionnaire's record
// layout: the widths of its questions' cells, in order; an old-layout record
// is its cells alone, a new-layout one starts with its length and ends with
// them.
QList<QList<QByteArray>> CellulesParLayout(const QString& donnees, const QList<qint32>& largeurs, bool flux)
{
    QFile f(donnees);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray octets = f.readAll();
    qint32 cellules = 0;
    for (qint32 l : largeurs)
        cellules += l;
    QList<QList<QByteArray>> fiches;
    qint64 debut = TvultarSaisie::TailleEntete;
    while (debut < octets.size()) {
        qint64 taille = cellules;
        if (flux) {
            if (debut + 4 > octets.size())
                break;
            taille = qFromLittleEndian<quint32>(octets.constData() + debut);
        }
        if (taille < cellules || debut + taille > octets.size())
            break;
        QList<QByteArray> fiche;
        qint64 p = debut + taille - cellules;
        for (qint32 l : largeurs) {
            fiche << octets.mid(p, l);
            p += l;
        }
        fiches << fiche;
        debut += taille;
    }
    return fiches;
}

} // namespace

// Quick entry on a study whose route starts, or goes on, with a question the
// program fills (an identifier, a sub-questionnaire's key, a program
// question): from the mode's start the grid waits on the first row the
// operator types in, and passes the others, shown filled; the keys typed
// from the start are stored in their questions. Two respondents typed on the
// keypad, in both record layouts; the data file is read by its layout, and
// the identifier shown is the one stored.
TEST(SaisieRapideSeule, LesTouchesTapeesDesLeDebutVontAuxQuestionsQuiLesPrennent)
{
    struct Forme
    {
        const char* nom;
        bool identifiant; // else a key variable first
        bool programme;   // a program question between the two closed ones
    };
    const Forme formes[] = {{"identifiant", true, false},
                            {"variable clé", false, false},
                            {"identifiant puis question programme", true, true}};
    for (const Forme& forme : formes) {
        for (const quint8 version : {quint8(21), TvultarParam::VersionCourante}) {
            SCOPED_TRACE(QStringLiteral("%1, version %2")
                             .arg(QString::fromUtf8(forme.nom))
                             .arg(version)
                             .toStdString());
            QTemporaryDir dossier;
            const QString donnees = etudeessai::Cree(
                dossier.path(), QStringLiteral("PREM"), QStringLiteral("S01"),
                [&](TvultarParam& p) {
                    if (forme.identifiant) {
                        auto q = New<TVultarGUID>();
                        q->FTitre.Add(QStringLiteral("Identifiant"));
                        p.AjouteVraiChamps(std::move(q));
                    } else {
                        auto q = New<TvultarVarClef>();
                        q->FTitre.Add(QStringLiteral("Foyer"));
                        p.AjouteVraiChamps(std::move(q));
                    }
                    p.AjouteVraiChamps(etudeessai::Ferme(QStringLiteral("Fume"), 1,
                                                         {QStringLiteral("Oui"), QStringLiteral("Non")}));
                    if (forme.programme) {
                        auto q = New<TvultarProg>();
                        q->FTitre.Add(QStringLiteral("Programme"));
                        p.AjouteVraiChamps(std::move(q));
                    }
                    p.AjouteVraiChamps(etudeessai::Ferme(QStringLiteral("Mois"), 1,
                                                         RapideLibelles(12, QStringLiteral("M"))));
                },
                version);
            ScriptedMessageBoxes boites;
            boites.Answer(IDYES).Answer(IDYES);
            TSaisieRapide ecran;
            PiloteModal pilote;
            QStringList identifiants; // as the grid shows them
            pilote.Puis([&](QDialog&) {
                TMonInplaceEdit* editeur = ecran.SG1->Editeur();
                for (const QString& touches : {QStringLiteral("211"), QStringLiteral("107")}) {
                    EXPECT_EQ(ecran.Regles()->Ligne, 1) << "the row of Fume";
                    EXPECT_FALSE(editeur->isReadOnly());
                    identifiants << ecran.SG1->item(0, 2)->text();
                    // Passed, the row shows what fills it.
                    EXPECT_FALSE(identifiants.last().isEmpty());
                    for (QChar c : touches)
                        QTest::keyClick(editeur, Qt::Key(Qt::Key_0 + c.digitValue()), Qt::KeypadModifier);
                }
                ecran.reject();
            });
            ecran.Execute(nullptr, donnees);
            EXPECT_EQ(pilote.Restantes(), 0);
            EXPECT_EQ(boites.Texts().size(), 2) << boites.Texts().join(u'|').toStdString();

            TvultarParam param;
            param.SetNom(ChangeFileExt(donnees, QString()));
            param.SetEstOuvert(true);
            QList<qint32> largeurs;
            for (qint32 q = 1; q <= param.GetNBChamps(); ++q)
                largeurs << qint32(param.GetQuestion(q)->GetTailleQuestion());
            const QList<QList<QByteArray>> fiches = CellulesParLayout(donnees, largeurs, version > 22);
            ASSERT_EQ(fiches.size(), 2);
            const qint32 fume = 1, mois = forme.programme ? 3 : 2;
            const int attendus[2][2] = {{2, 11}, {1, 7}};
            for (int r = 0; r < 2; ++r) {
                SCOPED_TRACE(r + 1);
                // A single closed answer's status byte is its code.
                EXPECT_EQ(quint8(fiches[r][fume].at(0)), attendus[r][0]);
                EXPECT_EQ(quint8(fiches[r][mois].at(0)), attendus[r][1]);
                if (forme.identifiant) {
                    const QByteArray guid = fiches[r][0].mid(1, 16);
                    EXPECT_NE(guid, QByteArray(16, '\0'));
                    // Its three first parts little-endian, as the record holds them.
                    const auto* o = reinterpret_cast<const uchar*>(guid.constData());
                    const QUuid lu(qFromLittleEndian<quint32>(o), qFromLittleEndian<quint16>(o + 4),
                                   qFromLittleEndian<quint16>(o + 6), o[8], o[9], o[10], o[11], o[12], o[13],
                                   o[14], o[15]);
                    EXPECT_EQ(lu.toString(QUuid::WithBraces).toUpper().toStdString(),
                              identifiants.value(r).toStdString());
                }
            }
        }
    }
}
