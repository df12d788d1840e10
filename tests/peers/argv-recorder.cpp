// Stands in for an application started from a shortcut: writes the arguments
// it was given, one per line, to $VANTO_ARGV_FILE (written whole, then renamed).
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char *argv[])
{
    const char *target = std::getenv("VANTO_ARGV_FILE");
    if (!target)
        return 2;
    const std::string partial = std::string(target) + ".partial";
    FILE *out = std::fopen(partial.c_str(), "w");
    if (!out)
        return 1;
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    if (std::fclose(out) != 0)
        return 1;
    return std::rename(partial.c_str(), target) == 0 ? 0 : 1;
}
