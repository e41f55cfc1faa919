// The open text question's fields in its element record: every row written
// by hand, the gates of older documents, and records cut short.
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/tcodecmps.h"
#include "platform/ansicodec.h"
#include "questionsessai.h"
#include "support/golden.h"
#include "survey/model/blocsobjetdv.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>

namespace {

// A document that may be locked (its data hold respondents).
class TDocumentVerrouillable : public TFauxDocumentDV
{
public:
    // The reader asks the document rather than a copy of this answer, so a test can change FVerrou
    // after loading and see the same element answer differently.
    bool Locked() const override { return FVerrou; }
    bool FVerrou = false;
};

// Rows 1 to 30 of the fixture below.
Octets LignesTexte1a30()
{
    // Integers take four bytes, low byte first, and strings carry a four-byte length that counts
    // bytes, not characters. Rows 6 and 7 are spelled in hex to pin the encoding: "é" is 02000000
    // C3A9, two bytes in UTF-8, while "é.txt" is five bytes in ANSI with é as the single byte E9.
    return Octets()
        .i32(3)                      // 1 NbLignes
        .i32(40)                     // 2 NbCaracteres
        .b(false)                    // 3 Position
        .b(true)                     // 4 ZoneIdent
        .b(true)                     // 5 mandatory
        .hex("02000000 C3A9")        // 6 "é" in UTF-8
        .hex("05000000 E92E747874")  // 7 "é.txt" in ANSI
        .b(true)                     // 8
        .b(true)                     // 9
        .i32(4)                      // 10 NoDuChamp
        .i32(5)                      // 11 NoNodeLie
        .i32(2)                      // 12 trNonModifiable
        .b(true)                     // 13
        .b(true)                     // 14
        .i32(6)                      // 15
        .i32(7)                      // 16 TailleZone
        .b(true)                     // 17
        .b(true)                     // 18
        .ansi(QStringLiteral("c.txt")) // 19
        .b(false)                    // 20 VoirHTML
        .b(true)                     // 21
        .i32(2)                      // 22 tatCenter
        .b(true)                     // 23
        .ansi(QStringLiteral("m.htm")) // 24
        .b(true)                     // 25
        .ansi(QStringLiteral("i.gif")) // 26
        .ansi(QStringLiteral("Chercher")) // 27
        .brut(TraductionVide().d)    // 28
        .i32(8)                      // 29
        .i32(9);                     // 30
}

// These rows follow directly on row 30. They stay apart so that tests can end a record after row
// 30 or continue it with an older layout. No field is named in the bytes, so a row added, dropped
// or resized here shifts everything after it.
Octets LignesTexte31a86()
{
    // From row 67 on, some texts are UTF-16, and their length still counts bytes: "Autre à
    // préciser" has 16 characters, hence 32 bytes and the prefix 20000000. That row copies the
    // literal straight from memory, so it matches only on a little-endian host. Row 83 is one
    // block of 30 bytes, whose fourth integer, FFFFFF00, is the colour 0xFFFFFF.
    return Octets()
        .ansi(QStringLiteral(";"))          // 31
        .i32(10)                            // 32
        .b(true)                            // 33 Presence
        .b(true)                            // 34
        .b(true)                            // 35 FctQuestion
        .b(true)                            // 36
        .b(true)                            // 37
        .ansi(QStringLiteral("12 - x"))     // 38 VarP
        .ansi(QStringLiteral("fmt"))        // 39
        .b(true)                            // 40 Unique
        .b(true)                            // 41
        .ansi(QStringLiteral("base.csv"))   // 42
        .i32(11)                            // 43
        .b(true)                            // 44
        .b(false)                           // 45
        .ansi(QStringLiteral("champ"))      // 46
        .ansi(QStringLiteral("table"))      // 47
        .b(true)                            // 48
        .i32(12)                            // 49
        .ansi(QStringLiteral("A\r\nB"))     // 50
        .ansi(QStringLiteral("7=NOM"))      // 51
        .ansi(QStringLiteral("http://a"))   // 52
        .b(true)                            // 53
        .b(true)                            // 54
        .ansi(QStringLiteral("a.txt"))      // 55
        .i32(13)                            // 56 AffectNoQuest
        .i32(4)                             // 57 tftMail
        .ansi(QStringLiteral("srv"))        // 58
        .b(true)                            // 59
        .ansi(QStringLiteral("user"))       // 60
        .i32(0)                             // 61 no password
        .b(true)                            // 62 IsMemoText
        .b(true)                            // 63
        .b(false)                           // 64 IsGenQuestPUnicode
        .i32(14)                            // 65
        .i32(15)                            // 66
        .hex("20000000").brut(QByteArray(reinterpret_cast<const char*>(u"Autre à préciser"), 32)) // 67
        .brut(TraductionVide().d)           // 68
        .b(true)                            // 69
        .b(true)                            // 70
        .u16(QStringLiteral("//liste"))     // 71
        .u16(QStringLiteral("fixe"))        // 72
        .u16(QStringLiteral("aff"))         // 73
        .b(true)                            // 74
        .u8(3)                              // 75 tosFinitPar
        .u16(QStringLiteral("msg"))         // 76
        .brut(TraductionVide().d)           // 77
        .u8(1)                              // 78 tuzPixel
        .b(true)                            // 79
        .i32(-1)                            // 80 no element
        .i32(16)                            // 81
        .u8(3)                              // 82 tptFenetre
        .hex("00000000 16000000 00000000 FFFFFF00 00000000 00000000 00 00000000 00") // 83
        .u8(2)                              // 84 tctNum
        .b(true)                            // 85
        .u16(QStringLiteral("nom"));        // 86
}

// The calls follow the row order of the two fixtures, so each value can be checked against its
// row. Rows 28, 61, 67, 68, 77, 80 and 83 have no call here: their expected bytes are what a new
// element writes by itself, so changing one of those defaults breaks the comparison as well.
void Remplit(TDVTexte& t)
{
    t.SetNbLignes(3);
    t.SetNbCaracteres(40);
    t.SetPosition(false);
    t.SetZoneIdent(true);
    t.SetIsObligatoire(true);
    t.SetValeurParDefaut(QStringLiteral("é"));
    t.SetFichierAideSaisie(QStringLiteral("é.txt"));
    t.SetUseFichierAideSaisie(true);
    t.SetEnrichissable(true);
    t.SetNoDuChamp(4);
    t.SetNoNodeLie(5);
    t.SetValeurInitiale(TTypeValeurInitiale::trNonModifiable);
    t.SetIsValeurParDefaut(true);
    t.SetIsValeurFichCourant(true);
    t.SetNoQuestFichCourant(6);
    t.SetTailleZone(7);
    t.SetTypeMotDePasse(true);
    t.SetUseControleSaisie(true);
    t.SetFichierDeControle(QStringLiteral("c.txt"));
    t.SetVoirHTML(false);
    t.SetReadOnly(true);
    t.SetAlignement(TAlignTxt::tatCenter);
    t.SetTypeFile(true);
    t.SetFichierModeleAideSaisie(QStringLiteral("m.htm"));
    t.SetIsImageEnrichissement(true);
    t.SetImageEnrichissement(QStringLiteral("i.gif"));
    t.SetCaptionEnrichissement(QStringLiteral("Chercher"));
    t.SetWidthPopup(8);
    t.SetHeightPopup(9);
    // The setter takes a single character, but row 31 stores it as a length-prefixed string, here
    // of length 1.
    t.SetSepateurEnrichissement(u';');
    t.SetNbCarateresMini(10);
    t.SetPresence(true);
    t.SetAjoutAutorise(true);
    t.SetFctQuestion(true);
    t.SetTypeMultiple(true);
    t.SetAfficherListe(true);
    t.SetVarP(QStringLiteral("12 - x"));
    t.SetFormattageTexte(QStringLiteral("fmt"));
    t.SetUnique(true);
    t.SetUseChaineConnexion(true);
    t.SetChaineConnexion(QStringLiteral("base.csv"));
    t.SetNbElementRecherche(11);
    t.SetRechercherReponsesMultiple(true);
    t.SetRechercherReponsesUnique(false);
    t.SetChampDeRecherche(QStringLiteral("champ"));
    t.SetTableDeRecherche(QStringLiteral("table"));
    t.SetIsRepriseValeurQuest(true);
    t.SetRepriseValeurQuest(12);
    // The list goes out as one string with its inner line break kept and none added at the end:
    // row 50 expects exactly "A\r\nB", four bytes after the length.
    t.LstChampAffichage().SetText(QStringLiteral("A\r\nB"));
    t.ChampsArecuperer().SetText(QStringLiteral("7=NOM"));
    t.SetAdresseRecupChaineConnexion(QStringLiteral("http://a"));
    t.SetUseAdresseRecupChaineConnexion(true);
    t.SetUseAffectFichierTexte(true);
    t.SetAffectFichierTexte(QStringLiteral("a.txt"));
    t.SetAffectNoQuest(13);
    t.SetTypeFormatTexte(TTypeFormatTexte::tftMail);
    t.SetCheminServeurBase(QStringLiteral("srv"));
    t.SetEffaceQuestAttache(true);
    t.SetUsernameBase(QStringLiteral("user"));
    // The next three setters match rows 62 to 64, and the last one is given false on purpose. A
    // new element without a document answers true for IsGenQuestPUnicode, so only an explicit
    // false shows that row 64 carries the stored value.
    t.SetIsMemoText(true);
    t.SetIsForceGenQuestPNonUnicode(true);
    t.SetIsGenQuestPUnicode(false);
    t.SetNbLignesVisu(14);
    t.SetNbCaracteresVisu(15);
    t.SetUseRechercheAsynchrone(true);
    t.SetAutoCR(true);
    t.SetCheminServeurListe(QStringLiteral("//liste"));
    t.SetValeurFixeAideSaisie(QStringLiteral("fixe"));
    t.SetChampsAfficherAideSaisie(QStringLiteral("aff"));
    t.SetCrypter(true);
    t.SetOperateurControlSaisie(TTypeOperateurString::tosFinitPar);
    t.SetTexteMessageControleSaisie(QStringLiteral("msg"));
    t.SetUniteVisu(TTypeUniteZone::tuzPixel);
    t.SetIsInitAutreTexte(true);
    t.SetInitAutreIncrement(16);
    t.SetTypeSelection(TTypeSelectionTexte::tptFenetre);
    t.SetTypeClavier(TTypeClavierTexte::tctNum);
    t.SetUseNomPredefiniFichier(true);
    t.SetNomPredefiniFichier(QStringLiteral("nom"));
}

} // namespace

