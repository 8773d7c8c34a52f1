#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "gui/frame/AboutAnimation.h"

// Holds the About animation's thread in each pause until the test opens the gate; records the
// pauses asked for. Installed while it lives.
class GatedPacer : public AboutAnimation::Pacer {
public:
    GatedPacer() { AboutAnimation::setPacer(this); }
    ~GatedPacer() override {
        open();
        AboutAnimation::setPacer(nullptr);
    }
    void pause(std::chrono::milliseconds length) override {
        std::unique_lock lock(m_mutex);
        m_pauses.push_back(length);
        m_changed.wait(lock, [this] { return m_open; });
    }
    void open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    std::vector<std::chrono::milliseconds> pauses() {
        std::lock_guard lock(m_mutex);
        return m_pauses;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::chrono::milliseconds> m_pauses;
    bool m_open = false;
};

// Lets the thread run freely, paced only by the user-interface thread taking each frame.
class NoPause : public AboutAnimation::Pacer {
public:
    NoPause() { AboutAnimation::setPacer(this); }
    ~NoPause() override { AboutAnimation::setPacer(nullptr); }
    void pause(std::chrono::milliseconds) override {}
};
