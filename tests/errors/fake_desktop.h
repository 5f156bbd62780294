#pragma once
// The desktop's helpers replaced for a test: PATH holds only a temporary folder with a fake mail composer
// ("xdg-email") and a fake opener ("xdg-open") that record each call's arguments in a file of their own. The
// composer answers the exit codes queued with answerWith, then 0. No real mail leaves a test.

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_data_root.h"

class FakeDesktop {
  public:
    explicit FakeDesktop(bool withComposer = true) {
        if (const char* path = std::getenv("PATH")) previousPath = path;
        if (withComposer) {
            writeHelper("xdg-email", "q='" + (bin / "exits").string() +
                                         "'\n"
                                         "if [ -s \"$q\" ]; then code=$(head -n 1 \"$q\"); "
                                         "tail -n +2 \"$q\" > \"$q.rest\"; mv \"$q.rest\" \"$q\"; fi\n"
                                         "exit \"${code:-0}\"");
        }
        writeHelper("xdg-open", "exit 0");
        setenv("PATH", bin.path().c_str(), 1);
    }
    ~FakeDesktop() {
        if (previousPath) {
            setenv("PATH", previousPath->c_str(), 1);
        } else {
            unsetenv("PATH");
        }
    }
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // The composer's next answers, in order.
    void answerWith(const std::vector<int>& exitCodes) {
        std::ofstream queue(bin / "exits");
        for (int code : exitCodes)
            queue << code << '\n';
    }
    // Each call's arguments, oldest first.
    std::vector<std::vector<std::string>> calls(const std::string& helper) const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(bin.path())) {
            std::string name = entry.path().filename().string();
            if (name.starts_with(helper + ".call.") && !name.ends_with(".tmp")) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        std::vector<std::vector<std::string>> out;
        for (const auto& file : files) {
            std::ifstream log(file);
            auto& args = out.emplace_back();
            for (std::string line; std::getline(log, line);)
                args.push_back(line);
        }
        return out;
    }

  private:
    void writeHelper(const std::string& name, const std::string& ending) {
        // The helper's own tools come from the system; only the helpers' search finds this folder.
        std::filesystem::path file = bin / name;
        std::string folder = bin.path().string();
        std::ofstream script(file);
        // One file per call, complete before it appears: helpers started without waiting may run at once.
        script << "#!/bin/sh\nPATH=/usr/bin:/bin\n"
               << "f='" << folder << "/" << name << ".call.'$(date +%s%N).$$\n"
               << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$f.tmp\"; done\n"
               << "touch \"$f.tmp\"; mv \"$f.tmp\" \"$f\"\n"
               << ending << "\n";
        script.close();
        ::chmod(file.c_str(), 0755);
    }

    kxtest::TempDataRoot bin;
    std::optional<std::string> previousPath;
};
