// The action list of command elements and its "ACTIONFILE" stream: goldens
// written by hand, round trips, kept bytes and damaged inputs.
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/ecrivains.h"
#include "support/golden.h"
#include "support/renumerotationessai.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/tdv_actioninconnu.h"
#include "survey/elements/tldv_action.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tstylequest.h"

#include <functional>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <vector>

namespace {

// 22 bytes: the tag's length (10), the tag, the version and the size of a reserved block, both 0.
// The constants below are built from this one, so it has to stay defined before them.
const QByteArray Entete = Hex("0A000000") + "ACTIONFILE" + Hex("00000000 00000000");
// A block of 4 bytes that holds only the count 0, hence 22 + 8 = 30 bytes in all.
const QByteArray ListeVide = Entete + Hex("04000000 00000000");
// The block size 0x21 is 33: 4 for the count and 29 for the record, which is 4 + 14 for the name,
// 4 for the version, 4 for the payload size and 3 of payload. With the header and the size field
// that makes 22 + 4 + 33 = 59 bytes.
const QByteArray UneInconnue =
    Entete + Hex("21000000 01000000 0E000000") + "TDV_ActNouveau" + Hex("00000000 03000000 010203");

QByteArray Int32(qint32 valeur)
{
    // The four bytes are allocated first because qToLittleEndian writes into the buffer it is
    // given. The result is the same whatever the byte order of the machine.
    QByteArray octets(4, '\0');
    qToLittleEndian(valeur, octets.data());
    return octets;
}

// One action record: name, version 0, payload.
QByteArray Enregistrement(const QByteArray& nom, const QByteArray& charge)
{
    return Int32(static_cast<qint32>(nom.size())) + nom + Int32(0) +
           Int32(static_cast<qint32>(charge.size())) + charge;
}

// A whole stream: header, then the block of `nombre` and the records.
QByteArray Fichier(qint32 nombre, const QByteArray& enregistrements)
{
    // The count is taken from the caller and not checked against the records, so a test can
    // announce more actions than it supplies. The block size, in contrast, is always the true one.
    const QByteArray bloc = Int32(nombre) + enregistrements;
    return Entete + Int32(static_cast<qint32>(bloc.size())) + bloc;
}

QByteArray Ecrit(TLDV_Action& liste)
{
    TMemoryStream flux;
    liste.SaveToStream(flux);
    return flux.Data();
}

// Records the notices it receives.
class TDV_ActTemoin : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActTemoin, TDV_Action)
    using TDV_Action::TDV_Action;
    void Actualise(TInfoObjetDV& IAct) override
    {
        TDV_Action::Actualise(IAct);
        Genre = IAct.TypeModif();
        GenreDemande = IAct.TypeModifOriginal();
        // Only the address is kept here, as for the document below. The test has to keep both
        // objects alive for as long as it compares them.
        Renumerotation = IAct.Renumerotation();
        Document = IAct.LNodeGen();
    }
    TTMajQuestionnaire Genre = TTMajQuestionnaire::ttmNone;
    TTMajQuestionnaire GenreDemande = TTMajQuestionnaire::ttmNone;
    const TRenumerotationQuestions* Renumerotation = nullptr;
    IDocumentDV* Document = nullptr;
};

class ListeActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistreClassesObjetsDV();
        RegistreClassesActionsDV();
    }
};

} // namespace

TEST_F(ListeActions, AnEmptyListIsThirtyBytesBothWays)
{
    TLDV_Action liste(nullptr);
    EXPECT_TRUE(BytesEqual(ListeVide, Ecrit(liste)));
    EXPECT_EQ(ListeVide.size(), 30);

    TMemoryStream flux(ListeVide);
    liste.LoadFromStream(flux);
    EXPECT_EQ(liste.Count(), 0);
    // FluxTampon holds what followed the block in the stream; here nothing did.
    EXPECT_EQ(liste.FluxTampon().Size(), 0);
    EXPECT_EQ(flux.Position(), 30);
}

