/*
 * Tests the look-up that fills a question's answer from a table, using the value typed in another
 * question as key. The table is either the data file of another study or a dBASE file. The fixture
 * saves a small directory study on disk, enters respondents in it, then builds in memory a
 * questionnaire that points to it, so the look-up tests go from a typed key to a changed or
 * unchanged answer. The dBASE tests write their tables byte by byte with a helper and read them
 * through the table reader, the replaceable table source or the grid query. Failures show up as
 * false from the look-up functions and as ETableIllisible from the lower layers.
 */
#include "entry/options/recherchelookup.h"
#include "entry/options/requetetabledb.h"
#include "entry/options/tabledbase.h"
#include "entry/options/tablelookup.h"
#include "platform/ansicodec.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"
#include "support/compagnons.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

std::unique_ptr<TvultarTexte> Texte(const QString& titre)
{
    auto q = New<TvultarTexte>();
    q->NbrRep = 1;
    q->Champ = 30;
    q->FTitre.Add(titre);
    return q;
}

QString Reponse(TvultarParam& p, int n)
{
    return p.GetQuestion(n)->GetAsString();
}

void Repond(TvultarParam& p, int n, const QString& texte)
{
    QString s = texte;
    // A fatal assertion leaves this helper and not its caller: after a refused answer the test is
    // marked failed but goes on running.
    ASSERT_TRUE(p.GetQuestion(n)->MetReponse(s)) << qPrintable(s);
}

// A directory study "ANNU" (code, town) saved with its data file S001 of
// three respondents, and the open questionnaire "ENQ" (client code, town,
// age) whose town looks its value up there.
class LookUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        {
            // The inner scope destroys this questionnaire once it is saved; the one declared after
            // it starts empty and gets its questions from the files on disk.
            TvultarParam annu;
            annu.SetNom(dir.filePath(QStringLiteral("ANNU")));
            annu.AjouteVraiChamps(Texte(QStringLiteral("Code")));
            annu.AjouteVraiChamps(Texte(QStringLiteral("Ville")));
            annu.sauvegarde(TvultarParam::VersionCourante);
        }
        TvultarParam annu;
        annu.SetNom(dir.filePath(QStringLiteral("ANNU")));
        annu.SetEstOuvert(true);
        ASSERT_TRUE(annu.EstOuvert());
        TvultarSaisie donnees;
        donnees.SetParam(&annu);
        donnees.SetExtension(QStringLiteral("S001"));
        donnees.SetReadOnly(false);
        donnees.SetOuvert(true);
        ASSERT_TRUE(donnees.Ouvert());
        // The last two codes differ by case alone and have different towns, so a search that
        // ignores case must show which of the two it stopped at.
        for (const auto& [code, ville] :
             {std::pair{"Martin", "Nantes"}, {"Hélène", "Lille"}, {"Dupont", "Paris"}, {"DUPONT", "Lyon"}}) {
            annu.RAZTotal();
            Repond(annu, 1, QString::fromUtf8(code));
            Repond(annu, 2, QString::fromUtf8(ville));
            // -1 adds a new respondent, where a positive number would write over that one. The
            // order of the loop is therefore the order of the records.
            donnees.Enregistrer(-1);
        }
        // Closed here so that the look-up opens the data file by itself, as it would outside the
        // tests.
        donnees.SetOuvert(false);

        enq.SetNom(dir.filePath(QStringLiteral("ENQ")));
        enq.AjouteVraiChamps(Texte(QStringLiteral("Code client")));
        auto ville = Texte(QStringLiteral("Ville"));
        // Written in lower case and without a folder, while the study was saved as ANNU: the
        // look-up has to find the folder and cope with the difference of case.
        ville->LookUpTable = QStringLiteral("annu.s001");
        ville->lookUpFrom = 1;
        // The number, counted from 1, of the table's field whose value is copied into the answer.
        ville->LookUpTo = 2;
        enq.AjouteVraiChamps(std::move(ville));
        enq.CreerBuffer();
        // A value no table holds: finding it again after a look-up proves that the answer was not
        // touched.
        Repond(enq, 2, QStringLiteral("inconnue"));
    }

    // Declared before the questionnaire, so destroyed after it: the folder is still there while
    // enq is torn down.
    QTemporaryDir dir;
    TvultarParam enq;
};

