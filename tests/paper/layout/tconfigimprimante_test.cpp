/*
 * Checks printer calibration files, a movable bar, a focusable panel and a page that picks up its
 * printer's calibration. The calibration tests go through real files in temporary folders: setters
 * feed a save whose text is compared, or hand-written text feeds a load whose getters are
 * compared. The file name is derived from the printer name, so the printer has to be set before
 * saving or loading. The widget tests drive real Qt events through a shown, active window, and
 * handlers record what arrives in local variables.
 */
#include "paper/layout/tbarremobile.h"
#include "paper/layout/tconfigimprimante.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tpanelptbx.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

QString LitFichier(const QString& nom)
{
    QFile f(nom);
    // A file that can't be opened reads as an empty string, so a missing file shows up in the
    // caller as a failed text comparison.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll());
}

// A fatal assertion may only be used in a function returning void, and it leaves this helper
// alone: after a failed open the calling test still carries on.
void EcritFichier(const QString& nom, const QByteArray& texte)
{
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texte);
}

} // namespace

TEST(TConfigImprimante, NomDuFichierParImprimante)
{
    struct Cas
    {
        QString Imprimante, Nom;
    };
    // Letters come out in lower case, and a space, slash, dot, colon, backslash or star each
    // becomes one underscore, without merging: the last name ends in three.
    const Cas cas[] = {
        {QStringLiteral("HP LaserJet 4/5"), QStringLiteral("hp_laserjet_4_5")},
        {QStringLiteral("Salle Fenêtre"), QStringLiteral("salle_fenëtre")},
        {QStringLiteral("Copieur.Etage"), QStringLiteral("copieur_etage")},
        {QStringLiteral("ÀÉÈÏÔÛ:\\*"), QStringLiteral("aeeiou___")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Imprimante.toStdString());
        EXPECT_EQ(NomFichierConfigImprimante(c.Imprimante), c.Nom);
    }
    QTemporaryDir dossier;
    TConfigImprimante config(dossier.path());
    config.SetNomImprimante(QStringLiteral("HP LaserJet 4/5"));
    EXPECT_EQ(config.NomFichierIni(), dossier.path() + QStringLiteral("/hp_laserjet_4_5.ini"));
}

