/*
 * Checks the byte block that holds the document options: a run of numbered rows, written in order
 * with no row numbers of their own, so a reader depends on order and on the version set
 * beforehand. Expected bytes are built by hand with small helpers, given to fresh options through
 * LitBloc, and compared with what Bloc writes back. The fixture's table gives a distinct value and
 * a default for the rows of the current layout; a second table builds the layout older than 1.1.
 * Tests then cut, alter or wrap these bytes to pin down defaults, conversions, file handling and
 * read errors. Nested records are written by their own objects, so their inner layout is not
 * checked here.
 */
#include "base/fontfunctions.h"
#include "base/tobjlangue.h"
#include "base/trd_dv_ltag.h"
#include "base/trd_dv_tagitem.h"
#include "documentessai.h"
#include "fluxessai.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "support/golden.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/tdvcalleventcalcul.h"
#include "survey/document/tdvinfomodelecss.h"
#include "survey/document/tdvpagequestcalcul.h"
#include "survey/document/tinfoconteneuriframe.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tlctrlquestrep.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/tlpaireitems.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/tparambarreprogression.h"
#include "survey/document/trenvoimail.h"
#include "survey/model/octets.h"
#include "survey/model/tdvhtmlproperties.h"
#include "survey/model/tdvparamgoogleanalytics.h"
#include "survey/model/tdvreglecalculscore.h"
#include "survey/model/tlistactioncompagnon.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

using enum TTActBarreNavig;

// One row of the block: its number in the row table, its bytes with a value
// that differs from the defaults, and the bytes new options write for it
// (or what an absent row reads as).
struct Ligne
{
    int no;
    QByteArray plein;
    QByteArray defaut;
};

// Gives the stored form of a font: its text, such as "255,Arial,12,1010", put as Latin-1 into the
// short string form. It supplies the expected defaults from the fonts of new options, so the table
// need not repeat them.
QByteArray Police(const TFont& police)
{
    return Octets().court(PoliceVersTexte(police).toLatin1()).d;
}

// Short string form, distinct from the one Ansi builds. Font rows use it, except row 91 which
// stores its font text through Ansi, and so do the two captions in rows 10 and 11 of old blocks.
QByteArray Court(const char* texte)
{
    return Octets().court(texte).d;
}

QByteArray Ansi(const QString& texte)
{
    return Octets().ansi(texte).d;
}

// Wide text form. In the current layout rows 1 and 76, the title and the exclusion text, use it;
// blocks older than 1.1 hold the same two rows as ANSI, which is why the version must be known
// before reading.
QByteArray Large(const QString& texte)
{
    return Octets().u16(texte).d;
}

QByteArray Entier(qint32 v)
{
    return Octets().i32(v).d;
}

QByteArray Bool(bool v)
{
    return Octets().b(v).d;
}

QByteArray Octet(quint8 v)
{
    return Octets().u8(v).d;
}

// A counted list: the number of items as a 32-bit integer, then the items. Entiers({4, 5}) gives
// 2, 4, 5; an empty list still writes its count of 0, so the row is never without bytes.
QByteArray Entiers(std::initializer_list<qint32> valeurs)
{
    Octets o;
    o.i32(static_cast<qint32>(valeurs.size()));
    for (qint32 v : valeurs)
        o.i32(v);
    return o.d;
}

// Same shape as Entiers, with ANSI texts after the count: Textes({"NOM", "PRENOM"}) writes 2 and
// then the two texts.
QByteArray Textes(std::initializer_list<const char*> valeurs)
{
    Octets o;
    o.i32(static_cast<qint32>(valeurs.size()));
    for (const char* v : valeurs)
        o.ansi(QString::fromLatin1(v));
    return o.d;
}

// Joins the rows in table order, taking the distinct value for the first `coupe` rows and the
// default for the rest. `coupe` is a position in the vector, not a row number: 0 gives only
// defaults, and 161 gives only distinct values for the full table.
QByteArray Concat(const std::vector<Ligne>& lignes, int coupe)
{
    QByteArray octets;
    for (int i = 0; i < static_cast<int>(lignes.size()); ++i)
        octets += i < coupe ? lignes[i].plein : lignes[i].defaut;
    return octets;
}

// The arguments arrive as read then expected, and are handed to BytesEqual the other way round.
// The check is not fatal, so a loop goes on after a mismatch; the reported line is the one in
// here, hence the SCOPED_TRACE in callers that loop.
void ExpectSameBytes(const QByteArray& lu, const QByteArray& attendu)
{
    EXPECT_TRUE(BytesEqual(attendu, lu));
}

// Writes the bare rows, without the version and length that _SaveToStream puts in front of them.
QByteArray Bloc(TOptionDoc& options)
{
    TMemoryStream flux;
    options._SaveStream(flux);
    return flux.Data();
}

void LitBloc(TOptionDoc& options, const QByteArray& octets, double version = 1.6)
{
    TMemoryStream flux(octets);
    options.SetVersion(version);
    options._LoadStream(flux);
}

