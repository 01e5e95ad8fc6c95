#include "window/radio/transferprogressbar.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QTimer>

TransferProgressBar::TransferProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
}

void TransferProgressBar::showStep(int done, int total)
{
    if (done == value() && total == maximum())
        return;
    // QProgressBar repaints at once on a new value; with updates held the new value only marks
    // the bar for the next paint of the window.
    const bool held = !updatesEnabled();
    if (!held)
        setUpdatesEnabled(false);
    setMaximum(total);
    setValue(done);
    if (!held)
        setUpdatesEnabled(true); // schedules update()
    // The last step is followed at once by work that holds the loop (the read set stored, the
    // write's end): it is shown before that, as every step is shown.
    if (done == total && !held)
        repaint();
}

TransferProgressBar::Look TransferProgressBar::currentLook() const
{
    return {size(), devicePixelRatioF(), minimum(), maximum(), isEnabled(), isActiveWindow()};
}

void TransferProgressBar::prepareSteps()
{
    // The style draws an inactive window's bar in other colours, and a hidden bar is not told
    // when its window becomes active or not: the window is watched, and the steps are drawn anew
    // for the window as it is now.
    if (!m_stepsPrepared)
        window()->installEventFilter(this);
    m_stepsPrepared = true;
    QTimer::singleShot(0, this, &TransferProgressBar::drawAllSteps);
}

void TransferProgressBar::drawAllSteps()
{
    if (minimum() >= maximum())
        return;
    ensurePolished();
    for (int step = minimum(); step <= maximum(); ++step)
        faceOfStep(step);
}

bool TransferProgressBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::ActivationChange)
        QTimer::singleShot(0, this, &TransferProgressBar::drawAllSteps);
    return QProgressBar::eventFilter(watched, event);
}

QString TransferProgressBar::textOf(int step) const
{
    if ((maximum() == 0 && minimum() == 0) || step < minimum())
        return QString();
    QLocale numbers = locale();
    numbers.setNumberOptions(numbers.numberOptions() | QLocale::OmitGroupSeparator);
    QString text = format();
    text.replace(QLatin1String("%m"), numbers.toString(maximum()));
    text.replace(QLatin1String("%v"), numbers.toString(step));
    const qint64 steps = qint64(maximum()) - minimum();
    const int percent = steps == 0 ? 100 : int((qreal(step) - minimum()) * 100.0 / steps);
    text.replace(QLatin1String("%p"), numbers.toString(percent));
    return text;
}

QPixmap TransferProgressBar::faceOfStep(int step)
{
    const Look look = currentLook();
    if (look != m_facesLook) {
        m_faces.clear();
        m_facesLook = look;
    }
    auto found = m_faces.constFind(step);
    if (found != m_faces.cend())
        return *found;
    QPixmap face(size() * look.pixelRatio);
    face.setDevicePixelRatio(look.pixelRatio);
    // Drawn as Qt draws the bar on the window: its own background, then the style with the
    // pen and font a painter on the widget starts with.
    QPainter painter(&face);
    painter.fillRect(rect(), palette().brush(backgroundRole()));
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.progress = step;
    option.text = textOf(step);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
    painter.end();
    m_faces.insert(step, face);
    return face;
}

void TransferProgressBar::paintEvent(QPaintEvent *event)
{
    // A busy bar (no range) moves by itself; it is drawn live.
    if (minimum() >= maximum()) {
        QProgressBar::paintEvent(event);
        return;
    }
    const QPixmap face = faceOfStep(value());
    QPainter painter(this);
    painter.drawPixmap(0, 0, face);
}

void TransferProgressBar::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LocaleChange:
    case QEvent::LayoutDirectionChange:
        m_faces.clear();
        break;
    default:
        break;
    }
    QProgressBar::changeEvent(event);
}
