#pragma once

#include <QString>
#include <stdexcept>

// A report that cannot be made as asked: a selection formula that does not read, a template that does not
// exist, a file that cannot be written. Its message is shown to the user as it stands.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message);
    QString message() const { return message_; }

private:
    QString message_;
};
