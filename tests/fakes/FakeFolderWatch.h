/*
 * Stores the callback given to watch() and runs it when the test calls change(). A refused watch
 * leaves any earlier folder and callback in place.
 */
#pragma once

#include "platform/FolderWatchPort.h"

// A folder watch the test fires by hand.
class FakeFolderWatch final : public FolderWatchPort {
public:
    bool watch(const QString &path, std::function<void()> onChange) override
    {
        if (!canWatch)
            return false;
        folder = path;
        m_onChange = std::move(onChange);
        return true;
    }
    void unwatch() override
    {
        folder.clear();
        m_onChange = nullptr;
    }

    bool isWatching() const { return bool(m_onChange); }
    void change()
    {
        // Does nothing after unwatch() or before any successful watch.
        if (m_onChange)
            m_onChange();
    }

    bool canWatch = true;
    QString folder;

private:
    std::function<void()> m_onChange;
};
