#pragma once

#include <QStringList>
#include <QtTest>

// Deal prices and the exact total every window shows for them: the store's decimal total, never
// a double's rounding noise. A test stores a case's prices as its deals and checks the shown
// total against "total".
namespace qen::test::MoneyTotal {

// One data row per case: columns "prices" and "total".
inline void addRows()
{
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<QString>("total");
    QTest::newRow("36 deals of 199.99") << QStringList(36, QStringLiteral("199.99")) << "7199.64";
    QTest::newRow("one large price") << QStringList{"2965022230.97"} << "2965022230.97";
    QTest::newRow("large prices adding up") << QStringList{"59092025341.01", "59092025341.01", "59092025341"}
                                            << "177276076023.02";
    QTest::newRow("binary noise") << QStringList{"0.1", "0.2"} << "0.3";
    QTest::newRow("an empty price counts as nothing") << QStringList{"100", "", "0.50"} << "100.5";
}

} // namespace qen::test::MoneyTotal