TEST_F(ListeActions, AnUnknownActionComesBackUnchanged)
{
    EXPECT_EQ(UneInconnue.size(), 59);
    TLDV_Action liste(nullptr);
    TMemoryStream flux(UneInconnue);
    liste.LoadFromStream(flux);
    ASSERT_EQ(liste.Count(), 1);
    auto* inconnue = dynamic_cast<TDV_ActionInconnu*>(liste.GetItem(0));
    ASSERT_TRUE(inconnue);
    // The placeholder keeps the name it was read under and is saved under that name, not under its
    // own class name. This is what lets an action from an unknown class survive a load and a save
    // byte for byte.
    EXPECT_EQ(inconnue->TypeAction(), QStringLiteral("TDV_ActNouveau"));
    EXPECT_TRUE(BytesEqual(Hex("010203"), inconnue->FluxTampon().Data()));
    EXPECT_TRUE(BytesEqual(UneInconnue, Ecrit(liste)));

    TLDV_Action relue(nullptr);
    TMemoryStream encore(Ecrit(liste));
    relue.LoadFromStream(encore);
    EXPECT_TRUE(BytesEqual(UneInconnue, Ecrit(relue)));
}

TEST_F(ListeActions, APlainActionKeepsThePayloadItDoesNotRead)
{
    // The plain action reads none of these five bytes. They stay in its own FluxTampon and are
    // written back as its payload.
    const QByteArray octets = Fichier(1, Enregistrement("TDV_Action", Hex("0102030405")));
    TLDV_Action liste(nullptr);
    TMemoryStream flux(octets);
    liste.LoadFromStream(flux);
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_EQ(liste.GetItem(0)->ClassName(), QStringLiteral("TDV_Action"));
    EXPECT_TRUE(BytesEqual(Hex("0102030405"), liste.GetItem(0)->FluxTampon().Data()));
    EXPECT_TRUE(BytesEqual(octets, Ecrit(liste)));

    // A record under the placeholder's own name is written back under it.
    const QByteArray propre = Fichier(1, Enregistrement("TDV_ActionInconnu", Hex("AA")));
    TLDV_Action autre(nullptr);
    TMemoryStream fluxPropre(propre);
    autre.LoadFromStream(fluxPropre);
    EXPECT_TRUE(BytesEqual(propre, Ecrit(autre)));
}

TEST_F(ListeActions, HeaderVariants)
{
    struct Cas
    {
        const char* nom;
        QByteArray octets;
        int nombre;
        qint64 positionApres;
    };
    // The 37 bytes after the header: block size, count and the one record. Each variant puts its
    // own header in front of them.
    const QByteArray blocUne = UneInconnue.mid(Entete.size());
    // The final position shows where reading stopped. A foreign tag stops it after 4 + 10 = 14
    // bytes, another version after 18. A reserved block of 4 bytes moves the normal end from 59 to
    // 63, and one that claims 64 bytes but has 4 stops at the end of the stream, 26. The tag is
    // compared without regard to case. A count that is too large ends with the bytes of the block,
    // and a negative one makes no action.
    const Cas cas[] = {
        {"lower-case tag", Hex("0A000000") + "actionfile" + Hex("00000000 00000000") + blocUne, 1, 59},
        // Another version: the list stays empty and nothing more is read.
        {"version 1", Hex("0A000000") + "ACTIONFILE" + Hex("01000000 00000000") + blocUne, 0, 18},
        {"other tag", Hex("0A000000") + "ACTIONFILF" + Hex("00000000 00000000") + blocUne, 0, 14},
        // Reserved bytes, which no writer makes, are skipped.
        {"reserved block", Hex("0A000000") + "ACTIONFILE" + Hex("00000000 04000000 DEADBEEF") + blocUne, 1,
         63},
        {"reserved beyond the end", Hex("0A000000") + "ACTIONFILE" + Hex("00000000 40000000 DEADBEEF"), 0,
         26},
        {"header only", Hex("0A000000") + "ACTIONFILE" + Hex("00000000"), 0, 18},
        {"empty stream", QByteArray(), 0, 0},
        // The count is trusted only as far as the block goes.
        {"huge count, empty block", Entete + Hex("04000000 FFFFFF7F"), 0, 30},
        {"count beyond the records", Fichier(0x7FFFFFFF, UneInconnue.mid(Entete.size() + 8)), 1, 59},
        {"negative count", Entete + Hex("04000000 FFFFFFFF"), 0, 30},
        {"block of size 0", Entete + Hex("00000000"), 0, 26},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLDV_Action liste(nullptr);
        TMemoryStream flux(c.octets);
        liste.LoadFromStream(flux);
        EXPECT_EQ(liste.Count(), c.nombre);
        EXPECT_EQ(flux.Position(), c.positionApres);
        // This holds for the version 1 stream as well: the refused version is not taken over by
        // the list.
        EXPECT_EQ(liste.Version(), 0);
    }
}

