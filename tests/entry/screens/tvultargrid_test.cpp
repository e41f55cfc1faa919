// The data sheet on real data files made by the engine: its dimensions, the
// write-back of typed values, the cells it draws and the error navigation.
#include "../shell/etudedemo.h"

#include "entry/screens/tvultargrid.h"
#include "platform/beeper.h"
#include "platform/scripteddialogs.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tfluxsaisie.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A data file stream whose writes all fail.
class FluxFeuilleEnEchec : public TFluxSaisie
{
public:
    using TFluxSaisie::TFluxSaisie;
    qint64 Write(const void*, qint64) override { return 0; }
};

class FeuilleDonnees : public ::testing::Test
{
protected:
    // The demo study with `individus` respondents: respondent r is 30 + r
    // years old, and respondent 3 is 5, below the question's minimum.
    QString Etude(qint32 individus)
    {
        const QString nom = etudedemo::Ecrit(dir.path());
        Stocke(nom, individus, [](TvultarParam& p, qint32 r) {
            p.GetQuestion(1)->SetEditText(QString::number(2 - r % 2));
            p.GetQuestion(2)->SetEditText(QString::number(r == 3 ? 5 : 30 + r));
        });
        return nom + QStringLiteral(".S001");
    }
    static void Stocke(const QString& nom, qint32 individus,
                       const std::function<void(TvultarParam&, qint32)>& remplit)
    {
        TvultarParam param;
        TvultarSaisie saisie;
        param.SetNom(nom);
        param.SetEstOuvert(true);
        saisie.SetParam(&param);
        saisie.SetExtension(etudedemo::CodeDonnees);
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        for (qint32 r = 1; r <= individus; ++r) {
            param.RAZTotal();
            remplit(param, r);
            saisie.Enregistrer(0);
        }
    }
    qint32 Compte(const QString& donnees)
    {
        TvultarParam param;
        TvultarSaisie saisie;
        param.SetNom(ChangeFileExt(donnees, QString()));
        param.SetEstOuvert(true);
        saisie.SetParam(&param);
        saisie.SetExtension(ExtractFileExt(donnees).mid(1));
        return saisie.NombreIndividu();
    }
    QStringList Textes(const QString& donnees, qint32 r, const QList<qint32>& questions)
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
        QStringList textes;
        for (qint32 q : questions)
            textes << param.GetQuestion(q)->GetAsString();
        return textes;
    }

    static QByteArray Octets(const QString& fichier)
    {
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A weighting file giving the three respondents of Etude(3) 1.5, 0.25
    // and 2; empty when it could not be written.
    QString Poids()
    {
        const QString poids = dir.filePath(QStringLiteral("poids.txt"));
        QFile f(poids);
        if (!f.open(QIODevice::WriteOnly) || f.write("1,5\r\n0,25\r\n2\r\n") != 14)
            return QString();
        return poids;
    }

    QTemporaryDir dir;
    ScriptedMessageBoxes boites;
};

} // namespace

TEST_F(FeuilleDonnees, BindingGivesOneLinePerRespondentAndOneColumnPerScreen)
{
    const QString donnees = Etude(10);
    TVultarGrid g;
    EXPECT_EQ(g.RowCount(), 1);
    g.SetFichierVultar(donnees);
    EXPECT_EQ(g.NbIndividu(), 10);
    EXPECT_EQ(g.NbQuestion(), 12);
    EXPECT_EQ(g.RowCount(), 11);
    EXPECT_EQ(g.ColCount(), 13);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.ContenuCellule(1, 0).Texte, QStringLiteral("Vous êtes :"));
    EXPECT_EQ(g.ContenuCellule(0, 4).Texte, QStringLiteral("4"));
    EXPECT_EQ(g.ContenuCellule(1, 2).Texte, QStringLiteral("Une femme"));
    EXPECT_EQ(g.ContenuCellule(2, 1).Texte, QStringLiteral("31"));

    // Transposed: screens as lines, respondents as columns.
    g.SetInverse(true);
    EXPECT_EQ(g.RowCount(), 13);
    EXPECT_EQ(g.ColCount(), 11);
    EXPECT_EQ(g.ContenuCellule(2, 1).Texte, QStringLiteral("Une femme"));
    EXPECT_EQ(g.ContenuCellule(0, 1).Texte, QStringLiteral("Vous êtes :"));
    EXPECT_TRUE(g.ContenuCellule(4, 0).Centre);

    // An empty name unbinds.
    g.SetFichierVultar(QString());
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.NbQuestion(), 0);
    EXPECT_EQ(g.GetEditText(1, 1), QStringLiteral("???"));
}

