// The open-text question on a default A4 page, built by its element's
// paper-form set: the letter grid's reader lines, boxes and zones, the comb
// and rectangle styles, defaults, title on the left and the record.
#include "dessinsessai.h"
#include "paper/drawings/tomr_gpeigne.h"
#include "paper/drawings/tomr_gqtexte.h"
#include "paper/drawings/tomr_gqtextegroupeoptique.h"
#include "paper/drawings/tomr_grectangle.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrtexte.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>

namespace {

// Holds a page and one text element, and builds questions from them in two ways. Question sets up
// the element's form set, asks it for a drawing and adds that to the page; other tests take the
// set's 27 strings, change some by index and create the drawing straight from them. In those
// strings index 3 is the style, 17 the width and 24 the title's place.
class TexteLibre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        // Both gaps are zeroed before a question is laid out, since the tests compare positions
        // with fixed numbers.
        page->FEcartRepereBordLarge = 0;
        page->FEcartRepereBordLong = 0;
    }

    // The element is made on the first call and kept, so a label, length or default set on it
    // still holds at the next call. Tests that touch the element directly must call this first, as
    // the pointer is null until then.
    TPropAppliOMRTexte* Jeu()
    {
        if (!element) {
            element = CreateObjetDV<TDVTexte>(nullptr);
            element->SetLibelle(QStringLiteral("Nom"));
        }
        return dynamic_cast<TPropAppliOMRTexte*>(element->PropAppliOMR());
    }

    // Presentation 0 gives the letter grid, 1 the comb and 2 the rectangle. The title is forced
    // above, because a new set puts it on the left.
    TOMR_GQTexte* Question(qint32 Presentation, qint32 NbCaracteres, const QString& Plage = QString())
    {
        TPropAppliOMRTexte* jeu = Jeu();
        EXPECT_NE(jeu, nullptr);
        jeu->Presentation = Presentation;
        jeu->PositionLibelle = TOMR_PositionLibelle::plHaut;
        jeu->Plage = Plage;
        element->SetNbCaracteres(NbCaracteres);
        // The settings above must be in place by now, as the drawing is built from them.
        auto* q = dynamic_cast<TOMR_GQTexte*>(jeu->GetDessin(page.get(), 0));
        EXPECT_NE(q, nullptr);
        page->AjouteEnfant(q);
        return q;
    }

    // Null when the question has another style, which is why callers check the result before using
    // it.
    static TOMR_GQTexteGroupeOptique* Grille(TOMR_GQTexte* q)
    {
        return dynamic_cast<TOMR_GQTexteGroupeOptique*>(q->ZoneEcriture());
    }

    // Boxes and legends are children of the same grid. The filter keeps child order, so a box's
    // index is its row times the number of letters, plus the letter's rank.
    static QList<TOMR_GRectAUR*> Cases(TOMR_GAFils* g)
    {
        QList<TOMR_GRectAUR*> l;
        for (qint32 i = 0; i < g->FilsCount(); ++i)
            if (auto* b = dynamic_cast<TOMR_GRectAUR*>(g->GetFils(i)))
                l.append(b);
        return l;
    }

    static QByteArray Ecrit(TCustomOMR& d)
    {
        TMemoryStream s;
        d.Savetostream(s);
        return s.Data();
    }

    std::unique_ptr<TPageAvecPbOMR> page;
    std::unique_ptr<TDVTexte> element;
};

// One reader field, in which only the line number changes; the grid test expects one for each
// character.
QString Champ(int ligne)
{
    return QStringLiteral("FIELDXY 0 1 %1 37 1 1 @ FF HOR DOWN 0 0 1 1 1¤").arg(ligne);
}

} // namespace

