// Transition screens of a study with a document of its own, entered through
// the real window in both presentations: every forward move leads on
// whatever next question the screen names, its start button can be
// reached, its text shows whatever element the document made of it, and a
// text written in the study's code page reads right.
#include "fenetresfixture.h"
#include "feuilledonnees.h"
#include "pilotemodal.h"

#include "entry/screens/reglessaisierapide.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/tfoprinc.h"
#include "entry/touch/scenariotactile.h"
#include "platform/ansicodec.h"
#include "platform/messagebox.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "respondents/tvultarsaisie.h"
#include "support/lecteurs.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/tdvtransition.h"

#include <cmath>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QThreadPool>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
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
    void Ecrit(qint32 qNext, bool conserve = false, qint32 qNextQuestionnaire = 0)
    {
        dossier = dossierChoisi.isEmpty() ? Chemin(QStringLiteral("trans")) : dossierChoisi;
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
            if (avecImage)
                item->FichierImage = QStringLiteral("partie2.png");
            else
                item->FichierText = QStringLiteral("partie2.txt");
            // Going back returns to the screen.
            item->VisibleRet = true;
            item->QNext = qNextQuestionnaire;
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
        if (texteFourni)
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
    // Where the study is made (a folder of the test's own when empty), whether
    // its screen shows a picture rather than a text, and whether the text
    // file is written.
    QString dossierChoisi;
    bool avecImage = false;
    bool texteFourni = true;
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
        // Passed over by the screen, the age is off the route.
        const QString age = c.attendue == 3 ? QStringLiteral("30") : QStringLiteral("nc");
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

// The screen's text and picture are the study's own files, perhaps shared
// through a link: what stands under their names instead is said on the
// screen, and the window never waits on it.
TEST_P(Transitions, CeQuiTientLieuDuTexteOuDeLImageEstDitSurLEcran)
{
    QImage point(3, 2, QImage::Format_RGB32);
    point.fill(Qt::red);
    QByteArray png;
    QBuffer tampon(&png);
    ASSERT_TRUE(tampon.open(QIODevice::WriteOnly) && point.save(&tampon, "PNG"));
    // Each reading runs in a copy of this process: no thread of the earlier
    // windows may hold a lock there.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    for (const bool image : {false, true}) {
        SCOPED_TRACE(image ? "picture" : "text");
        const FormesLues formes(
            image ? QStringLiteral("partie2.png") : QStringLiteral("partie2.txt"), FormesLues::LienSuivi,
            image ? png : QByteArray("Merci, passons aux transports."),
            image ? QStringLiteral("image 3x2") : QStringLiteral("passons aux transports"));
        formes.Verifie(
            [&](const QString& chemin) {
                dossierChoisi = QFileInfo(chemin).absolutePath();
                avecImage = image;
                texteFourni = false;
                Ecrit(0);
                Ouvre();
                if (!fenetre)
                    return QStringLiteral("no window");
                TFoPrinc& f = *fenetre;
                QTest::keyClicks(Grille(), QStringLiteral("1"));
                if (f.PC->currentIndex() != TFoPrinc::PageTransition)
                    return QStringLiteral("the screen is not shown");
                if (!image)
                    return f.TrRichEdit->toPlainText();
                const QPixmap lue = f.TrImage->pixmap();
                return lue.isNull() ? f.TrImage->text()
                                    : QStringLiteral("image %1x%2").arg(lue.width()).arg(lue.height());
            },
            QString());
    }
}

// The record of each respondent of the study's data file, decoded by its
// layout (version 21: 255 bytes of header, then records of fixed cells, each
// opening on its status byte): Q1 closed with one answer (1 byte), Q2 the
// screen (closed without answers, 1 byte), Q3 a number (7 bytes), Q4 a text
// of 20 (21 bytes). Each record as "status|status|status|status|text".
QStringList EnregistrementsDecodes(const QByteArray& octets)
{
    constexpr qint64 taille = 1 + 1 + 7 + 21;
    QStringList l;
    if (octets.size() < 255 || (octets.size() - 255) % taille != 0)
        return {QStringLiteral("taille %1").arg(octets.size())};
    for (qint64 debut = 255; debut < octets.size(); debut += taille) {
        const QByteArray r = octets.mid(debut, taille);
        l << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(quint8(r.at(0)))
                 .arg(quint8(r.at(1)))
                 .arg(quint8(r.at(2)))
                 .arg(quint8(r.at(9)))
                 .arg(QString::fromLatin1(r.mid(10, 20)).remove(QChar(0)).trimmed());
    }
    return l;
}

