// Keeps the user's place: notes where the keys go in a window before something takes them away
// (a box, a dialog, a transfer that locks the controls) and gives them back there afterwards.
#pragma once

#include <QPointer>
#include <QWidget>

class FocusKeeper
{
public:
    /// Notes the widget of `window`'s top-level window that has the keys (or would, once the
    /// window is active again). Nothing is noted without a window or without a focused widget.
    explicit FocusKeeper(QWidget *window);
    /// Gives the keys back.
    ~FocusKeeper() { restore(); }

    FocusKeeper(const FocusKeeper &) = delete;
    FocusKeeper &operator=(const FocusKeeper &) = delete;

    /// The widget noted, or the nearest one around it that takes the keys when it has gone (a
    /// cell editor closed meanwhile: its grid); null when neither can take them now.
    QWidget *target() const;
    /// Puts the keys back on target(); nothing happens when there is none.
    void restore();
    /// Gives nothing back: the window goes.
    void forget()
    {
        m_widget.clear();
        m_around.clear();
    }

private:
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_around;
};
