// The table grid as drawn, the date dialog and the clock control.
#include "entry/screens/tfrm_saisie_date.h"
#include "entry/screens/tmontre.h"
#include "entry/screens/tsaisietableauav.h"

#include "../shell/pilotemodal.h"
#include "etudetableau.h"
#include "platform/clock.h"
#include "platform/scripteddialogs.h"

#include <QCalendarWidget>
#include <QLineEdit>

namespace {

using namespace etudetableau;
using Questions = std::vector<std::unique_ptr<TVultarQuestion>>;

QColor Pixel(const QImage& image, qint32 x, qint32 y)
{
    return image.pixelColor(x, y);
}

// Lines and borders are checked by the colour of single pixels in a picture of the grid. One
// leading column, then three answers of the first table and two of the second set beside it, make
// 1 + 3 + 2 = 6 columns, so the second table starts at column 4.
TEST(TableauDessin, SeparateurEtBorduresDesEntetesVides)
{
    Questions q;
    const QStringList abc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    q.push_back(Fermee(QStringLiteral("Un"), 1, abc));
    q.push_back(Fermee(QString(), 1, abc)); // no title: a hidden row
    q.push_back(Fermee(QStringLiteral("Trois"), 1, abc));
    Bloc(*q[0], *q[2], QStringLiteral("Premier"));
    q.push_back(Fermee(QStringLiteral("Quatre"), 1, {QStringLiteral("X"), QStringLiteral("Y")}));
    q.push_back(Fermee(QStringLiteral("Cinq"), 1, {QStringLiteral("X"), QStringLiteral("Y")}));
    Bloc(*q[3], *q[4], QStringLiteral("Second"));
    Etude etude(std::move(q), [](TLDVNode& d) {
        int vus = 0;
        // Other objects of the document are passed over, so vus counts table starts only: 1 is the
        // block Premier, 2 is Second.
        for (int i = 0; i < d.Count(); ++i)
            if (auto* t = dynamic_cast<TDVDebTableau*>(d.GetObjetDV(i))) {
                if (++vus == 2) {
                    // Sets this table beside the one before it, so its answers add columns to the
                    // grid.
                    t->JuxtapositionTableaux = true;
                } else {
                    // Semantic columns whose first two titles are hidden.
                    t->FormatTableau = TAffichageTableau::atEchSemantique;
                    t->TexteSemantique.Assign(QStringList{QStringLiteral("Peu"), QStringLiteral("Moyen"),
                                                          QStringLiteral("Beaucoup")});
                    // One flag for each of the three texts, in order: 0, 0, 1 leaves the first two
                    // headers empty and shows Beaucoup.
                    for (int v : {0, 0, 1})
                        t->TitreColonneVisible.Add(v);
                }
            }
    });
    TSaisieTableauAv g;
    // Pixels are read from a grab of the viewport, so columns 1 to 4 must lie within this size.
    g.resize(800, 300);
    g.Init2(&etude.param, 1, &etude.document);
    ASSERT_EQ(g.ColCount(), 6);
    EXPECT_EQ(g.LesReponses().mid(0, 3), (QStringList{QString(), QString(), QStringLiteral("Beaucoup")}));
    ASSERT_EQ(g.RowHeight(2), 0);
    const QImage image = g.viewport()->grab().toImage();
    EXPECT_EQ(g.RowHeight(2), 0); // painting never raises a hidden row

    const QColor noir(0, 0, 0);
    const QColor gris(192, 192, 192);
    // A black line before the second table, none before the first table's
    // second column.
    const TRect c4 = g.CellRect(4, 1);
    const TRect c2 = g.CellRect(2, 1);
    const qint32 y = (c4.Top + c4.Bottom) / 2;
    EXPECT_EQ(Pixel(image, c4.Left, y), noir);
    EXPECT_NE(Pixel(image, c2.Left, y), noir);
    // No border between the two headers left empty; one after the third.
    const TRect h1 = g.CellRect(1, 0);
    const TRect h3 = g.CellRect(3, 0);
    const qint32 yh = (h1.Top + h1.Bottom) / 2;
    // In a header of height 2 or less, the middle would fall on its top or bottom edge, and the
    // colour there would tell nothing of the right border.
    ASSERT_GT(h1.Height(), 2);
    EXPECT_NE(Pixel(image, h1.Right - 1, yh), gris);
    EXPECT_EQ(Pixel(image, h3.Right - 1, yh), gris);
}

TEST(DialogueDate, OkAnnulerEtFormats)
{
    // Today is fixed at 5 March 2024, so that the last case can name the date the calendar opens
    // on.
    const FixedClock horloge(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    ScopedClock fixe(horloge);
    auto choisit = [](QDialog& d) {
        d.findChild<QCalendarWidget*>(QStringLiteral("Cal"))->setSelectedDate(QDate(2023, 3, 5));
        PiloteModal::Clique("Button1")(d);
    };
    struct Cas
    {
        const char* nom;
        bool americ, annee;
        QString texte;
        qint32 entier;
    };
    // The whole number is year * 10000 + month * 100 + day: 2023, 3, 5 gives 20230305. Without the
    // year the text is day first even with americ set, and the number takes 2001 as its year:
    // 20010305.
    const Cas cas[] = {
        {"jour d'abord", false, true, QStringLiteral("5/3/2023"), 20230305},
        {"mois d'abord", true, true, QStringLiteral("3/5/2023"), 20230305},
        {"sans année", true, false, QStringLiteral("5/3"), 20010305},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Tfrm_Saisie_Date d;
        d.DateAmeric = c.americ;
        d.SetAnneeVisible(c.annee);
        PiloteModal pilote;
        pilote.Puis(choisit);
        EXPECT_TRUE(d.Execute(QStringLiteral("pas une date")));
        EXPECT_EQ(d.LaDate, c.texte);
        EXPECT_EQ(d.DateVul, c.entier);
    }
    // Cancel leaves the results alone; a malformed text opens on today.
    Tfrm_Saisie_Date d;
    QDate ouverte;
    PiloteModal pilote;
    pilote.Puis([&ouverte](QDialog& dlg) {
        // Noted before Button2 closes the dialog: it is the date the calendar showed on opening,
        // not one chosen.
        ouverte = dlg.findChild<QCalendarWidget*>(QStringLiteral("Cal"))->selectedDate();
        PiloteModal::Clique("Button2")(dlg);
    });
    EXPECT_FALSE(d.Execute(QStringLiteral("31/02/xx")));
    EXPECT_EQ(ouverte, QDate(2024, 3, 5));
    EXPECT_TRUE(d.LaDate.isEmpty());
    EXPECT_EQ(d.DateVul, 0);
}

// A date below the minimum is chosen in the dialog that the double click opens: the warning
// appears, yet the editor takes the date.
TEST(DialogueDate, DoubleClicDansUnEditeurDeDate)
{
    Questions q;
    auto date = New<TvultarDate>();
    date->FTitre.Add(QStringLiteral("Départ"));
    date->SetMin(20240101);
    date->SetMax(20241231);
    q.push_back(std::move(date));
    q.push_back(Texte(QStringLiteral("Lieu")));
    Bloc(*q[0], *q[1], QStringLiteral("Voyage"));
    Etude etude(std::move(q));
    TSaisieTableauAv g;
    g.resize(600, 300);
    g.Init2(&etude.param, 1, &etude.document);
    auto* e = qobject_cast<QLineEdit*>(g.ListeDesComposants.value(0));
    ASSERT_NE(e, nullptr);
    ScriptedMessageBoxes boites;
    PiloteModal pilote;
    // Queued before the double click, because mouseDClick returns only after the dialog has
    // closed; Restantes at 0 shows that it did open.
    pilote.Puis([](QDialog& d) {
        d.findChild<QCalendarWidget*>(QStringLiteral("Cal"))->setSelectedDate(QDate(2023, 6, 1));
        PiloteModal::Clique("Button1")(d);
    });
    QTest::mouseDClick(e, Qt::LeftButton);
    EXPECT_EQ(pilote.Restantes(), 0);
    EXPECT_EQ(boites.Texts(), QStringList{QStringLiteral("Date inférieure à la date minimum (01/01/2024)")});
    EXPECT_EQ(e->text(), QStringLiteral("1/6/2023")); // taken in every case
}

// The count runs down in milliseconds from 90000, shown as 01:30. An update takes off what the
// clock has gained since the one before: 90000 - 1000 = 89000, 01:29, then 89000 - 88000 = 1000,
// 00:01, and 1500 more passes the alarm at 0.
TEST(Montre, CompteARebours)
{
    FixedClock horloge(QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    ScopedClock fixe(horloge);
    Tmontre m;
    EXPECT_EQ(m.size(), QSize(89, 33));
    m.SetSens(Tmontre::LeSens::Inverse);
    m.SetTypeHeure(Tmontre::LeTypeHeure::MinSec);
    int alarmes = 0;
    m.OnAlarme = [&alarmes](Tmontre*) { ++alarmes; };
    m.SetAlarme(0);
    m.Settemps(90000);
    EXPECT_EQ(m.Affichage(), QStringLiteral("01:30"));
    horloge.Advance(1000);
    m.MetAJour();
    EXPECT_EQ(m.Affichage(), QStringLiteral("01:29"));
    const bool point = m.PtVisible();
    m.MetAJour(); // nothing moved: only the colon blinks
    EXPECT_EQ(m.Affichage(), QStringLiteral("01:29"));
    EXPECT_NE(m.PtVisible(), point);
    horloge.Advance(88000);
    m.MetAJour();
    EXPECT_EQ(m.Affichage(), QStringLiteral("00:01"));
    EXPECT_EQ(alarmes, 0);
    horloge.Advance(1500);
    m.MetAJour();
    EXPECT_EQ(alarmes, 1);
    // The alarm disarms itself when it fires, by going back to -1, so the update a second later
    // does not call OnAlarme again.
    EXPECT_EQ(m.Alarme(), -1);
    horloge.Advance(1000);
    m.MetAJour();
    EXPECT_EQ(alarmes, 1);
}

TEST(Montre, HeuresEtArret)
{
    FixedClock horloge(QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    ScopedClock fixe(horloge);
    Tmontre m;
    m.SetSens(Tmontre::LeSens::Normal);
    m.SetTypeHeure(Tmontre::LeTypeHeure::HeuMin);
    m.Settemps(61 * 3600000);
    EXPECT_EQ(m.Affichage().left(2), QStringLiteral("01")); // hours modulo 60

    // Ten seconds while disabled are counted at the next enabled update.
    m.SetTypeHeure(Tmontre::LeTypeHeure::MinSec);
    m.Settemps(0);
    m.setEnabled(false);
    horloge.Advance(10000);
    // An update while disabled leaves both the count and the time it is measured from; had it
    // moved that time to now, the ten seconds would be lost to the next one.
    m.MetAJour();
    EXPECT_EQ(m.temps(), 0);
    m.setEnabled(true);
    m.MetAJour();
    EXPECT_EQ(m.temps(), 10000);
    EXPECT_EQ(m.Affichage(), QStringLiteral("00:10"));

    // The wall clock whatever the count.
    m.SetTypeHeure(Tmontre::LeTypeHeure::Horraire);
    // The clock stands at 12:00:10 and has not moved since the last update, so the face changes
    // but the count stays at 10000.
    m.MetAJour();
    EXPECT_EQ(m.Affichage(), QStringLiteral("12:00"));
    EXPECT_EQ(m.temps(), 10000);
}

} // namespace
