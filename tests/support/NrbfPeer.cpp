/*
 * Passes payloads to and from a small C# program run under mono, so that tests can compare with
 * another implementation of the format. The constructor checks the tools, compiles the program
 * when its source is newer and makes a work folder; Write, TryRead and Read then exchange files in
 * that folder with one run of the program each. RunCommand does all the process work. File names
 * are fixed within an object's folder, so calls must follow one another.
 */
#include "tests/support/NrbfPeer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace fs = std::filesystem;

// Runs a program found on PATH and returns its standard output and errors, joined in one text,
// with its exit code.
CommandResult RunCommand(const std::vector<std::string>& argv) {
    int fds[2];
    if (argv.empty() || pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached when the exec failed; 127 is the shell's code for a missing command, and Require
        // tests for it. _exit leaves without flushing output buffers copied from the parent.
        _exit(127);
    }
    // The parent's write end must go, or the read loop below would not see the end of the output.
    close(fds[1]);
    CommandResult result;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) result.output.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after reading: a child with more output than the pipe holds would otherwise
    // block while the parent waits for it.
    waitpid(pid, &status, 0);
    // A child ended by a signal gets 128 plus its number, as in a shell: signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

namespace {

fs::path BuildFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // The compiled program is kept beside the test binary for later runs, or in the temporary
    // folder when that path cannot be read.
    return ec ? fs::temp_directory_path() : exe.parent_path();
}

void Require(const char* program, const char* versionFlag) {
    if (RunCommand({program, versionFlag}).exitCode == 127) {
        throw std::runtime_error(std::string(program) +
                                 " is required for the binary formatter peer tests: "
                                 "apt-get install mono-runtime mono-mcs");
    }
}

void WriteFile(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

NrbfPeer::NrbfPeer() {
    Require("mono", "--version");
    Require("mcs", "--version");
    fs::path source = fs::path(CLIENT_SOURCE_DIR) / "tools/nrbf-peer/NrbfPeer.cs";
    fs::path folder = BuildFolder() / "nrbf-peer";
    fs::path exe = folder / "GameClient.exe";
    fs::create_directories(folder);
    std::error_code ec;
    // An equal time counts as fresh; an edit of the source makes it newer and brings a new build.
    bool fresh = fs::exists(exe) && fs::last_write_time(exe, ec) >= fs::last_write_time(source);
    if (!fresh) {
        // Compiled beside a private name first: several test processes may start at once. The
        // output file name sets the library name the payloads carry.
        fs::path scratch = folder / ("build-" + std::to_string(getpid()));
        fs::create_directories(scratch);
        CommandResult built =
            RunCommand({"mcs", "-nologo", "-out:" + (scratch / "GameClient.exe").string(), source.string()});
        if (built.exitCode != 0) {
            fs::remove_all(scratch, ec);
            throw std::runtime_error("mcs failed on " + source.string() + ":\n" + built.output);
        }
        // The rename within one folder tree swaps the file in one step, so another process finds
        // the old program or the whole new one, not a half-written file.
        fs::rename(scratch / "GameClient.exe", exe);
        fs::remove_all(scratch, ec);
    }
    exe_ = exe.string();
    // The process id keeps test processes running at the same time out of each other's files.
    work_ = (fs::temp_directory_path() / ("nrbf-peer-" + std::to_string(getpid()))).string();
    fs::create_directories(work_);
}

NrbfPeer::~NrbfPeer() {
    std::error_code ec;
    // The error code form does not throw, which matters in a destructor.
    fs::remove_all(work_, ec);
}

std::vector<uint8_t> NrbfPeer::Write(const std::string& values) {
    std::string in = work_ + "/values.txt";
    std::string out = work_ + "/payload.bin";
    WriteFile(in, values.data(), values.size());
    std::error_code ec;
    // The payload of an earlier call is removed, so it cannot be taken for the result of this one.
    fs::remove(out, ec);
    CommandResult r = RunCommand({"mono", exe_, "write", in, out});
    if (r.exitCode != 0) throw std::runtime_error("peer write failed: " + r.output);
    std::ifstream file(out, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// Leaves the exit code to the caller, for payloads the peer is expected to refuse; Read turns a
// failure into an exception.
CommandResult NrbfPeer::TryRead(const std::vector<uint8_t>& bytes) {
    std::string in = work_ + "/read.bin";
    WriteFile(in, bytes.data(), bytes.size());
    return RunCommand({"mono", exe_, "read", in});
}

std::string NrbfPeer::Read(const std::vector<uint8_t>& bytes) {
    CommandResult r = TryRead(bytes);
    if (r.exitCode != 0) throw std::runtime_error("peer read failed: " + r.output);
    return r.output;
}

}  // namespace testsupport
