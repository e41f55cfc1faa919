// A study whose document was made after its data file keeps its questions
// whole (here: help lines with a leading blank, which the document would
// trim). The main window reads a question's presentation from the document:
// a kept question must show as the same study's question does when its
// document was made before any data, in both presentations.
#include "fenetresfixture.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

// "Date de la visite", which the clock answers.
std::unique_ptr<TvultarDate> DateDeLHorloge()
{
    auto date = New<TvultarDate>();
    date->FTitre.Add(QStringLiteral("Date de la visite"));
    date->SetMin(19000101);
    date->SetMax(21001231);
    auto reglage = std::make_unique<TStxDate>();
    reglage->DtSys = true;
    date->AjouteStx(0, std::move(reglage));
    return date;
}

// Q1 closed, Q2 a date the clock answers, Q3 a number, Q4 a text of 3 to
// 20 characters that must be answered; an empty data file.
class QuestionsGardees : public FenetresTest, public ::testing::WithParamInterface<bool>
{
protected:
    void Ecrit(bool conserve)
    {
        dossier = Chemin(conserve ? QStringLiteral("gardees") : QStringLiteral("ordinaires"));
        QDir().mkpath(dossier);
        const QString base = QDir(dossier).filePath(QStringLiteral("GARDE"));
        {
            TvultarParam p;
            p.SetNom(base);
            p.SetGereStx(true);
            p.SetFichierStx(true);
            p.AjouteVraiChamps(etudedemo::Ferme(QStringLiteral("Vous êtes :"), 1,
                                                {QStringLiteral("Un homme"), QStringLiteral("Une femme")}));
            p.AjouteVraiChamps(DateDeLHorloge());
            p.AjouteVraiChamps(etudedemo::Nombre(QStringLiteral("Votre note ?"), 0, 10, 0, 2));
            auto ville = etudedemo::Texte(QStringLiteral("Votre ville ?"), 20);
            auto reglageTexte = std::make_unique<TStxQTexte>();
            reglageTexte->Obligatoire = true;
            reglageTexte->Mini = 3;
            ville->AjouteStx(0, std::move(reglageTexte));
            p.AjouteVraiChamps(std::move(ville));
            for (qint32 q = 1; q <= p.NbVraiChamps(); ++q)
                p.GetQuestion(q)->FenAide.Add(QStringLiteral("  Une aide en retrait"));
            p.sauvegarde(21);
        }
        donnees = base + QStringLiteral(".S001");
        {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(base);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(QStringLiteral("S001"));
            ASSERT_TRUE(s.Fabrique());
        }
        TLDVNode document;
        document.SetConserveQuestionsVultar(conserve);
        ASSERT_TRUE(document.LoadVultar(base + QStringLiteral(".P")));
        for (qint32 q = 1; q <= 4; ++q)
            ASSERT_EQ(document.GetObjetDV(document.IndexOfNoVulQuestion(q, nullptr))->ClassName() ==
                          QStringLiteral("TDVQuestionConservee"),
                      conserve)
                << "question " << q;
        ASSERT_TRUE(document.SaveToFile(base + QStringLiteral(".fge"), false, false, dossier));
    }
    void Ouvre()
    {
        fenetre = std::make_unique<TFoPrinc>();
        TFoPrinc& f = *fenetre;
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        f.VisuFiche = false;
        if (GetParam())
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        f.N1024x768Execute();
        QApplication::setActiveWindow(&f);
    }
    QLineEdit* Edit() { return GetParam() ? fenetre->Edit2 : fenetre->Edit1; }
    QStackedWidget* Pages() { return GetParam() ? fenetre->Nb2 : fenetre->Nb; }
    // What the answer area offers for the current question.
    QString Ecran()
    {
        TFoPrinc& f = *fenetre;
        QString d = QStringLiteral("Q%1 page %2").arg(f.Question()).arg(Pages()->currentIndex());
        if (Edit()->isVisible())
            d += QStringLiteral(" saisie «%1»").arg(Edit()->text());
        return d;
    }
    QByteArray Enregistrements() { return Lit(donnees).mid(TvultarSaisie::TailleEntete); }

