// Section starts and ends (columns, records, what a start takes with it when
// freed) and the theme banner.
#include "base/streamio.h"
#include "dessinsessai.h"
#include "paper/drawings/sectioncolonnes.h"
#include "paper/drawings/tomr_gdebtheme.h"
#include "paper/drawings/tomr_gsection2.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/centiemes.h"
#include "platform/tmemorystream.h"

#include <gtest/gtest.h>
#include <QtEndian>

namespace {

// Remembers how far a freed section start asked it to release links.
class PageLiens : public TPageAvecPbOMR
{
public:
    // The page has no owner and works in the temporary directory, so a test can build several of
    // them side by side as plain locals.
    PageLiens() : TPageAvecPbOMR(nullptr, QDir::tempPath()) { SetRespectDistanceOMR(true); }
    // Overrides the page's link release without calling the base version: the request is only
    // noted, so the tests see what was asked and no link is touched.
    void SectionV3_RemoveLiensSection(TCustomOMR* Section, qint32 NumPageFin) override
    {
        Q_UNUSED(Section);
        PagesFin.append(NumPageFin);
    }
    // Gets one entry per call, in call order. Comparing it with a one-element list therefore also
    // checks that the release was asked for exactly once.
    QList<qint32> PagesFin;
};

// Each test gets its own page. Drawings still held by a test's local pointers are destroyed before
// it, since the locals of a test body go before the fixture's members.
class Section : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
    }

    // The returned array is a deep copy of the stream's memory, so it stays valid once the local
    // stream is gone.
    QByteArray Enregistrement(TCustomOMR& d)
    {
        TMemoryStream s;
        d.Savetostream(s);
        return QByteArray(static_cast<const char*>(s.Memory()), s.Size());
    }

    // Reads one drawing record the way a page does.
    std::unique_ptr<TCustomOMR> Relit(const QByteArray& octets)
    {
        TMemoryStream s(octets);
        QString nom;
        // The class name leads the record and has to be consumed first: it chooses the object to
        // create, and LoadFromstream then goes on from the byte after it.
        StreamReadShortStr(s, nom);
        auto d = CreeOMRParNom(nom, page.get(), {QString()});
        if (d)
            d->LoadFromstream(s);
        // Null when no drawing could be created for the name; callers check the cast result before
        // using it.
        return d;
    }

    std::unique_ptr<TPageAvecPbOMR> page;
};

} // namespace

TEST_F(Section, ColonnesDeLaLargeurUtile)
{
    auto deux = CreeOMR<TOMR_GSection2>(page.get(), {QStringLiteral("2")});
    // The usable width 1077 to 20032 holds 37 column pitches.
    EXPECT_EQ(deux->Gauche(), 1077);
    EXPECT_EQ(deux->Droite(), 20032);
    EXPECT_EQ(deux->Height(), page->IncY());
    // 37 pitches over two columns give 18 whole pitches each, 18 * 508 = 9144. The odd pitch is
    // not shared out, so column 2 runs from 1077 + 9144 = 10221 to 19365, short of the right edge
    // at 20032.
    EXPECT_EQ(deux->GelLgUneCol(), 9144);
    EXPECT_EQ(deux->GetGaucheUneCol(1), 1077);
    EXPECT_EQ(deux->GetGaucheUneCol(2), 10221);
    EXPECT_EQ(deux->GetDroiteUneCol(2), 19365);
    // One pitch less than the column: 9144 - 508 = 8636.
    EXPECT_EQ(deux->GetLgMaxUnDessin(), 8636);
    // A start counts as its own section, so code that asks any drawing for its section needs no
    // special case for it.
    EXPECT_EQ(deux->Section(), deux.get());

    // 17 pitches over six columns: two each, the rest left empty.
    page->SetMargeDroite(21000 - (1077 + 17 * 508 + 100));
    // The margin set above leaves 17 * 508 + 100 = 8736 of usable width. The extra 100 is less
    // than a pitch and must not add one.
    auto six = CreeOMR<TOMR_GSection2>(page.get(), {QStringLiteral("6")});
    EXPECT_EQ(six->GelLgUneCol(), 2 * 508);
    EXPECT_EQ(six->GetGaucheUneCol(6), 1077 + 5 * 1016);

    // No string, a null string and text that is not a number must each fall back to one column,
    // and the parameters given back are the corrected "1", not the text received.
    for (const QStringList& chaines :
         {QStringList{}, QStringList{QString()}, QStringList{QStringLiteral("x")}}) {
        auto une = CreeOMR<TOMR_GSection2>(page.get(), chaines);
        EXPECT_EQ(une->NbCol(), 1);
        QStringList rendues;
        une->DonneParametresInit(rendues);
        EXPECT_EQ(rendues, QStringList{QStringLiteral("1")});
    }
}

