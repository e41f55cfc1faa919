#include "paper/layout/tcustompage.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/model/tcstmobjetdv.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

// A drawing class of the tests: counts its own Init runs, so that a drawing
// re-created from its record shows which Init ran.
class TOMREssai : public TCustomOMR_QOMB
{
public:
    DECLARE_CLASS_NAME(TOMREssai, TCustomOMR_QOMB)
    int InitsPropres = 0;
    void Init(TCustomPage* Page, const QStringList& Chaines) override
    {
        TCustomOMR_QOMB::Init(Page, Chaines);
        ++InitsPropres;
    }
};

void OmrTestEnregistre()
{
    RegisterPaperOMRClasses();
    RegisterOMR<TOMREssai>();
}

// The base block of a drawing just built without page, field by field.
const char* const kBlocDeBase =
    "00 00000000 00000000 00000000 00000000 01 01 FFFFFF00 FFFFFFFF 00000000"
    " 00000000 00000000 01 00000000 FFFFFFFF 01 01 00000000 00000000 00000000 00000000"
    " 00 03 00 64000000 FFFFFFFF 00000000 00000000 00 01 00 00000000";

QByteArray OmrRecord(const QByteArray& nom, const QByteArray& corps)
{
    TMemoryStream s;
    s.WriteBuffer(QByteArray(1, char(nom.size())).constData(), 1);
    s.WriteBuffer(nom.constData(), nom.size());
    const qint32 L = qint32(corps.size());
    s.WriteBuffer(&L, 4);
    s.WriteBuffer(corps.constData(), corps.size());
    return s.Data();
}

QByteArray OmrEcrit(TCustomOMR& d)
{
    TMemoryStream s;
    d.Savetostream(s);
    return s.Data();
}

} // namespace

TEST(TCustomOMR, OctetsDuBlocDeBaseEtRelecture)
{
    OmrTestEnregistre();
    auto d = CreeOMR<TCustomOMR>(nullptr);
    const QByteArray attendu = Hex("0A") + QByteArray("TCustomOMR") + Hex("60000000 5C000000") + Hex(kBlocDeBase);
    EXPECT_TRUE(BytesEqual(attendu, OmrEcrit(*d)));

    // Three tied floating drawings: N grows by 12 and the version moves with them.
    d->IdxFlottantsLies.Add(4);
    d->IdxFlottantsLies.Add(7);
    d->IdxFlottantsLies.Add(9);
    d->FPlace = TRect{100, 200, 300, 400};
    const QByteArray octets = OmrEcrit(*d);
    const QByteArray bloc = octets.mid(1 + 10 + 4);
    EXPECT_TRUE(BytesEqual(Hex("68000000"), bloc.left(4)));
    EXPECT_TRUE(BytesEqual(Hex("64000000"), bloc.mid(4 + 81, 4)));

    TMemoryStream s(octets);
    s.SetPosition(1 + 10);
    auto relu = CreeOMR<TCustomOMR>(nullptr);
    relu->LoadFromstream(s);
    EXPECT_EQ((TRect{100, 200, 300, 400}), relu->VraiPlace());
    EXPECT_EQ(3, relu->IdxFlottantsLies.Count());
    EXPECT_EQ(100, relu->VersionLut());
    EXPECT_TRUE(BytesEqual(octets, OmrEcrit(*relu)));
}

