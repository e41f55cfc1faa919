// Combs, rectangles, pictures, inserted texts and open-text questions read
// back from an old layout file: each part reads its own line of the object's
// section, in both generations of the file.
#include "dessinsessai.h"
#include "paper/drawings/tomr_gimage.h"
#include "paper/drawings/tomr_ginserttexte.h"
#include "paper/drawings/tomr_gpeigne.h"
#include "paper/drawings/tomr_gqtexte.h"
#include "paper/drawings/tomr_gqtextegroupeoptique.h"
#include "paper/drawings/tomr_grectangle.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtableau.h"
#include "paper/drawings/tomr_gtableauentetes.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/tflottantimage.h"
#include "platform/tinifile.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Each test gets a fresh A4 page marked as loading from OMR1 and its own temporary folder. Fichier
// writes the text of a layout file and opens it, the test builds drawings on the page and loads
// them by object number and version, and Gauche and Haut turn a record's column and row into the
// expected page positions. Three of the tests never call LoadFromOMR1: there the flag on the page
// alone must bring out the old rules while the drawing is being built.
class ImportOMR1Dessins : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        // Set before any drawing exists, because the tests without a LoadFromOMR1 call expect the
        // flag to act during construction.
        page->SetLoadingFromOMR1(true);
        // A fatal failure in SetUp makes googletest skip the test body, so nothing is written when
        // the folder could not be created.
        ASSERT_TRUE(dossier.isValid());
    }

    // The counter gives every call its own file, ancien1.omr then ancien2.omr, so a loop over
    // cases never reopens the text of an earlier one. The caller owns the returned reader.
    std::unique_ptr<TIniFile> Fichier(const QByteArray& Contenu)
    {
        const QString nom = dossier.filePath(QStringLiteral("ancien%1.omr").arg(++compte));
        QFile f(nom);
        // EXPECT rather than ASSERT, since googletest's fatal checks cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Contenu);
        // Closing flushes the buffered bytes, so TIniFile finds the whole text when it opens the
        // same name.
        f.close();
        return std::make_unique<TIniFile>(nom);
    }

    // Where an old record's column and row put a drawing standing on the page.
    qint32 Gauche(qint32 colonne) const { return page->MargeGauche() + colonne * page->IncX(); }
    // Row 0 is the top margin itself, so row 5 stands five IncY below it.
    qint32 Haut(qint32 ligne) const { return page->MargeHaut() + ligne * page->IncY(); }

    // Members are destroyed in reverse order: the page goes before the folder, and drawings held
    // by a test's locals go before both.
    QTemporaryDir dossier;
    int compte = 0;
    std::unique_ptr<TPageAvecPbOMR> page;
};

} // namespace

// A record is column, row, width and height in grid steps: 2,5,12,2 means two IncX from the left
// margin, five IncY from the top one, 12 IncX wide and 2 IncY high. The 9,9,9,9 on the object's
// own line is a decoy, as both drawings must take the line numbered 1.
TEST_F(ImportOMR1Dessins, PeigneEtRectangleLisentLeurLigneDansLesDeuxVersions)
{
    const struct
    {
        const char* contenu;
        qint32 version;
        // Whether the section and key names match the version and object number 7, so that the
        // drawing must move.
        bool lu;
    } cas[] = {
        {"[Lg7]\r\nO=9,9,9,9\r\nO1=2,5,12,2\r\n", 1, true},
        {"[Ligne7]\r\nObjet=9,9,9,9\r\nObj1=2,5,12,2\r\n", 0, true},
        // A version 0 file is never read with the newer keys, nor the reverse.
        {"[Lg7]\r\nO1=2,5,12,2\r\n", 0, false},
        {"[Ligne7]\r\nObj1=2,5,12,2\r\n", 1, false},
        {"[Lg8]\r\nO1=2,5,12,2\r\n", 1, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.contenu);
        auto ini = Fichier(c.contenu);
        auto peigne = CreeOMR<TOMR_GPeigne>(page.get(), {"10"});
        auto rectangle = CreeOMR<TOMR_GRectangle>(page.get(), {});
        // The casts give the braced list a single element type, so one loop body serves both
        // drawings.
        for (TCustomOMR* d :
             {static_cast<TCustomOMR*>(peigne.get()), static_cast<TCustomOMR*>(rectangle.get())}) {
            SCOPED_TRACE(d->ClassName().toStdString());
            // Taken before loading, so a record that must be ignored can be shown to leave the
            // frame untouched.
            const TRect avant = d->VraiPlace();
            d->LoadFromOMR1(7, *ini, c.version, {});
            if (!c.lu) {
                EXPECT_EQ(d->VraiPlace(), avant);
                continue;
            }
            EXPECT_EQ(d->Gauche(), Gauche(2));
            EXPECT_EQ(d->Haut(), Haut(5));
            EXPECT_EQ(d->Width(), 12 * page->IncX());
            EXPECT_EQ(d->Height(), 2 * page->IncY());
        }
    }
}

