// The same frequency texts through every edge where one comes in: typed into the grid, pasted,
// in a channel file opened in the window, in a row another program left in the database, and in
// a channel file, our CSV, JSON and a CHIRP sheet given to qz300-cli (convert, and write
// --dry-run). Each edge gives the same frequency or the same refusal; the grid alone cuts a typed
// value down to the raster, on top of the same reading.
#include "clirun.h"
#include "core/channels/channeltable.h"
#include "core/channels/channeltext.h"
#include "fakeradio.h"
#include "filecommandrig.h"
#include "window/channels/channelgrid.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

class tst_CliFrequencyEdges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void edges_data();
    void edges();

private:
    std::unique_ptr<FileCommandRig> m_rig;
    std::unique_ptr<FakeRadio> m_radio;
    QTemporaryDir m_dir;
};

namespace {

const QString Range = QStringLiteral("out of range");
const QString NotNumber = QStringLiteral("no number");

QString refusalOf(FrequencyText::Refusal refusal)
{
    return refusal == FrequencyText::Refusal::OutOfRange ? Range : NotNumber;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray channelFile(const QString &receive)
{
    QByteArray bytes = "5," + receive.toUtf8() + ",,off,";
    for (int k = 2; k <= ChannelCount; ++k)
        bytes += ",,,";
    return bytes;
}

QByteArray quotedCell(const QString &text)
{
    return '"' + text.toUtf8() + '"';
}

/// What qz300-cli makes of a file: the receive frequency of channel 1, or the kind of refusal.
QString converted(const QString &path)
{
    const CliRun run = CliRun::run({"convert", path, "--to", "chan"});
    if (run.exitCode == 0)
        return QString::fromUtf8(run.out).split(u',').value(1);
    if (run.err.contains("is outside"))
        return Range;
    if (run.err.contains("is not a frequency"))
        return NotNumber;
    return QString::fromUtf8(run.err);
}

} // namespace

void tst_CliFrequencyEdges::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_rig = std::make_unique<FileCommandRig>();
    QVERIFY(m_rig->isUp());
    m_rig->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_rig->window.get()));
    m_radio = std::make_unique<FakeRadio>();
    QVERIFY(m_radio->isOpen());
}

void tst_CliFrequencyEdges::cleanupTestCase()
{
    m_rig.reset();
    m_radio.reset();
}

void tst_CliFrequencyEdges::edges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inFiles");  ///< a channel file and a sheet cell can carry it (no comma, no control character)
    QTest::addColumn<QString>("stored"); ///< as files, sheets and the database give it
    QTest::addColumn<QString>("typed");  ///< as the grid stores it: the same, cut down to the raster

    QTest::newRow("blank before") << " 145.5" << true << "145.50000" << "145.50000";
    QTest::newRow("tab after") << "145.5\t" << false << "145.50000" << "145.50000";
    QTest::newRow("no-break space") << QStringLiteral("\u00a0145.5\u00a0") << true << "145.50000" << "145.50000";
    QTest::newRow("full-width space") << QStringLiteral("\u3000145.5\u3000") << true << "145.50000" << "145.50000";
    QTest::newRow("em space") << QStringLiteral("\u2003145.5") << true << "145.50000" << "145.50000";
    QTest::newRow("vertical tab and CR") << "\v145.5\r" << false << "145.50000" << "145.50000";
    QTest::newRow("decimal comma") << "145,5" << false << "145.50000" << "145.50000";
    QTest::newRow("decimal point") << "145.5" << true << "145.50000" << "145.50000";
    QTest::newRow("5 decimals, off the raster") << "145.12345" << true << "145.12345" << "145.12000";
    QTest::newRow("6 decimals") << "145.123456" << true << "145.12346" << "145.12000";
    QTest::newRow("9 decimals") << "145.006249999" << true << "145.00625" << "145.00625";
    QTest::newRow("rounds up to 130") << "129.999995" << true << "130.00000" << "130.00000";
    QTest::newRow("rounds down to 500") << "500.000004" << true << "500.00000" << "500.00000";
    QTest::newRow("rounds past 500") << "500.000006" << true << Range << Range;
    QTest::newRow("rounds to 0, still no 0") << "0.000001" << true << Range << Range;
    QTest::newRow("rounds up to 500 from below") << "499.999996" << true << "500.00000" << "500.00000";
    QTest::newRow("minus") << "-145.5" << true << Range << Range;
    QTest::newRow("plus") << "+145.5" << true << "145.50000" << "145.50000";
    QTest::newRow("unit") << "145.5MHz" << true << NotNumber << NotNumber;
    QTest::newRow("unit after a blank") << "145.5 MHz" << true << NotNumber << NotNumber;
    QTest::newRow("64 characters") << QStringLiteral("145.5") + QString(59, u'0') << true << "145.50000" << "145.50000";
    QTest::newRow("65 characters") << QStringLiteral("145.5") + QString(60, u'0') << true << NotNumber << NotNumber;
}

