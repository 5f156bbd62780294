#pragma once
// The printer-incident marker: a printer device makes a marker when its first page starts and erases it when
// the document ends, so a process that died while printing leaves its marker behind. Markers live in the
// user's private print folder, one per process; a marker of a process still running is no incident.

#include <memory>

#include "platform/kit/print/page_sink.h"

namespace kx::host {

// FLAGFILE(): whether a process of this user died while printing.
bool FLAGFILE();
// KXFLAGC(): forgets those incidents.
void KXFLAGC();

// Wraps a printer's sink so that its document is marked while it is printed.
std::unique_ptr<print::PageSink> MarkWhilePrinting(std::unique_ptr<print::PageSink> sink);

}  // namespace kx::host
