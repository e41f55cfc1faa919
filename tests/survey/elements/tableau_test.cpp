// The table of questions: its block written by hand, older blocks, copies,
// the XML attributes, the chain of linked tables and the total's question.
#include "base/t_tagparser.h"
#include "documentelements.h"
#include "platform/exception.h"
#include "support/golden.h"
#include "survey/document/tlaffconditem.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/model/octets.h"
#include "survey/model/tlcontrolereptableau.h"
#include "survey/model/tlobjpropflash.h"

namespace {

class Tableau : public ::testing::Test
{
protected:
    void SetUp() override { RegisterElementsPage(); }

    // The test owns the table, which is not inserted into the document. Tests that depend on
    // version, languages, fonts or index tracking pass a document; the others can do without.
    std::unique_ptr<TDVDebTableau> Nouveau(TLDVNode* doc = nullptr)
    {
        return CreateObjetDV<TDVDebTableau>(doc);
    }
};

// Lets the list write its own empty form, so the expected table block checks where this part
// stands and not how it is laid out. The two helpers below do the same for their parts.
QByteArray EcritControles()
{
    TLControleRepTableau controles(nullptr);
    TMemoryStream flux;
    controles.SaveToStream(flux);
    return flux.Data();
}

QByteArray EcritConditionsColonnes()
{
    TLAffCondItemCol conditions;
    TMemoryStream flux;
    conditions.SaveToStream(flux);
    return flux.Data();
}

QByteArray EcritProprietesFlash()
{
    TLObjPropFlash proprietes;
    proprietes.Init();
    TMemoryStream flux;
    proprietes.SaveToStream(flux);
    return flux.Data();
}

// The block of a new table, row by row.
Octets BlocNeuf()
{
    // The trailing numbers are the rows of the block, in the order they are written. Other tests
    // cut this block at byte offsets, so a change of width in rows 1 to 21 or in the last three
    // rows also moves their cuts.
    return Octets()
        .u16(QString())                                                                       // 1
        .hex("00 00000000 00 00 00 01 00 00 00 01000000 00000000 00000000 50000000 FFFF8000") // 2-15
        .ansi(QStringLiteral("0,Arial,12,0000"))                                              // 16
        .i32(2)
        .i32(1)
        .b(false)
        .ansi(QString())
        .b(false)                 // 17-21
        .hex("04000000 00000000") // 22
        .b(false)
        .i32(0) // 23, 24
        .b(false)
        .b(true)
        .b(false)
        .i32(0)
        .i32(1)
        .ansi(QString()) // 25-30
        .ansi(QStringLiteral("0,ARIAL,12,0000"))
        .ansi(QStringLiteral("0,ARIAL,12,0000"))
        .b(true)
        .b(true)                         // 31-34
        .brut(EcritControles())          // 35
        .brut(EcritConditionsColonnes()) // 36
        .b(false)
        .i32(0) // 37, 38
        .i32(0)
        .i32(0)
        .i32(0)
        .i32(0) // 39-42
        .b(false)
        .b(false)
        .hex("FFFFFF00 FFFFFF00")
        .b(false)
        .i32(0) // 43-48
        .u8(0)
        .b(false)
        .b(false)
        .u16(QString())
        .b(false)
        .hex("FFFFFF00")                                                                 // 49-54
        .b(false)                                                                        // 55
        .hex("0000000000005940 02000000 2500 00 FFFFFFFF 00 08000000 00000000 00000000") // 56-61
        .b(false)
        .u16(QString())                  // 62, 63
        .brut(EcritProprietesFlash())    // 64
        .hex("0E 00 00 00 00 FFFFFFFF"); // 65-70
}

} // namespace

TEST_F(Tableau, ANewTableWritesItsDefaultsRowByRow)
{
    auto tableau = Nouveau();
    EXPECT_TRUE(BytesEqual(BlocNeuf().d, BlocPropre(*tableau)));
    EXPECT_EQ(tableau->GetTypeObjet(), QStringLiteral("Début de tableau"));
    EXPECT_TRUE(tableau->IsContainer());
}

