// The main window's bar manager: the main menu, the File, Effect and Transport toolbars, the
// waveform's popup menu and the recent files, built from tables of the commands each shows
// ("-" begins a group). Buttons without an action are named for the concern that binds them.

#include "app/main_form/bar_buttons.h"
#include "app/main_form/command_images.h"
#include "app/main_form/command_table.h"
#include "app/main_form/main_form.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/menus/menus.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/recent/recent_files_item.h"
#include "ui/bars/windows/popup_menu.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace {

/// A menu or bar entry: a command (its action's button), a button or sub-menu made below by its
/// name, or "-", a group line before the next entry.
struct TEntry
{
    TEntry(TCommandId Id)
        : Command(Id)
    {}
    TEntry(TBarButtonId Id)
        : Item(BarButtonInfo(Id).Name)
    {}
    TEntry(TPicturedSubMenu Id)
        : Item(PicturedSubMenuName(Id))
    {}
    /// The recent files' list (RecentFilesItemName), or "-".
    TEntry(const char16_t *Name)
        : Item(Name)
    {}

    std::optional<TCommandId> Command;
    const char16_t *Item = nullptr;
};

using TEntries = std::initializer_list<TEntry>;

struct TMenuDesign
{
    TMainMenu Id;
    const char16_t *Caption;
    TEntries Entries;
};

// The menus that a drop-down button shows too.
const TEntries EffectsMenu = {TCommandId::Amplify,
                              TCommandId::Normalize,
                              TCommandId::DynamicRangeCompressor,
                              u"-",
                              TCommandId::FadeIn,
                              TCommandId::FadeOut,
                              TCommandId::FadeOutAndTrim,
                              TCommandId::CrossFade,
                              TCommandId::Envelope,
                              u"-",
                              TCommandId::Echo,
                              TCommandId::Reverb,
                              TCommandId::Phaser,
                              TCommandId::Flanger,
                              TCommandId::Chorus,
                              TBarButtonId::Vibrato,
                              u"-",
                              TCommandId::Equalizer,
                              TCommandId::HighPass,
                              TBarButtonId::LowPass,
                              TBarButtonId::BandPass,
                              TBarButtonId::NotchFilter,
                              TBarButtonId::LowShelf,
                              TBarButtonId::HighShelf,
                              TBarButtonId::PeakEQ,
                              u"-",
                              TCommandId::NoiseReduction,
                              TBarButtonId::CassetteNoiseReduction,
                              TBarButtonId::VoiceBreathNoiseReduction,
                              u"-",
                              TCommandId::SpeedChange,
                              TCommandId::PitchChange,
                              TCommandId::MixStereo,
                              TCommandId::Reverse,
                              TBarButtonId::Invert};

const TEntries HorizontalScaleMenu = {TCommandId::HorizontalFormatDecimcal,
                                      TCommandId::HorizontalFormatSample,
                                      u"-",
                                      TCommandId::HorizontalFormatVisible};

const TEntries VerticalScaleMenu = {TCommandId::VerticalFormatSample,
                                    TCommandId::VerticalFormatNormalized,
                                    TCommandId::VerticalFormatDecibel,
                                    u"-",
                                    TCommandId::VerticalFormatVisiable};

