#include "engine/testing/SocketPeer.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

// POSIX leaves it to the program to declare this; it hands the test's own environment to the
// child.
extern char** environ;

namespace engine::testing {

namespace {

std::string peerDir() { return std::string(QM_SOURCE_DIR) + "/tests/peers/socketio"; }

std::string nodeProgram() {
  const char* n = std::getenv("QM_NODE");
  return n && *n ? n : "node";
}

// A pipe may take only part of the text, so the loop goes on from `done`. With SIGPIPE ignored by
// start(), a dead peer shows up here as a failed write and becomes an exception.
void writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("SocketPeer: the peer stopped reading its commands");
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

// Makes a fresh P-256 key and a certificate signed with that same key, then writes both as PEM
// files. The file names are fixed, so a second call with the same `dir` replaces the first pair.
PeerTls writeTestCertificate(const std::string& dir) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
  if (!key || !cert) throw std::runtime_error("SocketPeer: cannot make a test key");
  // The field counts from zero: 2 means X.509 version 3, the version that allows the extensions
  // added below.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  // This points into the certificate, so adding the entry changes the subject in place. Using the
  // same name as issuer makes the certificate self-signed.
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  X509_set_issuer_name(cert.get(), name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                            std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("SocketPeer: cannot make a certificate extension");
    // X509_add_ext() stores a copy, so the extension still has to be freed here.
    X509_add_ext(cert.get(), ext, -1);
    X509_EXTENSION_free(ext);
  }
  if (!X509_sign(cert.get(), key.get(), EVP_sha256())) throw std::runtime_error("SocketPeer: cannot sign");

