// The main window's bar manager: the main menu, the large buttons, the transport and zoom
// toolbars, the waveform's popup menu and the recent files, built from tables of the commands
// each shows ("-" begins a group). Buttons without an action are named for the concern that
// binds them.

#include "app/main_form/bar_buttons.h"
#include "app/main_form/command_images.h"
#include "app/main_form/command_table.h"
#include "app/main_form/main_form.h"
#include "platform/fw/actions/actions.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/button_items.h"
#include "ui/bars/items/sub_items.h"
#include "ui/bars/links/item_links.h"
#include "ui/bars/recent/recent_files_item.h"
#include "ui/bars/toolbars/bar.h"
#include "ui/bars/windows/button_controls.h"
#include "ui/bars/windows/popup_menu.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

using TEntries = std::initializer_list<const char16_t *>;

struct TMenuDesign
{
    const char16_t *Name;
    const char16_t *Caption;
    TEntries Entries;
};

// A name beginning "Action" is a command; "qxBar..." a button or sub-menu made below; "-" a
// group line before the next entry.
const TMenuDesign MenuDesigns[] = {
    {u"qxBarSubItemFile",
     u"&File",
     {u"ActionNewFile",
      u"ActionOpenFile",
      u"ActionLoadCD",
      u"-",
      u"ActionSaveFile",
      u"ActionSaveAs",
      u"ActionSaveSelect",
      u"ActionCloseFile",
      u"-",
      u"ActionConvertSampleRate",
      u"ActionEditID3",
      u"-",
      u"qxBarMRUFiles",
      u"-",
      u"ActionExit"}},
    {u"qxBarSubItemEdit",
     u"&Edit",
     {u"ActionUndo",
      u"ActionRedo",
      u"-",
      u"ActionCut",
      u"ActionCopy",
      u"ActionCopyToNew",
      u"ActionPaste",
      u"ActionPasteMix",
      u"ActionMixFile",
      u"ActionDelete",
      u"-",
      u"ActionTrim",
      u"ActionTrimStart",
      u"ActionTrimEnd",
      u"ActionSilenceSelect",
      u"ActionRepeatLoop",
      u"-",
      u"qxBarSubItemInsertSilence",
      u"qxBarSubItemInsertFile",
      u"-",
      u"ActionSelectAll",
      u"ActionSelectToStart",
      u"ActionSelectToEnd",
      u"ActionSelectSpecifiedTime",
      u"-",
      u"ActionSetBookmark",
      u"ActionOpenBookmarkList",
      u"ActionAddRegion",
      u"ActionOpenRegionList"}},
    {u"qxBarSubItemView",
     u"&View",
     {u"ActionWelcomeWindow",
      u"-",
      u"ActionShowCommandBar",
      u"ActionBarOntheLeft",
      u"ActionBarOntheRight",
      u"-",
      u"ActionWaveformMode",
      u"ActionSpectralMode",
      u"-",
      u"qxBarSubItemHorizontal",
      u"qxBarSubItemVertical",
      u"-",
      u"ActionZoomIn",
      u"ActionZoomOut",
      u"ActionZoomToSelection",
      u"ActionZoomFull",
      u"ActionZoomToLeft",
      u"ActionZoomToRight",
      u"ActionVerticalZoomIn",
      u"ActionVerticalZoomOut",
      u"-",
      u"ActionStatusBar",
      u"ActionBottomBar",
      u"ActionTopTransportBar",
      u"ActionTopZoomBar"}},
    {u"qxBarSubItemControl",
     u"&Control",
     {u"ActionPlay",
      u"ActionPlayToEnd",
      u"ActionLoopPlay",
      u"ActionPause",
      u"ActionStop",
      u"-",
      u"ActionStart",
      u"ActionRewind",
      u"ActionForword",
      u"ActionEnd",
      u"-",
      u"ActionRecord"}},
    {u"qxBarSubItemEffects",
     u"Effe&cts",
     {u"ActionAmplify",
      u"ActionNormalize",
      u"ActionDynamicRangeCompressor",
      u"-",
      u"ActionFadeIn",
      u"ActionFadeOut",
      u"ActionFadeOutAndTrim",
      u"ActionCrossFade",
      u"ActionEnvelope",
      u"-",
      u"ActionEcho",
      u"ActionReverb",
      u"ActionPhaser",
      u"ActionFlanger",
      u"ActionChorus",
      u"qxBarButtonVibrato",
      u"-",
      u"ActionEqualizer",
      u"ActionHighPass",
      u"qxBarButtonLowPass",
      u"qxBarButtonBandPass",
      u"qxBarButtonNotchFilter",
      u"qxBarButtonLowShelf",
      u"qxBarButtonHighShelf",
      u"qxBarButtonPeakEQ",
      u"-",
      u"ActionNoiseReduction",
      u"qxBarButtonCassetteNoiseReduction",
      u"qxBarButtonVoiceBreathNoiseReduction",
      u"-",
      u"ActionSpeedChange",
      u"ActionPitchChange",
      u"ActionMixStereo",
      u"ActionReverse",
      u"qxBarButtonInvert"}},
    {u"qxBarSubItemTools",
     u"&Tools",
     {u"ActionBatch",
      u"ActionFrequencyAnalysis",
      u"ActionTextToSpeech",
      u"-",
      u"ActionFileMerger",
      u"ActionWmaInformation",
      u"ActionAudioCDBurner",
      u"ActionAudioCDRipper",
      u"ActionDiscEraser",
      u"-",
      u"ActionWindowsMixer",
      u"-",
      u"qxBarButtonKeyboard",
      u"ActionOptions"}},
    {u"qxBarSubItemFavorites",
     u"F&avorites",
     {u"qxBarButtonFavorites", u"qxBarButtonAddFavorite", u"qxBarButtonEditFavorites"}},
    {u"qxBarSubItemHelp",
     u"&Help",
     {u"ActionHelp",
      u"-",
      u"qxBarButtonFAQ1",
      u"qxBarButtonFAQ2",
      u"qxBarButtonFAQ3",
      u"qxBarButtonFAQ4",
      u"qxBarButtonFAQ5",
      u"qxBarButtonFAQ6",
      u"-",
      u"ActionProductPage",
      u"ActionTechnicalSupport",
      u"ActionCompanyHomepage",
      u"-",
      u"ActionAbout"}},
};

