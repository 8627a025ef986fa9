#pragma once

// The stored arrangement of a manager's bars: one INI-shaped format over the registry, an INI
// file (or a layout stream) and the in-memory snapshot of the designed layout that resets read.
// The manager's reading and writing live in bar_layout.cpp; this header holds the names of the
// format and the seam through which toolbars hand over their dock and float positions.

#include "platform/fw/classes.h"
#include "ui/bars/base/registry_paths.h"

#include <QString>

class TqxBar;
class TqxBarManager;
class TqxDockControl;
class TCustomIniFile;

/// The dock and float values a toolbar keeps in its section. Dock controls are named by their
/// stored component path ("" for the four main dock sites); resolving a path to a dock control
/// is FindDockControlByPath's.
struct TqxBarStoredPosition
{
    /// Docking styles as stored: none (floating) 0, left 1, top 2, right 3, bottom 4.
    static constexpr Integer DockedFloating = 0;
    static constexpr Integer DockedTopStyle = 2;

    QString DockControl;
    QString DockedDockControl;
    Integer DockedDockingStyle = DockedTopStyle;
    Integer DockedLeft = 0;
    Integer DockedTop = 0;
    /// A bar nobody placed yet sits at the top, as a designed toolbar does.
    Integer DockingStyle = DockedTopStyle;
    Integer FloatClientHeight = 0;
    Integer FloatClientWidth = 0;
    Integer FloatLeft = 0;
    Integer FloatTop = 0;
    bool OneOnRow = false;
    Integer Row = 0;

    bool operator==(const TqxBarStoredPosition &) const = default;
};

/// Reads a toolbar's position for the store and applies one read back from it.
class IqxBarPositionStore
{
public:
    virtual ~IqxBarPositionStore() = default;
    virtual TqxBarStoredPosition GetBarPosition(TqxBar *ABar) = 0;
    virtual void SetBarPosition(TqxBar *ABar, const TqxBarStoredPosition &APosition) = 0;
};

/// The store every manager uses: it reads a toolbar's real dock site, docking style, row, offsets
/// and float position, and applies a read one to the toolbar, so a saved layout brings the bars
/// back where the user left them. Named dock sites are stored by their component path and found
/// again by it.
class TqxBarDefaultPositionStore
    : public TObject
    , public IqxBarPositionStore
{
    FW_CLASS(TqxBarDefaultPositionStore, TObject)

public:
    TqxBarStoredPosition GetBarPosition(TqxBar *ABar) override;
    void SetBarPosition(TqxBar *ABar, const TqxBarStoredPosition &APosition) override;
};

/// What the layout-read and layout-write handlers are told: the store, whether it is the
/// registry, the base every name of the manager begins with and the delimiter between parts.
struct TqxBarIniFileEventData
{
    TCustomIniFile *IniFile = nullptr;
    bool IsRegistry = false;
    QString BaseSection;
    QString Delimiter;
};

/// The layout format's version, written to the main section.
constexpr Integer BarLayoutVersion = 45;

/// "\" between key names in the registry, "." between section parts in INI files.
QString GetLayoutNameDelimiter(bool ARegistry);
/// The component's name behind the names of its owners up to the form, when its owner is not
/// ARoot; empty for an unnamed component.
QString GetStoredComponentPath(TComponent *AComponent, TComponent *ARoot);
/// The dock site a stored path names: with a "." the part before it names a form of the
/// program and the rest a component inside it; without, a component of the manager's owner.
/// Null when nothing matches; raises EqxException when the component is not a dock site.
TqxDockControl *FindDockControlByPath(const QString &APath, TqxBarManager *AManager);
/// The bar is hidden only while its form's window is made again; it comes back with the new
/// window and is stored as shown.
bool IsBarHiddenForRecreation(const TqxBar *ABar);
