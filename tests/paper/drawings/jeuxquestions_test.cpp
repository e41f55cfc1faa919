// The paper-form sets of the six question types side by side: their own
// level's bytes written by hand, read back and kept with a newer writer's
// tail, and the drawing class each builds for its element. Then the
// computed question's set, which prints only on demand.
#include "base/streamio.h"
#include "dessinsessai.h"
#include "paper/drawings/tomr_gqtexte.h"
#include "paper/drawings/tpropappliomrcalcul.h"
#include "paper/drawings/tpropappliomrtexte.h"
#include "platform/tdatetime.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tpropobj.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <functional>

#include <gtest/gtest.h>
#include <QtEndian>

namespace {

struct TypeQuestion
{
    const char* Nom;
    std::function<std::unique_ptr<TObjetDV>(TObject*)> Cree;
    // The set's own level on a new set: its length, then its fields.
    const char* NiveauNeuf;
    const char* ClasseDessin;
    // The closed question's drawing is made empty for its element and set
    // up apart: it does not take the set's outline flag.
    bool PrendDetourage = true;
};

const TypeQuestion kTypes[] = {
    {"Quali",
     [](TObject* o) -> std::unique_ptr<TObjetDV> {
         return QualiEssai(o, QStringLiteral("Sexe"), {QStringLiteral("H"), QStringLiteral("F")});
     },
     "19000000 01000000 01000000 02000000 00 00000000 01 00 00 00000000 00", "TOMR_GQuestion", false},
    {"Texte",
     [](TObject* o) -> std::unique_ptr<TObjetDV> {
         auto e = CreateObjetDV<TDVTexte>(o);
         e->SetLibelle(QStringLiteral("Nom"));
         e->SetNbCaracteres(10);
         return e;
     },
     "0F000000 00 03000000 02 00000000 01 01000000", "TOMR_GQTexte"},
    {"Quanti",
     [](TObject* o) -> std::unique_ptr<TObjetDV> {
         auto e = CreateObjetDV<TDVQuanti>(o);
         e->SetLibelle(QStringLiteral("Age"));
         e->SetMax(99);
         return e;
     },
     "0C000000 00 00 00 00 0000000000000000", "TOMR_GNumerique2"},
    {"Heure",
     [](TObject* o) -> std::unique_ptr<TObjetDV> {
         auto e = CreateObjetDV<TDVHeure>(o);
         e->SetLibelle(QStringLiteral("Arrivée"));
         e->SetHeureDeb(8.0 / 24);
         e->SetHeureFin(8.5 / 24);
         return e;
     },
     "03000000 00 00 02", "TOMR_GHeure"},
    {"Date",
     [](TObject* o) -> std::unique_ptr<TObjetDV> {
         auto e = CreateObjetDV<TDVDate>(o);
         e->SetLibelle(QStringLiteral("Né le"));
         e->SetDateDeb(DateToDouble(QDate(1995, 1, 1)));
         e->SetDateFin(DateToDouble(QDate(2005, 1, 1)));
         return e;
     },
     "04000000 02 01 00 00", "TOMR_GDate"},
    {"Calcul",
     [](TObject* o) -> std::unique_ptr<TObjetDV> {
         auto e = CreateObjetDV<TDVCalcul>(o);
         e->SetLibelle(QStringLiteral("Total"));
         return e;
     },
     "05000000 00 00 00 00 00", "TOMR_GQTexte"},
};

// A set's frame and block as its property list stores them, without the
// class name: version, block length, block.
QByteArray Octets(TPropAppli& Jeu)
{
    TMemoryStream s;
    Jeu.SaveToStream(s);
    return s.Data();
}

void Relit(TPropAppli& Jeu, const QByteArray& Octets)
{
    TMemoryStream s(Octets);
    Jeu.LoadFromStream(s);
}

class JeuxQuestions : public ::testing::TestWithParam<TypeQuestion>
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
    }

    TLDVNode document;
    std::unique_ptr<TPageAvecPbOMR> page;
};

} // namespace