// Sub-menus inside the menus.
const TMenuDesign SubMenuDesigns[] = {
    {u"qxBarSubItemInsertSilence",
     u"Insert &Silence",
     {u"ActionInsertSilenceBegin", u"ActionInsertSilenceCurrent", u"ActionInsertSilenceEnd"}},
    {u"qxBarSubItemInsertFile",
     u"Insert &File",
     {u"ActionInsertFileBegin", u"ActionInsertFileCurrent", u"ActionInsertFileEnd"}},
    {u"qxBarSubItemHorizontal",
     u"&Horizontal Scale",
     {u"ActionHorizontalFormatDecimcal",
      u"ActionHorizontalFormatSample",
      u"-",
      u"ActionHorizontalFormatVisible"}},
    {u"qxBarSubItemVertical",
     u"V&ertical Scale",
     {u"ActionVerticalFormatSample",
      u"ActionVerticalFormatNormalized",
      u"ActionVerticalFormatDecibel",
      u"-",
      u"ActionVerticalFormatVisiable"}},
};

struct TDropDownDesign
{
    /// A button of the bar-button table, or a large button made with the caption.
    const char16_t *Name;
    const char16_t *Caption;
    TqxBarButtonStyle Style;
    TEntries Entries;
};

// The buttons whose arrow drops a menu down. The selection button runs Select Specified Time;
// the effect button's own part opens its menu too.
const TDropDownDesign DropDownDesigns[] = {
    {u"qxBarButtonSelect",
     u"&Select",
     bsDropDown,
     {u"ActionSelectAll",
      u"ActionSelectToStart",
      u"ActionSelectToEnd",
      u"ActionSelectSpecifiedTime"}},
    {u"qxBarButtonEffect", u"&Effect", bsDropDown, MenuDesigns[4].Entries},
    {u"qxBarButtonQuickBar",
     nullptr,
     bsCheckedDropDown,
     {u"qxBarButtonShowCommandBar", u"-", u"qxBarButtonBarOntheLeft", u"qxBarButtonBarOntheRight"}},
    {u"qxBarButtonHorizontalScale", nullptr, bsCheckedDropDown, SubMenuDesigns[2].Entries},
    {u"qxBarButtonVerticalScale", nullptr, bsCheckedDropDown, SubMenuDesigns[3].Entries},
};

// The large buttons; the five tools exist only in the larger edition's layout.
const TEntries LargeButtons = {u"ActionNewFile",
                               u"ActionOpenFile",
                               u"ActionSaveFile",
                               u"ActionRecord",
                               u"ActionLoadCD",
                               u"qxBarButtonSelect",
                               u"qxBarButtonEffect",
                               u"ActionBatch",
                               u"ActionFrequencyAnalysis",
                               u"ActionTextToSpeech",
                               u"ActionFileMerger",
                               u"ActionWmaInformation",
                               u"ActionAudioCDBurner",
                               u"ActionAudioCDRipper",
                               u"ActionDiscEraser",
                               u"qxBarLargeButtonToolbarKey"};