TEST_F(Section, NiDessinNiLignesDeLecteurNiRedimension)
{
    auto deb = CreeOMR<TOMR_GSection2>(page.get(), {QStringLiteral("2")});
    auto fin = CreeOMR<TOMR_GFinSection2>(page.get(), {QString()});
    // A refused resize must leave the geometry alone, hence the check that the width is still the
    // full usable one.
    EXPECT_FALSE(deb->Resize(5000, 2000, nullptr));
    EXPECT_EQ(deb->Width(), 20032 - 1077);
    QImage image = ImageBlancheEssai(CentiemeVersPixel(21000, 600), CentiemeVersPixel(3000, 600));
    {
        // The inner block ends the painter before the image is compared; an image should not be
        // read while a painter is still active on it.
        QPainter painter(&image);
        TCanvas canvas(painter);
        TMarlCanvas cv(&canvas);
        deb->Paint(600, cv, 0, 0);
        fin->Paint(600, cv, 0, 0);
    }
    // Equality with a blank image of the same size shows that neither the start nor the end
    // changed a single pixel.
    EXPECT_EQ(image, ImageBlancheEssai(image.width(), image.height()));
    for (TCustomOMR* d : {static_cast<TCustomOMR*>(deb.get()), static_cast<TCustomOMR*>(fin.get())}) {
        EXPECT_TRUE(d->DonneAUR1().isEmpty());
        EXPECT_TRUE(d->DonneMAX().isEmpty());
        QStringList sca;
        d->DonneSCA(sca, 0, 0, 0, 0, false);
        EXPECT_TRUE(sca.isEmpty());
        EXPECT_TRUE(d->IsTypeDeBase());
    }
}

TEST_F(Section, DebutAvecDeuxFinsRelu)
{
    auto deb = CreeOMR<TOMR_GSection2>(page.get(), {QStringLiteral("3")});
    for (qint32 p : {1, 2}) {
        auto fin = CreeOMR<TOMR_GFinSection2>(page.get(), {QString()});
        fin->SetNumPage(p);
        fin->SetHaut(1000 + 400 * p);
        // release() hands the end over: the start frees the ends in its list, so keeping the
        // unique_ptr as owner would free it twice.
        deb->AjouteFin(fin.release());
    }
    const QByteArray octets = Enregistrement(*deb);
    auto relu = Relit(octets);
    auto* d = dynamic_cast<TOMR_GSection2*>(relu.get());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->FinsSection().size(), 2);
    EXPECT_EQ(d->LaFinSection()->NumPage(), 1);
    // Ends are looked up by page number, not by position in the list: 2 finds the end placed at
    // 1000 + 400 * 2 = 1800, and 3, which no end carries, gives null.
    ASSERT_NE(d->RechercheFinSection(2), nullptr);
    EXPECT_EQ(d->RechercheFinSection(2)->Haut(), 1800);
    EXPECT_EQ(d->RechercheFinSection(3), nullptr);
    // The links from an end back to its start must be rebuilt on loading and point to the newly
    // read start.
    EXPECT_EQ(d->RechercheFinSection(2)->DebSection(), d);
    EXPECT_EQ(d->RechercheFinSection(2)->Section(), d);
    EXPECT_EQ(d->RechercheFinSection(2)->Level(), d->Level() + 1);
    EXPECT_EQ(Enregistrement(*d), octets);
}

