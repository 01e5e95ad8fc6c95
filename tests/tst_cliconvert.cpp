/*
 * Runs the convert command of qz300-cli through CliRun and checks its exit code, standard output
 * and standard error lines. Each test first writes a file into a QTemporaryDir: our CSV, JSON, a
 * channel file (.doc) or a CHIRP sheet. Exit code 0 means the conversion was done, 3 that the
 * file's contents were refused, and 2 that the command line was refused. csvWith builds one valid
 * sheet, and each error case changes a single line of it, so the line and column the error must
 * name are known in advance. The later tests read files whole: odd line ends, rows over 1 MiB, a
 * pipe, a file over 64 MiB and a capped address space.
 */
#include "clirun.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class tst_CliConvert : public QObject
{
    Q_OBJECT

private slots:
    void roundTrips_data();
    void roundTrips();
    void csvIsCheckedLikeTheGrid();
    void csvErrorsNameLineAndColumn_data();
    void csvErrorsNameLineAndColumn();
    void jsonErrors_data();
    void jsonErrors();
    void channelFileErrorsNameTheItem();
    void chirpSheetIn();
    void labelsKeptBetweenFormats();
    void chirpSheetOut();
    void firstIsForChirpSheets_data();
    void firstIsForChirpSheets();
    void sheetsReadWhole_data();
    void sheetsReadWhole();
    void smallFileUnderMemoryLimit_data();
    void smallFileUnderMemoryLimit();
    void sheetFromPipe();
};

namespace {

// True only if the file opened and every byte went out, so a short write fails the QVERIFY around
// it rather than leaving a cut sheet behind.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An unreadable file gives an empty array, so the comparison that uses it fails instead of the
// test stopping.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A valid sheet with one line replaced (1 is the squelch line, 2 the header, 3 to 18 channels).
QByteArray csvWith(int line, const QByteArray &replacement)
{
    // The squelch line and the header come first, so channel k lands on line k + 2 of the sheet.
    QList<QByteArray> lines = {"squelch,4", "channel,receive MHz,transmit MHz,shift"};
    // Example: k = 4 gives 4 * 25 = 100 and the row "4,145.100,,off"; k = 1 pads 25 to "025",
    // giving "1,145.025,,off". Tests that replace rows by their text rely on these exact strings.
    for (int k = 1; k <= ChannelCount; ++k)
        lines << QByteArray::number(k) + ",145." + QByteArray::number(k * 25).rightJustified(3, '0') + ",,off";
    // A line of 0 leaves the sheet valid and unchanged; firstIsForChirpSheets and
    // smallFileUnderMemoryLimit use it this way.
    if (line > 0)
        lines[line - 1] = replacement;
    // Every line, the last one included, ends in '\n'.
    return lines.join('\n') + '\n';
}

} // namespace

// Each round trip passes through one of the two text layouts.
void tst_CliConvert::roundTrips_data()
{
    QTest::addColumn<QString>("via");
    QTest::newRow("csv") << "csv";
    QTest::newRow("json") << "json";
}

void tst_CliConvert::roundTrips()
{
    QFETCH(QString, via);
    QTemporaryDir dir;
    // The sample holds every kind of row: shift on and off, a receive-only channel, an empty one.
    const QString plan = CliSample::saveSample(dir);
    QVERIFY(!plan.isEmpty());
    const QString sheet = dir.filePath("plan." + via);
    // First the sample goes to a file in the chosen layout; no warning is expected, because
    // nothing is lost on the way.
    const CliRun out = CliRun::run({"convert", plan, "--to", via, "-o", sheet});
    QCOMPARE(out.exitCode, 0);
    QVERIFY(out.err.isEmpty());

    // Without -o the channel file goes to standard output, which carries one '\n' more than the
    // saved sample.
    const CliRun back = CliRun::run({"convert", sheet, "--to", "chan"});
    QCOMPARE(back.exitCode, 0);
    QCOMPARE(back.out, readFile(plan) + '\n');

    // Standard output holds the same as the file.
    const CliRun shown = CliRun::run({"convert", plan, "--to", via});
    QCOMPARE(shown.out, readFile(sheet));
}

