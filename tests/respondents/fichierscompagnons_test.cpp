// The files an opening keeps beside a data file (the mark of its numbers,
// its journal, the note of an incoherent size, the intents of moves of
// keys) are opened as what they are. Under each such name a study folder
// may hold a symbolic link to another data file of the study, to the data
// file itself or to a file outside the study, a second name (hard link) of
// another data file, or a named pipe: every opening, for entry and for
// reading, ends within its deadline (nothing waits on a pipe), writes
// through none of them, says which file it left alone and why, and every
// other file is byte for byte as it was.
#include "platform/exception.h"
#include "platform/scripteddialogs.h"
#include "platform/tobject.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/copiedonnees.h"
#include "respondents/tmouvementcles.h"
#include "respondents/tvultarsaisie.h"
#include "support/compagnons.h"
#include "support/files.h"

#include <gtest/gtest.h>
#include <map>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

namespace {

std::unique_ptr<TVultarQuestion> TexteQ(const QString& titre)
{
    auto t = New<TvultarTexte>();
    t->FTitre.Add(titre);
    t->NbrRep = 1;
    t->Champ = 20;
    return t;
}

std::unique_ptr<TVultarQuestion> NombreQ(const QString& titre)
{
    auto n = New<TvultarQuanti>();
    n->FTitre.Add(titre);
    n->max = 999;
    n->NbrCar = 3;
    n->MajFormat();
    return n;
}

// What the study's files and the file outside it hold: name -> what it is
// and its bytes.
std::map<std::string, std::string> Etat(const QStringList& racines)
{
    std::map<std::string, std::string> etat;
    for (const QString& racine : racines) {
        QDirIterator it(racine, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            const QString nom = it.next();
            const QString nature = NatureNom(nom);
            etat[nom.toStdString()] =
                (nature.startsWith(QStringLiteral("fichier"))
                     ? nature + QLatin1Char(' ') + QString::fromLatin1(ReadAll(nom).toHex().left(64))
                     : nature)
                    .toStdString();
        }
    }
    return etat;
}

// Households: Q1 the name, Q2 the number that ties their members; members:
// Q1 the key cell, Q2 the first name. Two households and three members
// stored, in the new record layout and in the old one.
class FichiersCompagnons : public ::testing::TestWithParam<quint8>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(etude.isValid());
        ASSERT_TRUE(dehors.isValid());
        foyers = etude.filePath(QStringLiteral("FOYERS"));
        membres = etude.filePath(QStringLiteral("MEMBRES"));
        {
            TvultarParam p;
            p.SetNom(membres);
            p.AjouteVraiChamps(New<TvultarVarClef>());
            p.AjouteVraiChamps(TexteQ(QStringLiteral("Prénom")));
            p.sauvegarde(GetParam());
        }
        {
            TvultarParam p;
            p.SetNom(foyers);
            p.AjouteVraiChamps(TexteQ(QStringLiteral("Nom du foyer")));
            p.AjouteVraiChamps(NombreQ(QStringLiteral("Numéro du foyer")));
            auto ssq = New<TvultarSsQuest>();
            ssq->FTitre.Add(QStringLiteral("Membres"));
            ssq->SetNom(membres + QStringLiteral(".P"));
            ssq->SetRepetition(9);
            auto stx = std::make_unique<TStxSSQuest>();
            stx->QuestionIndex = 2;
            ssq->AjouteStx(0, std::move(stx));
            p.AjouteVraiChamps(std::move(ssq));
            p.sauvegarde(GetParam());
        }
        for (const auto& [nom, numero] : {std::pair{"Dupont", 7}, std::pair{"Martin", 8}})
            Stocke(foyers, [&](TvultarParam& p) {
                p.GetQuestion(1)->SetString(QString::fromLatin1(nom));
                p.GetQuestion(2)->SetString(QString::number(numero));
            });
        for (const auto& [prenom, foyer] : {std::pair{"Jean", 7}, std::pair{"Léa", 7}, std::pair{"Paul", 8}})
            Stocke(membres, [&](TvultarParam& p) {
                auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
                clef->rep.Nom = QStringLiteral("FOYERS.S01");
                clef->rep.Individu = foyer;
                clef->SetTypeRep(1);
                p.GetQuestion(2)->SetString(QString::fromUtf8(prenom));
            });
        dehorsFichier = dehors.filePath(QStringLiteral("notes.txt"));
        WriteAll(dehorsFichier, "Un fichier hors de l'étude, que rien ne doit toucher.");
        // The opening's own files made by the stores above go: each case
        // starts from the data files alone.
        for (const QString& f : QDir(etude.path()).entryList({QStringLiteral("*.S01.*")}, QDir::Files))
            QFile::remove(etude.filePath(f));
    }

    void Stocke(const QString& questionnaire, const std::function<void(TvultarParam&)>& remplit)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(questionnaire);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S01"));
        s.SetReadOnly(false);
        p.RAZTotal();
        remplit(p);
        ASSERT_TRUE(s.AjouterIndividuCourant());
    }

    // Opens the households' file as `ecriture` says, in a copy of this
    // process given a deadline; what it said, and whether it opened.
    QStringList Ouvre(bool ecriture, bool& ouvert)
    {
        const std::optional<QByteArray> r = DansUnProcessus([&] {
            // What the opening shows without a handler (doubtful records of
            // a journal it misread, in the old layout) is said too.
            ScriptedMessageBoxes boites;
            QStringList dits;
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(foyers);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(QStringLiteral("S01"));
            s.SetOnError([&](TvultarSaisie*, qint32, const QString& texte) { dits << texte; });
            s.SetReadOnly(!ecriture);
            s.SetOuvert(true);
            const bool fait = s.Ouvert();
            if (!fait)
                dits << s.MotifRefus();
            s.SetOuvert(false);
            dits << boites.Texts();
            QByteArray octets;
            QDataStream d(&octets, QIODevice::WriteOnly);
            d << fait << dits;
            return octets;
        });
        ouvert = false;
        QStringList dits;
        EXPECT_TRUE(r.has_value()) << "the opening waited on a pipe";
        if (r) {
            QDataStream d(*r);
            d >> ouvert >> dits;
        }
        return dits;
    }

    QTemporaryDir etude;
    QTemporaryDir dehors;
    QString foyers, membres, dehorsFichier;
};

