/*
 * Compares the stored records, descriptions and copies of field mappings, grouping rules,
 * identification rules and log entries with values written out by hand. Their records share one
 * shape: a version number, then a sized block; a list's block opens with its item count, and the
 * items repeat the same shape inside it. Tests build that shape with Octets, then go through Ecrit
 * and Lit to check both directions. The last test shows that the lists react differently to a
 * damaged item, so their loading code cannot be treated as interchangeable.
 */
#include "fluxessai.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tlactobjident.h"
#include "survey/document/tlactregrp.h"
#include "survey/document/tlinfo2base.h"
#include "survey/document/trd_tracinglist.h"
#include "survey/model/octets.h"

#include <gtest/gtest.h>

namespace {

// The record of one field mapping with every field.
Octets RecordMapping(const QString& champ, qint32 noQuest, const QString& valeur)
{
    Octets bloc;
    // Only the first three fields vary. The rest are the values of a new item: one flag on, the
    // others off, and both numbers at -1. A test that changes one of those settings cannot use
    // this helper.
    bloc.ansi(champ).i32(noQuest).ansi(valeur).b(true).b(false).i32(-1).b(false).i32(-1).b(false);
    return Octets().i32(0).bloc(bloc);
}

Octets RecordListeMappings(std::initializer_list<Octets> items)
{
    Octets bloc;
    // The count is taken from the items given, so this helper builds consistent lists; damaged
    // ones are written out by hand in the last test.
    bloc.i32(static_cast<qint32>(items.size()));
    for (const Octets& item : items)
        bloc.brut(item.d);
    return Octets().i32(0).bloc(bloc);
}

} // namespace

TEST(Info2BaseItem, SourceFlagsExcludeEachOther)
{
    auto item = New<TInfo2BaseItem>();
    // A new item takes its value from a question number without any setter being called.
    EXPECT_TRUE(item->IsUseNoQuest());
    item->SetIsUseValeur(true);
    EXPECT_TRUE(item->IsUseValeur());
    EXPECT_FALSE(item->IsUseNoQuest());
    EXPECT_FALSE(item->IsUseIdxQuest());
    // Turning a source off does not bring the previous one back: the item is left with no source
    // at all.
    item->SetIsUseValeur(false);
    EXPECT_FALSE(item->IsUseValeur());
    EXPECT_FALSE(item->IsUseNoQuest());
    EXPECT_FALSE(item->IsUseIdxQuest());
    // Two sources are switched on in a row, and the later call wins.
    item->SetIsUseIdxQuest(true);
    item->SetIsUseNoQuest(true);
    EXPECT_TRUE(item->IsUseNoQuest());
    EXPECT_FALSE(item->IsUseIdxQuest());
}

TEST(Info2BaseItem, RecordMatchesTheFieldOrderAndShortBlocksKeepDefaults)
{
    auto item = New<TInfo2BaseItem>();
    item->SetFieldName(QStringLiteral("NOM"));
    item->SetNoQuest(5);
    item->SetValeur(QStringLiteral("x"));
    EXPECT_TRUE(BytesEqual(RecordMapping(QStringLiteral("NOM"), 5, QStringLiteral("x")).d, Ecrit(*item)));

    // A block that ends after Valeur.
    Octets court;
    // Version 7 is written on purpose, to differ from the 0 that the item reports after loading.
    court.i32(7).bloc(Octets().ansi(QStringLiteral("VILLE")).i32(9).ansi(QStringLiteral("Paris")));
    auto lu = New<TInfo2BaseItem>();
    Lit(*lu, court.d);
    EXPECT_EQ(lu->FieldName(), QStringLiteral("VILLE"));
    EXPECT_EQ(lu->NoQuest(), 9);
    EXPECT_EQ(lu->Valeur(), QStringLiteral("Paris"));
    // The flags and numbers after the cut keep their starting values: question number as source,
    // and -1 for both numbers.
    EXPECT_TRUE(lu->IsUseNoQuest());
    EXPECT_EQ(lu->NumFieldName(), -1);
    EXPECT_EQ(lu->IdxQuest(), -1);
    EXPECT_EQ(lu->Version(), 0); // the version read is not kept
}