void tst_CliConvert::csvIsCheckedLikeTheGrid()
{
    QTemporaryDir dir;
    QByteArray sheet = csvWith(3, "1, 145.123 ,,ON");
    // Channel 4: the receive value is quoted and has five decimals, and the shift cell is empty.
    sheet.replace("4,145.100,,off", "4,\"136.00625\",435.0025,");
    // Channel 5 has a receive of 0, and it comes out as an empty channel at items 13 to 15.
    sheet.replace("5,145.125,,off", "5,0,,");
    // Channel 6 sits on both ends of the 130 to 500 MHz range, which are accepted.
    sheet.replace("6,145.150,,off", "6,130,500,off");
    // Channel rows in any order; Windows line ends and a byte order mark from a spreadsheet.
    sheet.replace("7,145.175,,off\n8,145.200,,off", "8,145.200,,off\n7,145.175,,off");
    // The CRLF conversion runs after the row swap, because the swap searches for "\n".
    sheet.replace("\n", "\r\n");
    sheet.prepend("\xEF\xBB\xBF");
    const QString path = dir.filePath("plan.csv");
    QVERIFY(writeFile(path, sheet));
    const CliRun run = CliRun::run({"convert", path, "--to", "chan"});
    QCOMPARE(run.exitCode, 0);
    // The channel file is a single line of comma-separated items: the squelch first, then three
    // per channel, so channel n fills items 3n - 2 to 3n. For example, channel 4 is mid(10, 3).
    const QStringList items = QString::fromUtf8(run.out).split(u',');
    QCOMPARE(items.value(0), "4");
    // Values as written, never cut to the raster: an empty transmit cell is receive-only, shift on.
    QCOMPARE(items.mid(1, 3), (QStringList{"145.12300", "", "on"}));
    // The empty shift cell of channel 4 comes out as off, and 435.0025 is padded to 435.00250.
    QCOMPARE(items.mid(10, 3), (QStringList{"136.00625", "435.00250", "off"}));
    // With a receive of 0, all three items are empty, the shift included.
    QCOMPARE(items.mid(13, 3), (QStringList{"", "", ""}));
    QCOMPARE(items.mid(16, 3), (QStringList{"130.00000", "500.00000", "off"}));
    // Rows 7 and 8 were swapped in the sheet, yet they come out in channel order.
    QCOMPARE(items.mid(19, 3), (QStringList{"145.17500", "", "off"}));
    QCOMPARE(items.mid(22, 3), (QStringList{"145.20000", "", "off"}));
}

void tst_CliConvert::csvErrorsNameLineAndColumn_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("error");
    // Line numbers count from the squelch line, and columns count from 1, with column 1 the
    // channel number. 500.00001 lies just above the range.
    QTest::newRow("receive above the range") << csvWith(5, "3,500.00001,,off") << "line 5, column 2: 500.00001 MHz is outside 130 to 500 MHz";
    // Only the start of the message is compared, so the range given after "outside" is left out of
    // this row.
    QTest::newRow("transmit below the range") << csvWith(18, "16,145,129.99999,off") << "line 18, column 3: 129.99999 MHz is outside";
    QTest::newRow("negative receive") << csvWith(3, "1,-145,,") << "line 3, column 2: -145 MHz is outside";
    QTest::newRow("not a number") << csvWith(4, "2,145.3MHz,,") << "line 4, column 2: \"145.3MHz\" is not a frequency";
    QTest::newRow("bad shift") << csvWith(6, "4,145,145,yes") << "line 6, column 4: shift \"yes\" is not on or off";
    // The transmit value is checked even when no receive value is given.
    QTest::newRow("transmit without receive, out of range") << csvWith(7, "5,,600,") << "line 7, column 3: 600 MHz is outside 130 to 500 MHz";
    QTest::newRow("channel 17") << csvWith(8, "17,145,,") << "line 8, column 1: channel \"17\" is not 1 to 16";
    QTest::newRow("channel twice") << csvWith(9, "1,145,,") << "line 9, column 1: channel 1 again (first on line 3)";
    QTest::newRow("squelch above 9") << csvWith(1, "squelch,12") << "line 1, column 2: squelch level \"12\" is not a digit 0 to 9";
    QTest::newRow("no squelch line") << csvWith(1, "channel,receive MHz,transmit MHz,shift") << "line 1: expected \"squelch,<level 0 to 9>\"";
    QTest::newRow("wrong header") << csvWith(2, "channel,rx,tx,shift") << "line 2, column 2: expected \"receive MHz\"";
    QTest::newRow("five columns") << csvWith(10, "8,145,145,off,extra") << "line 10: expected 4 columns, found 5";
    QTest::newRow("open quote") << csvWith(11, "9,\"145,,") << "line 11: a quoted field is not closed";
    QTest::newRow("empty") << QByteArray() << "line 1: no squelch line";
}

