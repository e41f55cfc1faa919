#include "saisiefixture.h"

#include "platform/messagebox.h"
#include "platform/scripteddialogs.h"

namespace {

QByteArray EnteteAncien()
{
    QByteArray e = Hex("1B") + QByteArray("Saisie Vultar pour windows") + Hex("1A");
    return e + QByteArray(255 - e.size(), '\0');
}

} // namespace

// A file made while opening for writing holds only its header: 255 bytes
// in the old layout, 11 in the new one; both count no respondent.
TEST(TvultarSaisieFichier, NewFilesHoldOnlyTheirHeader)
{
    struct Cas
    {
        quint8 version;
        QByteArray attendu;
        qint32 versionDonnees;
    };
    const Cas cas[] = {{21, EnteteAncien(), 0}, {23, QByteArray("VULDATA") + Hex("01000000"), 1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.version));
        EtudeTest e(c.version);
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        ASSERT_TRUE(e.saisie.Ouvert()) << e.saisie.ErreurOpen;
        EXPECT_EQ(e.saisie.NbIndividus(), 0);
        EXPECT_EQ(e.saisie.Version(), c.versionDonnees);
        EXPECT_FALSE(e.saisie.Incoherence());
        EXPECT_TRUE(BytesEqual(c.attendu, e.Octets()));
        EXPECT_EQ(e.saisie.NombreIndividu(), 0);
        e.saisie.SetOuvert(false);
        EXPECT_TRUE(BytesEqual(c.attendu, e.Octets()));
    }
}

// A size that is not a whole number of records counts the whole ones and
// flags the file; the old layout says so through a message box, the new one
// through error 3.
TEST(TvultarSaisieFichier, PartialRecordSetsTheIncoherenceFlag)
{
    {
        EtudeTest e(21);
        const qint32 t = e.param.TailleIndividu;
        e.Ecrit(EnteteAncien() + QByteArray(2 * t + 1, 'x'));
        ScriptedMessageBoxes boites;
        boites.Answer(IDOK);
        e.saisie.SetOuvert(true);
        ASSERT_TRUE(e.saisie.Ouvert());
        EXPECT_EQ(e.saisie.NbIndividus(), 2);
        EXPECT_TRUE(e.saisie.Incoherence());
        ASSERT_EQ(boites.Texts().size(), 1);
        EXPECT_TRUE(boites.Texts().at(0).startsWith(
            QStringLiteral("Vultar a détecté une incohérence entre le fichier de saisie et de paramétrage")))
            << boites.Texts().at(0).toStdString();
    }
    {
        EtudeTest e(23);
        const qint32 t = e.param.TailleIndividu;
        e.Ecrit(QByteArray("VULDATA") + Hex("01000000") + QByteArray(244 + 2 * t + 1, '\0'));
        QList<qint32> erreurs;
        e.saisie.SetOnError([&](TvultarSaisie*, qint32 no, const QString&) { erreurs << no; });
        e.saisie.SetOuvert(true);
        ASSERT_TRUE(e.saisie.Ouvert());
        EXPECT_EQ(e.saisie.NbIndividus(), 2);
        EXPECT_TRUE(e.saisie.Incoherence());
        EXPECT_EQ(erreurs, QList<qint32>{3});
    }
}

