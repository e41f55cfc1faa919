/*
 * Pins down how TOptionDocVultar sets its defaults, streams itself and handles its cards,
 * templates and page drawings. A saved record is an Int32 version, an Int32 block length, a block
 * holding the base levels plus a length-prefixed sub-block of the entries, then a trailer
 * repeating entries 1 to 120. Octets builds the expected bytes by hand, while Sauve and Charge
 * pass options through a memory stream. Tests then compare bytes, cut or alter them at computed
 * offsets and load the result. The fixture registers the streamable classes before any of this
 * runs.
 */
#include "entry/options/toptiondocvultar.h"

#include "base/streamio.h"
#include "paper/layout/registerpaperlayout.h"
#include "platform/tmemorystream.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tmfparametres.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/tdvsautdepage.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Little-endian bytes written field by field, independent of the writer.
class Octets
{
public:
    // The cast to quint32 before shifting keeps negative values well defined: I(100) gives 64 00
    // 00 00 and I(-1) gives four FF bytes.
    Octets& I(qint32 v)
    {
        for (int k = 0; k < 4; ++k)
            b.append(static_cast<char>((static_cast<quint32>(v) >> (8 * k)) & 0xFF));
        return *this;
    }
    // A boolean takes exactly one byte, 1 or 0, so one flag too many or too few in an expected
    // table shifts every entry after it.
    Octets& B(bool v)
    {
        b.append(v ? '\1' : '\0');
        return *this;
    }
    Octets& O(quint8 v)
    {
        b.append(static_cast<char>(v));
        return *this;
    }
    // The bits of the double are copied into an integer and written low byte first, without any
    // conversion of the value: 1.0 ends in F0 3F after six zero bytes.
    Octets& D(double v)
    {
        quint64 u;
        std::memcpy(&u, &v, 8);
        for (int k = 0; k < 8; ++k)
            b.append(static_cast<char>((u >> (8 * k)) & 0xFF));
        return *this;
    }
    // The length counts bytes, with no terminator: T("Age") is 03 00 00 00 followed by three
    // letters, and an empty text is four zero bytes.
    Octets& T(const QByteArray& latin)
    {
        I(static_cast<qint32>(latin.size()));
        b.append(latin);
        return *this;
    }
    Octets& Court(const QByteArray& nom)
    {
        O(static_cast<quint8>(nom.size()));
        b.append(nom);
        return *this;
    }
    // Appends bytes that already carry their own framing, such as the output of another writer or
    // a nested Octets; Bloc would put a second length in front of them.
    Octets& Brut(const QByteArray& octets)
    {
        b.append(octets);
        return *this;
    }
    // An Int32 length and the bytes.
    Octets& Bloc(const QByteArray& octets)
    {
        I(static_cast<qint32>(octets.size()));
        b.append(octets);
        return *this;
    }
    QByteArray b;
};

// Each call writes to a fresh stream, so the returned bytes are one complete record starting at
// offset 0. The tests rely on this when they find the version at 0, the block length at 4 and the
// block at 8.
QByteArray Sauve(TOptionDocVultar& o)
{
    TMemoryStream m;
    o.SaveToStream(m);
    return m.Data();
}

// Bytes left unread go unnoticed here, since the stream is dropped on return. A test that must
// prove the record was consumed to its end keeps its own stream instead.
void Charge(TOptionDocVultar& o, const QByteArray& octets)
{
    TMemoryStream m(octets);
    o.LoadFromStream(m);
}

// Registration is done once for the suite rather than per test. It has to come before any load,
// because loading recreates objects from the class names found in the stream.
class OptionVultar : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterSurveyDocumentClasses();
        RegistreClassesObjetsDV();
        RegisterPaperLayoutClasses();
        RegisterEntryOptionsClasses();
    }
};

// A drawing of a class no library of this program knows: its record frame
// and a few bytes.
TObjetFlottantGarde DessinEtranger(const QString& Classe, char Marque)
{
    // The record is 13 bytes long: an Int32 of 3, an Int32 length of 5, then the marker five
    // times. A different marker for each drawing makes a mix-up between two of them show in a
    // comparison.
    Octets r;
    r.I(3).Bloc(QByteArray(5, Marque));
    return {Classe, r.b};
}

} // namespace