// Unlike the comb, these two read the object's own line, O or Objet, and must hand the frame on to
// the child that does the drawing.
TEST_F(ImportOMR1Dessins, ImageEtTexteInsereDonnentLeCadreAuFils)
{
    // Both generations sit in one file with different numbers, so reading the wrong section gives
    // a wrong frame instead of passing by chance.
    auto ini = Fichier("[Lg4]\r\nO=3,6,10,3\r\n[Ligne4]\r\nObjet=1,2,8,2\r\n");
    for (qint32 version : {1, 0}) {
        SCOPED_TRACE(version);
        auto image = CreeOMR<TOMR_GImage>(page.get(), {"3000", "", "0"});
        auto texte = CreeOMR<TOMR_GInsertTexte>(
            page.get(), {"Merci de votre participation", "0", "Arial", "8", "0", "0", "0", "0", "0", "1"});
        TFont police = texte->LaPolice();
        police.SetSize(14);
        texte->SetLaPolice(police);
        // Resetting the child's font after SetLaPolice makes the order matter: the size of 14
        // found on the child below can then only have come from the load.
        texte->LeTexte()->SetPolice(TFont());

        image->LoadFromOMR1(4, *ini, version, {});
        texte->LoadFromOMR1(4, *ini, version, {});
        const qint32 colonne = version != 0 ? 3 : 1;
        const qint32 ligne = version != 0 ? 6 : 2;
        const qint32 largeur = (version != 0 ? 10 : 8) * page->IncX();
        const qint32 hauteur = (version != 0 ? 3 : 2) * page->IncY();

        TFlottantImage* im = image->LImage();
        ASSERT_NE(im, nullptr);
        // The rectangle holds left, top, right and bottom. For version 1 the record 3,6,10,3
        // therefore ends ten IncX after column 3 and three IncY after row 6.
        EXPECT_EQ(image->VraiPlace(),
                  (TRect{Gauche(colonne), Haut(ligne), Gauche(colonne) + largeur, Haut(ligne) + hauteur}));
        EXPECT_EQ(im->Gauche(), image->Gauche());
        EXPECT_EQ(im->Width(), largeur);
        EXPECT_EQ(im->Height(), hauteur);

        TOMR_GTexte* t = texte->LeTexte();
        EXPECT_EQ(t->Gauche(), texte->Gauche());
        EXPECT_EQ(t->Width(), largeur);
        EXPECT_EQ(t->Height(), hauteur);
        // The drawing's own font wins over whatever the child had.
        EXPECT_EQ(t->Police.Size(), 14);
        EXPECT_EQ(texte->Width(), largeur);
    }
}

// The O0 and O1 lines count from the question's own corner, not from the page.
TEST_F(ImportOMR1Dessins, QuestionTexteSonTitreEtSaZoneEcriture)
{
    auto ini = Fichier("[Lg2]\r\n"
                       "O=1,4,20,4\r\n"
                       "O0=0,0,20,1\r\n"
                       "O1=0,2,15,2\r\n");
    auto q = CreeOMR<TOMR_GQTexte>(page.get(), {});
    ASSERT_NE(q->Titre(), nullptr);
    // Built without any strings, the question is expected to have a comb as its writing zone.
    auto* peigne = dynamic_cast<TOMR_GPeigne*>(q->ZoneEcriture());
    ASSERT_NE(peigne, nullptr);
    q->LoadFromOMR1(2, *ini, 1, {});
    const qint32 gauche = Gauche(1);
    EXPECT_EQ(q->Titre()->Gauche(), gauche);
    EXPECT_EQ(q->Titre()->Haut(), Haut(4));
    EXPECT_EQ(q->Titre()->Width(), 20 * page->IncX());
    EXPECT_EQ(peigne->Gauche(), gauche);
    // The question's row 4 plus row 2 of the O1 line gives row 6.
    EXPECT_EQ(peigne->Haut(), Haut(6));
    EXPECT_EQ(peigne->Width(), 15 * page->IncX());
    EXPECT_EQ(peigne->Height(), 2 * page->IncY());
}