TEST(TConfigImprimante, EcritLesClesDansLOrdreEtRelit)
{
    QTemporaryDir dossier;
    TConfigImprimante config(dossier.path());
    config.SaveToIni(); // no printer: nothing written
    EXPECT_TRUE(QDir(dossier.path()).entryList(QDir::Files).isEmpty());

    config.SetNomImprimante(QStringLiteral("Copieur.Etage"));
    config.SetHowToDrawCoche(THowToDrawCoche::thdPlein);
    config.SetPenWidth(3);
    config.SetPenWidth(-1); // ignored
    // The negative spacing is not stored: both the saved text and the reread object show 10.
    config.SetEspacePointill(-5);
    config.SetDecalGauche_Recto(1005);
    config.SetDecalDroite(995);
    config.SetDecalGauche_Verso(1002);
    config.SetRegleGauche(false);
    config.SaveToIni();
    const QString texte = LitFichier(dossier.filePath(QStringLiteral("copieur_etage.ini")));
    QStringList cles;
    // Trimming drops a carriage return left by the split, so the comparison covers keys, values
    // and their order but not the line ending or blank lines.
    for (const QString& ligne : texte.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        cles << ligne.trimmed();
    EXPECT_EQ(cles, (QStringList{"[GENERAL]", "TYPE_DESSIN_COCHES=0", "EPAISSEUR_COCHES=3",
                                 "ESPACEMENT_POINTILLES=10", "[DECALAGES]", "DECAL_GAUCHE_RECTO=1005",
                                 "DECAL_DROITE=995", "DECAL_GAUCHE_VERSO=1002", "REGLE_GAUCHE=0"}));

    // A second object starts without the values set above, so 3, 1005, 995 and 1002 can only come
    // from the file.
    TConfigImprimante relue(dossier.path());
    relue.SetNomImprimante(QStringLiteral("Copieur.Etage"));
    relue.LoadFromIni();
    EXPECT_EQ(relue.HowToDrawCoche(), THowToDrawCoche::thdPlein);
    EXPECT_EQ(relue.PenWidth(), 3);
    EXPECT_EQ(relue.EspacePointill(), 10);
    EXPECT_EQ(relue.DecalGauche_Recto(), 1005);
    EXPECT_EQ(relue.DecalDroite(), 995);
    EXPECT_EQ(relue.DecalGauche_Verso(), 1002);
    EXPECT_FALSE(relue.RegleGauche());
}

TEST(TConfigImprimante, FichierAbsentOuIncomplet)
{
    QTemporaryDir dossier;
    TConfigImprimante config(dossier.path());
    config.SetNomImprimante(QStringLiteral("Absente"));
    // Values unlike those a partial file yields below (2 and 1000), to show that loading an absent
    // file leaves the current settings alone.
    config.SetPenWidth(7);
    config.SetDecalGauche_Recto(990);
    config.LoadFromIni();
    EXPECT_EQ(config.PenWidth(), 7);
    EXPECT_EQ(config.DecalGauche_Recto(), 990);

    // Section and key are in lower case here but saved in upper case, so reading must ignore case.
    // The keys left out end up at 2, 1000 and true, not at the 7 and 990 set earlier.
    EcritFichier(dossier.filePath(QStringLiteral("partielle.ini")), "[general]\r\ntype_dessin_coches=0\r\n");
    config.SetNomImprimante(QStringLiteral("Partielle"));
    config.LoadFromIni();
    EXPECT_EQ(config.HowToDrawCoche(), THowToDrawCoche::thdPlein);
    EXPECT_EQ(config.PenWidth(), 2);
    EXPECT_EQ(config.DecalGauche_Recto(), 1000);
    EXPECT_TRUE(config.RegleGauche());
}

TEST(TConfigImprimante, DecalagesEnCentiemes)
{
    TConfigImprimante config(QStringLiteral("/tmp"));
    // 1000 is the neutral setting and each unit away from it counts for 10, with opposite signs on
    // the two sides: 1005 gives (1000 - 1005) * 10 = -50 on the left and +50 on the right.
    const struct
    {
        qint32 Valeur, Gauche, Droite;
    } cas[] = {{1000, 0, 0}, {1005, -50, 50}, {995, 50, -50}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Valeur);
        config.SetDecalGauche_Recto(c.Valeur);
        config.SetDecalDroite(c.Valeur);
        EXPECT_EQ(config.DecalGauche_RectoOK(), c.Gauche);
        EXPECT_EQ(config.DecalDroiteOK(), c.Droite);
    }
}

TEST(TBarreMobile, DeplacementSelonLOrientation)
{
    TBarreMobile barre;
    EXPECT_EQ(barre.Cursor(), Qt::SizeAllCursor);
    EXPECT_FALSE(barre.Visible());
    barre.SetOrientation(TBMOrientation::bmVerticale);
    barre.SetLeft(100);
    barre.SetTop(30);
    barre.SetTaille(50);
    // Records the current place as the starting point, so it must come after the setters: moving
    // left from 100 to 120 then gives a delta of 20, while the original right edge stays at 100.
    barre.MetCoordDepart();
    barre.SetLeft(120);
    EXPECT_EQ(barre.Position(), 120);
    EXPECT_EQ(barre.GetDeltaPosition(), 20);
    EXPECT_EQ(barre.Bottom(), 80);
    EXPECT_EQ(barre.Right(), 120);
    EXPECT_EQ(barre.RightOrigine(), 100);
    // A vertical bar follows only the horizontal coordinate: left becomes 300, and the 40 is
    // ignored so top stays at 30.
    barre.Deplace(300, 40);
    EXPECT_EQ(barre.Left(), 300);
    EXPECT_EQ(barre.Top(), 30);
    EXPECT_EQ(barre.GetCursorSelonOrientation(), Qt::SplitHCursor);

    // With no orientation set, the bar behaves as horizontal: size extends it to the right (10 +
    // 40 = 50) and a move changes only its top.
    TBarreMobile horizontale;
    horizontale.SetLeft(10);
    horizontale.SetTaille(40);
    horizontale.Deplace(300, 40);
    EXPECT_EQ(horizontale.Top(), 40);
    EXPECT_EQ(horizontale.Left(), 10);
    EXPECT_EQ(horizontale.Right(), 50);
    EXPECT_EQ(horizontale.GetCursorSelonOrientation(), Qt::SplitVCursor);

    int appels = 0;
    TBarreMobile* recue = nullptr;
    horizontale.DoMAJBarreM(nullptr); // unassigned: nothing
    horizontale.SetMAJBarreM([&](void*, TBarreMobile* b) {
        ++appels;
        recue = b;
    });
    horizontale.DoMAJBarreM(nullptr);
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(recue, &horizontale);
}

