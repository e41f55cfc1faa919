// Moving section starts and their drawings row by row and from page to page,
// on the real pages of a page list.
#include "dessinsessai.h"
#include "paper/drawings/tomr_gsection2.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tpanelptbx.h"
#include "platform/exception.h"
#include "platform/messagebox.h"

#include <gtest/gtest.h>

namespace {

class TMembreEssai : public TOMR_GCustom
{
public:
    bool IsTypeDeBase() const override { return true; }
    void Init(TCustomPage* Page, const QStringList& Chaines) override
    {
        TOMR_GCustom::Init(Page, Chaines);
        SetWidth(4000);
        // Re-forming with a height string resizes the member.
        SetHeight(Chaines.isEmpty() ? 1000 : Chaines.first().toInt());
    }
};

class SectionDeplacement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        liste.SetWhereToDraw(&panneau);
        for (qint32 i = 0; i < 3; ++i)
            liste.AddPage(false, false, false);
    }
    TPageAvecPbOMR* Page(qint32 i) { return dynamic_cast<TPageAvecPbOMR*>(liste.DonnePageIdx(i)); }
    template <class T> T* Pose(qint32 NoPage, qint32 Haut, const QStringList& Chaines = {})
    {
        auto d = CreeOMR<T>(Page(NoPage), Chaines);
        d->SetHaut(Haut);
        T* brut = d.get();
        Page(NoPage)->AjouteEnfant(d.release());
        return brut;
    }
    TOMR_GSection2* Debut(qint32 NoPage, qint32 Haut, qint32 NbCol)
    {
        return Pose<TOMR_GSection2>(NoPage, Haut, {QString::number(NbCol)});
    }
    TOMR_GFinSection2* Fin(TOMR_GSection2* Section, qint32 NoPage, qint32 Haut)
    {
        auto* fin = Pose<TOMR_GFinSection2>(NoPage, Haut);
        fin->SetSection(Section);
        Section->AjouteFin(fin);
        return fin;
    }
    TCustomOMR* Membre(TOMR_GSection2* Section, qint32 NoPage, qint32 Col, qint32 Haut, qint32 Hauteur = 1000)
    {
        auto* d = Pose<TMembreEssai>(NoPage, Haut);
        d->SetHeight(Hauteur);
        d->SetSection(Section);
        d->SetNumCol(Col);
        d->SetGauche(Section->GetGaucheUneCol(Col));
        return d;
    }
    qint32 PremiereLigne(qint32 NoPage)
    {
        qint32 haut = 0, bas = 0;
        Page(NoPage)->BornesVerticalesSection(nullptr, haut, bas);
        return haut;
    }
    qint32 DerniereLigne(qint32 NoPage)
    {
        qint32 haut = 0, bas = 0;
        Page(NoPage)->BornesVerticalesSection(nullptr, haut, bas);
        return bas;
    }
    TPanelPtbx panneau;
    TGPageListConception liste{QDir::tempPath()};
};

} // namespace

TEST_F(SectionDeplacement, DebutDescendAvecSesMembresLaSectionSuivanteDAbord)
{
    TPageAvecPbOMR* page = Page(0);
    const qint32 pas = page->IncY();
    auto* a = Debut(0, 3000, 2);
    QList<TCustomOMR*> dessinsA{a, Membre(a, 0, 1, 3000), Membre(a, 0, 2, 3000), Fin(a, 0, 4000)};
    auto* b = Debut(0, 8000, 1);
    QList<TCustomOMR*> dessinsB{b, Membre(b, 0, 1, 8000), Fin(b, 0, 9000)};
    QList<qint32> hautsA, hautsB;
    for (const TCustomOMR* d : std::as_const(dessinsA))
        hautsA << d->Haut();
    for (const TCustomOMR* d : std::as_const(dessinsB))
        hautsB << d->Haut();
    // When the next section is asked to move, this one has not moved yet.
    QList<std::pair<TCustomOMR*, qint32>> demandes;
    page->OnCanDeplace = [&](TCustomOMR* d) {
        demandes.append({d, a->Haut()});
        return true;
    };

    EXPECT_EQ(a->SectionSuivante(), b);
    EXPECT_EQ(b->SectionPrecedente(), a);
    ASSERT_TRUE(page->Deplacement2(a, TDirection::dBas));
    for (qsizetype i = 0; i < dessinsA.size(); ++i)
        EXPECT_EQ(dessinsA[i]->Haut(), hautsA[i] + pas) << i;
    for (qsizetype i = 0; i < dessinsB.size(); ++i)
        EXPECT_EQ(dessinsB[i]->Haut(), hautsB[i] + pas) << i;
    ASSERT_EQ(demandes.size(), 2);
    EXPECT_EQ(demandes[1].first, b);
    EXPECT_EQ(demandes[1].second, 3000);
}

