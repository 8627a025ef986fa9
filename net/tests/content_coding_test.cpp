#include "net/http/content_coding.h"

#include "platform/fw/exceptions.h"

#include <gtest/gtest.h>

namespace {

/// A decoder that wraps each piece as "<Tag>(piece)" and writes "<tag>!" when completed, so the
/// order of a chain shows in its output.
class TTagCoding : public THttpContentCoding
{
public:
    TTagCoding(THttpWriteProc writer, QByteArray tag)
        : THttpContentCoding(std::move(writer))
        , FTag(std::move(tag))
    {}
    void WriteBuffer(const char *buffer, Integer count) override
    {
        const QByteArray out = FTag.toUpper() + '(' + QByteArray(buffer, count) + ')';
        FOutputWriter(out.constData(), static_cast<Integer>(out.size()));
        FWritten += count; // touches the decoder after its output returned
    }
    void Complete() override
    {
        const QByteArray out = FTag + '!';
        FOutputWriter(out.constData(), static_cast<Integer>(out.size()));
    }

private:
    QByteArray FTag;
    Integer FWritten = 0;
};

class TTagClass : public THttpContentCodingClass
{
public:
    TTagClass(const char *className, const char *tag, bool active = true)
        : THttpContentCodingClass(QString::fromLatin1(className))
        , FTag(tag)
        , FActive(active)
    {}
    bool GetActive() const override { return FActive; }
    std::unique_ptr<THttpContentCoding> Create(THttpWriteProc writer) const override
    {
        return std::make_unique<TTagCoding>(std::move(writer), FTag);
    }

private:
    QByteArray FTag;
    bool FActive;
};

/// A client's side of the handler: its response-stream slot and what its document-data event
/// received.
/// A stream that takes nothing (a full disk).
class TFullStream : public TMemoryStream
{
public:
    Integer Write(const void *, Integer) override { return 0; }
};

struct ContentCodingFixture : ::testing::Test
{
    TMemoryStream Stream;
    TStream *StreamSlot = &Stream;
    QByteArray DocData;
    THttpWriteProc OnDocData
        = [this](const char *buffer, Integer count) { DocData.append(buffer, count); };

    static void Write(THttpContCodHandler &handler, const QByteArray &data)
    {
        handler.WriteBuffer(data.constData(), static_cast<Integer>(data.size()));
    }
};

const TTagClass TagA("THttpContentCodingA", "a");
const TTagClass TagB("THttpContentCodingB", "b");

TContCodingsList TestCodings()
{
    TContCodingsList list;
    list.AddCoding(THttpCCodIdentity::ClassRef(), 0);
    list.AddCoding(THttpCCodStar::ClassRef(), 0);
    list.AddCoding(TagA, 0.5f);
    list.AddCoding(TagB, 1);
    return list;
}

TEST_F(ContentCodingFixture, AcceptEncodingWithTheRegisteredCodings)
{
    THttpContCodHandler handler(&StreamSlot, OnDocData);
    EXPECT_EQ(handler.AcceptEncodingValue(), QString()); // disabled
    handler.SetEnabled(true);
    EXPECT_EQ(handler.AcceptEncodingValue(), QString()); // quality 0 is not announced
    handler.SetQualityMode(true);
    EXPECT_EQ(handler.AcceptEncodingValue(), QStringLiteral("identity;q=0, *;q=0"));
    handler.SetQualityMode(false);
    EXPECT_EQ(handler.AcceptEncodingValue(), QString());
    handler.SetEnabled(false);
    handler.SetQualityMode(true);
    EXPECT_EQ(handler.AcceptEncodingValue(), QString());
}

TEST_F(ContentCodingFixture, AcceptEncodingQualitiesAndUsableItems)
{
    const TContCodingsList codings = TestCodings();
    THttpContCodHandler handler(&StreamSlot, OnDocData, codings);
    handler.SetEnabled(true);
    EXPECT_EQ(handler.AcceptEncodingValue(), QStringLiteral("A, B"));
    handler.SetQualityMode(true);
    EXPECT_EQ(handler.AcceptEncodingValue(), QStringLiteral("identity;q=0, *;q=0, A;q=0.5, B;q=1"));

    // Exactly one usable item is announced without a quality value.
    const TTagClass inactive("THttpContentCodingOff", "off", false);
    const TTagClass third("THttpContentCodingC", "c");
    TContCodingsList single;
    single.AddCoding(inactive, 1);
    single.AddCoding(third, 0.3333f);
    THttpContCodHandler one(&StreamSlot, OnDocData, single);
    one.SetEnabled(true);
    one.SetQualityMode(true);
    EXPECT_EQ(one.AcceptEncodingValue(), QStringLiteral("C"));

    TContCodingsList two;
    two.AddCoding(third, 0.3333f);
    two.AddCoding(TagA, 0.125f);
    THttpContCodHandler both(&StreamSlot, OnDocData, two);
    both.SetEnabled(true);
    both.SetQualityMode(true);
    EXPECT_EQ(both.AcceptEncodingValue(), QStringLiteral("C;q=0.333, A;q=0.125"));
}

TEST(ContentCodingRegistry, TokensAndLookup)
{
    EXPECT_EQ(THttpCCodIdentity::ClassRef().GetCoding(), QStringLiteral("identity"));
    EXPECT_EQ(THttpCCodStar::ClassRef().GetCoding(), QStringLiteral("*"));
    EXPECT_EQ(TagA.GetCoding(), QStringLiteral("A"));

    const TTagClass misnamed("TMyCoding", "x");
    try {
        (void)misnamed.GetCoding();
        FAIL() << "no exception";
    } catch (const EHttpContentCodingException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("GetCoding must be overriden in TMyCoding"));
    }