TEST_F(TexteLibre, GrilleDeLettresDUnChiffre)
{
    TOMR_GQTexte* q = Question(0, 3, QStringLiteral("5"));
    TOMR_GQTexteGroupeOptique* g = Grille(q);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(q->Titre()->Texte(), QStringLiteral("Nom"));
    // The letter above the first box would stand on the title's last line:
    // the grid starts a row lower.
    EXPECT_EQ(q->DonneAUR1(), Champ(3) + Champ(4) + Champ(5) + QStringLiteral("|TABLEA @,*¤5"));
    // One answer letter and three characters make three points, one under the other. They are 40
    // apart, in tenths of a millimetre: rows 400 high on the page.
    QStringList sca;
    page->DonneSCA(sca, 0, 0, false);
    EXPECT_EQ(sca, (QStringList{"@ALPHA", "5", "108,230", "108,270", "108,310", "@END"}));
}

TEST_F(TexteLibre, PlagesDeLaGrille)
{
    struct Cas
    {
        QString plage;
        bool alphaNum;
        QString lettres;
    };
    const QString az = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // A range counts when it has one, two or three characters, and its ends may come in either
    // order. "A-ZZ" has four, so like the empty string it falls back to the whole alphabet, with
    // the digits in front when AlphaNum is set.
    const Cas cas[] = {
        {QStringLiteral("z-a"), false, az},
        {QStringLiteral("A#E"), false, QStringLiteral("ABCDE")}, // the middle is not looked at
        {QStringLiteral("7"), false, QStringLiteral("7")},
        {QStringLiteral("AZ"), false, az},
        {QStringLiteral("A-ZZ"), true, QStringLiteral("0123456789") + az},
        {QString(), true, QStringLiteral("0123456789") + az},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.plage.toStdString());
        TOMR_GQTexteGroupeOptique g;
        g.Plage = c.plage;
        g.AlphaNum = c.alphaNum;
        EXPECT_EQ(g.Lettres(), c.lettres);
    }
}

TEST_F(TexteLibre, DefautMarqueEtZonesDeLaGrille)
{
    Jeu();
    // Set before the question is built, so that the boxes are filled during construction. The
    // lower-case letters must still find the capital ones.
    element->SetValeurParDefaut(QStringLiteral("ab"));
    TOMR_GQTexte* q = Question(0, 3, QStringLiteral("z-a"));
    TOMR_GQTexteGroupeOptique* g = Grille(q);
    ASSERT_NE(g, nullptr);
    const QList<TOMR_GRectAUR*> cases = Cases(g);
    // Three rows of 26 letters.
    ASSERT_EQ(cases.size(), 78);
    QList<qsizetype> pleines;
    for (qsizetype i = 0; i < cases.size(); ++i)
        if (cases.at(i)->Plein)
            pleines.append(i);
    EXPECT_EQ(pleines, (QList<qsizetype>{0, 26 + 1})); // A in the first row, B in the second
    // Every character stays on its own reader row.
    EXPECT_EQ(cases.at(25)->DonneAURY(true), cases.at(0)->DonneAURY(true));
    EXPECT_EQ(cases.at(26)->DonneAURY(true), cases.at(0)->DonneAURY(true) + 1);

    // Each zone's answer has one place per character, with question marks for the other rows. Item
    // 27 is the second letter of the second row, hence "?B?".
    TListRepDecodeScan zones;
    q->GetListeRep(zones);
    ASSERT_EQ(zones.Count(), 78);
    EXPECT_EQ(zones.GetItem(27)->LaRep, QStringLiteral("?B?"));
    EXPECT_EQ(zones.GetItem(0)->LaRep, QStringLiteral("A??"));

    // A default that begins with @ matches no boxes here, and the marks left by the earlier
    // default must go too.
    q->MajValeurDefaut(QStringLiteral("@ab"));
    for (const TOMR_GRectAUR* b : Cases(g))
        EXPECT_FALSE(b->Plein);
}

