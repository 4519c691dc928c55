// Test entry point: a private home, settings and documents folder for the whole test run,
// and the Qt application object the code under test expects.
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#if defined(KELVO_TEST_WIDGETS)
#include <QApplication>
#elif !defined(KELVO_TEST_CORE_APP)
#include <QGuiApplication>
#endif

#include <memory>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    KTest::CTempHome home; // before the application object reads HOME
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("KelvoTests"));
#if defined(KELVO_TEST_WIDGETS)
    QApplication app(argc, argv);
#elif defined(KELVO_TEST_CORE_APP)
    QCoreApplication app(argc, argv);
#else
    QGuiApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
