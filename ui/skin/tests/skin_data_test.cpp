/*
 * Builds skin streams in memory, compresses them, loads them into TqsSkinData and compares what
 * comes out: pictures, descriptors, colours, form data and the messages sent. The raw stream is a
 * four-byte tag, a run of picture records whose number depends on the tag, a four-byte count of
 * active pictures, their BMPs, and then ini text. Loads go through TqsCompressedStoredSkin, either
 * set as a property or passed straight to LoadFromStoredSkin. Later tests cover choosing a skin
 * from a list, which forms hear the messages and in what order, and the default resource strings.
 */
#include "ui/skin/data/skin_data.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/colors.h"
#include "ui/skin/data/skin_descriptor_table.h"
#include "ui/skin/data/skin_list.h"
#include "ui/skin/data/skin_strings.h"
#include "ui/skin/recording_skin.h"
#include "ui/skin/tests/skin_test_support.h"

#include <gtest/gtest.h>

using namespace skin_test;

namespace {

/// A skin data component that records the messages it sends.
struct TRecordingSkin
{
    // The handler captures this, so an instance has to stay where it was built; a copy would log
    // into the original's vector.
    TRecordingSkin()
    {
        Data.OnSkinMessage = [this](TqsSkinData *, Cardinal Msg) { Messages.push_back(Msg); };
    }
    TqsSkinData Data{nullptr};
    std::vector<Cardinal> Messages;
};

// One gauge and no pictures, so a skin with this text loads exactly one control descriptor. It has
// no SKINCOLORS section.
const QByteArray MinimalText
    = Text({"[SKINCONTROLS]", "count=1", "0=gauge:gauge", "[gauge]", "skinrect=0,0,19,193"});

// Fills the caller's object and hands back its address, so that a test can build and load a skin
// in one expression. The caller keeps ownership.
TqsCompressedStoredSkin *Stored(TqsCompressedStoredSkin &Skin, const QByteArray &Raw)
{
    Skin.SetCompressedData(Compress(Raw));
    return &Skin;
}

} // namespace

// Pins the byte layout that the hand-built streams of the later tests also follow.
TEST(StoredSkin, OurRecordingSkinHasTheStoredLayout)
{
    const QByteArray packed = RecordingSkinCompressedData();
    // Guards the two indexed reads below.
    ASSERT_GT(packed.size(), 2);
    // 0x78 0xDA is the zlib header for a 32 KB window at the highest compression level.
    EXPECT_EQ(Byte(packed[0]), 0x78);
    EXPECT_EQ(Byte(packed[1]), 0xDA);
    const QByteArray raw = Inflate(packed);
    // Reads as tag 2, five records marked empty by a 1 byte, a picture count of 1 and the start of
    // a BMP: 4 + 5 + 4 = 13 bytes, then "BM". The literal is split because B is a hex digit and
    // would otherwise be swallowed by the \x00 before it. The length is given because the data
    // hold zero bytes.
    const QByteArray prefix("\x02\x00\x00\x00\x01\x01\x01\x01\x01\x01\x00\x00\x00"
                            "BM",
                            15);
    EXPECT_EQ(raw.left(15), prefix);
    // The BMP is 138 x 193 at 24 bits: 54 header bytes and 193 rows of 416 bytes.
    Cardinal bmpSize = 0;
    // The BMP's size field follows "BM" at raw offset 15, which is not aligned for a direct 32-bit
    // read, hence the memcpy.
    std::memcpy(&bmpSize, raw.constData() + 15, 4);
    EXPECT_EQ(bmpSize, 80342U);
    // The ini text starts right behind the BMP, with no length or separator: 13 bytes of prefix
    // plus the 80342 of the picture.
    EXPECT_TRUE(raw.mid(13 + 80342).startsWith("[VERSION]\r\n"));
}