TEST_F(TexteLibre, LigneDeGrilleJamaisPlusEtroiteQueLAlphabet)
{
    auto g = CreeOMR<TOMR_GQTexteGroupeOptique>(
        page.get(), {"Arial", "8", "0", "0", "2", "0", "1000", "", "0", "A-J"}); // 10 letters in 1000
    // Two rows of ten letters. Box 9 still stands level with box 0 although 1000 is too narrow for
    // them, and box 10 opens the next row 400 lower.
    const QList<TOMR_GRectAUR*> cases = Cases(g.get());
    ASSERT_EQ(cases.size(), 20);
    EXPECT_EQ(cases.at(9)->Haut(), cases.at(0)->Haut());
    EXPECT_EQ(cases.at(10)->Haut(), cases.at(0)->Haut() + 400);
    // A width too small for the ten letters is refused; -1 leaves the height alone.
    EXPECT_FALSE(g->Resize(3000, -1, nullptr));
    EXPECT_TRUE(g->Resize(6000, -1, nullptr));
    EXPECT_EQ(g->Largeur, 6000);
    // The fifth string is the number of characters: a word there must throw and not pass for zero.
    EXPECT_THROW(CreeOMR<TOMR_GQTexteGroupeOptique>(page.get(), {"Arial", "8", "0", "0", "deux"}), Exception);
}

TEST_F(TexteLibre, SansChaines)
{
    auto q = CreeOMR<TOMR_GQTexte>(page.get(), {});
    // With no strings at all the question is a comb for zero characters, and its title exists but
    // is empty.
    EXPECT_EQ(q->Style, TQuestTexteStyle::qtsPeigne);
    ASSERT_NE(q->Titre(), nullptr);
    EXPECT_EQ(q->Titre()->Texte(), QString());
    auto* p = dynamic_cast<TOMR_GPeigne*>(q->ZoneEcriture());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->NbCara(), 0);
    // The whole usable width from the comb's reader column to the margin.
    EXPECT_EQ(p->Width(), page->TailleHorizontalReel() - page->MargeDroite() - p->Gauche());
}

TEST_F(TexteLibre, RectangleDeVingtCinqCaracteres)
{
    Jeu();
    element->SetNbCaracteres(25);
    QStringList chaines = Jeu()->ConstruitChaineInitDessin(6000);
    ASSERT_EQ(chaines.size(), 27);
    chaines[3] = QStringLiteral("2");
    chaines[24] = QStringLiteral("0"); // title above
    auto q = CreeOMR<TOMR_GQTexte>(page.get(), chaines);
    TOMR_GRectangle* r = q->LeRectangle();
    ASSERT_NE(r, nullptr);
    // The sides differ by the 6000 asked for and by 2400 in height. The scan zone below is the
    // same rectangle rounded to tenths of a millimetre, so 1077 becomes 108 and 7077 becomes 708.
    EXPECT_EQ(r->VraiPlace(), (TRect{1077, 1900, 7077, 4300}));
    QStringList sca;
    q->DonneSCA(sca, 0, 0, 0, 0, false);
    EXPECT_EQ(sca, (QStringList{"@TEXTE", "108,190,708,430", "@END"}));
    // The list is changed in place and a new drawing made for each style: the three written styles
    // share one reader command, with no field per character.
    for (const char* style : {"1", "2", "3"}) {
        chaines[3] = QString::fromLatin1(style);
        EXPECT_EQ(CreeOMR<TOMR_GQTexte>(page.get(), chaines)->DonneAUR1(), QStringLiteral("WRITEC 0 \"&\""));
    }
}

TEST_F(TexteLibre, PeigneDeVingtCinqCaracteresSurSixCentimetres)
{
    Jeu();
    element->SetNbCaracteres(25);
    QStringList chaines = Jeu()->ConstruitChaineInitDessin(6000);
    chaines[3] = QStringLiteral("1");
    chaines[24] = QStringLiteral("0");
    auto q = CreeOMR<TOMR_GQTexte>(page.get(), chaines);
    auto* p = dynamic_cast<TOMR_GPeigne*>(q->ZoneEcriture());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), 6000);
    // The same height as the rectangle gets for 25 characters on this width, 4300 - 1900.
    EXPECT_EQ(p->Height(), 2400);
    EXPECT_EQ(q->NbCaracteres, 25);
}

