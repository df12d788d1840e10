/*
 * Runs the one registered test class that its first argument names.
 */
#include "runner/TestRunner.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

// The map is built on first use, so registrations from other files' static initializers never find
// it missing.
std::map<std::string, TestRunner::Run> &registry()
{
    static std::map<std::string, TestRunner::Run> tests;
    return tests;
}

}

bool TestRunner::add(const char *testClass, Run run)
{
    return registry().emplace(testClass, run).second;
}

// Usage: <folder's test executable> <TestClass> [QtTest options and test functions]
int main(int argc, char **argv)
{
    const auto found = argc > 1 ? registry().find(argv[1]) : registry().end();
    // An absent or unknown name lists the registered classes and exits with 2.
    if (found == registry().end()) {
        std::fprintf(stderr, "usage: %s <test class> [QtTest arguments]\ntest classes:\n", argv[0]);
        for (const auto &entry : registry())
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }
    // Shifts argv so QTest sees "prog Foo -v2" as "prog -v2".
    argv[1] = argv[0];
    return found->second(argc - 1, argv + 1);
}
