// A bar asked for a view that no one registered draws with the last registered view instead.

#include "nav_bar_fixture.h"
#include "ui/navbar/views/vista_view.h"

namespace {

using navbar_test::NavBarFixture;

TEST_F(NavBarFixture, AViewThatIsNotRegisteredFallsBackToTheLastRegisteredOne)
{
    // The library registers the views 0 to 13 and 16 to 19; 19 is the Vista explorer bar.
    for (Integer id : {14, 15, 20, -1}) {
        SCOPED_TRACE(id);
        Bar->SetView(0);
        Bar->SetView(id);
        EXPECT_EQ(Bar->View(), 19);
        EXPECT_NE(dynamic_cast<TqxNavBarVistaExplorerBarPainter *>(Bar->Painter()), nullptr);
    }
    // A registered view is taken as it is.
    Bar->SetView(13);
    EXPECT_EQ(Bar->View(), 13);
    EXPECT_EQ(dynamic_cast<TqxNavBarVistaExplorerBarPainter *>(Bar->Painter()), nullptr);
}

} // namespace