// A dBASE III table: header, field descriptors, records with their deletion
// mark, end-of-file mark.
struct ChampDbf
{
    // At most 10 characters: the name has the 11 bytes before the type, and a zero must end it.
    const char* nom;
    char type;
    // Width in bytes; the format keeps it in a single byte.
    quint8 longueur;
};

// Each line is a deletion mark (' ' for live, '*' for deleted) and the text of the fields run
// together, which the caller pads to their widths. With fields of 8 and 12, "Martin  Brest" puts
// the town at its ninth character. The header is then 32 + 2 * 32 + 1 = 97 bytes and a record 1 +
// 8 + 12 = 21.
QByteArray TableDbf(const std::vector<ChampDbf>& champs, const std::vector<std::pair<char, QString>>& lignes)
{
    QByteArray entete(32, '\0');
    entete[0] = 0x03;
    // Starts at 1 for the deletion mark, which the record size counts although no field describes
    // it.
    quint16 tailleEnregistrement = 1;
    QByteArray descripteurs;
    for (const ChampDbf& c : champs) {
        QByteArray d(32, '\0');
        const QByteArray nom(c.nom);
        // Replaces as many bytes as it inserts, so the descriptor stays 32 bytes long and the
        // offsets below hold.
        d.replace(0, nom.size(), nom);
        d[11] = c.type;
        d[16] = char(c.longueur);
        descripteurs += d;
        tailleEnregistrement += c.longueur;
    }
    // Ends the list of fields; it must be added before the header length is computed, which
    // includes it.
    descripteurs += '\x0D';
    qToLittleEndian<quint32>(quint32(lignes.size()), entete.data() + 4);
    qToLittleEndian<quint16>(quint16(32 + descripteurs.size()), entete.data() + 8);
    qToLittleEndian<quint16>(tailleEnregistrement, entete.data() + 10);
    QByteArray octets = entete + descripteurs;
    for (const auto& [marque, texte] : lignes) {
        // Converted before padding because widths count bytes: "Orléans" takes 7 in ANSI but 8 in
        // UTF-8, which would shift whatever follows it.
        QByteArray enregistrement = ToAnsi(texte);
        // Pads or cuts to the exact size, since records are found by multiplying their rank by it.
        enregistrement = marque + enregistrement.leftJustified(tailleEnregistrement - 1, ' ', true);
        octets += enregistrement;
    }
    return octets + '\x1A';
}

// Replaces any earlier content, which lets a test write several tables in turn under one name. The
// file is closed on return, so a reader opened next sees all the bytes.
void Ecrit(const QString& path, const QByteArray& octets)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

} // namespace

TEST_F(LookUp, DataFileGivesTheFirstMatchingRespondent)
{
    // Text keys compare trimmed, without case and accents.
    Repond(enq, 1, QStringLiteral("  dupont "));
    EXPECT_TRUE(RechercheValeurLookUp(enq, 2));
    EXPECT_EQ(Reponse(enq, 2), QStringLiteral("Paris"));

    Repond(enq, 1, QStringLiteral("HELENE"));
    // The same search through the other entry point, which is handed the question as well as its
    // number.
    EXPECT_TRUE(ResoutLookUp(*enq.GetQuestion(2), enq, 2));
    EXPECT_EQ(Reponse(enq, 2), QStringLiteral("Lille"));

    Repond(enq, 1, QStringLiteral("Durand"));
    EXPECT_FALSE(RechercheValeurLookUp(enq, 2));
    // Still the town of the previous search: a key that is not found does not blank the answer.
    EXPECT_EQ(Reponse(enq, 2), QStringLiteral("Lille"));
}

