/*
 * Exercises the core helpers: resource string registration and replacement, version flags, text
 * and byte conversions, geometry, object links, event handlers, free notification, width
 * distribution and locale lookup. The tests mostly build their own objects and check results
 * against literal values or small tables whose rows hold the inputs beside the expected output.
 * Two pieces of state are reached through free functions and outlive a test: the string
 * replacement table and the object link count. Tests that touch them put them back to empty, so
 * that later tests start from the same point.
 */
#include "ui/common/core/core_services.h"

#include "platform/fw/exceptions.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi_types.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

#include <gtest/gtest.h>

namespace {

const TqxResourceString sqxAlpha{u"Alpha text"};
const TqxResourceString sqxBeta{u"Beta text"};

// Init procedure handed to RegisterProduct. It adds the names in reverse order and then repeats
// one in upper case with the other record, so the caller can tell sorting from insertion order and
// a kept record from an overwritten one.
void AddTwoStrings(TqxProductResourceStrings *Product)
{
    Product->AddString(QStringLiteral("sqxBeta"), &sqxBeta);
    Product->AddString(QStringLiteral("sqxAlpha"), &sqxAlpha);
    // A name given again, in any letter case, keeps the record it was first given.
    Product->AddString(QStringLiteral("SQXALPHA"), &sqxBeta);
}

TEST(ResourceStrings, ProductsRegisterInOrderAndUnregisterByExactName)
{
    TqxResourceStringsRepository repo;
    repo.RegisterProduct(QStringLiteral("Mertavo"), &AddTwoStrings);
    // A product without an init procedure is still registered and counted.
    repo.RegisterProduct(QStringLiteral("Other"), nullptr);
    ASSERT_EQ(repo.GetProductCount(), 2);
    // The init procedure ran at creation; names are kept sorted.
    TqxProductResourceStrings *product = repo.GetProduct(0);
    ASSERT_EQ(product->StringCount(), 2);
    EXPECT_EQ(product->StringName(0), QStringLiteral("sqxAlpha"));
    EXPECT_EQ(product->StringRecord(0), &sqxAlpha);
    EXPECT_EQ(product->StringRecord(1), &sqxBeta);

    // Product names are matched with case, unlike the string names inside a product: the
    // lower-case spelling removes nothing, and the upper-case lookup below finds nothing.
    repo.UnregisterProduct(QStringLiteral("mertavo"));
    EXPECT_EQ(repo.GetProductCount(), 2);
    EXPECT_EQ(repo.IndexOfProduct(QStringLiteral("MERTAVO")), -1);
    repo.UnregisterProduct(QStringLiteral("Mertavo"));
    EXPECT_EQ(repo.GetProductCount(), 1);
    // Indexes are positions in the list, so "Other" moves from 1 to 0 once the product before it
    // is gone.
    EXPECT_EQ(repo.IndexOfProduct(QStringLiteral("Other")), 0);
}

struct TListener : IqxResourceStringsListener
{
    void TranslationChanged() override {}
};

TEST(ResourceStrings, ListenersAreKeptOnce)
{
    TqxResourceStringsRepository repo;
    TListener a;
    repo.AddListener(&a);
    repo.AddListener(&a);
    // The second add of the same pointer is dropped, which is why a single RemoveListener is
    // enough to empty the list.
    EXPECT_EQ(repo.ListenerCount(), 1);
    repo.RemoveListener(&a);
    EXPECT_EQ(repo.ListenerCount(), 0);
}

TEST(ResourceStrings, LookupReplacesByTextOrRecordAndFallsBack)
{
    EXPECT_EQ(GetLocalizedResString(&sqxAlpha), QStringLiteral("Alpha text"));

    // The arguments are the mode, the text keys, the record keys and the translations; a key and
    // its translation share an index. A string without a matching key keeps its own text, as
    // sqxAlpha does here.
    SetResStringReplacement(
        rrmByText, {QStringLiteral("Beta text")}, {}, {QStringLiteral("Beta translated")});
    EXPECT_EQ(GetLocalizedResString(&sqxBeta), QStringLiteral("Beta translated"));
    EXPECT_EQ(GetLocalizedResString(&sqxAlpha), QStringLiteral("Alpha text"));

    // A text list shorter than the keys falls back instead of reading past its end.
    SetResStringReplacement(rrmByRecord, {}, {&sqxBeta, &sqxAlpha}, {QStringLiteral("B")});
    EXPECT_EQ(GetLocalizedResString(&sqxBeta), QStringLiteral("B"));
    EXPECT_EQ(GetLocalizedResString(&sqxAlpha), QStringLiteral("Alpha text"));

    // The replacement table is shared by all lookups in the process, so it must be switched off
    // again or later tests would see translated text.
    SetResStringReplacement(rrmNone, {}, {}, {});
    EXPECT_EQ(GetLocalizedResString(&sqxBeta), QStringLiteral("Beta text"));
}

TEST(VersionFlags, FollowThePlatformVersion)
{
    struct TCase
    {
        // Inputs for CalcVersionFlags, followed by the expected flags in the order of the checks
        // below. The rows 6.1 and 10.0 separate the two Vista flags: OSIsVista holds for the first
        // alone, OSIsVistaOrLater for both.
        DWORD Platform, Major, Minor;
        bool Is9x, Is98, IsNT, Is2000, IsXP, XPOrLater, IsVista, VistaOrLater;
    };
    const TCase cases[] = {
        {1, 4, 10, true, true, false, false, false, false, false, false},
        {2, 5, 0, false, false, true, true, false, false, false, false},
        {2, 5, 1, false, false, true, false, true, true, false, false},
        {2, 6, 1, false, false, true, false, false, true, true, true},
        {2, 10, 0, false, false, true, false, false, true, false, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Platform << " " << c.Major << "." << c.Minor);
        const TqxVersionFlags f = CalcVersionFlags(c.Platform, c.Major, c.Minor, false);
        EXPECT_EQ(f.OSIsWindows9x, c.Is9x);
        EXPECT_EQ(f.OSIsWindows98, c.Is98);
        EXPECT_EQ(f.OSIsNT, c.IsNT);
        EXPECT_EQ(f.OSIsWindows2000, c.Is2000);
        EXPECT_EQ(f.OSIsWindowsXP, c.IsXP);
        EXPECT_EQ(f.OSIsXPOrLater, c.XPOrLater);
        EXPECT_EQ(f.OSIsVista, c.IsVista);
        EXPECT_EQ(f.OSIsVistaOrLater, c.VistaOrLater);
        EXPECT_EQ(f.OSIs2000OrXP, c.Is2000 || c.IsXP);
    }
    // This process: the profile's 64-bit NT 6.1 desktop.
    EXPECT_TRUE(GetVersionFlags().OSIsVista);
    EXPECT_TRUE(GetVersionFlags().OSIs64Bit);
    EXPECT_FALSE(GetVersionFlags().OSIsWindows9x);
}

TEST(CoreHelpers, BitsColoursTextAndConversions)
{
    // Bits are numbered through the array in words of 32: bit 37 is word 37 / 32 = 1, bit 37 - 32
    // = 5, the one set here. Bit 36 is its clear neighbour, and bit 100 would need word 3 of a
    // two-word array.
    const Cardinal words[2] = {0, 1u << 5};
    EXPECT_TRUE(IsBitSetInArray(37, words, 2));
    EXPECT_FALSE(IsBitSetInArray(36, words, 2));
    EXPECT_FALSE(IsBitSetInArray(100, words, 2)); // beyond the array: clear, not a wild read
    // RGB keeps red in the lowest byte, while ARGB wants it in bits 16 to 23, so the red and blue
    // bytes change places and the alpha 128 becomes the top byte 0x80.
    EXPECT_EQ(ColorToARGB(RGB(255, 0, 0), 128), 0x80FF0000u);
    // clWindow is a system colour index, not an RGB value, and has to be resolved first; the
    // expected result assumes a white window background.
    EXPECT_EQ(ColorToARGB(clWindow, 255), 0xFF000000u | 0xFFFFFFu);
    EXPECT_EQ(TextBeforeBar(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(TextBeforeBar(QStringLiteral("Desc|more|rest")), QStringLiteral("Desc"));

    const QString text = QStringLiteral("Gr\u00FC\u00DFe");
    EXPECT_EQ(MultiByteToWideCP(WideToMultiByteCP(text, 65001), 65001), text);
    // The expected literal is split before the "e" because e is a hex digit and would otherwise be
    // read as part of the \xDF escape.
    EXPECT_EQ(WideToMultiByteCP(text, 1252),
              QByteArray("Gr\xFC\xDF"
                         "e"));
    // The last argument limits how many bytes are converted: three of the five give the first
    // three characters.
    EXPECT_EQ(MultiByteToWideCP(QByteArray("Gr\xFC\xDF"
                                           "e"),
                                1252,
                                3),
              QStringLiteral("Gr\u00FC"));
    EXPECT_TRUE(MultiByteToWideCP(QByteArray(), 1252).isEmpty());

    // The short string is one length byte followed by the characters. A length byte holds at most
    // 255, so 300 characters are cut to 255 and the array is 256 bytes long.
    const QByteArray shortString = StringToShortString(QString(300, QLatin1Char('x')));
    EXPECT_EQ(shortString.size(), 256);
    EXPECT_EQ(static_cast<Byte>(shortString.at(0)), 255);
    EXPECT_EQ(ShortStringToString(shortString).size(), 255);
    // A length byte larger than the data reads only what is there.
    EXPECT_EQ(ShortStringToString(QByteArray("\x09"
                                             "ab")),
              QStringLiteral("ab"));
}

// --- geometry ---

TEST(CoreHelpers, MemoryBlocksAndCharacterSteps)
{
    char bytes[] = "abcdefgh";
    // The source comes first, then the destination. A plain ascending byte loop would read bytes
    // it had already overwritten and leave "abababah".
    CopyBlock(bytes, bytes + 2, 5); // overlapping, forwards
    EXPECT_STREQ(bytes, "ababcdeh");
    CopyBlock(bytes + 2, bytes, 5); // overlapping, backwards
    EXPECT_STREQ(bytes, "abcdedeh");
    ZeroFill(bytes + 3, 2);
    // The length is given explicitly because the zeros would end a C string after "abc".
    EXPECT_EQ(QByteArray(bytes, 8), QByteArray("abc\0\0deh", 8));
    // A count of zero or below does nothing; the copy after it would otherwise put 'b' into the
    // first byte.
    ZeroFill(bytes, 0);
    CopyBlock(bytes + 1, bytes, -1);
    EXPECT_EQ(bytes[0], 'a');

    // "a", e acute (2 bytes), the euro sign (3), a clef (4), then a cut euro sign.
    const QByteArray text = QByteArray("a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\xE2\x82");
    // Character positions are one-based, so position 2 is byte offset 1.
    EXPECT_EQ(CharPointerAt(text, 2), text.constData() + 1);
    const struct
    {
        // One-based byte position in the 12-byte text. A lead byte gives its whole sequence, a
        // position inside a sequence (3, 12) gives 1, and the cut euro sign at 11 gives the 2
        // bytes left instead of 3. Positions 0 and 13 lie outside and give 0.
        Integer Position;
        Integer Length;
    } steps[] = {{1, 1}, {2, 2}, {3, 1}, {4, 3}, {7, 4}, {11, 2}, {12, 1}, {13, 0}, {0, 0}};
    for (const auto &step : steps) {
        EXPECT_EQ(GetCharByteLength(text, step.Position), step.Length) << step.Position;
    }
}

TEST(Geometry, RectangleRoutinesKeepExclusiveEdges)
{
    TRect r;
    // The rectangles share the edge x = 10, which belongs to neither interior, so there is no
    // overlap and the result is reset to the zero rectangle.
    EXPECT_FALSE(IntersectRects(r, TRect{0, 0, 10, 10}, TRect{10, 0, 20, 10}));
    EXPECT_EQ(r, TRect{});
    EXPECT_TRUE(IntersectRects(r, TRect{0, 0, 10, 10}, TRect{5, -5, 20, 6}));
    EXPECT_EQ(r, (TRect{5, 0, 10, 6}));

    const TRect emptyR1{5, 5, 5, 9};
    // Both rectangles have zero width; the union then returns the first one unchanged.
    EXPECT_EQ(RectUnionOf(emptyR1, TRect{0, 0, 0, 4}), emptyR1);
    EXPECT_EQ(RectUnionOf(TRect{0, 0, 2, 2}, TRect{5, 5, 6, 7}), (TRect{0, 0, 6, 7}));

    EXPECT_EQ(RectCentered(TRect{0, 0, 5, 5}, 2, 2), (TRect{1, 1, 3, 3}));
    // "div 2" truncates toward zero: (-5 + 0 - 2) div 2 = -3.
    EXPECT_EQ(RectCentered(TRect{-5, -5, 0, 0}, 2, 2).Left, -3);
    EXPECT_EQ(RectCenterPoint(TRect{-3, -3, 0, 0}), (TPoint{-1, -1}));

    const struct
    {
        // The midpoint rounds down, unlike the centre point above: -3 + 0 gives -2 here, but -1
        // there.
        Integer A, B, Mid;
    } mids[] = {{-3, 0, -2}, {3, 0, 1}, {-1, 0, -1}, {4, 6, 5}};
    for (const auto &m : mids) {
        EXPECT_EQ(RangeMidpoint(m.A, m.B), m.Mid) << m.A << ", " << m.B;
    }

    EXPECT_TRUE(PointInRectXY(TRect{0, 0, 2, 2}, 1, 1));
    EXPECT_FALSE(PointInRectXY(TRect{0, 0, 2, 2}, 2, 1));
    EXPECT_TRUE(RectIsEmpty(TRect{0, 0, 0, 5}));
    EXPECT_TRUE(RectContainsRect(TRect{0, 0, 10, 10}, TRect{0, 0, 10, 10}));
    EXPECT_EQ(RectTransposed(TRect{1, 2, 3, 4}), (TRect{2, 1, 4, 3}));
    // With false the offsets are subtracted: 1 - 3 = -2 and 1 - 4 = -3.
    EXPECT_EQ(RectOffsetXY(TRect{1, 1, 2, 2}, 3, 4, false), (TRect{-2, -3, -1, -2}));
    EXPECT_EQ(RectAtRight(TRect{0, 1, 5, 2}, 10, 3), (TRect{7, 1, 10, 2}));
    EXPECT_EQ(RectAtBottom(TRect{0, 1, 5, 2}, 10, 3), (TRect{0, 7, 5, 10}));
    EXPECT_EQ(RectMovedToLeft(TRect{2, 0, 6, 1}, 10), (TRect{10, 0, 14, 1}));
    EXPECT_EQ(RectDeflatedByRect(TRect{0, 0, 10, 10}, TRect{1, 2, 3, 4}), (TRect{1, 2, 7, 6}));
}

TEST(Geometry, RectAndSizePropertiesReportRealChangesOnly)
{
    TqcRect rect;
    TqcSize size;
    int rectChanges = 0;
    int sizeChanges = 0;
    rect.OnChange = [&](TObject *) { ++rectChanges; };
    size.OnChange = [&](TObject *) { ++sizeChanges; };

    rect.SetRect(TRect{1, 2, 3, 4});
    rect.SetRect(TRect{1, 2, 3, 4});
    EXPECT_EQ(rectChanges, 1);
    // Index 2 is the right edge. An out-of-range index behaves differently by direction: reading 7
    // gives the bottom edge, while writing 9 is ignored and raises no change.
    rect.SetValue(2, 30);
    EXPECT_EQ(rect.GetRect(), (TRect{1, 2, 30, 4}));
    EXPECT_EQ(rect.GetValue(7), 4);
    rect.SetValue(9, 100);
    EXPECT_EQ(rectChanges, 2);

    // Index 1 is the width and index 0 the height. Negative values are clamped to 0 before the
    // comparison, so -5 is no change now but is one after the width has been 7.
    size.SetValue(1, -5);
    EXPECT_EQ(sizeChanges, 0); // already 0
    size.SetValue(1, 7);
    size.SetValue(1, -5);
    EXPECT_EQ(size.Width(), 0);
    EXPECT_EQ(sizeChanges, 2);
    size.SetValue(0, 9);
    EXPECT_EQ(size.GetSize(), (TSize{0, 9}));
    EXPECT_TRUE(size.IsValueStored(0));
    EXPECT_FALSE(size.IsValueStored(1));

    // Assigning across the two classes: the rectangle ignores a size, the size refuses a
    // rectangle with the framework's conversion error.
    EXPECT_NO_THROW(rect.Assign(&size));
    EXPECT_EQ(rect.GetRect(), (TRect{1, 2, 30, 4}));
    EXPECT_THROW(size.Assign(&rect), EConvertError);

    TqcSize other;
    other.Assign(&size);
    EXPECT_TRUE(other.IsEqual(&size));

    // The rectangle's class is found by name for streaming; the size's is not registered.
    EXPECT_EQ(GetClass(u"TqcRect"), TqcRect::StaticClass());
    EXPECT_EQ(GetClass(u"TqcSize"), nullptr);
}

// --- object links, handlers, free notification ---

TEST(ObjectLinks, LinksOutliveTheirTargetAndTheControllerFollowsTheLastLink)
{
    EXPECT_EQ(NewObjectLink(nullptr), nullptr);
    EXPECT_EQ(ObjectLinkCount(), 0);

    auto *target = new TComponent(nullptr);
    TqcObjectLink *first = NewObjectLink(target);
    TqcObjectLink *second = NewObjectLink(target);
    EXPECT_EQ(ObjectLinkCount(), 2);
    // Invalidation clears the targets while the object still exists. The links themselves stay
    // allocated, and their holders must release them with FreeObjectLink.
    InvalidateObjectLinks(target);
    target->Free();
    EXPECT_EQ(first->Target, nullptr);
    EXPECT_EQ(second->Target, nullptr);
    FreeObjectLink(first);
    FreeObjectLink(second);
    FreeObjectLink(nullptr);
    EXPECT_EQ(ObjectLinkCount(), 0);

    TComponent alive(nullptr);
    {
        // The scope owns a link for the length of the block and releases it on exit, which the
        // count after the block confirms.
        TqcObjectLinkScope scope(&alive);
        EXPECT_TRUE(scope.Alive());
    }
    EXPECT_EQ(ObjectLinkCount(), 0);
}

TEST(HandlerCollection, HandlersAreUniqueAndCalledInOrder)
{
    struct TReceiver
    {
        std::vector<int> *Log;
        int Id;
        void Handle(TObject *, void *) { Log->push_back(Id); }
    };
    std::vector<int> log;
    TReceiver a{&log, 1};
    TReceiver b{&log, 2};
    TqcEventHandlerCollection handlers;
    handlers.Add(TqcEventHandler(&a, &TReceiver::Handle));
    handlers.Add(TqcEventHandler(&b, &TReceiver::Handle));
    // Same object and same method as the first handler, so it counts as a duplicate and is not
    // added.
    handlers.Add(TqcEventHandler(&a, &TReceiver::Handle));
    EXPECT_EQ(handlers.Count(), 2);
    handlers.Invoke(nullptr, nullptr);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));

    handlers.Remove(TqcEventHandler(&b, &TReceiver::Handle));
    handlers.Remove(TqcEventHandler(&b, &TReceiver::Handle));
    handlers.Delete(5);
    EXPECT_EQ(handlers.Count(), 1);
    EXPECT_EQ(handlers.IndexOf(TqcEventHandler(&a, &TReceiver::Handle)), 0);

    // A handler that removes a later one during the call: the removed one is not called.
    TqcEventHandlerCollection selfEditing;
    log.clear();
    selfEditing.Add([&](TObject *, void *) {
        log.push_back(10);
        // Index 1 is the handler for b, not yet reached. Invoking over a copy of the list would
        // still call it and log 10, 2.
        selfEditing.Delete(1);
    });
    selfEditing.Add(TqcEventHandler(&b, &TReceiver::Handle));
    selfEditing.Invoke(nullptr, nullptr);
    EXPECT_EQ(log, (std::vector<int>{10}));
}

TEST(FreeNotificator, ReportsFreedSendersUntilRemoved)
{
    TqcFreeNotificator notificator(nullptr);
    std::vector<TComponent *> freed;
    notificator.OnFreeNotification = [&](TComponent *c) { freed.push_back(c); };
    auto *watched = new TComponent(nullptr);
    auto *unwatched = new TComponent(nullptr);
    notificator.AddSender(watched);
    notificator.AddSender(unwatched);
    notificator.AddSender(nullptr);
    notificator.RemoveSender(unwatched);
    watched->Free();
    unwatched->Free();
    ASSERT_EQ(freed.size(), 1u);
    // The watched object is already freed here, so its pointer is compared but must not be
    // dereferenced.
    EXPECT_EQ(freed[0], watched);
}

// --- width distribution ---

TEST(AutoWidth, DistributesWithExactCumulativeRounding)
{
    struct TItemSpec
    {
        Integer Preferred, Minimal;
        bool Keeps;
    };
    struct TCase
    {
        const char *Name;
        // Width to share among the items that do not keep theirs. If all of them do, the target is
        // not filled: "all fixed" stays at 10 and 20 out of 500.
        Integer Target;
        std::vector<TItemSpec> Items;
        // Edges are rounded cumulatively, so the widths add up exactly: 100 over three equal items
        // puts edges at 33, 67 and 100, giving 33, 34, 33. An item held at its minimum leaves the
        // rest to the others: 90 - 40 - 35 = 15.
        std::vector<Integer> Expected;
    };
    const TCase cases[] = {
        {"even", 300, {{100, 0, false}, {100, 0, false}, {100, 0, false}}, {100, 100, 100}},
        {"minimum", 300, {{100, 150, false}, {100, 0, false}, {100, 0, false}}, {150, 75, 75}},
        {"rounding", 100, {{1, 0, false}, {1, 0, false}, {1, 0, false}}, {33, 34, 33}},
        {"all fixed", 500, {{10, 0, true}, {20, 0, true}}, {10, 20}},
        {"fixed and free", 100, {{30, 0, true}, {10, 0, false}, {30, 0, false}}, {30, 18, 52}},
        {"cascading minimums",
         90,
         {{10, 40, false}, {10, 35, false}, {10, 0, false}},
         {40, 35, 15}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TqcAutoWidthObject widths(int(c.Items.size()));
        widths.TargetWidth = c.Target;
        for (const TItemSpec &s : c.Items) {
            TqcAutoWidthItem *item = widths.AddItem();
            // -1 marks a width not yet calculated. The inputs set below must be in place before
            // Calculate runs.
            EXPECT_EQ(item->FittedWidth, -1);
            item->PreferredWidth = s.Preferred;
            item->MinimalWidth = s.Minimal;
            item->KeepsWidth = s.Keeps;
        }
        widths.Calculate();
        for (std::size_t i = 0; i < c.Expected.size(); ++i) {
            EXPECT_EQ(widths.GetItem(int(i))->FittedWidth, c.Expected[i]) << "item " << i;
        }
    }
}

} // namespace

#include "ui/common/core/locale_info.h"

TEST(LocaleInfoString, AKnownItemGivesItsTextAndAnUnknownOneTheDefault)
{
    QString separator;
    // The separator is read from the user's locale instead of being written as a literal, so the
    // test does not depend on regional settings.
    ASSERT_GT(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDATE, separator), 0);
    EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SDATE, QStringLiteral("?")),
              separator);
    // The Windows call counts the terminating zero in its length; it must not end up as a
    // character of the string.
    EXPECT_FALSE(separator.endsWith(QChar(0)));
    EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, 0xFFFF, QStringLiteral("none")),
              QStringLiteral("none"));
}
