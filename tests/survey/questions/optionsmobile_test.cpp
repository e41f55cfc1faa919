// The mobile-survey settings of a document: their stored block, the texts of
// the mobile application beside them, and the message files those texts are
// read from.
#include "base/langues.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/lecteurs.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tmfparametres.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/toptiondockordane.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Checks how TOptionDocKordane stores its settings and how TLMsgLanguesKordane holds and loads the
// texts beside them. The stream tests use two helpers that mirror each other: one saves an object
// and strips the identifier, the other puts an identifier before hand-written bytes and loads
// them, so a test sees the settings block alone. Expected bytes are written as hex, and cut or
// damaged forms of them show which values a load falls back on. The later tests drive the message
// set through its handler, through a document and through XML files in a temporary directory.
constexpr qint32 LcidFrancaisMobile = 1036;
constexpr qint32 LcidAnglaisMobile = 2057;

// Spaces in the hex only separate fields for the reader. Numbers are little-endian, so 01000000 is
// 1 and 64000000 is 100.
QByteArray OctetsHexMobile(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// The settings block an object writes after its identifier's sub-block.
QByteArray BlocOptionsMobile(TOptionDocKordane& options)
{
    TMemoryStream flux;
    options.SaveStream(flux);
    // Saving leaves the position at the end of what was written, so the stream is rewound before
    // the identifier can be read.
    flux.SetPosition(0);
    TMemoryStream identifiant;
    // Read only to move past it: the position then stands on the settings block's own length.
    ReadSubBlock(flux, identifiant);
    return flux.Data().mid(flux.Position());
}

// Reads a settings block written by hand behind an identifier's sub-block.
void LitBlocOptionsMobile(TOptionDocKordane& options, const QByteArray& bloc)
{
    TMemoryStream flux;
    TMemoryStream identifiant;
    // LoadStream takes the identifier first, as SaveStream writes it, so even a test that ignores
    // the identifier has to supply one.
    StreamWriteAnsiStr(identifiant, QStringLiteral("KORDANE"));
    WriteSubBlock(flux, identifiant);
    // Written raw, with no length added: the hand-written bytes carry their own, which lets a test
    // make it wrong.
    flux.WriteBuffer(bloc.constData(), bloc.size());
    flux.SetPosition(0);
    options.LoadStream(flux);
}

// Copies the lines of the language at index i, each in the form key=text. The index is not checked
// here and has to lie below the set's Count().
QStringList LignesMobile(const TCstmLMSGLangues& set, int i)
{
    QStringList lignes;
    for (int l = 0; l < set.GetMsgLangue(i)->Count(); ++l)
        lignes << set.GetMsgLangue(i)->Strings(l);
    return lignes;
}

// The first number, 0x20, is 32 and counts the bytes after itself, so the whole block takes 36.
// The empty message set is the 04000000 and the four zero bytes after it. A field added to the
// block changes this length and the sizes derived from it in the tests below.
const char* const GoldenOptionsNeuves =
    "20000000 00 00 00 01000000 64000000 04000000 00000000 00 01 00000000 00 00000000 01 00";

} // namespace

// Compared as hex so that a mismatch prints readable bytes. This pins both the order of the fields
// and the values a new object starts with.
TEST(OptionsMobile, NewObjectWritesTheHandWrittenBlock)
{
    auto options = New<TOptionDocKordane>(nullptr);
    EXPECT_EQ(BlocOptionsMobile(*options).toHex(), OctetsHexMobile(GoldenOptionsNeuves).toHex());
}

