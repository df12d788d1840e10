#pragma once

struct _GError;

// A place for a GLib call's error that logs what the call put there, as a
// warning about `what`, once the full expression ends, and frees it: a failed
// call leaves a trace instead of nothing. Cancellations, which we ask for, are
// not logged.
//   e_cal_client_connect_finish(result, LoggedGError("Opening a calendar"))
class LoggedGError {
public:
    explicit LoggedGError(const char *what) : m_what(what) { }
    ~LoggedGError();
    LoggedGError(const LoggedGError &) = delete;
    LoggedGError &operator=(const LoggedGError &) = delete;

    operator _GError **() { return &m_error; }

private:
    const char *m_what;
    _GError *m_error = nullptr;
};
