// Keyboard navigation and key tips over a small tree of fake helpers: Tab order with wrap,
// neighbours in a direction, key-tip texts, the wait after the menu key (pressed through the
// window hook), typing key tips, and stepping back and out.

#include "ui/bars/accessibility/navigation_controller.h"

#include "platform/fw/forms/forms.h"
#include "platform/win/gdi/stand_ins.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "testing/support/fake_clock.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_registry.h"
#include "ui/common/core/core_services.h"

#include <gtest/gtest.h>

namespace {

QStringList Texts(std::initializer_list<const char *> ATexts)
{
    QStringList list;
    for (const char *text : ATexts) {
        list << QString::fromLatin1(text);
    }
    return list;
}

/// Records what the controller asks of the key-tip windows.
class TRecordingTipWindows : public IqxBarKeyTipWindowsManager
{
public:
    void Show(TqxBarKeyTipData *AData) override
    {
        if (AData->Window == nullptr) {
            AData->Window = &Marker;
        }
    }
    void Remove(TqxBarKeyTipData *AData) override
    {
        AData->Window = nullptr;
        ++Removed;
    }
    void Apply() override { ++Applied; }

    TObject Marker;
    Integer Applied = 0;
    Integer Removed = 0;
};

class TFakeHelper : public TqxBarAccessibilityHelper
{
public:
    TFakeHelper(QString AName, TRect ARect, bool ASelectable, TFakeHelper *AParent = nullptr)
        : TqxBarAccessibilityHelper(nullptr)
        , Name(std::move(AName))
        , Rect(ARect)
        , Selectable(ASelectable)
        , Parent(AParent)
    {
        AddRef();
        if (AParent != nullptr) {
            AParent->Children.push_back(this);
        }
    }

    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override
    {
        return AIndex >= 0 && AIndex < Integer(Children.size()) ? Children[size_t(AIndex)]
                                                                : nullptr;
    }
    Integer GetChildHelperCount() override { return Integer(Children.size()); }
    Integer GetChildHelperIndex(TqcAccessibilityHelper *AChild) override
    {
        for (size_t i = 0; i < Children.size(); ++i) {
            if (Children[i] == AChild) {
                return Integer(i);
            }
        }
        return -1;
    }
    TqcAccessibilityHelper *GetParentHelper() override { return Parent; }
    TRect GetScreenRect(Integer) override { return Rect; }
    Cardinal GetStateFlags(Integer) override { return Visible ? 0 : STATE_SYSTEM_INVISIBLE; }
    bool IsSelectable() override { return Selectable && Visible; }
    TqxBarManager *GetOwnerBarManager() override { return nullptr; }
    TqxBarAccessibilityHelper *GetDefaultObject() override { return DefaultObject; }
    bool SupportsKeyTips(IqxBarKeyTipWindowsManager *&AManager) override
    {
        if (TipWindows != nullptr) {
            AManager = TipWindows;
            return true;
        }
        return TqxBarAccessibilityHelper::SupportsKeyTips(AManager);
    }
    QString GetAssignedKeyTip() override { return KeyTip; }
    QString GetDefaultKeyTip() override { return QStringLiteral("Y"); }
    void GetKeyTipInfo(TqxBarKeyTipInfo &AInfo) override
    {
        TqxBarAccessibilityHelper::GetKeyTipInfo(AInfo);
        AInfo.Enabled = Enabled;
    }
    void PlaceKeyTip() override { ++Placed; }

