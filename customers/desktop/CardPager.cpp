/*
 * Pages the customer cards by moving the dataset's cursor. Each page call puts the cursor on the
 * page's first row, and fill() copies up to fifteen rows into m_cards, leaving the cursor after
 * them, which is where nextPage() expects it.
 */
#include "CardPager.h"

#include "store/Dataset.h"

namespace qen {

void CardPager::fill()
{
    m_cards.clear();
    if (!m_dataset->isActive())
        return;
    const int key = m_dataset->columnIndex(QStringLiteral("qenid"));
    const int name = m_dataset->columnIndex(QStringLiteral("name"));
    const int photo = m_dataset->columnIndex(QStringLiteral("bmp"));
    const int sex = m_dataset->columnIndex(QStringLiteral("sex"));
    while (m_cards.size() < PageSize && !m_dataset->eof()) {
        // recNo() counts rows from 1, text() from 0.
        const int row = m_dataset->recNo() - 1;
        // A missing photo column gives an empty photo, and a missing sex column counts as male.
        m_cards.append({m_dataset->text(row, key), m_dataset->text(row, name),
                        photo >= 0 ? m_dataset->text(row, photo) : QString(),
                        sex < 0 || m_dataset->text(row, sex) == QStringLiteral("男")});
        m_dataset->next();
    }
}

void CardPager::firstPage(bool reread)
{
    if (reread || !m_dataset->isActive())
        m_dataset->reopen();
    m_page = 1;
    m_dataset->first();
    fill();
}

bool CardPager::previousPage()
{
    if (m_page <= 1)
        return false;
    m_dataset->first();
    // Page m_page - 1 starts (m_page - 2) * 15 rows after the first: going back from page 3 moves
    // 15 rows, to row 16.
    m_dataset->moveBy((m_page - 2) * PageSize);
    --m_page;
    fill();
    return true;
}

bool CardPager::nextPage()
{
    if (!m_dataset->isActive() || m_dataset->eof())
        return false;
    ++m_page;
    fill();
    return true;
}

void CardPager::lastPage()
{
    const int rows = m_dataset->recordCount();
    // With 32 rows n is 2: moving 30 rows lands on row 31, not eof, so page 3 holds two cards.
    // With 30 rows the move reaches eof and page 2 is shown from row 16.
    const int n = rows / PageSize;
    m_dataset->first();
    if (n != 0)
        m_dataset->moveBy(n * PageSize);
    if (m_dataset->eof()) {
        // A multiple of fifteen (also none): the last full page.
        m_dataset->first();
        // With no rows n is 0, so the move is by -15 and the page becomes 0.
        m_dataset->moveBy((n - 1) * PageSize);
        m_page = n;
    } else {
        m_page = n + 1;
    }
    fill();
}

} // namespace qen
