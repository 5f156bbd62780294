/*
 * Builds the browse benchmarks' table directly through the db layer, then reopens it through the
 * registered runtime functions, so that the alias, the index tag and the current order are set up
 * as a program would leave them.
 */
#include "bench/ui/bench_table.h"

#include "bench/support/scratch_folder.h"
#include "platform/db/workspace.h"
#include "platform/rt/registry.h"

namespace kx::bench {

using rt::Value;

std::string code(std::uint32_t n) {
    std::string digits = std::to_string(n);
    // Left-pads with zeros to eight characters: code(42) gives "00000042".
    return std::string(8 - digits.size(), '0') + digits;
}

void makeCodeTable(const std::string& alias, std::uint32_t rows, bool lShared) {
    std::string path = (scratchFolder() / (alias + ".dbf")).string();
    db::Table::create(path, {{"CODE", 'C', 8, 0}, {"NAME", 'C', 20, 0}});
    {
        db::Workspace workspace;
        db::WorkArea& area = workspace.use(path, std::nullopt, {.exclusive = true});
        for (std::uint32_t row = 0; row < rows; ++row) {
            // 7919 is prime, so for any rows that is not a multiple of it, row*7919 mod rows
            // yields each key 0..rows-1 once, out of order. For rows 10 the keys are 0, 9, 8, 7
            // and so on. The product is formed in 64 bits because 1,000,000 * 7919 exceeds 32
            // bits.
            std::string key = code(static_cast<std::uint32_t>((std::uint64_t(row) * 7919) % rows));
            area.appendBlank();
            area.put(0, key);
            area.put(1, "name " + key);
        }
    }
    auto use = [&](bool lOpenShared) {
        rt::callFunction("DBUSEAREA",
                         {Value::logical(true), Value(), Value::string(path), Value::string(alias),
                          Value::logical(lOpenShared), Value::logical(false)});
    };
    use(false);
    rt::callFunction("ORDCREATE", {Value::string(""), Value::string("CODE"), Value::string("CODE")});
    if (lShared) {
        rt::callFunction("DBCLOSEAREA", {});
        use(true);
    }
    rt::callFunction("ORDSETFOCUS", {Value::string("CODE")});
}

}  // namespace kx::bench
