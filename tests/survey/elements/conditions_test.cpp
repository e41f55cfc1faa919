// Jump conditions: the list record written by hand, the readable texts,
// the older line lists and their conversion, copies and the XML import.
#include "base/t_tagparser.h"
#include "documentelements.h"
#include "support/golden.h"
#include "survey/elements/tcondsautdepage.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvscondsautdepage.h"
#include "survey/model/blocsobjetdv.h"

namespace {

// Builds jump condition lists in memory, from hand-written bytes, from older text lines or from
// XML, then checks them through the stored record and the French sentence they produce. A list
// holds groups, a group holds conditions plus one consequence (page, message or redirection), and
// the sentence is assembled from these levels. Most record tests go through SaveToStream and
// LoadFromStream, so writer and reader are checked against each other as well as against fixed
// bytes. GroupeQ12R3 supplies the group that many tests share, and Ecrit gives the bytes of a
// list.
class Conditions : public ::testing::Test
{
protected:
    // GoogleTest runs this before each test, so the registration has to bear being repeated within
    // one process.
    void SetUp() override { RegisterElementsPage(); }
};

// One group: answer 3 of question 12 leads to page 5.
TDVSCondSautDePageItems* GroupeQ12R3(TDVSCondSautDePage& liste)
{
    TDVSCondSautDePageItems* groupe = liste.Add();
    TDVSCondSautDePageItem* c = groupe->Add();
    c->NumSource = 12;
    c->TypeQuestion = TTypeQuestSautDePage::tqQualitative;
    c->Reponses.Add(QStringLiteral("3"));
    groupe->AlaPage = 5;
    // The page number and the choice of the page as consequence are set separately: AlaPage holds
    // the 5, the flag makes the group use it. The returned pointer refers to a group that stays in
    // the list, so it must not outlive the list.
    groupe->SetIsAlaPage(true);
    return groupe;
}

QByteArray Ecrit(TDVSCondSautDePage& liste)
{
    TMemoryStream flux;
    liste.SaveToStream(flux);
    return flux.Data();
}

} // namespace

TEST_F(Conditions, OneGroupIsWrittenAsTheListRecord)
{
    TDVSCondSautDePage liste;
    GroupeQ12R3(liste);
    // After a leading 0 comes the size 0x14, or 20, counting the bytes behind it: 4 single bytes,
    // the answer "3" as length and character (5), the question number 12 (4), two single bytes
    // (2), an integer (4) and a last byte (1). The condition thus takes 28 bytes with its two
    // leading integers.
    const QByteArray condition = Hex("00000000 14000000 00 00 00 00 01000000 33 0C000000 04 00 00000000 01");
    // The group starts with its version 1 and the size 0x54, or 84: condition count 4, condition
    // 28, consequences 11, two fixed blocks of 24 and 12, and 5 closing bytes. The consequences
    // stand in the order page flag and number, message flag and text, redirection flag.
    const QByteArray groupe = Hex("01000000 54000000 01000000") + condition +
                              Hex("01 05000000 00 00000000 00") +
                              Hex("14000000 00000000 0C000000 00000000 00000000 00000000") +
                              Hex("08000000 00000000 00000000") + Hex("00 00000000");
    // Sizes nest, so a change in length inside the condition must be carried outwards. The group
    // takes 8 + 84 = 92 bytes, the inner size is 92 plus the 4 bytes of the group count (0x60 =
    // 96), and the outer size is 12 + 4 + 96 = 112 (0x70). With its own 4 bytes the record makes
    // 116.
    const QByteArray attendu = Hex("70000000 01000000 00000000 01000000 60000000 01000000") + groupe;
    const QByteArray ecrit = Ecrit(liste);
    EXPECT_EQ(ecrit.size(), 116);
    EXPECT_TRUE(BytesEqual(attendu, ecrit));

    TDVSCondSautDePage relue;
    TMemoryStream flux(ecrit);
    relue.LoadFromStream(flux);
    // Reading must stop exactly at the end of the record, since whatever follows in a longer
    // stream would otherwise be read from the wrong place.
    EXPECT_EQ(flux.Position(), 116);
    EXPECT_TRUE(BytesEqual(ecrit, Ecrit(relue)));
}

