// Coming back to the main window from the other entry modes: the window goes
// on with the respondent the mode left it (the next one when the mode stored
// the window's own), the status line names the respondent the operator
// enters next (the number written on the paper form), and the Affichage tab
// shows pressed the one display mode in force, not the mode that has just
// ended.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/options/pointreprise.h"
#include "entry/screens/reglessaisierapide.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/tfoprinc.h"
#include "platform/winpath.h"
#include "respondents/tvultarsaisie.h"

#include "entry/options/tvultardekrapport.h"
#include "entry/screens/tsaisiequali.h"
#include "platform/tinifile.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"

#include <cmath>
#include <functional>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

class RetourDesModes : public FenetresTest
{
protected:
    // The demo study with `individus` respondents stored, open in the
    // display asked for.
    void Ouvre(const QString& dossier, int individus, bool graphique)
    {
        const QString p = EtudeReelle(Chemin(dossier));
        etudedemo::StockeIndividus(ChangeFileExt(p, QString()), individus);
        fenetre = std::make_unique<TFoPrinc>();
        ASSERT_TRUE(fenetre->Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
        graphique ? fenetre->Graphique1Execute() : fenetre->Classique1Execute();
        QApplication::setActiveWindow(fenetre.get());
    }
    // The window's respondent begun: its sex by code and its age typed, on
    // to question 3.
    void Commence(const char* sexe, const char* age)
    {
        TFoPrinc& f = *fenetre;
        QTest::keyClicks(f.SaisieQuali, QString::fromLatin1(sexe));
        QTest::keyClicks(f.Edit1, QString::fromLatin1(age));
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        ASSERT_EQ(f.Question(), 3);
    }
    // The mode buttons shown pressed on the Affichage tab, by command.
    std::string Enfonces() const
    {
        QStringList l;
        for (const char* nom : {"Graphique1", "Classique1", "Rapide1", "Kilometrique1", "Tactile1"})
            if (fenetre->Action(QString::fromLatin1(nom))->isChecked())
                l << QString::fromLatin1(nom);
        return l.join(u',').toStdString();
    }
    std::unique_ptr<TFoPrinc> fenetre;
};

// Quick entry: Page Down jumps to the last question, Enter ends the
// respondent, which is stored on Yes.
void StockeParSaisieRapide(TSaisieRapide& ecran, ScriptedMessageBoxes& boites)
{
    QApplication::setActiveWindow(&ecran);
    QLineEdit* editeur = ecran.SG1->Editeur();
    QTest::keyClick(editeur, Qt::Key_PageDown);
    boites.Answer(IDYES);
    QTest::keyClick(editeur, Qt::Key_Return);
}

// Keyed entry: the first (mandatory) answer, Ctrl+End to the last field,
// Enter stores on Yes.
void StockeParSaisieKilometrique(TSaisieKilometrique& ecran, ScriptedMessageBoxes& boites)
{
    QApplication::setActiveWindow(&ecran);
    QTest::keyClicks(ecran.LeMaskEditCourant, QStringLiteral("1"));
    QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_End, Qt::ControlModifier);
    boites.Answer(IDYES);
    QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Return);
}

