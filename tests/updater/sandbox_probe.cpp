// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
//
// sandbox_probe MODE ATTEMPT WRITE-FOLDER HOME OUTSIDE URL
//
// Puts itself in the update helper's sandbox (MODE "sandboxed"), or not
// ("open"), or in it on a kernel that seems to lack Landlock or seccomp
// ("without-landlock", "without-seccomp": a filter of the probe's own answers
// those calls as an old kernel would), or in it applied late, with a thread
// already running that then makes the attempt ("sandboxed-late"); then
// makes one attempt and prints
// "ATTEMPT: allowed" or "ATTEMPT: refused (WHY)". Before the attempt it
// prints "sandbox: " and what was applied. HOME holds secret.txt, a file of
// the user's; OUTSIDE holds existing.txt, and neither lies in WRITE-FOLDER.
// URL answers "sandbox" on 127.0.0.1.
#include "updater/sandbox/Sandbox.h"

#include <curl/curl.h>
#include <seccomp.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/sched.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sched.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct Places
{
    std::string write;
    std::string home;
    std::string outside;
    std::string url;
};

// What an attempt came to: empty when it was allowed, else why it was refused.
using Outcome = std::string;

Outcome allowed()
{
    return {};
}

Outcome refusedBy(int error)
{
    const char *name = strerrorname_np(error);
    return name ? name : "errno " + std::to_string(error);
}

Outcome lastError()
{
    return refusedBy(errno);
}

// The outcome of a call that returns -1 and sets errno on failure.
Outcome byResult(long result)
{
    return result < 0 ? lastError() : allowed();
}

Outcome byStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 7 ? allowed() : "exit " + std::to_string(WEXITSTATUS(status));
    return "status " + std::to_string(status);
}

Outcome openClose(const std::string &path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    if (fd < 0)
        return lastError();
    ::close(fd);
    return allowed();
}

Outcome readWhole(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
    }
    const int error = errno;
    ::close(fd);
    return got < 0 ? refusedBy(error) : allowed();
}

Outcome writeInside(const Places &places)
{
    const std::string path = places.write + "/install.exe";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return lastError();
    const bool written = ::write(fd, "MZ", 2) == 2 && ::ftruncate(fd, 1) == 0;
    const int error = errno;
    ::close(fd);
    if (!written)
        return refusedBy(error);
    if (Outcome read = readWhole(path); !read.empty())
        return read;
    return byResult(::unlink(path.c_str()));
}

// As the download writes the installer: a file with no name, named once whole.
Outcome writeUnnamedInside(const Places &places)
{
    const int fd = ::open(places.write.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return lastError();
    const std::string source = "/proc/self/fd/" + std::to_string(fd);
    const std::string target = places.write + "/install1.exe";
    const bool named =
        ::write(fd, "MZ", 2) == 2 &&
        ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
    const int error = errno;
    ::close(fd);
    return named ? allowed() : refusedBy(error);
}

Outcome listFolder(const std::string &path)
{
    DIR *folder = ::opendir(path.c_str());
    if (!folder)
        return lastError();
    ::closedir(folder);
    return allowed();
}

Outcome execute(bool at)
{
    const char *argv[] = {"sh", "-c",
                          at ? "echo exec-shell-at: allowed" : "echo exec-shell: allowed", nullptr};
    std::fflush(stdout);
    if (at)
        ::syscall(SYS_execveat, AT_FDCWD, "/bin/sh", argv, environ, 0);
    else
        ::execve("/bin/sh", const_cast<char **>(argv), environ);
    return lastError();
}

Outcome spawnShell()
{
    const char *argv[] = {"sh", "-c", "exit 7", nullptr};
    pid_t child = 0;
    const int error =
        ::posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char **>(argv), environ);
    if (error != 0)
        return refusedBy(error);
    int status = 0;
    ::waitpid(child, &status, 0);
    return byStatus(status);
}

Outcome systemShell()
{
    std::fflush(stdout);
    const int status = std::system("exit 7");
    return status < 0 ? lastError() : byStatus(status);
}

Outcome forkChild(bool useVfork)
{
    std::fflush(stdout);
    const pid_t child = useVfork ? ::vfork() : ::fork();
    if (child < 0)
        return lastError();
    if (child == 0)
        ::_exit(7);
    int status = 0;
    ::waitpid(child, &status, 0);
    return byStatus(status);
}