// Setting the property loads at once, so the message log and the contents can be checked straight
// after it.
TEST(StoredSkin, OurRecordingSkinLoadsWithItsFourDescriptors)
{
    TqsCompressedStoredSkin stored(nullptr);
    stored.SetCompressedData(RecordingSkinCompressedData());
    TRecordingSkin skin;
    skin.Data.SetCompressedStoredSkin(&stored);

    ASSERT_FALSE(skin.Data.Empty());
    EXPECT_EQ(skin.Messages,
              (std::vector<Cardinal>{SkinMsgBeforeLoad, SkinMsgLoaded, SkinMsgAfterLoad}));
    // The five records in the stream are marked empty, so these pictures stay empty while the
    // active picture is loaded.
    EXPECT_TRUE(skin.Data.Picture()->Empty());
    EXPECT_TRUE(skin.Data.RollUpMaskPicture()->Empty());
    ASSERT_EQ(skin.Data.ActivePictureCount(), 1);
    EXPECT_EQ(skin.Data.ActivePicture(0)->Width(), 138);
    EXPECT_EQ(skin.Data.ActivePicture(0)->Height(), 193);
    EXPECT_EQ(skin.Data.ActivePictureNames()->ToStringList(),
              QStringList{QStringLiteral("control.bmp")});
    EXPECT_EQ(skin.Data.SkinColors.cBtnFace, 0);
    EXPECT_EQ(skin.Data.SkinColors.c3DDkShadow, 0);
    EXPECT_EQ(skin.Data.HintWindow.FontHeight, 12);

    ASSERT_EQ(skin.Data.ControlDescriptorCount(), 4);
    // The cast checks that the entry's keyword chose the right class, and the lookup checks its
    // name. The asserts that follow stop the test before a null is dereferenced.
    auto *gauge = dynamic_cast<TqsDataSkinGaugeControl *>(
        skin.Data.ControlDescriptor(skin.Data.IndexOfControlDescriptor(QStringLiteral("gauge"))));
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->PictureIndex, 0);
    EXPECT_EQ(gauge->SkinRect, (TRect{0, 0, 19, 193}));
    EXPECT_EQ(gauge->ProgressRect, (TRect{21, 0, 40, 193}));
    EXPECT_TRUE(gauge->Vertical);
    // 16711935 is 0xFF00FF, the value the picture's corner pixel is compared with at the end of
    // this test.
    EXPECT_EQ(gauge->ProgressTransparentColor, 16711935);

    auto *button = dynamic_cast<TqsDataSkinButtonControl *>(skin.Data.ControlDescriptor(1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->SkinRect, (TRect{44, 78, 93, 107}));
    // The client rectangle counts from the face's own corner: 3,5 inside the face at 44,78 is
    // picture pixel 47,83.
    EXPECT_EQ(button->ClRect, (TRect{3, 5, 46, 25}));
    EXPECT_EQ(button->ActiveSkinRect, (TRect{44, 0, 93, 29}));
    // This rectangle ends at column 92, one short of the 93 of the other faces, so the width has
    // to be kept as read and not taken from SkinRect.
    EXPECT_EQ(button->DownSkinRect, (TRect{44, 30, 92, 59}));
    EXPECT_EQ(button->DisabledSkinRect, (TRect{44, 30, 93, 59}));
    EXPECT_EQ(button->Font.FontColor, 16777215);
    EXPECT_EQ(button->DisabledFontColor, 16776959);
    EXPECT_TRUE(button->Morphing);

    auto *check = dynamic_cast<TqsDataSkinCheckRadioControl *>(skin.Data.ControlDescriptor(2));
    ASSERT_NE(check, nullptr);
    // The check control has no face of its own; its cells are given by separate rectangles and
    // SkinRect keeps its empty default.
    EXPECT_EQ(check->SkinRect, TRect{});
    EXPECT_EQ(check->UnCheckImageRect, (TRect{44, 62, 58, 75}));
    EXPECT_EQ(check->ActiveCheckImageRect, (TRect{92, 62, 106, 75}));

    auto *track = dynamic_cast<TqsDataSkinTrackBarControl *>(skin.Data.ControlDescriptor(3));
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->SkinRect, (TRect{99, 0, 117, 49}));
    EXPECT_EQ(track->LBPoint, (TPoint{5, 40}));
    EXPECT_EQ(track->ButtonRect, (TRect{120, 0, 138, 23}));
    EXPECT_EQ(track->ActiveButtonRect, (TRect{120, 26, 138, 49}));

    // The check cells' corner pixel is the transparent colour; the faces are opaque.
    TCanvas *picture = skin.Data.ActivePicture(0)->Canvas();
    // Right and bottom edges are exclusive, so the cell 44,62,58,75 has its bottom-left pixel at
    // 44,74.
    EXPECT_EQ(picture->Pixels(44, 74), 0xFF00FF);
    EXPECT_NE(picture->Pixels(60, 50), 0xFF00FF);
}