// The demo study's data file read by its record layout (classic layout): a
// header of 255 bytes, then one record per respondent, one cell per question
// in order, each starting with its status byte (a single closed answer's
// code, 0 not answered, 255 not concerned); a number's value follows its
// status as a 6-byte real, a text's characters follow its status. Each
// record is told by its first four questions: "2|45|0|nc" is a woman of 45,
// question 3 left unanswered, question 4 not concerned.
QStringList FichesDemo(const QByteArray& octets)
{
    static const int largeurs[] = {1, 7, 1, 7, 6, 7, 7, 7, 5, 5, 41, 201};
    int taille = 0;
    for (int l : largeurs)
        taille += l;
    if (octets.size() < 255 || (octets.size() - 255) % taille != 0)
        return {QStringLiteral("%1 octets").arg(octets.size())};
    // A 6-byte real: exponent biased by 129 (0 for zero), 39 bits of
    // mantissa after an implicit 1, the sign in the top bit of the last byte.
    const auto reel = [](const char* b) {
        if (quint8(b[0]) == 0)
            return 0.0;
        double m = quint8(b[5]) & 0x7F;
        for (int i = 4; i >= 1; --i)
            m = m * 256 + quint8(b[i]);
        const double v = std::ldexp(1.0 + std::ldexp(m, -39), quint8(b[0]) - 129);
        return (quint8(b[5]) & 0x80) != 0 ? -v : v;
    };
    QStringList fiches;
    for (qint64 debut = 255; debut < octets.size(); debut += taille) {
        QStringList cellules;
        const char* c = octets.constData() + debut;
        for (int q = 0; q < 4; c += largeurs[q], ++q) {
            const quint8 statut = quint8(c[0]);
            if (statut == 255)
                cellules << QStringLiteral("nc");
            else if (largeurs[q] == 1 || statut == 0)
                cellules << QString::number(statut);
            else
                cellules << QString::number(reel(c + 1));
        }
        fiches << cellules.join(u'|');
    }
    return fiches;
}

// The first four answers the window holds, as its questions give them.
QString ReponsesTenues(TFoPrinc& f)
{
    QStringList r;
    for (qint32 q = 1; q <= 4; ++q)
        r << f.Param()->GetQuestion(q)->GetAsString();
    return r.join(u'|');
}

} // namespace

TEST_F(RetourDesModes, TheStatusLineNamesTheNextRespondentAndOnlyTheDisplayInForceIsPressed)
{
    struct Cas
    {
        const char* commande;
        bool graphique;
        std::function<void(QDialog&, ScriptedMessageBoxes&)> stocke;
    };
    const Cas cas[] = {
        {"Rapide1", false,
         [](QDialog& d, ScriptedMessageBoxes& b) {
             StockeParSaisieRapide(dynamic_cast<TSaisieRapide&>(d), b);
         }},
        {"Rapide1", true,
         [](QDialog& d, ScriptedMessageBoxes& b) {
             StockeParSaisieRapide(dynamic_cast<TSaisieRapide&>(d), b);
         }},
        {"Kilometrique1", false,
         [](QDialog& d, ScriptedMessageBoxes& b) {
             StockeParSaisieKilometrique(dynamic_cast<TSaisieKilometrique&>(d), b);
         }},
        {"Kilometrique1", true,
         [](QDialog& d, ScriptedMessageBoxes& b) {
             StockeParSaisieKilometrique(dynamic_cast<TSaisieKilometrique&>(d), b);
         }},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.commande) + (c.graphique ? " depuis Graphique" : " depuis Classique"));
        Ouvre(QStringLiteral("etude%1").arg(++n), 3, c.graphique);
        TFoPrinc& f = *fenetre;
        ASSERT_EQ(f.PaBasGauche->text().toStdString(), "Saisie en cours de l'individu 4");
        const std::string avant = Enfonces();
        ASSERT_EQ(avant, c.graphique ? "Graphique1" : "Classique1");

        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            c.stocke(d, boites);
            d.close();
        });
        // As the ribbon's button does: the command toggles, then runs.
        f.Action(QString::fromLatin1(c.commande))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
        ASSERT_EQ(f.Saisie()->NombreIndividu(), 4) << "no respondent stored by the mode";
        EXPECT_EQ(f.PaBasGauche->text().toStdString(), "Saisie en cours de l'individu 5");
        EXPECT_EQ(Enfonces(), avant);
    }
}

