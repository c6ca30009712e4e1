#pragma once

#include "foundation/Messages.h"

#include <QList>
#include <QStringList>

// The messages of the tests: notes every message instead of showing it and answers questions from a
// queue (Yes when it is empty). Installed while it lives.
class RecordingMessages : public Messages
{
public:
    struct Entry
    {
        Kind kind;
        QString text;
    };
    RecordingMessages() { install(this); }
    ~RecordingMessages() override { install(nullptr); }

    void show(QWidget *parent, Kind kind, const QString &text) override;
    bool ask(QWidget *parent, const QString &text, bool defaultNo, bool critical) override;

    QList<Entry> entries;
    QList<bool> answers;
    QString last() const { return entries.isEmpty() ? QString() : entries.last().text; }
    QStringList texts() const;
    void clear() { entries.clear(); }
};