// A load that appended would give 8 descriptors, 2 pictures and 2 names here.
TEST(StoredSkin, LoadingTwiceReplacesInsteadOfAdding)
{
    TqsCompressedStoredSkin stored(nullptr);
    stored.SetCompressedData(RecordingSkinCompressedData());
    TqsSkinData skin(nullptr);
    skin.LoadFromStoredSkin(&stored);
    skin.LoadFromStoredSkin(&stored);
    EXPECT_EQ(skin.ControlDescriptorCount(), 4);
    EXPECT_EQ(skin.ActivePictureCount(), 1);
    EXPECT_EQ(skin.ActivePictureNames()->Count(), 1);
}

// The number of records is not stored; the loader has to derive it from the tag. With a wrong
// number it would look for the picture count inside a BMP or in a record's flag byte.
TEST(StoredSkin, TheTagSaysWhichPictureRecordsFollow)
{
    const QByteArray bmp = BmpFile(3, 2);
    struct Case
    {
        Integer Tag;
        Integer Records;
    };
    // Zero and negative tags mean two records. The number does not grow with the tag: tag 3 has
    // three records, fewer than tag 1 with four or tag 2 with five.
    const Case cases[] = {{0, 2}, {-7, 2}, {1, 4}, {2, 5}, {3, 3}};
    for (const Case &c : cases) {
        // Each record present holds the same BMP; one active picture of 5 x 4 follows.
        QByteArray raw = Int32(c.Tag);
        for (Integer i = 0; i < c.Records; ++i) {
            // A 0 byte marks a record as present and its BMP follows directly; a 1 byte would mean
            // an empty record with nothing after it.
            raw += QByteArray(1, '\0') + bmp;
        }
        // The active picture differs in size from the records, so a width of 5 below proves that
        // reading resumed at the right byte.
        raw += Int32(1) + BmpFile(5, 4) + MinimalText;
        TqsCompressedStoredSkin stored(nullptr);
        TqsSkinData skin(nullptr);
        skin.LoadFromStoredSkin(Stored(stored, raw));
        ASSERT_FALSE(skin.Empty()) << c.Tag;
        EXPECT_EQ(skin.ActivePictureCount(), 1) << c.Tag;
        EXPECT_EQ(skin.ActivePicture(0)->Width(), 5) << c.Tag;
        EXPECT_EQ(skin.ControlDescriptorCount(), 1) << c.Tag;
        EXPECT_FALSE(skin.Picture()->Empty());
        // The inactive picture is present for tags 2 and 3, the roll-up mask for tags 1 and 2.
        EXPECT_EQ(skin.InactivePicture()->Empty(), c.Tag != 2 && c.Tag != 3) << c.Tag;
        EXPECT_EQ(skin.RollUpMaskPicture()->Empty(), c.Tag != 1 && c.Tag != 2) << c.Tag;
    }
}

