// Runs orvane-cli as a user does, through the shell, and keeps what it printed and its exit code.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace orvane {

struct CliRun {
    int exit = -1;
    std::string out;  // stdout, with stderr joined to it unless asked apart
    std::string err;
};

inline CliRun RunCli(const std::string& args, bool stderrApart = false) {
    CliRun r;
    std::string errFile;
    std::string cmd = std::string(ORVANE_CLI) + " " + args;
    if (stderrApart) {
        char name[] = "/tmp/orvane-cli-stderr-XXXXXX";
        int fd = mkstemp(name);
        if (fd < 0) return r;
        close(fd);
        errFile = name;
        cmd += " 2>'" + errFile + "'";
    } else {
        cmd += " 2>&1";
    }
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
        int status = pclose(p);
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (!errFile.empty()) {
        std::ifstream in(errFile, std::ios::binary);
        r.err.assign(std::istreambuf_iterator<char>(in), {});
        std::filesystem::remove(errFile);
    }
    return r;
}

}  // namespace orvane