// The other tests lean on these values: a setting that was not read is recognised by its still
// holding the default listed here.
TEST_F(OptionVultar, NewObjectCarriesTheTableDefaults)
{
    TOptionDocVultar o(nullptr);
    EXPECT_EQ(o.Version(), 2);
    EXPECT_EQ(o.Identificateur(), QStringLiteral("VULTAR"));
    EXPECT_EQ(o.NbLigneHistorique, 5);
    EXPECT_EQ(o.TypeDeSaisie, 1);
    EXPECT_DOUBLE_EQ(o.FacteurImage, 1.0);
    EXPECT_EQ(o.FichierImageCase, TOptionDocVultar::FichierCarre());
    EXPECT_EQ(o.TypeETexte, TTypeExport::TeSans);
    EXPECT_EQ(o.FichierETexte, QStringLiteral("{@CheminEtude}{@NomEtude}.txt"));
    EXPECT_EQ(o.DelimiteurETexte, QStringLiteral("\""));
    EXPECT_EQ(o.OptionsOMR().FormeCoches(), TFormeCoches::fcImage);
    EXPECT_EQ(o.ColorPostIt, 0x00FFFF);
    EXPECT_EQ(o.ColorTheme2, 0xC0C0C0);
    EXPECT_EQ(o.PoliceTheme2, TFont(QStringLiteral("Arial"), 11, {}, 0xFFFFFF));
    EXPECT_EQ(o.PoliceTitre, TFont(QStringLiteral("Arial"), 16, TFontStyle::fsBold, 0));
    EXPECT_EQ(o.IndividuRepris, -1);
    EXPECT_EQ(o.QuestionRepris, -1);
    EXPECT_EQ(o.LeModeleParDefaut, QStringLiteral("Bulle"));
}

TEST_F(OptionVultar, TheContainerRecreatesTheClassByName)
{
    TMFParametres conteneur(nullptr);
    // Held through the base type because that is the pointer type the container's Add takes, hence
    // the cast back on the next line to reach the entry setting.
    std::unique_ptr<TOptionDocGen> o = New<TOptionDocVultar>(&conteneur);
    static_cast<TOptionDocVultar*>(o.get())->TypeDeSaisie = 3;
    conteneur.Add(o, QStringLiteral("VULTAR"));
    // A record after the options: read only if the trailer was consumed whole.
    std::unique_ptr<TOptionDocGen> suivant = New<TOptionDocOMR>(&conteneur);
    static_cast<TOptionDocOMR*>(suivant.get())->SetTitreDocument(QStringLiteral("Papier"));
    conteneur.Add(suivant, QStringLiteral("OMR"));
    TMemoryStream m;
    conteneur.SaveToStream(m);
    TMFParametres relu(nullptr);
    m.SetPosition(0);
    relu.LoadFromStream(m);
    // The cast gives null unless the container rebuilt the object in its derived class, so finding
    // the identifier alone is not enough to pass.
    auto* lu = dynamic_cast<TOptionDocVultar*>(relu.GetParIdentificateur(QStringLiteral("VULTAR")));
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->TypeDeSaisie, 3);
    auto* papier = dynamic_cast<TOptionDocOMR*>(relu.GetParIdentificateur(QStringLiteral("OMR")));
    ASSERT_NE(papier, nullptr);
    EXPECT_EQ(papier->TitreDocument(), QStringLiteral("Papier"));
}

