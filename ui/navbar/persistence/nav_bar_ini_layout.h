#pragma once

// The whole layout of a bar (view, style items, items, groups with their links, the bar's style
// assignments, active group, navigation-pane limit) in the sections "Layout", "Style<i>",
// "Item<i>" and "Group<i>" of any INI file. Writing first erases every section whose name
// contains one of those words; reading applies each value present through the objects' setters
// and leaves what the file does not mention as it is.

#include "platform/fw/ini_files.h"

class TqxNavBarBase;
class TqxNavBarGroup;

class TqxNavBarIniLayout
{
public:
    /// The most style items, items, groups or links of a group a file may declare; a file
    /// declaring more is refused before anything changes.
    static constexpr Integer MaxCount = 1 << 14;

    explicit TqxNavBarIniLayout(TqxNavBarBase *ABar)
        : FBar(ABar)
    {}

    void Save(TCustomIniFile *AIniFile, bool AWithStyles);
    /// Raises EqxException for a file that declares more objects than MaxCount.
    void Load(TCustomIniFile *AIniFile, bool AWithStyles);

private:
    void EraseLayoutSections(TCustomIniFile *AIniFile);
    void SaveStyles(TCustomIniFile *AIniFile);
    void SaveItems(TCustomIniFile *AIniFile, bool AWithStyles);
    void SaveGroups(TCustomIniFile *AIniFile, bool AWithStyles);
    void CheckCounts(TCustomIniFile *AIniFile);
    void LoadStyles(TCustomIniFile *AIniFile);
    void LoadItems(TCustomIniFile *AIniFile, bool AWithStyles);
    void LoadGroups(TCustomIniFile *AIniFile, bool AWithStyles);
    void LoadBarStyles(TCustomIniFile *AIniFile);
    /// "UseControl" and "ControlName": the group takes the named control of its owner, or ends
    /// without one.
    void
    LoadGroupControl(TCustomIniFile *AIniFile, const QString &ASection, TqxNavBarGroup *AGroup);
    bool UsesStyles(bool AWithStyles) const;

    TqxNavBarBase *FBar;
};