struct Forme
{
    const char* nom;
    // Makes `chemin` in the study; the data files are FOYERS.S01 and
    // MEMBRES.S01 beside it, `dehors` a file outside the study.
    std::function<bool(const QString& chemin, const QString& dehors)> fait;
    const char* raison;
};

const Forme kFormes[] = {
    {"symbolic link to another data file",
     [](const QString& c, const QString&) { return FaitLienSymbolique(QStringLiteral("MEMBRES.S01"), c); },
     "lien symbolique vers MEMBRES.S01"},
    {"symbolic link to the data file itself",
     [](const QString& c, const QString&) { return FaitLienSymbolique(QStringLiteral("FOYERS.S01"), c); },
     "lien symbolique vers FOYERS.S01"},
    {"symbolic link to a file outside the study",
     [](const QString& c, const QString& d) { return FaitLienSymbolique(d, c); }, "lien symbolique vers /"},
    {"hard link to another data file",
     [](const QString& c, const QString&) {
         return FaitLienPhysique(QFileInfo(c).dir().filePath(QStringLiteral("MEMBRES.S01")), c);
     },
     "lien physique"},
    {"named pipe", [](const QString& c, const QString&) { return FaitTube(c); }, "tube nommé"},
};

struct Compagnon
{
    const char* nom;
    // What an opening for entry does: goes on without it, or refuses (the
    // file's writes would need it).
    bool refuseEcriture;
    // A reader looks at it too.
    bool lu;
};

const Compagnon kCompagnons[] = {
    {"FOYERS.S01.cles", false, false},
    {"FOYERS.S01.jnl", true, true},
    {"FOYERS.S01.inc", false, false},
    {"FOYERS.S01.1.0123456789abcdef.mvt", false, true},
};