// Only a few fields are moved off their defaults, one for each kind of content (list, text,
// number, card, template), and the rest of the table spells out the defaults. Adding, removing or
// reordering an entry in the writer must therefore be mirrored here, and also in the trailer if it
// falls within entries 1 to 120.
TEST_F(OptionVultar, RecordMatchesTheEntryTableByteForByte)
{
    TOptionDocVultar o(nullptr);
    o.SMEPVultar.ListeSMEP = {QStringLiteral("[P1]")};
    o.TypeDeSaisie = 4;
    o.RetourMailTitre = QStringLiteral("Merci");
    o.FichierImageCase = QStringLiteral("case.bmp");
    o.SeparateurETexte = QStringLiteral("#32");
    o.LesQuestionsReprises.Add(7);
    auto fiche = std::make_unique<TLaFicheSignaletique>();
    fiche->Position = 2;
    fiche->QuestionAffiche.Add(3);
    fiche->Titre = QStringLiteral("Carte");
    fiche->LesTitreQuestion.append(QStringLiteral("Age"));
    o.ListeFicheSignaletique.Add(std::move(fiche));
    auto modele = std::make_unique<TVUL_ModeleQuest>();
    modele->Nom = QStringLiteral("Bleu");
    modele->CoulFondQuest = 0xFF0000;
    o.LiModeleQuest.Add(std::move(modele));

    // The base levels and the page-break element have writers of their own.
    TOptionDocOMR base(nullptr);
    base.Init();
    base.SetIdentificateur(QStringLiteral("VULTAR"));
    // A new entry document starts with image check boxes, so the plain base object has to be set
    // the same way or its bytes would differ inside the block.
    base.OptionsOMR().SetFormeCoches(TFormeCoches::fcImage);
    TMemoryStream baseFlux;
    base.SaveStream(baseFlux);
    TMemoryStream sautFlux;
    // Taken from the very element being saved, not from a new one, because each page-break element
    // carries an identity of its own that would not match.
    o.SautPageAuto->SaveToStream(sautFlux);

    // Fonts are stored as text: colour in decimal, name, size, then four style digits, the first
    // being bold. White, 0xFFFFFF, therefore appears as 16777215, and the bold 16-point title as
    // "0,Arial,16,1000".
    const QByteArray arial11 = "0,Arial,11,0000";
    const QByteArray arial11Blanc = "16777215,Arial,11,0000";
    Octets e; // entries 1 to 120
    Octets smep;
    smep.I(0).Bloc("[P1]\r\n");
    e.Brut(smep.b).I(100).I(300).B(false).B(true).I(0x808080).T("").B(false).B(false).I(100);
    e.B(false).B(false).B(false).B(true).B(false).B(false);
    e.I(1500).I(1500).I(1500).I(1500).I(600).I(600);
    for (int k = 0; k < 6; ++k)
        e.I(0);
    e.I(21000).I(29700).O(1).T("A4").I(500).I(500).I(500).I(500);
    e.B(false).I(0).B(true).I(1).B(true).T("").T("").B(true).B(true);
    e.T("0,Arial,16,1000").T("0,Arial,11,0100").T("0,Arial,11,0100");
    for (bool v : {false, false, false, false, false, true, true, true, true, true, true, true, true, true,
                   true, true, false, false, false})
        e.B(v);
    e.I(0x00FFFF).I(0xFFFFFF).I(0xC0C0C0).T(arial11).T(arial11Blanc);
    for (const char* t : {"", "", "", "", "", "Merci", "", "", "", ""})
        e.T(t);
    e.I(-1).I(-1).T("0,Arial,11,1000").T("0,Arial,10,0000").I(0).I(0).D(1.0);
    e.I(0); // page drawings
    Octets carte;
    // In order: position 2, one displayed question, number 3, the title, two zeros, then one
    // question title. That makes 40 bytes, and 48 once the leading zero and the length are put in
    // front.
    carte.I(2).I(1).I(3).T("Carte").I(0).I(0).I(1).T("Age");
    Octets carteRec;
    carteRec.I(0).Bloc(carte.b);
    e.I(1).Brut(carteRec.b);
    e.T("").B(true).I(1).I(0).I(0).B(false).I(0);
    for (bool v : {false, true, false, false, false, false, false, false, false, false, false, true})
        e.B(v);
    e.T("Bulle").B(true).I(4).B(true).I(5).B(false).B(false).B(false).T("").T("");

    Octets fin; // entries 121 to 157
    fin.T("").B(false).B(true).B(false).B(false).I(1).I(7).B(true).B(true).I(0).T("case.bmp");
    fin.T("16777215,Arial,16,1000").T("16777215,Arial,12,0000").B(true).Brut(sautFlux.Data());
    fin.T("16777215,Arial,17,1000").I(0).B(true).I(0).I(30).T("16777215,Arial,12,0000").I(0).B(true).B(false);
    fin.I(0); // background objects
    // The template sits inside nested lengths: its fields take 89 bytes, the inner block 93 with
    // its length, the record 101 with a zero and a second length, and the list 105 with its count.
    // A change to one template field alters all of these lengths.
    Octets sousModele;
    sousModele.T("Bleu")
        .I(0xFFFFFF)
        .I(0xFF0000)
        .T("0,Arial,10,0000")
        .T("0,Arial,10,0000")
        .I(0)
        .I(0)
        .I(0)
        .I(0);
    sousModele.T("0,Arial,10,0000");
    Octets modeleBloc;
    modeleBloc.Bloc(sousModele.b);
    Octets modeleRec;
    modeleRec.I(0).Bloc(modeleBloc.b);
    Octets liste;
    liste.I(1).Brut(modeleRec.b);
    fin.I(0).Bloc(liste.b);
    fin.B(false).B(true).B(false).B(false).T("\xA4").T("").T("#32").T("\"").I(0);
    fin.T("{@CheminEtude}{@NomEtude}.txt").I(4).I(0).B(true);

    Octets bloc;
    bloc.Brut(baseFlux.Data()).Bloc(e.b + fin.b);
    Octets attendu;
    // The entries of e appear twice, in the sub-block and again as the trailer, whereas those of
    // fin exist only in the sub-block. The frame's length covers the block but not the trailer.
    attendu.I(2).Bloc(bloc.b).Brut(e.b);

    // Compared as hex so that a failure prints readable bytes, zeros included.
    EXPECT_EQ(Sauve(o).toHex(), attendu.b.toHex());
}

