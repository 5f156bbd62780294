/*
 * Builds a Script as a queue of Steps through chained calls, each of which appends one step and
 * returns the script. It also renders a step as short text for failure messages. The anonymous
 * helpers fill in the fields shared by mouse, key and chooser steps. In and DuringWork change the
 * step added last, so they must follow the call that added it. Take removes steps from the front,
 * in the order they were added.
 */
#include "platform/kit/backend/headless/script.h"

namespace kx::kit::headless {

// Gives the text used in ScriptError messages. Mouse and Type steps name the control id, and key
// steps name the virtual key number.
std::string Step::Describe() const {
    switch (eKind) {
        case Kind::Click:
            return "click " + std::to_string(nId);
        case Kind::DoubleClick:
            return "double click " + std::to_string(nId);
        case Kind::RightClick:
            return "right click " + std::to_string(nId);
        case Kind::Drag:
            return "drag in " + std::to_string(nId);
        case Kind::Hover:
            return "hover over " + std::to_string(nId);
        case Kind::Wheel:
            return "wheel over " + std::to_string(nId);
        case Kind::Hold:
            return "hold key " + std::to_string(nKey);
        case Kind::Release:
            return "release key " + std::to_string(nKey);
        case Kind::Type:
            return "type into " + std::to_string(nId);
        case Kind::Key:
            return "key " + std::to_string(nKey);
        case Kind::Close:
            return "close";
        case Kind::FireTimer:
            return "fire timer";
        case Kind::Advance:
            // For example, Advance(250) reads "advance 250 ms".
            return "advance " + std::to_string(nMilliseconds) + " ms";
        case Kind::Run:
            return "run";
        case Kind::Choose:
            // The chooser kind is not named, so a ChooseFile and a ChooseColour step read the
            // same.
            return lCancel ? "cancel the chooser" : "answer a chooser";
        case Kind::Menu: {
            // Captions are joined with " > ", so {"File", "Open"} gives "menu File > Open".
            std::string path;
            for (const auto& caption : aCaptions)
                path += (path.empty() ? "" : " > ") + caption;
            return "menu " + path;
        }
    }
    // Reached only for a value outside the enumeration.
    return "?";
}

namespace {

// All other fields keep the defaults declared in Step.
Step make(Step::Kind kind) {
    Step step;
    step.eKind = kind;
    return step;
}

// An empty `at` makes the step use the control's centre when it runs.
Step mouse(Step::Kind kind, int nId, std::optional<Point> at) {
    Step step = make(kind);
    step.nId = nId;
    step.at = at;
    return step;
}

Step key(Step::Kind kind, unsigned nKey) {
    Step step = make(kind);
    step.nKey = nKey;
    return step;
}

Step choose(Chooser chooser) {
    Step step = make(Step::Kind::Choose);
    step.eChooser = chooser;
    return step;
}

}  // namespace

Script& Script::add(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

Script& Script::Click(int nId) {
    // No point is given, so the click lands at the centre of the control; ClickAt passes an
    // explicit point.
    return add(mouse(Step::Kind::Click, nId, std::nullopt));
}

Script& Script::ClickAt(int nId, Point at) {
    return add(mouse(Step::Kind::Click, nId, at));
}

Script& Script::DoubleClick(int nId, Point at) {
    return add(mouse(Step::Kind::DoubleClick, nId, at));
}

Script& Script::RightClick(int nId, Point at) {
    return add(mouse(Step::Kind::RightClick, nId, at));
}

Script& Script::Drag(int nId, Point from, Point to) {
    // The start point goes in `at` and the end point in `to`, both relative to the same control.
    Step step = mouse(Step::Kind::Drag, nId, from);
    step.to = to;
    return add(std::move(step));
}

Script& Script::Hover(int nId, Point at) {
    return add(mouse(Step::Kind::Hover, nId, at));
}

Script& Script::Wheel(int nId, Point at, int nDelta) {
    Step step = mouse(Step::Kind::Wheel, nId, at);
    step.nDelta = nDelta;
    return add(std::move(step));
}

Script& Script::Hold(unsigned nKey) {
    return add(key(Step::Kind::Hold, nKey));
}

Script& Script::Release(unsigned nKey) {
    return add(key(Step::Kind::Release, nKey));
}

Script& Script::Type(int nId, const std::string& cText) {
    Step step = make(Step::Kind::Type);
    step.nId = nId;
    step.cText = cText;
    return add(std::move(step));
}

Script& Script::Key(unsigned nKey) {
    return add(key(Step::Kind::Key, nKey));
}

Script& Script::Close() {
    return add(make(Step::Kind::Close));
}

Script& Script::FireTimer() {
    return add(make(Step::Kind::FireTimer));
}

Script& Script::Advance(std::uint32_t nMilliseconds) {
    Step step = make(Step::Kind::Advance);
    step.nMilliseconds = nMilliseconds;
    return add(std::move(step));
}

Script& Script::ChooseFile(const std::string& cPath) {
    Step step = choose(Chooser::File);
    step.cText = cPath;
    return add(std::move(step));
}

Script& Script::ChooseFolder(const std::string& cPath) {
    Step step = choose(Chooser::Folder);
    step.cText = cPath;
    return add(std::move(step));
}

Script& Script::ChooseColour(Colour nColour) {
    Step step = choose(Chooser::Colour);
    step.nColour = nColour;
    return add(std::move(step));
}

Script& Script::ChooseFont(const FontChoice& font) {
    Step step = choose(Chooser::Font);
    step.oFont = font;
    return add(std::move(step));
}

Script& Script::CancelChooser() {
    // Kind Any together with lCancel lets TakeChooserAnswer cancel whichever common dialog opens,
    // because it tests lCancel before comparing kinds.
    Step step = choose(Chooser::Any);
    step.lCancel = true;
    return add(std::move(step));
}

Script& Script::Menu(std::vector<std::string> aCaptions) {
    Step step = make(Step::Kind::Menu);
    step.aCaptions = std::move(aCaptions);
    return add(std::move(step));
}

Script& Script::Run(std::function<void()> bAction) {
    Step step = make(Step::Kind::Run);
    step.bAction = std::move(bAction);
    return add(std::move(step));
}

Script& Script::In(const std::string& cTitle) {
    // On an empty script this has no effect; a second call replaces the title set by the first.
    if (!steps_.empty()) steps_.back().cExpectTitle = cTitle;
    return *this;
}

Script& Script::DuringWork() {
    // Marks only the step added last; on an empty script it has no effect.
    if (!steps_.empty()) steps_.back().lDuringWork = true;
    return *this;
}

// Requires a non-empty script, because front() on an empty deque is undefined; TakeChooserAnswer
// checks Empty before calling.
Step Script::Take() {
    Step step = std::move(steps_.front());
    steps_.pop_front();
    return step;
}

}  // namespace kx::kit::headless