// The same records read as answers: Q1's code, the screen's status byte,
// Q3's number (a status byte, then a 6-byte real; "nc" when not concerned) and
// Q4's text (a status byte, then its characters).
QStringList ReponsesDecodees(const QByteArray& octets)
{
    constexpr qint64 taille = 1 + 1 + 7 + 21;
    QStringList l;
    if (octets.size() < 255 || (octets.size() - 255) % taille != 0)
        return {QStringLiteral("taille %1").arg(octets.size())};
    for (qint64 debut = 255; debut < octets.size(); debut += taille) {
        const QByteArray r = octets.mid(debut, taille);
        QString nombre = QStringLiteral("nc");
        if (quint8(r.at(2)) != 255) {
            // A 6-byte real: exponent byte (bias 129), then 39 bits of
            // mantissa below an implicit 1, little-endian, sign on top.
            const QByteArray reel = r.mid(3, 6);
            double valeur = 0;
            if (quint8(reel.at(0)) != 0) {
                double mantisse = 0;
                for (int k = 5; k >= 1; --k)
                    mantisse = mantisse * 256 + quint8(reel.at(k) & (k == 5 ? 0x7f : 0xff));
                valeur = std::ldexp(1 + mantisse / std::ldexp(1.0, 39), quint8(reel.at(0)) - 129);
                if (quint8(reel.at(5)) & 0x80)
                    valeur = -valeur;
            }
            nombre = QString::number(valeur);
        }
        l << QStringLiteral("%1|%2|%3|%4")
                 .arg(quint8(r.at(0)))
                 .arg(quint8(r.at(1)))
                 .arg(nombre, QString::fromLatin1(r.mid(10, 20)).remove(QChar(0)).trimmed());
    }
    return l;
}