const TMenuDesign MenuDesigns[] = {
    {TMainMenu::File,
     u"&File",
     {TCommandId::NewFile,
      TCommandId::OpenFile,
      TCommandId::LoadCD,
      u"-",
      TCommandId::SaveFile,
      TCommandId::SaveAs,
      TCommandId::SaveSelect,
      TCommandId::CloseFile,
      u"-",
      TCommandId::ConvertSampleRate,
      TCommandId::EditID3,
      u"-",
      RecentFilesItemName,
      u"-",
      TCommandId::Exit}},
    {TMainMenu::Edit,
     u"&Edit",
     {TCommandId::Undo,
      TCommandId::Redo,
      u"-",
      TCommandId::Cut,
      TCommandId::Copy,
      TCommandId::CopyToNew,
      TCommandId::Paste,
      TCommandId::PasteMix,
      TCommandId::MixFile,
      TCommandId::Delete,
      u"-",
      TCommandId::Trim,
      TCommandId::TrimStart,
      TCommandId::TrimEnd,
      TCommandId::SilenceSelect,
      TCommandId::RepeatLoop,
      u"-",
      TPicturedSubMenu::InsertSilence,
      TPicturedSubMenu::InsertFile,
      u"-",
      TCommandId::SelectAll,
      TCommandId::SelectToStart,
      TCommandId::SelectToEnd,
      TCommandId::SelectSpecifiedTime,
      u"-",
      TCommandId::SetBookmark,
      TCommandId::OpenBookmarkList,
      TCommandId::AddRegion,
      TCommandId::OpenRegionList}},
    {TMainMenu::View,
     u"&View",
     {TCommandId::WelcomeWindow,
      u"-",
      TCommandId::ShowCommandBar,
      TCommandId::BarOntheLeft,
      TCommandId::BarOntheRight,
      u"-",
      TCommandId::WaveformMode,
      TCommandId::SpectralMode,
      u"-",
      TPicturedSubMenu::Horizontal,
      TPicturedSubMenu::Vertical,
      u"-",
      TCommandId::ZoomIn,
      TCommandId::ZoomOut,
      TCommandId::ZoomToSelection,
      TCommandId::ZoomFull,
      TCommandId::ZoomToLeft,
      TCommandId::ZoomToRight,
      TCommandId::VerticalZoomIn,
      TCommandId::VerticalZoomOut,
      u"-",
      TCommandId::StatusBar,
      TCommandId::BottomBar,
      TCommandId::TopTransportBar,
      TCommandId::TopZoomBar}},
    {TMainMenu::Control,
     u"&Control",
     {TCommandId::Play,
      TCommandId::PlayToEnd,
      TCommandId::LoopPlay,
      TCommandId::Pause,
      TCommandId::Stop,
      u"-",
      TCommandId::Start,
      TCommandId::Rewind,
      TCommandId::Forword,
      TCommandId::End,
      u"-",
      TCommandId::Record}},
    {TMainMenu::Effects, u"Effe&cts", EffectsMenu},
    {TMainMenu::Tools,
     u"&Tools",
     {TCommandId::Batch,
      TCommandId::FrequencyAnalysis,
      TCommandId::TextToSpeech,
      u"-",
      TCommandId::FileMerger,
      TCommandId::WmaInformation,
      TCommandId::AudioCDBurner,
      TCommandId::AudioCDRipper,
      TCommandId::DiscEraser,
      u"-",
      TCommandId::WindowsMixer,
      u"-",
      TBarButtonId::Keyboard,
      TCommandId::Options}},
    {TMainMenu::Favorites,
     u"F&avorites",
     {TBarButtonId::Favorites, TBarButtonId::AddFavorite, TBarButtonId::EditFavorites}},
    {TMainMenu::Help,
     u"&Help",
     {TCommandId::Help,
      u"-",
      TBarButtonId::FAQ1,
      TBarButtonId::FAQ2,
      TBarButtonId::FAQ3,
      TBarButtonId::FAQ4,
      TBarButtonId::FAQ5,
      TBarButtonId::FAQ6,
      u"-",
      TCommandId::ProductPage,
      TCommandId::TechnicalSupport,
      TCommandId::CompanyHomepage,
      u"-",
      TCommandId::About}},
};

struct TSubMenuDesign
{
    TPicturedSubMenu Id;
    const char16_t *Caption;
    TEntries Entries;
};

// Sub-menus inside the menus.
const TSubMenuDesign SubMenuDesigns[] = {
    {TPicturedSubMenu::InsertSilence,
     u"Insert &Silence",
     {TCommandId::InsertSilenceBegin,
      TCommandId::InsertSilenceCurrent,
      TCommandId::InsertSilenceEnd}},
    {TPicturedSubMenu::InsertFile,
     u"Insert &File",
     {TCommandId::InsertFileBegin, TCommandId::InsertFileCurrent, TCommandId::InsertFileEnd}},
    {TPicturedSubMenu::Horizontal, u"&Horizontal Scale", HorizontalScaleMenu},
    {TPicturedSubMenu::Vertical, u"V&ertical Scale", VerticalScaleMenu},
};

struct TDropDownDesign
{
    /// A button of the bar-button table.
    TBarButtonId Button;
    /// The caption of a button made here as a large button (none: the table made the button).
    const char16_t *Caption;
    TqxBarButtonStyle Style;
    TEntries Entries;
};

