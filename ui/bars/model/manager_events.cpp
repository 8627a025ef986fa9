// The manager's bar events, its help button and the close button of the main menu bar.

#include "ui/bars/model/manager_events.h"

#include "platform/fw/graphics/bitmap.h"
#include "ui/bars/base/bar_customizing.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"

#include <memory>
#include <unordered_map>

namespace {

/// Calls the event's handler when one is set.
template<class TEvent, class... TArgs>
void Fire(const TEvent &AEvent, TArgs... AArgs)
{
    if (AEvent) {
        AEvent(AArgs...);
    }
}

} // namespace

void ConnectManagerBarEvents(TqxBarManager *AManager)
{
    // The collection says "changed" for a caption as well: the manager remembers which bars
    // were shown, so that only a change of that is reported as one.
    auto shown = std::make_shared<std::unordered_map<TqxBar *, bool>>();
    AManager->Bars()->OnChange = [AManager, shown](TObject *, TqxBar *ABar, Integer AAction) {
        switch (AAction) {
        case 0:
            (*shown)[ABar] = ABar->Visible();
            // A bar the form's data makes is part of the form, no addition the program hears of.
            if (!AManager->IsLoading()) {
                AManager->DoBarAdd(ABar);
            }
            break;
        case 4:
            // The bar said it goes as its destruction began (TqxBar::~TqxBar).
            shown->erase(ABar);
            break;
        default: {
            const bool visible = ABar->Visible();
            auto found = shown->find(ABar);
            if (found == shown->end() || found->second != visible) {
                (*shown)[ABar] = visible;
                // The bars a closing form takes down are no change the program should act on.
                if (!AManager->IsDestroying()) {
                    AManager->DoBarVisibleChange(ABar);
                }
            }
            break;
        }
        }
    };
}

void TqxBarManager::DoBarAdd(TqxBar *ABar)
{
    Fire(OnBarAdd, this, ABar);
}

void TqxBarManager::DoBarDelete(TqxBar *ABar)
{
    Fire(OnBarDelete, this, ABar);
}

void TqxBarManager::DoBarBeforeReset(TqxBar *ABar)
{
    Fire(OnBarBeforeReset, this, ABar);
}

void TqxBarManager::DoBarAfterReset(TqxBar *ABar)
{
    Fire(OnBarAfterReset, this, ABar);
}

void TqxBarManager::DoBarClose(TqxBar *ABar)
{
    Fire(OnBarClose, this, ABar);
}

void TqxBarManager::DoBarDockingStyleChange(TqxBar *ABar)
{
    if (IsLoadingOrInLoaded()) {
        return;
    }
    Fire(OnBarDockingStyleChange, this, ABar);
    ABar->MarkChanged();
}

void TqxBarManager::DoBarVisibleChange(TqxBar *ABar)
{
    Fire(OnBarVisibleChange, this, ABar);
}

void TqxBarManager::DoCloseButtonClick()
{
    Fire(OnCloseButtonClick, this);
}

void TqxBarManager::DoHelpButtonClick()
{
    Fire(OnHelpButtonClick, this);
}

void TqxBarManager::DoShowCustomizingPopup(TqxBarItemLinks *ALinks)
{
    Fire(OnShowCustomizingPopup, this, ALinks);
}

void TqxBarManager::DoShowToolbarsPopup(TqxBarItemLinks *ALinks)
{
    Fire(OnShowToolbarsPopup, this, ALinks);
}

void TqxBarManager::SetShowHelpButton(bool Value)
{
    if (FShowHelpButton != Value) {
        FShowHelpButton = Value;
        RefreshCustomizationFormHelpButton();
    }
}

TBitmap *TqxBarManager::HelpButtonGlyph() const
{
    if (FHelpButtonGlyph == nullptr) {
        auto *glyph = new TBitmap;
        FHelpButtonGlyph.reset(glyph);
        glyph->OnChange = TNotifyEvent(const_cast<TqxBarManager *>(this),
                                       &TqxBarManager::HelpButtonGlyphChanged);
    }
    return static_cast<TBitmap *>(FHelpButtonGlyph.get());
}

void TqxBarManager::SetHelpButtonGlyph(TBitmap *Value)
{
    HelpButtonGlyph()->Assign(Value);
}

void TqxBarManager::HelpButtonGlyphChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    RefreshCustomizationFormHelpButton();
}

void TqxBarManager::RefreshCustomizationFormHelpButton()
{
    BarCustomizing()->RefreshCustomizationFormHelpButton(this);
}
