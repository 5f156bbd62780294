#pragma once
// kxdemo's printed listings, made through the library's report class at the destination TI_SELDESTINO
// answers (with --print-to: the file, without the dialog): the installation's companies (KXDEMO_LISTADO)
// and the agenda's cards ("AGENDA1", which the agenda asks of the host's report runner INFORMES).

#include "platform/rt/value.h"

namespace kx::kxdemo {

// The companies of Empresa.dbf in the start folder.
void ListCompanies();
// The agenda's range dialog (INIAGENDA), then the cards in the order and range it answers: name, telephone,
// fax, key, postal code, address and town. nView is the agenda's open view (0: none). False when cancelled.
rt::Value ListAgenda(int nView);

}  // namespace kx::kxdemo