TEST_F(LookUp, RootedPathIsTakenAsItStands)
{
    // A rooted path is not put under the questionnaire's folder: reading and
    // writing back open the same file.
    enq.GetQuestion(2)->LookUpTable = dir.filePath(QStringLiteral("annu.s001"));
    EXPECT_EQ(FichierLookUp(enq, enq.GetQuestion(2)->LookUpTable), dir.filePath(QStringLiteral("annu.s001")));
    // The name keeps the case it was typed in; only the folder is added.
    EXPECT_EQ(FichierLookUp(enq, QStringLiteral("annu.s001")), dir.filePath(QStringLiteral("annu.s001")));
    // A drive letter counts as a root on every platform, even where Qt would take such a path as
    // relative.
    EXPECT_EQ(FichierLookUp(enq, QStringLiteral("C:\\Etudes\\annu.s001")),
              QStringLiteral("C:\\Etudes\\annu.s001"));
    Repond(enq, 1, QStringLiteral("Martin"));
    EXPECT_TRUE(RechercheValeurLookUp(enq, 2));
    EXPECT_EQ(Reponse(enq, 2), QStringLiteral("Nantes"));
}

TEST_F(LookUp, DataFileThatCannotOpenLeavesTheQuestionUnchanged)
{
    Repond(enq, 1, QStringLiteral("Dupont"));
    // First a study that does not exist, then an existing study without that data file.
    for (const char* table : {"absent.S001", "annu.S002"}) {
        SCOPED_TRACE(table);
        enq.GetQuestion(2)->LookUpTable = QString::fromUtf8(table);
        EXPECT_FALSE(RechercheValeurLookUp(enq, 2));
        EXPECT_EQ(Reponse(enq, 2), QStringLiteral("inconnue"));
    }
    // Both spellings are checked because a case-sensitive disk would hold them as two different
    // files.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ANNU.S002")))); // nothing created
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("annu.S002"))));
    EXPECT_FALSE(RechercheValeurLookUp(enq, 99));
}

TEST_F(LookUp, DatabaseTableGivesTheFieldOfTheFirstMatchingRecord)
{
    // The deleted record comes first and has the wanted key, so "Orléans" proves both that it is
    // skipped and that the search stops before "Tours".
    Ecrit(dir.filePath(QStringLiteral("villes.dbf")),
          TableDbf({{"CODE", 'C', 8}, {"VILLE", 'C', 12}}, {{'*', QStringLiteral("Dupont  Supprimée")},
                                                            {' ', QStringLiteral("Martin  Brest")},
                                                            {' ', QStringLiteral("Dupont  Orléans")},
                                                            {' ', QStringLiteral("Dupont  Tours")}}));
    auto& ville = *enq.GetQuestion(2);
    ville.LookUpTable = dir.filePath(QStringLiteral("VILLES")); // the extension is looked for
    Repond(enq, 1, QStringLiteral("Dupont"));
    EXPECT_TRUE(ResoutLookUp(ville, enq, 2));
    EXPECT_EQ(Reponse(enq, 2), QStringLiteral("Orléans"));

    // Keys compare exactly; a blank key, a missing field, an unreadable
    // table or another kind of table change nothing.
    Repond(enq, 2, QStringLiteral("inconnue"));
    Repond(enq, 1, QStringLiteral("dupont"));
    EXPECT_FALSE(ResoutLookUp(ville, enq, 2));
    Repond(enq, 1, QStringLiteral("Dupont"));
    // The table has two fields, so the key is found but there is nothing to copy.
    ville.LookUpTo = 3;
    EXPECT_FALSE(ResoutLookUp(ville, enq, 2));
    // Put back so that the table's name is the one cause of failure left in the loop. An extension
    // that is given is kept: "villes.db" does not fall back on the villes.dbf lying beside it.
    ville.LookUpTo = 2;
    for (const char* table : {"absent.dbf", "villes.db", "villes.xls"}) {
        SCOPED_TRACE(table);
        ville.LookUpTable = dir.filePath(QString::fromUtf8(table));
        EXPECT_FALSE(ResoutLookUp(ville, enq, 2));
    }
    EXPECT_EQ(Reponse(enq, 2), QStringLiteral("inconnue"));
}

