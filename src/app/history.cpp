/*
 * Turns the changes made between begin and end into steps that can be undone. Before a control
 * changes, willChange keeps its old value in the open segment; commit drops the values that came
 * back unchanged and merges the rest into the top step or pushes a new one. Undo and redo move
 * pos_ and swap stored values with live ones, so one step serves both directions. pos_, clean_ and
 * bytes_ describe steps_ and must be kept in line with it whenever steps come or go.
 */
#include "app/history.h"

#include <algorithm>
#include <cstdint>

namespace quarlen {

namespace {

// Never a real position, so modified() stays true until the next setClean or clear.
constexpr size_t kLost = SIZE_MAX;

size_t SizeOf(const Control& c) {
    size_t n = sizeof(Control) + c.text.size();
    for (const auto& s : c.items) n += sizeof(std::string) + s.size();
    for (const auto& s : c.lines) n += sizeof(std::string) + s.size();
    return n + c.grid.footprint();
}

}  // namespace

History::History(FormValues& values) : values_(values) {}

bool History::isTabs(ControlId name) const {
    // A page control's items are the names of its pages.
    const Control& c = values_.get(name);
    // all_of is true for an empty list, so a choice without items would otherwise count as tabs.
    if (c.kind != Kind::Index || c.items.empty()) return false;
    return std::all_of(c.items.begin(), c.items.end(),
                       [this](const std::string& item) { return values_.find(item).has_value(); });
}

bool History::records(ControlId name) {
    auto it = recordable_.find(name);
    if (it != recordable_.end()) return it->second;
    // The answer is cached at the first request: an ignore() or a change of items after that has
    // no effect on this control.
    bool yes = name.name().find('.') == std::string_view::npos && !ignored_.count(name) &&
               values_.get(name).kind != Kind::Picture && !isTabs(name);
    recordable_.emplace(name, yes);
    return yes;
}

void History::begin(const std::string& mergeKey, bool breaksMerge) {
    // With modalAt_.back() at 2, a begin that finds two frames open owns a segment; one that finds
    // three joins it.
    bool owns = frames_.empty() || (!modalAt_.empty() && modalAt_.back() == frames_.size());
    frames_.push_back({owns, false});
    if (owns) open(mergeKey, breaksMerge);
}

void History::userBegins(ControlId name, bool typing) {
    if (values_.has(name) && isTabs(name)) {
        // Showing another page is no edit, and neither is what its showing does.
        frames_.push_back({false, true});
        // A count, since switches and Pause scopes can nest; the view flag makes end() take this
        // one back.
        ++paused_;
        return;
    }
    begin(typing ? "type:" + name.str() : "");
}

void History::end() {
    if (frames_.empty()) return;
    Frame f = frames_.back();
    frames_.pop_back();
    if (f.view) --paused_;
    if (f.owns && recording_) commit();
    if (frames_.empty()) told();
}

void History::modalBegins() {
    // recording_ stays false after this until an operation inside the dialog begins.
    if (recording_) commit();
    modalAt_.push_back(frames_.size());
}

void History::modalEnds() {
    if (recording_) commit();
    if (!modalAt_.empty()) modalAt_.pop_back();
    // What the opener does after the dialog closed is a step of its own.
    if (!frames_.empty()) open("", true);
}

void History::open(const std::string& key, bool breaks) {
    seg_ = Segment{};
    seg_.key = key;
    seg_.breaks = breaks;
    recording_ = true;
}

void History::willChange(ControlId name, const Control& current) {
    if (!recording_ || paused_ || replaying_) return;
    // The first value wins: for 1, 2, 3 the segment keeps 1, which is what undo must bring back.
    if (seg_.before.count(name) || !records(name)) return;
    seg_.order.push_back(name);
    seg_.before.emplace(name, current);
}

void History::loadBegins() {
    if (!recording_ || paused_ || replaying_) return;
    if (!seg_.loadBefore) seg_.loadBefore = captureLoadState();
}

std::function<void()> History::captureLoadState() const {
    std::vector<std::function<void()>> restorers;
    restorers.reserve(loadState_.size());
    // The state is copied here, at once; the function returned below only puts it back.
    for (const Capture& c : loadState_) restorers.push_back(c());
    return [restorers = std::move(restorers)] {
        for (const auto& r : restorers) r();
    };
}

void History::commit() {
    recording_ = false;
    Segment seg = std::move(seg_);
    seg_ = Segment{};
    Step step;
    for (ControlId name : seg.order) {
        auto it = seg.before.find(name);
        // A value that went from 5 to 7 and back to 5 leaves no change.
        if (values_.get(name) == it->second) continue;
        step.bytes += SizeOf(it->second);
        step.changes.push_back({name, std::move(it->second)});
    }
    if (step.changes.empty()) {
        if (seg.breaks) mergeOpen_ = false;
        return;
    }
    if (seg.loadBefore) {
        step.loadBefore = std::move(seg.loadBefore);
        step.loadAfter = captureLoadState();
    }
    step.mergeKey = seg.key;
    // The clean_ test keeps the saved state reachable: with clean_ at 3, typing that is deleted
    // again drops step 4 and leaves merging open, and further typing must not alter step 3.
    bool merge = !seg.key.empty() && mergeOpen_ && lastKey_ == seg.key && pos_ > 0 &&
                 pos_ == steps_.size() && clean_ != pos_;
    if (!merge || !mergeInto(steps_.back(), step)) push(std::move(step));
    lastKey_ = seg.key;
    mergeOpen_ = !seg.key.empty();
}

bool History::mergeInto(Step& top, Step& next) {
    // The older value of each control stays: the merged step undoes both.
    for (Change& c : next.changes) {
        auto same = std::find_if(top.changes.begin(), top.changes.end(),
                                 [&](const Change& t) { return t.name == c.name; });
        if (same == top.changes.end()) top.changes.push_back(std::move(c));
    }
    // The earliest loadBefore and the latest loadAfter are kept, so the step spans both
    // operations.
    if (next.loadBefore) {
        if (!top.loadBefore) top.loadBefore = std::move(next.loadBefore);
        top.loadAfter = std::move(next.loadAfter);
    }
    // Typed back to what it was: that control is no change any more.
    std::erase_if(top.changes, [this](const Change& c) { return values_.get(c.name) == c.other; });
    bytes_ -= top.bytes;
    top.bytes = 0;
    for (const Change& c : top.changes) top.bytes += SizeOf(c.other);
    bytes_ += top.bytes;
    if (top.changes.empty()) {
        // top is the last element of steps_, so it must not be touched after this.
        steps_.pop_back();
        --pos_;
    }
    return true;
}

void History::push(Step step) {
    for (size_t i = pos_; i < steps_.size(); ++i) bytes_ -= steps_[i].bytes;
    steps_.resize(pos_);
    // The clean point lay among the redo steps just dropped: clean_ 5 with pos_ 3 is lost, clean_
    // 3 survives.
    if (clean_ != kLost && clean_ > pos_) clean_ = kLost;
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    ++pos_;
    // Dropping the oldest step shifts each position down by one, so clean_ 3 becomes 2, while 0
    // can no longer be reached. A single step above kMaxBytes is kept.
    while (steps_.size() > kMaxSteps || (bytes_ > kMaxBytes && steps_.size() > 1)) {
        bytes_ -= steps_.front().bytes;
        steps_.erase(steps_.begin());
        --pos_;
        if (clean_ == 0)
            clean_ = kLost;
        else if (clean_ != kLost)
            --clean_;
    }
}

void History::replay(Step& step, bool undoing) {
    replaying_ = true;
    if (undoing) {
        // Last change first, the reverse of redo. Each swap leaves the replaced value in the step
        // for the opposite direction.
        for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it)
            values_.swapValue(it->name, it->other);
        if (step.loadBefore) step.loadBefore();
    } else {
        for (Change& c : step.changes) values_.swapValue(c.name, c.other);
        if (step.loadAfter) step.loadAfter();
    }
    replaying_ = false;
    mergeOpen_ = false;
    for (const Listener& l : afterReplay_) l();
    told();
}

bool History::undo() {
    if (!canUndo()) return false;
    // With pos_ at 3 this undoes steps_[2] and leaves pos_ at 2; a redo then replays the same
    // steps_[2].
    --pos_;
    replay(steps_[pos_], true);
    return true;
}

bool History::redo() {
    if (!canRedo()) return false;
    ++pos_;
    replay(steps_[pos_ - 1], false);
    return true;
}

void History::setClean() {
    // What the running operation changed so far (a file read again during a save) is part
    // of what now matches the files.
    if (recording_) {
        std::string key = seg_.key;
        commit();
        open(key, true);
    }
    // Read after the commit, which may have moved pos_.
    clean_ = pos_;
    mergeOpen_ = false;
    told();
}

void History::clear() {
    steps_.clear();
    pos_ = clean_ = bytes_ = 0;
    mergeOpen_ = false;
    // What the running operation recorded so far is part of what was just replaced.
    if (recording_) open(seg_.key, seg_.breaks);
    told();
}

void History::told() {
    if (listener_) listener_();
}

}  // namespace quarlen