TEST_F(FeuilleDonnees, EmptyLineAppendsARespondentOnlyForAValue)
{
    const QString donnees = Etude(10);
    TVultarGrid g;
    g.SetColVide(true);
    g.SetFichierVultar(donnees);
    g.SetEdit(true);
    ASSERT_EQ(g.RowCount(), 12);
    EXPECT_TRUE(g.ContenuCellule(2, 11).Texte.isEmpty());

    g.SetEditText(11, 11, QStringLiteral("   "));
    EXPECT_EQ(Compte(donnees), 10);
    EXPECT_EQ(g.RowCount(), 12);

    g.EnrMod = true;
    g.SetEditText(11, 11, QStringLiteral("Paris"));
    EXPECT_EQ(Compte(donnees), 11);
    EXPECT_EQ(g.RowCount(), 13);
    EXPECT_EQ(Textes(donnees, 11, {11}), QStringList{QStringLiteral("Paris")});
    EXPECT_EQ(Textes(donnees, 10, {2}), QStringList{QStringLiteral("40")});
}

TEST_F(FeuilleDonnees, TheEditorWritesTheCellItLeaves)
{
    const QString donnees = Etude(3);
    TVultarGrid g;
    g.resize(800, 400);
    g.show();
    g.SetFichierVultar(donnees);
    g.SetEdit(true);
    g.SelectCell(2, 2);
    QLineEdit* editeur = g.Editeur();
    ASSERT_FALSE(editeur->isHidden());
    EXPECT_EQ(editeur->text(), QStringLiteral("32"));

    // Without write-back the typed value stays in the answers only.
    editeur->setFocus();
    editeur->selectAll();
    QTest::keyClicks(editeur, QStringLiteral("44"));
    QTest::keyClick(editeur, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(Textes(donnees, 2, {2}), QStringList{QStringLiteral("32")});

    g.EnrMod = true;
    editeur->selectAll();
    QTest::keyClicks(editeur, QStringLiteral("45"));
    QTest::keyClick(editeur, Qt::Key_Up);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(Textes(donnees, 3, {2}), QStringList{QStringLiteral("45")});
    EXPECT_EQ(Textes(donnees, 1, {2}), QStringList{QStringLiteral("31")});
    EXPECT_EQ(editeur->text(), QStringLiteral("32"));
}

TEST_F(FeuilleDonnees, ATextScreenTakesATypedValueIn254CharacterPieces)
{
    // Question 2 is a text that two linked texts continue on its screen.
    const QString nom = QDir(dir.path()).filePath(QStringLiteral("LIENS"));
    {
        TvultarParam p;
        p.SetNom(nom);
        p.AjouteVraiChamps(etudedemo::Ferme(QStringLiteral("Vous êtes :"), 1,
                                            {QStringLiteral("Un homme"), QStringLiteral("Une femme")}));
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Commentaire"), 254));
        for (int i = 0; i < 2; ++i)
            p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("{LINK}"), 254));
        p.sauvegarde(etudedemo::Version);
        TvultarParam ouvert;
        TvultarSaisie saisie;
        ouvert.SetNom(nom);
        ouvert.SetEstOuvert(true);
        saisie.SetParam(&ouvert);
        saisie.SetExtension(etudedemo::CodeDonnees);
        saisie.Fabrique();
    }
    Stocke(nom, 1, [](TvultarParam& p, qint32) { p.GetQuestion(1)->SetEditText(QStringLiteral("1")); });
    const QString donnees = nom + QStringLiteral(".S001");
    TVultarGrid g;
    g.SetFichierVultar(donnees);
    g.SetEdit(true);
    ASSERT_EQ(g.NbQuestion(), 2);
    g.EnrMod = true;
    const QString valeur = QString(254, u'a') + QString(254, u'b') + QString(92, u'c');
    g.SetEditText(2, 1, valeur);
    const QStringList textes = Textes(donnees, 1, {2, 3, 4});
    ASSERT_EQ(textes.size(), 3);
    EXPECT_EQ(textes[0], QString(254, u'a'));
    EXPECT_EQ(textes[1], QString(254, u'b'));
    EXPECT_EQ(textes[2], QString(92, u'c'));
    // The screen shows and edits its three texts joined.
    EXPECT_EQ(g.ContenuCellule(2, 1).Texte, valeur);
    EXPECT_EQ(g.GetEditText(2, 1), valeur);
}

