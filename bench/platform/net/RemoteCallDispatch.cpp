// Remote-call frames through the client's real path: frame split, argument decoding against
// the call table on the "I/O" side, the post to the fixed-step queue, and the typed body on
// the "main" side at the next fixed step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/net/NetworkBehavior.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "platform/web/IoRuntime.h"

namespace {

using net::WireType;

// Frames() addresses these calls by number, so the order of the AddCall lines matters: swapped, a
// state update's five arguments would be decoded against the single string of the chat call.
std::shared_ptr<net::ObjectSchema> RunnerLike() {
    auto s = std::make_shared<net::ObjectSchema>(4, "Runner");
    s->AddCall("OnStateUpdated", net::CallDirection::ServerToClient,
               {WireType::Byte, WireType::Byte, WireType::ULong, WireType::ULong, WireType::Byte});  // 5
    s->AddCall("OnChatMessage", net::CallDirection::ServerToClient, {WireType::String});             // 6
    return s;
}

// Each body adds its arguments to sum, which makes a call that ran visible from outside. The first
// state update from Frames() adds 1 + 3 + 1000 + 61000 + 2 = 62006; a chat message adds its
// length, 35.
struct Runner : engine::Component, net::NetworkBehavior {
    net::NetworkObject object;
    uint64_t sum = 0;
    explicit Runner(std::shared_ptr<const net::ObjectSchema> s) : object(std::move(s)) {
        // The template types repeat the schema's wire types in the same order. The bodies capture
        // this, so a Runner has to stay at its address once built.
        object.Bind<uint8_t, uint8_t, uint64_t, uint64_t, uint8_t>(
            "OnStateUpdated",
            [this](uint8_t a, uint8_t b, uint64_t c, uint64_t d, uint8_t e) { sum += a + b + c + d + e; });
        object.Bind<std::string>("OnChatMessage", [this](const std::string& m) { sum += m.size(); });
    }
    net::NetworkObject& GetNetworkObject() override { return object; }
};

// A transport whose "I/O thread" is the caller.
struct Pipe : net::Transport {
    net::TransportHandlers h;
    std::atomic<bool> started{false};
    void Start(net::TransportHandlers handlers) override {
        h = std::move(handlers);
        h.onOpen();
        // Set last, because Setup spins on this flag before it feeds the pipe; the atomic store
        // also makes the handlers visible to that waiting thread.
        started = true;
    }
    void Send(std::vector<uint8_t>) override {}
    void Close() override {}
    // The decoder lives for one call and carries nothing over, so bytes must hold whole frames; an
    // incomplete tail would be dropped.
    void Feed(const std::vector<uint8_t>& bytes) {
        net::FrameDecoder d;
        d.Feed(bytes.data(), bytes.size());
        net::FrameView f;
        while (d.Next(f) == net::FrameDecoder::Result::Frame) h.onFrame(f);
    }
};

// Member order matters: owned is built from the engine, and the dispatcher reference is bound to
// what owned holds, so the engine comes first and the reference last of the three.
struct Setup {
    web::IoRuntime io;
    engine::Engine e;
    std::shared_ptr<Pipe> pipe = std::make_shared<Pipe>();
    std::shared_ptr<net::NetworkClient> client;
    std::unique_ptr<net::MainThreadDispatcher> owned;
    net::MainThreadDispatcher& dispatcher;
    Runner* runner = nullptr;

    struct Auth : net::Authenticator {
        // Accepts at once with an empty value, so the handshake waits for no outside service.
        void AcceptChallenge(net::NetworkClient&, const std::vector<uint8_t>&, AcceptFn a, RejectFn) override { a({}); }
    };

