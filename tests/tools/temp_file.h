// A test's file in a private folder of its own under the system's temporary folder, both
// removed again. The folder's name is unpredictable and made only if nothing is there yet
// (on POSIX by mkdtemp, mode 0700), so that no one can plant a link at the file's name.
#ifndef VELTO_TESTS_TOOLS_TEMP_FILE_H
#define VELTO_TESTS_TOOLS_TEMP_FILE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#if defined(_WIN32)
#include <random>
#else
#include <stdlib.h>
#endif

namespace velto_test {

class TempFolder {
  public:
    TempFolder() : path_(make()) {}
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    static std::filesystem::path make() {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
#if defined(_WIN32)
        // Each user has a temporary folder of their own; a name is taken only if it is new.
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path folder =
                base / ("velto-test-" + std::to_string(random()) + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(folder, error)) {
                return folder;
            }
        }
#else
        std::string pattern = (base / "velto-test-XXXXXX").string();
        if (mkdtemp(&pattern[0]) != nullptr) {
            return pattern;
        }
#endif
        ADD_FAILURE() << "cannot make a private folder in " << base;
        return std::filesystem::path();
    }

    std::filesystem::path path_;
};

// A file that holds contents, in a private folder of its own.
class TempFile {
  public:
    explicit TempFile(const std::string& contents) : path_(folder_.path() / "test.keys") {
        std::ofstream(path_, std::ios::binary) << contents;
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::string path() const { return path_.string(); }
    const std::filesystem::path& folder() const { return folder_.path(); }

  private:
    TempFolder folder_;
    std::filesystem::path path_;
};

}  // namespace velto_test

#endif  // VELTO_TESTS_TOOLS_TEMP_FILE_H