TEST_F(FeuilleDonnees, WeightingColumnShowsEachCoefficient)
{
    const QString donnees = Etude(3);
    const QString poids = Poids();
    ASSERT_FALSE(poids.isEmpty());
    TVultarGrid g;
    g.SetFichierVultar(donnees);
    g.SetRedressement(poids);
    ASSERT_EQ(g.ColCount(), 14);
    EXPECT_EQ(g.ContenuCellule(13, 0).Texte, QStringLiteral("Redressement"));
    EXPECT_EQ(g.ContenuCellule(13, 1).Texte, QStringLiteral("1,500000"));
    EXPECT_EQ(g.ContenuCellule(13, 2).Texte, QStringLiteral("0,250000"));
    EXPECT_EQ(g.ContenuCellule(13, 3).Texte, QStringLiteral("2,000000"));
}

// Typed in the weighting column, of a stored respondent or of the new
// line, a value is answered with why, and the data file is left as it was.
TEST_F(FeuilleDonnees, TheWeightingColumnTakesNoTypingAndSaysWhy)
{
    const QString donnees = Etude(3);
    const QString poids = Poids();
    ASSERT_FALSE(poids.isEmpty());
    TVultarGrid g;
    g.resize(900, 400);
    g.show();
    g.SetColVide(true);
    g.SetFichierVultar(donnees);
    g.SetRedressement(poids);
    g.SetEdit(true);
    g.EnrMod = true;
    ASSERT_EQ(g.ColCount(), 14);
    QLineEdit* editeur = g.Editeur();
    for (qint32 ligne : {2, 4}) {
        SCOPED_TRACE(ligne);
        const QByteArray avant = Octets(donnees);
        const auto deja = boites.Texts().size();
        g.SelectCell(13, ligne);
        editeur->setFocus();
        QTest::keyClicks(editeur, QStringLiteral("7"));
        QTest::keyClick(editeur, Qt::Key_Up);
        ASSERT_EQ(boites.Texts().size(), deja + 1) << boites.Texts().join(u'|').toStdString();
        EXPECT_TRUE(boites.Texts().last().startsWith(QStringLiteral("La colonne Redressement")))
            << boites.Texts().last().toStdString();
        EXPECT_EQ(Octets(donnees), avant);
        EXPECT_EQ(Compte(donnees), 3);
    }
    EXPECT_EQ(g.ContenuCellule(13, 2).Texte, QStringLiteral("0,250000"));
}

TEST_F(FeuilleDonnees, QuestionsInErrorAreMarkedAndReached)
{
    const QString donnees = Etude(3);
    TVultarGrid g;
    g.SetFichierVultar(donnees);
    // Respondent 3's age lies below the question's minimum.
    g.SelectCell(1, 3);
    const TVultarGrid::TContenu erreur = g.ContenuCellule(2, 3);
    EXPECT_EQ(erreur.Texte, QStringLiteral("?"));
    EXPECT_EQ(erreur.Couleur, clRed);
    g.SelectCell(2, 3);
    EXPECT_EQ(g.ContenuCellule(2, 3).Couleur, clYellow);

    g.SelectCell(1, 3);
    EXPECT_EQ(g.Erreur_Suivante(), 2);
    EXPECT_EQ(g.Premiere_erreur(), 2);
    EXPECT_EQ(g.Erreur_Precedente(), -1);
    g.Vat_A_Question(12);
    EXPECT_EQ(g.Col(), 12);
    EXPECT_EQ(g.Erreur_Suivante(), -1);
    EXPECT_EQ(g.Erreur_Precedente(), 2);
    // A respondent without errors.
    g.SelectCell(1, 1);
    EXPECT_EQ(g.Premiere_erreur(), -1);
}

TEST_F(FeuilleDonnees, DrawingLeavesTheCurrentRespondentInPlace)
{
    const QString donnees = Etude(3);
    TVultarGrid g;
    g.resize(600, 300);
    g.SetFichierVultar(donnees);
    g.Saisie()->SetIndividu(2);
    QImage image(600, 300, QImage::Format_ARGB32);
    g.render(&image);
    EXPECT_EQ(g.Saisie()->Individu(), 2);
    EXPECT_EQ(g.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("32"));
}