void tst_CliConvert::csvErrorsNameLineAndColumn()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.csv");
    QVERIFY(writeFile(path, sheet));
    const CliRun run = CliRun::run({"convert", path, "--to", "json", "-o", dir.filePath("plan.json")});
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.errorLines().size(), 1);
    const QString line = run.errorLines().first();
    // The message follows the program name and the file path; startsWith leaves room for any text
    // after it.
    QVERIFY2(line.startsWith("qz300-cli: " + path + ": " + error), qPrintable(line));
    QVERIFY(!QFile::exists(dir.filePath("plan.json")));
}

void tst_CliConvert::jsonErrors_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    // A syntax error is placed by line and column, the way CSV errors are.
    QTest::newRow("syntax") << QByteArray("{\n  \"squelch\": \"3\",\n  \"channels\": [ }\n") << "line 3, column";
    QTest::newRow("fifteen channels") << QByteArray("{\"squelch\": 3, \"channels\": []}") << "channels: expected a list of 16 channels";
}

void tst_CliConvert::jsonErrors()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.json");
    QVERIFY(writeFile(path, json));
    const CliRun run = CliRun::run({"convert", path, "--to", "csv"});
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.errorLines().value(0).startsWith("qz300-cli: " + path + ": " + error), run.err.constData());

    // A value out of range names the channel and the key.
    const QString good = dir.filePath("good.json");
    QCOMPARE(CliRun::run({"convert", CliSample::saveSample(dir), "--to", "json", "-o", good}).exitCode, 0);
    QByteArray edited = readFile(good);
    // Channel 3's quoted receive value is replaced with a bare 600. The error names the zero-based
    // JSON path channels[2] together with channel 3.
    edited.replace("\"430.03750\"", "600");
    QVERIFY(writeFile(good, edited));
    const CliRun range = CliRun::run({"convert", good, "--to", "csv"});
    QCOMPARE(range.exitCode, 3);
    QVERIFY2(range.err.contains("channels[2].receive_mhz (channel 3): 600 MHz is outside"), range.err.constData());
}