TEST_F(ListeActions, BytesAfterTheBlockAreKeptAfterTheNewBlock)
{
    TLDV_Action liste(nullptr);
    TMemoryStream flux(ListeVide + "suite");
    liste.LoadFromStream(flux);
    EXPECT_TRUE(BytesEqual("suite", liste.FluxTampon().Data()));
    // A name that is not registered gives a placeholder bearing that name, with an empty payload.
    // The block therefore grows, and the kept "suite" has to move behind its new end.
    liste.Add(TDV_Action::CreateODVFromChaine(&liste, QStringLiteral("TDV_ActNouveau")));
    const QByteArray attendu = Fichier(1, Enregistrement("TDV_ActNouveau", QByteArray())) + "suite";
    EXPECT_TRUE(BytesEqual(attendu, Ecrit(liste)));
}

TEST_F(ListeActions, DamagedBlocksAndRecords)
{
    // An action block longer than the stream is a read error.
    {
        TLDV_Action liste(nullptr);
        // The block claims 0x7FFFFFFF bytes while only 4 follow.
        TMemoryStream flux(Entete + Hex("FFFFFF7F 01000000"));
        // Written as try and catch, not EXPECT_THROW, so that the message can be compared as well.
        // FAIL covers the case where nothing is thrown.
        try {
            liste.LoadFromStream(flux);
            FAIL() << "no read error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Erreur de lecture du flux"));
        }
        EXPECT_EQ(liste.Count(), 0);
    }
    // An action whose payload runs past its block is dropped, not the
    // ones before it.
    {
        // The second record announces 0x7FFFFFFF bytes of payload and has 2. Since the size of the
        // block itself is right, the load does not throw as it did above; it ends with the first
        // action kept.
        const QByteArray enregistrements = Enregistrement("TDV_Action", Hex("01")) + Hex("0A000000") +
                                           "TDV_Action" + Hex("00000000 FFFFFF7F 0102");
        TLDV_Action liste(nullptr);
        TMemoryStream flux(Fichier(2, enregistrements));
        liste.LoadFromStream(flux);
        EXPECT_EQ(liste.Count(), 1);
    }
    // Empty names take a pass each and make nothing.
    {
        TLDV_Action liste(nullptr);
        // Two zero name lengths, each only four bytes with no version or size after it, use up two
        // of the three passes. The third reads the real record, so the count has to include the
        // empty names.
        TMemoryStream flux(Fichier(3, Hex("00000000 00000000") + Enregistrement("TDV_Action", "x")));
        liste.LoadFromStream(flux);
        EXPECT_EQ(liste.Count(), 1);
    }
}

