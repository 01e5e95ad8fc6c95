// Importing and exporting channel sets as CSV: the CHIRP layout and our own, as the window and the
// command line get them from one call.
#include "core/files/channelsheet.h"

#include <QFile>
#include <QTest>

// QtTest runs each private slot below as a test case, and a slot ending in _data supplies the rows
// for the slot of the same name. Each call goes through the ChannelSheet functions parse and
// compose, the calls that the window and the command line both use.
class tst_ChannelImport : public QObject
{
    Q_OBJECT

private slots:
    void chirpRepeaterList_data();
    void chirpRepeaterList();
    // Reads the same repeater file as chirpRepeaterList, starting at location 0, and checks what
    // that test leaves alone: the warnings and the labels.
    void chirpRepeaterListWarnings();
    void chirpRows_data();
    void chirpRows();
    void chirpLocations_data();
    void chirpLocations();
    // Covers the cap on how much of a value is echoed back, both in a warning and in an error.
    void longValuesQuotedShort();
    void chirpWithoutFrequencyColumn();
    void chirpComposed();
    void chirpRoundTrip_data();
    void chirpRoundTrip();
    void chirpRefusesWhatIsNoFrequency();
    void ownCsvLenient_data();
    void ownCsvLenient();
    void labelsRoundTrip_data();
    void labelsRoundTrip();
    void labelsWritten();
};

