// A resume point belongs to the data file it was left for: two data files of
// one study (two interviewers') share its ".pre" file, on the real main
// window, in the old record layout and in the stream layout.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/options/pointreprise.h"
#include "entry/shell/tfoprinc.h"
#include "platform/tinifile.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace {

using TRequete = RecordingApplicationControl::TRequest;

class RepriseFichier : public FenetresTest, public ::testing::WithParamInterface<qint32>
{
protected:
    // The demo study in the layout of the test, in folder `dossier`, with
    // three respondents in its data file "S001" and five in "S002".
    void Etude(const QString& dossier = QStringLiteral("etude"))
    {
        QDir().mkpath(Chemin(dossier));
        nom = etudedemo::Ecrit(Chemin(dossier), GetParam());
        {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(nom);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(QStringLiteral("S002"));
            s.Fabrique();
        }
        // More in S002: a point of S001 is one of its respondents too.
        etudedemo::StockeIndividus(nom, 3, QStringLiteral("S001"));
        etudedemo::StockeIndividus(nom, 5, QStringLiteral("S002"));
    }
    QString Donnees(const char* code) const { return nom + QLatin1Char('.') + QString::fromLatin1(code); }
    QString Pre() const { return nom + QStringLiteral(".pre"); }
    QString LitPre(const char* cle) const
    {
        return TIniFile(Pre()).ReadString(QStringLiteral("SAI"), QString::fromLatin1(cle),
                                          QStringLiteral("absent"));
    }
    // A number of section "SAI" as older programs read it.
    qint32 NombrePre(const char* cle) const
    {
        return TIniFile(Pre()).ReadInteger(QStringLiteral("SAI"), QString::fromLatin1(cle), -99);
    }
    void EcritPre(const QList<QPair<const char*, QString>>& cles) const
    {
        TIniFile pre(Pre());
        for (const auto& [cle, valeur] : cles)
            pre.WriteString(QStringLiteral("SAI"), QString::fromLatin1(cle), valeur);
    }
    // Question q of respondent n of data file `code`, read by an engine of
    // its own.
    QString Stocke(const char* code, qint32 n, qint32 q) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QString::fromLatin1(code));
        s.SetOuvert(true);
        s.SetIndividu(n);
        return p.GetQuestion(q)->GetAsString();
    }
    qint32 Nombre(const char* code) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QString::fromLatin1(code));
        s.SetOuvert(true);
        return s.NbIndividus();
    }
    // Opens data file `code`, takes up the respondent offered there with
    // "Poursuivre", checks it is respondent `n` at question `question`,
    // stores it with a new town and checks that it went over its own
    // record and nowhere else, and that the point is gone.
    void ReprendEtStocke(const char* code, qint32 n, qint32 question, qint32 stockes)
    {
        QString texte;
        pilote.Puis([&texte](QDialog& d) {
            texte = d.findChild<QLabel*>(QStringLiteral("LabelTexte"))->text();
            PiloteModal::Clique("Btn1")(d);
        });
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Donnees(code), 0, false, 0));
        EXPECT_EQ(pilote.Vus.join(u','), QStringLiteral("Poursuite"));
        EXPECT_EQ(texte, QStringLiteral(
                             "Ce questionnaire a déjà été partiellement renseigné.\nIndividu %1 du fichier "
                             "DEMO.%2.")
                             .arg(n)
                             .arg(QString::fromLatin1(code)));
        ASSERT_EQ(f.IndiReprise(), n);
        EXPECT_EQ(f.Question(), question);
        f.VisuFiche = false;
        f.Param()->GetQuestion(11)->SetString(QStringLiteral("Nantes"));
        boites.Answer(IDYES);
        f.FinIndividu();
        EXPECT_EQ(f.IndiReprise(), -1);
        EXPECT_EQ(Nombre(code), stockes);
        for (qint32 k = 1; k <= stockes; ++k)
            EXPECT_EQ(Stocke(code, k, 11),
                      k == n ? QStringLiteral("Nantes") : QStringLiteral("Ville %1").arg(k))
                << "respondent " << k;
        // Gone wherever it was kept; the latest point, when another file's,
        // stays as it was.
        const QString latest = LitPre("FICHREP");
        if (latest == QStringLiteral("absent"))
            EXPECT_EQ(LitPre("INDIV"), QStringLiteral("-1"));
        else
            EXPECT_FALSE(latest.endsWith(QString::fromLatin1(code))) << latest.toStdString();
        EXPECT_EQ(TIniFile(Pre()).ReadString(QStringLiteral("REPRISES"),
                                             QStringLiteral("DEMO.") + QLatin1String(code),
                                             QStringLiteral("absent")),
                  QStringLiteral("absent"));
        f.SortieDirecte = true;
        pilote.Vus.clear();
    }
    // Opens data file `code` and checks that nothing is offered there.
    void RienNEstPropose(const char* code)
    {
        const qsizetype dits = boites.Log().size();
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Donnees(code), 0, false, 0));
        EXPECT_TRUE(pilote.Vus.isEmpty());
        EXPECT_EQ(boites.Log().size(), dits) << boites.Texts().join(u'\n').toStdString();
        EXPECT_EQ(f.IndiReprise(), -1);
        EXPECT_EQ(f.Question(), 1);
        f.SortieDirecte = true;
    }

    QString nom;
    PiloteModal pilote;
};