// Gives each test its own temporary folder, used as the base folder of documents, with an existing
// template file in it. Tests that need files create them there, so nothing is left behind once the
// fixture is destroyed.
class OptionDocFlux : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so no test works with a missing
    // folder or template.
    void SetUp() override
    {
        RegisterElementsEssai();
        ASSERT_TRUE(dossier.isValid());
        SetDossierBaseDocument(dossier.path());
        // The template has to exist on disk, though empty: reading row 50 drops a template that is
        // not there, and the full block would then not be written back identical.
        modele = dossier.filePath(QStringLiteral("modele.htm"));
        QFile f(modele);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The base folder is set through a free function and would outlast the fixture, so it is reset
    // before the temporary folder disappears; otherwise later tests would start with a path to a
    // deleted folder.
    void TearDown() override { SetDossierBaseDocument(QString()); }

    // Every row of the current layout, with the nested records written by
    // their own objects holding something other than their defaults.
    std::vector<Ligne> Lignes()
    {
        // Left untouched: it supplies the default bytes of fonts and nested records, while `s`
        // below supplies the distinct ones. Changing `neuf` would alter what the tests expect from
        // absent rows.
        TOptionDoc neuf;
        TOptionDoc s;
        // The list takes ownership through the move, so the address has to be set before Add;
        // `renvoi` is null afterwards.
        auto renvoi = std::make_unique<TRenvoiMail>();
        renvoi->Adresse = QStringLiteral("enquete@exemple.fr");
        s.RenvoiMail().Add(std::move(renvoi));
        s.LstAffCond().SetTypeOperateur(TAffCondOperateur::tafcET);
        s.Langues().AddLangue(QStringLiteral("ENG"));
        s.TitreTrad().AddLangueEtMessage(QStringLiteral("ENG"), QStringLiteral("Title"));
        s.MessageExclusionTxtTrad().AddLangueEtMessage(QStringLiteral("DEU"), QStringLiteral("Gesperrt"));
        // Captions live inside the button list, so this change shows up in row 88 and is later
        // read back through CaptionSend.
        s.LstBouton().SetCaptionAction(tabEnvoyer, QStringLiteral("Valider"));
        s.BarreProgressionAuto().WidthBarre = 321;
        auto action = New<TActionCompagnon>();
        action->Discours = QStringLiteral("Bonjour");
        s.ActionsCompagnon().Add(std::move(action));
        s.InfoFichierHTMLConteneur().Height = 12;
        s.RegleCalculScoreDefaut().Titre = QStringLiteral("Règle");
        s.Profils().Add();
        s.HTMLProperties().SetWidth(640);
        s.PaireItems().Condition().ValSource = QStringLiteral("3");
        s.CalculQuestPage().IsDefault = false;
        s.ModeleCSSCustomized().FichierModeleHTML = QStringLiteral("css.htm");
        // The event calculations, the tags and the analytics settings are reached through
        // pointers. Rows 156, 168 and 171 store them as a flag followed by the record when the
        // flag is true; their default is the false flag alone.
        s.CallEventCalcul()->Add(New<TDVCallEventCalculItem>());
        s.Tags()->Add()->SetCategorie(QStringLiteral("Thème"));
        s.GoogleAnalytics()->UACode = QStringLiteral("UA-1");

        // Filled apart from `s` and written directly as row 56, with one page whose number is 2.
        TListPageLiaison liaisons;
        TLLiaisonQuest* page = liaisons.Add();
        page->Nopage = 2;

        // Font texts are spelled out here instead of being produced by PoliceVersTexte, so the
        // comparison also covers how a font is parsed and formatted again.
        const auto fonte = [](const char* texte) { return Court(texte); };
        // Shared by rows 20 and 72, which fall back to the same address.
        const QString defSite = TOptionDoc::AdresseSiteDefaut();
        // Numbers jump where the current layout has no row: 10, 11, 25, 26, 35, 36, 43, 44, 52 and
        // 53 exist only in older blocks. The order of the entries is the order of the bytes, so an
        // entry must not be moved. The width matters as much as the value: Octet rows such as 87
        // take one byte where Entier rows take four. Row 146 is a flag, a count and wide texts,
        // and even its default keeps a true flag with a count of 0.
        return {
            {1, Large(QStringLiteral("Titre du document")), Large({})},
            {2, Ansi(QStringLiteral("fond.gif")), Ansi({})},
            {3, Ansi(QStringLiteral("http://retour")), Ansi({})},
            {4, Entier(0x00FF00), Entier(16777215)},
            {5, fonte("255,Arial,12,1010"), Police(neuf.PoliceQues)},
            {6, fonte("128,Courier New,9,0100"), Police(neuf.PoliceRep)},
            {7, fonte("0,Tahoma,16,0001"), Police(neuf.PoliceTitre)},
            {8, Bool(true), Bool(false)},
            {9, Entier(3), Entier(0)},
            {12, Entier(90), Entier(100)},
            {13, Entier(2), Entier(1)},
            {14, Entier(0), Entier(1)},
            {15, fonte("16711680,Georgia,8,1100"), Police(neuf.PoliceNum)},
            {16, Entier(3), Entier(2)},
            {17, Ansi(QStringLiteral("cgi-bin")), Ansi(QStringLiteral("votre_dossier"))},
            {18, Ansi(QStringLiteral("media")), Ansi(QStringLiteral("votre_dossier"))},
            {19, Ecrit(s.RenvoiMail()), Ecrit(neuf.RenvoiMail())},
            {20, Ansi(QStringLiteral("http://site.fr")), Ansi(defSite)},
            {21, Bool(true), Bool(false)},
            {22, Ansi(QStringLiteral("ftp.exemple.fr")), Ansi(TOptionDoc::AdresseFTPDefaut())},
            {23, Ansi(QStringLiteral("durand")), Ansi(QStringLiteral("Anonymous"))},
            {24, Ansi(QStringLiteral("secret")), Ansi(TOptionDoc::PassWordDefaut())},
            {27, Bool(false), Bool(true)},
            {28, Bool(true), Bool(false)},
            {29, Ansi(QStringLiteral("accueil.htm")), Ansi({})},
            {30, Ansi(QStringLiteral("fin.htm")), Ansi({})},
            {31, Entiers({4, 5}), Entiers({})},
            {32, Entiers({6}), Entiers({})},
            {33, Bool(false), Bool(true)},
            {34, Ansi(QStringLiteral("multipart/form-data")), Ansi(QStringLiteral("text/plain"))},
            {37, Bool(true), Bool(false)},
            {38, Entier(1024), Entier(800)},
            {39, Bool(true), Bool(false)},
            {40, Textes({"a.pdf", "b.doc"}), Textes({})},
            {41, Bool(true), Bool(false)},
            {42, fonte("65280,Verdana,11,0010"), Police(neuf.PoliceTitleTab)},
            {45, Bool(true), Bool(false)},
            {46, Entier(10), Entier(-1)},
            {47, Entier(11), Entier(-1)},
            {48, Entier(12), Entier(-1)},
            {49, Entier(13), Entier(-1)},
            {50, Ansi(modele), Ansi({})},
            {51, Ansi(QStringLiteral("cadre.htm")), Ansi({})},
            {54, fonte("255,Arial,7,0000"), Police(neuf.PoliceTexte)},
            {55, Entier(2), Entier(1)},
            {56, Ecrit(liaisons), Ecrit(neuf.ListPageLiaison())},
            {57, Entier(3), Entier(1)},
            {58, Entiers({7, 8, 9}), Entiers({})},
            {59, Entier(12), Entier(0)},
            {60, Entier(2), Entier(0)},
            {61, Ansi(QStringLiteral("oui")), Ansi({})},
            {62, Bool(true), Bool(false)},
            {63, Bool(true), Bool(false)},
            {64, Bool(false), Bool(true)},
            {65, Ecrit(s.LstAffCond()), Ecrit(neuf.LstAffCond())},
            {66, Ecrit(s.Langues()), Ecrit(neuf.Langues())},
            {67, Ecrit(s.TitreTrad()), Ecrit(neuf.TitreTrad())},
            {68, Ansi(QStringLiteral("puce.gif")), Ansi({})},
            {69, Ansi(QStringLiteral("pucetab.gif")), Ansi({})},
            {70, Ansi(QStringLiteral("pucedans.gif")), Ansi({})},
            {71, Bool(true), Bool(false)},
            {72, Ansi(QStringLiteral("http://web.fr")), Ansi(defSite)},
            {73, Bool(true), Bool(false)},
            {74, Entier(3), Entier(0)},
            {75, Entier(60), Entier(0)},
            {76, Large(QStringLiteral("Vous êtes exclu")), Large({})},
            {77, Ansi(QStringLiteral("exclu.htm")), Ansi({})},
            {78, Bool(false), Bool(true)},
            {79, Ansi(QStringLiteral("REGROUP")), Ansi({})},
            {80, Entier(0x123456), Entier(16777215)},
            {81, Entier(7), Entier(0)},
            {82, Bool(true), Bool(false)},
            {83, Ansi(QStringLiteral("pwd.htm")), Ansi({})},
            {84, Bool(true), Bool(false)},
            {85, Bool(true), Bool(false)},
            {86, Bool(true), Bool(false)},
            {87, Octet(2), Octet(0)},
            {88, Ecrit(s.LstBouton()), Ecrit(neuf.LstBouton())},
            {89, Bool(true), Bool(false)},
            {90, Entier(0x654321), Entier(16777215)},
            {91, Ansi(QStringLiteral("0,Tahoma,11,0010")),
             Ansi(PoliceVersTexte(neuf.PoliceBulleAideInformation))},
            {92, Bool(false), Bool(true)},
            {93, Ansi(QStringLiteral("bulle.htm")), Ansi({})},
            {94, Bool(true), Bool(false)},
            {95, Entier(15), Entier(0)},
            {96, Entier(16), Entier(0)},
            {97, Entier(300), Entier(200)},
            {98, Bool(false), Bool(true)},
            {99, Octet(4), Octet(1)},
            {100, Bool(true), Bool(false)},
            {101, Ecrit(s.BarreProgressionAuto()), Ecrit(neuf.BarreProgressionAuto())},
            {102, Bool(false), Bool(true)},
            {103, Ecrit(s.ActionsCompagnon()), Ecrit(neuf.ActionsCompagnon())},
            {104, Ansi(QStringLiteral("applet.htm")), Ansi({})},
            {105, Ansi(QStringLiteral("iso-8859-1")), Ansi(QStringLiteral("utf-8"))},
            {106, Bool(true), Bool(false)},
            {107, Ansi(QStringLiteral("p1=a.htm\r\np2=b.htm")), Ansi({})},
            {108, Bool(true), Bool(false)},
            {109, Ansi(QStringLiteral("suspendu.htm")), Ansi({})},
            {110, Bool(true), Bool(false)},
            {111, Ansi(QStringLiteral("publi.mdb")), Ansi({})},
            {112, Ansi(QStringLiteral("TABLE1")), Ansi({})},
            {113, Textes({"NOM", "PRENOM"}), Textes({})},
            {114, Bool(true), Bool(false)},
            {115, Bool(true), Bool(false)},
            {116, Bool(true), Bool(false)},
            {117, Ecrit(s.InfoFichierHTMLConteneur()), Ecrit(neuf.InfoFichierHTMLConteneur())},
            {118, Entier(0x00FF00), Entier(255)},
            {119, Ecrit(s.RegleCalculScoreDefaut()), Ecrit(neuf.RegleCalculScoreDefaut())},
            {120, Bool(false), Bool(true)},
            {121, Textes({"f1=fin1.htm"}), Textes({})},
            {122, Textes({"a1=acc1.htm", "a2=acc2.htm"}), Textes({})},
            {123, Bool(true), Bool(false)},
            {124, Large(QStringLiteral("!")), Large(QStringLiteral("*"))},
            {125, Large(QStringLiteral("C:\\img\\oblig.gif")), Large({})},
            {126, Bool(true), Bool(false)},
            {127, Entier(14), Entier(-1)},
            {128, Entier(2), Entier(-1)},
            {129, Ecrit(s.Profils()), Ecrit(neuf.Profils())},
            {130, Bool(true), Bool(false)},
            {131, Ecrit(s.MessageExclusionTxtTrad()), Ecrit(neuf.MessageExclusionTxtTrad())},
            {132, Bool(true), Bool(false)},
            {133, Large(QStringLiteral("CLEF")), Large({})},
            {134, Bool(true), Bool(false)},
            {135, Bool(true), Bool(false)},
            // Absent, the options of no file read a pop-up calendar.
            {136, Bool(true), Bool(true)},
            {137, Bool(true), Bool(false)},
            {138, Ecrit(s.HTMLProperties()), Ecrit(neuf.HTMLProperties())},
            {139, Ecrit(s.PaireItems()), Ecrit(neuf.PaireItems())},
            {140, Bool(true), Bool(false)},
            {141, Large(QStringLiteral("uc.gif")), Large({})},
            {142, Large(QStringLiteral("ue.gif")), Large({})},
            {143, Large(QStringLiteral("mc.gif")), Large({})},
            {144, Large(QStringLiteral("me.gif")), Large({})},
            {145, Large(QStringLiteral("plan.pdt")), Large({})},
            {146, Octets().b(true).i32(2).u16(QStringLiteral("A=1")).u16(QStringLiteral("B=2")).d,
             Octets().b(true).i32(0).d},
            {147, Bool(true), Bool(false)},
            {148, Bool(true), Bool(false)},
            {149, Large(QStringLiteral("ud.gif")), Large({})},
            {150, Large(QStringLiteral("md.gif")), Large({})},
            {151, Bool(true), Bool(false)},
            {152, Ecrit(s.CalculQuestPage()), Ecrit(neuf.CalculQuestPage())},
            {153, Bool(true), Bool(false)},
            {154, Entier(10), Entier(0)},
            {155, Entier(2048), Entier(1048576)},
            {156, Bool(true) + Ecrit(*s.CallEventCalcul()), Bool(false)},
            {157, Octet(1), Octet(0)},
            // Absent, the three horizontal gaps read 0.
            {158, Entier(7), Entier(0)},
            {159, Entier(8), Entier(0)},
            {160, Entier(9), Entier(0)},
            {161, Octet(0), Octet(1)},
            {162, Bool(false), Bool(true)},
            {163, Bool(true), Bool(false)},
            {164, Large(QStringLiteral("cookie.htm")), Large({})},
            {165, Bool(true), Bool(false)},
            {166, Entier(4), Entier(0)},
            {167, Ecrit(s.ModeleCSSCustomized()), Ecrit(neuf.ModeleCSSCustomized())},
            {168, Bool(true) + Ecrit(*s.Tags()), Bool(false)},
            {169, fonte("0,Calibri,20,1000"), Police(neuf.PoliceTheme)},
            {170, Bool(false), Bool(true)},
            {171, Bool(true) + Ecrit(*s.GoogleAnalytics()), Bool(false)},
        };
    }

    // The default rows before row `no`.
    QByteArray DefautsAvant(int no)
    {
        QByteArray octets;
        // Compares row numbers, not positions, and leaves out row `no` itself. DefautsAvant(136)
        // therefore ends with row 135, and the bytes a test appends next are read as row 136.
        for (const Ligne& l : Lignes())
            if (l.no < no)
                octets += l.defaut;
        return octets;
    }

    // Removes the folder and its files when the fixture is destroyed, which happens after
    // TearDown.
    QTemporaryDir dossier;
    // Full path of the template created in SetUp; it is also the distinct value of row 50.
    QString modele;
};