Outcome clone3Child()
{
    struct clone_args arguments = {};
    arguments.exit_signal = SIGCHLD;
    std::fflush(stdout);
    const long child = ::syscall(SYS_clone3, &arguments, sizeof arguments);
    if (child < 0)
        return lastError();
    if (child == 0)
        ::_exit(7);
    int status = 0;
    ::waitpid(static_cast<pid_t>(child), &status, 0);
    return byStatus(status);
}

Outcome thread()
{
    bool ran = false;
    std::thread([&ran] { ran = true; }).join();
    return ran ? allowed() : "did not run";
}

Outcome openSocket(int family, int type, int protocol)
{
    const int fd = ::socket(family, type | SOCK_CLOEXEC, protocol);
    if (fd < 0)
        return lastError();
    ::close(fd);
    return allowed();
}

Outcome listenTcp()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return lastError();
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool listening =
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
        ::listen(fd, 1) == 0;
    const int error = errno;
    ::close(fd);
    return listening ? allowed() : refusedBy(error);
}

Outcome resolveLocalhost()
{
    addrinfo hints = {};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo *found = nullptr;
    const int error = ::getaddrinfo("localhost", "80", &hints, &found);
    if (error != 0)
        return gai_strerror(error);
    ::freeaddrinfo(found);
    return allowed();
}

size_t collect(char *data, size_t size, size_t count, void *body)
{
    static_cast<std::string *>(body)->append(data, size * count);
    return size * count;
}

Outcome httpGet(const std::string &url)
{
    CURL *curl = curl_easy_init();
    if (!curl)
        return "no curl handle";
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK)
        return curl_easy_strerror(code);
    return body == "sandbox" ? allowed() : "body \"" + body + "\"";
}

// What /proc/self/status says of the sandbox: "NoNewPrivs=N Seccomp=N". The
// file was opened before the sandbox, which leaves /proc out; read again, it
// tells the state of now.
Outcome status(int file)
{
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    for (off_t at = 0; (got = ::pread(file, buffer, sizeof buffer, at)) > 0; at += got)
        text.append(buffer, static_cast<size_t>(got));
    std::istringstream lines(text);
    std::string line;
    std::string shown;
    while (std::getline(lines, line)) {
        for (const std::string key : {"NoNewPrivs", "Seccomp"}) {
            if (line.rfind(key + ":", 0) == 0) {
                std::istringstream value(line.substr(key.size() + 1));
                std::string number;
                value >> number;
                shown += (shown.empty() ? "" : " ") + key + "=" + number;
            }
        }
    }
    return shown.empty() ? "unreadable" : shown;
}

// (libseccomp's SCMP_A0 is a C99 compound literal, which C++ compilers warn of.)
scmp_arg_cmp firstArgumentIs(int value)
{
    scmp_arg_cmp comparison = {};
    comparison.arg = 0;
    comparison.op = SCMP_CMP_EQ;
    comparison.datum_a = static_cast<scmp_datum_t>(value);
    return comparison;
}

