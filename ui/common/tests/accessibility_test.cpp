#include "ui/common/accessibility/accessibility_helper.h"

#include <gtest/gtest.h>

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

    TqcAccessibilityHelper *Child = new TqcAccessibilityHelper(nullptr);
    QString Name;
    Cardinal State = 0;

    bool IsChildSimpleElement(Integer AIndex) override { return AIndex == 0; }
    Integer GetChildHelperCount() override { return 2; }
    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override
    {
        return AIndex == 1 ? Child : nullptr;
    }
    QString GetName(Integer AChildID) override
    {
        return AChildID == CHILDID_SELF ? Name : QStringLiteral("first");
    }
    Cardinal GetStateFlags(Integer) override { return State; }
    Cardinal GetSupportedProperties(Integer) override { return aspLocation | aspKeyboardShortcut; }
    void GetKeyboardAccessParameters(Integer, Word &AShortCut, QString &ACaption) override
    {
        AShortCut = 0;
        ACaption = QStringLiteral("Save && &exit");
    }
    Integer NavigateToChild(Integer ACurrent,
                            TqcAccessibilityNavigationDirection ADirection) override
    {
        return ADirection == andNext ? std::min(ACurrent + 1, 1) : ACurrent;
    }
};

class Accessibility : public ::testing::Test
{
protected:
    TObject Owner;
    TListHelper Helper{&Owner};
};

TEST_F(Accessibility, NamesAndChildren)
{
    QString name;
    EXPECT_EQ(Helper.get_accName(TqcAccVariant::Number(CHILDID_SELF), name), S_FALSE);
    Helper.Name = QStringLiteral("List");
    EXPECT_EQ(Helper.get_accName(TqcAccVariant::Number(CHILDID_SELF), name), S_OK);
    EXPECT_EQ(name, QStringLiteral("List"));
    EXPECT_EQ(Helper.get_accName(TqcAccVariant::Number(1), name), S_OK);
    EXPECT_EQ(name, QStringLiteral("first"));
    // A child with a helper of its own is asked through that helper.
    EXPECT_EQ(Helper.get_accName(TqcAccVariant::Number(2), name), E_INVALIDARG);
    EXPECT_TRUE(name.isEmpty());

    TqcAccessibilityHelper *child = nullptr;
    EXPECT_EQ(Helper.get_accChild(TqcAccVariant{}, child), E_INVALIDARG);
    EXPECT_EQ(Helper.get_accChild(TqcAccVariant::Number(3), child), E_INVALIDARG);
    EXPECT_EQ(Helper.get_accChild(TqcAccVariant::Number(1), child), S_FALSE);
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(Helper.get_accChild(TqcAccVariant::Number(2), child), S_OK);
    EXPECT_EQ(child, Helper.Child);
    child->Release();

    QString shortCut;
    EXPECT_EQ(Helper.get_accKeyboardShortcut(TqcAccVariant::Number(CHILDID_SELF), shortCut), S_OK);
    EXPECT_EQ(shortCut, QStringLiteral("E"));
}

TEST_F(Accessibility, Navigation)
{
    TqcAccVariant end;
    EXPECT_EQ(Helper.accNavigate(NAVDIR_FIRSTCHILD, TqcAccVariant::Number(1), end), E_INVALIDARG);
    EXPECT_EQ(Helper.accNavigate(NAVDIR_FIRSTCHILD, TqcAccVariant::Number(CHILDID_SELF), end),
              S_OK);
    EXPECT_EQ(end.Value, 1);
    EXPECT_EQ(Helper.accNavigate(NAVDIR_NEXT, TqcAccVariant::Number(1), end), S_OK);
    ASSERT_EQ(end.Kind, TqcAccVariant::vtDispatch);
    EXPECT_EQ(end.Dispatch, Helper.Child);
    end.Dispatch->Release();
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
        Integer GetChildHelperCount() override { return 1; }
        Cardinal GetSupportedProperties(Integer) override { return aspValue | aspLocation; }
    } helper(&Owner);
    QString value;
    EXPECT_EQ(helper.get_accValue(TqcAccVariant::Number(1), value), E_INVALIDARG);
    EXPECT_EQ(helper.get_accValue(TqcAccVariant::Number(CHILDID_SELF), value), E_INVALIDARG);
    TqcAccVariant end;
    EXPECT_EQ(helper.accNavigate(NAVDIR_NEXT, TqcAccVariant::Number(1), end), E_INVALIDARG);
}

TEST_F(Accessibility, AGoneOwnerAnswersOkWithNothing)
{
    Helper.Name = QStringLiteral("List");
    Helper.DetachOwnerObject();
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
    Helper.State = 0x4000;
    EXPECT_TRUE(Helper.IsVisible());
}

} // namespace
