/*
 * Carries each accepted request from get() through a locked queue to the worker, which drives the
 * transfers with one curl multi handle and posts the results back through the dispatcher. The
 * pending_ map, touched on the main thread only, records which answers are still owed. Whichever
 * of deliver(), cancel() and checkDeadlines() removes an entry first settles that request, and a
 * later result for the same id finds nothing and is dropped.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"

namespace engine::net {

namespace {

using Failure = HttpResponse::Failure;

// curl_global_init() has to come before other libcurl use, so both ways into libcurl,
// refusedUrlReason() and the Worker constructor, call this first.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isLoopbackHost(std::string host) {
  if (host == "localhost") return true;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

// Empty when the part is missing, which refusedUrlReason() then treats as a scheme or host that is
// not allowed.
std::string urlPart(CURLU* u, CURLUPart part) {
  char* v = nullptr;
  if (curl_url_get(u, part, &v, 0) != CURLUE_OK || !v) return {};
  std::string out(v);
  curl_free(v);
  return out;
}

std::string seconds(double s) { return fmt::format("{:g} s", s); }

}  // namespace

std::optional<std::string> refusedUrlReason(std::string_view url) {
  initCurlOnce();
  CURLU* u = curl_url();
  if (!u) return "cannot parse addresses";
  const std::string text(url);
  std::optional<std::string> reason;
  // With no flags set, libcurl does not guess a scheme, so "example.org/file" is refused here.
  if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    reason = "not an address";
  } else {
    const std::string scheme = urlPart(u, CURLUPART_SCHEME);
    if (scheme == "http") {
      if (!isLoopbackHost(urlPart(u, CURLUPART_HOST))) reason = "plain http is allowed to a loopback address only";
    } else if (scheme != "https") {
      reason = "only https and loopback http are allowed";
    }
  }
  curl_url_cleanup(u);
  return reason;
}

// ---- the worker thread ------------------------------------------------------

struct HttpClient::Worker {
  // libcurl keeps raw pointers to the job and its errorText during the transfer. The job therefore
  // stays at one heap address while its unique_ptr moves from `incoming` to `active`.
  struct Job {
    Id id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  Dispatcher& dispatcher;
  std::function<void(Id, HttpResponse)> post;  // runs on the worker; posts to the main thread
  CURLM* multi = nullptr;
  // Guards `incoming`, `cancelled` and `stopping`, the state both threads touch.
  std::mutex mutex;
  std::vector<std::unique_ptr<Job>> incoming;
  std::vector<Id> cancelled;
  bool stopping = false;
  std::map<CURL*, std::unique_ptr<Job>> active;  // worker thread only
  std::thread thread;

  Worker(Dispatcher& d, std::function<void(Id, HttpResponse)> p) : dispatcher(d), post(std::move(p)) {
    initCurlOnce();
    multi = curl_multi_init();
    // Started last, since run() uses the multi handle and the other members at once.
    thread = std::thread([this] { run(); });
  }
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    // Ends the worker's poll early; otherwise join() could wait for up to a second. Once joined,
    // `active` may be touched from this thread, and its unfinished jobs are freed without an
    // answer.
    curl_multi_wakeup(multi);
    thread.join();
    for (auto& [easy, job] : active) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi);
  }

  void add(std::unique_ptr<Job> job) {
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(job));
    }
    curl_multi_wakeup(multi);
  }
  void cancel(Id id) {
    {
      std::lock_guard lock(mutex);
      cancelled.push_back(id);
    }
    curl_multi_wakeup(multi);
  }

  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const std::size_t n = size * count;
    // With a limit of 10 and 8 bytes stored, a chunk of 2 still fits but a chunk of 4 ends the
    // transfer. The flag lets responseOf() tell this from other write errors.
    if (job->body.size() + n > job->request.maxBodyBytes) {
      job->tooLarge = true;
      return 0;  // ends the transfer (CURLE_WRITE_ERROR)
    }
    job->body.append(data, n);
    return n;
  }

  void start(std::unique_ptr<Job> job) {
    CURL* e = curl_easy_init();
    const HttpRequest& r = job->request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect target would not have passed refusedUrlReason(). A 3xx answer instead ends as an
    // HttpStatus failure.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for time-outs, which does not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
    // Loopback addresses never go through a proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    // Rounded up because libcurl reads 0 as "use the default": 0.0004 s becomes 1 ms, not 0.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::ceil(r.connectTimeoutSeconds * 1000)));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(r.totalTimeoutSeconds * 1000)));
    // Stops a body whose declared length is too large; onBody() handles those that declare none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->errorText);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "quillmoor");
    job->easy = e;
    curl_multi_add_handle(multi, e);
    active[e] = std::move(job);
  }

  // Must run before the easy handle is cleaned up, as the status is read from it. The body is
  // moved out of the job on success and left out of failures.
  static HttpResponse responseOf(Job& job, CURLcode code) {
    HttpResponse r;
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &r.status);
    const std::string detail = job.errorText[0] ? std::string(job.errorText) : std::string(curl_easy_strerror(code));
    // A failure that came with no usable HTTP answer carries status 0.
    auto failed = [&r](Failure f, std::string text, bool answered) {
      r.failure = f;
      r.error = std::move(text);
      if (!answered) r.status = 0;
      return r;
    };
    switch (code) {
      case CURLE_OK:
        if (r.status >= 200 && r.status < 300) {
          r.body = std::move(job.body);
          return r;
        }
        return failed(Failure::HttpStatus, "HTTP " + std::to_string(r.status), true);
      // Too large arrives in two ways: a write error after onBody() set tooLarge, or a declared
      // length over the limit. A write error without the flag is something else.
      case CURLE_WRITE_ERROR:
      case CURLE_FILESIZE_EXCEEDED:
        if (!job.tooLarge && code == CURLE_WRITE_ERROR) return failed(Failure::Other, detail, true);
        return failed(Failure::TooLarge,
                      "the body is longer than " + std::to_string(job.request.maxBodyBytes) + " bytes", true);
      case CURLE_PARTIAL_FILE: return failed(Failure::Truncated, "the body ended early (" + detail + ")", true);
      case CURLE_OPERATION_TIMEDOUT: return failed(Failure::TimedOut, detail, false);
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_RESOLVE_PROXY:
      case CURLE_COULDNT_CONNECT:
      case CURLE_GOT_NOTHING:
      case CURLE_RECV_ERROR:
      case CURLE_SEND_ERROR: return failed(Failure::NoConnection, detail, false);
      case CURLE_PEER_FAILED_VERIFICATION:
      case CURLE_SSL_CONNECT_ERROR:
      case CURLE_SSL_CACERT_BADFILE:
      case CURLE_SSL_CERTPROBLEM: return failed(Failure::Tls, detail, false);
      default: return failed(Failure::Other, detail, true);
    }
  }

  void finish(CURL* easy, CURLcode code) {
    auto it = active.find(easy);
    if (it == active.end()) return;
    std::unique_ptr<Job> job = std::move(it->second);
    active.erase(it);
    HttpResponse r = responseOf(*job, code);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    post(job->id, std::move(r));
  }

  void run() {
    for (;;) {
      std::vector<std::unique_ptr<Job>> adding;
      std::vector<Id> dropping;
      {
        std::lock_guard lock(mutex);
        if (stopping) return;
        // Swapping keeps the lock short, so the main thread does not wait for libcurl work.
        adding.swap(incoming);
        dropping.swap(cancelled);
      }
      // Adding comes before dropping, so a request cancelled before the worker saw it is found in
      // `active` and removed. Ids not found there are ignored.
      for (auto& job : adding) start(std::move(job));
      for (Id id : dropping)
        for (auto it = active.begin(); it != active.end(); ++it)
          if (it->second->id == id) {
            curl_multi_remove_handle(multi, it->first);
            curl_easy_cleanup(it->first);
            active.erase(it);
            break;
          }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
      // Sleeps until a transfer needs attention, add(), cancel() or the destructor wakes it, or a
      // second passes.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
  }
};

// ---- the main-thread side ---------------------------------------------------

HttpClient::HttpClient(Runtime& rt) : rt_(rt), alive_(std::make_shared<bool>(true)) {
  // The flag is checked inside the posted task, on the main thread where the destructor clears it,
  // so an answer still queued after destruction does not touch `this`.
  std::weak_ptr<bool> alive = alive_;
  worker_ = std::make_unique<Worker>(rt.dispatcher(), [this, alive, &d = rt.dispatcher()](Id id, HttpResponse r) {
    d.post([this, alive, id, r = std::move(r)]() mutable {
      if (auto a = alive.lock(); a && *a) deliver(id, std::move(r));
    });
  });
  deadlineHook_ = rt.onPhase(FramePhase::Input, [this](float) { checkDeadlines(); });
}

HttpClient::~HttpClient() {
  *alive_ = false;
  worker_.reset();
}

HttpClient::Id HttpClient::get(HttpRequest request, std::function<void(HttpResponse)> done) {
  const Id id = nextId_++;
  // Entered before anything is queued, since deliver() drops ids it cannot find, and before
  // `request` is moved away. At time 12 with a 30 s time-out the deadline is 42.
  pending_[id] = Pending{std::move(done), rt_.time().time + request.totalTimeoutSeconds, request.totalTimeoutSeconds};
  if (auto why = refusedUrlReason(request.url)) {
    HttpResponse r;
    r.failure = Failure::Refused;
    r.error = *why;
    std::weak_ptr<bool> alive = alive_;
    // Posted rather than called, so the caller has its id before `done` runs.
    rt_.dispatcher().post([this, alive, id, r = std::move(r)]() mutable {
      if (auto a = alive.lock(); a && *a) deliver(id, std::move(r));
    });
    return id;
  }
  auto job = std::make_unique<Worker::Job>();
  job->id = id;
  job->request = std::move(request);
  worker_->add(std::move(job));
  return id;
}

// Gives out no id, so the caller cannot cancel this form.
Future<HttpResponse> HttpClient::get(HttpRequest request) {
  Future<HttpResponse> f;
  get(std::move(request), [f](HttpResponse r) mutable { f.set(std::move(r)); });
  return f;
}

void HttpClient::cancel(Id id) {
  // An unknown or already answered id does nothing.
  if (pending_.erase(id)) worker_->cancel(id);
}

void HttpClient::deliver(Id id, HttpResponse response) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;  // cancelled or timed out already
  auto done = std::move(it->second.done);
  // Removed before the callback runs, so `done` can start or cancel requests without disturbing
  // this entry.
  pending_.erase(it);
  if (done) done(std::move(response));
}

void HttpClient::checkDeadlines() {
  const double now = rt_.time().time;
  // Collected first because deliver() erases from pending_ and its callbacks may change the map,
  // which would break the loop over it.
  std::vector<std::pair<Id, double>> due;
  for (const auto& [id, p] : pending_)
    if (p.deadline <= now) due.emplace_back(id, p.timeoutSeconds);
  for (const auto& [id, timeout] : due) {
    worker_->cancel(id);
    HttpResponse r;
    r.failure = Failure::TimedOut;
    r.error = "no whole answer within " + seconds(timeout);
    deliver(id, std::move(r));
  }
}

double HttpClient::secondsUntilDue() const {
  double soonest = kNever;
  const double now = rt_.time().time;
  // A deadline already passed counts as 0. With deadlines 42 and 50 at time 40 the result is 2;
  // with none pending it is kNever.
  for (const auto& [id, p] : pending_) soonest = std::min(soonest, std::max(0.0, p.deadline - now));
  return soonest;
}

}  // namespace engine::net
