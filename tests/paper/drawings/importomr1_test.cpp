// A closed question imported from an old layout file: the question, its
// title, its group and each answer read their own line, and the default is
// an answer number.
#include "dessinsessai.h"
#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/tomr_gcodebarre.h"
#include "paper/drawings/tomr_gdate.h"
#include "paper/drawings/tomr_gdebtheme.h"
#include "paper/drawings/tomr_ggroupedate.h"
#include "paper/drawings/tomr_ggroupeheure.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_gheure.h"
#include "paper/drawings/tomr_gnumerique2.h"
#include "paper/drawings/tomr_gnumeriquegroupe.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_greponse.h"
#include "paper/drawings/tomr_gsection2.h"
#include "paper/drawings/tomr_gtexte.h"
#include "platform/tinifile.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Creates drawings on a page set to old-layout mode, then has them read their places from small
// ini files written by each test. A place is column, row, width and height in grid steps, and a
// child's place counts from its parent's. The mode already matters when a drawing is created, as
// it changes how defaults, labels and ranges are built, so it is set before anything else. The
// tests first check what was built, then call LoadFromOMR1 and compare positions, fonts and marks
// with the figures in the file.
class ImportOMR1 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        page->SetLoadingFromOMR1(true);
    }

    TOMR_GQuestion* Question(const QString& Defaut)
    {
        // The fixture keeps the question's data, and a second call replaces and frees that of the
        // first, so drawings of the earlier one should be off the page by then.
        quali = QualiEssai(nullptr, QStringLiteral("Sexe"),
                           {QStringLiteral("Homme"), QStringLiteral("Femme"), QStringLiteral("Autre")});
        TPropAppliOMRQuali* jeu = JeuQuali(*quali);
        // The default must be set before GetDessin, which fills the boxes while it builds the
        // drawing.
        jeu->SetDefaut(Defaut);
        // A drawing of another type gives null, which the callers assert on before using it.
        auto* q = dynamic_cast<TOMR_GQuestion*>(jeu->GetDessin(page.get(), 0));
        if (q != nullptr)
            page->AjouteEnfant(q);
        return q;
    }

    QString Fichier(const QByteArray& Contenu)
    {
        // The name is the same for each call, so a second file in one test would overwrite the
        // first. The file is closed on return, which makes its contents available to the TIniFile
        // that opens it next.
        const QString nom = dossier.filePath(QStringLiteral("ancien.omr"));
        QFile f(nom);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Contenu);
        return nom;
    }

    QTemporaryDir dossier;
    std::unique_ptr<TPageAvecPbOMR> page;
    std::unique_ptr<TDVQuali> quali;
};

} // namespace

