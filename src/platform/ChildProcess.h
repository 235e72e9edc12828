// A program the station starts and keeps an eye on (the digital-mode engine): started from the
// PATH with its arguments, asked whether it still runs, ended when the station is done with it.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace orvane {

// The full path of a program found on PATH, empty when there is none.
std::string FindProgram(const std::string& name);

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();  // leaves a running program running: ending it is the owner's decision
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // false with the system's text when the program could not be started.
    bool start(const std::string& program, const std::vector<std::string>& arguments, std::string& error);
    // Whether it still runs; a program that ended is reaped here.
    bool running();
    // SIGTERM, and SIGKILL when it has not ended after waitMs.
    void terminate(int waitMs);
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

}  // namespace orvane