TEST_P(FichiersCompagnons, NoOpeningWritesThroughWaitsOnOrReadsAnythingButARegularFile)
{
    for (const Compagnon& compagnon : kCompagnons) {
        for (const Forme& forme : kFormes) {
            SCOPED_TRACE(std::string(compagnon.nom) + " as a " + forme.nom);
            const QString chemin = etude.filePath(QString::fromLatin1(compagnon.nom));
            const bool inc = QByteArray(compagnon.nom).endsWith(".inc");
            // The note is written only beside a file whose size is not
            // whole records.
            if (inc)
                WriteAll(foyers + QStringLiteral(".S01"), ReadAll(foyers + QStringLiteral(".S01")) + "x");
            ASSERT_TRUE(forme.fait(chemin, dehorsFichier));
            const std::map<std::string, std::string> avant = Etat({etude.path(), dehors.path()});
            const QString attendu =
                QString::fromLatin1(compagnon.nom) + QStringLiteral(" n'est ni lu ni écrit : ");
            for (const bool ecriture : {true, false}) {
                SCOPED_TRACE(ecriture ? "opened for entry" : "opened for reading");
                bool ouvert = false;
                const QStringList dits = Ouvre(ecriture, ouvert);
                EXPECT_EQ(ouvert, !(ecriture && compagnon.refuseEcriture));
                if (ecriture || compagnon.lu) {
                    const auto dit = std::find_if(dits.cbegin(), dits.cend(), [&](const QString& d) {
                        return d.contains(attendu) && d.contains(QString::fromUtf8(forme.raison));
                    });
                    EXPECT_NE(dit, dits.cend()) << dits.join(QLatin1Char('\n')).toStdString();
                }
                // Every name there was is as it was; the opening's own files
                // (its journal, its mark) may have come beside them.
                const std::map<std::string, std::string> apres = Etat({etude.path(), dehors.path()});
                for (const auto& [nom, nature] : avant)
                    EXPECT_EQ(apres.count(nom) ? apres.at(nom) : std::string("absent"), nature) << nom;
                for (const auto& [nom, nature] : apres)
                    EXPECT_TRUE(avant.count(nom) ||
                                QString::fromStdString(nom).startsWith(foyers + QStringLiteral(".S01.")))
                        << nom;
            }
            QFile::remove(chemin);
            if (inc) {
                QByteArray donnees = ReadAll(foyers + QStringLiteral(".S01"));
                donnees.chop(1);
                WriteAll(foyers + QStringLiteral(".S01"), donnees);
            }
            for (const QString& f : QDir(etude.path()).entryList({QStringLiteral("*.S01.*")}, QDir::Files))
                QFile::remove(etude.filePath(f));
        }
    }
}

