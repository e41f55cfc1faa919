/*
 * Checks that an answer typed in a questionnaire is written back into the table its question looks
 * up, either another study's data file or a dBASE table. The fixture stores a small directory
 * study on disk and opens a questionnaire whose second question points at it; the tests enter the
 * key in question 1, call EcritValeurLookUp, then compare the target's bytes and read it again
 * through fresh objects. The call has three outcomes: true when written, false when there is no
 * match or no permission, and EValeurHorsChamp when the field cannot take the value or the table
 * refuses the write. One further test sorts the rows of a table query. The dBASE files are built
 * byte by byte here, so that the expected bytes are known exactly.
 */
#include "entry/options/ecritlookup.h"
#include "entry/options/requetetabledb.h"
#include "entry/options/tablelookup.h"
#include "entry/touch/etudetactilealeatoire.h"
#include "platform/ansicodec.h"
#include "platform/tobject.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"
#include "support/compagnons.h"

#include <cstring>
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <tuple>

namespace {

// A text question with a single answer of at most 30 characters; tests that need a narrower field
// lower Champ afterwards.
std::unique_ptr<TvultarTexte> EcritLookUpTexte(const QString& titre)
{
    auto q = New<TvultarTexte>();
    q->NbrRep = 1;
    q->Champ = 30;
    q->FTitre.Add(titre);
    return q;
}

// Goes through MetReponse, so the question's own checks apply to the text. A refusal fails the
// test but returns from this helper only.
void EcritLookUpRepond(TvultarParam& p, int n, const QString& texte)
{
    QString s = texte;
    ASSERT_TRUE(p.GetQuestion(n)->MetReponse(s)) << qPrintable(s);
}

// A file that cannot be opened gives the same empty array as an empty file, so an equality between
// two readings means something only when the file exists.
QByteArray EcritLookUpOctets(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A dBASE III table: header, field descriptors, records, end-of-file mark.
QByteArray EcritLookUpDbf(const std::vector<std::pair<const char*, quint8>>& champs,
                          const QStringList& lignes)
{
    QByteArray entete(32, '\0');
    entete[0] = 0x03;
    // Starts at 1 for the deletion mark that precedes the fields in each record: fields of 8 and
    // 10 characters make a record of 19 bytes.
    quint16 taille = 1;
    QByteArray descripteurs;
    for (const auto& [nom, longueur] : champs) {
        QByteArray d(32, '\0');
        // Replaces as many bytes as the name has, so the descriptor stays 32 bytes long and the
        // rest of the name's area stays zero.
        d.replace(0, int(qstrlen(nom)), nom);
        d[11] = 'C';
        d[16] = char(longueur);
        descripteurs += d;
        taille += longueur;
    }
    descripteurs += '\x0D';
    qToLittleEndian<quint32>(quint32(lignes.size()), entete.data() + 4);
    // The header's length is also the offset of the first record, and it counts the closing 0x0D:
    // with two fields, 32 + 64 + 1 = 97.
    qToLittleEndian<quint16>(quint16(32 + descripteurs.size()), entete.data() + 8);
    qToLittleEndian<quint16>(taille, entete.data() + 10);
    QByteArray octets = entete + descripteurs;
    // The leading space marks the record as not deleted. The line is padded, or cut, to the
    // record's size less that byte; the caller must align the columns inside it.
    for (const QString& ligne : lignes)
        octets += ' ' + ToAnsi(ligne).leftJustified(taille - 1, ' ', true);
    return octets + '\x1A';
}

// A directory study "ANNU" (name, town) with four respondents, two of them
// "Dupont" in different cases, and the open questionnaire "ENQ" whose town
// writes back into it.
class EcritLookUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        {
            // The structure is saved by one object and opened again by another below, so the
            // respondents are stored against what is on disk.
            TvultarParam annu;
            annu.SetNom(dir.filePath(QStringLiteral("ANNU")));
            annu.AjouteVraiChamps(EcritLookUpTexte(QStringLiteral("Nom")));
            annu.AjouteVraiChamps(EcritLookUpTexte(QStringLiteral("Ville")));
            annu.sauvegarde(TvultarParam::VersionCourante);
        }
        TvultarParam annu;
        annu.SetNom(dir.filePath(QStringLiteral("ANNU")));
        annu.SetEstOuvert(true);
        TvultarSaisie donnees;
        donnees.SetParam(&annu);
        donnees.SetExtension(QStringLiteral("S001"));
        donnees.SetReadOnly(false);
        donnees.SetOuvert(true);
        ASSERT_TRUE(donnees.Ouvert());
        for (const auto& [nom, ville] :
             {std::pair{"Martin", "Nantes"}, {"Hélène", "Lille"}, {"DUPONT", "Paris"}, {"Dupont", "Lyon"}}) {
            // Clears the previous respondent's answers before the next are entered.
            // Enregistrer(-1) then appends, so the records follow the order of the list, which the
            // tests rely on.
            annu.RAZTotal();
            EcritLookUpRepond(annu, 1, QString::fromUtf8(nom));
            EcritLookUpRepond(annu, 2, QString::fromUtf8(ville));
            donnees.Enregistrer(-1);
        }
        // Closed before the tests run, as they read this file's bytes directly and have it opened
        // again by the write-back.
        donnees.SetOuvert(false);

        enq.SetNom(dir.filePath(QStringLiteral("ENQ")));
        enq.AjouteVraiChamps(EcritLookUpTexte(QStringLiteral("Nom du client")));
        auto ville = EcritLookUpTexte(QStringLiteral("Ville"));
        // Lower case and without a folder on purpose: it must still lead to ANNU.S001 beside the
        // ENQ study. LookUpTo is the number of the field that receives the value, here the town;
        // later tests move it to aim at other fields.
        ville->LookUpTable = QStringLiteral("annu.s001");
        ville->lookUpFrom = 1;
        ville->LookUpTo = 2;
        auto reglages = std::make_unique<TStxQTexte>();
        // The permission to write back. Without it EcritValeurLookUp returns false and leaves the
        // table alone.
        reglages->ModifBase = true;
        ville->AjouteStx(0, std::move(reglages));
        enq.AjouteVraiChamps(std::move(ville));
        // Comes once the questions are all added; a test that adds more of them calls it again
        // before entering answers.
        enq.CreerBuffer();
    }

