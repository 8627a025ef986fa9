// The favourites and the keyboard shortcuts on the real main window: the files a first run
// writes, the bar and key dispatch they fill, a favourite run by its key on the real editor, the
// "Edit Favorites..." link and the status bar's selection panels.

#include "app/dialogs/select_time_form.h"
#include "app/effects/effect_preview.h"
#include "app/main_form/effects_concern.h"
#include "app/main_form/favorites_concern.h"
#include "app/shortcuts/shortcut_form.h"
#include "app/tests/main_form_fixture.h"
#include "effects/favorites/favorite_files.h"
#include "effects/favorites/favorite_form.h"
#include "effects/favorites/favorite_kinds.h"
#include "effects/frame/effect_form.h"
#include "platform/fw/actions/key_dispatcher.h"
#include "platform/fw/application.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/stdctrls/pickers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "program/settings/global_vars.h"
#include "program/settings/settings_keys.h"
#include "program/settings/settings_store.h"
#include "program/shared/edition.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/graphics/components/hotkey_edit.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/model/nav_bar_model.h"
#include "ui/navbar/viewinfo/view_info.h"
#include "ui/navbar/views/nav_pane_view_info.h"
#include "vendor_audio/audio_editor.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

constexpr Integer Rate = 44100;

QStringList SectionNames(const QString &FileName)
{
    QFile file(FileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList names;
    const QRegularExpression section(QStringLiteral("^\\[(.*)\\]\\s*$"));
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (const QRegularExpressionMatch match = section.match(line); match.hasMatch()) {
            names << match.captured(1);
        }
    }
    return names;
}

/// The loudest left-channel value of the frames [First, First + Count).
float Peak(const TSampleArray &Samples, Integer First, Integer Count)
{
    float peak = 0;
    for (Integer frame = First; frame < First + Count; ++frame) {
        peak = std::max(peak, std::fabs(Samples[std::size_t(frame) * 2]));
    }
    return peak;
}

/// One second of stereo silence with a 10 ms burst of 1 kHz at its start, as an unchanged open
/// document with nothing selected.
void OpenBurst(TMainForm &Form)
{
    TSampleArray samples = TSampleArray::Zeros(std::size_t(Rate) * 2, 2, Rate);
    for (Integer frame = 0; frame < Rate / 100; ++frame) {
        const float value = 0.5f * std::sin(2.0f * 3.14159265f * 1000.0f * frame / Rate);
        samples[std::size_t(frame) * 2] = value;
        samples[std::size_t(frame) * 2 + 1] = value;
    }
    IAudioEditor2 &editor = Form.Editor();
    editor.NewDocument(Rate, 2);
    editor.InsertSamples(samples);
    Form.DocumentOpen = true;
    editor.GetPosition().SetSelectionStart(0);
    editor.GetPosition().SetSelectionEnd(0);
}

/// Types Text into a box by keys, over what it holds, as the user does after selecting it.
void TypeInto(TEdit *Box, const char *Text)
{
    Box->SetFocus();
    Box->SelectAll();
    for (const char *c = Text; *c != 0; ++c) {
        SimulateKeyPress(Box->Handle(), Word(*c));
    }
}