TEST(TDVTexteFlux, ChaqueLigneEcriteALaMainDansLesDeuxSens)
{
    // With no document attached there is no version to consult, and the element uses the current
    // layout, including UTF-8 in row 6.
    auto texte = CreateObjetDV<TDVTexte>(nullptr);
    Remplit(*texte);
    const QByteArray attendu = LignesTexte1a30().d + LignesTexte31a86().d;
    // This checks the writer alone against bytes typed by hand. A round trip by itself would not
    // notice a reader and a writer that share the same mistake.
    EXPECT_TRUE(BytesEqual(attendu, PartiePropre(*texte)));

    auto relu = CreateObjetDV<TDVTexte>(nullptr);
    LitPartiePropre(*relu, *texte, attendu);
    // Writing the reread element again compares all 86 rows at once, so a row that is skipped or
    // read with the wrong size shows up without a getter check for each field.
    EXPECT_TRUE(BytesEqual(attendu, PartiePropre(*relu)));
    // The getters are checked where the encodings differ: row 6 is UTF-8, row 7 ANSI and row 67
    // UTF-16.
    EXPECT_EQ(relu->ValeurParDefaut(), QStringLiteral("é"));
    EXPECT_EQ(relu->FichierAideSaisieStocke(), QStringLiteral("é.txt"));
    EXPECT_EQ(relu->LibelleEnrichissable(), QStringLiteral("Autre à préciser"));
    EXPECT_EQ(relu->VAlignLibelle(), TPlaceTxt::ttTop);
}