namespace {

/// Each channel as "receive|transmit|shift".
QStringList described(const ChannelList &channels)
{
    // Turns channels into plain strings so that a failed QCOMPARE prints readable rows rather than
    // whole records.
    QStringList out;
    for (const ChannelRecord &channel : channels)
        out << channel.rf.toString() + u'|' + channel.tf.toString() + u'|' + channel.bt.toString();
    return out;
}

// Pads an expected list to 16 entries with "||", the form these tests expect for an empty channel.
// A list that already has 16 or more entries comes back unchanged.
QStringList withEmptyUpTo16(QStringList channels)
{
    while (channels.size() < 16)
        channels << "||";
    return channels;
}

// Finds the file with QFINDTESTDATA. If the file can't be opened, this returns an empty array, so
// the byte order mark check in chirpRepeaterList fails instead of the test reading nothing.
QByteArray repeaterList()
{
    QFile file(QFINDTESTDATA("data/chirp/repeaters.csv"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a channel from Latin-1 text and leaves the first field as a null QVariant. Every expected
// record in these tests is built this way, so the comparisons with == line up.
ChannelRecord used(const char *receive, const char *transmit, const char *shift)
{
    return ChannelRecord{QVariant(), QString::fromLatin1(receive), QString::fromLatin1(transmit), QString::fromLatin1(shift)};
}

// An empty channel holds emptyText() in each of its three text fields.
ChannelRecord unused()
{
    return ChannelRecord{QVariant(), emptyText(), emptyText(), emptyText()};
}

// Pads the given channels with unused() up to ChannelCount. A longer list is kept as it is. Labels
// are left at their default, and tests that need labels set them afterwards.
ChannelSet setOf(const QString &squelch, ChannelList channels)
{
    while (channels.size() < ChannelCount)
        channels << unused();
    return ChannelSet{squelch, channels};
}

} // namespace

// The "first" column gives the first location to read, and -1 leaves options.firstLocation unset.
// The "error" column is empty when the read must succeed.
void tst_ChannelImport::chirpRepeaterList_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("channels");

    // 20 rows: a byte order mark, CR LF, rows out of Location order, locations 18 and 19 absent.
    QTest::newRow("20 rows need a first location") << -1 << "line 18: 20 channels; the radio holds 16" << QStringList();
    // Locations 0 to 15 fill all 16 channels in Location order, whatever order the rows have in
    // the file.
    QTest::newRow("from location 0")
        << 0 << QString()
        << QStringList{"145.72500|145.12500|off", "439.27500|431.67500|off", "145.50000|145.50000|off",
                       "145.80000|435.30000|off", "162.55000||off",          "146.94000|146.34000|off",
                       "433.50000|433.50000|on",  "442.10000|447.10000|off", "430.98750|438.58750|off",
                       "145.60000|146.20000|off", "145.10000|145.30000|off", "438.61250|431.01250|off",
                       "439.45000|431.45000|off", "145.12300|145.12300|off", "146.52000|146.52000|off",
                       "446.00625|446.00625|off"};
    // Starting at 4, locations 4 to 17 give 14 channels. Locations 18 and 19 are absent, so 20 and
    // 21 fill channels 15 and 16.
    QTest::newRow("from location 4, over the gap")
        << 4 << QString()
        << QStringList{"162.55000||off",          "146.94000|146.34000|off", "433.50000|433.50000|on",
                       "442.10000|447.10000|off", "430.98750|438.58750|off", "145.60000|146.20000|off",
                       "145.10000|145.30000|off", "438.61250|431.01250|off", "439.45000|431.45000|off",
                       "145.12300|145.12300|off", "146.52000|146.52000|off", "446.00625|446.00625|off",
                       "145.28750|145.28750|off", "144.80000|144.80000|off", "145.33750|144.73750|off",
                       "433.00000|434.60000|off"};
    // Only locations 20 and 21 are at or above 18. They become channels 1 and 2, and the other 14
    // channels stay empty.
    QTest::newRow("from location 18, two rows left")
        << 18 << QString() << withEmptyUpTo16({"145.33750|144.73750|off", "433.00000|434.60000|off"});
    // The last location in the file is 21, so a start of 22 finds no row and the whole read is
    // refused.
    QTest::newRow("from beyond the last row") << 22 << "no row from location 22 on" << QStringList();
}

void tst_ChannelImport::chirpRepeaterList()
{
    QFETCH(int, first);
    QFETCH(QString, error);
    QFETCH(QStringList, channels);
    ChannelSheet::ReadOptions options;
    // The option is set only for rows that give a start, so the -1 row tests the default, which
    // refuses 20 rows for a 16-channel radio.
    if (first >= 0)
        options.firstLocation = first;
    const QByteArray bytes = repeaterList();
    // Checks that the data file still has the byte order mark and the CR LF endings these rows are
    // meant to test.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF") && bytes.contains("\r\n"));

    // A .csv goes by its header: the same call reads our CSV and CHIRP's.
    const ChannelSheet::Result read = ChannelSheet::parse(bytes, ChannelSheet::Format::Csv, options);
    QCOMPARE(read.error, error);
    // The CHIRP layout is reported even when the read fails, because the format comes from the
    // header before any row is checked.
    QCOMPARE(read.format, ChannelSheet::Format::Chirp);
    if (!error.isEmpty()) {
        // A refused read gives neither channels nor warnings, so the caller can't apply part of a
        // sheet.
        QVERIFY(read.set.channels.isEmpty());
        QVERIFY(read.warnings.isEmpty());
        return;
    }
    QCOMPARE(described(read.set.channels), channels);
    // The CHIRP layout has no squelch column. The set gets level 3, and squelchGiven tells the
    // caller that the file didn't supply it.
    QCOMPARE(read.set.squelch, "3");
    QVERIFY(!read.squelchGiven);
}

void tst_ChannelImport::chirpRepeaterListWarnings()
{
    ChannelSheet::ReadOptions options;
    // Without a first location this file is refused, because 20 rows don't fit in 16 channels.
    options.firstLocation = 0;
    const ChannelSheet::Result read = ChannelSheet::parse(repeaterList(), ChannelSheet::Format::Csv, options);
    QVERIFY2(read.ok(), qPrintable(read.error));
    // In Location order: location 4 (line 7) comes after location 5 (line 6) of the file.
    const QStringList expected = {
        "channels 1 to 16 are locations 0 to 15; 4 other rows are left out",
        "line 2: not kept: tone 88.5 Hz, comment \"Mendip, Somerset\"",
        "line 3: not kept: tone squelch 67.0 Hz, mode NFM",
        "line 7: not kept: comment \"NOAA weather\"",
        "line 6: not kept: DCS 125 NR, scan skip S",
        "line 9: not kept: tone 100.0 Hz",
        "line 14: not kept: mode AM",
        "line 15, column 3 (Frequency): 145.12300 MHz is off the channel raster (6.25 or 5 kHz), kept as it is",
    };
    // The summary comes first. Locations 16, 17, 20 and 21 are the 4 rows left out. After it come
    // the dropped fields of each row, named by sheet line and listed in Location order.
    QCOMPARE(read.warnings, expected);
    // The names are the channels' labels, in the same Location order.
    const QStringList labels = {"GB3WR", "DB0ABC", "", "XBAND", "WX", "", "BEAT", "", "", "", "", "", "北京中继", "", "", ""};
    QCOMPARE(read.set.labels, labels);
}

void tst_ChannelImport::chirpRows_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("error");

    // Columns: 1 Location, 2 Frequency, 3 Duplex, 4 Offset, 5 Comment.
    QTest::newRow("simplex") << QByteArray("1,145.500000,,0.600000,") << "145.50000|145.50000|off" << QString();
    // "+" adds Offset to the receive frequency, so 145.6 + 0.6 gives 146.20000 MHz to transmit.
    QTest::newRow("plus, short forms") << QByteArray("1,145.6,+,0.6,") << "145.60000|146.20000|off" << QString();
    // "-" subtracts Offset: 438.5 - 7.6 gives 430.90000 MHz.
    QTest::newRow("minus") << QByteArray("1,438.500000,-,7.600000,") << "438.50000|430.90000|off" << QString();
    // In binary doubles 145.1 + 0.2 is 145.29999999999998.
    QTest::newRow("offset sum exact") << QByteArray("1,145.1,+,0.2,") << "145.10000|145.30000|off" << QString();
    // With split, Offset is the transmit frequency itself, not a difference.
    QTest::newRow("split") << QByteArray("1,145.8,split,435.300000,") << "145.80000|435.30000|off" << QString();
    QTest::newRow("split in capitals") << QByteArray("1,145.8,SPLIT,435.3,") << "145.80000|435.30000|off" << QString();
    // Duplex off leaves transmit empty, so the channel only receives.
    QTest::newRow("off is receive only") << QByteArray("1,145.5,off,0.6,") << "145.50000||off" << QString();
    // "+" with an empty Offset adds nothing, so transmit equals receive.
    QTest::newRow("plus without offset") << QByteArray("1,145.5,+,,") << "145.50000|145.50000|off" << QString();
    // 145.5 + 0.603 gives 146.10300 MHz, which is off the raster. That is only a warning, so the
    // value is kept.
    QTest::newRow("transmit off the raster, kept") << QByteArray("1,145.5,+,0.603,") << "145.50000|146.10300|off" << QString();
    // Frequencies are rounded to five decimals before the range check, so 500.000001 becomes
    // 500.00000 and is accepted at the 500 MHz limit.
    QTest::newRow("rounded into the range") << QByteArray("1,500.000001,,,") << "500.00000|500.00000|off" << QString();
    // The sixth decimal rounds up: 145.5000051 becomes 145.50001.
    QTest::newRow("seven decimals rounded") << QByteArray("1,145.5000051,,,") << "145.50001|145.50001|off" << QString();
    // "beat-shift" is found in Comment regardless of case, and it switches the channel's shift on.
    QTest::newRow("beat shift word") << QByteArray("1,145.5,,,Beat-Shift on") << "145.50000|145.50000|on" << QString();
    QTest::newRow("beat shift quoted") << QByteArray("1,145.5,,,\"x, beat-shift\"") << "145.50000|145.50000|on" << QString();
    // The word must stand alone: "no-beat-shift" leaves the shift off.
    QTest::newRow("part of a longer word") << QByteArray("1,145.5,,,no-beat-shift") << "145.50000|145.50000|off" << QString();
    // An all-empty row is skipped and not counted as a channel, so location 1 still fills channel
    // 1.
    QTest::newRow("blank row skipped") << QByteArray(",,,,\n1,145.5,,,") << "145.50000|145.50000|off" << QString();

    // Even after rounding to 500.00001 this is above 500. The message quotes the value as it was
    // written.
    QTest::newRow("receive above the range")
        << QByteArray("1,500.000006,,,") << QString() << "line 2, column 2 (Frequency): 500.000006 MHz is outside 130 to 500 MHz";
    QTest::newRow("negative receive") << QByteArray("1,-145,,,") << QString() << "line 2, column 2 (Frequency): -145 MHz is outside 130 to 500 MHz";
    QTest::newRow("zero receive") << QByteArray("1,0,,,") << QString() << "line 2, column 2 (Frequency): 0 MHz is outside 130 to 500 MHz";
    // A number far too large for any channel still gives the range message, not a parse error.
    QTest::newRow("huge receive")
        << QByteArray("1,1234567890123456789012345,,,") << QString()
        << "line 2, column 2 (Frequency): 1234567890123456789012345 MHz is outside 130 to 500 MHz";
    QTest::newRow("no receive") << QByteArray("1,,+,0.6,") << QString() << "line 2, column 2 (Frequency): no receive frequency";
    QTest::newRow("letters") << QByteArray("1,145.5MHz,,,") << QString() << "line 2, column 2 (Frequency): \"145.5MHz\" is not a frequency in MHz";
    // Transmit errors point at Offset because that column produced the value: 499.5 + 0.6 = 500.1.
    QTest::newRow("transmit above the range")
        << QByteArray("1,499.5,+,0.6,") << QString() << "line 2, column 4 (Offset): transmit 500.100000 MHz is outside 130 to 500 MHz";
    // 145.5 - 145.5 leaves 0, which is outside the range.
    QTest::newRow("transmit down to zero")
        << QByteArray("1,145.5,-,145.5,") << QString() << "line 2, column 4 (Offset): transmit 0.000000 MHz is outside 130 to 500 MHz";
    // 145.5 - 200 gives -54.5 MHz, and the message prints the computed value to six decimals.
    QTest::newRow("transmit below zero")
        << QByteArray("1,145.5,-,200,") << QString() << "line 2, column 4 (Offset): transmit -54.500000 MHz is outside 130 to 500 MHz";
    // A split Offset is checked as a frequency on its own, so 129.99 falls below 130.
    QTest::newRow("split below the range")
        << QByteArray("1,145.5,split,129.99,") << QString() << "line 2, column 4 (Offset): 129.99 MHz is outside 130 to 500 MHz";
    QTest::newRow("split without offset")
        << QByteArray("1,145.5,split,,") << QString() << "line 2, column 4 (Offset): split needs the transmit frequency in Offset";
    QTest::newRow("offset letters") << QByteArray("1,145.5,+,abc,") << QString() << "line 2, column 4 (Offset): \"abc\" is not a frequency in MHz";
    QTest::newRow("unknown duplex")
        << QByteArray("1,145.5,x,,") << QString() << "line 2, column 3 (Duplex): duplex \"x\" is not empty, +, -, split or off";
    QTest::newRow("location not a number")
        << QByteArray("A,145.5,,,") << QString() << "line 2, column 1 (Location): location \"A\" is not a whole number";
    QTest::newRow("location twice")
        << QByteArray("1,145.5,,,\r\n1,146,,,") << QString() << "line 3, column 1 (Location): location 1 again (first on line 2)";
    QTest::newRow("open quote") << QByteArray("1,145.5,,,\"abc\r\n2,146,,,") << QString() << "line 2: a quoted field is not closed";
    // The cell is 4 + 200 + 1 = 205 characters long. The message quotes its first 80 and adds an
    // ellipsis.
    const QByteArray longCell = "145." + QByteArray(200, '5') + "x";
    QTest::newRow("a long cell quoted in 80 characters")
        << QByteArray("1," + longCell + ",,,") << QString()
        << "line 2, column 2 (Frequency): \"" + QString::fromLatin1(longCell.left(80)) + "\u2026\" is not a frequency in MHz";
    QTest::newRow("error on a later row")
        << QByteArray("1,145.5,,,\r\n\r\n2,600,,,") << QString() << "line 4, column 2 (Frequency): 600 MHz is outside 130 to 500 MHz";
}

void tst_ChannelImport::chirpRows()
{
    QFETCH(QByteArray, rows);
    QFETCH(QString, channel);
    QFETCH(QString, error);
    // Appends a final CR LF so that each row, including the last, ends the way a CHIRP export
    // ends.
    const QByteArray sheet = "Location,Frequency,Duplex,Offset,Comment\r\n" + rows + "\r\n";
    // Asks for CHIRP directly rather than letting the header decide.
    const ChannelSheet::Result read = ChannelSheet::parse(sheet, ChannelSheet::Format::Chirp);
    QCOMPARE(read.error, error);
    if (!error.isEmpty()) {
        // Nothing of a refused sheet is offered: the window takes all or nothing.
        QVERIFY(read.set.channels.isEmpty());
        return;
    }
    QCOMPARE(described(read.set.channels), withEmptyUpTo16({channel}));
}

void tst_ChannelImport::chirpLocations_data()
{
    // "channels" is a 16-character map of the read result, one character per channel.
    QTest::addColumn<QList<int>>("locations");
    QTest::addColumn<QString>("channels");
    QTest::addColumn<QStringList>("warnings");
    // The file's rows are b, a, c; each channel shows the letter of its row or "-" when empty.
    const QString zeroLeftOut = "line 2, column 1 (Location): location 0 is left out: locations 1 to 16 are channels 1 to 16";
    // All locations are in 1 to 16, so each becomes its own channel number: a at 1, b at 5, c at
    // 16.
    QTest::newRow("1 to 16 with gaps: channel numbers") << QList<int>{5, 1, 16} << "a---b----------c" << QStringList();
    QTest::newRow("CHIRP's default at 0, then 1 and 2") << QList<int>{0, 1, 2} << "ac--------------" << QStringList{zeroLeftOut};
    QTest::newRow("0 with others in 1 to 16: channel numbers") << QList<int>{0, 2, 5} << "-a--c-----------"
                                                               << QStringList{zeroLeftOut};
    // Location 17 doesn't fit a channel number, so the rows fill channels in Location order 0, 2,
    // 17, and 0 is kept. The one warning spells out that mapping.
    QTest::newRow("0 with one beyond 16: Location order")
        << QList<int>{0, 2, 17} << "bac-------------"
        << QStringList{"rows fill channels in location order: location 0 to channel 1, location 2 to channel 2, "
                       "location 17 to channel 3"};
    // Sorted by Location the rows are 3 (a), 17 (b), 40 (c), which gives "abc".
    QTest::newRow("beyond 16: Location order")
        << QList<int>{17, 3, 40} << "abc-------------"
        << QStringList{"rows fill channels in location order: location 3 to channel 1, location 17 to channel 2, "
                       "location 40 to channel 3"};
    // Without a Location column the rows keep file order: b, a, c.
    QTest::newRow("no Location column: file order") << QList<int>{} << "bac-------------" << QStringList();
}

void tst_ChannelImport::chirpLocations()
{
    QFETCH(QList<int>, locations);
    QFETCH(QString, channels);
    QFETCH(QStringList, warnings);
    // Rows b, a, c in the file: a receives on 145.000 MHz, b on 145.100, c on 145.200.
    const QStringList receive = {"145.100", "145.000", "145.200"};
    // The sheet has only the columns this test needs. It is read as Csv so that the header decides
    // the layout.
    QByteArray sheet = locations.isEmpty() ? "Frequency\n" : "Location,Frequency\n";
    for (int row = 0; row < 3; ++row) {
        if (!locations.isEmpty())
            sheet += QByteArray::number(locations.value(row)) + ',';
        sheet += receive.at(row).toLatin1() + '\n';
    }
    const ChannelSheet::Result read = ChannelSheet::parse(sheet, ChannelSheet::Format::Csv);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QString map;
    for (const ChannelRecord &channel : read.set.channels) {
        const QString rf = channel.rf.toString();
        // Maps each receive frequency back to its row letter, using the five-decimal form the
        // reader produces. "?" marks a frequency that no row had.
        map += rf.isEmpty() ? u'-' : rf == u"145.00000" ? u'a' : rf == u"145.10000" ? u'b' : rf == u"145.20000" ? u'c' : u'?';
    }
    QCOMPARE(map, channels);
    QCOMPARE(read.warnings, warnings);
}

void tst_ChannelImport::longValuesQuotedShort()
{
    // A value is quoted in 80 characters at most, whatever its length (a 59 MiB cell was echoed
    // whole); a value of 80 characters is quoted whole.
    const QString name = QString(80, u'n');
    // The comment has 2 CJK characters and 2,000,000 'c's. The quote limit counts characters, so
    // the warning shows the 2 CJK characters, 78 'c's and an ellipsis.
    const QString comment = QStringLiteral("北京") + QString(2000000, u'c');
    // The 80-character name is exactly at the limit. Labels are never shortened, and it comes back
    // whole.
    const QByteArray sheet = "Location,Name,Frequency,Comment\n1," + name.toUtf8() + ",145.5,\"" + comment.toUtf8() + "\"\n";
    const ChannelSheet::Result read = ChannelSheet::parse(sheet, ChannelSheet::Format::Csv);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.warnings, QStringList{"line 2: not kept: comment \"北京" + QString(78, u'c') + "\u2026\""});
    // The name becomes the label of channel 1 because the row's location is 1.
    QCOMPARE(read.set.labels.value(0), name);

