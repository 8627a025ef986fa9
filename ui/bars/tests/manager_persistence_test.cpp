#include "ui/bars/base/bar_manager_form_messages.h"
#include "ui/bars/base/bar_manager_layout.h"
#include "ui/bars/library/bar_unit.h"

#include <gtest/gtest.h>

// The manager reaches its layout store, its form's messages and its help through what the
// library's start installs: a start that forgot one would leave layouts unsaved and floating
// toolbars deaf to the form's activation without any other test noticing at once.
TEST(ManagerPersistence, TheLibrarysStartInstallsTheLayoutStoreFormMessagesAndHelp)
{
    EXPECT_EQ(BarManagerLayout(), nullptr);
    EXPECT_EQ(BarManagerFormMessages(), nullptr);
    EXPECT_EQ(BarManagerHelp(), nullptr);
    InitializeBarUnit();
    ASSERT_NE(BarManagerLayout(), nullptr);
    EXPECT_NE(BarManagerLayout()->PositionStore(), nullptr);
    EXPECT_NE(BarManagerFormMessages(), nullptr);
    EXPECT_NE(BarManagerHelp(), nullptr);
    FinalizeBarUnit();
    EXPECT_EQ(BarManagerLayout(), nullptr);
    EXPECT_EQ(BarManagerFormMessages(), nullptr);
    EXPECT_EQ(BarManagerHelp(), nullptr);
}