// A one-column section filling its page down to the last row: pushing the
// start hands the bottom drawing to the owner to open the section on the
// next page; the owner's part is played by the test on the real pages.
TEST_F(SectionDeplacement, DebutPousseDerniereColonnePleineVersLaPageSuivante)
{
    TPageAvecPbOMR* page = Page(0);
    const qint32 pas = page->IncY();
    const qint32 derniere = DerniereLigne(0);
    auto* s = Debut(0, 3000, 1);
    auto* haut = Membre(s, 0, 1, 3000, derniere - 3000 - 1000);
    auto* bas = Membre(s, 0, 1, haut->Bas());
    auto* fin = Fin(s, 0, derniere - pas);
    ASSERT_EQ(fin->Bas(), bas->Bas());
    QList<QList<TCustomOMR*>> demandes;
    page->OnMustCreerNewSectionOnPageNext = [&](TPageAvecPbOMR* Sender, const QList<TCustomOMR*>& Dessins) {
        demandes.append(Dessins);
        TPageAvecPbOMR* suivante = Sender->GetNextSibling();
        for (TCustomOMR* d : Dessins) {
            Sender->DeleteCetEnfant(d);
            suivante->AjouteEnfant(d);
            d->SetHaut(PremiereLigne(1));
        }
    };

    ASSERT_TRUE(page->Deplacement2(s, TDirection::dBas));
    ASSERT_EQ(demandes.size(), 1);
    EXPECT_EQ(demandes[0], QList<TCustomOMR*>{bas});
    EXPECT_EQ(bas->Parent(), Page(1));
    // What stays goes down a row with the start; the end keeps its place.
    EXPECT_EQ(haut->Haut(), 3000 + pas);
    EXPECT_EQ(s->Haut(), 3000 + pas);
    EXPECT_EQ(fin->Haut(), derniere - pas);
}

// Before the last column, the pushed bottom drawing moves to the top of the
// next column, whose drawings make room first.
TEST_F(SectionDeplacement, DebutPousseLeBasDUneColonneEnTeteDeLaSuivante)
{
    TPageAvecPbOMR* page = Page(0);
    const qint32 pas = page->IncY();
    const qint32 derniere = DerniereLigne(0);
    auto* s = Debut(0, 3000, 2);
    auto* premier = Membre(s, 0, 1, 3000, derniere - 3000 - 2 * pas);
    auto* bas = Membre(s, 0, 1, premier->Bas(), 2 * pas);
    auto* tete2 = Membre(s, 0, 2, 3000, 2 * pas);
    Fin(s, 0, derniere - pas);

    ASSERT_TRUE(page->Deplacement2(s, TDirection::dBas));
    EXPECT_EQ(bas->NumCol(), 2);
    EXPECT_EQ(bas->Gauche(), s->GetGaucheUneCol(2));
    // It heads column 2, which then follows the start down a row like the
    // other columns, its old head kept below it.
    EXPECT_EQ(bas->Haut(), s->Haut());
    EXPECT_EQ(tete2->Haut(), bas->Bas());
    EXPECT_EQ(premier->Haut(), 3000 + pas);
    EXPECT_EQ(s->Haut(), 3000 + pas);
}