    // Opens the study and its data anew, so the list shows what is in the file and not what an
    // object still holds in memory. Respondents are numbered from 1.
    QStringList Villes()
    {
        TvultarParam annu;
        annu.SetNom(dir.filePath(QStringLiteral("ANNU")));
        annu.SetEstOuvert(true);
        TvultarSaisie donnees;
        donnees.SetParam(&annu);
        donnees.SetExtension(QStringLiteral("S001"));
        donnees.SetOuvert(true);
        QStringList villes;
        for (qint32 i = 1; i <= donnees.NbIndividus(); ++i) {
            donnees.SetIndividu(i);
            villes << annu.GetQuestion(2)->GetAsString();
        }
        return villes;
    }

    QString Donnees() const { return dir.filePath(QStringLiteral("ANNU.S001")); }
    // A reference into enq, through which the tests change the look-up's table, field and
    // permission.
    TVultarQuestion& Ville() { return *enq.GetQuestion(2); }

    QTemporaryDir dir;
    TvultarParam enq;
};

TEST_F(EcritLookUp, DataFileUpdatesOnlyTheFirstMatchingRespondent)
{
    // The blanks around the key and its case must not count: the first match is the third
    // respondent, "DUPONT". The fourth, "Dupont", matches as well and must keep Lyon.
    EcritLookUpRepond(enq, 1, QStringLiteral("  dupont "));
    const QByteArray avant = EcritLookUpOctets(Donnees());
    EXPECT_TRUE(EcritValeurLookUp(Ville(), enq, QStringLiteral("Rennes")));
    EXPECT_EQ(Villes(), (QStringList{"Nantes", "Lille", "Rennes", "Lyon"}));
    const QByteArray apres = EcritLookUpOctets(Donnees());
    ASSERT_EQ(apres.size(), avant.size());
    // The other records keep their bytes: the changed ones lie in one span.
    qsizetype premier = 0;
    // Skipping the equal bytes from both ends leaves the smallest span that holds the changes.
    while (premier < avant.size() && avant[premier] == apres[premier])
        ++premier;
    qsizetype dernier = avant.size() - 1;
    while (dernier > premier && avant[dernier] == apres[dernier])
        --dernier;
    // The file holds four records, so a quarter of it is at least one record's share; a rewrite
    // that altered bytes in distant records would exceed it.
    EXPECT_LT(dernier - premier, avant.size() / 4);
}

