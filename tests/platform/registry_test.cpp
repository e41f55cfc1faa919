/*
 * Exercises a registry look-alike whose keys and values are kept in an ini file, inside a
 * temporary folder made for the test. One object writes and closes its key, then separate objects
 * read, list and delete, so what they see has to come from the common store. The steps build on
 * each other: the final deletions need the key written at the start.
 */
#include "platform/standardfolders.h"
#include "platform/tregistry.h"
#include "platform/tstringlist.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a valid temporary folder the root would be an empty path, so the test stops
        // before setting it.
        ASSERT_TRUE(FTmp.isValid());
        StandardFolders::SetRoot(FTmp.path());
    }
    // The root is static state; it is reset before FTmp is destroyed and its folder removed.
    void TearDown() override { StandardFolders::Reset(); }
    QTemporaryDir FTmp;
};

} // namespace

TEST_F(RegistryTest, ValuesLiveInAnIniFileUnderTheConfigFolder)
{
    EXPECT_EQ(TRegistry::StoreFileName(), FTmp.path() + QStringLiteral("/Config/Marlow-Field/registre.ini"));
    TRegistry reg(HKEY_LOCAL_MACHINE);
    // A read-only open never creates the key, so it fails here.
    EXPECT_FALSE(reg.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\Marlow Field\\Vultar 7")));
    // Leading and trailing backslashes are dropped: the reader below finds the same key without
    // them.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\Marlow Field\\Vultar 7\\"), true));
    reg.WriteString(QStringLiteral("ResourceDir"), QStringLiteral("D:\\RES"));
    reg.WriteInteger(QStringLiteral("Port"), 7676);
    reg.WriteString(QString(), QStringLiteral("défaut"));
    reg.CloseKey();

    // Keys and value names are found without regard to case.
    TRegistry reader(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reader.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\MARLOW FIELD\\vultar 7")));
    EXPECT_EQ(reader.ReadString(QStringLiteral("resourcedir")), QStringLiteral("D:\\RES"));
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("PORT")), 7676);
    EXPECT_EQ(reader.ReadString(QString()), QStringLiteral("défaut"));
    EXPECT_EQ(reader.ReadString(QStringLiteral("absent")), QString());
    // A missing string reads as empty, but a missing or non-numeric integer throws.
    EXPECT_THROW(reader.ReadInteger(QStringLiteral("absent")), ERegistryException);
    EXPECT_THROW(reader.ReadInteger(QStringLiteral("ResourceDir")), ERegistryException);
    EXPECT_THROW(reader.WriteString(QStringLiteral("x"), QStringLiteral("y")), ERegistryException);
    TStringList names;
    reader.GetValueNames(names);
    // Names keep their written case and order; the default value is listed under an empty name.
    EXPECT_EQ(names.ToQStringList(),
              QStringList({QStringLiteral("ResourceDir"), QStringLiteral("Port"), QString()}));

    // The maker key exists through its product's sub key; roots are separate.
    TRegistry maker(HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(maker.KeyExists(QStringLiteral("software\\marlow field")));
    ASSERT_TRUE(maker.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\Marlow Field")));
    maker.GetKeyNames(names);
    // The list still held value names, so GetKeyNames replaces its content.
    EXPECT_EQ(names.ToQStringList(), QStringList({QStringLiteral("Vultar 7")}));
    EXPECT_EQ(maker.ReadString(QStringLiteral("ResourceDir")), QString());
    TRegistry user(HKEY_CURRENT_USER);
    EXPECT_FALSE(user.KeyExists(QStringLiteral("SOFTWARE\\Marlow Field")));

    // Relative keys open below the current one.
    TRegistry rel(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(rel.OpenKey(QStringLiteral("SOFTWARE"), true));
    ASSERT_TRUE(rel.OpenKey(QStringLiteral("Marlow Field\\Vultar 7"), false));
    EXPECT_TRUE(rel.DeleteValue(QStringLiteral("port")));
    EXPECT_FALSE(rel.ValueExists(QStringLiteral("Port")));
    // The leading backslash starts from the root, not from rel's current key; sub keys go too.
    EXPECT_TRUE(rel.DeleteKey(QStringLiteral("\\SOFTWARE\\Marlow Field")));
    EXPECT_FALSE(rel.KeyExists(QStringLiteral("\\SOFTWARE\\Marlow Field\\Vultar 7")));
}