TEST_F(Tableau, ColumnColoursAreWrittenAsSizedItemsAndReadAsText)
{
    TLColHTML couleurs(119);
    couleurs.Add(0x0000FF, 2);
    TMemoryStream flux;
    couleurs.SaveToStream(flux);
    // Little-endian integers: 16 bytes follow the size (4 for the count, 4 for the item's own
    // size, 8 for the item), then one item of 8 bytes with colour 0x0000FF and column 2.
    EXPECT_TRUE(BytesEqual(Hex("10000000 01000000 08000000 FF000000 02000000"), flux.Data()));

    TColHTML rouge;
    rouge.Couleur = 0x0000FF;
    rouge.NoCol = 0;
    // Red sits in the low byte of the colour, so 0x0000FF is shown as FF0000 in web order. The
    // stored column counts from 0 and the text from 1.
    EXPECT_EQ(rouge.Text(), QStringLiteral("la colonne 1 a pour couleur : FF0000"));
}

TEST_F(Tableau, EveryFieldComesBack)
{
    TLDVNode doc;
    auto tableau = Nouveau(&doc);
    tableau->SetTitreTab(QStringLiteral("Grille"));
    tableau->CheckTTab = true;
    tableau->ImgFichierTab = QStringLiteral("fond.png");
    tableau->checBordure = true;
    tableau->checImgTab = true;
    tableau->IsTailleFirstCol = true;
    tableau->IsTailleAutreColPixel = false;
    tableau->IsUniteLargTableauPixel = true;
    tableau->IsUniteFirstColPixel = true;
    tableau->IsUniteAutreColPixel = true;
    tableau->Bordure = 3;
    tableau->TailleTableau = 640;
    tableau->TailleFirstCol = 120;
    tableau->TailleAutreColPixel = 60;
    tableau->CouleurFondTab = 0x123456;
    tableau->CellSpacing = 4;
    tableau->CellPadding = 5;
    tableau->SetLieAvecLeTabPrec(true);
    tableau->SetFichierModele(QStringLiteral("C:\\Modeles\\grille.htm"));
    tableau->UseFichierModele = true;
    tableau->LColHTML().Add(0x00FF00, 1);
    tableau->UseSurNbColonne = true;
    tableau->SurNbColonne = 3;
    tableau->UseCouleurFondTab = true;
    tableau->UseLigneSeparation = false;
    tableau->UseImageSeparation = true;
    tableau->LigneSeparationColor = 0x00AAAA;
    tableau->LigneSeparationHauteur = 2;
    tableau->SetImageSeparation(QStringLiteral("trait.gif"));
    tableau->FontLigne = TFont(QStringLiteral("Verdana"), 9, TFontStyle::fsBold);
    tableau->FontColonne = TFont(QStringLiteral("Tahoma"), 11);
    tableau->FontLigneParDefaut = false;
    tableau->FontColonneParDefaut = false;
    tableau->InversionLigneColonne = true;
    tableau->FormatTableau = TAffichageTableau::atEchGraphique;
    tableau->TexteSemantique.Add(QStringLiteral("Peu"));
    tableau->TitreColonneVisible.Add(2);
    tableau->TexteGraphique.Add(QStringLiteral("Bas"));
    tableau->ImageGraphique.Add(QStringLiteral("bas.gif"));
    tableau->AfficherImage = true;
    tableau->JuxtapositionTableaux = true;
    tableau->CouleurLignePaire = 0x010203;
    tableau->CouleurLigneImpaire = 0x040506;
    tableau->TransparenceLigne = true;
    tableau->CouleurTitre = 0x070809;
    tableau->AffichageSaisie = TDVSTypeSaisieTableau::tsLstDeroulante;
    tableau->Rotation = true;
    tableau->UseCouleurLigne = true;
    tableau->SetTitrePremierTableauLie(QStringLiteral("Avant"));
    tableau->UseCouleurEnteteHTMLTab = true;
    tableau->CouleurEnteteHTMLTab = 0x0A0B0C;
    tableau->UseRepartition = true;
    tableau->ValeurRepartition = 250.5;
    tableau->UniteRepartition = QStringLiteral("€");
    tableau->UseValeurRepartitionQuestion = true;
    // The document is empty, so 7 points at no element; the number must still survive writing and
    // reading.
    tableau->SetIdxValeurRepartitionQuestion(7);
    tableau->IsActivationLigne = true;
    tableau->UseFlash = true;
    tableau->ModeleFlash = QStringLiteral("vue.swf");
    tableau->PresentationTab = TTypePresQuali::tqTabHTML;
    tableau->LibelleLigneADroite = true;
    tableau->LibelleLigneAlignement = TPosTxt::tsRight;
    tableau->UseAutomaticCurseurHTML = true;
    tableau->TypeTriCol = TTypeTriChaine::ttcAlpha;
    tableau->TriCol = 2;

    const QByteArray ecrit = Enregistrement(*tableau);
    TMemoryStream flux(ecrit);
    auto relu = TObjetDV::CreateODVFromStream(&doc, flux);
    auto* t = dynamic_cast<TDVDebTableau*>(relu.get());
    ASSERT_TRUE(t);
    // Writing the copy again compares every field that reaches the record, including those without
    // a check of their own below. A field the writer left out would go unnoticed here, which is
    // why some values are also read directly.
    EXPECT_TRUE(BytesEqual(ecrit, Enregistrement(*t)));
    EXPECT_EQ(t->TitreTab(), QStringLiteral("Grille"));
    EXPECT_EQ(t->TailleTableau, 640);
    EXPECT_EQ(t->FichierModele(), QStringLiteral("C:\\Modeles\\grille.htm"));
    EXPECT_EQ(t->LColHTML().Count(), 1);
    EXPECT_EQ(t->FontLigne, TFont(QStringLiteral("Verdana"), 9, TFontStyle::fsBold));
    EXPECT_EQ(t->UniteRepartition, QStringLiteral("€"));
    EXPECT_EQ(t->ValeurRepartition, 250.5);
    EXPECT_EQ(t->IdxValeurRepartitionQuestion(), 7);
    EXPECT_EQ(t->TitreColonneVisible.Count(), 1);
    EXPECT_EQ(t->PresentationTab, TTypePresQuali::tqTabHTML);
    EXPECT_EQ(t->TriCol, 2);
}