// The other modes start from the window's answers and may store that very
// respondent. When they did, the window goes on with the next respondent,
// from its first question, as after a respondent it stored itself; when
// they did not, it goes on with its own (keyed entry hands back the row it
// was keying, at the question reached there). The operator then ends a
// respondent in the window from the question it shows, and every record of
// the file is read back by its layout.
TEST_F(RetourDesModes, TheWindowGoesOnWithTheRespondentTheModeLeftIt)
{
    using Ecran = std::function<void(QDialog&, ScriptedMessageBoxes&)>;
    using Suite = std::function<void(TFoPrinc&)>;
    const auto touche = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    const auto kilo = [](QDialog& d) -> TSaisieKilometrique& {
        QApplication::setActiveWindow(&d);
        return dynamic_cast<TSaisieKilometrique&>(d);
    };

    // In the screen.
    const Ecran ferme = [](QDialog& d, ScriptedMessageBoxes&) { d.close(); };
    const Ecran rapideStocke = [](QDialog& d, ScriptedMessageBoxes& b) {
        StockeParSaisieRapide(dynamic_cast<TSaisieRapide&>(d), b);
        d.close();
    };
    // Down validates a row and goes on: the same first answers typed again,
    // "Oui" to question 3; No to storing at closing.
    const Ecran rapideRepondSansStocker = [](QDialog& d, ScriptedMessageBoxes& b) {
        QApplication::setActiveWindow(&d);
        QLineEdit* e = dynamic_cast<TSaisieRapide&>(d).SG1->Editeur();
        for (const char* texte : {"2", "45", "1"}) {
            QTest::keyClicks(e, QString::fromLatin1(texte));
            QTest::keyClick(e, Qt::Key_Down);
        }
        b.Answer(IDNO);
        d.close();
    };
    // Keyed entry shows the window's answers in its new row: Ctrl+End
    // keeps them, Enter on the last field stores on Yes. The questions it
    // jumps over on the route are not answered, as in the window and quick
    // entry.
    const auto kiloStocke = [&](QDialog& d, ScriptedMessageBoxes& b) {
        TSaisieKilometrique& k = kilo(d);
        QTest::keyClick(k.LeMaskEditCourant, Qt::Key_End, Qt::ControlModifier);
        b.Answer(IDYES);
        QTest::keyClick(k.LeMaskEditCourant, Qt::Key_Return);
    };
    const Ecran kiloStockeEtFerme = [&](QDialog& d, ScriptedMessageBoxes& b) {
        kiloStocke(d, b);
        d.close();
    };
    // A man of 30 begun in the new row (a full field goes on by itself).
    const Ecran kiloStockeEtEntame = [&](QDialog& d, ScriptedMessageBoxes& b) {
        kiloStocke(d, b);
        QTest::keyClicks(kilo(d).LeMaskEditCourant, QStringLiteral("1"));
        QTest::keyClicks(kilo(d).LeMaskEditCourant, QStringLiteral("30"));
        d.close();
    };

    // Back in the window, up to question 4 at most.
    const Suite homme30 = [&](TFoPrinc& f) {
        QTest::keyClicks(f.SaisieQuali, QStringLiteral("1"));
        QTest::keyClicks(f.Edit1, QStringLiteral("30"));
        touche(Qt::Key_Return);
    };
    // No children, which goes past question 4.
    const Suite sansEnfants = [](TFoPrinc& f) { QTest::keyClicks(f.SaisieQuali, QStringLiteral("2")); };
    // The answer shown is the one held: Page Down keeps it; two children.
    const Suite garde3DeuxEnfants = [&](TFoPrinc& f) {
        f.TimeSafe = 0;
        touche(Qt::Key_PageDown);
        QTest::keyClicks(f.Edit1, QStringLiteral("2"));
        touche(Qt::Key_Return);
    };
    const Suite garde1Et2SansEnfants = [&](TFoPrinc& f) {
        for (int i = 0; i < 2; ++i) {
            f.TimeSafe = 0;
            touche(Qt::Key_PageDown);
        }
        sansEnfants(f);
    };

    const struct Cas
    {
        const char* nom;
        const char* commande;
        Ecran ecran;
        bool suivant;       // the window starts the next respondent
        qint32 question;    // shown on the return
        const char* tenues; // answers 1 to 4 held on the return
        const char* individu;
        Suite suite;
        QStringList fiches;
    } cas[] = {
        // clang-format off
        {"quick entry stores the window's respondent", "Rapide1", rapideStocke,
         true, 1, "|||", "2", homme30, {"2|45|0|0", "1|30|0|0"}},
        {"quick entry closed at once", "Rapide1", ferme,
         false, 3, "Une femme|45||", "1", sansEnfants, {"2|45|2|nc"}},
        {"quick entry answers the question shown, then is closed without storing", "Rapide1",
         rapideRepondSansStocker,
         false, 3, "Une femme|45|Oui|", "1", garde3DeuxEnfants, {"2|45|1|2"}},
        {"keyed entry stores the window's respondent", "Kilometrique1", kiloStockeEtFerme,
         true, 1, "|||", "2", homme30, {"2|45|0|0", "1|30|0|0"}},
        {"keyed entry stores it, then begins the next one", "Kilometrique1", kiloStockeEtEntame,
         false, 3, "Un homme|30||", "2", sansEnfants, {"2|45|0|0", "1|30|2|nc"}},
        {"keyed entry closed at once", "Kilometrique1", ferme,
         false, 1, "Une femme|45||", "1", garde1Et2SansEnfants, {"2|45|2|nc"}},
        // clang-format on
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvre(QStringLiteral("suite%1").arg(++n), 0, false);
        TFoPrinc& f = *fenetre;
        f.VisuFiche = false;
        Commence("2", "45");

        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) { c.ecran(d, boites); });
        f.Action(QString::fromLatin1(c.commande))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(f.Question(), c.question);
        EXPECT_EQ(ReponsesTenues(f).toStdString(), c.tenues);
        EXPECT_EQ(f.PaBasGauche->text().trimmed().toStdString(),
                  std::string("Saisie en cours de l'individu ") + c.individu);
        if (c.suivant) {
            EXPECT_EQ(f.ListQ, QList<qint32>{1});
        }

        c.suite(f);
        touche(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(f.Question(), 12);
        boites.Answer(IDYES);
        f.TimeSafe = 0;
        touche(Qt::Key_PageDown);
        QFile donnees(f.Saisie()->NomComplet());
        ASSERT_TRUE(donnees.open(QIODevice::ReadOnly));
        EXPECT_EQ(FichesDemo(donnees.readAll()).join(u' ').toStdString(), c.fiches.join(u' ').toStdString());
        fenetre->SortieDirecte = true;
    }
}

