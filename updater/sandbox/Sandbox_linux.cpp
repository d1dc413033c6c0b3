// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "Sandbox.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <linux/landlock.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Landlock's rights and scopes newer than Debian 12's kernel headers (6.1,
// which know ABI 2); the values are the kernel's.
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14) // ABI 3
#endif
#ifndef LANDLOCK_ACCESS_FS_IOCTL_DEV
#define LANDLOCK_ACCESS_FS_IOCTL_DEV (1ULL << 15) // ABI 5
#endif
#ifndef LANDLOCK_ACCESS_NET_BIND_TCP
#define LANDLOCK_ACCESS_NET_BIND_TCP (1ULL << 0) // ABI 4
#endif
#ifndef LANDLOCK_SCOPE_ABSTRACT_UNIX_SOCKET
#define LANDLOCK_SCOPE_ABSTRACT_UNIX_SOCKET (1ULL << 0) // ABI 6
#endif
#ifndef LANDLOCK_SCOPE_SIGNAL
#define LANDLOCK_SCOPE_SIGNAL (1ULL << 1) // ABI 6
#endif

namespace {

constexpr const char *kName = "tavimo-update";

// The newest Landlock ABI this file knows: a newer kernel is used as this one.
// (ABI 7 adds only the audit log's flags, which the sandbox leaves as they are.)
constexpr int kNewestKnownAbi = 7;

// The ruleset's attributes as ABI 6 has them. The headers' struct may lack
// the last two fields; a kernel older than them accepts them as long as they
// are zero.
struct RulesetAttributes
{
    std::uint64_t handledFileAccess = 0;
    std::uint64_t handledNetAccess = 0;
    std::uint64_t scoped = 0;
};

// The file rights of each ABI that a rule may give a file rather than a folder.
constexpr std::uint64_t kFileOnlyRights =
    LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_READ_FILE |
    LANDLOCK_ACCESS_FS_TRUNCATE | LANDLOCK_ACCESS_FS_IOCTL_DEV;

constexpr std::uint64_t kRead = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
// The write folder: files are made, written, cut, read back and removed;
// nothing else is made there (no folders, links, sockets, devices).
constexpr std::uint64_t kWrite = kRead | LANDLOCK_ACCESS_FS_WRITE_FILE |
                                 LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_REMOVE_FILE |
                                 LANDLOCK_ACCESS_FS_TRUNCATE;

// The file rights an ABI knows. Every right handled and not given is refused;
// a right the ABI does not know cannot be handled, and stays as it was:
// before ABI 2 a file never moves to another folder (refer), before ABI 3
// truncate() follows write access only, before ABI 5 device ioctls stay open.
std::uint64_t fileRightsOf(int abi)
{
    std::uint64_t rights = (LANDLOCK_ACCESS_FS_MAKE_SYM << 1) - 1; // ABI 1: 13 rights
    if (abi >= 2)
        rights |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3)
        rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
    if (abi >= 5)
        rights |= LANDLOCK_ACCESS_FS_IOCTL_DEV;
    return rights;
}

// What the helper reads besides its own folder: the system's libraries (late
// dlopen of NSS modules and of libcurl's TLS back end), /etc (the resolver's
// resolv.conf, hosts, nsswitch.conf, gai.conf, the loader's cache, TLS
// settings and CA certificates in /etc/ssl, which link into
// /usr/share/ca-certificates) and /dev/urandom; /dev/null is read and written.
// Not /proc, not even /proc/self: nothing of the helper's reads it once its
// libraries are loaded (a descriptor opened before stays readable), and
// /proc/self/net would show every connection of the machine.
constexpr std::array kReadPaths = {"/usr",    "/lib", "/lib64",      "/lib32",
                                   "/libx32", "/etc", "/dev/urandom"};
// The resolver's files may be links out of /etc (resolv.conf to /run under
// systemd-resolved): a rule on a path holds for what it leads to.
constexpr std::array kResolverFiles = {"/etc/resolv.conf", "/etc/hosts", "/etc/nsswitch.conf",
                                       "/etc/gai.conf", "/etc/host.conf"};

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

void say(const std::string &line)
{
    std::fprintf(stderr, "%s: %s\n", kName, line.c_str());
}

int landlockAbi()
{
    return static_cast<int>(
        ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION));
}

// Gives `path` (and, for a folder, all below it) `rights` of those handled.
// Returns 0 or the errno of the failure (ENOENT: no such path).
int allow(int ruleset, const std::filesystem::path &path, std::uint64_t rights,
          std::uint64_t handled)
{
    const FileDescriptor target(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (target.get() < 0)
        return errno;
    struct stat status = {};
    if (::fstat(target.get(), &status) != 0)
        return errno;
    if (!S_ISDIR(status.st_mode))
        rights &= kFileOnlyRights;
    struct landlock_path_beneath_attr rule = {};
    rule.allowed_access = rights & handled;
    rule.parent_fd = target.get();
    return ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0
               ? 0
               : errno;
}

// Gives a path that may be missing (a folder of another layout) `rights`;
// says what failed otherwise.
void allowIfThere(int ruleset, const std::filesystem::path &path, std::uint64_t rights,
                  std::uint64_t handled)
{
    const int error = allow(ruleset, path, rights, handled);
    if (error != 0 && error != ENOENT)
        say("Landlock: \"" + path.string() + "\" not readable: " + std::strerror(error));
}

// The file rules, and from ABI 4 no TCP listening, from ABI 6 no signals to
// processes outside the sandbox and no abstract Unix sockets outside it (a
// desktop's X server, D-Bus). Returns the ABI applied, 0 when none.
int applyLandlock(const Sandbox::Folders &folders)
{
    const int kernelAbi = landlockAbi();
    if (kernelAbi < 0) {
        if (errno == ENOSYS || errno == EOPNOTSUPP)
            say("this kernel has no Landlock: files are not confined");
        else
            say(std::string("Landlock not applied: ") + std::strerror(errno));
        return 0;
    }
    const int abi = std::min(kernelAbi, kNewestKnownAbi);
    RulesetAttributes attributes;
    attributes.handledFileAccess = fileRightsOf(abi);
    if (abi >= 4)
        attributes.handledNetAccess = LANDLOCK_ACCESS_NET_BIND_TCP;
    if (abi >= 6)
        attributes.scoped = LANDLOCK_SCOPE_ABSTRACT_UNIX_SOCKET | LANDLOCK_SCOPE_SIGNAL;
    const FileDescriptor ruleset(static_cast<int>(
        ::syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0)));
    if (ruleset.get() < 0) {
        say(std::string("Landlock not applied: ") + std::strerror(errno));
        return 0;
    }
    const std::uint64_t handled = attributes.handledFileAccess;
    for (const char *path : kReadPaths)
        allowIfThere(ruleset.get(), path, kRead, handled);
    for (const char *path : kResolverFiles)
        allowIfThere(ruleset.get(), path, kRead, handled);
    allowIfThere(ruleset.get(), "/dev/null", kRead | LANDLOCK_ACCESS_FS_WRITE_FILE, handled);
    if (!folders.program.empty())
        allowIfThere(ruleset.get(), folders.program, kRead, handled);
    // Without its folder the helper writes nothing, which is safe: said, not refused.
    const int writeError =
        folders.write.empty() ? ENOENT : allow(ruleset.get(), folders.write, kWrite, handled);
    if (writeError != 0)
        say("Landlock: no write folder (\"" + folders.write.string() +
            "\": " + std::strerror(writeError) + "): nothing is writable");
    if (::syscall(SYS_landlock_restrict_self, ruleset.get(), 0) != 0) {
        say(std::string("Landlock not applied: ") + std::strerror(errno));
        return 0;
    }
    return abi;
}

// clone's flags are its first argument, but its second on s390.
#if defined(__s390__) || defined(__s390x__)
constexpr unsigned kCloneFlagsArgument = 1;
#else
constexpr unsigned kCloneFlagsArgument = 0;
#endif

// Calls refused outright: starting programs and processes; reaching into
// other processes (ptrace and its kin); new namespaces; io_uring, whose
// operations open sockets and files past this filter.
constexpr std::array kRefusedCalls = {
    "execve",
    "execveat",
    "fork",
    "vfork",
    "ptrace",
    "process_vm_readv",
    "process_vm_writev",
    "process_madvise",
    "pidfd_getfd",
    "kcmp",
    "unshare",
    "setns",
    "io_uring_setup",
    "io_uring_enter",
    "io_uring_register",
};

struct FilterDeleter
{
    void operator()(void *filter) const { seccomp_release(filter); }
};

// A comparison of a call's argument (libseccomp's own macros are C99
// compound literals, which C++ compilers warn of).
scmp_arg_cmp argument(unsigned index, scmp_compare operation, scmp_datum_t value,
                      scmp_datum_t mask = 0)
{
    scmp_arg_cmp comparison = {};
    comparison.arg = index;
    comparison.op = operation;
    // For a masked comparison the mask comes first.
    comparison.datum_a = operation == SCMP_CMP_MASKED_EQ ? mask : value;
    comparison.datum_b = operation == SCMP_CMP_MASKED_EQ ? value : 0;
    return comparison;
}

int refuse(scmp_filter_ctx filter, const char *call)
{
    const int number = seccomp_syscall_resolve_name(call);
    if (number == __NR_SCMP_ERROR)
        return 0; // a call this architecture does not have
    return seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), number, 0);
}