// Reads a block where the rows hold their distinct values and expects the same bytes back. A row
// skipped, read with the wrong width or written out of order shifts what follows and breaks the
// comparison.
TEST_F(OptionDocFlux, EveryRowReadsBackAndIsWrittenBackIdentical)
{
    const std::vector<Ligne> lignes = Lignes();
    // Guards the table itself: a row forgotten there would otherwise surface as a confusing byte
    // mismatch. The same 161 is passed to Concat below as the number of distinct rows.
    ASSERT_EQ(lignes.size(), 161u); // 171 rows less the ten of blocks older than 1.1
    const QByteArray bloc = Concat(lignes, 161);

    TOptionDoc options;
    LitBloc(options, bloc);
    ExpectSameBytes(Bloc(options), bloc);
    // A few values as the rest of the model reads them.
    EXPECT_EQ(options.TitreDocument(), QStringLiteral("Titre du document"));
    // Row 16 stores 3. Byte equality alone would not notice two values swapped on both reading and
    // writing, so these checks tie some rows to the property they must reach.
    EXPECT_EQ(options.ParamExploit(), TTypeExploitation::teJava);
    EXPECT_EQ(options.FichierCadre(), QStringLiteral("cadre.htm"));
    // Comes out of the nested button list of row 88.
    EXPECT_EQ(options.CaptionSend(), QStringLiteral("Valider"));
    // The two texts of row 146, "A=1" and "B=2".
    EXPECT_EQ(options.Constantes().Count(), 2);
    // The name is the second field of the font text in row 5.
    EXPECT_EQ(options.PoliceQues.Name(), QStringLiteral("Arial"));
    // The 4 is the value of row 166; rows 158 to 160 hold 7, 8 and 9.
    EXPECT_EQ(options.EcartXInterReponse, 4);
    EXPECT_EQ(options.Tags()->Count(), 1);
    EXPECT_EQ(options.GoogleAnalytics()->UACode, QStringLiteral("UA-1"));
    EXPECT_EQ(options.LstFichEditDVSAccueil.Count(), 2);

    // New options write the defaults.
    TOptionDoc neuf;
    QByteArray defauts = Concat(lignes, 0);
    // The gaps new options write are their Clear values, not the absent 0.
    TOptionDoc aucun;
    // Brings the gaps to what an absent row gives, since the default column of the table describes
    // absent rows. Without this the block of new options would differ from it in these values.
    aucun.EcartXLibelleReponse = aucun.EcartXCaseReponse = aucun.EcartXInterReponse = 0;
    // For the same reason the calendar takes the value of an absent row 136.
    aucun.IsPopUpCalendar = true;
    ExpectSameBytes(Bloc(aucun), defauts);
}

