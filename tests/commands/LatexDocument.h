#pragma once
// Sets LaTeX in a minimal document and runs pdflatex on it, in a folder of its own that
// goes when the run is done: what the tests of Copy as LaTeX and of the working compile.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

inline bool havePdflatex() {
    return std::system("command -v pdflatex > /dev/null 2>&1") == 0;
}

struct LatexRun {
    int status = -1;
    bool madePdf = false;
    std::string log; // pdflatex's log
};

inline LatexRun compileLatex(const std::string &name, const std::string &body) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("varnex-" + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / (name + ".tex"))
        << "\\documentclass{article}\n\\usepackage{amsfonts}\n\\begin{document}\n"
        << body << "\\end{document}\n";
    const std::string command = "cd '" + dir.string() +
                                "' && pdflatex -interaction=nonstopmode -halt-on-error "
                                "-no-shell-escape " +
                                name + ".tex > /dev/null 2>&1";
    LatexRun run;
    run.status = std::system(command.c_str());
    std::ifstream log(dir / (name + ".log"));
    run.log.assign(std::istreambuf_iterator<char>(log), {});
    run.madePdf = std::filesystem::exists(dir / (name + ".pdf"));
    std::filesystem::remove_all(dir);
    return run;
}
