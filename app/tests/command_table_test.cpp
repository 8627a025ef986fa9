// The command table: the order the shortcut file depends on and the designed shortcuts.

#include "app/main_form/command_table.h"

#include "platform/fw/actions/shortcuts.h"

#include <gtest/gtest.h>

#include <set>

TEST(CommandTable, ListsTheCommandsOnceInActionListOrder)
{
    const auto table = CommandTable();
    ASSERT_EQ(table.size(), 109u);
    std::set<QString> names;
    for (const TCommandInfo &command : table) {
        EXPECT_TRUE(names.insert(QString::fromUtf16(command.Name)).second)
            << QString::fromUtf16(command.Name).toStdString();
    }
    // Fixed points of the order the shortcut file's sections follow.
    EXPECT_EQ(CommandIndex(u"ActionUndo"), 0);
    EXPECT_EQ(CommandIndex(u"ActionRecord"), 38);
    EXPECT_EQ(CommandIndex(u"ActionChorus"), 67);
    EXPECT_EQ(CommandIndex(u"ActionPlayAndPause"), 81);
    EXPECT_EQ(CommandIndex(u"ActionVerticalFormatVisiable"), 96);
    EXPECT_EQ(CommandIndex(u"ActionVerticalZoomIn"), 102);
    EXPECT_EQ(CommandIndex(u"ActionTopZoomBar"), 108);
    EXPECT_EQ(CommandIndex(u"ActionNoSuchCommand"), -1);
}

TEST(CommandTable, DesignedShortcutsParseAndReadBackAsWritten)
{
    int withShortcut = 0;
    for (const TCommandInfo &command : CommandTable()) {
        const QString text = QString::fromUtf16(command.ShortCut);
        if (text.isEmpty()) {
            continue;
        }
        ++withShortcut;
        const TShortCut key = TextToShortCut(text);
        EXPECT_NE(key, 0) << text.toStdString();
        EXPECT_EQ(ShortCutToText(key), text);
    }
    EXPECT_EQ(withShortcut, 30);
}