// What the window keeps of its respondent beyond the answers follows it into
// the file when another mode stores it: its notes go under the number it was
// stored under (not the last one the mode stored), and a text that must be
// unique in the file is then refused to the next respondent.
TEST_F(RetourDesModes, TheNotesAndTheUniqueTextOfTheStoredRespondentFollowIt)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("notes")));
    etudedemo::StockeIndividus(ChangeFileExt(p, QString()), 2);
    {
        TvultarParam param;
        param.SetNom(ChangeFileExt(p, QString()));
        param.SetEstOuvert(true);
        dynamic_cast<TvultarTexte*>(param.GetQuestion(11))->Unique = true;
        param.sauvegarde(etudedemo::Version);
    }
    fenetre = std::make_unique<TFoPrinc>();
    TFoPrinc& f = *fenetre;
    ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    const auto habite = [&f](const QString& ville) {
        f.SetQuestion(11);
        f.AfficheQ();
        f.Edit1->setText(ville);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    };
    // The window's respondent lives in Lyon (the check reads the file
    // once: no one there yet) and has a note on its first question.
    habite(QStringLiteral("Lyon"));
    ASSERT_EQ(f.Question(), 12);
    f.LesRapports->Dek(1)->FConstat = QStringLiteral("vu");

    // Quick entry stores it as respondent 3, then respondent 4.
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto& rapide = dynamic_cast<TSaisieRapide&>(d);
        StockeParSaisieRapide(rapide, boites);
        StockeParSaisieRapide(rapide, boites);
        d.close();
    });
    f.Action(QStringLiteral("Rapide1"))->trigger();
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 4);
    QApplication::setActiveWindow(&f);

    const TIniFile notes(TvultarDekRapport::NomFichierNotes(f.Saisie()->NomComplet()));
    const auto note = [&notes](const char* individu) {
        return notes
            .ReadString(QString::fromLatin1(individu), QStringLiteral("cons1"), QStringLiteral("<absent>"))
            .toStdString();
    };
    EXPECT_EQ(note("3"), "vu");
    EXPECT_EQ(note("4"), "<absent>");
    EXPECT_TRUE(f.LesRapports->Dek(1)->FConstat.isEmpty()) << "the next respondent starts without notes";

    habite(QStringLiteral("Lyon"));
    EXPECT_EQ(f.Question(), 11);
    EXPECT_EQ(boites.Texts().last().toStdString(), "Texte déjà présent dans le fichier");
    habite(QStringLiteral("Paris"));
    EXPECT_EQ(f.Question(), 12);
    f.SortieDirecte = true;
}