TEST_F(ListeActions, PositionsFollowTheList)
{
    const QByteArray trois =
        Fichier(3, Enregistrement("TDV_ActNouveau", Hex("01")) + Enregistrement("TDV_Action", QByteArray()) +
                       Enregistrement("TDV_ActAutre", Hex("02")));
    TLDV_Action liste(nullptr);
    TMemoryStream flux(trois);
    liste.LoadFromStream(flux);
    ASSERT_EQ(liste.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(liste.GetItem(i)->AbsoluteIndex(), i);
    // The actions that remain move down by one, and their index has to follow without being set by
    // hand.
    liste.Delete(0);
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.GetItem(0)->AbsoluteIndex(), 0);
    EXPECT_EQ(liste.GetItem(1)->AbsoluteIndex(), 1);

    // Before it is added, an action stands one past the end.
    auto nouvelle = CreateAction<TDV_Action>(&liste);
    // The list holds two actions at this point, so the index of the new one is 3, not 2. An action
    // made without a list gets -1.
    EXPECT_EQ(nouvelle->AbsoluteIndex(), 3);
    EXPECT_EQ(CreateAction<TDV_Action>(nullptr)->AbsoluteIndex(), -1);
    // Ownership passes to the list and nouvelle must not be used afterwards, which is why the
    // checks go through GetItem.
    liste.Insert(0, std::move(nouvelle));
    EXPECT_EQ(liste.GetItem(0)->AbsoluteIndex(), 0);
    EXPECT_EQ(liste.GetItem(2)->AbsoluteIndex(), 2);

    // The order is now the inserted action, the plain one, then the placeholder for TDV_ActAutre.
    EXPECT_EQ(liste.IndexOfTypeClass<TDV_ActionInconnu>(), 2);
    EXPECT_EQ(liste.IndexOfTypeClass<TDV_Action>(), 0);
    // Two deletions leave the placeholder alone, so the next search can only find it through its
    // base class.
    liste.Delete(0);
    liste.Delete(0);
    // The placeholder is a kind of plain action.
    EXPECT_EQ(liste.IndexOfTypeClass<TDV_Action>(), 0);
    // The search by name gives -1 when no action of that class is in the list.
    EXPECT_EQ(liste.IndexOfTypeClass(QStringLiteral("TDV_ActExportExcel")), -1);
}

TEST_F(ListeActions, CopiesTakeRegisteredActionsAndNeverEmptyTheirSource)
{
    TLDV_Action source(nullptr);
    TMemoryStream flux(UneInconnue);
    source.LoadFromStream(flux);
    source.Add(CreateAction<TDV_ActTemoin>(&source)); // a class nobody registered

    TLDV_Action copie(nullptr);
    copie.Add(CreateAction<TDV_Action>(&copie));
    // Assign replaces the content: the plain action added just before is gone. The witness is left
    // out because its class is not registered, so one of the two source actions arrives, and it
    // belongs to the copy.
    copie.Assign(source);
    ASSERT_EQ(copie.Count(), 1);
    auto* inconnue = dynamic_cast<TDV_ActionInconnu*>(copie.GetItem(0));
    ASSERT_TRUE(inconnue);
    EXPECT_EQ(inconnue->Parent(), &copie);
    EXPECT_EQ(inconnue->TypeAction(), QStringLiteral("TDV_ActNouveau"));
    EXPECT_TRUE(BytesEqual(UneInconnue, Ecrit(copie)));

    // Clearing the target before reading the source would empty both, as they are the same list.
    // The count stays at 2, so the unregistered witness is not lost either. The action below is
    // held to the same rule for its payload.
    source.Assign(source);
    EXPECT_EQ(source.Count(), 2);
    source.GetItem(0)->Assign(*source.GetItem(0));
    EXPECT_TRUE(BytesEqual(Hex("010203"), source.GetItem(0)->FluxTampon().Data()));
}