TEST_F(SectionDeplacement, DebutRemonteDeLaPremiereLigneVersLaPagePrecedente)
{
    TPageAvecPbOMR* page = Page(1);
    const qint32 pas = page->IncY();
    const qint32 premiere = PremiereLigne(1);
    auto* s = Debut(1, premiere, 2);
    auto* a = Membre(s, 1, 1, premiere);
    auto* b = Membre(s, 1, 2, premiere);
    auto* fin = Fin(s, 1, a->Bas() - pas);
    auto* t = Debut(1, premiere + 5 * pas, 1);
    auto* tm = Membre(t, 1, 1, t->Haut());
    auto* tf = Fin(t, 1, tm->Bas() - pas);

    ASSERT_TRUE(page->Deplacement2(s, TDirection::dHaut));
    // The start and its first drawings stand at the foot of page 1...
    const qint32 pied = DerniereLigne(0) - a->Height();
    for (TCustomOMR* d : {static_cast<TCustomOMR*>(s), a, b}) {
        EXPECT_EQ(d->Parent(), Page(0));
        EXPECT_EQ(d->Haut(), pied);
    }
    EXPECT_EQ(a->NumCol(), 1);
    EXPECT_EQ(b->NumCol(), 2);
    EXPECT_EQ(b->Gauche(), s->GetGaucheUneCol(2));
    // ...the end followed them, and the next section came up to the first
    // row.
    EXPECT_EQ(fin->Parent(), Page(0));
    EXPECT_EQ(fin->Haut(), a->Bas() - pas);
    EXPECT_EQ(t->Haut(), premiere);
    EXPECT_EQ(tm->Haut(), premiere);
    EXPECT_EQ(tf->Haut(), tm->Bas() - pas);
}

// With one column only the first drawing fits beside the start; the rest
// is repacked on its page.
TEST_F(SectionDeplacement, DebutRemonteSansPlacePourToutGardeLaSuite)
{
    const qint32 premiere = PremiereLigne(1);
    const qint32 pas = Page(1)->IncY();
    auto* s = Debut(1, premiere, 1);
    auto* a = Membre(s, 1, 1, premiere);
    auto* b = Membre(s, 1, 1, a->Bas() + pas);
    auto* fin = Fin(s, 1, b->Bas() - pas);

    ASSERT_TRUE(Page(1)->Deplacement2(s, TDirection::dHaut));
    EXPECT_EQ(s->Parent(), Page(0));
    EXPECT_EQ(a->Parent(), Page(0));
    EXPECT_EQ(b->Parent(), Page(1));
    EXPECT_EQ(b->Haut(), premiere);
    EXPECT_EQ(fin->Parent(), Page(1));
}

TEST_F(SectionDeplacement, DebutNeRemontePasSurLaFinPrecedenteNiAvantLaPremierePage)
{
    const qint32 pas = Page(0)->IncY();
    auto* a = Debut(0, 3000, 1);
    auto* am = Membre(a, 0, 1, 3000);
    auto* af = Fin(a, 0, am->Bas() - pas);
    auto* b = Debut(0, af->Bas(), 1);
    EXPECT_FALSE(Page(0)->Deplacement2(b, TDirection::dHaut));
    EXPECT_EQ(b->Haut(), af->Bas());
    // A locked previous section lets it come closer.
    a->SetBloque(true);
    EXPECT_TRUE(Page(0)->Deplacement2(b, TDirection::dHaut));
    EXPECT_EQ(b->Haut(), af->Bas() - pas);

    auto* c = Debut(1, 0, 1);
    c->SetHaut(PremiereLigne(1));
    Page(1)->DeleteCetEnfant(c);
    Page(0)->AjouteEnfant(c);
    c->SetHaut(PremiereLigne(0));
    EXPECT_FALSE(Page(0)->DeplaceHautInSectionV3_DebutSectionV2(c));
}

// The end cannot follow from a page that does not hold it: the error is
// raised and the drawings already carried go back where they were.
TEST_F(SectionDeplacement, TransfertImpossibleNeDeplaceRien)
{
    const qint32 premiere = PremiereLigne(1);
    auto* s = Debut(1, premiere, 2);
    auto* a = Membre(s, 1, 1, premiere);
    auto* fin = Fin(s, 2, 5000);
    try {
        Page(1)->DeplaceHautInSectionV3_DebutSectionV2(s);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Impossible de remonter la fin de section à la page précédente car "
                                 "la page n'a pas reconnue le dessin\r\n(procédure "
                                 "DeplaceHautInSectionV3_DebutSectionV2)"));
    }
    EXPECT_EQ(s->Parent(), Page(1));
    EXPECT_EQ(a->Parent(), Page(1));
    EXPECT_EQ(s->Haut(), premiere);
    EXPECT_EQ(a->Haut(), premiere);
    EXPECT_EQ(a->NumCol(), 1);
    EXPECT_EQ(fin->Parent(), Page(2));
    EXPECT_EQ(Page(0)->EnfantCount(), 0);
}