TEST_F(Section, FinDeClasseInconnueGardeTelleQuelle)
{
    auto deb = CreeOMR<TOMR_GSection2>(page.get(), {QStringLiteral("2")});
    for (qint32 p : {1, 2, 3}) {
        auto fin = CreeOMR<TOMR_GFinSection2>(page.get(), {QString()});
        fin->SetNumPage(p);
        deb->AjouteFin(fin.release());
    }
    page->AjouteEnfant(deb.release());
    // Serves as a marker behind the section: it can only come back at 5000 if the reader leaves
    // the unknown end's record at the right byte.
    auto texte = CreeOMR<TOMR_GTexte>(page.get(), {QStringLiteral("après")});
    texte->SetHaut(5000);
    page->AjouteEnfant(texte.release());
    TMemoryStream flux;
    page->Sauvegarde(flux);
    QByteArray octets(static_cast<const char*>(flux.Memory()), flux.Size());
    // The second end's class becomes one this program does not know.
    const QByteArray nom = "TOMR_GFinSection2";
    // Searching again from one past the first hit finds the second occurrence, which belongs to
    // the end of page 2.
    const qsizetype i = octets.indexOf(nom, octets.indexOf(nom) + 1);
    ASSERT_GT(i, 0);
    // The new name has the same length as the old one, so a length stored ahead of it stays right
    // and no later byte shifts.
    octets.replace(i, nom.size(), "TOMR_GFinSectionX");

    auto relue = PageA4();
    TMemoryStream entree(octets);
    relue->Restore(entree);
    ASSERT_EQ(relue->EnfantCount(), 2);
    auto* d = dynamic_cast<TOMR_GSection2*>(relue->GetEnfant(0));
    ASSERT_NE(d, nullptr);
    // The unknown end keeps its place in the list, so the count stays 3, yet a search for page 2
    // does not return it. The end after it is read normally.
    EXPECT_EQ(d->FinsSection().size(), 3);
    EXPECT_NE(d->RechercheFinSection(3), nullptr);
    EXPECT_EQ(d->RechercheFinSection(2), nullptr);
    EXPECT_EQ(relue->GetEnfant(1)->Haut(), 5000);
    TMemoryStream sortie;
    relue->Sauvegarde(sortie);
    // Saving again must give back the altered bytes exactly, unknown class name included, so that
    // opening and saving a document loses nothing.
    EXPECT_EQ(QByteArray(static_cast<const char*>(sortie.Memory()), sortie.Size()), octets);
}

TEST_F(Section, NombreDeFinsBorneParLesOctets)
{
    auto deb = CreeOMR<TOMR_GSection2>(page.get(), {QStringLiteral("2")});
    const QByteArray sain = Enregistrement(*deb);
    // A count far too large, a plausible one with no bytes behind it, and a negative one. Each
    // must give an empty list while the start and the fields read before the count survive.
    for (qint32 n : {0x7FFFFFFF, 3, -5}) {
        SCOPED_TRACE(n);
        QByteArray octets = sain;
        // The end count is the body's last four bytes.
        qToLittleEndian<qint32>(n, octets.data() + octets.size() - 4);
        auto relu = Relit(octets);
        auto* d = dynamic_cast<TOMR_GSection2*>(relu.get());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->FinsSection().isEmpty());
        EXPECT_EQ(d->Gauche(), deb->Gauche());
    }
}

TEST_F(Section, DebutDetruitLibereSesLiensEtSesFins)
{
    {
        // Without an end the release stops at the start's own page.
        PageLiens p3;
        p3.SetAbsoluteIndex(3);
        auto deb = CreeOMR<TOMR_GSection2>(&p3, {QStringLiteral("2")});
        p3.AjouteEnfant(deb.release());
        p3.DetruitEnfant(0);
        EXPECT_EQ(p3.PagesFin, QList<qint32>{3});
    }
    PageLiens p1, p2;
    p1.SetAbsoluteIndex(1);
    p2.SetAbsoluteIndex(2);
    auto deb = CreeOMR<TOMR_GSection2>(&p1, {QStringLiteral("2")});
    auto fin = CreeOMR<TOMR_GFinSection2>(&p2, {QString()});
    // The raw pointer is needed after release(): the page holds the end as a child while the start
    // lists it too. It dangles once the start is destroyed below.
    TOMR_GFinSection2* f = fin.get();
    p2.AjouteEnfant(fin.release());
    // A bystander on the end's page, there to show that destroying the start removes its end and
    // nothing else.
    auto autre = CreeOMR<TOMR_GTexte>(&p2, {QStringLiteral("reste")});
    p2.AjouteEnfant(autre.release());
    deb->AjouteFin(f);
    p1.AjouteEnfant(deb.release());
    p1.DetruitEnfant(0);
    // With an end on page 2 the release reaches that page, not just page 1 where the start stands.
    EXPECT_EQ(p1.PagesFin, QList<qint32>{2});
    ASSERT_EQ(p2.EnfantCount(), 1);
    EXPECT_EQ(p2.GetEnfant(0)->ClassName(), QStringLiteral("TOMR_GTexte"));

    // An end freed first leaves the start's list.
    auto deb2 = CreeOMR<TOMR_GSection2>(&p1, {QStringLiteral("1")});
    auto fin2 = CreeOMR<TOMR_GFinSection2>(&p2, {QString()});
    // get() rather than release(): the test keeps ownership so that it can free the end before the
    // start.
    deb2->AjouteFin(fin2.get());
    fin2.reset();
    EXPECT_TRUE(deb2->FinsSection().isEmpty());
}

