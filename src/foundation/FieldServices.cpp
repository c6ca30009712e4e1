/*
 * Gives the entry windows' widgets one shared keyboard and focus behaviour. The public helpers
 * each build a Wiring and hand it to wire, which stores it in wirings_ under the widget and
 * installs this object as the widget's event filter; eventFilter looks the wiring up on every
 * event. Focus changes recolour a box and select its text. The session-wide skipNumberFormat flag,
 * set on focus-in and on key presses, decides whether leaving a text box rewrites its text through
 * session_.rounding.
 */
#include "foundation/FieldServices.h"

#include "foundation/Session.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

// The box that keys and selection act on: the widget itself when it is a QLineEdit, an editable
// combo's line edit, and null otherwise (buttons, non-editable combos).
QLineEdit *lineEditOf(QWidget *w)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->lineEdit();
    return nullptr;
}

void selectAllText(QWidget *w)
{
    QLineEdit *edit = lineEditOf(w);
    if (!edit)
        return;
    // The queued second select has edit as its context, so it is dropped if the box is destroyed
    // first, and it does nothing once the box has lost the focus.
    edit->selectAll();
    // A mouse click that gave the focus would clear the selection after us: select again afterwards.
    QTimer::singleShot(0, edit, [edit] { if (edit->hasFocus()) edit->selectAll(); });
}

} // namespace

FieldServices::FieldServices(Session &session, QObject *parent) : QObject(parent), session_(session) {}

// Focused boxes show white text on navy and unfocused ones black on white. Highlight and
// HighlightedText take the swapped pair, so a selection in a focused box shows navy text on white.
void FieldServices::setFocusColours(QWidget *w, bool focused)
{
    QPalette p = w->palette();
    const QColor background = focused ? QColor(0, 0, 128) : QColor(255, 255, 255);
    const QColor foreground = focused ? QColor(255, 255, 255) : QColor(0, 0, 0);
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, foreground);
    p.setColor(QPalette::Highlight, foreground);
    p.setColor(QPalette::HighlightedText, background);
    w->setPalette(p);
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
        combo->lineEdit()->setPalette(p);
}

// The synthetic Tab passes through this object's filter again, where its character code 9 is below
// 32, so it is let through and the widget's own focus handling moves on.
void FieldServices::sendTab(QWidget *w)
{
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(w, &tab);
}

// A second call for the same widget replaces its wiring, and the entry is removed when the widget
// is destroyed. An editable combo's line edit is filtered too, because it is the widget that
// receives the typed keys.
void FieldServices::wire(QWidget *w, const Wiring &wiring)
{
    wirings_.insert(w, wiring);
    connect(w, &QObject::destroyed, this, [this, w] { wirings_.remove(w); });
    w->installEventFilter(this);
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
    if (wiring.colours)
        setFocusColours(w, false);
}

void FieldServices::text(QLineEdit *box, KeyFilter filter)
{
    wire(box, {filter, true, false, false});
}

void FieldServices::password(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    // Password boxes are never normalized on focus-out, whatever skipNumberFormat holds.
    wire(box, {KeyFilter::None, true, true, false});
}

void FieldServices::combo(QComboBox *box, KeyFilter filter, Enter enter)
{
    wire(box, {filter, false, false, enter == Enter::NextField});
}

void FieldServices::dateMask(QLineEdit *box)
{
    // '_' marks the blank positions, so an empty box reads "__/__/____".
    box->setInputMask(QStringLiteral("99/99/9999;_"));
    wire(box, {KeyFilter::MaskDigit, false, false, true});
}

void FieldServices::codeMask(QLineEdit *box)
{
    box->setInputMask(QStringLiteral("99-99-999;_"));
    wire(box, {KeyFilter::MaskDigit, false, false, true});
}

void FieldServices::option(QAbstractButton *button)
{
    wire(button, {KeyFilter::None, false, false, true});
}

// Buttons keep their own colours; Enter clicks them.
void FieldServices::button(QAbstractButton *button)
{
    Wiring wiring;
    wiring.clickOnEnter = true;
    wiring.colours = false;
    wire(button, wiring);
}

bool FieldServices::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    // A combo's line edit reports to the combo's wiring.
    QWidget *owner = w;
    // A key in a combo's line edit is handled under the combo's wiring.
    if (!wirings_.contains(w))
        if (auto *combo = qobject_cast<QComboBox *>(w->parentWidget()))
            owner = combo;
    const auto found = wirings_.constFind(owner);
    if (found == wirings_.constEnd())
        return false;
    const Wiring wiring = *found;

    switch (event->type()) {
    case QEvent::FocusIn:
        // Only the wired widget's own focus changes recolour; a combo's line edit and widgets
        // wired without colours are skipped.
        if (owner != w || !wiring.colours)
            return false;
        setFocusColours(owner, true);
        selectAllText(owner);
        // A text box entered but not typed in keeps its text when left; only a later key can clear
        // this flag.
        if (wiring.textBox)
            session_.skipNumberFormat = true;
        return false;
    case QEvent::FocusOut:
        if (owner != w || !wiring.colours)
            return false;
        setFocusColours(owner, false);
        // Normalizes only when a Decimal-filtered key was the last to set the flag since focus-in;
        // a Decimal box entered and left with Tab alone keeps its text.
        if (wiring.textBox && !wiring.password && !session_.skipNumberFormat)
            if (auto *edit = qobject_cast<QLineEdit *>(owner))
                edit->setText(session_.rounding.normalize(edit->text()));
        return false;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter clicks an enabled button and is swallowed even when the button is disabled; every
        // other key goes on to the button.
        if (wiring.clickOnEnter) {
            if (enter)
                if (auto *button = qobject_cast<QAbstractButton *>(owner); button && button->isEnabled())
                    button->click();
            return enter;
        }
        if (enter && wiring.enterToTab) {
            sendTab(owner);
            return true;
        }
        // Only character keys reach the filters: Tab, arrows and the like move about without counting as
        // typing, so a box entered and left without a key keeps its text.
        int code = 0;
        // Enter counts as 13 and Backspace as 8; any other key with a printable first character
        // counts as that character's code ('a' gives 97).
        if (enter)
            code = 13;
        else if (key->key() == Qt::Key_Backspace)
            code = 8;
        else if (!key->text().isEmpty() && key->text().front().unicode() >= 32)
            code = key->text().front().unicode();
        else
            return false;
        if (wiring.password) {
            session_.skipNumberFormat = true;
            return false;
        }
        if (wiring.filter == KeyFilter::Decimal)
            session_.skipNumberFormat = false; // whether the key is let through or not
        if (wiring.filter == KeyFilter::UpperCase)
            session_.skipNumberFormat = true;
        // Enter, without enterToTab, only updates the flag here and then reaches the widget
        // unfiltered, as every key does when the box has no filter.
        if (wiring.filter == KeyFilter::None || enter)
            return false;
        QLineEdit *edit = lineEditOf(owner);
        const int filtered = filterKey(wiring.filter, code, edit ? edit->text() : QString());
        // filterKey returning 0 drops the key.
        if (filtered == 0)
            return true;
        // A different code is inserted in place of the key; without a line edit the original key
        // goes through unchanged.
        if (filtered != code && edit) {
            edit->insert(QString(QChar(filtered)));
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
