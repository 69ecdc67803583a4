#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The platform's share sheet. The desktop has none: the text goes to the clipboard (while a
// window is open) and the whole request to the log, as one line starting "share: ".
class NativeShare {
  public:
    struct Request {
        std::string text;
        std::string title;
        std::string subject;
        std::vector<std::filesystem::path> files;
        std::string mimeType;
        std::string chooserTitle; // heading of the app chooser
    };

    static void Share(const Request& request);
};

} // namespace engine