/// The point in the middle of a rectangle.
TPoint Middle(const TRect &R)
{
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

/// The bar laid out as its next paint would.
TqxNavBarViewInfo *Layout(TqxNavBar *Bar)
{
    Application->ProcessMessages();
    Bar->Painter()->CheckViewInfo();
    Bar->Painter()->CheckViewInfoBounds();
    return Bar->ViewInfo();
}

/// A left click at a point of a bar, as the window system delivers it; without Move no pointer
/// move comes before it (as when the bar has just come up under the pointer or taken the focus).
void ClickAt(TqxNavBar *Bar, TPoint P, bool Move = true)
{
    Application->ProcessMessages();
    if (Move) {
        ASSERT_TRUE(SimulateMouse(Bar->WindowHandle(), WM_MOUSEMOVE, P));
    }
    ASSERT_TRUE(SimulateMouse(Bar->WindowHandle(), WM_LBUTTONDOWN, P));
    ASSERT_TRUE(SimulateMouse(Bar->WindowHandle(), WM_LBUTTONUP, P));
    Application->ProcessMessages();
}

/// Clicks the button of a group at the foot of a navigation pane.
void ClickGroupButton(TqxNavBar *Bar, TqxNavBarGroup *Group)
{
    auto *pane = dynamic_cast<TqxNavBarNavigationPaneViewInfo *>(Layout(Bar));
    ASSERT_NE(pane, nullptr);
    for (Integer i = 0; i < pane->ButtonCount(); ++i) {
        if (pane->Button(i)->Group() == Group) {
            ClickAt(Bar, Middle(pane->Button(i)->Bounds));
            return;
        }
    }
    FAIL() << "the group has no button";
}

/// Clicks the caption of a link where the bar shows it.
void ClickLink(TqxNavBar *Bar, TqxNavBarItemLink *Link)
{
    TqxNavBarGroupViewInfo *group = Layout(Bar)->GetGroupViewInfoByGroup(Link->Group());
    ASSERT_NE(group, nullptr);
    TqxNavBarLinkViewInfo *link = group->GetLinkViewInfoByLink(Link);
    ASSERT_NE(link, nullptr);
    ClickAt(Bar, Middle(link->CaptionBounds), false);
}

/// A point in the middle height of a status bar that lies on the given panel.
TPoint PointOnPanel(TqxStatusBar *Bar, Integer Index)
{
    Application->ProcessMessages();
    const Integer y = Bar->Height() / 2;
    for (Integer x = 0; x < Bar->Width(); ++x) {
        if (Bar->GetPanelAt(x, y) == Bar->Panels()->GetItem(Index)) {
            return {x + 4, y};
        }
    }
    ADD_FAILURE() << "the panel is not on the bar";
    return {};
}

/// Cancels the next Count modal dialogs, noting for each whether it asked for a time.
void CancelDialogs(TScriptedModalDialogs &Dialogs, Integer Count, std::vector<bool> &TimeDialogs)
{
    for (Integer i = 0; i < Count; ++i) {
        Dialogs.Then([&TimeDialogs](TCustomForm &Dialog) {
            TimeDialogs.push_back(dynamic_cast<TSelectSpecifiedTimeForm *>(&Dialog) != nullptr);
            return mrCancel;
        });
    }
}

} // namespace

using FavoritesOnTheMainWindow = MainFormTest;

namespace {

/// Larger than a settings file can be; sparse, so it costs no room.
constexpr qint64 OversizedFileBytes = 64 * 1024 * 1024 + 1;

bool MakeOversizedFile(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadWrite) && file.resize(OversizedFileBytes);
}

} // namespace

TEST_F(FavoritesOnTheMainWindow, EditFavoritesOnTheCommandBarOpensTheEditorAndRunsNoFavourite)
{
    OpenTone(Rate);
    Form->SetBounds(0, 0, 1000, 900);
    Form->Show();
    TqxNavBar *commandBar = Form->qxNavBarQuick;
    ClickGroupButton(commandBar, commandBar->Groups()->Items(0));
    ASSERT_EQ(commandBar->GetActiveGroupIndex(), 0);
    TqxNavBarItemLink *edit = Form->qxNavBarF->Groups()->Items(1)->Link(0);
    ASSERT_EQ(edit->Item()->Caption(), QStringLiteral("Edit Favorites..."));

    std::vector<bool> editors;
    TScriptedModalDialogs dialogs;
    dialogs.Then([&](TCustomForm &Dialog) {
        editors.push_back(dynamic_cast<TFavoriteForm *>(&Dialog) != nullptr);
        return mrCancel;
    });
    const TSampleArray before = Form->Editor().GetSamples(Rate);
    ClickLink(Form->qxNavBarF, edit);
    EXPECT_EQ(editors, std::vector<bool>{true});
    EXPECT_TRUE(Boxes.Calls().empty());
    EXPECT_FALSE(Form->IsModified());
    const TSampleArray after = Form->Editor().GetSamples(Rate);
    ASSERT_EQ(after.Count(), before.Count());
    EXPECT_EQ(Peak(after, 0, Rate), Peak(before, 0, Rate));
}