TEST_F(Tableau, OlderBlocksKeepTheirLayout)
{
    TLDVNode doc;
    auto modele = Nouveau(&doc);
    const QByteArray propre = BlocPropre(*modele);

    // Before minor 102 both titles are ANSI texts.
    {
        doc.SetVersionMineur(101);
        auto t = Nouveau(&doc);
        // An empty title is only its four-byte length, so mid(4) drops it and the new title takes
        // its place in front of unchanged rows. Read at the wrong width, the title would shift
        // every field behind it, the cell spacing included.
        const QByteArray ancien = Octets().ansi(QStringLiteral("Notes")).d + propre.mid(4);
        Relit(*t, AvecBlocPropre(*t, ancien));
        EXPECT_EQ(t->Texte(), QStringLiteral("Notes"));
        EXPECT_EQ(t->CellSpacing, 2);
        doc.SetVersionMineur(102);
        auto large = Nouveau(&doc);
        Relit(*large, AvecBlocPropre(*large, Octets().u16(QStringLiteral("Notes")).d + propre.mid(4)));
        EXPECT_EQ(large->Texte(), QStringLiteral("Notes"));
    }

    // 150 colours: an older document kept 100 of them, the rest of the list
    // is skipped and the next field still reads.
    const int debutCouleurs = 4 + 32 + 4 + 15 + 4 + 4 + 1 + 4 + 1;
    // The list's content is a count, then for each item its size of 8, its colour and its column:
    // 4 + 150 * 12 = 1804 bytes. Colour and column both equal the index, so a kept item shows
    // where it came from.
    Octets liste;
    liste.i32(150);
    for (int i = 0; i < 150; ++i)
        liste.i32(8).i32(i).i32(i);
    // Replaces row 22 and the flag behind it. The empty list being cut out takes 8 bytes, its size
    // and its count, and the flag takes 1; everything before and after stays as a new table writes
    // it.
    const QByteArray avecCouleurs = propre.left(debutCouleurs) + Octets().bloc(liste).d + Octets().b(true).d +
                                    propre.mid(debutCouleurs + 8 + 1);
    for (const auto& [mineur, attendu] : {std::pair{105u, 100}, std::pair{106u, 150}}) {
        SCOPED_TRACE(mineur);
        doc.SetVersionMineur(mineur);
        auto t = Nouveau(&doc);
        Relit(*t, AvecBlocPropre(*t, avecCouleurs));
        EXPECT_EQ(t->LColHTML().Count(), attendu);
        // The flag is false in a new table, so true can only come from the byte behind the list.
        // At minor 105 the reader gets there only by passing over the 50 items it does not keep,
        // 600 bytes.
        EXPECT_TRUE(t->UseSurNbColonne);
        // The first colours are kept, not the last: the final item is column 99 at minor 105 and
        // column 149 at 106.
        EXPECT_EQ(t->LColHTML().Items(attendu - 1)->NoCol, attendu - 1);
    }
    // The loop leaves the document at minor 106, which would otherwise decide how the blocks below
    // are read.
    doc.SetVersionMineur(119);

    // A block that stops before the cursor-grid flag turns it on; one that
    // holds it keeps it.
    const int row68 = propre.size() - 6;
    auto coupe = Nouveau(&doc);
    // Rows 68 and 69 take one byte each and row 70 takes four, so six bytes from the end is the
    // start of row 68. This cut ends with row 67; the later one keeps one byte more, the flag
    // itself, which is 0.
    Relit(*coupe, AvecBlocPropre(*coupe, propre.left(row68)));
    EXPECT_TRUE(coupe->UseAutomaticCurseurHTML);
    EXPECT_EQ(coupe->PresentationTab, TTypePresQuali::tqTabFlash);
    auto entier = Nouveau(&doc);
    Relit(*entier, AvecBlocPropre(*entier, propre.left(row68 + 1)));
    EXPECT_FALSE(entier->UseAutomaticCurseurHTML);
}

