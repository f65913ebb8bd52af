#pragma once
// The edit history beside the values: every operation the player starts (a click, a
// typed value, a pick) becomes one step holding the whole values of the controls it
// changed, hooks and nested loads included. Undo and redo swap those values back in, so
// a step costs nothing to replay and undoing a 10,000-row insertion is one swap.
//
// Rules:
//  - an operation is begun by Program::fire or by a user's change through FormValues;
//    everything run inside it (hooks, loads, other handlers) belongs to its step;
//  - a modal dialog splits its operation: each event inside the dialog is a step of its
//    own, and what the opener does after the dialog closes is another;
//  - consecutive operations with the same merge key (typing into one field, one drag of
//    the preview) make one step until something else happens;
//  - dialog controls ("TfAddChar.EditStage"), page tabs and the few controls that only
//    show the program's state are not recorded: switching tabs is no edit;
//  - a load inside an operation is part of its step: the step also keeps the load state
//    (which file each page holds) registered with keepWithLoads, so undo puts the page
//    and the file it belongs to back together;
//  - the clean point is where the values match the files: after a full load or a save.
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/form_values.h"

namespace quarlen {

class History : public ChangeRecorder {
  public:
    // Captures some program state and returns what puts it back.
    using Capture = std::function<std::function<void()>()>;
    using Listener = std::function<void()>;

    explicit History(FormValues& values);

    // One operation; operations nest. `mergeKey` non-empty: merges with the previous step
    // of the same key. `breaksMerge` false: an operation that changes nothing (a timer
    // tick) leaves the merging open.
    void begin(const std::string& mergeKey = "", bool breaksMerge = true);
    void end();
    void modalBegins();
    void modalEnds();
    // The next operation starts a step of its own (a field lost the focus, say).
    void breakMerge() { mergeOpen_ = false; }

    // A page load starts inside the running operation.
    void loadBegins();
    void keepWithLoads(Capture capture) { loadState_.push_back(std::move(capture)); }
    // The same for a value kept whole (a page's file as read): a copy goes with the step.
    template <class T>
    void keepCopyWithLoads(T& state) {
        keepWithLoads(
            [&state] { return std::function<void()>([&state, copy = state] { state = copy; }); });
    }

    // A control that only shows the program's state; never recorded.
    void ignore(ControlId name) { ignored_.insert(name); }

    bool canUndo() const { return pos_ > 0; }
    bool canRedo() const { return pos_ < steps_.size(); }
    bool undo();
    bool redo();

    // The values match the files now (after a save).
    void setClean();
    // Forgets every step; the values match the files (after loading every page).
    void clear();
    bool modified() const { return pos_ != clean_; }
    size_t stepCount() const { return steps_.size(); }
    size_t position() const { return pos_; }  // the steps done
    bool inOperation() const { return !frames_.empty(); }

    // An operation for the length of a scope.
    class Operation {
      public:
        Operation(History& h, const std::string& mergeKey = "", bool breaksMerge = true) : h_(h) {
            h_.begin(mergeKey, breaksMerge);
        }
        ~Operation() { h_.end(); }
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

      private:
        History& h_;
    };

    // While paused nothing is recorded (a full load that ends in clear()).
    class Pause {
      public:
        explicit Pause(History& h) : h_(h) { ++h_.paused_; }
        ~Pause() { --h_.paused_; }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

      private:
        History& h_;
    };

    // Told after each operation, undo, redo and clean point, so the window can show
    // whether the values are modified and what can be undone.
    void setListener(Listener l) { listener_ = std::move(l); }
    // Run after an undo or redo, for what is drawn from the values (the preview, the
    // captions).
    void addAfterReplay(Listener l) { afterReplay_.push_back(std::move(l)); }

    // ChangeRecorder
    void willChange(ControlId name, const Control& current) override;
    void userBegins(ControlId name, bool typing) override;
    void userEnds() override { end(); }

    // Bound on the steps kept and on their size; the oldest go first.
    static constexpr size_t kMaxSteps = 200;
    static constexpr size_t kMaxBytes = size_t{256} << 20;

  private:
    struct Change {
        ControlId name;
        Control other;  // the value that undo (or redo) swaps in
    };
    struct Step {
        std::vector<Change> changes;
        std::function<void()> loadBefore, loadAfter;
        std::string mergeKey;
        size_t bytes = 0;
    };
    struct Frame {
        bool owns;  // this operation's end commits the open segment
        bool view;  // a tab switch: nothing it does is recorded
    };
    struct Segment {
        std::vector<ControlId> order;
        std::map<ControlId, Control> before;
        std::function<void()> loadBefore;
        std::string key;
        bool breaks = true;
    };

    bool records(ControlId name);
    bool isTabs(ControlId name) const;
    void open(const std::string& key, bool breaks);
    void commit();
    bool mergeInto(Step& top, Step& next);
    void push(Step step);
    void replay(Step& step, bool undoing);
    std::function<void()> captureLoadState() const;
    void told();

    FormValues& values_;
    std::vector<Step> steps_;
    size_t pos_ = 0;    // steps before pos_ are done
    size_t clean_ = 0;  // SIZE_MAX when the clean point is lost
    size_t bytes_ = 0;
    bool mergeOpen_ = false;
    std::string lastKey_;

    std::vector<Frame> frames_;
    std::vector<size_t> modalAt_;  // frames_.size() when each showing dialog opened
    bool recording_ = false;
    Segment seg_;
    int paused_ = 0;
    bool replaying_ = false;

    std::vector<Capture> loadState_;
    std::set<ControlId> ignored_;
    std::map<ControlId, bool> recordable_;  // cache of records()
    Listener listener_;
    std::vector<Listener> afterReplay_;
};

}  // namespace quarlen
