/*
 * Sends visual-styles calls through one replaceable library object and keeps the process-wide
 * theme state that depends on it. The first question about themes, or the first notificator,
 * starts the manager, which reads whether themes are on and makes a hidden window. A
 * WM_THEMECHANGED arriving there closes the cached handles, reads the state again and then tells
 * the listeners. Exchanging the library ends the manager first; the next use starts it again.
 * Library, cache and listener list are shared without locking.
 */
#include "ui/common/graphics/themes.h"

#include "platform/win/messages.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window_core.h"
#include "ui/common/core/core_services.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

namespace {

/// The platform's stand-in, always present.
class TStandInLibrary : public IqxVisualStylesLibrary
{
public:
    bool Loaded() const override { return true; }
    // The leading :: matters in these overrides: without it the member of the same name would be
    // found first and would call itself.
    BOOL IsThemeActive() override { return ::IsThemeActive(); }
    HRESULT GetCurrentThemeName(QString *FileName, QString *ColorName, QString *SizeName) override
    {
        return ::GetCurrentThemeName(FileName, ColorName, SizeName);
    }
    HTHEME OpenThemeData(HWND Window, const QString &ClassList) override
    {
        return ::OpenThemeData(Window, ClassList);
    }
    HRESULT CloseThemeData(HTHEME Theme) override { return ::CloseThemeData(Theme); }
    HRESULT DrawThemeBackground(HTHEME Theme,
                                HDC DC,
                                Integer Part,
                                Integer State,
                                const TRect *R,
                                const TRect *Clip) override
    {
        return ::DrawThemeBackground(Theme, DC, Part, State, R, Clip);
    }
    HRESULT DrawThemeText(HTHEME Theme,
                          HDC DC,
                          Integer Part,
                          Integer State,
                          const QString &Text,
                          Integer Count,
                          DWORD Flags,
                          DWORD Flags2,
                          const TRect *R) override
    {
        return ::DrawThemeText(Theme, DC, Part, State, Text, Count, Flags, Flags2, R);
    }
    HRESULT GetThemeBackgroundContentRect(HTHEME Theme,
                                          HDC DC,
                                          Integer Part,
                                          Integer State,
                                          const TRect *Bounds,
                                          TRect *Content) override
    {
        return ::GetThemeBackgroundContentRect(Theme, DC, Part, State, Bounds, Content);
    }
    HRESULT GetThemePartSize(HTHEME Theme,
                             HDC DC,
                             Integer Part,
                             Integer State,
                             const TRect *R,
                             Integer SizeKind,
                             TSize *Size) override
    {
        return ::GetThemePartSize(Theme, DC, Part, State, R, SizeKind, Size);
    }
    HRESULT GetThemeBackgroundRegion(
        HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *R, HRGN *Region) override
    {
        return ::GetThemeBackgroundRegion(Theme, DC, Part, State, R, Region);
    }
    HRESULT DrawThemeEdge(HTHEME Theme,
                          HDC DC,
                          Integer Part,
                          Integer State,
                          const TRect *R,
                          UINT Edge,
                          UINT Flags,
                          TRect *Content) override
    {
        return ::DrawThemeEdge(Theme, DC, Part, State, R, Edge, Flags, Content);
    }
    BOOL IsThemeBackgroundPartiallyTransparent(HTHEME Theme, Integer Part, Integer State) override
    {
        return ::IsThemeBackgroundPartiallyTransparent(Theme, Part, State);
    }
    HRESULT GetThemeColor(
        HTHEME Theme, Integer Part, Integer State, Integer Property, COLORREF *Color) override
    {
        return ::GetThemeColor(Theme, Part, State, Property, Color);
    }
    HPAINTBUFFER BeginBufferedPaint(
        HDC Target, const TRect *R, DWORD Format, const void *Params, HDC *PaintDC) override
    {
        return ::BeginBufferedPaint(Target, R, Format, Params, PaintDC);
    }
    HRESULT EndBufferedPaint(HPAINTBUFFER Buffer, BOOL UpdateTarget) override
    {
        return ::EndBufferedPaint(Buffer, UpdateTarget);
    }
    HRESULT BufferedPaintSetAlpha(HPAINTBUFFER Buffer, const TRect *R, Byte Alpha) override
    {
        return ::BufferedPaintSetAlpha(Buffer, R, Alpha);
    }
};

TReplaceableService<IqxVisualStylesLibrary> &LibrarySlot()
{
    static TStandInLibrary standIn;
    static TReplaceableService<IqxVisualStylesLibrary> slot(standIn);
    return slot;
}

// One cache entry. The class list can outlive the handle: CloseAllThemeHandles clears only the
// handle, CloseThemeForType clears both.
struct TqxThemeData
{
    HTHEME Handle = nullptr;
    QString ClassList;
};

// Started can be true while Receiver is null and ListenersExist is false: that is a manager
// started without a library.
struct TThemeManager
{
    bool Started = false;
    // Read at the start and after each theme change; ThemeActive returns this copy and does not
    // ask the library again.
    bool Active = false;
    std::array<TqxThemeData, ThemedObjectTypeCount> Cache{};
    HWND Receiver = nullptr;
    bool ListenersExist = false;
    // Not owned: notificators add themselves when made and remove themselves when destroyed.
    std::vector<TqxThemeChangedNotificator *> Listeners;

