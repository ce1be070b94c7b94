#include "MappedFontFile.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <limits>
#include <mutex>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace MappedFontFile {
namespace {

// A mapped file. Regions are never freed: the faces read them until the program ends,
// and the signal handlers walk the list without taking a lock.
struct Region {
    char *begin = nullptr;
    size_t length = 0;
    // The leased descriptor, until the bytes are copied.
    std::atomic<int> descriptor{-1};
    QByteArray path;
    // The log lines, made beforehand: a handler may only write them.
    QByteArray copiedMessage;
    QByteArray cutMessage;
    std::atomic<bool> copied{false};
    std::atomic<bool> cut{false};
    Region *next = nullptr;
};

std::atomic<Region *> regions{nullptr};
struct sigaction previousBusAction = {};
struct sigaction previousLeaseAction = {};
// The signal a lease break is told by; it carries the descriptor.
constexpr int leaseSignal = SIGIO;

size_t pageSize()
{
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}

size_t wholePages(size_t length)
{
    return (length + pageSize() - 1) & ~(pageSize() - 1);
}

void say(const QByteArray &line)
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.constData(), line.size());
}

Region *regionAt(const char *address)
{
    for (Region *region = regions.load(std::memory_order_acquire); region; region = region->next) {
        if (address >= region->begin && address < region->begin + region->length)
            return region;
    }
    return nullptr;
}

Region *regionLeasedBy(int descriptor)
{
    for (Region *region = regions.load(std::memory_order_acquire); region; region = region->next) {
        if (descriptor >= 0 && region->descriptor.load() == descriptor)
            return region;
    }
    return nullptr;
}

// Hands the signal on to the handler there was before.
void passOn(const struct sigaction &previous, int signal, siginfo_t *info, void *context)
{
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction)
            previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_IGN && previous.sa_handler != SIG_DFL) {
        previous.sa_handler(signal);
    }
}

// The handlers below run as signal handlers: only calls that are safe there.

// The file is about to be written: its bytes as they are now take the mapping's
// place, in one step, and the lease is let go so that the writer may go on.
void copyBeforeChange(Region *region)
{
    const int descriptor = region->descriptor.exchange(-1);
    if (descriptor < 0)
        return;
    const size_t length = wholePages(region->length);
    void *copy = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy != MAP_FAILED) {
        std::memcpy(copy, region->begin, region->length);
        mprotect(copy, length, PROT_READ);
        if (mremap(copy, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, region->begin) !=
            MAP_FAILED) {
            region->copied.store(true);
            say(region->copiedMessage);
        } else {
            munmap(copy, length);
        }
    }
    fcntl(descriptor, F_SETLEASE, F_UNLCK);
    close(descriptor);
}

void onLeaseBreak(int signal, siginfo_t *info, void *context)
{
    if (Region *region = regionLeasedBy(info->si_fd))
        copyBeforeChange(region);
    else
        passOn(previousLeaseAction, signal, info, context);
}

void onBusError(int signal, siginfo_t *info, void *)
{
    Region *region = info->si_code > 0 ? regionAt(static_cast<char *>(info->si_addr)) : nullptr;
    if (region) {
        // The pages from the faulting one to the end of the mapping read as zeros from now on.
        const auto at = reinterpret_cast<uintptr_t>(info->si_addr) & ~(pageSize() - 1);
        char *page = reinterpret_cast<char *>(at);
        const size_t rest = wholePages(size_t(region->begin + region->length - page));
        if (mmap(page, rest, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            if (!region->cut.exchange(true))
                say(region->cutMessage);
            return;
        }
    }
    // Not a mapped font's page: the fault goes where it went before.
    sigaction(signal, &previousBusAction, nullptr);
    if (info->si_code <= 0)
        raise(signal);
}

void install(int signal, void (*handler)(int, siginfo_t *, void *), struct sigaction *previous)
{
    struct sigaction action = {};
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, previous);
}

// Each mapped file keeps a descriptor: allow as many as the system lets us. The limit
// after that; 0 when unknown.
rlim_t raiseDescriptorLimit()
{
    static const rlim_t raised = [] {
        rlimit limit = {};
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
            return rlim_t(0);
        if (limit.rlim_cur < limit.rlim_max) {
            limit.rlim_cur = limit.rlim_max;
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
                getrlimit(RLIMIT_NOFILE, &limit);
        }
        return limit.rlim_cur;
    }();
    return raised;
}

void setUp()
{
    static std::once_flag once;
    std::call_once(once, [] {
        install(SIGBUS, onBusError, &previousBusAction);
        install(leaseSignal, onLeaseBreak, &previousLeaseAction);
        raiseDescriptorLimit();
    });
}

// A descriptor of its own for the file, with a read lease on it; -1 when the file
// cannot be leased (not ours, open for writing elsewhere, or on a file system without).
int leased(int descriptor)
{
    const int own = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return -1;
    if (fcntl(own, F_SETSIG, leaseSignal) != 0 || fcntl(own, F_SETLEASE, F_RDLCK) != 0) {
        close(own);
        return -1;
    }
    return own;
}

} // namespace

void reserveDescriptors(qsizetype files)
{
    if (files <= 0)
        return;
    const rlim_t limit = raiseDescriptorLimit();
    // The lowest free descriptor: where the files' descriptors will begin.
    const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (lowest < 0)
        return;
    // Room too for the program's own descriptors, opened later, and the ones that opening
    // a file holds for a moment.
    constexpr qsizetype others = 64;
    const qsizetype wanted = lowest + files + others;
    const qsizetype highest = limit == RLIM_INFINITY || limit > rlim_t(INT_MAX)
                                  ? qsizetype(INT_MAX)
                                  : qsizetype(limit) - 1;
    const int top = fcntl(lowest, F_DUPFD_CLOEXEC, int(std::min(wanted, highest)));
    if (top >= 0)
        close(top);
    close(lowest);
}

std::optional<QByteArray> map(int descriptor, qint64 size, const QByteArray &path)
{
    if (size <= 0 || quint64(size) > quint64(std::numeric_limits<qsizetype>::max()))
        return std::nullopt;
    setUp();
    const int own = leased(descriptor);
    if (own < 0)
        return std::nullopt;
    void *mapped = mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, own, 0);
    if (mapped == MAP_FAILED) {
        fcntl(own, F_SETLEASE, F_UNLCK);
        close(own);
        return std::nullopt;
    }
    auto *region = new Region;
    region->begin = static_cast<char *>(mapped);
    region->length = size_t(size);
    region->descriptor.store(own);
    region->path = path;
    region->copiedMessage = "quillmere.fonts.files: " + path +
                            " is being changed on disk; its faces keep the bytes they had\n";
    region->cutMessage =
        "quillmere.fonts.files: " + path +
        " was cut short on disk while open; its faces read as empty past its end\n";
    Region *head = regions.load(std::memory_order_relaxed);
    do
        region->next = head;
    while (!regions.compare_exchange_weak(head, region, std::memory_order_release));
    return QByteArray::fromRawData(region->begin, qsizetype(size));
}

namespace {
QByteArrayList pathsWhere(bool (*test)(const Region &))
{
    QByteArrayList paths;
    for (Region *region = regions.load(std::memory_order_acquire); region; region = region->next) {
        if (test(*region))
            paths.prepend(region->path);
    }
    return paths;
}
} // namespace

QByteArrayList copiedBeforeChange()
{
    return pathsWhere([](const Region &region) { return region.copied.load(); });
}

QByteArrayList cutShort()
{
    return pathsWhere([](const Region &region) { return region.cut.load(); });
}

} // namespace MappedFontFile
