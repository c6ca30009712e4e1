/*
 * Notes each message and question in order; a question takes the next queued answer, or Yes when
 * none is left.
 */
#include "support/RecordingMessages.h"

void RecordingMessages::show(QWidget *, Kind kind, const QString &text)
{
    entries.append({kind, text});
}

bool RecordingMessages::ask(QWidget *, const QString &text, bool, bool)
{
    entries.append({Kind::Question, text});
    return answers.isEmpty() ? true : answers.takeFirst();
}

QStringList RecordingMessages::texts() const
{
    QStringList list;
    for (const Entry &e : entries)
        list << e.text;
    return list;
}
