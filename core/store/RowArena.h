#pragma once

#include <cstddef>
#include <vector>

namespace qen {

// Rows of a result live in large blocks: one allocation per few megabytes instead of one per
// row, on huge pages where the system offers them, which keeps opening a big table close to
// the cost of reading it. Freed all at once.
class RowArena final
{
public:
    RowArena() = default;
    ~RowArena();
    RowArena(const RowArena &) = delete;
    RowArena &operator=(const RowArena &) = delete;

    char *allocate(std::size_t bytes);
    void clear();

private:
    static constexpr std::size_t BlockSize = 4u << 20;
    std::vector<char *> m_blocks;
    std::size_t m_used = 0;
    std::size_t m_capacity = 0;
};

} // namespace qen