// The directory's record written back is written as any stored respondent
// is: its computed cell reading the town written is renewed (8 for
// "Bordeaux"), the one reading the name alone keeps what the record holds
// (99, which another version computed otherwise). Both record layouts, the cells read by the
// layout: the record's last two.
TEST_F(EcritLookUp, TheRecordWrittenBackRenewsOnlyTheComputedCellsReadingTheValue)
{
    // The two versions differ in how a computed cell stores its number: a six-byte real up to 22,
    // an eight-byte double above.
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        const QString nom = dir.filePath(QStringLiteral("ANNU%1").arg(version));
        {
            TvultarParam annu;
            annu.SetNom(nom);
            annu.AjouteVraiChamps(EcritLookUpTexte(QStringLiteral("Nom")));
            annu.AjouteVraiChamps(EcritLookUpTexte(QStringLiteral("Ville")));
            // The order matters: question 3 reads the town and question 4 the name. The record's
            // last cell is thus the one to be kept, and the cell before it the one to be renewed.
            for (const char* formule : {"NBCAR(V2)", "NBCAR(V1)"}) {
                auto calcul = New<TvultarCalcul>();
                calcul->SetFormule(QString::fromLatin1(formule));
                annu.AjouteVraiChamps(std::move(calcul));
            }
            annu.sauvegarde(version);
        }
        {
            TvultarParam annu;
            annu.SetNom(nom);
            annu.SetEstOuvert(true);
            TvultarSaisie donnees;
            donnees.SetParam(&annu);
            donnees.SetExtension(QStringLiteral("S001"));
            donnees.SetReadOnly(false);
            donnees.SetOuvert(true);
            annu.RAZTotal();
            EcritLookUpRepond(annu, 1, QStringLiteral("Dupont"));
            EcritLookUpRepond(annu, 2, QStringLiteral("Paris"));
            // Computed before the record is stored, so that its cells hold 5 for "Paris" and 6 for
            // "Dupont".
            annu.Calcul(3);
            annu.Calcul(4);
            donnees.Enregistrer(-1);
        }
        // One leading byte, then the number: 1 + 8 or 1 + 6.
        const qsizetype largeur = version > 22 ? 9 : 7;
        const QString fichier = nom + QStringLiteral(".S001");
        QByteArray octets = EcritLookUpOctets(fichier);
        // The name's length as another version stored it.
        QByteArray cellule(1, '\1');
        if (version > 22) {
            const double v = 99;
            quint64 bits = 0;
            // Copies the double's bits into an integer so that the loop can emit them lowest byte
            // first, whatever the byte order of the machine.
            std::memcpy(&bits, &v, sizeof bits);
            for (int i = 0; i < 8; ++i)
                cellule += char((bits >> (8 * i)) & 0xFF);
        } else {
            // The exponent byte comes first, biased by 129: 0x87 gives 2^6. The last byte, 0x46,
            // has its sign bit clear and holds the top of the fraction, 70/128, so the value is (1
            // + 70/128) x 64 = 99.
            cellule += QByteArray::fromHex("870000000046"); // 99 as a six-byte real
        }
        // The only record ends the file, so the file's last bytes are the cell of NBCAR(V1).
        // Recomputing it would give 6, which makes a kept 99 unmistakable.
        octets.replace(octets.size() - largeur, largeur, cellule);
        {
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(octets);
        }
        Ville().LookUpTable = QFileInfo(fichier).fileName().toLower();
        EcritLookUpRepond(enq, 1, QStringLiteral("dupont"));
        EXPECT_TRUE(EcritValeurLookUp(Ville(), enq, QStringLiteral("Bordeaux")));
        const QByteArray apres = EcritLookUpOctets(fichier);
        ASSERT_EQ(apres.size(), octets.size());
        // Compared as hexadecimal text so that a failure shows the bytes.
        EXPECT_EQ(apres.right(largeur).toHex(' ').toStdString(), cellule.toHex(' ').toStdString());
        // The cell of NBCAR(V2) starts two cell widths before the end. Its number follows the
        // leading byte, hence the + 1 when it is decoded.
        const char* ville = apres.constData() + apres.size() - 2 * largeur;
        EXPECT_EQ(quint8(ville[0]), 1);
        EXPECT_EQ(version > 22 ? etudetactilealeatoire::Double(ville + 1)
                               : etudetactilealeatoire::Reel48(ville + 1),
                  8.0);
    }
}