TEST_F(FavoritesOnTheMainWindow, TheSelectionPanelsPopUpTheSelectMenuAndADoubleClickAsksForATime)
{
    Form->Show();
    auto *menu = dynamic_cast<TqxBarPopupMenu *>(
        Form->FindComponent(QStringLiteral("qxRibbonPopupMenuSelect")));
    ASSERT_NE(menu, nullptr);
    std::vector<Integer> shownLinks;
    menu->OnCloseUp = [&](TObject *) { shownLinks.push_back(menu->ItemLinks()->Count()); };
    std::vector<bool> timeDialogs;
    TScriptedModalDialogs dialogs;
    // One answer more than the four panels should ask for.
    CancelDialogs(dialogs, 5, timeDialogs);
    const struct
    {
        TqxStatusBar *Bar;
        Integer Panel;
    } panels[] = {
        {Form->qxStatusBar1, 2},
        {Form->qxStatusBar1, 3},
        {Form->qxStatusBar2, 1},
        {Form->qxStatusBar2, 2},
    };
    // A click that pops the menu up finds an Escape waiting that closes it again.
    const auto click = [&](TqxStatusBar *ABar, TPoint P, UINT APress, bool AMenu = true) {
        if (AMenu) {
            SimulateKeyPress(Form->Handle(), VK_ESCAPE, TInputDelivery::Post);
        }
        ASSERT_TRUE(SimulateMouse(ABar->Handle(), APress, P));
        ASSERT_TRUE(SimulateMouse(ABar->Handle(), WM_LBUTTONUP, P));
        Application->ProcessMessages();
    };
    // Without a document a double click asks for nothing.
    const TPoint first = PointOnPanel(Form->qxStatusBar1, 2);
    click(Form->qxStatusBar1, first, WM_LBUTTONDOWN);
    click(Form->qxStatusBar1, first, WM_LBUTTONDBLCLK);
    EXPECT_EQ(shownLinks, (std::vector<Integer>{4, 4}));
    EXPECT_TRUE(timeDialogs.empty());

    OpenTone(Rate);
    for (const auto &panel : panels) {
        SCOPED_TRACE(panel.Panel);
        shownLinks.clear();
        timeDialogs.clear();
        const TPoint point = PointOnPanel(panel.Bar, panel.Panel);
        click(panel.Bar, point, WM_LBUTTONDOWN);
        EXPECT_EQ(shownLinks, std::vector<Integer>{4});
        EXPECT_TRUE(timeDialogs.empty());
        click(panel.Bar, point, WM_LBUTTONDBLCLK);
        EXPECT_EQ(timeDialogs, std::vector<bool>{true});
    }
    // The other panels answer no click.
    shownLinks.clear();
    timeDialogs.clear();
    const TPoint modified = PointOnPanel(Form->qxStatusBar2, 0);
    click(Form->qxStatusBar2, modified, WM_LBUTTONDOWN, false);
    click(Form->qxStatusBar2, modified, WM_LBUTTONDBLCLK, false);
    EXPECT_TRUE(shownLinks.empty());
    EXPECT_TRUE(timeDialogs.empty());
}

// The menu a click pops up opens under the pointer, so the second press of a double click lands
// on the menu: it closes the menu and asks for a time, as a double click on the panel does. A
// press there after the double-click time is the menu's own.
TEST_F(FavoritesOnTheMainWindow, ASecondPressOnTheMenuTheClickOpenedIsTheDoubleClick)
{
    // The clock runs past the window's start, which shows no welcome window then.
    GlobalVars.ShowStartDialog = false;
    Form->Show();
    OpenTone(Rate);
    auto *menu = dynamic_cast<TqxBarPopupMenu *>(
        Form->FindComponent(QStringLiteral("qxRibbonPopupMenuSelect")));
    ASSERT_NE(menu, nullptr);
    TqxStatusBar *bar = Form->qxStatusBar2;
    const TPoint point = PointOnPanel(bar, 1);
    const TPoint screen = bar->ClientToScreen(point);
    DWORD delay = 0;
    // The press comes once the menu shows, after the delay.
    menu->OnPopup = [&](TObject *) {
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                Clock.Advance(delay);
                const HWND window = menu->GetBarControl()->WindowHandle();
                TPoint inMenu = screen;
                ScreenToClient(window, &inMenu);
                ASSERT_TRUE(SimulateMouse(window, WM_LBUTTONDOWN, inMenu));
                SimulateMouse(window, WM_LBUTTONUP, inMenu, 0, TInputDelivery::Post);
                // Closes the menu when the press was its own.
                SimulateKeyPress(Form->Handle(), VK_ESCAPE, TInputDelivery::Post);
            },
            Qt::QueuedConnection);
    };
    std::vector<bool> timeDialogs;
    TScriptedModalDialogs dialogs;
    CancelDialogs(dialogs, 2, timeDialogs);
    const struct
    {
        DWORD Delay;
        std::vector<bool> Asked;
    } cases[] = {{0, {true}}, {GetDoubleClickTime() + 1, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Delay);
        delay = c.Delay;
        timeDialogs.clear();
        ASSERT_TRUE(SimulateMouse(bar->Handle(), WM_LBUTTONDOWN, point));
        ASSERT_TRUE(SimulateMouse(bar->Handle(), WM_LBUTTONUP, point));
        Application->ProcessMessages();
        EXPECT_EQ(timeDialogs, c.Asked);
        EXPECT_FALSE(menu->IsShowing());
    }
}