// The incoherence message names what it found, once: opening the same file
// again (for entry or for reading) keeps the flag without a message; other
// bytes past the last whole record, or another size, are a new finding; a
// file found whole forgets the last one. A reader writes no note of it.
TEST(TvultarSaisieFichier, TheIncoherenceMessageNamesEachFindingOnce)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        EtudeTest e(version);
        const qint32 t = e.param.TailleIndividu;
        const QByteArray entete =
            version < 23 ? EnteteAncien() : QByteArray("VULDATA") + Hex("01000000") + QByteArray(244, '\0');
        const QByteArray deux = entete + QByteArray(2 * t, 'r');
        struct Etape
        {
            const char* nom;
            QByteArray octets;
            bool lectureSeule;
            bool incoherent;
            // The message expected, by what it names; empty for none.
            QString message;
        };
        const QString premier =
            QStringLiteral("fait %1 octets, soit 2 individus de %2 octets et 1 octets de plus")
                .arg(deux.size() + 1)
                .arg(t);
        const QString second =
            QStringLiteral("fait %1 octets, soit 2 individus de %2 octets et 5 octets de plus")
                .arg(deux.size() + 5)
                .arg(t);
        const Etape etapes[] = {
            {"first finding", deux + "x", true, true, premier},
            {"the same, for entry", deux + "x", false, true, {}},
            {"the same, for reading", deux + "x", true, true, {}},
            {"other bytes past the records", deux + "y", true, true, premier},
            {"another size", deux + "yyyyy", false, true, second},
            {"the file whole", deux, false, false, {}},
            {"the first finding again", deux + "x", true, true, premier},
        };
        for (const Etape& etape : etapes) {
            SCOPED_TRACE(etape.nom);
            e.Ecrit(etape.octets);
            const QString note = e.Fichier() + QStringLiteral(".inc");
            QFile avant(note);
            const QByteArray noteAvant =
                avant.open(QIODevice::ReadOnly) ? avant.readAll() : QByteArray("absent");
            avant.close();
            ScriptedMessageBoxes boites;
            e.saisie.SetReadOnly(etape.lectureSeule);
            e.saisie.SetOuvert(true);
            ASSERT_TRUE(e.saisie.Ouvert());
            EXPECT_EQ(e.saisie.NbIndividus(), 2);
            EXPECT_EQ(e.saisie.Incoherence(), etape.incoherent);
            e.saisie.SetOuvert(false);
            if (etape.message.isEmpty()) {
                EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(u'\n').toStdString();
            } else {
                ASSERT_EQ(boites.Texts().size(), 1);
                EXPECT_TRUE(boites.Texts().at(0).contains(QStringLiteral(
                    "Vultar a détecté une incohérence entre le fichier de saisie et de paramétrage")));
                EXPECT_TRUE(boites.Texts().at(0).contains(etape.message))
                    << boites.Texts().at(0).toStdString();
            }
            EXPECT_TRUE(BytesEqual(etape.octets, e.Octets())) << "an opening changed the file";
            if (etape.lectureSeule) {
                QFile apres(note);
                EXPECT_EQ(apres.open(QIODevice::ReadOnly) ? apres.readAll() : QByteArray("absent"), noteAvant)
                    << "a reader wrote its finding";
            }
        }
    }
}