// Imitates blocks written when fewer rows existed. Whatever row the block stops after, the rows
// present must be kept and the missing ones must get their defaults, without an error.
TEST_F(OptionDocFlux, ABlockCutAtARowBoundaryKeepsTheDefaultsAfterIt)
{
    const std::vector<Ligne> lignes = Lignes();
    // The upper bound is included: with 161 rows this makes 162 passes, from an empty block to a
    // complete one.
    for (int coupe = 0; coupe <= static_cast<int>(lignes.size()); ++coupe) {
        // Shows the number of the last row present, which differs from the position: position 9 is
        // row 12, because rows 10 and 11 are not in the table. 0 stands for the empty block.
        SCOPED_TRACE(coupe == 0 ? 0 : lignes[coupe - 1].no);
        QByteArray lu;
        for (int i = 0; i < coupe; ++i)
            lu += lignes[i].plein;
        // Fresh options on each pass, so that no value from a longer or shorter block can hide a
        // missing default.
        TOptionDoc options;
        LitBloc(options, lu);

        // A copy per pass, because the default of row 51 changes for a single cut: when the block
        // ends right after row 50, the frame file takes the template's path. One row further,
        // "cadre.htm" is read and replaces it.
        std::vector<Ligne> attendu = lignes;
        // The template read sets the frame file to itself.
        for (Ligne& l : attendu)
            if (l.no == 51 && coupe > 0 && lignes[coupe - 1].no == 50)
                l.defaut = Ansi(modele);
        // The write is complete even when the read was short, so the expected bytes have 161 rows
        // whatever the cut.
        ExpectSameBytes(Bloc(options), Concat(attendu, coupe));
    }
}

