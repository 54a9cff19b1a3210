#pragma once

// Running the real tools through bash, as a script would, with a guard: a
// tool that hangs or grows without end is killed, and the test sees that
// instead of waiting for it.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace tessary::tools_test {

struct ToolRun {
    std::string Output;  // standard output and standard error together
    int Status = -1;     // the exit status, or 128 + the signal that ended it
};

// The guard every run goes through: at most a minute of time and `kib` of
// address space (by default 3 GiB: the solver's default memory for
// positions is 1.5 GiB).
inline std::string Guarded(const std::string& command, long kib = 3L << 20) {
    return "(ulimit -v " + std::to_string(kib) + "; exec timeout -s KILL 60 " + command + ")";
}

// Runs `command` with bash; what it writes on both streams is returned.
inline ToolRun Bash(const std::string& command) {
    const std::string quoted = [&] {
        std::string text = "'";
        for (const char c : command) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return text + "'";
    }();
    FILE* pipe = ::popen(("bash -c " + quoted + " 2>&1").c_str(), "r");
    ToolRun run;
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.Output.append(buffer, n);
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.Status = 128 + WTERMSIG(status);
    return run;
}

inline std::string Replay() {
    return REPLAY_TOOL;
}
inline std::string Solve() {
    return SOLVE_TOOL;
}

// A file in a folder of its own, removed with the folder at the end.
class TempFolder {
  public:
    TempFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tools-test-" + std::to_string(::getpid()) + "-" + std::to_string(next_++))) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return path_.string(); }
    // Writes `text` to the file `name` in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

  private:
    std::filesystem::path path_;
    static inline int next_ = 0;
};

}  // namespace tessary::tools_test