TEST_P(JeuxQuestions, NiveauNeufReluEtQueueGardee)
{
    auto element = GetParam().Cree(&document);
    TPropAppli* jeu = element->PropAppliOMR();
    ASSERT_NE(jeu, nullptr);
    const QByteArray niveau = Hex(GetParam().NiveauNeuf);
    const QByteArray neuf = Octets(*jeu);
    ASSERT_TRUE(BytesEqual(niveau, neuf.right(niveau.size())));

    // Read into the set of another element of the same type.
    auto autre = GetParam().Cree(&document);
    TPropAppli* relu = autre->PropAppliOMR();
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->ClassName(), jeu->ClassName());
    Relit(*relu, neuf);
    EXPECT_TRUE(BytesEqual(neuf, Octets(*relu)));

    // Two bytes a newer writer put after the level's fields stay with it.
    QByteArray queue = neuf.left(neuf.size() - niveau.size());
    QByteArray lg(4, '\0');
    qToLittleEndian(qFromLittleEndian<qint32>(niveau.constData()) + 2, lg.data());
    queue += lg + niveau.mid(4) + Hex("AABB");
    qToLittleEndian(qFromLittleEndian<qint32>(queue.constData() + 4) + 2, queue.data() + 4);
    Relit(*relu, queue);
    EXPECT_TRUE(BytesEqual(queue, Octets(*relu)));
    EXPECT_FALSE(relu->Modified());
}

TEST_P(JeuxQuestions, DessinDeSonType)
{
    auto element = GetParam().Cree(&document);
    auto* jeu = dynamic_cast<TPropAppliOMRBase*>(element->PropAppliOMR());
    ASSERT_NE(jeu, nullptr);
    if (auto* calcul = dynamic_cast<TPropAppliOMRCalcul*>(jeu))
        calcul->Imprimable = true;
    jeu->Detourage = true;
    TOMR_GCustom* d = jeu->GetDessin(page.get(), 18955);
    ASSERT_NE(d, nullptr);
    page->AjouteEnfant(d);
    EXPECT_EQ(d->ClassName(), QLatin1String(GetParam().ClasseDessin));
    EXPECT_EQ(d->ObjSaisie(), element.get());
    EXPECT_EQ(d->Detourage, GetParam().PrendDetourage);
    EXPECT_EQ(jeu->ObjetDessin(), d);
    // Asked again, the set hands back the drawing it holds.
    EXPECT_EQ(jeu->GetDessin(page.get(), 18955), d);
}

INSTANTIATE_TEST_SUITE_P(Types, JeuxQuestions, ::testing::ValuesIn(kTypes),
                         [](const ::testing::TestParamInfo<TypeQuestion>& i) {
                             return std::string(i.param.Nom);
                         });

namespace {

class JeuCalcul : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        calcul = CreateObjetDV<TDVCalcul>(&document);
        calcul->SetLibelle(QStringLiteral("Total"));
        jeu = dynamic_cast<TPropAppliOMRCalcul*>(calcul->PropAppliOMR());
        ASSERT_NE(jeu, nullptr);
        jeu->SetPoliceRubriques(TFont(QStringLiteral("Arial"), 8));
    }

    TLDVNode document;
    std::unique_ptr<TPageAvecPbOMR> page;
    std::unique_ptr<TDVCalcul> calcul;
    TPropAppliOMRCalcul* jeu = nullptr;
};

} // namespace

TEST_F(JeuCalcul, ChainesEtDessinDUnTexteDeDixChiffres)
{
    jeu->LegendInRectAUR = true;
    jeu->PositionLibelle = TOMR_PositionLibelle::plGauche;
    const QStringList c = jeu->ConstruitChaineInitDessin(18955);
    QStringList polices;
    jeu->AjoutePolice(polices);
    ASSERT_EQ(polices.size(), 12);
    const QStringList attendu = QStringList{"Total", "10", "0", "2", ""} + polices +
                                QStringList{"18955", "0", "Arial", "8", "0", "0", "1", "2", ""};
    EXPECT_EQ(c, attendu);

    jeu->Imprimable = true;
    auto* q = dynamic_cast<TOMR_GQTexte*>(jeu->GetDessin(page.get(), 18955));
    ASSERT_NE(q, nullptr);
    page->AjouteEnfant(q);
    EXPECT_EQ(q->Libelle, QStringLiteral("Total"));
    EXPECT_EQ(q->NbCaracteres, 10);
    EXPECT_FALSE(q->AlphaNum);
    EXPECT_EQ(q->Style, TQuestTexteStyle::qtsRectangle);
    EXPECT_EQ(q->DefaultTexte, QString());
    EXPECT_TRUE(q->LegendInRectAUR);
    EXPECT_EQ(q->PositionLibelle, TOMR_PositionLibelle::plGauche);
    // No title width is handed over: the drawing keeps its own.
    EXPECT_EQ(q->LargeurObjGauche(), -1);
    EXPECT_EQ(q->Largeur, 18955);
}

