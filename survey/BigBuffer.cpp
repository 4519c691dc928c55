#include "survey/Survey.h"

#include "survey/ReaderMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

// Whether AddressSanitizer instruments the build (GCC and clang say so differently).
#if defined(__SANITIZE_ADDRESS__)
#define KELVO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVO_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef KELVO_ADDRESS_SANITIZER
#define KELVO_ADDRESS_SANITIZER 0
#endif

CBigBuffer::CBigBuffer(size_t bytes)
{
#if KELVO_ADDRESS_SANITIZER
    // The exact size from the sanitizer's allocator, so that a read past the end is caught
    // rather than landing in the rest of a mapped page.
    void *p = std::calloc(std::max<size_t>(bytes, 1), 1);
    if (!p)
        throw std::bad_alloc();
    const size_t mapped = 0;
#else
    // Pages of the usual size: asking for large ones can stall for the time the system takes
    // to gather them, and most of a survey's buffers are written only once.
    const size_t mapped = std::max<size_t>(bytes, 1);
    void *p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
#endif
    m_data = static_cast<char *>(p);
    m_size = bytes;
    m_mapped = mapped;
    KSurveyFile::CReaderMemory::Took(m_size);
}

void CBigBuffer::Resize(size_t bytes)
{
    if (!m_data) {
        *this = CBigBuffer(bytes);
        return;
    }
#if KELVO_ADDRESS_SANITIZER
    void *p = std::realloc(m_data, std::max<size_t>(bytes, 1));
    if (!p)
        throw std::bad_alloc();
    if (bytes > m_size)
        std::memset(static_cast<char *>(p) + m_size, 0, bytes - m_size);
    const size_t mapped = 0;
#else
    const size_t mapped = std::max<size_t>(bytes, 1);
    void *p = mremap(m_data, m_mapped, mapped, MREMAP_MAYMOVE);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    // The rest of the last page the buffer had is kept as it is: bytes there may have been
    // written before the buffer was made smaller.
    if (bytes > m_size) {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const size_t kept = std::min(bytes, (m_size + page - 1) / page * page);
        if (kept > m_size)
            std::memset(static_cast<char *>(p) + m_size, 0, kept - m_size);
    }
#endif
    KSurveyFile::CReaderMemory::Gave(m_size);
    KSurveyFile::CReaderMemory::Took(bytes);
    m_data = static_cast<char *>(p);
    m_size = bytes;
    m_mapped = mapped;
}

CBigBuffer::~CBigBuffer()
{
    Release();
}

void CBigBuffer::Release()
{
    if (!m_data)
        return;
    KSurveyFile::CReaderMemory::Gave(m_size);
#if KELVO_ADDRESS_SANITIZER
    std::free(m_data);
#else
    munmap(m_data, m_mapped);
#endif
    m_data = nullptr;
}

CBigBuffer::CBigBuffer(CBigBuffer &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_mapped(std::exchange(other.m_mapped, 0))
{
}

CBigBuffer &CBigBuffer::operator=(CBigBuffer &&other) noexcept
{
    if (this != &other) {
        Release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, 0);
    }
    return *this;
}
