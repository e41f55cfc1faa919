// Date questions on paper: the date grid in its styles, the question
// drawing and its record, and the date paper-form set.
#include "base/streamio.h"
#include "dessinsessai.h"
#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/tomr_gdate.h"
#include "paper/drawings/tomr_ggroupedate.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrdate.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "platform/exception.h"
#include "platform/tdatetime.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/tdvdate.h"

#include <gtest/gtest.h>
#include <QtEndian>

namespace {

// Checks a date question from its settings to what ends up on paper, in the reader description and
// in the saved record. SetUp gives each test an A4 page and a question ranging from 1 January 1995
// to 1 January 2005, with the paper-form set taken from it. Tests reach a drawing in two ways:
// through the set, which turns the question into creation strings, or through Dessin, which passes
// such strings itself to choose style, range and default. Results are then compared as marked
// boxes, reader lines, zones, saved bytes or painted dots.
class DatePapier : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        date = CreateObjetDV<TDVDate>(&document);
        date->SetLibelle(QStringLiteral("Né le"));
        date->SetDateDeb(DateToDouble(QDate(1995, 1, 1)));
        date->SetDateFin(DateToDouble(QDate(2005, 1, 1)));
        jeu = dynamic_cast<TPropAppliOMRDate*>(date->PropAppliOMR());
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // jeu without testing it again.
        ASSERT_NE(jeu, nullptr);
    }

    // A date drawing from its strings: style, range, default.
    std::unique_ptr<TOMR_GDate> Dessin(TQuestDateStyle Style, const QString& Defaut,
                                       const QString& Debut = QStringLiteral("19950101"),
                                       const QString& Fin = QStringLiteral("20050101"))
    {
        // The order of these 18 strings is the one ConstruitChaineInitDessin gives: title, start,
        // end, default, style number, four strings for the question font (name, size, style,
        // colour), four for the heading font, then five layout values. Among those, the fifteenth
        // puts legends inside the boxes, the sixteenth is the width and the seventeenth the title
        // position. A string out of place shifts the meaning of those after it.
        return CreeOMR<TOMR_GDate>(page.get(),
                                   {"Né le", Debut, Fin, Defaut, QString::number(qint32(Style)), "Arial",
                                    "10", "1", "0", "Arial", "8", "0", "0", "1", "0", "18955", "0", "-1"});
    }

    // Reads the marks back as ddmmyyyy, one character per digit column and "-" for a column
    // without a mark. It needs a digit grid of at least 66 boxes (4+10+2+10+10+10+10+10), listed
    // column by column from digit 0 up. The day's tens have four boxes for 0 to 3 and the month's
    // tens two for 0 and 1.
    static QString Marques(const TOMR_GGroupeDate& g)
    {
        static const qint32 tailles[8] = {4, 10, 2, 10, 10, 10, 10, 10};
        const QList<TOMR_GRectAUR*> cases = g.Cases();
        QString s;
        qsizetype i = 0;
        for (const qint32 n : tailles) {
            QString c = QStringLiteral("-");
            // The index i runs on from one column to the next while d restarts at 0: for the 31st,
            // box 3 gives "3", then box 4+1 gives "1". Were two boxes of a column marked, the
            // later one would win.
            for (qint32 d = 0; d < n; ++d, ++i)
                if (cases.at(i)->Plein)
                    c = QString::number(d);
            s += c;
        }
        return s;
    }

    // Declared first, hence destroyed last: the question is created with this node's address as
    // owner and goes before it.
    TLDVNode document;
    std::unique_ptr<TPageAvecPbOMR> page;
    std::unique_ptr<TDVDate> date;
    TPropAppliOMRDate* jeu = nullptr;
};

QByteArray Octets(TPropAppli& Jeu)
{
    TMemoryStream s;
    Jeu.SaveToStream(s);
    return s.Data();
}

} // namespace

