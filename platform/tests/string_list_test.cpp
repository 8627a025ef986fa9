#include "platform/fw/string_list.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/streams.h"
#include "platform/tests/file_bytes.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using fw_test::ReadBytes;
using fw_test::WriteBytes;

namespace {

void Fill(TStrings &S, const QStringList &Items)
{
    for (const QString &item : Items) {
        S.Add(item);
    }
}

TEST(StringList, LineFilesAcceptEveryLineBreakAndEncoding)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"CR LF", "one\r\ntwo\r\n", {u"one"_s, u"two"_s}},
        {"LF", "one\ntwo\n", {u"one"_s, u"two"_s}},
        {"CR", "one\rtwo", {u"one"_s, u"two"_s}},
        {"mixed with empty lines",
         "a\r\n\r\nb\n\nc\r\rd",
         {u"a"_s, u""_s, u"b"_s, u""_s, u"c"_s, u""_s, u"d"_s}},
        {"LF CR is two breaks", "a\n\rb", {u"a"_s, u""_s, u"b"_s}},
        {"UTF-8 with mark", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\n", {u"été"_s}},
        {"Latin-1", "caf\xE9\r\nna\xEFve", {u"café"_s, u"naïve"_s}},
        {"empty file", "", {}},
        {"blank line only", "\r\n", {u""_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(u"lines.txt"_s);
        WriteBytes(path, c.bytes);
        TStringList list;
        list.Add(u"old"_s);
        list.LoadFromFile(path);
        EXPECT_EQ(list.ToStringList(), c.lines);
    }
}

TEST(StringList, SavedFilesUseCrLfAndUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"out.txt"_s);
    TStringList list;
    Fill(list, {u"été"_s, u""_s, u"last"_s});
    list.SaveToFile(path);
    EXPECT_EQ(ReadBytes(path), QByteArray("\xC3\xA9t\xC3\xA9\r\n\r\nlast\r\n"));
    EXPECT_EQ(list.Text(), u"été\r\n\r\nlast\r\n");

    TStringList back;
    back.LoadFromFile(path);
    EXPECT_TRUE(back.Equals(&list));

    try {
        back.LoadFromFile(dir.filePath(u"missing.txt"_s));
        FAIL();
    } catch (const EFOpenError &e) {
        EXPECT_TRUE(e.Message().startsWith(u"Cannot open file \""_s + dir.filePath(u"missing.txt"_s)
                                           + u"\". "_s))
            << e.Message().toStdString();
    }
    EXPECT_THROW(list.SaveToFile(dir.filePath(u"no/such/folder/out.txt"_s)), EFCreateError);
    EXPECT_EQ(ReadBytes(path), QByteArray("\xC3\xA9t\xC3\xA9\r\n\r\nlast\r\n"));

    // Saving through a link replaces the file it points at and keeps the link.
    const QString link = dir.filePath(u"link.txt"_s);
    ASSERT_TRUE(QFile::link(path, link));
    back.SetText(u"via link"_s);
    back.SaveToFile(link);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(path), QByteArray("via link\r\n"));

    TMemoryStream stream;
    list.SaveToStream(&stream);
    stream.SetPosition(0);
    back.LoadFromStream(&stream);
    EXPECT_TRUE(back.Equals(&list));
}

TEST(StringList, SortedListsAndDuplicates)
{
    struct Case
    {
        TDuplicates dup;
        bool caseSensitive;
        QStringList added;
        QStringList expected;
        bool raises;
    };
    const Case cases[] = {
        {dupIgnore, false, {u"b"_s, u"a"_s, u"B"_s, u"c"_s}, {u"a"_s, u"b"_s, u"c"_s}, false},
        // An accepted duplicate goes before the strings equal to it.
        {dupAccept, false, {u"b"_s, u"a"_s, u"B"_s}, {u"a"_s, u"B"_s, u"b"_s}, false},
        {dupError, false, {u"b"_s, u"a"_s, u"B"_s}, {u"a"_s, u"b"_s}, true},
        {dupIgnore,
         true,
         {u"b"_s, u"B"_s, u"A"_s, u"a"_s, u"b"_s},
         {u"a"_s, u"A"_s, u"b"_s, u"B"_s},
         false},
        {dupError, true, {u"b"_s, u"B"_s}, {u"b"_s, u"B"_s}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.added.join(u',').toStdString() + (c.caseSensitive ? " case-sensitive" : ""));
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(c.dup);
        list.SetCaseSensitive(c.caseSensitive);
        bool raised = false;
        for (const QString &s : c.added) {
            try {
                list.Add(s);
            } catch (const EStringListError &e) {
                raised = true;
                EXPECT_EQ(e.Message(), u"String list does not allow duplicates");
            }
        }
        EXPECT_EQ(raised, c.raises);
        EXPECT_EQ(list.ToStringList(), c.expected);
    }
}