TEST(TTableDBase, NumericKeysCompareByValue)
{
    QTemporaryDir dir;
    const QString fichier = dir.filePath(QStringLiteral("tarifs.DBF"));
    Ecrit(fichier, TableDbf({{"NUM", 'N', 6}, {"PRIX", 'N', 8}, {"NOM", 'C', 6}},
                            {{' ', QStringLiteral("    12   14.50Pain  ")},
                             {' ', QStringLiteral("     7    3.00Lait  ")}}));
    auto table = TableSource::Ouvrir(fichier);
    ASSERT_EQ(table->FieldCount(), 3);
    EXPECT_TRUE(table->Locate(QStringLiteral("7")));
    EXPECT_EQ(table->FieldText(2), QStringLiteral("3.00"));
    EXPECT_EQ(table->FieldText(3), QStringLiteral("Lait"));
    EXPECT_EQ(table->FieldText(4), QString());
    // Equal to 12 as a number though not as text, with a comma for the decimal point. Its record
    // precedes the one just found, so each search must start again from the first record.
    EXPECT_TRUE(table->Locate(QStringLiteral("12,0")));
    EXPECT_EQ(table->FieldText(3), QStringLiteral("Pain"));
    EXPECT_FALSE(table->Locate(QStringLiteral("8")));
    // After a failed search there is no current record, and fields read as empty rather than from
    // the last one found.
    EXPECT_EQ(table->FieldText(1), QString());
}

TEST(TTableDBase, DamagedTablesGiveAClearError)
{
    QTemporaryDir dir;
    // 71 bytes: a header of 32 + 32 + 1 = 65, one record of 1 + 4 = 5 and the end mark. The copies
    // below each falsify one header value.
    const QByteArray bonne = TableDbf({{"CODE", 'C', 4}}, {{' ', QStringLiteral("AB")}});
    QByteArray tropDeLignes = bonne;
    qToLittleEndian<quint32>(0x7FFFFFFF, tropDeLignes.data() + 4);
    QByteArray enteteTropLong = bonne;
    qToLittleEndian<quint16>(0xFFFF, enteteTropLong.data() + 8);
    QByteArray champsTropLongs = bonne;
    // A record size of 2 cannot hold the mark and the 4 bytes of CODE.
    qToLittleEndian<quint16>(2, champsTropLongs.data() + 10);
    QByteArray niveau7 = bonne;
    niveau7[0] = 0x04;

    const QString fichier = dir.filePath(QStringLiteral("t.dbf"));
    // A count beyond the file is cut to the records present.
    Ecrit(fichier, tropDeLignes);
    auto table = TTableDBase::Ouvrir(fichier);
    // Of the 71 bytes, 6 follow the header, which makes one whole record of 5; the end mark left
    // over is not counted.
    EXPECT_EQ(table->RecordCount(), 1);
    EXPECT_TRUE(table->Locate(QStringLiteral("AB")));
    for (const QByteArray& octets : {bonne.left(20), enteteTropLong, champsTropLongs, niveau7}) {
        Ecrit(fichier, octets);
        EXPECT_THROW(TTableDBase::Ouvrir(fichier), ETableIllisible);
    }
    EXPECT_THROW(TTableDBase::Ouvrir(dir.filePath(QStringLiteral("absent.dbf"))), ETableIllisible);
}