TEST_F(DatePapier, JeuChainesEtNiveau)
{
    date->SetDefaut(DateToDouble(QDate(2001, 3, 14)));
    const QStringList c = jeu->ConstruitChaineInitDessin(18955);
    // Fatal on purpose: the slices below rely on positions in a list of 18.
    ASSERT_EQ(c.size(), 18);
    EXPECT_EQ(c.mid(0, 5), (QStringList{"Né le", "19950101", "20050101", "20010314", "2"}));
    EXPECT_EQ(c.mid(13), (QStringList{"1", "0", "18955", "0", "-1"}));
    date->PoliceQuestions()->SetName(QStringLiteral("Arial"));
    date->PoliceQuestions()->SetSize(10);
    date->PoliceQuestions()->SetStyle(TFontStyle::fsBold);
    date->PoliceQuestions()->SetColor(0);
    jeu->SetPoliceRubriques(TFont(QStringLiteral("Arial"), 8));
    EXPECT_EQ(jeu->ConstruitChaineInitDessin(18955).mid(5, 8),
              (QStringList{"Arial", "10", "1", "0", "Arial", "8", "0", "0"}));
    date->SetDefaut(0);
    // A default of 0 stands for no default and gives an empty string, not a date.
    EXPECT_EQ(jeu->ConstruitChaineInitDessin(18955).at(3), QString());

    const QByteArray neuf = Octets(*jeu);
    // A record ends with its level as four little-endian bytes, here 4, and then one byte per
    // setting, the title position last.
    EXPECT_TRUE(BytesEqual(Hex("04000000 02 01 00 00"), neuf.right(8)));
    // An older level that ends before the title position puts it on the left.
    QByteArray ancien = neuf;
    // Takes off the level 4 ending (8 bytes) and puts back a level 3 one without the title
    // position (7 bytes).
    ancien.chop(8);
    ancien += Hex("03000000 02 01 00");
    // The record is now one byte shorter, so the length whose low byte stands at offset 4 drops by
    // one as well. Changing that byte alone is enough as long as it is not 0.
    ancien[4] = char(ancien.at(4) - 1);
    TMemoryStream s(ancien);
    jeu->LoadFromStream(s);
    EXPECT_EQ(jeu->PositionLibelle(), TOMR_PositionLibelle::plGauche);
    // A fresh set has its title on top, unlike one read from a level 3 record: the two defaults
    // differ and must be kept apart.
    jeu->Init();
    EXPECT_EQ(jeu->PositionLibelle(), TOMR_PositionLibelle::plHaut);
}

TEST_F(DatePapier, EnregistrementDuDessin)
{
    auto* d = dynamic_cast<TOMR_GDate*>(jeu->GetDessin(page.get(), 18955));
    ASSERT_NE(d, nullptr);
    page->AjouteEnfant(d);
    TMemoryStream s;
    d->Savetostream(s);
    // Strings are saved as a four-byte little-endian length and one byte per character: 5 for the
    // title, with é as the single byte E9, then 8 for each date. The missing default is a zero
    // length with nothing after it, and the style and lines bytes close the record.
    const QByteArray queue =
        Hex("05000000 4EE9206C65 08000000 3139393530313031 08000000 3230303530313031 00000000 02 01");
    EXPECT_TRUE(BytesEqual(queue, s.Data().right(queue.size())));

    // Read back into a bare drawing, it writes the same bytes.
    TMemoryStream l(s.Data());
    QString nom;
    // Savetostream puts the class name in front, but LoadFromstream starts after it, so the caller
    // has to read the name first.
    StreamReadShortStr(l, nom);
    auto relu = CreeOMR<TOMR_GDate>(page.get(), {QString()});
    relu->LoadFromstream(l);
    EXPECT_EQ(relu->DateDebut, QStringLiteral("19950101"));
    TMemoryStream r;
    relu->Savetostream(r);
    EXPECT_TRUE(BytesEqual(s.Data(), r.Data()));
}

