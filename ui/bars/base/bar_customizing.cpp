/*
 * Keeps one process-wide pointer to customizing's side and answers with a do-nothing object while
 * that pointer is null, so callers of BarCustomizing() need no null check. The pointer is not
 * owned: whoever installs an object must keep it alive until it is replaced or taken out.
 */
#include "ui/bars/base/bar_customizing.h"

namespace {

/// Customizing not installed: no Customize dialog, no editor, no entries.
class TqxNoBarCustomizing final : public IqxBarCustomizing
{
public:
    TWinControl *CustomizationForm() override { return nullptr; }
    TCustomListBox *CustomizationCategoryList(TqxBarManager *) override { return nullptr; }
    void RefreshCustomizationForm() override {}
    void RefreshCustomizationFormOptions() override {}
    void RefreshCustomizationFormHelpButton(TqxBarManager *) override {}
    TWinControl *SubMenuEditor() override { return nullptr; }
    std::unique_ptr<IqxBarLinkPopupEntries>
    FillLinkCustomizingPopup(TqxBarItemLink *, TCustomqxBarControl *, TqxBarItemLinks *) override
    {
        return nullptr;
    }
    void BarControlSelected(TCustomqxBarControl *, TqxBarItemControl *) override {}
    // No dialog asks for a name, and the bar windows are left as they are.
    void ReleaseBarWindows(TqxBarManager *) override {}
    void CustomizingModeChanged(TqxBarManager *) override {}
    TWinControl *CustomizationFormOf(const TqxBarManager *) override { return nullptr; }
    // False reads as a cancelled dialog; the name passed in stays untouched.
    bool AskToolbarName(QString &, Integer, TqxBarManager *, TqxBar *) override { return false; }
    Integer NewToolbarRow(TqxBar *) override { return 0; }
    std::vector<HWND> FloatingBarWindows(TqxBarManager *) override { return {}; }
    TqxBarItemControl *MoveItemControlSelection(TqxBarItemControl *,
                                                TqxBarItemControl *AControl) override
    {
        // Nothing is let go here, so AControl cannot have been freed on the way and goes back
        // unchanged, null included.
        return AControl;
    }
};

TqxNoBarCustomizing NoCustomizing;
IqxBarCustomizing *Customizing = nullptr;

} // namespace

IqxBarCustomizing *BarCustomizing()
{
    return Customizing != nullptr ? Customizing : &NoCustomizing;
}

IqxBarCustomizing *SetBarCustomizing(IqxBarCustomizing *ACustomizing)
{
    // The raw pointer, not the fallback: null when nothing was installed, so handing the result
    // back later restores the earlier state.
    IqxBarCustomizing *old = Customizing;
    Customizing = ACustomizing;
    return old;
}
