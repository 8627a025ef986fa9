#include "ui/bars/base/bar_window_interfaces.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Few bar windows live at once, and the list keeps the order they were made in.
std::vector<std::pair<const TCustomqxBarControl *, IqxBarWindow *>> &LiveBarControls()
{
    static std::vector<std::pair<const TCustomqxBarControl *, IqxBarWindow *>> list;
    return list;
}

// A window holds one control per shown link: many at once.
std::unordered_map<const TqxBarItemControl *, IqxBarItemControl *> &LiveItemControls()
{
    static std::unordered_map<const TqxBarItemControl *, IqxBarItemControl *> map;
    return map;
}

// Popup menus are few, made by forms and the manager's users.
std::unordered_map<const TqxBarPopupMenu *, IqxBarPopupMenu *> &LivePopupMenus()
{
    static std::unordered_map<const TqxBarPopupMenu *, IqxBarPopupMenu *> map;
    return map;
}

// The entry for a key; null for a null key or one that is not in the map.
template<typename TKey, typename TSide>
TSide *FindLive(const std::unordered_map<const TKey *, TSide *> &AMap, const TKey *AKey)
{
    if (AKey == nullptr) {
        return nullptr;
    }
    auto it = AMap.find(AKey);
    return it != AMap.end() ? it->second : nullptr;
}

auto FindLiveBarControl(const TCustomqxBarControl *ABarControl)
{
    auto &list = LiveBarControls();
    return std::find_if(list.begin(), list.end(), [ABarControl](const auto &AEntry) {
        return AEntry.first == ABarControl;
    });
}

} // namespace

void AddLiveBarControl(const TCustomqxBarControl *ABarControl, IqxBarWindow *AWindow)
{
    LiveBarControls().emplace_back(ABarControl, AWindow);
}

void RemoveLiveBarControl(const TCustomqxBarControl *ABarControl)
{
    std::erase_if(LiveBarControls(),
                  [ABarControl](const auto &AEntry) { return AEntry.first == ABarControl; });
}

bool IsBarControlAlive(const TCustomqxBarControl *ABarControl)
{
    return QueryBarWindow(ABarControl) != nullptr;
}

Integer LiveBarControlCount()
{
    return Integer(LiveBarControls().size());
}

IqxBarWindow *QueryBarWindow(const TCustomqxBarControl *ABarControl)
{
    if (ABarControl == nullptr) {
        return nullptr;
    }
    auto it = FindLiveBarControl(ABarControl);
    return it != LiveBarControls().end() ? it->second : nullptr;
}

void AddLiveItemControl(const TqxBarItemControl *AControl, IqxBarItemControl *AItemControl)
{
    LiveItemControls()[AControl] = AItemControl;
}

void RemoveLiveItemControl(const TqxBarItemControl *AControl)
{
    LiveItemControls().erase(AControl);
}

IqxBarItemControl *QueryItemControl(const TqxBarItemControl *AControl)
{
    return FindLive(LiveItemControls(), AControl);
}

void AddLivePopupMenu(const TqxBarPopupMenu *AMenu, IqxBarPopupMenu *APopupMenu)
{
    LivePopupMenus()[AMenu] = APopupMenu;
}

void RemoveLivePopupMenu(const TqxBarPopupMenu *AMenu)
{
    LivePopupMenus().erase(AMenu);
}

IqxBarPopupMenu *QueryPopupMenu(const TqxBarPopupMenu *AMenu)
{
    return FindLive(LivePopupMenus(), AMenu);
}
