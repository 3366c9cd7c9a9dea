/*
 * Tests the Bloc state machine through two small subclasses. Events go in through add, and
 * _onEvent either emits a state at once or starts a coroutine handler with run, whose waits are
 * wrapped in guarded. Listeners tied to a receiver get (previous, current) pairs, and a static
 * observer sees every event text, change and handler error. Effects are one-off values given to
 * the effect listeners present at that moment. Close and destruction must stop late handler
 * results from publishing anything.
 */
#include "shared/bloc/bloc.h"
#include "shared/bloc/overloaded.h"
#include "support/effect_log.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <variant>

using namespace std::chrono_literals;

namespace {

// The defaulted equality is what lets the bloc skip a state equal to the current one.
struct CounterState {
    int value = 0;
    bool operator==(const CounterState&) const = default;
};

struct Set {
    int value;
};
// Sets the value after waiting, so handlers overlap at their waits.
struct SetLater {
    int value;
    std::chrono::milliseconds delay;
};
struct Fail {};
using CounterEvent = std::variant<Set, SetLater, Fail>;

// These texts are what the observer records for each event; the first test checks one of them.
QString toString(const CounterEvent& event)
{
    return std::visit(
        [](const auto& e) -> QString {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, Set>) {
                return QStringLiteral("CounterEvent.set(value: %1)").arg(e.value);
            } else if constexpr (std::is_same_v<E, SetLater>) {
                return QStringLiteral("CounterEvent.setLater(value: %1)").arg(e.value);
            } else {
                return QStringLiteral("CounterEvent.fail()");
            }
        },
        event);
}

// What became of a waiting handler, kept outside the state machine so that it outlives it.
struct HandlerTrace {
    // Set once the handler gets past its wait.
    bool resumed = false;
    // Set by ReleaseMark when the handler's frame is destroyed, whether it finished or was
    // abandoned at its wait.
    bool released = false;
};

// Marks the trace when the handler's frame lets go of its locals.
struct ReleaseMark {
    std::shared_ptr<HandlerTrace> trace;
    ~ReleaseMark() { trace->released = true; }
};

class CounterBloc final : public Bloc<CounterState, CounterEvent> {
public:
    // Tests that do not look at a trace get a fresh one of their own.
    explicit CounterBloc(std::shared_ptr<HandlerTrace> trace = std::make_shared<HandlerTrace>())
        : Bloc(CounterState{})
        , _trace(std::move(trace))
    {
    }

private:
    void _onEvent(CounterEvent event) override
    {
        if (const auto* set = std::get_if<Set>(&event)) {
            // A Set is published inside add itself, so the tests can check the listeners right
            // after add returns.
            emitState({set->value});
        } else if (const auto* later = std::get_if<SetLater>(&event)) {
            // The trace is passed by value so the waiting coroutine holds its own share of it,
            // even after the bloc is gone.
            run(_setLater(*later, _trace));
        } else {
            run(_fail());
        }
    }

    // Both parameters are taken by value because the coroutine outlives _onEvent, and a reference
    // would then dangle.
    QCoro::Task<void> _setLater(SetLater event, std::shared_ptr<HandlerTrace> trace)
    {
        const ReleaseMark mark{trace};
        // The lifetime and close tests show that a guarded wait ends the handler here, instead of
        // resuming it, once its bloc is closed or destroyed.
        co_await guarded(QCoro::sleepFor(event.delay));
        trace->resumed = true;
        emitState({event.value});
    }

    QCoro::Task<void> _fail()
    {
        co_await guarded(QCoro::sleepFor(1ms));
        // The exception is thrown after a wait, so it reaches the observer's onError from the
        // running handler, and the handler still counts as finished.
        throw std::runtime_error("handler fault");
    }

    std::shared_ptr<HandlerTrace> _trace;
};

struct RecordingObserver : BlocObserver {
    QStringList events;
    QStringList errors;
    int changes = 0;
    void onEvent(const BlocBase&, const QString& event) override { events << event; }
    void onChange(const BlocBase&) override { ++changes; }
    void onError(const BlocBase&, const std::exception& error) override
    {
        errors << QString::fromUtf8(error.what());
    }
};

class BlocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The observer is static on BlocBase, so each test sets it and TearDown clears it before
        // this fixture's observer is destroyed.
        BlocBase::setObserver(&observer);
        bloc.listen(&receiver, [this](const CounterState& previous, const CounterState& current) {
            published.emplace_back(previous.value, current.value);
        });
    }
    void TearDown() override { BlocBase::setObserver(nullptr); }

    // The wait happens only while handlers are running, since no idle signal would come if none
    // were.
    void waitUntilIdle()
    {
        if (bloc.runningHandlers() > 0) {
            QSignalSpy idle(&bloc, &BlocBase::idle);
            ASSERT_TRUE(idle.wait(2000));
        }
    }

    // The observer is declared first, so it outlives the bloc it observes.
    RecordingObserver observer;
    CounterBloc bloc;
    QObject receiver;
    std::vector<std::pair<int, int>> published;
};

} // namespace

