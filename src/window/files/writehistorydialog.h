// 写入记录: every write to a radio, newest first, read from the write log in the background; the
// selected write's radio set before and after it, and a button that puts the set from before it
// back into the table.
#pragma once

#include "core/files/writelog.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class WriteHistoryModel;

class WriteHistoryDialog : public QDialog
{
    Q_OBJECT

public:
    /// Starts reading the log at `logPath` at once.
    explicit WriteHistoryDialog(const QString &logPath = WriteLog::path(), QWidget *parent = nullptr);

    /// Whether the whole log has been read.
    bool isLoaded() const { return m_loaded; }
    /// Rows so far: writes and unreadable lines.
    int rowCount() const;
    /// Selects row `row` and shows its sets below.
    void selectRow(int row);

signals:
    /// 载入写入前的设置 on the selected write; `when` names it for the status line.
    void loadBeforeSet(const RadioSet &before, const QString &when);

private:
    void linesRead(const QList<WriteLogLine> &lines);
    void finished(const QString &error);
    void showSelected();
    void loadSelected();
    void showCount();

    WriteLogLoader *m_loader = nullptr;
    WriteHistoryModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    QLabel *m_state = nullptr;
    QLabel *m_heading = nullptr;
    QTableWidget *m_sets = nullptr;
    QPushButton *m_loadButton = nullptr;
    bool m_loaded = false;
};
