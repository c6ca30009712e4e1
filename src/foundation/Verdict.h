#pragma once

#include <QString>

// What a logic class says about an action or a check: whether it passed and, when it did not, the exact
// message to show and the control (by its objectName) that gets the focus back. Every logic class answers
// in this shape and every window shows it the same way; logic classes never show anything themselves.
struct Verdict
{
    bool ok = true;
    QString message;
    QString field; // objectName of the control to focus again; empty: the focus stays where it is

    static Verdict passed() { return {}; }
    static Verdict refused(const QString &message, const QString &field = QString()) { return {false, message, field}; }

    explicit operator bool() const { return ok; }
    bool operator==(const Verdict &) const = default;
};