TEST_F(ImportOMR1, QuestionFermeeSurLesLignesEtColonnesDuFichier)
{
    // Default 2 means the second answer, index 1.
    TOMR_GQuestion* q = Question(QStringLiteral("2"));
    ASSERT_NE(q, nullptr);
    TOMR_GGroupeReponse* g = q->Groupe();
    ASSERT_NE(g, nullptr);
    const QList<TOMR_GReponse*> reponses = g->Reponses();
    ASSERT_EQ(reponses.size(), 3);
    // The numbered default of old layouts.
    EXPECT_FALSE(reponses.at(0)->LeRectAUR()->Plein);
    EXPECT_TRUE(reponses.at(1)->LeRectAUR()->Plein);
    EXPECT_FALSE(reponses.at(2)->LeRectAUR()->Plein);

    // O is the question, O0 its title, O1 its group, and O1-1 to O1-3 the answers, numbered from
    // 1. Section Lg4 holds very different figures, so reading the wrong section would show.
    TIniFile ini(Fichier("[Lg3]\r\n"
                         "O=2,5,20,4\r\n"
                         "O0=0,0,20,1\r\n"
                         "O1=0,1,20,3\r\n"
                         "O1-1=0,0,10,1\r\n"
                         "O1-2=0,1,10,1\r\n"
                         "O1-3=4,2,10,1\r\n"
                         "[Lg4]\r\n"
                         "O=9,9,9,9\r\n"));
    // The first argument picks the section. With 1 as the third argument the short names Lg and O
    // are read; with 0, in the tests below, Ligne and Objet.
    q->LoadFromOMR1(3, ini, 1, {});
    const qint32 incX = page->IncX();
    const qint32 incY = page->IncY();
    // Columns land on the page's reader grid.
    const qint32 gauche = page->GauchePDGToGaucheAUR(page->MargeGauche() + 2 * incX);
    const qint32 haut = page->MargeHaut() + 5 * incY;
    EXPECT_EQ(q->Gauche(), gauche);
    EXPECT_EQ(q->Haut(), haut);
    EXPECT_EQ(q->Titre()->Haut(), haut);
    // The group's own row 1 is added to the question's row 5.
    EXPECT_EQ(g->Haut(), haut + incY);
    // Columns of the three answers, the first figure of O1-1, O1-2 and O1-3.
    const qint32 colonnes[] = {0, 0, 4};
    for (qint32 i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TOMR_GRectAUR* b = reponses.at(i)->LeRectAUR();
        // Rows add up through the parents: question row 5, group row 1, answer row i, so the third
        // answer stands on row 8 below the top margin.
        EXPECT_EQ(reponses.at(i)->Haut(), haut + (1 + i) * incY);
        EXPECT_EQ(reponses.at(i)->Gauche(), gauche + colonnes[i] * incX);
        EXPECT_EQ(b->Haut(), reponses.at(i)->Haut());
        EXPECT_EQ(b->DonneAURY(true) - reponses.at(0)->LeRectAUR()->DonneAURY(true), i);
    }
    // Reader columns count from the right, so the first answer, four columns further left than the
    // third, has the higher number.
    EXPECT_EQ(reponses.at(0)->LeRectAUR()->DonneAURX() - reponses.at(2)->LeRectAUR()->DonneAURX(), 4);
    // Moving the answers leaves the default mark in place.
    EXPECT_TRUE(reponses.at(1)->LeRectAUR()->Plein);
}

TEST_F(ImportOMR1, DefautAncienNumeroDeReponse)
{
    const struct
    {
        const char* defaut;
        // Index of the filled box; -1 matches no answer, so all boxes must be empty. Only a number
        // from 1 to the number of answers counts: a label, an @ code, 9 and 0 fill nothing.
        int plein;
    } cas[] = {{"3", 2}, {"Femme", -1}, {"@1", -1}, {"9", -1}, {"0", -1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.defaut);
        TOMR_GQuestion* q = Question(QLatin1String(c.defaut));
        ASSERT_NE(q, nullptr);
        const QList<TOMR_GReponse*> reponses = q->Groupe()->Reponses();
        for (qint32 i = 0; i < reponses.size(); ++i)
            EXPECT_EQ(reponses.at(i)->LeRectAUR()->Plein, i == c.plein);
        // Takes the drawing off the page before the next Question call frees the data it was built
        // from.
        page->ClearEnfant();
    }
}

namespace {

// Texts of the grid, the legends (outside the rectangle) apart.
void TextesGrille(const TOMR_GAFils& g, QList<TOMR_GTexte*>& Libelles, QList<TOMR_GTexte*>& Legendes)
{
    // Children that are not texts, such as boxes, are passed over. Both lists keep the order of
    // the children, which lets sizes taken before and after the import be compared by index.
    for (qint32 i = 0; i < g.FilsCount(); ++i)
        if (auto* t = dynamic_cast<TOMR_GTexte*>(g.GetFils(i)))
            (t->FWantToBeInCalculRect ? Libelles : Legendes).append(t);
}

} // namespace