// The look-up table is the operator's own and may be reached through a
// link; but a pipe or a folder under its name is refused at once, naming
// it, instead of holding the window.
TEST(TTableDBase, ATableThatIsNoFileIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString reelle = dir.filePath(QStringLiteral("villes.dbf"));
    Ecrit(reelle, TableDbf({{"CODE", 'C', 4}}, {{' ', QStringLiteral("AB")}}));
    const QString lien = dir.filePath(QStringLiteral("partagee.dbf"));
    ASSERT_TRUE(FaitLienSymbolique(reelle, lien));
    EXPECT_TRUE(TTableDBase::Ouvrir(lien)->Locate(QStringLiteral("AB")));
    const QString tube = dir.filePath(QStringLiteral("tube.dbf"));
    ASSERT_TRUE(FaitTube(tube));
    const QString dossier = dir.filePath(QStringLiteral("dossier.dbf"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    const std::pair<QString, QString> cas[] = {{tube, QStringLiteral("c'est un tube nommé, pas un fichier")},
                                               {dossier, QStringLiteral("c'est un dossier")}};
    for (const auto& [nom, raison] : cas) {
        SCOPED_TRACE(nom.toStdString());
        // Opening a pipe for reading can block until someone writes to it, so the attempt runs in
        // a separate process with a time limit; no value comes back when the limit is passed.
        const std::optional<QByteArray> issue = DansUnProcessus([&] {
            try {
                TTableDBase::Ouvrir(nom);
            } catch (const ETableIllisible& e) {
                return e.Message().toUtf8();
            }
            // Reached if nothing was thrown; the comparison below then fails showing this word.
            return QByteArray("ouverte");
        });
        ASSERT_TRUE(issue.has_value()) << "the opening waited past its bound";
        EXPECT_EQ(QString::fromUtf8(*issue),
                  QStringLiteral("Table dBASE illisible (%1) : %2").arg(raison, nom));
    }
}

TEST(TableSource, HandlerReplacesThePlatformReaders)
{
    struct Faux : TTableLookUp
    {
        qint32 FieldCount() const override { return 1; }
        bool Locate(const QString&) override { return true; }
        QString FieldText(qint32) const override { return QStringLiteral("faux"); }
    };
    QStringList ouvertes;
    // The handler is shared by the whole program and holds a reference to a local list, so it has
    // to be removed before the test ends.
    TableSource::SetHandler([&](const QString& nom) -> std::unique_ptr<TTableLookUp> {
        ouvertes << nom;
        return std::make_unique<Faux>();
    });
    // A kind of table the built-in readers refuse, as the last check shows: the answer can only
    // come from the handler.
    EXPECT_EQ(TableSource::Ouvrir(QStringLiteral("CLIENTS.DB"))->FieldText(1), QStringLiteral("faux"));
    TableSource::SetHandler({});
    EXPECT_EQ(ouvertes, QStringList{QStringLiteral("CLIENTS.DB")});
    EXPECT_THROW(TableSource::Ouvrir(QStringLiteral("CLIENTS.DB")), ETableIllisible);
}

// A database grid's query read from a dBASE table of the study's folder:
// the columns it names, every record but the deleted ones.
TEST(ExecuteRequeteTableDB, LitLesLignesDeLaTable)
{
    QTemporaryDir dir;
    Ecrit(dir.filePath(QStringLiteral("CLIENTS.DBF")),
          TableDbf({{"CODE", 'C', 4}, {"NOM", 'C', 8}, {"VILLE", 'C', 8}},
                   {{' ', QStringLiteral("A1  Martin  Brest")},
                    {'*', QStringLiteral("A2  Effacé  Nantes")},
                    {' ', QStringLiteral("A3  Dupont  Tours")}}));
    struct Cas
    {
        const char* titre;
        QStringList colonnes;
        QList<QStringList> lignes;
    };
    for (const Cas& c : {
             // Without a list of fields, the columns are all those of the table, in its own order.
             Cas{"@VISUALISERDB(clients)",
                 {"CODE", "NOM", "VILLE"},
                 {{"A1", "Martin", "Brest"}, {"A3", "Dupont", "Tours"}}},
             // Field names compare without case, in the order asked.
             Cas{"@VISUALISERDB(clients;ville,Nom)",
                 {"VILLE", "NOM"},
                 {{"Brest", "Martin"}, {"Tours", "Dupont"}}},
         }) {
        SCOPED_TRACE(c.titre);
        const TResultatRequete r =
            ExecuteRequeteTableDB(RequeteTableDB(QString::fromUtf8(c.titre)), dir.path());
        // Titles come back as the table spells them: "Nom" in the query gives "NOM".
        EXPECT_EQ(r.Colonnes, c.colonnes);
        EXPECT_EQ(r.Lignes, c.lignes);
    }
    // A field the table lacks, a trailing separator, a missing table.
    for (const char* titre :
         {"@VISUALISERDB(clients;age)", "@VISUALISERDB(clients;nom;)", "@VISUALISERDB(absente)"}) {
        SCOPED_TRACE(titre);
        // Building the query and running it are both inside the check, so the error may come from
        // either step.
        EXPECT_THROW(ExecuteRequeteTableDB(RequeteTableDB(QString::fromUtf8(titre)), dir.path()),
                     ETableIllisible);
    }
}
