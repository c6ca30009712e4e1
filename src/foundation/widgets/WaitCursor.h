#pragma once

// The hourglass for as long as the object lives: set when it is made, restored however the scope ends
// (a return, a failure, an exception caught further out).
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
