#include "platform/fw/streams.h"

#include "platform/fw/exceptions.h"
#include "platform/tests/file_bytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using fw_test::ReadBytes;
using fw_test::WriteBytes;

namespace {

QByteArray ReadAll(TStream &S)
{
    S.SetPosition(0);
    QByteArray bytes(static_cast<qsizetype>(S.Size()), '\0');
    S.ReadBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
    return bytes;
}

TEST(Streams, MemoryStreamPositionsAndSeeks)
{
    TMemoryStream s;
    s.WriteBuffer("abcdef", 6);
    EXPECT_EQ(s.Position(), 6);
    EXPECT_EQ(s.Size(), 6);
    struct Case
    {
        Int64 offset;
        TSeekOrigin origin;
        Int64 expected;
    };
    const Case cases[] = {
        {2, soFromBeginning, 2},
        {1, soFromCurrent, 3},
        {-2, soFromEnd, 4},
        {-4, soFromCurrent, 0},
        {-1, soFromBeginning, -1},
        {-7, soFromEnd, -1},
        {10, soBeginning, 10},
    };
    Int64 position = 6;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(s.Seek(c.offset, c.origin), c.expected);
        if (c.expected >= 0) {
            position = c.expected;
        }
        EXPECT_EQ(s.Position(), position); // a refused seek leaves the position alone
    }
    // Writing past the end fills the gap with zeros.
    s.WriteBuffer("Z", 1);
    EXPECT_EQ(s.Bytes(), QByteArray("abcdef\0\0\0\0Z", 11));
    s.SetPosition(9);
    char buf[4] = {};
    EXPECT_EQ(s.Read(buf, 4), 2);
    EXPECT_EQ(s.Read(buf, 4), 0);
    s.SetPosition(9);
    try {
        s.ReadBuffer(buf, 3);
        FAIL();
    } catch (const EReadError &e) {
        EXPECT_EQ(e.Message(), u"Stream read error");
    }
    s.SetSize(3);
    EXPECT_EQ(s.Position(), 3);
    EXPECT_EQ(s.Bytes(), QByteArray("abc"));
    EXPECT_THROW(s.SetSize(TMemoryStream::MaxSize + 1), EStreamError);
    s.Clear();
    EXPECT_EQ(s.Size(), 0);
}

TEST(Streams, FileStreamModes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"data.bin"_s);
    {
        TFileStream created(path, fmCreate | fmShareExclusive);
        created.WriteBuffer("hello world", 11);
        EXPECT_EQ(created.Size(), 11);
        EXPECT_EQ(created.FileName(), path);
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("hello world"));
    {
        // Opening for writing keeps the content; writing overwrites in place.
        TFileStream writer(path, fmOpenWrite | fmShareDenyNone);
        writer.WriteBuffer("J", 1);
        char c;
        EXPECT_EQ(writer.Read(&c, 1), 0); // not open for reading
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("Jello world"));
    {
        TFileStream reader(path, fmOpenRead | fmShareDenyWrite);
        EXPECT_EQ(ReadAll(reader), QByteArray("Jello world"));
        try {
            reader.WriteBuffer("x", 1);
            FAIL();
        } catch (const EWriteError &e) {
            EXPECT_EQ(e.Message(), u"Stream write error");
        }
        EXPECT_EQ(reader.Seek(-5, soFromEnd), 6);
        char tail[5];
        reader.ReadBuffer(tail, 5);
        EXPECT_EQ(QByteArray(tail, 5), QByteArray("world"));
    }
    {
        TFileStream both(path, fmOpenReadWrite);
        both.SetSize(5);
        EXPECT_EQ(both.Size(), 5);
        EXPECT_EQ(ReadAll(both), QByteArray("Jello"));
    }
    {
        TFileStream again(path, fmCreate); // fmCreate empties an existing file
        EXPECT_EQ(again.Size(), 0);
    }
}

TEST(Streams, FileStreamErrorsNameTheFileAndReason)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"missing.bin"_s);
    try {
        TFileStream s(missing, fmOpenRead);
        FAIL();
    } catch (const EFOpenError &e) {
        EXPECT_EQ(e.Message(),
                  u"Cannot open file \""_s + missing + u"\". No such file or directory."_s);
    }
    const QString inMissingFolder = dir.filePath(u"nope/new.bin"_s);
    try {
        TFileStream s(inMissingFolder, fmCreate);
        FAIL();
    } catch (const EFCreateError &e) {
        EXPECT_EQ(e.Message(),
                  u"Cannot create file \""_s + inMissingFolder
                      + u"\". No such file or directory."_s);
    }
    EXPECT_THROW(TFileStream(dir.path(), fmOpenRead), EFOpenError); // a folder is not a file
    EXPECT_THROW(TFileStream(dir.path(), fmCreate), EFCreateError);
    // Both are stream errors, as handlers of the family expect.
    EXPECT_THROW(TFileStream(missing, fmOpenReadWrite), EStreamError);
}

TEST(Streams, CopyFromAndStringStreams)
{
    TStringStream source(u"Grüße"_s);
    EXPECT_EQ(source.Size(), 7); // UTF-8 bytes
    EXPECT_EQ(source.DataString(), u"Grüße");
    TMemoryStream target;
    source.SetPosition(5);
    EXPECT_EQ(target.CopyFrom(&source, 0), 7); // 0: all of it, from the start
    EXPECT_EQ(target.Bytes(), u"Grüße"_s.toUtf8());
    source.SetPosition(1);
    TMemoryStream part;
    EXPECT_EQ(part.CopyFrom(&source, 2), 2);
    EXPECT_EQ(part.Bytes(), u"r\u00FC"_s.toUtf8().left(2));
    EXPECT_THROW(part.CopyFrom(&source, 100), EReadError);

    TStringStream text;
    text.WriteString(u"abc déf"_s);
    text.SetPosition(0);
    EXPECT_EQ(text.ReadString(3), u"abc");
    EXPECT_EQ(text.ReadString(100), u" déf");
    EXPECT_EQ(text.ReadString(5), u"");

    QTemporaryDir dir;
    const QString path = dir.filePath(u"copy.bin"_s);
    target.SaveToFile(path);
    TMemoryStream loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.Bytes(), target.Bytes());
    EXPECT_THROW(loaded.LoadFromFile(dir.filePath(u"none"_s)), EFOpenError);
    EXPECT_THROW(target.SaveToFile(dir.filePath(u"x/y.bin"_s)), EFCreateError);
}

} // namespace