TEST(TCustomOMR, LectureTolerante)
{
    OmrTestEnregistre();
    const QByteArray complet = Hex(kBlocDeBase);
    struct Cas
    {
        const char* nom;
        QByteArray corps;
        TRect place;
        qint32 versionLut;
    };
    const QByteArray rect = Hex("01 0A000000 14000000 1E000000 28000000");
    const Cas cas[] = {
        // Transparency and rectangle only: flags stay, no version field.
        {"N = 17", Hex("11000000") + rect, TRect{10, 20, 30, 40}, 0},
        {"corps vide", QByteArray(), TRect{0, 0, 0, 0}, 100},
        {"N = 0", Hex("00000000"), TRect{0, 0, 0, 0}, 100},
        // A newer writer's longer block, and a class level after it.
        {"bloc plus long", Hex("64000000") + complet + Hex("AABBCCDD EEFF0011") + Hex("02000000 1234"),
         TRect{0, 0, 0, 0}, 100},
        // A field cut in the middle is not half-read.
        {"champ coupe", Hex("13000000") + rect + Hex("01 01"), TRect{10, 20, 30, 40}, 0},
    };
    for (const Cas& c : cas) {
        TMemoryStream s(OmrRecord("TCustomOMR", c.corps) + Hex("EE"));
        s.SetPosition(11);
        auto d = CreeOMR<TCustomOMR>(nullptr);
        d->LoadFromstream(s);
        EXPECT_EQ(c.place, d->VraiPlace()) << c.nom;
        EXPECT_EQ(c.versionLut, d->VersionLut()) << c.nom;
        EXPECT_TRUE(d->GrilleH()) << c.nom;
        EXPECT_TRUE(d->Visible()) << c.nom;
        EXPECT_EQ(-1, d->NumCol()) << c.nom;
        // Whatever was read, the stream is left just after the body.
        EXPECT_EQ(s.Size() - 1, s.Position()) << c.nom;
    }
    const Cas& n17 = cas[0];
    TMemoryStream s(OmrRecord("TCustomOMR", n17.corps));
    s.SetPosition(11);
    auto d = CreeOMR<TCustomOMR>(nullptr);
    d->LoadFromstream(s);
    EXPECT_TRUE(d->Transparent());

    // A body length past the bytes left is an error, not a short record.
    TMemoryStream coupe(Hex("0A") + QByteArray("TCustomOMR") + Hex("40000000 00"));
    coupe.SetPosition(11);
    EXPECT_THROW(CreeOMR<TCustomOMR>(nullptr)->LoadFromstream(coupe), EReadError);
}

TEST(TCustomPage, EnregistrementsDePage)
{
    OmrTestEnregistre();
    TCustomPage source(QDir::tempPath());
    auto premier = CreeOMR<TOMREssai>(&source);
    premier->FPlace = TRect{1, 2, 3, 4};
    auto troisieme = CreeOMR<TCustomOMR_QOMB>(&source);
    troisieme->FPlace = TRect{5, 6, 7, 8};
    // On a page, as stored drawings always were (the page notes their start
    // position when it takes them).
    source.AjouteEnfant(premier.get());
    source.AjouteEnfant(troisieme.get());
    // A class no unit registers, L = 12: a 4-byte base block (transparency
    // and a cut left edge), then 4 bytes of its own.
    const QByteArray inconnu = OmrRecord("TOMR_GInconnues", Hex("04000000 01 0A0B0C DEADBEEF"));
    ASSERT_EQ(12, inconnu.size() - 1 - 15 - 4);
    const QByteArray page = OmrEcrit(*premier) + inconnu + OmrEcrit(*troisieme);

    TCustomPage relue(QDir::tempPath());
    TMemoryStream s(page + Hex("00 4142"));
    relue.Restore(s);
    ASSERT_EQ(3, relue.EnfantCount());
    auto* lu = dynamic_cast<TOMREssai*>(relue.GetEnfant(0));
    ASSERT_NE(nullptr, lu);
    EXPECT_EQ(1, lu->InitsPropres); // its own Init ran, once
    EXPECT_EQ((TRect{1, 2, 3, 4}), lu->VraiPlace());
    EXPECT_EQ((TRect{5, 6, 7, 8}), relue.GetEnfant(2)->VraiPlace());
    EXPECT_EQ(QStringLiteral("TOMR_GInconnues"), relue.GetEnfant(1)->NomClasseEnregistree());
    // Stopped at the zero length byte, just after it.
    EXPECT_EQ(page.size() + 1, s.Position());

    // Written back: the unknown record keeps its own bytes, the others match.
    TMemoryStream ecrit;
    relue.Sauvegarde(ecrit);
    const QByteArray attenduInconnu = OmrEcrit(*relue.GetEnfant(1));
    EXPECT_TRUE(BytesEqual(OmrEcrit(*premier) + attenduInconnu + OmrEcrit(*troisieme), ecrit.Data()));
    // The kept drawing rewrites its base block whole, then its own bytes unchanged.
    EXPECT_TRUE(attenduInconnu.endsWith(Hex("DEADBEEF")));
    EXPECT_TRUE(relue.GetEnfant(1)->Transparent());
    TMemoryStream encore(ecrit.Data());
    TCustomPage troisiemeLecture(QDir::tempPath());
    troisiemeLecture.Restore(encore);
    TMemoryStream ecritEncore;
    troisiemeLecture.Sauvegarde(ecritEncore);
    EXPECT_TRUE(BytesEqual(ecrit.Data(), ecritEncore.Data()));

    // A damaged record keeps the drawings read before it.
    TCustomPage abimee(QDir::tempPath());
    TMemoryStream mauvais(OmrEcrit(*premier) + Hex("0A") + QByteArray("TCustomOMR") + Hex("FF000000"));
    EXPECT_THROW(abimee.Restore(mauvais), EReadError);
    EXPECT_EQ(1, abimee.EnfantCount());

    TMemoryStream zero(Hex("00") + OmrEcrit(*premier));
    EXPECT_EQ(-1, relue.LoadEnfant(zero));
    EXPECT_EQ(3, relue.EnfantCount());
    TMemoryStream un(OmrEcrit(*troisieme));
    EXPECT_EQ(3, relue.LoadEnfant(un));
    source.DeleteCetEnfant(premier.get());
    source.DeleteCetEnfant(troisieme.get());
}

