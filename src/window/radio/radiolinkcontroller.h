// The window's side of the two transfers and of the link: locks the window while a transfer
// runs, shows its progress beside the status line, tells the user how it ended, and tells when the
// port is lost and back. A write is a write session (the core's): this class answers its
// questions with boxes, keeps the table still while the frames go out and tells the outcome.
#pragma once

#include "core/files/writelog.h"
#include "core/radio/writesession.h"
#include "window/ui/elidedlabel.h"
#include "window/ui/messagebox.h"

#include <QObject>

class ChannelTable;
class CommandHost;
class PortReconnector;
class QTimer;
class ReadTransfer;
class ReadinessPoll;
class SerialLink;
class TransferProgressBar;
class WriteTransfer;

class RadioLinkController : public QObject, private WriteSession::Answers
{
    Q_OBJECT

public:
    /// The transfers run on `link` and pause `poll`; the write is paced by `writePacingTimer`, the
    /// read armed by `readArmTimer`.
    RadioLinkController(CommandHost &host, SerialLink &link, ReadinessPoll &poll, ChannelTable &table,
                        QTimer &writePacingTimer, QTimer &readArmTimer, QObject *parent = nullptr);

    /// The command 写信道.
    void writeChannels();
    /// The command 读信道.
    void readChannels();
    /// The command 与对讲机比较: reads the radio, stores nothing, and shows how it differs from the
    /// table in the words of the write's changes.
    void compareWithRadio();

    /// Whether the window may close now; during a write the user is asked first, and a write
    /// given up is stopped and reported.
    bool mayClose();

    WriteTransfer &writeTransfer() { return *m_write; }
    WriteSession &writeSession() { return *m_session; }
    ReadTransfer &readTransfer() { return *m_read; }
    PortReconnector &reconnector() { return *m_reconnect; }
    /// Readies, when the window is idle, what the first transfer would otherwise pay for: the
    /// bar's steps and the glyphs of the texts it shows.
    void prepareFirstTransfer();
    TransferProgressBar *progressBar() const { return m_progress; }
    /// How the last transfer ended, shown until the next one starts.
    QLabel *resultLabel() const { return m_result; }

signals:
    /// The user asked for the connection check from a read's failure box.
    void connectionCheckWanted();

private:
    // The write session's questions.
    bool writeWithoutAnswer() override;
    bool writeWithoutOldSet(const QString &why) override;
    bool writeWithoutBackup(const QString &why) override;
    QString keepBackup(const RadioSet &old) override;
    bool confirmChanges(const ChannelSetDiff::Result &changes) override;
    QString beforeSending() override;

    bool askWriteAnyway(const QString &why);
    /// A question of the write session: the status line says it waits for the user; returns the
    /// escape button when the port was lost meanwhile.
    int askDuringWrite(const Messages::Question &question);
    void writeStepChanged(WriteSession::Step step);
    void writeProgress(int frame, int total);
    void writeEnded();
    void tellWriteEnd();
    WriteLogEntry logTemplate() const;
    void userReadFinished();
    void userReadFailed(const QString &message);
    void comparisonRead();
    void releaseTable();
    void showProgress(int frame, int total);
    /// Tells how a transfer failed and unlocks the window; with an `action`, the box offers it
    /// beside OK and the result says whether the user chose it.
    bool showFailure(const QString &title, const QString &text, Messages::Icon icon, const QString &action = QString());
    void backToIdle();
    /// The outcome beside the bar, with "n/16" unless `frames` is negative, and the time.
    void showResult(const QString &outcome, int frames);
    bool portReady(const QString &command);
    void linkLost(int port, const QString &device);
    void linkBack();

    CommandHost &m_host;
    SerialLink &m_link;
    ReadinessPoll &m_poll;
    ChannelTable &m_table;
    PortReconnector *m_reconnect = nullptr;
    WriteTransfer *m_write = nullptr;
    ReadTransfer *m_read = nullptr;
    TransferProgressBar *m_progress = nullptr;
    ElidedLabel *m_result = nullptr;
    WriteSession *m_session = nullptr;
    int m_framesDone = 0;
    /// What the user's own read is for; during a write the session's reads are none of these.
    enum class UserRead { None, IntoTable, Comparison };
    UserRead m_userRead = UserRead::None;
    /// The table as the radio would take it, when the comparison started.
    RadioSet m_comparedTable;
    bool m_tableHeld = false;
    bool m_closing = false; ///< the window goes: a write's end is told only as far as it must be
    bool m_askingToClose = false;
    bool m_lostDuringWrite = false; ///< the port went while the running write was under way
};