TEST_F(TexteLibre, DefautArobaseSeulementApresMiseAJour)
{
    Jeu();
    element->SetValeurParDefaut(QStringLiteral("@date"));
    TOMR_GQTexte* q = Question(1, 10);
    auto* p = dynamic_cast<TOMR_GPeigne*>(q->ZoneEcriture());
    ASSERT_NE(p, nullptr);
    // Construction leaves an @ default off the comb; the update that follows writes it there as it
    // stands.
    EXPECT_EQ(p->Legende(), QString());
    q->MajValeurDefaut(QStringLiteral("@date"));
    EXPECT_EQ(p->Legende(), QStringLiteral("@date"));
}

// Beside a title that leaves less than the least writing width, the zone
// goes under the title, from its left to the right margin, as a grid does
// when its alphabet is wider than the room.
TEST_F(TexteLibre, TitreAGaucheTropLarge)
{
    Jeu();
    struct Cas
    {
        const char* style;
        qint32 caracteres;
        qint32 largeur; // the width asked for, 0 for the page's
        QString titre;
        bool aCote;
    };
    const QString court = QStringLiteral("Nom");
    const QString long_ =
        QStringLiteral("Quelle est la dernière école où vous avez étudié, et en quelle année "
                       "l'avez-vous quittée ?");
    // Style, number of characters, width asked for, title, and whether the zone is expected to
    // stay beside the title.
    const Cas cas[] = {
        {"0", 3, 500, court, false},                              // the title takes the width asked for
        {"1", 3, 500, court, false}, {"1", 200, 0, long_, false}, // a strip past the margin, 80 cm tall
        {"2", 200, 0, long_, false}, {"3", 40, 0, long_, false},
        {"0", 5, 0, long_, false}, // 26 letters do not fit beside it
        {"1", 10, 0, court, true},   {"2", 10, 0, court, true},
        {"0", 5, 0, court, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.caracteres) + " " + c.titre.toStdString());
        element->SetLibelle(c.titre);
        element->SetNbCaracteres(c.caracteres);
        QStringList chaines = Jeu()->ConstruitChaineInitDessin(c.largeur);
        // Puts the title on the left, the one place where the zone has to share its width with it.
        chaines[24] = QStringLiteral("2");
        chaines[3] = QString::fromLatin1(c.style);
        auto q = CreeOMR<TOMR_GQTexte>(page.get(), chaines);
        TCustomOMR* z = q->ZoneEcriture();
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(q->ZoneACoteDuTitre(), c.aCote);
        if (c.aCote) {
            // A grid's letters above its first row keep it one row lower.
            EXPECT_LE(z->Haut(), q->Titre()->Bas());
            EXPECT_GE(z->Gauche(), q->Titre()->Droite());
        } else {
            EXPECT_GE(z->Haut(), q->Titre()->Bas());
            EXPECT_EQ(z->Gauche(), q->Titre()->Gauche());
        }
        // Never past the right margin, and room to write.
        EXPECT_LE(z->Droite(), page->TailleHorizontalReel() - page->MargeDroite());
        // Grids are left out, since their width comes from their letters and not from a least
        // writing width.
        if (c.style != std::string("0")) {
            // A short answer may take less than the least width: three characters need only 1800,
            // at 600 each.
            EXPECT_GE(z->Width(),
                      qMin(TOMR_GQTexte::kColonnesEcritureMini * page->IncX(), c.caracteres * 600));
        }
        // The limit is 26500, so a zone squeezed into a narrow strip and grown taller than the
        // page would fail here.
        EXPECT_LT(z->Height(), 29700 - 1500 - 1700);
    }
}

TEST_F(TexteLibre, EnregistrementEtChampsDeFin)
{
    TOMR_GQTexte* q = Question(0, 2);
    q->Largeur = 7000;
    q->ForcerLargeur = true;
    const QByteArray octets = Ecrit(*q);
    // The record ends with the width, 7000 or 1B58 in hexadecimal, low byte first on four bytes,
    // then one byte for the flag.
    EXPECT_TRUE(octets.endsWith(Hex("581B0000 01")));
    TMemoryStream s(octets);
    auto autre = PageA4();
    const qint32 i = autre->LoadEnfant(s);
    ASSERT_GE(i, 0);
    auto* relue = dynamic_cast<TOMR_GQTexte*>(autre->GetEnfant(i));
    ASSERT_NE(relue, nullptr);
    EXPECT_EQ(relue->Largeur, 7000);
    EXPECT_TRUE(relue->ForcerLargeur);
    // Writing the loaded question again must give the same bytes, which also covers the fields not
    // compared one by one.
    EXPECT_TRUE(BytesEqual(octets, Ecrit(*relue)));

    // A record that ends after the container's part keeps both fields.
    TMemoryStream corps;
    q->Sauvegarde(corps);
    auto court = CreeOMR<TOMR_GQTexte>(page.get(), {});
    court->Largeur = 1234;
    court->ForcerLargeur = true;
    // Cuts those five last bytes. The width was set to 1234 beforehand, so that a value read from
    // the record, 7000, could not be mistaken for the one kept.
    TMemoryStream tronque(corps.Data().chopped(5));
    court->Chargement(tronque);
    EXPECT_EQ(court->Largeur, 1234);
    EXPECT_TRUE(court->ForcerLargeur);
}

TEST_F(TexteLibre, SansZoneDEcriture)
{
    auto q = CreeOMR<TOMR_GQTexte>(page.get(), {"Nom", "5", "0", "1"});
    // The style is changed after creation, so the children already built must be removed by the
    // rebuild. Nothing replaces them, not even a title.
    q->Style = TQuestTexteStyle::qtsInconnu;
    q->ReinitV2();
    EXPECT_EQ(q->FilsCount(), 0);
    QStringList sca;
    q->DonneSCA(sca, 0, 0, 0, 0, false);
    EXPECT_TRUE(sca.isEmpty());
    // Without a zone to show it, the default is still stored in the question.
    q->MajValeurDefaut(QStringLiteral("x"));
    EXPECT_EQ(q->DefaultTexte, QStringLiteral("x"));
    EXPECT_EQ(q->DonneAUR1(), QString());
}

TEST_F(TexteLibre, JeuEnregistreEtRelu)
{
    TPropAppliOMRTexte* jeu = Jeu();
    // What a new set holds before the test changes it: style 3, with the title on the left.
    EXPECT_EQ(jeu->Presentation, 3);
    EXPECT_EQ(jeu->PositionLibelle, TOMR_PositionLibelle::plGauche);
    jeu->AlphaNum = true;
    jeu->Presentation = 0;
    jeu->PositionLibelle = TOMR_PositionLibelle::plBas;
    jeu->Plage = QStringLiteral("A-F");
    jeu->NbLigneAutomatique = false;
    jeu->NombreLigneAffiche = 4;
    TMemoryStream s;
    jeu->SaveToStream(s);
    // The second set has no element behind it, so what it holds after loading comes from the
    // stream or from its own defaults.
    TPropAppliOMRTexte relu(nullptr);
    TMemoryStream l(s.Data());
    relu.LoadFromStream(l);
    EXPECT_TRUE(relu.AlphaNum);
    EXPECT_EQ(relu.Presentation, 0);
    EXPECT_EQ(relu.PositionLibelle, TOMR_PositionLibelle::plBas);
    EXPECT_EQ(relu.Plage, QStringLiteral("A-F"));
    EXPECT_FALSE(relu.NbLigneAutomatique);
    EXPECT_EQ(relu.NombreLigneAffiche, 4);
    TMemoryStream s2;
    relu.SaveToStream(s2);
    // Comparing the two saves also catches a field that is written but not read back, if its value
    // differs from the default.
    EXPECT_TRUE(BytesEqual(s.Data(), s2.Data()));
}

TEST_F(TexteLibre, ReconstruitDeSesPropresChaines)
{
    for (const qint32 style : {0, 1, 2, 3}) {
        SCOPED_TRACE(style);
        Jeu();
        element->SetValeurParDefaut(QStringLiteral("AB"));
        TOMR_GQTexte* q = Question(style, 4, QStringLiteral("A-F"));
        const QString aur = q->DonneAUR1();
        QStringList sca, sca2;
        q->DonneSCA(sca, 0, 0, 0, 0, false);
        // Copied as a rectangle, and the zone is asked for again after the rebuild, so no pointer
        // to an old child is used.
        const TRect zone = q->ZoneEcriture()->VraiPlace();
        QStringList chaines;
        q->DonneParametresInit(chaines);
        EXPECT_EQ(chaines.size(), 27);
        // The question rebuilds itself; its reader command, scan zones and writing zone must come
        // out as before.
        q->Reinit();
        EXPECT_EQ(q->DonneAUR1(), aur);
        q->DonneSCA(sca2, 0, 0, 0, 0, false);
        EXPECT_EQ(sca2, sca);
        EXPECT_EQ(q->ZoneEcriture()->VraiPlace(), zone);
        // Clears the set's drawing before the next round asks it for one in another style.
        Jeu()->ClearDessin();
    }
}

TEST_F(TexteLibre, ClicsEntreTitreEtZone)
{
    TOMR_GQTexte* q = Question(2, 10);
    TCustomOMR* titre = q->GetFils(0);
    TCustomOMR* zone = q->ZoneEcriture();
    // Points just inside the top left corner of the title and of the zone, clear of their edges.
    const qint32 xt = titre->Gauche() + 10, yt = titre->Haut() + 10;
    const qint32 xz = zone->Gauche() + 10, yz = zone->Haut() + 10;
    // The last argument is the drawing already selected. A click on the title selects it, a second
    // click there moves up to the whole question, and a third comes back to the title. With the
    // zone selected, a click on the title goes straight to the title.
    EXPECT_EQ(q->Selectionne(xt, yt, nullptr), titre);
    EXPECT_EQ(q->Selectionne(xz, yz, nullptr), zone);
    EXPECT_EQ(q->Selectionne(xz, yz, titre), zone);
    EXPECT_EQ(q->Selectionne(xt, yt, titre), q);
    EXPECT_EQ(q->Selectionne(xt, yt, zone), titre);
    EXPECT_EQ(q->Selectionne(xt, yt, q), titre);
    // A translation must reach both the text shown and the label kept in the question.
    q->Traduire({QStringLiteral("Name")});
    EXPECT_EQ(q->TheText(), QStringLiteral("Name"));
    EXPECT_EQ(q->Libelle, QStringLiteral("Name"));
}

TEST_F(TexteLibre, RedimensionnerLaQuestion)
{
    // Rectangle: the writing zone widens with the question.
    Jeu();
    element->SetNbCaracteres(10);
    QStringList chaines = Jeu()->ConstruitChaineInitDessin(6000);
    chaines[3] = QStringLiteral("2");
    chaines[24] = QStringLiteral("0");
    auto q = CreeOMR<TOMR_GQTexte>(page.get(), chaines);
    TCustomOMR* r = q->ZoneEcriture();
    ASSERT_EQ(r->Width(), 6000);
    // Kept to check that a change of width alone leaves the height as it was.
    const qint32 h = q->Height();
    EXPECT_TRUE(q->Resize(8000, -1, nullptr));
    EXPECT_EQ(q->Width(), 8000);
    EXPECT_EQ(r->Width(), 8000);
    EXPECT_EQ(q->Height(), h);
    EXPECT_TRUE(q->Resize(4000, -1, nullptr));
    EXPECT_EQ(r->Width(), 4000);
    EXPECT_EQ(q->Width(), 4000);
    EXPECT_FALSE(q->Resize(300, -1, nullptr)); // less than a column
    EXPECT_FALSE(q->Resize(-1, 800, nullptr)); // two rows at most for a rectangle
    EXPECT_TRUE(q->Resize(-1, h + 800, nullptr));
    EXPECT_EQ(q->Height(), h + 800);
    // The rectangle follows the added height, to within 800 of the question's bottom.
    EXPECT_GE(r->Bas(), q->Bas() - 800);

    // Comb: cut by a narrower question, grown with a higher one.
    chaines[3] = QStringLiteral("1");
    // No width is asked for here, and ten characters still give a comb 6000 wide.
    chaines[17] = QStringLiteral("0");
    auto c = CreeOMR<TOMR_GQTexte>(page.get(), chaines);
    TCustomOMR* p = c->ZoneEcriture();
    ASSERT_EQ(p->Width(), 6000);
    EXPECT_TRUE(c->Resize(5000, -1, nullptr));
    EXPECT_EQ(p->Width(), 5000);
    const qint32 hp = p->Height();
    EXPECT_TRUE(c->Resize(-1, c->Height() + 400, nullptr));
    EXPECT_EQ(p->Height(), hp + 400);
    // A height of 400 is refused for the whole question, which holds the title as well as the
    // comb.
    EXPECT_FALSE(c->Resize(-1, 400, nullptr));

    // Once locked, the question takes the size it is given: 60000 is nearly three times the width
    // of an A4 page and is accepted.
    c->SetBloque(true);
    EXPECT_TRUE(c->Resize(60000, -1, nullptr));
    EXPECT_EQ(c->Width(), 60000);
}

