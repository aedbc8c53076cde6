#pragma once

#include <QList>
#include <QString>

namespace qen {

class Dataset;

// One card: the customer a slot shows.
struct CustomerCard {
    QString qenid;
    QString name;
    QString photo;   // bmp
    bool male = true;
};

// The card view's pages of fifteen over a dataset, without widgets. Page p shows the rows
// (p - 1) * 15 + 1 to p * 15; after a fill the dataset's cursor stands just after the last card,
// and the page number (0 only for "last page" of an empty list) is the pager's only other state.
class CardPager final
{
public:
    static constexpr int PageSize = 15;

    explicit CardPager(Dataset *dataset) : m_dataset(dataset) {}

    int page() const { return m_page; }
    void setPage(int page) { m_page = page; }
    const QList<CustomerCard> &cards() const { return m_cards; }

    // Fills from the cursor (up to fifteen rows).
    void fill();
    // Page 1; the dataset is first read anew with its statement, so added or deleted rows show.
    void firstPage(bool reread = true);
    // False when nothing happened (on the first page, or after the last row).
    bool previousPage();
    bool nextPage();
    void lastPage();

private:
    Dataset *m_dataset;
    int m_page = 1;
    QList<CustomerCard> m_cards;
};

} // namespace qen