const TEntries TransportButtons = {u"ActionPlay",
                                   u"ActionPlayToEnd",
                                   u"ActionLoopPlay",
                                   u"ActionPause",
                                   u"ActionStop",
                                   u"-",
                                   u"ActionStart",
                                   u"ActionRewind",
                                   u"ActionForword",
                                   u"ActionEnd",
                                   u"-",
                                   u"ActionRecord"};

const TEntries ZoomButtons = {u"ActionZoomIn",
                              u"ActionZoomOut",
                              u"ActionZoomToSelection",
                              u"ActionZoomFull",
                              u"ActionZoomToLeft",
                              u"ActionZoomToRight",
                              u"ActionVerticalZoomIn",
                              u"ActionVerticalZoomOut",
                              u"-",
                              u"qxBarButtonHorizontalScale",
                              u"qxBarButtonVerticalScale",
                              u"-",
                              u"qxBarButtonLeftChannel",
                              u"qxBarButtonRightChannel",
                              u"qxBarButtonBothChannels",
                              u"-",
                              u"qxBarButtonQuickBar"};

const TEntries PopupEntries = {u"ActionPlay",
                               u"ActionStop",
                               u"-",
                               u"ActionCut",
                               u"ActionCopy",
                               u"ActionPaste",
                               u"ActionDelete",
                               u"-",
                               u"ActionSelectAll",
                               u"ActionTrim",
                               u"-",
                               u"ActionZoomIn",
                               u"ActionZoomOut",
                               u"ActionZoomToSelection",
                               u"ActionZoomFull",
                               u"-",
                               u"ActionSetBookmark",
                               u"ActionAddRegion"};

} // namespace

namespace {

/// The item that shows an entry: the action's button (made once per action), or the named item.
class TBarItems
{
public:
    explicit TBarItems(TMainForm &Form)
        : FForm(Form)
    {}

    TqxBarItem *Entry(QStringView Name, bool Large)
    {
        if (Name.startsWith(u"Action")) {
            return ActionButton(Name, Large);
        }
        return FForm.BarItemNamed(Name);
    }

    void AddEntries(TqxBarItemLinks *Links, const TEntries &Entries, bool Large)
    {
        bool group = false;
        for (const char16_t *entry : Entries) {
            const QStringView name(entry);
            if (name == u"-") {
                group = true;
                continue;
            }
            if (TqxBarItem *item = Entry(name, Large)) {
                Links->AddItem(item)->SetBeginGroup(group);
            }
            group = false;
        }
    }

private:
    TqxBarItem *ActionButton(QStringView Name, bool Large)
    {
        const QString itemName
            = (Large ? QStringLiteral("qxBarLargeButton") : QStringLiteral("qxBarButton"))
              + Name.mid(6).toString();
        if (TqxBarItem *made = FForm.BarItemNamed(itemName)) {
            return made;
        }
        TqxBarButton *button = Large ? new TqxBarLargeButton(&FForm) : new TqxBarButton(&FForm);
        button->SetName(itemName);
        TAction *action = FForm.ActionNamed(Name);
        // A check-marked command shows its mark; one of a group keeps one button down.
        if (action->GroupIndex() != 0) {
            button->SetButtonStyle(bsChecked);
            button->SetGroupIndex(action->GroupIndex());
        } else if (CommandTable()[static_cast<std::size_t>(CommandIndex(Name))].Toggle) {
            button->SetButtonStyle(bsChecked);
        }
        button->SetAction(action);
        if (Large) {
            button->SetLargeImageIndex(action->ImageIndex());
        }
        return button;
    }

    TMainForm &FForm;
};

} // namespace