TEST_F(OptionVultar, SaveThenLoadGivesBackTheSettingsButTrimmedTexts)
{
    TOptionDocVultar o(nullptr);
    o.TypeDeSaisie = 2;
    o.PositionInformation = 3;
    o.FacteurImage = 1.75;
    o.OrientationPage = 2;
    o.TypeCalcul = TTypeCalculMultiple::tpMoyenne;
    o.AlignementConclusion = TAlignementTexte::taCenter;
    o.PoliceTheme1 = TFont(QStringLiteral("Verdana"), 9, TFontStyle::fsUnderline, 0x123456);
    o.EnteteCentre = {QStringLiteral("Haut"), QStringLiteral("Bas")};
    // Written as the characters #32, this text has no blank for the load to trim, so it comes back
    // as it was, unlike the default separator checked below.
    o.CaracNonRepETexte = QStringLiteral("#32");
    o.SMEPVultar.ListeSMEP = {QStringLiteral("[ECRAN1]"), QStringLiteral("Q1=Edit,10,10")};
    o.LesQuestionsReprises.Add(4);
    o.LesQuestionsReprises.Add(9);
    // Flipped from its current value rather than set to a fixed one, so that a load leaving the
    // default in place cannot pass.
    o.SautPageAuto->SetBtnPrecedent(!o.SautPageAuto->BtnPrecedent());
    const QByteArray premier = Sauve(o);

    TOptionDocVultar lu(nullptr);
    Charge(lu, premier);
    EXPECT_EQ(lu.TypeDeSaisie, 2);
    EXPECT_EQ(lu.PositionInformation, 3);
    EXPECT_DOUBLE_EQ(lu.FacteurImage, 1.75);
    EXPECT_EQ(lu.OrientationPage, 2);
    EXPECT_EQ(lu.TypeCalcul, TTypeCalculMultiple::tpMoyenne);
    EXPECT_EQ(lu.AlignementConclusion, TAlignementTexte::taCenter);
    EXPECT_EQ(lu.PoliceTheme1, o.PoliceTheme1);
    EXPECT_EQ(lu.EnteteCentre, o.EnteteCentre);
    EXPECT_EQ(lu.SMEPVultar.ListeSMEP, o.SMEPVultar.ListeSMEP);
    EXPECT_EQ(lu.LesQuestionsReprises.Count(), 2);
    EXPECT_EQ(lu.SautPageAuto->BtnPrecedent(), o.SautPageAuto->BtnPrecedent());
    EXPECT_EQ(lu.CaracNonRepETexte, QStringLiteral("#32"));
    // A blank is trimmed away on the way.
    EXPECT_EQ(lu.SeparateurETexte, QString());
    // Putting the blank back by hand removes the one expected difference; the second save must
    // then equal the first byte for byte, which also covers the settings not compared one by one
    // above.
    lu.SeparateurETexte = QStringLiteral(" ");
    EXPECT_EQ(Sauve(lu), premier);
}

