#pragma once
// The company's journal (Diario.dbf), judged against its accounts (SubCta.dbf).

#include <string_view>

namespace kx::app {

// From 01-01-2011 on, the entries of the first two special accounts lose their 340 mark or their auxiliary
// text by the VAT kind of their account.
void ACTDIARIOR03(std::string_view cAlias);
// Accounts used as expense accounts of due items stop being collected by the cash method; entries of accounts
// not collected so lose their cash-method data.
void ACTDIARIOR04(std::string_view cAlias);

}  // namespace kx::app