TEST_F(FavoritesOnTheMainWindow, FirstRunWritesTheShortcutFileFromTheCommandTable)
{
    const QString file = ShortCutFileName();
    const QStringList names = SectionNames(file);
    ASSERT_EQ(names.size(), 109);
    EXPECT_EQ(names.front(), QStringLiteral("Action1"));
    EXPECT_EQ(names.back(), QStringLiteral("Action109"));

    const QStringList stored = ReadShortCutFile(file);
    ASSERT_EQ(stored.size(), 109);
    QStringList given;
    for (Integer i = 0; i < stored.size(); ++i) {
        if (!stored[i].isEmpty()) {
            given << Form->Action(i)->Name() + u'=' + stored[i];
        }
    }
    // The 30 designed keys, each in its command's row (the file's order), and no other.
    const std::pair<const char16_t *, const char *> defaults[] = {
        {u"ActionUndo", "Ctrl+Z"},
        {u"ActionCut", "Ctrl+X"},
        {u"ActionCopy", "Ctrl+C"},
        {u"ActionPaste", "Ctrl+V"},
        {u"ActionDelete", "Del"},
        {u"ActionSelectAll", "Ctrl+A"},
        {u"ActionSelectToStart", "Shift+Home"},
        {u"ActionSelectToEnd", "Shift+End"},
        {u"ActionSelectSpecifiedTime", "Ctrl+G"},
        {u"ActionNewFile", "Ctrl+N"},
        {u"ActionOpenFile", "Ctrl+O"},
        {u"ActionSaveFile", "Ctrl+S"},
        {u"ActionTrim", "Ctrl+T"},
        {u"ActionHelp", "F1"},
        {u"ActionTrimStart", "Ctrl+M"},
        {u"ActionTrimEnd", "Ctrl+E"},
        {u"ActionRecord", "F5"},
        {u"ActionPlay", "F9"},
        {u"ActionLoopPlay", "Shift+F9"},
        {u"ActionStop", "Esc"},
        {u"ActionStart", "Home"},
        {u"ActionRewind", "F7"},
        {u"ActionForword", "F8"},
        {u"ActionEnd", "End"},
        {u"ActionSetBookmark", "Ctrl+B"},
        {u"ActionOpenBookmarkList", "Shift+Ctrl+B"},
        {u"ActionAddRegion", "Ctrl+R"},
        {u"ActionOpenRegionList", "Shift+Ctrl+R"},
        {u"ActionShowCommandBar", "Shift+Ctrl+A"},
        {u"ActionPlayAndPause", "Space"},
    };
    QStringList expected;
    for (const auto &[command, key] : defaults) {
        expected << QString::fromUtf16(command) + u'=' + QString::fromLatin1(key);
        // The commands carry what the file says.
        EXPECT_EQ(ShortCutToText(Command(command)->ShortCut()), QString::fromLatin1(key))
            << QString::fromUtf16(command).toStdString();
    }
    EXPECT_EQ(given, expected);
    EXPECT_EQ(Command(u"ActionRedo")->ShortCut(), 0);
}

TEST_F(FavoritesOnTheMainWindow, TheBarListsTheDefaultsAndKeysReachCommandsFirst)
{
    TqxNavBarGroup *favorites = Form->qxNavBarF->Groups()->Items(0);
    ASSERT_EQ(favorites->LinkCount(), 12);
    EXPECT_EQ(favorites->Link(7)->Item()->Caption(), QStringLiteral("Many Echoes (Ctrl+3)"));
    ASSERT_EQ(Form->qxNavBarF->Groups()->Count(), 2);
    TqxNavBarGroup *edit = Form->qxNavBarF->Groups()->Items(1);
    EXPECT_EQ(edit->Caption(), QStringLiteral("Edit Favorites"));
    ASSERT_EQ(edit->LinkCount(), 1);
    EXPECT_EQ(edit->Link(0)->Item()->Caption(), QStringLiteral("Edit Favorites..."));

    TFavoritesConcern &concern = Form->Concern<TFavoritesConcern>();
    ASSERT_EQ(concern.Dispatcher().ActionListCount(), 2);
    EXPECT_EQ(concern.Dispatcher().ActionLists(0), Form->ActionList);
    EXPECT_EQ(concern.Dispatcher().ActionLists(1), concern.List().ActionListFavorite());

    // A rebuild replaces the items and keeps the lists' order.
    Form->BuildFavoritesList();
    EXPECT_EQ(favorites->LinkCount(), 12);
    EXPECT_EQ(Form->qxNavBarF->Items()->Count(), 13);
    ASSERT_EQ(concern.Dispatcher().ActionListCount(), 2);
    EXPECT_EQ(concern.Dispatcher().ActionLists(1), concern.List().ActionListFavorite());

    for (const char16_t *name :
         {u"qxBarButtonEditFavorites", u"qxBarButtonKeyboard", u"qxBarLargeButtonToolbarKey"}) {
        EXPECT_TRUE(Form->IsBound(name)) << QString::fromUtf16(name).toStdString();
    }
}