    TContCodingsList list = TestCodings();
    EXPECT_EQ(list.FindCoding(QStringLiteral("IDENTITY")), &THttpCCodIdentity::ClassRef());
    EXPECT_EQ(list.FindCoding(QStringLiteral("a")), &TagA);
    EXPECT_EQ(list.FindCoding(QStringLiteral("gzip")), nullptr);
    const TTagClass laterA("THttpContentCodingA", "later");
    list.AddCoding(laterA, 0);
    EXPECT_EQ(list.FindCoding(QStringLiteral("A")), &laterA); // the last registered wins

    EXPECT_EQ(ContCodingsList().Count(), 2);
    EXPECT_EQ(ContCodingsList().FindCoding(QStringLiteral("*")), &THttpCCodStar::ClassRef());
}

TEST_F(ContentCodingFixture, DecoderChainUndoesTheLastCodingFirst)
{
    const TContCodingsList codings = TestCodings();
    THttpContCodHandler handler(&StreamSlot, OnDocData, codings);
    handler.SetEnabled(true);
    ASSERT_TRUE(handler.PrepareDecoding(QStringLiteral("a, b")));
    Write(handler, "hello");
    handler.FinishDecoding();
    const QByteArray expected = "A(B(hello))A(b!)a!";
    EXPECT_EQ(DocData, expected);
    EXPECT_EQ(Stream.Bytes(), expected);

    // The next document starts from a fresh chain.
    DocData.clear();
    ASSERT_TRUE(handler.PrepareDecoding(QStringLiteral(" b,,identity ")));
    Write(handler, "x");
    EXPECT_EQ(DocData, "B(x)");
}

TEST_F(ContentCodingFixture, UnknownCodingOrDisabledHandlerDeliversTheBodyAsReceived)
{
    const TContCodingsList codings = TestCodings();
    THttpContCodHandler handler(&StreamSlot, OnDocData, codings);
    handler.SetEnabled(true);
    EXPECT_FALSE(handler.PrepareDecoding(QStringLiteral("a, gzip")));
    Write(handler, "\x1f\x8b body");
    handler.FinishDecoding();
    EXPECT_EQ(DocData, "\x1f\x8b body");

    DocData.clear();
    handler.SetEnabled(false);
    EXPECT_TRUE(handler.PrepareDecoding(QStringLiteral("a")));
    Write(handler, "plain");
    EXPECT_EQ(DocData, "plain");
    EXPECT_EQ(Stream.Bytes(), "\x1f\x8b bodyplain");

    // The default registry: "identity" passes the body through.
    THttpContCodHandler standard(&StreamSlot, OnDocData);
    standard.SetEnabled(true);
    DocData.clear();
    EXPECT_TRUE(standard.PrepareDecoding(QStringLiteral("Identity")));
    Write(standard, "same");
    standard.FinishDecoding();
    EXPECT_EQ(DocData, "same");
}

TEST_F(ContentCodingFixture, WritesGoToTheStreamCurrentlyInTheSlot)
{
    THttpContCodHandler handler(&StreamSlot, OnDocData);
    Write(handler, "one");
    TMemoryStream second;
    StreamSlot = &second;
    Write(handler, "two");
    StreamSlot = nullptr;
    Write(handler, "three");
    EXPECT_EQ(Stream.Bytes(), "one");
    EXPECT_EQ(second.Bytes(), "two");
    EXPECT_EQ(DocData, "onetwothree");

    TFullStream full;
    StreamSlot = &full;
    EXPECT_THROW(Write(handler, "lost"), EWriteError);
}

TEST_F(ContentCodingFixture, ClearingTheChainWhileItDeliversIsSafe)
{
    const TContCodingsList codings = TestCodings();
    THttpContCodHandler *self = nullptr;
    THttpContCodHandler handler(
        &StreamSlot,
        [&](const char *buffer, Integer count) {
            DocData.append(buffer, count);
            self->ClearDecoders(); // an abort from the document event
        },
        codings);
    self = &handler;
    handler.SetEnabled(true);
    ASSERT_TRUE(handler.PrepareDecoding(QStringLiteral("a, b")));
    Write(handler, "x");
    Write(handler, "y");
    EXPECT_EQ(DocData, "A(B(x))y");
}

} // namespace