// The version 1 record is built from the base levels alone, with no sub-block, followed by a
// trailer cut from a version 2 save. Entry 113 is within the trailer's 120 entries and is read;
// entries 123 and 157 are beyond them, so both flags come back as their default, true.
TEST_F(OptionVultar, VersionOneTakesItsValuesFromTheTrailerAlone)
{
    TOptionDocVultar o(nullptr);
    o.TypeDeSaisie = 4;           // entry 113
    o.AudioQuestion = false;      // entry 123
    o.RecapSaisieEnTexte = false; // entry 157
    const QByteArray complet = Sauve(o);
    TMemoryStream entete(complet.left(8));
    // Read only to step over the version, so that the next read returns the block length.
    StreamReadInt32(entete);
    const qint32 longueur = StreamReadInt32(entete);
    const QByteArray trailer = complet.mid(8 + longueur);

    TOptionDocOMR base(nullptr);
    base.Init();
    base.SetIdentificateur(QStringLiteral("VULTAR"));
    TMemoryStream baseFlux;
    base.SaveStream(baseFlux);
    Octets v1;
    v1.I(1).Bloc(baseFlux.Data());

    TOptionDocVultar lu(nullptr);
    Charge(lu, v1.b + trailer);
    EXPECT_EQ(lu.TypeDeSaisie, 4);
    EXPECT_TRUE(lu.AudioQuestion);
    EXPECT_TRUE(lu.RecapSaisieEnTexte);

    // A trailer cut after its first entries leaves the rest at the defaults.
    TOptionDocVultar coupe(nullptr);
    // A third of the trailer ends before entry 113, so the entry mode stays at 1 although the
    // source held 4. The load must accept the early end without throwing.
    Charge(coupe, v1.b + trailer.left(trailer.size() / 3));
    EXPECT_EQ(coupe.TypeDeSaisie, 1);
}

TEST_F(OptionVultar, SubBlockCutShortKeepsTheDefaultsOfTheMissingEntries)
{
    TOptionDocVultar o(nullptr);
    o.MargeTitreHaut = 42;   // entry 2, early
    o.NbLigneHistorique = 9; // entry 115, late
    const QByteArray complet = Sauve(o);
    TMemoryStream entete(complet.left(8));
    StreamReadInt32(entete);
    const qint32 longueur = StreamReadInt32(entete);
    TOptionDocOMR base(nullptr);
    base.Init();
    base.SetIdentificateur(QStringLiteral("VULTAR"));
    TMemoryStream baseFlux;
    base.SaveStream(baseFlux);
    // Skips the version, the block length and the base levels, landing on the sub-block's own
    // length. The extra 4 on the next line steps over that length to the first entry.
    const int debutSous = 8 + static_cast<int>(baseFlux.Size());
    const QByteArray sous = complet.mid(debutSous + 4, longueur - baseFlux.Size() - 4);

    // The sub-block's length still claims every entry; the frame holds 60 bytes.
    Octets bloc;
    // With an empty screen list the first entry takes 8 bytes, so entry 2 lies at offsets 8 to 11,
    // well within the 60 kept, while entry 115 is far past them. The record is also given no
    // trailer, which could otherwise supply the late value.
    bloc.Brut(baseFlux.Data()).I(static_cast<qint32>(sous.size())).Brut(sous.left(60));
    Octets rec;
    rec.I(2).Bloc(bloc.b);
    TOptionDocVultar lu(nullptr);
    Charge(lu, rec.b);
    EXPECT_EQ(lu.MargeTitreHaut, 42);
    EXPECT_EQ(lu.NbLigneHistorique, 5);
}

