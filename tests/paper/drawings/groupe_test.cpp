// Answers and answer groups: where boxes stand against their labels, the
// column, flow and single-column layouts, the boxes printed filled.
#include "dessinsessai.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_greponse.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/lignesaur.h"

#include <gtest/gtest.h>

namespace {

constexpr qint32 kIncX = 508;

class GroupeReponses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
    }

    std::unique_ptr<TOMR_GReponse> Reponse(const QString& Libelle, qint32 Code)
    {
        return CreeOMR<TOMR_GReponse>(page.get(), {Libelle, QStringLiteral("0"), QStringLiteral("Arial"),
                                                   QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"),
                                                   QString::number(Code), QStringLiteral("0")});
    }

    // A group from its strings: the labels, the columns, the alignment
    // (1 columns, else a flow), the width, the default, the pre-marked flags
    // and the direction of the columns.
    std::unique_ptr<TOMR_GGroupeReponse> Groupe(const QStringList& Libelles, qint32 NbCol, qint32 Align = 1,
                                                qint32 Largeur = 0, const QString& Defaut = QStringLiteral("0"),
                                                const QStringList& Repondus = {}, bool Sens = true)
    {
        QStringList c;
        c << QString::number(Libelles.size()) << Libelles << QString::number(NbCol) << QString::number(Align)
          << QStringLiteral("1") << QStringLiteral("0") << QStringLiteral("Arial") << QStringLiteral("10")
          << QStringLiteral("0") << QStringLiteral("0") << QString::number(Largeur) << QStringLiteral("0")
          << QStringLiteral("1") << QStringLiteral("Arial") << QStringLiteral("8") << QStringLiteral("0")
          << QStringLiteral("0") << Defaut;
        for (qsizetype i = 0; i < Libelles.size(); ++i)
            c << Repondus.value(i);
        c << (Sens ? QStringLiteral("1") : QStringLiteral("0")) << QStringLiteral("0") << QString()
          << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
        return CreeOMR<TOMR_GGroupeReponse>(page.get(), c);
    }

    // (reader column, reader row) of each answer's box.
    static QList<QPoint> Cases(const TOMR_GGroupeReponse& g)
    {
        QList<QPoint> res;
        for (const TOMR_GReponse* r : g.Reponses())
            res.append(QPoint(r->LeRectAUR()->DonneAURX(), r->LeRectAUR()->DonneAURY(true)));
        return res;
    }

    static QList<bool> Pleins(const TOMR_GGroupeReponse& g)
    {
        QList<bool> res;
        for (const TOMR_GReponse* r : g.Reponses())
            res.append(r->LeRectAUR()->Plein);
        return res;
    }

    std::unique_ptr<TPageAvecPbOMR> page;
};

} // namespace

TEST_F(GroupeReponses, CaseAuDessusOuAuDessousDuLibelle)
{
    // Code 4: the box above a label made three columns wide, under its
    // middle column.
    auto dessus = Reponse(QStringLiteral("Oui"), 4);
    EXPECT_EQ(dessus->PosCase(), TPosCase::pcTop);
    TOMR_GTexte* l = dessus->LeTexte();
    TOMR_GRectAUR* b = dessus->LeRectAUR();
    EXPECT_EQ(l->Width(), 3 * kIncX);
    EXPECT_EQ(b->Haut() + 400, l->Haut());
    EXPECT_EQ(b->Gauche(), l->Gauche() + kIncX);

    // A label four columns wide over its box grows to five; the box stands
    // under its third column.
    QString quatre;
    for (QString essai = QStringLiteral("abcdefghijklmnopqrstuvwxyz"); !essai.isEmpty(); essai.chop(1)) {
        auto t = CreeOMR<TOMR_GTexte>(page.get(), {essai, QStringLiteral("0"), QStringLiteral("Arial"), QStringLiteral("10")});
        if (t->Width() == 4 * kIncX)
            quatre = essai;
    }
    ASSERT_FALSE(quatre.isEmpty());
    auto dessous = Reponse(quatre, 3);
    EXPECT_EQ(dessous->PosCase(), TPosCase::pcBottom);
    EXPECT_EQ(dessous->LeTexte()->Width(), 5 * kIncX);
    EXPECT_EQ(dessous->LeRectAUR()->Gauche(), dessous->LeTexte()->Gauche() + 2 * kIncX);
    EXPECT_EQ(dessous->LeRectAUR()->Haut(), dessous->LeTexte()->Haut() + 400);

    // One character one column wide keeps its width: the box right under it.
    auto un = Reponse(QStringLiteral("X"), 3);
    EXPECT_EQ(un->LeTexte()->Width(), kIncX);
    EXPECT_EQ(un->LeRectAUR()->Gauche(), un->LeTexte()->Gauche());
}