TEST_F(FavoritesOnTheMainWindow, AFavoritesFileTooLargeToReadIsReportedAndLeftAsItIs)
{
    const QString file = FavoriteFileName();
    ASSERT_TRUE(MakeOversizedFile(file));
    Form->BuildFavoritesList();
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Caption, ProgramTitle());
    EXPECT_TRUE(Boxes.Last().Text.contains(QStringLiteral("was not read")))
        << Boxes.Last().Text.toStdString();
    EXPECT_EQ(Form->qxNavBarF->Groups()->Items(0)->LinkCount(), 0);

    // Nothing writes the empty list over it: the defaults of a first run neither, nor the
    // editors, which say so instead of opening on a list they could not read.
    Form->WriteDefaultFavorites();
    Form->Concern<TFavoritesConcern>().OpenFavoritesEditor();
    Form->Concern<TFavoritesConcern>().OpenShortcutEditor();
    EXPECT_EQ(Boxes.Calls().size(), 3u);
    EXPECT_EQ(QFileInfo(file).size(), OversizedFileBytes);
    QFile::remove(file);
}

TEST_F(FavoritesOnTheMainWindow, AShortcutsFileTooLargeToReadIsReportedAndLeftAsItIs)
{
    const QString file = ShortCutFileName();
    ASSERT_TRUE(MakeOversizedFile(file));
    TAction *undo = Form->Action(TCommandId::Undo);
    undo->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+Z")));
    Form->ApplyShortcutFile();
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Caption, ProgramTitle());
    EXPECT_TRUE(Boxes.Last().Text.contains(QStringLiteral("was not read")))
        << Boxes.Last().Text.toStdString();
    EXPECT_TRUE(Boxes.Last().Text.contains(QStringLiteral("Shortcut.dat")));
    EXPECT_EQ(ShortCutToText(undo->ShortCut()), QStringLiteral("Ctrl+Z")); // its own key stays

    // Neither editor opens to write over it.
    Form->Concern<TFavoritesConcern>().OpenFavoritesEditor();
    Form->Concern<TFavoritesConcern>().OpenShortcutEditor();
    EXPECT_EQ(Boxes.Calls().size(), 3u);
    EXPECT_EQ(QFileInfo(file).size(), OversizedFileBytes);
    QFile::remove(file);
}