TEST_F(JeuCalcul, NonImprimableSansDessinEtLAncienRetireDeSaPage)
{
    EXPECT_EQ(jeu->GetDessin(page.get(), 18955), nullptr);

    // A drawing standing on its page when the question stops being printed.
    jeu->Imprimable = true;
    TOMR_GCustom* d = jeu->GetDessin(page.get(), 18955);
    ASSERT_NE(d, nullptr);
    page->AjouteEnfant(d);
    page->SetSel(d);
    const qint32 avant = page->EnfantCount();
    const std::weak_ptr<const char> vie = d->Vie();
    jeu->Imprimable = false;
    EXPECT_EQ(jeu->GetDessin(page.get(), 18955), nullptr);
    EXPECT_TRUE(vie.expired());
    EXPECT_EQ(jeu->ObjetDessin(), nullptr);
    EXPECT_EQ(page->EnfantCount(), avant - 1);
    EXPECT_EQ(page->Sel(), nullptr);

    // One never placed is freed all the same; printable again, a new one.
    jeu->Imprimable = true;
    TOMR_GCustom* libre = jeu->GetDessin(page.get(), 18955);
    ASSERT_NE(libre, nullptr);
    const std::weak_ptr<const char> vieLibre = libre->Vie();
    jeu->Imprimable = false;
    EXPECT_EQ(jeu->ConstruitDessin(page.get(), 18955), nullptr);
    EXPECT_TRUE(vieLibre.expired());
    EXPECT_EQ(page->EnfantCount(), avant - 1);
    page->ClearEnfant();
}

TEST_F(JeuCalcul, NiveauCopieEtRecreeParSonNom)
{
    jeu->Style = TOMR_StyleQuanti::sPeigne;
    jeu->Visible = true;
    jeu->Imprimable = true;
    jeu->DessinerTraits = true;
    jeu->PositionLibelle = TOMR_PositionLibelle::plDroite;
    EXPECT_FALSE(jeu->Modified());
    EXPECT_TRUE(BytesEqual(Hex("05000000 03 01 01 01 03"), Octets(*jeu).right(9)));

    // A copy takes everything but the title position.
    auto autre = CreateObjetDV<TDVCalcul>(&document);
    auto* copie = dynamic_cast<TPropAppliOMRCalcul*>(autre->PropAppliOMR());
    ASSERT_NE(copie, nullptr);
    copie->Assign(*jeu);
    EXPECT_EQ(copie->Style, TOMR_StyleQuanti::sPeigne);
    EXPECT_TRUE(copie->Visible);
    EXPECT_TRUE(copie->Imprimable);
    EXPECT_TRUE(copie->DessinerTraits);
    EXPECT_EQ(copie->PositionLibelle, TOMR_PositionLibelle::plHaut);

    // Stored with the element's other sets, it comes back as itself.
    TMemoryStream s;
    calcul->Propriete().SaveToStream(s);
    TMemoryStream l(s.Data());
    autre->Propriete().LoadFromStream(l);
    auto* relu = dynamic_cast<TPropAppliOMRCalcul*>(autre->PropAppliOMR());
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->PositionLibelle, TOMR_PositionLibelle::plDroite);
    EXPECT_TRUE(relu->Imprimable);

    // A level cut after the printable flag keeps what follows as it was;
    // an unknown title position reads as on top.
    QByteArray court = Octets(*jeu);
    court.chop(9);
    court += Hex("03000000 00 00 00");
    court[4] = char(court.at(4) - 2);
    Relit(*relu, court);
    EXPECT_EQ(relu->Style, TOMR_StyleQuanti::sHorizontale);
    EXPECT_FALSE(relu->Imprimable);
    EXPECT_TRUE(relu->DessinerTraits);
    EXPECT_EQ(relu->PositionLibelle, TOMR_PositionLibelle::plDroite);
    QByteArray inconnue = Octets(*jeu);
    inconnue[inconnue.size() - 1] = char(9);
    Relit(*relu, inconnue);
    EXPECT_EQ(relu->PositionLibelle, TOMR_PositionLibelle::plHaut);
}