void tst_CliConvert::channelFileErrorsNameTheItem()
{
    QTemporaryDir dir;
    ChannelSet set = CliSample::sampleSet();
    // channels[1] is channel 2. A transmit value of 520 lies above the range, and it is item 6 of
    // the file.
    set.channels[1].tf = QStringLiteral("520.00000");
    const QString plan = CliSample::saveSample(dir, set);
    const CliRun run = CliRun::run({"convert", plan, "--to", "csv"});
    QCOMPARE(run.exitCode, 3);
    // In a channel file, item 1 is the squelch, and channel n's receive, transmit and shift are
    // items 3n - 1, 3n and 3n + 1. For channel 2 that makes transmit item 6.
    QVERIFY2(run.err.contains(": item 6 (channel 2): 520.00000 MHz is outside"), run.err.constData());

    // Words where frequencies stand, and shifts neither on nor off, are named by their item.
    QByteArray words = "7,xyz1,438.00500,off,";
    for (int k = 2; k <= ChannelCount; ++k)
        words += "430.00000,438.00000,off,";
    QVERIFY(writeFile(dir.filePath("word.doc"), words));
    const CliRun word = CliRun::run({"convert", dir.filePath("word.doc"), "--to", "csv"});
    QCOMPARE(word.exitCode, 3);
    QVERIFY2(word.err.contains(": item 2 (channel 1): \"xyz1\" is not a frequency in MHz"), word.err.constData());
    set = CliSample::sampleSet();
    // channels[3] is channel 4, whose shift is item 3 * 4 + 1 = 13.
    set.channels[3].bt = QStringLiteral("maybe");
    const CliRun shift = CliRun::run({"convert", CliSample::saveSample(dir, set), "--to", "csv"});
    QCOMPARE(shift.exitCode, 3);
    QVERIFY2(shift.err.contains(": item 13 (channel 4): shift \"maybe\" is not on or off"), shift.err.constData());

    // "Null", what a database null is saved as, is a shift off.
    set = CliSample::sampleSet();
    // An invalid QVariant is saved for channel 3's shift, and the conversion still succeeds.
    set.channels[2].bt = QVariant();
    const CliRun null = CliRun::run({"convert", CliSample::saveSample(dir, set), "--to", "csv"});
    QCOMPARE(null.exitCode, 0);
    QVERIFY2(null.out.contains("\n3,430.03750,438.01500,off\n"), null.out.constData());

    // Five items; a full file needs 1 + 16 * 3 = 49.
    QVERIFY(writeFile(dir.filePath("short.doc"), "3,145,145,off,"));
    const CliRun tooShort = CliRun::run({"convert", dir.filePath("short.doc"), "--to", "json"});
    QCOMPARE(tooShort.exitCode, 3);
    QVERIFY(tooShort.err.contains("fewer than 49 items"));
}