// The buttons whose arrow drops a menu down. The selection button runs Select Specified Time;
// the effect button's own part does nothing.
const TDropDownDesign DropDownDesigns[] = {
    {TBarButtonId::Select,
     u"&Select",
     bsDropDown,
     {TCommandId::SelectAll,
      TCommandId::SelectToStart,
      TCommandId::SelectToEnd,
      TCommandId::SelectSpecifiedTime}},
    {TBarButtonId::Effect, u"&Effect", bsDropDown, EffectsMenu},
    {TBarButtonId::QuickBar,
     nullptr,
     bsCheckedDropDown,
     {TBarButtonId::ShowCommandBar, u"-", TBarButtonId::BarOntheLeft, TBarButtonId::BarOntheRight}},
    {TBarButtonId::HorizontalScale, nullptr, bsCheckedDropDown, HorizontalScaleMenu},
    {TBarButtonId::VerticalScale, nullptr, bsCheckedDropDown, VerticalScaleMenu},
};

// The File toolbar's large buttons; the five tools exist only in the larger edition's layout.
const TEntries FileButtons = {TCommandId::NewFile,
                              TCommandId::OpenFile,
                              TCommandId::SaveFile,
                              TCommandId::Record,
                              TCommandId::LoadCD,
                              TBarButtonId::Select,
                              TBarButtonId::Effect,
                              TCommandId::Batch,
                              TCommandId::FrequencyAnalysis,
                              TCommandId::TextToSpeech,
                              TCommandId::FileMerger,
                              TCommandId::WmaInformation,
                              TCommandId::AudioCDBurner,
                              TCommandId::AudioCDRipper,
                              TCommandId::DiscEraser,
                              TBarButtonId::ToolbarKey};

// The Effect toolbar: the effects the command bar's quick-edit group offers too (the large
// Effect button drops down all of them).
const TEntries EffectButtons = {TCommandId::Amplify,
                                TCommandId::Normalize,
                                TCommandId::FadeIn,
                                TCommandId::FadeOut,
                                TCommandId::NoiseReduction};

// The Transport toolbar: playing and the cursor, then the zoom and the views of the waveform.
const TEntries TransportButtons = {TCommandId::Play,
                                   TCommandId::PlayToEnd,
                                   TCommandId::LoopPlay,
                                   TCommandId::Pause,
                                   TCommandId::Stop,
                                   u"-",
                                   TCommandId::Start,
                                   TCommandId::Rewind,
                                   TCommandId::Forword,
                                   TCommandId::End,
                                   u"-",
                                   TCommandId::Record,
                                   u"-",
                                   TCommandId::ZoomIn,
                                   TCommandId::ZoomOut,
                                   TCommandId::ZoomToSelection,
                                   TCommandId::ZoomFull,
                                   TCommandId::ZoomToLeft,
                                   TCommandId::ZoomToRight,
                                   TCommandId::VerticalZoomIn,
                                   TCommandId::VerticalZoomOut,
                                   u"-",
                                   TBarButtonId::HorizontalScale,
                                   TBarButtonId::VerticalScale,
                                   u"-",
                                   TBarButtonId::LeftChannel,
                                   TBarButtonId::RightChannel,
                                   TBarButtonId::BothChannels,
                                   u"-",
                                   TBarButtonId::QuickBar};

const TEntries PopupEntries = {TCommandId::Play,
                               TCommandId::Stop,
                               u"-",
                               TCommandId::Cut,
                               TCommandId::Copy,
                               TCommandId::Paste,
                               TCommandId::Delete,
                               u"-",
                               TCommandId::SelectAll,
                               TCommandId::Trim,
                               u"-",
                               TCommandId::ZoomIn,
                               TCommandId::ZoomOut,
                               TCommandId::ZoomToSelection,
                               TCommandId::ZoomFull,
                               u"-",
                               TCommandId::SetBookmark,
                               TCommandId::AddRegion};

} // namespace

namespace {

/// The item that shows an entry: the action's button (made once per action), or the named item.
class TBarItems
{
public:
    explicit TBarItems(TMainForm &Form)
        : FForm(Form)
    {}

    TqxBarItem *Entry(const TEntry &Entry, bool Large)
    {
        if (Entry.Command) {
            return ActionButton(*Entry.Command, Large);
        }
        return FForm.BarItemNamed(Entry.Item);
    }