// A screen that names its next question (4, after the screen at 2) routes
// every mode alike: the same keys in the window (its presentation), quick
// entry, keyed entry and touch entry store the same record, where the
// question passed over (3) is "not concerned" (255) as a path would leave it;
// the correction sheet keeps it off the route, and a random respondent is
// drawn along the same route.
// Whether the classic file names the question too or only the document does
// (a document saved without its classic file), the route is the one the
// window shows.
TEST_P(Transitions, LaQuestionNommeeParLEcranEstLaRouteDeChaqueMode)
{
    const QString attendu = QStringLiteral("2|0|255|6|Rennes");
    scenariotactile::EcritModele(Programme());
    const QString courant = QDir::currentPath();
    QDir::setCurrent(Chemin(QString())); // where touch entry writes its load log
    const auto parLaFenetre = [&] {
        TFoPrinc& f = *fenetre;
        QTest::keyClicks(Grille(), QStringLiteral("2"));
        ASSERT_EQ(f.Question(), 2);
        ASSERT_EQ(f.PC->currentIndex(), TFoPrinc::PageTransition);
        QTest::keyClick(f.TrBtn, Qt::Key_Return);
        ASSERT_EQ(f.Question(), 4);
        boites.Answer(IDYES);
        Repond(QStringLiteral("Rennes"));
        EXPECT_EQ(f.Question(), 1);
    };
    for (const qint32 dansLeQuestionnaire : {4, 0}) {
        SCOPED_TRACE(dansLeQuestionnaire ? "named by the classic file too" : "named by the document only");
        struct Mode
        {
            const char* nom;
            std::function<void()> saisit;
            // The record stored, as a pattern: random answers vary, the
            // route does not.
            QString fiche;
        };
        const std::vector<Mode> modes = {
            {"fenêtre", parLaFenetre, QRegularExpression::escape(attendu)},
            {"rapide",
             [&] {
                 PiloteModal pilote;
                 pilote.Puis([&](QDialog& d) {
                     auto& ecran = dynamic_cast<TSaisieRapide&>(d);
                     QApplication::setActiveWindow(&ecran);
                     auto* editeur = ecran.SG1->Editeur();
                     for (const char* texte : {"2", "", "Rennes"}) {
                         if (qstrlen(texte) == 6)
                             boites.Answer(IDYES);
                         editeur->selectAll();
                         QTest::keyClicks(editeur, QString::fromLatin1(texte));
                         QTest::keyClick(editeur, Qt::Key_Return);
                         if (qstrlen(texte) == 0) {
                             EXPECT_EQ(ecran.Regles()->Question, 4);
                         }
                     }
                     EXPECT_EQ(ecran.Regles()->Question, 1);
                     ecran.reject();
                 });
                 fenetre->Action(QStringLiteral("Rapide1"))->trigger();
                 EXPECT_EQ(pilote.Restantes(), 0);
             },
             QRegularExpression::escape(attendu)},
            {"kilométrique",
             [&] {
                 PiloteModal pilote;
                 pilote.Puis([&](QDialog& d) {
                     auto& ecran = dynamic_cast<TSaisieKilometrique&>(d);
                     QApplication::setActiveWindow(&ecran);
                     QTest::keyClicks(ecran.LeMaskEditCourant, QStringLiteral("2"));
                     if (ecran.FQuestion == 1)
                         QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Tab);
                     ASSERT_EQ(ecran.FQuestion, 2);
                     QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Tab);
                     EXPECT_EQ(ecran.FQuestion, 4);
                     boites.Answer(IDYES);
                     ecran.LeMaskEditCourant->setCursorPosition(0);
                     QTest::keyClicks(ecran.LeMaskEditCourant, QStringLiteral("Rennes"));
                     QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Tab);
                     EXPECT_EQ(ecran.FQuestion, 1);
                     ecran.close();
                 });
                 fenetre->Action(QStringLiteral("Kilometrique1"))->trigger();
                 EXPECT_EQ(pilote.Restantes(), 0);
             },
             QRegularExpression::escape(attendu)},
            {"tactile",
             [&] {
                 TFrm_SaisieTactile* form = nullptr;
                 scenariotactile::Scenario sc(form);
                 sc.Puis([&] {
                       form = qobject_cast<TFrm_SaisieTactile*>(
                           QApplication::activeModalWidget()->parentWidget());
                       ASSERT_NE(form, nullptr);
                       QTest::mouseClick(form->accueil->PBox, Qt::LeftButton);
                   })
                     .Puis(sc.Case(0, 1))
                     .Puis(sc.Bouton("Bnext"))
                     .Puis([&] {
                         ASSERT_EQ(form->LiQuest.size(), 1u);
                         EXPECT_EQ(form->LiQuest.at(0)->question, 2);
                     })
                     .Puis(sc.Bouton("Bnext"))
                     .Puis([&] {
                         ASSERT_EQ(form->LiQuest.size(), 1u);
                         EXPECT_EQ(form->LiQuest.at(0)->question, 4);
                     })
                     .Puis(sc.Tape(QStringLiteral("Rennes")))
                     .Puis(sc.Bouton("BValider"))
                     .Puis(sc.TouchAccueil())
                     .Puis([&] {
                         boites.Answer(IDYES);
                         QTest::keyClick(form, Qt::Key_Escape);
                     });
                 fenetre->Action(QStringLiteral("Tactile1"))->trigger();
                 EXPECT_EQ(sc.Restantes(), 0);
             },
             QRegularExpression::escape(attendu)},
            // The window's respondent, then an age typed in its cell of the
            // correction sheet: refused, the question being off its route.
            {"feuille de données",
             [&] {
                 parLaFenetre();
                 PiloteModal pilote;
                 pilote.Puis([&](QDialog& d) {
                     auto* grille = d.findChild<TVultarGrid2*>(QStringLiteral("Etg"));
                     ASSERT_NE(grille, nullptr);
                     QApplication::setActiveWindow(&d);
                     const qsizetype vues = boites.Log().size();
                     feuilledonnees::Tape(grille, 3, 1, QStringLiteral("30"));
                     EXPECT_EQ(
                         boites.Texts().mid(vues),
                         QStringList{QStringLiteral("La question Q3 est hors du parcours de l'individu 1 : "
                                                    "ses réponses la font passer, une valeur n'y est pas "
                                                    "gardée.")});
                     PiloteModal::Clique("OKBtn")(d);
                 });
                 boites.Answer(IDYES);
                 fenetre->Action(QStringLiteral("Correctiontableur1"))->trigger();
                 EXPECT_EQ(pilote.Restantes(), 0);
             },
             QRegularExpression::escape(attendu)},
            {"génération aléatoire",
             [&] {
                 PiloteModal pilote;
                 pilote.Puis([](QDialog& d) {
                     d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(1);
                     PiloteModal::Clique("OKBtn")(d);
                 });
                 // The study's options leave its menu off: its command.
                 fenetre->Gnrationalatoire1Click();
                 EXPECT_EQ(pilote.Restantes(), 0);
             },
             // A drawn name, its length before it.
             QStringLiteral("[12]\\|0\\|255\\|[1-9][0-9]?\\|.+")},
        };
        for (const Mode& mode : modes) {
            // The other modes once, with the classic presentation.
            if (GetParam() && qstrcmp(mode.nom, "fenêtre") != 0)
                continue;
            SCOPED_TRACE(mode.nom);
            Ecrit(4, false, dansLeQuestionnaire);
            Ouvre();
            mode.saisit();
            fenetre.reset();
            const QString fiche = EnregistrementsDecodes(Lit(donnees)).join(u'/');
            EXPECT_TRUE(
                QRegularExpression(QRegularExpression::anchoredPattern(mode.fiche)).match(fiche).hasMatch())
                << fiche.toStdString() << " is not " << mode.fiche.toStdString();
        }
    }
    QDir::setCurrent(courant);
}

