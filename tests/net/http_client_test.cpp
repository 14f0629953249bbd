// The HTTP client against a local server: delivery on poll, failures, cancellation, shutdown.

#include "platform/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "test_server.h"

namespace pim::net {
namespace {

using namespace std::chrono_literals;
using testing::TestServer;

// Generous bound for waits on work that should finish quickly; only reached when broken.
constexpr auto kPatience = 20s;

// Each test gets a fresh server and client, so held requests, release state and pending results
// don't carry over. A request goes out through get(), its outcome waits inside the client until
// waitForResults() sees it, and the callback runs when the test thread calls poll().
class HttpClientTest : public ::testing::Test {
protected:
  // A fatal failure here makes gtest skip the test body, so no test runs against a server that
  // failed to bind or start.
  void SetUp() override { ASSERT_TRUE(server_.running()); }

  // Fetches `url` and returns the result delivered by poll().
  HttpResult fetch(HttpClient& client, const std::string& url, double timeout = 10.0) {
    // The callback writes into this local by reference, which works because poll() below runs it
    // before the function returns.
    std::optional<HttpResult> got;
    client.get(url, timeout, [&](const HttpResult& r) { got = r; });
    EXPECT_TRUE(client.waitForResults(1, kPatience)) << url;
    // Exactly one delivery is expected, so the client passed in must have no other finished result
    // waiting when fetch() is called.
    EXPECT_EQ(client.poll(), 1);
    return got.value_or(HttpResult{false, -1, {}, "no callback"});
  }

