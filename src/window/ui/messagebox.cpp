/*
 * Routes every box through one of two replaceable handlers, one for plain messages and one for
 * questions; the default handlers build a QMessageBox, move a long list into open details and run
 * it modally. show, showOffering and ask copy the current handler before calling it, and a
 * FocusKeeper hands the keys back to the parent's window when the call returns. showOffering reads
 * the user's choice from the message's mutable flag, and ask turns any answer outside the buttons
 * into the escape index. The setters swap a handler and return the old one; an empty handler means
 * the default.
 */
#include "window/ui/messagebox.h"

#include "window/ui/focuskeeper.h"

#include <QMessageBox>
#include <QPushButton>

namespace Messages {

namespace {

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    }
    // Reached only by a value outside the four enumerators, such as one cast from an int.
    return QMessageBox::NoIcon;
}

// More lines than this and the box would outgrow a netbook's 600 lines of screen.
constexpr int MostLinesInBox = 14;

// A long list (every channel changed, every warning of an import) goes into the box's details,
// which scroll and are shown open; the lines around it stay in the box, its buttons on the screen.
void fitText(QMessageBox &box, const QString &text)
{
    // A text with up to 13 line breaks (14 lines) stays whole in the box.
    if (text.count(u'\n') < MostLinesInBox)
        return;
    QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    if (paragraphs.size() == 1) {
        // With no blank line, the first line stays above and the rest becomes the list; the index
        // is found, since the text has at least 14 line breaks.
        const qsizetype firstLineEnd = text.indexOf(u'\n');
        paragraphs = {text.left(firstLineEnd), text.mid(firstLineEnd + 1)};
    }
    qsizetype longest = 0;
    // The list is the paragraph with the most line breaks, ties going to the earliest; paragraph 0
    // is the starting candidate.
    for (qsizetype i = 1; i < paragraphs.size(); ++i) {
        if (paragraphs.at(i).count(u'\n') > paragraphs.at(longest).count(u'\n'))
            longest = i;
    }
    const QString list = paragraphs.takeAt(longest);
    // Noted before setDetailedText adds the details toggle, so the toggle is the one ActionRole
    // child not among them; the action button added by showModal is among them.
    const QList<QAbstractButton *> ownButtons = box.buttons();
    box.setText(paragraphs.join(QStringLiteral("\n\n")));
    box.setDetailedText(list);
    // The button that shows the details is the one the box added itself.
    for (QAbstractButton *button : box.findChildren<QAbstractButton *>()) {
        if (!ownButtons.contains(button) && box.buttonRole(button) == QMessageBox::ActionRole) {
            button->click();
            break;
        }
    }
}

void showModal(QWidget *parent, const Message &message)
{
    QMessageBox box(boxIcon(message.icon), message.title, message.text, QMessageBox::Ok, parent);
    QAbstractButton *action = message.action.isEmpty() ? nullptr : box.addButton(message.action, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    fitText(box, message.text);
    box.exec();
    // Escape and the close box report OK, so only a click on the action counts.
    message.actionChosen = action && box.clickedButton() == action;
}

int escapeIndex(const Question &question)
{
    const int count = int(question.buttons.size());
    if (question.escapeButton >= 0 && question.escapeButton < count)
        return question.escapeButton;
    // Out of range or -1: the last button, e.g. 2 of three buttons; with no buttons, 0.
    return count > 0 ? count - 1 : 0;
}

int askModal(QWidget *parent, const Question &question)
{
    QMessageBox box(boxIcon(question.icon), question.title, question.text, QMessageBox::NoButton, parent);
    QList<QPushButton *> buttons;
    for (const QString &text : question.buttons)
        buttons << box.addButton(text, QMessageBox::ActionRole);
    // No texts: a lone OK, which escape index 0 then picks.
    if (buttons.isEmpty())
        buttons << box.addButton(QMessageBox::Ok);
    const int escape = escapeIndex(question);
    box.setEscapeButton(buttons.value(escape));
    if (question.defaultButton >= 0 && question.defaultButton < buttons.size())
        box.setDefaultButton(buttons.at(question.defaultButton));
    fitText(box, question.text);
    box.exec();
    // Escape and the close box report the escape button; anything else counts as that too.
    const int chosen = int(buttons.indexOf(qobject_cast<QPushButton *>(box.clickedButton())));
    return chosen >= 0 ? chosen : escape;
}

Handler &currentHandler()
{
    // Set to the default on first use and replaced in place by setHandler.
    static Handler handler = showModal;
    return handler;
}

QuestionHandler &currentQuestionHandler()
{
    static QuestionHandler handler = askModal;
    return handler;
}

} // namespace

void show(QWidget *parent, const QString &title, const QString &text, Icon icon)
{
    const Handler handler = currentHandler(); // a copy: the handler may replace itself
    const FocusKeeper place(parent);
    handler(parent, Message{title, text, icon, QString(), false});
}

bool showOffering(QWidget *parent, const QString &title, const QString &text, Icon icon, const QString &action)
{
    const Handler handler = currentHandler();
    const FocusKeeper place(parent);
    const Message message{title, text, icon, action, false};
    handler(parent, message);
    return message.actionChosen;
}

Handler setHandler(Handler handler)
{
    Handler previous = currentHandler();
    currentHandler() = handler ? std::move(handler) : Handler(showModal);
    return previous;
}

int ask(QWidget *parent, const Question &question)
{
    const QuestionHandler handler = currentQuestionHandler();
    const FocusKeeper place(parent);
    const int chosen = handler(parent, question);
    // Checked against question.buttons: with none, the default's OK answer 0 is out of range, and
    // escapeIndex gives 0 anyway.
    if (chosen < 0 || chosen >= question.buttons.size())
        return escapeIndex(question);
    return chosen;
}

QuestionHandler setQuestionHandler(QuestionHandler handler)
{
    QuestionHandler previous = currentQuestionHandler();
    currentQuestionHandler() = handler ? std::move(handler) : QuestionHandler(askModal);
    return previous;
}

} // namespace Messages