TEST_F(SectionDeplacement, CommandesDePassageRefuseesAvecLeurMessage)
{
    const qint32 pas = Page(0)->IncY();
    auto* a = Debut(0, 3000, 1);
    auto* af = Fin(a, 0, Membre(a, 0, 1, 3000)->Bas() - pas);
    auto* b = Debut(0, 8000, 1);
    Fin(b, 0, Membre(b, 0, 1, 8000)->Bas() - pas);
    auto* c = Debut(1, 3000, 1);
    Fin(c, 1, 3000);
    auto* d = Debut(1, 8000, 1);
    Fin(d, 1, 8000);
    (void)af;

    QList<QString> boites;
    const MessageBoxHandler ancien = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boites.append(r.Text);
        return IDOK;
    });
    struct Cas
    {
        TCustomOMR* section;
        qint32 page;
        bool suivante;
        QString message;
    };
    const Cas cas[] = {
        {a, 0, false,
         QStringLiteral(
             "Impossible de passer la section à la page précedente, en effet vous êtes déjà sur la "
             "première page.")},
        {a, 0, true,
         QStringLiteral(
             "Impossible de passer la section à la page suivante, en effet cette section n'est pas la "
             "dernière de la page.")},
        {c, 1, true,
         QStringLiteral(
             "Impossible de passer la section à la page suivante, en effet cette section n'est pas la "
             "dernière de la page.")},
        {d, 1, false,
         QStringLiteral(
             "Impossible de passer la section à la page précedente, en effet cette section n'est pas la "
             "première section de la page.")},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.message.toStdString());
        QString erreur = QStringLiteral("ancienne");
        const qint32 haut = k.section->Haut();
        EXPECT_FALSE(k.suivante ? Page(k.page)->Section_PasserALaPageSuivante(k.section, erreur)
                                : Page(k.page)->Section_PasserALaPagePrecedente(k.section, erreur));
        EXPECT_EQ(erreur, k.message);
        EXPECT_EQ(k.section->Haut(), haut);
        EXPECT_EQ(k.section->Parent(), Page(k.page));
        boites.clear();
        EXPECT_FALSE(k.suivante ? Page(k.page)->PasserSectionALaPageSuivante(k.section)
                                : Page(k.page)->PasserSectionALaPagePrecedente(k.section));
        EXPECT_EQ(boites, QList<QString>{k.message});
    }

    // A move that cannot be made is reported the same way, the page ready
    // for the next move.
    auto* seul = Debut(2, 3000, 1);
    Fin(seul, 1, 12000);
    boites.clear();
    EXPECT_FALSE(Page(2)->PasserSectionALaPageSuivante(seul));
    EXPECT_EQ(boites,
              QList<QString>{QStringLiteral("Impossible de passer le début de section à la page suivante car "
                                            "il n'y a pas de page suivante.\r\n(procédure "
                                            "DeplaceBasInSectionV3_DebutSectionV2)")});
    EXPECT_EQ(seul->Parent(), Page(2));
    EXPECT_FALSE(Page(2)->FEnCoursDeDeplacement);
    SetMessageBoxHandler(ancien);
}

// The last section of a page goes whole to the next page, step by step,
// and the move is announced once.
TEST_F(SectionDeplacement, SectionPasseALaPageSuivante)
{
    TPageAvecPbOMR* page = Page(0);
    const qint32 pas = page->IncY();
    const qint32 derniere = DerniereLigne(0);
    auto* s = Debut(0, derniere - 4 * pas, 1);
    auto* m = Membre(s, 0, 1, s->Haut(), 2 * pas);
    auto* fin = Fin(s, 0, m->Bas() - pas);
    page->OnMustCreerNewSectionOnPageNext = [&](TPageAvecPbOMR* Sender, const QList<TCustomOMR*>& Dessins) {
        TPageAvecPbOMR* suivante = Sender->GetNextSibling();
        for (TCustomOMR* d : Dessins) {
            Sender->DeleteCetEnfant(d);
            suivante->AjouteEnfant(d);
            d->SetHaut(PremiereLigne(1));
        }
        Sender->DeleteCetEnfant(fin);
        suivante->AjouteEnfant(fin);
        fin->SetHaut(m->Bas() - pas);
    };
    qint32 annonces = 0;
    page->OnFinDeplacement = [&](TPageAvecPbOMR*, TCustomOMR* d, TDirection Dir, bool Reussi) {
        ++annonces;
        EXPECT_EQ(d, s);
        EXPECT_EQ(Dir, TDirection::dBas);
        EXPECT_TRUE(Reussi);
    };
    QString erreur;
    ASSERT_TRUE(page->Section_PasserALaPageSuivante(s, erreur));
    EXPECT_TRUE(erreur.isEmpty());
    EXPECT_EQ(annonces, 1);
    EXPECT_EQ(s->Parent(), Page(1));
    EXPECT_EQ(s->Haut(), PremiereLigne(1));
    EXPECT_EQ(m->Parent(), Page(1));
    EXPECT_EQ(page->EnfantCount(), 0);

    // On a locked page the drawings go over as they stand.
    Page(1)->FBloquee = true;
    const qint32 haut = m->Haut();
    ASSERT_TRUE(Page(1)->Section_PasserALaPageSuivante(s, erreur));
    EXPECT_EQ(s->Parent(), Page(2));
    EXPECT_EQ(m->Parent(), Page(2));
    EXPECT_EQ(fin->Parent(), Page(2));
    EXPECT_EQ(m->Haut(), haut);
}