    QString Name;
    TRect Rect;
    bool Selectable;
    bool Visible = true;
    bool Enabled = true;
    QString KeyTip;
    TFakeHelper *Parent;
    std::vector<TFakeHelper *> Children;
    TqxBarAccessibilityHelper *DefaultObject = nullptr;
    IqxBarKeyTipWindowsManager *TipWindows = nullptr;
    Integer Placed = 0;
};

class NavigationControllerTest : public ::testing::Test
{
protected:
    NavigationControllerTest()
    {
        InitializeBarUnit();
        // Two toolbars side by side in one site; the second holds a hidden item.
        Site = Make(QStringLiteral("site"), TRect{0, 0, 400, 60}, false, nullptr);
        Bar1 = Make(QStringLiteral("bar1"), TRect{0, 0, 200, 30}, false, Site);
        A = Make(QStringLiteral("A"), TRect{0, 0, 50, 30}, true, Bar1);
        B = Make(QStringLiteral("B"), TRect{50, 0, 100, 30}, true, Bar1);
        Bar2 = Make(QStringLiteral("bar2"), TRect{0, 30, 200, 60}, false, Site);
        C = Make(QStringLiteral("C"), TRect{0, 30, 50, 60}, true, Bar2);
        Hidden = Make(QStringLiteral("hidden"), TRect{50, 30, 100, 60}, true, Bar2);
        D = Make(QStringLiteral("D"), TRect{100, 30, 150, 60}, true, Bar2);
        Hidden->Visible = false;
        Site->DefaultObject = A;
    }
    ~NavigationControllerTest() override
    {
        if (BarNavigationController() != nullptr) {
            BarNavigationController()->EndKeyboardNavigation();
        }
        KeyTipsWaitArmed = false;
        FinalizeBarUnit();
        for (auto it = Helpers.rbegin(); it != Helpers.rend(); ++it) {
            (*it)->Release();
        }
    }

    TFakeHelper *Make(const QString &AName, TRect ARect, bool ASelectable, TFakeHelper *AParent)
    {
        Helpers.push_back(new TFakeHelper(AName, ARect, ASelectable, AParent));
        return Helpers.back();
    }
    TqxBarNavigationController &Nav() { return *BarNavigationController(); }
    QString Selected()
    {
        auto *helper = dynamic_cast<TFakeHelper *>(Nav().GetSelectedHelper());
        return helper != nullptr ? helper->Name : QStringLiteral("-");
    }
    /// Shows the key tips of the site with the given tip texts on A, B, C and D.
    void ShowSiteTips(const QStringList &ATexts)
    {
        TFakeHelper *items[] = {A, B, C, D};
        for (size_t i = 0; i < 4; ++i) {
            items[i]->KeyTip = ATexts.value(Integer(i));
        }
        Site->TipWindows = &TipWindows;
        Nav().ShowKeyTips(Site, QString());
    }
    QStringList ShownTips()
    {
        QStringList texts;
        for (const auto &tip : *Nav().KeyTipsState().Tips) {
            if (tip->Window != nullptr) {
                texts << tip->Info.Text;
            }
        }
        return texts;
    }

    std::vector<TFakeHelper *> Helpers;
    TFakeHelper *Site, *Bar1, *A, *B, *Bar2, *C, *Hidden, *D;
    TRecordingTipWindows TipWindows;
};

TEST_F(NavigationControllerTest, TabAndArrowsMoveTheSelectionThroughTheTree)
{
    struct Step
    {
        Word Key;
        Byte Shift;
        const char *Expected;
    };
    // Tab runs through both toolbars skipping the hidden item and wraps at the root; arrows
    // find the nearest selectable neighbour, wrapping to the far side on the left and right.
    const Step steps[] = {
        {VK_RIGHT, 0, "A"}, // nothing selected: the first selectable of the parent
        {VK_TAB, 0, "B"},
        {VK_TAB, 0, "C"}, // on into the next toolbar
        {VK_TAB, 0, "D"}, // past the hidden item
        {VK_TAB, 0, "A"}, // wraps at the root
        {VK_TAB, AccelShift, "D"},
        {VK_UP, 0, "D"}, // nothing above overlaps D: the selection stays
        {VK_LEFT, 0, "C"},
        {VK_UP, 0, "A"},
        {VK_DOWN, 0, "C"},
        {VK_LEFT, 0, "D"}, // nothing further left: the search starts again from the right
    };
    Nav().SetStoredSelection(nullptr, Site);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.Expected);
        Nav().ProcessKey(step.Key, step.Shift, nullptr, nullptr);
        EXPECT_EQ(Selected(), QString::fromLatin1(step.Expected));
    }
}