TEST_F(ImportOMR1, DatesHeuresEtNombresSurLeursLignes)
{
    // The long form of the names: Objet for the drawing, Obj0 for its title and Obj1 for its grid,
    // here two columns to the right and one row down.
    TIniFile ini(Fichier("[Ligne7]\r\n"
                         "Objet=1,4,30,5\r\n"
                         "Obj0=0,0,30,1\r\n"
                         "Obj1=2,1,20,3\r\n"));
    auto date = CreeOMR<TOMR_GDate>(page.get(), {"Né le", "19950101", "20050101", "", "1", "Arial", "10", "1",
                                                 "0", "Arial", "8", "0", "0", "1", "0", "18955", "2", "-1"});
    auto heure =
        CreeOMR<TOMR_GHeure>(page.get(), {"Arrivée", "080000", "180000", "", "1", "Arial", "10", "1", "0",
                                          "Arial", "8", "0", "0", "2", "0", "18955", "0", "-1"});
    auto nombre = CreeOMR<TOMR_GNumerique2>(
        page.get(), {"3", "0",     "99", "",  "0", "0",     "0", "Age", "6000", "1", "0", "0",
                     "0", "Arial", "10", "1", "0", "Arial", "8", "0",   "0",    "0", "0", "-1"});
    // Old layouts put the date's grid one row under its title even with the
    // title on the left.
    EXPECT_EQ(date->Grille()->Haut(), date->GetFils(0)->Haut() + page->IncY());

    // Sizes of the grids' legends before the import.
    auto taillesLegendes = [](const TOMR_GAFils& g) {
        QList<TOMR_GTexte*> libelles, legendes;
        TextesGrille(g, libelles, legendes);
        QList<qint32> tailles;
        for (const TOMR_GTexte* t : std::as_const(legendes))
            tailles.append(t->Police.Size());
        return tailles;
    };
    // Taken before the import because it changes the fonts of these same texts.
    const QList<qint32> legendesDate = taillesLegendes(*date->Grille());
    const QList<qint32> legendesHeure = taillesLegendes(*heure->Grille());
    // With no legends the loops further down would pass without checking anything.
    ASSERT_FALSE(legendesDate.isEmpty());
    ASSERT_FALSE(legendesHeure.isEmpty());

    const qint32 incY = page->IncY();
    const qint32 haut = page->MargeHaut() + 4 * incY;
    TOMR_GAFils* dessins[] = {date.get(), heure.get(), nombre.get()};
    for (TOMR_GAFils* d : dessins) {
        SCOPED_TRACE(d->ClassName().toStdString());
        // The same section serves the three drawings, since a date, a time and a number all have
        // the title as child 0 and the grid as child 1.
        d->LoadFromOMR1(7, ini, 0, {});
        EXPECT_EQ(d->GetFils(0)->Haut(), haut);
        EXPECT_EQ(d->GetFils(1)->Haut(), haut + incY);
        EXPECT_GT(d->GetFils(1)->Gauche(), d->GetFils(0)->Gauche());
        // The drawing must still enclose its grid once the grid has moved.
        EXPECT_GE(d->Bas(), d->GetFils(1)->Bas());
    }

    // Horizontal grids print their digits two points smaller, centred at the
    // bottom of their row, and their labels in the middle of theirs.
    const struct
    {
        TOMR_GAFils* grille;
        QList<qint32> avant;
        // Number of labels, which are the first children of the grid: three for a date, two for a
        // time.
        qint32 libellesAuMilieu;
    } grilles[] = {{date->Grille(), legendesDate, 3}, {heure->Grille(), legendesHeure, 2}};
    for (const auto& c : grilles) {
        SCOPED_TRACE(c.grille->ClassName().toStdString());
        QList<TOMR_GTexte*> libelles, legendes;
        TextesGrille(*c.grille, libelles, legendes);
        // The sizes are matched by index, so a legend gained or lost in the import has to stop the
        // test here.
        ASSERT_EQ(legendes.size(), c.avant.size());
        for (qint32 i = 0; i < c.libellesAuMilieu; ++i)
            EXPECT_EQ(dynamic_cast<TOMR_GTexte*>(c.grille->GetFils(i))->AlignV(), TAlignV::taMiddle);
        for (qsizetype i = 0; i < legendes.size(); ++i) {
            EXPECT_EQ(legendes.at(i)->Police.Size(), c.avant.at(i) - 2);
            EXPECT_EQ(legendes.at(i)->AlignH(), TOMRAlignH::taCenter);
            EXPECT_EQ(legendes.at(i)->AlignV(), TAlignV::taBottom);
        }
    }
}

