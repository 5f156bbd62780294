#pragma once
// Puts the report in a fresh folder, records the crash dialog instead of showing it and leaves the error
// block, the net-error flag, the engine's last error and NERRORCODE as a new process has them.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "errors/error_handler.h"
#include "errors/error_message.h"
#include "errors/report_file.h"
#include "foundation/table_open_state.h"
#include "platform/db/engine.h"
#include "tests/support/temp_data_root.h"

struct ShownCrash {
    std::string errorLine;
    std::vector<std::string> callLines;
    std::filesystem::path report;
};

class HandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kx::errors::setReportProgramFolder(root.path());
        kx::errors::setCrashDialog([this](const kx::rt::Error& e, const std::vector<std::string>& lines,
                                          const std::filesystem::path& report) {
            shown.push_back({kx::errors::ERRORMESSAGE(e), lines, report});
        });
        kx::db::setNetErr(false);
        kx::db::setLastError(0);
        kx::foundation::resetTableOpenState();
    }
    void TearDown() override {
        kx::errors::setCrashDialog({});
        kx::errors::setReportProgramFolder(std::nullopt);
        kx::rt::setErrorBlock({});
        kx::db::setLastError(0);
        kx::db::setNetErr(false);
    }

    std::filesystem::path reportFile() const { return root / "Error.log"; }
    std::string readReport() const {
        std::ifstream in(reportFile(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Runs the handler and answers the exit code it ended the program with, or -1 when it returned.
    int runToEnd(kx::rt::Error& error, kx::rt::Value* answer = nullptr) {
        try {
            kx::rt::Value result = kx::errors::ERRORDIALOG(error);
            if (answer) *answer = result;
            return -1;
        } catch (const kx::rt::ProgramExit& exit) {
            return exit.code;
        }
    }

    kxtest::TempDataRoot root;
    std::vector<ShownCrash> shown;
};
