/*
 * Keeps one window-owning listener, shared by the notifiers through a global pointer and a count.
 * The first notifier constructed creates it, each files itself under the primary or the other
 * list, and the last one destroyed deletes it, so a later notifier starts with a new window. A
 * colour change message then runs down both lists, and each Notify fires its event if one is
 * assigned.
 */
#include "ui/common/lookandfeel/palette_listener.h"

#include "platform/win/messages.h"
#include "ui/common/graphics/office11_colors.h"

#include <algorithm>
#include <vector>

namespace {

class TqcSystemPaletteChangedListener
{
public:
    TqcSystemPaletteChangedListener()
    {
        // The colour reference is taken before the window exists and released after it is gone, so
        // a reload from WndProc finds it held.
        AddOffice11ColorsRef();
        FWindow = AllocateHWnd([this](TMessage &AMessage) { WndProc(AMessage); });
    }
    ~TqcSystemPaletteChangedListener()
    {
        FPrimary.clear();
        FOthers.clear();
        DeallocateHWnd(FWindow);
        ReleaseOffice11ColorsRef();
    }

    HWND Window() const { return FWindow; }
    void Add(TqcSystemPaletteChangedNotifier *ANotifier)
    {
        (ANotifier->IsPrimary() ? FPrimary : FOthers).push_back(ANotifier);
    }
    void Remove(TqcSystemPaletteChangedNotifier *ANotifier)
    {
        // The primary flag is set at construction and has no setter, so this picks the same list
        // that Add used.
        auto &list = ANotifier->IsPrimary() ? FPrimary : FOthers;
        list.erase(std::remove(list.begin(), list.end(), ANotifier), list.end());
    }

    Integer RefCount = 0;

private:
    static void NotifyFromLast(std::vector<TqcSystemPaletteChangedNotifier *> &AList)
    {
        // A notifier may go away while it is told; the index is re-checked on every step.
        for (auto i = static_cast<Integer>(AList.size()) - 1; i >= 0; --i) {
            // With three entries, if telling index 2 removes two of them, index 1 is skipped and
            // index 0 is still told.
            if (i < static_cast<Integer>(AList.size())) {
                AList[static_cast<size_t>(i)]->Notify();
            }
        }
    }

    void WndProc(TMessage &AMessage)
    {
        if (AMessage.Msg == WM_SYSCOLORCHANGE) {
            // The default processing runs even when a notifier raises.
            struct TPassOn
            {
                HWND Window;
                TMessage &Message;
                ~TPassOn()
                {
                    Message.Result
                        = DefWindowProc(Window, Message.Msg, Message.WParam, Message.LParam);
                }
            } passOn{FWindow, AMessage};
            // Reloading comes first so that handlers which repaint read the new colours.
            ReloadOffice11Colors();
            NotifyFromLast(FPrimary);
            NotifyFromLast(FOthers);
            return;
        }
        AMessage.Result = DefWindowProc(FWindow, AMessage.Msg, AMessage.WParam, AMessage.LParam);
    }

    HWND FWindow = nullptr;
    std::vector<TqcSystemPaletteChangedNotifier *> FPrimary;
    std::vector<TqcSystemPaletteChangedNotifier *> FOthers;
};

TqcSystemPaletteChangedListener *gListener = nullptr;

} // namespace

TqcSystemPaletteChangedNotifier::TqcSystemPaletteChangedNotifier(bool AIsPrimary)
    : FIsPrimary(AIsPrimary)
{
    if (gListener == nullptr) {
        gListener = new TqcSystemPaletteChangedListener;
    }
    ++gListener->RefCount;
    gListener->Add(this);
}

TqcSystemPaletteChangedNotifier::~TqcSystemPaletteChangedNotifier()
{
    // Removal must precede the count check, which may delete the listener and its lists.
    gListener->Remove(this);
    if (--gListener->RefCount == 0) {
        delete gListener;
        gListener = nullptr;
    }
}

void TqcSystemPaletteChangedNotifier::Notify()
{
    if (OnSystemPaletteChanged.Assigned()) {
        OnSystemPaletteChanged();
    }
}

HWND SystemPaletteListenerWindow()
{
    return gListener != nullptr ? gListener->Window() : nullptr;
}
