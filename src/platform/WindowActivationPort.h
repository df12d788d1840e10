#pragma once

class QWindow;

// Brings one of our windows to the front and gives it the keyboard focus, as
// the answer to something the user just did, so the window manager's
// focus-stealing prevention lets it through.
class WindowActivationPort {
public:
    virtual ~WindowActivationPort() = default;

    virtual void activate(QWindow &window) = 0;
};