// Three objects are needed to show the order: A, B, C comes back as C, B, A, each with its content
// intact. Code that loads and saves again must expect the order to change.
TEST_F(OptionVultar, BackgroundObjectsComeBackReversed)
{
    TOptionDocVultar o(nullptr);
    o.LiObjFond = {DessinEtranger(QStringLiteral("TFlottantA"), 'a'),
                   DessinEtranger(QStringLiteral("TFlottantB"), 'b'),
                   DessinEtranger(QStringLiteral("TFlottantC"), 'c')};
    TOptionDocVultar lu(nullptr);
    Charge(lu, Sauve(o));
    ASSERT_EQ(lu.LiObjFond.size(), 3);
    EXPECT_EQ(lu.LiObjFond[0].NomClasse, QStringLiteral("TFlottantC"));
    EXPECT_EQ(lu.LiObjFond[2], o.LiObjFond[0]);
}

TEST_F(OptionVultar, DrawingsOfUnknownClassesAreCarriedWithoutShiftingWhatFollows)
{
    // Drawings are placed both in the entries repeated by the trailer and in the later background
    // list, each followed by something recognisable. A drawing read one byte too long or too short
    // would spoil the card, the template or the marker behind it.
    TOptionDocVultar o(nullptr);
    o.AjouterObjFlottant(2, DessinEtranger(QStringLiteral("TFlottantInconnu"), 'x'));
    o.AjouterObjFlottant(5, DessinEtranger(QStringLiteral("TAutreDessin"), 'y'));
    // One object only: the list comes back reversed, so with two or more neither the list nor the
    // second save could equal the original.
    o.LiObjFond = {DessinEtranger(QStringLiteral("TFondInconnu"), 'z')};
    auto fiche = std::make_unique<TLaFicheSignaletique>();
    fiche->Titre = QStringLiteral("Apres"); // entry 91, right after the drawings
    o.ListeFicheSignaletique.Add(std::move(fiche));
    o.LiModeleQuest.AddCopie(std::make_unique<TVUL_ModeleQuest>().get(),
                             QStringLiteral("Suivant")); // after 144
    TMemoryStream flux;
    o.SaveToStream(flux);
    StreamWriteInt32(flux, 0x5A5A5A5A); // the next record of the container

    TOptionDocVultar lu(nullptr);
    flux.SetPosition(0);
    lu.LoadFromStream(flux);
    // Reading the marker right after the load proves that the trailer was consumed to its last
    // byte and no further.
    EXPECT_EQ(StreamReadInt32(flux), 0x5A5A5A5A);
    EXPECT_TRUE(flux.AtEnd());
    EXPECT_EQ(lu.LesObjetsGraphiques(), o.LesObjetsGraphiques());
    EXPECT_EQ(lu.ObjetFlottantDansPage(5).size(), 1);
    ASSERT_EQ(lu.NbFiches(), 1); // block and trailer carry the same card
    EXPECT_EQ(lu.VoirFiche(0, false)->Titre, QStringLiteral("Apres"));
    ASSERT_EQ(lu.LiModeleQuest.Count(), 1);
    EXPECT_EQ(lu.LiModeleQuest.Items(0)->Nom, QStringLiteral("Suivant"));
    EXPECT_EQ(lu.LiObjFond, o.LiObjFond);
    EXPECT_EQ(Sauve(lu), Sauve(o));
}