// Both bar buttons open the shortcut editor over the window; when its OK takes a favourite's key
// for a command, the favourites bar at once lists the favourite without it.
TEST_F(FavoritesOnTheMainWindow, TheShortcutEditorsOkRelistsTheFavouritesWithoutTheTakenKey)
{
    Form->SetBounds(40, 30, 1000, 900);
    Form->Show();
    TqxNavBarGroup *favorites = Form->qxNavBarF->Groups()->Items(0);
    const struct
    {
        const char16_t *Button;
        const char16_t *Command;
        Integer Favorite;
        const char *Key;
        const char *Before;
        const char *After;
    } cases[] = {
        {u"qxBarButtonKeyboard", u"ActionRedo", 0, "Ctrl+H", "Half Volume (Ctrl+H)", "Half Volume"},
        {u"qxBarLargeButtonToolbarKey",
         u"ActionPaste",
         1,
         "Ctrl+D",
         "Double Volume (Ctrl+D)",
         "Double Volume"},
    };
    for (const auto &c : cases) {
        const QString button = QString::fromUtf16(c.Button);
        SCOPED_TRACE(button.toStdString());
        ASSERT_EQ(favorites->Link(c.Favorite)->Item()->Caption(), QString::fromLatin1(c.Before));
        Integer row = -1;
        for (Integer i = 0; i < Form->ActionList->ActionCount(); ++i) {
            if (Form->ActionList->Actions(i) == Command(c.Command)) {
                row = i;
            }
        }
        ASSERT_GE(row, 0);

        TPoint centre{};
        TScriptedModalDialogs dialogs;
        dialogs.Then([&](TCustomForm &Dialog) {
            auto *editor = dynamic_cast<TFormShortCut *>(&Dialog);
            if (editor == nullptr) {
                ADD_FAILURE() << "not the shortcut editor";
                return mrCancel;
            }
            const TRect bounds = editor->BoundsRect();
            centre = {(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2};
            editor->ShortCutListView->SetSelected(editor->ShortCutListView->Items()->Item(row));
            Boxes.Answer(IDYES); // take the key from the favourite
            editor->HotKey->SetHotKey(TextToShortCut(QString::fromLatin1(c.Key)));
            editor->HotKeyChange(nullptr);
            editor->ButtonOKClick(nullptr);
            return editor->ModalResult();
        });
        UpdateActionLists();
        Form->BarItemNamed(c.Button)->Click();
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_EQ(Boxes.Last().Caption, QStringLiteral("Overwrite Shortcut key"));
        EXPECT_EQ(centre, Middle(Form->BoundsRect()));

        EXPECT_EQ(ShortCutToText(Command(c.Command)->ShortCut()), QString::fromLatin1(c.Key));
        ASSERT_EQ(favorites->LinkCount(), 12);
        EXPECT_EQ(favorites->Link(c.Favorite)->Item()->Caption(), QString::fromLatin1(c.After));
    }
}

TEST_F(FavoritesOnTheMainWindow, CtrlThreeEchoesTheWholeDocumentOnTheRealEditor)
{
    GlobalVars.OP_PlayAfterEdit = false;
    const Integer echoDelay = GlobalVars.DefEchoDelayTime;
    OpenBurst(*Form);
    IAudioEditor2 &editor = Form->Editor();
    const TSampleArray samples = editor.GetSamples(Rate);
    ASSERT_FALSE(Form->IsModified());

    EXPECT_TRUE(Form->IsShortCut(TextToShortCut(QStringLiteral("Ctrl+3"))));

    EXPECT_EQ(editor.GetPosition().GetSelectionStart(), 0);
    EXPECT_EQ(editor.GetPosition().GetSelectionEnd(), Rate) << "the whole document was selected";
    EXPECT_TRUE(Form->IsModified());
    EXPECT_EQ(GlobalVars.DefEchoDelayTime, echoDelay) << "the stored echo values stay";
    const TSampleArray echoed = editor.GetSamples(Rate);
    ASSERT_EQ(echoed.Count(), samples.Count());
    EXPECT_LT(Peak(echoed, Rate / 10, Rate / 3), 0.01f) << "quiet until the echo";
    EXPECT_GT(Peak(echoed, Rate / 2, Rate / 100), 0.05f) << "the echo 500 ms after the burst";
}

TEST_F(FavoritesOnTheMainWindow, AKeyOrClickWithoutADocumentOnlyTellsTheUser)
{
    EXPECT_TRUE(Form->IsShortCut(TextToShortCut(QStringLiteral("Ctrl+3"))));
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("You must choose a file to apply this effect."));
}

TEST_F(FavoritesOnTheMainWindow, AFavouriteRunsByAClickThroughTheCommandBar)
{
    const QString file = OpenTone(Rate);
    Form->Show();
    TqxNavBar *commandBar = Form->qxNavBarQuick;
    ASSERT_EQ(commandBar->Groups()->Count(), 2);
    TqxNavBarGroup *favorites = commandBar->Groups()->Items(0);
    EXPECT_EQ(favorites->Caption(), QStringLiteral("&Favorites"));
    EXPECT_EQ(commandBar->Groups()->Items(1)->Caption(), QStringLiteral("&Quick Edit"));
    // A first start shows the quick-edit bar; the favourites are one click away.
    EXPECT_EQ(commandBar->GetActiveGroupIndex(), 1);

    ClickGroupButton(commandBar, favorites);
    EXPECT_EQ(commandBar->GetActiveGroupIndex(), 0);
    EXPECT_EQ(GetCapture(), nullptr) << "the next click goes where the pointer is";

    // "Fade Out" (100 to 0) on the whole document: the end falls silent.
    TqxNavBarItemLink *fadeOut = Form->qxNavBarF->Groups()->Items(0)->Link(3);
    ASSERT_EQ(fadeOut->Item()->Caption(), QStringLiteral("Fade Out"));
    const TSampleArray before = Form->Editor().GetSamples(Rate);
    ClickLink(Form->qxNavBarF, fadeOut);
    EXPECT_TRUE(Boxes.Calls().empty());
    EXPECT_TRUE(Form->IsModified());
    const TSampleArray faded = Form->Editor().GetSamples(Rate);
    ASSERT_EQ(faded.Count(), before.Count());
    EXPECT_GT(Peak(faded, 0, Rate / 10), 0.2f);
    EXPECT_LT(Peak(faded, Rate - Rate / 100, Rate / 100), 0.02f);

    // The group shown last is the one the next start shows.
    TCloseAction action = caHide;
    Form->FormClose(nullptr, action);
    TMemIniFile settings(SettingsFileName());
    EXPECT_EQ(settings.ReadInteger(
                  QString::fromUtf16(SystemSection), QStringLiteral("BarQuickShowIndex"), -1),
              0);
}