    void AddEntries(TqxBarItemLinks *Links, const TEntries &Entries, bool Large)
    {
        bool group = false;
        for (const TEntry &entry : Entries) {
            if (!entry.Command && QStringView(entry.Item) == u"-") {
                group = true;
                continue;
            }
            if (TqxBarItem *item = Entry(entry, Large)) {
                Links->AddItem(item)->SetBeginGroup(group);
            }
            group = false;
        }
    }

private:
    TqxBarItem *ActionButton(TCommandId Id, bool Large)
    {
        const TCommandInfo &command = Command(Id);
        const QString itemName = CommandButtonName(Id, Large);
        if (TqxBarItem *made = FForm.BarItemNamed(itemName)) {
            return made;
        }
        TqxBarButton *button = Large ? new TqxBarLargeButton(&FForm) : new TqxBarButton(&FForm);
        button->SetName(itemName);
        TAction *action = FForm.Action(Id);
        // A check-marked command shows its mark; one of a group keeps one button down.
        if (action->GroupIndex() != 0) {
            button->SetButtonStyle(bsChecked);
            button->SetGroupIndex(action->GroupIndex());
        } else if (command.Toggle) {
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

/// The categories the Customize dialog lists the commands under, in the designed order, and the
/// one each command's action category falls into.
void SortIntoDesignedCategories(TqxBarManager *AManager)
{
    static const char16_t *const Designed[] = {u"File",
                                               u"Editing",
                                               u"Effect",
                                               u"Transport",
                                               u"View",
                                               u"Tools",
                                               u"Options",
                                               u"Bookmark",
                                               u"Help",
                                               u"Menu",
                                               u"Toolbar"};
    static const std::pair<const char16_t *, const char16_t *> FromAction[] = {
        {u"File", u"File"},
        {u"Edit", u"Editing"},
        {u"Effects", u"Effect"},
        {u"Control", u"Transport"},
        {u"View", u"View"},
        {u"Window", u"View"},
        {u"Tools", u"Tools"},
        {u"Bookmark", u"Bookmark"},
        {u"Region", u"Bookmark"},
        {u"Help", u"Help"},
    };
    TStrings *categories = AManager->Categories();
    categories->Clear();
    for (const char16_t *name : Designed) {
        categories->Add(QString::fromUtf16(name));
    }
    // A command given a category moves to its end in the manager's order: the list is taken
    // first.
    std::vector<TqxBarItem *> items;
    for (Integer i = 0; i < AManager->GetItemCount(); ++i) {
        items.push_back(AManager->GetItem(i));
    }
    for (TqxBarItem *item : items) {
        QString category = dynamic_cast<TCustomqxBarSubItem *>(item) != nullptr
                               ? QStringLiteral("Menu")
                               : QStringLiteral("Toolbar");
        if (auto *action = dynamic_cast<TContainedAction *>(item->GetAction())) {
            for (const auto &[from, to] : FromAction) {
                if (action->Category() == QStringView(from)) {
                    category = QString::fromUtf16(to);
                }
            }
        }
        item->SetCategory(categories->IndexOf(category));
    }
}

} // namespace

void TMainForm::BuildBars()
{
    BarManager = new TqxBarManager(this);
    BarManager->SetName(QStringLiteral("BarManager"));
    BarManager->SetStyle(bmsOffice11);
    BarManager->LookAndFeel()->SetKind(lfOffice11);
    // Menus fade in (the customization form lets the user choose another way).
    BarManager->SetMenuAnimations(maFade);
    // The user's arrangement of the bars is kept in the registry: read when the window's build
    // ends, written when the window is destroyed.
    BarManager->SetStoreInRegistry(true);
    BarManager->SetRegistryPath(QString::fromUtf16(BarLayoutRegistryPath));
    // A hint names its command's key; the bars draw in the window's own font (which also turns
    // the desktop's menu font off), at the desktop's menu height.
    BarManager->SetShowShortCutInHint(true);
    BarManager->SetUseSystemFont(false);
    BarManager->Font()->SetName(QStringLiteral("Tahoma"));
    BarManager->Font()->SetHeight(-11);
    BarManager->ImageOptions()->SetImages(SmallImages);
    BarManager->ImageOptions()->SetLargeImages(LargeImages);
    // A command's hint is its caption, which its buttons and menu entries show as they follow
    // the command.
    for (const TCommandInfo &command : CommandTable()) {
        TAction *action = Action(command.Id);
        if (action != nullptr && action->Hint().isEmpty()) {
            action->SetHint(StripHotkey(action->Caption()));
        }
    }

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
    toolbarKey->SetName(QString::fromUtf16(BarButtonInfo(TBarButtonId::ToolbarKey).Name));
    toolbarKey->SetCaption(QStringLiteral("Key"));
    qxBarMRUFiles = new TqxBarMRUListItem(this);
    qxBarMRUFiles->SetName(QString::fromUtf16(RecentFilesItemName));
    qxBarMRUFiles->SetCaption(QStringLiteral("List of Recently Used Files"));

    TBarItems items(*this);
    // Sub-menus first, so the menus find them.
    for (const TSubMenuDesign &design : SubMenuDesigns) {
        auto *sub = new TqxBarSubItem(this);
        sub->SetName(QString::fromUtf16(PicturedSubMenuName(design.Id)));
        sub->SetCaption(QString::fromUtf16(design.Caption));
        items.AddEntries(sub->ItemLinks(), design.Entries, false);
    }
    // The main menu keeps its place and its menus: it is neither closed, customized nor reset.
    MainMenuBar = BarManager->Bars()->Add();
    MainMenuBar->SetName(QStringLiteral("MainMenu"));
    MainMenuBar->SetCaption(QStringLiteral("Main Menu"));
    MainMenuBar->SetIsMainMenu(true);
    MainMenuBar->SetDockingStyle(dsTop);
    MainMenuBar->SetRow(0);
    MainMenuBar->SetAllowClose(false);
    MainMenuBar->SetAllowCustomizing(false);
    MainMenuBar->SetAllowQuickCustomizing(false);
    MainMenuBar->SetAllowReset(false);
    for (const TMenuDesign &design : MenuDesigns) {
        auto *menu = new TqxBarSubItem(this);
        menu->SetName(QString::fromUtf16(MainMenuName(design.Id)));
        menu->SetCaption(QString::fromUtf16(design.Caption));
        items.AddEntries(menu->ItemLinks(), design.Entries, false);
        MainMenuBar->ItemLinks()->AddItem(menu);
    }
    // The buttons that drop a menu down: the large selection and effect buttons (the effect
    // menu's entries), the command bar's button (its placement) and the two rulers' buttons
    // (their formats).
    for (const TDropDownDesign &design : DropDownDesigns) {
        auto *button
            = dynamic_cast<TqxBarButton *>(BarItemNamed(BarButtonInfo(design.Button).Name));
        if (button == nullptr) {
            auto *large = new TqxBarLargeButton(this);
            large->SetName(QString::fromUtf16(BarButtonInfo(design.Button).Name));
            large->SetCaption(QString::fromUtf16(design.Caption));
            button = large;
        }
        button->SetButtonStyle(design.Style);
        auto *menu = new TqxBarPopupMenu(this);
        menu->SetName(DropDownMenuName(design.Button));
        menu->SetBarManager(BarManager);
        // The effects menu puts the effects used lately first.
        menu->SetUseRecentItems(design.Button == TBarButtonId::Effect);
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
    FileBar = makeBar(QStringLiteral("File"), QStringLiteral("File"), 1, 0);
    items.AddEntries(FileBar->ItemLinks(), FileButtons, true);
    // Effect and Transport share the row below, side by side.
    EffectBar = makeBar(QStringLiteral("Effect"), QStringLiteral("Effect"), 2, 0);
    items.AddEntries(EffectBar->ItemLinks(), EffectButtons, false);
    TransportBar = makeBar(QStringLiteral("Transport"), QStringLiteral("Transport"), 2, 150);
    items.AddEntries(TransportBar->ItemLinks(), TransportButtons, false);

    PopupMenu = new TqxBarPopupMenu(this);
    PopupMenu->SetName(QStringLiteral("PopupMenu"));
    PopupMenu->SetBarManager(BarManager);
    items.AddEntries(PopupMenu->ItemLinks(), PopupEntries, false);

    for (TqxBar *bar : {MainMenuBar, FileBar, EffectBar, TransportBar}) {
        bar->SetVisible(true);
    }
    // The Customize dialog offers every command under its category.
    SortIntoDesignedCategories(BarManager);
    // The items without an action show their own pictures.
    for (const char16_t *name : ButtonPictureNames()) {
        if (TqxBarItem *item = BarItemNamed(name)) {
            item->SetImageIndex(ButtonPictureIndex(name));
            item->SetLargeImageIndex(ButtonPictureIndex(name));
        }
    }
}