// Rows 1 to 76 of a block older than 1.1: the captions and visibilities sit
// among them and the title and exclusion text are ANSI.
QByteArray BlocAncien(int dernier)
{
    // One value per row is enough here, since old blocks are read but not compared with a written
    // block.
    struct L
    {
        int no;
        QByteArray octets;
    };
    // Supplies nested records and fonts in their default state; the old layout stores these rows
    // in the same form.
    TOptionDoc neuf;
    TListPageLiaison liaisons;
    // Here the numbers run from 1 to 76 without a gap. Rows 10, 11, 25, 26 and 53 are captions,
    // and rows 35, 36, 43, 44 and 52 are visibilities, which the current layout leaves to the
    // button list of row 88.
    const std::vector<L> lignes = {
        {1, Ansi(QStringLiteral("Ancien titre"))},
        {2, Ansi({})},
        {3, Ansi({})},
        {4, Entier(0)},
        {5, Police(neuf.PoliceQues)},
        {6, Police(neuf.PoliceRep)},
        {7, Police(neuf.PoliceTitre)},
        {8, Bool(false)},
        {9, Entier(0)},
        {10, Court("Avancer")},
        {11, Court("Reculer")},
        {12, Entier(100)},
        {13, Entier(1)},
        {14, Entier(1)},
        {15, Police(neuf.PoliceNum)},
        {16, Entier(1)},
        {17, Ansi({})},
        {18, Ansi({})},
        {19, Ecrit(neuf.RenvoiMail())},
        {20, Ansi({})},
        {21, Bool(false)},
        {22, Ansi({})},
        {23, Ansi({})},
        {24, Ansi({})},
        {25, Ansi(QStringLiteral("Effacer"))},
        {26, Ansi(QStringLiteral("Poster"))},
        {27, Bool(true)},
        {28, Bool(true)},
        {29, Ansi({})},
        {30, Ansi({})},
        {31, Entiers({})},
        {32, Entiers({})},
        {33, Bool(true)},
        {34, Ansi({})},
        {35, Bool(false)},
        {36, Bool(false)},
        {37, Bool(false)},
        {38, Entier(800)},
        {39, Bool(false)},
        {40, Textes({})},
        {41, Bool(false)},
        {42, Police(neuf.PoliceTitleTab)},
        {43, Bool(true)},
        {44, Bool(true)},
        {45, Bool(false)},
        {46, Entier(-1)},
        {47, Entier(-1)},
        {48, Entier(-1)},
        {49, Entier(-1)},
        {50, Ansi({})},
        {51, Ansi({})},
        {52, Bool(true)},
        {53, Ansi(QStringLiteral("Calculer"))},
        {54, Police(neuf.PoliceTexte)},
        {55, Entier(1)},
        {56, Ecrit(liaisons)},
        {57, Entier(1)},
        {58, Entiers({})},
        {59, Entier(0)},
        {60, Entier(0)},
        {61, Ansi({})},
        {62, Bool(false)},
        {63, Bool(false)},
        {64, Bool(true)},
        {65, Ecrit(neuf.LstAffCond())},
        {66, Ecrit(neuf.Langues())},
        {67, Ecrit(neuf.TitreTrad())},
        {68, Ansi({})},
        {69, Ansi({})},
        {70, Ansi({})},
        {71, Bool(false)},
        {72, Ansi({})},
        {73, Bool(false)},
        {74, Entier(0)},
        {75, Entier(0)},
        {76, Ansi(QStringLiteral("Exclu"))},
    };
    QByteArray octets;
    // `dernier` is included: 28 keeps rows 1 to 28, and 76 keeps them all.
    for (const L& l : lignes)
        if (l.no <= dernier)
            octets += l.octets;
    return octets;
}

