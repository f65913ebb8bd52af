// When scripts/bench.sh profiles a benchmark (BENCH_PROFILE=1), perf starts with its
// recording off and this turns it on only for one more run of the benchmark's loop, made
// after the timed runs, so the profile shows the work measured and not the set-up before it
// (an engine folder of thousands of files written once). That run is the one the benchmark
// library makes for a memory manager; nothing of it is reported.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

class PerfWindow : public benchmark::MemoryManager {
  public:
    PerfWindow(int control, int acknowledge) : control_(control), acknowledge_(acknowledge) {}
    void Start() override { Send("enable\n"); }
    void Stop(Result& result) override {
        Send("disable\n");
        (void)result;
    }
    void Stop(Result* result) override { Stop(*result); }

  private:
    // perf answers each command on the acknowledgement pipe once it has acted on it.
    void Send(const char* command) {
        if (::write(control_, command, std::strlen(command)) < 0) return;
        char answer[16];
        (void)!::read(acknowledge_, answer, sizeof answer);
    }
    int control_;
    int acknowledge_;
};

const bool kPerfWindow = [] {
    const char* control = std::getenv("QUARLEN_PERF_CONTROL");
    const char* acknowledge = std::getenv("QUARLEN_PERF_ACK");
    if (!control || !acknowledge) return false;
    int c = ::open(control, O_WRONLY | O_CLOEXEC);
    int a = ::open(acknowledge, O_RDONLY | O_CLOEXEC);
    if (c < 0 || a < 0) return false;
    static PerfWindow window(c, a);
    benchmark::RegisterMemoryManager(&window);
    return true;
}();

}  // namespace