TEST_F(FavoritesOnTheMainWindow, TheFavoritesMenuItemShowsTheFavourites)
{
    TqxBarItem *item = Form->BarItemNamed(u"qxBarButtonFavorites");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption(), QStringLiteral("&Favorites"));
    Form->RunCommand(u"ActionShowCommandBar"); // the user hid the command bar
    ASSERT_FALSE(Form->qxNavBarQuick->Visible());
    ASSERT_EQ(Form->qxNavBarQuick->GetActiveGroupIndex(), 1);
    UpdateActionLists();
    EXPECT_TRUE(item->GetEnabled());
    item->Click();
    EXPECT_TRUE(Form->qxNavBarQuick->Visible());
    EXPECT_TRUE(Command(u"ActionShowCommandBar")->Checked());
    EXPECT_EQ(Form->qxNavBarQuick->GetActiveGroupIndex(), 0);
    EXPECT_TRUE(Form->BarItemNamed(u"qxBarButtonAddFavorite")->GetEnabled());
}

// A favourite that shows its dialog: the dialog opens on the favourite's values with the main
// window's Preview; what the boxes hold at OK is stored, a playing preview stops, and the stored
// values are what the document gets. Cancel stores nothing and changes nothing.
TEST_F(FavoritesOnTheMainWindow, AFavouriteShowingItsDialogStoresWhatOkLeavesAndAppliesIt)
{
    GlobalVars.OP_PlayAfterEdit = false;
    std::vector<TFavorite> favorites = ReadFavoriteFile(FavoriteFileName());
    ASSERT_EQ(favorites.at(7).Name, QStringLiteral("Many Echoes")); // Ctrl+3, "500,50,70"
    favorites.at(7).ShowDialog = true;
    UpdateFavoriteFile(FavoriteFileName(), favorites);
    Form->BuildFavoritesList();
    OpenBurst(*Form);
    const TSampleArray original = Form->Editor().GetSamples(Rate);
    const Integer storedDelay = GlobalVars.DefEchoDelayTime;
    TEffectPreview &preview = EffectPreviewOf(*Form);

    TScriptedModalDialogs dialogs;
    std::vector<Integer> shown;
    dialogs.Then([&](TCustomForm &Dialog) {
        auto &dialog = dynamic_cast<TEffectForm &>(Dialog);
        shown = dialog.Values();
        TypeInto(dialog.Edit(0), "250");
        dialog.ButtonCancel()->Click();
        return dialog.ModalResult();
    });
    EXPECT_TRUE(Form->IsShortCut(TextToShortCut(QStringLiteral("Ctrl+3"))));
    EXPECT_EQ(dialogs.Shown(), std::vector<QString>{QStringLiteral("Echo")});
    EXPECT_EQ(shown, (std::vector<Integer>{500, 50, 70})) << "the favourite's, not the stored";
    EXPECT_EQ(GlobalVars.DefEchoDelayTime, storedDelay);
    EXPECT_FALSE(Form->IsModified());

    // New values typed, then OK: the typed values are stored, and they are what the document
    // gets (neither the favourite's nor those stored before).
    dialogs.Then([&](TCustomForm &Dialog) {
        auto &dialog = dynamic_cast<TEffectForm &>(Dialog);
        TypeInto(dialog.Edit(0), "250");
        TypeInto(dialog.Edit(2), "0");
        dialog.ButtonOK()->Click();
        return dialog.ModalResult();
    });
    EXPECT_TRUE(Form->IsShortCut(TextToShortCut(QStringLiteral("Ctrl+3"))));
    EXPECT_TRUE(Boxes.Calls().empty());
    EXPECT_EQ(GlobalVars.DefEchoDelayTime, 250);
    EXPECT_EQ(GlobalVars.DefEchoMixDepth, 50);
    EXPECT_EQ(GlobalVars.DefEchoFeedbackGain, 0);
    EXPECT_EQ(GlobalVars.PreviewOperationTypes, 5);
    EXPECT_TRUE(Form->IsModified());
    const TSampleArray echoed = Form->Editor().GetSamples(Rate);
    ASSERT_EQ(echoed.Count(), original.Count());
    EXPECT_GT(Peak(echoed, Rate / 4, Rate / 100), 0.05f) << "the echo 250 ms after the burst";
    EXPECT_LT(Peak(echoed, Rate / 5, Rate / 100), 0.01f) << "none where the stored values had it";
    EXPECT_LT(Peak(echoed, Rate / 2, Rate / 100), 0.01f) << "none where the favourite had it";

    // The dialog offers the main window's preview; OK while it plays ends it.
    bool previewStarted = false;
    dialogs.Then([&](TCustomForm &Dialog) {
        auto &dialog = dynamic_cast<TEffectForm &>(Dialog);
        if (dialog.ButtonPreview() != nullptr && dialog.ButtonPreview()->Visible()) {
            dialog.ButtonPreview()->Click();
            previewStarted = preview.PreviewPlaying();
        }
        dialog.ButtonOK()->Click();
        return dialog.ModalResult();
    });
    EXPECT_TRUE(Form->IsShortCut(TextToShortCut(QStringLiteral("Ctrl+3"))));
    EXPECT_TRUE(previewStarted);
    EXPECT_FALSE(preview.PreviewPlaying()) << "OK ends the preview";
    EXPECT_EQ(GlobalVars.DefEchoDelayTime, 500);
    // The favourite itself keeps its values.
    EXPECT_EQ(ReadFavoriteFile(FavoriteFileName()).at(7).Effect, QStringLiteral("500,50,70"));
}