// Reads the old layout in full, then the same bytes under a current version, then a shortened old
// block, to show that the version alone decides how the rows are understood.
TEST_F(OptionDocFlux, OlderBlocksHoldTheButtonsAndAnsiTexts)
{
    TOptionDoc ancien;
    LitBloc(ancien, BlocAncien(76), 1.0);
    EXPECT_EQ(ancien.TitreDocument(), QStringLiteral("Ancien titre"));
    EXPECT_EQ(ancien.MessageExclusionTxt(), QStringLiteral("Exclu"));
    // The captions come from rows 10, 11, 25, 26 and 53 in that order; they have different texts,
    // so a mix-up between two buttons would be seen.
    EXPECT_EQ(ancien.CaptionNext(), QStringLiteral("Avancer"));
    EXPECT_EQ(ancien.CaptionPrior(), QStringLiteral("Reculer"));
    EXPECT_EQ(ancien.CaptionCancel(), QStringLiteral("Effacer"));
    EXPECT_EQ(ancien.CaptionSend(), QStringLiteral("Poster"));
    EXPECT_EQ(ancien.CaptionRecalcul(), QStringLiteral("Calculer"));
    // Rows 35 and 36 hold false. For the send button this is a real change, as it reads as shown
    // when its row is missing, which the short block below checks.
    EXPECT_FALSE(ancien.ShowSend());
    EXPECT_FALSE(ancien.ShowReset());
    EXPECT_TRUE(ancien.ShowNext());
    EXPECT_TRUE(ancien.ShowPrior());
    EXPECT_TRUE(ancien.ShowRecalcul());
    // Row 16 stores 1 here, against 3 for teJava in the current table.
    EXPECT_EQ(ancien.ParamExploit(), TTypeExploitation::teEMail);
    EXPECT_TRUE(ancien.ShowScore);
    EXPECT_EQ(ancien.LargeurPage, 800);
    // Reading old rows does not raise the version: it stays as set before the load.
    EXPECT_DOUBLE_EQ(ancien.Version(), 1.0);

    // The same bytes as a current block: no button row, a wide title.
    TOptionDoc courant;
    // Under version 1.6 the first row is taken as wide text, so the bytes are misread from the
    // start and the rest follows out of step. Whether that ends in an error depends on the data,
    // so both outcomes are accepted.
    try {
        LitBloc(courant, BlocAncien(76), 1.6);
    } catch (const EReadError&) {
        // Misread counts may run past the data; either way it differs.
    }
    // Also valid after an exception: the options then hold whatever was read before it, and that
    // must not match the old layout.
    EXPECT_NE(courant.TitreDocument(), QStringLiteral("Ancien titre"));
    EXPECT_NE(courant.CaptionNext(), QStringLiteral("Avancer"));

    // A block ending after row 28: what it holds, defaults after it.
    TOptionDoc court;
    // Stops before rows 33 to 36 and 53, so the block has four of the captions but none of the
    // visibilities.
    LitBloc(court, BlocAncien(28), 1.0);
    EXPECT_EQ(court.TitreDocument(), QStringLiteral("Ancien titre"));
    EXPECT_EQ(court.CaptionNext(), QStringLiteral("Avancer"));
    EXPECT_EQ(court.CaptionSend(), QStringLiteral("Poster"));
    // Row 28 is the last one in the block, so this shows that the final row is still read.
    EXPECT_TRUE(court.ShowScore);
    EXPECT_TRUE(court.ShowSend()); // row 35 is missing
    // Rows 53 and 34 are missing, so the caption and the encoding keep their defaults. The gap
    // reads 0, the value for an absent row, not the one new options start with.
    EXPECT_EQ(court.CaptionRecalcul(), QStringLiteral("Recalculer"));
    EXPECT_EQ(court.EncType, QStringLiteral("text/plain"));
    EXPECT_EQ(court.EcartXCaseReponse, 0);
}