TEST_F(ImportOMR1Dessins, GrilleDeLettresLegendesPlusPetitesCentreesEnBas)
{
    auto g = CreeOMR<TOMR_GQTexteGroupeOptique>(page.get(),
                                                {"Arial", "10", "0", "0", "2", "0", "1000", "", "0", "A-C"});
    QList<TOMR_GTexte*> legendes;
    // Sizes are noted before loading, because the check is relative: each legend must lose two
    // points from its own size.
    QList<qint32> tailles;
    for (qint32 i = 0; i < g->FilsCount(); ++i)
        if (auto* t = dynamic_cast<TOMR_GTexte*>(g->GetFils(i))) {
            legendes << t;
            tailles << t->Police.Size();
            // Left and top are deliberately not the expected result, so the load has to change
            // both alignments.
            t->SetAlignH(TOMRAlignH::taLeftJustify);
            t->SetAlignV(TAlignV::taTop);
        }
    // Without a legend the loop at the end would check nothing and still pass.
    ASSERT_FALSE(legendes.isEmpty());
    auto ini = Fichier("[Ligne5]\r\nObj1=4,8,6,2\r\n");
    g->LoadFromOMR1(5, *ini, 0, {});
    EXPECT_EQ(g->Haut(), Haut(8));
    for (qsizetype i = 0; i < legendes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(legendes.at(i)->Police.Size(), tailles.at(i) - 2);
        EXPECT_EQ(legendes.at(i)->AlignH(), TOMRAlignH::taCenter);
        EXPECT_EQ(legendes.at(i)->AlignV(), TAlignV::taBottom);
    }
}

TEST_F(ImportOMR1Dessins, TableauCasesSousLesEntetesDuFichier)
{
    // Headers 4, 4, 2 and 3 columns wide: each column's boxes go to the
    // middle reader column under their header; row 2 stands one row lower
    // than the table's own layout had it.
    const QByteArray v1 = "[Lg6]\r\n"
                          "O=1,4,30,6\r\n"
                          "O0=0,0,30,1\r\n"
                          "O1=10,1,16,1\r\n"
                          "O1-1=0,0,4,1\r\n"
                          "O1-2=4,0,4,1\r\n"
                          "O1-3=8,0,2,1\r\n"
                          "O1-4=12,0,3,1\r\n"
                          "O2=0,2,10,3\r\n"
                          "O2-1=0,0,10,1\r\n"
                          "O2-2=0,2,10,1\r\n";
    // The version 0 text is derived from the version 1 text, so both describe the same table and
    // one set of expectations serves both.
    QByteArray v0 = v1;
    // Each pattern starts with the line break, so it matches keys and not values. Replacing "\nO1"
    // also renames O1-1 to O1-4, and a key already turned into Obj is not matched again by a later
    // pattern.
    v0.replace("[Lg6]", "[Ligne6]")
        .replace("\nO=", "\nObjet=")
        .replace("\nO0=", "\nObj0=")
        .replace("\nO1", "\nObj1")
        .replace("\nO2", "\nObj2");
    const QStringList chaines{"0", "T", "2",     "4",  "a", "b", "c",     "d", "Q1", "Q2", "Arial", "10",
                              "1", "0", "Arial", "10", "0", "0", "Arial", "7", "0",  "0",  "20",    "1",
                              "8", "0", "0",     "0",  "0", "0", "0",     "0", "0",  "1"};
    for (qint32 version : {1, 0}) {
        SCOPED_TRACE(version);
        auto ini = Fichier(version != 0 ? v1 : v0);
        auto t = CreeOMR<TOMR_GTableau>(page.get(), chaines);
        // The records describe two rows and four columns, so the table must have these counts
        // before it is loaded.
        ASSERT_EQ(t->NbQuest, 2);
        ASSERT_EQ(t->NbRep, 4);
        t->LoadFromOMR1(6, *ini, version, {});
        const qint32 incX = page->IncX();
        EXPECT_EQ(t->Gauche(), Gauche(1));
        EXPECT_EQ(t->Haut(), Haut(4));
        EXPECT_EQ(t->Titre()->Haut(), Haut(4));
        EXPECT_EQ(t->Titre()->Width(), 30 * incX);
        TOMR_GTableauGroupeReponses* gr = t->GroupeDesReponses();
        TOMR_GTableauGroupeQuestions* gq = t->GroupeQuestions();
        // The table's column 1 plus column 10 of the O1 line gives 11; likewise row 4 plus row 2
        // of the O2 line gives row 6 for the questions.
        EXPECT_EQ(gr->Gauche(), Gauche(11));
        EXPECT_EQ(gq->Haut(), Haut(6));
        // Start of each header inside the answers group, as in the lines O1-1 to O1-4.
        const qint32 colonnes[] = {0, 4, 8, 12};
        // Half of each header's width in whole steps: 4, 4, 2 and 3 give 2, 2, 1 and 1. The boxes
        // of column 4 therefore stand at 11 + 12 + 1 = 24, before the conversion to the reader
        // grid.
        const qint32 milieux[] = {2, 2, 1, 1};
        for (qint32 c = 1; c <= 4; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(gr->GetFils(c - 1)->Gauche(), Gauche(11 + colonnes[c - 1]));
            for (qint32 r = 1; r <= 2; ++r) {
                // Case counts rows and columns from 1, while GetFils counts children from 0.
                TOMR_GRectAUR* b = t->Case(r, c);
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->Gauche(),
                          page->GauchePDGToGaucheAUR(Gauche(11 + colonnes[c - 1] + milieux[c - 1])));
                EXPECT_EQ(b->Haut(), gq->GetFils(r - 1)->Haut());
            }
        }
        // Table row 4, group row 2 and row 2 of the O2-2 line add up to 8.
        EXPECT_EQ(gq->GetFils(1)->Haut(), Haut(8));
    }
}