// What the editor wrote is what the window runs once it closes with OK: the shortcuts are applied
// again (Undo gives up the key the new favourite took, which a command would otherwise keep and
// win) and the favourites bar is built anew in the file's order.
TEST_F(FavoritesOnTheMainWindow, TheEditorClosedWithOkReappliesTheKeysAndRebuildsTheBar)
{
    GlobalVars.OP_PlayAfterEdit = false;
    OpenTone(Rate);
    Form->SetBounds(0, 0, 1000, 900);
    Form->Show();
    TqxNavBarGroup *group = Form->qxNavBarF->Groups()->Items(0);
    ASSERT_EQ(group->LinkCount(), 12);
    const QString lastBefore = group->Link(11)->Item()->Caption();
    ASSERT_EQ(ShortCutToText(Command(u"ActionUndo")->ShortCut()), QStringLiteral("Ctrl+Z"));
    const float loudness = Peak(Form->Editor().GetSamples(Rate), 0, Rate);

    TScriptedModalDialogs dialogs;
    dialogs.Then([&](TCustomForm &Dialog) {
        auto &editor = dynamic_cast<TFavoriteForm &>(Dialog);
        editor.NewActionExecute(nullptr);
        editor.NameEdit->SetText(QStringLiteral("Louder"));
        editor.FunctionComboBox->SetItemIndex(
            FavoriteKindIndex(FindFavoriteKind(QStringLiteral("Amplify"))));
        editor.FunctionComboBoxChange(nullptr);
        editor.ParamerMemo->SetText(QStringLiteral("200"));
        Boxes.Answer(IDYES);
        editor.HotKey->SetHotKey(TextToShortCut(QStringLiteral("Ctrl+Z")));
        editor.HotKeyChange(nullptr);
        editor.SaveActionExecute(nullptr);
        editor.UpActionExecute(nullptr); // the new last one moves up one place
        editor.CloseButtonClick(nullptr);
        return editor.ModalResult();
    });
    TqxNavBar *commandBar = Form->qxNavBarQuick;
    ClickGroupButton(commandBar, commandBar->Groups()->Items(0));
    ClickLink(Form->qxNavBarF, Form->qxNavBarF->Groups()->Items(1)->Link(0));
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("The specified shortcut key is already used by the \"Undo\" "
                             "command. Do you want to overwrite it?"));

    ASSERT_EQ(group->LinkCount(), 13);
    EXPECT_EQ(group->Link(11)->Item()->Caption(), QStringLiteral("Louder (Ctrl+Z)"));
    EXPECT_EQ(group->Link(12)->Item()->Caption(), lastBefore);
    EXPECT_EQ(Command(u"ActionUndo")->ShortCut(), 0);

    // The key now runs the favourite: the document doubles in level.
    EXPECT_TRUE(Form->IsShortCut(TextToShortCut(QStringLiteral("Ctrl+Z"))));
    EXPECT_TRUE(Form->IsModified());
    EXPECT_NEAR(Peak(Form->Editor().GetSamples(Rate), 0, Rate), 2 * loudness, 0.01f);
}