    // With engineBound the posted bodies run inside the engine's Step; without it the caller runs
    // them through RunFixedStep, which leaves the rest of the frame out of the measurement.
    explicit Setup(bool engineBound = false)
        : owned(engineBound ? std::make_unique<net::MainThreadDispatcher>(e.MainThread())
                            : std::make_unique<net::MainThreadDispatcher>()),
          dispatcher(*owned) {
        io.Start();
        auto schema = RunnerLike();
        auto reg = std::make_shared<net::SchemaRegistry>();
        reg->Add(schema);
        client = std::make_shared<net::NetworkClient>(io, dispatcher, reg, std::make_shared<Auth>());
        client->ConnectTransport(pipe);
        while (!pipe->started) std::this_thread::yield();
        std::vector<uint8_t> hello;
        net::Encode(net::ChallengeMsg{}, hello);
        net::Encode(net::AcceptMsg{1}, hello);
        // Creates object 1 of schema 4, the object that the calls in Frames() are addressed to.
        net::Encode(net::ObjectCreateMsg{4, 1, false, {}}, hello);
        pipe->Feed(hello);
        auto* m = e.CreateObject("NetworkManager")->AddComponent<net::NetworkManager>();
        // The factory has to be in place before the pending objects are flushed, since it is what
        // creates the Runner. It copies schema because that local ends with the constructor.
        m->SetFactory([&, schema](const net::ObjectCreateMsg&) -> net::NetworkBehavior* {
            runner = e.CreateObject("Runner")->AddComponent<Runner>(schema);
            return runner;
        });
        m->Initialize(client);
        m->FlushPendingObjects();
        // Handshake and creation work is run off here, before timing starts.
        dispatcher.RunFixedStep();
        e.Step(0.02f);
    }
};

// Encodes count calls back to back in one buffer. The third argument of a state update varies with
// i, from 1000 to 1999 in a batch of 1000, so such a batch adds 62,505,500 to sum.
std::vector<uint8_t> Frames(int count, bool text) {
    std::vector<uint8_t> out;
    for (int i = 0; i < count; ++i) {
        if (text)
            net::Encode(net::RemoteCallMsg{1, 6, {std::string("where is the body? near the reactor")}}, out);
        else
            net::Encode(net::RemoteCallMsg{1,
                                           5,
                                           {uint8_t{1}, uint8_t{3}, uint64_t{1000 + static_cast<uint64_t>(i)},
                                            uint64_t{61000}, uint8_t{2}}},
                        out);
    }
    return out;
}

void Run(benchmark::State& state, bool text) {
    Setup s;
    const int batch = 1000;
    auto frames = Frames(batch, text);
    for (auto _ : state) {
        s.pipe->Feed(frames);         // I/O side: decode and post
        s.dispatcher.RunFixedStep();  // main thread: the next fixed step runs every body
    }
    benchmark::DoNotOptimize(s.runner->sum);
    // An item is one call, not one iteration: 10 iterations count as 10,000 items, and if they
    // took 0.01 s the rate below would read 1,000,000 calls per second.
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * batch), benchmark::Counter::kIsRate);
}

void BM_DecodeAndDispatchStateUpdate(benchmark::State& state) { Run(state, false); }
void BM_DecodeAndDispatchChatMessage(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_DecodeAndDispatchStateUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeAndDispatchChatMessage)->Unit(benchmark::kMicrosecond);

// A call posted before a fixed step has run its body when that step ends.
void BM_CallReachesBodyAtNextFixedStep(benchmark::State& state) {
    Setup s(true);  // bodies run by the engine's fixed-step queue
    auto one = Frames(1, false);
    uint64_t missed = 0;
    for (auto _ : state) {
        // A state update adds a positive amount, so an unchanged sum after the step means that the
        // body did not run in it.
        uint64_t before = s.runner->sum;
        s.pipe->Feed(one);
        s.e.Step(0.02f);  // one frame of one fixed step
        if (s.runner->sum == before) ++missed;
    }
    state.counters["missed"] = static_cast<double>(missed);
}
BENCHMARK(BM_CallReachesBodyAtNextFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