// An unknown tag is not an error: nothing is raised, but the skin loaded before is gone and the
// loaded and after-load messages are not sent.
TEST(StoredSkin, ATagAboveThreeLeavesTheSkinEmptyWithTheSystemColours)
{
    TqsCompressedStoredSkin good(nullptr);
    good.SetCompressedData(RecordingSkinCompressedData());
    TRecordingSkin skin;
    skin.Data.LoadFromStoredSkin(&good);
    // Drops the messages of the first load, so that the log below belongs to the second alone.
    skin.Messages.clear();

    TqsCompressedStoredSkin stored(nullptr);
    skin.Data.LoadFromStoredSkin(Stored(stored, RawSkin(4, {}, {}, MinimalText)));
    EXPECT_TRUE(skin.Data.Empty());
    EXPECT_EQ(skin.Messages, std::vector<Cardinal>{SkinMsgBeforeLoad});
    EXPECT_EQ(skin.Data.ControlDescriptorCount(), 0);
    EXPECT_EQ(skin.Data.SkinColors.cBtnFace, clBtnFace);
}

// Empty data are treated as no skin at all, unlike an unknown tag or damaged data: not even the
// before-load message is sent and the previous skin stays.
TEST(StoredSkin, EmptyDataChangeNothing)
{
    TqsCompressedStoredSkin good(nullptr);
    good.SetCompressedData(RecordingSkinCompressedData());
    TRecordingSkin skin;
    skin.Data.SetCompressedStoredSkin(&good);
    skin.Messages.clear();
    TqsCompressedStoredSkin empty(nullptr);
    skin.Data.SetCompressedStoredSkin(&empty);
    EXPECT_TRUE(skin.Messages.empty());
    EXPECT_FALSE(skin.Data.Empty());
    EXPECT_EQ(skin.Data.ControlDescriptorCount(), 4);
}

// Damaged data raise an exception after the before-load message. The old contents must already be
// gone by then, and whatever was read up to the failure must be dropped.
TEST(StoredSkin, DamagedSkinsAreRefusedAndLeaveNothingHalfLoaded)
{
    const QByteArray bmp = BmpFile(4, 4);
    QByteArray shortBmp = bmp;
    // A BMP holds its file size little-endian in bytes 2 to 5, so this replaces the lowest byte.
    shortBmp[2] = char(200); // size field beyond the data
    QByteArray tinyBmp = bmp;
    // All four size bytes are cleared first, so the field becomes exactly 20 whatever it held.
    std::memset(tinyBmp.data() + 2, 0, 4);
    tinyBmp[2] = 20; // smaller than any BMP header
    QByteArray badHeader = bmp;
    // The file header takes 14 bytes; the info header behind it starts with its own size.
    badHeader[14] = 99; // unknown info header size
    // Complete and well formed, so in the case that uses half of it the cut alone is at fault.
    const QByteArray zlibGood = Compress(RawSkin(2, {{}, {}, {}, {}, {}}, {bmp}, MinimalText));
    struct Case
    {
        const char *Name;
        QByteArray Compressed;
    };
    // The cases go down the stream: compression, tag, records, picture count, BMPs, text. Tag 2
    // needs five records but gets three flag bytes; tag 0 gets its two and then the data end where
    // the count belongs. In the last two cases the binary part is in order and the failure comes
    // from a value in the ini text.
    const Case cases[] = {
        {"not zlib", QByteArray("not a zlib stream at all")},
        {"zlib cut short", zlibGood.left(zlibGood.size() / 2)},
        {"no tag", Compress(QByteArray("\x02\x00", 2))},
        {"records cut short", Compress(Int32(2) + QByteArray(3, '\1'))},
        {"no picture count", Compress(Int32(0) + QByteArray(2, '\1'))},
        {"BMP beyond the data", Compress(RawSkin(0, {{}, {}}, {shortBmp}, MinimalText))},
        {"BMP smaller than a header", Compress(RawSkin(0, {{}, {}}, {tinyBmp}, MinimalText))},
        {"BMP not readable", Compress(RawSkin(0, {{}, {}}, {badHeader}, MinimalText))},
        {"not a BMP", Compress(RawSkin(0, {{}, {}}, {QByteArray(60, 'x')}, MinimalText))},
        {"huge picture count", Compress(Int32(0) + QByteArray(2, '\1') + Int32(0x7FFFFFFF) + bmp)},
        {"empty rectangle value",
         Compress(RawSkin(0,
                          {{}, {}},
                          {},
                          Text({"[SKINCONTROLS]", "count=1", "0=g:gauge", "[g]", "skinrect="})))},
        {"area without numbers",
         Compress(RawSkin(0, {{}, {}}, {}, Text({"[SKINAREAS]", "count=1", "0=a:"})))},
    };
    TqsCompressedStoredSkin good(nullptr);
    good.SetCompressedData(RecordingSkinCompressedData());
    for (const Case &c : cases) {
        TRecordingSkin skin;
        // Loading a good skin first gives the failing load something to clear; on a fresh
        // component the emptiness checks would prove nothing.
        skin.Data.LoadFromStoredSkin(&good);
        skin.Messages.clear();
        TqsCompressedStoredSkin stored(nullptr);
        stored.SetCompressedData(c.Compressed);
        bool raised = false;
        // Notes the exception in a flag, so that the state left behind can be checked afterwards
        // and a case that raises nothing is reported by name.
        try {
            skin.Data.LoadFromStoredSkin(&stored);
        } catch (const Exception &) {
            raised = true;
        }
        EXPECT_TRUE(raised) << c.Name;
        EXPECT_TRUE(skin.Data.Empty()) << c.Name;
        EXPECT_EQ(skin.Data.ActivePictureCount(), 0) << c.Name;
        EXPECT_EQ(skin.Data.ControlDescriptorCount(), 0) << c.Name;
        EXPECT_EQ(skin.Messages, std::vector<Cardinal>{SkinMsgBeforeLoad}) << c.Name;
    }
}

