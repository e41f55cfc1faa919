/*
 * Checks how rotation lists and quota lists are stored, reloaded and copied, using byte records
 * built by hand. The helpers assemble expected records with Octets and fill quota lists through
 * their public methods. The tests then either write a list with Ecrit and compare the bytes, or
 * feed a record to Lit and check the fields read back. Records are nested sized blocks, so the
 * order and depth of the bloc calls are part of what is being compared. The last test feeds
 * records whose counts or sizes promise more bytes than follow.
 */
#include "fluxessai.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tlistequota.h"
#include "survey/document/tlisterotation.h"
#include "survey/model/octets.h"
#include "survey/model/tinfoobjetdv.h"

#include <gtest/gtest.h>

namespace {

// A list record: version 0, then the block holding the count and the items.
Octets RecordListe(const Octets& items, qint32 nombre)
{
    Octets bloc;
    // The count is passed apart from the items so that a test can make them disagree, for instance
    // a count of 3 in front of a single item.
    bloc.i32(nombre).brut(items.d);
    return Octets().i32(0).bloc(bloc);
}

// A couple item: the couple's own sized block, then the cell's quantity and
// text repeated.
Octets ItemCouple(qint32 question, qint32 reponse, qint32 quantite, const QString& texte)
{
    Octets couple;
    // Quantity and text are fields of the combination, but the record carries them inside the
    // couple, so a combination of two couples needs two calls with the same values.
    couple.bloc(Octets().i32(question).i32(reponse)).i32(quantite).ansi(texte);
    return Octets().bloc(couple);
}

// The list owns the group once it is added; the plain pointer returned is for further filling and
// is good only while the list keeps that group.
TGroupeQuota* AjouteQuota(TListeQuota& liste, const QString& titre, std::initializer_list<qint32> questions)
{
    auto groupe = New<TGroupeQuota>();
    groupe->Titre = titre;
    for (qint32 q : questions)
        groupe->LesQuestions().Add(q);
    // The address has to be read before the move, after which groupe no longer holds the object.
    TGroupeQuota* p = groupe.get();
    liste.Add(std::move(groupe));
    return p;
}

// Each pair is a question and its answer: {{2, 1}, {4, 1}} gives two couples, and {} gives a
// combination that has a quantity and a text but no couple.
TCombinaison* AjouteCombinaison(TGroupeQuota& groupe, qint32 quantite, const QString& texte,
                                std::initializer_list<std::pair<qint32, qint32>> couples)
{
    auto combinaison = New<TCombinaison>();
    combinaison->Quantite = quantite;
    combinaison->Texte = texte;
    for (const auto& [q, r] : couples) {
        auto couple = New<TLesCouples>();
        couple->Question = q;
        couple->Reponse = r;
        combinaison->Add(std::move(couple));
    }
    TCombinaison* p = combinaison.get();
    groupe.LesCombinaisons().Add(std::move(combinaison));
    return p;
}

} // namespace

TEST(ListeRotation, EmptyListIsCountZeroInAFourByteBlock)
{
    TListeRotation liste;
    // The numbers are little-endian: version 0, a block size of 4, then the count 0 that fills
    // those 4 bytes.
    EXPECT_TRUE(BytesEqual(Hex("00000000 04000000 00000000"), Ecrit(liste)));
}

TEST(ListeRotation, GroupWithOneShuffledBlockMatchesTheNesting)
{
    TListeRotation liste;
    auto groupe = New<TGroupeRotation>();
    groupe->Titre = QStringLiteral("Marques");
    groupe->Melange = true;
    auto rotation = New<TRotation>();
    rotation->Question_Debut = 3;
    rotation->Question_Fin = 5;
    rotation->Melange = true;
    rotation->Titre = QStringLiteral("Bloc A");
    groupe->Add(std::move(rotation));
    liste.Add(std::move(groupe));

    Octets itemRotation;
    // The fields have their own sized block inside the item's sized block, so two sizes come
    // before the first bound.
    itemRotation.bloc(Octets().bloc(Octets().i32(3).i32(5).b(true).ansi(QStringLiteral("Bloc A"))));
    Octets sectionGroupe;
    // The group's title and shuffle flag follow its rotations in a separate block, which is what
    // lets a record stop before them.
    sectionGroupe.i32(1).brut(itemRotation.d).bloc(Octets().ansi(QStringLiteral("Marques")).b(true));
    const Octets attendu = RecordListe(Octets().bloc(sectionGroupe), 1);
    ASSERT_TRUE(BytesEqual(attendu.d, Ecrit(liste)));

    TListeRotation relue;
    Lit(relue, attendu.d);
    ASSERT_EQ(relue.Count(), 1);
    const TGroupeRotation* g = relue.GetItem(0);
    EXPECT_EQ(g->Titre, QStringLiteral("Marques"));
    EXPECT_TRUE(g->Melange);
    ASSERT_EQ(g->Count(), 1);
    EXPECT_EQ(g->GetItem(0)->Question_Debut, 3);
    EXPECT_EQ(g->GetItem(0)->Question_Fin, 5);
    EXPECT_TRUE(g->GetItem(0)->Melange);
    EXPECT_EQ(g->GetItem(0)->Titre, QStringLiteral("Bloc A"));
    // An index past the end or below zero gives a null pointer, for a group as for the list.
    EXPECT_EQ(g->GetItem(1), nullptr);
    EXPECT_EQ(relue.GetItem(-1), nullptr);
    EXPECT_TRUE(BytesEqual(attendu.d, Ecrit(relue)));
}

