/*
 * Keeps the message both as a QString and as the what() text.
 */
#include "reports/ReportError.h"

ReportError::ReportError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
