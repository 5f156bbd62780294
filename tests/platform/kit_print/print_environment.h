#pragma once
// A print environment of the test's own: HOME and the per-user state folder in a temporary folder, no
// PRINTER or LPDEST, A4 paper, no printer chosen, and the spooler pointed at a socket nobody serves (a
// private scheduler started afterwards points it at its own). Everything is put back at the end.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/kit/print/printer_choice.h"
#include "tests/support/temp_data_root.h"

namespace kxtest {

class PrintEnvironment {
  public:
    PrintEnvironment() {
        set("HOME", (root / "home").string());
        set("XDG_STATE_HOME", (root / "state").string());
        set("PAPERSIZE", "a4");
        set("CUPS_SERVER", (root / "nobody.sock").string());
        set("PRINTER", std::nullopt);
        set("LPDEST", std::nullopt);
        kx::print::ForgetPrinterChoice();
    }
    ~PrintEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        kx::print::ForgetPrinterChoice();
    }
    PrintEnvironment(const PrintEnvironment&) = delete;
    PrintEnvironment& operator=(const PrintEnvironment&) = delete;

    void set(const std::string& name, std::optional<std::string> value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    TempDataRoot root;

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace kxtest