TEST_F(FeuilleDonnees, AFailedWriteBackIsReportedAndLeavesTheFileAsItWas)
{
    const QString donnees = Etude(3);
    QFile fichier(donnees);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray avant = fichier.readAll();
    fichier.close();
    TvultarSaisie::SetFabriqueFlux(
        [](std::unique_ptr<TFileStream> f) { return std::make_unique<FluxFeuilleEnEchec>(std::move(f)); });
    {
        TVultarGrid g;
        g.SetFichierVultar(donnees);
        g.SetEdit(true);
        g.EnrMod = true;
        boites.Answer(IDOK);
        g.SetEditText(2, 2, QStringLiteral("50"));
    }
    TvultarSaisie::SetFabriqueFlux({});
    EXPECT_EQ(boites.Texts(), QStringList{QStringLiteral("Problème lors de l'écriture sur le disque")});
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), avant);
}

TEST_F(FeuilleDonnees, EnteringARespondentHandsTheOwnerTheDataFileOnThatRespondent)
{
    const QString donnees = Etude(2);
    TVultarGrid g;
    g.SetColVide(true);
    g.SetFichierVultar(donnees);
    QList<qint32> vus;
    int fins = 0;
    g.OnSaisie = [&](TVultarGrid*, TvultarSaisie* s) {
        vus << s->Individu();
        EXPECT_FALSE(s->ReadOnly());
        // On the empty line the owner stores a new respondent.
        if (vus.size() == 2) {
            EXPECT_TRUE(s->Param()->GetQuestion(2)->GetAsString().isEmpty());
            s->Param()->GetQuestion(2)->SetEditText(QStringLiteral("60"));
            s->Enregistrer(0);
        }
    };
    g.FinSaisie = [&] { ++fins; };
    g.SelectCell(1, 2);
    g.Saisir();
    g.SelectCell(1, 3);
    g.Saisir();
    ASSERT_EQ(vus.size(), 2);
    EXPECT_EQ(vus[0], 2);
    EXPECT_EQ(fins, 2);
    EXPECT_EQ(Compte(donnees), 3);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_TRUE(g.Saisie()->ReadOnly());
    EXPECT_EQ(Textes(donnees, 3, {2}), QStringList{QStringLiteral("60")});
}

TEST_F(FeuilleDonnees, ClickingAnotherRespondentReportsTheMove)
{
    const QString donnees = Etude(3);
    TVultarGrid2 g;
    g.resize(800, 400);
    g.show();
    g.SetColVide(true);
    g.SetFichierVultar(donnees);
    QList<QPair<qint32, qint32>> reels, bruts;
    int changements = 0;
    g.OnChangeIndiv = [&] { ++changements; };
    g.OnChangeIndiv2 = [&](TVultarGrid2*, qint32 de, qint32 a) { reels << qMakePair(de, a); };
    g.OnChangeIndiv3 = [&](TVultarGrid2*, qint32 de, qint32 a) { bruts << qMakePair(de, a); };
    const auto clique = [&](qint32 col, qint32 ligne) {
        const TRect r = g.CellRect(col, ligne);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    };
    clique(3, 2);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.Row(), 2);
    clique(4, 2); // same respondent
    clique(2, 4); // the empty line: no respondent there
    EXPECT_EQ(changements, 2);
    EXPECT_EQ(reels, (QList<QPair<qint32, qint32>>{{1, 2}, {2, -1}}));
    EXPECT_EQ(bruts, (QList<QPair<qint32, qint32>>{{1, 2}, {2, 4}}));
    // The headers are not selectable.
    clique(0, 3);
    EXPECT_EQ(g.Row(), 4);
    // A veto keeps the cell.
    g.OnSelectCell = [](qint32, qint32, bool& accepte) { accepte = false; };
    clique(2, 1);
    EXPECT_EQ(g.Row(), 4);
}

// As in every grid the operator knows: typing over a cell replaces its
// value, and a number out of the question's range is refused before it
// reaches the record.
TEST_F(FeuilleDonnees, TypingReplacesTheCellAndAnOutOfRangeNumberIsRefused)
{
    const QString donnees = Etude(2);
    TVultarGrid g;
    g.resize(800, 400);
    g.show();
    g.SetFichierVultar(donnees);
    g.SetEdit(true);
    g.EnrMod = true;
    g.SelectCell(2, 2);
    QLineEdit* editeur = g.Editeur();
    ASSERT_EQ(editeur->text(), QStringLiteral("32"));
    editeur->setFocus();
    QTest::keyClicks(editeur, QStringLiteral("35"));
    QTest::keyClick(editeur, Qt::Key_Up);
    EXPECT_EQ(Textes(donnees, 2, {2}), QStringList{QStringLiteral("35")});
    EXPECT_TRUE(boites.Texts().isEmpty());

    // The age goes from 15 to 99.
    g.SelectCell(2, 2);
    QTest::keyClicks(editeur, QStringLiteral("300"));
    QTest::keyClick(editeur, Qt::Key_Up);
    EXPECT_EQ(boites.Texts(), QStringList{QStringLiteral("Supérieur au nombre maximum (99)")});
    EXPECT_EQ(Textes(donnees, 2, {2}), QStringList{QStringLiteral("35")});
    g.SelectCell(2, 2);
    QTest::keyClicks(editeur, QStringLiteral("3"));
    QTest::keyClick(editeur, Qt::Key_Up);
    EXPECT_EQ(boites.Texts().value(1), QStringLiteral("Inférieur au nombre minimum (15)"));
    EXPECT_EQ(Textes(donnees, 2, {2}), QStringList{QStringLiteral("35")});
}