TEST(TCustomOMR, Geometrie)
{
    TCustomPage a4(QDir::tempPath());
    auto d = CreeOMR<TCustomOMR>(nullptr);
    d->FPlace = TRect{2540, 0, 5080, 1270};
    EXPECT_EQ((TRect{600, 0, 1200, 300}), d->Place(600));
    a4.AjouteEnfant(d.get());
    a4.rotation = 2;
    EXPECT_EQ((TRect{3761, 6716, 4361, 7016}), d->Place(600));
    a4.DeleteCetEnfant(d.get());

    struct Cas { qint32 hauteur, type; qint32 top, bottom; };
    const Cas redim[] = {
        {7, 2, 101, 109},  // shrinking by 3: one unit taller than asked
        {13, 2, 99, 111},  // growing by 3: one unit shorter
        {7, 1, 100, 107}, {13, 1, 97, 110},
        {7, 3, 103, 110}, {13, 3, 100, 113},
        {7, 0, 100, 110},
    };
    for (const Cas& c : redim) {
        auto r = CreeOMR<TCustomOMR>(nullptr);
        r->FPlace = TRect{0, 100, 50, 110};
        r->RedimHauteur(c.hauteur, c.type);
        EXPECT_EQ(c.top, r->Haut()) << c.hauteur << "/" << c.type;
        EXPECT_EQ(c.bottom, r->Bas()) << c.hauteur << "/" << c.type;
    }
    auto r = CreeOMR<TCustomOMR>(nullptr);
    r->FPlace = TRect{0, 0, 0, 10};
    r->RedimHauteur(7, 2);
    EXPECT_EQ(8, r->Height());

    auto g = CreeOMR<TCustomOMR>(nullptr);
    g->FPlace = TRect{200, 300, 700, 500};
    g->SetGauche(1000);
    EXPECT_EQ((TRect{1000, 300, 1500, 500}), g->VraiPlace());
    g->FPlace = TRect{200, 300, 700, 500};
    g->SetLeft(1000);
    EXPECT_EQ((TRect{1000, 300, 700, 500}), g->VraiPlace());

    // Reinit runs Init again but keeps column, place and rank.
    g->SetNumCol(3);
    g->SetNumDansCol(2);
    g->Reinit();
    EXPECT_EQ(3, g->NumCol());
    EXPECT_EQ(2, g->NumDansCol());
    EXPECT_EQ(1000, g->Gauche());
    EXPECT_EQ(300, g->Haut());

    for (qint32 n : {3, -1, 5, 3, 5, 2})
        g->IdxFlottantsLies.Add(n);
    DedoublonneFlottantsLies(*g);
    ASSERT_EQ(3, g->IdxFlottantsLies.Count());
    EXPECT_EQ(3, g->IdxFlottantsLies.GetEntier(0));
    EXPECT_EQ(5, g->IdxFlottantsLies.GetEntier(1));
    EXPECT_EQ(2, g->IdxFlottantsLies.GetEntier(2));

    // Snapshots come back in the order they were taken.
    std::deque<TFormatage> file;
    auto f1 = CreeOMR<TCustomOMR>(nullptr);
    auto f2 = CreeOMR<TCustomOMR>(nullptr);
    f1->SetDecalage(11);
    f2->SetDecalage(22);
    f1->SauvFormatage(file);
    f2->SauvFormatage(file);
    f1->SetDecalage(0);
    f2->SetDecalage(0);
    f1->RestoreFormatage(file);
    f2->RestoreFormatage(file);
    f2->RestoreFormatage(file); // empty: nothing
    EXPECT_EQ(11, f1->Decalage());
    EXPECT_EQ(22, f2->Decalage());
}