// A blank separator does not survive a round trip: the space is written as an empty string, and an
// empty string is read back as '/'.
TEST(TDVTexteFlux, SeparateurBlancEcritVideEtReluEnBarreOblique)
{
    auto texte = CreateObjetDV<TDVTexte>(nullptr);
    texte->SetSepateurEnrichissement(u' ');
    // The pattern searched for is 17 bytes long: width 300, height 300, length 0 for the
    // separator, minimum 0, and the false of row 33. indexOf gives -1 when it is missing, so a
    // result above 0 means it was found past the start.
    const QByteArray propre = PartiePropre(*texte);
    // Rows 29 to 32 of a new element: the pop-up size, the separator, no minimum.
    EXPECT_GT(propre.indexOf(Octets().i32(300).i32(300).i32(0).i32(0).b(false).d), 0);

    auto relu = CreateObjetDV<TDVTexte>(nullptr);
    // The separator is preset to ';' so that the '/' seen at the end must come from reading the
    // empty row and not from a value the new element already had.
    relu->SetSepateurEnrichissement(u';');
    LitPartiePropre(*relu, *texte, propre);
    EXPECT_EQ(relu->SepateurEnrichissement(), QChar(u'/'));
}

TEST(TDVTexteFlux, MotDePasseChiffreAvecLaCleParDefaut)
{
    auto texte = CreateObjetDV<TDVTexte>(nullptr);
    texte->SetUsernameBase(QStringLiteral("user"));
    texte->SetPasswordBase(QStringLiteral("sésame"));
    const QByteArray propre = PartiePropre(*texte);
    // The password, row 61, comes right after the user name, row 60, so the name serves as a
    // landmark. Its encoded form takes 8 bytes: the length 4, then "user".
    const QByteArray user = Octets().ansi(QStringLiteral("user")).d;
    const qsizetype pos = propre.indexOf(user);
    // The test has to stop here if the name is not found: with pos at -1, the mid call below would
    // start at byte 7 and read unrelated data as a password.
    ASSERT_GT(pos, 0);
    TMemoryStream flux(propre.mid(pos + user.size()));
    QString chiffre;
    StreamReadAnsiStr(flux, chiffre);
    EXPECT_FALSE(chiffre.contains(QStringLiteral("sésame")));
    // The stored string was decoded as ANSI text, so toLatin1 turns it back into bytes, one for
    // each character, which holds for code points up to 0xFF. DecryptString, called without a key,
    // then yields the password in ANSI, hence the final FromAnsi.
    EXPECT_EQ(FromAnsi(DecryptString(chiffre.toLatin1())), QStringLiteral("sésame"));

    auto relu = CreateObjetDV<TDVTexte>(nullptr);
    LitPartiePropre(*relu, *texte, propre);
    EXPECT_EQ(relu->PasswordBase(), QStringLiteral("sésame"));
}