TEST_F(DatePapier, GrilleVerticale)
{
    auto d = Dessin(TQuestDateStyle::qdsVertical, QStringLiteral("20071231"));
    TOMR_GGroupeDate* g = d->Grille();
    ASSERT_NE(g, nullptr);
    // Three headings, 66 boxes and ten digit legends shared by the columns make 79. Children 0 to
    // 2 are the headings, 3 to 68 the boxes and 69 to 78 the legends; the child numbers used
    // further down rest on this order.
    ASSERT_EQ(g->FilsCount(), 79);
    EXPECT_EQ(Marques(*g), QStringLiteral("31122007"));
    // Seven characters are not a date: the old marks are all cleared and no part of the string is
    // marked.
    d->MajValeurDefaut(QStringLiteral("2007123"));
    EXPECT_EQ(Marques(*g), QStringLiteral("--------"));

    const qint32 c = g->Cases().first()->DonneAURX();
    const qint32 r = g->Cases().first()->DonneAURY(true);
    QString attendu;
    // One field per digit column. Column numbers fall towards the right on a front page, hence the
    // subtraction, and the skipped offsets 2 and 5 are the free columns between day, month and
    // year.
    for (const qint32 decal : {0, 1, 3, 4, 6, 7, 8, 9})
        attendu += QStringLiteral("FIELDXY 0 1 %1 %2 1 1 @ FF VER RIGHT 0 0 1 0 1¤").arg(r).arg(c - decal);
    EXPECT_EQ(d->DonneAUR1(), attendu + QStringLiteral("|TABLEA @,*¤0123456789"));

    QStringList sca;
    d->DonneSCA(sca, 0, 0, 0, 0, false);
    EXPECT_EQ(sca.size(), 47);
    EXPECT_EQ(sca.last(), QStringLiteral("@END"));

    TListRepDecodeScan zones;
    d->GetListeRep(zones);
    ASSERT_EQ(zones.Count(), 66);
    // A zone's answer has eight places in ddmmyyyy order, with the box's own digit in its place
    // and "?" in the seven others.
    EXPECT_EQ(zones.GetItem(0)->LaRep, QStringLiteral("0???????"));
    EXPECT_EQ(zones.GetItem(0)->LeRect, g->GetFils(3)->VraiPlace());
    EXPECT_EQ(zones.GetItem(65)->LaRep, QStringLiteral("???????9"));

    // The two separator lines fall between the day and month columns and
    // between the month and year columns.
    QImage image = ImageBlancheEssai(800, 1200);
    {
        // The painter lives in this block alone, so it has finished with the image before the dots
        // are read.
        QPainter p(&image);
        TCanvas cv(p);
        TMarlCanvas mcv(&cv);
        g->Paint(96, mcv, 0, 0);
    }
    const int y = CentiemeVersPixel(g->Cases().at(3)->Haut(), 96);
    // These four children are the "1" boxes of their columns, so they share a row. Boxes start at
    // child 3: 3+4+1 = 8 is in the day's units, 3+14+1 = 18 in the month's tens, 20 in the month's
    // units and 30 in the year's first digit.
    for (const auto& [gauche, droite] : {std::pair{18, 8}, std::pair{30, 20}}) {
        const qint32 x = (g->GetFils(gauche)->Gauche() - g->GetFils(droite)->Droite()) / 2 +
                         g->GetFils(droite)->Droite() - 50;
        EXPECT_TRUE(EncreEssai(image, CentiemeVersPixel(x, 96), y));
    }
}

