/*
 * Finds and runs helper programs. FindProgram() resolves a name along PATH, and start() spawns it
 * with its standard streams on /dev/null. running() polls the child without blocking and reaps it
 * once it has ended, and terminate() sends SIGTERM, then SIGKILL. pid_ is -1 whenever no child is
 * held.
 */
#include "platform/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace orvane {

std::string FindProgram(const std::string& name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        // Each colon-separated entry is tried in order; an empty entry, as in "a::b" or a trailing
        // colon, means the current directory.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

ChildProcess::~ChildProcess() {
    // Reap it when it has ended already; a running one is left alone.
    if (pid_ > 0) running();
}

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& arguments, std::string& error) {
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers point into args, which lives until posix_spawnp has returned.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Its chatter would mix into ours: its standard input, output and error are /dev/null.
    posix_spawn_file_actions_t files;
    ::posix_spawn_file_actions_init(&files);
    for (const int fd : {0, 1, 2})
        ::posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        // posix_spawnp returns the error number itself rather than setting errno.
        error = std::strerror(rc);
        return false;
    }
    pid_ = pid;
    return true;
}

bool ChildProcess::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    pid_t r;
    do r = ::waitpid(pid_, &status, WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == 0) return true;
    // A non-zero r is either the reaped child or an error such as no such child; either way the
    // child is no longer held.
    pid_ = -1;  // ended (or not ours any more)
    return false;
}

void ChildProcess::terminate(int waitMs) {
    if (!running()) return;
    ::kill(pid_, SIGTERM);
    // Polled every 20 ms for up to waitMs; with waitMs 0 only the single check below comes before
    // SIGKILL.
    for (int waited = 0; waited < waitMs; waited += 20) {
        if (!running()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!running()) return;
    ::kill(pid_, SIGKILL);
    // A blocking wait after SIGKILL reaps the child, so no zombie is left behind.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace orvane
