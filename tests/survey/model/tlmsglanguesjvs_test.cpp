/*
 * Checks the message sets, one per language code, that a survey list creates, completes and
 * streams. New yields a list already holding 37 French messages and an English copy, while a list
 * declared directly starts empty; tests that need chosen content use the second form. A fresh
 * default list also serves as the reference for the texts VerifMessages appends.
 */
#include "base/langues.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/model/tlmsglanguesjvs.h"

TEST(TLMsgLanguesJvs, FreshListHoldsFrenchDefaultsAndAnEnglishCopy)
{
    auto liste = New<TLMsgLanguesJvs>();
    ASSERT_EQ(liste->Count(), 2);
    const TMsgLangue* fra = liste->Items(0);
    const TMsgLangue* eng = liste->Items(1);
    EXPECT_EQ(fra->LangueExt(), QStringLiteral("FRA"));
    EXPECT_EQ(eng->LangueExt(), QStringLiteral("ENG"));
    ASSERT_EQ(fra->Count(), 37);
    // The English set starts out with the French texts, so one comparison of the two lists covers
    // all 37 positions.
    EXPECT_EQ(fra->ToQStringList(), eng->ToQStringList());
    EXPECT_EQ(fra->Strings(0), QStringLiteral("Le nombre de caractères maximum accepté est de"));
    EXPECT_EQ(
        fra->Strings(11),
        QStringLiteral("Cette page utilise des cadres, mais votre navigateur ne les prend pas en charge."));
    EXPECT_EQ(fra->Strings(15), QStringLiteral("Suivant"));
    EXPECT_EQ(fra->Strings(26), QStringLiteral("La somme des valeurs doit valoir %s !"));
    EXPECT_EQ(fra->Strings(30),
              QStringLiteral("Veuillez choisir un fichier ayant une taille minimum de %d octets."));
    EXPECT_EQ(fra->Strings(36),
              QStringLiteral("Veuillez patienter pendant le chargement de la séquence d'images."));
}

TEST(TLMsgLanguesJvs, InitMessagesJvsAddsEnglishOnlyToASingleLanguage)
{
    TLMsgLanguesGen liste;
    liste.Add(QStringLiteral("DEU"), QStringLiteral("Weiter"));
    InitMessagesJvs(liste);
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.Items(1)->LangueExt(), QStringLiteral("ENG"));
    EXPECT_EQ(liste.Items(1)->ToQStringList(), QStringList{QStringLiteral("Weiter")});

    // ENG from the first call and ITA make three sets with DEU, so the second InitMessagesJvs must
    // leave the count at 3.
    liste.AddLangue(QStringLiteral("ITA"));
    InitMessagesJvs(liste);
    EXPECT_EQ(liste.Count(), 3);
}

TEST(TLMsgLanguesJvs, VerifMessagesCompletesShorterSetsInFrench)
{
    const struct
    {
        int stored;
        // A set of 30 gains positions 30 to 36, one of 37 is already full, and one of 40 keeps its
        // three extra messages instead of being cut.
        int expected;
    } cases[] = {{30, 37}, {37, 37}, {40, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TLMsgLanguesJvs liste;
        for (int i = 0; i < c.stored; ++i) {
            liste.Add(QStringLiteral("FRA"), QStringLiteral("f%1").arg(i));
            liste.Add(QStringLiteral("DEU"), QStringLiteral("d%1").arg(i));
        }
        liste.VerifMessages();
        ASSERT_EQ(liste.Count(), 2);
        auto defauts = New<TLMsgLanguesJvs>();
        for (int s = 0; s < 2; ++s) {
            const TMsgLangue* set = liste.Items(s);
            ASSERT_EQ(set->Count(), c.expected);
            EXPECT_EQ(set->Strings(c.stored - 1),
                      (s == 0 ? QStringLiteral("f%1") : QStringLiteral("d%1")).arg(c.stored - 1));
            // Appended texts are French in the DEU set too, since both sets are compared with
            // default set 0. For 37 and 40 stored messages this loop has nothing to check.
            for (int p = c.stored; p < c.expected; ++p)
                EXPECT_EQ(set->Strings(p), defauts->Items(0)->Strings(p));
        }
    }
}

TEST(TLMsgLanguesJvs, EmptyListStaysEmptyOnVerif)
{
    TLMsgLanguesJvs liste;
    liste.VerifMessages();
    EXPECT_EQ(liste.Count(), 0);
}

TEST(TLMsgLanguesJvs, StreamRoundTripKeepsBothSets)
{
    auto liste = New<TLMsgLanguesJvs>();
    // The text differs from the default "Suivant", so finding it after the reload shows that
    // neither loading nor VerifMessages replaced a stored message.
    liste->Items(1)->Put(15, QStringLiteral("Next"));
    TMemoryStream flux;
    liste->SaveToStream(flux);
    flux.SetPosition(0);
    TLMsgLanguesJvs relue;
    relue.LoadFromStream(flux);
    relue.VerifMessages();
    ASSERT_EQ(relue.Count(), 2);
    EXPECT_EQ(relue.Items(1)->Strings(15), QStringLiteral("Next"));
    EXPECT_EQ(relue.Items(0)->Count(), 37);
}
