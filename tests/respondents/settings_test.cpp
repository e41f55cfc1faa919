/*
 * Checks where the data client and servers take their settings from: the registry, an ini file, or
 * built-in defaults. Each test runs with the standard folders redirected to a fresh temporary
 * folder, where its ini files are also written. Values are set through one object or written
 * directly, then read back through another, so that a match shows they went through storage. The
 * cases also cover what happens when a key, a section or the whole file is absent.
 */
#include "base/programfolders.h"
#include "platform/standardfolders.h"
#include "platform/tinifile.h"
#include "platform/tregistry.h"
#include "respondents/trd_obj_ini_client.h"
#include "respondents/trd_obj_ini_server.h"
#include "respondents/trd_obj_tcp_clientvultar.h"
#include "support/golden.h"

#include <QTemporaryDir>

namespace {

// The temporary folder is a member, so it outlives TearDown: the standard folders are reset before
// it is deleted.
class DataServerSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with an
        // unusable root.
        ASSERT_TRUE(FTmp.isValid());
        StandardFolders::SetRoot(FTmp.path());
    }
    void TearDown() override { StandardFolders::Reset(); }
    QString Ini(const QString& name) const { return FTmp.filePath(name); }

    // The port is passed as text so that a test can store values that are not numbers.
    static void WriteMakerValues(const QString& ip, const QString& port)
    {
        TRegistry reg(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(GetCleEditeur(), true));
        reg.WriteString(QStringLiteral("IPServer"), ip);
        reg.WriteString(QStringLiteral("PortServer"), port);
    }

    QTemporaryDir FTmp;
};

} // namespace

TEST_F(DataServerSettings, RegistryGivesHostAndAPortThatIsAnInteger)
{
    struct Case
    {
        const char* port;
        // A leading space is accepted, while text, an empty value, a negative number and 70000,
        // above the highest TCP port 65535, all give 7676.
        qint32 expected;
    } cases[] = {{"8080", 8080}, {"abc", 7676}, {"", 7676}, {" 9000", 9000}, {"70000", 7676}, {"-3", 7676}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        WriteMakerValues(QStringLiteral("10.0.0.5"), QString::fromLatin1(c.port));
        // A new client for each case, so a port left by the previous one cannot pass for the
        // expected value.
        auto client = New<TRD_Obj_TCP_ClientVultar>();
        client->LoadFromRegistry();
        EXPECT_EQ(client->Host(), QStringLiteral("10.0.0.5"));
        EXPECT_EQ(client->Port(), c.expected);
    }
}

TEST_F(DataServerSettings, NoMakerKeyLeavesTheClientAsItWas)
{
    auto client = New<TRD_Obj_TCP_ClientVultar>();
    client->SetHost(QStringLiteral("server"));
    client->SetPort(1234);
    client->LoadFromRegistry();
    EXPECT_EQ(client->Host(), QStringLiteral("server"));
    EXPECT_EQ(client->Port(), 1234);
}