// An interruption names its data file beside the pair older programs read;
// the other data file of the study is opened as if there were no point
// (nothing asked, nothing taken up, the point left for its file), and its
// next respondent is appended; the file the point names offers it, naming
// the respondent and the file, and clears it once it is stored.
TEST_P(RepriseFichier, APointIsOfferedOnlyInTheDataFileItWasLeftFor)
{
    Etude();
    {
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Donnees("S001"), 0, false, 0));
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        f.Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
        f.Sb_QuestionSuivClick();
        f.Edit1->setText(QStringLiteral("45"));
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        ASSERT_EQ(f.Question(), 3);
        boites.Answer(IDYES);
        f.sb_SaisieArretClick();
        EXPECT_EQ(application.Count(TRequete::Terminate), 1);
        f.SortieDirecte = true;
    }
    EXPECT_EQ(Nombre("S001"), 4);
    EXPECT_EQ(NombrePre("INDIV"), 4);
    EXPECT_EQ(NombrePre("QUESTREP"), 3);
    EXPECT_EQ(LitPre("FICHREP").toStdString(), "4;3;DEMO.S001");

    const QByteArray pre = Lit(Pre());
    const QByteArray autre = Lit(Donnees("S002"));
    {
        const qsizetype dits = boites.Log().size();
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Donnees("S002"), 0, false, 0));
        EXPECT_TRUE(pilote.Vus.isEmpty());
        EXPECT_EQ(boites.Log().size(), dits) << boites.Texts().join(u'\n').toStdString();
        EXPECT_EQ(f.IndiReprise(), -1);
        EXPECT_EQ(f.Question(), 1);
        EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsString(), QString());
        // Its next respondent is a new one.
        f.VisuFiche = false;
        f.Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
        f.Param()->GetQuestion(11)->SetString(QStringLiteral("Brest"));
        boites.Answer(IDYES);
        f.FinIndividu();
        f.SortieDirecte = true;
    }
    EXPECT_EQ(Nombre("S002"), 6);
    EXPECT_EQ(Stocke("S002", 6, 11), QStringLiteral("Brest"));
    const QByteArray apres = Lit(Donnees("S002"));
    EXPECT_TRUE(apres.startsWith(autre)) << "the records already stored in S002 changed";
    EXPECT_TRUE(Lit(Pre()) == pre) << "the point of S001 changed";

    ReprendEtStocke("S001", 4, 3, 4);
    EXPECT_EQ(Stocke("S001", 4, 2), QStringLiteral("45"));
    RienNEstPropose("S001");
    RienNEstPropose("S002");
}

