// A browse in a real window under Xvfb: a column header dragged with the desktop's own mouse swaps the two
// columns, as it does headless.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/rt/array.h"
#include "tests/support/xvfb.h"

namespace kx::kit::wx {
namespace {

using rt::Value;

TEST(RealBrowse, AHeaderDraggedWithTheMouseSwapsTheColumns) {
    kxtest::XvfbSession xvfb;
    KXTEST_REQUIRE_XVFB(xvfb);
    unsetenv("KX_HEADLESS");
    ASSERT_TRUE(InstallDisplayBackend());
    auto* backend = dynamic_cast<WxBackend*>(&CurrentBackend());
    ASSERT_NE(backend, nullptr);
    auto dialog = TDialog::NewInMemory(100, 100, 300, 500, "Lista");
    auto browse = std::make_shared<TWBrowse>();
    browse->New(10, 10, 360, 120, nullptr, {"A", "B", "C", "D"}, {80, 80, 80, 80}, dialog.get(), "", {}, {},
                nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false, "ARRAY");
    browse->SetArray(Value::arrayOf({Value::arrayOf(
        {Value::string("a1"), Value::string("b1"), Value::string("c1"), Value::string("d1")})}));
    dialog->bStart = [&] {
        Rect r = browse->RectInTopLevel();
        int y = r.top + 2 + browse->nRowHeight() / 2;
        Point from = backend->ClientToScreen(*dialog, {r.left + 40, y});
        Point to = backend->ClientToScreen(*dialog, {r.left + 200, y});
        wxUIActionSimulator input;
        input.MouseMove(from.x, from.y);
        input.MouseDown();
        input.MouseMove((from.x + to.x) / 2, to.y);
        input.MouseMove(to.x, to.y);
        input.MouseUp();
        wxYield();
        dialog->End(IDOK);
    };
    dialog->Activate();
    EXPECT_EQ(browse->aHeaders, (std::vector<std::string>{"C", "B", "A", "D"}));
    SetBackend(nullptr);
}

}  // namespace
}  // namespace kx::kit::wx