void tst_CliConvert::chirpSheetIn()
{
    // QFINDTESTDATA gives an empty string when the sheet cannot be found.
    const QString list = QFINDTESTDATA("data/chirp/repeaters.csv");
    QVERIFY(!list.isEmpty());
    // Twenty rows do not fit; the error names the count and no output is made.
    const CliRun tooMany = CliRun::run({"convert", list, "--to", "chan"});
    QCOMPARE(tooMany.exitCode, 3);
    QCOMPARE(tooMany.errorLines(), QStringList{"qz300-cli: " + list + ": line 18: 20 channels; the radio holds 16"});
    QVERIFY(tooMany.out.isEmpty());

    // With --first, a window of 16 locations from 4 is taken. The output begins with squelch 3,
    // because a CHIRP sheet carries no squelch.
    const CliRun run = CliRun::run({"convert", list, "--to", "chan", "--first", "4"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("3,162.55000,,off,146.94000,146.34000,off,433.50000,433.50000,on,442.10000,447.10000,off,"
                                 "430.98750,438.58750,off,145.60000,146.20000,off,145.10000,145.30000,off,"
                                 "438.61250,431.01250,off,439.45000,431.45000,off,145.12300,145.12300,off,"
                                 "146.52000,146.52000,off,446.00625,446.00625,off,145.28750,145.28750,off,"
                                 "144.80000,144.80000,off,145.33750,144.73750,off,433.00000,434.60000,off,\n"));
    // What the radio cannot hold is told on standard error, one warning a line.
    const QStringList warnings = run.errorLines();
    // Seven warnings: the window and the rows left out first, rows not kept for their mode in
    // between, and the labels last.
    QCOMPARE(warnings.size(), 7);
    QCOMPARE(warnings.first(), "qz300-cli: warning: " + list + ": channels 1 to 16 are locations 4 to 21; 4 other rows are left out");
    QCOMPARE(warnings.at(4), "qz300-cli: warning: " + list + ": line 14: not kept: mode AM");
    // The names became labels, which a channel file cannot hold.
    QCOMPARE(warnings.at(6), "qz300-cli: warning: the labels are not written: a channel file has no place for them; CSV, JSON and CHIRP sheets keep them");
}

// Labels go along from a CHIRP sheet's names through our CSV and JSON and back to a CHIRP sheet.
void tst_CliConvert::labelsKeptBetweenFormats()
{
    QTemporaryDir dir;
    const QString chirp = dir.filePath("named.csv");
    {
        QFile file(chirp);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Location 2 is absent. Location 3's name holds a comma and so is quoted. Its Duplex "-"
        // with Offset 7.6 gives a transmit of 438.5 - 7.6 = 430.9.
        file.write("Location,Name,Frequency,Duplex,Offset\r\n1,Home,145.500000,,0.000000\r\n3,\"北山, 中继\",438.500000,-,7.600000\r\n");
    }
    const QString csv = dir.filePath("plan.csv");
    const CliRun toCsv = CliRun::run({"convert", chirp, "--to", "csv", "-o", csv});
    QCOMPARE(toCsv.exitCode, 0);
    // Writing to CSV loses nothing, so standard error stays empty.
    QCOMPARE(toCsv.err, QByteArray());
    // An empty Duplex makes transmit equal to receive. The missing location 2 becomes "2,,,,", and
    // the labels get a fifth column.
    QVERIFY(readFile(csv).startsWith("squelch,3\nchannel,receive MHz,transmit MHz,shift,label\n1,145.50000,145.50000,off,Home\n2,,,,\n"
                                     "3,438.50000,430.90000,off,\"北山, 中继\"\n"));
    const QString json = dir.filePath("plan.json");
    QCOMPARE(CliRun::run({"convert", csv, "--to", "json", "-o", json}).exitCode, 0);
    const CliRun toChirp = CliRun::run({"convert", json, "--to", "chirp"});
    QCOMPARE(toChirp.exitCode, 0);
    // Only the used channels become rows, and the columns that our layouts do not hold are filled
    // the same way on every row.
    QCOMPARE(toChirp.out,
             QByteArray("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
                        "1,Home,145.500000,,0.000000,,88.5,88.5,023,NN,FM,6.25,,,,,,\r\n"
                        "3,\"北山, 中继\",438.500000,-,7.600000,,88.5,88.5,023,NN,FM,6.25,,,,,,\r\n"));
    // A channel file has no place for them, and says so.
    const CliRun toChan = CliRun::run({"convert", json, "--to", "chan"});
    QCOMPARE(toChan.exitCode, 0);
    QCOMPARE(toChan.errorLines(), QStringList{"qz300-cli: warning: the labels are not written: a channel file has no place for them; CSV, JSON and CHIRP sheets keep them"});
}

void tst_CliConvert::chirpSheetOut()
{
    QTemporaryDir dir;
    ChannelSet set = CliSample::sampleSet();
    set.squelch = QStringLiteral("3");
    const QString plan = CliSample::saveSample(dir, set);
    const QString sheet = dir.filePath("plan.csv");
    const CliRun out = CliRun::run({"convert", plan, "--to", "chirp", "-o", sheet});
    QCOMPARE(out.exitCode, 0);
    QVERIFY(out.err.isEmpty());
    const QByteArray written = readFile(sheet);
    QVERIFY(written.startsWith("Location,Name,Frequency,Duplex,Offset,Tone,"));
    // Channel 3: 430.03750 receive, 438.01500 transmit (off the 6.25 kHz raster), shift on.
    QVERIFY2(written.contains("\r\n3,,430.037500,+,7.977500,,88.5,88.5,023,NN,FM,6.25,,beat-shift,,,,\r\n"), written.constData());
    // Channel 5 of the sample is empty, so it gets no row.
    QVERIFY(!written.contains("\r\n5,"));

    // Read back by its header, it is the same channel file again.
    const CliRun back = CliRun::run({"convert", sheet, "--to", "chan"});
    QCOMPARE(back.exitCode, 0);
    QCOMPARE(back.out, readFile(plan) + '\n');

    // The squelch level has no column: a level other than 3 is said to be lost.
    const CliRun seven = CliRun::run({"convert", CliSample::saveSample(dir), "--to", "chirp"});
    QCOMPARE(seven.exitCode, 0);
    QCOMPARE(seven.errorLines(), QStringList{"qz300-cli: warning: the squelch level 7 is not written: the layout has no place for it"});
    QVERIFY(seven.out.startsWith("Location,"));
}

void tst_CliConvert::firstIsForChirpSheets_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("our csv") << QStringList{"convert", "plan.csv", "--to", "chan", "--first", "2"} << "--first applies to a CHIRP sheet only";
    QTest::newRow("channel file") << QStringList{"convert", "plan.doc", "--to", "csv", "--first", "2"} << "--first applies to a CHIRP sheet only";
    QTest::newRow("not a number") << QStringList{"convert", "list.csv", "--to", "chan", "--first", "x"}
                                  << "--first takes a location, a whole number from 0";
    QTest::newRow("negative") << QStringList{"convert", "list.csv", "--to", "chan", "--first", "-1"}
                              << "--first takes a location, a whole number from 0";
    QTest::newRow("read") << QStringList{"read", "--port", "COM1", "--first", "2"} << "read takes no --first";
    QTest::newRow("unknown format") << QStringList{"convert", "plan.doc", "--to", "xml"} << "--to takes chan, csv, json, chirp or pdf";
}