// In correction the window holds a stored respondent; the other modes store
// new respondents only, so started from it they would store it again as a
// new one. They are refused with a word, and the correction goes on as it
// was: same respondent, same answers, nothing written.
TEST_F(RetourDesModes, TheOtherModesAreRefusedDuringACorrection)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("correction")));
    etudedemo::StockeIndividus(ChangeFileExt(p, QString()), 2);
    const QString donnees = ChangeFileExt(p, QStringLiteral(".S001"));
    fenetre = std::make_unique<TFoPrinc>();
    TFoPrinc& f = *fenetre;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 1, false, 0));
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(f.Correction());
    const QByteArray avant = Lit(donnees);
    ASSERT_EQ(FichesDemo(avant).join(u' ').toStdString(), "2|21|1|1 2|22|1|2");

    for (const char* commande : {"Rapide1", "Kilometrique1", "Tactile1"}) {
        SCOPED_TRACE(commande);
        PiloteModal pilote;
        const qsizetype deja = boites.Texts().size();
        f.Action(QString::fromLatin1(commande))->trigger();
        EXPECT_TRUE(pilote.Vus.isEmpty()) << pilote.Vus.join(u',').toStdString();
        ASSERT_EQ(boites.Texts().size(), deja + 1);
        EXPECT_EQ(boites.Texts().last().toStdString(),
                  "Une correction est en cours : ce mode de saisie enregistre de nouveaux individus. "
                  "Terminez ou arrêtez d'abord la correction.");
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.Correction());
        EXPECT_EQ(ReponsesTenues(f).toStdString(), "Une femme|21|Oui|1");
        EXPECT_EQ(f.PaBasGauche->text().toStdString(), "Correction en cours - Individu : 1");
        EXPECT_EQ(Enfonces(), "Classique1");
    }
    EXPECT_EQ(Lit(donnees), avant);

    // The correction ends as it would have: the record written back as it
    // was, no copy.
    boites.Answer(IDYES);
    f.Action(QStringLiteral("Arrterlacorrection1"))->trigger();
    EXPECT_FALSE(f.Correction());
    EXPECT_EQ(FichesDemo(Lit(donnees)).join(u' ').toStdString(), "2|21|1|1 2|22|1|2");
}

// Keyed entry loads a stored respondent over the answers to correct it; the
// window's own come back when that correction is dropped at closing, so that
// the window goes on with its respondent, not with a copy of the other.
TEST_F(RetourDesModes, ACorrectionDroppedInKeyedEntryGivesTheWindowItsAnswersBack)
{
    Ouvre(QStringLiteral("histo"), 2, false);
    TFoPrinc& f = *fenetre;
    f.VisuFiche = false;
    Commence("1", "45");
    const QByteArray avant = Lit(f.Saisie()->NomComplet());

    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto& k = dynamic_cast<TSaisieKilometrique&>(d);
        QApplication::setActiveWindow(&k);
        // Respondent 1's age, in its history row.
        QTest::mouseDClick(k.LaListeDesLignes.at(0).at(1), Qt::LeftButton);
        ASSERT_TRUE(k.Correction);
        boites.Answer(IDNO);
        k.close();
    });
    f.Action(QStringLiteral("Kilometrique1"))->trigger();
    EXPECT_EQ(pilote.Restantes(), 0);
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(Lit(f.Saisie()->NomComplet()), avant);
    EXPECT_EQ(ReponsesTenues(f).toStdString(), "Un homme|45||");

    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    boites.Answer(IDYES);
    f.TimeSafe = 0;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(FichesDemo(Lit(f.Saisie()->NomComplet())).join(u' ').toStdString(),
              "2|21|1|1 2|22|1|2 1|45|2|nc");
    f.SortieDirecte = true;
}