void TMainForm::BuildBars()
{
    BarManager = new TqxBarManager(this);
    BarManager->SetName(QStringLiteral("BarManager"));
    BarManager->SetStyle(bmsOffice11);
    // The user's arrangement of the bars is kept in the registry: read when the window's build
    // ends, written when the window is destroyed.
    BarManager->SetStoreInRegistry(true);
    BarManager->SetRegistryPath(QString::fromUtf16(BarLayoutRegistryPath));
    BarManager->ImageOptions()->SetImages(SmallImages);
    BarManager->ImageOptions()->SetLargeImages(LargeImages);

    for (const TBarButtonInfo &design : BarButtonTable()) {
        if (design.Caption == nullptr) {
            continue;
        }
        auto *button = new TqxBarButton(this);
        button->SetName(QString::fromUtf16(design.Name));
        button->SetCaption(QString::fromUtf16(design.Caption));
        button->SetHint(QString::fromUtf16(design.Hint));
        if (design.Checked) {
            button->SetButtonStyle(bsChecked);
        }
    }
    auto *toolbarKey = new TqxBarLargeButton(this);
    toolbarKey->SetName(QStringLiteral("qxBarLargeButtonToolbarKey"));
    toolbarKey->SetCaption(QStringLiteral("Key"));
    qxBarMRUFiles = new TqxBarMRUListItem(this);
    qxBarMRUFiles->SetName(QStringLiteral("qxBarMRUFiles"));
    qxBarMRUFiles->SetCaption(QStringLiteral("Recent Files"));

    TBarItems items(*this);
    // Sub-menus first, so the menus find them.
    for (const TMenuDesign &design : SubMenuDesigns) {
        auto *sub = new TqxBarSubItem(this);
        sub->SetName(QString::fromUtf16(design.Name));
        sub->SetCaption(QString::fromUtf16(design.Caption));
        items.AddEntries(sub->ItemLinks(), design.Entries, false);
    }
    MainMenuBar = BarManager->Bars()->Add();
    MainMenuBar->SetName(QStringLiteral("MainMenu"));
    MainMenuBar->SetCaption(QStringLiteral("Main Menu"));
    MainMenuBar->SetIsMainMenu(true);
    MainMenuBar->SetDockingStyle(dsTop);
    MainMenuBar->SetRow(0);
    for (const TMenuDesign &design : MenuDesigns) {
        auto *menu = new TqxBarSubItem(this);
        menu->SetName(QString::fromUtf16(design.Name));
        menu->SetCaption(QString::fromUtf16(design.Caption));
        items.AddEntries(menu->ItemLinks(), design.Entries, false);
        MainMenuBar->ItemLinks()->AddItem(menu);
    }
    // The buttons that drop a menu down: the large selection and effect buttons (the effect
    // menu's entries), the command bar's button (its placement) and the two rulers' buttons
    // (their formats).
    for (const TDropDownDesign &design : DropDownDesigns) {
        auto *button = static_cast<TqxBarButton *>(BarItemNamed(design.Name));
        if (button == nullptr) {
            auto *large = new TqxBarLargeButton(this);
            large->SetName(QString::fromUtf16(design.Name));
            large->SetCaption(QString::fromUtf16(design.Caption));
            button = large;
        }
        button->SetButtonStyle(design.Style);
        auto *menu = new TqxBarPopupMenu(this);
        menu->SetName(QStringLiteral("PopupMenu") + QStringView(design.Name).mid(11).toString());
        menu->SetBarManager(BarManager);
        items.AddEntries(menu->ItemLinks(), design.Entries, false);
        button->SetDropDownMenu(menu);
    }

    auto makeBar = [this](const QString &Name, const QString &Caption, Integer Row, Integer Left) {
        TqxBar *bar = BarManager->Bars()->Add();
        bar->SetName(Name);
        bar->SetCaption(Caption);
        bar->SetDockingStyle(dsTop);
        bar->SetRow(Row);
        bar->SetDockedLeft(Left);
        return bar;
    };
    LargeButtonBar = makeBar(QStringLiteral("LargeButtons"), QStringLiteral("Main Toolbar"), 1, 0);
    items.AddEntries(LargeButtonBar->ItemLinks(), LargeButtons, true);
    TransportBar = makeBar(QStringLiteral("Transport"), QStringLiteral("Transport"), 2, 0);
    items.AddEntries(TransportBar->ItemLinks(), TransportButtons, false);
    ZoomBar = makeBar(QStringLiteral("Zoom"), QStringLiteral("Zoom"), 2, 320);
    items.AddEntries(ZoomBar->ItemLinks(), ZoomButtons, false);

    PopupMenu = new TqxBarPopupMenu(this);
    PopupMenu->SetName(QStringLiteral("PopupMenu"));
    PopupMenu->SetBarManager(BarManager);
    items.AddEntries(PopupMenu->ItemLinks(), PopupEntries, false);

    for (TqxBar *bar : {MainMenuBar, LargeButtonBar, TransportBar, ZoomBar}) {
        bar->SetVisible(true);
    }
    // The items without an action show their own pictures.
    for (const char16_t *name : ButtonPictureNames()) {
        if (TqxBarItem *item = BarItemNamed(name)) {
            item->SetImageIndex(ButtonPictureIndex(name));
            item->SetLargeImageIndex(ButtonPictureIndex(name));
        }
    }
}

void TMainForm::DropDownButtonMenu(QStringView Name)
{
    TqxBarItem *item = BarItemNamed(Name);
    if (item == nullptr) {
        return;
    }
    // The place clicked last, else the first place that shows the button.
    TqxBarItemLink *link = item->GetCurrentLink();
    for (Integer i = 0; (link == nullptr || link->Control() == nullptr) && i < item->GetLinkCount();
         ++i) {
        link = item->GetLink(i);
    }
    if (auto *control
        = link != nullptr ? dynamic_cast<TqxBarButtonControl *>(link->Control()) : nullptr) {
        control->DropDown(false);
    }
}
