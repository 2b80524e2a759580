#pragma once
// Running the real varnex-cli from a test: a folder for its files, and a shell script
// around it, for what only a process shows (its descriptors, its limits, its workers).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

// A folder of its own under the temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnex-cli-XXXXXX");
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    std::string file(const std::string &name, const std::string &text) const {
        const auto path = path_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string read(const std::string &name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

struct ShellRun {
    int code; // the script's exit status; 128 + N for a signal N
    std::string out, err;
};

// Runs a bash script with `input` on standard input, in a folder of its own (its working
// folder), with $CLI the varnex-cli under test.
inline ShellRun runShell(const std::string &script, const std::string &input = "") {
    const TempFolder folder;
    folder.file("script", script);
    folder.file("in", input);
    const std::string command =
        "cd '" + folder.path() + "' && CLI='" VARNEX_CLI "' bash script < in > out 2> err";
    const int status = std::system(command.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return {code, folder.read("out"), folder.read("err")};
}
