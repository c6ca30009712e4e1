#pragma once

#include "foundation/Verdict.h"

class QWidget;

// Shows a logic class's verdict on a window: a refusal's message as a critical message (through the
// Messages service; a refusal without a message shows none) and the focus back on the control whose
// objectName the verdict names. Returns whether the verdict passed.
bool showVerdict(QWidget *window, const Verdict &verdict);
