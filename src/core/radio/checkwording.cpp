/*
 * Turns the results of a connection check into report text, in English or, through
 * QCoreApplication::translate in the "CheckWording" context, in Chinese. Each step is worded from
 * its Finding and the fields that finding fills: device facts, port holders, timings or the
 * analysed read answer. A remedy is added only for steps judged a Problem. The full report prints
 * each port's steps with a mark, a numbered line and any remedy, then ends with a summary that
 * counts good ports and names each bad port's first problem. Separate language-free keys for
 * findings and verdicts serve machine-readable output.
 */
#include "core/radio/checkwording.h"

#include "core/channels/channelset.h"
#include "core/serial/portdetails.h"

#include <QCoreApplication>
#include <QStringList>

#include <iterator>

namespace CheckWording {

namespace {

using Finding = CheckStep::Finding;

// Fixed-point text with exactly `decimals` places, e.g. number(8.333, 1) gives "8.3" and
// number(42.6, 0) gives "43".
QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

/// "process 1234 (minicom)", "进程 1234（minicom）".
QString process(qint64 pid, const QString &program, Language language)
{
    // English is built from literals and every other language goes through translate; an empty
    // program name drops the parenthesis, so pid 1234 with no name reads "process 1234".
    if (language == Language::English)
        return program.isEmpty() ? QStringLiteral("process %1").arg(pid) : QStringLiteral("process %1 (%2)").arg(pid).arg(program);
    return program.isEmpty() ? QCoreApplication::translate("CheckWording", "进程 %1").arg(pid)
                             : QCoreApplication::translate("CheckWording", "进程 %1（%2）").arg(pid).arg(program);
}

// Builds one line about the device, starting with node and kind, then adding the USB summary, the
// driver and a name-to-node arrow only when each is known.
QString deviceFound(const DeviceFacts &facts, Language language)
{
    const bool en = language == Language::English;
    QString kind;
    switch (facts.kind) {
    case DeviceFacts::Kind::UsbAdapter:
        kind = en ? QStringLiteral("USB serial adapter") : QCoreApplication::translate("CheckWording", "USB 串口适配器");
        break;
    case DeviceFacts::Kind::OnBoard:
        kind = en ? QStringLiteral("on-board serial port") : QCoreApplication::translate("CheckWording", "主板串口");
        break;
    case DeviceFacts::Kind::PseudoTerminal:
        kind = en ? QStringLiteral("pseudo-terminal (a program plays the far end)") : QCoreApplication::translate("CheckWording", "伪终端（另一端是一个程序）");
        break;
    case DeviceFacts::Kind::Other:
        kind = en ? QStringLiteral("serial device") : QCoreApplication::translate("CheckWording", "串行设备");
        break;
    }
    // The node and kind part is always present, so the join below never gives an empty string.
    QStringList parts{QStringLiteral("%1 %2").arg(facts.node, kind)};
    if (!facts.usb.isEmpty())
        parts << facts.usb.summary();
    if (!facts.driver.isEmpty())
        parts << (en ? QStringLiteral("driver %1") : QCoreApplication::translate("CheckWording", "驱动 %1")).arg(facts.driver);
    // A by-id name is preferred for the arrow; otherwise the path is shown only when it differs
    // from the node, so a port named by its node adds no arrow.
    if (!facts.byIdName.isEmpty())
        parts << QStringLiteral("%1 → %2").arg(facts.byIdName, facts.node);
    else if (facts.path != facts.node)
        parts << QStringLiteral("%1 → %2").arg(facts.path, facts.node);
    // The separator is translated too, so Chinese text uses a full-width semicolon.
    return parts.join(en ? QStringLiteral("; ") : QCoreApplication::translate("CheckWording", "；"));
}

// Every form other than Qt is worded as the UUCP form.
QString lockForm(PortHolders::Lock::Form form, Language language)
{
    if (form == PortHolders::Lock::Form::Qt)
        return language == Language::English ? QStringLiteral("Qt's form") : QCoreApplication::translate("CheckWording", "Qt 格式");
    return language == Language::English ? QStringLiteral("UUCP form") : QCoreApplication::translate("CheckWording", "UUCP 格式");
}

// Each holder is worded with process() and the list is joined with ", " in English or "、"
// otherwise.
QString holders(const QList<PortHolders::Holder> &list, Language language)
{
    QStringList named;
    for (const PortHolders::Holder &holder : list)
        named << process(holder.pid, holder.program, language);
    return named.join(language == Language::English ? QStringLiteral(", ") : QCoreApplication::translate("CheckWording", "、"));
}

// Prefers the explanation SerialLink::explain gives for the fault, device node and open facts.
// When that is empty, or the fault is Other, it falls back to the link's own error text, and to
// the generic description of the fault if that text is empty too.
QString openFailure(const CheckStep &step, Language language)
{
    const QString why = SerialLink::explain(step.openFault, step.device.node, step.openFacts, language);
    if (!why.isEmpty() && step.openFault != SerialLink::OpenFault::Other)
        return why;
    return step.openError.isEmpty() ? SerialLink::describe(step.openFault) : step.openError;
}

} // namespace

// The empty string at the end is reached only for a value outside the listed kinds.
QString stepName(CheckStep::Kind kind, Language language)
{
    const bool en = language == Language::English;
    switch (kind) {
    case CheckStep::Kind::Device:
        return en ? QStringLiteral("device") : QCoreApplication::translate("CheckWording", "设备");
    case CheckStep::Kind::Access:
        return en ? QStringLiteral("access") : QCoreApplication::translate("CheckWording", "访问权限");
    case CheckStep::Kind::OtherPrograms:
        return en ? QStringLiteral("other programs") : QCoreApplication::translate("CheckWording", "其他程序");
    case CheckStep::Kind::Opening:
        return en ? QStringLiteral("opening") : QCoreApplication::translate("CheckWording", "打开端口");
    case CheckStep::Kind::Readiness:
        return en ? QStringLiteral("radio ready") : QCoreApplication::translate("CheckWording", "对讲机就绪");
    case CheckStep::Kind::Reading:
        return en ? QStringLiteral("read") : QCoreApplication::translate("CheckWording", "读信道");
    }
    return QString();
}

// Each Finding reads only the fields that go with it: the device path, node or group, the holders,
// step.ms, step.characters or step.answer. A step must carry those fields for its finding to read
// right.
QString finding(const CheckStep &step, Language language)
{
    const bool en = language == Language::English;
    const DeviceFacts &device = step.device;
    switch (step.finding) {
    case Finding::NotRun:
        return en ? QStringLiteral("not run") : QCoreApplication::translate("CheckWording", "未进行");
    case Finding::DeviceFound:
        return deviceFound(device, language);
    case Finding::NoDevice:
        return en ? QStringLiteral("no device for this port") : QCoreApplication::translate("CheckWording", "此端口没有设备");
    case Finding::DeviceMissing:
        return (en ? QStringLiteral("%1 does not exist") : QCoreApplication::translate("CheckWording", "%1 不存在")).arg(device.path);
    case Finding::LinkToNowhere:
        return (en ? QStringLiteral("%1 leads to %2, which does not exist") : QCoreApplication::translate("CheckWording", "%1 指向不存在的 %2"))
            .arg(device.path, device.node);
    case Finding::NotADevice:
        return (en ? QStringLiteral("%1 is not a serial device") : QCoreApplication::translate("CheckWording", "%1 不是串行设备")).arg(device.node);
    case Finding::MayOpen:
        return en ? QStringLiteral("this user may read and write it") : QCoreApplication::translate("CheckWording", "当前用户可以读写");
    case Finding::NotInGroup:
        return (en ? QStringLiteral("this user may not open it (group %1)") : QCoreApplication::translate("CheckWording", "当前用户无权打开（%1 组）"))
            .arg(device.group);
    case Finding::GroupNotActiveYet:
        return (en ? QStringLiteral("this user is in group %1, but this login began before joining it")
                   : QCoreApplication::translate("CheckWording", "当前用户属于 %1 组，但本次登录早于加入该组"))
            .arg(device.group);
    case Finding::NoOtherProgram:
        return en ? QStringLiteral("no other program holds it") : QCoreApplication::translate("CheckWording", "没有其他程序占用");
    case Finding::StaleLock: {
        // StaleLock and LockedByProcess dereference holders.lock, so a step with either finding
        // must carry a lock.
        const PortHolders::Lock &lock = *step.holders.lock;
        // The two-argument arg fills %1 and %2 and the next fills %3. The Chinese text puts %3
        // first and still gets the pid there.
        return (en ? QStringLiteral("only lock file %1 (%2) of process %3, which has ended")
                   : QCoreApplication::translate("CheckWording", "只有已结束的进程 %3 留下的锁文件 %1（%2）"))
            .arg(lock.path, lockForm(lock.form, language))
            .arg(lock.pid);
    }
    case Finding::LockedByProcess: {
        const PortHolders::Lock &lock = *step.holders.lock;
        return (en ? QStringLiteral("held by %1: lock file %2 (%3)") : QCoreApplication::translate("CheckWording", "被%1占用：锁文件 %2（%3）"))
            .arg(process(lock.pid, lock.program, language), lock.path, lockForm(lock.form, language));
    }
    case Finding::OpenElsewhere:
        return (en ? QStringLiteral("open in %1") : QCoreApplication::translate("CheckWording", "已被%1打开")).arg(holders(step.holders.openBy, language));
    case Finding::Opened:
        // Baud rate and framing are fixed in the text, not read from the step.
        return en ? QStringLiteral("opened at 1200 baud 8N1") : QCoreApplication::translate("CheckWording", "已按 1200 波特 8N1 打开");
    case Finding::OpenFailed:
        return (en ? QStringLiteral("does not open: %1") : QCoreApplication::translate("CheckWording", "无法打开：%1")).arg(openFailure(step, language));
    case Finding::RadioReady:
        return (en ? QStringLiteral("\"C\" sent, \"C\" back after %1 ms") : QCoreApplication::translate("CheckWording", "发出“C”，%1 毫秒后收到“C”"))
            .arg(number(step.ms, 0));
    case Finding::NoAnswer:
        // The limit is shown in seconds with up to three significant digits, e.g. 5000 ms gives
        // "5" and 2500 ms gives "2.5".
        return (en ? QStringLiteral("\"C\" sent, nothing back within %1 s") : QCoreApplication::translate("CheckWording", "发出“C”，%1 秒内没有应答"))
            .arg(QString::number(step.ms / 1000.0, 'g', 3));
    case Finding::OtherCharacters:
        return (en ? QStringLiteral("\"C\" sent, %1 characters back but no \"C\"")
                   : QCoreApplication::translate("CheckWording", "发出“C”，收到 %1 个字符，但没有“C”"))
            .arg(step.characters);
    case Finding::ReadWell:
        // The 8.3 reference comes from 8N1 framing: ten bits a character at 1200 baud is 10/1200
        // s, about 8.3 ms.
        return (en ? QStringLiteral("16 channels read; first character after %1 ms, then %2 ms a character (1200 baud: 8.3)")
                   : QCoreApplication::translate("CheckWording", "读出 16 个信道；%1 毫秒后收到第一个字符，之后每个字符 %2 毫秒（1200 波特为 8.3）"))
            .arg(number(step.answer.answerDelayMs, 0), number(step.answer.msPerCharacter, 1));
    case Finding::ReadSilent:
        return (en ? QStringLiteral("no answer to the read command \"5\" within %1 s")
                   : QCoreApplication::translate("CheckWording", "读命令“5”发出后 %1 秒内没有应答"))
            .arg(ConnectionCheck::SilenceLimitMs / 1000);
    case Finding::EchoOnly:
        return en ? QStringLiteral("only the command \"5\" came back: no radio behind an echoing adapter")
                  : QCoreApplication::translate("CheckWording", "只收回了刚发出的命令“5”：回显的适配器后面没有对讲机应答");
    case Finding::EchoThenAnswer:
        return (en ? QStringLiteral("the answer begins with the command \"5\" just sent: the cable echoes (%1 characters followed)")
                   : QCoreApplication::translate("CheckWording", "应答以刚发出的命令“5”开头：电缆有回显（其后收到 %1 个字符）"))
            .arg(step.answer.characters);
    case Finding::Stopped:
        return (en ? QStringLiteral("the answer stopped after %1 of 16 channels (%2 of %3 characters)")
                   : QCoreApplication::translate("CheckWording", "应答在 %1/16 个信道后中断（收到 %2/%3 个字符）"))
            .arg(step.answer.completeFrames)
            .arg(step.answer.characters)
            .arg(ReadAnswer::AnswerLength);
    case Finding::Noise:
        // A frame number past ChannelCount means the answer ran longer than all channels, so the
        // text counts characters instead of naming a channel.
        if (step.answer.frame > ChannelCount)
            return (en ? QStringLiteral("noise: %1 characters, more than 16 channels hold")
                       : QCoreApplication::translate("CheckWording", "杂波：收到 %1 个字符，多于 16 个信道的长度"))
                .arg(step.answer.characters);
        return (en ? QStringLiteral("noise: characters that are not digits in channel %1")
                   : QCoreApplication::translate("CheckWording", "杂波：第 %1 信道中有不是数字的字符"))
            .arg(step.answer.frame);
    case Finding::NotAChannel:
        return (en ? QStringLiteral("16 frames of digits, but channel %1 is no channel")
                   : QCoreApplication::translate("CheckWording", "收到 16 帧数字，但第 %1 信道不是有效信道"))
            .arg(step.answer.frame);
    case Finding::DeviceGone:
        return (en ? QStringLiteral("the device %1 went away during the check") : QCoreApplication::translate("CheckWording", "检查中设备 %1 不见了"))
            .arg(step.devicePath);
    }
    return QString();
}

// Returns an empty string for any step not judged a Problem, and for any Problem finding without
// advice of its own (the default case). text() then prints no remedy line.
QString remedy(const CheckStep &step, Language language)
{
    if (step.verdict != CheckStep::Verdict::Problem)
        return QString();
    const bool en = language == Language::English;
    switch (step.finding) {
    case Finding::NoDevice:
        return en ? QStringLiteral("plug in the programming cable, or name a port that has a device (qz300-cli ports lists them)")
                  : QCoreApplication::translate("CheckWording", "插上编程电缆，或选择有设备的端口");
    case Finding::DeviceMissing:
        return en ? QStringLiteral("plug in the programming cable; a USB adapter's name appears when it is plugged in")
                  : QCoreApplication::translate("CheckWording", "插上编程电缆；USB 适配器插上后才出现它的设备名");
    case Finding::LinkToNowhere:
        return en ? QStringLiteral("the adapter this name stands for is unplugged: plug it in again")
                  : QCoreApplication::translate("CheckWording", "这个名称所指的适配器已拔出：请重新插上");
    case Finding::NotADevice:
        return en ? QStringLiteral("name the device node, such as /dev/ttyUSB0") : QCoreApplication::translate("CheckWording", "请指定设备节点，例如 /dev/ttyUSB0");
    // Builds the minimal access facts for an existing node that may not be opened, so the advice
    // is worded the same way as for an open refused for lack of permission.
    case Finding::NotInGroup: {
        PortAccess::Facts facts;
        facts.exists = true;
        facts.mayOpen = false;
        facts.group = step.device.group;
        facts.groupGrantsAccess = step.device.groupGrantsAccess;
        return PortAccess::permissionRemedy(step.device.node, facts, language);
    }
    case Finding::GroupNotActiveYet:
        return (en ? QStringLiteral("log out and in again (or run: newgrp %1)") : QCoreApplication::translate("CheckWording", "请注销后重新登录（或运行：newgrp %1）"))
            .arg(step.device.group);
    case Finding::LockedByProcess:
        return (en ? QStringLiteral("close that program, or end it: kill %1") : QCoreApplication::translate("CheckWording", "请关闭该程序，或结束它：kill %1"))
            .arg(step.holders.lock->pid);
    case Finding::OpenElsewhere: {
        // ModemManager anywhere among the holders takes precedence over kill advice.
        for (const PortHolders::Holder &holder : step.holders.openBy) {
            if (holder.program == u"ModemManager")
                return en ? QStringLiteral("ModemManager probes serial ports: sudo systemctl stop ModemManager (or mark the adapter ignored)")
                          : QCoreApplication::translate("CheckWording", "ModemManager 会探测串口：sudo systemctl stop ModemManager（或把适配器设为忽略）");
        }
        // Otherwise every holder's pid goes into one kill command, e.g. holders 1234 and 5678 give
        // "kill 1234 5678".
        QStringList pids;
        for (const PortHolders::Holder &holder : step.holders.openBy)
            pids << QString::number(holder.pid);
        return (en ? QStringLiteral("close that program, or end it: kill %1") : QCoreApplication::translate("CheckWording", "请关闭该程序，或结束它：kill %1"))
            .arg(pids.join(u' '));
    }
    case Finding::OpenFailed:
        // Permission faults reuse the access advice. An in-use fault with a lock whose process has
        // ended gets an rm of that lock file, any other in-use fault gets close-the-program
        // advice, and every other fault gets replug advice.
        if (step.openFault == SerialLink::OpenFault::NoPermission)
            return PortAccess::permissionRemedy(step.device.node, step.openFacts, language);
        if (step.openFault == SerialLink::OpenFault::InUse && step.holders.lock && !step.holders.lock->alive)
            return (en ? QStringLiteral("remove the lock file its program left behind: rm %1")
                       : QCoreApplication::translate("CheckWording", "请删除程序留下的锁文件：rm %1"))
                .arg(step.holders.lock->path);
        if (step.openFault == SerialLink::OpenFault::InUse)
            return en ? QStringLiteral("close the program that holds the port, then check again")
                      : QCoreApplication::translate("CheckWording", "请关闭占用端口的程序，然后重新检查");
        return en ? QStringLiteral("unplug the adapter, plug it in again, and check again")
                  : QCoreApplication::translate("CheckWording", "请拔下适配器再插上，然后重新检查");
    case Finding::NoAnswer:
        return en ? QStringLiteral("switch the radio on, push the cable fully into its programming socket, and make sure this is the cable's port")
                  : QCoreApplication::translate("CheckWording", "请打开对讲机电源，把电缆插紧在编程插口上，并确认这是电缆所在的端口");
    case Finding::OtherCharacters:
        return en ? QStringLiteral("something answers that is not a QZ300 at 1200 baud: check that this is the radio's cable and the radio a QZ300")
                  : QCoreApplication::translate("CheckWording", "应答的不是 1200 波特的 QZ300：请确认这是对讲机的电缆，对讲机是 QZ300");
    case Finding::ReadSilent:
        return en ? QStringLiteral("the radio answered \"C\" but not the read: switch it off and on, and check again")
                  : QCoreApplication::translate("CheckWording", "对讲机应答了“C”却没有应答读命令：请关机再开机，然后重新检查");
    case Finding::EchoOnly:
        return en ? QStringLiteral("the \"C\" above was the echo too: switch the radio on and plug the cable into it")
                  : QCoreApplication::translate("CheckWording", "上面收到的“C”也是回显：请打开对讲机并把电缆插到对讲机上");
    case Finding::EchoThenAnswer:
        return en ? QStringLiteral("use a programming cable that does not return what it is sent")
                  : QCoreApplication::translate("CheckWording", "请换用不回显所发内容的编程电缆");
    case Finding::Stopped:
        return en ? QStringLiteral("check the plug at the radio and the battery: a loose contact or a flat battery breaks the answer off")
                  : QCoreApplication::translate("CheckWording", "请检查对讲机端的插头和电池：接触不良或电量不足会使应答中断");
    case Finding::Noise:
    case Finding::NotAChannel:
        return en ? QStringLiteral("check that the plugs sit firmly, keep the cable away from the antenna, and that no other program uses the port")
                  : QCoreApplication::translate("CheckWording", "请检查插头是否插紧，电缆远离天线，并确认没有其他程序使用此端口");
    case Finding::DeviceGone:
        return en ? QStringLiteral("plug the cable or adapter in again, then check again")
                  : QCoreApplication::translate("CheckWording", "请重新插上电缆或适配器，然后重新检查");
    default:
        break;
    }
    return QString();
}

// The printed step number is the kind plus one, since addStep gives each step the kind of its
// position: the fourth step, opening, prints as "4 opening: ...".
QString line(const CheckStep &step, Language language)
{
    const QString format = language == Language::English ? QStringLiteral("%1 %2: %3") : QCoreApplication::translate("CheckWording", "%1 %2：%3");
    return format.arg(int(step.kind) + 1).arg(stepName(step.kind, language), finding(step, language));
}

// With no ports it reports an empty port table. Otherwise it counts good ports and, for each bad
// one, gives its name, the wording of its first Problem step and that step's number.
QString summary(const QList<PortCheck> &ports, Language language)
{
    const bool en = language == Language::English;
    if (ports.isEmpty())
        return en ? QStringLiteral("no port to check: the port table names no device")
                  : QCoreApplication::translate("CheckWording", "没有可检查的端口：端口表中没有设备");
    int good = 0;
    QStringList problems;
    for (const PortCheck &port : ports) {
        if (port.isGood()) {
            ++good;
            continue;
        }
        // What went wrong, with the step it was found in: the summary says the finding itself.
        const CheckStep *problem = port.firstProblem();
        // A port that is not good but has no Problem step (cut short or not run) is worded with a
        // default-constructed step.
        const QString what = problem ? finding(*problem, language) : finding(CheckStep{}, language);
        // Without a Problem step, the step number is the count of steps recorded, e.g. a port
        // stopped after three steps reads "(step 3)".
        const int step = problem ? int(problem->kind) + 1 : int(port.steps.size());
        problems << (en ? QStringLiteral("%1: %2 (step %3)") : QCoreApplication::translate("CheckWording", "%1：%2（第 %3 步）"))
                        .arg(port.name, what)
                        .arg(step);
    }
    // No problems collected means every port passed, so the all-good wording is used.
    if (problems.isEmpty())
        return (en ? QStringLiteral("%1 of %2 ports good: a radio answered and read well")
                   : QCoreApplication::translate("CheckWording", "%1/%2 个端口正常：对讲机应答，读数正常"))
            .arg(good)
            .arg(ports.size());
    return (en ? QStringLiteral("%1 of %2 ports good; %3") : QCoreApplication::translate("CheckWording", "%1/%2 个端口正常；%3"))
        .arg(good)
        .arg(ports.size())
        .arg(problems.join(en ? QStringLiteral("; ") : QCoreApplication::translate("CheckWording", "；")));
}

// Indexes the table by the enumerator's value, so the keys must stay in the declaration order of
// Finding. The static_assert checks only the count, with DeviceGone as the last finding.
QString findingKey(CheckStep::Finding finding)
{
    static const char *const keys[] = {
        "notRun",     "deviceFound", "noDevice",  "deviceMissing", "linkToNowhere",  "notADevice",      "mayOpen",
        "notInGroup", "groupNotActiveYet", "noOtherProgram", "staleLock", "lockedByProcess", "openElsewhere", "opened",
        "openFailed", "radioReady",  "noAnswer",  "otherCharacters", "readWell",     "readSilent",      "echoOnly",
        "echoThenAnswer", "stopped", "noise",     "notAChannel", "deviceGone",
    };
    static_assert(std::size(keys) == size_t(CheckStep::Finding::DeviceGone) + 1);
    return QString::fromLatin1(keys[int(finding)]);
}

// These keys are fixed ASCII and do not depend on the language.
QString verdictKey(CheckStep::Verdict verdict)
{
    switch (verdict) {
    case CheckStep::Verdict::Passed:
        return QStringLiteral("ok");
    case CheckStep::Verdict::Problem:
        return QStringLiteral("problem");
    case CheckStep::Verdict::NotRun:
        return QStringLiteral("not run");
    }
    return QString();
}

// Writes one block per port: a header "name  device" ("-" when there is no device), then each step
// indented with its mark and line, with a further-indented remedy where there is one. The summary
// follows as the last line.
QString text(const QList<PortCheck> &ports, Language language)
{
    const QString remedyLabel = language == Language::English ? QStringLiteral("what to do: ") : QCoreApplication::translate("CheckWording", "处理：");
    QString out;
    for (const PortCheck &port : ports) {
        out += QStringLiteral("%1  %2\n").arg(port.name, port.devicePath.isEmpty() ? QStringLiteral("-") : port.devicePath);
        for (const CheckStep &step : port.steps) {
            // ✓ for Passed, ✗ for Problem, and a dash for steps not run.
            const QString mark = step.verdict == CheckStep::Verdict::Passed ? QStringLiteral("✓")
                : step.verdict == CheckStep::Verdict::Problem               ? QStringLiteral("✗")
                                                                            : QStringLiteral("–");
            out += QStringLiteral("  %1 %2\n").arg(mark, line(step, language));
            const QString what = remedy(step, language);
            if (!what.isEmpty())
                out += QStringLiteral("      %1%2\n").arg(remedyLabel, what);
        }
    }
    // The summary comes after all ports and the text ends with a newline.
    return out + summary(ports, language) + u'\n';
}

} // namespace CheckWording