// The settings get values other than a new object's, such as 150 against 100 for Zoom, so a field
// that is lost or read at the wrong place shows up.
TEST(OptionsMobile, SettingsAndTextsReadBackButNotTheIdentificationList)
{
    auto options = New<TOptionDocKordane>(nullptr);
    options->CodeSurvey = QStringLiteral("AB");
    options->Messages()->Add(QStringLiteral("FRA"), QStringLiteral("a=B"));
    options->AutoSubmit = true;
    options->GestionParMotDePasse = true;
    options->TypeIdentification = TTypeKordaneIdent::tmiSaisieMultiplePourTous;
    options->NoPagePWD = 4;
    options->Zoom = 150;
    options->SynchroAuto = true;
    options->UseBoutonRetourAccueil = false;
    options->UseTimerFinDeSaisie = true;
    options->TimerFinDeSaisie = 30;
    options->ViewByRubrique = false;
    options->ShowQuitterSaisie = true;
    options->ChampsIdent().Add();

    // For "AB" the stored length is 4, not 2: it counts bytes, and each character takes two.
    const QByteArray bloc = BlocOptionsMobile(*options);
    // The code as a UTF-16 string, then the message set as the base writes it.
    EXPECT_NE(bloc.indexOf(OctetsHexMobile("04000000 41004200")), -1);

    auto relu = New<TOptionDocKordane>(nullptr);
    LitBlocOptionsMobile(*relu, bloc);
    EXPECT_EQ(relu->CodeSurvey, QStringLiteral("AB"));
    EXPECT_TRUE(relu->AutoSubmit);
    EXPECT_TRUE(relu->GestionParMotDePasse);
    EXPECT_EQ(relu->TypeIdentification, TTypeKordaneIdent::tmiSaisieMultiplePourTous);
    EXPECT_EQ(relu->NoPagePWD, 4);
    EXPECT_EQ(relu->Zoom, 150);
    EXPECT_TRUE(relu->SynchroAuto);
    EXPECT_FALSE(relu->UseBoutonRetourAccueil);
    EXPECT_TRUE(relu->UseTimerFinDeSaisie);
    EXPECT_EQ(relu->TimerFinDeSaisie, 30);
    EXPECT_FALSE(relu->ViewByRubrique);
    EXPECT_TRUE(relu->ShowQuitterSaisie);
    // ASSERT rather than EXPECT, because the next lines index entry 0 and must not run on an empty
    // set.
    ASSERT_EQ(relu->Messages()->Count(), 1);
    EXPECT_EQ(relu->Messages()->GetMsgLangue(0)->LangueID(), LcidFrancaisMobile);
    EXPECT_EQ(LignesMobile(*relu->Messages(), 0), QStringList{QStringLiteral("a=B")});
    EXPECT_EQ(relu->ChampsIdent().Count(), 0);
    // Saving again compares the whole block at once. It also confirms that the identification list
    // is not written: the first object held one entry, this one holds none, and the bytes are
    // still equal.
    EXPECT_EQ(BlocOptionsMobile(*relu), bloc);
}

// AutoSubmit starts from the minor version of the owning document: on for 109, off for 110 and
// 119, and off when there is no owner.
TEST(OptionsMobile, AutoSubmitFollowsTheDocumentsMinorVersion)
{
    const struct
    {
        quint32 mineure;
        bool attendu;
    } cas[] = {{109, true}, {110, false}, {119, false}};
    for (const auto& c : cas) {
        TLDVNode doc;
        // Has to come before New, since the value tested is the one the object is created with.
        doc.SetVersionMineur(c.mineure);
        auto options = New<TOptionDocKordane>(&doc.Parametres());
        EXPECT_EQ(options->AutoSubmit, c.attendu) << c.mineure;
    }
    EXPECT_FALSE(New<TOptionDocKordane>(nullptr)->AutoSubmit);
}