TEST_F(DatePapier, AutresStyles)
{
    // Compact over one year: a box per day, per month and for the year.
    auto c = Dessin(TQuestDateStyle::qdsHorizCompact, QString(), QStringLiteral("20240101"),
                    QStringLiteral("20241231"));
    // 31 days, 12 months and 1 year.
    EXPECT_EQ(c->Grille()->Cases().size(), 44);
    QStringList sca;
    c->DonneSCA(sca, 0, 0, 0, 0, false);
    ASSERT_EQ(sca.size(), 46);
    EXPECT_EQ(sca.first(), QStringLiteral("@DATE"));
    EXPECT_TRUE(sca.at(1).endsWith(QStringLiteral(";1;J;")));
    EXPECT_TRUE(sca.at(32).endsWith(QStringLiteral(";1;M;")));
    EXPECT_TRUE(sca.at(44).endsWith(QStringLiteral(";2024;A;")));
    EXPECT_TRUE(c->DonneAUR1().startsWith(QStringLiteral("WRITEC 0 \"!!!\"¤")));
    // A range the reader cannot code is refused by the reader description,
    // naming the question; the drawing is made, without boxes.
    auto aRebours = Dessin(TQuestDateStyle::qdsHorizCompact, QString(), QStringLiteral("20240101"),
                           QStringLiteral("20200101"));
    QList<TCustomOMR*> aucune;
    aRebours->DonneLesRectAUR(aucune);
    EXPECT_TRUE(aucune.isEmpty());
    // Caught by hand rather than with EXPECT_THROW because the message is examined too.
    try {
        aRebours->DonneAUR1();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Né le")));
    }

    auto p = Dessin(TQuestDateStyle::qdsPeigne, QStringLiteral("20240105"));
    ASSERT_EQ(p->Grille()->FilsCount(), 1);
    // The default goes in as yyyymmdd and is shown as dd/mm/yyyy; 5 January would come out
    // differently if day and month were swapped.
    EXPECT_EQ(LegendePeigne(p->Grille()->GetFils(0)), QStringLiteral("05/01/2024"));
    EXPECT_EQ(p->DonneAUR1(), QStringLiteral("WRITEC 0 \"&\""));

    auto h = Dessin(TQuestDateStyle::qdsHorizontal, QStringLiteral("20071231"));
    // Here every box has a legend of its own, where the vertical grid shares ten among its
    // columns: 3 + 2 × 66 = 135 children.
    EXPECT_EQ(h->Grille()->FilsCount(), 3 + 2 * 66);
    EXPECT_EQ(Marques(*h->Grille()), QStringLiteral("31122007"));

    auto vide = Dessin(TQuestDateStyle::qdsCases, QString());
    EXPECT_EQ(vide->Grille()->FilsCount(), 0);
    EXPECT_TRUE(vide->DonneAUR1().isEmpty());

    // With the title on the left the grid ends the width after its left.
    auto g = CreeOMR<TOMR_GDate>(page.get(), {"Né le", "19950101", "20050101", "", "2", "Arial", "10", "1",
                                              "0", "Arial", "8", "0", "0", "1", "0", "8000", "2", "-1"});
    // The sixteenth string asks for a width of 8000 and the seventeenth, "2", puts the title on
    // the left: 1077 + 8000 = 9077.
    EXPECT_EQ(g->Grille()->Droite(), 9077);
    // It ends below the title, or below its own boxes when they reach
    // further: nothing of it stands below the question.
    EXPECT_GE(g->Grille()->Bas(), g->TitreTexte()->Bas());
    QList<TCustomOMR*> cases;
    g->DonneLesRectAUR(cases);
    // Without a box the loop below would pass having checked nothing.
    ASSERT_FALSE(cases.isEmpty());
    for (const TCustomOMR* c : std::as_const(cases))
        EXPECT_LE(c->Bas(), g->Bas());
}