// Refuses `call` (socket or socketpair) for every family but AF_UNIX (1),
// AF_INET (2) and AF_INET6 (10). The filter has no "not one of", so: 0,
// 3 to 9, and 11 and above (any value with bits above the int's is above 11).
int refuseOtherFamilies(scmp_filter_ctx filter, int call)
{
    static_assert(AF_UNIX == 1 && AF_INET == 2 && AF_INET6 == 10);
    const auto action = SCMP_ACT_ERRNO(EPERM);
    int result = seccomp_rule_add(filter, action, call, 1, argument(0, SCMP_CMP_GE, AF_INET6 + 1));
    for (int family : {0, 3, 4, 5, 6, 7, 8, 9})
        result = result != 0 ? result
                             : seccomp_rule_add(filter, action, call, 1,
                                                argument(0, SCMP_CMP_EQ, scmp_datum_t(family)));
    return result;
}

// Loads the filter, for every thread; a negative errno on failure.
int loadFilter()
{
    const std::unique_ptr<void, FilterDeleter> filter(seccomp_init(SCMP_ACT_ALLOW));
    if (!filter)
        return -ENOMEM;
    // A 64-bit helper never makes a 32-bit call: only injected code would, and
    // nothing it reports could be trusted.
    seccomp_attr_set(filter.get(), SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS);
    // Every thread already running too (kernels before 3.17 cannot: the caller
    // has none anyway).
    seccomp_attr_set(filter.get(), SCMP_FLTATR_CTL_TSYNC, 1);
    int result = 0;
    for (const char *call : kRefusedCalls)
        result = result != 0 ? result : refuse(filter.get(), call);
    // Threads are clones with CLONE_THREAD; any other clone is a new process.
    // clone3 passes its flags in memory, which the filter cannot read: it
    // answers "no such call", on which glibc falls back to clone.
    if (result == 0)
        result =
            seccomp_rule_add(filter.get(), SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1,
                             argument(kCloneFlagsArgument, SCMP_CMP_MASKED_EQ, 0, CLONE_THREAD));
    // Nor a thread in namespaces of its own, as unshare is refused.
    for (scmp_datum_t space : {CLONE_NEWNS, CLONE_NEWUTS, CLONE_NEWIPC, CLONE_NEWUSER, CLONE_NEWPID,
                               CLONE_NEWNET, CLONE_NEWCGROUP})
        result =
            result != 0
                ? result
                : seccomp_rule_add(filter.get(), SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1,
                                   argument(kCloneFlagsArgument, SCMP_CMP_MASKED_EQ, space, space));
    if (result == 0 && seccomp_syscall_resolve_name("clone3") != __NR_SCMP_ERROR)
        result = seccomp_rule_add(filter.get(), SCMP_ACT_ERRNO(ENOSYS),
                                  seccomp_syscall_resolve_name("clone3"), 0);
    // Only the Internet's families and Unix sockets (the resolver may ask
    // nscd or systemd-resolved). Netlink is refused: glibc's getaddrinfo then
    // takes both IPv4 and IPv6 as configured.
    if (result == 0)
        result = refuseOtherFamilies(filter.get(), SCMP_SYS(socket));
    if (result == 0)
        result = refuseOtherFamilies(filter.get(), SCMP_SYS(socketpair));
    return result != 0 ? result : seccomp_load(filter.get());
}

bool applySeccomp()
{
    if (::prctl(PR_GET_SECCOMP) < 0 && errno == EINVAL) {
        say("this kernel has no seccomp: system calls are not confined");
        return false;
    }
    const int result = loadFilter();
    if (result == 0)
        return true;
    if (result == -EINVAL || result == -ENOSYS || result == -EOPNOTSUPP)
        say("this kernel has no seccomp filter: system calls are not confined");
    else
        say(std::string("seccomp filter not loaded: ") + std::strerror(-result));
    return false;
}

int threadCount()
{
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/self/task", error);
    if (error)
        return 1;
    return static_cast<int>(std::distance(tasks, std::filesystem::directory_iterator()));
}

} // namespace

Sandbox::Applied Sandbox::apply(const Folders &folders)
{
    Applied applied;
    applied.threads = threadCount();
    if (applied.threads > 1)
        say(std::to_string(applied.threads) +
            " threads are running: the file rules hold only for this one");
    // Landlock needs it, and it keeps set-user-id programs and file
    // capabilities from giving the helper more than the user has.
    applied.noNewPrivileges = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
    if (!applied.noNewPrivileges)
        say(std::string("no new privileges not set: ") + std::strerror(errno));
    applied.landlockAbi = applyLandlock(folders);
    applied.systemCallFilter = applySeccomp();
    return applied;
}