TEST_F(DataServerSettings, ClientTakesSectionParamOfItsIniFile)
{
    const QString file = Ini(QStringLiteral("client.ini"));
    {
        TIniFile ini(file);
        ini.WriteString(QStringLiteral("PARAM"), QStringLiteral("IP"), QStringLiteral("192.168.1.9"));
        ini.WriteString(QStringLiteral("PARAM"), QStringLiteral("Port"), QStringLiteral("7000"));
        ini.WriteString(QStringLiteral("AUTRE"), QStringLiteral("IP"), QStringLiteral("1.1.1.1"));
    }
    auto client = New<TRD_Obj_TCP_ClientVultar>();
    client->LoadFromIni(file);
    EXPECT_EQ(client->Host(), QStringLiteral("192.168.1.9"));
    EXPECT_EQ(client->Port(), 7000);

    // Missing keys fall back to the defaults.
    client->LoadFromIni(Ini(QStringLiteral("absent.ini")));
    EXPECT_EQ(client->Host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(client->Port(), 7676);

    TRD_Obj_Ini_ClientVultar settings;
    settings.SetNomFichierIni(file);
    settings.LoadIni();
    EXPECT_EQ(settings.IP(), QStringLiteral("192.168.1.9"));
    settings.SetPort(7001);
    settings.SaveToIni(file, QStringLiteral("PARAM"));
    // Read through a new TIniFile, which shows that the changed port reached the file.
    EXPECT_EQ(TIniFile(file).ReadString(QStringLiteral("PARAM"), QStringLiteral("Port"), QString()),
              QStringLiteral("7001"));
}

TEST_F(DataServerSettings, ServerSettingsRoundTripAndDefaults)
{
    TRD_Obj_Ini_Server defaults;
    EXPECT_EQ(defaults.IP(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(defaults.Port(), 7676);
    EXPECT_EQ(defaults.Time_Saving(), 60000);
    EXPECT_TRUE(defaults.UseLog());
    EXPECT_EQ(defaults.LevelLog(), 1000);
    EXPECT_EQ(defaults.PathLog(), GetDossierDocumentsEditeur() + QStringLiteral("LOG"));
    // With an empty folder, the path check above would pass on "LOG" alone.
    EXPECT_FALSE(GetDossierDocumentsEditeur().isEmpty());
    EXPECT_EQ(defaults.PrefixLog(), QStringLiteral("LOG"));

    const QString file = Ini(QStringLiteral("server.ini"));
    TRD_Obj_Ini_Server s;
    // Each value set here differs from its default checked above, so a setting that was not saved
    // or loaded shows up below.
    s.SetIP(QStringLiteral("0.0.0.0"));
    s.SetPort(9999);
    s.SetTime_Saving(5000);
    s.SetUseLog(false);
    s.SetLevelLog(3);
    // The path holds one backslash once compiled, and it must come back from the ini file
    // unchanged.
    s.SetPathLog(QStringLiteral("D:\\logs"));
    s.SetPrefixLog(QStringLiteral("SRV"));
    s.SaveToIni(file, QStringLiteral("PARAM"));
    const TIniFile ini(file);
    // The section passed to SaveToIni does not hold everything: the saving time goes under APPLI
    // and the log settings under LOG, with false written as 0.
    EXPECT_EQ(ini.ReadString(QStringLiteral("APPLI"), QStringLiteral("Time_Saving"), QString()),
              QStringLiteral("5000"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("LOG"), QStringLiteral("UseLog"), QString()),
              QStringLiteral("0"));

    // A separate object still holding the defaults, so the values checked below can only come from
    // the file.
    TRD_Obj_Ini_Server r;
    r.SetNomFichierIni(file);
    r.LoadIni();
    EXPECT_EQ(r.IP(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(r.Port(), 9999);
    EXPECT_EQ(r.Time_Saving(), 5000);
    EXPECT_FALSE(r.UseLog());
    EXPECT_EQ(r.LevelLog(), 3);
    EXPECT_EQ(r.PathLog(), QStringLiteral("D:\\logs"));
    EXPECT_EQ(r.PrefixLog(), QStringLiteral("SRV"));

    // The client takes the server's address from its settings.
    TRD_Obj_Ini_ServerVultar v;
    v.SetIP(QStringLiteral("10.1.1.1"));
    v.SetPort(7777);
    auto client = New<TRD_Obj_TCP_ClientVultar>();
    // The address is handed over in memory, with no ini file involved.
    client->SetConfiguration(v);
    EXPECT_EQ(client->Host(), QStringLiteral("10.1.1.1"));
    EXPECT_EQ(client->Port(), 7777);
}

TEST_F(DataServerSettings, TheRespondentServerHasItsOwnLogDefaults)
{
    const QString file = Ini(QStringLiteral("vultar.ini"));
    // The file holds only the port, so the log path and prefix checked below must come from the
    // defaults.
    TIniFile(file).WriteString(QStringLiteral("PARAM"), QStringLiteral("Port"), QStringLiteral("7800"));

    TRD_Obj_Ini_ServerVultar v;
    v.SetNomFichierIni(file);
    v.LoadIni();
    EXPECT_EQ(v.Port(), 7800);
    EXPECT_EQ(v.PathLog(), GetDossierDocumentsEditeur() + QStringLiteral("VULTAR_SERVER\\Log"));
    EXPECT_EQ(v.PrefixLog(), QStringLiteral("ES"));

    // The generic server keeps its own defaults for the same file.
    TRD_Obj_Ini_Server g;
    g.SetNomFichierIni(file);
    g.LoadIni();
    EXPECT_EQ(g.PathLog(), GetDossierDocumentsEditeur() + QStringLiteral("LOG"));
    EXPECT_EQ(g.PrefixLog(), QStringLiteral("LOG"));

    // Once the key exists, loading the same object again must replace its default ES with XX.
    TIniFile(file).WriteString(QStringLiteral("LOG"), QStringLiteral("PrefixLog"), QStringLiteral("XX"));
    v.LoadIni();
    EXPECT_EQ(v.PrefixLog(), QStringLiteral("XX"));
}