TEST_F(Tableau, DamagedSizesAreClearErrors)
{
    TLDVNode doc;
    auto modele = Nouveau(&doc);
    const QByteArray propre = BlocPropre(*modele);
    // Byte offset of the colour list, row 22: 4 for the empty title, 32 for rows 2 to 15, 4 + 15
    // for the length and text of the font, then 4, 4, 1, 4 and 1 for rows 17 to 21, in all 69. It
    // holds only while the title is empty and the font text has 15 characters.
    const int debutCouleurs = 4 + 32 + 4 + 15 + 4 + 4 + 1 + 4 + 1;
    // A colour list longer than the block: the record cannot be read.
    auto t = Nouveau(&doc);
    // The list claims 0x7FFFFFF0 bytes, but only its count of 1 follows. The size must lead to a
    // read error, not to an allocation or a skip of that length.
    const QByteArray abime = propre.left(debutCouleurs) + Hex("F0FFFF7F 01000000");
    EXPECT_THROW(Relit(*t, AvecBlocPropre(*t, abime)), EReadError);
    // A colour count far beyond the list's bytes stops with the list.
    TLColHTML couleurs(119);
    // The size of 12 covers the count, one item size and a colour, so even the first item lacks
    // its column. Whether that half item is kept is left open, hence at most 1; the loop must end
    // with the bytes and not run to the count.
    TMemoryStream colonnes(Octets().i32(12).i32(0x7FFFFFF0).i32(8).i32(1).d);
    couleurs.LoadFromStream(colonnes);
    EXPECT_LE(couleurs.Count(), 1);
    EXPECT_TRUE(colonnes.AtEnd());
}

TEST_F(Tableau, CopiesFollowTheirKind)
{
    TLDVNode doc;
    doc.SetTraduire(true);
    doc.Langues().AddLangue(QStringLiteral("FRA"));
    doc.Langues().AddLangue(QStringLiteral("ENG"));
    doc.SetLangueReference(QStringLiteral("FRA"));
    doc.SetLangueActive(QStringLiteral("ENG"));
    auto source = Nouveau(&doc);
    source->SetTitreTab(QStringLiteral("Source"));
    source->Bordure = 4;
    source->LColHTML().Add(0xFF, 0);
    source->SetTitrePremierTableauLie(QStringLiteral("Premier"));
    TObjLangue& trad = source->TitrePremierTableauLieTrad();
    // With ENG active, the getter now gives "First" while the reference title stays "Premier". A
    // copy made through the getter would therefore carry the wrong text, which the check in FRA
    // further down would show.
    trad.Clear();
    trad.AddLangueEtMessage(QStringLiteral("ENG"), QStringLiteral("First"));
    ASSERT_EQ(source->TitrePremierTableauLie(), QStringLiteral("First"));

    auto notes = Nouveau(&doc);
    notes->CopySource(*source, TSetTypeCopie(TTypeCopie::tcAttrNotes));
    // The border is still the 1 of a new table, not the source's 4. The three copies widen step by
    // step: notes bring neither border, colours nor title, attributes bring the first two, and a
    // full copy brings the title as well.
    EXPECT_EQ(notes->Bordure, 1);
    EXPECT_EQ(notes->LColHTML().Count(), 0);
    EXPECT_TRUE(notes->Texte().isEmpty());

    auto attributs = Nouveau(&doc);
    attributs->CopySource(*source, TSetTypeCopie(TTypeCopie::tcAttribut));
    EXPECT_EQ(attributs->Bordure, 4);
    EXPECT_EQ(attributs->LColHTML().Count(), 1);
    EXPECT_TRUE(attributs->Texte().isEmpty());
    // The reference title, not the one read in the active language.
    doc.SetLangueActive(QStringLiteral("FRA"));
    EXPECT_EQ(attributs->TitrePremierTableauLie(), QStringLiteral("Premier"));

    auto tout = Nouveau(&doc);
    tout->CopySource(*source, TSetTypeCopie(TTypeCopie::tcAll));
    EXPECT_EQ(tout->Texte(), QStringLiteral("Source"));
}