TEST(TCustomPage, GrilleEtNumerosDePage)
{
    TCustomPage p(QDir::tempPath());
    p.SetRespectDistanceOMR(true);
    struct Cas { qint32 v, attendu; bool import; };
    const Cas cas[] = {
        {1500, 1800, false}, {900, 600, false}, {1000, 1000, false}, {1400, 1400, false},
        {900, 900, true}, {1500, 1800, true},
    };
    for (const Cas& c : cas) {
        p.SetLoadingFromOMR1(c.import);
        EXPECT_EQ(c.attendu, p.HautPDGToHautAUR(c.v)) << c.v << (c.import ? " import" : "");
    }
    p.SetLoadingFromOMR1(false);
    p.SetRespectDistanceOMR(false);
    EXPECT_EQ(1500, p.HautPDGToHautAUR(1500));
    EXPECT_EQ(900, p.HautPDGToHautAUR(900));

    struct Num { qint32 index; QList<qint32> cases; };
    const Num nums[] = {{0, {1}}, {4, {3, 1}}, {6, {3, 2, 1}}, {-1, {}}};
    for (const Num& n : nums) {
        p.SetAbsoluteIndex(n.index);
        QList<qint32> cases{99};
        p.GiveNumCasesDuNumPage(cases);
        EXPECT_EQ(n.cases, cases) << n.index;
    }

    p.SetImpPaysage(true);
    p.SetImpPaysage(true);
    EXPECT_EQ(29700, p.TailleHorizontalReel());
    EXPECT_EQ(21000, p.TailleVerticalReel());

    p.EntetePanel() = QStringList{"Nom", "Ville", "NOM"};
    p.ValeursPanel() = QStringList{"a", "b", "c"};
    QString valeur;
    EXPECT_TRUE(p.GetTexteForPubli("nom", valeur));
    EXPECT_EQ(QStringLiteral("c"), valeur);
    EXPECT_FALSE(p.GetTexteForPubli("pays", valeur));
}