// A respondent the window took up again ("Poursuivre là où vous vous êtes
// arrêtés") and another mode stores goes back over its own record, as the
// window's own store would write it; the window then forgets the resume
// point and appends the next respondent: one record per respondent. The
// mode changes the respondent's sex so that its write can be told apart.
TEST_F(RetourDesModes, AResumedRespondentStoredByAnotherModeGoesBackOverItsOwnRecord)
{
    using Ecran = std::function<void(QDialog&, ScriptedMessageBoxes&)>;
    const struct Cas
    {
        const char* commande;
        Ecran ecran;
    } cas[] = {
        {"Rapide1",
         [](QDialog& d, ScriptedMessageBoxes& b) {
             auto& rapide = dynamic_cast<TSaisieRapide&>(d);
             QApplication::setActiveWindow(&rapide);
             QTest::keyClicks(rapide.SG1->Editeur(), QStringLiteral("1"));
             StockeParSaisieRapide(rapide, b);
             d.close();
         }},
        {"Kilometrique1",
         [](QDialog& d, ScriptedMessageBoxes& b) {
             // The row being keyed is respondent 2, not a new one, and the
             // history does not show it a second time.
             auto& k = dynamic_cast<TSaisieKilometrique&>(d);
             EXPECT_EQ(k.LblNoInd->text().trimmed().toStdString(), "Saisie de l'individu 2");
             EXPECT_EQ(k.LesPanels.front()->Individu, 2);
             QList<qint32> historique;
             for (const auto& ligne : k.LaListeDesLignes)
                 historique << ligne.front()->Individu;
             EXPECT_EQ(historique, (QList<qint32>{1, 3}));
             StockeParSaisieKilometrique(k, b);
             historique.clear();
             for (const auto& ligne : k.LaListeDesLignes)
                 historique << ligne.front()->Individu;
             EXPECT_EQ(historique, (QList<qint32>{1, 3, 2}));
             EXPECT_EQ(k.LblNoInd->text().trimmed().toStdString(), "Saisie de l'individu 4");
             d.close();
         }},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commande);
        const QString p = EtudeReelle(Chemin(QStringLiteral("reprise%1").arg(++n)));
        etudedemo::StockeIndividus(ChangeFileExt(p, QString()), 3);
        const QString donnees = ChangeFileExt(p, QStringLiteral(".S001"));
        const QString pre = ChangeFileExt(p, QStringLiteral(".pre"));
        ASSERT_TRUE(TPointReprise::EcritPre(donnees, 3, 2));
        const QStringList avant = FichesDemo(Lit(donnees));
        ASSERT_EQ(avant.join(u' ').toStdString(), "2|21|1|1 2|22|1|2 2|23|1|3");

        PiloteModal pilote;
        pilote.Puis(PiloteModal::Clique("Btn1")); // "Poursuivre"
        fenetre = std::make_unique<TFoPrinc>();
        TFoPrinc& f = *fenetre;
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        f.Classique1Execute();
        f.VisuFiche = false;
        QApplication::setActiveWindow(&f);
        ASSERT_EQ(f.IndiReprise(), 2);

        pilote.Puis([&](QDialog& d) { c.ecran(d, boites); });
        f.Action(QString::fromLatin1(c.commande))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(FichesDemo(Lit(donnees)).join(u' ').toStdString(), "2|21|1|1 1|22|1|2 2|23|1|3");
        EXPECT_EQ(f.IndiReprise(), -1);
        EXPECT_EQ(TIniFile(pre).ReadInteger(QStringLiteral("SAI"), QStringLiteral("INDIV"), -99), -1);
        EXPECT_EQ(f.Question(), 1);
        EXPECT_EQ(ReponsesTenues(f).toStdString(), "|||");
        EXPECT_EQ(f.PaBasGauche->text().trimmed().toStdString(), "Saisie en cours de l'individu 4");

        // The window's next respondent is a new one.
        QTest::keyClicks(f.SaisieQuali, QStringLiteral("1"));
        QTest::keyClicks(f.Edit1, QStringLiteral("30"));
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        boites.Answer(IDYES);
        f.TimeSafe = 0;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        EXPECT_EQ(FichesDemo(Lit(donnees)).join(u' ').toStdString(),
                  "2|21|1|1 1|22|1|2 2|23|1|3 1|30|0|0");
        f.SortieDirecte = true;
    }
}

