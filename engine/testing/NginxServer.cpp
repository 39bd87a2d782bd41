/*
 * Writes a configuration into a fresh temporary folder, forks and executes nginx on it, and polls
 * the port until a connection succeeds. The constructor wraps this in a retry loop, as a port
 * found free can be taken before nginx binds it. The child's pid is the state that matters
 * afterwards: it is positive only while there is a process to kill and reap. Request counts are
 * not kept in memory but read from nginx's access log on each call.
 */
#include "engine/testing/NginxServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine::testing {

namespace {

// The fixed paths come first because the sbin folders are often missing from an ordinary user's
// PATH. The bare name makes execvp() search PATH.
std::string nginxProgram() {
  for (const char* p : {"/usr/sbin/nginx", "/usr/local/sbin/nginx"})
    if (::access(p, X_OK) == 0) return p;
  return "nginx";
}

bool accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

// A file that cannot be opened reads as an empty string, so a log not yet written counts as no
// requests.
std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// The probe socket is closed before returning, so the port is not reserved and another process may
// take it; callers have to cope with a failed bind.
int freeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("freeLoopbackPort: no socket");
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = 0;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    ::close(fd);
    throw std::runtime_error("freeLoopbackPort: cannot bind");
  }
  ::close(fd);
  return ntohs(a.sin_port);
}

// The root is made absolute because nginx runs with its own folder as prefix and would resolve a
// relative root against that.
NginxServer::NginxServer(std::filesystem::path root, std::optional<PeerTls> tls, int port)
    : root_(std::filesystem::absolute(std::move(root))), tls_(std::move(tls)), port_(port) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "qm-nginx-XXXXXX").string();
  // mkdtemp() replaces the X characters in place, so the string holds the real folder name
  // afterwards.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("NginxServer: cannot make its folder");
  dir_ = tmpl;
  std::filesystem::create_directories(dir_ / "tmp");
  // A port taken between asking and binding: try another (unless one was asked for).
  for (int attempt = 0;; ++attempt) {
    try {
      launch();
      return;
    } catch (const std::exception&) {
      // Without a requested port there are up to five tries (attempts 0 to 4); with one there is a
      // single try. The folder is removed here because the destructor does not run when a
      // constructor throws.
      if (port != 0 || attempt == 4) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        throw;
      }
      // Zero makes launch() ask for a new port on the next try.
      port_ = 0;
    }
  }
}

void NginxServer::launch() {
  if (port_ == 0) port_ = freeLoopbackPort();
  const std::string d = dir_.string();
  std::ofstream conf(dir_ / "nginx.conf");
  // Without daemon and master process, the forked child itself is the server, so killing and
  // reaping that one pid stops everything.
  conf << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
       << "pid " << d << "/nginx.pid;\nerror_log " << d << "/error.log warn;\n"
       << "events { worker_connections 64; }\n"
       << "http {\n"
       << "  access_log " << d << "/access.log;\n"
       << "  client_body_temp_path " << d << "/tmp/body;\n  proxy_temp_path " << d << "/tmp/proxy;\n"
       << "  fastcgi_temp_path " << d << "/tmp/fastcgi;\n  uwsgi_temp_path " << d << "/tmp/uwsgi;\n"
       << "  scgi_temp_path " << d << "/tmp/scgi;\n"
       << "  default_type application/octet-stream;\n  types { application/zip zip; }\n"
       << "  server {\n    listen 127.0.0.1:" << port_ << (tls_ ? " ssl" : "") << ";\n";
  if (tls_) conf << "    ssl_certificate " << tls_->certFile << ";\n    ssl_certificate_key " << tls_->keyFile << ";\n";
  conf << "    root " << root_.string() << ";\n    location / { try_files $uri =404; }\n  }\n}\n";
  // Closing flushes the configuration to the file before nginx reads it.
  conf.close();

  const std::string program = nginxProgram();
  const std::string confFile = d + "/nginx.conf";
  const std::string errorFile = d + "/error.log";
  // These pointers refer to the strings above, which are built before fork() so that the child has
  // none to allocate before exec.
  std::vector<char*> argv{const_cast<char*>(program.c_str()),   const_cast<char*>("-p"),
                          const_cast<char*>(d.c_str()),         const_cast<char*>("-c"),
                          const_cast<char*>(confFile.c_str()),  const_cast<char*>("-e"),
                          const_cast<char*>(errorFile.c_str()), nullptr};
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(std::string("NginxServer: cannot fork: ") + std::strerror(errno));
  if (pid == 0) {
    // nginx dies with this process, even when it crashes, and holds none of its pipes.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl() took effect, no death signal would come; a changed parent
    // pid reveals that case.
    if (::getppid() != parent) ::_exit(127);
    const int devNull = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(devNull, fd);
    ::execvp(program.c_str(), argv.data());
    ::_exit(127);
  }
  pid_ = pid;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!accepts(port_)) {
    int status = 0;
    // Reaping an early exit here resets the pid, so it is never signalled or waited for again. A
    // failed exec also arrives this way, with status 127 and usually an empty log.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      const std::string log = readAll(dir_ / "error.log");
      throw std::runtime_error("NginxServer: nginx exited" +
                               (log.empty() ? std::string(" (tools/install-deps installs nginx-light)") : ": " + log));
    }
    if (std::chrono::steady_clock::now() >= end) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
      throw std::runtime_error("NginxServer: nginx did not listen within 20 s");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

NginxServer::~NginxServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Waits again when a signal interrupts the call, so that no zombie remains and nginx is gone
    // before its folder is deleted.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string NginxServer::url(std::string_view path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int NginxServer::requests(std::string_view path) const {
  const std::string log = readAll(dir_ / "access.log");
  // The opening quote and the trailing space make the match exact: "/a" counts neither "/ab" nor
  // "/a?x=1". Only GET requests are counted.
  const std::string needle = "\"GET " + std::string(path) + " ";
  int n = 0;
  for (std::size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++n;
  return n;
}

}  // namespace engine::testing