    // The same in a channel file's errors: a squelch level of 200 digits.
    QByteArray channelFile = QByteArray(200, '7') + ',';
    for (int k = 1; k <= ChannelCount; ++k)
        channelFile += ",,,";
    QCOMPARE(ChannelSheet::parse(channelFile, ChannelSheet::Format::Channel).error,
             "item 1: squelch level \"" + QString(80, u'7') + "\u2026\" is not a digit 0 to 9");
}

void tst_ChannelImport::chirpWithoutFrequencyColumn()
{
    // Read as CSV, a sheet with no Frequency column is ours, and fails as ours.
    const QByteArray sheet = "Location,Name\r\n1,A\r\n";
    // With the layout forced to CHIRP, the missing Frequency column is the error.
    QCOMPARE(ChannelSheet::parse(sheet, ChannelSheet::Format::Chirp).error,
             "line 1: expected a header naming the columns, Frequency among them");
    // Read as Csv without a Frequency column, the sheet is taken as our own layout, and it fails
    // on the squelch line that layout expects first.
    QCOMPARE(ChannelSheet::parse(sheet, ChannelSheet::Format::Csv).error, "line 1: expected \"squelch,<level 0 to 9>\"");
}

void tst_ChannelImport::chirpComposed()
{
    // Channel 2 is empty, so the expected sheet has no row with location 2. Every other row has
    // its channel number as its location.
    const ChannelSet set = setOf("3", {used("145.50000", "145.50000", "off"), unused(),
                                                    used("438.50000", "430.90000", "on"), used("145.80000", "435.30000", "off"),
                                                    used("162.55000", "", "off"), used("145.00500", "145.60500", "off"),
                                                    used("430.00000", "440.00000", "off"), used("430.00000", "440.00625", "off")});
    const ChannelSheet::Composed composed = ChannelSheet::compose(set, ChannelSheet::Format::Chirp);
    QVERIFY2(composed.ok(), qPrintable(composed.error));
    QCOMPARE(composed.warnings, QStringList());
    // Equal receive and transmit gives an empty Duplex with Offset 0. A receive-only channel gives
    // off. 430 to 440 gives "+" 10, while 430 to 440.00625 and 145.8 to 435.3 are written as
    // split. TStep is 5.00 for 145.005 MHz because 145005 kHz / 6.25 = 23200.8 is not whole, but
    // 145005 / 5 = 29001 is. A shift that is on becomes "beat-shift" in Comment. The tone, DTCS
    // and mode columns hold the same fixed values on every row.
    const QByteArray expected =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
        "1,,145.500000,,0.000000,,88.5,88.5,023,NN,FM,6.25,,,,,,\r\n"
        "3,,438.500000,-,7.600000,,88.5,88.5,023,NN,FM,6.25,,beat-shift,,,,\r\n"
        "4,,145.800000,split,435.300000,,88.5,88.5,023,NN,FM,6.25,,,,,,\r\n"
        "5,,162.550000,off,0.000000,,88.5,88.5,023,NN,FM,6.25,,,,,,\r\n"
        "6,,145.005000,+,0.600000,,88.5,88.5,023,NN,FM,5.00,,,,,,\r\n"
        "7,,430.000000,+,10.000000,,88.5,88.5,023,NN,FM,6.25,,,,,,\r\n"
        "8,,430.000000,split,440.006250,,88.5,88.5,023,NN,FM,6.25,,,,,,\r\n";
    QCOMPARE(composed.bytes, expected);

    // The layout has no squelch level: a level other than the default one is said to be lost.
    const ChannelSheet::Composed seven = ChannelSheet::compose(setOf("7", {}), ChannelSheet::Format::Chirp);
    QCOMPARE(seven.warnings, QStringList{"the squelch level 7 is not written: the layout has no place for it"});
    QCOMPARE(seven.bytes, expected.left(expected.indexOf("\r\n") + 2));
}

