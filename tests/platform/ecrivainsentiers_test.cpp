// The whole-file writers every library shares (a list of lines, a memory
// stream, bytes): the names they write are the program's, in folders that
// may come from anywhere, so they never write through what stands under
// the name. Only a writer told to follow links (the study's own files, the
// user's settings) does.
#include "support/ecrivains.h"

#include "platform/exception.h"
#include "platform/tfilestream.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"

#include <gtest/gtest.h>

namespace {

// What the caller of a writer raising an exception tells the operator.
QString Message(const std::function<void()>& ecrit)
{
    try {
        ecrit();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

TEST(EcrivainsEntiers, NoWholeFileIsWrittenThroughWhatStandsUnderItsName)
{
    struct Ecrivain
    {
        const char* nom;
        std::function<void(const QString&)> ecrit;
    };
    const std::vector<Ecrivain> ecrivains = {
        {"bytes",
         [](const QString& c) { TFileStream::SaveBytesToFile(c, QByteArrayLiteral("nouveau\r\n")); }},
        {"a list of lines",
         [](const QString& c) {
             TStringList l;
             l.Add(QStringLiteral("Nice"));
             l.SaveToFile(c);
         }},
        {"a list of lines in an encoding",
         [](const QString& c) {
             TStringList l;
             l.Add(QStringLiteral("Besançon"));
             l.SaveToFile(c, TTextEncoding::Utf8);
         }},
        {"a memory stream",
         [](const QString& c) {
             TMemoryStream m(QByteArrayLiteral("octets"));
             m.SaveToFile(c);
         }},
    };
    for (const Ecrivain& e : ecrivains) {
        SCOPED_TRACE(e.nom);
        const FormesHostiles formes(QStringLiteral("liste.txt"));
        formes.Verifie([&](const QString& chemin) { return Message([&] { e.ecrit(chemin); }); });
    }
}

// The study's own files are replaced at the end of their links: the
// operator may keep them elsewhere on purpose.
TEST(EcrivainsEntiers, OnlyAWriterToldToFollowLinksWritesAtTheirEnd)
{
    const FormesHostiles formes(QStringLiteral("ETUDE.P"));
    const QString lien = formes.Etude() + QStringLiteral("/DONNEES.S001");
    ASSERT_TRUE(FaitLienSymbolique(QStringLiteral("ETUDE.S001"), lien));
    EXPECT_NE(Message([&] { TFileStream::SaveBytesToFile(lien, "par le lien"); }), QString());
    EXPECT_EQ(Message([&] { TFileStream::SaveBytesToFile(lien, "par le lien", TFileStream::NomSuivi); }),
              QString());
    EXPECT_EQ(NatureNom(lien), QStringLiteral("lien -> ETUDE.S001"));
    EXPECT_EQ(FormesHostiles::Contenu(formes.Donnees()), QByteArray("par le lien"));
}

// A file read or written in place is opened without waiting: a pipe under
// its name (or a folder) is refused at once, naming it, for every mode.
TEST(EcrivainsEntiers, NoOpeningWaitsOnAPipe)
{
    const FormesHostiles formes(QStringLiteral("liste.txt"));
    const QString tube = formes.Etude() + QStringLiteral("/ETUDE0011.P000");
    ASSERT_TRUE(FaitTube(tube));
    const QString dossier = formes.Etude() + QStringLiteral("/ETUDE0012.P000");
    ASSERT_TRUE(QDir().mkpath(dossier));
    struct Cas
    {
        const char* nom;
        std::function<void(const QString&)> ouvre;
    };
    const std::vector<Cas> cas = {
        {"a list read", [](const QString& c) { TStringList().LoadFromFile(c); }},
        {"a memory stream read", [](const QString& c) { TMemoryStream().LoadFromFile(c); }},
        {"read", [](const QString& c) { TFileStream(c, TFileStream::fmOpenRead); }},
        {"written in place", [](const QString& c) { TFileStream(c, TFileStream::fmOpenWrite); }},
        {"read and written in place", [](const QString& c) { TFileStream(c, TFileStream::fmOpenReadWrite); }},
    };
    for (const Cas& c : cas)
        for (const QString& chemin : {tube, dossier}) {
            SCOPED_TRACE(std::string(c.nom) + " " + chemin.toStdString());
            const std::optional<QByteArray> issue =
                DansUnProcessus([&] { return Message([&] { c.ouvre(chemin); }).toUtf8(); });
            ASSERT_TRUE(issue.has_value()) << "the opening waited past its bound";
            const QString dit = QString::fromUtf8(*issue);
            EXPECT_TRUE(dit.contains(chemin)) << qPrintable(dit);
            EXPECT_TRUE(dit.contains(chemin == tube ? QStringLiteral("c'est un tube nommé, pas un fichier")
                                                    : QStringLiteral("c'est un dossier")))
                << qPrintable(dit);
        }
    EXPECT_EQ(NatureNom(tube), QStringLiteral("tube"));
}

// The program's and the user's own ini files are read through their links,
// but a pipe under the name reads as an empty file, at once.
TEST(EcrivainsEntiers, AnIniFileThatIsAPipeReadsAsEmptyWithoutWaiting)
{
    const FormesHostiles formes(QStringLiteral("Saisie.ini"));
    const QString tube = formes.Etude() + QStringLiteral("/Saisie.ini");
    ASSERT_TRUE(FaitTube(tube));
    const std::optional<QByteArray> issue = DansUnProcessus([&] {
        return TIniFile(tube)
            .ReadString(QStringLiteral("DEFAULT"), QStringLiteral("PATH"), QStringLiteral("vide"))
            .toUtf8();
    });
    ASSERT_TRUE(issue.has_value()) << "the reading waited past its bound";
    EXPECT_EQ(*issue, QByteArray("vide"));
    const QString reel = formes.Etude() + QStringLiteral("/reel.ini");
    {
        QFile f(reel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[DEFAULT]\r\nPATH=C:\\ETUDES\r\n");
    }
    const QString lien = formes.Etude() + QStringLiteral("/lien.ini");
    ASSERT_TRUE(FaitLienSymbolique(QStringLiteral("reel.ini"), lien));
    EXPECT_EQ(TIniFile(lien).ReadString(QStringLiteral("DEFAULT"), QStringLiteral("PATH"), QString()),
              QStringLiteral("C:\\ETUDES"));
}

} // namespace