void tst_CliConvert::firstIsForChirpSheets()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QTemporaryDir dir;
    // plan.csv holds our CSV and list.csv holds a CHIRP sheet. Both are named .csv, so refusing
    // --first for plan.csv depends on what the file holds.
    QVERIFY(writeFile(dir.filePath("plan.csv"), csvWith(0, {})));
    QVERIFY(!CliSample::saveSample(dir).isEmpty());
    QVERIFY(QFile::copy(QFINDTESTDATA("data/chirp/repeaters.csv"), dir.filePath("list.csv")));
    // The data rows use relative names, so the temporary directory is the working directory.
    const CliRun run = CliRun::run(arguments, {}, dir.path());
    // Every row is a refused command line, and nothing reaches standard output.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.errorLines().value(0), "qz300-cli: " + error);
    QVERIFY(run.out.isEmpty());
}

void tst_CliConvert::sheetsReadWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // "<huge>": a sparse file one byte over 64 MiB
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");   // the set as our CSV, or the error's last words

    // Builds the expected CSV. Channels beyond the used list get ",,", so an empty channel k reads
    // "k,,,".
    auto csvOut = [](const QByteArray &squelch, const QList<QByteArray> &used) {
        QByteArray out = "squelch," + squelch + "\nchannel,receive MHz,transmit MHz,shift\n";
        for (int k = 1; k <= 16; ++k)
            out += QByteArray::number(k) + ',' + (k <= used.size() ? used[k - 1] : QByteArray(",,")) + '\n';
        return out;
    };
    const QByteArray twoChannels = csvOut("3", {"438.12500,438.12500,off", "145.50000,145.50000,off"});
    // The first row is longer than 1 MiB and must still be read as one row.
    const QByteArray comment(1200 * 1024, 'c');
    QTest::newRow("CHIRP, a comment over 1 MiB in the first row")
        << "list.csv"
        << "Location,Frequency,Duplex,Offset,Comment\r\n1,438.125000,,0.000000," + comment + "\r\n2,145.500000,,0.000000,\r\n"
        << 0 << twoChannels;
    // Lone CRs end the rows.
    QTest::newRow("CHIRP, lone CR") << "list.csv"
                                    << QByteArray("Location,Frequency,Duplex,Offset\r1,438.125000,,0.000000\r2,145.500000,,0.000000\r")
                                    << 0 << twoChannels;
    QTest::newRow("CHIRP, mixed line ends")
        << "list.csv" << QByteArray("Location,Frequency,Duplex,Offset\r\n1,438.125000,,0.000000\r2,145.500000,,0.000000\n") << 0
        << twoChannels;
    // What an empty table is exported as: every channel empty.
    QTest::newRow("CHIRP, a header and no rows") << "list.csv" << QByteArray("Location,Frequency,Duplex,Offset\r\n") << 0
                                                 << csvOut("3", {});
    QTest::newRow("CHIRP, header only, lone CR ends") << "list.csv" << QByteArray("Location,Frequency,Duplex,Offset\r\r") << 0
                                                      << csvOut("3", {});
    // In our CSV, channel 2 is missing and comes out empty; 145.5 and 150 are padded to five
    // decimals.
    QTest::newRow("our CSV, lone CR") << "plan.csv"
                                      << QByteArray("squelch,5\rchannel,receive MHz,transmit MHz,shift\r1,145.5,145.5,on\r3,150,,off\r")
                                      << 0 << csvOut("5", {"145.50000,145.50000,on", ",,", "150.00000,,off"});
    // Our CSV refuses a header with no rows, which a CHIRP sheet accepts, and the test compares
    // the end of the error.
    QTest::newRow("our CSV, a header and no rows") << "plan.csv" << QByteArray("squelch,5\nchannel,receive MHz,transmit MHz,shift\n")
                                                   << 3 << QByteArray("line 3: a header and no channel rows");
    QByteArray json = "{\"squelch\": \"2\", \"channels\": [";
    for (int k = 1; k <= 16; ++k)
        json += QByteArray(k > 1 ? "," : "") + "{\"channel\": " + QByteArray::number(k) + ", \"receive_mhz\": \"" + (k == 16 ? "146.52" : "")
            + "\", \"transmit_mhz\": \"\", \"shift\": \"\"}";
    // 2 MiB of blanks come before the closing "]}" and must not end the reading early.
    json += QByteArray(2 * 1024 * 1024, ' ') + "]}\n";
    QByteArray jsonOut = csvOut("2", {});
    // Turns "16,,," into "16,146.52000,,off".
    jsonOut.replace("16,,,", "16,146.52000,,off"); // a receive frequency without shift is off
    QTest::newRow("JSON, 2 MiB of blanks before its end") << "plan.json" << json << 0 << jsonOut;
    // 2 MiB of blanks lie inside channel 1's receive item. The expected output has squelch 4 and
    // channel 1 at 145.5 with shift on.
    QByteArray channelFile = "4," + QByteArray(2 * 1024 * 1024, ' ') + "145.5,145.5,on,";
    for (int k = 2; k <= 16; ++k)
        channelFile += ",,,";
    QTest::newRow("channel file, 2 MiB of blanks before an item")
        << "plan.doc" << channelFile << 0 << csvOut("4", {"145.50000,145.50000,on"});
    // A sentinel value: the test builds this file by resizing it rather than by writing its bytes.
    QTest::newRow("over 64 MiB") << "plan.csv" << QByteArray("<huge>") << 3 << QByteArray("larger than 64 MiB; not read");
}

