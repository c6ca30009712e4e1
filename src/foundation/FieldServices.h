#pragma once

#include "foundation/KeyFilter.h"

#include <QHash>
#include <QObject>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;
class Session;

// The one look and keyboard behaviour of every entry field: white on navy with the text selected while a
// field has the focus, key filters, Enter to the next field where the field asks for it, and the number
// normalisation of amount boxes when they are left. A window wires each control once, at construction.
class FieldServices : public QObject
{
    Q_OBJECT
public:
    enum class Enter { Stay, NextField };

    explicit FieldServices(Session &session, QObject *parent = nullptr);

    // A text box: focus colours, the key filter, normalisation on leaving (after a Decimal key).
    void text(QLineEdit *box, KeyFilter filter);
    // The log-on password box: no filter, never normalised.
    void password(QLineEdit *box);
    // A combo box: focus colours, Enter to the next field (EnterToTab) or upper case (UpperCaseKey).
    void combo(QComboBox *box, KeyFilter filter = KeyFilter::None, Enter enter = Enter::NextField);
    // A masked date box ("99/99/9999;_"): focus colours, digits only, Enter to the next field.
    void dateMask(QLineEdit *box);
    // A masked account-code box ("99-99-999;_").
    void codeMask(QLineEdit *box);
    // An option button or check box: Enter to the next field.
    void option(QAbstractButton *button);
    // An action button that Enter presses as Space does (log-on buttons).
    void button(QAbstractButton *button);

    static void setFocusColours(QWidget *w, bool focused);
    // Moves the focus on as a Tab key would.
    static void sendTab(QWidget *w);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Wiring
    {
        KeyFilter filter = KeyFilter::None;
        bool textBox = false;     // normalised on leaving
        bool password = false;
        bool enterToTab = false;
        bool clickOnEnter = false;
        bool colours = true;      // focus colours and selection
    };
    void wire(QWidget *w, const Wiring &wiring);
    Session &session_;
    QHash<const QObject *, Wiring> wirings_;
};