TEST(TCustomPage, AjoutRetraitEtPlans)
{
    TCustomPage p(QDir::tempPath());
    p.SetAbsoluteIndex(2);
    auto dessin = CreeOMR<TCustomOMR>(nullptr);
    auto f1 = CreeOMR<TCustomOMR>(nullptr);
    auto f2 = CreeOMR<TCustomOMR>(nullptr);
    dessin->FlottantsLies = {f1.get(), f2.get()};
    dessin->FPlace = TRect{0, 0, 100, 100};
    EXPECT_EQ(2, p.AjouteEnfant(dessin.get()));
    ASSERT_EQ(3, p.EnfantCount());
    EXPECT_EQ(f1.get(), p.GetEnfant(0));
    EXPECT_EQ(f2.get(), p.GetEnfant(1));
    EXPECT_EQ(2, f1->NumPage());
    EXPECT_EQ(&p, dessin->Parent());

    // Free place: the excluded drawing does not count.
    f1->FPlace = f2->FPlace = TRect{500, 500, 600, 600};
    EXPECT_EQ(dessin.get(), p.EmplacementLibre(TRect{50, 50, 60, 60}, nullptr));
    EXPECT_EQ(nullptr, p.EmplacementLibre(TRect{50, 50, 60, 60}, dessin.get()));
    EXPECT_EQ(nullptr, p.EmplacementLibre(TRect{100, 100, 200, 200}, nullptr)); // edges touch only

    // Drawings and indexes off the page change nothing.
    auto ailleurs = CreeOMR<TCustomOMR>(nullptr);
    p.MettreAuPremierPlan(ailleurs.get());
    p.MoveEnfants(5, 0);
    p.MoveEnfants(0, -1);
    p.SetSel(ailleurs.get());
    p.NextPlan(true);
    p.PrevPlan(true);
    EXPECT_EQ((QList<TCustomOMR*>{f1.get(), f2.get(), dessin.get()}),
              (QList<TCustomOMR*>{p.GetEnfant(0), p.GetEnfant(1), p.GetEnfant(2)}));

    p.SetSel(dessin.get());
    p.NextPlan(false);
    EXPECT_EQ(dessin.get(), p.GetEnfant(1));
    p.NextPlan(true);
    EXPECT_EQ(dessin.get(), p.GetEnfant(0));
    p.PrevPlan(true);
    EXPECT_EQ(dessin.get(), p.GetEnfant(2));

    // Taken off with its floating drawings; nothing freed (the unique_ptrs
    // still own them and free them at the end of the test).
    p.DeleteCetEnfant(dessin.get());
    EXPECT_EQ(0, p.EnfantCount());
    EXPECT_EQ(nullptr, p.Sel());
    EXPECT_EQ(-1, f2->NumPage());
    EXPECT_EQ(nullptr, dessin->Parent());
    dessin->FlottantsLies.clear(); // stand-ins freed before it
}

TEST(TCustomOMR, ExtremesDesCasesSelonLaFace)
{
    TCustomPage p(QDir::tempPath());
    auto d = CreeOMR<TCustomOMR>(&p);
    const QList<QPoint> cases{{5, 3}, {2, 7}, {9, 1}};
    struct Cas { bool recto; qint32 premiereCol, derniereCol; };
    for (const Cas c : {Cas{true, 9, 2}, Cas{false, 2, 9}}) {
        p.recto = c.recto;
        qint32 pc = -9, dl = -9, pl = -9, dc = -9;
        DonneExtremesAUR(*d, cases, pc, dl, pl, dc);
        EXPECT_EQ(c.premiereCol, pc) << c.recto;
        EXPECT_EQ(c.derniereCol, dc) << c.recto;
        EXPECT_EQ(1, pl);
        EXPECT_EQ(7, dl);
    }
    qint32 pc = -9, dl = -9, pl = -9, dc = -9;
    DonneExtremesAUR(*d, {}, pc, dl, pl, dc);
    EXPECT_EQ(-9, pc);
}

TEST(TCustomOMR, LibelleDeLElementDessine)
{
    auto pere = CreeOMR<TCustomOMR>(nullptr);
    auto fils = CreeOMR<TCustomOMR>(nullptr);
    EXPECT_EQ(QString(), fils->GetLibelle(nullptr));
    EXPECT_EQ(-1, fils->NumQuestSaisie());

    TCstmObjetDV element(nullptr);
    element.SetLibelle(QStringLiteral("Age"));
    pere->SetObjSaisie(&element);
    fils->Pere = pere.get();
    EXPECT_EQ(QStringLiteral("Age"), fils->GetLibelle(nullptr)); // through the parent
    fils->Pere = nullptr;
    fils->SetObjSaisie(&element);
    fils->SetTheText(QStringLiteral("Âge"));
    EXPECT_EQ(QStringLiteral("Âge"), element.Libelle());
    EXPECT_EQ(element.AbsoluteIndex(), fils->NumQuestSaisie());
}