TEST_F(EcritLookUp, NothingIsWrittenWithoutMatchOrPermission)
{
    // Both cases return false without an exception. Martin does exist in the directory, so in the
    // second one only the withdrawn permission can stop the write.
    const QByteArray avant = EcritLookUpOctets(Donnees());
    EcritLookUpRepond(enq, 1, QStringLiteral("Durand"));
    EXPECT_FALSE(EcritValeurLookUp(Ville(), enq, QStringLiteral("Rennes")));
    EXPECT_EQ(EcritLookUpOctets(Donnees()), avant);

    EcritLookUpRepond(enq, 1, QStringLiteral("Martin"));
    Ville().VoirQuestion()->ModifBase = false;
    EXPECT_FALSE(EcritValeurLookUp(Ville(), enq, QStringLiteral("Rennes")));
    EXPECT_EQ(EcritLookUpOctets(Donnees()), avant);
}

TEST_F(EcritLookUp, DatabaseTableFieldIsWrittenInPlace)
{
    const QString table = dir.filePath(QStringLiteral("villes.dbf"));
    {
        QFile f(table);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text is laid out by hand to the widths 8 and 10: "Martin" takes two blanks before
        // the town starts.
        f.write(EcritLookUpDbf({{"NOM", 8}, {"VILLE", 10}},
                               {QStringLiteral("Martin  Nantes"), QStringLiteral("Dupont  Paris"),
                                QStringLiteral("Dupont  Lyon")}));
    }
    Ville().LookUpTable = table;
    const QByteArray avant = EcritLookUpOctets(table);
    // A key of blanks writes nothing.
    EcritLookUpRepond(enq, 1, QStringLiteral("   "));
    EXPECT_FALSE(EcritValeurLookUp(Ville(), enq, QStringLiteral("Rennes")));
    EXPECT_EQ(EcritLookUpOctets(table), avant);

    EcritLookUpRepond(enq, 1, QStringLiteral("Dupont"));
    EXPECT_TRUE(EcritValeurLookUp(Ville(), enq, QStringLiteral("Rennes")));
    QByteArray attendu = avant;
    // Builds the expected file from the old one: the ten bytes of the first Dupont's town change,
    // blanks included so that nothing of a longer old value remains. Any other difference, in the
    // header or in the second Dupont, fails the comparison.
    const qsizetype champ = avant.indexOf("Paris");
    attendu.replace(champ, 10, QByteArray("Rennes    "));
    EXPECT_EQ(EcritLookUpOctets(table), attendu);
    // Reopened from disk; Locate stops at the first Dupont, the record just written.
    std::unique_ptr<TTableLookUp> relue = TableSource::Ouvrir(table);
    ASSERT_TRUE(relue->Locate(QStringLiteral("Dupont")));
    EXPECT_EQ(relue->FieldText(2), QStringLiteral("Rennes"));
}

// The table is the operator's own, written in place through its links; a
// table that refuses the write (on a read-only disk) is said to the
// operator as a value refused, naming the field, the table and why, and is
// left as it was: the answer is never taken for reported.
TEST_F(EcritLookUp, ATableThatRefusesTheWriteIsSaidAndLeftAsItWas)
{
    // The refusal comes from the file system itself, and the test is skipped where such a disk
    // cannot be set up.
    PetitDisque disque;
    if (!disque.Pret())
        GTEST_SKIP() << qPrintable(disque.Raison());
    const QString table = disque.Chemin(QStringLiteral("villes.dbf"));
    {
        QFile f(table);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EcritLookUpDbf({{"NOM", 8}, {"VILLE", 10}},
                               {QStringLiteral("Martin  Nantes"), QStringLiteral("Dupont  Paris")}));
    }
    const QString lien = dir.filePath(QStringLiteral("partagee.dbf"));
    ASSERT_TRUE(FaitLienSymbolique(table, lien));
    // Has to follow the creation of the table, which could not be written afterwards. The link
    // lives outside this disk.
    ASSERT_TRUE(disque.PasseEnLectureSeule());
    Ville().LookUpTable = lien;
    const QByteArray avant = EcritLookUpOctets(table);
    EcritLookUpRepond(enq, 1, QStringLiteral("Dupont"));
    // Caught by hand rather than with EXPECT_THROW because the message is examined. It must name
    // the link, partagee.dbf, which is the name the question was given, and not the file behind
    // it.
    try {
        EcritValeurLookUp(Ville(), enq, QStringLiteral("Rennes"));
        ADD_FAILURE() << "the write-back was taken for done";
    } catch (const EValeurHorsChamp& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral(
            "La réponse « Rennes » ne peut pas être reportée dans le champ VILLE de partagee.dbf")))
            << qPrintable(e.Message());
        // The system's own reason has to reach the operator too, in French.
        EXPECT_TRUE(
            e.Message().contains(QStringLiteral("Système de fichiers accessible en lecture seulement")))
            << qPrintable(e.Message());
    }
    EXPECT_EQ(EcritLookUpOctets(table), avant);
}