// An intent proves by its checksums that this program wrote it whole, not
// that it fits the study as it is now: one whose key question is not the
// number that ties the households' members (their name, a text; the
// sub-questionnaire question itself), or that names a questionnaire or a
// data file that is not there, is kept as it is, told, and nothing is
// written or made: neither the records it lists, for an opening for entry
// or a reader, nor a data file it names with its journal and mark. One
// that fits is finished as before.
TEST_P(FichiersCompagnons, AnIntentThatDoesNotFitTheStudyWritesNothingAndIsTold)
{
    struct Cas
    {
        const char* nom;
        qint32 question; // the key question it follows (0-based, file order)
        const char* membres;
        const char* extensionMembres;
        const char* extensionFoyers;
        const char* dit; // empty: it fits, and is finished
    };
    const Cas cas[] = {
        {"key question a text", 0, "MEMBRES", "S01", "S01",
         "la question 1 du fichier FOYERS.S01 n'est pas la question numérique"},
        {"key question the sub-questionnaire itself", 2, "MEMBRES", "S01", "S01",
         "la question 3 du fichier FOYERS.S01 n'est pas la question numérique"},
        {"a questionnaire not there", 1, "ABSENTS", "S01", "S01", "le questionnaire ABSENTS.P n'existe pas"},
        {"the members' data file not there", 1, "MEMBRES", "S02", "S01",
         "le fichier MEMBRES.S02 n'existe pas"},
        {"the households' data file not there", 1, "MEMBRES", "S01", "S02",
         "le fichier FOYERS.S02 n'existe pas"},
        {"it fits", 1, "MEMBRES", "S01", "S01", ""},
    };
    const QString nom = QStringLiteral("FOYERS.S01.1.0123456789abcdef.mvt");
    const QString intention = etude.filePath(nom);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Household 1 (Dupont, 7) renumbered from 8 and stored, cut before
        // its member Paul (place 3, still under 8) followed.
        TMouvementCles m;
        m.pivotQuestionnaire = foyers;
        m.pivotExtension = QString::fromLatin1(c.extensionFoyers);
        m.pivotPlace = 1;
        m.groupes.push_back({c.question,
                             etude.filePath(QString::fromLatin1(c.membres)),
                             QString::fromLatin1(c.extensionMembres),
                             QStringLiteral("FOYERS.S01"),
                             {{3, 8, 8, 7}}});
        const QByteArray octets = m.Octets();
        WriteAll(intention, octets);
        const std::map<std::string, std::string> avant = Etat({etude.path()});
        for (const bool ecriture : {false, true}) {
            SCOPED_TRACE(ecriture ? "opened for entry" : "opened for reading");
            QStringList dits;
            qint32 clePaul = 0;
            {
                TvultarParam p;
                TvultarSaisie s;
                p.SetNom(membres);
                p.SetEstOuvert(true);
                s.SetParam(&p);
                s.SetExtension(QStringLiteral("S01"));
                s.SetOnError([&](TvultarSaisie*, qint32, const QString& texte) { dits << texte; });
                s.SetReadOnly(!ecriture);
                s.SetOuvert(true);
                ASSERT_TRUE(s.Ouvert());
                s.SetIndividu(3);
                clePaul =
                    dynamic_cast<TvultarVarClef*>(p.GetQuestion(1))->rep.Nom == QStringLiteral("FOYERS.S01")
                        ? dynamic_cast<TvultarVarClef*>(p.GetQuestion(1))->rep.Individu
                        : -1;
            }
            if (*c.dit == 0) {
                EXPECT_EQ(clePaul, 7);
                continue;
            }
            EXPECT_EQ(clePaul, 8);
            EXPECT_EQ(dits.size(), 1) << dits.join(QLatin1Char('\n')).toStdString();
            const QString dit = dits.value(0);
            EXPECT_TRUE(dit.startsWith(nom +
                                       QStringLiteral(" ne correspond pas à l'étude telle qu'elle est (") +
                                       QString::fromUtf8(c.dit)))
                << dit.toStdString();
            EXPECT_TRUE(dit.endsWith(QStringLiteral(") : laissé tel quel, rien n'est écrit.")))
                << dit.toStdString();
            // Nothing written, nothing made; the members' opening for entry
            // makes its own journal and mark only.
            const std::map<std::string, std::string> apres = Etat({etude.path()});
            for (const auto& [f, nature] : avant)
                EXPECT_EQ(apres.count(f) ? apres.at(f) : std::string("absent"), nature) << f;
            for (const auto& [f, nature] : apres)
                EXPECT_TRUE(avant.count(f) ||
                            QString::fromStdString(f).startsWith(membres + QStringLiteral(".S01.")))
                    << f;
        }
        if (*c.dit == 0)
            EXPECT_FALSE(QFile::exists(intention));
        QFile::remove(intention);
        for (const QString& f : QDir(etude.path()).entryList({QStringLiteral("*.S01.*")}, QDir::Files))
            QFile::remove(etude.filePath(f));
    }
}