// Blanks typed over an answer empty the cell, as in the main window, where a
// blank answer is no answer: a time of blanks used to be stored as an
// answered 00:00:00, below its question's minimum.
TEST_F(FeuilleDonnees, BlanksTypedOverAnAnswerStoreNoAnswer)
{
    const QString nom = etudedemo::Ecrit(dir.path());
    Stocke(nom, 2, [](TvultarParam& p, qint32) {
        p.GetQuestion(1)->SetString(QStringLiteral("Un homme"));
        p.GetQuestion(2)->SetString(QStringLiteral("40"));
        p.GetQuestion(9)->SetString(QStringLiteral("14/07/1980"));
        p.GetQuestion(10)->SetString(QStringLiteral("10:30:00"));
    });
    const QString donnees = nom + QStringLiteral(".S001");
    TVultarGrid g;
    g.resize(800, 400);
    g.show();
    g.SetColVide(true);
    g.SetFichierVultar(donnees);
    g.SetEdit(true);
    g.EnrMod = true;
    QLineEdit* editeur = g.Editeur();
    for (const qint32 colonne : {2, 9, 10}) {
        for (const char* blancs : {" ", "   "}) {
            SCOPED_TRACE(testing::Message() << "column " << colonne << ", \"" << blancs << "\"");
            g.SelectCell(colonne, 2);
            editeur->setFocus();
            editeur->selectAll();
            QTest::keyClicks(editeur, QString::fromUtf8(blancs));
            QTest::keyClick(editeur, Qt::Key_Up);
            TvultarParam param;
            TvultarSaisie saisie;
            param.SetNom(nom);
            param.SetEstOuvert(true);
            saisie.SetParam(&param);
            saisie.SetExtension(etudedemo::CodeDonnees);
            saisie.SetReadOnly(true);
            saisie.SetOuvert(true);
            saisie.SetIndividu(2);
            EXPECT_NE(param.GetQuestion(colonne)->TypeRep, 1) << "stored as answered";
            EXPECT_EQ(param.GetQuestion(colonne)->GetAsString(), QString());
            EXPECT_EQ(Compte(donnees), 2);
        }
    }
    EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(u'|').toStdString();
}

