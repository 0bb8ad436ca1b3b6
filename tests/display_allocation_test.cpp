// SPDX-License-Identifier: MIT
// Presses on the display whose allocations fail, one after another: whatever
// allocation fails, the display shows "Error" and keeps running.

#include <QTest>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <optional>

#include "gui/display.h"

#include "failing_allocator.h"

class DisplayAllocationTest : public QObject {
    Q_OBJECT

  private slots:
    void a_failed_press_shows_error_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("entry");  // when no allocation fails
        QTest::newRow("an evaluation") << QStringList{"1", "2", "+", "3"} << "="
                                       << "15.0";
        QTest::newRow("a list") << QStringList{"1", "2", "GCD", "1", "8"} << "="
                                << "6";
        QTest::newRow("a digit") << QStringList{"1", "2"} << "3"
                                 << "123";
    }

    void a_failed_press_shows_error() {
        QFETCH(QStringList, before);
        QFETCH(QString, label);
        QFETCH(QString, entry);
        int failures = 0;
        for (long n = 0;; ++n) {
            gui::Display display;
            for (const QString& press : before) {
                display.update_display(press);
            }
            allocations_until_failure = n;
            display.update_display(label);
            if (allocations_until_failure) {
                allocations_until_failure.reset();
                QCOMPARE(display.text(), entry);  // nothing failed
                break;
            }
            ++failures;
            QCOMPARE(display.text(), QStringLiteral("Error"));
        }
        QVERIFY(failures > 0);
    }
};

QTEST_MAIN(DisplayAllocationTest)
#include "display_allocation_test.moc"