TEST_F(NavigationControllerTest, UpFindsOnlyCandidatesCompletelyAboveThatOverlap)
{
    TFakeHelper *wide = Make(QStringLiteral("wide"), TRect{0, 100, 400, 130}, true, Site);
    TFakeHelper *overlapping = Make(QStringLiteral("over"), TRect{120, 20, 220, 110}, true, Site);
    std::vector<TqxBarAccessibilityHelper *> targets;
    wide->CollectTargets(wide, Site, wide->ScreenRect(), dirUp, true, targets);
    // A, B, C and D lie above; the one reaching below the top does not count.
    EXPECT_EQ(std::count(targets.begin(), targets.end(), overlapping), 0);
    EXPECT_EQ(targets.size(), 4u);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), Hidden), 0);
}

TEST_F(NavigationControllerTest, KeyTipTextsAreCutAndMadeUnique)
{
    A->KeyTip = QStringLiteral("Save");
    EXPECT_EQ(A->GetKeyTipText(), QStringLiteral("Sav"));
    B->KeyTip.clear();
    EXPECT_EQ(B->GetKeyTipText(), QStringLiteral("Y"));

    struct Case
    {
        QStringList In;
        QStringList Out;
    };
    QStringList twelve;
    QStringList twelveOut;
    for (Integer i = 1; i <= 12; ++i) {
        twelve << QStringLiteral("F");
        twelveOut << QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    const Case cases[] = {
        {Texts({"A", "A", "AB"}), Texts({"A1", "A2", "AB"})},
        {Texts({"F", "F", "F"}), Texts({"F1", "F2", "F3"})},
        {twelve, twelveOut},
        {Texts({"F", "FI"}), Texts({"F1", "FI"})},
        {Texts({"X", "Y"}), Texts({"X", "Y"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.In.join(QLatin1Char(',')).toStdString());
        TqxBarKeyTipDataList list;
        for (const QString &text : c.In) {
            TqxBarKeyTipInfo info;
            info.Text = text;
            list.push_back(std::make_unique<TqxBarKeyTipData>(info));
        }
        TqxBarAccessibilityHelper::MakeKeyTipsUnique(list);
        QStringList out;
        for (const auto &tip : list) {
            out << tip->Info.Text;
        }
        EXPECT_EQ(out, c.Out);
    }
}

TEST_F(NavigationControllerTest, TypingNarrowsTheTipsAndRunsAnExactEnabledMatch)
{
    ShowSiteTips(
        {QStringLiteral("FA"), QStringLiteral("FB"), QStringLiteral("G"), QStringLiteral("H")});
    EXPECT_EQ(TipWindows.Applied, 1);
    ASSERT_TRUE(Nav().AreKeyTipsShown());
    EXPECT_EQ(ShownTips(), Texts({"FA", "FB", "G", "H"}));

    const Integer beeps = BeepCount();
    EXPECT_TRUE(Nav().HandlesKey('Q', 0));
    Nav().ProcessKey('Q', 0, nullptr, nullptr);
    EXPECT_EQ(BeepCount(), beeps + 1) << "a character no tip starts with beeps";
    EXPECT_EQ(ShownTips().size(), 4);

    Nav().ProcessKey('F', 0, nullptr, nullptr);
    EXPECT_EQ(ShownTips(), Texts({"FA", "FB"}));
    EXPECT_EQ(Nav().KeyTipsState().TypedText, QStringLiteral("F"));

    B->Enabled = false;
    Nav().ProcessKey('A', 0, nullptr, nullptr);
    EXPECT_EQ(A->Placed, 1);
    EXPECT_EQ(B->Placed, 0);

    // Typed while the tips are still awaited, the first letter brings up the root's tips,
    // narrowed to those it starts.
    B->Enabled = true;
    ShowSiteTips(
        {QStringLiteral("FA"), QStringLiteral("FB"), QStringLiteral("G"), QStringLiteral("H")});
    Nav().HideKeyTips();
    Nav().StartKeyTipsWaiting(Site);
    ASSERT_FALSE(Nav().AreKeyTipsShown());
    const Integer quiet = BeepCount();
    Nav().ProcessKey('F', 0, nullptr, nullptr);
    EXPECT_FALSE(Nav().IsWaitingForKeyTips());
    ASSERT_TRUE(Nav().AreKeyTipsShown());
    EXPECT_EQ(ShownTips(), Texts({"FA", "FB"}));
    EXPECT_EQ(Nav().KeyTipsState().TypedText, QStringLiteral("F"));
    EXPECT_EQ(BeepCount(), quiet);
}

TEST_F(NavigationControllerTest, AltWithALetterIsATipsOnlyWhenATipStartsWithIt)
{
    ShowSiteTips(
        {QStringLiteral("FA"), QStringLiteral("FB"), QStringLiteral("G"), QStringLiteral("H")});
    const Integer beeps = BeepCount();
    // A miss with Alt is left to the accelerators, without a beep.
    EXPECT_FALSE(Nav().HandlesKey('Q', AccelAlt));
    EXPECT_EQ(BeepCount(), beeps);
    EXPECT_TRUE(Nav().HandlesKey('F', AccelAlt));
    EXPECT_TRUE(Nav().HandlesKey('Q', 0));
}

TEST_F(NavigationControllerTest, TheTypedCharacterCountsTheModifiersHeld)
{
    struct TRestore
    {
        ~TRestore()
        {
            Byte keys[256] = {};
            SetKeyboardState(keys);
        }
    } restore;
    struct Case
    {
        const char *Name;
        Word Key;
        Word Modifier; // held in the keyboard state, 0 for none
        Integer Shift;
        bool Runs; // the tip of S (on A) or of 1 (on B) runs; otherwise the key misses and beeps
    };
    const Case cases[] = {
        {"S", 'S', 0, 0, true},
        {"1", '1', 0, 0, true},
        {"Ctrl+S types a control character", 'S', VK_CONTROL, AccelCtrl, false},
        {"Shift+1 types an exclamation mark", '1', VK_SHIFT, AccelShift, false},
        // Keys that type nothing with Ctrl held are still key-tip keys, and miss.
        {"Ctrl+1 types nothing", '1', VK_CONTROL, AccelCtrl, false},
        {"Ctrl+. types nothing", VK_OEM_PERIOD, VK_CONTROL, AccelCtrl, false},
    };
    for (const bool waiting : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (waiting ? " while waiting" : " with tips shown"));
            A->Placed = 0;
            B->Placed = 0;
            ShowSiteTips({QStringLiteral("S"),
                          QStringLiteral("1"),
                          QStringLiteral("G"),
                          QStringLiteral("H")});
            if (waiting) {
                Nav().HideKeyTips();
                Nav().StartKeyTipsWaiting(Site);
            }
            Byte keys[256] = {};
            if (c.Modifier != 0) {
                keys[c.Modifier] = 0x80;
            }
            SetKeyboardState(keys);
            const Integer beeps = BeepCount();
            EXPECT_TRUE(Nav().HandlesKey(c.Key, Byte(c.Shift))) << "the tips take the key";
            Nav().ProcessKey(c.Key, Byte(c.Shift), nullptr, nullptr);
            EXPECT_EQ(A->Placed + B->Placed, c.Runs ? 1 : 0);
            EXPECT_EQ(BeepCount(), beeps + (c.Runs ? 0 : 1));
            Nav().HideKeyTips();
        }
    }
}

TEST_F(NavigationControllerTest, AKeyTipKeyTheTipsDoNotTakeEndsNavigationAndOtherKeysLeaveIt)
{
    struct Case
    {
        const char *Name;
        Word Key;
        bool Ends;
    } const cases[] = {
        // With Alt held no tip starts with Q: the tips leave the key, which ends them.
        {"Alt+Q", 'Q', true},
        {"F5, no key-tip key", VK_F5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ShowSiteTips({QStringLiteral("S"), QStringLiteral("G")});
        ASSERT_TRUE(Nav().AreKeyTipsShown());
        ASSERT_FALSE(Nav().HandlesKey(c.Key, AccelAlt));
        Nav().KeyPassed(c.Key, true, false);
        EXPECT_EQ(Nav().AreKeyTipsShown(), !c.Ends);
        Nav().HideKeyTips();
    }
}

TEST_F(NavigationControllerTest, AnExactMatchOfADisabledTipOnlyNarrows)
{
    C->Enabled = false;
    ShowSiteTips(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    Nav().ProcessKey('C', 0, nullptr, nullptr);
    EXPECT_EQ(C->Placed, 0);
    EXPECT_EQ(ShownTips(), Texts({"C"}));
}

TEST_F(NavigationControllerTest, EscapeStepsBackAndOtherKeysLeaveTheTips)
{
    ShowSiteTips(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    EXPECT_TRUE(Nav().HandlesKey(VK_ESCAPE, 0)) << "Escape is never matched as a tip";
    // The site is a root container: stepping back ends the navigation.
    Nav().ProcessKey(VK_ESCAPE, 0, nullptr, nullptr);
    EXPECT_FALSE(Nav().AreKeyTipsShown());
    EXPECT_EQ(TipWindows.Removed, 4);

    // A key with no character hides the tips and is then a navigation key.
    ShowSiteTips(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    Nav().SetStoredSelection(nullptr, Site);
    Nav().ProcessKey(VK_F5, 0, nullptr, nullptr);
    EXPECT_FALSE(Nav().AreKeyTipsShown());
    EXPECT_EQ(Selected(), QStringLiteral("A"));
}

TEST_F(NavigationControllerTest, TheWaitShowsTipsOnlyWhileTheMenuKeyIsArmed)
{
    testing_support::TFakeClock clock;
    ShowSiteTips(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    Nav().HideKeyTips();

    // Held long enough: the tips come while the key is still down.
    KeyTipsWaitArmed = true;
    Nav().StartKeyTipsWaiting(Site);
    EXPECT_TRUE(Nav().IsWaitingForKeyTips());
    clock.Advance(TqxBarNavigationController::KeyTipsWaitInterval);
    EXPECT_TRUE(Nav().AreKeyTipsShown());
    EXPECT_FALSE(Nav().IsWaitingForKeyTips());
    EXPECT_FALSE(KeyTipsWaitArmed);
    Nav().HideKeyTips();

    // Disarmed by another key: the timer goes, the root stays and typed tips still match.
    KeyTipsWaitArmed = true;
    Nav().StartKeyTipsWaiting(Site);
    KeyTipsWaitArmed = false;
    clock.Advance(TqxBarNavigationController::KeyTipsWaitInterval);
    EXPECT_FALSE(Nav().AreKeyTipsShown());
    EXPECT_TRUE(Nav().IsWaitingForKeyTips());
    EXPECT_FALSE(Nav().WaitTimerRunning());
    Nav().ProcessKey('B', 0, nullptr, nullptr);
    EXPECT_EQ(B->Placed, 1);
    EXPECT_FALSE(Nav().IsWaitingForKeyTips());
}

TEST_F(NavigationControllerTest, TheMenuKeysReleaseStartsNavigationOnlyWhileItIsArmed)
{
    // The menu key goes through the window hook to the controller, as the form's keys do.
    testing_support::TFakeClock clock;
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(20, 20, 300, 200);
    new TqxBarManager(form.get()); // owned by the form; its hooks take the keys
    form->Show();
    // The manager's bars are the site of fake helpers, which offers key tips.
    SetBarRootHelperResolver([this](TqxBarManager *) { return Site; });
    struct TRestore
    {
        ~TRestore()
        {
            InstallBarAccessibilityHelpers();
            Byte keys[256] = {};
            SetKeyboardState(keys);
        }
    } restore;
    A->KeyTip = QStringLiteral("A");
    B->KeyTip = QStringLiteral("B");
    Site->TipWindows = &TipWindows;

    enum TStep { Down, Repeat, Wait, Up, F10Down, F10Up };
    struct Case
    {
        const char *Name;
        Word Key;
        std::vector<TStep> Steps;
        bool Navigates;   // the default object is selected and navigation mode is on
        bool Tips = true; // the key tips are shown at the end
    };
    // A quick tap selects the default object and shows the tips at once. Held until the tips
    // show, the key's release neither selects nor hides them, however often the keyboard
    // repeated the held key before or after.
    const Case cases[] = {
        {"Alt tapped", VK_MENU, {Down, Up}, true},
        {"F10 tapped", VK_F10, {Down, Up}, true},
        {"Alt repeated before the tips show", VK_MENU, {Down, Repeat, Up}, true},
        {"Alt held until the tips show", VK_MENU, {Down, Wait, Up}, false},
        {"Alt held and repeated", VK_MENU, {Down, Repeat, Wait, Repeat, Repeat, Up}, false},
        {"F10 held and repeated", VK_F10, {Down, Wait, Repeat, Up}, false},
        // F10 with Alt held is no menu key: any key ends the wait, and Alt is used up.
        {"Alt with F10", VK_MENU, {Down, F10Down, F10Up, Up, Wait}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        for (TStep step : c.Steps) {
            switch (step) {
            case Down:
            case Repeat: // a second down without an up is the keyboard's auto-repeat
                SimulateKey(form->Handle(), c.Key, true);
                break;
            case Wait:
                clock.Advance(TqxBarNavigationController::KeyTipsWaitInterval);
                EXPECT_EQ(Nav().AreKeyTipsShown(), c.Tips) << "after the wait";
                break;
            case Up:
                SimulateKey(form->Handle(), c.Key, false);
                break;
            case F10Down:
            case F10Up:
                SimulateKey(form->Handle(), VK_F10, step == F10Down);
                break;
            }
        }
        EXPECT_EQ(Nav().InNavigationMode(), c.Navigates);
        EXPECT_EQ(Selected(), c.Navigates ? QStringLiteral("A") : QStringLiteral("-"));
        EXPECT_EQ(Nav().AreKeyTipsShown(), c.Tips);
        EXPECT_FALSE(Nav().IsWaitingForKeyTips());
        EXPECT_FALSE(KeyTipsWaitArmed);
        // A press anywhere ends navigation and the tips.
        Nav().MouseButtonPressed();
        EXPECT_FALSE(Nav().InNavigationMode());
        EXPECT_EQ(Selected(), QStringLiteral("-"));
        EXPECT_FALSE(Nav().AreKeyTipsShown());
    }
}

TEST_F(NavigationControllerTest, WaitingRefusesNoRootAndASecondRoot)
{
    EXPECT_THROW(Nav().StartKeyTipsWaiting(nullptr), EqxException);
    Nav().StartKeyTipsWaiting(Site);
    EXPECT_THROW(Nav().StartKeyTipsWaiting(Bar1), EqxException);
    EXPECT_EQ(Nav().WaitRoot(), Site);
    EXPECT_NO_THROW(Nav().StartKeyTipsWaiting(Site));
    Nav().StopKeyTipsWaiting(false);
    EXPECT_FALSE(Nav().IsWaitingForKeyTips());
}

TEST_F(NavigationControllerTest, BeginSelectsTheDefaultObjectAndEscapeUnselects)
{
    Nav().BeginNavigation(Site);
    EXPECT_TRUE(Nav().InNavigationMode());
    EXPECT_EQ(Selected(), QStringLiteral("A"));
    EXPECT_EQ(Nav().StoredSelectionParent(), Bar1);
    EXPECT_TRUE(Nav().HandlesKey(VK_TAB, 0));
    Nav().ProcessKey(VK_ESCAPE, 0, nullptr, nullptr);
    EXPECT_EQ(Selected(), QStringLiteral("-"));
    Nav().LeaveNavigationMode();
    EXPECT_FALSE(Nav().InNavigationMode());
}

TEST_F(NavigationControllerTest, ForgettingTheParentForgetsTheSelection)
{
    Nav().SetStoredSelection(C, Bar2);
    Nav().ForgetObject(C);
    EXPECT_EQ(Nav().StoredSelection(), nullptr);
    EXPECT_EQ(Nav().StoredSelectionParent(), Bar2);
    Nav().SetStoredSelection(C, Bar2);
    Nav().ForgetObject(Bar2);
    EXPECT_EQ(Nav().StoredSelection(), nullptr);
    EXPECT_EQ(Nav().StoredSelectionParent(), nullptr);

    ShowSiteTips({QStringLiteral("A")});
    Nav().ForgetObject(Site);
    EXPECT_FALSE(Nav().AreKeyTipsShown());
}

} // namespace
