// The INI layout's group-control keys: which group uses a hosted control, whether it shows it,
// and which control (by name) it takes when the layout is read back.

#include "platform/fw/ini_files.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/tests/nav_bar_fixture.h"

namespace {

class IniLayoutControls : public navbar_test::NavBarFixture
{
protected:
    IniLayoutControls()
    {
        Mixer = AddGroupWithLinks(QStringLiteral("Mixer"), {"a"});
        Mixer->SetName(QStringLiteral("MixerGroup"));
        Mixer->SetUseControl(true);
        MixerControl = Mixer->Control();
        MixerControl->SetName(QStringLiteral("MixerPanel"));
        Levels = AddGroupWithLinks(QStringLiteral("Levels"), {"b"});
        Levels->SetName(QStringLiteral("LevelsGroup"));
        Levels->SetUseControl(true);
        LevelsControl = Levels->Control();
        LevelsControl->SetName(QStringLiteral("LevelsPanel"));
        Notes = AddGroupWithLinks(QStringLiteral("Notes"), {"c"});
        Notes->SetName(QStringLiteral("NotesGroup"));
    }
    QString Value(const char *ASection, const char *AKey)
    {
        return Ini.ReadString(
            QString::fromLatin1(ASection), QString::fromLatin1(AKey), QStringLiteral("<none>"));
    }
    /// Whether the form still owns a component of that name.
    bool Exists(const char *AName) const
    {
        return Form->FindComponent(QString::fromLatin1(AName)) != nullptr;
    }

    TMemIniFile Ini{QString()};
    TqxNavBarGroup *Mixer;
    TqxNavBarGroup *Levels;
    TqxNavBarGroup *Notes;
    TqxNavBarGroupControl *MixerControl;
    TqxNavBarGroupControl *LevelsControl;
};

TEST_F(IniLayoutControls, SavedKeysNameTheControlsAndReadBackRestoresThem)
{
    Levels->SetShowControl(false);
    Bar->SaveToIniFile(&Ini, false);
    const struct
    {
        const char *Section;
        const char *Key;
        const char *Expected;
    } cases[] = {{"Group0", "UseControl", "1"},
                 {"Group0", "ShowControl", "1"},
                 {"Group0", "ControlName", "MixerPanel"},
                 {"Group1", "UseControl", "1"},
                 {"Group1", "ShowControl", "0"},
                 {"Group1", "ControlName", "LevelsPanel"},
                 {"Group2", "UseControl", "0"},
                 {"Group2", "ShowControl", "0"},
                 {"Group2", "ControlName", "<none>"}};
    for (const auto &c : cases) {
        EXPECT_EQ(Value(c.Section, c.Key), QString::fromLatin1(c.Expected))
            << c.Section << "/" << c.Key;
    }
    // Changed after saving, then read back.
    Levels->SetShowControl(true);
    Mixer->SetUseControl(false);
    EXPECT_FALSE(Exists("MixerPanel"));
    Bar->LoadFromIniFile(&Ini, false);
    EXPECT_EQ(Levels->Control(), LevelsControl);
    EXPECT_TRUE(Levels->UseControl());
    EXPECT_FALSE(Levels->ShowControl());
    EXPECT_EQ(LevelsControl->Group(), Levels);
    // The freed control cannot come back: its group ends without one.
    EXPECT_FALSE(Mixer->UseControl());
    EXPECT_EQ(Mixer->Control(), nullptr);
    EXPECT_FALSE(Notes->UseControl());
}

TEST_F(IniLayoutControls, ControlsChangeGroupsByNameAndUnclaimedOnesAreFreedOrReturned)
{
    Bar->SaveToIniFile(&Ini, false);
    // The file swaps the two controls and gives the third group the mixer's as well.
    Ini.WriteString(
        QStringLiteral("Group0"), QStringLiteral("ControlName"), QStringLiteral("LevelsPanel"));
    Ini.WriteString(
        QStringLiteral("Group1"), QStringLiteral("ControlName"), QStringLiteral("MixerPanel"));
    Ini.WriteBool(QStringLiteral("Group2"), QStringLiteral("UseControl"), true);
    Ini.WriteString(
        QStringLiteral("Group2"), QStringLiteral("ControlName"), QStringLiteral("MixerPanel"));
    Bar->LoadFromIniFile(&Ini, false);
    EXPECT_EQ(Mixer->Control(), LevelsControl);
    EXPECT_EQ(Levels->Control(), MixerControl);
    EXPECT_EQ(MixerControl->Group(), Levels);
    // One control serves one group: the third group does not take the one already given.
    EXPECT_EQ(Notes->Control(), nullptr);
    EXPECT_FALSE(Notes->UseControl());
    EXPECT_EQ(MixerControl->Parent(), Bar);

    // A name that is no control of the form leaves the group without one; the control nobody
    // took goes back to a group that still uses one, else it is freed.
    Bar->SaveToIniFile(&Ini, false);
    Ini.WriteString(
        QStringLiteral("Group0"), QStringLiteral("ControlName"), QStringLiteral("Nothing"));
    Ini.WriteInteger(QStringLiteral("Layout"), QStringLiteral("GroupCount"), 1);
    Bar->LoadFromIniFile(&Ini, false);
    EXPECT_EQ(Mixer->Control(), nullptr);
    EXPECT_FALSE(Mixer->UseControl());
    EXPECT_FALSE(Exists("LevelsPanel"));
    // Levels was not in the file: it keeps its control.
    EXPECT_EQ(Levels->Control(), MixerControl);
    EXPECT_TRUE(Levels->UseControl());
}

} // namespace
