/*
 * Tests FrequencyCheck::afterEdit and FrequencyCheck::ruleNote on plain ChannelRecord values, with
 * no window. Each row builds a record from a channel number and rf, tf and bt texts, and runs
 * afterEdit for the edited column. The snap rows read the rf text of the first assignment. The
 * receiveEdit rows check the refusal flags and the three rf, tf and bt assignments. The ruleNote
 * rows feed the same outcome into ruleNote and compare the status text.
 */
#include "core/channels/frequencycheck.h"

#include <QTest>

// The grid's rule on its own: what a typed text turns into, the raster cut, and what the status
// line says when the rule changes more than the typed cell.
class tst_FrequencyCheck : public QObject
{
    Q_OBJECT

private slots:
    void snap_data();
    void snap();
    void receiveEdit_data();
    void receiveEdit();
    void ruleNote_data();
    void ruleNote();
};

// Frequencies count in units of 1e-5 MHz. A typed text is cut down to the highest point at or
// below it on the 500-unit (5 kHz) or the 625-unit (6.25 kHz) raster. For example, 145.123 is
// 14512300 units, which falls to 14511875 on the 625 raster and 14512000 on the 500 raster; the
// larger one, 145.12000, is kept.
void tst_FrequencyCheck::snap_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("snapped");

    QTest::newRow("on both rasters") << "145.3" << "145.30000";
    QTest::newRow("6.25 kHz step") << "136.00625" << "136.00625";
    QTest::newRow("5 kHz step") << "145.005" << "145.00500";
    QTest::newRow("cut to 5 kHz below") << "145.123" << "145.12000";
    // 49999999 units falls to 49999375 on the 625 raster and 49999500 on the 500 raster, so the
    // result is 499.99500.
    QTest::newRow("cut 499.99999") << "499.99999" << "499.99500";
    // Six decimals: the count is rounded half to even, and the text is that count.
    QTest::newRow("tie to even stays") << "130.070005" << "130.07000";
    // 14530499.5 units is a tie, and the even neighbour is 14530500.
    QTest::newRow("tie to even goes up") << "145.304995" << "145.30500";
    QTest::newRow("tie up onto 5 kHz") << "146.024995" << "146.02500";
    QTest::newRow("tie down stays on 5 kHz") << "146.025005" << "146.02500";
    QTest::newRow("past the tie") << "146.0249951" << "146.02500";
    // 14602500.4999… units is below the half, so it rounds down to 14602500.
    QTest::newRow("below the tie") << "146.0250049999999" << "146.02500";
    QTest::newRow("rounds onto 6.25 kHz") << "136.006249" << "136.00625";
    // 49999999.5 units ties to the even 50000000, which is the upper limit and is accepted.
    QTest::newRow("rounds up to 500") << "499.999995" << "500.00000";
    QTest::newRow("many zeros after") << "145.30000000000000000000001" << "145.30000";
    QTest::newRow("leading zeros") << "0146.0250" << "146.02500";
    QTest::newRow("lower limit") << "130" << "130.00000";
    QTest::newRow("upper limit") << "500.000000" << "500.00000";
}

void tst_FrequencyCheck::snap()
{
    QFETCH(QString, typed);
    QFETCH(QString, snapped);
    // The record holds channel 5 and the typed text as rf, with tf and bt empty.
    const ChannelRecord record{QStringLiteral("5"), typed, QStringLiteral(""), QStringLiteral("")};
    const FrequencyCheck::Outcome outcome = FrequencyCheck::afterEdit(ChannelField::Rf, record);
    QVERIFY(!outcome.refused());
    // QList::value(0) yields a default Assignment when the list is empty, so a missing assignment
    // fails the compare instead of indexing past the end.
    QCOMPARE(outcome.assignments.value(0).value.toString(), snapped);
}