// The recalculation and a correction through the window walk a stored
// respondent by the route the window took: the question the screen passes
// over stays off it, and the correction goes from the screen straight to
// the question it names.
TEST_P(Transitions, LaCorrectionEtLeRecalculSuiventLaRouteDeLEcran)
{
    const QString attendu = QStringLiteral("2|0|255|6|Rennes");
    for (const qint32 dansLeQuestionnaire : {4, 0}) {
        SCOPED_TRACE(dansLeQuestionnaire ? "named by the classic file too" : "named by the document only");
        Ecrit(4, false, dansLeQuestionnaire);
        Ouvre();
        QTest::keyClicks(Grille(), QStringLiteral("2"));
        QTest::keyClick(fenetre->TrBtn, Qt::Key_Return);
        ASSERT_EQ(fenetre->Question(), 4);
        boites.Answer(IDYES);
        Repond(QStringLiteral("Rennes"));
        ASSERT_EQ(EnregistrementsDecodes(Lit(donnees)).join(u'/').toStdString(), attendu.toStdString());

        boites.Answer(IDYES);
        fenetre->Recalculer1Click();
        fenetre.reset();
        EXPECT_EQ(EnregistrementsDecodes(Lit(donnees)).join(u'/').toStdString(), attendu.toStdString());

        fenetre = std::make_unique<TFoPrinc>();
        TFoPrinc& f = *fenetre;
        ASSERT_TRUE(f.Execute(nullptr, donnees, 1, false, 0));
        f.VisuFiche = false;
        if (GetParam())
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(f.Correction());
        ASSERT_EQ(f.Question(), 1);
        f.TimeSafe = 0;
        QTest::keyClick(Grille(), Qt::Key_PageDown);
        ASSERT_EQ(f.Question(), 2);
        ASSERT_EQ(f.PC->currentIndex(), TFoPrinc::PageTransition);
        QTest::keyClick(f.TrBtn, Qt::Key_Return);
        ASSERT_EQ(f.Question(), 4);
        boites.Answer(IDYES);
        Repond(QStringLiteral("Rennes"));
        EXPECT_FALSE(f.Correction());
        fenetre.reset();
        EXPECT_EQ(EnregistrementsDecodes(Lit(donnees)).join(u'/').toStdString(), attendu.toStdString());
    }
}

