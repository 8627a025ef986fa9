// Test main for modules with windows: a widget application on Qt's offscreen platform (unless the
// environment names another) and a temporary home. Test discovery runs the binary without CTest's
// environment, so the platform default has to be set here.

#include "testing/support/temp_home.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing_support::InstallTemporaryHome();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
