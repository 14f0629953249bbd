#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/core/log.h"

namespace pim::net {
namespace {

CURLM* asMulti(void* multi) { return static_cast<CURLM*>(multi); }

// curl_global_init is process-wide and must run before the first worker thread uses curl.
bool initCurlOnce() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

HttpResult failure(std::string error) {
  HttpResult result;
  result.error = std::move(error);
  return result;
}

std::string formatSeconds(long milliseconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(milliseconds) / 1000.0);
  return text;
}

// Empty when `url` is an http or https URL curl can parse; otherwise why it is refused.
std::string checkUrl(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  if (!parsed) return "cannot parse URLs (out of memory)";
  if (CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0); rc != CURLUE_OK) {
    return "refused URL '" + url + "': " + curl_url_strerror(rc);
  }
  char* scheme = nullptr;
  if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
    return "refused URL '" + url + "': it has no scheme";
  }
  const std::string name = scheme;
  curl_free(scheme);
  if (name != "http" && name != "https") {
    return "refused URL '" + url + "': only http:// and https:// URLs are fetched, not " + name + "://";
  }
  return {};
}

// Loopback addresses never go through a proxy; the user's own no_proxy list is kept.
std::string noProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* value = std::getenv(name); value && *value) {
      list += ",";
      list += value;
      break;
    }
  }
  return list;
}

}  // namespace

// One easy handle and what it has received so far; lives on the worker thread only.
struct HttpClient::Transfer {
  Transfer(const Request& request, const HttpClientOptions& options, const std::string& noProxy)
      : id(request.id), url(request.url), timeoutMs(request.timeoutMs), maxBody(options.maxBodyBytes) {
    easy = curl_easy_init();
    if (!easy) return;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  }
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (self->body.size() + bytes > self->maxBody) {
      self->tooLarge = true;
      return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    self->body.append(data, bytes);
    return bytes;
  }

  HttpResult result(CURLcode code) {
    HttpResult out;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    out.httpStatus = static_cast<int>(status);
    const std::string detail = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    switch (code) {
      case CURLE_OK:
        out.body = std::move(body);
        out.ok = status >= 200 && status < 300;
        if (!out.ok) out.error = "HTTP status " + std::to_string(status) + " from " + url;
        return out;
      case CURLE_OPERATION_TIMEDOUT:
        out.error = "timed out after " + formatSeconds(timeoutMs) + " fetching " + url + " (" + detail + ")";
        break;
      case CURLE_COULDNT_CONNECT:
        out.error = "could not connect to " + url + ": " + detail;
        break;
      case CURLE_COULDNT_RESOLVE_HOST:
        out.error = "could not resolve the host of " + url + ": " + detail;
        break;
      case CURLE_FILESIZE_EXCEEDED:
        out.error = "the response from " + url + " is larger than " + std::to_string(maxBody) + " bytes";
        break;
      case CURLE_WRITE_ERROR:
        out.error = tooLarge ? "the response from " + url + " is larger than " + std::to_string(maxBody) + " bytes"
                             : "fetching " + url + " failed: " + detail;
        break;
      default:
        out.error = "fetching " + url + " failed: " + detail;
        break;
    }
    return out;
  }

  RequestId id;
  std::string url;
  long timeoutMs;
  std::size_t maxBody;
  CURL* easy = nullptr;
  std::string body;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

HttpClient::HttpClient(HttpClientOptions options) : options_(std::move(options)) {
  if (!initCurlOnce()) {
    log::error("net: libcurl could not be initialised; every request will fail");
    return;
  }
  multi_ = curl_multi_init();
  if (!multi_) {
    log::error("net: cannot create a curl multi handle; every request will fail");
    return;
  }
  worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (multi_) curl_multi_wakeup(asMulti(multi_));
  if (worker_.joinable()) worker_.join();
  if (multi_) curl_multi_cleanup(asMulti(multi_));
}

RequestId HttpClient::get(const std::string& url, double timeoutSeconds, HttpCallback callback) {
  std::string refusal = checkUrl(url);
  if (refusal.empty() && !(std::isfinite(timeoutSeconds) && timeoutSeconds > 0)) {
    refusal = "refused request for " + url + ": the timeout must be a positive number of seconds";
  }
  if (refusal.empty() && !worker_.joinable()) refusal = "cannot fetch " + url + ": the HTTP client failed to start";
  // At most a day; at least one millisecond, since 0 would mean "no timeout" to curl.
  // Clamped as a double first: rounding a huge number to an integer is out of range.
  const long timeoutMs =
      refusal.empty() ? static_cast<long>(std::llround(std::clamp(timeoutSeconds * 1000.0, 1.0, 86400000.0))) : 0;

  RequestId id = 0;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    callbacks_.emplace(id, std::move(callback));
    if (refusal.empty()) {
      toStart_.push_back({id, url, timeoutMs});
    } else {
      finished_.push_back({id, failure(refusal)});
    }
  }
  if (refusal.empty()) {
    curl_multi_wakeup(asMulti(multi_));
  } else {
    log::warning("net: " + refusal);
    finishedChanged_.notify_all();
  }
  return id;
}