// A respondent taken up again is what quick entry's grid shows before the
// operator types, and names it: stored untouched, its record stays as it
// was. Keyed entry's row shows it likewise; put back to zero there, the row
// is a new respondent's, appended, the one taken up again left as stored
// and its resume point cleared.
TEST_F(RetourDesModes, WhatAModeStoresOverARespondentTakenUpAgainIsWhatItShowed)
{
    using Ecran = std::function<void(QDialog&, ScriptedMessageBoxes&)>;
    const struct Cas
    {
        const char* commande;
        Ecran ecran;
        const char* fiches;
    } cas[] = {
        {"Rapide1",
         [](QDialog& d, ScriptedMessageBoxes& b) {
             auto& rapide = dynamic_cast<TSaisieRapide&>(d);
             TReglesSaisieRapide& r = *rapide.Regles();
             QStringList montrees;
             for (qint32 q = 1; q <= 4; ++q)
                 montrees << r.Cellule(1, r.PremiereLigne(q)) + u'=' + r.Cellule(2, r.PremiereLigne(q));
             EXPECT_EQ(montrees.join(u'|').toStdString(), "2=Une femme|22=22|1=Oui|2=2");
             EXPECT_TRUE(rapide.Label3->text().contains(QStringLiteral("Reprise de l'individu 2")))
                 << rapide.Label3->text().toStdString();
             // Every row validated again on the way: what it showed is
             // what is stored.
             QApplication::setActiveWindow(&rapide);
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(rapide.SG1->Editeur(), Qt::Key_Return);
             StockeParSaisieRapide(rapide, b);
             d.close();
         },
         "2|21|1|1 2|22|1|2 2|23|1|3"},
        {"Kilometrique1",
         [](QDialog& d, ScriptedMessageBoxes& b) {
             auto& k = dynamic_cast<TSaisieKilometrique&>(d);
             EXPECT_EQ(k.LesPanels.front()->Individu, 2);
             EXPECT_EQ(k.LesPanels.front()->text().toStdString(), "2");
             b.Answer(IDYES);
             k.sbRAZ->click();
             EXPECT_EQ(b.Texts().last(), QStringLiteral("Voulez-vous mettre la fiche courante à zéro ?"));
             EXPECT_EQ(k.LblNoInd->text().trimmed().toStdString(), "Saisie de l'individu 4");
             EXPECT_EQ(k.LesPanels.front()->Individu, 4);
             EXPECT_EQ(k.IndividuRepris(), 0);
             StockeParSaisieKilometrique(k, b);
             d.close();
         },
         "2|21|1|1 2|22|1|2 2|23|1|3 1|0|0|0"},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commande);
        const QString p = EtudeReelle(Chemin(QStringLiteral("montre%1").arg(++n)));
        etudedemo::StockeIndividus(ChangeFileExt(p, QString()), 3);
        const QString donnees = ChangeFileExt(p, QStringLiteral(".S001"));
        const QString pre = ChangeFileExt(p, QStringLiteral(".pre"));
        ASSERT_TRUE(TPointReprise::EcritPre(donnees, 3, 2));
        fenetre = std::make_unique<TFoPrinc>();
        TFoPrinc& f = *fenetre;
        {
            PiloteModal pilote;
            pilote.Puis(PiloteModal::Clique("Btn1")); // "Poursuivre"
            ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        }
        f.Classique1Execute();
        f.VisuFiche = false;
        QApplication::setActiveWindow(&f);
        ASSERT_EQ(f.IndiReprise(), 2);

        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) { c.ecran(d, boites); });
        f.Action(QString::fromLatin1(c.commande))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
        EXPECT_EQ(FichesDemo(Lit(donnees)).join(u' ').toStdString(), c.fiches);
        EXPECT_EQ(f.IndiReprise(), -1);
        EXPECT_EQ(TIniFile(pre).ReadInteger(QStringLiteral("SAI"), QStringLiteral("INDIV"), -99), -1);
        f.SortieDirecte = true;
    }
}