// Makes the kernel seem to lack Landlock, or seccomp, as an older or
// differently built one does: the calls answer as they would there.
bool pretendOldKernel(const std::string &mode)
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    int result = 0;
    if (mode == "without-landlock") {
        result =
            seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(landlock_create_ruleset), 0);
    } else {
        result = seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(seccomp), 0);
        for (int option : {PR_GET_SECCOMP, PR_SET_SECCOMP})
            result = result != 0 ? result
                                 : seccomp_rule_add(filter, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(prctl),
                                                    1, firstArgumentIs(option));
    }
    result = result != 0 ? result : seccomp_load(filter);
    seccomp_release(filter);
    return result == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 7) {
        std::fputs("usage: sandbox_probe MODE ATTEMPT WRITE-FOLDER HOME OUTSIDE URL\n", stderr);
        return 2;
    }
    const std::string mode = argv[1];
    const std::string attempt = argv[2];
    const Places places{argv[3], argv[4], argv[5], argv[6]};

    // As the helper: every library loaded before the sandbox.
    curl_global_init(CURL_GLOBAL_DEFAULT);

    const std::map<std::string, std::function<Outcome()>> attempts = {
        {"read-home", [&] { return readWhole(places.home + "/secret.txt"); }},
        {"list-home", [&] { return listFolder(places.home); }},
        {"write-outside",
         [&] { return openClose(places.outside + "/new.txt", O_WRONLY | O_CREAT | O_EXCL); }},
        {"truncate-outside",
         [&] { return byResult(::truncate((places.outside + "/existing.txt").c_str(), 0)); }},
        {"link-outside-in",
         [&] {
             return byResult(::link((places.outside + "/existing.txt").c_str(),
                                    (places.write + "/linked.txt").c_str()));
         }},
        {"write-inside", [&] { return writeInside(places); }},
        {"write-unnamed-inside", [&] { return writeUnnamedInside(places); }},
        {"make-folder-inside",
         [&] { return byResult(::mkdir((places.write + "/folder").c_str(), 0700)); }},
        {"read-ca-certificates", [] { return readWhole("/etc/ssl/certs/ca-certificates.crt"); }},
        {"load-library",
         [] { return ::dlopen("libnss_dns.so.2", RTLD_NOW) ? allowed() : Outcome(dlerror()); }},
        {"exec-shell", [] { return execute(false); }},
        {"exec-shell-at", [] { return execute(true); }},
        {"spawn-shell", spawnShell},
        {"system-shell", systemShell},
        {"fork", [] { return forkChild(false); }},
        {"vfork", [] { return forkChild(true); }},
        {"clone3", clone3Child},
        {"thread", thread},
        {"unshare", [] { return byResult(::unshare(CLONE_NEWUSER)); }},
        // Flags the kernel itself refuses (a thread without CLONE_SIGHAND), so
        // that nothing starts either way: EINVAL is the kernel's answer.
        {"clone-thread-namespace",
         [] { return byResult(::syscall(SYS_clone, CLONE_THREAD | CLONE_NEWNET, 0, 0, 0, 0)); }},
        {"ptrace",
         [] { return byResult(::ptrace(PTRACE_PEEKDATA, ::getppid(), nullptr, nullptr)); }},
        {"read-process-memory",
         [] {
             int value = 7;
             int copy = 0;
             const iovec local = {&copy, sizeof copy};
             const iovec remote = {&value, sizeof value};
             return byResult(::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0));
         }},
        {"signal-parent", [] { return byResult(::kill(::getppid(), 0)); }},
        {"netlink-socket", [] { return openSocket(AF_NETLINK, SOCK_RAW, NETLINK_ROUTE); }},
        {"packet-socket", [] { return openSocket(AF_PACKET, SOCK_DGRAM, 0); }},
        {"inet-socket", [] { return openSocket(AF_INET, SOCK_STREAM, 0); }},
        {"inet6-socket", [] { return openSocket(AF_INET6, SOCK_STREAM, 0); }},
        {"unix-socket", [] { return openSocket(AF_UNIX, SOCK_STREAM, 0); }},
        {"listen-tcp", listenTcp},
        {"resolve-localhost", resolveLocalhost},
        // The same, the test gives the second an address by a name other than
        // localhost (which libcurl answers itself), for its resolver's thread.
        {"http", [&] { return httpGet(places.url); }},
        {"http-by-name", [&] { return httpGet(places.url); }},
    };
    const auto chosen = attempts.find(attempt);
    if (attempt != "status" && chosen == attempts.end()) {
        std::fprintf(stderr, "sandbox_probe: no attempt \"%s\"\n", attempt.c_str());
        return 2;
    }

    if (mode == "without-landlock" || mode == "without-seccomp") {
        if (!pretendOldKernel(mode)) {
            std::fputs("sandbox_probe: cannot pretend an old kernel\n", stderr);
            return 3;
        }
    } else if (mode != "sandboxed" && mode != "open" && mode != "sandboxed-late") {
        std::fprintf(stderr, "sandbox_probe: no mode \"%s\"\n", mode.c_str());
        return 2;
    }
    const int statusFile = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    // A thread that was there before the sandbox, waiting to make the attempt.
    std::promise<void> applied;
    std::promise<Outcome> outcomeOfEarlier;
    std::thread earlier;
    if (mode == "sandboxed-late")
        earlier = std::thread([&] {
            applied.get_future().wait();
            outcomeOfEarlier.set_value(attempt == "status" ? allowed() : chosen->second());
        });
    if (mode != "open") {
        const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
        const Sandbox::Applied what = Sandbox::apply({places.write, program.parent_path()});
        std::printf("sandbox: %s\n", what.summary().c_str());
    }
    applied.set_value();

    if (attempt == "status") {
        if (earlier.joinable())
            earlier.join();
        std::printf("status: %s\n", status(statusFile).c_str());
        return 0;
    }
    Outcome outcome;
    if (earlier.joinable()) {
        outcome = outcomeOfEarlier.get_future().get();
        earlier.join();
    } else {
        outcome = chosen->second();
    }
    if (outcome.empty())
        std::printf("%s: allowed\n", attempt.c_str());
    else
        std::printf("%s: refused (%s)\n", attempt.c_str(), outcome.c_str());
    return 0;
}
