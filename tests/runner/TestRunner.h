#pragma once

// Every test class of a folder is linked into the folder's one executable and
// registers itself here; the first argument names the class to run, so ctest
// still runs each class in a process of its own. A test file ends with
// VANTO_TEST_MAIN(Class) or VANTO_TEST_GUILESS_MAIN(Class) where QTest would
// have QTEST_MAIN or QTEST_GUILESS_MAIN; the build includes this header.

#include <QTest>

#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
#endif

namespace TestRunner {

using Run = int (*)(int argc, char **argv);

bool add(const char *testClass, Run run);

// What QTEST_MAIN does for one class.
template <typename TestClass, typename Application> int run(int argc, char **argv, const char *file)
{
    if constexpr (requires { TestClass::initMain(); })
        TestClass::initMain();
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestClass test;
    QTest::setMainSourcePath(file);
    return QTest::qExec(&test, argc, argv);
}

}

#if defined(QT_WIDGETS_LIB)
#define VANTO_TEST_APPLICATION QApplication
#elif defined(QT_GUI_LIB)
#define VANTO_TEST_APPLICATION QGuiApplication
#else
#define VANTO_TEST_APPLICATION QCoreApplication
#endif

#define VANTO_TEST_REGISTER(TestClass, Application)                                                          \
    [[maybe_unused]] static const bool TestClass##Registered                                                 \
        = TestRunner::add(#TestClass, [](int argc, char **argv) {                                            \
              return TestRunner::run<TestClass, Application>(argc, argv, __FILE__);                          \
          });

#define VANTO_TEST_MAIN(TestClass) VANTO_TEST_REGISTER(TestClass, VANTO_TEST_APPLICATION)
#define VANTO_TEST_GUILESS_MAIN(TestClass) VANTO_TEST_REGISTER(TestClass, QCoreApplication)
