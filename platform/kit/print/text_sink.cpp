/*
 * Turns a laid-out page into plain text lines. linesOf gathers the page's text items into lines by
 * vertical overlap, lineText places each line's items in character columns measured with the
 * device metrics, and PageText joins the lines and adds blank lines for vertical gaps. TextSink
 * writes one PageText per page to a FileTarget, putting a form feed between pages, and commits or
 * discards the file at the end.
 */
#include "platform/kit/print/text_sink.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/kit/print/device_metrics.h"
#include "platform/kit/print/file_target.h"

namespace kx::print {
namespace {

// A band of the page: nTop comes from the first text that opened it, and nBottom grows to the
// lowest bottom of any text that joined it.
struct TextLine {
    int nTop = 0;
    int nBottom = 0;
    std::vector<const TextItem*> aItems;
};

// Items are sorted by top, and the stable sort keeps page order for equal tops. A text joins the
// current line when its top lies above that line's bottom so far. Example: tops and bottoms 0..10,
// 5..12 and 12..20 give two lines, [0..12] and [12..20].
std::vector<TextLine> linesOf(const Page& page) {
    std::vector<const TextItem*> texts;
    for (const PageItem& item : page.aItems)
        if (const auto* text = std::get_if<TextItem>(&item)) texts.push_back(text);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const TextItem* a, const TextItem* b) { return a->rect.top < b->rect.top; });
    std::vector<TextLine> lines;
    for (const TextItem* text : texts) {
        if (lines.empty() || text->rect.top >= lines.back().nBottom) {
            lines.push_back({text->rect.top, text->rect.bottom, {}});
        }
        TextLine& line = lines.back();
        line.nBottom = std::max(line.nBottom, text->rect.bottom);
        line.aItems.push_back(text);
    }
    return lines;
}

// The column is the left edge divided by the width of "B" in the item's font, and never less than
// 1. Example: with a width of 8 and a left edge of 40, the item goes to column 5; if the line is
// already 7 characters long, it starts at 7 instead.
std::string lineText(const TextLine& line, const DeviceMetrics& metrics) {
    std::vector<const TextItem*> items = line.aItems;
    std::stable_sort(items.begin(), items.end(),
                     [](const TextItem* a, const TextItem* b) { return a->rect.left < b->rect.left; });
    std::string text;
    for (const TextItem* item : items) {
        int advance = std::max(1, metrics.TextExtent("B", *item->oFont).cx);
        long column = std::max(0L, std::lround(double(item->rect.left) / advance));
        // An item never moves back over text already placed, so overlapping items are laid end to
        // end.
        std::size_t at = std::max(text.size(), static_cast<std::size_t>(column));
        text.resize(at, ' ');
        text += item->cText;
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

class TextSink final : public PageSink {
  public:
    TextSink(const std::filesystem::path& target, const DeviceMetrics& metrics)
        : target_(target), metrics_(metrics) {}

    bool Ready() const override { return target_.Ok(); }
    int ErrorCode() const override { return static_cast<int>(os::code(target_.Error())); }
    std::string Problem() const override { return CannotWriteText(target_.Target(), target_.Error()); }

    // pages_ is counted before the test, so every page except the first is preceded by a form
    // feed.
    void TakePage(const Page& page) override {
        if (pages_++ > 0) target_.Write("\f");
        target_.Write(PageText(page, metrics_));
    }
    bool Finish(const TPrinter&) override { return target_.Commit(); }
    void Abandon() override { target_.Discard(); }

  private:
    FileTarget target_;
    const DeviceMetrics& metrics_;
    int pages_ = 0;
};

}  // namespace

// The previous line's height is the unit for blank lines. Example: a line spanning 0..10 followed
// by one starting at 35 leaves a gap of 25, which gives two extra CR LF (25, then 15; 5 stops).
std::string PageText(const Page& page, const DeviceMetrics& metrics) {
    std::string text;
    const TextLine* previous = nullptr;
    for (const TextLine& line : linesOf(page)) {
        if (previous) {
            int height = std::max(1, previous->nBottom - previous->nTop);
            for (int gap = line.nTop - previous->nBottom; gap >= height; gap -= height)
                text += "\r\n";
        }
        text += lineText(line, metrics);
        text += "\r\n";
        previous = &line;
    }
    return text;
}

std::unique_ptr<PageSink> MakeTextSink(const std::filesystem::path& target, const DeviceMetrics& metrics) {
    return std::make_unique<TextSink>(target, metrics);
}

}  // namespace kx::print