TEST_F(ImportOMR1, GrillesNumeriquesDesAnciennesMisesEnPage)
{
    // style, min, max, default, decimals, box height and width, title, width,
    // step, header, forced width, lines, title font, grid font, legends in
    // the boxes, title position, title width.
    auto nombre = [this](TOMR_StyleQuanti Style, const QString& Max, const QString& Defaut,
                         const QString& Pas) {
        // Only the style, the maximum, the default and the step vary; the minimum stays 0. The
        // order of the strings is the one listed above.
        return CreeOMR<TOMR_GNumerique2>(page.get(), {QString::number(qint32(Style)),
                                                      "0",
                                                      Max,
                                                      Defaut,
                                                      "0",
                                                      "0",
                                                      "0",
                                                      "Age",
                                                      "0",
                                                      Pas,
                                                      "0",
                                                      "0",
                                                      "0",
                                                      "Arial",
                                                      "10",
                                                      "1",
                                                      "0",
                                                      "Arial",
                                                      "8",
                                                      "0",
                                                      "0",
                                                      "1",
                                                      "0",
                                                      "-1"});
    };
    const qint32 incX = page->IncX();
    auto horizontal = nombre(TOMR_StyleQuanti::sHorizontale, QStringLiteral("99"), QStringLiteral("42"),
                             QStringLiteral("1"));
    TOMR_GNumeriqueGroupe* g = horizontal->Grille();
    const QList<TOMR_GRectAUR*> cases = g->Cases();
    // 0 to 99 takes two digits of ten boxes each, the tens first.
    ASSERT_EQ(cases.size(), 20);
    const qint32 premiere = page->GauchePDGToGaucheAUR(page->MargeGauche());
    // The boxes start three columns after the grid's first column, and the result is put back on
    // the reader grid.
    EXPECT_EQ(cases.first()->Gauche(), page->GauchePDGToGaucheAUR(premiere + 3 * incX));
    // 42 fills box 4 among the tens and box 10 + 2 = 12 among the units.
    EXPECT_TRUE(cases.at(4)->Plein);
    EXPECT_TRUE(cases.at(12)->Plein);
    // The digits stand over their boxes even when the set asks for them inside.
    for (qint32 i = 0; i < g->FilsCount(); ++i)
        if (auto* t = dynamic_cast<TOMR_GTexte*>(g->GetFils(i)); t != nullptr && !t->FWantToBeInCalculRect) {
            EXPECT_EQ(t->AlignV(), TAlignV::taBottom);
        }

    // 0 to 54 by 10: six ranges in old layouts (seven now), each label one
    // column wide and the next pair right after it.
    auto tranches = nombre(TOMR_StyleQuanti::sTranche, QStringLiteral("54"), QString(), QStringLiteral("10"));
    TOMR_GNumeriqueGroupe* t = tranches->Grille();
    EXPECT_EQ(t->NbTranches(), 6);
    // Six pairs of a box followed by its label: even children are boxes, odd ones labels.
    ASSERT_EQ(t->FilsCount(), 12);
    EXPECT_EQ(t->GetFils(1)->Width(), incX);
    EXPECT_EQ(t->GetFils(2)->Gauche(), t->GetFils(1)->Droite());
    // The count is worked out at each call from the page's mode, so the same grid answers 7 once
    // the mode is off, though its children were built for 6.
    page->SetLoadingFromOMR1(false);
    EXPECT_EQ(t->NbTranches(), 7);
}