// Bad entries are skipped without an error. Of the six controls, 0, 3 and 5 survive: 1 has no
// colon, 4 has an unknown keyword, and 2 is cut at its first colon, which leaves the unknown
// keyword "gauge:gauge".
TEST(StoredSkin, EntriesAndDescriptorLookup)
{
    const QByteArray text = Text({"[SKINCONTROLS]",
                                  "count=6",
                                  "0=gauge:gauge",
                                  "1=nocolon",
                                  "2=two:gauge:gauge",
                                  "3=gauge:button",
                                  "4=odd:unknown",
                                  "5=Track:trackbar",
                                  "[SKINOBJECTS]",
                                  "count=2",
                                  "0=close:stdbutton",
                                  "1=bad",
                                  "[SKINAREAS]",
                                  "count=1",
                                  "0=grip:1,2,3,4",
                                  "[close]",
                                  "command=cmclose"});
    TqsCompressedStoredSkin stored(nullptr);
    TqsSkinData skin(nullptr);
    skin.LoadFromStoredSkin(Stored(stored, RawSkin(0, {{}, {}}, {}, text)));
    ASSERT_EQ(skin.ControlDescriptorCount(), 3);
    // Two descriptors are named gauge and the first one wins. The lookup is case-sensitive and
    // gives -1 for a name it does not find.
    EXPECT_EQ(skin.IndexOfControlDescriptor(QStringLiteral("gauge")), 0);
    EXPECT_EQ(skin.IndexOfControlDescriptor(QStringLiteral("Gauge")), -1);
    // The index counts the descriptors kept, so entry 5 is found at 2.
    EXPECT_EQ(skin.IndexOfControlDescriptor(QStringLiteral("Track")), 2);
    EXPECT_EQ(skin.IndexOfControlDescriptor(QStringLiteral("two")), -1);
    EXPECT_NE(dynamic_cast<TqsDataSkinButtonControl *>(skin.ControlDescriptor(1)), nullptr);
    ASSERT_EQ(skin.ObjectDescriptorCount(), 1);
    auto *close = dynamic_cast<TqsTableSkinObject *>(skin.ObjectDescriptor(0));
    // The object's keys come from the section bearing its name, and the command's name is turned
    // into its number.
    EXPECT_EQ(close->Values.IntValue(QStringLiteral("command")), Integer(cmClose));
    ASSERT_EQ(skin.Areas().size(), 1U);
    EXPECT_EQ(skin.Areas()[0].IDName, QStringLiteral("grip"));
    EXPECT_EQ(skin.Areas()[0].AreaRect, (TRect{1, 2, 3, 4}));
    // Without SKINCOLORS every colour is 0, not the system colour.
    EXPECT_EQ(skin.SkinColors.cWindow, 0);
}

