// Reflected operations: the harness's `call` verb and the game's calls across folders run
// component operations by name with JSON arguments.

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace pim::test {

// Both members are written only by add, so a test can tell from them whether the method ran. Only
// total is reflected; lastReason is read straight from the component.
class Counter : public Component {
  PIM_COMPONENT(Counter)
public:
  int total = 0;
  std::string lastReason;
  void add(int amount, const std::string& reason) {
    total += amount;
    lastReason = reason;
  }
  // Mixing in total makes the answer depend on an earlier add to the same component.
  int doubled(int x) const { return 2 * x + total; }
  Vec2 where() { return {1.5f, -2}; }
  template <class R>
  static void reflect(R& r) {
    r.field("total", &Counter::total);
    r.operation("add", &Counter::add);
    r.operation("doubled", &Counter::doubled);
    r.operation("where", &Counter::where);
  }
};
PIM_REGISTER_COMPONENT(Counter)

namespace {

class OperationsTest : public ::testing::Test {
protected:
  Engine engine{EngineConfig{}};
  GameObject* object = nullptr;
  void SetUp() override {
    object = &engine.createObject("Till");
    object->addComponent<Counter>();
  }
  // Returns an empty string on success and the reason otherwise. The result is optional, for calls
  // that are expected to be refused.
  std::string call(std::string_view op, const Json& args, Json* result = nullptr) {
    return callComponentOperation(object, "Counter", op, args, result);
  }
};

TEST_F(OperationsTest, CallsWithConvertedArgumentsAndReturnsTheResult) {
  Json result;
  EXPECT_EQ(call("add", Json::array({300, "Bought trophy slot"}), &result), "");
  // A void operation still writes the result, as null.
  EXPECT_TRUE(result.is_null());
  EXPECT_EQ(object->getComponent<Counter>()->lastReason, "Bought trophy slot");
  EXPECT_EQ(call("doubled", Json::array({5}), &result), "");
  // 2 * 5 plus the 300 added above.
  EXPECT_EQ(result, 310);
  EXPECT_EQ(call("where", Json::array(), &result), "");
  EXPECT_EQ(result, Json::array({1.5f, -2.0f}));
  const OperationInfo* op = Counter::staticType().findOperation("add");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->parameterTypes, (std::vector<std::string>{"int", "string"}));
  EXPECT_EQ(op->resultType, "void");
}

TEST_F(OperationsTest, RefusesBadCallsWithTheReasonAndCallsNothing) {
  struct Case {
    const char* op;
    Json args;
    const char* error;
  };
  const Case cases[] = {
      {"add", Json::array({1}), "Counter.add: expected 2 arguments, got 1"},
      {"add", Json::array({"x", "r"}), "Counter.add: argument 1: expected int"},
      {"add", Json::array({1, 2}), "Counter.add: argument 2: expected string"},
      {"add", Json::object(), "Counter.add: expected a list of 2 arguments"},
      {"subtract", Json::array(), "unknown operation \"subtract\" of Counter"},
  };
  for (const Case& c : cases) {
    std::string error = call(c.op, c.args);
    // rfind from position 0 can match only at the start, so c.error is a required prefix and the
    // message may go on with more detail.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.op << " " << c.args.dump() << " -> " << error;
  }
  // The call with {1, 2} has a valid amount, so a total of 0 shows that all arguments are checked
  // before the method runs.
  EXPECT_EQ(object->getComponent<Counter>()->total, 0);
  // An absent component and a null object are reported as text too.
  EXPECT_NE(callComponentOperation(object, "Missing", "add"), "");
  EXPECT_NE(callComponentOperation(nullptr, "Counter", "add"), "");
}

}  // namespace
}  // namespace pim::test