TEST_F(DatePapier, Calendrier)
{
    auto d = Dessin(TQuestDateStyle::qdsCalendrier, QStringLiteral("20010314"));
    TOMR_GGroupeDate* g = d->Grille();
    ASSERT_EQ(g->FilsCount(), 3);
    TOMR_GQuestion* jours = g->QuestionCalendrier(0);
    TOMR_GQuestion* mois = g->QuestionCalendrier(1);
    TOMR_GQuestion* annees = g->QuestionCalendrier(2);
    ASSERT_NE(annees, nullptr);
    EXPECT_EQ(jours->NbRep, 31);
    EXPECT_EQ(mois->NbRep, 12);
    EXPECT_EQ(annees->ListeRep.first(), QStringLiteral("1995"));
    EXPECT_EQ(annees->ListeRep.last(), QStringLiteral("2005"));
    // Eleven years with a one-row "Année": 13 rows, three day columns.
    ASSERT_EQ(g->HauteurLibelleCalendrier(), page->IncY());
    // 31 days in columns of 13 rows fill two columns and put the last 5 in a third.
    EXPECT_EQ(g->NbColonnesJours(), 3);
    EXPECT_EQ(g->NbJoursParColonne(), 13);
    EXPECT_EQ(jours->NbCol, 3);
    EXPECT_EQ(mois->Gauche(), jours->Droite());
    EXPECT_EQ(annees->Haut(), mois->Bas());

    // Defaults are held as answer codes, 1 to 9 and then letters from A for 10: the 14th is E. The
    // year is coded by its rank in the range, 2001 being the seventh from 1995.
    EXPECT_EQ(jours->Defaut, QStringLiteral("E"));
    EXPECT_EQ(mois->Defaut, QStringLiteral("3"));
    EXPECT_EQ(annees->Defaut, QStringLiteral("7"));
    // A default year outside the range marks nothing.
    d->MajValeurDefaut(QStringLiteral("20100314"));
    EXPECT_EQ(annees->Defaut, QString());
    // Day, month and year are marked separately, so a year out of range does not clear the other
    // two.
    EXPECT_EQ(jours->Defaut, QStringLiteral("E"));

    const QString aur = d->DonneAUR1();
    EXPECT_TRUE(aur.startsWith(QStringLiteral("WRITEC 0 \"!!!\"¤FIELDXY")));
    // Each of the three questions has its own field and its own table, unlike the vertical grid,
    // whose eight fields share one table.
    EXPECT_EQ(aur.count(QStringLiteral("FIELDXY")), 3);
    EXPECT_EQ(aur.count(QStringLiteral("TABLEA")), 3);

    TListRepDecodeScan zones;
    d->GetListeRep(zones);
    ASSERT_EQ(zones.Count(), 31 + 12 + 11);
    // Zones of a calendar hold numbers in yyyymmdd order with zeros for the other parts, not "?"
    // masks. One zone from each question adds up to a date: 14 + 300 + 20010000 = 20010314.
    EXPECT_EQ(zones.GetItem(0)->LaRep, QStringLiteral("00000001"));
    EXPECT_EQ(zones.GetItem(31)->LaRep, QStringLiteral("00000100"));
    // Years follow the 31 days and 12 months, so they start at 43, and the tenth from 1995 is
    // 2004.
    EXPECT_EQ(zones.GetItem(43 + 9)->LaRep, QStringLiteral("20040000"));

    QStringList sca;
    d->DonneSCA(sca, 0, 0, 0, 0, false);
    ASSERT_EQ(sca.size(), 1 + 54 + 1);
    EXPECT_EQ(sca.first(), QStringLiteral("@DATE"));
    EXPECT_TRUE(sca.at(1).endsWith(QStringLiteral(";1;J;")));
    EXPECT_TRUE(sca.at(54).endsWith(QStringLiteral(";2005;A;")));

    // Sixty years leave a single day column.
    auto longue = Dessin(TQuestDateStyle::qdsCalendrier, QString(), QStringLiteral("19500101"),
                         QStringLiteral("20090101"));
    EXPECT_EQ(longue->Grille()->NbColonnesJours(), 1);
    // A hundred and one years cannot be coded: no boxes are drawn, and the
    // reader description is refused rather than the layout stopped.
    auto illisible = Dessin(TQuestDateStyle::qdsCalendrier, QString(), QStringLiteral("19000101"),
                            QStringLiteral("20000101"));
    QList<TCustomOMR*> cases;
    illisible->DonneLesRectAUR(cases);
    EXPECT_TRUE(cases.isEmpty());
    EXPECT_THROW(illisible->DonneAUR1(), Exception);
}

TEST_F(DatePapier, EnregistrementCourt)
{
    // A record whose body ends after the last date keeps the default, style
    // and lines the drawing held.
    auto d = Dessin(TQuestDateStyle::qdsVertical, QStringLiteral("20071231"));
    TMemoryStream s;
    d->Savetostream(s);
    QByteArray court = s.Data();
    court.chop(4 + 8 + 2);                         // the default's length and bytes, style, lines
    // The name is stored as a length byte and its characters; the four-byte length of the body
    // comes right after.
    const qsizetype pos = 1 + quint8(court.at(0)); // after the class name
    // The body's length must shrink by the 14 bytes cut off, or it would announce more data than
    // the record holds.
    const qint32 lgCorps = qFromLittleEndian<qint32>(court.constData() + pos) - 14;
    qToLittleEndian(lgCorps, court.data() + pos);
    // Built with another style and default than the saved drawing, so values kept can be told from
    // values read.
    auto relu = Dessin(TQuestDateStyle::qdsPeigne, QStringLiteral("19990101"));
    relu->SetDessinerTrait(false);
    TMemoryStream l(court);
    QString nom;
    StreamReadShortStr(l, nom);
    relu->LoadFromstream(l);
    EXPECT_EQ(relu->DateDeFin, QStringLiteral("20050101"));
    EXPECT_EQ(relu->DateDefaut, QStringLiteral("19990101"));
    EXPECT_EQ(relu->DateStyle(), TQuestDateStyle::qdsPeigne);
    EXPECT_FALSE(relu->DessinerTrait());
}