// A sheet is read whole or refused; whatever its line ends, its rows are rows.
void tst_CliConvert::sheetsReadWhole()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (bytes == "<huge>") {
        QFile huge(path);
        // The resize makes a sparse file of (64 << 20) + 1 = 67108865 bytes without filling the
        // disk.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize((qint64(64) << 20) + 1));
    } else {
        QVERIFY(writeFile(path, bytes));
    }
    const CliRun run = CliRun::run({"convert", path, "--to", "csv"});
    // The process ended within the wait, which rules out a reader that hangs.
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode == 0) {
        QCOMPARE(run.out, out);
    } else {
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.errorLines().value(0).startsWith("qz300-cli: " + path + ": "), run.err.constData());
        QVERIFY2(run.errorLines().value(0).endsWith(QString::fromUtf8(out)), run.err.constData());
    }
}

void tst_CliConvert::smallFileUnderMemoryLimit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // The same small sheet of our CSV as csvWith with no change.
    QTest::newRow("our CSV") << "small.csv" << csvWith(0, {});
    QTest::newRow("CHIRP sheet") << "small.csv" << QByteArray("Location,Frequency\r\n1,145.025\r\n");
    QByteArray channelFile = "4,145.025,145.025,off,";
    for (int k = 2; k <= 16; ++k)
        channelFile += ",,,";
    QTest::newRow("channel file") << "small.doc" << channelFile;
}

