// mkinstall: builds a sample installation for the updater.

#include <cstdio>
#include <exception>

#include "platform/os/path_kinds.h"
#include "tools/mkinstall/installation.h"
#include "tools/mkinstall/options.h"

int main(int argc, char** argv) {
    using namespace kx::mkinstall;
    // parseOptions gives either Options or a refusal text. A refusal prints the text followed by
    // the usage lines and exits with 2; every later failure exits with 1.
    auto parsed = parseOptions(argc, argv);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "mkinstall: %s\n%s", error->c_str(), kUsage);
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    // The root is checked by pathArgument before anything is made; a string result is its reason
    // for refusing, and the run stops.
    const auto root = kx::os::pathArgument(options.root.string());
    if (const auto* message = std::get_if<std::string>(&root)) {
        std::fprintf(stderr, "mkinstall: %s\n", message->c_str());
        return 1;
    }
    try {
        const InstallationSummary summary = makeInstallation(options);
        // Indexed by the edition's integer value, so the letters must follow the order of the
        // enum's values.
        static constexpr const char* kEditionNames[] = {"Z", "M", "L"};
        std::printf("mkinstall: %s: edition %s, release %s, %d companies, %d tables, %lld rows%s\n",
                    options.root.string().c_str(), kEditionNames[int(options.edition)],
                    options.stamp.name.c_str(), options.companies, summary.tables, summary.rows,
                    options.previous ? ", previous installation" : "");
    } catch (const std::exception& failure) {
        // makeInstallation reports an unusable root and other failures by throwing; only the
        // message is printed.
        std::fprintf(stderr, "mkinstall: %s\n", failure.what());
        return 1;
    }
    return 0;
}
