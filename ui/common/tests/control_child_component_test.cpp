// A component that belongs to a library control: the control is its parent while they are
// linked, it takes its owner from the control only when asked, and it unlinks itself when it
// goes.

#include "platform/fw/forms/forms.h"
#include "ui/common/controls/control.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// A control that records which children it was told to take and to let go.
class TRecordingControl : public TqcControl
{
    FW_CLASS(TRecordingControl, TqcControl)

public:
    using TqcControl::TqcControl;
    void AddChildComponent(TqcControlChildComponent *AChild) override
    {
        Added.push_back(AChild);
        TqcControl::AddChildComponent(AChild);
    }
    void RemoveChildComponent(TqcControlChildComponent *AChild) override
    {
        // The child is still whole here: its control is read before the control lets it go.
        Removed.push_back(AChild);
        ControlWhenRemoved = AChild->Control();
        TqcControl::RemoveChildComponent(AChild);
    }

    std::vector<TqcControlChildComponent *> Added;
    std::vector<TqcControlChildComponent *> Removed;
    TqcControl *ControlWhenRemoved = nullptr;
};

TEST(QcControlChildComponent, TheControlIsItsParentAndItsOwnerOnlyWhenAsked)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto *control = new TRecordingControl(form.get());

    // Made for the control: linked at once; owned by the control's owner, or by nobody.
    TOwnedPtr<TqcControlChildComponent> unowned(new TqcControlChildComponent(control, false));
    EXPECT_EQ(unowned->Control(), control);
    EXPECT_EQ(unowned->Owner(), nullptr);
    EXPECT_TRUE(unowned->HasParent());
    EXPECT_EQ(unowned->GetParentComponent(), control);
    auto *owned = new TqcControlChildComponent(control, true);
    EXPECT_EQ(owned->Owner(), form.get());
    EXPECT_EQ(owned->GetParentComponent(), control);

    // Made plainly, it has no parent until one is set; only a library control can be one.
    TOwnedPtr<TqcControlChildComponent> loose(new TqcControlChildComponent(form.get()));
    EXPECT_FALSE(loose->HasParent());
    EXPECT_EQ(loose->GetParentComponent(), nullptr);
    loose->SetParentComponent(form.get());
    EXPECT_FALSE(loose->HasParent());
    loose->SetParentComponent(control);
    EXPECT_EQ(control->Added, std::vector<TqcControlChildComponent *>{loose.get()});
    EXPECT_EQ(loose->Control(), control);
    EXPECT_TRUE(loose->HasParent());

    // Freed, it tells its control first.
    TqcControlChildComponent *gone = loose.get();
    loose.reset();
    EXPECT_EQ(control->Removed, std::vector<TqcControlChildComponent *>{gone});
    EXPECT_EQ(control->ControlWhenRemoved, control);
}

} // namespace
