#include "foundation/widgets/ActionFocusCheck.h"

#include <QAbstractButton>
#include <QEvent>

ActionFocusCheck::ActionFocusCheck(QAbstractButton *button, std::function<bool()> check)
    : QObject(button), check_(std::move(check))
{
    button->installEventFilter(this);
}

bool ActionFocusCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        refused_ = !check_();
        checked_ = !refused_;
    }
    return QObject::eventFilter(watched, event);
}

bool ActionFocusCheck::clickAllowed()
{
    if (refused_) {
        refused_ = false;
        return false;
    }
    // Checked when the focus came, or check now (the button kept the focus since, or never got it).
    const bool ok = checked_ || check_();
    checked_ = false;
    return ok;
}