TEST_F(ImportOMR1, GrillesDeDatesEtDHeuresDesAnciennesMisesEnPage)
{
    auto date = [this](TQuestDateStyle Style) {
        return CreeOMR<TOMR_GDate>(page.get(), {"Né le", "19500101", "20301231", "19980521",
                                                QString::number(qint32(Style)), "Arial", "10", "1", "0",
                                                "Arial", "8", "0", "0", "1", "1", "18955", "0", "-1"});
    };
    // A two-digit year: six rows of boxes, the year's tens and units marked.
    auto horizontale = date(TQuestDateStyle::qdsHorizontal);
    const QList<TOMR_GRectAUR*> cases = horizontale->Grille()->Cases();
    // Day tens 0 to 3, day units, month tens 0 and 1, month units, then the year's tens and units.
    ASSERT_EQ(cases.size(), 4 + 10 + 2 + 10 + 10 + 10);
    QList<qint32> pleines;
    for (qsizetype i = 0; i < cases.size(); ++i)
        if (cases.at(i)->Plein)
            pleines.append(qint32(i));
    // The groups start at 0, 4, 14, 16, 26 and 36. Adding the digits of 21/05/98 gives boxes 2, 5,
    // 14, 21, 35 and 44.
    EXPECT_EQ(pleines, (QList<qint32>{2, 4 + 1, 14 + 0, 16 + 5, 26 + 9, 36 + 8}));
    for (qint32 i = 0; i < 3; ++i)
        EXPECT_EQ(horizontale->Grille()->GetFils(i)->AlignV(), TAlignV::taMiddle);

    auto peigne = date(TQuestDateStyle::qdsPeigne);
    EXPECT_EQ(LegendePeigne(peigne->Grille()->GetFils(0)), QStringLiteral("21/05/98"));
    // One cell of 600 for each of the eight characters of 21/05/98, slashes included.
    EXPECT_EQ(peigne->Grille()->GetFils(0)->Width(), 8 * 600);
    // The file brings the vertical grid's children itself.
    EXPECT_EQ(date(TQuestDateStyle::qdsVertical)->Grille()->FilsCount(), 0);

    auto heure =
        CreeOMR<TOMR_GHeure>(page.get(), {"Arrivée", "080000", "180000", "", "1", "Arial", "10", "1", "0",
                                          "Arial", "8", "0", "0", "2", "1", "18955", "0", "-1"});
    TOMR_GGroupeHeure* g = heure->Grille();
    // The first two children are the hour and minute labels, each two columns wide.
    EXPECT_EQ(g->GetFils(0)->Width(), 2 * page->IncX());
    EXPECT_EQ(g->GetFils(1)->Width(), 2 * page->IncX());
    for (qint32 i = 0; i < g->FilsCount(); ++i)
        if (auto* t = dynamic_cast<TOMR_GTexte*>(g->GetFils(i)); t != nullptr && !t->FWantToBeInCalculRect) {
            EXPECT_EQ(t->AlignV(), TAlignV::taBottom);
        }
}

TEST_F(ImportOMR1, SectionThemeEtCodeBarreSurLeurLigne)
{
    // After the four figures of the place, this line goes on with a font, Arial in size 10, which
    // the theme below reads. The section and the theme share the line.
    TIniFile ini(Fichier("[Lg2]\r\n"
                         "O=0,3,36,1,0,Arial,10,1,0,0,0,0,0,0,0,0\r\n"
                         "[Ligne5]\r\n"
                         "Objet=1,6,4,8\r\n"));
    const qint32 incY = page->IncY();
    auto section = CreeOMR<TOMR_GSection2>(page.get(), {QStringLiteral("2")});
    section->LoadFromOMR1(2, ini, 1, {});
    // Row 3 below the top margin, moved onto the reader's rows.
    EXPECT_EQ(section->Haut(), page->HautPDGToHautAUR(page->MargeHaut() + 3 * incY));
    EXPECT_EQ(section->Height(), incY);

    auto theme = CreeOMR<TOMR_GDebTheme>(page.get(), {QStringLiteral("Habitudes"), QStringLiteral("0")});
    theme->LoadFromOMR1(2, ini, 1, {});
    ASSERT_NE(theme->Titre(), nullptr);
    // The title spans the theme and takes its font from the line.
    EXPECT_EQ(theme->Titre()->Width(), 36 * page->IncX());
    // The size must reach both the theme's own font and the title that is printed with it.
    EXPECT_EQ(theme->LaPolice()->Size(), 10);
    EXPECT_EQ(theme->Titre()->Police.Size(), 10);

    // The bar code reads the long names, Ligne5 and Objet: column 1, row 6, 4 columns wide and 8
    // rows high.
    auto cb = CreeOMR<TOMR_GCodeBarre>(page.get(), {QStringLiteral("9638507")});
    cb->LoadFromOMR1(5, ini, 0, {});
    EXPECT_EQ(cb->Haut(), page->MargeHaut() + 6 * incY);
    EXPECT_EQ(cb->Height(), 8 * incY);
    EXPECT_EQ(cb->Width(), 4 * page->IncX());
}