TEST(ListeRotation, OlderBlocksKeepTheDefaultsOfTheMissingFields)
{
    // A group without its title block, holding a block that stops after its
    // first bound.
    Octets section;
    // One rotation whose inner block is 4 bytes long and holds just the 7. Reading must stop at
    // the end of that block, leaving the second bound at 0 and the flag off.
    section.i32(1).bloc(Octets().bloc(Octets().i32(7)));
    TListeRotation liste;
    Lit(liste, RecordListe(Octets().bloc(section), 1).d);
    ASSERT_EQ(liste.Count(), 1);
    const TGroupeRotation* g = liste.GetItem(0);
    EXPECT_TRUE(g->Titre.isEmpty());
    EXPECT_FALSE(g->Melange);
    EXPECT_EQ(g->GetItem(0)->Question_Debut, 7);
    EXPECT_EQ(g->GetItem(0)->Question_Fin, 0);
    EXPECT_FALSE(g->GetItem(0)->Melange);
}

TEST(ListeQuota, CombinationWithTwoCouplesStoresItsQuantityAndTextTwice)
{
    TListeQuota liste;
    TGroupeQuota* groupe = AjouteQuota(liste, QStringLiteral("Sexe x Age"), {2, 4});
    groupe->LesTitres().Add(QStringLiteral("Hommes jeunes"));
    AjouteCombinaison(*groupe, 50, QStringLiteral("H 18-24"), {{2, 1}, {4, 1}});

    Octets combinaison;
    // The leading 2 is the number of couples, not a question number.
    combinaison.i32(2)
        .brut(ItemCouple(2, 1, 50, QStringLiteral("H 18-24")).d)
        .brut(ItemCouple(4, 1, 50, QStringLiteral("H 18-24")).d);
    Octets quota;
    // Each series is preceded by its count: 1 text, then 2 questions (2 and 4), then 1 combination
    // in a sized block.
    quota.ansi(QStringLiteral("Sexe x Age"))
        .i32(1)
        .ansi(QStringLiteral("Hommes jeunes"))
        .i32(2)
        .i32(2)
        .i32(4)
        .i32(1)
        .bloc(combinaison);
    // Two sizes surround the quota, one for the list item and one for the group inside it.
    const Octets attendu = RecordListe(Octets().bloc(Octets().bloc(quota)), 1);
    ASSERT_TRUE(BytesEqual(attendu.d, Ecrit(liste)));

    TListeQuota relue;
    Lit(relue, attendu.d);
    ASSERT_EQ(relue.Count(), 1);
    const TGroupeQuota* g = relue.GetItem(0);
    EXPECT_EQ(g->Titre, QStringLiteral("Sexe x Age"));
    ASSERT_EQ(g->LesTitres().Count(), 1);
    EXPECT_EQ(g->LesTitres().Strings(0), QStringLiteral("Hommes jeunes"));
    ASSERT_EQ(g->LesQuestions().Count(), 2);
    EXPECT_EQ(g->LesQuestions().GetEntier(1), 4);
    ASSERT_EQ(g->LesCombinaisons().Count(), 1);
    const TCombinaison* c = g->LesCombinaisons().GetItem(0);
    ASSERT_EQ(c->Count(), 2);
    // The value stored once per couple comes back as a single quantity on the combination.
    EXPECT_EQ(c->Quantite, 50);
    EXPECT_EQ(c->Texte, QStringLiteral("H 18-24"));
    EXPECT_EQ(c->GetItem(1)->Question, 4);
    EXPECT_EQ(c->GetItem(1)->Reponse, 1);
    EXPECT_TRUE(BytesEqual(attendu.d, Ecrit(relue)));
}

