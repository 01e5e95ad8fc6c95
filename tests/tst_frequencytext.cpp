/*
 * Tests FrequencyText::read and FrequencyText::format. The read rows check what a text turns into:
 * the kind of refusal, the unit count if any, and whether a usable frequency results. The format
 * rows check the text written back for a unit count.
 */
#include "core/channels/frequencytext.h"

#include <QTest>

// The one reader and writer of frequency texts. What each edge of the program makes of the same
// texts is tried in tst_frequencyedges.
class tst_FrequencyText : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void format_data();
    void format();
};

using Refusal = FrequencyText::Refusal;
// Lets the Refusal enum travel through QVariant, which QTest::addColumn and QFETCH need.
Q_DECLARE_METATYPE(FrequencyText::Refusal)

void tst_FrequencyText::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<qint64>("units"); // -1: none

    // Units are 1e-5 MHz, so 145.5 × 100000 gives 14550000.
    QTest::newRow("plain") << "145.5" << Refusal::None << qint64(14550000);
    QTest::newRow("empty") << "" << Refusal::None << qint64(-1);
    QTest::newRow("blanks only") << QStringLiteral(" \t\u3000\u00a0") << Refusal::None << qint64(-1);
    // Zero is read without refusal, but with no units above zero the reading holds no frequency.
    QTest::newRow("zero") << "-0.000" << Refusal::None << qint64(0);
    QTest::newRow("vertical tab, CR, form feed") << QStringLiteral("\v\r\f145.5\v\r\f") << Refusal::None << qint64(14550000);
    QTest::newRow("zero-width space and BOM") << QStringLiteral("\u200b\ufeff145.5\u200b") << Refusal::None << qint64(14550000);
    // A refused reading can still carry its count: .5 gives 50000 units, while thirteen digits
    // give none.
    QTest::newRow("leading point") << ".5" << Refusal::OutOfRange << qint64(50000);
    QTest::newRow("trailing point") << "145." << Refusal::None << qint64(14500000);
    QTest::newRow("plus sign") << "+145.5" << Refusal::None << qint64(14550000);
    QTest::newRow("negative") << "-3.2" << Refusal::OutOfRange << qint64(-320000);
    QTest::newRow("four digits") << "1234.5" << Refusal::OutOfRange << qint64(123450000);
    QTest::newRow("thirteen digits") << "1234567890123" << Refusal::OutOfRange << qint64(-1);
    // A comma is taken as the decimal point only between digits, so a leading or trailing comma is
    // refused.
    QTest::newRow("comma first") << ",5" << Refusal::NotNumber << qint64(-1);
    QTest::newRow("comma last") << "145," << Refusal::NotNumber << qint64(-1);
    QTest::newRow("comma and point") << "1,45.5" << Refusal::NotNumber << qint64(-1);
    QTest::newRow("lone point") << "." << Refusal::NotNumber << qint64(-1);
    QTest::newRow("sign only") << "-" << Refusal::NotNumber << qint64(-1);
    QTest::newRow("two signs") << "--145" << Refusal::NotNumber << qint64(-1);
    QTest::newRow("full-width digits") << QStringLiteral("\uff11\uff14\uff15") << Refusal::NotNumber << qint64(-1);
    QTest::newRow("65 characters") << QString(65, u'1') << Refusal::TooLong << qint64(-1);
}

void tst_FrequencyText::read()
{
    QFETCH(QString, text);
    QFETCH(Refusal, refusal);
    QFETCH(qint64, units);
    const FrequencyText::Reading reading = FrequencyText::read(text);
    QCOMPARE(reading.refusal, refusal);
    QCOMPARE(reading.units.value_or(-1), units);
    // A frequency is present exactly when there is no refusal and the units are above zero.
    QCOMPARE(reading.frequency.has_value(), refusal == Refusal::None && units > 0);
}

void tst_FrequencyText::format_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("text");
    QTest::newRow("frequency") << qint64(14602500) << "146.02500";
    QTest::newRow("off raster") << qint64(14512345) << "145.12345";
    QTest::newRow("whole") << qint64(500000) << "5.00000";
    // Units are written divided by 100000 with five decimals and no leading zero, so 50000 becomes
    // .50000.
    QTest::newRow("below one") << qint64(50000) << ".50000";
    QTest::newRow("zero") << qint64(0) << ".00000";
    QTest::newRow("negative") << qint64(-320000) << "-3.20000";
    QTest::newRow("negative below one") << qint64(-25000) << "-.25000";
    QTest::newRow("four digits") << qint64(123450000) << "1234.50000";
}

void tst_FrequencyText::format()
{
    QFETCH(qint64, units);
    QFETCH(QString, text);
    QCOMPARE(FrequencyText::format(Frequency::fromUnits(units)), text);
}

QTEST_GUILESS_MAIN(tst_FrequencyText)
#include "tst_frequencytext.moc"