void tst_CliFrequencyEdges::edges()
{
    QFETCH(QString, text);
    QFETCH(bool, inFiles);
    QFETCH(QString, stored);
    QFETCH(QString, typed);

    // A row another program wrote into the database: what a write would send.
    {
        ChannelSet set{QStringLiteral("5"), {}};
        for (int k = 0; k < ChannelCount; ++k)
            set.channels << ChannelRecord{QVariant(), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")};
        set.channels[0].rf = text;
        const ChannelText::Conversion conversion = ChannelText::toRadio(set);
        QCOMPARE(conversion.ok() ? FrequencyText::format(conversion.set.channels[0].receive) : refusalOf(conversion.refusal->problem), stored);
    }

    // Typed into the grid, and pasted.
    ChannelTable &table = m_rig->window->channelTable();
    ChannelGrid *grid = m_rig->window->channelGrid();
    for (const bool paste : {false, true}) {
        m_rig->window->setFocus();
        table.moveTo(2);
        QVERIFY(table.setField(1, QStringLiteral("150.00000")));
        QVERIFY(table.setField(2, QStringLiteral("150.00000")));
        table.moveTo(0);
        m_rig->messages.clear();
        const QModelIndex cell = grid->model()->index(2, 1);
        grid->setCurrentIndex(cell);
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        } else {
            grid->edit(cell);
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY2(editor, "no cell editor open");
            editor->setText(text);
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        }
        const QString rf = table.channel(2).rf.toString();
        if (typed == NotNumber || typed == Range) {
            // Refused with a message; a paste keeps the cell, a typed out-of-range value empties it.
            QVERIFY2(m_rig->messages.count() == 1, paste ? "paste" : "typed");
            const bool rangeMessage = m_rig->messages.last().text.contains(QStringLiteral("超出范围"));
            QCOMPARE(rangeMessage ? Range : NotNumber, typed);
            QCOMPARE(rf, paste || typed == NotNumber ? QStringLiteral("150.00000") : QString());
        } else {
            QVERIFY2(m_rig->messages.isEmpty(), qPrintable(m_rig->messages.texts().join(u'|')));
            QCOMPARE(rf, typed);
        }
    }

    // JSON carries any text.
    const QString json = m_dir.filePath(QStringLiteral("edge.json"));
    QByteArray channels = "{\"squelch\":\"5\",\"channels\":[";
    for (int k = 1; k <= ChannelCount; ++k) {
        const QByteArray receive = k == 1 ? QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1) : "\"\"";
        channels += (k > 1 ? "," : "") + QByteArray("{\"channel\":") + QByteArray::number(k) + ",\"receive_mhz\":" + receive
            + ",\"transmit_mhz\":\"\",\"shift\":\"off\"}";
    }
    QVERIFY(writeFile(json, channels + "]}"));
    QCOMPARE(converted(json), stored);
    if (!inFiles)
        return;

    // A channel file opened in the window: what a write from the table would send.
    const QString file = m_dir.filePath(QStringLiteral("edge.doc"));
    QVERIFY(writeFile(file, channelFile(text)));
    m_rig->messages.clear();
    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(file); };
    m_rig->action("打开")->trigger();
    if (stored == NotNumber) {
        QCOMPARE(m_rig->messages.count(), 1);
    } else {
        const ChannelText::Conversion conversion = ChannelText::toRadio({QStringLiteral("5"), table.channels()});
        QCOMPARE(conversion.ok() ? FrequencyText::format(conversion.set.channels[0].receive) : refusalOf(conversion.refusal->problem), stored);
    }

    // qz300-cli, each format.
    QCOMPARE(converted(file), stored);
    const QString csv = m_dir.filePath(QStringLiteral("edge.csv"));
    QVERIFY(writeFile(csv, "squelch,5\nchannel,receive MHz,transmit MHz,shift\n1," + quotedCell(text) + ",,off\n"));
    QCOMPARE(converted(csv), stored);
    const QString chirp = m_dir.filePath(QStringLiteral("edge-chirp.csv"));
    QVERIFY(writeFile(chirp, "Location,Frequency,Duplex\r\n1," + quotedCell(text) + ",off\r\n"));
    QCOMPARE(converted(chirp), stored);

    // write --dry-run of the channel file: refused before the radio is asked, or the change listed.
    const CliRun dryRun = CliRun::run({"write", "--dry-run", "--ready-timeout", "1", "--port", "COM1", file}, {m_radio->devicePath()});
    QVERIFY(dryRun.finished);
    if (stored == Range || stored == NotNumber) {
        QCOMPARE(dryRun.exitCode, 3);
    } else {
        QCOMPARE(dryRun.exitCode, 0);
        QVERIFY2(dryRun.out.contains("channel 1: ") && dryRun.out.contains(stored.toUtf8()), dryRun.out.constData());
    }
    QVERIFY(!m_radio->received().contains('A'));
}

QTEST_MAIN(tst_CliFrequencyEdges)
#include "tst_clifrequencyedges.moc"