// On page 2 a section begun on page 1 and one starting here; the keys and a
// second click keep the selection within sections.
TEST_F(SectionDeplacement, SelectionTabEtEchapDansLesSections)
{
    TPageAvecPbOMR* page = Page(1);
    auto* s = Debut(0, 3000, 2);
    auto* m1 = Membre(s, 1, 1, 4000);
    auto* m2 = Membre(s, 1, 1, 5000);
    auto* m3 = Membre(s, 1, 2, 4000);
    auto* fin = Fin(s, 1, 6000);
    auto* t = Debut(1, 9000, 1);
    auto* tm = Membre(t, 1, 1, 9000);
    auto* u = Debut(1, 15000, 1);
    auto* horsSection = Pose<TMembreEssai>(1, 2000);
    qint32 ordre = 0;
    for (TCustomOMR* d : {static_cast<TCustomOMR*>(s), static_cast<TCustomOMR*>(horsSection), m1, m2, m3,
                          static_cast<TCustomOMR*>(t), tm, static_cast<TCustomOMR*>(u)})
        d->SetTabOrder(ordre++);
    fin->SetTabOrder(-1);

    // Tab on the section's last drawing here comes back to its first one;
    // Shift+Tab on the first goes to its last.
    ASSERT_TRUE(page->SelectionneDessin(m3));
    page->TabuleSelection(Qt::NoModifier);
    EXPECT_EQ(page->Sel(), m1);
    page->TabuleSelection(Qt::ShiftModifier);
    EXPECT_EQ(page->Sel(), m3);
    page->TabuleSelection(Qt::ShiftModifier);
    EXPECT_EQ(page->Sel(), m2);
    // Starts tab among themselves.
    ASSERT_TRUE(page->SelectionneDessin(u));
    page->TabuleSelection(Qt::ShiftModifier);
    EXPECT_EQ(page->Sel(), t);

    // Escape up: the section started on an earlier page is stood for by its
    // first drawing in column 1, framed over the section; the other one is
    // its start; Shift+Escape comes back down.
    ASSERT_TRUE(page->SelectionneDessin(m2));
    page->EchappeSelection(Qt::NoModifier);
    EXPECT_EQ(page->Sel(), m1);
    EXPECT_TRUE(page->FSectionSelect);
    const qint32 dpi = page->ppp();
    EXPECT_EQ(page->Selrect.Top, CentiemeVersPixel(PremiereLigne(1), dpi));
    EXPECT_EQ(page->Selrect.Bottom, CentiemeVersPixel(fin->Bas(), dpi));
    EXPECT_EQ(page->Selrect.Left, CentiemeVersPixel(s->Gauche(), dpi));
    ASSERT_TRUE(page->SelectionneDessin(tm));
    EXPECT_FALSE(page->FSectionSelect);
    page->EchappeSelection(Qt::NoModifier);
    EXPECT_EQ(page->Sel(), t);
    EXPECT_EQ(page->Selrect.Bottom, CentiemeVersPixel(DerniereLigne(1), dpi));
    page->EchappeSelection(Qt::ShiftModifier);
    EXPECT_EQ(page->Sel(), tm);

    // A second click on a selected drawing takes its section.
    page->SetSel(nullptr);
    ASSERT_TRUE(page->SelectionneEnXY(tm->Gauche() + 10, tm->Bas() - 10));
    ASSERT_EQ(page->Sel(), tm);
    ASSERT_TRUE(page->SelectionneEnXY(tm->Gauche() + 10, tm->Bas() - 10));
    EXPECT_EQ(page->Sel(), t);
    page->SetSel(m3);
    ASSERT_TRUE(page->SelectionneEnXY(m3->Gauche() + 10, m3->Haut() + 10));
    EXPECT_EQ(page->Sel(), m1);
    EXPECT_TRUE(page->FSectionSelect);
}