TEST_F(Section, ThemeDefautsEtChaines)
{
    auto un = CreeOMR<TOMR_GDebTheme>(page.get(), {QStringLiteral("Titre")});
    // A lone string is not taken as the text: it stays empty and the defaults checked below apply,
    // though the title child already exists.
    EXPECT_TRUE(un->Texte.isEmpty());
    EXPECT_EQ(un->CouleurFond(), TColor(0xF0CAA6));
    EXPECT_EQ(un->MargeThemeHaut, 150);
    EXPECT_EQ(un->MargeThemeGauche, 150);
    EXPECT_EQ(un->MargeThemeBas, 150);
    EXPECT_EQ(un->LaPolice()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(un->LaPolice()->Size(), 12);
    EXPECT_TRUE(un->LaPolice()->Style().testFlag(TFontStyle::fsBold));
    EXPECT_EQ(un->FilsCount(), 1);
    EXPECT_TRUE(un->DonneAUR1().isEmpty());

    // Position gives each string its meaning. Counting from zero, 0 is the text, 3 the font size,
    // 5 the font colour, 11 and 12 the top and left margins. "bleu" is not a number, and the
    // background keeps its default.
    const QStringList chaines{QStringLiteral("Vos habitudes"),
                              QStringLiteral("0"),
                              QStringLiteral("Arial"),
                              QStringLiteral("14"),
                              QStringLiteral("0"),
                              QStringLiteral("255"),
                              QStringLiteral("0"),
                              QStringLiteral("2"),
                              QStringLiteral("0"),
                              QStringLiteral("0"),
                              QStringLiteral("bleu"),
                              QStringLiteral("200"),
                              QStringLiteral("300"),
                              QStringLiteral("100"),
                              QStringLiteral("1")};
    auto t = CreeOMR<TOMR_GDebTheme>(page.get(), chaines);
    EXPECT_EQ(t->Texte, QStringLiteral("Vos habitudes"));
    EXPECT_EQ(t->CouleurFond(), TColor(0xF0CAA6));
    EXPECT_EQ(t->MargeThemeHaut, 200);
    EXPECT_FALSE(t->LigneSeparation);
    EXPECT_EQ(t->AlignH(), TOMRAlignH::taCenter);
    // This pointer is used to the end of the test, so moving, resizing, refreshing and translating
    // must all update the same title object rather than replace it.
    TOMR_GTexte* titre = t->Titre();
    ASSERT_NE(titre, nullptr);
    EXPECT_EQ(titre->Texte(), QStringLiteral("Vos habitudes"));
    EXPECT_EQ(titre->Police.Size(), 14);
    EXPECT_EQ(titre->Police.Color(), 255);
    EXPECT_EQ(titre->AlignH(), TOMRAlignH::taCenter);
    // The band wraps the title with its margins.
    EXPECT_EQ(titre->Gauche() - t->Gauche(), 300);
    EXPECT_EQ(titre->Haut() - t->Haut(), 200);
    EXPECT_EQ(t->Haut(), page->HautPDGToHautAUR(page->MargeHaut()));
    EXPECT_EQ(t->QuestionMere(), t.get());

    // Moves and resizes keep the title at its margins inside the band.
    t->SetHaut(t->Haut() + 800);
    t->SetGauche(t->Gauche() + 508);
    EXPECT_TRUE(t->Resize(-1, t->Height() + page->IncY(), nullptr));
    t->Refresh();
    EXPECT_EQ(titre->Gauche() - t->Gauche(), 300);
    EXPECT_EQ(titre->Haut() - t->Haut(), 200);

    // A click on the title selects the theme.
    EXPECT_EQ(t->Selectionne(titre->Gauche() + 10, titre->Haut() + 10, nullptr), t.get());
    // Even with the theme itself passed as the third argument, the click does not go down to the
    // title.
    EXPECT_EQ(t->Selectionne(titre->Gauche() + 10, titre->Haut() + 10, t.get()), t.get());

    t->Traduire({QStringLiteral("Your habits")});
    EXPECT_EQ(t->Texte, QStringLiteral("Your habits"));
    EXPECT_EQ(titre->Texte(), QStringLiteral("Your habits"));
}

TEST_F(Section, BandeDuThemeRendue)
{
    auto t = CreeOMR<TOMR_GDebTheme>(page.get(), {QStringLiteral("Thème"), QStringLiteral("0")});
    QImage image = ImageBlancheEssai(CentiemeVersPixel(21000, 600), CentiemeVersPixel(5000, 600));
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        TMarlCanvas cv(&canvas);
        t->Paint(600, cv, 0, 0);
    }
    // Inside the band, in the margin above the title.
    const int x = CentiemeVersPixel(t->Gauche() + 50, 600);
    // 50 across and 75 down both lie within the default margins of 150, so no letter of the title
    // can cover the sampled pixel.
    const int y = CentiemeVersPixel(t->Haut() + 75, 600);
    // TColor keeps blue in the high byte: 0xF0CAA6 is blue 240, green 202, red 166, which QColor
    // takes in the order red, green, blue.
    EXPECT_EQ(image.pixelColor(x, y), QColor(166, 202, 240));
    EXPECT_EQ(image.pixelColor(x, CentiemeVersPixel(t->Bas() + 100, 600)), QColor(Qt::white));
}

