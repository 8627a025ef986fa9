// Office12ScrollBarForm.DISABLED_Show keeps the Office-style explorer bar in its three schemes on
// the screen with more links than fit, so that each shows its skinned scroll bar; the middle bar
// is scrolled a little (--gtest_also_run_disabled_tests; NAVBAR_FORM_SECONDS, default 5).

#include "ui/common/controls/control_scroll_bars.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/skin_painter_helper.h"

namespace {

class Office12ScrollBarForm : public navbar_test::NavBarFixture
{
protected:
    TqxNavBar *AddBar(Integer AIndex, const char *AScheme)
    {
        auto *bar = new TqxNavBar(Form.get());
        bar->SetParent(Form.get());
        bar->SetBounds(8 + AIndex * 200, 8, 190, 340);
        bar->SetView(18);
        if (auto *data = dynamic_cast<TqxNavBarSkinBasedPainterData *>(bar->Painter())) {
            data->SetColorSchemeName(QString::fromLatin1(AScheme));
        }
        const char *groups[] = {"Files", "Edit", "Effects"};
        for (const char *caption : groups) {
            TqxNavBarGroup *group = bar->Groups()->Add();
            group->SetCaption(QString::fromLatin1(caption));
            for (Integer i = 1; i <= 7; ++i) {
                TqxNavBarItem *item = bar->Items()->Add();
                item->SetCaption(QStringLiteral("%1 %2").arg(QString::fromLatin1(caption)).arg(i));
                group->CreateLink(item);
            }
        }
        return bar;
    }
};

TEST_F(Office12ScrollBarForm, DISABLED_Show)
{
    Form->SetBounds(20, 20, 3 * 200 + 24, 380);
    Bar->SetVisible(false);
    AddBar(0, "Blue");
    TqxNavBar *scrolled = AddBar(1, "Black");
    AddBar(2, "Silver");
    Show();
    scrolled->Repaint();
    if (TqcControlScrollBar *bar = scrolled->VScrollBar(); bar != nullptr && bar->Visible()) {
        bar->ScrollByCode(scPageDown);
    }
    KeepOnScreen();
}

} // namespace
