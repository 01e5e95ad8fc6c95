/*
 * Runs a connection check over serial ports in a non-modal window, listing each port and its steps
 * as the check reports them, then a summary. When the main link is open on a numbered port, the
 * dialog borrows it. It stops the readiness poll and closes the link so that the check can open
 * that port itself. giveLinkBack reopens the link and restarts the poll when the check finishes,
 * the dialog is done, or it is destroyed. linkHeld announces the borrowing, and the saved report
 * combines system details, the results and both traces.
 */
#include "window/radio/connectioncheckdialog.h"

#include "core/files/outputtarget.h"
#include "core/radio/checkreport.h"
#include "core/radio/checkwording.h"
#include "core/radio/readinesspoll.h"
#include "core/serial/linetrace.h"
#include "core/serial/seriallink.h"
#include "window/files/filedialogs.h"
#include "window/ui/messagebox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr auto Language = PortAccess::Language::Chinese; // the window's: the catalogue turns it

} // namespace

ConnectionCheckDialog::ConnectionCheckDialog(SerialLink &link, ReadinessPoll &poll, std::shared_ptr<const LineTrace> transferTrace,
                                             std::function<bool()> linkBusy, QWidget *parent)
    : QDialog(parent)
    , m_link(link)
    , m_poll(poll)
    , m_transferTrace(std::move(transferTrace))
    , m_linkBusy(std::move(linkBusy))
    , m_check(new ConnectionCheck(this))
{
    setObjectName(QStringLiteral("connectionCheckDialog"));
    setWindowTitle(tr("连接检查"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("checkSteps"));
    m_list->setWordWrap(true);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("checkSummary"));
    m_summary->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(this);
    m_again = buttons->addButton(tr("重新检查(&R)"), QDialogButtonBox::ActionRole);
    m_again->setObjectName(QStringLiteral("checkAgainButton"));
    m_save = buttons->addButton(tr("保存报告…(&S)"), QDialogButtonBox::ActionRole);
    m_save->setObjectName(QStringLiteral("saveReportButton"));
    QPushButton *close = buttons->addButton(tr("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_summary);
    layout->addWidget(buttons);
    resize(640, 420);

    connect(m_again, &QPushButton::clicked, this, &ConnectionCheckDialog::startCheck);
    connect(m_save, &QPushButton::clicked, this, &ConnectionCheckDialog::saveReport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_check, &ConnectionCheck::portStarted, this, &ConnectionCheckDialog::portStarted);
    connect(m_check, &ConnectionCheck::stepDone, this, &ConnectionCheckDialog::stepDone);
    connect(m_check, &ConnectionCheck::finished, this, &ConnectionCheckDialog::checkFinished);
}

ConnectionCheckDialog::~ConnectionCheckDialog()
{
    // A check cut short closes its port with it; the window gets its own back.
    delete m_check;
    m_check = nullptr;
    // Passing false means a dialog that is being destroyed sends no linkHeld signal.
    giveLinkBack(false);
}

void ConnectionCheckDialog::done(int result)
{
    // A running check is deleted so that it lets go of the borrowed port before giveLinkBack
    // reopens the link. A finished check is kept.
    if (isChecking()) {
        delete m_check;
        m_check = nullptr;
    }
    giveLinkBack(true);
    QDialog::done(result);
}

bool ConnectionCheckDialog::isChecking() const
{
    return m_check && m_check->isRunning();
}

void ConnectionCheckDialog::startCheck()
{
    // Does nothing while a check runs or once the check was deleted, so a second click cannot
    // start a second run.
    if (!m_check || isChecking())
        return;
    // The transfer owns the link, so the check is refused and the buttons are left as they were.
    if (m_linkBusy && m_linkBusy()) {
        m_summary->setText(tr("正在传输，传输结束后才能检查。"));
        return;
    }
    m_list->clear();
    m_again->setEnabled(false);
    m_save->setEnabled(false);
    m_summary->setText(tr("正在检查…"));
    const int port = m_link.portNumber();
    // Without an open link on a numbered port, every port the link lists is checked.
    if (m_link.isOpen() && port > 0) {
        // The port in use: the check opens it itself, as the command line would.
        m_targets = {ConnectionCheck::Target{QStringLiteral("COM%1").arg(port), m_link.devicePath()}};
        // The number is kept so giveLinkBack can set it back on the link. For example, port 3 is
        // checked as COM3 and restored as port 3.
        m_lentPort = port;
        m_holdingLink = true;
        emit linkHeld(true);
        // The poll stops before the link closes, so it does not ask the radio over a closed port.
        m_poll.stop();
        m_link.close();
    } else {
        m_targets = ConnectionCheck::targetsOf(m_link.ports());
    }
    // The trace starts empty on each run, so a saved report holds only the latest check's traffic.
    m_check->trace()->restart();
    m_check->start(m_targets);
}

void ConnectionCheckDialog::portStarted(int index)
{
    // index points into m_targets, the same list handed to start.
    const ConnectionCheck::Target &target = m_targets.at(index);
    auto *item = new QListWidgetItem(QStringLiteral("%1  %2").arg(target.name, target.devicePath), m_list);
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
}

void ConnectionCheckDialog::stepDone(int, const CheckStep &step)
{
    // Any verdict other than Passed or Problem is marked with a dash.
    const QString mark = step.verdict == CheckStep::Verdict::Passed ? QStringLiteral("✓")
        : step.verdict == CheckStep::Verdict::Problem               ? QStringLiteral("✗")
                                                                    : QStringLiteral("–");
    QString text = QStringLiteral("%1 %2").arg(mark, CheckWording::line(step, Language));
    const QString remedy = CheckWording::remedy(step, Language);
    if (!remedy.isEmpty())
        text += u'\n' + tr("处理：%1").arg(remedy);
    auto *item = new QListWidgetItem(text, m_list);
    if (step.verdict == CheckStep::Verdict::Problem)
        item->setForeground(Qt::red);
    else if (step.verdict == CheckStep::Verdict::NotRun)
        item->setForeground(Qt::gray);
    // Keeps the newest step in view as the list grows.
    m_list->scrollToItem(item);
}

void ConnectionCheckDialog::checkFinished()
{
    // The main link has its port again while the summary is read.
    giveLinkBack(true);
    m_summary->setText(CheckWording::summary(m_check->results(), Language));
    m_again->setEnabled(true);
    m_save->setEnabled(true);
}

void ConnectionCheckDialog::giveLinkBack(bool tell)
{
    if (!m_holdingLink)
        return;
    // Cleared first, so a later call from done or the destructor does nothing.
    m_holdingLink = false;
    m_link.setPortNumber(m_lentPort);
    // As after a transfer: the poll asks the radio again. A port that does not open again is as
    // a lost one: the port dialog picks another.
    m_link.open();
    m_poll.start();
    if (tell)
        emit linkHeld(false);
}

QString ConnectionCheckDialog::reportText() const
{
    // With no check object, the report has system details but no results.
    CheckReport::Content content = CheckReport::ofThisSystem(m_link.ports(), m_check ? m_check->results() : QList<PortCheck>());
    if (m_check && !m_check->trace()->isEmpty())
        content.checkTrace = m_check->trace()->text(Language);
    if (m_transferTrace && !m_transferTrace->isEmpty())
        content.transferTrace = m_transferTrace->text(Language);
    return CheckReport::text(content, Language);
}

void ConnectionCheckDialog::saveReport()
{
    FileDialogs::Request request;
    request.mode = FileDialogs::Mode::Save;
    request.filter = tr("文本文件 (*.txt)");
    request.initialName = QStringLiteral("qz300-check.txt");
    request.suffixFromFilter = true;
    const FileDialogs::Answer answer = FileDialogs::ask(this, request);
    // An empty name means the dialog was cancelled, and nothing is written.
    if (answer.fileName.isEmpty())
        return;
    const QString problem = OutputTarget::write(answer.fileName, reportText().toUtf8());
    if (!problem.isEmpty())
        Messages::show(this, tr("错误警告"), tr("报告无法保存：%1").arg(problem), Messages::Icon::Critical);
}