TEST(TDVTexteFlux, ValeurParDefautEnAnsiAvantLeMineur108)
{
    // The two values sit on either side of the gate: 107 is the last minor version with ANSI in
    // row 6, and 108 the first with UTF-8.
    for (const quint32 mineur : {107u, 108u}) {
        SCOPED_TRACE(mineur);
        TFauxDocumentDV doc;
        doc.FVersionMineur = mineur;
        auto modele = CreateObjetDV<TDVTexte>(&doc);
        auto texte = CreateObjetDV<TDVTexte>(&doc);
        // The same letter takes one byte, E9, before 108 and two, C3 A9, from 108 on. Picking the
        // wrong decoder would give a different text, so the single check on "é" covers both cases.
        const QByteArray ligne6 = mineur < 108 ? Hex("01000000 E9") : Hex("02000000 C3A9");
        // The record stops right after row 6. The reader accepts such a short record, which keeps
        // later rows and their own gates out of this test.
        LitPartiePropre(*texte, *modele, Octets().i32(1).i32(30).b(true).b(false).b(false).brut(ligne6).d);
        EXPECT_EQ(texte->ValeurParDefaut(), QStringLiteral("é"));
    }
}

TEST(TDVTexteFlux, NoNodeLieIndexDElementAvant221)
{
    for (const double version : {2.20, 2.21}) {
        SCOPED_TRACE(version);
        TFauxDocumentDV doc;
        doc.FVersion = version;
        // The question numbers run from 10 to 13 and the indexes from 0 to 3. As the two ranges do
        // not overlap, a number can't be mistaken for an index in the result.
        for (int i = 0; i < 4; ++i)
            doc.Ajoute(CreateObjetDV<TDVTexte>(&doc))->SetNoVulQuestion(10 + i);
        auto modele = CreateObjetDV<TDVTexte>(&doc);
        auto texte = CreateObjetDV<TDVTexte>(&doc);
        // These are rows 1 to 11. Row 10 is -1, and row 11 holds the 3 whose meaning depends on
        // the version.
        const Octets lignes = Octets()
                                  .i32(1)
                                  .i32(30)
                                  .b(true)
                                  .b(false)
                                  .b(false)
                                  .utf8(QString())
                                  .ansi(QString())
                                  .b(false)
                                  .b(false)
                                  .i32(-1)
                                  .i32(3);
        LitPartiePropre(*texte, *modele, lignes.d);
        // Before 2.21 the 3 is an index counted from 0, which the reader replaces with the number
        // of that element: 10 + 3 = 13. From 2.21 on it is already the number and stays 3.
        EXPECT_EQ(texte->NoNodeLie(), version < 2.21 ? 13 : 3);
    }
}

