#include "RowArena.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace qen {
namespace {
constexpr std::size_t HugePage = 2u << 20;

char *newBlock(std::size_t bytes)
{
    const std::size_t size = (bytes + HugePage - 1) & ~(HugePage - 1);
    void *p = std::aligned_alloc(HugePage, size);
    if (!p)
        throw std::bad_alloc();
    // Fewer page faults when a large table is read in; harmless where huge pages are off.
    madvise(p, size, MADV_HUGEPAGE);
    return static_cast<char *>(p);
}
} // namespace

RowArena::~RowArena()
{
    clear();
}

char *RowArena::allocate(std::size_t bytes)
{
    bytes = (bytes + 7) & ~std::size_t(7);   // keep the offset tables aligned
    if (bytes > BlockSize / 4) {
        // A very large row gets a block of its own; the current block stays in use.
        char *own = newBlock(bytes);
        m_blocks.insert(m_blocks.begin(), own);
        return own;
    }
    if (m_used + bytes > m_capacity) {
        m_blocks.push_back(newBlock(BlockSize));
        m_used = 0;
        m_capacity = BlockSize;
    }
    char *p = m_blocks.back() + m_used;
    m_used += bytes;
    return p;
}

void RowArena::clear()
{
    for (char *b : m_blocks)
        std::free(b);
    m_blocks.clear();
    m_used = m_capacity = 0;
}

} // namespace qen
