#pragma once
// Asynchronous HTTP GET on libcurl.
//
// Transfers run on one worker thread owned by the client (curl's multi interface, so several
// requests can be in flight at once). Finished requests wait in a queue until the game thread
// calls poll(), which runs their callbacks in completion order; the worker never calls game code.
// A request can be cancelled by its id: its callback (and whatever it captured) is dropped at
// once and never runs. Destroying the client aborts whatever is in flight and joins the worker
// without running any more callbacks.
//
// Only http:// and https:// URLs are fetched (also after redirects); anything else completes at
// once with ok=false. Every failure (bad URL, timeout, refused connection, HTTP error status,
// oversized body) arrives as a result with ok=false and a message naming the URL.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace pim::net {

struct HttpResult {
  /// True for a completed transfer with a 2xx status.
  bool ok = false;
  /// The final HTTP status; 0 when no response arrived.
  int httpStatus = 0;
  /// The response body (also kept for error statuses).
  std::string body;
  /// Why the request failed; empty when ok.
  std::string error;
};

using HttpCallback = std::function<void(const HttpResult&)>;

/// Identifies one request for cancel(); 0 is never a valid id.
using RequestId = std::uint64_t;

struct HttpClientOptions {
  /// Bodies larger than this fail with an error instead of filling memory.
  std::size_t maxBodyBytes = 1 << 20;
  std::string userAgent = "pim/0.1";
};

class HttpClient {
public:
  explicit HttpClient(HttpClientOptions options = {});
  /// Aborts every transfer in flight and joins the worker; pending callbacks never run.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET of `url` that gives up after `timeoutSeconds` (connection included). The
  /// callback runs later inside poll() on the calling thread, never inside get() itself, even
  /// for a refused URL. A timeout that is not a positive number is refused too.
  RequestId get(const std::string& url, double timeoutSeconds, HttpCallback callback);

  /// Drops the request: its callback is destroyed now and never runs, and a transfer still in
  /// flight is aborted. Unknown or finished ids are ignored, so it is safe to call twice.
  void cancel(RequestId id);

  /// Runs the callbacks of the requests that had finished when the call started, in the order
  /// they finished. Call it once per frame from the game thread. Callbacks may call get() and
  /// cancel(). Returns the number of callbacks run.
  int poll();

  /// Blocks until at least `count` finished requests wait for poll() or `maxWait` passes; true
  /// when they are there. For tests and the headless runner; the game never blocks on it.
  bool waitForResults(std::size_t count, std::chrono::milliseconds maxWait) const;

  /// Requests started and neither delivered nor cancelled yet.
  std::size_t pendingCount() const;

private:
  struct Request {
    RequestId id;
    std::string url;
    long timeoutMs;
  };
  struct Finished {
    RequestId id;
    HttpResult result;
  };
  struct Transfer;

  void run();
  void finish(RequestId id, HttpResult result);

  HttpClientOptions options_;
  mutable std::mutex mutex_;
  mutable std::condition_variable finishedChanged_;
  std::unordered_map<RequestId, HttpCallback> callbacks_;  // by id, until delivered or cancelled
  std::deque<Request> toStart_;                            // for the worker
  std::vector<RequestId> toAbort_;                         // for the worker
  std::deque<Finished> finished_;                          // for poll()
  RequestId nextId_ = 1;
  bool stopping_ = false;
  void* multi_ = nullptr;  // CURLM*, kept opaque so users need no curl headers
  std::thread worker_;
};

}  // namespace pim::net