// The first emission is published even though it equals the initial state, giving {0, 0}; the
// repeated Set{0} and Set{5} are dropped, which leaves 3 changes.
TEST_F(BlocTest, PublishesTheFirstEmissionEvenWhenEqualThenOnlyChanges)
{
    bloc.add(Set{0});
    bloc.add(Set{0});
    bloc.add(Set{5});
    bloc.add(Set{5});
    bloc.add(Set{0});

    const std::vector<std::pair<int, int>> expected{{0, 0}, {0, 5}, {5, 0}};
    EXPECT_EQ(published, expected);
    EXPECT_EQ(bloc.state().value, 0);
    EXPECT_EQ(observer.changes, 3);
    EXPECT_EQ(observer.events.first(), QStringLiteral("CounterEvent.set(value: 0)"));
}

TEST_F(BlocTest, CoroutineHandlersStartAtOnceAndOverlapAtTheirWaits)
{
    bloc.add(SetLater{1, 80ms});
    bloc.add(SetLater{2, 10ms});
    // Both coroutines have started and are waiting, with nothing published yet.
    EXPECT_EQ(bloc.runningHandlers(), 2);
    EXPECT_TRUE(published.empty());

    waitUntilIdle();

    // The second handler finished first although it started later.
    const std::vector<std::pair<int, int>> expected{{0, 2}, {2, 1}};
    EXPECT_EQ(published, expected);
}

TEST_F(BlocTest, ClosedBlocIgnoresEventsAndLateResults)
{
    // The handler is still waiting when the bloc closes, and neither its late value nor the later
    // Set{3} is published; only the event added before close reaches the observer.
    bloc.add(SetLater{7, 10ms});
    bloc.close();
    bloc.add(Set{3});
    waitUntilIdle();

    EXPECT_TRUE(published.empty());
    EXPECT_EQ(bloc.state().value, 0);
    EXPECT_EQ(observer.events.size(), 1);
}

TEST_F(BlocTest, HandlerFailureReachesTheObserver)
{
    bloc.add(Fail{});
    waitUntilIdle();

    EXPECT_EQ(observer.errors, QStringList{QStringLiteral("handler fault")});
    EXPECT_EQ(bloc.runningHandlers(), 0);
}

TEST_F(BlocTest, ListenerStopsWithItsReceiver)
{
    auto receiverWithShortLife = std::make_unique<QObject>();
    int calls = 0;
    bloc.listen(receiverWithShortLife.get(), [&calls](const CounterState&, const CounterState&) { ++calls; });
    bloc.add(Set{1});
    // Destroying the receiver ends its listener, so Set{2} is not counted.
    receiverWithShortLife.reset();
    bloc.add(Set{2});

    EXPECT_EQ(calls, 1);
}

TEST(BlocListenerTest, EveryListenerSeesTheEmissionItWasCalledFor)
{
    CounterBloc bloc;
    QObject receiver;
    // The first listener reacts by adding an event, which publishes the next state before the
    // second listener has had its turn for the first one.
    bloc.listen(&receiver, [&bloc](const CounterState&, const CounterState& current) {
        if (current.value == 1) {
            bloc.add(Set{2});
        }
    });
    std::vector<std::pair<int, int>> seen;
    bloc.listen(&receiver, [&seen](const CounterState& previous, const CounterState& current) {
        seen.emplace_back(previous.value, current.value);
    });

    bloc.add(Set{1});

    // The nested add publishes {1, 2} to every listener at once, and the second listener is then
    // still given the pair it was due for the first emission, {0, 1}, rather than the current
    // state.
    const std::vector<std::pair<int, int>> expected{{1, 2}, {0, 1}};
    EXPECT_EQ(seen, expected);
}

