/*
 * Shows the write log as a list that fills in batches while a WriteLogLoader reads it, with a
 * detail table for the selected row. Each batch from linesRead goes into WriteHistoryModel, which
 * makes the row texts once and counts writes and unreadable lines. The first batch also selects
 * row 0. Changing the current row calls showSelected, which fills the detail table with the
 * squelch level and channels before and after the write, in bold where ChannelSetDiff finds a
 * change, plus the logged labels. The load button emits loadBeforeSet with the selected write's
 * earlier set, and the dialog deletes itself when closed.
 */
#include "window/files/writehistorydialog.h"

#include "core/channels/channelsetdiff.h"
#include "core/radio/writereport.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Columns 0 and 1 of m_sets hold the sets before and after the write; showSelected fills them in
// its loop and fills this one separately.
constexpr int LabelColumn = 2; ///< of the before/after list, after the two sets

QString timeText(const QDateTime &time)
{
    // A fixed, locale-independent form to the second; the same text heads the detail table and is
    // passed as `when` with loadBeforeSet.
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString outcomeText(WriteLogEntry::Outcome outcome)
{
    // An outcome outside these six cases falls through to the empty text below.
    switch (outcome) {
    case WriteLogEntry::Outcome::Verified:
        return QCoreApplication::translate("WriteHistoryDialog", "写入并校验");
    case WriteLogEntry::Outcome::VerifyFailed:
        return QCoreApplication::translate("WriteHistoryDialog", "校验失败");
    case WriteLogEntry::Outcome::Written:
        return QCoreApplication::translate("WriteHistoryDialog", "写入");
    case WriteLogEntry::Outcome::Interrupted:
        return QCoreApplication::translate("WriteHistoryDialog", "写入中断");
    case WriteLogEntry::Outcome::Failed:
        return QCoreApplication::translate("WriteHistoryDialog", "写入失败");
    case WriteLogEntry::Outcome::Cancelled:
        return QCoreApplication::translate("WriteHistoryDialog", "取消，未写入");
    }
    return QString();
}

/// The channels a write changed, when the log knows the radio's set before and after it.
QString changedText(const WriteLogEntry &entry)
{
    // Without both sets no diff can be made; an empty diff reads "无", and any other goes to
    // WriteReport's summary.
    if (!entry.before || !entry.after)
        return QCoreApplication::translate("WriteHistoryDialog", "不知道");
    const ChannelSetDiff::Result changes = ChannelSetDiff::compare(*entry.before, *entry.after);
    return changes.isEmpty() ? QCoreApplication::translate("WriteHistoryDialog", "无") : WriteReport::differingParts(changes);
}

} // namespace

/// The log's lines as rows: time, port and device, outcome, channels changed.
class WriteHistoryModel : public QAbstractTableModel
{
public:
    enum Column { Time, Port, Outcome, Changed, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // A flat table: only the invisible root has children, one row per log line.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_lines.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        switch (section) {
        case Time:
            return QCoreApplication::translate("WriteHistoryDialog", "时间");
        case Port:
            return QCoreApplication::translate("WriteHistoryDialog", "端口和设备");
        case Outcome:
            return QCoreApplication::translate("WriteHistoryDialog", "结果");
        case Changed:
            return QCoreApplication::translate("WriteHistoryDialog", "改动的信道");
        default:
            return QVariant();
        }
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_lines.size())
            return QVariant();
        const Row &row = m_lines.at(index.row());
        // Only unreadable lines get a tooltip, the raw text that failed; every other non-display
        // role is empty.
        if (role == Qt::ToolTipRole && !row.line.entry)
            return row.line.unreadable;
        if (role != Qt::DisplayRole)
            return QVariant();
        // QStringList::value gives an empty text for a column beyond the four made in append.
        return row.texts.value(index.column());
    }

    void append(const QList<WriteLogLine> &lines)
    {
        // An empty batch must return here, since beginInsertRows would otherwise get a last row
        // before its first.
        if (lines.isEmpty())
            return;
        // New rows go after the existing ones: with 5 rows and a batch of 3, rows 5 to 7 are
        // announced.
        beginInsertRows({}, int(m_lines.size()), int(m_lines.size() + lines.size() - 1));
        for (const WriteLogLine &line : lines) {
            Row row;
            row.line = line;
            if (line.entry) {
                const WriteLogEntry &entry = *line.entry;
                // The port alone when no device was logged, otherwise the port and the device
                // separated by a space.
                row.texts = {timeText(entry.time), entry.device.isEmpty() ? entry.port : QStringLiteral("%1 %2").arg(entry.port, entry.device),
                             outcomeText(entry.outcome), changedText(entry)};
                ++m_writes;
            } else {
                // An unreadable line fills the same four columns: its line number, no port,
                // "无法读取", and the raw text in the changes column.
                row.texts = {QCoreApplication::translate("WriteHistoryDialog", "第 %1 行").arg(line.number), QString(),
                             QCoreApplication::translate("WriteHistoryDialog", "无法读取"), line.unreadable};
                ++m_unreadable;
            }
            m_lines.append(std::move(row));
        }
        endInsertRows();
    }

    // Gives null for -1, which is the row of an invalid current index, and for any row past the
    // end.
    const WriteLogLine *lineAt(int row) const { return row >= 0 && row < m_lines.size() ? &m_lines.at(row).line : nullptr; }
    int writes() const { return m_writes; }
    int unreadable() const { return m_unreadable; }