TEST_F(GroupeReponses, CinqReponsesSurDeuxColonnes)
{
    const QStringList cinq{QStringLiteral("Un"), QStringLiteral("Deux"), QStringLiteral("Trois"),
                           QStringLiteral("Quatre"), QStringLiteral("Cinq")};
    auto travers = Groupe(cinq, 2);
    QList<QPoint> c = Cases(*travers);
    ASSERT_EQ(c.size(), 5);
    const qint32 col1 = c.at(0).x(), col2 = c.at(1).x();
    EXPECT_GT(col1, col2); // columns count from the right
    EXPECT_EQ(c, (QList<QPoint>{{col1, 1}, {col2, 1}, {col1, 2}, {col2, 2}, {col1, 3}}));
    const QString table = LignesAURQuestion(c, false, 1, 5, false).section(QStringLiteral("¤"), 1);
    // Column by column, the columns between the two answer columns empty.
    EXPECT_EQ(table.size(), (col1 - col2 + 1) * 3);
    EXPECT_EQ(table.left(3), QStringLiteral("135"));
    EXPECT_EQ(table.right(3), QStringLiteral("24*"));
    EXPECT_EQ(table.mid(3, table.size() - 6), QString(table.size() - 6, QLatin1Char('*')));

    auto descend = Groupe(cinq, 2, 1, 0, QStringLiteral("0"), {}, false);
    c = Cases(*descend);
    const qint32 d1 = c.at(0).x(), d2 = c.at(3).x();
    EXPECT_EQ(c, (QList<QPoint>{{d1, 1}, {d1, 2}, {d1, 3}, {d2, 1}, {d2, 2}}));

    // Four answers in two columns: two rows each.
    c = Cases(*Groupe(cinq.mid(0, 4), 2));
    EXPECT_EQ(c.at(3).y(), 2);
    EXPECT_EQ(c.at(2).y(), 2);
}