TEST_F(ImportOMR1, TranchesRepartiesSurLaLargeurImportee)
{
    auto q = CreeOMR<TOMR_GNumerique2>(page.get(), {"2", "0",     "54", "",  "0", "0",     "0",  "Age",
                                                    "0", "10",    "0",  "0", "0", "Arial", "10", "1",
                                                    "0", "Arial", "8",  "0", "0", "0",     "0",  "-1"});
    TOMR_GNumeriqueGroupe* g = q->Grille();
    // Six ranges from 0 to 54 by 10, each a box and a label.
    ASSERT_EQ(g->FilsCount(), 12);
    // Three pairs (box and one-column label) per row of six columns.
    TIniFile ini(Fichier("[Lg1]\r\nO=0,2,20,6\r\nO0=0,0,20,1\r\nO1=0,1,6,3\r\n"));
    q->LoadFromOMR1(1, ini, 1, {});
    const qint32 incX = page->IncX();
    // The width comes from the third figure of O1, 6 columns, and decides how many pairs fit on a
    // row.
    EXPECT_EQ(g->FLargeur, 6 * incX);
    const qint32 x0 = page->GauchePDGToGaucheAUR(page->MargeGauche());
    for (qint32 p = 0; p < 6; ++p) {
        SCOPED_TRACE(p);
        TCustomOMR* b = g->GetFils(2 * p);
        // Pairs fill a row from left to right and then go down: p = 4 is the second pair of the
        // second row, since 4 % 3 = 1 puts it two columns in and 4 / 3 = 1 one row down.
        EXPECT_EQ(b->Gauche(), x0 + (p % 3) * 2 * incX);
        EXPECT_EQ(b->Haut(), g->GetFils(0)->Haut() + (p / 3) * page->IncY());
        EXPECT_EQ(g->GetFils(2 * p + 1)->Gauche(), b->Gauche() + incX);
    }
}

TEST_F(ImportOMR1, CalendrierDesAnciennesMisesEnPage)
{
    auto d = CreeOMR<TOMR_GDate>(page.get(),
                                 {"Né le", "19950101", "19970101", "19960314",
                                  QString::number(qint32(TQuestDateStyle::qdsCalendrier)), "Arial", "10", "1",
                                  "0", "Arial", "8", "0", "0", "1", "0", "18955", "0", "-1"});
    TOMR_GGroupeDate* g = d->Grille();
    // The calendar is made of three closed questions, and the one at index 2 holds the years.
    TOMR_GQuestion* annees = g->QuestionCalendrier(2);
    ASSERT_NE(annees, nullptr);
    // One answer for each year from 1995 to 1997, shown with two digits. The default, in 1996,
    // fills the second.
    EXPECT_EQ(annees->Groupe()->ListeRep, (QStringList{"95", "96", "97"}));
    EXPECT_TRUE(annees->Groupe()->Reponses().at(1)->LeRectAUR()->Plein);

    // Whatever the questions were left with, the import restores them.
    for (qint32 i = 0; i < 3; ++i) {
        TOMR_GTexte* t = g->QuestionCalendrier(i)->Titre();
        // The font is changed on a copy and given back through SetPolice. Together with the left
        // alignment and the maximum of 3 answers, this makes sure that the values checked at the
        // end come from the import and not from the creation.
        TFont maigre = t->Police;
        maigre.SetStyle({});
        t->SetPolice(maigre);
        t->SetAlignH(TOMRAlignH::taLeftJustify);
        g->QuestionCalendrier(i)->NbRepMax = 3;
    }
    TIniFile ini(Fichier("[Lg9]\r\nO=0,2,20,12\r\nO0=0,0,20,1\r\nO1=0,1,20,11\r\n"));
    d->LoadFromOMR1(9, ini, 1, {});
    for (qint32 i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Asked for again after the import, so the checks bear on the questions the grid holds
        // now.
        TOMR_GQuestion* q = g->QuestionCalendrier(i);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(q->Titre()->Police.Style().testFlag(TFontStyle::fsBold));
        EXPECT_EQ(q->Titre()->AlignH(), TOMRAlignH::taCenter);
        EXPECT_EQ(q->NbRepMax, 1);
    }
}
