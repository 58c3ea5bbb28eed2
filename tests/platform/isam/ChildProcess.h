#pragma once
// A forked child for the tests of programs sharing a file set. Fork before this program opens
// a set: an open SQLite connection must not be carried into a child.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <functional>

// A forked child that reports numbers to the test and waits for its go-ahead between steps.
class ChildProcess {
public:
    // Runs body in a child process, which exits with body's result.
    explicit ChildProcess(const std::function<int(ChildProcess&)>& body)
    {
        if (pipe(toParent_) != 0 || pipe(toChild_) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(toParent_[0]);
            close(toChild_[1]);
            _exit(body(*this));
        }
        close(toParent_[1]);
        close(toChild_[0]);
    }
    ~ChildProcess()
    {
        close(toChild_[1]);
        close(toParent_[0]);
        exitCode();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // In the test: the child's next report, -1 when it sent none.
    int32_t nextReport()
    {
        int32_t value = -1;
        return read(toParent_[0], &value, sizeof value) == sizeof value ? value : -1;
    }
    // In the test: lets the child go on past one awaitGo.
    void go() { EXPECT_EQ(write(toChild_[1], "g", 1), 1); }
    // In the test: ends the child at once, as a crash would.
    void kill() { EXPECT_EQ(::kill(pid_, SIGKILL), 0); }
    // In the test: waits for the child's end; its exit code, or -1 when it did not exit.
    int exitCode()
    {
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_)
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        return exitCode_;
    }

    // In the child.
    void report(int32_t value)
    {
        if (write(toParent_[1], &value, sizeof value) != sizeof value)
            _exit(100);
    }
    void awaitGo()
    {
        char go;
        if (read(toChild_[0], &go, 1) != 1)
            _exit(101);
    }

private:
    int toParent_[2] = {-1, -1};
    int toChild_[2] = {-1, -1};
    pid_t pid_ = -1;
    int exitCode_ = -1;
};