TEST(OptionsMobile, ACutBlockGivesTheOlderWritersValues)
{
    // Dropping the first four bytes removes the length and leaves the 32 bytes of fields, ready to
    // be cut and given a new length.
    const QByteArray complet = OctetsHexMobile(GoldenOptionsNeuves).mid(4);
    // Cut right before the last field: the quit button was shown then.
    {
        auto options = New<TOptionDocKordane>(nullptr);
        // 31 bytes remain, hence the 1F put in front. The length has to agree with the bytes
        // present, or the load would end in a read error instead of stopping early.
        QByteArray bloc = complet.left(complet.size() - 1);
        bloc.prepend(OctetsHexMobile("1F000000"));
        LitBlocOptionsMobile(*options, bloc);
        EXPECT_TRUE(options->ShowQuitterSaisie);
        // A new object has the button hidden, so the true seen above can only come from the load.
        EXPECT_FALSE(New<TOptionDocKordane>(nullptr)->ShowQuitterSaisie);
    }
    // Cut after the password page: the rest as a reset object has it, but
    // the quit button shown.
    {
        auto options = New<TOptionDocKordane>(nullptr);
        // Seven bytes: three fields of one byte, then the four of the page number. The load takes
        // 1, 1, 2 and 5 from them and meets the end of the block there.
        LitBlocOptionsMobile(*options, OctetsHexMobile("07000000 01 01 02 05000000"));
        EXPECT_TRUE(options->AutoSubmit);
        EXPECT_TRUE(options->GestionParMotDePasse);
        EXPECT_EQ(options->TypeIdentification, TTypeKordaneIdent::tmiSaisieMultiplePourTous);
        EXPECT_EQ(options->NoPagePWD, 5);
        EXPECT_EQ(options->Zoom, 100);
        EXPECT_EQ(options->Messages()->Count(), 0);
        EXPECT_FALSE(options->SynchroAuto);
        EXPECT_TRUE(options->UseBoutonRetourAccueil);
        EXPECT_TRUE(options->CodeSurvey.isEmpty());
        EXPECT_TRUE(options->ViewByRubrique);
        EXPECT_TRUE(options->ShowQuitterSaisie);
    }
}

TEST(OptionsMobile, ABlockOfNoLengthLeavesTheResetValues)
{
    auto source = New<TOptionDocKordane>(nullptr);
    source->SetIdentificateur(QStringLiteral("KORDANE"));
    TMemoryStream enregistrement;
    source->SaveToStream(enregistrement);
    // The record's size and the options size are the only lengths to mend:
    // the options block becomes a length of 0.
    QByteArray octets = enregistrement.Data();
    const qsizetype debutOptions = octets.size() - 36;
    octets.truncate(debutOptions);
    octets.append(OctetsHexMobile("00000000 FFFF"));
    // The size stored at offset 4 leaves out the first eight bytes of the record, so it is worked
    // out again from the changed length.
    const qint32 taille = static_cast<qint32>(octets.size() - 8);
    std::memcpy(octets.data() + 4, &taille, 4);

    auto options = New<TOptionDocKordane>(nullptr);
    // These differ from the reset values, so the checks below can tell a reset from a load that
    // did nothing: Zoom has to go from 7 back to 100.
    options->Zoom = 7;
    options->ShowQuitterSaisie = true;
    options->CodeSurvey = QStringLiteral("X");
    TMemoryStream flux;
    flux.WriteBuffer(octets.constData(), octets.size());
    flux.SetPosition(0);
    options->LoadFromStream(flux);
    EXPECT_EQ(options->Identificateur(), QStringLiteral("KORDANE"));
    EXPECT_EQ(options->Zoom, 100);
    EXPECT_FALSE(options->ShowQuitterSaisie);
    EXPECT_TRUE(options->CodeSurvey.isEmpty());
}

TEST(OptionsMobile, LengthsPastTheBytesLeftAreErrors)
{
    // FFFFFF7F is 2147483647, the largest signed 32-bit length, with only a few bytes behind it.
    // The nested length has to be checked against what is left, just as the outer one is.
    const QByteArray cas[] = {
        // the settings block
        OctetsHexMobile("FFFFFF7F 00 00 00"),
        // the message set inside it
        OctetsHexMobile("10000000 00 00 00 01000000 64000000 FFFFFF7F 0000"),
    };
    for (const QByteArray& bloc : cas) {
        auto options = New<TOptionDocKordane>(nullptr);
        EXPECT_THROW(LitBlocOptionsMobile(*options, bloc), EReadError) << bloc.toHex().constData();
    }
    // A damaged language inside a sound set is left out, never allocated.
    auto options = New<TOptionDocKordane>(nullptr);
    // Not wrapped in EXPECT_THROW, so an exception here fails the test. The set's length, 0C or
    // 12, covers its count of 1 and the two numbers after it, so only the entry with the oversized
    // length is at fault and the set ends up empty.
    LitBlocOptionsMobile(
        *options,
        OctetsHexMobile("1B000000 00 00 00 01000000 64000000 0C000000 01000000 FFFFFF7F 00000000 00"));
    EXPECT_EQ(options->Messages()->Count(), 0);
}

