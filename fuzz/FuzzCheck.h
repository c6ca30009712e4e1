#pragma once

#include <cstdio>
#include <cstdlib>

#include <QString>

// A property of a fuzz target that failed: says which, with the input as text, and aborts so that
// libFuzzer keeps the input (and the corpus replay fails).
inline void fuzzCheck(bool holds, const char *property, const QString &input)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\ninput: %s\n", property, input.toUtf8().toPercentEncoding(" /:'{}()*?=<>,.-").constData());
    std::abort();
}
