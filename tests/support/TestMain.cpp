/*
 * Runs all Google Tests under a Qt application object whose kind (widgets, GUI or core) the
 * build's test macros choose.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#ifdef TRELVO_WIDGET_TESTS
#include <QApplication>
using TestApplication = QApplication;
#elif defined(TRELVO_GUI_TESTS)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    // No display is needed, not even to list the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Created after InitGoogleTest, which strips its own flags from argc and argv before Qt reads
    // them.
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