TEST_F(Tableau, XmlAttributes)
{
    TLDVNode doc;
    doc.OptionDoc().PoliceQues = TFont(QStringLiteral("Georgia"), 15, TFontStyle::fsBold, 255);
    T_TagParser tp;
    tp.LoadFromString(
        QStringLiteral("<Question repartition=\"1\" ValeurRepartition=\"1 234,5\" modele=\"m.htm\" "
                       "liertabprec=\"1\" UseLigneSeparation=\"0\" UniteRepartition=\"pts\">"));
    auto t = Nouveau(&doc);
    t->SetPropertiesFromXMLTag(tp, 0);
    EXPECT_TRUE(t->UseRepartition);
    // The tag names no font: the line font comes from the document's question font, and the table
    // then no longer counts it as the default.
    EXPECT_EQ(t->FontLigne, TFont(QStringLiteral("Georgia"), 15, TFontStyle::fsBold, 255));
    EXPECT_FALSE(t->FontLigneParDefaut);
    // The value is written with a space between thousands and a decimal comma, and both have to be
    // understood to reach 1234.5.
    EXPECT_DOUBLE_EQ(t->ValeurRepartition, 1234.5);
    EXPECT_TRUE(t->UseFichierModele);
    // Only the ending is compared, so the name may be stored with a folder in front of it.
    EXPECT_TRUE(t->FichierModele().endsWith(QStringLiteral("m.htm")));
    EXPECT_TRUE(t->LieAvecLeTabPrec());
    EXPECT_FALSE(t->UseLigneSeparation);
    EXPECT_EQ(t->UniteRepartition, QStringLiteral("pts"));

    // Absent attributes change nothing but the flags they decide.
    T_TagParser vide;
    vide.LoadFromString(QStringLiteral("<Question>"));
    // The same table is used again, so what the first tag set is still there. A missing
    // repartition or modele attribute switches its flag off, while the separation line flag and
    // the value keep what they had.
    t->SetPropertiesFromXMLTag(vide, 0);
    EXPECT_FALSE(t->UseRepartition);
    EXPECT_FALSE(t->UseFichierModele);
    EXPECT_FALSE(t->UseLigneSeparation);
    EXPECT_DOUBLE_EQ(t->ValeurRepartition, 1234.5);
}

TEST_F(Tableau, TablesRightAfterAnotherChain)
{
    struct Cas
    {
        const char* motif;
        int tableaux[3];
        int lieAvec[3]; // index of the next table of the chain, -1
    };
    const Cas cas[] = {
        {"T( Q )T T( Q )T T( Q )T", {0, 3, 6}, {3, 6, -1}},
        {"T( Q )T X T( Q )T T( Q )T", {0, 4, 7}, {-1, 7, -1}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.motif);
        TLDVNode doc;
        ConstruitPage(doc, c.motif);
        // Starts at 1 because the first table has none before it to link to.
        for (int k = 1; k < 3; ++k)
            ElementA<TDVDebTableau>(doc, c.tableaux[k])->SetLieAvecLeTabPrec(true);
        // The link flags were changed after the page was built, so the document is updated before
        // the links are read.
        doc.Maj();
        for (int k = 0; k < 3; ++k) {
            const auto* t = ElementA<TDVDebTableau>(doc, c.tableaux[k]);
            ASSERT_TRUE(t);
            // The flag looks back to the previous table, but LierAvec() points forward to the next
            // one. In the first case table 0 gives 3, 3 gives 6, and the last gives null.
            EXPECT_EQ(t->LierAvec(), c.lieAvec[k] < 0 ? nullptr : doc.GetObjetDV(c.lieAvec[k])) << k;
        }
        // A table whose link cannot hold forgets it.
        EXPECT_EQ(ElementA<TDVDebTableau>(doc, c.tableaux[1])->LieAvecLeTabPrec(), c.lieAvec[0] >= 0);
    }
}