TEST(OptionsMobile, AssignCopiesTheTextsAsItsOwnAndKeepsTheIdentifier)
{
    auto cible = New<TOptionDocKordane>(nullptr);
    cible->SetIdentificateur(QStringLiteral("CIBLE"));
    {
        // Destroyed at the end of this scope, before the checks run. If Assign shared the message
        // set instead of copying it, cible would be left pointing at freed texts.
        auto source = New<TOptionDocKordane>(nullptr);
        source->SetIdentificateur(QStringLiteral("KORDANE"));
        source->CodeSurvey = QStringLiteral("AB");
        source->Zoom = 80;
        // Unlike a save followed by a load, Assign does carry this list over.
        source->ChampsIdent().Add();
        source->Messages()->Add(QStringLiteral("FRA"), QStringLiteral("a=B"));
        cible->Assign(*source);
    }
    EXPECT_EQ(cible->Identificateur(), QStringLiteral("CIBLE"));
    EXPECT_EQ(cible->CodeSurvey, QStringLiteral("AB"));
    EXPECT_EQ(cible->Zoom, 80);
    EXPECT_EQ(cible->ChampsIdent().Count(), 1);
    ASSERT_EQ(cible->Messages()->Count(), 1);
    EXPECT_EQ(LignesMobile(*cible->Messages(), 0), QStringList{QStringLiteral("a=B")});
}

TEST(OptionsMobile, AnEmptySetAsksTheHandlerForEveryLanguage)
{
    // With no handler set, Init has nobody to ask and leaves the set empty instead of failing.
    TLMsgLanguesKordane sansHandler;
    sansHandler.Init();
    EXPECT_EQ(sansHandler.Count(), 0);

    QList<qint32> appels;
    TLMsgLanguesKordane set;
    set.SetOnMessages([&](TObject* sender, TCstmLMSGLangues* messages, qint32 id) {
        EXPECT_EQ(sender, &set);
        EXPECT_EQ(messages, &set);
        appels << id;
        // Adding a language fills the set during the first Init, which is why the second one makes
        // no call.
        messages->Add(QStringLiteral("FRA"), QStringLiteral("ok=OK"));
    });
    set.Init();
    set.Init(); // no longer empty
    EXPECT_EQ(appels, QList<qint32>{-1});
}

TEST(OptionsMobile, TheDocumentMakesTheRegisteredClassAndKeepsItsLanguagesInStep)
{
    // Must come first: the document creates its mobile settings from the registered class, and the
    // cast below needs exactly that class.
    RegistreClassesQuestionsDV();
    TLDVNode doc;
    // Asked before ParametresKordane(), because that call creates the settings and turns the
    // answer to true.
    EXPECT_FALSE(doc.IsParametresKordane());
    auto* options = dynamic_cast<TOptionDocKordane*>(doc.ParametresKordane());
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(doc.IsParametresKordane());
    EXPECT_EQ(options->Identificateur(), QStringLiteral("KORDANE"));

    options->Messages()->Add(QStringLiteral("FRA"), QStringLiteral("a=B"));
    QList<qint32> appels;
    // Installed once the French text is in, and it only records identifiers. The English lines
    // checked at the end are therefore copied from the language already held, not supplied by the
    // handler.
    doc.SetOnInitMessages([&](TObject*, TCstmLMSGLangues*, qint32 id) { appels << id; });
    doc.AddLangue(QStringLiteral("ENG"));
    EXPECT_EQ(appels, QList<qint32>{LcidAnglaisMobile});
    const int eng = options->Messages()->IndexOfLangueID(LcidAnglaisMobile);
    ASSERT_GE(eng, 0);
    EXPECT_EQ(LignesMobile(*options->Messages(), eng), QStringList{QStringLiteral("a=B")});
}

// Gives each test an empty message set and a directory of its own, which QTemporaryDir deletes
// with its files when the fixture goes.
class FichiersMessagesMobile : public ::testing::Test
{
protected:
    // The QFile closes as it leaves scope, so the bytes are written out before the caller opens
    // the path. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    QString Ecrit(const QString& nom, const QByteArray& contenu)
    {
        const QString chemin = FDossier.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin;
    }
    QTemporaryDir FDossier;
    TLMsgLanguesKordane FSet;
};