  PeerTls out{dir + "/peer-key.pem", dir + "/peer-cert.pem"};
  std::unique_ptr<FILE, decltype(&fclose)> k(std::fopen(out.keyFile.c_str(), "w"), fclose);
  std::unique_ptr<FILE, decltype(&fclose)> c(std::fopen(out.certFile.c_str(), "w"), fclose);
  if (!k || !c || !PEM_write_PrivateKey(k.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) ||
      !PEM_write_X509(c.get(), cert.get()))
    throw std::runtime_error("SocketPeer: cannot write the test certificate to " + dir);
  return out;
}

SocketPeer::SocketPeer(OrderedJson scenario) : scenario_(std::move(scenario)) {
  if (!scenario_.is_object()) scenario_ = OrderedJson::object();
  tls_ = scenario_.contains("tls");
  // Port 0 asks for any free port. launch() puts the reported one into scenario_, so a later
  // launch asks for the same port and url() stays the same.
  scenario_["port"] = 0;
  start();
}

SocketPeer::SocketPeer(OrderedJson scenario, const PeerTls& tls) : scenario_(std::move(scenario)) {
  if (!scenario_.is_object()) scenario_ = OrderedJson::object();
  scenario_["tls"] = {{"key", tls.keyFile}, {"cert", tls.certFile}};
  tls_ = true;
  scenario_["port"] = 0;
  start();
}

SocketPeer::~SocketPeer() { stop(); }

std::string SocketPeer::url() const {
  return std::string(tls_ ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(port_) +
         "/socket.io/?EIO=4&transport=websocket";
}

void SocketPeer::start() {
  if (running()) return;
  if (!std::filesystem::exists(peerDir() + "/node_modules/socket.io"))
    throw std::runtime_error("SocketPeer: " + peerDir() + "/node_modules is missing; run tools/install-deps");
  // A peer that died leaves a pipe without reader; writing to it must fail, not kill the test.
  ::signal(SIGPIPE, SIG_IGN);
  launch();
}

void SocketPeer::launch() {
  int in[2], out[2];
  // Close-on-exec keeps the parent's pipe ends out of the child. The copies that dup2 makes at 0
  // and 1 do not carry the flag and survive. Stderr is not redirected, so the peer's errors appear
  // in the test output.
  if (::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("SocketPeer: pipe failed");
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    throw std::runtime_error("SocketPeer: pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  const std::string node = nodeProgram();
  const std::string script = peerDir() + "/peer.js";
  const std::string scenarioText = engine::json::dump(scenario_);
  // The pointers refer to the named strings above, which must live until the spawn returns.
  std::vector<char*> argv{const_cast<char*>(node.c_str()), const_cast<char*>(script.c_str()),
                          const_cast<char*>(scenarioText.c_str()), nullptr};
  pid_t pid = -1;
  // The error comes back as the return value and not in errno, hence strerror(rc) below.
  const int rc = posix_spawnp(&pid, node.c_str(), &actions, nullptr, argv.data(), environ);
  // The child now has its own copies of in[0] and out[1]. The parent must close its out[1], or the
  // reader would never see end of file after the peer dies.
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  if (rc != 0) {
    ::close(in[1]);
    ::close(out[0]);
    throw std::runtime_error("SocketPeer: cannot run " + node + ": " + std::strerror(rc) +
                             " (tools/install-deps installs Node)");
  }
  pid_ = pid;
  toPeer_ = in[1];
  {
    std::lock_guard lock(mutex_);
    // Reset before the reader starts, so the wait below cannot see the port or the exit of an
    // earlier run. Recorded events, sessions and counters are kept across launches.
    listeningPort_ = 0;
    exited_ = false;
  }
  // The thread owns this descriptor and closes it when it ends.
  reader_ = std::thread([this, fd = out[0]] { readRecords(fd); });
  std::unique_lock lock(mutex_);
  const bool up = changed_.wait_for(lock, std::chrono::seconds(20), [&] { return listeningPort_ > 0 || exited_; });
  if (!up || exited_) {
    // stop() joins the reader, which takes mutex_ before it ends; holding the lock here would
    // deadlock.
    lock.unlock();
    // Needed before the throw: when a constructor is running, the destructor will not be called,
    // and destroying a thread that is still joinable ends the program.
    stop();
    throw std::runtime_error(up ? "SocketPeer: the peer exited before listening (its error is above)"
                                : "SocketPeer: the peer did not start listening within 20 s");
  }
  port_ = listeningPort_;
  scenario_["port"] = port_;
}

// May be called again, since each step checks whether it still has work. The caller must not hold
// mutex_, because the reader needs it to finish.
void SocketPeer::stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Reaps the child so that no zombie stays behind; a signal only restarts the wait.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
  if (toPeer_ >= 0) {
    ::close(toPeer_);
    toPeer_ = -1;
  }
  if (reader_.joinable()) reader_.join();
}

void SocketPeer::readRecords(int fd) {
  std::string pending;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(chunk, static_cast<std::size_t>(n));
    std::size_t nl;
    while ((nl = pending.find('\n')) != std::string::npos) {
      const std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      if (std::getenv("QM_PEER_TRACE")) std::fprintf(stderr, "peer[%d]: %s\n", static_cast<int>(pid_), line.c_str());
      const auto rec = engine::json::parseOrdered(line);
      if (!rec || !rec->is_object()) {
        std::fprintf(stderr, "SocketPeer: unreadable record: %s\n", line.c_str());
        continue;
      }
      const std::string kind = engine::json::readString(*rec, "kind").value_or("");
      std::lock_guard lock(mutex_);
      if (kind == "listening") {
        listeningPort_ = engine::json::readInt(*rec, "port").value_or(0);
      } else if (kind == "connect") {
        sessionIds_.push_back(engine::json::readString(*rec, "sid").value_or(""));
        userAgents_.push_back(engine::json::readString(*rec, "userAgent"));
      } else if (kind == "pong") {
        ++pongs_;
      } else if (kind == "refused") {
        ++refusals_;
      } else if (kind == "disconnect") {
        disconnects_.push_back(engine::json::readString(*rec, "reason").value_or(""));
      } else if (kind == "done") {
        doneSeq_ = std::max(doneSeq_, engine::json::readInt64(*rec, "seq").value_or(0));
      } else if (kind == "event") {
        PeerEvent e;
        e.name = engine::json::readString(*rec, "name").value_or("");
        if (auto id = engine::json::readInt64(*rec, "ackId")) e.ackId = static_cast<std::uint64_t>(*id);
        e.payload = engine::json::readString(*rec, "payload").value_or("");
        e.frame = engine::json::readString(*rec, "frame").value_or("");
        events_.push_back(std::move(e));
      }
      changed_.notify_all();
    }
  }
  ::close(fd);
  std::lock_guard lock(mutex_);
  exited_ = true;
  changed_.notify_all();
}

void SocketPeer::command(OrderedJson cmd) {
  if (!running()) throw std::runtime_error("SocketPeer: the peer is not running");
  std::int64_t seq;
  {
    std::lock_guard lock(mutex_);
    seq = ++nextSeq_;
  }
  cmd["seq"] = seq;
  // Written without the lock. Otherwise the reader could not store records, the peer could block
  // on a full stdout and stop reading, and this write would hang too.
  writeAll(toPeer_, engine::json::dump(cmd) + "\n");
  std::unique_lock lock(mutex_);
  // The third command waits until doneSeq_ is at least 3. A peer that has exited counts as a
  // failure even if its answer came first.
  if (!changed_.wait_for(lock, std::chrono::seconds(10), [&] { return doneSeq_ >= seq || exited_; }) || exited_)
    throw std::runtime_error("SocketPeer: the peer did not carry out " + engine::json::dump(cmd));
}

void SocketPeer::setScenario(OrderedJson scenario) {
  if (!scenario.is_object()) scenario = OrderedJson::object();
  // The port and TLS files of the running server are carried over into the stored scenario, so
  // that url() and a later launch still fit. The peer itself gets the new scenario as the caller
  // gave it.
  const auto port = scenario_["port"];
  const auto tls = scenario_.contains("tls") ? scenario_["tls"] : OrderedJson();
  scenario_ = scenario;
  scenario_["port"] = port;
  if (!tls.is_null()) scenario_["tls"] = tls;
  command({{"cmd", "scenario"}, {"scenario", std::move(scenario)}});
}

void SocketPeer::drop() { command({{"cmd", "drop"}}); }
void SocketPeer::sendRaw(const std::string& text) { command({{"cmd", "raw"}, {"text", text}}); }
void SocketPeer::silence() { command({{"cmd", "silence"}}); }
void SocketPeer::disconnectAll() { command({{"cmd", "disconnect"}}); }

std::vector<PeerEvent> SocketPeer::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<PeerEvent> SocketPeer::events(std::string_view name) const {
  // The lock lasts for the whole copy, because the reader thread may append at any moment.
  std::lock_guard lock(mutex_);
  std::vector<PeerEvent> out;
  for (const auto& e : events_)
    if (e.name == name) out.push_back(e);
  return out;
}

int SocketPeer::connects() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(sessionIds_.size());
}

std::vector<std::string> SocketPeer::sessionIds() const {
  std::lock_guard lock(mutex_);
  return sessionIds_;
}

std::vector<std::optional<std::string>> SocketPeer::userAgents() const {
  std::lock_guard lock(mutex_);
  return userAgents_;
}

int SocketPeer::pongs() const {
  std::lock_guard lock(mutex_);
  return pongs_;
}

int SocketPeer::refusals() const {
  std::lock_guard lock(mutex_);
  return refusals_;
}

std::vector<std::string> SocketPeer::disconnectReasons() const {
  std::lock_guard lock(mutex_);
  return disconnects_;
}

bool SocketPeer::waitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(mutex_);
  for (;;) {
    // `pred` runs unlocked because it usually calls accessors such as events(), which lock mutex_
    // themselves. A record that arrives between the check and the wait can be missed by the
    // notification; the 20 ms limit bounds that delay.
    lock.unlock();
    if (pred()) return true;
    lock.lock();
    // Checked after `pred`, so even a zero timeout tests the condition once.
    if (std::chrono::steady_clock::now() >= end) return false;
    // Wake at least every 20 ms: `pred` may read state that is not a record.
    changed_.wait_for(lock, std::chrono::milliseconds(20));
  }
}

bool SocketPeer::waitForEvents(std::string_view name, std::size_t n, std::chrono::milliseconds timeout) const {
  // Counts from the full history, so events that arrived before the call are included.
  return waitFor([&] { return events(name).size() >= n; }, timeout);
}

}  // namespace engine::testing
