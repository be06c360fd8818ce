#pragma once
// Starts the game's executable as a shell would and collects what it printed and its exit status, in a
// scratch folder of its own.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace app_test {

// The executable is built next to the test program.
inline std::filesystem::path Executable() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "wintercamp";
}

struct Outcome {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string out;  // stdout and stderr together
};

// `environment` goes in front of the command, e.g. "env -u DISPLAY".
inline Outcome Start(const std::string& arguments, const std::string& environment = "") {
    const std::string command = environment + " " + Executable().string() + " " + arguments + " 2>&1";
    Outcome run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            run.out.append(buffer, n);
        const int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    return run;
}

// A folder under the system's temporary one, named after `prefix` and this process, removed with
// everything in it at the end of the scope.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() / (prefix + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

}  // namespace app_test
