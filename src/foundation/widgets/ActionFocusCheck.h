#pragma once

#include <QObject>
#include <functional>

class QAbstractButton;

// The input check of an action button: it runs when the button receives the focus, so a refusal (its
// message shown, the focus back on the field) comes before any click. A click that follows a refusal does
// nothing; a click on a button that already had the focus checks again.
class ActionFocusCheck : public QObject
{
    Q_OBJECT
public:
    // `check` shows its own message and moves the focus when it refuses.
    ActionFocusCheck(QAbstractButton *button, std::function<bool()> check);

    // To be asked first thing in the button's click handler.
    bool clickAllowed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> check_;
    bool refused_ = false;
    bool checked_ = false;
};
