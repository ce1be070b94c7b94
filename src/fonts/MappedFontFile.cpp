#include "MappedFontFile.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <limits>
#include <mutex>

#include <sys/mman.h>
#include <unistd.h>

namespace MappedFontFile {
namespace {

// A mapped file. Regions are never freed: the faces read them until the program ends,
// and the signal handler walks the list without taking a lock.
struct Region {
    char *begin = nullptr;
    size_t length = 0;
    QByteArray path;
    // The log line, made beforehand: the handler may only write it.
    QByteArray message;
    std::atomic<bool> cut{false};
    Region *next = nullptr;
};

std::atomic<Region *> regions{nullptr};
struct sigaction previousAction = {};

size_t pageSize()
{
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}

Region *regionAt(const char *address)
{
    for (Region *region = regions.load(std::memory_order_acquire); region; region = region->next) {
        if (address >= region->begin && address < region->begin + region->length)
            return region;
    }
    return nullptr;
}

// Runs as a signal handler: only calls that are safe there.
void onBusError(int signal, siginfo_t *info, void *)
{
    Region *region = info->si_code > 0 ? regionAt(static_cast<char *>(info->si_addr)) : nullptr;
    if (region) {
        // The pages from the faulting one to the end of the mapping read as zeros from now on.
        const auto at = reinterpret_cast<uintptr_t>(info->si_addr) & ~(pageSize() - 1);
        char *page = reinterpret_cast<char *>(at);
        const size_t rest = size_t(region->begin + region->length - page);
        if (mmap(page, rest, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            if (!region->cut.exchange(true)) [[maybe_unused]]
                const auto written =
                    write(STDERR_FILENO, region->message.constData(), region->message.size());
            return;
        }
    }
    // Not a mapped font's page: the fault goes where it went before.
    sigaction(signal, &previousAction, nullptr);
    if (info->si_code <= 0)
        raise(signal);
}

void catchBusErrors()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action = {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &previousAction);
    });
}

} // namespace

std::optional<QByteArray> map(int descriptor, qint64 size, const QByteArray &path)
{
    if (size <= 0 || quint64(size) > std::numeric_limits<qsizetype>::max())
        return std::nullopt;
    catchBusErrors();
    void *mapped = mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (mapped == MAP_FAILED)
        return std::nullopt;
    auto *region = new Region;
    region->begin = static_cast<char *>(mapped);
    region->length = size_t(size);
    region->path = path;
    region->message = "quillmere.fonts.files: " + path +
                      " was cut short on disk while open; its faces read as empty past its end\n";
    Region *head = regions.load(std::memory_order_relaxed);
    do
        region->next = head;
    while (!regions.compare_exchange_weak(head, region, std::memory_order_release));
    return QByteArray::fromRawData(region->begin, qsizetype(size));
}

QByteArrayList cutShort()
{
    QByteArrayList paths;
    for (Region *region = regions.load(std::memory_order_acquire); region; region = region->next) {
        if (region->cut.load())
            paths.prepend(region->path);
    }
    return paths;
}

} // namespace MappedFontFile