void tst_FrequencyCheck::receiveEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("outOfRange");
    QTest::addColumn<bool>("notNumber");
    QTest::addColumn<QString>("newRf"); // tf takes the same text

    // This 401-character text is refused as no number, while the 60-digit text on the next row is
    // read as a number and refused as out of range.
    const QString huge = QStringLiteral("1") + QString(400, u'0');
    QTest::newRow("400 digits") << huge << false << true << "";
    QTest::newRow("60 digits") << QStringLiteral("1") + QString(59, u'0') << true << false << "";
    QTest::newRow("negative") << "-145" << true << false << "";
    // 50000000.00000000000000001 units rounds to 50000000, which is inside the range.
    QTest::newRow("a hair above 500") << "500.00000000000000000001" << false << false << "500.00000";
    // 50000000.5000001 units is past the half, so it rounds up to 50000001, one unit above 500
    // MHz.
    QTest::newRow("past 500 after rounding") << "500.000005000001" << true << false << "";
    QTest::newRow("a hair below 130") << "129.99999999999999999999" << false << false << "130.00000";
    QTest::newRow("below 130 after rounding") << "129.999994999" << true << false << "";
    QTest::newRow("zero") << "0" << false << false << "";
    QTest::newRow("many zeros") << QString(60, u'0') << false << false << "";
    // 0.1 units rounds to 0 and is still refused as out of range, unlike a typed 0, which empties
    // the channel with no refusal.
    QTest::newRow("rounds to zero is no zero") << "0.000001" << true << false << "";
    QTest::newRow("in range, 55 decimals") << QStringLiteral("145.3") + QString(55, u'0') << false << false << "145.30000";
    QTest::newRow("decimal comma") << "146,52" << false << false << "146.52000";
    QTest::newRow("decimal comma out of range") << "600,5" << true << false << "";
    QTest::newRow("two commas") << "1,4,6" << false << true << "";
    QTest::newRow("exponent") << "1.453e2" << false << true << "";
    QTest::newRow("unit") << "145.3MHz" << false << true << "";
    QTest::newRow("blank inside") << "1 45.3" << false << true << "";
}

void tst_FrequencyCheck::receiveEdit()
{
    QFETCH(QString, typed);
    QFETCH(bool, outOfRange);
    QFETCH(bool, notNumber);
    QFETCH(QString, newRf);

    // The record starts as a repeater channel (tf 431.30000, shift on), so an accepted rf must
    // overwrite tf and turn bt to off.
    const ChannelRecord record{QStringLiteral("5"), typed, QStringLiteral("431.30000"), QStringLiteral("on")};
    const FrequencyCheck::Outcome outcome = FrequencyCheck::afterEdit(ChannelField::Rf, record);
    QCOMPARE(outcome.outOfRange, outOfRange);
    QCOMPARE(outcome.notNumber, notNumber);
    QList<FrequencyCheck::Assignment> expected;
    if (newRf.isEmpty()) // refused or none: the channel goes, as for an empty receive frequency
        expected = {{ChannelField::Rf, QString()}, {ChannelField::Tf, QString()}, {ChannelField::Bt, QString()}};
    else
        expected = {{ChannelField::Rf, newRf}, {ChannelField::Tf, newRf}, {ChannelField::Bt, QStringLiteral("off")}};
    // Assignments are compared in order, so afterEdit must emit rf, then tf, then bt.
    QCOMPARE(outcome.assignments.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(outcome.assignments[i].field, expected[i].field);
        QCOMPARE(outcome.assignments[i].value.toString(), expected[i].value.toString());
    }
}

void tst_FrequencyCheck::ruleNote_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("rf");
    QTest::addColumn<QString>("tf");
    QTest::addColumn<QString>("bt");
    QTest::addColumn<QString>("note");

    // The note covers only what the rule changed beyond the typed cell: tf takes the new rf and
    // the shift is switched off.
    QTest::newRow("repeater becomes simplex") << 1 << "145.7" << "145.10000" << "on" << "第 4 信道：发送频率改为 145.70000，拍频关";
    QTest::newRow("cut to the raster, tf replaced")
        << 1 << "145.123" << "145.10000" << "off" << "第 4 信道：接收频率改为 145.12000，发送频率改为 145.12000";
    QTest::newRow("new channel: nothing else said") << 1 << "145.7" << "" << "" << "";
    QTest::newRow("same tf, shift already off") << 1 << "145.7" << "145.70000" << "off" << "";
    // Writing 145.3 out as 145.30000 only reformats it, so nothing is said.
    QTest::newRow("written out only") << 1 << "145.3" << "145.30000" << "off" << "";
    QTest::newRow("transmit cut to the raster") << 2 << "145.10000" << "145.123" << "on" << "第 4 信道：发送频率改为 145.12000";
    // A refused edit yields an empty note.
    QTest::newRow("refused: the box says it") << 1 << "600" << "145.10000" << "on" << "";
}

void tst_FrequencyCheck::ruleNote()
{
    QFETCH(int, column);
    QFETCH(QString, rf);
    QFETCH(QString, tf);
    QFETCH(QString, bt);
    QFETCH(QString, note);
    const ChannelRecord record{QStringLiteral("4"), rf, tf, bt};
    // The first argument, 4, is the channel number the note names. The outcome comes from
    // afterEdit on the same column and record.
    QCOMPARE(FrequencyCheck::ruleNote(4, column, record, FrequencyCheck::afterEdit(column, record)), note);
}

QTEST_MAIN(tst_FrequencyCheck)
#include "tst_frequencycheck.moc"
