/*
 * Inserts `deals` generated rows into gmcp through one prepared statement inside a single
 * transaction, binding all nine columns as text. The fixed seed gives the same rows on every run.
 */
#pragma once

// Generated deals for the benchmarks: products "产品001" ..., dates 2015 to 2024, decimal prices.
#include <QRandomGenerator>
#include <QString>

#include <sqlite3.h>

#include <cstdio>

inline void fillDeals(sqlite3 *db, int deals, int products)
{
    static const char *const names[] = {"王伟", "李芳", "张娜", "刘秀英", "陈敏", "杨静", "黄丽", "赵强"};
    static const char *const notes[] = {"", "送货上门", "月底付款", "=SUM(A1:A2)", "老客户介绍", ""};
    QRandomGenerator rng(7);
    // One transaction around every insert, so each row does not commit on its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "insert into gmcp (name, cjdate, cid, gmcp, sl, cjjg, zjg, cjbz, fjxx) values (?,?,?,?,?,?,?,?,?)",
                       -1, &stmt, nullptr);
    for (int i = 0; i < deals; ++i) {
        const int sl = 1 + rng.bounded(20);
        // Prices run from 1.00 to 999.99.
        const int cents = 100 + rng.bounded(99900);
        // Dates are not zero-padded, and days stop at 28 so every month gives a valid date.
        const QByteArray date = QStringLiteral("%1-%2-%3").arg(2015 + rng.bounded(10)).arg(1 + rng.bounded(12)).arg(1 + rng.bounded(28)).toUtf8();
        const QByteArray product = QStringLiteral("产品%1").arg(1 + rng.bounded(products), 3, 10, QLatin1Char('0')).toUtf8();
        // 12346 cents gives "123.46", but 12345 (divisible by 3) gives "123".
        const QByteArray price = (cents % 3 ? QString::number(cents / 100.0, 'f', 2) : QString::number(cents / 100)).toUtf8();
        // The total uses the full cents, not the printed price: 12345 cents with sl 2 gives
        // "246.9".
        const QByteArray total = QString::number(sl * (cents / 100.0), 'g', 15).toUtf8();
        const QByteArray cid = QByteArray::number(1 + rng.bounded(5000));
        const QByteArray qty = QByteArray::number(sl);
        // Literals can be bound SQLITE_STATIC; the QByteArrays die each iteration, so they need
        // SQLITE_TRANSIENT.
        sqlite3_bind_text(stmt, 1, names[rng.bounded(8)], -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, cid.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 4, product.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 5, qty.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 6, price.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 7, total.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 8, "人民币", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 9, notes[rng.bounded(6)], -1, SQLITE_STATIC);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}