TEST_F(TexteLibre, ChainesDuJeu)
{
    TPropAppliOMRTexte* jeu = Jeu();
    element->SetNbCaracteres(12);
    element->SetValeurParDefaut(QStringLiteral("X"));
    jeu->AlphaNum = true;
    jeu->Presentation = 0;
    jeu->LegendInRectAUR = true;
    jeu->PositionLibelle = TOMR_PositionLibelle::plBas;
    jeu->Plage = QStringLiteral("A-E");
    const QStringList s = jeu->ConstruitChaineInitDessin(9000);
    ASSERT_EQ(s.size(), 27);
    // Label, number of characters, AlphaNum, style and default value open the list. The order
    // matters, because the drawing reads its strings by position.
    EXPECT_EQ(s.mid(0, 5), (QStringList{"Nom", "12", "1", "0", "X"}));
    EXPECT_EQ(s.mid(17, 2), (QStringList{"9000", "0"}));
    EXPECT_EQ(s.at(19), jeu->PoliceRubriques().Name());
    // The legend flag, the title's place with 1 for below, the range and the title's width close
    // the list.
    EXPECT_EQ(s.mid(23), (QStringList{"1", "1", "A-E", QString::number(jeu->LargeurTitre)}));
    // The drawing reads them back where they were put.
    auto q = CreeOMR<TOMR_GQTexte>(page.get(), s);
    EXPECT_EQ(q->Style, TQuestTexteStyle::qtsOptique);
    EXPECT_EQ(q->NbCaracteres, 12);
    EXPECT_TRUE(q->AlphaNum);
    EXPECT_TRUE(q->LegendInRectAUR);
    EXPECT_EQ(q->PositionLibelle, TOMR_PositionLibelle::plBas);
    EXPECT_EQ(q->Plage, QStringLiteral("A-E"));
    EXPECT_EQ(q->Largeur, 9000);
    auto* g = dynamic_cast<TOMR_GQTexteGroupeOptique*>(q->ZoneEcriture());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Lettres(), QStringLiteral("ABCDE"));
    // Legends inside the boxes are red and centred on them.
    auto* legende = dynamic_cast<TOMR_GTexte*>(g->GetFils(12 * 5));
    // The legends come after the boxes: 12 rows of 5 letters fill children 0 to 59, so child 60 is
    // the first legend.
    ASSERT_NE(legende, nullptr);
    EXPECT_EQ(legende->Police.Color(), kRougeLecteur);
    // Sharing the top of the first box and being aligned on the middle is what places the letter
    // inside it.
    EXPECT_EQ(legende->Haut(), dynamic_cast<TOMR_GRectAUR*>(g->GetFils(0))->Haut());
    EXPECT_EQ(legende->AlignV(), TAlignV::taMiddle);
}
