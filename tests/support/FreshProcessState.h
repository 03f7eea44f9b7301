#pragma once
// Every test of a program starts from the state a fresh process has: a test listener runs the
// program's reset before each test, so that a test passing alone also passes after any other.
// One line in each test program installs it; the reset puts back every piece of process-wide
// state the program links (engine/scene/ProcessState.h):
//
//   QUORVANE_RESET_BEFORE_EACH_TEST(engine::resetProcessState());
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace testing_support {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
 public:
  explicit ResetBeforeEachTest(std::function<void()> reset) : reset_(std::move(reset)) {}
  void OnTestStart(const ::testing::TestInfo&) override { reset_(); }

 private:
  std::function<void()> reset_;
};

inline bool installResetBeforeEachTest(std::function<void()> reset) {
  // The listener list owns and deletes it.
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest(std::move(reset)));
  return true;
}

}  // namespace testing_support

#define QUORVANE_RESET_BEFORE_EACH_TEST(...)                              \
  namespace {                                                             \
  [[maybe_unused]] const bool kResetInstalled =                           \
      ::testing_support::installResetBeforeEachTest([] { __VA_ARGS__; }); \
  }