void tst_ChannelImport::chirpRoundTrip_data()
{
    QTest::addColumn<ChannelList>("channels");
    QTest::addColumn<QStringList>("warnings");
    // Sixteen channels given directly, with offsets at both ends of the range, split, receive only
    // and off-raster values, to check that each survives compose and then parse.
    QTest::newRow("every kind of row")
        << ChannelList{used("145.72500", "145.12500", "off"), used("439.27500", "431.67500", "on"), unused(),
                       used("145.80000", "435.30000", "on"),  used("162.55000", "", "off"),          used("145.00500", "144.40500", "off"),
                       used("499.99500", "130.00000", "off"), used("130.00000", "130.00000", "on"),  used("430.00000", "440.00000", "off"),
                       used("430.00000", "419.99375", "off"), used("446.00625", "446.00625", "off"), unused(),
                       used("145.10000", "145.30000", "off"), used("433.50000", "", "on"),           used("144.99500", "145.59500", "off"),
                       used("145.33750", "144.73750", "off")}
        << QStringList();
    // Only channel 16 is used. It goes out as location 16, which falls in 1 to 16 and so is read
    // back as channel 16.
    QTest::newRow("only the last") << setOf("3", {unused(), unused(), unused(), unused(), unused(), unused(), unused(), unused(),
                                                  unused(), unused(), unused(), unused(), unused(), unused(), unused(),
                                                  used("438.50000", "430.90000", "on")})
                                          .channels
                                   << QStringList();
    // An empty table is written as a header and no rows, and read back as an empty table.
    QTest::newRow("every channel empty") << setOf("3", {}).channels
                                         << QStringList{"line 2: a header and no channel rows: every channel is empty"};
}