// A screen that names an EARLIER question (Q1, from the screen at Q2) sends
// the walk back there once; met again it leads on: Q1 answered again as it
// was, the screen, Q3, Q4. Every mode walks that route with the same keys
// and stores the same record; a drawn respondent is drawn along it (Q3 on
// its route); the recalculation keeps the record, and the correction walks
// the same way back and on.
TEST_P(Transitions, UnEcranQuiNommeUneQuestionPrecedenteYRameneUneFoisPuisMeneALaSuite)
{
    const QString attendu = QStringLiteral("2|0|30|Rennes");
    scenariotactile::EcritModele(Programme());
    const QString courant = QDir::currentPath();
    QDir::setCurrent(Chemin(QString()));
    const auto parLaFenetre = [&] {
        TFoPrinc& f = *fenetre;
        QTest::keyClicks(Grille(), QStringLiteral("2"));
        ASSERT_EQ(f.Question(), 2);
        ASSERT_EQ(f.PC->currentIndex(), TFoPrinc::PageTransition);
        QTest::keyClick(f.TrBtn, Qt::Key_Return);
        ASSERT_EQ(f.Question(), 1) << "the screen sends the walk back";
        f.TimeSafe = 0;
        QTest::keyClick(Grille(), Qt::Key_PageDown);
        ASSERT_EQ(f.Question(), 2);
        ASSERT_EQ(f.PC->currentIndex(), TFoPrinc::PageTransition);
        QTest::keyClick(f.TrBtn, Qt::Key_Return);
        ASSERT_EQ(f.Question(), 3) << "met again, the screen leads on";
        Repond(QStringLiteral("30"));
        ASSERT_EQ(f.Question(), 4);
        boites.Answer(IDYES);
        Repond(QStringLiteral("Rennes"));
        EXPECT_EQ(f.Question(), 1);
    };
    for (const qint32 dansLeQuestionnaire : {1, 0}) {
        SCOPED_TRACE(dansLeQuestionnaire ? "named by the classic file too" : "named by the document only");
        struct Mode
        {
            const char* nom;
            std::function<void()> saisit;
            QString fiche; // a pattern
        };
        const std::vector<Mode> modes = {
            {"fenêtre", parLaFenetre, QRegularExpression::escape(attendu)},
            {"rapide",
             [&] {
                 PiloteModal pilote;
                 pilote.Puis([&](QDialog& d) {
                     auto& ecran = dynamic_cast<TSaisieRapide&>(d);
                     QApplication::setActiveWindow(&ecran);
                     auto* editeur = ecran.SG1->Editeur();
                     const std::pair<const char*, qint32> pas[] = {{"2", 2}, {"", 1},   {"2", 2},
                                                                   {"", 3},  {"30", 4}, {"Rennes", 1}};
                     for (const auto& [texte, question] : pas) {
                         SCOPED_TRACE(texte);
                         if (question == 1 && qstrlen(texte) == 6)
                             boites.Answer(IDYES);
                         editeur->selectAll();
                         QTest::keyClicks(editeur, QString::fromLatin1(texte));
                         QTest::keyClick(editeur, Qt::Key_Return);
                         EXPECT_EQ(ecran.Regles()->Question, question);
                     }
                     ecran.reject();
                 });
                 fenetre->Action(QStringLiteral("Rapide1"))->trigger();
                 EXPECT_EQ(pilote.Restantes(), 0);
             },
             QRegularExpression::escape(attendu)},
            {"kilométrique",
             [&] {
                 PiloteModal pilote;
                 pilote.Puis([&](QDialog& d) {
                     auto& ecran = dynamic_cast<TSaisieKilometrique&>(d);
                     QApplication::setActiveWindow(&ecran);
                     QTest::keyClicks(ecran.LeMaskEditCourant, QStringLiteral("2"));
                     if (ecran.FQuestion == 1)
                         QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Tab);
                     ASSERT_EQ(ecran.FQuestion, 2);
                     QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Tab);
                     ASSERT_EQ(ecran.FQuestion, 1) << "the screen sends the walk back";
                     QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Tab);
                     ASSERT_EQ(ecran.FQuestion, 2);
                     QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Tab);
                     ASSERT_EQ(ecran.FQuestion, 3) << "met again, the screen leads on";
                     ecran.LeMaskEditCourant->setCursorPosition(0);
                     QTest::keyClicks(ecran.LeMaskEditCourant, QStringLiteral("30"));
                     if (ecran.FQuestion == 3) // a full field moves on by itself
                         QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Tab);
                     ASSERT_EQ(ecran.FQuestion, 4);
                     boites.Answer(IDYES);
                     ecran.LeMaskEditCourant->setCursorPosition(0);
                     QTest::keyClicks(ecran.LeMaskEditCourant, QStringLiteral("Rennes"));
                     QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Tab);
                     EXPECT_EQ(ecran.FQuestion, 1);
                     ecran.close();
                 });
                 fenetre->Action(QStringLiteral("Kilometrique1"))->trigger();
                 EXPECT_EQ(pilote.Restantes(), 0);
             },
             QRegularExpression::escape(attendu)},
            {"tactile",
             [&] {
                 TFrm_SaisieTactile* form = nullptr;
                 scenariotactile::Scenario sc(form);
                 const auto page = [&](qint32 question) {
                     return [&form, question] {
                         ASSERT_EQ(form->LiQuest.size(), 1u);
                         EXPECT_EQ(form->LiQuest.at(0)->question, question);
                     };
                 };
                 sc.Puis([&] {
                       form = qobject_cast<TFrm_SaisieTactile*>(
                           QApplication::activeModalWidget()->parentWidget());
                       ASSERT_NE(form, nullptr);
                       QTest::mouseClick(form->accueil->PBox, Qt::LeftButton);
                   })
                     .Puis(sc.Case(0, 1))
                     .Puis(sc.Bouton("Bnext"))
                     .Puis(page(2))
                     .Puis(sc.Bouton("Bnext"))
                     .Puis(page(1))
                     .Puis(sc.Bouton("Bnext"))
                     .Puis(page(2))
                     .Puis(sc.Bouton("Bnext"))
                     .Puis(page(3))
                     .Puis(sc.Tape(QStringLiteral("30")))
                     .Puis(sc.Bouton("Bnext"))
                     .Puis(page(4))
                     .Puis(sc.Tape(QStringLiteral("Rennes")))
                     .Puis(sc.Bouton("BValider"))
                     .Puis(sc.TouchAccueil())
                     .Puis([&] {
                         boites.Answer(IDYES);
                         QTest::keyClick(form, Qt::Key_Escape);
                     });
                 fenetre->Action(QStringLiteral("Tactile1"))->trigger();
                 EXPECT_EQ(sc.Restantes(), 0);
             },
             QRegularExpression::escape(attendu)},
            {"génération aléatoire",
             [&] {
                 PiloteModal pilote;
                 pilote.Puis([](QDialog& d) {
                     d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(1);
                     PiloteModal::Clique("OKBtn")(d);
                 });
                 fenetre->Gnrationalatoire1Click();
                 EXPECT_EQ(pilote.Restantes(), 0);
             },
             // Q3 drawn, on the route as the window takes it.
             QStringLiteral("[12]\\|0\\|[0-9]+\\|.+")},
        };
        for (const Mode& mode : modes) {
            if (GetParam() && qstrcmp(mode.nom, "fenêtre") != 0)
                continue;
            SCOPED_TRACE(mode.nom);
            Ecrit(1, false, dansLeQuestionnaire);
            Ouvre();
            mode.saisit();
            fenetre.reset();
            const QString fiche = ReponsesDecodees(Lit(donnees)).join(u'/');
            EXPECT_TRUE(
                QRegularExpression(QRegularExpression::anchoredPattern(mode.fiche)).match(fiche).hasMatch())
                << fiche.toStdString() << " is not " << mode.fiche.toStdString();
        }

        // The window's respondent recalculated, then corrected the same way.
        SCOPED_TRACE("recalcul et correction");
        Ecrit(1, false, dansLeQuestionnaire);
        Ouvre();
        parLaFenetre();
        ASSERT_EQ(ReponsesDecodees(Lit(donnees)).join(u'/').toStdString(), attendu.toStdString());
        boites.Answer(IDYES);
        fenetre->Recalculer1Click();
        fenetre.reset();
        EXPECT_EQ(ReponsesDecodees(Lit(donnees)).join(u'/').toStdString(), attendu.toStdString());
        fenetre = std::make_unique<TFoPrinc>();
        TFoPrinc& f = *fenetre;
        ASSERT_TRUE(f.Execute(nullptr, donnees, 1, false, 0));
        f.VisuFiche = false;
        if (GetParam())
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(f.Correction());
        ASSERT_EQ(f.Question(), 1);
        f.TimeSafe = 0;
        QTest::keyClick(Grille(), Qt::Key_PageDown);
        ASSERT_EQ(f.Question(), 2);
        QTest::keyClick(f.TrBtn, Qt::Key_Return);
        ASSERT_EQ(f.Question(), 1) << "the correction goes back too";
        f.TimeSafe = 0;
        QTest::keyClick(Grille(), Qt::Key_PageDown);
        ASSERT_EQ(f.Question(), 2);
        QTest::keyClick(f.TrBtn, Qt::Key_Return);
        ASSERT_EQ(f.Question(), 3);
        Repond(QStringLiteral("30"));
        ASSERT_EQ(f.Question(), 4);
        boites.Answer(IDYES);
        Repond(QStringLiteral("Rennes"));
        EXPECT_FALSE(f.Correction());
        fenetre.reset();
        EXPECT_EQ(ReponsesDecodees(Lit(donnees)).join(u'/').toStdString(), attendu.toStdString());
    }
    QDir::setCurrent(courant);
}

INSTANTIATE_TEST_SUITE_P(DeuxPresentations, Transitions, ::testing::Values(false, true));

} // namespace
