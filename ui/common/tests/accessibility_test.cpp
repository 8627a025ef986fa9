/*
 * Checks how TqcAccessibilityHelper turns accessibility requests into result codes and outputs.
 * Small helper classes override the questions the base class asks, with fixed answers that tests
 * adjust through public fields, and the tests then call the request methods and compare what comes
 * back. Requests name children by number, where 0 is the helper itself and number 1 is child index
 * 0, while the overrides for children mostly receive the zero-based index. Helpers are reference
 * counted, so a test that receives one as an answer has to release it.
 */
#include "platform/fw/actions/shortcuts.h"
#include "ui/common/accessibility/accessibility_helper.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

/// A helper with two children: 0 a simple element, 1 with a helper of its own.
class TListHelper : public TqcAccessibilityHelper
{
    FW_CLASS(TListHelper, TqcAccessibilityHelper)

public:
    explicit TListHelper(TObject *AOwner)
        : TqcAccessibilityHelper(AOwner)
    {
        Child->AddRef(); // the list's own reference
    }
    ~TListHelper() override { Child->Release(); }

    // Made without an owner. The constructor's reference keeps it alive for the life of the list,
    // so a test can compare pointers with it even after releasing an answer.
    TqcAccessibilityHelper *Child = new TqcAccessibilityHelper(nullptr);
    QString Name;
    Cardinal State = 0;

    // Takes an index, not a child number: the simple element at index 0 is number 1 in the
    // requests.
    bool IsChildSimpleElement(Integer AIndex) override { return AIndex == 0; }
    Integer GetChildHelperCount() override { return 2; }
    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override
    {
        return AIndex == 1 ? Child : nullptr;
    }
    QString GetName(Integer AChildID) override
    {
        // Name starts out empty, which is how the first check gets a helper without a name.
        return AChildID == CHILDID_SELF ? Name : QStringLiteral("first");
    }
    Cardinal GetStateFlags(Integer) override { return State; }
    Cardinal GetSupportedProperties(Integer) override { return aspLocation | aspKeyboardShortcut; }
    // The doubled "&" stands for a plain ampersand, so the access key is the letter after the
    // single one, E.
    QString Caption = QStringLiteral("Save && &exit");
    Word ShortCut = 0;
    void GetKeyboardAccessParameters(Integer, Word &AShortCut, QString &ACaption) override
    {
        AShortCut = ShortCut;
        ACaption = Caption;
    }
    Integer NavigateToChild(Integer ACurrent,
                            TqcAccessibilityNavigationDirection ADirection) override
    {
        // Stops at index 1. Answering with the current index, as for directions other than next,
        // means that there is no neighbour.
        return ADirection == andNext ? std::min(ACurrent + 1, 1) : ACurrent;
    }
};

class Accessibility : public ::testing::Test
{
protected:
    // Declared before the helper, so it is built first and outlives the helper that refers to it.
    TObject Owner;
    TListHelper Helper{&Owner};
};

// Goes through names and then child objects for the helper itself, a simple element, a child with
// its own helper, and numbers that fit no child.
TEST_F(Accessibility, NamesAndChildren)
{
    QString name;
    // An empty name is reported as S_FALSE, not as an error.
    EXPECT_EQ(Helper.get_accName(TqcAccVariant::Number(CHILDID_SELF), name), S_FALSE);
    Helper.Name = QStringLiteral("List");
    EXPECT_EQ(Helper.get_accName(TqcAccVariant::Number(CHILDID_SELF), name), S_OK);
    EXPECT_EQ(name, QStringLiteral("List"));
    EXPECT_EQ(Helper.get_accName(TqcAccVariant::Number(1), name), S_OK);
    EXPECT_EQ(name, QStringLiteral("first"));
    // A child with a helper of its own is asked through that helper.
    EXPECT_EQ(Helper.get_accName(TqcAccVariant::Number(2), name), E_INVALIDARG);
    // The text still held "first" from the request before, so this shows that a refused request
    // clears its output.
    EXPECT_TRUE(name.isEmpty());

    TqcAccessibilityHelper *child = nullptr;
    // An empty variant names no child, and 3 lies past the two children; both are invalid. Number
    // 1 is valid but is a simple element, so it gives S_FALSE and a null object.
    EXPECT_EQ(Helper.get_accChild(TqcAccVariant{}, child), E_INVALIDARG);
    EXPECT_EQ(Helper.get_accChild(TqcAccVariant::Number(3), child), E_INVALIDARG);
    EXPECT_EQ(Helper.get_accChild(TqcAccVariant::Number(1), child), S_FALSE);
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(Helper.get_accChild(TqcAccVariant::Number(2), child), S_OK);
    EXPECT_EQ(child, Helper.Child);
    // The answer carries a reference for the caller, apart from the one the list holds.
    child->Release();
}