void tst_ChannelImport::chirpRoundTrip()
{
    QFETCH(ChannelList, channels);
    QFETCH(QStringList, warnings);
    // Squelch 3 is the level that the CHIRP layout reads back, so comparing squelch after the
    // round trip is meaningful.
    const ChannelSet set{QStringLiteral("3"), channels};
    const ChannelSheet::Composed composed = ChannelSheet::compose(set, ChannelSheet::Format::Chirp);
    QVERIFY2(composed.ok(), qPrintable(composed.error));
    // Read back as Csv, so layout detection by header is part of the round trip.
    const ChannelSheet::Result back = ChannelSheet::parse(composed.bytes, ChannelSheet::Format::Csv);
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(back.warnings, warnings);
    QCOMPARE(back.set.squelch, set.squelch);
    QCOMPARE(described(back.set.channels), described(set.channels));
    // After the readable comparison, the records themselves are compared with ChannelRecord's ==.
    QVERIFY(back.set.channels == set.channels);
}

void tst_ChannelImport::chirpRefusesWhatIsNoFrequency()
{
    // Channel 2's receive is the text "Null", which is not a number.
    const ChannelSheet::Composed composed =
        ChannelSheet::compose(setOf("3", {used("145.50000", "145.50000", "off"), used("Null", "145.5", "off")}), ChannelSheet::Format::Chirp);
    QCOMPARE(composed.error, "channel 2: receive \"Null\" is not a frequency in MHz");
    // A failed compose gives no bytes, so nothing partial can be saved.
    QVERIFY(composed.bytes.isEmpty());
}