// Covers the record around the block: a version as an 8-byte double, a length, then the rows. The
// length lets a reader skip rows it does not know and detect data cut short.
TEST_F(OptionDocFlux, Record)
{
    TOptionDoc options;
    options.SetTitreDocument(QStringLiteral("Enquête"));
    TMemoryStream flux;
    options._SaveToStream(flux);
    const QByteArray octets = flux.Data();
    // Eight bytes of version and four of length are the least a record can have.
    ASSERT_GE(octets.size(), 12);
    // The double 1.6 in little-endian order: 0x3FF999999999999A written from its lowest byte.
    EXPECT_EQ(octets.left(8).toHex(' '), QByteArray("9a 99 99 99 99 99 f9 3f"));
    // The record must be exactly the version, the length and the bytes _SaveStream writes, with
    // nothing after them.
    QByteArray bloc = Bloc(options);
    ExpectSameBytes(octets, Octets().hex("9A 99 99 99 99 99 F9 3F").bloc(Octets().brut(bloc)).d);

    TOptionDoc relu;
    TMemoryStream lecture(octets);
    relu._LoadFromStream(lecture);
    EXPECT_EQ(relu.TitreDocument(), QStringLiteral("Enquête"));
    ExpectSameBytes(Bloc(relu), bloc);

    // Bytes of the block beyond the known rows are skipped.
    TOptionDoc futur;
    // Version 1.9 with three bytes after the last row, counted in the length. They must neither
    // raise an error nor disturb the title.
    TMemoryStream plus(Octets().dbl(1.9).bloc(Octets().brut(bloc).hex("01 02 03")).d);
    futur._LoadFromStream(plus);
    EXPECT_EQ(futur.TitreDocument(), QStringLiteral("Enquête"));

    // Too old a record, or none: cleared options.
    TOptionDoc vieux;
    // Set before the load to prove that the options are really cleared, not merely left unread.
    vieux.ShowScore = true;
    // The rows are the valid ones from above, so the version 0.5 is the sole reason for ignoring
    // them.
    TMemoryStream ancien(Octets().dbl(0.5).bloc(Octets().brut(bloc)).d);
    vieux._LoadFromStream(ancien);
    EXPECT_EQ(vieux.TitreDocument(), QString());
    EXPECT_FALSE(vieux.ShowScore);

    TOptionDoc vide;
    vide.SetTitreDocument(QStringLiteral("x"));
    TMemoryStream rien;
    // An empty stream is not an error: the title goes and the version reads 1.6.
    vide._LoadFromStream(rien);
    EXPECT_EQ(vide.TitreDocument(), QString());
    EXPECT_DOUBLE_EQ(vide.Version(), 1.6);

    // A length beyond the data is damage.
    TOptionDoc abime;
    // Announces 500 bytes where four follow. Unlike a block that simply has fewer rows, this
    // contradicts its own length and must throw.
    TMemoryStream coupe(Octets().dbl(1.6).i32(500).hex("00 00 00 00").d);
    EXPECT_THROW(abime._LoadFromStream(coupe), EReadError);
}

// Both saving and loading make the options remember the file name. A file that does not exist, or
// a folder missing from the path, raises an Exception.
TEST_F(OptionDocFlux, OptionsFiles)
{
    const QString fichier = dossier.filePath(QStringLiteral("options.opt"));
    TOptionDoc options;
    options.NbTentative = 5;
    options.SaveToFile(fichier);
    EXPECT_EQ(options.Fichier(), fichier);

    TOptionDoc relu;
    relu.LoadFromFile(fichier);
    EXPECT_EQ(relu.NbTentative, 5);
    EXPECT_EQ(relu.Fichier(), fichier);

    TOptionDoc absent;
    EXPECT_THROW(absent.LoadFromFile(dossier.filePath(QStringLiteral("absent.opt"))), Exception);
    EXPECT_THROW(options.SaveToFile(dossier.filePath(QStringLiteral("pas/de/dossier.opt"))), Exception);
}

