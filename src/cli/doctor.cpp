/*
 * Runs the doctor command: it turns the given port names into check targets, runs a
 * ConnectionCheck over all of them side by side inside a local event loop, and prints each port's
 * steps either as text lines or as one compact JSON object per port. The report keeps the order of
 * the ports even though their checks end in any order. The current port's lines go out at once,
 * and the lines of later ports wait until every port before them has ended. Afterwards it prints a
 * summary in text mode and saves the line trace if one was asked for. The exit code comes from the
 * results, a failed trace save or a report that did not reach standard output.
 */
#include "cli/doctor.h"

#include "cli/commandline.h"
#include "cli/stopsignals.h"
#include "core/files/outputtarget.h"
#include "core/radio/checkwording.h"
#include "core/radio/connectioncheck.h"
#include "core/serial/linetrace.h"
#include "core/serial/porttable.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cstdio>

namespace Doctor {

namespace {

using Language = PortAccess::Language;

/// The report goes to standard output line by line; the first line it could not take is kept, so
/// that a report that did not reach its reader is an error.
QString reportProblem;

// Only the first failed write is kept, because the check goes on regardless, and run() turns a
// kept problem into ExitCode::Failed after everything else is done.
void printLine(const QString &text)
{
    const QString problem = OutputTarget::writeStandardOutput((text + u'\n').toLocal8Bit());
    if (reportProblem.isEmpty())
        reportProblem = problem;
}

// Writes to standard error in the local 8-bit encoding with the program's prefix; unlike the
// report, a failure here is not tracked.
void error(const QString &text)
{
    std::fputs(QStringLiteral("qz300-cli: %1\n").arg(text).toLocal8Bit().constData(), stderr);
}

QString stepLine(const CheckStep &step)
{
    const QString verdict = QStringLiteral("[%1]").arg(CheckWording::verdictKey(step.verdict));
    // A field width of -10 left-aligns the bracketed verdict and pads it with spaces on the right,
    // so a 4-character verdict gets 6 spaces after it and the step texts line up in one column.
    QString text = QStringLiteral("  %1 %2").arg(verdict, -10).arg(CheckWording::line(step, Language::English));
    const QString remedy = CheckWording::remedy(step, Language::English);
    if (!remedy.isEmpty())
        text += QStringLiteral("; what to do: %1").arg(remedy);
    return text;
}

// The keys step, verdict, finding and text are always present, and remedy only when the wording
// has one; the extra fields depend on the step's kind.
QJsonObject stepObject(const CheckStep &step)
{
    QJsonObject object{
        {QStringLiteral("step"), CheckWording::stepName(step.kind, Language::English)},
        {QStringLiteral("verdict"), CheckWording::verdictKey(step.verdict)},
        {QStringLiteral("finding"), CheckWording::findingKey(step.finding)},
        {QStringLiteral("text"), CheckWording::finding(step, Language::English)},
    };
    const QString remedy = CheckWording::remedy(step, Language::English);
    if (!remedy.isEmpty())
        object.insert(QStringLiteral("remedy"), remedy);
    switch (step.kind) {
    case CheckStep::Kind::Device:
        // Device details appear only when the device step passed, and empty driver, by-id or
        // adapter fields are left out rather than written as empty strings.
        if (step.verdict == CheckStep::Verdict::Passed) {
            object.insert(QStringLiteral("node"), step.device.node);
            if (!step.device.driver.isEmpty())
                object.insert(QStringLiteral("driver"), step.device.driver);
            if (!step.device.byIdName.isEmpty())
                object.insert(QStringLiteral("byId"), step.device.byIdName);
            if (!step.device.usb.isEmpty())
                object.insert(QStringLiteral("adapter"), step.device.usb.summary());
        }
        break;
    case CheckStep::Kind::OtherPrograms:
        if (step.holders.lock) {
            object.insert(QStringLiteral("lockFile"), step.holders.lock->path);
            object.insert(QStringLiteral("lockPid"), step.holders.lock->pid);
            // lockForm is "qt" only for the Qt lock form; every other form is reported as "uucp".
            object.insert(QStringLiteral("lockForm"), step.holders.lock->form == PortHolders::Lock::Form::Qt ? QStringLiteral("qt") : QStringLiteral("uucp"));
        }
        break;
    case CheckStep::Kind::Readiness:
        // A step that did not run carries no number, so readers can tell a skipped step from a
        // zero time.
        if (step.verdict != CheckStep::Verdict::NotRun)
            object.insert(QStringLiteral("ms"), qRound(step.ms));
        break;
    case CheckStep::Kind::Reading:
        if (step.verdict != CheckStep::Verdict::NotRun) {
            object.insert(QStringLiteral("characters"), step.answer.characters);
            object.insert(QStringLiteral("completeChannels"), step.answer.completeFrames);
            object.insert(QStringLiteral("answerDelayMs"), qRound(step.answer.answerDelayMs));
            // Rounded to two decimals: 1.234 becomes 123.4, qRound gives 123, and 123 / 100.0
            // gives 1.23.
            object.insert(QStringLiteral("msPerCharacter"), qRound(step.answer.msPerCharacter * 100) / 100.0);
        }
        break;
    default:
        break;
    }
    return object;
}

QJsonObject portObject(const PortCheck &port)
{
    QJsonArray steps;
    for (const CheckStep &step : port.steps)
        steps.append(stepObject(step));
    return QJsonObject{
        {QStringLiteral("port"), port.name},
        {QStringLiteral("device"), port.devicePath},
        {QStringLiteral("good"), port.isGood()},
        {QStringLiteral("steps"), steps},
    };
}

} // namespace

// Returns the error text from OutputTarget::write, or an empty string when the UTF-8 trace text
// was written.
QString saveTrace(const QString &path, const LineTrace &trace)
{
    return OutputTarget::write(path, trace.text().toUtf8());
}

// Returns Usage for an unknown COM name before any port is touched; otherwise it returns Failed or
// Success depending on the check.
int run(const CommandLine &line)
{
    // Anchored and case-insensitive: "com3" matches, while "COM3a" and "/dev/ttyUSB0" do not.
    static const QRegularExpression comName(QStringLiteral("^COM\\d+$"), QRegularExpression::CaseInsensitiveOption);
    const PortTable table = PortTable::fromEnvironment();
    QList<ConnectionCheck::Target> targets;
    for (const QString &name : line.ports) {
        if (!comName.match(name.trimmed()).hasMatch()) {
            // A name not in COM form is used as the device path as the user typed it, and also as
            // its shown name.
            targets.append({name, name});
            continue;
        }
        const int number = table.portNumberOf(name);
        // A COM name the port table cannot map gives number 0, and the whole command stops as a
        // usage error.
        if (number == 0) {
            error(QStringLiteral("%1: no such port (COM%2 to COM%3)").arg(name).arg(PortTable::FirstPort).arg(PortTable::LastPort));
            std::fputs("Try qz300-cli --help.\n", stderr);
            return ExitCode::Usage;
        }
        // The shown name is trimmed and upper-cased, so " com3" is reported as "COM3".
        targets.append({name.trimmed().toUpper(), table.devicePath(number)});
    }
    // With no ports given, every target the table offers is checked.
    if (line.ports.isEmpty())
        targets = ConnectionCheck::targetsOf(table);

    ConnectionCheck check;
    check.setReadyTimeout(line.readyTimeoutMs);
    // Every port at once, as read and write do; the report keeps the ports' order: the first port
    // not done yet is printed as its steps end, the ports after it when their turn comes.
    check.setSideBySide(true);
    QEventLoop loop;
    // held collects the lines of ports that are not yet the shown one; ended marks the ports whose
    // checks are finished.
    QList<QStringList> held(targets.size());
    QList<bool> ended(targets.size(), false);
    qsizetype shown = 0; // the port whose lines go out as they come
    const auto say = [&](int index, const QString &text) {
        if (index == shown)
            printLine(text);
        else
            held[index] << text;
    };
    // Text mode starts each port with "name  device", or "-" when the target has no device path.
    QObject::connect(&check, &ConnectionCheck::portStarted, &loop, [&](int index) {
        if (!line.json)
            say(index, QStringLiteral("%1  %2").arg(targets.at(index).name, targets.at(index).devicePath.isEmpty() ? QStringLiteral("-") : targets.at(index).devicePath));
    });
    QObject::connect(&check, &ConnectionCheck::stepDone, &loop, [&](int index, const CheckStep &step) {
        if (!line.json)
            say(index, stepLine(step));
    });
    QObject::connect(&check, &ConnectionCheck::portFinished, &loop, [&](int index) {
        // In JSON mode nothing is printed until the port ends, and then its whole result goes out
        // as one compact line.
        if (line.json)
            say(index, QString::fromUtf8(QJsonDocument(portObject(check.results().at(index))).toJson(QJsonDocument::Compact)));
        ended[index] = true;
        // The loop moves past every ended port and flushes the held lines of each next one. Take
        // three ports where port 2 ends first: its lines are held. When port 0 ends, shown becomes
        // 1, port 1's held lines are printed, and the loop stops because port 1 is still running.
        // When port 1 ends, shown becomes 2, port 2's lines are flushed, and since port 2 has
        // ended, shown becomes 3.
        while (shown < targets.size() && ended.at(shown)) {
            ++shown;
            // The bounds test keeps held from being indexed past the last port once every port has
            // ended.
            if (shown < targets.size()) {
                for (const QString &text : std::as_const(held[shown]))
                    printLine(text);
                held[shown].clear();
            }
        }
    });
    QObject::connect(&check, &ConnectionCheck::finished, &loop, &QEventLoop::quit);
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &check, &ConnectionCheck::stop);
    check.start(targets);
    // The loop is entered only if the check is still running after start, so a check that ended at
    // once does not leave the program waiting.
    if (check.isRunning())
        loop.exec();

    const QList<PortCheck> results = check.results();
    if (!line.json)
        printLine(CheckWording::summary(results, Language::English));
    // An empty result list counts as failure, so checking no port at all never exits with Success.
    bool good = !results.isEmpty();
    for (const PortCheck &port : results)
        good = good && port.isGood();
    if (!line.trace.isEmpty()) {
        const QString problem = saveTrace(line.trace, *check.trace());
        if (!problem.isEmpty()) {
            error(problem);
            return ExitCode::Failed;
        }
    }
    // Checked last, so a report that did not reach standard output fails the command even when
    // every port was good.
    if (!reportProblem.isEmpty()) {
        error(reportProblem);
        return ExitCode::Failed;
    }
    return good ? ExitCode::Success : ExitCode::Failed;
}

} // namespace Doctor
