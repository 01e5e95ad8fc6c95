// Renders the main window and the three small windows into PNG files for the README:
//   qz300-screenshots [--lang zh|en] <directory>
// Pseudo-terminals stand in for the serial ports, so no real device is opened.
#include "app/languagechoice.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/channels/channeltable.h"
#include "core/serial/seriallink.h"
#include "print/fonts.h"
#include "pseudoterminal.h"
#include "core/files/writelog.h"
#include "window/files/writehistorydialog.h"
#include "window/info/aboutbox.h"
#include "window/info/instructionswindow.h"
#include "window/radio/portdialog.h"
#include "window/ui/designnames.h"
#include "window/ui/messagebox.h"
#include "window/ui/translations.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

namespace {

// Shows and raises the window, then runs events for about 200 ms (ten rounds of 20 ms) so layout
// and painting settle before the grab. It reports the outcome on stderr and returns whether the
// PNG was written.
bool save(QWidget *window, const QString &path)
{
    window->show();
    window->raise();
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    const bool saved = window->grab().save(path);
    QTextStream(stderr) << (saved ? "wrote " : "could not write ") << path << '\n';
    return saved;
}

// Triggers the main window's action with the given object name and returns the child window of
// that name, or nullptr if none was created under the main window.
template <typename Window>
Window *openFrom(MainWindow &main, const QString &command, const QString &name)
{
    main.findChild<QAction *>(command)->trigger();
    return main.findChild<Window *>(name);
}

/// The write history of a made-up log (never the user's own): three writes and a line cut short.
bool saveWriteHistory(const QString &path, const QString &logPath, QWidget *parent)
{
    // These three channels are the starting radio that the logged writes change.
    RadioSet radio;
    radio.squelch = 5;
    radio.channels[0] = {Frequency::fromUnits(14'550'000), Frequency::fromUnits(14'550'000), false};
    radio.channels[1] = {Frequency::fromUnits(14'552'500), Frequency::fromUnits(14'552'500), false};
    radio.channels[2] = {Frequency::fromUnits(43'850'000), Frequency::fromUnits(43'090'000), true};
    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly))
        return false;
    WriteLogEntry entry;
    entry.program = QStringLiteral("qz300");
    entry.port = QStringLiteral("COM2");
    entry.device = QStringLiteral("/dev/ttyUSB0");
    const QDateTime start(QDate(2025, 3, 8), QTime(9, 30));
    // A single entry is reused for every line: each call sets the time, outcome and before and
    // after sets, then appends one line with a newline.
    const auto add = [&](int minutes, WriteLogEntry::Outcome outcome, const RadioSet &before, const std::optional<RadioSet> &after) {
        entry.time = start.addSecs(minutes * 60);
        entry.outcome = outcome;
        entry.before = before;
        entry.after = after;
        log.write(WriteLog::lineOf(entry) + '\n');
    };
    RadioSet changed = radio;
    changed.channels[3] = {Frequency::fromUnits(15'002'500), Frequency::fromUnits(15'002'500), false};
    // The log holds a verified write that adds channel 4, a cancelled one with no after set, and a
    // verified one that lowers the squelch to 3 and sets shift on channel 2.
    add(0, WriteLogEntry::Outcome::Verified, radio, changed);
    RadioSet again = changed;
    again.squelch = 3;
    again.channels[1].shift = true;
    add(42, WriteLogEntry::Outcome::Cancelled, changed, std::nullopt);
    add(45, WriteLogEntry::Outcome::Verified, changed, again);
    log.write("{\"time\":\"2025-03-08T11:02:17+01:00\",\"program\":\"qz300-cli\",\"port\":\"COM1\",\"dev\n");
    log.close();
    auto *history = new WriteHistoryDialog(logPath, parent);
    // Loading is awaited for at most two seconds (200 × 10 ms); the picture is taken even if
    // loading has not finished.
    for (int i = 0; i < 200 && !history->isLoaded(); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    history->selectRow(1);
    return save(history, path);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Fonts::installSubstitutes();
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // The pictures of one language; the user's kept choice plays no part.
    auto language = Translations::Language::Chinese;
    // --lang must come first; without it, the first argument is taken as the output directory.
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("--lang")) {
        const auto chosen = LanguageChoice::fromCode(arguments.at(1));
        if (!chosen) {
            QTextStream(stderr) << "qz300-screenshots: --lang takes zh or en\n";
            // A bad language code exits with 2, and other failures exit with 1.
            return 2;
        }
        language = *chosen;
        arguments = arguments.mid(2);
    }
    Translations::installProgramTexts(language);
    Translations::installQtTexts(language);
    // Without an argument, pictures go to docs relative to the working directory, which is created
    // when missing.
    const QDir out(arguments.isEmpty() ? QStringLiteral("docs") : arguments.first());
    if (!out.exists() && !QDir().mkpath(out.path()))
        return 1;
    // Messages go to stderr rather than boxes, so no modal box can hold up the run.
    Messages::setHandler([](QWidget *, const Messages::Message &message) {
        QTextStream(stderr) << message.title << ": " << message.text << '\n';
    });

    // COM1, COM2 and COM5 free, COM3 held by another program, the others without a device.
    PseudoTerminal com1, com2, com3, com5;
    // A port's position in the list is its number, so the empty fourth entry is COM4 with no
    // device behind it.
    const PortTable ports({com1.devicePath(), com2.devicePath(), com3.devicePath(), QString(), com5.devicePath()});
    QTemporaryDir dir;
    // The database is created in a temporary directory, which is removed when the program exits.
    const auto main = Startup::run(dir.filePath(QStringLiteral("qz3300E.mdb")), ports);
    if (!main)
        return 1;
    // The link is closed before the other QSerialPort takes COM3, so that port appears held by
    // another program; then the link opens COM2.
    main->serialLink().close();
    QSerialPort otherProgram(com3.devicePath());
    otherProgram.open(QIODevice::ReadWrite);
    main->serialLink().setPortNumber(2);
    main->serialLink().open();

    // A few channels so that the grid shows what it is for.
    const char *frequencies[][2] = {{"145.50000", "145.50000"}, {"145.52500", "145.52500"}, {"438.50000", "430.90000"},
                                    {"150.02500", "150.02500"}};
    ChannelTable &table = main->channelTable();
    table.moveFirst();
    // Fields 1 to 3 of the first four rows are filled, then the table goes back to the first row
    // for the picture.
    for (const auto &pair : frequencies) {
        table.setField(1, QString::fromLatin1(pair[0]));
        table.setField(2, QString::fromLatin1(pair[1]));
        table.setField(3, QStringLiteral("off"));
        table.moveNext();
    }
    table.moveFirst();
    main->setStatusText(QCoreApplication::translate("MainWindow", "对讲机就绪..."));

    bool ok = save(main.get(), out.filePath(QStringLiteral("main-window.png")));
    if (auto *dialog = openFrom<PortDialog>(*main, DesignNames::Main::portCommand(), DesignNames::PortChoice::window()))
        ok = save(dialog, out.filePath(QStringLiteral("port-dialog.png"))) && ok;
    else
        ok = false;
    if (auto *about = openFrom<AboutBox>(*main, DesignNames::Main::aboutCommand(), DesignNames::About::window()))
        ok = save(about, out.filePath(QStringLiteral("about.png"))) && ok;
    else
        ok = false;
    if (auto *instructions = openFrom<InstructionsWindow>(*main, DesignNames::Main::instructionsCommand(),
                                                         DesignNames::Instructions::window()))
        ok = save(instructions, out.filePath(QStringLiteral("instructions.png"))) && ok;
    else
        ok = false;
    ok = saveWriteHistory(out.filePath(QStringLiteral("write-history.png")), dir.filePath(QStringLiteral("write-log.jsonl")), main.get()) && ok;
    main->close();
    // Any failed or missing picture makes the exit code 1.
    return ok ? 0 : 1;
}
