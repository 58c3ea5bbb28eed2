/*
 * Tests platform::ChildProcess: how it splits a command line into words, how it starts a program
 * from a line or from separate arguments, what it reports about how the program ended, and how
 * endAfter ends a program that outlives its wait. Two helpers check the process from outside, one
 * by signalling its pid and one by polling isRunning. The tests also show that a program runs in a
 * session of its own, that one object runs one program at a time, and that the destructor leaves
 * the program running.
 */
#include "platform/system/ChildProcess.h"

#include "CheckoutPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using platform::ChildProcess;

namespace {

// True when no process of that id exists any more (ended and reaped).
bool IsGone(pid_t pid)
{
    // Signal 0 sends nothing and only checks whether the process exists; an ended but unreaped
    // child still exists, so this is true only once it has been reaped.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Polls isRunning every 10 ms and gives false if the limit passes while the program still runs.
bool EndsWithin(ChildProcess& child, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (child.isRunning()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(ChildProcess, SplitsCommandLinesAtBlanksWithQuotesGrouping)
{
    using Words = std::vector<std::string>;
    // Quotes group blanks into one word and are dropped, and text next to them joins it ("x\"y
    // z\"w" gives "xy zw"); empty quotes make an empty word, an unclosed quote runs to the end,
    // backslashes stay as they are, and a blank line gives no words.
    const std::pair<const char*, Words> cases[] = {
        {"Korvane", {"Korvane"}},
        {"  a  b\tc ", {"a", "b", "c"}},
        {"\"C:\\Program Files\\x\" -q", {"C:\\Program Files\\x", "-q"}},
        {"x\"y z\"w", {"xy zw"}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"open", {"open"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& [line, words] : cases)
        EXPECT_EQ(ChildProcess::splitCommandLine(line), words) << line;
}

// Arguments given one by one reach the program whole, blanks and quotes in them too; how it
// ended is told: its exit code, or the signal that stopped it.
TEST(ChildProcess, ArgumentsOneByOneAndHowTheProgramEnded)
{
    // With sh -c, the word after the script is $0 and the last one is $1, so the first case exits
    // 7 only if "a \"b\" c" arrived as one argument, unchanged.
    const struct {
        std::vector<std::string> arguments;
        bool signalled;
        int code;  // exit code or signal
    } cases[] = {
        {{"sh", "-c", "test \"$1\" = 'a \"b\" c' && exit 7", "sh", "a \"b\" c"}, false, 7},
        {{"sh", "-c", "kill -FPE $$"}, true, SIGFPE},
        {{"sh", "-c", "exit 0"}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        ChildProcess child;
        ASSERT_TRUE(child.start(c.arguments));
        // False means the program ended by itself within the wait and endAfter did not have to end
        // it.
        EXPECT_FALSE(child.endAfter(10000));
        // The raw wait status, read with the standard W macros: the exit code for a normal end,
        // the signal number for a signalled one.
        const int status = child.waitStatus();
        ASSERT_EQ(WIFSIGNALED(status), c.signalled);
        EXPECT_EQ(c.signalled ? WTERMSIG(status) : WEXITSTATUS(status), c.code);
    }
}

TEST(ChildProcess, ProgramEndingByItselfIsNotEnded)
{
    ChildProcess child;
    ASSERT_TRUE(child.start("true"));
    EXPECT_TRUE(child.isStarted());
    EXPECT_TRUE(EndsWithin(child, std::chrono::seconds(10)));
    EXPECT_FALSE(child.endAfter(500));
    // After endAfter the process is not only ended but reaped.
    EXPECT_TRUE(IsGone(child.pid()));
}

TEST(ChildProcess, RunningProgramIsEndedAfterTheWait)
{
    ChildProcess child;
    ASSERT_TRUE(child.start("sleep 5"));
    EXPECT_TRUE(child.isRunning());
    // A session leader's session id equals its own pid.
    EXPECT_EQ(::getsid(child.pid()), child.pid());  // a session of its own
    EXPECT_FALSE(child.start("sleep 5"));          // one program at a time

    EXPECT_TRUE(child.endAfter(500));
    EXPECT_FALSE(child.isRunning());
    EXPECT_TRUE(IsGone(child.pid()));
}

TEST(ChildProcess, ProgramIgnoringTerminationIsKilled)
{
    ChildProcess child;
    // The trap makes sh ignore TERM, and exec hands that to sleep, so the program outlives
    // termination and endAfter must still end it.
    ASSERT_TRUE(child.start("sh -c \"trap '' TERM; exec sleep 5\""));
    EXPECT_TRUE(child.endAfter(300));
    EXPECT_TRUE(IsGone(child.pid()));
}

TEST(ChildProcess, ProgramThatCannotRunIsReported)
{
    // A file that exists but is not executable, a missing program, a missing path and an empty
    // line must all fail without leaving a started process.
    const std::string notExecutable = (checkout::SourceDir() / "CMakeLists.txt").string();
    for (const std::string& line : {std::string("varnik-no-such-program --x"),
                                    std::string("/nonexistent/prog"), notExecutable, std::string()}) {
        ChildProcess child;
        EXPECT_FALSE(child.start(line)) << line;
        EXPECT_FALSE(child.isStarted());
        EXPECT_FALSE(child.isRunning());
        EXPECT_FALSE(child.endAfter(0));
    }
}

TEST(ChildProcess, DestructorLeavesTheProgramRunning)
{
    pid_t pid = -1;
    {
        ChildProcess child;
        ASSERT_TRUE(child.start("sleep 5"));
        pid = child.pid();
    }
    // The program is still running after the object is gone, so the test kills and reaps it
    // itself.
    EXPECT_FALSE(IsGone(pid));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace
