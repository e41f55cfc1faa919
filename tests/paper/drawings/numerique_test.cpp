// Numeric questions on paper: the digit grid in its styles, the question
// drawing around it and the numeric paper-form set that builds it.
#include "base/streamio.h"
#include "dessinsessai.h"
#include "paper/drawings/tomr_gnumerique2.h"
#include "paper/drawings/tomr_gnumeriquegroupe.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrquanti.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/tdvquanti.h"

#include <gtest/gtest.h>
#include <QtEndian>

namespace {

class GrilleNumerique : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
    }

    std::unique_ptr<TOMR_GNumeriqueGroupe> Grille(TOMR_StyleQuanti Style, const QString& Min,
                                                  const QString& Max, const QString& Defaut,
                                                  const QString& Pas = QStringLiteral("1"))
    {
        return CreeOMR<TOMR_GNumeriqueGroupe>(
            page.get(), {QString::number(qint32(Style)), Min, Max, Defaut, Pas, QStringLiteral("0"),
                         QStringLiteral("0"), QStringLiteral("Arial"), QStringLiteral("8"),
                         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    }

    // Box counts of each row (or column), in child order: a new run starts
    // where the boxes step back to the first row's left (or top).
    static QList<qint32> Rangees(const TOMR_GNumeriqueGroupe& g, bool Horizontal)
    {
        QList<qint32> n;
        qint32 cle = -1;
        for (const TOMR_GRectAUR* b : g.Cases()) {
            const qint32 c = Horizontal ? b->Haut() : b->Gauche();
            if (c != cle) {
                n.append(0);
                cle = c;
            }
            ++n.last();
        }
        return n;
    }

    static QList<bool> Pleines(const TOMR_GNumeriqueGroupe& g)
    {
        QList<bool> l;
        for (const TOMR_GRectAUR* b : g.Cases())
            l.append(b->Plein);
        return l;
    }

    std::unique_ptr<TPageAvecPbOMR> page;
};

// The digit of each filled box, place by place.
QString ChiffresMarques(const TOMR_GNumeriqueGroupe& g, const QList<qint32>& Rangees)
{
    QString s;
    qsizetype i = 0;
    const QList<TOMR_GRectAUR*> cases = g.Cases();
    for (const qint32 n : Rangees) {
        QString place = QStringLiteral("-");
        for (qint32 d = 0; d < n; ++d, ++i)
            if (cases.at(i)->Plein)
                place = QString::number(d);
        s += place;
    }
    return s;
}

} // namespace

TEST_F(GrilleNumerique, PlacesDesChiffresEtDefaut)
{
    auto g = Grille(TOMR_StyleQuanti::sHorizontale, QStringLiteral("0"), QStringLiteral("250"),
                    QStringLiteral("7"));
    EXPECT_EQ(g->NbChiffres(), 3);
    EXPECT_EQ(Rangees(*g, true), (QList<qint32>{3, 10, 10}));
    EXPECT_EQ(ChiffresMarques(*g, {3, 10, 10}), QStringLiteral("007"));
    // Row labels name the places, most significant first.
    EXPECT_EQ(dynamic_cast<TOMR_GTexte*>(g->GetFils(0))->Texte(), QStringLiteral("Centaine"));
    EXPECT_EQ(dynamic_cast<TOMR_GTexte*>(g->GetFils(2))->Texte(), QStringLiteral("Unité"));

    // A negative minimum adds a place; its sign gets no box.
    auto n = Grille(TOMR_StyleQuanti::sHorizontale, QStringLiteral("-5"), QStringLiteral("9"),
                    QStringLiteral("0"));
    EXPECT_EQ(Rangees(*n, true), (QList<qint32>{10, 10}));

    // The untouched default marks 0 everywhere; no default, or a merge
    // field, marks nothing.
    auto v =
        Grille(TOMR_StyleQuanti::sVerticale, QStringLiteral("0"), QStringLiteral("250"), QStringLiteral("0"));
    EXPECT_EQ(Rangees(*v, false), (QList<qint32>{3, 10, 10}));
    EXPECT_EQ(ChiffresMarques(*v, {3, 10, 10}), QStringLiteral("000"));
    for (const QString& d : {QString(), QStringLiteral("@AGE")}) {
        SCOPED_TRACE(d);
        v->MajValeurDefaut(d);
        EXPECT_FALSE(Pleines(*v).contains(true));
    }
    v->MajValeurDefaut(QStringLiteral("42"));
    EXPECT_EQ(ChiffresMarques(*v, {3, 10, 10}), QStringLiteral("042"));
}