// The sheet refuses the dates and times the main window refuses, with its
// message, and a refused value leaves the stored respondent's bytes and the
// cell as they were (they used to be stored: "31/02/2024" as an answered
// date of -1, "60" as 60:00:00, a month of 13 wiping the answer). Date of
// birth from 01/01/1900 to 31/12/2011, start of the interview from 08:00 to
// 20:00.
TEST_F(FeuilleDonnees, ImpossibleDatesAndTimesOutOfBoundsAreRefusedAndStoreNothing)
{
    const QString nom = etudedemo::Ecrit(dir.path());
    Stocke(nom, 2, [](TvultarParam& p, qint32) {
        p.GetQuestion(1)->SetString(QStringLiteral("Un homme"));
        p.GetQuestion(9)->SetString(QStringLiteral("14/07/1980"));
        p.GetQuestion(10)->SetString(QStringLiteral("10:30:00"));
    });
    const QString donnees = nom + QStringLiteral(".S001");
    struct Cas
    {
        qint32 colonne;
        const char* valeur;
        const char* message; // nullptr: any refusal
    };
    // What is no date is refused naming the forms the question takes; a
    // day that does not exist, typed in the form, is named.
    const char* const incorrecte = "Date incorrecte : tapez-la sous la forme JJ/MM/AAAA ou JJMMAAAA, par "
                                   "exemple 15/03/1990 ou 15031990.";
    const Cas cas[] = {
        {9, "31/02/2024", "Date incorrecte : le 31/02/2024 n'existe pas."},
        {9, "29/02/2021", "Date incorrecte : le 29/02/2021 n'existe pas."},
        {9, "31/04/2000", "Date incorrecte : le 31/04/2000 n'existe pas."},
        {9, "15/13/2010", incorrecte},
        {9, "15/00/2010", incorrecte},
        {9, "abc", incorrecte},
        {9, "1503199", incorrecte},
        {9, "31/12/1899", "Date inférieure à la date minimum (01/01/1900)"},
        {9, "01/01/2012", "Date supérieure à la date maximum (31/12/2011)"},
        {10, "21:00:00", "Heure supérieure à l'heure maximum (20:00:00)"},
        {10, "07:59:59", "Heure inférieure à l'heure minimum (08:00:00)"},
        {10, "60", nullptr},
        {10, "2561", nullptr},
        {2, "25,5", "Veuillez entrer une valeur entière."},
    };
    TVultarGrid g;
    g.resize(800, 400);
    g.show();
    g.SetColVide(true);
    g.SetFichierVultar(donnees);
    g.SetEdit(true);
    g.EnrMod = true;
    QLineEdit* editeur = g.Editeur();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        for (qint32 ligne : {2, 3}) {
            SCOPED_TRACE(ligne == 3 ? "new respondent line" : "stored respondent");
            const QByteArray avant = Octets(donnees);
            const auto deja = boites.Texts().size();
            g.SelectCell(c.colonne, ligne);
            const QString cellule = editeur->text();
            editeur->setFocus();
            editeur->selectAll();
            QTest::keyClicks(editeur, QString::fromUtf8(c.valeur));
            QTest::keyClick(editeur, Qt::Key_Up);
            ASSERT_EQ(boites.Texts().size(), deja + 1);
            if (c.message != nullptr) {
                EXPECT_EQ(boites.Texts().last(), QString::fromUtf8(c.message));
            }
            EXPECT_EQ(Octets(donnees), avant);
            EXPECT_EQ(Compte(donnees), 2);
            g.SelectCell(c.colonne, ligne);
            EXPECT_EQ(editeur->text(), cellule);
        }
    }
    // What every mode accepts is stored.
    const auto deja = boites.Texts().size();
    g.SetEditText(9, 2, QStringLiteral("29/02/2008"));
    g.SetEditText(10, 2, QStringLiteral("19:59:00"));
    EXPECT_EQ(boites.Texts().size(), deja) << boites.Texts().join(u'|').toStdString();
    g.SelectCell(9, 2);
    EXPECT_EQ(editeur->text(), QStringLiteral("29/02/2008"));
    g.SelectCell(10, 2);
    EXPECT_EQ(editeur->text(), QStringLiteral("19:59:00"));
    // A date typed as the digits alone of its form.
    g.SelectCell(9, 2);
    editeur->setFocus();
    editeur->selectAll();
    QTest::keyClicks(editeur, QStringLiteral("15031990"));
    QTest::keyClick(editeur, Qt::Key_Up);
    EXPECT_EQ(boites.Texts().size(), deja) << boites.Texts().join(u'|').toStdString();
    g.SelectCell(9, 2);
    EXPECT_EQ(editeur->text(), QStringLiteral("15/03/1990"));
}

// A computed question's answer comes from its formula: its cell shows the
// value (never the formula, even with the edit texts shown) and refuses
// typing, saying why; the data file is left as it was.
TEST_F(FeuilleDonnees, AComputedCellIsReadOnlyAndShowsItsValue)
{
    const QString nom = etudedemo::Ecrit(dir.path());
    Stocke(nom, 2, [](TvultarParam& p, qint32 r) {
        p.GetQuestion(6)->SetString(QStringLiteral("2"));
        p.GetQuestion(7)->SetString(QString::number(80 + 4 * r));
        p.SetFaitCalcul(true);
        p.Calcul(8);
    });
    const QString donnees = nom + QStringLiteral(".S001");
    // The value as a number: the sheet and the reader may give it different
    // decimals.
    const auto nombre = [](const QString& t) {
        bool ok = false;
        const double v = t.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? v : -1.0;
    };
    ASSERT_EQ(nombre(Textes(donnees, 2, {8}).value(0)), 22.0);
    QFile fichier(donnees);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray avant = fichier.readAll();
    fichier.close();

    TVultarGrid g;
    g.resize(1200, 400);
    g.show();
    g.SetFichierVultar(donnees);
    g.SetEdit(true);
    g.EnrMod = true;
    QLineEdit* editeur = g.Editeur();
    for (const bool textesReponses : {true, false}) {
        SCOPED_TRACE(textesReponses ? "réponses" : "textes d'édition");
        g.SetReponseText(textesReponses);
        g.SelectCell(8, 1);
        EXPECT_EQ(nombre(g.ContenuCellule(8, 2).Texte), 22.0);
        EXPECT_EQ(nombre(g.GetEditText(8, 1)), 21.0);
        ASSERT_FALSE(editeur->isHidden());
        g.SelectCell(8, 2);
        const QString valeur = editeur->text();
        EXPECT_EQ(nombre(valeur), 22.0);
        EXPECT_TRUE(editeur->isReadOnly());
        editeur->setFocus();
        // The first key says why (once for the cell), the next one beeps.
        QTest::keyClicks(editeur, QStringLiteral("99"));
        QTest::keyClick(editeur, Qt::Key_Backspace);
        EXPECT_EQ(editeur->text(), valeur);
        QTest::keyClick(editeur, Qt::Key_Up);
        EXPECT_EQ(g.Row(), 1);
        g.ValideEditeur();
        // The cells around still take typing.
        g.SelectCell(7, 1);
        EXPECT_FALSE(editeur->isReadOnly());
    }
    const QString calculee =
        QStringLiteral("La question Q8 est calculée : sa formule en donne la valeur, qui ne se tape pas.");
    EXPECT_EQ(boites.Texts(), (QStringList{calculee, calculee}));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), avant);
}