// One row down for a member at the bottom of its room: into the next
// column's head, refused in a locked section, handed on from the last column
// when the section goes on to the next page.
TEST_F(SectionDeplacement, MembreDescendAuBasDeSaPlace)
{
    TPageAvecPbOMR* page = Page(0);
    const qint32 pas = page->IncY();
    auto* s = Debut(0, 3000, 2);
    auto* a = Membre(s, 0, 1, 3000, 2 * pas);
    auto* tete2 = Membre(s, 0, 2, 3000, pas);
    auto* fin = Fin(s, 0, a->Bas() - pas);
    // The end stands on the last row: no room below it.
    fin->SetHaut(DerniereLigne(0) - pas);
    a->SetHaut(fin->Bas() - a->Height());
    const qint32 hautA = a->Haut();

    s->SetBloque(true);
    EXPECT_FALSE(page->DeplaceBasInSectionV3(a));
    EXPECT_EQ(a->Haut(), hautA);
    s->SetBloque(false);

    ASSERT_TRUE(page->Deplacement2(a, TDirection::dBas));
    EXPECT_EQ(a->NumCol(), 2);
    EXPECT_EQ(a->Haut(), s->Haut());
    EXPECT_EQ(a->Gauche(), s->GetGaucheUneCol(2));
    EXPECT_EQ(tete2->Haut(), a->Bas());

    // The section going on to page 2, the last column's member is the
    // owner's to carry.
    auto* fin2 = Fin(s, 1, 5000);
    s->RetireFin(fin);
    s->RetireFin(fin2);
    s->AjouteFin(fin2);
    tete2->SetHaut(DerniereLigne(0) - tete2->Height());
    QList<TCustomOMR*> exportes;
    page->OnExportDessinInSectionToNextPage = [&](TPageAvecPbOMR*, TCustomOMR* d) { exportes.append(d); };
    EXPECT_TRUE(page->DeplaceBasInSectionV3(tete2));
    EXPECT_EQ(exportes, QList<TCustomOMR*>{tete2});
}

// A member stepping down with room above the end lets the next column take
// the foot of its column; the end closes up under what is left.
TEST_F(SectionDeplacement, MembreDescenduLaColonneSuivanteReprendLeBas)
{
    TPageAvecPbOMR* page = Page(0);
    const qint32 pas = page->IncY();
    auto* s = Debut(0, 3000, 2);
    auto* a = Membre(s, 0, 1, 3000);
    auto* b = Membre(s, 0, 1, a->Bas());
    auto* fin = Fin(s, 0, b->Bas());
    fin->SetHaut(b->Bas() - fin->Height());

    ASSERT_TRUE(page->Deplacement2(b, TDirection::dBas));
    EXPECT_EQ(b->NumCol(), 2);
    EXPECT_EQ(b->Haut(), s->Haut());
    EXPECT_EQ(b->Gauche(), s->GetGaucheUneCol(2));
    EXPECT_EQ(a->NumCol(), 1);
    EXPECT_EQ(fin->Parent(), page);
    EXPECT_GE(fin->Haut(), qMax(a->Bas(), b->Bas()) - pas);
    EXPECT_LT(fin->Haut(), qMax(a->Bas(), b->Bas()) + pas);

    // A locked section keeps its columns.
    auto* c = Membre(s, 0, 1, a->Bas());
    fin->SetHaut(c->Bas() - fin->Height());
    s->SetBloque(true);
    EXPECT_FALSE(page->DeplaceBasInSectionV3(c));
    EXPECT_EQ(c->NumCol(), 1);
}