// A point an older program left (the pair alone, or a name written with
// another pair, which that program changed since) names no data file: each
// data file opened asks before taking it up, naming the respondent and the
// file, No being the default; refused there, the point stays for the other
// file, and nothing of it is taken up.
TEST_P(RepriseFichier, AnOlderProgramsPointIsAskedAboutWithNoAsTheDefault)
{
    const struct
    {
        const char* cas;
        QString fichier; // "FICHREP", empty for none
    } cas[] = {{"no name", QString()}, {"a name left behind", QStringLiteral("1;4;DEMO.S002")}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        Etude(QString::fromLatin1(c.cas));
        EcritPre({{"INDIV", QStringLiteral("2")}, {"QUESTREP", QStringLiteral("5")}});
        if (!c.fichier.isEmpty())
            EcritPre({{"FICHREP", c.fichier}});
        const QByteArray pre = Lit(Pre());
        const QByteArray autre = Lit(Donnees("S002"));
        {
            // No answer queued: the box's default button answers.
            const qsizetype dits = boites.Log().size();
            const int sansReponse = boites.Unanswered();
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, Donnees("S002"), 0, false, 0));
            ASSERT_EQ(boites.Log().size(), dits + 1);
            const MessageBoxRequest& question = boites.Log().last();
            EXPECT_EQ(question.Text,
                      QStringLiteral("Un point de reprise laissé par une version antérieure ne nomme pas son "
                                     "fichier de données : il désigne l'individu 2, peut-être d'un autre "
                                     "fichier.\r\nReprendre l'individu 2 du fichier DEMO.S002 ?"));
            EXPECT_EQ(question.Flags & 0x0F, MB_YESNO);
            EXPECT_EQ(question.Flags & MB_DEFBUTTON2, MB_DEFBUTTON2);
            EXPECT_EQ(boites.Unanswered(), sansReponse + 1);
            EXPECT_TRUE(pilote.Vus.isEmpty());
            EXPECT_EQ(f.IndiReprise(), -1);
            EXPECT_EQ(f.Question(), 1);
            EXPECT_EQ(f.Param()->GetQuestion(11)->GetAsString(), QString());
            f.VisuFiche = false;
            f.Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
            boites.Answer(IDYES);
            f.FinIndividu();
            f.SortieDirecte = true;
        }
        EXPECT_EQ(Nombre("S002"), 6);
        EXPECT_TRUE(Lit(Donnees("S002")).startsWith(autre));
        EXPECT_TRUE(Lit(Pre()) == pre);

        boites.Answer(IDYES);
        ReprendEtStocke("S001", 2, 5, 3);
        EXPECT_EQ(Stocke("S001", 2, 2), QStringLiteral("22"));
        RienNEstPropose("S001");
        RienNEstPropose("S002");
    }
}

// "Changer le fichier de données" after a respondent was taken up: the point
// read stays with its file, and an interruption in the new file leaves a
// point that names the new file, where its respondent was stored; each file
// then offers its own.
TEST_P(RepriseFichier, AnInterruptionAfterChangingTheDataFileNamesTheNewFile)
{
    Etude();
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S001"), 5, 2));
    const QByteArray s001 = Lit(Donnees("S001"));
    {
        pilote.Puis(PiloteModal::Clique("Btn1"));
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Donnees("S001"), 0, false, 0));
        ASSERT_EQ(f.IndiReprise(), 2);
        pilote.Puis([](QDialog& d) {
            d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(2);
            PiloteModal::Clique("OKBtn")(d);
        });
        f.Action(QStringLiteral("Changerlefichierdedonnes1"))->setEnabled(true);
        f.Action(QStringLiteral("Changerlefichierdedonnes1"))->trigger();
        EXPECT_EQ(pilote.Vus.join(u','), QStringLiteral("Poursuite,ChangeDonnee"));
        ASSERT_EQ(f.LeFichier(), Donnees("S002"));
        EXPECT_EQ(f.IndiReprise(), -1);
        QApplication::setActiveWindow(&f);
        f.Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
        boites.Answer(IDYES);
        f.sb_SaisieArretClick();
        EXPECT_EQ(application.Count(TRequete::Terminate), 1);
        f.SortieDirecte = true;
        pilote.Vus.clear();
    }
    EXPECT_EQ(Nombre("S002"), 6);
    EXPECT_TRUE(Lit(Donnees("S001")) == s001);
    EXPECT_EQ(NombrePre("INDIV"), 6);
    EXPECT_EQ(LitPre("FICHREP").toStdString(), "6;1;DEMO.S002");
    // S001's point, taken up but not stored, is kept for it.
    EXPECT_EQ(
        TIniFile(Pre())
            .ReadString(QStringLiteral("REPRISES"), QStringLiteral("DEMO.S001"), QStringLiteral("absent"))
            .toStdString(),
        "2;5");
    ReprendEtStocke("S001", 2, 5, 3);
    EXPECT_EQ(LitPre("FICHREP").toStdString(), "6;1;DEMO.S002");
    ReprendEtStocke("S002", 6, 1, 6);
    RienNEstPropose("S001");
}

