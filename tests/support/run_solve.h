// kinovo-solve run as a user runs it, from a shell: its exit status, standard output and standard
// error. Each run's output files are named by the test process, as tests run side by side.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace kinovo::testing {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs kinovo-solve with the arguments (a shell's words: redirections and quotes work).
inline RunResult RunSolve(const std::string& arguments) {
    static std::atomic<int> runs{0};
    const std::string base =
        ::testing::TempDir() + "solve_" + std::to_string(getpid()) + "_" + std::to_string(runs++);
    const std::string command = std::string(KINOVO_SOLVE_PATH) + " " + arguments + " >" + base +
                                "_out.txt 2>" + base + "_err.txt";
    RunResult result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadWholeFile(base + "_out.txt");
    result.err = ReadWholeFile(base + "_err.txt");
    std::remove((base + "_out.txt").c_str());
    std::remove((base + "_err.txt").c_str());
    return result;
}

}  // namespace kinovo::testing
