/*
 * Checks the desktop opener and the mail composer against shell-script helpers put on a PATH of
 * the test's own, so each call's arguments and exit status are under the test's control. The
 * fixture writes both scripts, points PATH and FAKE_LOG at its folder and places a PDF under drive
 * D:. Before a call, tests set FAKE_EXIT or FAKE_SLEEP to choose how the helper ends, and the log
 * then shows the exact arguments passed, in order. Removing the bin folder shows how calls answer
 * when no helper can be found.
 */
#include "platform/os/desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/os/drive_fixture.h"
#include "tests/support/manual_clock.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

// Stand-ins for xdg-open and xdg-email on a PATH of their own: each writes its arguments to "log", one a
// line, and ends with $FAKE_EXIT after sleeping $FAKE_SLEEP seconds.
class DesktopTest : public kxtest::DriveDTest {
  protected:
    void SetUp() override {
        // PATH is copied before the setenv below replaces it for the whole process, so TearDown
        // can put it back.
        previousPath_ = std::getenv("PATH");
        fs::create_directory(root / "bin");
        for (const char* name : {"xdg-open", "xdg-email"}) {
            writeFile(std::string("bin/") + name,
                      "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$FAKE_LOG\"; done\n"
                      "sleep ${FAKE_SLEEP:-0}\nexit ${FAKE_EXIT:-0}\n");
            // owner_all gives the scripts their execute bit; without it the helpers could not be
            // run at all.
            fs::permissions(root / "bin" / name, fs::perms::owner_all);
        }
        ::setenv("PATH", (root / "bin").c_str(), 1);
        ::setenv("FAKE_LOG", (root / "log").c_str(), 1);
        // The on-disk case, Emp/Informe.pdf, differs from the D:\EMP\informe.PDF the test asks
        // for, so opening it also exercises case-insensitive lookup.
        writeFile("Emp/Informe.pdf", "%PDF");
    }
    void TearDown() override {
        ::setenv("PATH", previousPath_.c_str(), 1);
        ::unsetenv("FAKE_EXIT");
        ::unsetenv("FAKE_SLEEP");
    }
    void uninstall() { fs::remove_all(root / "bin"); }

  private:
    std::string previousPath_;
};

TEST_F(DesktopTest, OpensDocumentsAndAddresses) {
    EXPECT_EQ(openWithDesktop("D:\\EMP\\informe.PDF"), 42);
    EXPECT_EQ(openWithDesktop("http://example.com/a\xF1o"), 42);
    // A missing file answers 2 without running the helper, since the log holds only the two
    // earlier arguments.
    EXPECT_EQ(openWithDesktop("D:\\emp\\none.pdf"), 2);
    // The Windows path reaches the helper as the file's real Linux path, and the one-byte
    // character in the address arrives as a two-byte sequence.
    EXPECT_EQ(readFile("log"), (root / "Emp/Informe.pdf").string() + "\nhttp://example.com/a\xC3\xB1o\n");
}

// The helper's exit status decides the answer: 2 gives 2, 3 and 4 give 31, and 1 gives 5. With no
// helper left on PATH, the answer is 31.
TEST_F(DesktopTest, OpenerFailuresMapToShellCodes) {
    struct Case {
        const char* exitCode;
        int answer;
    } cases[] = {{"2", 2}, {"3", 31}, {"4", 31}, {"1", 5}};
    for (const auto& c : cases) {
        ::setenv("FAKE_EXIT", c.exitCode, 1);
        EXPECT_EQ(openWithDesktop("www.example.com"), c.answer) << c.exitCode;
    }
    uninstall();
    EXPECT_EQ(openWithDesktop("www.example.com"), 31);
}

// The helper sleeps one second while each call is given up to two; both calls still report
// success.
TEST_F(DesktopTest, AHelperThatKeepsRunningHasTakenTheWork) {
    kxtest::ManualClock clock;
    ::setenv("FAKE_SLEEP", "1", 1);
    EXPECT_EQ(openWithDesktop("www.example.com", std::chrono::seconds(2)), 42);
    EXPECT_EQ(composeMail({{"a@b.c"}}, std::chrono::seconds(2)), MailOutcome::HandedOver);
}

TEST_F(DesktopTest, HandsMailWithAttachmentsToTheComposer) {
    MailRequest mail{{"soporte@example.com"}, {"cc@example.com"},      {}, "Error.log",
                     "Adjunto el informe",    {"D:\\emp\\INFORME.pdf"}};
    EXPECT_EQ(composeMail(mail), MailOutcome::HandedOver);
    // Options come first, cc then subject, body and each attachment (as a real Linux path), and
    // the recipient is last.
    EXPECT_EQ(readFile("log"),
              "--cc\ncc@example.com\n--subject\nError.log\n--body\nAdjunto el informe\n--attach\n" +
                  (root / "Emp/Informe.pdf").string() + "\nsoporte@example.com\n");

    ::setenv("FAKE_EXIT", "3", 1);
    EXPECT_EQ(composeMail(mail), MailOutcome::NoComposer);
    ::setenv("FAKE_EXIT", "4", 1);
    EXPECT_EQ(composeMail(mail), MailOutcome::Failed);
    ::unsetenv("FAKE_EXIT");
    // FAKE_EXIT is unset here, so the Failed answers for a dash-led recipient and for a missing
    // attachment come from composeMail itself, not from the helper.
    EXPECT_EQ(composeMail({{"-x"}}), MailOutcome::Failed);
    mail.attachments = {"D:\\emp\\none.txt"};
    EXPECT_EQ(composeMail(mail), MailOutcome::Failed);
    uninstall();
    EXPECT_EQ(composeMail({{"a@b.c"}}), MailOutcome::NoComposer);
}

}  // namespace
}  // namespace kx::os
