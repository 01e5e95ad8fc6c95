/*
 * Checks TextValue::numericValue() against a table of inputs and the doubles expected from them.
 * numericValue_data() builds the rows and numericValue() runs once per row, fetching both columns.
 * Going by the rows, blanks, tabs and line feeds inside the number are skipped, while a unit, a
 * second point, a comma or a carriage return ends it. Text with no number, and an exponent too
 * large for a double, both give zero.
 */
#include "core/channels/textvalue.h"

#include <QTest>

class tst_TextValue : public QObject
{
    Q_OBJECT

private slots:
    void numericValue_data();
    void numericValue();
};

void tst_TextValue::numericValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "145.3" << 145.3;
    QTest::newRow("unit after the number") << "145.3MHz" << 145.3;
    QTest::newRow("blanks anywhere") << " 1 4 5 . 3 " << 145.3;
    QTest::newRow("tab and line feed") << "\t145\n.5" << 145.5;
    QTest::newRow("negative") << "-145" << -145.0;
    QTest::newRow("plus sign") << "+5" << 5.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("stops at second point") << "1.2.3" << 1.2;
    QTest::newRow("exponent") << "1.453e2" << 145.3;
    QTest::newRow("dangling exponent") << "145e" << 145.0;
    QTest::newRow("letters first") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("leading zeros") << "0146.0250" << 146.025;
    QTest::newRow("comma is no decimal point") << "145,3" << 145.0;
    QTest::newRow("carriage return ends it") << "12\r3" << 12.0;
    QTest::newRow("huge exponent") << "1e999" << 0.0;
}

void tst_TextValue::numericValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE on doubles is fuzzy, so a row such as 1.453e2 against 145.3 passes without the two
    // being bit-for-bit equal.
    QCOMPARE(TextValue::numericValue(text), value);
}

QTEST_GUILESS_MAIN(tst_TextValue)
#include "tst_textvalue.moc"
