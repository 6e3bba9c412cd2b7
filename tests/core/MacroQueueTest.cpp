// The link's macros carried out one at a time: a macro whose box is open
// (events handled meanwhile, so more macros arrive and the queue is run again)
// never has another carried out inside it, and a flood is refused past the bound.
#include "link/MacroQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace acq::testing {
namespace {

TEST(MacroQueue, NothingRunsInsideAMacroAndAFloodIsRefusedPastTheBound) {
  MacroQueue queue(3);
  std::vector<ByteString> done;
  int depth = 0, deepest = 0, refused = 0;
  MacroQueue::Executor execute = [&](const ByteString& macro) {
    deepest = std::max(deepest, ++depth);
    done.push_back(macro);
    if (macro == "first") {
      // Its box is open: a peer pours 100 macros in, each followed by a run
      // of the queue, as the event loop of the box would do.
      for (int i = 0; i < 100; ++i) {
        if (!queue.offer("flood " + std::to_string(i))) ++refused;
        queue.run(execute);
      }
      EXPECT_EQ(queue.waiting(), 3u);
    }
    --depth;
  };
  ASSERT_TRUE(queue.offer("first"));
  queue.run(execute);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(refused, 97);
  EXPECT_EQ(done, (std::vector<ByteString>{"first", "flood 0", "flood 1", "flood 2"}));
  EXPECT_FALSE(queue.busy());
  EXPECT_EQ(queue.waiting(), 0u);
  // Room again once the queue has been carried out.
  EXPECT_TRUE(queue.offer("later"));
  queue.run(execute);
  EXPECT_EQ(done.back(), "later");
}

TEST(MacroQueue, AMacroThatThrowsLeavesTheQueueUsable) {
  MacroQueue queue;
  std::vector<ByteString> done;
  const MacroQueue::Executor execute = [&](const ByteString& macro) {
    if (macro == "bad") throw std::runtime_error("bad");
    done.push_back(macro);
  };
  ASSERT_TRUE(queue.offer("bad"));
  ASSERT_TRUE(queue.offer("good"));
  EXPECT_THROW(queue.run(execute), std::runtime_error);
  EXPECT_FALSE(queue.busy());
  queue.run(execute);
  EXPECT_EQ(done, std::vector<ByteString>{"good"});
}

}  // namespace
}  // namespace acq::testing
