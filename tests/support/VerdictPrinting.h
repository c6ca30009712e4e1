#pragma once

#include "foundation/Verdict.h"

#include <QMetaType>
#include <QTest>

// Lets QCOMPARE print a verdict that differs, and data-driven tests take verdicts as a column.
inline char *toString(const Verdict &verdict)
{
    return QTest::toString(verdict.ok ? QStringLiteral("passed")
                                      : QStringLiteral("refused \"%1\" at %2").arg(verdict.message, verdict.field));
}

Q_DECLARE_METATYPE(Verdict)
