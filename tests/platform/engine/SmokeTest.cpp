/*
 * Starts a shell as a child process, reads the port it prints, stops it during its sleep and
 * checks that a temporary directory exists.
 */
#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

TEST(Smoke, ChildProcessReadsLines) {
    testsupport::ChildProcess p({"sh", "-c", "echo port=123; sleep 5"});
    auto port = p.WaitForLinePrefix("port=", std::chrono::seconds(30));
    ASSERT_TRUE(port);
    EXPECT_EQ(*port, "123");
    p.Stop();
    EXPECT_FALSE(p.Running());
    testsupport::TempDir d;
    EXPECT_TRUE(std::filesystem::is_directory(d.Path()));
}
