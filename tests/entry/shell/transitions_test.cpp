// Transition screens of a study with a document of its own, entered through
// the real window in both presentations: every forward move leads on
// whatever next question the screen names, its start button can be
// reached, its text shows whatever element the document made of it, and a
// text written in the study's code page reads right.
#include "fenetresfixture.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "platform/ansicodec.h"
#include "platform/messagebox.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/tdvtransition.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Q1 closed, Q2 the transition screen (its text file "partie2.txt"), Q3 a
// number, Q4 a text; an empty data file. The document is made from it and
// kept as the study's own, after `retouche`. `conserve` lets the document
// keep the questions the way a study that already has a data file does.
class Transitions : public FenetresTest, public ::testing::WithParamInterface<bool>
{
protected:
    void Ecrit(qint32 qNext, bool conserve = false)
    {
        dossier = Chemin(QStringLiteral("trans"));
        QDir().mkpath(dossier);
        const QString base = QDir(dossier).filePath(QStringLiteral("TRANS"));
        {
            TvultarParam p;
            p.SetNom(base);
            p.SetGereStx(true);
            p.SetFichierStx(true);
            p.AjouteVraiChamps(etudedemo::Ferme(QStringLiteral("Vous êtes :"), 1,
                                                {QStringLiteral("Un homme"), QStringLiteral("Une femme")}));
            auto transition = etudedemo::Ferme(QStringLiteral("Deuxième partie"), 0, {});
            transition->Enrichie = transition->rotation = transition->classement = transition->Ordonne = true;
            auto item = std::make_unique<TStxTransition>();
            item->FichierText = QStringLiteral("partie2.txt");
            // Going back returns to the screen.
            item->VisibleRet = true;
            transition->AjouteStx(0, std::move(item));
            p.AjouteVraiChamps(std::move(transition));
            p.AjouteVraiChamps(etudedemo::Nombre(QStringLiteral("Votre âge ?"), 0, 99, 0, 2));
            p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Votre ville ?"), 20));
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
        FenetresTest::Ecrit(QDir(dossier).filePath(QStringLiteral("partie2.txt")),
                            "Merci, passons aux transports.");
        TLDVNode document;
        document.SetConserveQuestionsVultar(conserve);
        ASSERT_TRUE(document.LoadVultar(base + QStringLiteral(".P")));
        if (auto* t =
                dynamic_cast<TDVTransition*>(document.GetObjetDV(document.IndexOfNoVulQuestion(2, nullptr))))
            t->SetQNext(qNext);
        classeTransition = document.GetObjetDV(document.IndexOfNoVulQuestion(2, nullptr))->ClassName();
        ASSERT_TRUE(document.SaveToFile(base + QStringLiteral(".fge"), false, false, dossier));
    }
    // A new window on the study, at the size of a 1024 x 768 screen.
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
    TSaisieQuali* Grille() { return GetParam() ? fenetre->SaisieQuali2 : fenetre->SaisieQuali; }
    void Repond(const QString& texte)
    {
        Edit()->setText(texte);
        QTest::keyClick(Edit(), Qt::Key_Return);
    }
    // The start button shows inside the window, on top of what is there.
    void BoutonAccessible()
    {
        TFoPrinc& f = *fenetre;
        ASSERT_TRUE(f.TrBtn->isVisible());
        const QPoint centre = f.TrBtn->mapTo(&f, f.TrBtn->rect().center());
        EXPECT_TRUE(f.rect().contains(centre))
            << centre.x() << "," << centre.y() << " in " << f.width() << "x" << f.height();
        const QWidget* dessus = f.childAt(centre);
        EXPECT_EQ(dessus, f.TrBtn) << (dessus != nullptr ? dessus->objectName().toStdString() : "rien");
    }
    // The respondents of the data file, one line of answers each, as the
    // engine reads them.
    QStringList Stockes()
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(donnees, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        QStringList l;
        for (qint32 n = 1; n <= s.NbIndividus(); ++n) {
            s.SetIndividu(n);
            QStringList r;
            for (qint32 q = 1; q <= p.NBChamps(); ++q)
                r << (p.GetQuestion(q)->Nc() ? QStringLiteral("nc") : p.GetQuestion(q)->GetAsString());
            l << r.join(u'|');
        }
        return l;
    }

    QString dossier;
    QString donnees;
    QString classeTransition;
    std::unique_ptr<TFoPrinc> fenetre;
};

// Every way forward from the screen: the next key, Return and Space on the
// button, the arrow picture, a click on the button; each time the screen is
// come back to with the previous key. Then the respondent is finished and
// stored.
TEST_P(Transitions, ChaqueToucheMeneALaQuestionQueLEcranNomme)
{
    const struct
    {
        qint32 qNext;
        qint32 attendue;
    } cas[] = {{0, 3}, {-1, 3}, {3, 3}, {4, 4}};
    for (const auto& c : cas) {
        SCOPED_TRACE(QStringLiteral("FQNext %1").arg(c.qNext).toStdString());
        Ecrit(c.qNext);
        ASSERT_EQ(classeTransition, QStringLiteral("TDVTransition"));
        Ouvre();
        TFoPrinc& f = *fenetre;
        QTest::keyClicks(Grille(), QStringLiteral("2"));
        ASSERT_EQ(f.Question(), 2);
        using Geste = std::function<void()>;
        const std::pair<const char*, Geste> gestes[] = {
            {"Page Down", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown); }},
            {"Entrée", [&] { QTest::keyClick(f.TrBtn, Qt::Key_Return); }},
            {"Espace", [&] { QTest::keyClick(f.TrBtn, Qt::Key_Space); }},
            {"flèche", [&] { QTest::mouseClick(f.ImSuiv, Qt::LeftButton); }},
            {"clic", [&] { QTest::mouseClick(f.TrBtn, Qt::LeftButton); }},
        };
        for (const auto& [nom, geste] : gestes) {
            SCOPED_TRACE(nom);
            ASSERT_EQ(f.PC->currentIndex(), TFoPrinc::PageTransition);
            BoutonAccessible();
            EXPECT_EQ(f.TrRichEdit->toPlainText(), QStringLiteral("Merci, passons aux transports."));
            EXPECT_EQ(f.PaQuest2->text().toStdString(), "Ecran 2 / 4");
            f.TimeSafe = 0;
            geste();
            ASSERT_EQ(f.Question(), c.attendue);
            EXPECT_EQ(f.PC->currentIndex(), TFoPrinc::PageSaisie);
            EXPECT_TRUE(Edit()->isVisible());
            EXPECT_EQ(f.PaQuest2->text(), QStringLiteral("Ecran %1 / 4").arg(c.attendue))
                << f.PaQuest2->text().toStdString();
            f.TimeSafe = 0;
            QTest::keyClick(Edit(), Qt::Key_PageUp);
            ASSERT_EQ(f.Question(), 2);
        }
        f.TimeSafe = 0;
        QTest::keyClick(f.TrBtn, Qt::Key_Return);
        if (c.attendue == 3)
            Repond(QStringLiteral("30"));
        ASSERT_EQ(f.Question(), 4);
        const qsizetype vues = boites.Log().size();
        boites.Answer(IDYES);
        Repond(QStringLiteral("Rennes"));
        EXPECT_EQ(boites.Texts().mid(vues),
                  QStringList{QStringLiteral("Souhaitez-vous sauvegarder ce questionnaire ?")});
        const QString age = c.attendue == 3 ? QStringLiteral("30") : QString();
        EXPECT_EQ(Stockes(), QStringList{QStringLiteral("Une femme||%1|Rennes").arg(age)});
        EXPECT_EQ(f.Question(), 1) << "the next respondent starts";
        fenetre.reset();
    }
}

// A study that had a data file when its document was made keeps its
// questions whole: the transition too is shown as a screen, with its text.
TEST_P(Transitions, EcranGardeEntierMontreSonTexte)
{
    Ecrit(0, true);
    ASSERT_EQ(classeTransition, QStringLiteral("TDVQuestionConservee"));
    Ouvre();
    TFoPrinc& f = *fenetre;
    QTest::keyClicks(Grille(), QStringLiteral("1"));
    ASSERT_EQ(f.Question(), 2);
    ASSERT_EQ(f.PC->currentIndex(), TFoPrinc::PageTransition);
    EXPECT_TRUE(f.TrRichEdit->isVisible());
    EXPECT_EQ(f.TrRichEdit->toPlainText(), QStringLiteral("Merci, passons aux transports."));
    BoutonAccessible();
    QTest::keyClick(f.TrBtn, Qt::Key_Space);
    EXPECT_EQ(f.Question(), 3);
    EXPECT_EQ(f.PC->currentIndex(), TFoPrinc::PageSaisie);
}

// The screen's text as the suite's tools write it, in the study's code
// page, and as a UTF-8 file with or without its mark (or a UTF-16 one).
TEST_P(Transitions, TexteDeLEcranDansLaPageDeCodeDeLEtude)
{
    const QString texte = QStringLiteral("Très bien, passons à la suite : « été » œuvre");
    const struct
    {
        const char* nom;
        QByteArray octets;
    } cas[] = {
        {"ANSI", ToAnsi(texte)},
        {"UTF-8", texte.toUtf8()},
        {"UTF-8 marqué", QByteArray("\xEF\xBB\xBF") + texte.toUtf8()},
        {"UTF-16 marqué",
         QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(texte.utf16()), texte.size() * 2)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Ecrit(0);
        FenetresTest::Ecrit(QDir(dossier).filePath(QStringLiteral("partie2.txt")), c.octets);
        Ouvre();
        TFoPrinc& f = *fenetre;
        QTest::keyClicks(Grille(), QStringLiteral("1"));
        ASSERT_EQ(f.PC->currentIndex(), TFoPrinc::PageTransition);
        EXPECT_EQ(f.TrRichEdit->toPlainText().toStdString(), texte.toStdString());
        fenetre.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(DeuxPresentations, Transitions, ::testing::Values(false, true));

} // namespace
