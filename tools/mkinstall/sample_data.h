#pragma once
// The rows of a sample installation: how many each table gets and what they hold. Values come from a seed,
// and each table draws from its own stream, so a table's rows do not depend on which tables were written
// before. The rows reach the cases the migrations tell apart (entries on both sides of a date, blank and
// filled codes, the old words of a field, rows a step looks for and rows it must leave alone).

#include <string>
#include <vector>

#include "tools/mkinstall/catalogue.h"
#include "tools/mkinstall/options.h"
#include "tools/mkinstall/table_writer.h"

namespace kx::mkinstall {

struct Fill {
    int count;
    RowRule rule;
};

class SampleData {
  public:
    // cPathAct: what the version table's CPATHACT says.
    SampleData(const Options& options, std::string cPathAct);

    // The company codes, in the company table's order (live companies only).
    const std::vector<std::string>& companyCodes() const { return companyCodes_; }

    // The rows of one file; `company` is the company's code for company tables, empty otherwise.
    Fill fillFor(const TableFile& file, const std::string& company) const;

  private:
    Fill companyTable(std::string_view stem, const TableDef& table, const std::string& company) const;
    Fill globalTable(std::string_view stem, const TableDef& table) const;
    Fill reportTable(std::string_view stem, bool previous) const;
    Fill fieldDictionary() const;

    const Options& options_;
    std::string cPathAct_;
    std::vector<std::string> companyCodes_;
    std::vector<std::string> accounts_;
};

}  // namespace kx::mkinstall