TEST_F(ImportOMR1Dessins, QuestionTexteConstruiteSansLesReglesDeTaille)
{
    // Five characters, default "AB", 3000 wide, legends asked inside the boxes.
    const auto chaines = [](const char* style) {
        QStringList c{"Nom", "5", "0", QString::fromLatin1(style), "AB"};
        // Padding stops at 17 strings, so "3000" lands at index 17 whatever precedes it.
        while (c.size() < 17)
            c << "0";
        c << "3000"
          << "0"
          << "Arial"
          << "6"
          << "0"
          << "0"
          << "1"
          << "1"
          << "";
        return c;
    };
    const qint32 incY = page->IncY();
    for (const char* style : {"0", "1", "2", "3"}) {
        SCOPED_TRACE(style);
        auto q = CreeOMR<TOMR_GQTexte>(page.get(), chaines(style));
        TOMR_GTexte* titre = q->Titre();
        ASSERT_NE(titre, nullptr);
        EXPECT_EQ(titre->Gauche(), page->GauchePDGToGaucheAUR(page->MargeGauche()));
        EXPECT_EQ(titre->Haut(), page->HautPDGToHautAUR(page->MargeHaut()));
        TCustomOMR* zone = q->ZoneEcriture();
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->Gauche(), titre->Gauche());
        // The zone starts at or below the title's bottom, less than one IncY further down, and
        // converting its top to the reader grid changes nothing: it takes the first grid row that
        // clears the title.
        EXPECT_GE(zone->Haut(), titre->Bas());
        EXPECT_LT(zone->Haut(), titre->Bas() + incY);
        EXPECT_EQ(zone->Haut(), page->HautPDGToHautAUR(zone->Haut()));
        // The zone's class depends on the style: 0 gives the optical group, 1 and 3 the comb, 2
        // the rectangle. Each branch checks the style that may lead to it.
        if (auto* g = dynamic_cast<TOMR_GQTexteGroupeOptique*>(zone)) {
            EXPECT_EQ(*style, '0');
            EXPECT_EQ(g->Largeur, 3000);
            EXPECT_FALSE(g->LegendInRectAUR);
        } else if (auto* p = dynamic_cast<TOMR_GPeigne*>(zone)) {
            EXPECT_TRUE(*style == '1' || *style == '3');
            // No dotted line and no width or height taken from the characters.
            EXPECT_FALSE(p->PresentationLigne());
            // A comb built from the count and width alone serves as reference, so no size has to
            // be written down here.
            auto seul = CreeOMR<TOMR_GPeigne>(page.get(), {"5", "3000"});
            EXPECT_EQ(p->Width(), seul->Width());
            EXPECT_EQ(p->Height(), seul->Height());
            EXPECT_EQ(p->Legende(), QStringLiteral("AB"));
        } else if (auto* r = dynamic_cast<TOMR_GRectangle*>(zone)) {
            EXPECT_EQ(*style, '2');
            EXPECT_EQ(r->Height(), 2 * incY);
            EXPECT_EQ(r->Legende, QStringLiteral("AB"));
        } else {
            ADD_FAILURE() << "no writing zone";
        }
    }
}