// The access key of the caption comes first; only a caption without one falls back to the
// command's shortcut.
TEST_F(Accessibility, KeyboardShortcutIsTheAccessKeyElseTheShortcut)
{
    const Word ctrlS = TextToShortCut(QStringLiteral("Ctrl+S"));
    const struct
    {
        const char *Caption;
        Word ShortCut;
        // The code, then a space and the text if there is one, so that a single comparison covers
        // both.
        const char *Expected;
    } cases[] = {
        {"Save && &exit", 0, "S_OK E"},
        {"Save && &exit", ctrlS, "S_OK E"},
        {"Save", ctrlS, "S_OK Ctrl+S"},
        {"Save && exit", ctrlS, "S_OK Ctrl+S"}, // a doubled "&" is no access key
        {"Save&", ctrlS, "S_OK Ctrl+S"},        // nor a "&" with nothing after it
        {"Save && exit", 0, "S_FALSE"},
    };
    for (const auto &c : cases) {
        Helper.Caption = QString::fromLatin1(c.Caption);
        Helper.ShortCut = c.ShortCut;
        // Filled beforehand, so that the S_FALSE case passes just when the request empties the
        // output.
        QString shortCut = QStringLiteral("stale");
        const HRESULT code
            = Helper.get_accKeyboardShortcut(TqcAccVariant::Number(CHILDID_SELF), shortCut);
        const std::string answer = std::string(code == S_OK ? "S_OK" : "S_FALSE")
                                   + (shortCut.isEmpty() ? "" : " " + shortCut.toStdString());
        EXPECT_EQ(answer, c.Expected) << c.Caption;
    }
}

// Moves between the two children of the list and shows both forms an answer can take: a number for
// a simple element and an object for a child with its own helper.
TEST_F(Accessibility, Navigation)
{
    TqcAccVariant end;
    // The first child can be asked of the helper itself, not of one of its simple elements.
    EXPECT_EQ(Helper.accNavigate(NAVDIR_FIRSTCHILD, TqcAccVariant::Number(1), end), E_INVALIDARG);
    EXPECT_EQ(Helper.accNavigate(NAVDIR_FIRSTCHILD, TqcAccVariant::Number(CHILDID_SELF), end),
              S_OK);
    // The first child is index 0, a simple element, so it comes back as number 1.
    EXPECT_EQ(end.Value, 1);
    EXPECT_EQ(Helper.accNavigate(NAVDIR_NEXT, TqcAccVariant::Number(1), end), S_OK);
    // An ASSERT, because the lines below use the pointer and must not run with another kind of
    // answer.
    ASSERT_EQ(end.Kind, TqcAccVariant::vtDispatch);
    EXPECT_EQ(end.Dispatch, Helper.Child);
    // Released before the next request writes its own answer into the same variant.
    end.Dispatch->Release();
    // NavigateToChild answers index 0 again for this direction, which counts as no neighbour.
    EXPECT_EQ(Helper.accNavigate(NAVDIR_PREVIOUS, TqcAccVariant::Number(1), end), S_FALSE);
    // No parent: nothing beside the helper itself.
    EXPECT_EQ(Helper.accNavigate(NAVDIR_NEXT, TqcAccVariant::Number(CHILDID_SELF), end), S_FALSE);
}