TEST_F(OptionVultar, PageBreakUnderAnotherClassNameIsNotRead)
{
    TOptionDocVultar o(nullptr);
    const bool defaut = o.SautPageAuto->BtnPrecedent();
    o.SautPageAuto->SetBtnPrecedent(!defaut);
    o.AvanceAutoPage = true; // entry 143, after the page break
    QByteArray octets = Sauve(o);
    // The leading 0x0d is the length of the class name, 13 letters. The page break is past entry
    // 120, so it occurs in the sub-block only and the trailer holds no second copy to read.
    const qsizetype ou = octets.indexOf("\x0dTDVSautDePage");
    ASSERT_GE(ou, 0);
    // Same size as the bytes it replaces, 14, so every enclosing length stays right and only the
    // class name fails to match. The flag stored after the page break then shows that the unknown
    // element was stepped over in full.
    octets.replace(ou, 14, "\x0dTDVSautDePagX");
    TOptionDocVultar lu(nullptr);
    Charge(lu, octets);
    EXPECT_EQ(lu.SautPageAuto->BtnPrecedent(), defaut);
    EXPECT_TRUE(lu.AvanceAutoPage);
}

TEST_F(OptionVultar, CardsAreCopiedInAndOut)
{
    TOptionDocVultar o(nullptr);
    auto* fiche = new TLaFicheSignaletique;
    fiche->Titre = QStringLiteral("Foyer");
    o.AjouterUneFiche(fiche, true);
    ASSERT_EQ(o.NbFiches(), 1);
    // An index past the last card gives null rather than throwing, so callers have to test the
    // result.
    EXPECT_EQ(o.VoirFiche(1, false), nullptr);
    // With true the caller receives a separate card and must delete it, hence the unique_ptr; with
    // false the pointer is to the card the options keep and must not be deleted.
    std::unique_ptr<TLaFicheSignaletique> copie(o.VoirFiche(0, true));
    EXPECT_NE(copie.get(), o.VoirFiche(0, false));
    EXPECT_EQ(copie->Titre, QStringLiteral("Foyer"));
}

TEST_F(OptionVultar, TemplateLoadTakesThePageLayoutAndFirstStyle)
{
    QTemporaryDir dir;
    const QString fichier = dir.filePath(QStringLiteral("modele.mod"));
    TOptionDocVultar modele(nullptr);
    modele.MargeHautPage = 2000;
    modele.FormatPage = QStringLiteral("A5");
    modele.NombreDeColonne = 2;
    modele.TypeDeSaisie = 0; // not a page setting
    // The temporary template is destroyed at the end of this statement, so the list has to hold a
    // copy; the colour is then set on that copy through Items(0).
    modele.LiModeleQuest.AddCopie(std::make_unique<TVUL_ModeleQuest>().get(), QStringLiteral("Gris"));
    modele.LiModeleQuest.Items(0)->CoulFondRep = 0x333333;
    modele.SauvegarderModele(fichier);

    TOptionDocVultar o(nullptr);
    ASSERT_TRUE(o.ChargerModele(fichier));
    EXPECT_EQ(o.MargeHautPage, 2000);
    EXPECT_EQ(o.FormatPage, QStringLiteral("A5"));
    EXPECT_EQ(o.NombreDeColonne, 2);
    EXPECT_EQ(o.TypeDeSaisie, 1);
    ASSERT_EQ(o.LiModeleQuest.Count(), 1);
    EXPECT_EQ(o.LiModeleQuest.Items(0)->Nom, QStringLiteral("Gris"));
    EXPECT_EQ(o.LiModeleQuest.Items(0)->CoulFondRep, 0x333333);

    // A damaged or missing file changes nothing and says so.
    const QString abime = dir.filePath(QStringLiteral("abime.mod"));
    QFile f(abime);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given explicitly because the literal contains zero bytes. It holds version 2,
    // a block length of 10 and only 3 bytes of block.
    f.write(QByteArray("\x02\0\0\0\x0a\0\0\0abc", 11)); // a block cut short
    f.close();
    TOptionDocVultar autre(nullptr);
    EXPECT_FALSE(autre.ChargerModele(abime));
    EXPECT_FALSE(autre.ChargerModele(dir.filePath(QStringLiteral("absent.mod"))));
    EXPECT_EQ(autre.MargeHautPage, 1500);
}