TEST(TDVTexteFlux, ChampsObsoletesAvant235)
{
    TFauxDocumentDV doc;
    // Just under the 2.35 gate, but past the 2.21 one, so row 11 is taken as a number here.
    doc.FVersion = 2.34;
    auto modele = CreateObjetDV<TDVTexte>(&doc);
    auto texte = CreateObjetDV<TDVTexte>(&doc);
    // Two values of this layout have no row today: a flag between rows 32 and 33, and the string
    // "obsolète" between rows 36 and 37. The reader must consume both and drop them, or what
    // follows is read from the wrong place.
    const QByteArray lignes31 = Octets()
                                    .ansi(QStringLiteral(";"))
                                    .i32(10)
                                    .b(true) // obsolete flag
                                    .b(true)
                                    .b(false)
                                    .b(true)
                                    .b(false)
                                    .ansi(QStringLiteral("obsolète"))
                                    .b(true)
                                    .ansi(QStringLiteral("12 - x"))
                                    .ansi(QStringLiteral("fmt"))
                                    .d;
    // Rows 1 to 30 are the same at 2.34 as in the current layout, so the shared fixture is reused
    // and only the continuation differs.
    LitPartiePropre(*texte, *modele, LignesTexte1a30().d + lignes31);
    EXPECT_EQ(texte->NbCarateresMini(), 10);
    // The flags kept alternate true, false, true, false, true to reveal a shift. If the obsolete
    // flag were taken for Presence, AjoutAutorise would receive the next true and fail its check.
    EXPECT_TRUE(texte->Presence());
    EXPECT_FALSE(texte->AjoutAutorise());
    EXPECT_TRUE(texte->FctQuestion());
    EXPECT_FALSE(texte->TypeMultiple());
    EXPECT_TRUE(texte->AfficherListe());
    EXPECT_EQ(texte->VarP(), QStringLiteral("12 - x"));
    EXPECT_EQ(texte->FormattageTexte(), QStringLiteral("fmt"));
}

TEST(TDVTexteFlux, SansLigne64LeMineur99DonneFauxPuisVraiDansUnDocumentOuvert)
{
    TDocumentVerrouillable doc;
    doc.FVersionMineur = 99;
    doc.FVerrou = true;
    auto modele = CreateObjetDV<TDVTexte>(&doc);
    auto texte = CreateObjetDV<TDVTexte>(&doc);
    // Bytes are taken from a new element so that rows 1 to 63 hold defaults. The 136 bytes cut
    // below depend on those defaults: row 67 alone takes 36, its length plus the 32 bytes of the
    // label, and row 83 takes 30. A new row at the end or another default label changes the
    // figure.
    QByteArray propre = PartiePropre(*modele);
    // Rows 64 to 86 of a new element take 136 bytes: up to row 63 remains.
    propre.chop(136);
    // Guards the cut: what remains must end with rows 61 to 63, an empty password of four zero
    // bytes and two false flags. A wrong byte count stops the test here instead of giving a
    // misleading result below.
    ASSERT_TRUE(propre.endsWith(Octets().ansi(QString()).b(false).b(false).d));
    LitPartiePropre(*texte, *modele, propre);
    EXPECT_FALSE(texte->IsGenQuestPUnicode());
    // Nothing is loaded again between the two checks. Only the lock changes, so the answer for a
    // record without row 64 depends on the document's state when the getter is called, not on a
    // value settled while reading.
    doc.FVerrou = false;
    EXPECT_TRUE(texte->IsGenQuestPUnicode());
}

TEST(TDVTexteFlux, BlocCoupeApresLaLigne30)
{
    auto texte = CreateObjetDV<TDVTexte>(nullptr);
    auto relu = CreateObjetDV<TDVTexte>(nullptr);
    // The data end exactly where row 31 would begin. As relu is new, the values checked below row
    // 30 are the defaults, and the test does not tell whether the reader resets them or leaves
    // them alone.
    LitPartiePropre(*relu, *texte, LignesTexte1a30().d);
    // Row 30 is the last one present, so its 9 shows that the reader went right up to the end of
    // the data.
    EXPECT_EQ(relu->HeightPopup(), 9);
    // A missing row 31 gives the same separator as an empty one.
    EXPECT_EQ(relu->SepateurEnrichissement(), QChar(u'/'));
    EXPECT_EQ(relu->VarP(), QString());
    EXPECT_TRUE(relu->RechercherReponsesUnique());
    EXPECT_EQ(relu->AffectNoQuest(), -1);
    // With no document the missing row 64 gives true, unlike the locked document of minor version
    // 99 in the test above.
    EXPECT_TRUE(relu->IsGenQuestPUnicode());
    EXPECT_EQ(relu->LibelleEnrichissable(), QStringLiteral("Autre à préciser"));
    EXPECT_EQ(relu->TypeSelection(), TTypeSelectionTexte::tptCylindre);
    EXPECT_EQ(relu->TypeClavier(), TTypeClavierTexte::tctAlpha);
    EXPECT_EQ(relu->TypeSelection_FenetreParam().Color(), 0xFFFFFF);
    EXPECT_FALSE(relu->UseNomPredefiniFichier());
    EXPECT_EQ(relu->InitAutreTexteIdxLu(), -1);
}

