#include "window/ui/focuskeeper.h"

namespace {

bool takesKeys(const QWidget *widget)
{
    return widget && widget->isEnabled() && widget->isVisible() && widget->focusPolicy() != Qt::NoFocus;
}

} // namespace

FocusKeeper::FocusKeeper(QWidget *window)
{
    if (!window)
        return;
    m_widget = window->window()->focusWidget();
    if (!m_widget)
        return;
    // An editor inside a view goes when it closes; the view it belongs to takes its place.
    for (QWidget *parent = m_widget->parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget()) {
        if (parent->focusPolicy() != Qt::NoFocus) {
            m_around = parent;
            break;
        }
    }
}

QWidget *FocusKeeper::target() const
{
    if (takesKeys(m_widget))
        return m_widget;
    if (takesKeys(m_around))
        return m_around;
    return nullptr;
}

void FocusKeeper::restore()
{
    if (QWidget *widget = target(); widget && !widget->hasFocus())
        widget->setFocus(Qt::OtherFocusReason);
}