TEST_F(GrilleNumerique, LignesDuLecteurEtPoints)
{
    auto g = Grille(TOMR_StyleQuanti::sHorizontale, QStringLiteral("0"), QStringLiteral("250"),
                    QStringLiteral("7"));
    const QString aur = g->DonneAUR1();
    // One line per place, each on its row at the column of its first box.
    QString attendu;
    for (const char* ligne : {"1 33", "2 33", "3 33"})
        attendu += QStringLiteral("FIELDXY 0 1 %1 1 1 @ FF HOR DOWN 0 0 1 0 1¤").arg(QLatin1String(ligne));
    EXPECT_EQ(aur, attendu + QStringLiteral("|TABLEA @,*¤ABCDEFGHIJ"));
    QStringList sca;
    g->DonneSCA(sca, 0, 0, 0, 0, false);
    EXPECT_EQ(sca.size(), 24);
    // The units row comes first.
    EXPECT_EQ(sca.mid(0, 2), (QStringList{"311,230", "362,230"}));
    EXPECT_EQ(sca.mid(20, 3), (QStringList{"311,150", "362,150", "412,150"}));
    EXPECT_EQ(sca.last(), QStringLiteral("@END"));

    auto v =
        Grille(TOMR_StyleQuanti::sVerticale, QStringLiteral("0"), QStringLiteral("250"), QStringLiteral("0"));
    EXPECT_EQ(v->DonneAUR1(),
              QStringLiteral("FIELDXY 0 1 2 36 1 1 @ FF VER RIGHT 0 0 1 0 1¤"
                             "FIELDXY 0 1 2 35 1 1 @ FF VER RIGHT 0 0 1 0 1¤"
                             "FIELDXY 0 1 2 34 1 1 @ FF VER RIGHT 0 0 1 0 1¤|TABLEA @,*¤ABCDEFGHIJ"));
    for (const TOMR_StyleQuanti s :
         {TOMR_StyleQuanti::sRectangle, TOMR_StyleQuanti::sRectangleSepare, TOMR_StyleQuanti::sInconnu}) {
        auto r = Grille(s, QStringLiteral("0"), QStringLiteral("250"), QStringLiteral("0"));
        EXPECT_EQ(Rangees(*r, false), (QList<qint32>{3, 10, 10}));
        EXPECT_TRUE(r->DonneAUR1().isEmpty());
    }
}

TEST_F(GrilleNumerique, Tranches)
{
    auto g = Grille(TOMR_StyleQuanti::sTranche, QStringLiteral("0"), QStringLiteral("95"),
                    QStringLiteral("30"), QStringLiteral("10"));
    ASSERT_EQ(g->FilsCount(), 22);
    QStringList libelles;
    QList<qint32> colonnes;
    for (qint32 i = 0; i < 22; i += 2) {
        libelles << dynamic_cast<TOMR_GTexte*>(g->GetFils(i + 1))->Texte();
        colonnes << dynamic_cast<TOMR_GRectAUR*>(g->GetFils(i))->DonneAURX();
    }
    EXPECT_EQ(libelles, (QStringList{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "95"}));
    EXPECT_EQ(colonnes, (QList<qint32>{37, 35, 33, 31, 29, 27, 25, 23, 21, 19, 17}));
    EXPECT_EQ(Pleines(*g).indexOf(true), 3);
    QString attendu = QStringLiteral("FIELDXY 0 2 1 37 11 2 @ FF VER RIGHT 0 0 1 1 1|TABLES @,2,*,/¤");
    for (const char* c : {"AA", "BA", "CA", "DA", "EA", "FA", "GA", "HA", "IA", "JA", "JF"})
        attendu += QLatin1String(c) + QStringLiteral("\r\n");
    EXPECT_EQ(g->DonneAUR1(), attendu + QStringLiteral("/"));
    TListRepDecodeScan zones;
    g->GetListeRep(zones);
    ASSERT_EQ(zones.Count(), 11);
    EXPECT_EQ(zones.GetItem(0)->LaRep, QStringLiteral("00"));
    EXPECT_EQ(zones.GetItem(10)->LaRep, QStringLiteral("95"));
}

TEST_F(GrilleNumerique, ZonesDesChiffres)
{
    auto g = Grille(TOMR_StyleQuanti::sHorizontale, QStringLiteral("0"), QStringLiteral("250"),
                    QStringLiteral("7"));
    TListRepDecodeScan zones;
    g->GetListeRep(zones);
    ASSERT_EQ(zones.Count(), 23);
    EXPECT_EQ(zones.GetItem(0)->LaRep, QStringLiteral("0??"));
    EXPECT_EQ(zones.GetItem(2)->LaRep, QStringLiteral("2??"));
    EXPECT_EQ(zones.GetItem(3)->LaRep, QStringLiteral("?0?"));
    EXPECT_EQ(zones.GetItem(22)->LaRep, QStringLiteral("??9"));
    EXPECT_EQ(zones.GetItem(22)->LeRect, g->Cases().last()->VraiPlace());

    // The place a negative minimum adds has no character in the code: it
    // adds no zone, the units keep theirs.
    auto n = Grille(TOMR_StyleQuanti::sHorizontale, QStringLiteral("-5"), QStringLiteral("9"),
                    QStringLiteral("3"));
    TListRepDecodeScan zonesN;
    n->GetListeRep(zonesN);
    ASSERT_EQ(zonesN.Count(), 10);
    EXPECT_EQ(zonesN.GetItem(3)->LaRep, QStringLiteral("3"));
    EXPECT_EQ(ChiffresMarques(*n, {10, 10}), QStringLiteral("-3"));
}

TEST_F(GrilleNumerique, TranchesImpossibles)
{
    // A step of 0 counts as 1; ranges that cannot fit on a page are refused
    // before a box is made.
    auto g = Grille(TOMR_StyleQuanti::sTranche, QStringLiteral("0"), QStringLiteral("3"), QString(),
                    QStringLiteral("0"));
    EXPECT_EQ(g->Cases().size(), 4);
    EXPECT_THROW(Grille(TOMR_StyleQuanti::sTranche, QStringLiteral("0"), QStringLiteral("100000"), QString()),
                 Exception);
    // A value the reader cannot be sent stops the reader lines.
    auto d = Grille(TOMR_StyleQuanti::sTranche, QStringLiteral("0"), QStringLiteral("5"), QString(),
                    QStringLiteral("2,5"));
    EXPECT_THROW(d->DonneAUR1(), Exception);
}

namespace {

class QuestionNumerique : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        quanti = CreateObjetDV<TDVQuanti>(&document);
        quanti->SetLibelle(QStringLiteral("Age"));
        quanti->SetMax(250);
        quanti->SetDefaut(7);
        quanti->PoliceQuestions()->SetName(QStringLiteral("Arial"));
        quanti->PoliceQuestions()->SetSize(10);
        quanti->PoliceQuestions()->SetStyle(TFontStyle::fsBold);
        quanti->PoliceQuestions()->SetColor(0);
        jeu = dynamic_cast<TPropAppliOMRQuanti*>(quanti->PropAppliOMR());
        ASSERT_NE(jeu, nullptr);
        jeu->SetPoliceRubriques(TFont(QStringLiteral("Arial"), 8));
    }

    // The set's bytes, and the last level alone.
    static QByteArray Octets(TPropAppli& Jeu)
    {
        TMemoryStream s;
        Jeu.SaveToStream(s);
        return s.Data();
    }

    // A comb question with its title on the left and the comb ending
    // Largeur after the title's left.
    std::unique_ptr<TOMR_GNumerique2> Peigne(qint32 Largeur)
    {
        QStringList c{"3", "0", "99", "",  "0",     "0",  "0", "Age", QString::number(Largeur),
                      "1", "0", "0",  "0", "Arial", "10", "1", "0",   "Arial",
                      "8", "0", "0",  "0", "2",     "-1"};
        return CreeOMR<TOMR_GNumerique2>(page.get(), c);
    }

    TLDVNode document;
    std::unique_ptr<TPageAvecPbOMR> page;
    std::unique_ptr<TDVQuanti> quanti;
    TPropAppliOMRQuanti* jeu = nullptr;
};

} // namespace

TEST_F(QuestionNumerique, ChainesDuJeuEtDessinConstruit)
{
    const QStringList attendu{"0", "0",     "250", "7", "0", "0",     "0", "Age", "18955", "1", "0", "0",
                              "0", "Arial", "10",  "1", "0", "Arial", "8", "0",   "0",     "0", "0", "-1"};
    EXPECT_EQ(jeu->ConstruitChaineInitDessin(18955), attendu);
    // No default is none, and so is 0: nothing can be marked for it.
    quanti->SetDefaut(0);
    EXPECT_EQ(jeu->ConstruitChaineInitDessin(18955).at(3), QString());
    // A positive step of the set stands in for the element's unset one.
    jeu->PasTranche = 2.5;
    EXPECT_EQ(jeu->ConstruitChaineInitDessin(18955).at(9), QStringLiteral("2,5"));

    quanti->SetDefaut(7);
    auto* q = dynamic_cast<TOMR_GNumerique2*>(jeu->GetDessin(page.get(), 18955));
    ASSERT_NE(q, nullptr);
    page->AjouteEnfant(q);
    EXPECT_EQ(q->ObjSaisie(), quanti.get());
    EXPECT_EQ(q->TheText(), QStringLiteral("Age"));
    ASSERT_NE(q->Grille(), nullptr);
    EXPECT_EQ(q->Grille()->Cases().size(), 23);
    EXPECT_EQ(q->DonneAUR1(), q->Grille()->DonneAUR1());
    // The grid starts below the title.
    EXPECT_GE(q->Grille()->Haut(), q->Titre()->Bas());
}

TEST_F(QuestionNumerique, NiveauDuJeu)
{
    const QByteArray neuf = Octets(*jeu);
    jeu->Style = TOMR_StyleQuanti::sTranche;
    jeu->EnTete = true;
    jeu->SetPositionLibelle(TOMR_PositionLibelle::plGauche);
    EXPECT_TRUE(jeu->Modified());
    jeu->PasTranche = 2.5;
    const QByteArray octets = Octets(*jeu);
    const QByteArray niveau = Hex("0C000000 02 01 00 02 0000000000000440");
    EXPECT_TRUE(BytesEqual(niveau, octets.right(niveau.size())));

    auto relu = CreateObjetDV<TDVQuanti>(&document);
    auto* autre = dynamic_cast<TPropAppliOMRQuanti*>(relu->PropAppliOMR());
    ASSERT_NE(autre, nullptr);
    TMemoryStream s(octets);
    autre->LoadFromStream(s);
    EXPECT_EQ(autre->Style, TOMR_StyleQuanti::sTranche);
    EXPECT_EQ(autre->PositionLibelle(), TOMR_PositionLibelle::plGauche);
    EXPECT_TRUE(BytesEqual(octets, Octets(*autre)));

    // A newer writer's bytes at the end of the level come back; a level
    // cut after the style keeps the rest as it was.
    QByteArray queue = octets;
    queue.chop(niveau.size());
    queue += Hex("0E000000 02 01 00 02 0000000000000440 AABB");
    queue[4] = char(queue.at(4) + 2);
    TMemoryStream sq(queue);
    autre->LoadFromStream(sq);
    EXPECT_TRUE(BytesEqual(queue, Octets(*autre)));
    EXPECT_EQ(neuf.right(16), Hex("0C000000 00 00 00 00 0000000000000000"));

    QByteArray court = octets;
    court.chop(niveau.size());
    court += Hex("01000000 03");
    qToLittleEndian(qFromLittleEndian<qint32>(court.constData() + 4) - 11, court.data() + 4);
    TMemoryStream sc(court);
    autre->LoadFromStream(sc);
    EXPECT_EQ(autre->Style, TOMR_StyleQuanti::sPeigne);
    EXPECT_TRUE(autre->EnTete);
    EXPECT_EQ(autre->PositionLibelle(), TOMR_PositionLibelle::plGauche);
    EXPECT_EQ(autre->PasTranche, 2.5);
}

TEST_F(QuestionNumerique, PointsDeConduiteEtChainesCourtes)
{
    // The comb of 2 cells (1200 wide) ends Largeur after the title's left.
    auto q = Peigne(8000);
    ASSERT_NE(q->Grille()->Peigne(), nullptr);
    EXPECT_EQ(q->Grille()->Droite(), q->Titre()->Gauche() + 8000);
    const qint32 ecart = q->Grille()->Gauche() - q->Titre()->Droite();
    auto a500 = Peigne(8000 - ecart + 500);
    EXPECT_EQ(a500->Grille()->Gauche() - a500->Titre()->Droite(), 500);
    EXPECT_FALSE(a500->AvecPointsDeConduite());
    auto a501 = Peigne(8000 - ecart + 501);
    EXPECT_TRUE(a501->AvecPointsDeConduite());

    // The dots are painted between the title and the comb.
    QImage image = ImageBlancheEssai(800, 1200);
    {
        QPainter p(&image);
        TCanvas c(p);
        TMarlCanvas cv(&c);
        q->Paint(96, cv, 0, 0);
    }
    bool encre = false;
    const int y = CentiemeVersPixel(q->Titre()->Bas() - 300, 96) + 8;
    for (int x = CentiemeVersPixel(q->Titre()->Droite(), 96) + 2;
         x < CentiemeVersPixel(q->Grille()->Gauche(), 96) - 20; ++x)
        for (int dy = -8; dy < 8; ++dy)
            encre = encre || EncreEssai(image, x, y + dy);
    EXPECT_TRUE(encre);

    // With the ranges the title stays on top and nothing leads to the grid.
    auto t = CreeOMR<TOMR_GNumerique2>(page.get(),
                                       {"2", "0",     "9",  "",  "0", "0",     "0", "Q", "0", "1", "0", "0",
                                        "0", "Arial", "10", "1", "0", "Arial", "8", "0", "0", "0", "2"});
    EXPECT_GE(t->Grille()->Haut(), t->Titre()->Bas());
    EXPECT_FALSE(t->AvecPointsDeConduite());

    // A list ending at the width gives it and the range width their defaults.
    auto c = CreeOMR<TOMR_GNumerique2>(page.get(), {"0", "0", "99", "", "0", "0", "0", "Q", "6000"});
    EXPECT_EQ(c->Largeur, 0);
    EXPECT_EQ(c->PasTranche, 1.0);
    EXPECT_EQ(c->TexteTitre, QStringLiteral("Q"));
}

TEST_F(QuestionNumerique, EnregistrementEtRedimensionnement)
{
    auto* q = dynamic_cast<TOMR_GNumerique2*>(jeu->GetDessin(page.get(), 18955));
    ASSERT_NE(q, nullptr);
    page->AjouteEnfant(q);
    q->ForcerLargeur = true;
    TMemoryStream s;
    q->Savetostream(s);
    EXPECT_TRUE(BytesEqual(Hex("0B4A0000 01"), s.Data().right(5)));

    TMemoryStream l(s.Data());
    QString nom;
    StreamReadShortStr(l, nom);
    auto relu = CreeOMR<TOMR_GNumerique2>(page.get(), {QString()});
    relu->LoadFromstream(l);
    EXPECT_EQ(relu->Largeur, 18955);
    EXPECT_TRUE(relu->ForcerLargeur);
    EXPECT_EQ(relu->FilsCount(), 2);
    TMemoryStream r;
    relu->Savetostream(r);
    EXPECT_TRUE(BytesEqual(s.Data(), r.Data()));

    // The boxes fix the width below which the question cannot shrink; a
    // locked one takes any size.
    const qint32 w = q->Width();
    EXPECT_FALSE(q->Resize(q->Grille()->Droite() - q->Gauche() - 100, -1, page.get()));
    EXPECT_EQ(q->Width(), w);
    EXPECT_TRUE(q->Resize(w + 500, -1, page.get()));
    EXPECT_EQ(q->Width(), w + 500);
    q->SetBloque(true);
    EXPECT_TRUE(q->Resize(-1, 100, page.get()));
    EXPECT_EQ(q->Height(), 100);
}

TEST_F(QuestionNumerique, CopieEtTraduction)
{
    jeu->Style = TOMR_StyleQuanti::sVerticale;
    jeu->EnTete = true;
    jeu->SetPositionLibelle(TOMR_PositionLibelle::plGauche);
    jeu->PasTranche = 5;
    auto autre = CreateObjetDV<TDVQuanti>(&document);
    auto* copie = dynamic_cast<TPropAppliOMRQuanti*>(autre->PropAppliOMR());
    ASSERT_NE(copie, nullptr);
    copie->Assign(*jeu);
    EXPECT_EQ(copie->Style, TOMR_StyleQuanti::sVerticale);
    EXPECT_TRUE(copie->EnTete);
    EXPECT_EQ(copie->PositionLibelle(), TOMR_PositionLibelle::plGauche);
    // The range width stays the copy's own.
    EXPECT_EQ(copie->PasTranche, 0);

    auto* q = dynamic_cast<TOMR_GNumerique2*>(jeu->GetDessin(page.get(), 18955));
    ASSERT_NE(q, nullptr);
    page->AjouteEnfant(q);
    quanti->SetLibelle(QStringLiteral("Âge"));
    jeu->TraduireItem();
    EXPECT_EQ(q->TheText(), QStringLiteral("Âge"));
    EXPECT_EQ(q->TexteTitre, QStringLiteral("Âge"));
}

TEST_F(GrilleNumerique, TraitsDeLaGrilleVerticale)
{
    for (const bool traits : {true, false}) {
        SCOPED_TRACE(traits);
        auto g =
            CreeOMR<TOMR_GNumeriqueGroupe>(page.get(), {"1", "0", "250", "0", "1", "1", traits ? "1" : "0",
                                                        "Arial", "8", "0", "0", "0", "0"});
        QImage image = ImageBlancheEssai(800, 1200);
        {
            QPainter p(&image);
            TCanvas cv(p);
            TMarlCanvas mcv(&cv);
            g->Paint(96, mcv, 0, 0);
        }
        // The line left of the first column of boxes, rising into the header.
        const TOMR_GRectAUR* premiere = g->Cases().first();
        const int x = CentiemeVersPixel(premiere->Gauche() - 120, 96);
        const int y = CentiemeVersPixel(premiere->Haut() - 300, 96);
        EXPECT_EQ(EncreEssai(image, x, y), traits);
    }
}

TEST_F(QuestionNumerique, PasDesTranchesRelusDuJeu)
{
    // The element's range width is never set: a drawing read back takes the
    // set's when positive, else 1, never 0.
    auto* q = dynamic_cast<TOMR_GNumerique2*>(jeu->GetDessin(page.get(), 18955));
    ASSERT_NE(q, nullptr);
    page->AjouteEnfant(q);
    TMemoryStream s;
    q->Savetostream(s);
    for (const auto& [pasJeu, attendu] : {std::pair{2.5, 2.5}, std::pair{0.0, 1.0}, std::pair{-3.0, 1.0}}) {
        SCOPED_TRACE(pasJeu);
        jeu->PasTranche = pasJeu;
        auto relu = CreeOMR<TOMR_GNumerique2>(page.get(), {QString()});
        relu->SetObjSaisie(quanti.get());
        TMemoryStream l(s.Data());
        QString nom;
        StreamReadShortStr(l, nom);
        relu->LoadFromstream(l);
        EXPECT_EQ(relu->PasTranche, attendu);
    }
}

// The digits printed above the first row of boxes stay clear of the title.
TEST_F(QuestionNumerique, ChiffresDeLaPremiereLigneSousLeTitre)
{
    for (const bool dansLesCases : {false, true}) {
        SCOPED_TRACE(dansLesCases);
        const QStringList c{"0",   "0",
                            "250", "",
                            "0",   "0",
                            "0",   "Nombre d'enfants",
                            "0",   "1",
                            "0",   "0",
                            "0",   "Arial",
                            "10",  "1",
                            "0",   "Arial",
                            "8",   "0",
                            "0",   dansLesCases ? "1" : "0",
                            "0",   "-1"};
        auto q = CreeOMR<TOMR_GNumerique2>(page.get(), c);
        ASSERT_NE(q->Grille(), nullptr);
        ASSERT_GT(q->Grille()->FilsCount(), 0);
        for (qint32 i = 0; i < q->Grille()->FilsCount(); ++i)
            EXPECT_GE(q->Grille()->GetFils(i)->Haut(), q->Titre()->Bas()) << i;
    }
}

// A comb with its title on the left and no width given (the layout gives
// none outside a section) ends at the right margin, right of its title.
TEST_F(QuestionNumerique, PeigneSansLargeurADroiteDuTitre)
{
    auto q = Peigne(0);
    ASSERT_NE(q->Grille(), nullptr);
    EXPECT_GE(q->Grille()->Gauche(), q->Titre()->Droite());
    EXPECT_GT(q->Titre()->Width(), 0);
    EXPECT_EQ(q->Grille()->Droite(), page->TailleHorizontalReel() - page->MargeDroite());
}