  // Members are destroyed in reverse order, so the client goes first, while the server it may
  // still be talking to is running.
  TestServer server_;
  HttpClient client_;
};

TEST_F(HttpClientTest, BodyIsDeliveredOnPollAndNotBefore) {
  int calls = 0;
  HttpResult got;
  const RequestId id = client_.get(server_.url("/hello"), 10.0, [&](const HttpResult& r) {
    ++calls;
    got = r;
  });
  EXPECT_NE(id, 0u);
  EXPECT_EQ(calls, 0);
  // The worker may already have finished by now. The count must still be 1, because a finished
  // request stays pending until poll() delivers it.
  EXPECT_EQ(client_.pendingCount(), 1u);
  ASSERT_TRUE(client_.waitForResults(1, kPatience));
  EXPECT_EQ(calls, 0) << "the worker must not run callbacks";
  EXPECT_EQ(client_.poll(), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.httpStatus, 200);
  EXPECT_EQ(got.body, "42");
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(client_.poll(), 0);
  EXPECT_EQ(client_.pendingCount(), 0u);
}

// An HTTP error is a failure that still had an answer, so status and body survive. Failures
// without a response, such as a timeout or a refused connection, report status 0.
TEST_F(HttpClientTest, ErrorStatusFailsButKeepsStatusAndBody) {
  const HttpResult r = fetch(client_, server_.url("/missing"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.httpStatus, 404);
  EXPECT_EQ(r.body, "nope");
  EXPECT_NE(r.error.find("404"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(server_.url("/missing")), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
  // /slow answers after 2 s, so the 0.3 s limit always runs out first.
  const HttpResult r = fetch(client_, server_.url("/slow"), 0.3);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.httpStatus, 0);
  EXPECT_NE(r.error.find("timed out after 0.3 s"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, AHugeTimeoutIsCappedAtADayNotCutToAMillisecond) {
  std::optional<HttpResult> got;
  // 1e300 seconds is finite but far beyond any integer count of milliseconds, so an unchecked
  // conversion could yield a tiny or negative timeout. Using /held shows that the request lives
  // long enough to reach the server and wait there.
  client_.get(server_.url("/held"), 1e300, [&](const HttpResult& r) { got = r; });
  ASSERT_TRUE(server_.waitUntilHeld(1)) << "the request gave up before reaching the server";
  server_.release();
  ASSERT_TRUE(client_.waitForResults(1, kPatience));
  client_.poll();
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->body, "late");
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
  // A bound socket that never listens: connecting to it is refused, and no one else gets the port.
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in addr is zero, so the OS picks a free one; getsockname() then reads back which port
  // that was.
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/hello";

  const HttpResult r = fetch(client_, url, 5.0);
  // Closed only after the fetch, since the open socket is what keeps the port reserved.
  close(sock);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.httpStatus, 0);
  EXPECT_NE(r.error.find("could not connect to " + url), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, RefusedRequestsFailOnPollNeverInsideGet) {
  struct Case {
    std::string url;
    double timeout;
    std::string errorPart;
  };
  // The first six cases fail on the URL and the last four on the timeout. Infinity is refused,
  // unlike the huge but finite 1e300, which is accepted and capped.
  const std::vector<Case> cases = {
      {"file:///etc/hostname", 5, "only http:// and https://"},
      {"ftp://127.0.0.1/file", 5, "only http:// and https://"},
      {"gopher://127.0.0.1/", 5, "refused URL"},
      {"javascript:alert(1)", 5, "refused URL"},
      {"127.0.0.1/hello", 5, "refused URL"},
      {"", 5, "refused URL"},
      {server_.url("/hello"), 0, "timeout must be a positive number"},
      {server_.url("/hello"), -1, "timeout must be a positive number"},
      {server_.url("/hello"), std::nan(""), "timeout must be a positive number"},
      {server_.url("/hello"), std::numeric_limits<double>::infinity(), "timeout must be a positive number"},
  };
  // Sized up front so that each callback can fill its own slot, whatever order the failures arrive
  // in.
  std::vector<std::optional<HttpResult>> results(cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    client_.get(cases[i].url, cases[i].timeout, [&results, i](const HttpResult& r) { results[i] = r; });
    EXPECT_FALSE(results[i].has_value()) << "called back inside get() for '" << cases[i].url << "'";
  }
  ASSERT_TRUE(client_.waitForResults(cases.size(), kPatience));
  EXPECT_EQ(client_.poll(), static_cast<int>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].url);
    ASSERT_TRUE(results[i].has_value());
    EXPECT_FALSE(results[i]->ok);
    EXPECT_NE(results[i]->error.find(cases[i].errorPart), std::string::npos) << results[i]->error;
  }
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToHttp) {
  const HttpResult followed = fetch(client_, server_.url("/to-hello"));
  EXPECT_TRUE(followed.ok) << followed.error;
  EXPECT_EQ(followed.body, "42");
  const HttpResult refused = fetch(client_, server_.url("/to-file"));
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error, "");
  EXPECT_EQ(refused.body, "");
}

TEST_F(HttpClientTest, OversizedBodyFailsWithOrWithoutALength) {
  // Both bodies are 2000 bytes, twice this limit. /big announces its length, but /big-chunked does
  // not, so there the limit has to be enforced on the bytes received: ten chunks of 100 just fit
  // and the eleventh goes over.
  HttpClient small(HttpClientOptions{1000, "pim-test"});
  for (const char* path : {"/big", "/big-chunked"}) {
    SCOPED_TRACE(path);
    const HttpResult r = fetch(small, server_.url(path));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("larger than 1000 bytes"), std::string::npos) << r.error;
    EXPECT_EQ(r.body, "");
  }
  // The same body passes with the default options, so it was the limit and not the chunked
  // transfer that failed above.
  const HttpResult fits = fetch(client_, server_.url("/big-chunked"));
  EXPECT_TRUE(fits.ok) << fits.error;
  EXPECT_EQ(fits.body, std::string(2000, 'c'));
}

TEST_F(HttpClientTest, CallbacksRunInCompletionOrder) {
  std::vector<std::string> order;
  client_.get(server_.url("/held"), 30.0, [&](const HttpResult& r) { order.push_back("held:" + r.body); });
  ASSERT_TRUE(server_.waitUntilHeld(1));
  client_.get(server_.url("/hello"), 30.0, [&](const HttpResult& r) { order.push_back("hello:" + r.body); });
  ASSERT_TRUE(client_.waitForResults(1, kPatience));  // only /hello can be done: /held is held
  server_.release();
  // The count covers all finished results not yet polled, including /hello from the earlier wait,
  // hence 2 and not 1.
  ASSERT_TRUE(client_.waitForResults(2, kPatience));
  EXPECT_EQ(client_.poll(), 2);
  EXPECT_EQ(order, (std::vector<std::string>{"hello:42", "held:late"}));
}

TEST_F(HttpClientTest, CancelAfterCompletionDropsTheCallbackAndWhatItHolds) {
  auto owner = std::make_shared<int>(7);  // stands for the object that asked for the data
  bool called = false;
  // owner is captured by copy, so the stored callback holds a second reference until the client
  // lets go of it.
  const RequestId id = client_.get(server_.url("/hello"), 10.0, [&called, owner](const HttpResult&) { called = true; });
  ASSERT_TRUE(client_.waitForResults(1, kPatience));
  client_.cancel(id);
  EXPECT_EQ(owner.use_count(), 1) << "the cancelled callback must be released at once";
  client_.cancel(id);  // a second cancel is harmless
  EXPECT_EQ(client_.poll(), 0);
  EXPECT_FALSE(called);
  EXPECT_EQ(client_.pendingCount(), 0u);
}

TEST_F(HttpClientTest, CancelInFlightNeverCallsBack) {
  bool called = false;
  const RequestId id = client_.get(server_.url("/held"), 30.0, [&](const HttpResult&) { called = true; });
  ASSERT_TRUE(server_.waitUntilHeld(1));
  client_.cancel(id);
  server_.release();
  // Had the transfer not been dropped, its answer would arrive now.
  EXPECT_FALSE(client_.waitForResults(1, 500ms));
  // Shows that the client still works after dropping a transfer. fetch() also expects a single
  // delivery, so a late result from the cancelled request would be noticed.
  const HttpResult after = fetch(client_, server_.url("/hello"));
  EXPECT_TRUE(after.ok) << after.error;
  EXPECT_EQ(client_.poll(), 0);
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CallbackMayStartAndCancelRequests) {
  std::vector<std::string> seen;
  // Captured by reference and set only after the first get(). The first callback still sees the
  // final id, because it cannot run before poll().
  RequestId doomed = 0;
  client_.get(server_.url("/hello"), 10.0, [&](const HttpResult& r) {
    seen.push_back("first:" + r.body);
    client_.cancel(doomed);
    client_.get(server_.url("/hello"), 10.0, [&](const HttpResult& again) { seen.push_back("again:" + again.body); });
  });
  ASSERT_TRUE(client_.waitForResults(1, kPatience));
  // Started after the first one finished, then cancelled by it before it can be delivered.
  doomed = client_.get(server_.url("/hello"), 10.0, [&](const HttpResult&) { seen.push_back("doomed"); });
  ASSERT_TRUE(client_.waitForResults(2, kPatience));
  // Two results are ready, but the first callback cancels the second during this same poll, so
  // only one is delivered. The request started inside the callback has to wait for the next poll.
  EXPECT_EQ(client_.poll(), 1);
  ASSERT_TRUE(client_.waitForResults(1, kPatience));
  EXPECT_EQ(client_.poll(), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"first:42", "again:42"}));
}

TEST_F(HttpClientTest, DestroyingTheClientMidTransferJoinsWithoutCallbacks) {
  bool called = false;
  {
    // The inner scope destroys the client with one request in flight and one finished but
    // undelivered; neither may call back.
    HttpClient client;
    client.get(server_.url("/held"), 60.0, [&](const HttpResult&) { called = true; });
    client.get(server_.url("/hello"), 60.0, [&](const HttpResult&) { called = true; });
    ASSERT_TRUE(server_.waitUntilHeld(1));
    ASSERT_TRUE(client.waitForResults(1, kPatience));  // one finished but never polled
  }                                                    // must return while /held is still holding its transfer
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace pim::net