// The count goes from 4 to 2 when page 2 loses both its drawings, to 1 when page 3 goes, then to 0
// with the call for page 0.
TEST_F(OptionVultar, PageDrawingsByPage)
{
    TOptionDocVultar o(nullptr);
    for (qint32 page : {1, 2, 2, 3})
        o.AjouterObjFlottant(page, DessinEtranger(QStringLiteral("TDessin%1").arg(page), 'p'));
    EXPECT_EQ(o.ObjetFlottantDansPage(2).size(), 2);
    o.EnleveObjGraphiqueDePage(2);
    EXPECT_EQ(o.LesObjetsGraphiques().size(), 2);
    o.SupprimerObjFlottantPage(3);
    ASSERT_EQ(o.LesObjetsGraphiques().size(), 1);
    EXPECT_EQ(o.LesObjetsGraphiques()[0].Page, 1);
    o.SupprimerObjFlottantPage(0); // below 1: every page
    EXPECT_TRUE(o.LesObjetsGraphiques().isEmpty());
}

namespace {

// The data file a resume point was left for follows the last entry older
// programs read, inside the options' sub-block, and only when there is
// one: a document without it keeps its bytes; with it, older programs read
// every entry where it was (the sub-block's length covers the text), and
// the text comes back.
TEST_F(OptionVultar, TheResumePointsDataFileFollowsTheLastEntryOnlyWhenSet)
{
    // One object (its page-break element carries an identity of its own).
    TOptionDocVultar o(nullptr);
    o.IndividuRepris = 2;
    o.QuestionRepris = 5;
    const QByteArray octetsSans = Sauve(o);
    o.FichierRepris = QStringLiteral("2;5;ETUDE.S001");
    const QByteArray octetsAvec = Sauve(o);

    // The text adds 18 bytes, 4 of length and 14 of characters. The size check also shows that it
    // is written once, in the sub-block, and not repeated in the trailer.
    const QByteArray texte = Octets().T("2;5;ETUDE.S001").b;
    ASSERT_EQ(octetsAvec.size(), octetsSans.size() + texte.size());
    // Last in the frame's block; taken out, the bytes are those without it
    // but for the frame's and the sub-block's lengths, which count it.
    const auto entier = [](const QByteArray& b, qsizetype p) {
        // Each char goes through quint8 first; otherwise a byte of 0x80 or more would be
        // sign-extended and spoil the higher bytes of the length.
        return qint32(quint32(quint8(b[p])) | quint32(quint8(b[p + 1])) << 8 |
                      quint32(quint8(b[p + 2])) << 16 | quint32(quint8(b[p + 3])) << 24);
    };
    const qint32 bloc = entier(octetsAvec, 4);
    EXPECT_EQ(bloc, entier(octetsSans, 4) + texte.size());
    EXPECT_EQ(octetsAvec.mid(8 + bloc - texte.size(), texte.size()), texte);
    // The block starts at offset 8, so its last byte precedes 8 + bloc, and the text fills the 18
    // bytes before that point.
    QByteArray sansTexte = octetsAvec;
    sansTexte.remove(8 + bloc - texte.size(), texte.size());
    int ecarts = 0;
    for (qsizetype i = 0; i < octetsSans.size(); ++i)
        ecarts += sansTexte[i] != octetsSans[i];
    EXPECT_GT(ecarts, 0);
    // Two Int32 lengths may differ, at most 4 bytes each, hence 8. At least one byte must differ,
    // since both lengths grew by 18.
    EXPECT_LE(ecarts, 8);

    TOptionDocVultar lu(nullptr);
    Charge(lu, octetsAvec);
    EXPECT_EQ(lu.FichierRepris, QStringLiteral("2;5;ETUDE.S001"));
    EXPECT_EQ(lu.IndividuRepris, 2);
    EXPECT_EQ(lu.QuestionRepris, 5);
    EXPECT_EQ(Sauve(lu), octetsAvec);
    TOptionDocVultar ancien(nullptr);
    Charge(ancien, octetsSans);
    EXPECT_TRUE(ancien.FichierRepris.isEmpty());
    EXPECT_EQ(Sauve(ancien), octetsSans);
}

} // namespace