TEST(StringList, SortedListsRefusePlacedStringsWithoutLosingAny)
{
    TStringList list;
    Fill(list, {u"pear"_s, u"apple"_s, u"fig"_s});
    TObject tag;
    list.SetObjects(0, &tag);
    list.SetSorted(true);
    EXPECT_EQ(list.ToStringList(), (QStringList{u"apple"_s, u"fig"_s, u"pear"_s}));
    EXPECT_EQ(list.Objects(2), &tag);
    Integer index = -1;
    EXPECT_TRUE(list.Find(u"FIG"_s, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(list.Find(u"grape"_s, index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list.IndexOf(u"Pear"_s), 2);
    for (auto op : std::initializer_list<std::function<void()>>{[&] { list.Insert(0, u"x"_s); },
                                                                [&] { list.SetStrings(0, u"x"_s); },
                                                                [&] { list.Move(0, 2); }}) {
        try {
            op();
            ADD_FAILURE() << "no error";
        } catch (const EStringListError &e) {
            EXPECT_EQ(e.Message(), u"Operation not allowed on sorted list");
        }
    }
    EXPECT_EQ(list.ToStringList(), (QStringList{u"apple"_s, u"fig"_s, u"pear"_s}));
    // A changed value goes where it belongs instead of failing.
    list.SetValues(u"b"_s, u"1"_s);
    list.SetValues(u"b"_s, u"zz"_s);
    EXPECT_EQ(list.ToStringList(), (QStringList{u"apple"_s, u"b=zz"_s, u"fig"_s, u"pear"_s}));
}

TEST(StringList, NamesAndValues)
{
    TStringList list;
    Fill(list, {u"Width=100"_s, u"Title=a=b"_s, u"plain"_s, u"=orphan"_s, u"Empty="_s});
    EXPECT_EQ(list.Names(0), u"Width");
    EXPECT_EQ(list.Values(u"width"_s), u"100");
    EXPECT_EQ(list.Values(u"Title"_s), u"a=b");
    EXPECT_EQ(list.Values(u"Height"_s), u"");
    EXPECT_EQ(list.Names(2), u"");
    EXPECT_EQ(list.ValueFromIndex(2), u""); // no separator: no value
    EXPECT_EQ(list.ValueFromIndex(3), u"orphan");
    EXPECT_EQ(list.IndexOfName(u"empty"_s), 4);
    EXPECT_EQ(list.IndexOfName(u""_s), -1);

    list.SetValues(u"WIDTH"_s, u"200"_s);
    EXPECT_EQ(list[0], u"WIDTH=200");
    list.SetValues(u"Height"_s, u"50"_s);
    EXPECT_EQ(list[5], u"Height=50");
    list.SetValues(u"Title"_s, QString());
    EXPECT_EQ(list.IndexOfName(u"Title"_s), -1);
    list.SetValueFromIndex(0, u"300"_s);
    EXPECT_EQ(list[0], u"WIDTH=300");

    list.SetNameValueSeparator(QLatin1Char(':'));
    list.Add(u"Key:Value"_s);
    EXPECT_EQ(list.Values(u"key"_s), u"Value");
}

TEST(StringList, CommaAndDelimitedText)
{
    struct Out
    {
        QStringList items;
        const char16_t *text;
    };
    const Out outs[] = {
        {{u"a"_s, u"b c"_s, u"d\"e"_s, u""_s, u"f,g"_s}, u"a,\"b c\",\"d\"\"e\",,\"f,g\""},
        {{u""_s}, u"\"\""},
        {{}, u""},
        {{u"tab\there"_s}, u"\"tab\there\""},
    };
    for (const auto &o : outs) {
        TStringList list;
        Fill(list, o.items);
        EXPECT_EQ(list.CommaText(), QString::fromUtf16(o.text));
        TStringList back;
        back.SetCommaText(list.CommaText());
        EXPECT_EQ(back.ToStringList(), o.items);
    }

    struct In
    {
        const char16_t *text;
        QStringList items;
    };
    const In ins[] = {
        {u"a, b ,\"c d\",,\"e\"\"f\"", {u"a"_s, u"b"_s, u"c d"_s, u""_s, u"e\"f"_s}},
        {u"one two", {u"one"_s, u"two"_s}},
        {u"  lead,trail,", {u"lead"_s, u"trail"_s, u""_s}},
        {u"\"unclosed, rest", {u"unclosed, rest"_s}},
        {u"", {}},
    };
    for (const auto &i : ins) {
        SCOPED_TRACE(QString::fromUtf16(i.text).toStdString());
        TStringList list;
        list.SetCommaText(QString::fromUtf16(i.text));
        EXPECT_EQ(list.ToStringList(), i.items);
    }

    TStringList custom;
    custom.SetDelimiter(QLatin1Char(';'));
    custom.SetQuoteChar(QLatin1Char('\''));
    custom.SetDelimitedText(u"x;'y; z';w v"_s);
    EXPECT_EQ(custom.ToStringList(), (QStringList{u"x"_s, u"y; z"_s, u"w"_s, u"v"_s}));
    EXPECT_EQ(custom.DelimitedText(), u"x;'y; z';w;v");
    custom.SetStrictDelimiter(true);
    custom.SetDelimitedText(u"a b;c;"_s);
    EXPECT_EQ(custom.ToStringList(), (QStringList{u"a b"_s, u"c"_s, u""_s}));
    EXPECT_EQ(custom.DelimitedText(), u"a b;c;");
}

TEST(StringList, ChangeEventsAndUpdateBrackets)
{
    TStringList list;
    int changes = 0;
    int changing = 0;
    list.OnChange = [&](TObject *Sender) {
        EXPECT_EQ(Sender, &list);
        ++changes;
    };
    list.OnChanging = [&](TObject *) { ++changing; };
    list.Add(u"a"_s);
    list.Add(u"b"_s);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(changing, 2);
    list.BeginUpdate();
    list.BeginUpdate();
    list.SetText(u"x\r\ny\r\nz"_s);
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(changes, 2);
    list.EndUpdate();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(changing, 3);
    list.Clear();
    list.Clear(); // already empty: no event
    EXPECT_EQ(changes, 4);
}

TEST(StringList, ObjectsTravelWithTheirStrings)
{
    TObject one;
    TObject two;
    TStringList list;
    list.AddObject(u"one"_s, &one);
    list.AddObject(u"two"_s, &two);
    list.Add(u"three"_s);
    list.Exchange(0, 1);
    EXPECT_EQ(list.Objects(0), &two);
    list.Move(0, 2);
    EXPECT_EQ(list.ToStringList(), (QStringList{u"one"_s, u"three"_s, u"two"_s}));
    EXPECT_EQ(list.Objects(2), &two);
    EXPECT_EQ(list.IndexOfObject(&one), 0);
    list.CustomSort(
        [](TStringList *L, Integer A, Integer B) { return L->Strings(B).compare(L->Strings(A)); });
    EXPECT_EQ(list.ToStringList(), (QStringList{u"two"_s, u"three"_s, u"one"_s}));
    EXPECT_EQ(list.Objects(0), &two);

    TStringList copy;
    copy.Assign(&list);
    EXPECT_TRUE(copy.Equals(&list));
    EXPECT_EQ(copy.Objects(2), &one);
    try {
        list.Strings(3);
        FAIL();
    } catch (const EStringListError &e) {
        EXPECT_EQ(e.Message(), u"List index out of bounds (3)");
    }
    EXPECT_THROW(list.Move(0, 3), EStringListError);
    EXPECT_EQ(list.Count(), 3);
}

} // namespace