// A member no column of the page can hold goes on to the next page, through
// the step down and through the move to the next column alike; the start
// left alone follows it.
TEST_F(SectionDeplacement, MembreTropHautPasseALaPageSuivante)
{
    for (const bool parColonneSuivante : {false, true}) {
        SCOPED_TRACE(parColonneSuivante);
        auto* s = Debut(0, 20000, 2);
        const qint32 place = DerniereLigne(0) - s->Haut();
        auto* a = Membre(s, 0, 1, s->Haut(), place + Page(0)->IncY());
        auto* fin = Fin(s, 1, 8000);

        EXPECT_TRUE(parColonneSuivante ? Page(0)->DescendDessinDansColonneSuivante(a)
                                       : Page(0)->DeplaceBasInSectionV3(a));
        EXPECT_EQ(a->Parent(), Page(1));
        EXPECT_EQ(a->Haut(), PremiereLigne(1));
        EXPECT_EQ(s->Parent(), Page(1));
        EXPECT_GE(fin->Bas(), a->Bas());

        for (TCustomOMR* d : {static_cast<TCustomOMR*>(s), a, static_cast<TCustomOMR*>(fin)})
            if (auto* p = dynamic_cast<TPageAvecPbOMR*>(d->Parent()); p != nullptr)
                p->DeleteCetEnfant(d);
        delete a;
        delete fin;
        delete s;
    }
}

TEST_F(SectionDeplacement, MembreRemisEnFormeEntraineLaSuiteDeSaSection)
{
    TPageAvecPbOMR* page = Page(0);
    const qint32 pas = page->IncY();
    auto* s = Debut(0, 3000, 1);
    TCustomOMR* a = Membre(s, 0, 1, 3000);
    TCustomOMR* b = Membre(s, 0, 1, 4000);
    TCustomOMR* fin = Fin(s, 0, 5000 + 6 * pas);

    // The member below follows growth and shrinking row by row through the
    // section moves.
    page->FormeInitialeUnDessin(a, {QString::number(1000 + 2 * pas)});
    EXPECT_EQ(a->Height(), 1000 + 2 * pas);
    EXPECT_EQ(b->Haut(), 4000 + 2 * pas);
    page->FormeInitialeUnDessin(a, {QStringLiteral("1000")});
    EXPECT_EQ(b->Haut(), 4000);
    EXPECT_EQ(b->Parent(), page);

    // With no member below, the end closes up on the lowest member.
    const qint32 finAvant = fin->Haut();
    page->FormeInitialeUnDessin(b, {QString::number(1000 - 2 * pas)});
    EXPECT_LT(fin->Haut(), finAvant);
    EXPECT_GE(fin->Haut(), b->Bas() - pas);
    EXPECT_EQ(a->Haut(), 3000);

    // A locked section leaves its members where they are.
    s->SetBloque(true);
    page->FormeInitialeUnDessin(a, {QString::number(1000 + 2 * pas)});
    EXPECT_EQ(b->Haut(), 4000);
}

TEST_F(SectionDeplacement, DebutRemonteRameneLaSuiteDeLaPageSuivante)
{
    const qint32 pas = Page(0)->IncY();
    const qint32 derniere = DerniereLigne(0);
    auto* s = Debut(0, derniere - 2000, 1);
    TCustomOMR* m1 = Membre(s, 0, 1, derniere - 2000);
    TCustomOMR* m2 = Membre(s, 0, 1, derniere - 1000);
    TCustomOMR* x = Membre(s, 1, 1, PremiereLigne(1), pas);
    TCustomOMR* fin = Fin(s, 1, PremiereLigne(1) + 2 * pas);
    auto* b = Debut(1, PremiereLigne(1) + 4 * pas, 1);
    TCustomOMR* mb = Membre(b, 1, 1, PremiereLigne(1) + 4 * pas);
    Fin(b, 1, PremiereLigne(1) + 4 * pas + 1000);

    ASSERT_TRUE(Page(0)->SectionV3_Deplacement(s, TDirection::dHaut));
    EXPECT_EQ(s->Haut(), derniere - 2000 - pas);
    // The row the step opened takes the next page's drawing, and with the
    // section all here its end follows.
    EXPECT_EQ(x->Parent(), Page(0));
    EXPECT_EQ(x->NumCol(), 1);
    EXPECT_EQ(fin->Parent(), Page(0));
    EXPECT_EQ(x->Haut(), m2->Bas());
    EXPECT_EQ(fin->Haut(), x->Bas() - pas);
    for (const TCustomOMR* d : {m1, m2})
        EXPECT_EQ(d->Parent(), Page(0));
    // The next section closes up to the first row of its page.
    EXPECT_EQ(b->Haut(), PremiereLigne(1));
    EXPECT_EQ(mb->Haut(), PremiereLigne(1));
}