TEST(Info2BaseItem, DescriptionNamesSourceAndDestination)
{
    struct Cas
    {
        const char* nom;
        // Sets up a new item for the case; what it leaves alone stays at the defaults.
        std::function<void(TInfo2BaseItem&)> prepare;
        QString attendu;
    };
    const Cas cas[] = {
        {"question into a named field",
         [](TInfo2BaseItem& i) {
             // No source flag is set here, because the question number is already the default
             // source.
             i.SetNoQuest(5);
             i.SetFieldName(QStringLiteral("NOM"));
         },
         QStringLiteral("Ajout de la valeur de Q5 dans le champ NOM")},
        {"element into a numbered field",
         [](TInfo2BaseItem& i) {
             i.SetIsUseIdxQuest(true);
             i.SetIdxQuest(12);
             // This flag makes the description name the destination by its number, so 3 reads as
             // Q3 and no field name is needed.
             i.SetIsByNumFieldName(true);
             i.SetNumFieldName(3);
         },
         QStringLiteral("Ajout de la valeur de l'élément 12 dans le champ Q3")},
        {"constant",
         [](TInfo2BaseItem& i) {
             i.SetIsUseValeur(true);
             // The constant appears in the sentence as it is, without the Q that marks a question
             // number.
             i.SetValeur(QStringLiteral("OUI"));
             i.SetFieldName(QStringLiteral("ACCORD"));
         },
         QStringLiteral("Ajout de la valeur OUI dans le champ ACCORD")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto item = New<TInfo2BaseItem>();
        c.prepare(*item);
        EXPECT_EQ(item->Information(), c.attendu);
    }
}

TEST(LInfo2Base, ItemsDescribeThemselvesThroughTheListEvent)
{
    TLInfo2Base liste;
    auto item = New<TInfo2BaseItem>();
    item->SetFieldName(QStringLiteral("NOM"));
    // Kept because the item belongs to the list after the move, and the checks below still need
    // it.
    TInfo2BaseItem* p = item.get();
    liste.Add(std::move(item));
    // Once in a list, the item leaves its description to the list's event; with no handler the
    // text is empty, unlike the items outside a list tested above.
    EXPECT_TRUE(p->Information().isEmpty());

    TObject* expediteur = nullptr;
    // The handler captures expediteur by reference to record who raised the event, which must be
    // the list and not the item.
    liste.SetOnInformationItem([&](TObject* sender, TInfo2BaseItem* i, QString& info) {
        expediteur = sender;
        info = QStringLiteral("champ ") + i->FieldName();
    });
    EXPECT_EQ(p->Information(), QStringLiteral("champ NOM"));
    EXPECT_EQ(expediteur, &liste);
    // The search ignores case, so "nom" finds "NOM" at index 0; a name that is absent gives -1.
    EXPECT_EQ(liste.IndexOfFieldName(QStringLiteral("nom")), 0);
    EXPECT_EQ(liste.IndexOfFieldName(QStringLiteral("PRENOM")), -1);
}

TEST(LInfo2Base, SecondLoadAppendsAndRoundTrips)
{
    const Octets premier = RecordListeMappings({RecordMapping(QStringLiteral("A"), 1, QString())});
    const Octets second = RecordListeMappings(
        {RecordMapping(QStringLiteral("B"), 2, QString()), RecordMapping(QStringLiteral("C"), 3, QString())});
    TLInfo2Base liste;
    Lit(liste, premier.d);
    // Lit does not clear the list first: 1 item from the first record and 2 from the second make
    // 3, in reading order. A caller that wants a fresh load needs an empty list.
    Lit(liste, second.d);
    ASSERT_EQ(liste.Count(), 3);
    EXPECT_EQ(liste.Items(2)->FieldName(), QStringLiteral("C"));
    EXPECT_TRUE(BytesEqual(RecordListeMappings({RecordMapping(QStringLiteral("A"), 1, QString()),
                                                RecordMapping(QStringLiteral("B"), 2, QString()),
                                                RecordMapping(QStringLiteral("C"), 3, QString())})
                               .d,
                           Ecrit(liste)));

    TLInfo2Base copie;
    copie.Assign(liste);
    EXPECT_TRUE(BytesEqual(Ecrit(liste), Ecrit(copie)));
}

TEST(ActRegrp, DescriptionListsTheQuestions)
{
    auto regle = New<TActRegrp>();
    // Without questions there is no text at all, not even an empty pair of brackets.
    EXPECT_TRUE(regle->Information().isEmpty());
    regle->Questions().Add(3);
    regle->Questions().Add(7);
    EXPECT_EQ(regle->Information(), QStringLiteral("Regroupement(Q3, Q7)"));
}

TEST(ActRegrp, RecordHoldsQuestionsFormulasAndOccurrences)
{
    TLActRegrp liste;
    auto regle = New<TActRegrp>();
    regle->Questions().Add(4);
    auto formule = New<TActFormule>();
    formule->Formule = QStringLiteral("Q4+1");
    regle->Formules().Add(std::move(formule));
    regle->NbOccurence = 2;
    liste.Add(std::move(regle));

    Octets formules;
    // The formulas form a complete list record of their own, with version, size and count, placed
    // in the middle of the rule's block.
    formules.i32(0).bloc(Octets().i32(1).i32(0).bloc(Octets().ansi(QStringLiteral("Q4+1"))));
    Octets blocRegle;
    // One question, number 4, then the formula list, then the occurrence count 2. The count of
    // questions must come first, since nothing else marks where they end.
    blocRegle.i32(1).i32(4).brut(formules.d).i32(2);
    Octets attendu;
    attendu.i32(0).bloc(Octets().i32(1).i32(0).bloc(blocRegle));
    ASSERT_TRUE(BytesEqual(attendu.d, Ecrit(liste)));

    TLActRegrp relue;
    Lit(relue, attendu.d);
    ASSERT_EQ(relue.Count(), 1);
    EXPECT_EQ(relue.Items(0)->NbOccurence, 2);
    EXPECT_EQ(relue.Items(0)->Formules().Items(0)->Formule, QStringLiteral("Q4+1"));

    TLActRegrp copie;
    copie.Assign(relue);
    // The source is changed after the copy, two lists down, so the copy matches the old bytes only
    // if it has its own formulas.
    relue.Items(0)->Formules().Items(0)->Formule = QStringLiteral("autre");
    EXPECT_TRUE(BytesEqual(attendu.d, Ecrit(copie)));
}

TEST(ActObjIdent, DescriptionAndListChoices)
{
    auto ident = New<TActObjIdent>();
    ident->ChampIdentSrce = 12;
    ident->ChampStrIdentDest = QStringLiteral("NOM");
    EXPECT_EQ(ident->Information(), QStringLiteral("Le champ Q12 doit correspondre au champ NOM"));
    // With the flag on, the destination number replaces the name in the sentence, although the
    // name is still set.
    ident->UseChampDestByNum = true;
    ident->ChampIdentDest = 4;
    EXPECT_EQ(ident->Information(), QStringLiteral("Le champ Q12 doit correspondre au champ Q4"));

    // A record that ends after its items keeps every choice off.
    Octets itemIdent;
    // Source 12, destination number -1, destination name, then the flag that chooses the number,
    // here off.
    itemIdent.i32(0).bloc(Octets().i32(12).i32(-1).ansi(QStringLiteral("NOM")).b(false));
    TLActObjIdent liste;
    Lit(liste, Octets().i32(0).bloc(Octets().i32(1).brut(itemIdent.d)).d);
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_EQ(liste.Items(0)->ChampStrIdentDest, QStringLiteral("NOM"));
    EXPECT_FALSE(liste.IsInterdireAjout);
    EXPECT_FALSE(liste.IsAfficheMessage);
    EXPECT_FALSE(liste.IsAffichePage);
    EXPECT_FALSE(liste.IsAfficheHTML);
    EXPECT_EQ(liste.AffichePage, 0);

    liste.IsAffichePage = true;
    liste.AffichePage = 3;
    liste.IsAfficheMessage = true;
    liste.AfficheMessage = QStringLiteral("Déjà inscrit");
    // The list's choices come after its items. A flag is followed by the value it governs, as with
    // true then 3 for the page, and the text after the last flag is written even though that flag
    // is off.
    const Octets attendu = Octets().i32(0).bloc(Octets()
                                                    .i32(1)
                                                    .brut(itemIdent.d)
                                                    .b(false)
                                                    .b(true)
                                                    .ansi(QStringLiteral("Déjà inscrit"))
                                                    .b(true)
                                                    .i32(3)
                                                    .b(false)
                                                    .ansi(QString()));
    ASSERT_TRUE(BytesEqual(attendu.d, Ecrit(liste)));
    TLActObjIdent copie;
    copie.Assign(liste);
    EXPECT_TRUE(BytesEqual(attendu.d, Ecrit(copie)));
}

TEST(TracingList, EntriesRoundTripInUtf16AndOnlyEntriesAreAccepted)
{
    TRD_TracingList journal;
    // The journal creates and owns the entry; the pointer is used just to fill it.
    TRD_TracingItem* entree = journal.Add();
    entree->Auteur = QStringLiteral("Zoé");
    entree->DateSuivi = 45000.5;
    entree->Commentaire = QStringLiteral("Création");
    // Both texts are written as UTF-16 and the date as a double, unlike the ansi texts of the
    // other records here.
    const Octets attendu = Octets().i32(0).bloc(Octets().i32(1).i32(0).bloc(
        Octets().u16(QStringLiteral("Zoé")).dbl(45000.5).u16(QStringLiteral("Création"))));
    ASSERT_TRUE(BytesEqual(attendu.d, Ecrit(journal)));

    TRD_TracingList relu;
    Lit(relu, attendu.d);
    ASSERT_EQ(relu.Count(), 1);
    EXPECT_EQ(relu.Items(0)->Auteur, QStringLiteral("Zoé"));
    // Exact comparison works because 45000.5 has an exact binary form.
    EXPECT_EQ(relu.Items(0)->DateSuivi, 45000.5);

    // A plain try block is used because the message is checked too. If nothing is thrown, FAIL
    // ends the test.
    try {
        journal.Add(std::unique_ptr<TObject>(New<TActFormule>()));
        FAIL() << "an object of another class was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TRD_TracingItem attendu"));
    }
    // The refused object must not have been added, so the next valid entry gets index 1.
    EXPECT_EQ(journal.Count(), 1);
    EXPECT_EQ(journal.Add(std::unique_ptr<TObject>(New<TRD_TracingItem>())), 1);
}