TEST(TriRequeteTableDB, OneOrderingLineSortsTheRows)
{
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("ORDERS.DBF")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EcritLookUpDbf(
            {{"NOM", 8}, {"AGE", 3}},
            {QStringLiteral("Martin  40"), QStringLiteral("alice   9"), QStringLiteral("Bruno   100")}));
    }
    // The bare name "orders" must find ORDERS.DBF in the folder given at execution.
    QStringList requete = RequeteTableDB(QStringLiteral("@VISUALISERDB(orders)"));
    const QStringList initiale = requete;
    // The second call replaces the first one's line instead of adding to it, so the query holds a
    // single ORDER BY and the last column chosen decides.
    AjouteTriRequete(requete, QStringLiteral("NOM"));
    AjouteTriRequete(requete, QStringLiteral("AGE"));
    EXPECT_EQ(requete, initiale + QStringList{QStringLiteral("ORDER BY AGE")});
    TResultatRequete r = ExecuteRequeteTableDB(requete, dir.path());
    ASSERT_EQ(r.Lignes.size(), 3);
    // AGE is a character field, yet the rows come in the order 9, 40, 100; sorted as text, "100"
    // would come first and Bruno would lead.
    EXPECT_EQ(r.Lignes[0][0], QStringLiteral("alice"));
    EXPECT_EQ(r.Lignes[2][0], QStringLiteral("Bruno"));
    AjouteTriRequete(requete, QStringLiteral("NOM"));
    r = ExecuteRequeteTableDB(requete, dir.path());
    // Sorted without regard to case: by character codes the lower-case "alice" would come after
    // Bruno and Martin.
    EXPECT_EQ(r.Lignes[0][0], QStringLiteral("alice"));
    EXPECT_EQ(r.Lignes[1][0], QStringLiteral("Bruno"));
    AjouteTriRequete(requete, QStringLiteral("ABSENT"));
    // An unknown column is accepted when the line is added and is reported only when the query
    // runs.
    EXPECT_THROW(ExecuteRequeteTableDB(requete, dir.path()), ETableIllisible);
}

} // namespace

namespace {

// A dBASE III table whose fields are (name, type, width, decimals).
QByteArray EcritLookUpDbfTypee(const std::vector<std::tuple<const char*, char, quint8, quint8>>& champs,
                               const QList<QByteArray>& enregistrements)
{
    // Same layout as EcritLookUpDbf, with each field's type at byte 11 and its decimals at byte
    // 17. The records are taken as they are, neither padded nor cut, so the caller must give
    // exactly the sum of the widths.
    QByteArray entete(32, '\0');
    entete[0] = 0x03;
    quint16 taille = 1;
    QByteArray descripteurs;
    for (const auto& [nom, type, longueur, decimales] : champs) {
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(nom)), nom);
        d[11] = type;
        d[16] = char(longueur);
        d[17] = char(decimales);
        descripteurs += d;
        taille += longueur;
    }
    descripteurs += '\x0D';
    qToLittleEndian<quint32>(quint32(enregistrements.size()), entete.data() + 4);
    qToLittleEndian<quint16>(quint16(32 + descripteurs.size()), entete.data() + 8);
    qToLittleEndian<quint16>(taille, entete.data() + 10);
    QByteArray octets = entete + descripteurs;
    for (const QByteArray& e : enregistrements)
        octets += ' ' + e;
    return octets + '\x1A';
}