// Each data file keeps its own point: an interruption in S002 after one in
// S001 takes the latest place (the keys older programs read), and S001's
// point is kept under its file's name; each file offers its own, and
// storing S001's respondent clears S001's point only.
TEST_P(RepriseFichier, EachDataFileKeepsItsOwnPoint)
{
    Etude();
    // Respondent n of data file `code` interrupted at question 3 (a new one
    // when n is past the file's last).
    const auto interrompt = [this](const char* code, qint32 n, const QString& age) {
        if (n <= Nombre(code))
            pilote.Puis(PiloteModal::Clique("Btn1"));
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Donnees(code), 0, false, 0));
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        f.Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
        f.Sb_QuestionSuivClick();
        f.Edit1->setText(age);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        ASSERT_EQ(f.Question(), 3);
        boites.Answer(IDYES);
        f.sb_SaisieArretClick();
        f.SortieDirecte = true;
        pilote.Vus.clear();
    };
    interrompt("S001", 4, QStringLiteral("45"));
    // S002 offers nothing of S001's point: its next respondent is new.
    interrompt("S002", 6, QStringLiteral("61"));
    EXPECT_EQ(application.Count(TRequete::Terminate), 2);
    EXPECT_EQ(Nombre("S001"), 4);
    EXPECT_EQ(Nombre("S002"), 6);
    EXPECT_EQ(NombrePre("INDIV"), 6);
    EXPECT_EQ(NombrePre("QUESTREP"), 3);
    EXPECT_EQ(LitPre("FICHREP").toStdString(), "6;3;DEMO.S002");
    const auto rangee = [this](const char* code) {
        return TIniFile(Pre()).ReadString(QStringLiteral("REPRISES"),
                                          QStringLiteral("DEMO.") + QLatin1String(code),
                                          QStringLiteral("absent"));
    };
    EXPECT_EQ(rangee("S001").toStdString(), "4;3");
    EXPECT_EQ(rangee("S002").toStdString(), "6;3");
    const QByteArray s002 = Lit(Donnees("S002"));

    // S001's point, taken up and stored over its own record; the latest
    // point (S002's) is left as it is.
    {
        QString texte;
        pilote.Puis([&texte](QDialog& d) {
            texte = d.findChild<QLabel*>(QStringLiteral("LabelTexte"))->text();
            PiloteModal::Clique("Btn1")(d);
        });
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Donnees("S001"), 0, false, 0));
        EXPECT_EQ(pilote.Vus.join(u','), QStringLiteral("Poursuite"));
        EXPECT_EQ(texte, QStringLiteral("Ce questionnaire a déjà été partiellement renseigné.\nIndividu 4 du "
                                        "fichier DEMO.S001."));
        ASSERT_EQ(f.IndiReprise(), 4);
        EXPECT_EQ(f.Question(), 3);
        EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("45"));
        f.VisuFiche = false;
        f.Param()->GetQuestion(11)->SetString(QStringLiteral("Nantes"));
        boites.Answer(IDYES);
        f.FinIndividu();
        EXPECT_EQ(f.IndiReprise(), -1);
        f.SortieDirecte = true;
        pilote.Vus.clear();
    }
    EXPECT_EQ(Nombre("S001"), 4);
    for (qint32 k = 1; k <= 4; ++k)
        EXPECT_EQ(Stocke("S001", k, 11),
                  k == 4 ? QStringLiteral("Nantes") : QStringLiteral("Ville %1").arg(k))
            << "respondent " << k;
    EXPECT_EQ(Stocke("S001", 4, 2), QStringLiteral("45"));
    EXPECT_TRUE(Lit(Donnees("S002")) == s002) << "S001's store changed S002";
    EXPECT_EQ(rangee("S001").toStdString(), "absent");
    EXPECT_EQ(NombrePre("INDIV"), 6);
    EXPECT_EQ(LitPre("FICHREP").toStdString(), "6;3;DEMO.S002");
    RienNEstPropose("S001");

    ReprendEtStocke("S002", 6, 3, 6);
    EXPECT_EQ(Stocke("S002", 6, 2), QStringLiteral("61"));
    EXPECT_EQ(Nombre("S001"), 4);
    EXPECT_EQ(Stocke("S001", 4, 11), QStringLiteral("Nantes"));
    RienNEstPropose("S001");
    RienNEstPropose("S002");
}

