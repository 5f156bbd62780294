#pragma once
// TKXWeb's tests: a temporary folder base of their own, a size rule that answers whole points, the spool's
// rows written as a writer writes them, and the delivery answered ahead.

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/db/engine.h"
#include "platform/rt/numbers.h"
#include "platform/rt/registry.h"
#include "tables/data_location.h"
#include "tables/registration.h"
#include "tables/views.h"
#include "tests/web/web_fixture.h"
#include "web/destination.h"
#include "web/kxweb.h"
#include "web/temporary_folder.h"

namespace kxtest {

// A spool row; numbers in millimetres.
struct Item {
    int kind = kx::web::kText;
    std::string data{};
    double top = 0, left = 0, bottom = 0, right = 0, height = 0, width = 0;
    int font = 0;
    std::uint32_t colour = 0;
    int grosor = 0;
    bool fill = false;
    int page = 1;
    int document = 0;
};

class KXWebTest : public WebTest {
  protected:
    KXWebTest() {
        std::filesystem::create_directories(program());
        kx::web::setProgramFolderForTemporaryFolders(program());
        kx::tables::registerFunctions();
        kx::tables::resetViews();
        kx::tables::resetDataLocation();
        kx::tables::NHANDLERS(2000);
        // The host's and the shell's answers as a program without them gets them.
        for (const char* name : {"NDESTINOLISTADO", "NPAGINAL", "KXCCHWND", "OMAILSPOOL", "KXCCWEBBROWSE"})
            kx::rt::registerFunction(name, nullptr);
        kx::rt::registerFunction("MSGSTOP", [this](kx::rt::Args args) {
            stops.push_back(args[0].string());
            return kx::rt::Value();
        });
        kx::rt::registerFunction("TI_NSIZE", [](kx::rt::Args args) {
            return kx::rt::Value::integer(std::llround(std::abs(args[0].asDouble())));
        });
    }
    ~KXWebTest() override {
        kx::web::presetDestination(std::nullopt);
        kx::web::setProgramFolderForTemporaryFolders(std::nullopt);
        kx::db::workspace().closeAll();
        kx::tables::resetViews();
        kx::tables::resetDataLocation();
    }

    std::filesystem::path program() const { return root / "prog"; }
    std::vector<std::string> stops;  // the texts of the stop boxes shown
    // The temporary folder of the user (no user code: "~HTML").
    std::filesystem::path temporary() const { return program() / "~HTML"; }

    static void add(kx::web::TKXWeb& web, const Item& item) {
        using namespace kx::web;
        kx::db::WorkArea* area = kx::db::workspace().area(web.SpoolAlias());
        ASSERT_NE(area, nullptr);
        ASSERT_TRUE(kx::db::appendBlank(*area));
        auto put = [&](SpoolField field, kx::rt::Value value) { kx::db::fieldPut(*area, field, value); };
        auto mm = [](double value) { return kx::rt::fieldNumber(value, 16, 6); };
        put(kDocument, kx::rt::Value::integer(item.document));
        put(kPage, kx::rt::Value::integer(item.page));
        put(kTData, kx::rt::Value::integer(item.kind));
        put(kData, kx::rt::Value::string(item.data));
        put(kRow, kx::rt::Value::integer(static_cast<std::int64_t>(area->recno())));
        put(kTop, mm(item.top));
        put(kLeft, mm(item.left));
        put(kBottom, mm(item.bottom));
        put(kRight, mm(item.right));
        put(kHeight, mm(item.height));
        put(kWidth, mm(item.width));
        put(kNFont, kx::rt::Value::integer(item.font));
        put(kColor, kx::rt::Value::integer(item.colour));
        put(kGrosor, kx::rt::Value::integer(item.grosor));
        put(kFill, kx::rt::Value::logical(item.fill));
    }

    // Single output answered ahead: root\<folder>\<sub>\<page>.htm
    void deliverTo(const std::string& folder, const std::string& sub, const std::string& page,
                   bool mail = false, bool open = false) {
        std::filesystem::create_directories(root / folder);
        kx::web::presetDestination(
            kx::web::DestinationAnswer{windowsPath(root / folder) + "\\", sub, page, mail, open});
    }
};

}  // namespace kxtest