void HttpClient::cancel(RequestId id) {
  HttpCallback dropped;  // destroyed after the lock is released: its captures may call back in
  {
    std::lock_guard lock(mutex_);
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) return;
    dropped = std::move(it->second);
    callbacks_.erase(it);
    std::erase_if(finished_, [id](const Finished& f) { return f.id == id; });
    toAbort_.push_back(id);
  }
  if (multi_) curl_multi_wakeup(asMulti(multi_));
}

int HttpClient::poll() {
  std::deque<Finished> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(finished_);
  }
  int ran = 0;
  while (!ready.empty()) {
    Finished next = std::move(ready.front());
    ready.pop_front();
    HttpCallback callback;
    {
      std::lock_guard lock(mutex_);
      auto it = callbacks_.find(next.id);
      if (it == callbacks_.end()) continue;  // cancelled by an earlier callback
      callback = std::move(it->second);
      callbacks_.erase(it);
    }
    try {
      if (callback) callback(next.result);
    } catch (...) {
      // Keep the rest for the next poll and let the game see its own error.
      std::lock_guard lock(mutex_);
      finished_.insert(finished_.begin(), std::make_move_iterator(ready.begin()), std::make_move_iterator(ready.end()));
      throw;
    }
    ++ran;
  }
  return ran;
}

bool HttpClient::waitForResults(std::size_t count, std::chrono::milliseconds maxWait) const {
  std::unique_lock lock(mutex_);
  return finishedChanged_.wait_for(lock, maxWait, [&] { return finished_.size() >= count; });
}

std::size_t HttpClient::pendingCount() const {
  std::lock_guard lock(mutex_);
  return callbacks_.size();
}

void HttpClient::finish(RequestId id, HttpResult result) {
  {
    std::lock_guard lock(mutex_);
    if (!callbacks_.contains(id)) return;  // cancelled while the transfer ended
    finished_.push_back({id, std::move(result)});
  }
  finishedChanged_.notify_all();
}

void HttpClient::run() {
  CURLM* multi = asMulti(multi_);
  const std::string noProxy = noProxyList();
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> active;
  auto drop = [&](RequestId id) {
    auto it = active.find(id);
    if (it == active.end()) return;
    curl_multi_remove_handle(multi, it->second->easy);
    active.erase(it);
  };

  for (;;) {
    std::deque<Request> starting;
    std::vector<RequestId> aborting;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      starting.swap(toStart_);
      aborting.swap(toAbort_);
      std::erase_if(starting, [&](const Request& r) { return !callbacks_.contains(r.id); });
    }
    for (RequestId id : aborting) drop(id);
    for (const Request& request : starting) {
      auto transfer = std::make_unique<Transfer>(request, options_, noProxy);
      if (!transfer->easy || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        finish(request.id, failure("cannot start fetching " + request.url + ": curl refused the transfer"));
        continue;
      }
      active.emplace(request.id, std::move(transfer));
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      const CURLcode code = message->data.result;
      if (!transfer) continue;
      HttpResult result = transfer->result(code);
      const RequestId id = transfer->id;
      if (!result.ok) log::debug("net: " + result.error);
      drop(id);
      finish(id, std::move(result));
    }
    // Sleeps until a socket is ready, a timer is due or get()/cancel()/the destructor wakes it.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& [id, transfer] : active) curl_multi_remove_handle(multi, transfer->easy);
  active.clear();
}

}  // namespace pim::net