// The ".pre" keys written by an older program's rules (INDIV and QUESTREP
// only, FICHREP left as it was) between this program's: an older program
// that stored the respondent of S001's point, then interrupted the same
// respondent number at the same question in S002, or interrupted another
// respondent over S001's point. Its point names no file: every file asks
// before taking it up, S002 takes it up on Yes; S001's own point, kept
// under its name, is offered in S001 alone, and each is cleared once
// stored.
TEST_P(RepriseFichier, AnOlderProgramsPointBetweenOursIsAskedAboutAndOursIsKept)
{
    const struct
    {
        const char* cas;
        QList<QPair<const char*, QString>> ancien; // what the older program writes
        qint32 individu, question;                 // its point
    } cas[] = {
        {"the same pair cleared, then written for S002",
         {{"QUESTREP", QStringLiteral("-1")},
          {"INDIV", QStringLiteral("-1")},
          {"QUESTREP", QStringLiteral("3")},
          {"INDIV", QStringLiteral("4")}},
         4,
         3},
        {"another respondent interrupted over S001's point",
         {{"QUESTREP", QStringLiteral("5")}, {"INDIV", QStringLiteral("2")}},
         2,
         5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        Etude(QString::fromLatin1(c.cas)
                  .replace(QLatin1Char(' '), QLatin1Char('_'))
                  .replace(QLatin1Char('\''), QLatin1Char('_')));
        {
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, Donnees("S001"), 0, false, 0));
            f.Classique1Execute();
            QApplication::setActiveWindow(&f);
            f.Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
            f.Sb_QuestionSuivClick();
            f.Edit1->setText(QStringLiteral("45"));
            QTest::keyClick(f.Edit1, Qt::Key_Return);
            ASSERT_EQ(f.Question(), 3);
            boites.Answer(IDYES);
            f.sb_SaisieArretClick();
            f.SortieDirecte = true;
        }
        ASSERT_EQ(Nombre("S001"), 4);
        for (const auto& [cle, valeur] : c.ancien)
            EcritPre({{cle, valeur}});

        // S002 asks about the older program's point, naming it; Yes takes it.
        {
            const qsizetype dits = boites.Log().size();
            boites.Answer(IDYES);
            pilote.Puis(PiloteModal::Clique("Btn1"));
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, Donnees("S002"), 0, false, 0));
            ASSERT_EQ(boites.Log().size(), dits + 1) << boites.Texts().mid(dits).join(u'\n').toStdString();
            EXPECT_EQ(boites.Log().last().Text,
                      QStringLiteral("Un point de reprise laissé par une version antérieure ne nomme pas son "
                                     "fichier de données : il désigne l'individu %1, peut-être d'un autre "
                                     "fichier.\r\nReprendre l'individu %1 du fichier DEMO.S002 ?")
                          .arg(c.individu));
            EXPECT_EQ(pilote.Vus.join(u','), QStringLiteral("Poursuite"));
            ASSERT_EQ(f.IndiReprise(), c.individu);
            EXPECT_EQ(f.Question(), c.question);
            f.VisuFiche = false;
            f.Param()->GetQuestion(11)->SetString(QStringLiteral("Brest"));
            boites.Answer(IDYES);
            f.FinIndividu();
            f.SortieDirecte = true;
            pilote.Vus.clear();
        }
        EXPECT_EQ(Nombre("S002"), 5);
        EXPECT_EQ(Stocke("S002", c.individu, 11), QStringLiteral("Brest"));
        // S001's own point is offered there, without a question, and goes
        // once its respondent is stored.
        ReprendEtStocke("S001", 4, 3, 4);
        EXPECT_EQ(Stocke("S001", 4, 2), QStringLiteral("45"));
        RienNEstPropose("S001");
        RienNEstPropose("S002");
    }
}