// Loads a different value for each key, then checks ResetToSystem on a separate object against the
// same table.
TEST(StoredSkin, EachSkinColourComesFromItsOwnKeyOrItsSystemColour)
{
    struct TCase
    {
        const char *Key;
        // A pointer to member lets one loop reach the field that belongs to each key.
        TColor TqsSkinColors::*Field;
        TColor System;
    };
    const TCase cases[] = {
        {"cbtnface", &TqsSkinColors::cBtnFace, clBtnFace},
        {"cbtntext", &TqsSkinColors::cBtnText, clBtnText},
        {"cwindow", &TqsSkinColors::cWindow, clWindow},
        {"cwindowtext", &TqsSkinColors::cWindowText, clWindowText},
        {"chighlight", &TqsSkinColors::cHighLight, clHighlight},
        {"chighlighttext", &TqsSkinColors::cHighLightText, clHighlightText},
        {"cbtnhighlight", &TqsSkinColors::cBtnHighLight, clBtnHighlight},
        {"cbtnshadow", &TqsSkinColors::cBtnShadow, clBtnShadow},
        {"c3dlight", &TqsSkinColors::c3DLight, cl3DLight},
        {"c3ddkshadow", &TqsSkinColors::c3DDkShadow, cl3DDkShadow},
    };
    // Each key its own value: 0x010101 times its row number.
    QByteArray text = Text({"[SKINCOLORS]"});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Row 1 gets 65793 (0x010101) and row 10 gets 657930 (0x0A0A0A), written in decimal. As
        // the values differ, two fields swapped by the loader would show.
        text += QByteArray(cases[i].Key) + '=' + QByteArray::number(0x010101 * int(i + 1)) + "\r\n";
    }
    TqsCompressedStoredSkin stored(nullptr);
    TqsSkinData skin(nullptr);
    skin.LoadFromStoredSkin(Stored(stored, RawSkin(0, {{}, {}}, {}, text + MinimalText)));
    TqsSkinColors reset;
    reset.ResetToSystem();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(skin.SkinColors.*cases[i].Field, TColor(0x010101 * int(i + 1))) << cases[i].Key;
        EXPECT_EQ(reset.*cases[i].Field, cases[i].System) << cases[i].Key;
    }
}