// The part after the last underscore names the language, so a_b_DEU gives DEU, and a name without
// an underscore falls to FRA. Each child of the root becomes one line: the element first holding A
// is read as first=A.
TEST_F(FichiersMessagesMobile, TheLanguageComesFromTheFileNameAndTheKeysFromTheRoot)
{
    const QByteArray xml = "<?xml version=\"1.0\"?><messages><first>A</first><second>B</second></messages>";
    FSet.LoadFromFile(Ecrit(QStringLiteral("a_b_DEU.xml"), xml));
    ASSERT_EQ(FSet.Count(), 1);
    EXPECT_EQ(FSet.GetMsgLangue(0)->LangueExt(), QStringLiteral("DEU"));
    EXPECT_EQ(LignesMobile(FSet, 0), (QStringList{QStringLiteral("first=A"), QStringLiteral("second=B")}));

    FSet.LoadFromFile(Ecrit(QStringLiteral("texts.xml"), xml));
    ASSERT_EQ(FSet.Count(), 1);
    EXPECT_EQ(FSet.GetMsgLangue(0)->LangueExt(), QStringLiteral("FRA"));

    // An unknown language empties the set: neither the new texts nor those of the previous load
    // stay.
    FSet.LoadFromFile(Ecrit(QStringLiteral("texts_ZZZ.xml"), xml));
    EXPECT_EQ(FSet.Count(), 0);
}

TEST_F(FichiersMessagesMobile, ABadFileIsAnErrorAndKeepsTheMessages)
{
    FSet.Add(QStringLiteral("FRA"), QStringLiteral("garde=oui"));
    // A missing file, one whose tags do not match, and one with an element nested below a key.
    const QString cas[] = {
        FDossier.filePath(QStringLiteral("absent.xml")),
        Ecrit(QStringLiteral("casse.xml"), "<messages><a>x</messages>"),
        Ecrit(QStringLiteral("imbrique.xml"), "<messages><a>x</a><b><c>y</c></b></messages>"),
    };
    for (const QString& fichier : cas) {
        // The load has to accept the whole file before it touches the set; clearing the set first
        // would lose the line checked below.
        EXPECT_THROW(FSet.LoadFromFile(fichier), Exception) << fichier.toStdString();
        ASSERT_EQ(FSet.Count(), 1);
        EXPECT_EQ(LignesMobile(FSet, 0), QStringList{QStringLiteral("garde=oui")});
    }
}

// The messages file is the operator's own and may be reached through a
// link; whatever else stands under its name is said, never waited on, and
// the messages held are kept.
TEST(FichiersMessagesMobileLus, WhatIsNoFileUnderTheNameIsSaidAtOnce)
{
    const FormesLues formes(QStringLiteral("textes_DEU.xml"), FormesLues::LienSuivi,
                            "<?xml version=\"1.0\"?><messages><premier>A</premier></messages>",
                            QStringLiteral("DEU premier=A"));
    formes.Verifie(
        [](const QString& chemin) {
            // A new set for each path, so the outcome for one form cannot affect the next.
            TLMsgLanguesKordane set;
            set.Add(QStringLiteral("FRA"), QStringLiteral("garde=oui"));
            try {
                set.LoadFromFile(chemin);
            } catch (const Exception& e) {
                // Lost texts are reported in words that match neither expected result, so the
                // check fails and says why.
                if (set.Count() != 1 || LignesMobile(set, 0) != QStringList{QStringLiteral("garde=oui")})
                    return QStringLiteral("the messages held were lost");
                return e.Message();
            }
            // A successful load gives "DEU premier=A", the text handed to formes above. The
            // explicit QString keeps the returns of one type, as a lambda with a deduced return
            // type requires.
            return QString(set.GetMsgLangue(0)->LangueExt() + u' ' + LignesMobile(set, 0).join(u' '));
        },
        QStringLiteral("textes_DEU.xml : le fichier n'existe pas."));
}

TEST_F(FichiersMessagesMobile, SavingWritesNothing)
{
    FSet.Add(QStringLiteral("FRA"), QStringLiteral("a=B"));
    FSet.SaveToFile(FDossier.filePath(QStringLiteral("messages.xml")));
    // NoDotAndDotDot matters: the entries for the directory itself and its parent would otherwise
    // keep the list from being empty.
    EXPECT_TRUE(QDir(FDossier.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}