private:
    struct Row
    {
        WriteLogLine line;
        QStringList texts; ///< made once, as the rows arrive: painting only looks them up
    };
    QList<Row> m_lines;
    int m_writes = 0;
    int m_unreadable = 0;
};

WriteHistoryDialog::WriteHistoryDialog(const QString &logPath, QWidget *parent)
    : QDialog(parent)
    , m_loader(new WriteLogLoader(this))
    , m_model(new WriteHistoryModel(this))
    , m_list(new QTableView(this))
    , m_state(new QLabel(tr("正在读取写入记录…"), this))
    , m_heading(new QLabel(this))
    , m_sets(new QTableWidget(ChannelCount + 1, 3, this))
{
    setObjectName(QStringLiteral("writeHistoryDialog"));
    setWindowTitle(tr("写入记录"));
    // The dialog deletes itself on close, so an owner must not keep its pointer past that point.
    setAttribute(Qt::WA_DeleteOnClose);

    m_list->setObjectName(QStringLiteral("writeHistoryList"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    // Fixed widths and row heights: a long log is never measured row by row.
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed section sizes let the view place rows without measuring each one; the column widths
    // below are counted in digit widths, so they scale with the font.
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    const int digit = m_list->fontMetrics().horizontalAdvance(u'0');
    // 22 digits leave room for the 19 characters of timeText.
    m_list->setColumnWidth(WriteHistoryModel::Time, digit * 22);
    m_list->setColumnWidth(WriteHistoryModel::Port, digit * 20);
    m_list->setColumnWidth(WriteHistoryModel::Outcome, digit * 14);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_state->setObjectName(QStringLiteral("writeHistoryState"));

    m_heading->setObjectName(QStringLiteral("writeHistoryHeading"));
    m_heading->setWordWrap(true);
    m_sets->setObjectName(QStringLiteral("writeHistorySets"));
    m_sets->setHorizontalHeaderLabels({tr("写入前"), tr("写入后"), tr("名称")});
    // Row 0 of m_sets is the squelch level and rows 1 to ChannelCount are the channels, which is
    // why the table was built with ChannelCount + 1 rows.
    QStringList rows{tr("静噪级别")};
    for (int k = 1; k <= ChannelCount; ++k)
        rows << tr("第 %1 信道").arg(k);
    m_sets->setVerticalHeaderLabels(rows);
    m_sets->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sets->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_sets->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_sets->verticalHeader()->setDefaultSectionSize(m_sets->fontMetrics().height() + 4);

    auto *details = new QWidget(this);
    auto *detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->addWidget(m_heading);
    detailsLayout->addWidget(m_sets);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_list);
    splitter->addWidget(details);

    auto *buttons = new QDialogButtonBox(this);
    m_loadButton = buttons->addButton(tr("载入写入前的设置"), QDialogButtonBox::ActionRole);
    m_loadButton->setObjectName(QStringLiteral("loadBeforeSetButton"));
    // The button stays off until a row whose set before the write is known becomes current;
    // showSelected decides this.
    m_loadButton->setEnabled(false);
    buttons->addButton(tr("关闭"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("closeButton"));
    connect(m_loadButton, &QPushButton::clicked, this, &WriteHistoryDialog::loadSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_state);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);
    resize(720, 680);

    // This uses the selection model that setModel created above, so the connection has to come
    // after that call.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &WriteHistoryDialog::showSelected);
    connect(m_loader, &WriteLogLoader::linesRead, this, &WriteHistoryDialog::linesRead);
    connect(m_loader, &WriteLogLoader::finished, this, &WriteHistoryDialog::finished);
    // Run once with no current row, so the detail cells start empty and the load button starts
    // off.
    showSelected();
    // Reading starts only after every connection is made, so every batch and the final result
    // reach this dialog.
    m_loader->start(logPath);
}

int WriteHistoryDialog::rowCount() const
{
    return m_model->rowCount();
}

void WriteHistoryDialog::selectRow(int row)
{
    // Setting the current index is what triggers showSelected, and loadSelected also reads it.
    m_list->selectRow(row);
    m_list->setCurrentIndex(m_model->index(row, 0));
}

void WriteHistoryDialog::linesRead(const QList<WriteLogLine> &lines)
{
    // Checked before append, so only the first batch moves the selection; later batches leave the
    // user's pick alone.
    const bool first = m_model->rowCount() == 0;
    m_model->append(lines);
    if (first)
        selectRow(0); // the newest write
    showCount();
}

void WriteHistoryDialog::finished(const QString &error)
{
    // Set before the branches, so no later count text keeps the "正在读取" suffix; an error or an
    // empty log replaces the count.
    m_loaded = true;
    if (!error.isEmpty()) {
        m_state->setText(error);
        return;
    }
    if (m_model->rowCount() == 0) {
        m_state->setText(tr("还没有写入记录。"));
        return;
    }
    showCount();
}

void WriteHistoryDialog::showCount()
{
    // For example, 12 writes and 2 bad lines while still reading give "写入次数：12，无法读取的行：2（正在读取…）".
    QString text = tr("写入次数：%1").arg(m_model->writes());
    if (m_model->unreadable() > 0)
        text += tr("，无法读取的行：%1").arg(m_model->unreadable());
    if (!m_loaded)
        text += tr("（正在读取…）");
    m_state->setText(text);
}

void WriteHistoryDialog::showSelected()
{
    const WriteLogLine *line = m_model->lineAt(m_list->currentIndex().row());
    const WriteLogEntry *entry = line && line->entry ? &*line->entry : nullptr;
    // The same condition that loadSelected checks before it emits.
    m_loadButton->setEnabled(entry && entry->before);
    if (!line)
        m_heading->clear();
    else if (!entry)
        m_heading->setText(tr("第 %1 行无法读取：%2").arg(line->number).arg(line->unreadable));
    else
        m_heading->setText(tr("%1 %2：%3（写入前 / 写入后）").arg(timeText(entry->time), entry->port, outcomeText(entry->outcome)));
    // Left empty unless both sets are known; then no cell is bold.
    std::optional<ChannelSetDiff::Result> changes;
    if (entry && entry->before && entry->after)
        changes = ChannelSetDiff::compare(*entry->before, *entry->after);
    // Each call makes a new item; QTableWidget::setItem deletes the item it replaces, so refilling
    // on each selection does not pile items up.
    const auto setCell = [this](int row, int column, const QString &text, bool changed) {
        auto *item = new QTableWidgetItem(text);
        QFont font = item->font();
        font.setBold(changed);
        item->setFont(font);
        m_sets->setItem(row, column, item);
    };
    for (int column = 0; column < 2; ++column) {
        const std::optional<RadioSet> *set = entry ? (column == 0 ? &entry->before : &entry->after) : nullptr;
        const bool known = set && set->has_value();
        setCell(0, column, known ? QString::number((*set)->squelch) : QString(), changes && changes->squelchChanged);
        for (int k = 0; k < ChannelCount; ++k) {
            bool changed = false;
            if (changes) {
                // Channel numbers in the diff count from 1, while k counts from 0.
                for (const ChannelSetDiff::ChannelChange &change : changes->channels)
                    changed = changed || change.channel == k + 1;
            }
            // A set that was not logged, or no selected entry at all, leaves that column blank.
            setCell(k + 1, column, known ? ChannelSetDiff::shown((*set)->channels.at(k)) : QString(), changed);
        }
    }
    // The labels the table had for the set written; lines from before labels were logged have none.
    setCell(0, LabelColumn, QString(), false);
    for (int k = 0; k < ChannelCount; ++k)
        setCell(k + 1, LabelColumn, entry ? entry->labels.value(k) : QString(), false);
}

void WriteHistoryDialog::loadSelected()
{
    const WriteLogLine *line = m_model->lineAt(m_list->currentIndex().row());
    // A repeat of the button's condition, so a click that arrives after the selection changed does
    // nothing.
    if (!line || !line->entry || !line->entry->before)
        return;
    // The write's time text tells the receiver which write the set came from.
    emit loadBeforeSet(*line->entry->before, timeText(line->entry->time));
}
