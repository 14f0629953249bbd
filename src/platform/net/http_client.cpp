/*
 * Runs HTTP GET requests on one worker thread and hands the results back on the thread that calls
 * poll(). get() registers the callback and queues a request, run() drives the transfers with
 * curl's multi interface, finish() queues each result, and poll() runs the callbacks. mutex_
 * guards the queues and callbacks_, whose entry decides whether a request is still wanted:
 * cancel() and poll() erase it, and later steps drop ids that have none. curl is loaded at run
 * time through curlApi(), and a client that could not load it still answers requests, with an
 * error.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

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

// The network library and its two dozen dependencies (TLS, Kerberos, LDAP …) are opened the first
// time a client is made, not at start-up: most runs fetch nothing, and loading them costs several
// megabytes and milliseconds before the first frame. Only the calls below are used.
struct CurlApi {
  // decltype takes only the signature from curl's header and evaluates nothing, so the table
  // creates no link-time need for the library. A new slot also needs a bind() line in curlApi(),
  // or it stays null.
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_free) free;
  decltype(&curl_url) url;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_strerror) url_strerror;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_wakeup) multi_wakeup;
  decltype(&curl_multi_cleanup) multi_cleanup;
};

// The library's soname on the systems the game ships for; it stays loaded until the game exits.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// Opens the library and runs curl_global_init once for the process (before any worker uses
// curl). Null, with `problem` set, when the library is missing or too old.
const CurlApi* curlApi(std::string* problem = nullptr) {
  // A call that returns counts as done even when loading failed, so the failure is kept and later
  // callers get the same null and message without another try.
  static std::once_flag once;
  static CurlApi api{};
  static const CurlApi* loaded = nullptr;
  static std::string failure;
  std::call_once(once, [] {
    // RTLD_NOW resolves the library's functions here, so a broken dependency shows as a failed
    // open and not at some later call; RTLD_LOCAL keeps its symbols out of the global lookup.
    void* handle = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      failure = std::string("cannot open ") + kCurlLibrary + " (" + (why ? why : "unknown error") + ")";
      return;
    }
    std::string missing;
    // Collects the absent names before giving up, so the message can read "it lacks
    // curl_multi_poll, curl_multi_wakeup".
    auto bind = [&](auto& slot, const char* name) {
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
      if (!slot) missing += std::string(missing.empty() ? "" : ", ") + name;
    };
    bind(api.global_init, "curl_global_init");
    bind(api.easy_init, "curl_easy_init");
    bind(api.easy_setopt, "curl_easy_setopt");
    bind(api.easy_getinfo, "curl_easy_getinfo");
    bind(api.easy_strerror, "curl_easy_strerror");
    bind(api.easy_cleanup, "curl_easy_cleanup");
    bind(api.free, "curl_free");
    bind(api.url, "curl_url");
    bind(api.url_set, "curl_url_set");
    bind(api.url_get, "curl_url_get");
    bind(api.url_strerror, "curl_url_strerror");
    bind(api.url_cleanup, "curl_url_cleanup");
    bind(api.multi_init, "curl_multi_init");
    bind(api.multi_add_handle, "curl_multi_add_handle");
    bind(api.multi_remove_handle, "curl_multi_remove_handle");
    bind(api.multi_perform, "curl_multi_perform");
    bind(api.multi_info_read, "curl_multi_info_read");
    bind(api.multi_poll, "curl_multi_poll");
    bind(api.multi_wakeup, "curl_multi_wakeup");
    bind(api.multi_cleanup, "curl_multi_cleanup");
    if (!missing.empty()) {
      failure = std::string(kCurlLibrary) + " is too old (it lacks " + missing + ")";
      return;
    }
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      failure = std::string(kCurlLibrary) + " could not be initialised";
      return;
    }
    loaded = &api;
  });
  if (!loaded && problem) *problem = failure;
  return loaded;
}

// Every call below runs after a client was made, so the library is loaded.
const CurlApi& curl() { return *curlApi(); }

HttpResult failure(std::string error) {
  HttpResult result;
  result.error = std::move(error);
  return result;
}

std::string formatSeconds(long milliseconds) {
  char text[32];
  // %g drops trailing zeros: 1500 gives "1.5 s" and 30000 gives "30 s".
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(milliseconds) / 1000.0);
  return text;
}

// Empty when `url` is an http or https URL curl can parse; otherwise why it is refused.
std::string checkUrl(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl().url(), curl().url_cleanup);
  if (!parsed) return "cannot parse URLs (out of memory)";
  // Flags of 0 let curl neither guess nor assume a scheme, so a URL without one is refused rather
  // than fetched over http.
  if (CURLUcode rc = curl().url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0); rc != CURLUE_OK) {
    return "refused URL '" + url + "': " + curl().url_strerror(rc);
  }
  char* scheme = nullptr;
  if (curl().url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
    return "refused URL '" + url + "': it has no scheme";
  }
  const std::string name = scheme;
  curl().free(scheme);
  if (name != "http" && name != "https") {
    return "refused URL '" + url + "': only http:// and https:// URLs are fetched, not " + name + "://";
  }
  return {};
}

// Loopback addresses never go through a proxy; the user's own no_proxy list is kept.
std::string noProxyList() {
  // Setting CURLOPT_NOPROXY overrides the environment variable, so its value is appended here. The
  // lower-case name wins; the other is read only when that one is unset or empty.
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
    easy = curl().easy_init();
    if (!easy) return;
    curl().easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Keeps curl from using signals for timeouts, which does not suit a process with several
    // threads. easy_setopt is variadic and converts nothing, hence the L suffixes and the
    // curl_off_t cast below.
    curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // The first limit covers the whole transfer, redirects included. The second replaces curl's
    // default connect limit of 300 seconds, which would cut longer timeouts short.
    curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Acts on a length the server announces; onData() counts the bytes that actually arrive.
    curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody));
    curl().easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl().easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
    curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
    // curl keeps raw pointers to this object and its errorBuffer, so it must not move or die
    // before the handle: copying is deleted and run() holds it by unique_ptr.
    curl().easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl().easy_setopt(easy, CURLOPT_PRIVATE, this);
  }
  ~Transfer() {
    if (easy) curl().easy_cleanup(easy);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so body stays within maxBody: with a limit of 1000 and 900 stored,
    // a chunk of 100 fits and one of 101 stops the transfer.
    if (self->body.size() + bytes > self->maxBody) {
      self->tooLarge = true;
      return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    self->body.append(data, bytes);
    return bytes;
  }

  // Moves the body out, so it may be called only once, after the transfer has ended. A 404 arrives
  // as CURLE_OK and keeps its body with ok false; on a transport error the partial body is left
  // out, and httpStatus is 0 if no response came.
  HttpResult result(CURLcode code) {
    HttpResult out;
    long status = 0;
    curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    out.httpStatus = static_cast<int>(status);
    const std::string detail = errorBuffer[0] ? errorBuffer : curl().easy_strerror(code);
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
        // A stop by onData() and other write failures share this code; tooLarge tells them apart.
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
  if (std::string problem; !curlApi(&problem)) {
    log::error("net: " + problem + "; every request will fail");
    return;
  }
  multi_ = curl().multi_init();
  if (!multi_) {
    log::error("net: cannot create a curl multi handle; every request will fail");
    return;
  }
  // Started last, because run() uses multi_. After an early return worker_ is not joinable, which
  // is how get() recognises a failed start.
  worker_ = std::thread([this] { run(); });
}

// The order matters: set the flag, wake the worker from its wait, join it, and only then free the
// multi handle it was using. Requests still open end without their callbacks being run.
HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (multi_) curl().multi_wakeup(asMulti(multi_));
  if (worker_.joinable()) worker_.join();
  if (multi_) curl().multi_cleanup(asMulti(multi_));
}

// A refused request also gets an id and a queued result, so its callback runs from poll() like the
// others and not inside get().
RequestId HttpClient::get(const std::string& url, double timeoutSeconds, HttpCallback callback) {
  // A client that failed to start may not even have the library to parse the URL with.
  std::string refusal = worker_.joinable() ? checkUrl(url) : "cannot fetch " + url + ": the HTTP client failed to start";
  // NaN and infinity must be turned away before the clamp and rounding below. A timeout of 2.5
  // becomes 2500 ms; 0.0002 is raised from 0.2 to 1 ms.
  if (refusal.empty() && !(std::isfinite(timeoutSeconds) && timeoutSeconds > 0)) {
    refusal = "refused request for " + url + ": the timeout must be a positive number of seconds";
  }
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
    curl().multi_wakeup(asMulti(multi_));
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
    // Covers a result not yet taken by poll(); one already taken is caught by the lookup there. A
    // request not yet started is filtered out in run(), and a running one is dropped through
    // toAbort_.
    std::erase_if(finished_, [id](const Finished& f) { return f.id == id; });
    toAbort_.push_back(id);
  }
  if (multi_) curl().multi_wakeup(asMulti(multi_));
}

int HttpClient::poll() {
  std::deque<Finished> ready;
  {
    std::lock_guard lock(mutex_);
    // Takes the whole queue, so results that arrive while callbacks run wait for the next call.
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
      // Erased and unlocked before the call, so the callback may itself use get() or cancel(), and
      // pendingCount() no longer includes this request.
      callbacks_.erase(it);
    }
    try {
      if (callback) callback(next.result);
    } catch (...) {
      // Keep the rest for the next poll and let the game see its own error.
      std::lock_guard lock(mutex_);
      // Put back at the front to keep the order. The request whose callback threw is already gone
      // and is not delivered again.
      finished_.insert(finished_.begin(), std::make_move_iterator(ready.begin()), std::make_move_iterator(ready.end()));
      throw;
    }
    ++ran;
  }
  return ran;
}

bool HttpClient::waitForResults(std::size_t count, std::chrono::milliseconds maxWait) const {
  std::unique_lock lock(mutex_);
  // Counts results still waiting for poll(), not new ones since the call, so a count of 0 returns
  // true at once. A false return means the time ran out first.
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
  // Detaches the easy handle before ~Transfer() cleans it up, the order curl requires. An id that
  // is not active is ignored, as when cancel() came before the start.
  auto drop = [&](RequestId id) {
    auto it = active.find(id);
    if (it == active.end()) return;
    curl().multi_remove_handle(multi, it->second->easy);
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
      if (!transfer->easy || curl().multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        finish(request.id, failure("cannot start fetching " + request.url + ": curl refused the transfer"));
        continue;
      }
      active.emplace(request.id, std::move(transfer));
    }

    int running = 0;
    curl().multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl().multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      // Copied now, because drop() invalidates the message and destroys the transfer; the result
      // and the id are taken before it for the same reason.
      const CURLcode code = message->data.result;
      if (!transfer) continue;
      HttpResult result = transfer->result(code);
      const RequestId id = transfer->id;
      if (!result.ok) log::debug("net: " + result.error);
      drop(id);
      finish(id, std::move(result));
    }
    // Sleeps until a socket is ready, a timer is due or get()/cancel()/the destructor wakes it.
    curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Transfers still running are detached and freed here, before the destructor frees the multi
  // handle.
  for (auto& [id, transfer] : active) curl().multi_remove_handle(multi, transfer->easy);
  active.clear();
}

}  // namespace pim::net
