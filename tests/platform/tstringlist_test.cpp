/*
 * Pins what TStringList does with sorted insertion, name and value lines, line breaks, delimited
 * text, files in three encodings, attached objects, change events and comparison. Each test builds
 * its own lists, so no state passes from one to another, but within a test the steps build on one
 * another and their order matters. Lines turns a list into a QStringList for a single comparison,
 * and TCounted reports through a shared counter when the list frees an object.
 */
#include "platform/exception.h"
#include "platform/tstringlist.h"
#include "support/golden.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
QStringList Lines(const TStringList& l)
{
    return l.ToQStringList();
}

class TCounted : public TObject
{
public:
    // The counter belongs to the caller and must outlive the object, because the destructor writes
    // to it.
    explicit TCounted(int* alive) : FAlive(alive) { ++*FAlive; }
    ~TCounted() override { --*FAlive; }
    int* FAlive;
};
} // namespace

TEST(TStringList, SortedAddFollowsTheDuplicatesPolicy)
{
    TStringList l;
    // Sorting is switched on before the first Add, so each line is placed as it arrives.
    l.SetSorted(true);
    for (const char* s : {"poire", "Abricot", "école", "pomme", "Eau"})
        l.Add(QString::fromUtf8(s));
    // French collation: accents after their base letter, case ignored.
    EXPECT_EQ(Lines(l),
              (QStringList{QStringLiteral("Abricot"), QStringLiteral("Eau"), QStringLiteral("école"),
                           QStringLiteral("poire"), QStringLiteral("pomme")}));
    EXPECT_EQ(l.Add(QStringLiteral("POIRE")), 3); // dupIgnore: the found index, nothing added
    EXPECT_EQ(l.Count(), 5);
    l.SetDuplicates(TDuplicates::dupAccept);
    // Under dupAccept an equal line goes in beside the first, bringing five lines to six.
    l.Add(QStringLiteral("poire"));
    EXPECT_EQ(l.Count(), 6);
    int index = -1;
    EXPECT_TRUE(l.Find(QStringLiteral("poire"), index));
    EXPECT_EQ(index, 3); // the first of equal lines
    // When nothing matches, the index receives the place where the line would go: banane sorts
    // after Abricot at 0 and before Eau, so 1.
    EXPECT_FALSE(l.Find(QStringLiteral("banane"), index));
    EXPECT_EQ(index, 1);
    l.SetDuplicates(TDuplicates::dupError);
    // Caught by hand instead of with EXPECT_THROW, because the message text is checked as well.
    try {
        l.Add(QStringLiteral("pomme"));
        FAIL();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("La liste de chaînes n'autorise pas les doublons"));
    }
    // A sorted list chooses the position itself, so inserting at a given index is refused.
    EXPECT_THROW(l.Insert(0, QStringLiteral("x")), EListError);
    EXPECT_THROW(l.Strings(99), EListError);
}

TEST(TStringList, CaseSensitivityAndIndexOf)
{
    TStringList l;
    l.Add(QStringLiteral("Alpha"));
    l.Add(QStringLiteral("alpha"));
    // Case is ignored by default, so both lines match and the first is returned.
    EXPECT_EQ(l.IndexOf(QStringLiteral("ALPHA")), 0);
    l.SetCaseSensitive(true);
    EXPECT_EQ(l.IndexOf(QStringLiteral("alpha")), 1);
    EXPECT_EQ(l.IndexOf(QStringLiteral("ALPHA")), -1);
    // The accent makes it a different line.
    EXPECT_EQ(l.IndexOf(QStringLiteral("alphé")), -1);
}