void tst_ChannelImport::ownCsvLenient_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QStringList>("channels");

    // Only channels 3 and 16 have rows, and in the file 16 comes before 3. The rest stay empty, at
    // indices 2 and 15 of the list.
    QStringList onlyUsed = withEmptyUpTo16({});
    onlyUsed[2] = "145.50000||on";
    onlyUsed[15] = "430.00000|431.00000|off";
    QTest::newRow("only the used channels")
        << QByteArray("squelch,4\nchannel,receive MHz,transmit MHz,shift\n16,430,431,off\n3,145.5,,on\n") << onlyUsed;
    QStringList semicolons = withEmptyUpTo16({});
    semicolons[0] = "145.50000|145.60000|on";
    semicolons[1] = "436.00625||off";
    // Semicolons separate the fields and commas are decimal marks, so 145,5 reads as 145.5. A
    // quoted decimal comma also works. An empty shift reads as off.
    QTest::newRow("semicolons, decimal commas, CR LF")
        << QByteArray("\xEF\xBB\xBFsquelch;4\r\nchannel;receive MHz;transmit MHz;shift\r\n1;145,5;145,6;on\r\n2;\"436,00625\";;\r\n")
        << semicolons;
    // The same channels as the row above, with the header and the shift in capitals and the rows
    // in the opposite order.
    QTest::newRow("header in capitals")
        << QByteArray("SQUELCH,4\nCHANNEL,RECEIVE MHZ,TRANSMIT MHZ,SHIFT\n2,436.00625,,\n1,145.5,145.6,ON\n") << semicolons;
}