namespace {

// A section start on the page with n members of the given height below it.
TOMR_GSection2* SectionAvecMembres(TCustomPage& page, qint32 nbCol, qint32 n, qint32 hauteur,
                                   QList<TCustomOMR*>& membres)
{
    auto deb = CreeOMR<TOMR_GSection2>(&page, {QString::number(nbCol)});
    TOMR_GSection2* s = deb.get();
    page.AjouteEnfant(deb.release());
    for (qint32 i = 0; i < n; ++i) {
        auto d = CreeOMR<TOMR_GCustom>(&page);
        // Members are stacked without gaps from 2000: with a height of 800 they start at 2000,
        // 2800, 3600 and so on, all at the left margin until they are distributed.
        d->FPlace = TRect{1077, 2000 + i * hauteur, 1077 + 3000, 2000 + (i + 1) * hauteur};
        d->SetSection(s);
        membres.append(d.get());
        // The page owns the members from here on; the list keeps bare pointers, which are dead
        // after ClearEnfant and must be cleared before the list is reused.
        page.AjouteEnfant(d.release());
    }
    return s;
}

} // namespace

TEST_F(Section, RepartitionEnColonnes)
{
    {
        QList<TCustomOMR*> membres;
        TOMR_GSection2* une = SectionAvecMembres(*page, 1, 0, 0, membres);
        // With no members there is no bottom to return, and the result is the A4 page height,
        // 29700.
        EXPECT_EQ(OptimiseSectionV3ApresGenDessin(*page, une, true), 29700);
        // value(0) on an empty list yields a null pointer, so this checks that a missing section
        // gives -1.
        EXPECT_EQ(OptimiseSectionV3ApresGenDessin(*page, membres.value(0), true), -1);
        page->ClearEnfant();
        membres.clear();
        une = SectionAvecMembres(*page, 1, 2, 1500, membres);
        EXPECT_EQ(OptimiseSectionV3ApresGenDessin(*page, une, true), 2000 + 3000);
        page->ClearEnfant();
    }
    {
        // As many columns as drawings: one at the top of each column.
        QList<TCustomOMR*> membres;
        TOMR_GSection2* trois = SectionAvecMembres(*page, 3, 3, 800, membres);
        OptimiseSectionV3ApresGenDessin(*page, trois, true);
        for (qint32 k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(membres.at(k - 1)->Haut(), trois->Haut());
            EXPECT_EQ(membres.at(k - 1)->Gauche(), trois->GetGaucheUneCol(k));
            EXPECT_EQ(membres.at(k - 1)->NumCol(), k);
        }
        page->ClearEnfant();
    }
    // Four drawings 800 high over two columns: the first column takes one
    // drawing past its share of 1600.
    QList<TCustomOMR*> membres;
    TOMR_GSection2* deux = SectionAvecMembres(*page, 2, 4, 800, membres);
    const qint32 bas = OptimiseSectionV3ApresGenDessin(*page, deux, true);
    // The share is 4 * 800 / 2 = 1600. Two drawings reach it exactly, which does not yet close the
    // column; the third brings it to 2400, and only then does the fourth go to column 2.
    const qint32 cols[] = {1, 1, 1, 2};
    for (qint32 k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(membres.at(k)->NumCol(), cols[k]);
        EXPECT_EQ(membres.at(k)->Gauche(), deux->GetGaucheUneCol(cols[k]));
    }
    EXPECT_EQ(membres.at(2)->Haut(), deux->Haut() + 1600);
    EXPECT_EQ(membres.at(3)->Haut(), deux->Haut());
    // The result is the lowest bottom over the columns: column 1 ends 2400 below the start, column
    // 2 only 800.
    EXPECT_EQ(bas, membres.at(2)->Bas());
}