namespace {

struct Announce {
    QString text;
};
// Publishes a value and then tells it once.
struct SetAndAnnounce {
    int value;
    QString text;
};
using AnnouncerEvent = std::variant<Set, Announce, SetAndAnnounce>;

QString toString(const AnnouncerEvent& event)
{
    return std::visit(Overloaded{
                          [](const Set& e) {
                              return QStringLiteral("AnnouncerEvent.set(value: %1)").arg(e.value);
                          },
                          [](const Announce& e) {
                              return QStringLiteral("AnnouncerEvent.announce(%1)").arg(e.text);
                          },
                          [](const SetAndAnnounce& e) {
                              return QStringLiteral("AnnouncerEvent.setAndAnnounce(%1, %2)")
                                  .arg(e.value)
                                  .arg(e.text);
                          },
                      },
                      event);
}

// The third template argument is the effect type, here a text.
class AnnouncerBloc final : public Bloc<CounterState, AnnouncerEvent, QString> {
public:
    AnnouncerBloc()
        : Bloc(CounterState{})
    {
    }

private:
    void _onEvent(AnnouncerEvent event) override
    {
        std::visit(Overloaded{
                       [this](const Set& e) { emitState({e.value}); },
                       [this](const Announce& e) { emitEffect(e.text); },
                       [this](const SetAndAnnounce& e) {
                           emitState({e.value});
                           emitEffect(e.text);
                       },
                   },
                   event);
    }
};

} // namespace

TEST(BlocEffectTest, EachListenerPresentIsToldEachEffectOnce)
{
    AnnouncerBloc bloc;
    // An EffectLog subscribes when it is built and records every effect it is told.
    EffectLog<QString> first{bloc};
    EffectLog<QString> second{bloc};

    bloc.add(Announce{QStringLiteral("saved")});
    bloc.add(Announce{QStringLiteral("saved")});
    bloc.add(Announce{QStringLiteral("failed")});

    // The same text twice is two effects, unlike an equal state.
    const QStringList expected{"saved", "saved", "failed"};
    EXPECT_EQ(first.told, expected);
    EXPECT_EQ(second.told, expected);
}

TEST(BlocEffectTest, EffectsAreNeitherKeptForLaterListenersNorBroughtBackByStates)
{
    AnnouncerBloc bloc;
    EffectLog<QString> early{bloc};
    QObject receiver;
    std::vector<int> drawn;
    std::vector<qsizetype> toldWhenDrawn;
    bloc.listen(&receiver, [&](const CounterState&, const CounterState& current) {
        drawn.push_back(current.value);
        toldWhenDrawn.push_back(early.told.size());
    });
    bloc.add(SetAndAnnounce{1, QStringLiteral("first")});

    // This log starts after "first" was told, so it must get nothing from the plain states that
    // follow.
    EffectLog<QString> late{bloc};
    bloc.add(Set{2});
    bloc.add(Set{3});

    EXPECT_EQ(early.told, QStringList{"first"});
    EXPECT_TRUE(late.told.isEmpty());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
    // The state an effect came with is drawn before the effect is told.
    EXPECT_EQ(toldWhenDrawn, (std::vector<qsizetype>{0, 1, 1}));
}

TEST(BlocEffectTest, ListenersAddedOrDestroyedDuringAnEffectAreSafe)
{
    AnnouncerBloc bloc;
    QObject receiver;
    auto doomed = std::make_unique<QObject>();
    int doomedTold = 0;
    std::optional<EffectLog<QString>> added;
    // The first listener adds one listener and destroys the receiver of the next.
    bloc.listenEffects(&receiver, [&](const QString&) {
        if (doomed) {
            // The log is added while "one" is being told, so it is not told "one".
            added.emplace(bloc);
            // The receiver is destroyed before its listener's turn, so that listener is never
            // called.
            doomed.reset();
        }
    });
    bloc.listenEffects(doomed.get(), [&doomedTold](const QString&) { ++doomedTold; });

    bloc.add(Announce{QStringLiteral("one")});
    bloc.add(Announce{QStringLiteral("two")});

    EXPECT_EQ(doomedTold, 0);
    // The listener added during "one" is told only what came after it.
    EXPECT_EQ(added->told, QStringList{"two"});
}

TEST(BlocEffectTest, ClosedStateMachineTellsNothing)
{
    AnnouncerBloc bloc;
    EffectLog<QString> log{bloc};
    // Close comes before any effect, so the log stays empty.
    bloc.close();
    bloc.add(Announce{QStringLiteral("late")});
    EXPECT_TRUE(log.told.isEmpty());
}

TEST(BlocLifetimeTest, HandlerWaitingWhenItsStateMachineIsDestroyedEndsAtItsWait)
{
    const auto trace = std::make_shared<HandlerTrace>();
    auto bloc = std::make_unique<CounterBloc>(trace);
    bloc->add(SetLater{1, 10ms});
    // The bloc is destroyed while its handler waits the 10 ms, and the test then waits until the
    // handler's frame has let go of its locals.
    bloc.reset();

    ASSERT_TRUE(QTest::qWaitFor([&trace] { return trace->released; }, 2000));
    // Resuming would have published on the freed state machine.
    EXPECT_FALSE(trace->resumed);
}