void tst_ChannelImport::ownCsvLenient()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QStringList, channels);
    const ChannelSheet::Result read = ChannelSheet::parse(sheet, ChannelSheet::Format::Csv);
    QVERIFY2(read.ok(), qPrintable(read.error));
    // Unlike a CHIRP sheet, our own CSV carries its squelch level, so squelchGiven is true.
    QCOMPARE(read.format, ChannelSheet::Format::Csv);
    QVERIFY(read.squelchGiven);
    QCOMPARE(read.set.squelch, "4");
    QCOMPARE(described(read.set.channels), channels);
}

void tst_ChannelImport::labelsRoundTrip_data()
{
    // The format is stored as an int and turned back with ChannelSheet::Format(format) in the
    // test.
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("readBack"); // empty: the sheet holds no labels

    // ChannelCount empty strings, so only the three indices set below carry labels.
    QStringList labels(ChannelCount);
    labels[0] = QStringLiteral("北山中继");
    // A comma and quotes inside a label test each layout's quoting.
    labels[2] = QStringLiteral("Club, \"north\"");
    labels[15] = QStringLiteral("Last one");
    const QStringList none(ChannelCount);
    // Adds two rows for each layout: one with labels and one with none set.
    for (const auto &[name, format] : {std::pair{"CSV", ChannelSheet::Format::Csv}, std::pair{"JSON", ChannelSheet::Format::Json},
                                       std::pair{"CHIRP", ChannelSheet::Format::Chirp}}) {
        QTest::newRow(QByteArray(name) + ", labelled") << int(format) << labels << labels;
        // A CHIRP sheet always has its Name column: every label reads back, empty.
        QTest::newRow(QByteArray(name) + ", no labels") << int(format) << QStringList()
                                                        << (format == ChannelSheet::Format::Chirp ? none : QStringList());
    }
}