    ~TThemeManager()
    {
        // At the end of the process the window layer may be gone with the application.
        if (Receiver != nullptr && QCoreApplication::instance() != nullptr) {
            DeallocateHWnd(Receiver);
        }
    }
};

TThemeManager &Manager()
{
    static TThemeManager manager;
    return manager;
}

void ReceiverProc(TMessage &Message);

// Works once until EndManager resets Started. Without a library the manager still counts as
// started, and the library is not looked for again before EndManager has run.
void StartManager()
{
    TThemeManager &m = Manager();
    if (m.Started) {
        return;
    }
    m.Started = true;
    if (UxThemeLibraryLoaded()) {
        m.Active = UxIsThemeActive() != 0;
        m.Receiver = AllocateHWnd(&ReceiverProc);
        m.ListenersExist = true;
    }
}

// Has to run while the library that opened the handles is still installed, since they are closed
// through the current one.
void EndManager()
{
    TThemeManager &m = Manager();
    if (!m.Started) {
        return;
    }
    if (UxThemeLibraryLoaded()) {
        if (m.Receiver != nullptr) {
            DeallocateHWnd(m.Receiver);
            m.Receiver = nullptr;
        }
        m.Active = false;
        CloseAllThemeHandles();
        m.Listeners.clear();
        m.ListenersExist = false;
    }
    // Drops the remembered class lists as well, which CloseAllThemeHandles leaves in place, so the
    // next library begins with the default names.
    for (TqxThemeData &d : m.Cache) {
        d = TqxThemeData{};
    }
    m.Started = false;
}

// The order counts: handles of the old theme are closed first, and Active is read again before the
// listeners run, so a listener that opens a theme gets a new handle and the current answer.
void ThemeChanged(TMessage &Message, HWND Window)
{
    TThemeManager &m = Manager();
    CloseAllThemeHandles();
    DefWindowProc(Window, Message.Msg, Message.WParam, Message.LParam);
    m.Active = UxIsThemeActive() != 0;
    Message.Result = 0;
    // A listener may end another (or itself) while it is told: tell only those still listed.
    const std::vector<TqxThemeChangedNotificator *> listeners = m.Listeners;
    for (TqxThemeChangedNotificator *listener : listeners) {
        // A listener no longer listed may already be destroyed. Its pointer is only compared, and
        // the && keeps it from being followed.
        if (std::find(m.Listeners.begin(), m.Listeners.end(), listener) != m.Listeners.end()
            && listener->OnThemeChanged.Assigned()) {
            listener->OnThemeChanged();
        }
    }
}

void ReceiverProc(TMessage &Message)
{
    HWND window = Manager().Receiver;
    if (Message.Msg != WM_THEMECHANGED) {
        Message.Result = DefWindowProc(window, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    // An exception from a listener is handed over here instead of leaving the window procedure.
    // The handles, Active and the result are already settled by then, but the listeners after the
    // one that threw are not told of this change.
    try {
        ThemeChanged(Message, window);
    } catch (...) {
        HandleDispatchException(std::current_exception());
    }
}

// Indexed by TqxThemedObjectType, so the order must follow the enum: totComboBox is 2 and gives
// ComboBox. A new type needs an entry here, in the enum and in ThemedObjectTypeCount; a forgotten
// name would still compile and leave a null pointer.
const char16_t *const ClassNames[ThemedObjectTypeCount]
    = {u"Button",   u"Clock",    u"ComboBox",   u"Edit",     u"ExplorerBar",
       u"Header",   u"ListBox",  u"ListView",   u"Menu",     u"Page",
       u"Progress", u"Rebar",    u"ScrollBar",  u"Spin",     u"StartPanel",
       u"Status",   u"Tab",      u"TaskBand",   u"TaskBar",  u"ToolBar",
       u"ToolTip",  u"TrackBar", u"TrayNotify", u"TreeView", u"Window"};

// Guards the table and cache lookups against values cast from other integers: 0 to 24 pass, -1 and
// 25 do not.
bool ValidType(Integer AType)
{
    return AType >= 0 && AType < ThemedObjectTypeCount;
}

} // namespace

IqxVisualStylesLibrary &VisualStylesLibrary()
{
    return LibrarySlot().Get();
}

IqxVisualStylesLibrary *SetVisualStylesLibrary(IqxVisualStylesLibrary *ALibrary)
{
    // Comes before the exchange, so that open handles go back to the library that issued them.
    EndManager();
    return LibrarySlot().Set(ALibrary);
}

bool UxThemeLibraryLoaded()
{
    return VisualStylesLibrary().Loaded();
}

HTHEME UxOpenThemeData(HWND Window, const QString &ClassList)
{
    return VisualStylesLibrary().OpenThemeData(Window, ClassList);
}

HRESULT UxCloseThemeData(HTHEME Theme)
{
    return VisualStylesLibrary().CloseThemeData(Theme);
}

HRESULT UxDrawThemeBackground(
    HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *R, const TRect *Clip)
{
    return VisualStylesLibrary().DrawThemeBackground(Theme, DC, Part, State, R, Clip);
}

HRESULT UxDrawThemeBackgroundRect(
    HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *R, const TRect *Clip)
{
    return UxDrawThemeBackground(Theme, DC, Part, State, R, Clip);
}

HRESULT UxDrawThemeTextW(HTHEME Theme,
                         HDC DC,
                         Integer Part,
                         Integer State,
                         const QString &Text,
                         Integer Count,
                         DWORD Flags,
                         DWORD Flags2,
                         const TRect *R)
{
    return VisualStylesLibrary().DrawThemeText(
        Theme, DC, Part, State, Text, Count, Flags, Flags2, R);
}

HRESULT UxDrawThemeTextA(HTHEME Theme,
                         HDC DC,
                         Integer Part,
                         Integer State,
                         const QByteArray &Text,
                         Integer Count,
                         DWORD Flags,
                         DWORD Flags2,
                         const TRect *R)
{
    // The bytes are read in the system's local 8-bit encoding; from here on the text takes the
    // wide path.
    return UxDrawThemeTextW(
        Theme, DC, Part, State, QString::fromLocal8Bit(Text), Count, Flags, Flags2, R);
}

HRESULT UxGetThemeBackgroundContentRect(
    HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *Bounds, TRect *Content)
{
    return VisualStylesLibrary().GetThemeBackgroundContentRect(
        Theme, DC, Part, State, Bounds, Content);
}

HRESULT UxGetThemePartSize(HTHEME Theme,
                           HDC DC,
                           Integer Part,
                           Integer State,
                           const TRect *R,
                           Integer SizeKind,
                           TSize *Size)
{
    return VisualStylesLibrary().GetThemePartSize(Theme, DC, Part, State, R, SizeKind, Size);
}

HRESULT UxGetThemePartSizeNoRect(
    HTHEME Theme, HDC DC, Integer Part, Integer State, Integer SizeKind, TSize *Size)
{
    return UxGetThemePartSize(Theme, DC, Part, State, nullptr, SizeKind, Size);
}

HRESULT UxGetThemeBackgroundRegion(
    HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *R, HRGN *Region)
{
    return VisualStylesLibrary().GetThemeBackgroundRegion(Theme, DC, Part, State, R, Region);
}

HRESULT UxDrawThemeEdge(HTHEME Theme,
                        HDC DC,
                        Integer Part,
                        Integer State,
                        const TRect *R,
                        UINT Edge,
                        UINT Flags,
                        TRect *Content)
{
    return VisualStylesLibrary().DrawThemeEdge(Theme, DC, Part, State, R, Edge, Flags, Content);
}

BOOL UxIsThemeBackgroundPartiallyTransparent(HTHEME Theme, Integer Part, Integer State)
{
    return VisualStylesLibrary().IsThemeBackgroundPartiallyTransparent(Theme, Part, State);
}

HRESULT
UxGetThemeColor(HTHEME Theme, Integer Part, Integer State, Integer Property, COLORREF *Color)
{
    return VisualStylesLibrary().GetThemeColor(Theme, Part, State, Property, Color);
}

// A library that is not loaded is not asked and counts as themes off. The drawing wrappers make no
// such check, so their callers must ask first.
BOOL UxIsThemeActive()
{
    return UxThemeLibraryLoaded() ? VisualStylesLibrary().IsThemeActive() : 0;
}

HRESULT UxGetCurrentThemeName(QString *FileName, QString *ColorName, QString *SizeName)
{
    return VisualStylesLibrary().GetCurrentThemeName(FileName, ColorName, SizeName);
}

HPAINTBUFFER
UxBeginBufferedPaint(HDC Target, const TRect *R, DWORD Format, const void *Params, HDC *PaintDC)
{
    return VisualStylesLibrary().BeginBufferedPaint(Target, R, Format, Params, PaintDC);
}

HRESULT UxEndBufferedPaint(HPAINTBUFFER Buffer, BOOL UpdateTarget)
{
    return VisualStylesLibrary().EndBufferedPaint(Buffer, UpdateTarget);
}

HRESULT UxBufferedPaintSetAlpha(HPAINTBUFFER Buffer, const TRect *R, Byte Alpha)
{
    return VisualStylesLibrary().BufferedPaintSetAlpha(Buffer, R, Alpha);
}

// --- theme manager ---

QString ThemedObjectClassName(TqxThemedObjectType AType)
{
    return ValidType(AType) ? QString::fromUtf16(ClassNames[AType]) : QString();
}

bool ThemeActive()
{
    StartManager();
    return Manager().Active;
}

// Opening is the test: each type in the mask goes through OpenThemeForType, and handles opened
// this way stay cached for later drawing. A mask of 5 has bits 0 and 2, so totButton and
// totComboBox must both open. The first failure ends the loop, and bits from 25 up are not looked
// at.
bool CanUseVisualStyles(TqxThemedObjectTypes ATypes)
{
    // With a mask of 0 only this test counts. OpenThemeForType passes 0 for that reason; otherwise
    // the two functions would call each other without end.
    if (!ThemeActive() || !UxThemeLibraryLoaded()) {
        return false;
    }
    for (Integer type = 0; type < ThemedObjectTypeCount; ++type) {
        if ((ATypes & (Cardinal{1} << type)) != 0
            && OpenThemeForType(TqxThemedObjectType(type)) == nullptr) {
            return false;
        }
    }
    return true;
}

bool CanUseVisualStyleOf(TqxThemedObjectType AType)
{
    return CanUseVisualStyles(0) && OpenThemeForType(AType) != nullptr;
}

// Keeps at most one open handle per type. The cache owns it: it stops being valid when the type is
// opened with another class list, when it is closed or when the theme changes, so callers should
// ask again for each drawing instead of storing it.
HTHEME OpenThemeForType(TqxThemedObjectType AType, const QString &AClassList)
{
    if (!ValidType(AType) || !CanUseVisualStyles(0)) {
        return nullptr;
    }
    TqxThemeData &data = Manager().Cache[std::size_t(AType)];
    if (data.Handle != nullptr) {
        // Case is ignored, so Button and BUTTON share one handle. A null list accepts whatever is
        // open.
        if (AClassList.isNull() || AClassList.toUpper() == data.ClassList.toUpper()) {
            return data.Handle;
        }
        // Without this the old handle would be overwritten below and never closed.
        CloseThemeForType(AType);
    }
    QString classList = AClassList;
    if (classList.isNull()) {
        // A list without a handle is what a theme change leaves behind; using it reopens the type
        // with the same list as before.
        classList = !data.ClassList.isEmpty() ? data.ClassList : ThemedObjectClassName(AType);
    }
    HTHEME handle = UxOpenThemeData(nullptr, classList);
    if (handle != nullptr) {
        data.Handle = handle;
        data.ClassList = classList;
    } else {
        // Forgetting the list after a failure makes the next call without a list try the default
        // name.
        data.ClassList.clear();
    }
    return handle;
}

HRESULT CloseThemeForType(TqxThemedObjectType AType)
{
    if (!ValidType(AType) || !CanUseVisualStyles(0)) {
        return 1;
    }
    TqxThemeData &data = Manager().Cache[std::size_t(AType)];
    if (data.Handle == nullptr) {
        return 0;
    }
    // The entry is emptied first, so the cache no longer offers this handle whatever the library
    // answers.
    HTHEME handle = data.Handle;
    data.Handle = nullptr;
    data.ClassList.clear();
    return UxCloseThemeData(handle);
}

// Does not ask whether styles are active, because EndManager has already set Active to false when
// it calls this. The class lists stay for the next open.
void CloseAllThemeHandles()
{
    for (TqxThemeData &data : Manager().Cache) {
        if (data.Handle != nullptr) {
            UxCloseThemeData(data.Handle);
            data.Handle = nullptr;
        }
    }
}

// Only reads the cache: empty for a type not opened yet, still filled after a theme change has
// closed the handle.
QString ThemeClassListOf(TqxThemedObjectType AType)
{
    return ValidType(AType) ? Manager().Cache[std::size_t(AType)].ClassList : QString();
}

HWND ThemeChangeReceiverWindow()
{
    StartManager();
    return Manager().Receiver;
}

// Without a loaded library the object stays unlisted. Appending keeps the order of creation, and
// the handler may be assigned later, since ThemeChanged looks at it only when a change comes.
TqxThemeChangedNotificator::TqxThemeChangedNotificator()
{
    if (UxThemeLibraryLoaded()) {
        StartManager();
        if (Manager().ListenersExist) {
            Manager().Listeners.push_back(this);
        }
    }
}

TqxThemeChangedNotificator::~TqxThemeChangedNotificator()
{
    // Does nothing if the object is not listed, as when there was no library or EndManager has
    // cleared the list.
    std::erase(Manager().Listeners, this);
}

Integer ThemeChangedListenerCount()
{
    return static_cast<Integer>(Manager().Listeners.size());
}