TEST(TPanelPtbx, TabulationSelonWantTabs)
{
    for (bool wantTabs : {true, false}) {
        SCOPED_TRACE(wantTabs);
        QWidget fenetre;
        auto* layout = new QVBoxLayout(&fenetre);
        auto* panel = new TPanelPtbx(&fenetre);
        panel->setObjectName(QStringLiteral("Pb"));
        auto* suivant = new QLineEdit(&fenetre);
        layout->addWidget(panel);
        layout->addWidget(suivant);
        panel->SetWantTabs(wantTabs);
        QList<int> touches;
        panel->OnKeyDown = [&](TPanelPtbx*, QKeyEvent* e) { touches << e->key(); };
        fenetre.show();
        // Keyboard focus only takes effect in an active window, so the test waits for activation
        // before setting focus and stops if it never comes.
        QApplication::setActiveWindow(&fenetre);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
        panel->setFocus();
        ASSERT_TRUE(panel->hasFocus());
        QTest::keyClick(panel, Qt::Key_Right);
        QTest::keyClick(panel, Qt::Key_Tab);
        // Tab either reaches the key handler and leaves focus in place, or moves focus to the line
        // edit without the handler seeing it. The Right key arrives in both cases.
        if (wantTabs) {
            EXPECT_EQ(touches, (QList<int>{Qt::Key_Right, Qt::Key_Tab}));
            EXPECT_TRUE(panel->hasFocus());
        } else {
            EXPECT_EQ(touches, (QList<int>{Qt::Key_Right}));
            EXPECT_TRUE(suivant->hasFocus());
        }
    }
}

TEST(TPanelPtbx, LeClicDonneLeFocusEtLaPeinturePasseLeCanvas)
{
    QWidget fenetre;
    fenetre.resize(200, 200);
    auto* autre = new QLineEdit(&fenetre);
    auto* panel = new TPanelPtbx(&fenetre);
    panel->move(0, 50);
    EXPECT_EQ(TPanelPtbx().size(), QSize(105, 105));
    panel->SetColor(Qt::red);
    TColor couleur = 0;
    int peintures = 0;
    panel->OnPaint = [&](TPanelPtbx*, TCanvas& canvas) {
        ++peintures;
        couleur = canvas.Brush().Color;
    };
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    // Focus is first put elsewhere, so that only the click can explain the panel having it
    // afterwards.
    autre->setFocus();
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_TRUE(panel->hasFocus());
    // Grabbing renders the panel at once, without waiting for the event loop. Showing the window
    // may have painted it already, hence a count above zero rather than an exact one.
    panel->grab();
    EXPECT_GT(peintures, 0);
    EXPECT_EQ(couleur, FromQColor(QColor(Qt::red)));
}

TEST(TConfigImprimante, LaPageChargeLeCalibrageDeSonImprimante)
{
    QTemporaryDir dossier;
    EcritFichier(dossier.filePath(QStringLiteral("copieur_etage.ini")),
                 "[GENERAL]\r\nEPAISSEUR_COCHES=4\r\n[DECALAGES]\r\nDECAL_GAUCHE_RECTO=1005\r\n");
    TCustomPage page(dossier.path());
    // Naming the printer here also loads its file, with no separate load call, so the file has to
    // be written beforehand.
    page.ConfigureImpression(QStringLiteral("Copieur.Etage"));
    EXPECT_EQ(page.ConfigImpression()->NomImprimante(), QStringLiteral("Copieur.Etage"));
    EXPECT_EQ(page.ConfigImpression()->PenWidth(), 4);
    EXPECT_EQ(page.ConfigImpression()->DecalGauche_Recto(), 1005);

    // A plain page holds no section: it lays none out, takes nothing in and
    // gives nothing away.
    EXPECT_EQ(page.OptimiseSectionV3ApresGenDessin(nullptr, 1, true), -1);
    // Starts as true so that the false checked below must have been written by the call.
    bool reussi = true;
    page.SectionV3ImportDessinAtBottom(nullptr, reussi);
    EXPECT_FALSE(reussi);
    QList<TCustomOMR*> dessins;
    page.SectionV3ExportDessinsAtTop(nullptr, 5000, dessins);
    EXPECT_TRUE(dessins.isEmpty());
}