TEST(ListeQuota, CombinationWithoutCouplesLosesItsQuantityAndText)
{
    // The stored form has nowhere to put them: a format limit, kept.
    TListeQuota liste;
    TGroupeQuota* groupe = AjouteQuota(liste, QStringLiteral("Vide"), {});
    AjouteCombinaison(*groupe, 30, QStringLiteral("Sans couple"), {});

    TListeQuota relue;
    // The combination itself survives the trip as an item with a couple count of 0.
    Lit(relue, Ecrit(liste));
    const TCombinaison* c = relue.GetItem(0)->LesCombinaisons().GetItem(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Count(), 0);
    EXPECT_EQ(c->Quantite, 0);
    EXPECT_TRUE(c->Texte.isEmpty());
}

TEST(ListeQuota, AssignMakesIndependentCopies)
{
    TListeQuota source;
    TGroupeQuota* groupe = AjouteQuota(source, QStringLiteral("Region"), {6});
    groupe->LesTitres().Add(QStringLiteral("Nord"));
    AjouteCombinaison(*groupe, 12, QStringLiteral("Nord"), {{6, 2}});

    TListeQuota copie;
    // The destination starts with a group of its own, so equal bytes after Assign show that the
    // old content is replaced, not extended.
    AjouteQuota(copie, QStringLiteral("ancien"), {1});
    copie.Assign(source);
    EXPECT_TRUE(BytesEqual(Ecrit(source), Ecrit(copie)));

    // The source is changed at two depths, a couple and the question numbers, because a copy could
    // share either one.
    source.GetItem(0)->LesCombinaisons().GetItem(0)->GetItem(0)->Question = 9;
    source.GetItem(0)->LesQuestions().SetEntier(0, 9);
    EXPECT_EQ(copie.GetItem(0)->LesCombinaisons().GetItem(0)->GetItem(0)->Question, 6);
    EXPECT_EQ(copie.GetItem(0)->LesQuestions().GetEntier(0), 6);
}

TEST(RotationsQuotas, DamagedRecordsRaiseAReadError)
{
    Octets rotationCoupee;
    rotationCoupee.i32(1).bloc(Octets().i32(500).i32(3)); // inner size beyond its block
    Octets quotaTextesSansFin;
    // Announces 2147483647 texts with no byte after the count.
    quotaTextesSansFin.ansi(QStringLiteral("T")).i32(0x7FFFFFFF);
    Octets quotaQuestionsSansFin;
    // No texts, then 1000 question numbers announced and a single one present.
    quotaQuestionsSansFin.ansi(QStringLiteral("T")).i32(0).i32(1000).i32(1);
    Octets combinaisonsSansFin;
    // Three combinations announced; the one present is well formed with 0 couples, so the failure
    // has to come from looking for the second.
    combinaisonsSansFin.ansi(QStringLiteral("T")).i32(0).i32(0).i32(3).bloc(Octets().i32(0));

    struct Cas
    {
        const char* nom;
        // Selects the list class that reads the record: quota list when true, rotation list when
        // false.
        bool quota;
        QByteArray octets;
    };
    const Cas cas[] = {
        {"item size beyond the block", false, RecordListe(Octets().i32(40).i32(1), 1).d},
        {"count beyond the items", false, RecordListe(Octets().bloc(Octets().i32(0)), 3).d},
        {"count in the billions", false, RecordListe(Octets(), 0x40000000).d},
        {"rotation size beyond its item", false, RecordListe(Octets().bloc(rotationCoupee), 1).d},
        {"quota texts beyond the block", true,
         RecordListe(Octets().bloc(Octets().bloc(quotaTextesSansFin)), 1).d},
        {"quota numbers beyond the block", true,
         RecordListe(Octets().bloc(Octets().bloc(quotaQuestionsSansFin)), 1).d},
        {"cells beyond the block", true, RecordListe(Octets().bloc(Octets().bloc(combinaisonsSansFin)), 1).d},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.quota) {
            // A new list for each case keeps whatever a failed read left behind out of the next
            // one.
            TListeQuota liste;
            EXPECT_THROW(Lit(liste, c.octets), EReadError);
        } else {
            TListeRotation liste;
            EXPECT_THROW(Lit(liste, c.octets), EReadError);
        }
    }
}
