#pragma once

// The stored arrangement of a manager's bars: one INI-shaped format over the registry, an INI
// file (or a layout stream) and the in-memory snapshot of the designed layout that resets read.
// The manager reads and writes it itself; toolbars hand over their dock and float positions
// through a position store, since only the dock sites above the bars know how a site is named
// in the store. The library's persistence installs that store when it starts; with none
// installed the manager has no layout store, and nothing is read or written.

#include "platform/fw/classes.h"

#include <QString>

class TqxBar;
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

/// The path made to begin and end with "\"; empty stays empty.
QString NormalizeRegistryPath(const QString &APath);
/// "\" between key names in the registry, "." between section parts in INI files.
QString GetLayoutNameDelimiter(bool ARegistry);

/// What the manager's layout needs from the floors above it.
class IqxBarManagerLayout
{
public:
    /// The store every manager's toolbars keep their positions through.
    virtual IqxBarPositionStore *PositionStore() = 0;

protected:
    virtual ~IqxBarManagerLayout() = default;
};

/// The installed layout side, or null before the library's persistence is installed.
IqxBarManagerLayout *BarManagerLayout();
/// Installs the layout side (null takes it away); the one installed before, or null.
IqxBarManagerLayout *SetBarManagerLayout(IqxBarManagerLayout *ALayout);