TEST_F(Tableau, TheTotalQuestionFollowsTheDocument)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q T( Q Q )T");
    auto* t = ElementA<TDVDebTableau>(doc, 1);
    t->SetIdxValeurRepartitionQuestion(3);
    // Removing the first question moves the total's question from index 3 to 2, and the stored
    // index must move with it.
    doc.Delete(0);
    EXPECT_EQ(t->IdxValeurRepartitionQuestion(), 2);
    // The question itself leaves: the table has no total question left
    // rather than the element that took its place.
    doc.Delete(2);
    // Index 2 now holds the end of the table, so an index left unchanged would point at that.
    EXPECT_EQ(t->IdxValeurRepartitionQuestion(), -1);
}

TEST_F(Tableau, TheEndClosesTheTableAndDropsItsOlderName)
{
    TLDVNode doc;
    ConstruitPage(doc, "T( Q Q )T Q");
    auto* debut = ElementA<TDVDebTableau>(doc, 0);
    auto* fin = ElementA<TDVFinTableau>(doc, 3);
    EXPECT_EQ(fin->GetContainer(), debut);
    EXPECT_EQ(debut->GetObjInfoStructure()->FinContainer(), fin);
    EXPECT_EQ(debut->NbLignes(), 2);
    // The question after the end belongs to no table, so the end closes the range and is not
    // merely paired with the start.
    EXPECT_EQ(doc.GetObjetDV(4)->GetObjInfoStructure()->Tableau(), nullptr);

    // Before 2.32 the end carried its field name; it reads its type name.
    doc.SetVersion(2.31);
    auto ancien = CreateObjetDV<TDVFinTableau>(&doc);
    // The old name has to be read past, then gives way to the type name. Written again, the end
    // has no block of its own, even with the document still at 2.31.
    Relit(*ancien, AvecBlocPropre(*ancien, Octets().ansi(QStringLiteral("Fin du tableau 1")).d));
    EXPECT_EQ(ancien->Texte(), QStringLiteral("Fin de tableau"));
    EXPECT_TRUE(BlocPropre(*ancien).isEmpty());
}

TEST_F(Tableau, WhatTheTableHolds)
{
    struct Cas
    {
        const char* motif;
        bool quali;
        bool numerique;
        int lignes;
    };
    // One element of another kind is enough to make a table neither qualitative nor numeric, as in
    // the second case. The line count ignores kinds and takes each element between start and end.
    const Cas cas[] = {
        {"T( C C )T", true, false, 2},
        {"T( C X N )T", false, false, 3},
        {"T( N N )T", false, true, 2},
        {"T( X )T", false, false, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.motif);
        TLDVNode doc;
        ConstruitPage(doc, c.motif);
        auto* t = ElementA<TDVDebTableau>(doc, 0);
        QList<TObjetDV*> questions;
        EXPECT_EQ(t->IsTableauQuali(&questions), c.quali);
        // The list is filled only when the answer is yes: the C in the mixed table is not handed
        // back.
        EXPECT_EQ(questions.size(), c.quali ? 2 : 0);
        if (c.quali) {
            EXPECT_EQ(t->FirstQuali(), doc.GetObjetDV(1));
        }
        EXPECT_EQ(t->IsTableauNumerique(), c.numerique);
        EXPECT_EQ(t->NbLignes(), c.lignes);
        QList<TObjetDV*> visibles;
        t->GetElementsVisibleHTML(visibles, false);
        EXPECT_EQ(visibles.size(), c.lignes);
    }

    TLDVNode doc;
    ConstruitPage(doc, "T( C C )T T( N N )T");
    auto* curseurs = ElementA<TDVDebTableau>(doc, 0);
    EXPECT_FALSE(curseurs->IsUseCurseurHTML());
    // One question with a cursor is enough for the whole table; the second C stays without.
    ElementA<TDVQuali>(doc, 1)->FCurseur = true;
    EXPECT_TRUE(curseurs->IsUseCurseurHTML());
    auto* barres = ElementA<TDVDebTableau>(doc, 4);
    EXPECT_FALSE(barres->IsUseBarreDefilementHTML());
    // Index 6 is the second question of its table, so the search must go beyond the first one, at
    // 5.
    ElementA<TDVQuanti>(doc, 6)->FBarre = true;
    EXPECT_TRUE(barres->IsUseBarreDefilementHTML());
}
