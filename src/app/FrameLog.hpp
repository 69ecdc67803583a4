#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>

// One line per frame for finding hitches: frame number, scene name, the frame's wall time and
// the game thread's processor time in it, both in milliseconds, separated by spaces.
class FrameLog {
  public:
    // Opens (truncates) the file; throws std::runtime_error naming it when it cannot.
    explicit FrameLog(const std::filesystem::path& file);

    // Marks the start of a frame.
    void Begin();
    // Writes the line of the frame begun last.
    void End(int frame, std::string_view scene);

  private:
    std::ofstream out_;
    std::chrono::steady_clock::time_point wallBegin_;
    std::timespec threadBegin_{};
};
