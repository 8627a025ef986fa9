// The window layer's headers are the platform API for library code, which may not see Qt's
// widget or painting classes: no public header of the window layer or the controls includes one.

#include "platform/win/types.h"
#include "testing/support/test_data.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(WindowHeaders, PublicHeadersNeedNoWidgetOrPaintingHeader)
{
    // (The data folder need not exist: the path is resolved by name.)
    const QDir root(QDir::cleanPath(testing_support::TestDataDir() + QStringLiteral("/../..")));
    const QStringList folders{QStringLiteral("win/window"), QStringLiteral("fw/controls")};
    // Qt Gui and Widgets headers by their class-named files and module folders.
    const QRegularExpression forbidden(QStringLiteral(
        R"(#include\s*<(QtGui/|QtWidgets/|Q(Widget|Image|Pixmap|Painter|Region|Cursor|Window|Screen|)"
        R"(GuiApplication|Application|KeyEvent|MouseEvent|Font|Color|Palette)\b))"));
    Integer checked = 0;
    for (const QString &folder : folders) {
        const QDir dir(root.filePath(folder));
        for (const QString &name : dir.entryList({QStringLiteral("*.h")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
            const QString text = QString::fromUtf8(file.readAll());
            EXPECT_FALSE(forbidden.match(text).hasMatch()) << qPrintable(folder + u'/' + name);
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

} // namespace