TEST_F(ImportOMR1Dessins, TableauConstruitAvecLesAnciennesRegles)
{
    // Three answers two reader columns apart plus a no-answer column; the
    // fourth state of six stands on the first row's no-answer box in an old
    // file, where the states ran over every box.
    const QStringList chaines{"0", "T",     "2",  "3", "a", "b",     "c", "Q1", "Q2", "Arial", "10", "1",
                              "0", "Arial", "10", "0", "0", "Arial", "7", "0",  "0",  "2",     "1",  "6",
                              "0", "0",     "0",  "1", "0", "0",     "0", "0",  "0",  "0",     "1"};
    auto t = CreeOMR<TOMR_GTableau>(page.get(), chaines);
    ASSERT_EQ(t->NbRep, 3);
    ASSERT_TRUE(t->AjouterSansRep);
    const qint32 incX = page->IncX();
    TOMR_GTableauGroupeReponses* gr = t->GroupeDesReponses();
    // Columns 1 to 3 are the answers and column 4 is the no-answer box, which NbRep does not
    // count.
    for (qint32 r = 1; r <= 2; ++r)
        for (qint32 c = 1; c <= 4; ++c) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(r).arg(c).toStdString());
            TOMR_GRectAUR* b = t->Case(r, c);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Gauche(), page->GauchePDGToGaucheAUR(gr->Gauche() + incX + (c - 1) * 2 * incX));
            // Running over all four boxes of a row, the fourth state falls on row 1, column 4.
            // Counted over the three answers alone it would fall on row 2, column 1.
            EXPECT_EQ(b->Plein, r == 1 && c == 4);
        }
    // The left edge is moved to the reader grid before the width up to the right margin is taken,
    // so W depends on the converted position.
    const qint32 G = page->GauchePDGToGaucheAUR(page->MargeGauche());
    const qint32 W = page->TailleHorizontalReel() - page->MargeDroite() - G;
    EXPECT_EQ(t->GroupeQuestions()->TailleGrp, W - 2 * 3 - page->IncY());
}

TEST_F(ImportOMR1Dessins, GrilleDeLettresAncienneLegendesToujoursAuDessus)
{
    // Legends asked inside the boxes: old layouts had no such place.
    auto g = CreeOMR<TOMR_GQTexteGroupeOptique>(page.get(),
                                                {"Arial", "10", "0", "0", "1", "0", "1000", "", "1", "A-C"});
    QList<TOMR_GRectAUR*> cases;
    QList<TOMR_GTexte*> legendes;
    for (qint32 i = 0; i < g->FilsCount(); ++i) {
        if (auto* b = dynamic_cast<TOMR_GRectAUR*>(g->GetFils(i)))
            cases << b;
        if (auto* t = dynamic_cast<TOMR_GTexte*>(g->GetFils(i)))
            legendes << t;
    }
    // A-C gives three letters, hence three boxes and three legends, which are then paired by their
    // order among the children.
    ASSERT_EQ(cases.size(), 3);
    ASSERT_EQ(legendes.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(legendes.at(i)->AlignV(), TAlignV::taBottom);
        // The legend's bottom edge reaches FDetourageAUR below the top of its box, so the legend
        // stands above the box and overlaps it by just that amount.
        EXPECT_EQ(legendes.at(i)->Haut(),
                  cases.at(i)->Haut() + page->FDetourageAUR - legendes.at(i)->Height());
        EXPECT_EQ(legendes.at(i)->Gauche(), cases.at(i)->Gauche());
    }
}