// For some rows the value of an absent row is not fixed: it depends on whether the options belong
// to a document or come from an options file, and on the files beside the document.
TEST_F(OptionDocFlux, AbsentRowsThatDependOnWhereTheOptionsLive)
{
    // Includes row `dernier`, unlike DefautsAvant: jusqua(135) leaves row 136 as the first one
    // missing.
    auto jusqua = [this](int dernier) { return DefautsAvant(dernier + 1); };

    // Row 136: a document's options read a pop-up calendar, an options
    // file the embedded one.
    TLDVNode doc;
    LitBloc(doc.OptionDoc(), jusqua(135));
    EXPECT_TRUE(doc.OptionDoc().IsPopUpCalendar);
    const QString fichier = dossier.filePath(QStringLiteral("ancien.opt"));
    {
        // The inner scope closes the file, and so writes out its buffer, before LoadFromFile opens
        // it.
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray bloc = jusqua(135);
        // An options file holds the whole record, so the bare rows need the version and the length
        // in front.
        f.write(Octets().dbl(1.6).bloc(Octets().brut(bloc)).d);
    }
    TOptionDoc depuisFichier;
    depuisFichier.LoadFromFile(fichier);
    EXPECT_FALSE(depuisFichier.IsPopUpCalendar);

    // Row 146: the constants stay inside unless a ".cst" file is beside
    // the document.
    doc.SetFichier(dossier.filePath(QStringLiteral("etude.dvs")));
    // No "etude.cst" exists yet, so the constants are taken as stored in the document.
    LitBloc(doc.OptionDoc(), jusqua(145));
    EXPECT_TRUE(doc.OptionDoc().StockeCSTInDVS);
    {
        // Same base name and folder as "etude.dvs". The scope closes the file before the next read
        // looks for it.
        QFile f(dossier.filePath(QStringLiteral("etude.cst")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("AGE=18\r\n");
    }
    // The bytes are the same as in the load before; the file now on disk is what turns the flag to
    // false.
    LitBloc(doc.OptionDoc(), jusqua(145));
    EXPECT_FALSE(doc.OptionDoc().StockeCSTInDVS);
    // Kept beside, the constants come from the file.
    EXPECT_EQ(doc.OptionDoc().Constantes().Values(QStringLiteral("AGE")), QStringLiteral("18"));
}

// Loading has effects beyond storing values: listeners are told, the kind is reduced to one byte,
// and a missing template takes its frame with it.
TEST_F(OptionDocFlux, RowsReadThroughTheirSetters)
{
    const std::vector<Ligne> lignes = Lignes();
    QByteArray bloc;
    for (const Ligne& l : lignes) {
        // 258 is 0x0102; its low byte is 2, so the kind must read as teCGI.
        if (l.no == 16)
            bloc += Entier(258); // only the low byte is the kind
        else if (l.no == 88) {
            // Stores a button list with the next button shown, while the other rows leave it
            // hidden; the check after the load expects it hidden.
            TOptionDoc avecSuivant;
            avecSuivant.SetShowNext(true);
            bloc += Ecrit(avecSuivant.LstBouton());
        } else
            bloc += l.defaut;
    }
    TOptionDoc options;
    std::vector<TTypeExploitation> kinds;
    std::vector<bool> scripts;
    // The handlers are attached before the load, so they see the calls made by clearing as well as
    // those made by the rows.
    options.OnChangeParamExploit = [&](TTypeExploitation v) { kinds.push_back(v); };
    options.OnChangeJavaScript = [&](bool v) { scripts.push_back(v); };
    LitBloc(options, bloc);
    EXPECT_EQ(options.ParamExploit(), TTypeExploitation::teCGI);
    ASSERT_FALSE(kinds.empty());
    // The last call has to carry the final kind, otherwise a listener would be left with the value
    // from clearing.
    EXPECT_EQ(kinds.back(), TTypeExploitation::teCGI);
    EXPECT_GE(kinds.size(), 2u); // Clear, then the row
    EXPECT_GE(scripts.size(), 2u);
    EXPECT_FALSE(options.ShowNext());

    // A template that is not there is dropped with its frame; the stored
    // frame name then reads empty.
    QFile::remove(modele);
    // The rows were built while the template existed, so they still name it. Rows 50 and 51 carry
    // their distinct values, and the other rows their defaults.
    QByteArray sansModele;
    for (const Ligne& l : lignes)
        sansModele += l.no == 50 || l.no == 51 ? l.plein : l.defaut;
    TOptionDoc perdu;
    LitBloc(perdu, sansModele);
    EXPECT_EQ(perdu.FichierModeleHTML(), QString());
    EXPECT_EQ(perdu.FichierCadre(), QString());
}

// These four lists tolerate a count larger than the data: they take the items present and stop at
// the end of the stream. The list of row 31 does not, as the next test shows, so the two
// behaviours must not be merged.
TEST_F(OptionDocFlux, ListsReadWhileBytesRemain)
{
    const auto avant = [this](int no) { return DefautsAvant(no); };
    struct Cas
    {
        int no;
        // The bytes of one complete element, without a count.
        QByteArray item;
        // Returns the size of the list the row fills; each case supplies its own since the lists
        // are different members.
        std::function<int(TOptionDoc&)> compte;
    };
    const Cas cas[] = {
        {58, Entier(7), [](TOptionDoc& o) { return o._TriFiche.Count(); }},
        {113, Ansi(QStringLiteral("NOM")), [](TOptionDoc& o) { return o.ChampsPublipostage.Count(); }},
        {121, Ansi(QStringLiteral("f=fin.htm")), [](TOptionDoc& o) { return o.LstFichEditDVSFin.Count(); }},
        {122, Ansi(QStringLiteral("a=acc.htm")),
         [](TOptionDoc& o) { return o.LstFichEditDVSAccueil.Count(); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.no);
        TOptionDoc options;
        // The count says 3 but one element follows, and the block ends there; the list must hold
        // that one.
        LitBloc(options, avant(c.no) + Entier(3) + c.item);
        EXPECT_EQ(c.compte(options), 1);
    }
}

// A text cut short reads what remains, as every stored text does; a count
// the data cannot hold is damage.
TEST_F(OptionDocFlux, DataEndingInsideARowIsAReadError)
{
    const auto avant = [this](int no) { return DefautsAvant(no); };
    // Row 31 has the same shape as row 58 above, three announced and one given, yet here it is an
    // error. Row 40 claims 2147483647 texts with four bytes behind the count. Row 146 announces
    // two constants and gives one.
    const std::pair<int, QByteArray> cas[] = {
        {31, Octets().i32(3).i32(1).d},                            // count beyond the items
        {40, Octets().i32(0x7FFFFFFF).i32(1).d},                   // huge count
        {146, Octets().b(true).i32(2).u16(QStringLiteral("A")).d}, // constants cut short
    };
    for (const auto& [no, octets] : cas) {
        SCOPED_TRACE(no);
        TOptionDoc options;
        EXPECT_THROW(LitBloc(options, avant(no) + octets), EReadError);
    }
}

} // namespace

namespace {

// Whatever byte a block is cut at, reading it ends normally or with a read
// error; it never runs past the data.
TEST_F(OptionDocFlux, ABlockCutAnywhereNeverReadsPastIt)
{
    // Distinct values give the lists and nested records some content, so cuts also fall inside
    // them and not just between rows.
    const QByteArray bloc = Concat(Lignes(), 161);
    int erreurs = 0;
    // Begins with an empty block and stops one byte short of the whole, so each block read here is
    // a true cut.
    for (int n = 0; n < bloc.size(); ++n) {
        TOptionDoc options;
        // Only EReadError is caught: another exception type would escape and fail the test.
        try {
            LitBloc(options, bloc.left(n));
        } catch (const EReadError&) {
            ++erreurs;
        }
    }
    // Cuts inside counted lists are damage; cuts between rows are not.
    EXPECT_GT(erreurs, 0);
    // If reading failed for each cut, blocks with fewer rows could not be read at all; some cuts
    // have to succeed.
    EXPECT_LT(erreurs, bloc.size());
}

} // namespace