TEST(SousObjetsActions, DamagedRecordsRaiseOrAreLeftOut)
{
    // A mapping list promising more items than its block can hold.
    TLInfo2Base mappings;
    // The count is 268435456 while 4 bytes remain, and the list must still be empty after the
    // error.
    EXPECT_THROW(Lit(mappings, Octets().i32(0).bloc(Octets().i32(0x10000000).i32(0)).d), EReadError);
    EXPECT_EQ(mappings.Count(), 0);

    // A rule whose question count runs past its block.
    auto regle = New<TActRegrp>();
    // Read on its own, a rule passes the error to the caller: 1000 questions announced, one
    // present.
    EXPECT_THROW(Lit(*regle, Octets().i32(0).bloc(Octets().i32(1000).i32(1)).d), EReadError);

    // In a list of rules that item is left out; the count past the end is
    // damage.
    TLActRegrp regles;
    // The same damaged rule inside a list raises nothing; the list just ends up without it.
    Lit(regles, Octets().i32(0).bloc(Octets().i32(1).i32(0).bloc(Octets().i32(1000).i32(1))).d);
    EXPECT_EQ(regles.Count(), 0);
    // Five rules announced, one present and valid with 0 questions. The missing rules cannot be
    // skipped like a damaged one, so this raises.
    EXPECT_THROW(Lit(regles, Octets().i32(0).bloc(Octets().i32(5).i32(0).bloc(Octets().i32(0))).d),
                 EReadError);

    // The log lets an entry's failure through and keeps that entry.
    TRD_TracingList journal;
    // The entry's size is 500 with 4 bytes left. It is already in the journal when its reading
    // fails, hence the count of 1.
    EXPECT_THROW(Lit(journal, Octets().i32(0).bloc(Octets().i32(1).i32(0).i32(500).i32(1)).d), EReadError);
    EXPECT_EQ(journal.Count(), 1);
}