TEST(TStringList, NamesAndValues)
{
    TStringList l;
    l.SetText(QStringLiteral("a=1\r\nnoval\r\nB=2=3\r\n"));
    // Names are matched without case, and the line without a separator still takes up index 1.
    EXPECT_EQ(l.IndexOfName(QStringLiteral("b")), 2);
    // The split is at the first equals sign; later ones belong to the value.
    EXPECT_EQ(l.Values(QStringLiteral("B")), QStringLiteral("2=3"));
    // A line without a separator has an empty name.
    EXPECT_EQ(l.Names(1), QString());
    EXPECT_EQ(l.ValueFromIndex(0), QStringLiteral("1"));
    // An unknown name is appended: three lines exist, so the new one is at index 3.
    l.SetValue(QStringLiteral("c"), QStringLiteral("4"));
    EXPECT_EQ(l.Strings(3), QStringLiteral("c=4"));
    // A name found without case has its whole line rewritten, so the name takes the new spelling:
    // a=1 becomes A=9.
    l.SetValue(QStringLiteral("A"), QStringLiteral("9"));
    EXPECT_EQ(l.Strings(0), QStringLiteral("A=9"));
    l.SetValue(QStringLiteral("a"), QString()); // an empty value removes the line
    EXPECT_EQ(l.Count(), 3);
    // The new separator applies to lookups from here on; lines already stored are not converted.
    l.SetNameValueSeparator(u':');
    l.Add(QStringLiteral("k:v"));
    EXPECT_EQ(l.Values(QStringLiteral("K")), QStringLiteral("v"));
}

TEST(TStringList, TextSplitsOnEveryLineBreak)
{
    TStringList l;
    // CR LF counts as one break, while LF alone and CR alone are breaks too. Text() then writes CR
    // LF after each line, the last included, whatever the source used.
    l.SetText(QStringLiteral("a\r\nb\nc\rd"));
    EXPECT_EQ(Lines(l), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                     QStringLiteral("d")}));
    EXPECT_EQ(l.Text(), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
    // A break ends a line and does not open another: two breaks give x and one empty line, not two
    // empty ones.
    l.SetText(QStringLiteral("x\r\n\r\n"));
    EXPECT_EQ(Lines(l), (QStringList{QStringLiteral("x"), QString()}));
}

TEST(TStringList, CommaText)
{
    struct Case
    {
        const char* text;
        QStringList lines;
        const char* back;
    };
    // Blanks outside quotes separate like commas, and a doubled quote inside quotes stands for
    // one. The third column is what CommaText writes back, which may be tidier than the input. A
    // single empty line is written as two quotes, since an empty text means no lines at all.
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}, "a,b,c"},
        {"a b,\"c, d\",\"e\"\"f\"", {"a", "b", "c, d", "e\"f"}, "a,b,\"c, d\",\"e\"\"f\""},
        {"  x ,  y  ", {"x", "y"}, "x,y"},
        {"a,", {"a", ""}, "a,"},
        {",a", {"", "a"}, ",a"},
        {"\"\"", {""}, "\"\""},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TStringList l;
        l.SetCommaText(QString::fromUtf8(c.text));
        EXPECT_EQ(Lines(l), c.lines);
        EXPECT_EQ(l.CommaText(), QString::fromUtf8(c.back));
    }
    TStringList strict;
    strict.SetDelimiter(u';');
    // In strict mode only the delimiter splits, so the space in "a b" is kept as data.
    strict.SetStrictDelimiter(true);
    strict.SetDelimitedText(QStringLiteral("a b;c"));
    EXPECT_EQ(Lines(strict), (QStringList{QStringLiteral("a b"), QStringLiteral("c")}));
}