TEST_F(ListeActions, NoticesReachEveryAction)
{
    TFauxDocumentDV document;
    TObjetDV* commande = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    TLDV_Action liste(commande);
    liste.Add(CreateAction<TDV_ActTemoin>(&liste));
    liste.Add(CreateAction<TDV_ActTemoin>(&liste));
    auto* temoin = static_cast<TDV_ActTemoin*>(liste.GetItem(1));
    // Adding an action already sends it a notice: the requested kind is ttmLoad while the current
    // kind is ttmNone. The witness keeps the two apart for this reason. The document is reached
    // through the element that owns the list.
    EXPECT_EQ(temoin->GenreDemande, TTMajQuestionnaire::ttmLoad);
    EXPECT_EQ(temoin->Genre, TTMajQuestionnaire::ttmNone);
    EXPECT_EQ(temoin->Document, &document);

    const TRenumerotationQuestions insertion = RenumerotationDecalee(4, 2);
    TInfoObjetDV info(&document);
    info.SetTypeModif(TTMajQuestionnaire::ttmInsert);
    info.SetTypeModifOriginal(TTMajQuestionnaire::ttmInsert);
    info.SetRenumerotation(&insertion);
    // Chosen to differ from the witness's position, 1, so that an index copied from the notice
    // would show.
    info.SetAbsoluteIndex(17);
    liste.Actualise(info);
    EXPECT_EQ(temoin->Genre, TTMajQuestionnaire::ttmInsert);
    EXPECT_EQ(temoin->Renumerotation, &insertion);
    EXPECT_EQ(temoin->AbsoluteIndex(), 1); // its position, not the element's
}

TEST_F(ListeActions, Files)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("actions.dat"));

    TLDV_Action liste(nullptr);
    TMemoryStream flux(UneInconnue);
    liste.LoadFromStream(flux);
    liste.SaveToFile(chemin);
    // Saving does not tie the list to the file; loading does, as the second list shows further
    // down.
    EXPECT_EQ(liste.FileName(), QString());
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(BytesEqual(UneInconnue, fichier.readAll()));
    fichier.close();

    TLDV_Action relue(nullptr);
    // Put there so that loading has something to replace: a load that appended would give 2
    // actions instead of 1.
    relue.Add(CreateAction<TDV_Action>(&relue));
    relue.LoadFromFile(chemin);
    EXPECT_EQ(relue.Count(), 1);
    EXPECT_EQ(relue.FileName(), chemin);

    // A missing file leaves an empty list; a file that cannot be made is a
    // failure and the previous file stays.
    relue.LoadFromFile(dossier.filePath(QStringLiteral("absent.dat")));
    EXPECT_EQ(relue.Count(), 0);
    EXPECT_EQ(relue.FileName(), QString());
    // The folder "absent" does not exist, so no file can be made in it. In the next case a
    // directory already holds the name.
    EXPECT_THROW(liste.SaveToFile(dossier.filePath(QStringLiteral("absent/actions.dat"))), EStreamError);
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("occupe.dat")));
    EXPECT_THROW(liste.SaveToFile(dossier.filePath(QStringLiteral("occupe.dat"))), EStreamError);
}

namespace {

// The files a design keeps of its own beside the document (the command
// buttons' action file, a question's style, a document template) are
// replaced whole or not at all under their name: whatever else stands
// there is refused, the caller told which file and why.
TEST(FichiersDuDocument, AFileThatIsNoFileOfItsOwnIsRefusedAndNamed)
{
    // This test has no fixture, so it registers the classes itself.
    RegistreClassesObjetsDV();
    struct Route
    {
        const char* nom;
        QString fichier;
        std::function<void(const QString&)> ecrit;
    };
    // Each route makes a new object and saves it under the path it is given, which puts three
    // unrelated classes behind one signature. Another kind of file kept beside the document can be
    // tested by adding an entry.
    const std::vector<Route> routes = {
        {"the action file", QStringLiteral("boutons.act"),
         [](const QString& chemin) {
             TLDV_Action actions(nullptr);
             actions.SaveToFile(chemin);
         }},
        {"a question's style", QStringLiteral("question.sty"),
         [](const QString& chemin) {
             TStyleQuest style;
             style.SaveToFile(chemin);
         }},
        {"a document template", QStringLiteral("modele.tpl"),
         [](const QString& chemin) {
             TDocumentTemplate modele(nullptr);
             modele.SaveToFile(chemin);
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.nom);
        const FormesHostiles formes(r.fichier);
        // Verifie chooses the paths, and the callback runs the save for one path and hands back
        // what CeQuiEstDit collected from it. The saving code thus needs to know nothing of the
        // forms tried, and SCOPED_TRACE tells which route failed.
        formes.Verifie([&](const QString& chemin) { return CeQuiEstDit([&] { r.ecrit(chemin); }); });
    }
}

} // namespace
