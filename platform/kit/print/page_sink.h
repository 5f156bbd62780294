#pragma once
// Where a device's pages go as they end: a file being written (PDF, PostScript, PNG, text), a job for the
// spooler, a writer of another format. A sink writes beside its target and puts the result in place only
// when the document is finished, so a cancelled or failed document never replaces what was there.

#include <string>

#include "platform/kit/print/page.h"

namespace kx::print {

class TPrinter;

class PageSink {
  public:
    virtual ~PageSink() = default;
    // Whether the sink can take pages; when not, Problem() says why.
    virtual bool Ready() const { return true; }
    // The Windows code and the text of what went wrong, for the user.
    virtual int ErrorCode() const { return 0; }
    virtual std::string Problem() const { return {}; }
    // A page has started (before anything is drawn on it).
    virtual void PageStarted() {}
    // A page has ended; it may be dropped once this returns.
    virtual void TakePage(const Page& page) = 0;
    // The document is complete: put it in place (or hand it on). False when that failed; Problem() says why.
    virtual bool Finish(const TPrinter& device) = 0;
    // The document was cancelled: drop what was written, replace nothing.
    virtual void Abandon() = 0;
};

}  // namespace kx::print
