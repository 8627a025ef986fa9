// The manager's bar events: a bar that comes, shows, hides and goes is reported once for each;
// a change of its caption is no change of its visibility.

#include "bar_fixture.h"

#include <string>
#include <vector>

namespace {

class ManagerEventTest : public TBarFixture
{
protected:
    ManagerEventTest()
    {
        Form->Show();
        auto note = [this](const char *AWhat) {
            return [this, AWhat](TqxBarManager *Sender, TqxBar *ABar) {
                EXPECT_EQ(Sender, Manager);
                Log.push_back(AWhat);
                Bars.push_back(ABar);
            };
        };
        Manager->OnBarAdd = note("add");
        Manager->OnBarDelete = note("delete");
        Manager->OnBarVisibleChange = note("visible");
    }

    std::vector<std::string> Log;
    std::vector<TqxBar *> Bars;
};

} // namespace

TEST_F(ManagerEventTest, ABarThatComesShowsHidesAndGoesIsReportedOnceForEach)
{
    TqxBar *Watched = Manager->Bars()->Add();
    Watched->SetName(QStringLiteral("Tools"));
    Watched->SetCaption(QStringLiteral("Tools"));
    Watched->SetVisible(true);
    Watched->SetCaption(QStringLiteral("Tools 2"));
    Watched->SetVisible(true);
    Watched->SetVisible(false);
    Watched->Free();
    EXPECT_EQ(Log, (std::vector<std::string>{"add", "visible", "visible", "delete"}));
    EXPECT_EQ(Bars, std::vector<TqxBar *>(4, Watched));
}