// As on a shared server or in a container: a small file is read in what it needs (a read that
// reserved the largest file's size ended in std::bad_alloc, status 134).
void tst_CliConvert::smallFileUnderMemoryLimit()
{
#if defined(__SANITIZE_ADDRESS__) // GCC
    // GCC marks AddressSanitizer builds with __SANITIZE_ADDRESS__, and clang uses
    // __has_feature(address_sanitizer).
    QSKIP("AddressSanitizer reserves more address space than the limit allows");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) // clang
    QSKIP("AddressSanitizer reserves more address space than the limit allows");
#endif
#endif
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(name), bytes));
    QProcess limited;
    limited.setWorkingDirectory(dir.path());
    // ulimit -v caps the shell's address space, and exec passes the cap on to the CLI. The CLI
    // path and the file name reach the script as $0 and $1, so neither needs quoting inside it.
    limited.start(QStringLiteral("/bin/sh"),
                  {"-c", "ulimit -v 200000 && exec \"$0\" convert \"$1\" --to csv -o out.csv", QStringLiteral(QZ300_CLI), name});
    QVERIFY(limited.waitForFinished(60000));
    // NormalExit rules out an end by signal, such as the abort from an uncaught std::bad_alloc.
    QVERIFY2(limited.exitStatus() == QProcess::NormalExit && limited.exitCode() == 0, limited.readAllStandardError().constData());
    const QByteArray out = readFile(dir.filePath("out.csv"));
    QVERIFY(out.startsWith("squelch,"));
    // Channel 1 of every row's sheet is 145.025, which comes out as 145.02500.
    QVERIFY2(out.contains("\n1,145.02500,"), out.constData());
}

// A pipe has no size: it is read in pieces to its end, however it is written.
void tst_CliConvert::sheetFromPipe()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("list.csv");
    // A named pipe that the CLI opens by path like any other file.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    // Larger than one piece, so that it arrives in several.
    const QByteArray sheet = "Location,Frequency,Duplex,Offset,Comment\r\n1,438.125000,,0.000000," + QByteArray(300 * 1024, 'c') + "\r\n";
    QProcess writer;
    // cat copies its standard input into the pipe. Its open blocks until the CLI opens the pipe
    // for reading, so the two processes run side by side.
    writer.start(QStringLiteral("/bin/sh"), {"-c", "cat > \"$0\"", pipe});
    QVERIFY(writer.waitForStarted());
    writer.write(sheet);
    // Closing the writer's input lets cat end, which closes the pipe and gives the CLI its end of
    // file.
    writer.closeWriteChannel();
    const CliRun run = CliRun::run({"convert", pipe, "--to", "csv"});
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // cat may already have ended by the time the CLI finishes.
    QVERIFY(writer.state() == QProcess::NotRunning || writer.waitForFinished());
    QVERIFY2(run.out.contains("\n1,438.12500,438.12500,off\n"), run.out.constData());
}

QTEST_GUILESS_MAIN(tst_CliConvert)
#include "tst_cliconvert.moc"
