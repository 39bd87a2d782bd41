/*
 * One acceptor thread hands each connection to a thread of its own, which reads one request head,
 * looks its path up in the route table and plays the behaviour found there. The mutex guards the
 * routes, the request counts, the list of open descriptors and the thread list. Shutdown depends
 * on order: the stop flag goes up first, then the acceptor ends, then the remaining sockets are
 * shut down so that blocked threads return and can be joined.
 */
#include "engine/testing/FaultPeer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace engine::testing {

namespace {

// Loops because send() may take only part of the data. MSG_NOSIGNAL turns a client that hung up
// into a false result; without it SIGPIPE could end the whole test process.
bool sendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

}  // namespace

FaultPeer::FaultPeer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) throw std::runtime_error("FaultPeer: no socket");
  sockaddr_in a{};
  // The port stays zero, so the system picks a free one at bind() and getsockname() reads it back.
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listenFd_, 16) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    ::close(listenFd_);
    throw std::runtime_error("FaultPeer: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(a.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

FaultPeer::~FaultPeer() {
  stopping_ = true;
  ::shutdown(listenFd_, SHUT_RDWR);  // wakes accept()
  acceptor_.join();
  ::close(listenFd_);
  {
    std::lock_guard lock(mutex_);
    for (int fd : open_) ::shutdown(fd, SHUT_RDWR);  // wakes stalled reads and endless writes
  }
  // Joined without the mutex, since each serving thread locks it on its way out. The list cannot
  // grow here because the acceptor has already ended.
  for (auto& t : threads_) t.join();
}

void FaultPeer::route(std::string path, Behaviour b) {
  std::lock_guard lock(mutex_);
  routes_[std::move(path)] = std::move(b);
}

std::string FaultPeer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int FaultPeer::requests(std::string_view path) const {
  std::lock_guard lock(mutex_);
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

void FaultPeer::acceptLoop() {
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR && !stopping_) continue;
      return;
    }
    // Checking the flag and registering the connection under one lock keeps a late connection from
    // starting a thread during shutdown.
    std::lock_guard lock(mutex_);
    if (stopping_) {
      ::close(fd);
      return;
    }
    open_.push_back(fd);
    threads_.emplace_back([this, fd] { serve(fd); });
  }
}

void FaultPeer::serve(int fd) {
  std::string request;
  char buf[2048];
  // Reads until the blank line that ends the head, or until 65536 bytes have arrived. A request
  // without two spaces in it leaves the path empty, which is counted and looked up like any other.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    request.append(buf, static_cast<std::size_t>(n));
  }
  std::string path;
  if (auto sp = request.find(' '); sp != std::string::npos)
    if (auto sp2 = request.find(' ', sp + 1); sp2 != std::string::npos) path = request.substr(sp + 1, sp2 - sp - 1);
  // The behaviour is copied under the lock, so route() may replace the entry while this answer is
  // still being sent.
  Behaviour b = status(404);
  {
    std::lock_guard lock(mutex_);
    ++counts_[path];
    if (auto it = routes_.find(path); it != routes_.end()) b = it->second;
  }
  auto head = [&](const std::string& extra) {
    return "HTTP/1.1 " + std::to_string(b.status) + " " + reasonOf(b.status) + "\r\nConnection: close\r\n" + extra +
           "\r\n";
  };
  switch (b.kind) {
    case Behaviour::Kind::Body:
      sendAll(fd, head("Content-Length: " + std::to_string(b.body.size()) + "\r\n") + b.body);
      break;
    case Behaviour::Kind::Truncate:
      // With a body of 100 bytes and sendBytes 40, the head declares 100 and 40 follow; min() caps
      // a larger sendBytes at the body's size.
      sendAll(fd, head("Content-Length: " + std::to_string(b.body.size()) + "\r\n") +
                      b.body.substr(0, std::min(b.sendBytes, b.body.size())));
      break;
    case Behaviour::Kind::Stall:
      // Holds the connection until the client gives up or the peer stops.
      while (!stopping_) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n == 0 || (n < 0 && errno != EINTR)) break;
      }
      break;
    case Behaviour::Kind::Endless: {
      if (!sendAll(fd, head("Transfer-Encoding: chunked\r\n"))) break;
      // The chunk size is written in hex: 4000 is 0x4000, or 16384 bytes. The terminating zero
      // chunk is never sent.
      const std::string chunk = "4000\r\n" + std::string(0x4000, 'x') + "\r\n";
      while (!stopping_ && sendAll(fd, chunk)) {
      }
      break;
    }
  }
  {
    // The descriptor leaves the list before it is closed, because the system may reuse its number
    // at once and the destructor would then shut down an unrelated socket.
    std::lock_guard lock(mutex_);
    open_.erase(std::remove(open_.begin(), open_.end(), fd), open_.end());
  }
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

}  // namespace engine::testing