// A respondent written back computes its computed questions again: one whose
// formula data entry refuses stays empty, and the operator is told why once,
// not at every cell written.
TEST_F(FeuilleDonnees, ARefusedFormulaLeavesItsCellEmptyAndIsToldOnce)
{
    const QString nom = etudedemo::Ecrit(dir.path());
    {
        TvultarParam p;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        dynamic_cast<TvultarCalcul&>(*p.GetQuestion(8)).SetFormule(QStringLiteral("V7/(V6*V6)+V40"));
        p.sauvegarde(etudedemo::Version);
    }
    Stocke(nom, 2, [](TvultarParam& p, qint32 r) {
        p.GetQuestion(6)->SetString(QStringLiteral("2"));
        p.GetQuestion(7)->SetString(QString::number(80 + 4 * r));
    });
    const QString donnees = nom + QStringLiteral(".S001");
    TVultarGrid g;
    g.resize(1200, 400);
    g.show();
    g.SetFichierVultar(donnees);
    g.SetEdit(true);
    g.EnrMod = true;
    QLineEdit* editeur = g.Editeur();
    g.SelectCell(7, 1);
    editeur->setFocus();
    editeur->selectAll();
    QTest::keyClicks(editeur, QStringLiteral("90"));
    QTest::keyClick(editeur, Qt::Key_Down);
    ASSERT_EQ(g.Row(), 2);
    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral("La formule \"V7/(V6*V6)+V40\" de la question 8 n'est "
                                         "pas calculée : la question 40 n'existe pas")});
    editeur->selectAll();
    QTest::keyClicks(editeur, QStringLiteral("91"));
    QTest::keyClick(editeur, Qt::Key_Up);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(boites.Texts().size(), 1);
    EXPECT_EQ(Textes(donnees, 1, {7, 8}), (QStringList{QStringLiteral("90"), QString()}));
    EXPECT_EQ(Textes(donnees, 2, {7, 8}), (QStringList{QStringLiteral("91"), QString()}));
    EXPECT_EQ(g.ContenuCellule(8, 1).Texte.trimmed(), QString());
}

