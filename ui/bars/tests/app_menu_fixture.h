#pragma once

// Application menus for the tests: a test application menu component that owns the menu's
// links and supplies its buttons and pane, a look with a band for the bottom buttons that
// records what it draws, and the fixtures that open such menus.

#include "menu_fixture.h"
#include "ui/bars/model/app_menu_items.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/toolbars/app_menu.h"
#include "ui/bars/toolbars/extra_pane.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// The plain look with room for the bottom buttons: a band of 24 pixels below the items, and
/// buttons drawn as frames whose rectangles it records.
class TBandPainter : public TqxBarStandardPainter
{
    FW_CLASS(TBandPainter, TqxBarStandardPainter)

public:
    TBandPainter()
        : TqxBarStandardPainter(nullptr)
    {}
    TRect GetAppMenuContentOffsets() const override { return TRect{0, 0, 0, 28}; }
    void DrawAppMenuButton(const TqxBarItemControlDrawParams &AParams,
                           const TRect &ARect) const override
    {
        DrawnButtons.push_back(ARect);
        DrawnParams.push_back(
            {AParams.PaintKind,
             dynamic_cast<const TqxBarApplicationMenuButtonControlDrawParams &>(AParams)
                 .ButtonWidth});
    }
    void DrawExtraPaneGrip(TCustomqxBarControl *ABarWindow,
                           TCanvas *ACanvas,
                           bool AAcross,
                           HBRUSH ABrush,
                           const TRect &ARect) const override
    {
        TqxBarStandardPainter::DrawExtraPaneGrip(ABarWindow, ACanvas, AAcross, ABrush, ARect);
        Grips.push_back({ARect, AAcross});
    }
    mutable std::vector<TRect> DrawnButtons;
    /// The paint kind and the content width each button was drawn with.
    mutable std::vector<std::pair<Integer, Integer>> DrawnParams;
    mutable std::vector<std::pair<TRect, bool>> Grips;
    /// The controls drawn with a menu item's frame part.
    mutable std::vector<const TqxBarItemControl *> MenuItemFrames;
    void DrawMenuItemFrame(const TqxSubMenuPaintInfo &AMenu,
                           TqxBarItemControl *AControl,
                           Integer AIndex,
                           const TRect &ARect,
                           HDC DC) const override
    {
        MenuItemFrames.push_back(AControl);
        TqxBarStandardPainter::DrawMenuItemFrame(AMenu, AControl, AIndex, ARect, DC);
    }
};

/// An application menu component of the test: it owns the menu's links, opens the
/// application menu window for them and supplies the buttons and the pane settings.
class TTestApplicationMenu
    : public TComponent
    , public IqxBarLinksOwner
    , public IqxBarApplicationMenu
{
public:
    TTestApplicationMenu(TComponent *AOwner, TqxBarManager *AManager)
        : TComponent(AOwner)
        , Manager(AManager)
        , Links(new TqxBarSubMenuControlItemLinks(AManager, this))
        , Buttons(this, AOwner)
    {}
    ~TTestApplicationMenu() override
    {
        Links->FreeBarControl();
        delete Links;
    }

    TqxBarManager *Manager;
    TqxBarSubMenuControlItemLinks *Links;
    TqxBarApplicationMenuButtons Buttons;
    std::vector<std::unique_ptr<TqxBarExtraPaneEntry>> Entries;
    TqxBarExtraPaneListItem *PaneList = nullptr;
    Integer PaneWidth = 0;
    double PaneRatio = 0;
    TqxBarPainter *Painter = nullptr;
    /// Makes the menu window (a plain application menu window when empty).
    std::function<TqxBarApplicationMenuControl *()> MakeMenu;

    TqxBarApplicationMenuButton *AddButton(TqxBarButton *AItem)
    {
        TqxBarApplicationMenuButton *button = Buttons.Add();
        button->SetItem(AItem);
        return button;
    }
    TqxBarExtraPaneEntry *
    AddEntry(const QString &AText, const QString &AFileName = {}, Integer AImageIndex = -1)
    {
        auto entry = std::make_unique<TqxBarExtraPaneEntry>();
        entry->DisplayText = AText;
        entry->FileName = AFileName;
        entry->ImageIndex = AImageIndex;
        Entries.push_back(std::move(entry));
        return Entries.back().get();
    }

    TqxBarApplicationMenuControl *Open()
    {
        auto *menu = static_cast<TqxBarApplicationMenuControl *>(Links->AttachBarControl());
        menu->ShowAt(50, 50);
        return menu;
    }

    // IqxBarLinksOwner
    bool CanContainItem(TqxBarItem *, QString &) override { return true; }
    TCustomqxBarControl *CreateLinksBarControl() override
    {
        TqxBarApplicationMenuControl *menu
            = MakeMenu ? MakeMenu() : new TqxBarApplicationMenuControl(Manager);
        if (Painter != nullptr) {
            menu->SetOwnPainter(Painter);
        }
        return menu;
    }
    TObject *GetLinksOwnerObject() override { return this; }
    TqxBarItemLinks *GetOwnedItemLinks() override { return Links; }
    // IqxBarApplicationMenu
    std::vector<TqxBarApplicationMenuButton *> GetButtons() const override
    {
        return Buttons.Buttons();
    }
    std::vector<TqxBarExtraPaneEntry *> GetExtraPaneEntries() const override
    {
        std::vector<TqxBarExtraPaneEntry *> entries;
        for (const auto &entry : Entries) {
            entries.push_back(entry.get());
        }
        return entries;
    }
    TqxBarExtraPaneListItem *GetExtraPaneListItem() const override { return PaneList; }
    Integer ExtraPaneWidth() const override { return PaneWidth; }
    double ExtraPaneWidthRatio() const override { return PaneRatio; }
    IqxBarLinksOwner *GetLinksOwner() override { return this; }
};

class AppMenuTest : public TMenuFixture
{
protected:
    AppMenuTest()
    {
        Manager->SetStyle(bmsStandard);
        Menu = new TTestApplicationMenu(Form.get(), Manager);
    }

    TTestApplicationMenu *Menu = nullptr;
};

/// A menu with commands, pane entries and buttons, in a look with a band for the buttons.
class AppMenuKeysTest : public AppMenuTest
{
protected:
    AppMenuKeysTest()
    {
        Menu->Painter = &Painter;
        // Enough commands that the pane beside them has room for its label and entries.
        for (const char *command : {"New recording", "Import", "Export", "Open a recording"}) {
            Menu->Links->AddItem(Command(QString::fromLatin1(command)));
        }
        Menu->PaneList = AddItem<TqxBarExtraPaneListItem>(QStringLiteral("Recent"));
        Menu->PaneList->ShowNumbers = false;
        Menu->PaneList->OnClick = [this](TObject *) {
            Log.push_back("pane " + std::to_string(Menu->PaneList->ItemIndex()));
        };
        Menu->AddEntry(QStringLiteral("First.wav"));
        Menu->AddEntry(QStringLiteral("Second.wav"));
        Menu->PaneRatio = 0.6;
        Menu->AddButton(Command(QStringLiteral("Options")));
        Menu->AddButton(Command(QStringLiteral("Exit")));
        Window = Menu->Open();
    }

    /// The caption of the selection, wherever it stands.
    std::string Selection() const
    {
        const std::string own = SelectedCaption(Window);
        return !own.empty() ? own : SelectedCaption(Window->ExtraPane());
    }

    TBandPainter Painter;
    TqxBarApplicationMenuControl *Window = nullptr;
};