TEST(TStringList, FilesWithAndWithoutByteOrderMark)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* name;
        QByteArray bytes;
        TTextEncoding encoding;
    };
    // The UTF-16 entry gives its length because of its zero bytes: 2 for the mark plus 12
    // characters of 2 bytes make 26. The ANSI entry has no mark, and that absence is how it is
    // recognised.
    const Case cases[] = {
        {"ansi", QByteArray("\xE9t\xE9\r\nhiver\r\n"), TTextEncoding::Ansi},
        {"utf8", QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\nhiver\r\n"), TTextEncoding::Utf8},
        {"utf16", QByteArray("\xFF\xFE\xE9\0t\0\xE9\0\r\0\n\0h\0i\0v\0e\0r\0\r\0\n\0", 26),
         TTextEncoding::Utf16LE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = dir.filePath(QString::fromUtf8(c.name));
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        TStringList l;
        l.LoadFromFile(name);
        EXPECT_EQ(Lines(l), (QStringList{QStringLiteral("été"), QStringLiteral("hiver")}));
        EXPECT_EQ(l.Encoding(), c.encoding);
        // Without the remembered encoding, the marked files would not come back byte for byte.
        l.SaveToFile(name); // saved back in the encoding it was read in
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(BytesEqual(c.bytes, f.readAll()));
        f.close();
    }
    TStringList missing;
    EXPECT_THROW(missing.LoadFromFile(dir.filePath(QStringLiteral("none"))), EFOpenError);
}

TEST(TStringList, OwnedObjectsAreFreed)
{
    int alive = 0;
    {
        // The argument makes the list own its objects: it frees them when their line is deleted,
        // when they are replaced, and when the list itself is destroyed.
        TStringList l(true);
        l.AddObject(QStringLiteral("a"), new TCounted(&alive));
        l.AddObject(QStringLiteral("b"), new TCounted(&alive));
        l.AddObject(QStringLiteral("c"), new TCounted(&alive));
        EXPECT_EQ(alive, 3);
        l.Delete(0);
        EXPECT_EQ(alive, 2);
        // The new object raises the count to 3 and freeing the one it replaces brings it back to
        // 2.
        l.PutObject(0, new TCounted(&alive));
        EXPECT_EQ(alive, 2);
        l.SetSorted(true);
        // The caller has already given the object up, so the list must free it even though no line
        // is added; otherwise it would leak and the count would stay at 3.
        l.AddObject(QStringLiteral("c"), new TCounted(&alive)); // ignored duplicate: freed
        EXPECT_EQ(alive, 2);
    }
    // Checked after the inner block, once the list's destructor has freed the two that were left.
    EXPECT_EQ(alive, 0);
}

TEST(TStringList, SortCustomSortAndChangeEvents)
{
    TStringList l;
    int changes = 0;
    l.OnChange = [&](TStringList&) { ++changes; };
    // Changes between BeginUpdate and EndUpdate are gathered into one event: three additions, one
    // call.
    l.BeginUpdate();
    l.Add(QStringLiteral("10"));
    l.Add(QStringLiteral("9"));
    l.Add(QStringLiteral("100"));
    l.EndUpdate();
    EXPECT_EQ(changes, 1);
    // The comparison receives the list and two indexes, not the texts. A negative result puts the
    // first line before the second, so the order here is numeric.
    l.CustomSort([](const TStringList& list, int a, int b) {
        return list.Strings(a).toInt() - list.Strings(b).toInt();
    });
    EXPECT_EQ(Lines(l), (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}));
    // Sort compares as text, so 100 comes before 9.
    l.Sort();
    EXPECT_EQ(Lines(l), (QStringList{QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("9")}));
    l.Move(2, 0);
    EXPECT_EQ(l.Strings(0), QStringLiteral("9"));
}

TEST(TStringList, EqualsALineListLineByLineIgnoringObjects)
{
    TStringList l;
    l.SetText(QStringLiteral("Titre\r\n\r\nsuite"));
    TObject objet;
    // The object lives on the stack, so this works only with a list that does not own its objects.
    // It is attached to show that Equals looks at the lines alone.
    l.PutObject(1, &objet);
    using L = QStringList;
    const struct
    {
        L lignes;
        bool egales;
    } cas[] = {
        {L{QStringLiteral("Titre"), QString(), QStringLiteral("suite")}, true},
        {L{QStringLiteral("titre"), QString(), QStringLiteral("suite")}, false}, // case counts
        {L{QStringLiteral("Titre"), QStringLiteral("suite")}, false},
        {L{QStringLiteral("Titre"), QString(), QStringLiteral("suite"), QString()}, false},
        {L{QStringLiteral("suite"), QString(), QStringLiteral("Titre")}, false},
        {L{}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.lignes.join(u'|').toStdString());
        EXPECT_EQ(l.Equals(c.lignes), c.egales);
    }
    TStringList vide;
    // An empty list and a list of one empty line are different.
    EXPECT_TRUE(vide.Equals(L{}));
    EXPECT_FALSE(vide.Equals(L{QString()}));
}