TEST_F(Conditions, ReadableTexts)
{
    auto saut = CreateObjetDV<TDVSautDePage>(nullptr);
    // NoPage counts from 0 while the text counts from 1, so 3 is shown as page 4. AlaPage, further
    // down, is shown as it is stored: 5 gives "Page No 5".
    saut->SetNoPage(3);
    TDVSCondSautDePage& liste = saut->Conditions();
    EXPECT_EQ(liste.GetStringConditions(), QStringLiteral("Aller à la page 4"));
    EXPECT_EQ(liste.GetStringConditionsHTML(), QStringLiteral("Aller à la page <b>4</b>"));
    // The closing sentence takes its page from the page break that holds the list. A list standing
    // alone has none, and without groups its text is empty.
    TDVSCondSautDePage orpheline;
    EXPECT_EQ(orpheline.GetStringConditions(), QString());

    GroupeQ12R3(liste);
    // Once a group exists, the jump of the page break becomes the "sinon" branch behind it. The
    // plain text separates the parts with CR LF, the HTML text with a br tag.
    EXPECT_EQ(liste.GetStringConditions(),
              QStringLiteral("Si Q12 R3 Alors Page No 5 \r\nsinon\r\nAller à la page 4"));
    EXPECT_EQ(
        liste.GetStringConditionsHTML(),
        QStringLiteral("Si <b>Q12 R3</b> Alors <b>Page No 5</b> <br>sinon<br>Aller à la page <b>4</b>"));

    // Conditions of one group are joined by "et", groups by "ou".
    TDVSCondSautDePageItems* second = liste.Add();
    TDVSCondSautDePageItem* q4 = second->Add();
    q4->NumSource = 4;
    q4->TypeQuestion = TTypeQuestSautDePage::tqNumerique;
    q4->Operateur = TTypeOperateur::toSuperieur;
    // An answer of # followed by digits refers to another question, so "#7" compares question 4
    // with question 7 and is shown as Q7, not as a literal value.
    q4->Reponses.Add(QStringLiteral("#7"));
    TDVSCondSautDePageItem* quota = second->Add();
    // A quota condition uses NumSource as the quota number, here 2. Nothing else is set, and the
    // text then reads as a quota not yet reached.
    quota->SetIsQuota(true);
    quota->NumSource = 2;
    second->SetMessageTxt(QStringLiteral("Merci"));
    second->SetIsMessageTxt(true);
    EXPECT_EQ(second->GetStringCondition(),
              QStringLiteral("Si Q4 > Q7 et Quota 2 n'est pas atteint Alors \"Merci\""));
    EXPECT_TRUE(liste.GetStringConditions().contains(QStringLiteral("Page No 5 \r\nou\r\nSi Q4")));

    struct Cas
    {
        const char* valeur;
        TTypeQuestSautDePage type;
        bool nonRepondu;
        const char* texte;
    };
    // In order: # without a number stays literal text, blanks around a value are trimmed, the
    // unanswered flag takes precedence over a stored answer, and an image question yields no text
    // even with an answer present.
    const Cas cas[] = {
        {"#x", TTypeQuestSautDePage::tqNumerique, false, "Q4 > #x"},
        {" 18 ", TTypeQuestSautDePage::tqDate, false, "Q4 > 18"},
        {"1", TTypeQuestSautDePage::tqQualitative, true, "Q4 Non Répondu"},
        {"1", TTypeQuestSautDePage::tqImage, false, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        TDVSCondSautDePageItem condition;
        // Init comes before the fields are set, because this condition is built on its own and not
        // through the Add of a group.
        condition.Init();
        condition.NumSource = 4;
        condition.Operateur = TTypeOperateur::toSuperieur;
        condition.TypeQuestion = c.type;
        condition.NonRepondu = c.nonRepondu;
        condition.Reponses.Add(QString::fromUtf8(c.valeur));
        EXPECT_EQ(condition.GetLibelle(), QString::fromUtf8(c.texte));
    }
}

TEST_F(Conditions, RedirectionAddresses)
{
    TParamEnquete cible;
    cible.AdresseEnquete = QStringLiteral("adresse");
    // A value that refers to a question is put in brackets, so "id=#3" becomes "id=[#3]", while
    // "lang=fr" passes unchanged.
    cible.ListeParam.Add(QStringLiteral("id=#3"));
    cible.ListeParam.Add(QStringLiteral("lang=fr"));
    EXPECT_EQ(cible.Parametres(), QStringLiteral("adresse?id=[#3]&lang=fr"));
    // The first parameter is joined with "?" unless the address already holds one. With
    // "adresse?x=1" it must be joined with "&", or the address would contain two question marks.
    cible.AdresseEnquete = QStringLiteral("adresse?x=1");
    EXPECT_EQ(cible.Parametres(), QStringLiteral("adresse?x=1&id=[#3]&lang=fr"));

    TMemoryStream flux;
    cible.SaveEntireStream(flux);
    // Writing leaves the position at the end of the stream, so it is set back to the start before
    // reading.
    flux.SetPosition(0);
    TParamEnquete relue;
    relue.LoadEntireStream(flux);
    EXPECT_EQ(relue.Parametres(), cible.Parametres());
    EXPECT_EQ(flux.Position(), flux.Size());
}

TEST_F(Conditions, TheThreeConsequencesExcludeEachOther)
{
    TDVSCondSautDePage liste;
    TDVSCondSautDePageItems* groupe = liste.Add();
    // Each setter that turns one consequence on turns the previous one off: the message clears the
    // page, the redirection clears the message, and the page clears the redirection.
    groupe->SetIsAlaPage(true);
    groupe->SetIsMessageTxt(true);
    EXPECT_FALSE(groupe->IsAlaPage());
    groupe->SetIsRedirection(true);
    EXPECT_FALSE(groupe->IsMessageTxt());
    // This is a plain field outside the exclusion, so it must still be true after the page has
    // been chosen again.
    groupe->IsRecupPageNumQuest = true;
    groupe->SetIsAlaPage(true);
    EXPECT_FALSE(groupe->IsRedirection());
    EXPECT_TRUE(groupe->IsRecupPageNumQuest);

    TDVSCondSautDePageItem condition;
    condition.SetIsQuota(true);
    condition.SetIsFormule(true);
    EXPECT_FALSE(condition.IsQuota());
    condition.SetIsQuota(true);
    EXPECT_FALSE(condition.IsFormule());
}

TEST_F(Conditions, OlderLineListsAreConverted)
{
    struct Cas
    {
        const char* ligne;
        const char* texte; // empty: the line is dropped
    };
    // Fields are separated by semicolons. "3;12;5;>=;18" gives question 12, page 5, operator and
    // value; a leading 4 gives a question, a target and answer numbers or NR. A numeric target is
    // a page, other text a message. QUOTAS is matched in any case, and a fourth field of 0
    // reverses it. One bad answer, as in "1;x", drops the whole line, as do missing fields.
    const Cas cas[] = {
        {"3;12;5;>=;18", "Si Q12 >= 18 Alors Page No 5"},
        {"QUOTAS;2;6", "Si Quota 2 est atteint Alors Page No 6"},
        {"quotas;2;6;0", "Si Quota 2 n'est pas atteint Alors Page No 6"},
        {"4;9;Merci;NR", "Si Q9 Non Répondu Alors \"Merci\""},
        {"4;9;7;1;3", "Si Q9 R1 et Q9 R3 Alors Page No 7"},
        {"4;9;7;1;x", ""},
        {"3;12;5;>=", ""},
        {"3;12", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        TCondSautDePage lignes;
        lignes.Add(QString::fromUtf8(c.ligne));
        TDVSCondSautDePage liste;
        liste.TraiteAncienFormat(lignes);
        liste.VerifConditions();
        if (*c.texte == 0) {
            EXPECT_EQ(liste.Count(), 0);
            continue;
        }
        ASSERT_EQ(liste.Count(), 1);
        EXPECT_EQ(liste.Items(0)->GetStringCondition(), QString::fromUtf8(c.texte));
    }

    // The fields of the first line, as stored.
    TCondSautDePage lignes;
    lignes.Add(QStringLiteral("3;12;5;>=;18"));
    TDVSCondSautDePage liste;
    liste.TraiteAncienFormat(lignes);
    const TDVSCondSautDePageItem* c = liste.Items(0)->Items(0);
    EXPECT_EQ(c->NumSource, 12);
    EXPECT_EQ(c->Operateur, TTypeOperateur::toSuperieurEgal);
    EXPECT_EQ(c->Reponses[0], QStringLiteral("18"));
}

TEST_F(Conditions, TheRecordTellsOlderListsApart)
{
    // (L, 0, n): a line list record with its translations and a redirection.
    const QByteArray lignes = Octets()
                                  .i32(0)
                                  .i32(2)
                                  .ansi(QStringLiteral("4;9;Merci;NR"))
                                  .b(true)
                                  .brut(Traduction(LcidAnglais, QStringLiteral("Thanks")).d)
                                  .ansi(QStringLiteral("4;9;ailleurs;1"))
                                  .b(false)
                                  .i32(2)
                                  .i32(1)
                                  .i32(2)
                                  .i32(0)
                                  .i32(17)
                                  .ansi(QStringLiteral("autre"))
                                  .ansi(QString())
                                  .ansi(QString())
                                  .i32(7)
                                  .i32(2)
                                  .i32(0)
                                  .i32(4)
                                  .d;
    // The second integer tells the formats apart: 0 announces older lines, here two of them, and 1
    // the current list. The inner size 17 covers the three texts that follow it, 9 bytes for
    // "autre" and 4 for each empty one.
    const QByteArray ancien = Octets().i32(lignes.size()).brut(lignes).d;
    TDVSCondSautDePage liste;
    TMemoryStream flux(ancien);
    liste.LoadFromStream(flux);
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.Items(0)->GetStringCondition(), QStringLiteral("Si Q9 Non Répondu Alors \"Merci\""));
    EXPECT_EQ(liste.Items(0)->ObjLangue.GetChaine(0), QStringLiteral("Thanks"));
    EXPECT_TRUE(liste.Items(1)->IsRedirection());
    // The redirection record replaces what the line itself says: "ailleurs" would read as a
    // message, yet the group becomes a redirection shown as "autre".
    EXPECT_EQ(liste.Items(1)->GetStringCondition(), QStringLiteral("Si Q9 R1 Alors \"autre\""));

    // (L, 1, 0): the list this program writes, even without group.
    TDVSCondSautDePage vide;
    const QByteArray courant = Ecrit(vide);
    EXPECT_TRUE(BytesEqual(Hex("14000000 01000000 00000000 01000000 04000000 00000000"), courant));
    TDVSCondSautDePage relue;
    // The target already holds a group, so a count of 0 after loading shows that loading replaces
    // the content and does not add to it.
    GroupeQ12R3(relue);
    TMemoryStream f(courant);
    relue.LoadFromStream(f);
    EXPECT_EQ(relue.Count(), 0);
}

TEST_F(Conditions, AfterLoadingEmptyGroupsGoButFormulasStay)
{
    TDVSCondSautDePage liste;
    liste.Add(); // no condition
    TDVSCondSautDePageItems* formule = liste.Add();
    // A formula condition has no source question and no answer. The check after loading must not
    // take it for an empty one, although its readable text is empty too.
    TDVSCondSautDePageItem* f = formule->Add();
    f->SetIsFormule(true);
    f->Formule = QStringLiteral("Q1+Q2>10");
    formule->AlaPage = 3;
    formule->SetIsAlaPage(true);
    GroupeQ12R3(liste);

    TMemoryStream flux(Ecrit(liste));
    TDVSCondSautDePage relue;
    relue.LoadFromStream(flux);
    // Three groups are written and two come back. The group without conditions is gone, so the
    // formula group moves from index 1 to index 0.
    ASSERT_EQ(relue.Count(), 2);
    EXPECT_EQ(relue.Items(0)->Items(0)->Formule, QStringLiteral("Q1+Q2>10"));
    EXPECT_TRUE(relue.Items(0)->GetStringCondition().isEmpty());
}

TEST_F(Conditions, DamagedRecordsStopCleanly)
{
    // A group size beyond the bytes left is a read error; a count beyond
    // them creates nothing large.
    const QByteArray abime = Hex("10000000 01000000 00000000 01000000 F0FFFF7F 01000000");
    TDVSCondSautDePage liste;
    TMemoryStream flux(abime);
    EXPECT_THROW(liste.LoadFromStream(flux), EReadError);

    // Here the sizes are right and only the group count, 0x7FFFFFFF, is wrong. The same list is
    // loaded again after the first failure.
    const QByteArray compte = Hex("14000000 01000000 00000000 01000000 04000000 FFFFFF7F");
    TMemoryStream f(compte);
    EXPECT_THROW(liste.LoadFromStream(f), EReadError);

    TCondSautDePage lignes;
    TMemoryStream l(Hex("0C000000 00000000 FFFFFF7F 01000000"));
    lignes.LoadFromStream(l);
    // The older line reader does not throw on a huge count. It stops when the data runs out, so at
    // most the one line begun here may remain.
    EXPECT_LE(lignes.Count(), 1);
}

TEST_F(Conditions, CopiesKeepTheStoredMessage)
{
    TLDVNode doc;
    doc.SetTraduire(true);
    doc.Langues().AddLangue(QStringLiteral("FRA"));
    doc.Langues().AddLangue(QStringLiteral("ENG"));
    doc.SetLangueReference(QStringLiteral("FRA"));
    doc.SetLangueActive(QStringLiteral("ENG"));
    auto saut = CreateObjetDV<TDVSautDePage>(&doc);
    TDVSCondSautDePageItems* groupe = GroupeQ12R3(saut->Conditions());
    groupe->SetMessageTxt(QStringLiteral("Merci"));
    groupe->SetIsMessageTxt(true);
    groupe->ObjLangue.AddLangueEtMessage(QStringLiteral("ENG"), QStringLiteral("Thanks"));
    // With ENG active, MessageTxt gives the translation, while the stored text remains "Merci".
    ASSERT_EQ(groupe->MessageTxt(), QStringLiteral("Thanks"));

    auto copie = CreateObjetDV<TDVSautDePage>(&doc);
    copie->CopySource(*saut, TSetTypeCopie(TTypeCopie::tcAttribut));
    ASSERT_EQ(copie->Conditions().Count(), 1);
    // A copy made through MessageTxt would store "Thanks" as the reference text, and the French
    // message would be lost. Both texts are therefore checked.
    EXPECT_EQ(copie->Conditions().Items(0)->MessageTxtReference(), QStringLiteral("Merci"));
    EXPECT_EQ(copie->Conditions().Items(0)->MessageTxt(), QStringLiteral("Thanks"));
}

TEST_F(Conditions, XmlBlocks)
{
    T_TagParser tp;
    tp.LoadFromString(QStringLiteral(
        "<SautDePage><CondSautDePage>"
        "<CondSautDePageItems gopage=\"6\" Msg=\"Stop\">"
        "<CondSautDePageItem src=\"12\" op=\"SuperieurEgal\" "
        "type=\"Quanti\"><RepCond>18</RepCond></CondSautDePageItem>"
        "<CondSautDePageItem src=\"2\" quota=\"COMPLET\"></CondSautDePageItem>"
        "</CondSautDePageItems>"
        "<CondSautDePageItems recuppagenumquest=\"8\" gopage=\"x\">"
        "<CondSautDePageItem src=\"3\" op=\"Plus\" type=\"Quali\"><RepCond>1</RepCond><RepCond>2</RepCond>"
        "</CondSautDePageItem>"
        "</CondSautDePageItems>"
        "</CondSautDePage></SautDePage>"));
    TDVSCondSautDePage liste;
    liste.SetPropertiesFromXmlTag(tp, 0);
    ASSERT_EQ(liste.Count(), 2);
    const TDVSCondSautDePageItems* premier = liste.Items(0);
    // Both consequences set by the import: the page wins in the text.
    EXPECT_TRUE(premier->IsAlaPage());
    // The setters would have cleared the page when the message was set, so the import has to set
    // both flags without that exclusion.
    EXPECT_TRUE(premier->IsMessageTxt());
    EXPECT_EQ(premier->GetStringCondition(),
              QStringLiteral("Si Q12 >= 18 et Quota 2 est atteint Alors Page No 6"));
    const TDVSCondSautDePageItems* second = liste.Items(1);
    // A gopage that is not a number sets no page, so the text falls back on the page held by
    // question 8.
    EXPECT_FALSE(second->IsAlaPage());
    // Two answers in a single condition are written out as two parts joined by "et".
    EXPECT_EQ(second->GetStringCondition(),
              QStringLiteral("Si Q3 R1 et Q3 R2 Alors continuer en page contenue dans Q8"));
    // The operator name "Plus" is not recognised and ends up as equality.
    EXPECT_EQ(second->Items(0)->Operateur, TTypeOperateur::toEgal);
}

TEST_F(Conditions, AGroupThatCannotBeReadIsSkippedAndOlderGroupsHoldAnsiMessages)
{
    const QByteArray condition = Hex("00000000 14000000 00 00 00 00 01000000 33 0C000000 04 00 00000000 01");
    // Version 0: the message is an ANSI text.
    const Octets groupeV0 = Octets()
                                .i32(1)
                                .brut(condition)
                                .b(false)
                                .i32(-1)
                                .b(true)
                                .ansi(QStringLiteral("Merci"))
                                .b(false)
                                .hex("14000000 00000000 0C000000 00000000 00000000 00000000")
                                .hex("08000000 00000000 00000000")
                                .b(false)
                                .i32(0);
    // This block holds only a condition count of 0x7FFFFFFF, which its 4 bytes cannot satisfy.
    const Octets illisible = Octets().i32(0x7FFFFFFF);
    // Each group is preceded by its version, 1 then 0, and carries its own size. That size lets
    // the reader find the second group after giving up on the first.
    const Octets bloc = Octets().i32(2).i32(1).bloc(illisible).i32(0).bloc(groupeV0);
    const Octets liste = Octets().i32(1).i32(0).i32(1).bloc(bloc);
    TDVSCondSautDePage conditions;
    TMemoryStream flux(Octets().bloc(liste).d);
    conditions.LoadFromStream(flux);
    ASSERT_EQ(conditions.Count(), 1);
    EXPECT_EQ(conditions.Items(0)->GetStringCondition(), QStringLiteral("Si Q12 R3 Alors \"Merci\""));
}