// Two stations interrupt two respondents of one data file: the second
// point is kept beside the first, and the file offers each in turn, each
// stored over its own record.
TEST_P(RepriseFichier, TwoStationsPointsOfOneFileAreBothOfferedInTurn)
{
    Etude();
    {
        TFoPrinc premier, second;
        for (TFoPrinc* f : {&premier, &second}) {
            ASSERT_TRUE(f->Execute(nullptr, Donnees("S001"), 0, false, 0));
            f->Classique1Execute();
        }
        for (TFoPrinc* f : {&premier, &second}) {
            QApplication::setActiveWindow(f);
            f->Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
            f->Sb_QuestionSuivClick();
            f->Edit1->setText(f == &premier ? QStringLiteral("45") : QStringLiteral("55"));
            QTest::keyClick(f->Edit1, Qt::Key_Return);
            ASSERT_EQ(f->Question(), 3);
            boites.Answer(IDYES);
            f->sb_SaisieArretClick();
            f->SortieDirecte = true;
        }
    }
    EXPECT_EQ(application.Count(TRequete::Terminate), 2);
    ASSERT_EQ(Nombre("S001"), 5);
    for (const qint32 n : {4, 5}) {
        SCOPED_TRACE(n);
        QString texte;
        pilote.Puis([&texte](QDialog& d) {
            texte = d.findChild<QLabel*>(QStringLiteral("LabelTexte"))->text();
            PiloteModal::Clique("Btn1")(d);
        });
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Donnees("S001"), 0, false, 0));
        EXPECT_EQ(pilote.Vus.join(u','), QStringLiteral("Poursuite"));
        EXPECT_TRUE(texte.endsWith(QStringLiteral("Individu %1 du fichier DEMO.S001.").arg(n)))
            << texte.toStdString();
        ASSERT_EQ(f.IndiReprise(), n);
        EXPECT_EQ(f.Question(), 3);
        f.VisuFiche = false;
        f.Param()->GetQuestion(11)->SetString(QStringLiteral("Nantes %1").arg(n));
        boites.Answer(IDYES);
        f.FinIndividu();
        f.SortieDirecte = true;
        pilote.Vus.clear();
    }
    EXPECT_EQ(Nombre("S001"), 5);
    for (const qint32 n : {4, 5})
        EXPECT_EQ(Stocke("S001", n, 11), QStringLiteral("Nantes %1").arg(n));
    EXPECT_EQ(Stocke("S001", 4, 2), QStringLiteral("45"));
    EXPECT_EQ(Stocke("S001", 5, 2), QStringLiteral("55"));
    RienNEstPropose("S001");
    RienNEstPropose("S002");
}

INSTANTIATE_TEST_SUITE_P(Dispositions, RepriseFichier, ::testing::Values(21, 23),
                         [](const ::testing::TestParamInfo<qint32>& i) {
                             return i.param == 21 ? std::string("Ancienne") : std::string("Flux");
                         });

} // namespace