// The other files written beside a data file under a name the program
// makes of its own (the extra values "<questionnaire>.V<extension>", the
// backups "<data file>.SAV<n>") are refused in the same way: a link, a
// second name of another file or a pipe under that name is neither read,
// written through nor waited on, the reason names it, and every file is
// as it was.
TEST_P(FichiersCompagnons, OtherFilesBesideTheDataFileAreNeverWrittenThroughALink)
{
    struct Ecrivain
    {
        const char* nom;
        // What the road said, empty when it went through.
        std::function<QString(const QString& donnees, const QString& nom)> fait;
    };
    const auto valeurs = [this](bool ecrit) {
        return [this, ecrit](const QString&, const QString&) -> QString {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(foyers);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(QStringLiteral("S01"));
            try {
                if (ecrit)
                    s.SaveValPlus();
                else
                    s.LoadValPlus();
            } catch (const Exception& e) {
                return e.Message();
            }
            return {};
        };
    };
    const Ecrivain ecrivains[] = {
        {"FOYERS.VS01", valeurs(true)},
        {"FOYERS.VS01", valeurs(false)},
        {"FOYERS.S01.SAV1",
         [](const QString& donnees, const QString& nom) { return CopieFichierDonnees(donnees, nom).raison; }},
    };
    for (const Ecrivain& ecrivain : ecrivains) {
        for (const Forme& forme : kFormes) {
            SCOPED_TRACE(std::string(ecrivain.nom) + " as a " + forme.nom);
            const QString chemin = etude.filePath(QString::fromLatin1(ecrivain.nom));
            ASSERT_TRUE(forme.fait(chemin, dehorsFichier));
            const std::map<std::string, std::string> avant = Etat({etude.path(), dehors.path()});
            const std::optional<QByteArray> dit = DansUnProcessus(
                [&] { return ecrivain.fait(foyers + QStringLiteral(".S01"), chemin).toUtf8(); });
            ASSERT_TRUE(dit.has_value()) << "it waited on a pipe";
            const QString texte = QString::fromUtf8(*dit);
            EXPECT_TRUE(texte.contains(QString::fromLatin1(ecrivain.nom)) &&
                        texte.contains(QString::fromUtf8(forme.raison)))
                << texte.toStdString();
            EXPECT_EQ(Etat({etude.path(), dehors.path()}), avant);
            QFile::remove(chemin);
        }
    }
}

// The data file itself is the operator's own: a link to it is followed. But
// what stands under its name when it is no file (a named pipe, a folder, a
// link to a pipe) is never opened the waiting way: the opening, for entry
// and for reading, is refused at once, says what stands there, and nothing
// is made or changed.
TEST_P(FichiersCompagnons, ADataFileThatIsNoFileIsRefusedAtOnceAndSaidAsSuch)
{
    const QString donnees = foyers + QStringLiteral(".S01");
    const QString tube = etude.filePath(QStringLiteral("tube"));
    ASSERT_TRUE(FaitTube(tube));
    struct Cas
    {
        const char* nom;
        std::function<bool()> fait;
        const char* raison;
    };
    const Cas cas[] = {
        {"a named pipe", [&] { return FaitTube(donnees); }, "tube nommé"},
        {"a folder", [&] { return QDir().mkpath(donnees); }, "dossier"},
        {"a link to a named pipe", [&] { return FaitLienSymbolique(QStringLiteral("tube"), donnees); },
         "tube nommé"},
    };
    const QByteArray octets = ReadAll(donnees);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(QFile::remove(donnees) || QDir(donnees).removeRecursively());
        ASSERT_TRUE(c.fait());
        const std::map<std::string, std::string> avant = Etat({etude.path(), dehors.path()});
        for (const bool ecriture : {true, false}) {
            SCOPED_TRACE(ecriture ? "opened for entry" : "opened for reading");
            bool ouvert = true;
            const QStringList dits = Ouvre(ecriture, ouvert);
            EXPECT_FALSE(ouvert);
            EXPECT_TRUE(dits.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.raison)))
                << dits.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(Etat({etude.path(), dehors.path()}), avant);
        }
    }
    ASSERT_TRUE(QFile::remove(donnees) || QDir(donnees).removeRecursively());
    WriteAll(donnees, octets);
}

INSTANTIATE_TEST_SUITE_P(DeuxFormats, FichiersCompagnons, ::testing::Values(quint8(21), quint8(23)),
                         [](const auto& info) { return "v" + std::to_string(int(info.param)); });

} // namespace