    QString dossier;
    QString donnees;
    std::unique_ptr<TFoPrinc> fenetre;
};

TEST_P(QuestionsGardees, UneQuestionGardeeEntiereSePresenteCommeLaMeme)
{
    FixedClock horloge(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    ScopedClock portee(horloge);
    QMap<bool, QStringList> ecrans;
    QMap<bool, QByteArray> stockes;
    for (const bool conserve : {false, true}) {
        SCOPED_TRACE(conserve ? "kept whole" : "ordinary elements");
        Ecrit(conserve);
        Ouvre();
        TFoPrinc& f = *fenetre;
        QStringList& vus = ecrans[conserve];
        QTest::keyClicks(GetParam() ? f.SaisieQuali2 : f.SaisieQuali, QStringLiteral("2"));
        ASSERT_EQ(f.Question(), 2);
        vus << Ecran();
        EXPECT_EQ(Edit()->text(), QStringLiteral("01/06/2025")) << "the clock answers the date";
        f.TimeSafe = 0;
        // The date needs no typing: the operator goes on with the arrow.
        QTest::mouseClick(f.ImSuiv, Qt::LeftButton);
        ASSERT_EQ(f.Question(), 3) << Ecran().toStdString();
        vus << Ecran();
        Edit()->setText(QStringLiteral("7"));
        f.TimeSafe = 0;
        QTest::keyClick(Edit(), Qt::Key_Return);
        ASSERT_EQ(f.Question(), 4);
        vus << Ecran();
        // Too short: refused, said, and the question stays.
        const qsizetype avant = boites.Texts().size();
        Edit()->setText(QStringLiteral("Ré"));
        f.TimeSafe = 0;
        QTest::keyClick(Edit(), Qt::Key_Return);
        vus << boites.Texts().mid(avant).join(u'|');
        EXPECT_EQ(vus.last().toStdString(), "Vous devez donnez une réponse d'au moins 3 caractères");
        EXPECT_EQ(f.Question(), 4);
        vus << Ecran();
        boites.Answer(IDYES);
        Edit()->setText(QStringLiteral("Rennes"));
        f.TimeSafe = 0;
        QTest::keyClick(Edit(), Qt::Key_Return);
        EXPECT_EQ(f.Question(), 1) << "the next respondent starts";
        fenetre.reset();
        stockes[conserve] = Enregistrements();
        // One record: the closed answer, the date, the note and the town.
        const QByteArray r = stockes.value(conserve);
        EXPECT_TRUE(r.contains("Rennes")) << r.toHex().toStdString();
    }
    EXPECT_EQ(ecrans.value(true).join(u'\n').toStdString(), ecrans.value(false).join(u'\n').toStdString());
    EXPECT_EQ(stockes.value(true).toHex().toStdString(), stockes.value(false).toHex().toStdString());
}

// A document made before the data file has no element for an identifier
// question, so the questions after it have other numbers in the document
// than in the questionnaire: each must still take its labels and its
// presentation (its information line, the clock's date) from its own
// element. Q1 closed, Q2 an identifier, Q3 closed (Oui, Non), Q4 a date the
// clock answers, Q5 closed (Rouge, Vert, Bleu); the document made, then the
// data file.
TEST_P(QuestionsGardees, UnIdentifiantSansElementNeDecalePasLesQuestionsSuivantes)
{
    FixedClock horloge(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    ScopedClock portee(horloge);
    dossier = Chemin(QStringLiteral("identifiant"));
    QDir().mkpath(dossier);
    const QString base = QDir(dossier).filePath(QStringLiteral("IDENT"));
    {
        TvultarParam p;
        p.SetNom(base);
        p.SetGereStx(true);
        p.SetFichierStx(true);
        p.AjouteVraiChamps(etudedemo::Ferme(QStringLiteral("Vous êtes :"), 1,
                                            {QStringLiteral("Un homme"), QStringLiteral("Une femme")}));
        auto identifiant = New<TVultarGUID>();
        identifiant->FTitre.Add(QStringLiteral("Identifiant"));
        p.AjouteVraiChamps(std::move(identifiant));
        auto jardin = etudedemo::Ferme(QStringLiteral("Avez-vous un jardin ?"), 1,
                                       {QStringLiteral("Oui"), QStringLiteral("Non")});
        jardin->SetInfSt(QStringLiteral("Un potager compte"));
        p.AjouteVraiChamps(std::move(jardin));
        p.AjouteVraiChamps(DateDeLHorloge());
        auto couleur =
            etudedemo::Ferme(QStringLiteral("Votre couleur ?"), 1,
                             {QStringLiteral("Rouge"), QStringLiteral("Vert"), QStringLiteral("Bleu")});
        couleur->SetInfSt(QStringLiteral("Celle que vous préférez"));
        p.AjouteVraiChamps(std::move(couleur));
        p.sauvegarde(23);
    }
    {
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(base + QStringLiteral(".P")));
        ASSERT_EQ(document.GetCountQuestions(), 4) << "the identifier has an element";
        ASSERT_TRUE(document.SaveToFile(base + QStringLiteral(".fge"), false, false, dossier));
    }
    donnees = base + QStringLiteral(".S001");
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(base);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        ASSERT_TRUE(s.Fabrique());
    }
    Ouvre();
    TFoPrinc& f = *fenetre;
    TSaisieQuali* grille = GetParam() ? f.SaisieQuali2 : f.SaisieQuali;
    EXPECT_EQ(grille->LesReponses().join(u'|'), QStringLiteral("Un homme|Une femme"));
    // The identifier, which the program fills itself, is passed over.
    QTest::keyClicks(grille, QStringLiteral("2"));
    ASSERT_EQ(f.Question(), 3) << Ecran().toStdString();
    EXPECT_EQ(grille->LesReponses().join(u'|'), QStringLiteral("Oui|Non"));
    EXPECT_EQ(f.LabelInfo->text(), QStringLiteral("Un potager compte"));
    QTest::keyClicks(grille, QStringLiteral("1"));
    ASSERT_EQ(f.Question(), 4) << Ecran().toStdString();
    EXPECT_EQ(Edit()->text(), QStringLiteral("01/06/2025")) << "the clock answers the date";
    f.TimeSafe = 0;
    QTest::mouseClick(f.ImSuiv, Qt::LeftButton);
    ASSERT_EQ(f.Question(), 5) << Ecran().toStdString();
    EXPECT_EQ(grille->LesReponses().join(u'|'), QStringLiteral("Rouge|Vert|Bleu"));
    EXPECT_EQ(f.LabelInfo->text(), QStringLiteral("Celle que vous préférez"));
    QTest::keyClicks(grille, QStringLiteral("3"));
    EXPECT_EQ(f.Question(), 1) << "the next respondent starts";
    fenetre.reset();
    // The record's cells end it: Q1 (status, count word, the code, four
    // more bytes), the identifier (17 bytes), Q3, the date (status, then
    // YYYYMMDD as a little-endian word), Q5.
    const QByteArray r = Enregistrements();
    const QByteArray cellules = r.right(10 + 17 + 10 + 5 + 10);
    ASSERT_EQ(cellules.size(), 52) << r.toHex().toStdString();
    EXPECT_EQ(quint8(cellules.at(5)), 2) << cellules.toHex().toStdString();
    EXPECT_EQ(quint8(cellules.at(10 + 17 + 5)), 1) << cellules.toHex().toStdString();
    EXPECT_EQ(cellules.mid(10 + 17 + 10, 5).toHex().toStdString(), "01e9ff3401")
        << cellules.toHex().toStdString();
    EXPECT_EQ(quint8(cellules.at(10 + 17 + 10 + 5 + 5)), 3) << cellules.toHex().toStdString();
}

INSTANTIATE_TEST_SUITE_P(DeuxPresentations, QuestionsGardees, ::testing::Values(false, true));

} // namespace
