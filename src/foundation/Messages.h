#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;
class DbError;

// Every message box of the program goes through here, with the program's own texts. It is an interface:
// a test program installs one of its own that notes each message and answers questions as told, so no
// test blocks on a box.
class Messages
{
    void offerReconnect(QWidget *parent, const QString &what, const DbError &error);

public:
    enum class Kind { Critical, Information, Question, Plain };

    virtual ~Messages() = default;
    virtual void show(QWidget *parent, Kind kind, const QString &text) = 0;
    // Yes/No; `defaultNo` makes No the default button. `critical` shows the critical icon instead of the
    // question mark. Returns true for Yes.
    virtual bool ask(QWidget *parent, const QString &text, bool defaultNo = false, bool critical = false) = 0;

    void critical(QWidget *parent, const QString &text) { show(parent, Kind::Critical, text); }
    void information(QWidget *parent, const QString &text) { show(parent, Kind::Information, text); }
    void plain(QWidget *parent, const QString &text) { show(parent, Kind::Plain, text); }

    // The one error boundary of a window action: runs `action`; a database error (or any other
    // exception) is reported with what failed and the driver's text, and the window stays as it was.
    // Returns false when the action failed.
    bool guard(QWidget *parent, const QString &what, const std::function<void()> &action);

    // What guard() runs, after asking, when an action failed because the database connection was lost:
    // opens the connection again (throws DbError when it cannot). Installed once the program is connected.
    static void setReconnect(std::function<void()> reconnect);

    static Messages &instance();
    // Replaces the service (tests); nullptr restores the message boxes. Does not take ownership.
    static void install(Messages *messages);
};

// Message boxes on screen.
class BoxMessages : public Messages
{
public:
    void show(QWidget *parent, Kind kind, const QString &text) override;
    bool ask(QWidget *parent, const QString &text, bool defaultNo, bool critical) override;
};