// A write-back goes only where the look-up's field can hold it whole: a
// value it refuses, one beyond its bounds, a text longer than its width, a
// closed answer it has no label for is refused and nothing is written;
// what it can hold is written as before.
TEST_F(EcritLookUp, ValeurQueLeChampNePeutTenirRefusee)
{
    {
        // A target with one question of each kind, so that each kind meets a value it cannot hold.
        // Question 1 is the key and is not written.
        TvultarParam cible;
        cible.SetNom(dir.filePath(QStringLiteral("CIBLE")));
        auto code = EcritLookUpTexte(QStringLiteral("Code"));
        code->Champ = 10;
        cible.AjouteVraiChamps(std::move(code));
        auto effectif = New<TvultarQuanti>();
        effectif->FTitre.Add(QStringLiteral("Effectif"));
        effectif->Min = 0;
        // The bounds that the write-back must respect, whatever the value's length: "-1" has only
        // two characters and is still refused.
        effectif->max = 999;
        effectif->NbrCar = 3;
        effectif->MajFormat();
        cible.AjouteVraiChamps(std::move(effectif));
        auto ville = EcritLookUpTexte(QStringLiteral("Ville"));
        ville->Champ = 10;
        cible.AjouteVraiChamps(std::move(ville));
        auto date = New<TvultarDate>();
        date->FTitre.Add(QStringLiteral("Ouverture"));
        date->SetMin(19000101);
        date->SetMax(20991231);
        cible.AjouteVraiChamps(std::move(date));
        auto statut = New<TvultarQuali>();
        statut->FTitre.Add(QStringLiteral("Client actif"));
        statut->NbrRep = 1;
        statut->Enrichie = true;
        statut->FReponses.Add(QStringLiteral("Oui"));
        statut->FReponses.Add(QStringLiteral("Non"));
        // Matches the two labels added above. A third one, offered by the write-back, must not
        // join them.
        statut->LeNbDeRep = 2;
        cible.AjouteVraiChamps(std::move(statut));
        cible.sauvegarde(TvultarParam::VersionCourante);
    }
    {
        TvultarParam cible;
        cible.SetNom(dir.filePath(QStringLiteral("CIBLE")));
        cible.SetEstOuvert(true);
        TvultarSaisie donnees;
        donnees.SetParam(&cible);
        donnees.SetExtension(QStringLiteral("S001"));
        donnees.SetReadOnly(false);
        donnees.SetOuvert(true);
        ASSERT_TRUE(donnees.Ouvert());
        EcritLookUpRepond(cible, 1, QStringLiteral("Dupont"));
        EcritLookUpRepond(cible, 2, QStringLiteral("12"));
        EcritLookUpRepond(cible, 3, QStringLiteral("Paris"));
        EcritLookUpRepond(cible, 4, QStringLiteral("01/02/2020"));
        cible.GetQuestion(5)->SetString(QStringLiteral("Oui"));
        donnees.Enregistrer(-1);
        donnees.SetOuvert(false);
    }
    const QString fichier = dir.filePath(QStringLiteral("CIBLE.S001"));
    // Reads one answer of the only respondent through fresh objects, so a value still in memory
    // cannot pass for one written to the file.
    const auto lu = [&](qint32 q) {
        TvultarParam cible;
        cible.SetNom(dir.filePath(QStringLiteral("CIBLE")));
        cible.SetEstOuvert(true);
        TvultarSaisie donnees;
        donnees.SetParam(&cible);
        donnees.SetExtension(QStringLiteral("S001"));
        donnees.SetOuvert(true);
        donnees.SetIndividu(1);
        return cible.GetQuestion(q)->GetAsString();
    };
    Ville().LookUpTable = QStringLiteral("cible.s001");
    EcritLookUpRepond(enq, 1, QStringLiteral("Dupont"));

    // The cases run in order on the same file and an accepted value stays: after "Rennes" is
    // written, question 3 no longer holds Paris. A date is given as day, month and year but reads
    // back in its long form.
    const struct
    {
        qint32 champ;
        const char* valeur;
        const char* attendu; // null: refused
    } cas[] = {
        {2, "100555", nullptr},        // beyond 999
        {2, "-1", nullptr},            // below 0
        {2, "12,5", nullptr},          // a whole number is asked
        {2, "douze", nullptr},         // not a number
        {2, "555", "555"},             //
        {3, "Saint-Nazaire", nullptr}, // 13 characters for 10
        {3, "Rennes", "Rennes"},       //
        {4, "31/02/2020", nullptr},    // no such day
        {4, "14/07/2021", "mercredi 14 juillet 2021"},
        {5, "Peut-être", nullptr}, // no such label: the look-up study gains none here
        {5, "Non", "Non"},         //
        {9, "x", nullptr},         // no such question
    };
    for (const auto& c : cas) {
        const QString valeur = QString::fromUtf8(c.valeur);
        SCOPED_TRACE(QStringLiteral("question %1, %2").arg(c.champ).arg(valeur).toStdString());
        Ville().LookUpTo = c.champ;
        const QByteArray avant = EcritLookUpOctets(fichier);
        // The last case aims at question 9, which the target does not have, so there is no old
        // value to read.
        const QString ancien = c.champ <= 5 ? lu(c.champ) : QString();
        if (c.attendu == nullptr) {
            // A value that does not fit raises an exception, unlike a missing match, which returns
            // false. The bytes are compared as well as the answer, since a partial write elsewhere
            // in the record would not show in the answer.
            EXPECT_THROW(EcritValeurLookUp(Ville(), enq, valeur), EValeurHorsChamp);
            EXPECT_EQ(EcritLookUpOctets(fichier), avant);
            if (c.champ <= 5) {
                EXPECT_EQ(lu(c.champ), ancien);
            }
        } else {
            EXPECT_TRUE(EcritValeurLookUp(Ville(), enq, valeur));
            EXPECT_EQ(lu(c.champ), QString::fromUtf8(c.attendu));
        }
    }

    // A database table: text and number fields, written in place.
    const QString table = dir.filePath(QStringLiteral("clients.dbf"));
    {
        QFile f(table);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The record is 8 + 10 + 3 + 5 = 26 characters, the numbers set to the right: " 12" and "
        // 10.5".
        f.write(EcritLookUpDbfTypee(
            {{"NOM", 'C', 8, 0}, {"VILLE", 'C', 10, 0}, {"EFFECTIF", 'N', 3, 0}, {"TAUX", 'N', 5, 1}},
            {QByteArray("Dupont  Paris      12 10.5")}));
    }
    Ville().LookUpTable = table;
    // A field is written only when the questionnaire has as many questions.
    enq.AjouteVraiChamps(EcritLookUpTexte(QStringLiteral("Effectif")));
    enq.AjouteVraiChamps(EcritLookUpTexte(QStringLiteral("Taux")));
    // Repeated because two questions were added, and done before the key is entered again.
    enq.CreerBuffer();
    EcritLookUpRepond(enq, 1, QStringLiteral("Dupont"));
    // Numbers must fit the field's width and decimals exactly, with no rounding: "2.25" is refused
    // with one decimal and "12,5" with none. A decimal comma is accepted but stored as a point, so
    // "2,5" reads back as "2.5".
    const struct
    {
        qint32 champ;
        const char* valeur;
        const char* attendu;
    } champs[] = {
        {2, "Saint-Nazaire", nullptr},
        {2, "Łódź", nullptr}, // no such letter in the table's code page
        {2, "Rennes", "Rennes"},
        {3, "100555", nullptr},
        {3, "12,5", nullptr},
        {3, "trois", nullptr},
        {3, "555", "555"},
        {4, "2.25", nullptr},
        {4, "2,5", "2.5"},
    };
    for (const auto& c : champs) {
        const QString valeur = QString::fromUtf8(c.valeur);
        SCOPED_TRACE(QStringLiteral("champ %1, %2").arg(c.champ).arg(valeur).toStdString());
        Ville().LookUpTo = c.champ;
        const QByteArray avant = EcritLookUpOctets(table);
        if (c.attendu == nullptr) {
            EXPECT_THROW(EcritValeurLookUp(Ville(), enq, valeur), EValeurHorsChamp);
            EXPECT_EQ(EcritLookUpOctets(table), avant);
        } else {
            EXPECT_TRUE(EcritValeurLookUp(Ville(), enq, valeur));
            // A new reader on the file, so the text compared comes from the table as stored.
            std::unique_ptr<TTableLookUp> relue = TableSource::Ouvrir(table);
            ASSERT_TRUE(relue->Locate(QStringLiteral("Dupont")));
            EXPECT_EQ(relue->FieldText(c.champ), QString::fromUtf8(c.attendu));
        }
    }
}

} // namespace