// A text typed in the sheet is held as the main window holds it: a screen of
// linked texts of 20, 20 and 30 characters spreads a value over its
// questions by their widths (pieces of 254 would give the first question
// more than it keeps, losing the rest), and the cell's editor refuses, with
// a beep, what goes past the screen's widths.
TEST_F(FeuilleDonnees, ATextScreenTakesWhatItsQuestionsHoldAndRefusesTheRest)
{
    const QString nom = QDir(dir.path()).filePath(QStringLiteral("ADRESSE"));
    {
        TvultarParam p;
        p.SetNom(nom);
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Rue"), 20));
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Adresse"), 20));
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("{LINK}"), 20));
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("{LINK}"), 30));
        p.sauvegarde(etudedemo::Version);
        TvultarParam ouvert;
        TvultarSaisie saisie;
        ouvert.SetNom(nom);
        ouvert.SetEstOuvert(true);
        saisie.SetParam(&ouvert);
        saisie.SetExtension(etudedemo::CodeDonnees);
        saisie.Fabrique();
    }
    Stocke(nom, 1, [](TvultarParam& p, qint32) { p.GetQuestion(1)->SetEditText(QStringLiteral("x")); });
    const QString donnees = nom + QStringLiteral(".S001");
    TVultarGrid g;
    g.resize(600, 300);
    g.SetFichierVultar(donnees);
    g.SetEdit(true);
    ASSERT_EQ(g.NbQuestion(), 2);
    g.EnrMod = true;
    const QString valeur = QStringLiteral("Rue du port de Brest 2 bis, escalier B, 29200 Brest");
    ASSERT_EQ(valeur.size(), 51);
    g.SetEditText(2, 1, valeur);
    EXPECT_EQ(Textes(donnees, 1, {2, 3, 4}),
              (QStringList{valeur.left(20), valeur.mid(20, 20), valeur.mid(40)}));

    // The editor of a one-question screen takes its 20 characters.
    g.SelectCell(1, 1);
    QLineEdit* editeur = g.findChild<QLineEdit*>(QStringLiteral("EditeurGrille"));
    ASSERT_NE(editeur, nullptr);
    editeur->selectAll();
    ScopedBeepCounter bips;
    QTest::keyClicks(editeur, QStringLiteral("Rue du port de Brest 2 bis"));
    EXPECT_EQ(editeur->text(), QStringLiteral("Rue du port de Brest"));
    EXPECT_EQ(bips.Count(), 6);
    // The linked screen's editor takes 20 + 20 + 30.
    g.SelectCell(2, 1);
    EXPECT_EQ(editeur->maxLength(), 70);
}

namespace {

// The demo's closed questions: 1 of one answer among two labels, 5 of
// several among five.
class FeuilleFermees : public FeuilleDonnees
{
};

} // namespace

// A closed cell takes a code or a label, codes between "/" for a question
// of several answers, "?" or nothing; anything else is refused
// with its message and the record keeps the answer it held (a typo used to
// erase it, stored without a word).
TEST_F(FeuilleFermees, UneReponseQueLaQuestionNePrendPasEstRefuseeEtLaFicheGardeLaSienne)
{
    struct Cas
    {
        qint32 question;
        const char* tape;
        bool refuse;
        const char* stocke; // what the record holds afterwards
    };
    const Cas cas[] = {
        {1, "2Remarque", true, "Une femme"},
        {1, "3", true, "Une femme"},
        {1, "Un homme", false, "Un homme"},
        {1, "2", false, "Une femme"},
        {1, "", false, ""},
        {5, "1/9", true, "Train/Vélo"},
        {5, "Bus", true, "Train/Vélo"},
        {5, "1/2", false, "Voiture/Bus ou tramway"},
        {5, "Voiture/Train", true, "Train/Vélo"},
    };
    const QString donnees = Etude(1);
    for (const Cas& c : cas) {
        SCOPED_TRACE(
            QStringLiteral("Q%1 « %2 »").arg(c.question).arg(QString::fromUtf8(c.tape)).toStdString());
        // The record before the value is typed.
        {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(ChangeFileExt(donnees, QString()));
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(etudedemo::CodeDonnees);
            s.SetReadOnly(false);
            s.SetOuvert(true);
            s.SetIndividu(1);
            p.GetQuestion(1)->SetString(QStringLiteral("Une femme"));
            p.GetQuestion(5)->SetEditText(QStringLiteral("3/4"));
            s.Enregistrer(1);
        }
        ScriptedMessageBoxes boites;
        TVultarGrid g;
        g.SetFichierVultar(donnees);
        g.SetEdit(true);
        g.EnrMod = true;
        EXPECT_EQ(g.SetEditText(c.question, 1, QString::fromUtf8(c.tape)), !c.refuse);
        EXPECT_EQ(boites.Log().size(), c.refuse ? 1 : 0) << boites.Texts().join(u'|').toStdString();
        if (c.refuse) {
            EXPECT_TRUE(boites.Texts().value(0).startsWith(
                QStringLiteral("« %1 » n'est pas une réponse de la question Q%2 : tapez ")
                    .arg(QString::fromUtf8(c.tape))
                    .arg(c.question)))
                << boites.Texts().value(0).toStdString();
        }
        g.SetFichierVultar(QString());
        // The labels held, in order, whatever the separators around them.
        QStringList tenues;
        for (const QString& l : Textes(donnees, 1, {c.question}).value(0).split(u'/'))
            if (!l.trimmed().isEmpty())
                tenues << l.trimmed();
        EXPECT_EQ(tenues.join(u'/').toStdString(), std::string(c.stocke));
    }
}