// The same resumed respondent left without storing: the window goes on
// with it, still taken up, and says so.
TEST_F(RetourDesModes, AResumedRespondentNotStoredStaysTakenUp)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("repris")));
    etudedemo::StockeIndividus(ChangeFileExt(p, QString()), 3);
    const QString donnees = ChangeFileExt(p, QStringLiteral(".S001"));
    ASSERT_TRUE(TPointReprise::EcritPre(donnees, 3, 2));
    PiloteModal pilote;
    pilote.Puis(PiloteModal::Clique("Btn1"));
    fenetre = std::make_unique<TFoPrinc>();
    TFoPrinc& f = *fenetre;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    for (const char* commande : {"Rapide1", "Kilometrique1"}) {
        SCOPED_TRACE(commande);
        pilote.Puis([](QDialog& d) { d.close(); });
        f.Action(QString::fromLatin1(commande))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(f.IndiReprise(), 2);
        EXPECT_EQ(ReponsesTenues(f).toStdString(), "Une femme|22|Oui|2");
        EXPECT_EQ(f.PaBasGauche->text().toStdString(), "Reprise de l'individu 2");
    }
    EXPECT_EQ(FichesDemo(Lit(donnees)).join(u' ').toStdString(), "2|21|1|1 2|22|1|2 2|23|1|3");
    f.SortieDirecte = true;
}

// The same answers give the same record in every mode: a woman of 45, then
// a jump to the last question and the store. The questions jumped over on
// the route are not answered (0), whichever mode jumped.
TEST_F(RetourDesModes, AJumpToTheEndStoresTheSameRecordInEveryMode)
{
    using Mode = std::function<void(TFoPrinc&, ScriptedMessageBoxes&)>;
    const auto parEcran = [](const char* commande, std::function<void(QDialog&, ScriptedMessageBoxes&)> ecran) {
        return [commande, ecran](TFoPrinc& f, ScriptedMessageBoxes& b) {
            PiloteModal pilote;
            pilote.Puis([&](QDialog& d) {
                ecran(d, b);
                d.close();
            });
            f.Action(QString::fromLatin1(commande))->trigger();
            EXPECT_EQ(pilote.Restantes(), 0);
        };
    };
    const struct Cas
    {
        const char* nom;
        Mode mode;
    } cas[] = {
        {"window",
         [](TFoPrinc& f, ScriptedMessageBoxes& b) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
             b.Answer(IDYES);
             f.TimeSafe = 0;
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
         }},
        {"quick entry", parEcran("Rapide1",
                                 [](QDialog& d, ScriptedMessageBoxes& b) {
                                     StockeParSaisieRapide(dynamic_cast<TSaisieRapide&>(d), b);
                                 })},
        {"keyed entry", parEcran("Kilometrique1",
                                 [](QDialog& d, ScriptedMessageBoxes& b) {
                                     auto& k = dynamic_cast<TSaisieKilometrique&>(d);
                                     QApplication::setActiveWindow(&k);
                                     QTest::keyClick(k.LeMaskEditCourant, Qt::Key_End, Qt::ControlModifier);
                                     b.Answer(IDYES);
                                     QTest::keyClick(k.LeMaskEditCourant, Qt::Key_Return);
                                 })},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvre(QStringLiteral("saut%1").arg(++n), 0, false);
        TFoPrinc& f = *fenetre;
        f.VisuFiche = false;
        Commence("2", "45");
        c.mode(f, boites);
        EXPECT_EQ(FichesDemo(Lit(f.Saisie()->NomComplet())).join(u' ').toStdString(), "2|45|0|0");
        f.SortieDirecte = true;
    }
}