// A "VULDATA" header that this program cannot vouch for refuses the file
// instead of reading and writing a foreign file as data; a handler may accept
// a newer version.
TEST(TvultarSaisieFichier, RefusedHeaderStopsTheOpening)
{
    struct Cas
    {
        const char* nom;
        QByteArray octets;
        bool accepte;
        bool ouvert;
    };
    const Cas cas[] = {
        {"signature", QByteArray("VULDATB") + Hex("01000000"), false, false},
        // Short and not the start of a header (which a crash at creation
        // leaves, and which opens as a new file).
        {"court", QByteArray("VUX"), false, false},
        {"version 2", QByteArray("VULDATA") + Hex("02000000"), false, false},
        {"version 2 acceptee", QByteArray("VULDATA") + Hex("02000000"), true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EtudeTest e(23);
        e.Ecrit(c.octets);
        QList<qint32> erreurs;
        e.saisie.SetOnError([&](TvultarSaisie*, qint32 no, const QString&) { erreurs << no; });
        e.saisie.SetOnVersionInformation([&](TvultarSaisie*, qint32 lu, qint32 actuel, bool& canLoad) {
            EXPECT_EQ(lu, 2);
            EXPECT_EQ(actuel, 1);
            canLoad = c.accepte;
        });
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        EXPECT_EQ(e.saisie.Ouvert(), c.ouvert);
        if (!c.ouvert) {
            EXPECT_EQ(e.saisie.ErreurOpen, TvultarSaisie::ErreurEntete);
            EXPECT_EQ(erreurs, QList<qint32>{1});
            // Refused means untouched.
            EXPECT_EQ(e.Octets(), c.octets);
            EXPECT_THROW(e.saisie.Enregistrer(-1), Exception);
            EXPECT_EQ(e.Octets(), c.octets);
        }
    }
}

// Without a handler the refusal is shown to the user.
TEST(TvultarSaisieFichier, RefusedHeaderIsShownWithoutHandler)
{
    EtudeTest e(23);
    e.Ecrit(QByteArray("PK") + Hex("0304"));
    ScriptedMessageBoxes boites;
    boites.Answer(IDOK);
    e.saisie.SetOuvert(true);
    EXPECT_FALSE(e.saisie.Ouvert());
    ASSERT_EQ(boites.Texts().size(), 1);
    // Named: the operator told of a ".P" file would look at the questionnaire.
    EXPECT_EQ(boites.Texts().at(0),
              QStringLiteral("1 : %1 : ce n'est pas un fichier de données de ce programme, ou il est abîmé")
                  .arg(QFileInfo(e.saisie.NomComplet()).fileName()));
}

TEST(TvultarSaisieFichier, OpeningModes)
{
    // Read-only: a missing file is not made.
    {
        EtudeTest e(21);
        e.saisie.SetOuvert(true);
        EXPECT_FALSE(e.saisie.Ouvert());
        EXPECT_NE(e.saisie.ErreurOpen, 0);
        EXPECT_FALSE(QFile::exists(e.Fichier()));
    }
    // Memory mode: a missing file opens as an empty copy, nothing on disk.
    {
        EtudeTest e(21);
        e.saisie.SetChargementMemoire(true);
        e.saisie.SetOuvert(true);
        ASSERT_TRUE(e.saisie.Ouvert());
        EXPECT_EQ(e.saisie.NbIndividus(), 0);
        EXPECT_EQ(e.saisie.FileMemory().Size(), 255);
        EXPECT_FALSE(QFile::exists(e.Fichier()));
    }
    // No questionnaire that opens: error 99.
    {
        TvultarSaisie s;
        TvultarParam p;
        QTemporaryDir dir;
        p.SetNom(dir.filePath(QStringLiteral("ABSENT")));
        s.SetParam(&p);
        s.SetOuvert(true);
        EXPECT_FALSE(s.Ouvert());
        EXPECT_EQ(s.ErreurOpen, TvultarSaisie::ErreurParam);
    }
}

TEST(TvultarSaisieFichier, PropertiesAndNames)
{
    EtudeTest e(21);
    EXPECT_EQ(e.saisie.NomComplet(), e.chemin + QStringLiteral(".S01"));
    e.saisie.SetExtension(QStringLiteral(".S02"));
    EXPECT_EQ(e.saisie.Extension(), QStringLiteral("S02"));
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    ASSERT_TRUE(e.saisie.Ouvert());
    e.saisie.SetExtension(QStringLiteral("s02")); // same name: stays open
    EXPECT_TRUE(e.saisie.Ouvert());
    EXPECT_EQ(e.saisie.Extension(), QStringLiteral("S02"));
    e.saisie.SetExtension(QStringLiteral("S03"));
    EXPECT_FALSE(e.saisie.Ouvert());

    TvultarSaisie serveur;
    serveur.SetUseTCPClient(true);
    serveur.SetReadOnly(false);
    EXPECT_TRUE(serveur.ReadOnly());
}

// Fabrique starts an old-layout file afresh; a new-layout file is never
// replaced.
TEST(TvultarSaisieFichier, FabriqueEmptiesOldFilesAndKeepsNewOnes)
{
    {
        EtudeTest e(21);
        e.Ecrit(EnteteAncien() + QByteArray(3 * e.param.TailleIndividu, 'x'));
        EXPECT_TRUE(e.saisie.Fabrique());
        EXPECT_TRUE(BytesEqual(EnteteAncien(), e.Octets()));
    }
    {
        EtudeTest e(23);
        EXPECT_TRUE(e.saisie.Fabrique());
        EXPECT_TRUE(BytesEqual(QByteArray("VULDATA") + Hex("01000000"), e.Octets()));
        const QByteArray existant = QByteArray("VULDATA") + Hex("01000000") + QByteArray(300, 'y');
        e.Ecrit(existant);
        EXPECT_FALSE(e.saisie.Fabrique());
        EXPECT_EQ(e.Octets(), existant);
    }
}
