// The worker thread of the computer opponent: an answer arrives through the event loop, a stopped
// search ends at once and delivers nothing, and a thinker destroyed mid-search leaves no thread
// behind (the sanitizer build checks for leaks).
#include "UnitComputerThinker.h"
#include "core/Rules.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace cubrix;

namespace {

// One MoveFound emission as the fixture records it, so a test can check how many answers arrived
// and which ticket each carried.
struct TAnswer {
    quint64 Ticket;
    bool HasMove;
    TPly Ply;
};

TPosition Start() {
    return TPosition::Start({true, true, false, false}, 7, true, true, false);
}

class ThinkerTest : public testing::Test {
  protected:
    void SetUp() override {
        // The answer reaches the test through the event loop, so Answers only grows while
        // ProcessUntilAnswer or another processEvents call runs.
        QObject::connect(&Thinker, &TComputerThinker::MoveFound,
                         [this](quint64 ticket, bool hasMove, int from, int to, int promotion) {
                             Answers.push_back({ticket, hasMove, TPly::Move(from, to, promotion)});
                         });
    }
    // Runs the event loop until an answer came or the time is up.
    void ProcessUntilAnswer(int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        // The loop stops at the first answer and runs events in 20 ms slices, so the timeout is
        // checked often; a test that expects silence passes a short timeout and then checks that
        // Answers is still empty.
        while (Answers.empty() && timer.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    TComputerThinker Thinker;
    std::vector<TAnswer> Answers;
};

TEST_F(ThinkerTest, DeliversALegalMoveWithItsTicket) {
    // A 100 ms budget keeps the search short, well inside the 10 s that ProcessUntilAnswer waits.
    Thinker.TimeOverrideMs = 100;
    const TPosition start = Start();
    // The last argument is the ticket; MoveFound must return it unchanged, which is checked below
    // as 42.
    Thinker.Start(start, 6, 42);
    EXPECT_TRUE(Thinker.Thinking());
    ProcessUntilAnswer(10000);
    ASSERT_EQ(Answers.size(), 1u);
    EXPECT_EQ(Answers[0].Ticket, 42u);
    EXPECT_TRUE(Answers[0].HasMove);
    EXPECT_TRUE(IsLegalPly(start, Answers[0].Ply)) << PlyToText(Answers[0].Ply);
    EXPECT_FALSE(Thinker.Thinking());
}

TEST_F(ThinkerTest, AStoppedSearchEndsAtOnceAndDeliversNothing) {
    // With a budget of ten minutes, only Stop can end this search within the test's waits.
    Thinker.TimeOverrideMs = 600000;
    Thinker.Start(Start(), 6, 1);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    Thinker.Stop();
    EXPECT_FALSE(Thinker.Thinking());
    // Thinking is already false right after Stop; WaitIdle then confirms that the thread finished
    // within 3 s, and the 300 ms of events after it show that no late answer was queued.
    EXPECT_TRUE(Thinker.WaitIdle(3000));
    ProcessUntilAnswer(300);
    EXPECT_TRUE(Answers.empty());
}

TEST_F(ThinkerTest, ANewStartReplacesTheRunningSearch) {
    Thinker.TimeOverrideMs = 600000;
    // The first search has a ten-minute budget, so it is still running when the second Start
    // replaces it.
    Thinker.Start(Start(), 6, 1);
    Thinker.TimeOverrideMs = 50;
    // Only ticket 2 may arrive; an answer carrying ticket 1 would mean the replaced search still
    // delivered.
    Thinker.Start(Start(), 1, 2);
    ProcessUntilAnswer(10000);
    ASSERT_EQ(Answers.size(), 1u);
    EXPECT_EQ(Answers[0].Ticket, 2u);
    EXPECT_TRUE(Thinker.WaitIdle(3000));
}

TEST(Thinker, DestroyedMidSearchWaitsForItsThread) {
    QElapsedTimer timer;
    timer.start();
    {
        auto thinker = std::make_unique<TComputerThinker>();
        thinker->TimeOverrideMs = 600000;
        // Leaving the block destroys the thinker during a ten-minute search; the check below needs
        // the destructor to end that search instead of waiting for its budget.
        thinker->Start(Start(), 6, 7);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_LT(timer.elapsed(), 5000);
}

} // namespace

int main(int argc, char** argv) {
    // QCoreApplication gives the thinker's queued answers an event loop to arrive through.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