// Loading adjusts the points it reads. The corners are pulled inside the client rectangle: 2,3
// becomes 4,4 and 120,90 becomes 100,80. The mask area equals the client rectangle.
TEST(StoredSkin, FormInfoAdjustsTheMaskAreaAndCorners)
{
    const QByteArray text = Text({"[PICTURES]",
                                  "mask=mask.bmp",
                                  "[FORMINFO]",
                                  "clientrect=4,4,100,80",
                                  "lefttoppoint=2,3",
                                  "rightbottompoint=120,90",
                                  "hittestlefttoppoint=0,7"});
    TqsCompressedStoredSkin stored(nullptr);
    TqsSkinData skin(nullptr);
    skin.LoadFromStoredSkin(Stored(stored, RawSkin(0, {{}, {}}, {}, text)));
    EXPECT_EQ(skin.FormInfo.MaskRectArea, (TRect{4, 4, 100, 80}));
    // The hit-test point 0,7 gives way to the left-top point as written, 2,3. LTPoint itself ends
    // at 4,4, so the hit-test point has to be settled before the corners are moved.
    EXPECT_EQ(skin.FormInfo.HitTestLTPoint, (TPoint{2, 3}));
    EXPECT_EQ(skin.FormInfo.LTPoint, (TPoint{4, 4}));
    EXPECT_EQ(skin.FormInfo.RBPoint, (TPoint{100, 80}));
    EXPECT_EQ(skin.FormInfo.InActiveEffect, ieBrightness);
    // With no section for the popup window, its picture index stays at -1, meaning none.
    EXPECT_EQ(skin.PopupWindow.WindowPictureIndex, -1);
}

// The two entries hold skins with 4 and 1 control descriptors, so the count tells which one is
// loaded.
TEST(SkinData, TheSkinListPicksAnEntryByIndex)
{
    TqsCompressedSkinList list(nullptr);
    auto *first = static_cast<TqsSkinListItem *>(list.Skins()->Add());
    auto *second = static_cast<TqsSkinListItem *>(list.Skins()->Add());
    // A new item is named after its position, counted from 0.
    EXPECT_EQ(first->Name, QStringLiteral("qsSkin0"));
    EXPECT_EQ(second->Name, QStringLiteral("qsSkin1"));
    EXPECT_EQ(second->DisplayName(), QStringLiteral("qsSkin1"));
    first->StoredSkin()->SetCompressedData(RecordingSkinCompressedData());
    second->StoredSkin()->SetCompressedData(Compress(RawSkin(0, {{}, {}}, {}, MinimalText)));

    TRecordingSkin skin;
    // Assigning the list loads the entry at the current index, 0, without a call to SetSkinIndex.
    skin.Data.SetSkinList(&list);
    EXPECT_EQ(skin.Data.ControlDescriptorCount(), 4);
    skin.Messages.clear();
    skin.Data.SetSkinIndex(0);
    EXPECT_TRUE(skin.Messages.empty()); // the same index does not reload
    // The list has two entries, so 2 is the first index past its end and -1 the first before it.
    skin.Data.SetSkinIndex(2);
    skin.Data.SetSkinIndex(-1);
    EXPECT_EQ(skin.Data.SkinIndex(), 0); // out of range: ignored
    EXPECT_TRUE(skin.Messages.empty());
    skin.Data.SetSkinIndex(1);
    EXPECT_EQ(skin.Data.SkinIndex(), 1);
    EXPECT_EQ(skin.Data.ControlDescriptorCount(), 1);

    // Without a list any index is stored.
    TqsSkinData bare(nullptr);
    bare.SetSkinIndex(7);
    EXPECT_EQ(bare.SkinIndex(), 7);
}

TEST(SkinData, ReferencesAndMessages)
{
    TRecordingSkin skin;
    auto *strings = new TqsResourceStrData(nullptr);
    skin.Data.SetResourceStrData(strings);
    // A new component starts with this flag set, so setting it to true sends nothing.
    skin.Data.SetSkinnableForm(true); // unchanged: nothing
    skin.Data.SetSkinnableForm(false);
    EXPECT_EQ(skin.Messages,
              (std::vector<Cardinal>{SkinMsgStringsChanged, SkinMsgFormSkinnableChanged}));
    // Freeing the strings must clear the component's reference, or it would keep a dangling
    // pointer.
    strings->Free();
    EXPECT_EQ(skin.Data.ResourceStrData(), nullptr);
}