TEST(TDVTexteXML, LongueurTotaleLignesEtObligation)
{
    struct Cas
    {
        const char* balise;
        qint32 caracteres, lignes;
        bool obligatoire;
    };
    // NChar is the length over all lines, so the width of one line is NChar divided by NLines: 100
    // / 4 = 25. When NChar is absent or not a number, the total is 30, which gives 30 on one line
    // and 30 / 2 = 15 on two. NLines counts as 1 when absent.
    const Cas cas[] = {
        {R"(<Q NChar="100" NLines="4">)", 25, 4, false},
        {R"(<Q NChar="100">)", 100, 1, false},
        {R"(<Q NChar="abc" Compulsory="1">)", 30, 1, true},
        {R"(<Q Compulsory="0" NLines="2">)", 15, 2, true}, // an earlier "1" stays
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.balise);
        auto texte = CreateObjetDV<TDVTexte>(nullptr);
        // Only the last case contains a 0 directly between quotes, as "100" does not match, so
        // only that element starts out mandatory. Compulsory="0" must then leave the flag as it
        // is: the attribute can set it but does not clear it.
        if (c.obligatoire && QByteArray(c.balise).contains("\"0\""))
            texte->SetIsObligatoire(true);
        T_TagParser parser;
        parser.Parse(QString::fromLatin1(c.balise));
        texte->SetPropertiesFromXMLTag(parser, 0);
        EXPECT_EQ(texte->NbCaracteres(), c.caracteres);
        EXPECT_EQ(texte->NbLignes(), c.lignes);
        EXPECT_EQ(texte->IsObligatoire(), c.obligatoire);
    }
}

TEST(TDVTexteFlux, FichierDeDonneesDesDocumentsAvant21)
{
    TFauxDocumentDV doc;
    doc.FVersion = 2.05;
    auto texte = CreateObjetDV<TDVTexte>(&doc);
    // This is a whole element record, with the base levels ahead of row 1, because the test calls
    // LoadStream directly. The old data-file fields, a flag, a name and a number, stand between
    // rows 9 and 10 at this version.
    const QByteArray charge = Octets()
                                  .i32(4)          // base level: number
                                  .i32(-1)         // cell width
                                  .b(true)         // in percent
                                  .i32(0)          // element level: no child
                                  .b(false)        // the element's own data file fields
                                  .ansi(QString())
                                  .i32(-1)
                                  .i32(1)          // row 1
                                  .i32(30)
                                  .b(true)
                                  .b(false)
                                  .b(false)
                                  .ansi(QStringLiteral("défaut")) // row 6, ANSI at this age
                                  .ansi(QString())
                                  .b(false)
                                  .b(false)        // row 9
                                  .b(true)         // old data-file fields
                                  .ansi(QStringLiteral("ENQ.S1"))
                                  .i32(12)
                                  .i32(6)          // row 10 NoDuChamp
                                  .d;
    TMemoryStream flux(charge);
    // Set after the element was created but before loading, which is enough: 50 is below 108, so
    // row 6 is read as ANSI.
    doc.FVersionMineur = 50;
    texte->LoadStream(flux);
    EXPECT_EQ(texte->NoVulQuestion(), 4);
    EXPECT_EQ(texte->ValeurParDefaut(), QStringLiteral("défaut"));
    EXPECT_TRUE(texte->UseFichierDonneeAncien());
    // The old fields go to their own members. They do not overwrite the data-file fields of the
    // base level, whose flag was false in this record.
    EXPECT_EQ(texte->FichierDonneeAncien(), QStringLiteral("ENQ.S1"));
    EXPECT_EQ(texte->NoQuestFichierDonneeAncien(), 12);
    EXPECT_FALSE(texte->UseFichierDonnee()); // the element's own field stays
    // Row 10 comes right after the old fields, so reading 6 here shows that they were consumed at
    // their exact size.
    EXPECT_EQ(texte->NoDuChamp(), 6);
}