TEST_F(Accessibility, BaseAnswersThatRaiseNeverLeaveARequest)
{
    // The base helper has no children and raises for child questions.
    class TCounted : public TqcAccessibilityHelper
    {
    public:
        using TqcAccessibilityHelper::TqcAccessibilityHelper;
        // One child makes number 1 pass the range check, and the value and location bits below let
        // the requests get past the property check. What is left to answer comes from the base
        // class, and its exceptions must arrive as E_INVALIDARG.
        Integer GetChildHelperCount() override { return 1; }
        Cardinal GetSupportedProperties(Integer) override { return aspValue | aspLocation; }
    } helper(&Owner);
    QString value;
    EXPECT_EQ(helper.get_accValue(TqcAccVariant::Number(1), value), E_INVALIDARG);
    EXPECT_EQ(helper.get_accValue(TqcAccVariant::Number(CHILDID_SELF), value), E_INVALIDARG);
    TqcAccVariant end;
    EXPECT_EQ(helper.accNavigate(NAVDIR_NEXT, TqcAccVariant::Number(1), end), E_INVALIDARG);
}

// Once the owner is detached, requests succeed with empty results, whatever the helper's own
// overrides would have said.
TEST_F(Accessibility, AGoneOwnerAnswersOkWithNothing)
{
    Helper.Name = QStringLiteral("List");
    Helper.DetachOwnerObject();
    // Both outputs start with a value, here and for the count below, so that leaving them
    // untouched would fail the test.
    QString name = QStringLiteral("stale");
    EXPECT_EQ(Helper.get_accName(TqcAccVariant::Number(CHILDID_SELF), name), S_OK);
    EXPECT_TRUE(name.isEmpty());
    Integer count = 5;
    EXPECT_EQ(Helper.get_accChildCount(count), S_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(Accessibility, VisibilityFollowsTheInvisibleState)
{
    EXPECT_TRUE(Helper.IsVisible());
    Helper.State = STATE_SYSTEM_INVISIBLE;
    EXPECT_FALSE(Helper.IsVisible());
    // A state with some other bit set must still count as visible, so the check has to test the
    // one bit and not the whole value.
    Helper.State = 0x4000;
    EXPECT_TRUE(Helper.IsVisible());
}

/// A helper of three children (numbers 1 and 3 simple elements, 2 with a helper of its own)
/// whose supported properties differ between itself and its children, and whose every answer
/// names the child it was asked about.
class TPanelHelper : public TqcAccessibilityHelper
{
    FW_CLASS(TPanelHelper, TqcAccessibilityHelper)

public:
    explicit TPanelHelper(TObject *AOwner)
        : TqcAccessibilityHelper(AOwner)
    {
        // The panel's own reference, given back in the destructor; a child handed out by a request
        // is counted on top of it.
        Child->AddRef();
    }
    ~TPanelHelper() override { Child->Release(); }

    TqcAccessibilityHelper *Child = new TqcAccessibilityHelper(nullptr);
    // Not counted by the panel: a test that sets it keeps the parent alive itself.
    TqcAccessibilityHelper *Parent = nullptr;
    Cardinal SelfProperties = 0;
    Cardinal ChildProperties = 0;
    /// GetFocusedObject's answer: -2 nothing, -1 the panel, else a child index.
    Integer Focused = -2;
    // Grows over the life of a helper, so a fresh helper is needed wherever the exact text is
    // compared.
    QStringList Done; // default actions and values set, by child id

    // Index 1 is child number 2, the one with a helper of its own.
    bool IsChildSimpleElement(Integer AIndex) override { return AIndex != 1; }
    Integer GetChildHelperCount() override { return 3; }
    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override
    {
        return AIndex == 1 ? Child : nullptr;
    }
    TqcAccessibilityHelper *GetParentHelper() override { return Parent; }
    Cardinal GetSupportedProperties(Integer AChildID) override
    {
        // Separate sets for the panel and its children let a test see whose bit a request looks
        // at.
        return AChildID == CHILDID_SELF ? SelfProperties : ChildProperties;
    }
    QString GetDescription(Integer AChildID) override
    {
        // Number 3 has an empty description, to show that this gives S_FALSE even with the bit
        // set.
        return AChildID == 3 ? QString() : QStringLiteral("about %1").arg(AChildID);
    }
    QString GetDefaultActionDescription(Integer AChildID) override
    {
        return QStringLiteral("press %1").arg(AChildID);
    }
    void DoDefaultAction(Integer AChildID) override
    {
        Done.append(QStringLiteral("pressed %1").arg(AChildID));
    }
    QString GetValue(Integer AChildID) override { return QStringLiteral("value %1").arg(AChildID); }
    void SetValue(Integer AChildID, const QString &AValue) override
    {
        Done.append(QStringLiteral("set %1 %2").arg(AChildID).arg(AValue));
    }
    // Role and state differ by child: number 1 gives role 41 and state 0x101, which is 257 in the
    // expected text.
    Integer GetRole(Integer AChildID) override { return 40 + AChildID; }
    Cardinal GetStateFlags(Integer AChildID) override { return 0x100 + Cardinal(AChildID); }
    TRect GetScreenRect(Integer AChildID) override
    {
        // The panel is 100 wide and 50 high. Child 3 spans 30,14 to 38,24, so its location reads
        // 30,14,8,10 as left, top, width and height.
        return AChildID == CHILDID_SELF ? TRect{10, 10, 110, 60}
                                        : TRect{10 * AChildID, 14, 10 * AChildID + 8, 24};
    }
    bool GetFocusedObject(bool &AIsChild, Integer &AChildIndex) override
    {
        // At -1 something has the focus but it is no child, so the panel itself is meant; at -2
        // the result is false.
        AIsChild = Focused >= 0;
        AChildIndex = Focused;
        return Focused != -2;
    }
    // Columns from the left: child index 0, child index 1, the panel itself, nothing.
    TqcHitTestResult GetHitTest(Integer AX, Integer, Integer &AChildIndex) override
    {
        // The vertical position is ignored, so a point above the panel would still hit a child
        // here. The request has to compare the point with the panel's rectangle itself.
        if (AX < 40) {
            AChildIndex = AX < 20 ? 0 : 1;
            return htrChild;
        }
        return AX < 60 ? htrSelf : htrNothing;
    }
};

class AccessibilityRequests : public ::testing::Test
{
protected:
    /// A request's code and output as one text; a returned child helper is released.
    std::string Answer(HRESULT ACode, const QString &AOutput)
    {
        // Codes outside this list read as "other", so an unexpected one shows up as a failed
        // comparison.
        const char *code = ACode == S_OK                    ? "S_OK"
                           : ACode == S_FALSE               ? "S_FALSE"
                           : ACode == E_INVALIDARG          ? "E_INVALIDARG"
                           : ACode == DISP_E_MEMBERNOTFOUND ? "MEMBERNOTFOUND"
                                                            : "other";
        return AOutput.isEmpty() ? std::string(code)
                                 : std::string(code) + ' ' + AOutput.toStdString();
    }
    // Writes a number as "#1" and an object by what it points to. An object's reference is given
    // back here, so a variant should be shown once.
    QString Shown(TqcAccVariant AVariant)
    {
        switch (AVariant.Kind) {
        case TqcAccVariant::vtEmpty:
            return {};
        case TqcAccVariant::vtI4:
            return QStringLiteral("#%1").arg(AVariant.Value);
        case TqcAccVariant::vtDispatch:
            if (AVariant.Dispatch == nullptr) {
                return QStringLiteral("null object");
            }
            AVariant.Dispatch->Release();
            // Compared by address with the child of the fixture's own panel, which that panel
            // still holds after the release above. Children of helpers made inside a test read as
            // "other object".
            return AVariant.Dispatch == Helper.Child ? QStringLiteral("child object")
                                                     : QStringLiteral("other object");
        }
        return {};
    }

    TObject Owner;
    TPanelHelper Helper{&Owner};
};

// Runs a table of requests, each against a panel of its own with the given property bits. Most
// requests follow the bits of the element they ask about, location follows the panel's, and role
// and state need none.
TEST_F(AccessibilityRequests, EachRequestNeedsItsPropertyOfTheRightElement)
{
    const auto self = TqcAccVariant::Number(CHILDID_SELF);
    const auto first = TqcAccVariant::Number(1);
    // Valid as a child number, yet requests for it are refused because it has to be asked through
    // its own helper.
    const auto own = TqcAccVariant::Number(2); // has a helper of its own
    const auto last = TqcAccVariant::Number(3);
    const auto beyond = TqcAccVariant::Number(4);
    using TRequest = std::function<std::string(TPanelHelper &)>;
    auto description = [&](TqcAccVariant AChild) -> TRequest {
        // Captures by value, because the returned function runs long after AChild, a parameter of
        // the outer lambda, is gone.
        return [=, this](TPanelHelper &H) {
            QString out;
            return Answer(H.get_accDescription(AChild, out), out);
        };
    };
    auto defaultAction = [&](TqcAccVariant AChild) -> TRequest {
        return [=, this](TPanelHelper &H) {
            QString out;
            return Answer(H.get_accDefaultAction(AChild, out), out);
        };
    };
    auto doDefault = [&](TqcAccVariant AChild) -> TRequest {
        return [=, this](TPanelHelper &H) {
            const HRESULT code = H.accDoDefaultAction(AChild);
            // The note left in Done takes the place of an output: it proves that the action ran,
            // and stays empty when the request was refused.
            return Answer(code, H.Done.join(u','));
        };
    };
    auto value = [&](TqcAccVariant AChild) -> TRequest {
        return [=, this](TPanelHelper &H) {
            QString out;
            return Answer(H.get_accValue(AChild, out), out);
        };
    };
    auto putValue = [&](TqcAccVariant AChild) -> TRequest {
        return [=, this](TPanelHelper &H) {
            const HRESULT code = H.put_accValue(AChild, QStringLiteral("x"));
            // Shows both the child and the text that reached SetValue, as in "set 1 x".
            return Answer(code, H.Done.join(u','));
        };
    };
    auto location = [&](TqcAccVariant AChild) -> TRequest {
        return [=, this](TPanelHelper &H) {
            // Starts at -1, so that the expected 0,0,0,0 of a refused request shows that it resets
            // the four numbers.
            Integer l = -1;
            Integer t = -1;
            Integer w = -1;
            Integer h = -1;
            const HRESULT code = H.accLocation(l, t, w, h, AChild);
            return Answer(code, QStringLiteral("%1,%2,%3,%4").arg(l).arg(t).arg(w).arg(h));
        };
    };
    auto roleAndState = [&](TqcAccVariant AChild) -> TRequest {
        return [=, this](TPanelHelper &H) {
            TqcAccVariant role;
            TqcAccVariant state;
            // The two requests are joined in one text, since they share the rule that no property
            // bit is needed.
            const HRESULT roleCode = H.get_accRole(AChild, role);
            const HRESULT stateCode = H.get_accState(AChild, state);
            return Answer(roleCode, Shown(role)) + " / " + Answer(stateCode, Shown(state));
        };
    };
    // Rows use this set less one bit, so that a refusal can come from the missing bit alone.
    constexpr Cardinal all = aspDefaultAction | aspDescription | aspFocus | aspLocation
                             | aspKeyboardShortcut | aspValue;
    const struct
    {
        const char *Name;
        TRequest Request;
        // Several refused rows give the bit to the wrong side. In "value without its bit" the
        // panel has aspValue and the child asked about has nothing.
        Cardinal SelfProperties, ChildProperties;
        std::string Expected;
    } cases[] = {
        {"description of the panel", description(self), aspDescription, 0, "S_OK about 0"},
        {"description without its bit",
         description(self),
         all & ~aspDescription,
         all,
         "MEMBERNOTFOUND"},
        {"description of a child, by the child's bit",
         description(first),
         0,
         aspDescription,
         "S_OK about 1"},
        {"empty description", description(last), 0, aspDescription, "S_FALSE"},
        {"default action", defaultAction(first), 0, aspDefaultAction, "S_OK press 1"},
        {"default action without its bit",
         defaultAction(first),
         all,
         all & ~aspDefaultAction,
         "MEMBERNOTFOUND"},
        {"doing the default action", doDefault(last), 0, aspDefaultAction, "S_OK pressed 3"},
        {"doing it without the bit", doDefault(last), all, 0, "MEMBERNOTFOUND"},
        {"value", value(first), 0, aspValue, "S_OK value 1"},
        {"value without its bit", value(first), aspValue, 0, "MEMBERNOTFOUND"},
        {"setting the value", putValue(first), 0, aspValue, "S_OK set 1 x"},
        {"setting it without the bit", putValue(first), aspValue, 0, "MEMBERNOTFOUND"},
        // Location goes by the panel's own bit, also for its children.
        {"location of the panel", location(self), aspLocation, 0, "S_OK 10,10,100,50"},
        {"location of a child", location(last), aspLocation, 0, "S_OK 30,14,8,10"},
        {"location without the panel's bit", location(first), 0, all, "MEMBERNOTFOUND 0,0,0,0"},
        {"location of a child with a helper", location(own), all, all, "E_INVALIDARG 0,0,0,0"},
        {"location beyond the children", location(beyond), all, all, "E_INVALIDARG 0,0,0,0"},
        {"role and state need no bit", roleAndState(first), 0, 0, "S_OK #41 / S_OK #257"},
        {"role and state of a child with a helper",
         roleAndState(own),
         all,
         all,
         "E_INVALIDARG / E_INVALIDARG"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new panel for each row keeps notes in Done and property bits from leaking into the
        // next one.
        TPanelHelper helper(&Owner);
        helper.SelfProperties = c.SelfProperties;
        helper.ChildProperties = c.ChildProperties;
        EXPECT_EQ(c.Request(helper), c.Expected);
    }
}

// Checks that a hit needs the panel's location bit, lies inside the panel's rectangle and then
// follows what GetHitTest says.
TEST_F(AccessibilityRequests, HitTestingFindsThePanelOrAChild)
{
    auto hit = [&](Integer AX, Integer AY) {
        TqcAccVariant found;
        const HRESULT code = Helper.accHitTest(AX, AY, found);
        // Shown also releases a child helper that was found, so the repeated hits leave no
        // references behind.
        return Answer(code, Shown(found));
    };
    Helper.ChildProperties = aspLocation;
    // The children's location bit does not help; the same point is found as soon as the panel has
    // the bit.
    EXPECT_EQ(hit(15, 20), "MEMBERNOTFOUND");
    Helper.SelfProperties = aspLocation;
    const struct
    {
        Integer X, Y;
        const char *Expected;
    } cases[] = {
        {15, 20, "S_OK #1"},           // a simple element: its number
        {25, 20, "S_OK child object"}, // a child with a helper: the helper
        {50, 20, "S_OK #0"},           // the panel itself
        {80, 20, "S_FALSE"},           // inside, but nothing there
        {15, 5, "S_FALSE"},            // outside the panel
        {110, 20, "S_FALSE"},          // the right edge is outside
    };
    for (const auto &c : cases) {
        EXPECT_EQ(hit(c.X, c.Y), c.Expected) << c.X << "," << c.Y;
    }
}

// Covers who has the focus, by number or by object, and then the parent with its reference count.
TEST_F(AccessibilityRequests, FocusAndParent)
{
    auto focus = [&] {
        TqcAccVariant focused;
        const HRESULT code = Helper.get_accFocus(focused);
        return Answer(code, Shown(focused));
    };
    // Focus goes by the panel's own bit.
    Helper.ChildProperties = aspFocus;
    // A child is focused, so the refusal can come from nothing but the panel's missing bit.
    Helper.Focused = 0;
    EXPECT_EQ(focus(), "MEMBERNOTFOUND");
    Helper.SelfProperties = aspFocus;
    const struct
    {
        Integer Focused;
        // Index 0 becomes number 1 and index 2 number 3, while index 1 comes back as an object
        // because it has its own helper.
        const char *Expected;
    } cases[] = {
        {-2, "S_FALSE"}, {-1, "S_OK #0"}, {0, "S_OK #1"}, {1, "S_OK child object"}, {2, "S_OK #3"}};
    for (const auto &c : cases) {
        Helper.Focused = c.Focused;
        EXPECT_EQ(focus(), c.Expected) << c.Focused;
    }

    // Starts as a real pointer, so that the null check proves the request cleared it when there is
    // no parent.
    TqcAccessibilityHelper *parent = &Helper;
    EXPECT_EQ(Helper.get_accParent(parent), S_FALSE);
    EXPECT_EQ(parent, nullptr);
    TqcAccessibilityHelper *bar = new TqcAccessibilityHelper(nullptr);
    // The test's own reference. With the one from get_accParent the count is 2, which is why the
    // release below leaves 1.
    bar->AddRef();
    Helper.Parent = bar;
    EXPECT_EQ(Helper.get_accParent(parent), S_OK);
    EXPECT_EQ(parent, bar);
    // The client holds a reference of its own.
    EXPECT_EQ(parent->Release(), 1);
    // The panel lets go of the pointer before the test gives up the last reference to it.
    Helper.Parent = nullptr;
    bar->Release();
}

/// A parent of four children for navigation from a child's own helper: the navigating helper
/// sits at Index, child 3 has a helper of its own and the rest are simple elements. It notes the
/// child and direction each navigation starts from.
class TRowHelper : public TqcAccessibilityHelper
{
    FW_CLASS(TRowHelper, TqcAccessibilityHelper)

public:
    // AChild is kept as a plain pointer without a reference, so the creator must hold it for as
    // long as the row is asked about it.
    TRowHelper(TObject *AOwner, TqcAccessibilityHelper *AChild)
        : TqcAccessibilityHelper(AOwner)
        , FChild(AChild)
    {
        Other->AddRef();
    }
    ~TRowHelper() override { Other->Release(); }

    TqcAccessibilityHelper *Other = new TqcAccessibilityHelper(nullptr);
    Integer Index = 0;
    Cardinal Properties = aspLocation;
    QStringList Asked;

    Integer GetChildHelperCount() override { return 4; }
    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override
    {
        // Index is looked at first, so the navigating helper may be placed at any of the four
        // positions, and position 3 falls to Other when it is not taken.
        return AIndex == Index ? FChild : AIndex == 3 ? Other : nullptr;
    }
    bool IsChildSimpleElement(Integer AIndex) override { return GetChildHelper(AIndex) == nullptr; }
    Integer GetChildHelperIndex(TqcAccessibilityHelper *AChild) override
    {
        // This is how a parent learns where the asking helper stands; a helper it does not know
        // gets -1.
        return AChild == FChild ? Index : -1;
    }
    Cardinal GetSupportedProperties(Integer) override { return Properties; }
    Integer NavigateToChild(Integer ACurrent,
                            TqcAccessibilityNavigationDirection ADirection) override
    {
        const char *name = ADirection == andNext   ? "next"
                           : ADirection == andPrev ? "prev"
                                                   : "other";
        // Noted before the answer is worked out, so an empty list means that the request was
        // turned down without getting here.
        Asked.append(QStringLiteral("%1 %2").arg(ACurrent).arg(QLatin1String(name)));
        if (ADirection == andNext) {
            // Stays within indexes 0 to 3. Going back from 0 gives 0 again, the sign for no
            // neighbour.
            return std::min(ACurrent + 1, 3);
        }
        return ADirection == andPrev ? std::max(ACurrent - 1, 0) : ACurrent;
    }

private:
    TqcAccessibilityHelper *FChild;
};

/// A helper with no properties of its own whose neighbours are its parent's business.
class TCellHelper : public TqcAccessibilityHelper
{
    FW_CLASS(TCellHelper, TqcAccessibilityHelper)

public:
    using TqcAccessibilityHelper::TqcAccessibilityHelper;
    TqcAccessibilityHelper *Parent = nullptr;
    // The way up to the row; a cell has no answer of its own about its neighbours.
    TqcAccessibilityHelper *GetParentHelper() override { return Parent; }
};

// A helper asked for its own neighbour passes the question to its parent, starting from its own
// number there, and answers what the parent found; anything but a found neighbour is "none".
TEST_F(AccessibilityRequests, NavigationFromTheHelperItselfAsksItsParent)
{
    const struct
    {
        const char *Name;
        // The zero-based place of the cell in the row. From index 1 the next child is index 2,
        // which is expected as number 3.
        Integer Index;
        Integer Direction;
        Cardinal ParentProperties;
        bool ParentGone;
        std::string Expected;
        // What the row noted, or empty when the parent refuses before NavigateToChild is called.
        const char *Asked;
    } cases[] = {
        {"next", 1, NAVDIR_NEXT, aspLocation, false, "S_OK #3", "1 next"},
        {"previous", 1, NAVDIR_PREVIOUS, aspLocation, false, "S_OK #1", "1 prev"},
        {"first child, next", 0, NAVDIR_NEXT, aspLocation, false, "S_OK #2", "0 next"},
        {"next has a helper", 2, NAVDIR_NEXT, aspLocation, false, "S_OK sibling object", "2 next"},
        {"nothing before the first", 0, NAVDIR_PREVIOUS, aspLocation, false, "S_FALSE", "0 prev"},
        {"the parent refuses the direction", 1, 99, aspLocation, false, "S_FALSE", ""},
        {"the parent has no location", 1, NAVDIR_NEXT, aspFocus, false, "S_FALSE", ""},
        {"the parent's owner is gone", 1, NAVDIR_NEXT, aspLocation, true, "S_FALSE", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Held by the test, as a client would hold it, so that an answer naming it can be let go.
        auto *cell = new TCellHelper(&Owner);
        // Keeps the cell alive on its own account, since the row takes no reference.
        cell->AddRef();
        TRowHelper row(&Owner, cell);
        cell->Parent = &row;
        row.Index = c.Index;
        row.Properties = c.ParentProperties;
        if (c.ParentGone) {
            // Done after the cell is linked to the row, so the cell still finds its parent but
            // gets nothing useful from it.
            row.DetachOwnerObject();
        }
        TqcAccVariant end;
        const HRESULT code
            = cell->accNavigate(c.Direction, TqcAccVariant::Number(CHILDID_SELF), end);
        // Shown works on a copy of the variant, so end still has the pointer afterwards. It may be
        // compared below because the row holds Other and the test holds the cell.
        QString found = Shown(end);
        if (end.Kind == TqcAccVariant::vtDispatch) {
            // Replaces the "other object" that Shown gives here, as it knows nothing of this row,
            // with a name that tells the sibling from the cell itself.
            found = end.Dispatch == row.Other ? QStringLiteral("sibling object")
                    : end.Dispatch == cell    ? QStringLiteral("itself")
                                              : found;
        }
        EXPECT_EQ(Answer(code, found), c.Expected);
        // Checks the starting index and direction too, so a right answer reached from the wrong
        // child would not pass.
        EXPECT_EQ(row.Asked.join(u','), QString::fromLatin1(c.Asked));
        cell->Release();
    }
}

} // namespace