namespace {

// Holds the receiving form as well as the message, and the defaulted comparison lets a whole log
// be checked at once, order included.
struct TSkinMessage
{
    TForm *Form;
    Cardinal Msg;
    WPARAM WParam;
    LPARAM LParam;
    bool operator==(const TSkinMessage &) const = default;
};

/// A form that notes the skin messages its window receives.
class TSkinMessageForm : public TForm
{
    FW_CLASS(TSkinMessageForm, TForm)

public:
    // Several forms share one log, which is how the order between them can be seen. The log is
    // held by reference and has to outlive them.
    TSkinMessageForm(std::vector<TSkinMessage> &Log)
        : TForm(nullptr)
        , FLog(Log)
    {}

protected:
    void Dispatch(TMessage &Message) override
    {
        // The range test relies on the skin messages being numbered in one run from the first of
        // these constants to the last.
        if (Message.Msg >= SkinMsgBeforeLoad && Message.Msg <= SkinMsgFormSkinnableChanged) {
            FLog.push_back({this, Message.Msg, Message.WParam, Message.LParam});
        }
        // Everything is passed on, logged or not, so the form still handles its messages normally.
        TForm::Dispatch(Message);
    }

private:
    std::vector<TSkinMessage> &FLog;
};

} // namespace

// The owner is created second on purpose: it can head the log only if it is told first, not
// because of creation order.
TEST(SkinData, TheOwnerFormHearsEachMessageFirstThenEveryOtherForm)
{
    std::vector<TSkinMessage> log;
    TOwnedPtr<TSkinMessageForm> other(new TSkinMessageForm(log));
    TOwnedPtr<TSkinMessageForm> owner(new TSkinMessageForm(log));
    // Owned by the form, which destroys it, so there is no delete here.
    auto *skin = new TqsSkinData(owner.get());
    TqsCompressedStoredSkin stored(nullptr);
    stored.SetCompressedData(RecordingSkinCompressedData());
    skin->SetCompressedStoredSkin(&stored);

    // The expected message carries the sending component in WParam and 1000 in LParam.
    const auto heard = [&](TForm *Form, Cardinal Msg) {
        return TSkinMessage{Form, Msg, WPARAM(skin), LPARAM(1000)};
    };
    EXPECT_EQ(log,
              (std::vector<TSkinMessage>{heard(owner.get(), SkinMsgBeforeLoad),
                                         heard(other.get(), SkinMsgBeforeLoad),
                                         heard(owner.get(), SkinMsgLoaded),
                                         heard(other.get(), SkinMsgLoaded),
                                         heard(owner.get(), SkinMsgAfterLoad),
                                         heard(other.get(), SkinMsgAfterLoad)}));
    // A skin data component without a form for its owner tells every form.
    log.clear();
    TqsSkinData loose(nullptr);
    loose.SetSkinnableForm(false);
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[0].Msg, SkinMsgFormSkinnableChanged);
    EXPECT_EQ(log[0].WParam, WPARAM(&loose));
}

// The texts are name=value lines, so they can be reached by position or by name.
TEST(SkinStrings, TheDefaultTexts)
{
    TqsResourceStrData strings(nullptr);
    TStrings *lines = strings.ResStrings();
    ASSERT_EQ(lines->Count(), 120);
    EXPECT_EQ(lines->Strings(0), QStringLiteral("MI_MINCAPTION=Mi&nimize"));
    EXPECT_EQ(lines->Strings(119), QStringLiteral("CUSTOMCOLOR=Custom..."));
    EXPECT_EQ(lines->Values(QStringLiteral("FLV_LOOKIN")), QStringLiteral("Look in: "));
    EXPECT_GE(lines->IndexOfName(QStringLiteral("FIND_REPLACE_All")), 0);
    EXPECT_EQ(strings.CharSet(), 1);
    TStringList replacement;
    replacement.Add(QStringLiteral("A=b"));
    // The lines are copied into the existing list: the pointer taken earlier stays valid and sees
    // the new contents, and the local list need not outlive the call.
    strings.SetResStrings(&replacement);
    EXPECT_EQ(strings.ResStrings(), lines);
    EXPECT_EQ(lines->Count(), 1);
}