TEST_F(GroupeReponses, MoinsDeReponsesQueDeColonnesEtFlux)
{
    auto rang = Groupe({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 4);
    const QList<TOMR_GReponse*> r = rang->Reponses();
    ASSERT_EQ(r.size(), 3);
    for (qsizetype i = 1; i < r.size(); ++i) {
        EXPECT_EQ(r.at(i)->Haut(), r.at(0)->Haut());
        EXPECT_EQ(r.at(i)->Gauche(), r.at(i - 1)->Droite() + kIncX);
    }

    // A flow three columns wide per answer in a width for two: the third
    // starts a new line one empty row below the lowest answer so far.
    QStringList libelles{QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")};
    auto flux = Groupe(libelles, 1, 0, 7 * kIncX);
    const QList<TOMR_GReponse*> f = flux->Reponses();
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f.at(1)->Haut(), f.at(0)->Haut());
    EXPECT_EQ(f.at(1)->Gauche(), f.at(0)->Droite());
    EXPECT_EQ(f.at(2)->Gauche(), f.at(0)->Gauche());
    EXPECT_EQ(f.at(2)->Haut(), qMax(f.at(0)->Bas(), f.at(1)->Bas()) + 400);
}

TEST_F(GroupeReponses, CasesPleinesParDefautEtPreReponses)
{
    QStringList douze;
    for (int i = 1; i <= 12; ++i)
        douze << QStringLiteral("R%1").arg(i);
    QList<bool> attendu(12, false);
    attendu[10] = true;
    EXPECT_EQ(Pleins(*Groupe(douze, 1, 1, 0, QStringLiteral("B"))), attendu);
    EXPECT_EQ(Pleins(*Groupe(douze, 1, 1, 0, QStringLiteral("@x"))), QList<bool>(12, false));
    // A page that pre-fills by label.
    page->SetPreRemplissageAsNum(false);
    attendu.fill(false);
    attendu[2] = true;
    EXPECT_EQ(Pleins(*Groupe(douze, 1, 1, 0, QStringLiteral("r3"))), attendu);
    page->SetPreRemplissageAsNum(true);

    // Pre-marked answers are filled whatever the layout.
    const QStringList trois{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    const QStringList repondus{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")};
    for (qint32 nbCol : {1, 2}) {
        for (qint32 align : {1, 0}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(nbCol).arg(align).toStdString());
            EXPECT_EQ(Pleins(*Groupe(trois, nbCol, align, 0, QStringLiteral("0"), repondus)),
                      (QList<bool>{false, true, false}));
        }
    }
}

TEST_F(GroupeReponses, CaseRougeSelonLeModeDImpression)
{
    auto r = Reponse(QStringLiteral("Oui"), 2);
    TOMR_GRectAUR* b = r->LeRectAUR();
    b->Color = kRougeLecteur;
    b->Plein = true;
    auto peint = [&]() {
        QImage image = ImageBlancheEssai(700, 700);
        QPainter painter(&image);
        TCanvas canvas(painter);
        TMarlCanvas cv(&canvas);
        b->Paint(600, cv, 0, 0);
        painter.end();
        return image;
    };
    const TRect p = b->Place(600);
    const int x = p.Left, y = CentiemeVersPixel(b->Haut() + 125, 600);
    const int milieuX = x + 30, milieuY = y + 15;
    QImage normal = peint();
    EXPECT_NE(normal.pixel(x, y), qRgb(255, 255, 255));
    EXPECT_EQ(normal.pixel(milieuX, milieuY), qRgb(0, 0, 0)); // filled
    page->SetModeImpression(TModeImpression::tmiSansRouge);
    QImage sansRouge = peint();
    EXPECT_EQ(sansRouge.pixel(x, y), qRgb(255, 255, 255));
    EXPECT_EQ(sansRouge.pixel(milieuX, milieuY), qRgb(255, 255, 255));
    page->SetModeImpression(TModeImpression::tmiRougeSeulement);
    QImage rougeSeul = peint();
    EXPECT_EQ(rougeSeul.pixel(x, y), qRgb(255, 0, 0));
    EXPECT_EQ(rougeSeul.pixel(milieuX, milieuY), qRgb(255, 255, 255)); // unfilled
    // Only red boxes print in that mode.
    b->Color = 0;
    EXPECT_EQ(peint().pixel(x, y), qRgb(255, 255, 255));
}

TEST_F(GroupeReponses, ColonneUniqueSansLargeurNeCoupePasLesLibelles)
{
    // The element's set carries 300 of left margin: without a width the
    // column is unbounded ("Homme" keeps one row).
    auto quali = QualiEssai(nullptr, QStringLiteral("Genre"), {QStringLiteral("Homme"), QStringLiteral("Femme")});
    auto* q = dynamic_cast<TOMR_GQuestion*>(JeuQuali(*quali)->GetDessin(page.get(), 0));
    ASSERT_NE(q, nullptr);
    page->AjouteEnfant(q);
    for (const TOMR_GReponse* r : q->Groupe()->Reponses()) {
        EXPECT_EQ(r->Height(), 400) << r->LeTitre().toStdString();
        EXPECT_FALSE(r->IsMultiligne());
    }
}

TEST_F(GroupeReponses, NombreDeColonnesSousUnCompteCommeUn)
{
    for (qint32 n : {0, -3}) {
        auto g = Groupe({QStringLiteral("a"), QStringLiteral("b")}, n);
        EXPECT_EQ(g->NbColonnes, 1);
        const QList<QPoint> c = Cases(*g);
        EXPECT_EQ(c, (QList<QPoint>{{37, 1}, {37, 2}}));
    }
}