TEST_F(DatePapier, Redimensionnements)
{
    auto d = Dessin(TQuestDateStyle::qdsVertical, QString());
    page->AjouteEnfant(d.get());
    const TRect avant = d->VraiPlace();
    // The grid follows its boxes: a width that would cut it, or a height
    // that would, is refused; one row or less never.
    EXPECT_FALSE(d->Resize(d->Grille()->Width() / 2, -1, page.get()));
    // A size of -1 leaves that dimension as it is.
    EXPECT_FALSE(d->Resize(-1, page->IncY(), page.get()));
    // A refused resize leaves the drawing's place untouched.
    EXPECT_EQ(d->VraiPlace(), avant);
    // Growing: the title may take the room, the drawing takes the width.
    EXPECT_TRUE(d->Resize(d->Width() + 1000, -1, page.get()));
    EXPECT_EQ(d->Width(), avant.Right - avant.Left + 1000);
    EXPECT_TRUE(d->Resize(-1, d->Height() + 800, page.get()));
    EXPECT_EQ(d->Height(), avant.Bottom - avant.Top + 800);
    // Never past the right margin.
    EXPECT_TRUE(d->Resize(100000, -1, page.get()));
    // A width too large is cut back to the margin and accepted, where one too small is refused.
    EXPECT_EQ(d->Droite(), page->TailleHorizontalReel() - page->MargeDroite());
    // A locked drawing takes any size at once.
    d->SetBloque(true);
    EXPECT_TRUE(d->Resize(300, -1, page.get()));
    EXPECT_EQ(d->Width(), 300);
    // The unique_ptr still owns the drawing, so the page has to let go of it before the pointer
    // destroys it.
    page->DeleteCetEnfant(d.get());

    // A comb date narrows its comb down to one column.
    auto p = Dessin(TQuestDateStyle::qdsPeigne, QString());
    page->AjouteEnfant(p.get());
    TCustomOMR* peigne = p->Grille()->GetFils(0);
    const qint32 largeur = peigne->Width();
    EXPECT_TRUE(p->Resize(p->Width() - 1200, -1, page.get()));
    // The comb gives up the whole 1200 taken from the drawing.
    EXPECT_EQ(peigne->Width(), largeur - 1200);
    page->DeleteCetEnfant(p.get());
}

TEST_F(DatePapier, LegendesEtLibelles)
{
    for (const bool dedans : {false, true}) {
        SCOPED_TRACE(dedans);
        auto d = CreeOMR<TOMR_GDate>(page.get(), {"Né le", "19950101", "20050101", "", "1", "Arial", "10",
                                                  "1", "0", "Arial", "8", "0", "0", "1", dedans ? "1" : "0"});
        TOMR_GGroupeDate* g = d->Grille();
        const auto* boite = dynamic_cast<TOMR_GRectAUR*>(g->GetFils(3));
        const auto* legende = dynamic_cast<TOMR_GTexte*>(g->GetFils(4));
        ASSERT_NE(boite, nullptr);
        ASSERT_NE(legende, nullptr);
        EXPECT_FALSE(legende->FWantToBeInCalculRect);
        if (dedans) {
            EXPECT_EQ(legende->Haut(), boite->Haut());
            EXPECT_EQ(legende->Police.Color(), 0x0000FF);
        } else {
            // Above its box, the legend comes down past the box's top by FDetourageAUR.
            EXPECT_EQ(legende->Bas(), boite->Haut() + page->FDetourageAUR);
        }
    }
    auto v = Dessin(TQuestDateStyle::qdsVertical, QString());
    TOMR_GGroupeDate* g = v->Grille();
    EXPECT_EQ(g->GetLibelle(g->GetFils(2)), QStringLiteral("Année"));
    EXPECT_EQ(g->GetLibelle(g->GetFils(78)), QStringLiteral("9"));
    // Child 10 is a box, and a box has no label of its own in this style: the digits are in the
    // shared legends.
    EXPECT_EQ(g->GetLibelle(g->GetFils(10)), QString());
    // A grid alone answers its defaults.
    auto seule = CreeOMR<TOMR_GGroupeDate>(page.get(), {QString()});
    // Without a date drawing around it, the grid falls back on its own style, range and lines, and
    // builds no children.
    EXPECT_EQ(seule->DateStyle(), TQuestDateStyle::qdsPeigne);
    EXPECT_EQ(seule->DateDebut(), QStringLiteral("19950101"));
    EXPECT_TRUE(seule->DessinerTrait());
    EXPECT_EQ(seule->FilsCount(), 0);
}