// Labels go out with the channels and come back as they were, in every layout that has room
// for them.
void tst_ChannelImport::labelsRoundTrip()
{
    QFETCH(int, format);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, readBack);
    ChannelList channels;
    // Every channel is used, because CHIRP writes only used channels and a label on an empty one
    // would be dropped with a warning. Shift alternates off and on.
    for (int row = 0; row < ChannelCount; ++row)
        channels << used("145.50000", "145.50000", row % 2 ? "on" : "off");
    // Squelch 3 is the level CHIRP assumes, so none of the three layouts has cause to warn.
    ChannelSet set = setOf("3", channels);
    set.labels = labels;
    const ChannelSheet::Composed composed = ChannelSheet::compose(set, ChannelSheet::Format(format));
    QVERIFY2(composed.ok(), qPrintable(composed.error));
    QCOMPARE(composed.warnings, QStringList());
    // Read back in the same layout it was written in, not by header detection.
    const ChannelSheet::Result back = ChannelSheet::parse(composed.bytes, ChannelSheet::Format(format));
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(back.warnings, QStringList());
    QCOMPARE(back.set.labels, readBack);
    QCOMPARE(described(back.set.channels), described(set.channels));
}

void tst_ChannelImport::labelsWritten()
{
    // Channel 2 is empty but gets a label, which the layouts treat differently below.
    ChannelSet set = setOf("4", {used("145.50000", "145.50000", "off"), unused(), used("438.50000", "430.90000", "on")});
    set.labels = QStringList(ChannelCount);
    set.labels[0] = QStringLiteral("Home, \"base\"");
    set.labels[1] = QStringLiteral("spare");
    set.labels[2] = QStringLiteral("中继");

    const QByteArray csv = ChannelSheet::compose(set, ChannelSheet::Format::Csv).bytes;
    // Our own CSV adds a label column and writes every channel, even an empty one with its label.
    // Inner quotes are doubled inside a quoted field.
    QVERIFY(csv.startsWith("squelch,4\nchannel,receive MHz,transmit MHz,shift,label\n"
                           "1,145.50000,145.50000,off,\"Home, \"\"base\"\"\"\n"
                           "2,,,,spare\n"
                           "3,438.50000,430.90000,on,\xe4\xb8\xad\xe7\xbb\xa7\n"
                           "4,,,,\n"));
    const QByteArray json = ChannelSheet::compose(set, ChannelSheet::Format::Json).bytes;
    // Pins the label of empty channel 2 and the exact indentation of the JSON output.
    QVERIFY(json.contains("\"channel\": 2,\n            \"label\": \"spare\","));

    // CHIRP writes only the used channels: a label on an empty one is said to be left out.
    const ChannelSheet::Composed chirp = ChannelSheet::compose(set, ChannelSheet::Format::Chirp);
    // CHIRP loses level 4 and the label of empty channel 2, and it warns about each.
    QCOMPARE(chirp.warnings, QStringList({"the squelch level 4 is not written: the layout has no place for it",
                                          "channel 2: the label \"spare\" is not written: the channel has no receive frequency"}));
    // Labels go into Name with the same CSV quoting. Channel 2 has no row.
    QCOMPARE(chirp.bytes,
             QByteArray("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
                        "1,\"Home, \"\"base\"\"\",145.500000,,0.000000,,88.5,88.5,023,NN,FM,6.25,,,,,,\r\n"
                        "3,\xe4\xb8\xad\xe7\xbb\xa7,438.500000,-,7.600000,,88.5,88.5,023,NN,FM,6.25,,beat-shift,,,,\r\n"));

    // A labelled sheet whose rows leave out the empty label at their end reads as well.
    const ChannelSheet::Result short_ = ChannelSheet::parse("squelch,4\nchannel,receive MHz,transmit MHz,shift,label\n1,145.5,,off\n2,145.6,,off,B\n",
                                                             ChannelSheet::Format::Csv);
    QVERIFY2(short_.ok(), qPrintable(short_.error));
    // Row 1 has only 4 fields, so its label is empty. Channel 3 has no row and keeps an empty
    // label.
    QCOMPARE(short_.set.labels.mid(0, 3), QStringList({"", "B", ""}));
    // Fewer fields than the header is allowed, but more is refused, with both counts in the
    // message.
    QCOMPARE(ChannelSheet::parse("squelch,4\nchannel,receive MHz,transmit MHz,shift,label\n1,145.5,,off,A,x\n", ChannelSheet::Format::Csv).error,
             "line 3: expected 5 columns, found 6");
}

// Runs the tests under a QCoreApplication, with no GUI application created.
QTEST_GUILESS_MAIN(tst_ChannelImport)
#include "tst_channelimport.moc"
