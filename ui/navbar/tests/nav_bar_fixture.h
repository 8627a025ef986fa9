#pragma once

// A bar on a shown form, with helpers that build groups, items and links in code, paint the
// bar and read its pixels, and click it with synthetic mouse input.

#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/mouse_capture.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/nav_bar_library.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/viewinfo/view_info.h"

#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

namespace navbar_test {

/// Registers the library's texts and views once for the test program.
inline void EnsureLibrary()
{
    static const bool done = [] {
        InitializeNavBarLibrary();
        return true;
    }();
    (void)done;
}

class NavBarFixture : public ::testing::Test
{
protected:
    NavBarFixture()
    {
        EnsureLibrary();
        Form->SetBounds(0, 0, 220, 320);
        Bar = new TqxNavBar(Form.get());
        Bar->SetParent(Form.get());
        Bar->SetBounds(0, 0, 150, 300);
        Bar->SetView(0);
    }
    ~NavBarFixture() override { ReleaseCapture(); }

    TqxNavBarGroup *AddGroup(const QString &ACaption)
    {
        TqxNavBarGroup *group = Bar->Groups()->Add();
        group->SetCaption(ACaption);
        return group;
    }
    TqxNavBarItem *AddItem(const QString &ACaption)
    {
        TqxNavBarItem *item = Bar->Items()->Add();
        item->SetCaption(ACaption);
        return item;
    }
    /// A group with one new item and link per caption.
    TqxNavBarGroup *AddGroupWithLinks(const QString &ACaption, const QStringList &ALinks)
    {
        TqxNavBarGroup *group = AddGroup(ACaption);
        for (const QString &caption : ALinks) {
            group->CreateLink(AddItem(caption));
        }
        return group;
    }
    TqxNavBarGroup *AddGroupWithLinks(const QString &ACaption,
                                      std::initializer_list<const char *> ALinks)
    {
        QStringList links;
        for (const char *link : ALinks) {
            links << QString::fromUtf8(link);
        }
        return AddGroupWithLinks(ACaption, links);
    }
    /// A group with ACount links captioned "Link 0", "Link 1", ...
    TqxNavBarGroup *AddGroupWithManyLinks(const QString &ACaption, Integer ACount)
    {
        QStringList links;
        for (Integer i = 0; i < ACount; ++i) {
            links << QStringLiteral("Link %1").arg(i);
        }
        return AddGroupWithLinks(ACaption, links);
    }
    /// A style item with see-through colours and a picture all of AColor: where the style is
    /// drawn, only its picture can show.
    TqxNavBarStyleItem *AddPictureOnlyStyle(TColor AColor)
    {
        TBitmap tile;
        tile.SetSize(4, 4);
        tile.Canvas()->Brush()->SetColor(AColor);
        tile.Canvas()->FillRect({0, 0, 4, 4});
        TqxNavBarStyleItem *item = Bar->OptionsStyle()->CustomStyleRepository()->Add();
        item->Style()->Image()->SetGraphic(&tile);
        item->Style()->SetBackColor(clRed);
        item->Style()->SetBackColor2(clBlue);
        item->Style()->SetAlphaBlending(0);
        item->Style()->SetAlphaBlending2(0);
        return item;
    }
    /// Lays out as the next paint would.
    TqxNavBarViewInfo *Layout()
    {
        Bar->Painter()->CheckViewInfo();
        Bar->Painter()->CheckViewInfoBounds();
        return Bar->ViewInfo();
    }
    void Show() { Form->Show(); }
    /// Keeps the shown form on the screen for a look (NAVBAR_FORM_SECONDS, default 5).
    static void KeepOnScreen()
    {
        bool ok = false;
        const int seconds = qEnvironmentVariableIntValue("NAVBAR_FORM_SECONDS", &ok);
        QEventLoop loop;
        QTimer::singleShot((ok ? seconds : 5) * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QImage Paint()
    {
        Show();
        Bar->Repaint();
        return framework_bridge::WindowBackBuffer(Bar->WindowHandle());
    }
    void Mouse(UINT AMessage, TPoint P) { SimulateMouse(Bar->WindowHandle(), AMessage, P); }
    void Click(TPoint P)
    {
        Layout();
        Mouse(WM_MOUSEMOVE, P);
        Mouse(WM_LBUTTONDOWN, P);
        Mouse(WM_LBUTTONUP, P);
    }
    static TPoint Center(const TRect &R)
    {
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }

    TOwnedPtr<TForm> Form{new TForm(nullptr)};
    TqxNavBar *Bar;
};

} // namespace navbar_test
