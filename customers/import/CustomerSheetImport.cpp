/*
 * Reads the named sheet of a workbook and maps its first-row headings to eight Customer columns.
 * Every further non-empty row is inserted through one prepared statement inside one transaction.
 * Reader and database errors are both turned into CustomerImportError. A cell longer than its
 * column's limit throws before commit, so the transaction is never committed. The optional
 * progress callback runs every 500 sheet rows and once at the end.
 */
#include "CustomerSheetImport.h"
#include "XlsSheetReader.h"

#include "store/Connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>

namespace qen {
namespace {
constexpr int kColumns = 8;
constexpr int kProgressStep = 500;

using Row = std::array<QByteArray, kColumns>;

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a limit is compared in
// characters: "张三" is six bytes but two code points.
int codePoints(const QByteArray &utf8)
{
    int n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// Finalizes the prepared insert however the import ends.
struct Statement {
    sqlite3_stmt *stmt = nullptr;
    // Finalizing a null statement does nothing in SQLite, so a failed prepare is harmless here.
    // Declared after the transaction in run, the statement is destroyed, and so finalized, before
    // the transaction object ends.
    ~Statement() { sqlite3_finalize(stmt); }
};
} // namespace

const QList<CustomerSheetImport::Heading> &CustomerSheetImport::headings()
{
    static const QList<Heading> list{
        {QStringLiteral("公司名称"), QStringLiteral("compname")},
        {QStringLiteral("姓名"), QStringLiteral("name")},
        {QStringLiteral("职位"), QStringLiteral("zhicheng")},
        {QStringLiteral("电话"), QStringLiteral("phoneHome")},
        {QStringLiteral("手机"), QStringLiteral("sj")},
        {QStringLiteral("传真"), QStringLiteral("cz")},
        {QStringLiteral("Email"), QStringLiteral("email")},
        {QStringLiteral("地址"), QStringLiteral("compAdd")},
    };
    return list;
}

CustomerSheetImport::CustomerSheetImport(Connection &connection)
    : m_conn(connection)
{
}

int CustomerSheetImport::run(const QString &path)
{
    const QList<Heading> &heads = headings();
    // Only the constructor's XlsError is converted here, because the reader must exist before the
    // try block below can use it.
    XlsSheetReader reader = [&]() -> XlsSheetReader {
        try {
            return XlsSheetReader(path);
        } catch (const XlsError &e) {
            throw CustomerImportError(e.message());
        }
    }();
    try {
        if (!reader.selectSheet(sheetName())) {
            throw CustomerImportError(QStringLiteral("工作簿中没有名为“%1”的工作表（现有的工作表：%2）。")
                                          .arg(sheetName(), reader.sheetNames().join(QStringLiteral("、"))));
        }

        // The headings, in whatever columns they stand.
        std::array<int, kColumns> source;
        source.fill(-1);
        // On an empty sheet no heading is found, so the missing-heading check below throws.
        // Matching trims blanks and ignores case. A heading found twice keeps its leftmost column,
        // since only a slot still at -1 is set.
        for (int c = 0; reader.rowCount() > 0 && c < reader.columnCount(); ++c) {
            const QString text = QString::fromUtf8(reader.cell(0, c)).trimmed();
            for (int h = 0; h < kColumns; ++h)
                if (source[h] < 0 && text.compare(heads[h].caption, Qt::CaseInsensitive) == 0)
                    source[h] = c;
        }
        QStringList missing;
        for (int h = 0; h < kColumns; ++h)
            if (source[h] < 0)
                missing << QStringLiteral("“%1”").arg(heads[h].caption);
        if (!missing.isEmpty())
            throw CustomerImportError(QStringLiteral("工作表“%1”的第 1 行缺少列标题：%2。")
                                          .arg(sheetName(), missing.join(QStringLiteral("、"))));

        std::array<int, kColumns> limit;
        const auto &columns = m_conn.columns(QStringLiteral("Customer"));
        for (int h = 0; h < kColumns; ++h) {
            // The limit stays 0 when Customer has no such column or its maxLength is 0, and a zero
            // limit skips the length check.
            limit[h] = 0;
            for (const auto &c : columns)
                if (c.name.compare(heads[h].column, Qt::CaseInsensitive) == 0)
                    limit[h] = c.maxLength;
        }

        // Each row is checked and written as it is read, in one transaction: a bad cell anywhere
        // throws, and the transaction rolls back every row written before it.
        QStringList names;
        for (const Heading &h : heads)
            names << h.column;
        Transaction transaction(m_conn);
        Statement insert;
        insert.stmt = m_conn.prepare(QStringLiteral("INSERT INTO Customer (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                         .arg(names.join(QStringLiteral(", "))));
        const int total = std::max(0, reader.rowCount() - 1);
        int added = 0;
        Row row;
        for (int r = 1; r < reader.rowCount(); ++r) {
            bool empty = true;
            for (int h = 0; h < kColumns; ++h) {
                // row outlives the loop, so buffers bound with SQLITE_STATIC stay valid until the
                // step below. Each row rebinds all eight parameters, so an empty row's bindings
                // never reach a later step.
                row[h] = reader.cell(r, source[h]);
                // A null cell binds SQL NULL and does not count as a value.
                if (row[h].isNull()) {
                    sqlite3_bind_null(insert.stmt, h + 1);
                    continue;
                }
                empty = false;
                if (limit[h] > 0) {
                    const int length = codePoints(row[h]);
                    if (length > limit[h])
                        throw CustomerImportError(QStringLiteral("第 %1 行 %2 列（%3）的内容有 %4 个字符，最多只能有 %5 个字符。")
                                                      .arg(r + 1).arg(XlsSheetReader::columnLetters(source[h]))
                                                      .arg(heads[h].caption).arg(length).arg(limit[h]));
                }
                sqlite3_bind_text(insert.stmt, h + 1, row[h].constData(), int(row[h].size()), SQLITE_STATIC);
            }
            // A sheet of 1201 rows, headings included, gives total 1200, and the callback sees 500
            // and 1000 here, then 1200 after commit. Rows skipped as empty still count toward this
            // progress.
            if (m_progress && r % kProgressStep == 0)
                m_progress(r, total);
            // A row without any of the eight values would only add an empty customer.
            if (empty)
                continue;
            // Told by its cause like any other failed save, with the row it happened at.
            if (sqlite3_step(insert.stmt) != SQLITE_DONE)
                m_conn.fail(QStringLiteral("第 %1 行无法保存").arg(r + 1));
            sqlite3_reset(insert.stmt);
            // added counts inserted rows only, so it can be lower than total.
            ++added;
        }
        transaction.commit();
        if (m_progress)
            m_progress(total, total);
        return added;
    } catch (const XlsError &e) {
        throw CustomerImportError(e.message());
    } catch (const DbError &e) {
        throw CustomerImportError(QStringLiteral("无法写入客户资料：%1").arg(e.message()));
    }
}

} // namespace qen
